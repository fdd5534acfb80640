#pragma once
// What the small selection frames of the condition windows do to their texts, apart from the
// frames: the digit selector's presets, typed and clicked digits; the position mask of the position
// selector; the hit-count list's comma text; the tail-digit frame's pattern of one digit set per
// position ("13,#,579").

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

class QRandomGenerator;

// Which of the digits 0..9 a text holds.
using TDigitFlags = std::array<bool, 10>;

class TDigitSelect
{
public:
    TDigitSelect() = delete;

    // The preset list, indexed by preset number.
    static const QStringList &PresetNames();
    static constexpr int kPresetNone = 0;
    static constexpr int kPresetAll = 1;
    static constexpr int kPresetRandom = 15;
    static constexpr int kPresetInvert = 16;

    static TDigitFlags DigitsIn(QStringView text);
    // The digits of a preset, ascending. Random: 1 to 10 digits drawn from 0..9, without repeats.
    // Invert: the digits Current does not hold. Any other index outside the list writes nothing.
    static QString PresetDigits(int index, QStringView current, QRandomGenerator &random);
    // Digit appended when the text does not hold it; blanks dropped; sorted without repeats when
    // Sort.
    static QString AddDigit(QStringView text, QChar digit, bool sort);
    // The first occurrence dropped; the rest sorted without repeats.
    static QString RemoveDigit(QStringView text, QChar digit);
    // Whether a typed character reaches the edit holding Text: backspace, or a digit it lacks.
    static bool AcceptKey(QStringView text, QChar key);

    // "Y" for a checked position, "n" for an unchecked one, in order.
    static QString PositionMask(const std::vector<bool> &checked);

    // The texts of the checked items in order, joined with ",".
    static QString CheckedText(const QStringList &items, const std::vector<bool> &checked);
    // Item I is checked exactly when its number's decimal text occurs anywhere in Text ("13" checks
    // 1 and 3).
    static std::vector<bool> CheckedByText(QStringView text, int count);
    // Items From..To checked, all others not; From beyond To checks nothing.
    static std::vector<bool> CheckedBetween(int count, quint8 from, quint8 to);

    // One piece per position, "#" for a position without digits, joined with ",".
    static QString JoinPattern(const QStringList &digits);
    // Reads a pattern into the positions' digits: with commas one piece per position (a piece with
    // "#" empties its position), else one character per position ("#" empties it). Pieces beyond
    // the last position are ignored; positions beyond the last piece keep their digits.
    static void ApplyPattern(QStringView text, QStringList &digits);
};
