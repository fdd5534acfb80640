#pragma once
// Reading the parts of condition lines: the text before and after a separator, "min-max" ranges
// with the length limits of the lines (counted in characters), and number lists. The system's
// list readers raise EConvertError on a malformed item; the forms here give nothing instead, so a
// filter's Prepare turns a bad line into False and no conversion error reaches the filter set.

#include "CPBaseFunc.h"
#include "StrConv.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace CondParse {

// Head := the text before the first Sep, Rest := the text after it; False when there is no Sep.
bool SplitAt(QStringView text, QChar sep, QStringView &head, QStringView &rest);
// Rest := the text after Prefix when the text starts with it (case-sensitive); False otherwise.
bool TakePrefix(QStringView text, QStringView prefix, QStringView &rest);

// "min-max": Min from the text before the first "-", Max from at most MaxChars characters after
// it. False when there is no "-" or either number does not read.
bool ReadMinMax(QStringView text, int &min, int &max, int maxChars = 10);

// A decimal number ("12", "5.0", ".5", "-3.25") in fixed point with Decimals places, rounded half
// away from zero; nothing for any other text or a value beyond 14 integer digits.
std::optional<int64_t> ReadFixed(QStringView text, int decimals);

// Runs F and tells whether it ran through without a conversion error.
template <class F>
bool Converts(F &&f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

// TVqmResult::ListToSet64: numbers separated by Sep into a 64-bit set.
std::optional<TNumSet64> ListToSet64(const QString &text, QChar sep);
// TVqmResult::DigitGroupsToSets: one set of digits per group before a separator.
std::optional<TArrModSet> DigitGroupsToSets(const QString &text, QChar sep);
// TVqmFunc::ParseByteSet: a comma list of numbers, 0..255 kept.
std::optional<TByteSet> ParseByteSet(const QString &text);

} // namespace CondParse
