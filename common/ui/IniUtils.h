#pragma once
// Pictures in the settings stores: a value is the base64 text of a JPEG file, with CR LF after
// every 76 characters.

#include <QByteArray>
#include <QString>

class QImage;
class TDBIniFile;

// Loads the JPEG stored under Section and Ident into Picture. False, Picture unchanged, for an
// empty value or one that is not base64 of a JPEG.
bool ReadIniPicture(const TDBIniFile &ini, const QString &section, const QString &ident, QImage &picture);
// ReadIniPicture with every failure, the store's included, giving False.
bool TryReadIniPicture(const TDBIniFile &ini, const QString &section, const QString &ident, QImage &picture);
// Stores Jpeg when it loads as a JPEG picture; anything else is refused and nothing is written.
bool WriteIniPicture(TDBIniFile &ini, const QString &section, const QString &ident, const QByteArray &jpeg);

// A picture of section "image" of the user store (UserIni); False when the store is not open or
// the picture cannot be read.
bool ReadStorePicture(const QString &ident, QImage &picture);
