#pragma once
// Text to integer with the rule of the system's number fields: optional leading blanks, an optional
// sign, then decimal digits and nothing else. Routines that "raise the conversion error" throw
// EConvertError; the others use TryStrToInt.

#include <QString>
#include <QStringView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString &text)
        : std::runtime_error(QStringLiteral("'%1' 不是有效的整数").arg(text).toStdString())
    {
    }
    QString Message() const { return QString::fromStdString(what()); }
};

inline std::optional<int> TryStrToInt(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    if (i == s.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(value);
}

inline int StrToInt(QStringView s)
{
    if (const std::optional<int> v = TryStrToInt(s))
        return *v;
    throw EConvertError(s.toString());
}

// A figure as the program shows it, with Decimals digits after the point: the value's shortest
// decimal form rounded half away from zero, so 0.125 gives "0.13" and 29 / 200 gives "0.15"
// although the binary value of either lies a hair below the half.
inline QString FormatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    decimals = std::max(decimals, 0);
    char buffer[1200];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, r.ptr);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.erase(0, 1);
    const std::size_t point = text.find('.');
    std::string digits = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    const bool up = fraction.size() > std::size_t(decimals) && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');
    digits += fraction;
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    if (decimals > 0)
        digits.insert(digits.size() - decimals, 1, '.');
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return QString::fromLatin1((negative && !zero ? "-" : "") + digits);
}
