#include "IniUtils.h"

#include "AppGlobals.h"
#include "DbIni.h"
#include "qzUtils.h"
#include "qzZlib.h"

#include <QImage>

namespace {
bool LoadJpeg(const QByteArray &bytes, QImage &picture)
{
    return picture.loadFromData(bytes, "JPEG");
}
} // namespace

bool ReadIniPicture(const TDBIniFile &ini, const QString &section, const QString &ident, QImage &picture)
{
    const QString value = ini.ReadString(section, ident, QString());
    if (value.isEmpty())
        return false;
    bool ok = false;
    const QByteArray bytes = DecodeBase64Stream(value, &ok);
    QImage loaded;
    if (!ok || !LoadJpeg(bytes, loaded))
        return false;
    picture = loaded;
    return true;
}

bool TryReadIniPicture(const TDBIniFile &ini, const QString &section, const QString &ident, QImage &picture)
{
    try {
        return ReadIniPicture(ini, section, ident, picture);
    } catch (...) {
        // Said in the name: a picture the store cannot give is one the caller does without.
        return false;
    }
}

bool WriteIniPicture(TDBIniFile &ini, const QString &section, const QString &ident, const QByteArray &jpeg)
{
    QImage check;
    if (!LoadJpeg(jpeg, check))
        return false;
    return ini.WriteString(section, ident, EncodeBase64Lines(jpeg));
}

bool ReadStorePicture(const QString &ident, QImage &picture)
{
    return UserIni && TryReadIniPicture(*UserIni, QStringLiteral("image"), ident, picture);
}
