#pragma once
// Text to integer with the rule of the system's number fields: optional leading blanks, an optional
// sign, then decimal digits and nothing else. Routines that "raise the conversion error" throw
// EConvertError; the others use TryStrToInt.

#include <QString>
#include <QStringView>

#include <optional>
#include <stdexcept>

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
