#pragma once
// The typed values of an INI-like class, all on top of its ReadString and WriteString, so that
// every settings class stores integers, Booleans, figures and dates alike: integers in decimal
// (read also as "$" or "0x" hexadecimal), Booleans "1"/"0" (read as an integer that is not 0),
// figures with "." as the decimal point, dates as "yyyy-MM-dd hh:mm:ss".

#include "unt_IniFile.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>

template <class Ini>
class TIniValues
{
public:
    static QString DateTimeFormat() { return QStringLiteral("yyyy-MM-dd hh:mm:ss"); }

    int ReadInteger(const QString &section, const QString &ident, int defaultValue) const
    {
        int value = 0;
        return TExtIniFile::ParseInteger(Self().ReadString(section, ident, QString()), value) ? value : defaultValue;
    }
    bool WriteInteger(const QString &section, const QString &ident, int value)
    {
        return Self().WriteString(section, ident, QString::number(value));
    }
    bool ReadBool(const QString &section, const QString &ident, bool defaultValue) const
    {
        return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
    }
    bool WriteBool(const QString &section, const QString &ident, bool value)
    {
        return Self().WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
    }
    double ReadFloat(const QString &section, const QString &ident, double defaultValue) const
    {
        bool ok = false;
        const double value = Self().ReadString(section, ident, QString()).trimmed().toDouble(&ok);
        return ok ? value : defaultValue;
    }
    bool WriteFloat(const QString &section, const QString &ident, double value)
    {
        // 15 significant digits: what a double holds exactly, without binary noise ("0.1").
        return Self().WriteString(section, ident, QString::number(value, 'g', 15));
    }
    QDateTime ReadDateTime(const QString &section, const QString &ident, const QDateTime &defaultValue) const
    {
        const QDateTime value =
            QDateTime::fromString(Self().ReadString(section, ident, QString()).trimmed(), DateTimeFormat());
        return value.isValid() ? value : defaultValue;
    }
    bool WriteDateTime(const QString &section, const QString &ident, const QDateTime &value)
    {
        return Self().WriteString(section, ident, value.toString(DateTimeFormat()));
    }

private:
    const Ini &Self() const { return static_cast<const Ini &>(*this); }
    Ini &Self() { return static_cast<Ini &>(*this); }
};

// The JSON value of Text (an object, array, number, string or Boolean); undefined when Text is
// empty, not valid JSON or null.
inline QJsonValue JsonValueOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    // Wrapped in an array, so that a bare number or string parses as well.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + ']', &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return QJsonValue(QJsonValue::Undefined);
    const QJsonValue value = doc.array().at(0);
    return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
}

// The JSON value at Section/Ident of Ini; the value of DefaultJson when the text is empty, is not
// valid JSON or is null.
template <class Ini>
QJsonValue ReadJsonValue(const Ini &ini, const QString &section, const QString &ident, const QString &defaultJson)
{
    const QJsonValue value = JsonValueOf(ini.ReadString(section, ident, QString()));
    return value.isUndefined() ? JsonValueOf(defaultJson) : value;
}
