#pragma once
// "超级媒体过滤": a bet judged against the number recommendations of media for the coming draw. Each
// media line "Y|name|forecast|min-max|tmin-tmax|保留|" says how many forecast numbers a bet must hold
// (the match range) and how far it may stray (the tolerance range); "删除" turns both round. A bet
// outside the match range violates the line, one outside the tolerance range too counts against the
// second-level range (the condition's S line). Lines that do not start with "Y"/"y" are kept but not
// judged. The condition is the lines themselves or the name of a super-media file (".lsm") holding
// them.

#include "Filter.h"
#include "FilterCatalog.h"

#include <QString>
#include <QStringList>

#include <vector>

// One selected media line as the filter read it.
struct TMTFilter
{
    bool IsDelete = false; // the operation is "删除"
    QString Forecast;      // the recommended numbers, a bet text
    int Min = 0;           // match range
    int Max = 0;
    int TolMin = 0;        // tolerance range
    int TolMax = 0;
};

// The super-media file: the optional E and S lines, then one media line per medium, selected or
// not; GBK with CR LF after every line.
namespace SupMediaFile {

// Whether a condition names a super-media file rather than holding the lines: ".lsm" after its
// first character.
bool NamesFile(const QString &condition);
// The file's lines (GBK or UTF-8). Raises FileIO::EFileError when it cannot be read.
QStringList Load(const QString &fileName);
// Writes the lines, each followed by CR LF, in GBK; the file is replaced in one step. Raises
// FileIO::EFileError.
void Save(const QString &fileName, const QStringList &lines);
// The fields of a media line after its flag: name, forecast, match range, tolerance range and
// operation (and whatever follows), split at every "|". Nothing for a line of one character or less.
QStringList Fields(const QString &line);
// The forecast of a media line (its field after the name), or "" for a line without one.
QString Forecast(const QString &line);
// A selected media line read into Out; False when it has fewer than six fields or a range does not
// read.
bool ReadMediaLine(const QString &line, TMTFilter &out);

} // namespace SupMediaFile

class TSupMTFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TSupMTFilter();

    static QString FilterName() { return Descriptor().Name; }

    std::vector<TMTFilter> MediaSets; // the selected lines, in line order

    // A condition naming a super-media file is replaced by the file's text (the file must be a
    // readable ".lsm" file). Then the tolerance and second-level lines, and a record for every
    // selected line. False when the file cannot be read, a selected line is short or a range or a
    // forecast does not read.
    bool Prepare(const TFilterContext &context) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &, TCondLine &, const TFilterContext &) override { return false; }
    // How many of the line's forecast numbers the bet holds.
    int LineValue(const TCondLine &line, const TBetView &bet) final;
};
