#include "unt_IniFile.h"

#include "FileIO.h"
#include "TextCodec.h"

#include <QFileInfo>
#include <QMutexLocker>

namespace {

// Upper-cases only "a".."z", so Chinese names are compared exactly.
QString AsciiUpper(const QString &s)
{
    QString r = s;
    for (QChar &c : r) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return r;
}

bool IsBodyEnd(const QString &line)
{
    return line.isEmpty() || line.startsWith(u'[');
}

bool IsKeyLine(const QString &line, const QString &ident)
{
    return line.size() > ident.size() && line.startsWith(ident, Qt::CaseSensitive)
        && line.at(ident.size()) == u'=';
}

} // namespace

TExtIniFile::TExtIniFile(const QString &fileName)
    : m_fileName(fileName)
{
    if (!m_fileName.isEmpty() && QFileInfo::exists(m_fileName)) {
        m_lines = TextCodec::SplitLines(FileIO::ReadText(m_fileName));
        // The account's settings are its alone, even as an earlier version left them.
        FileIO::KeepAccountPathPrivate(m_fileName);
    }
}

qsizetype TExtIniFile::FindSection(const QString &section) const
{
    const QString header = AsciiUpper(u'[' + section + u']');
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        if (line.size() == header.size() && AsciiUpper(line) == header)
            return i;
    }
    return -1;
}

qsizetype TExtIniFile::FindKey(qsizetype header, const QString &ident) const
{
    for (qsizetype i = header + 1; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        if (IsBodyEnd(line))
            return -1;
        if (IsKeyLine(line, ident))
            return i;
    }
    return -1;
}

QString TExtIniFile::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    QMutexLocker lock(&m_lock);
    const qsizetype h = FindSection(section);
    const qsizetype k = h < 0 ? -1 : FindKey(h, ident);
    if (k >= 0)
        return m_lines.at(k).mid(ident.size() + 1);
    return m_defaults ? m_defaults->ReadString(section, ident, defaultValue) : defaultValue;
}

void TExtIniFile::SetDefaults(std::unique_ptr<const TExtIniFile> defaults)
{
    QMutexLocker lock(&m_lock);
    m_defaults = std::move(defaults);
}

bool TExtIniFile::ParseInteger(const QString &text, int &value)
{
    QString s = text;
    bool negative = false;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s.startsWith(u'-');
        s = s.mid(1);
    }
    int base = 10;
    if (s.startsWith(u'$')) {
        base = 16;
        s = s.mid(1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s = s.mid(2);
    }
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        const bool ok = base == 10 ? c.isDigit() && c.unicode() < 128
                                   : (c.unicode() < 128 && std::isxdigit(c.toLatin1()));
        if (!ok)
            return false;
    }
    bool ok = false;
    const qlonglong v = s.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qlonglong signedValue = negative ? -v : v;
    // Hexadecimal texts may spell a negative 32-bit value ($FFFFFFFF = -1).
    if (base == 16 && !negative && v <= 0xFFFFFFFFLL) {
        value = static_cast<int>(static_cast<quint32>(v));
        return true;
    }
    if (signedValue < INT_MIN || signedValue > INT_MAX)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

int TExtIniFile::ReadInteger(const QString &section, const QString &ident, int defaultValue) const
{
    const QString text = ReadString(section, ident, QString());
    if (text.isEmpty())
        return defaultValue;
    int v = 0;
    return ParseInteger(text, v) ? v : defaultValue;
}

bool TExtIniFile::ReadBool(const QString &section, const QString &ident, bool defaultValue)
{
    QString text = ReadString(section, ident, QStringLiteral("A"));
    // Trim blanks and control characters.
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b).unicode() <= 32)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 32)
        --e;
    text = text.mid(b, e - b);
    QMutexLocker lock(&m_lock);
    m_lastBoolText = text;
    if (text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("0"))
        return false;
    return defaultValue;
}

void TExtIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    QMutexLocker lock(&m_lock);
    const QString k = ident + u'=' + value;
    if (m_lines.isEmpty()) {
        m_lines << u'[' + section + u']' << k;
    } else {
        const qsizetype h = FindSection(section);
        if (h < 0) {
            m_lines << u'[' + section + u']' << k;
        } else if (h == m_lines.size() - 1) {
            m_lines << k;
        } else {
            qsizetype i = h + 1;
            for (; i < m_lines.size(); ++i) {
                const QString &line = m_lines.at(i);
                if (IsKeyLine(line, ident)) {
                    m_lines[i] = k;
                    break;
                }
                if (IsBodyEnd(line)) {
                    m_lines.insert(i, k);
                    break;
                }
            }
            if (i == m_lines.size())
                m_lines << k;
        }
    }
    SaveIfAuto();
}

void TExtIniFile::WriteInteger(const QString &section, const QString &ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TExtIniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TExtIniFile::DeleteKey(const QString &section, const QString &ident)
{
    QMutexLocker lock(&m_lock);
    const qsizetype h = FindSection(section);
    if (h >= 0) {
        const qsizetype k = FindKey(h, ident);
        if (k >= 0)
            m_lines.removeAt(k);
    }
    SaveIfAuto();
}

void TExtIniFile::EraseSection(const QString &section)
{
    QMutexLocker lock(&m_lock);
    const qsizetype h = FindSection(section);
    if (h < 0)
        return;
    qsizetype end = h + 1;
    while (end < m_lines.size() && !m_lines.at(end).startsWith(u'['))
        ++end;
    m_lines.remove(h, end - h);
    SaveIfAuto();
}

void TExtIniFile::ReadSection(const QString &section, QStringList &strings) const
{
    QMutexLocker lock(&m_lock);
    QStringList own;
    const qsizetype h = m_fileName.isEmpty() || !QFileInfo::exists(m_fileName) ? -1 : FindSection(section);
    for (qsizetype i = h + 1; h >= 0 && i < m_lines.size() && !IsBodyEnd(m_lines.at(i)); ++i) {
        const QString &line = m_lines.at(i);
        const qsizetype eq = line.indexOf(u'=');
        own << (eq < 0 ? QString() : line.left(eq));
    }
    strings << own;
    if (!m_defaults)
        return;
    QStringList shipped;
    m_defaults->ReadSection(section, shipped);
    for (const QString &name : std::as_const(shipped)) {
        if (!own.contains(name))
            strings << name;
    }
}

void TExtIniFile::ReadSections(QStringList &strings) const
{
    QMutexLocker lock(&m_lock);
    QStringList own;
    for (const QString &line : m_lines) {
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']'))
            own << line.mid(1, line.size() - 2);
    }
    strings << own;
    if (!m_defaults)
        return;
    QStringList shipped;
    m_defaults->ReadSections(shipped);
    for (const QString &name : std::as_const(shipped)) {
        if (FindSection(name) < 0)
            strings << name;
    }
}

QString TExtIniFile::LastBoolText() const
{
    QMutexLocker lock(&m_lock);
    return m_lastBoolText;
}

bool TExtIniFile::AutoSave() const
{
    QMutexLocker lock(&m_lock);
    return m_autoSave;
}

void TExtIniFile::SetAutoSave(bool on)
{
    QMutexLocker lock(&m_lock);
    m_autoSave = on;
}

QStringList TExtIniFile::Lines() const
{
    QMutexLocker lock(&m_lock);
    return m_lines;
}

void TExtIniFile::SetLines(const QStringList &lines)
{
    QMutexLocker lock(&m_lock);
    m_lines = lines;
    SaveIfAuto();
}

void TExtIniFile::UpdateFile()
{
    QMutexLocker lock(&m_lock);
    if (m_fileName.isEmpty())
        return;
    FileIO::WriteTextGbk(m_fileName, TextCodec::JoinLinesCrLf(m_lines));
}

void TExtIniFile::SaveIfAuto()
{
    if (m_autoSave)
        UpdateFile();
}
