// Packs the printing library's configuration sources (resources/printing) into the shipped store
// "qzprt.cfg.v1" of the program folder.
//
//   vqm_pack_printing <sources folder> <store file>

#include "PrintingPack.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vqm_pack_printing <sources folder> <store file>\n");
        return 2;
    }
    int count = 0;
    QString error;
    if (!PackPrintingSources(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), &count, &error)) {
        std::fprintf(stderr, "vqm_pack_printing: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("vqm_pack_printing: %d files\n", count);
    return 0;
}
