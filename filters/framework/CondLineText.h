#pragma once
// The shapes of the condition lines that the condition-list windows write and their filters read,
// built and taken apart in one place so that a window and its filter read a line alike:
//
//   "D-" / "K-" + body                      lines of the body-editor windows
//   "D|YYnnn:0-2"                           a position mask and a count range "min-max"
//   "K-01 05 12:1~3", "01 05 12:1~3"        a group text and a range "min~max" (group windows)
//   "0135:1-4", "01 05 12 23:0-2"           overlay settings of the bet plan: a group and "min-max"
//
// Only the line's frame is read here: the prefix, the mask, the text before ":" and the two range
// halves as texts. What a half must hold (a number within bounds) is the reader's to judge.

#include <QList>
#include <QString>

#include <optional>

namespace CondLineText {

// Separators of the two range forms.
inline constexpr char16_t kDash = u'-';
inline constexpr char16_t kTilde = u'~';

// --- position masks ---
// One character per position: "Y" where Used holds true, "n" otherwise.
QString MaskText(const QList<bool> &used);
// Whether each position takes part: character i is "Y" (only "Y"; "y" does not), for i up to the
// mask's length and at most MaxPositions.
QList<bool> MaskPositions(const QString &mask, int maxPositions = 7);
// Whether the mask names at least one position.
bool MaskHasPosition(const QString &mask);

// --- ranges ---
struct TRangeText
{
    QString min;
    QString max;
};
// Min + Sep + Max.
QString RangeText(const QString &min, const QString &max, char16_t sep = kDash);
QString RangeText(int min, int max, char16_t sep = kDash);
// The halves of a range when Sep stands after the first character: the text before it and at most
// MaxLength characters after it. None when Sep is missing or is the first character.
std::optional<TRangeText> SplitRange(const QString &text, char16_t sep = kDash, int maxLength = 10);

// --- "D-"/"K-" lines ---
// "D-" + Body for a deleting line, else "K-" + Body.
QString DashLine(bool deleteLine, const QString &body);
// A line deletes when its first character is "D"; every other line keeps.
bool IsDeleteLine(const QString &line);
// The text from character 3 on.
QString LineBody(const QString &line);

// --- position-mask lines "D|YYnnn:0-2" ---
struct TMaskLine
{
    bool deleteLine = false;
    QString mask;  // the text before ":"
    QString range; // at most 100 characters after ":"
};
// "D|" or "K|", the mask, ":" and the range.
QString MaskLine(bool deleteLine, const QString &mask, const QString &range);
// The body of such a line (the line without its first two characters) taken apart at its ":";
// None when ":" is missing or stands first.
std::optional<TMaskLine> ReadMaskBody(const QString &body);
// A whole line: polarity from its first character, then its body. A line whose body has no
// ":" after its first character gives the polarity with an empty mask and range; HasBody says so.
TMaskLine ReadMaskLine(const QString &line, bool *hasBody = nullptr);

// --- group lines "K-group:min~max" ---
struct TGroupLine
{
    bool hasPolarity = false; // the line began "K-"/"D-" (character 2 is "-")
    bool keep = true;         // character 1 is "K" or "k"
    QString group;            // the text before ":"
    QString range;            // at most 100 characters after ":"
};
// Group + ":" + Range, preceded by "K-" or "D-" when Keep is given.
QString GroupLine(const QString &group, const QString &range, std::optional<bool> keep);
// None unless ":" stands after the first character. When character 2 is "-" the first two
// characters are the polarity; the rest is taken apart at its first ":".
std::optional<TGroupLine> ReadGroupLine(const QString &line);

// --- overlay setting lines "group:min-max" ---
struct TOverlayLine
{
    QString group;    // the text before ":"
    TRangeText range; // the text between ":" and "-" (all of it without "-"), and at most 10
                      // characters after "-" (none without it)
};
QString OverlayLine(const QString &group, const QString &min, const QString &max);
// None unless ":" stands after the first character.
std::optional<TOverlayLine> ReadOverlayLine(const QString &line);

} // namespace CondLineText
