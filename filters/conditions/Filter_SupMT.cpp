/*
 * Reads the super-media condition, either as inline text or, when the condition names a readable
 * ".lsm" file, as that file's text. Only lines starting with "Y" or "y" become condition lines.
 * Each one is split on "|" into a forecast, a match range, a tolerance range and an operation, and
 * the forecast is turned into a 64-bit set of numbers. A bet's value on a line is how many of its
 * numbers are in that set, and ScoreLines judges it against the ranges. The SupMediaFile helpers
 * load and save the file as lines, written in GBK with CRLF.
 */
#include "Filter_SupMT.h"

#include "CondParse.h"
#include "FileIO.h"
#include "TextCodec.h"
#include "VqmResult.h"

#include <QFileInfo>

#include <bit>

namespace {

const QString kDeleteOp = QStringLiteral("删除");

} // namespace

namespace SupMediaFile {

bool NamesFile(const QString &condition)
{
    // Requiring index 1 or later means a condition that starts with ".lsm" names no file.
    return condition.indexOf(QStringLiteral(".lsm")) >= 1;
}

QStringList Load(const QString &fileName)
{
    return TextCodec::SplitLines(FileIO::ReadText(fileName));
}

void Save(const QString &fileName, const QStringList &lines)
{
    FileIO::WriteTextGbk(fileName, TextCodec::JoinLinesCrLf(lines));
}

QStringList Fields(const QString &line)
{
    if (line.size() <= 1)
        return {};
    // The first two characters, the flag and the separator after it, are dropped before the fields
    // split.
    return line.mid(2).split(QLatin1Char('|'));
}

QString Forecast(const QString &line)
{
    return Fields(line).value(1).trimmed();
}

bool ReadMediaLine(const QString &line, TMTFilter &out)
{
    // Name, forecast, match range, tolerance range, operation: the flag makes six.
    const QStringList fields = Fields(line);
    if (fields.size() < 5)
        return false;
    out.Forecast = fields[1].trimmed();
    // Only the exact text "删除" makes a delete line; any other operation keeps.
    out.IsDelete = fields[4] == kDeleteOp;
    // Each maximum is read from at most two characters after the "-".
    return CondParse::ReadMinMax(fields[2], out.Min, out.Max, 2) &&
           CondParse::ReadMinMax(fields[3], out.TolMin, out.TolMax, 2);
}

} // namespace SupMediaFile

TSupMTFilter::TSupMTFilter()
{
    Name = FilterName();
    m_twoRange = true;
    m_stopAtLimit = false;
}

bool TSupMTFilter::Prepare(const TFilterContext &context)
{
    m_context = context;
    m_prepared = true;
    MediaSets.clear();
    if (SupMediaFile::NamesFile(Condition)) {
        // A condition from a plan chooses the path: only a readable super-media file is taken.
        const QString path = Condition.trimmed();
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable() || info.suffix().compare(QStringLiteral("lsm"), Qt::CaseInsensitive) != 0)
            return false;
        try {
            // From here on Condition holds the file's text instead of its path.
            Condition = FileIO::ReadText(path);
        } catch (const FileIO::EFileError &) {
            return false;
        }
    }
    if (!ParseCondition())
        return false;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        const QString &text = Lines[i];
        // Lines that do not start with "Y" or "y" are skipped but still count in the index i.
        if (text.isEmpty() || (text[0] != QLatin1Char('Y') && text[0] != QLatin1Char('y')))
            continue;
        TMTFilter media;
        TByteArrayChip numbers;
        if (!SupMediaFile::ReadMediaLine(text, media) ||
            !CondParse::Converts([&] { numbers = TVqmResult::CodesToBytes(media.Forecast); })) {
            // Lines compiled before the failing one are dropped so no half-read condition remains.
            m_compiled.clear();
            MediaSets.clear();
            return false;
        }
        TCondLine line;
        // line keeps the index into Lines, which stays valid across the skipped lines.
        line.line = int(i);
        line.deleteLine = media.IsDelete;
        line.numbers = TVqmResult::CodesToSet64(media.Forecast);
        line.lo = media.Min;
        line.hi = media.Max;
        line.tolLo = media.TolMin;
        line.tolHi = media.TolMax;
        m_compiled.push_back(line);
        MediaSets.push_back(media);
    }
    return true;
}

int TSupMTFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TSupMTFilter::LineValue(line, b); });
}

int TSupMTFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    // Example: with forecast {3,7,12}, a bet holding 3 and 12 scores 2.
    return std::popcount(bet.bet.bits & line.numbers);
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TSupMTFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("超级媒体过滤"),
                                    .Order = 15,
                                    .Panel = {9, 0, QStringLiteral("超级媒体")},
                                    .Create = MakeFilter<TSupMTFilter>};
    return d;
}

namespace {

const TFilterRegistration kSupMTFilterRegistration(TSupMTFilter::Descriptor);

} // namespace
