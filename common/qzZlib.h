#pragma once
// Value encodings of the settings stores: compressed texts (base64 of a zlib stream) and the
// base64 text of binary values such as pictures.

#include <QByteArray>
#include <QString>

class TDBIniFile;

// Base64-decodes Text; line breaks and other white space between the characters are skipped.
// Anything else that is not base64 makes the decoding fail (Ok false, empty result).
QByteArray DecodeBase64Stream(const QString &text, bool *ok = nullptr);

// Base64 text of Bytes with CR LF after every 76 characters (none after the last line).
QString EncodeBase64Lines(const QByteArray &bytes);

// Inflates a whole zlib stream (RFC 1950, header and Adler-32 checked) into Text, read with the
// system's text rule. False, Text untouched, when the stream is damaged or incomplete.
bool InflateToString(const QByteArray &zlibStream, QString &text);

// The stored form of a compressed text: base64 of the zlib stream of its GBK bytes.
QString ZippedIniText(const QString &text);

// v := Ini.ReadString(Section, Ident, Default); a non-empty v is decoded and inflated into Value.
// An empty v leaves Value as it was. False when v is not a compressed text (Value untouched).
bool ReadZippedIniString(const TDBIniFile &ini, const QString &section, const QString &ident, QString &value,
                         const QString &defaultValue);
