#pragma once
// Damage as a disk or a killed copy leaves it in a database file: one page of a table or index
// overwritten with random bytes, the rest of the file (its schema among it) intact.

#include "SqlDatabase.h"

#include <QFile>
#include <QString>

#include <random>

// Overwrites page Page (counted from 1) of the database File, of PageSize bytes, with random bytes,
// in place, the rest of the file as it was. False when the file has no such page.
inline bool OverwritePage(const QString &file, int page, qint64 pageSize = 4096)
{
    QFile f(file);
    if (page < 1 || !f.open(QIODevice::ReadWrite) || f.size() < page * pageSize)
        return false;
    std::mt19937 random(page);
    QByteArray noise(pageSize, Qt::Uninitialized);
    for (char &c : noise)
        c = char(random());
    return f.seek((page - 1) * pageSize) && f.write(noise) == pageSize;
}

// Which page of a table's or index's b-tree: its root, or the right-most leaf below it (the
// newest rows of a table or index ordered by issue). A tree of one page is its own leaf.
enum class TTreePage { Root, LastLeaf };

// Overwrites that page of Tree (a table or index of the database File) with random bytes, in place,
// and counts the file as changed, so that a connection open on it reads the page again. Returns
// the page's number; 0 when the file has no such tree.
inline int DamagePage(const QString &file, const QString &tree, TTreePage which)
{
    int page = 0;
    qint64 pageSize = 0;
    {
        SqlDatabase db;
        if (!db.Open(file, SqlDatabase::ReadOnly))
            return 0;
        page = db.Scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {tree}, 0).toInt();
        pageSize = db.Scalar(QStringLiteral("PRAGMA page_size"), {}, 0).toLongLong();
    }
    QFile f(file);
    if (page < 2 || pageSize <= 0 || !f.open(QIODevice::ReadWrite))
        return 0;
    const auto bigEndian = [](const QByteArray &bytes, qsizetype at) {
        quint32 v = 0;
        for (qsizetype i = 0; i < 4; ++i)
            v = (v << 8) | quint8(bytes.at(at + i));
        return v;
    };
    // An interior page (index 2, table 5) names its right-most child at bytes 8 to 11.
    for (;;) {
        f.seek((page - 1) * pageSize);
        const QByteArray bytes = f.read(pageSize);
        const char type = bytes.isEmpty() ? char(0) : bytes.at(0);
        if (which == TTreePage::Root || (type != 2 && type != 5))
            break;
        page = int(bigEndian(bytes, 8));
    }
    if (!OverwritePage(file, page, pageSize))
        return 0;
    // The file change counter (bytes 24 to 27) and its copy that says the page count is valid
    // (92 to 95): a connection that sees them changed drops the pages it holds.
    f.seek(0);
    const QByteArray header = f.read(100);
    const quint32 counter = bigEndian(header, 24) + 1;
    QByteArray counted(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        counted[i] = char(counter >> (8 * (3 - i)));
    f.seek(24);
    f.write(counted);
    f.seek(92);
    f.write(counted);
    return f.error() == QFileDevice::NoError ? page : 0;
}
