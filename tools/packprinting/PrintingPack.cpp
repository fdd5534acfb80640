#include "PrintingPack.h"

#include "FileIO.h"
#include "TextCodec.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

bool ParsePrintingSource(const QString &text, const QString &logicalName, QList<TIniRow> &rows, QString *error)
{
    const auto fail = [&](int line, const QString &why) {
        if (error)
            *error = QStringLiteral("%1:%2: %3").arg(logicalName).arg(line).arg(why);
        return false;
    };
    QString section;
    bool inSection = false;
    QSet<QString> seen;
    const QStringList lines = TextCodec::SplitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const int number = static_cast<int>(i + 1);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']') || line.size() < 3)
                return fail(number, QStringLiteral("bad section header"));
            section = line.mid(1, line.size() - 2).trimmed();
            inSection = true;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            return fail(number, QStringLiteral("not a key=value line"));
        if (!inSection)
            return fail(number, QStringLiteral("key outside any section"));
        const QString key = line.left(eq).trimmed();
        // The store keeps one value per key; a second one would be an authoring slip.
        const QString id = section + u'\n' + key;
        if (seen.contains(id))
            return fail(number, QStringLiteral("key %1 given twice in [%2]").arg(key, section));
        seen.insert(id);
        rows.append({logicalName, section, key, line.mid(eq + 1).trimmed()});
    }
    return true;
}

bool PackPrintingSources(const QString &sourceDir, const QString &storeFile, int *count, QString *error)
{
    QStringList files;
    QDirIterator it(sourceDir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    std::sort(files.begin(), files.end());
    QList<TIniRow> rows;
    QSet<QString> names;
    for (const QString &file : files) {
        const QString name = QFileInfo(file).fileName();
        if (names.contains(name)) {
            if (error)
                *error = QStringLiteral("%1: a second source of the logical file %2").arg(file, name);
            return false;
        }
        names.insert(name);
        QString text;
        try {
            text = TextCodec::DecodeFileText(FileIO::ReadBytes(file));
        } catch (const FileIO::EFileError &e) {
            if (error)
                *error = e.Message();
            return false;
        }
        if (!ParsePrintingSource(text, name, rows, error))
            return false;
    }
    if (count)
        *count = static_cast<int>(files.size());
    return WritePlainIniStore(storeFile, rows, error);
}
