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

} // namespace

bool ReadJczqFile(const QString &fileName, QStringList &multiples, int /*singleLength*/, int filterIndex,
                  QStringList &singles)
{
    multiples.clear();
    singles.clear();
    if (!QFileInfo(fileName).isFile())
        return false;
    if (filterIndex == 1) {
        for (const QString &line : FileLines(fileName)) {
            qzJcCode::RJcCode code;
            if (qzJcCode::JcCodeFromLine(line.trimmed(), code))
                multiples << line;
        }
    } else if (filterIndex == 2) {
        JcOptionText::ReadJcSpreadsheet(fileName, multiples);
    }
    return true;
}

bool ReadDanchangFile(const QString &fileName, QStringList &multiples, int /*singleLength*/, int filterIndex,
                      QStringList &singles)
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
    for (const QString &line : FileLines(fileName)) {
        qzDcCode::RDcCode code;
        if (parsers[filterIndex - 1](line, code)) {
            QString stored;
            qzDcCode::DcCodeToLine(code, stored);
            multiples << stored;
        }
    }
    return true;
}

} // namespace MatchBetFiles
