#include "MatchBetFiles.h"

#include "FileIO.h"
#include "JcOptionText.h"
#include "TextCodec.h"
#include "qzDcCode.h"
#include "qzJcCode.h"

#include <QFileInfo>

namespace MatchBetFiles {

namespace {

QStringList FileLines(const QString &fileName)
{
    return TextCodec::SplitLines(FileIO::ReadText(fileName));
}

void Note(QStringList *notes, const QString &text)
{
    if (notes)
        notes->append(text);
}

} // namespace

QString SkippedLineNote(qsizetype lineNumber, const QString &line)
{
    constexpr qsizetype Shown = 60;
    QString text = line.trimmed();
    for (QChar &c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    if (text.size() > Shown)
        text = text.left(Shown) + QStringLiteral("…");
    return QStringLiteral("第%1行：%2").arg(lineNumber).arg(text);
}

bool ReadJczqFile(const QString &fileName, QStringList &multiples, int /*singleLength*/, int filterIndex,
                  QStringList &singles, QStringList *notes)
{
    multiples.clear();
    singles.clear();
    if (!QFileInfo(fileName).isFile())
        return false;
    if (filterIndex == 1) {
        const QStringList lines = FileLines(fileName);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            qzJcCode::RJcCode code;
            if (qzJcCode::JcCodeFromLine(line.trimmed(), code))
                multiples << line;
            else if (!line.trimmed().isEmpty())
                Note(notes, SkippedLineNote(i + 1, line));
        }
    } else if (filterIndex == 2) {
        try {
            JcOptionText::ReadJcSpreadsheet(fileName, multiples);
        } catch (const JcOptionText::EJcSheetError &e) {
            // The sheet is refused whole: its message says why, and no line of it is kept.
            multiples.clear();
            Note(notes, e.Message());
        }
    }
    return true;
}

bool ReadDanchangFile(const QString &fileName, QStringList &multiples, int /*singleLength*/, int filterIndex,
                      QStringList &singles, QStringList *notes)
{
    multiples.clear();
    singles.clear();
    if (!QFileInfo(fileName).isFile())
        return false;
    using Parser = bool (*)(const QString &, qzDcCode::RDcCode &);
    static const Parser parsers[] = {qzDcCode::DcCodeFromLine, qzDcCode::DcCodeFromTabLine,
                                     qzDcCode::DcCodeFromFourFieldLine};
    if (filterIndex < 1 || filterIndex > 3)
        return true;
    const QStringList lines = FileLines(fileName);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        qzDcCode::RDcCode code;
        if (parsers[filterIndex - 1](line, code)) {
            QString stored;
            qzDcCode::DcCodeToLine(code, stored);
            multiples << stored;
        } else if (!line.trimmed().isEmpty()) {
            Note(notes, SkippedLineNote(i + 1, line));
        }
    }
    return true;
}

} // namespace MatchBetFiles
