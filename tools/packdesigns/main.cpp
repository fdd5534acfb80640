// Packs the design table (resources/designs) into the shipped store "qz.m.cfg" of the program
// folder: one compressed value per design, under the store's logical file "matrix".
//
//   vqm_pack_designs <designs folder> <store file>

#include "DbIni.h"
#include "DesignFile.h"
#include "qzDb.h"
#include "qzZlib.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vqm_pack_designs <designs folder> <store file>\n");
        return 2;
    }
    std::vector<designs::DesignEntry> entries;
    std::string error;
    if (!designs::ReadDesignTree(argv[1], entries, &error)) {
        std::fprintf(stderr, "vqm_pack_designs: %s\n", error.c_str());
        return 1;
    }
    QList<TIniRow> rows;
    rows.reserve(static_cast<qsizetype>(entries.size()));
    for (const designs::DesignEntry &e : entries) {
        rows.append({TQzDB::MatrixIniName(), QString::fromStdString(e.section), QString::fromStdString(e.key),
                     ZippedIniText(QString::fromStdString(e.Text()))});
    }
    QString writeError;
    if (!WritePlainIniStore(QString::fromLocal8Bit(argv[2]), rows, &writeError)) {
        std::fprintf(stderr, "vqm_pack_designs: %s\n", qPrintable(writeError));
        return 1;
    }
    std::printf("vqm_pack_designs: %zu designs\n", entries.size());
    return 0;
}
