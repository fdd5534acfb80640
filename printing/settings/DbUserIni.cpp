/*
 * Joins a read-only shipped store and a writable user store into one logical settings file per
 * name. TDbUserIni opens both stores once. GetIniFile pairs their files of one logical name in a
 * TDbUserIniFile, which reads user values first, writes and deletes only on the user side, and
 * lists shipped keys and sections before user-only ones. Copy freezes both sides into a
 * TDbUserIniCopy that applies the same order without touching the stores.
 */
#include "DbUserIni.h"

#include "AppPath.h"
#include "qzDBUtils.h"

#include <QCoreApplication>
#include <QFileInfo>

TDbUserIni::TDbUserIni(const QString &baseName)
    : m_configFile(ResolveDbFile(StoreFileName(baseName, QStringLiteral(".cfg")), QByteArray()))
{
    // Shipped and only read: plain, opened read-only, never created, converted or renamed here.
    if (!QFileInfo(m_configFile).isFile()) {
        // m_config stays null here, and every member below handles that by falling back to
        // defaults.
        m_configError = QStringLiteral("%1: 文件不存在").arg(m_configFile);
    } else {
        m_config = TDbIni::OpenShipped(m_configFile, QStringLiteral("打印配置文件"), &m_configError);
    }
    // Only m_config may be null; every member below uses m_user directly.
    m_user = TDbIni::Create(UserStoreFileName(baseName), StoreFileName(baseName, QStringLiteral(".user")));
}

TDbUserIni::~TDbUserIni() = default;

QString TDbUserIni::StoreFileName(const QString &baseName, const QString &extension)
{
    QString base = baseName;
    // For example, a program file 'print.exe' gives the base 'print'.
    if (base.isEmpty())
        base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return AppPath::ProgramDir() + u'/' + base + extension;
}

QString TDbUserIni::UserStoreFileName(const QString &baseName)
{
    // The file name is the logical name of the program-folder '.user' path, so both stores follow
    // one base name.
    return AppPath::MakerDataDir() + u'/' + DbLogicalName(StoreFileName(baseName, QStringLiteral(".user")));
}


std::unique_ptr<TDbUserIniFile> TDbUserIni::GetIniFile(const QString &name) const
{
    const QString logical = TDbIni::LogicalName(name);
    return std::make_unique<TDbUserIniFile>(m_config ? m_config->GetIniFile(logical) : nullptr,
                                            m_user->GetIniFile(logical));
}

bool TDbUserIni::Exists(const QString &name) const
{
    // Asks the configuration store only; a logical file that only the user store holds counts as
    // absent.
    return m_config && m_config->Exists(name);
}

TDbUserIniFile::TDbUserIniFile(std::unique_ptr<TDBIniFile> config, std::unique_ptr<TDBIniFile> user)
    : m_config(std::move(config)), m_user(std::move(user))
{
}

TDbUserIniFile::~TDbUserIniFile() = default;

QString TDbUserIniFile::FileName() const
{
    return m_user->FileName();
}

QString TDbUserIniFile::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    const QString own = m_user->ReadString(section, ident, QString());
    // An empty user value counts as unset, so a key written empty still reads the shipped value or
    // the default.
    if (!own.isEmpty())
        return own;
    return m_config ? m_config->ReadString(section, ident, defaultValue) : defaultValue;
}

bool TDbUserIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    return m_user->WriteString(section, ident, value);
}

bool TDbUserIniFile::DeleteKey(const QString &section, const QString &ident)
{
    return m_user->DeleteKey(section, ident);
}

bool TDbUserIniFile::EraseSection(const QString &section)
{
    return m_user->EraseSection(section);
}

void TDbUserIniFile::ReadSection(const QString &section, QStringList &strings) const
{
    QStringList keys;
    // The User section skips the shipped keys and lists only what the user store holds.
    if (!IsUserSection(section) && m_config)
        m_config->ReadSection(section, keys);
    QStringList own;
    m_user->ReadSection(section, own);
    for (const QString &key : own) {
        if (!keys.contains(key))
            keys << key;
    }
    strings << keys;
}

void TDbUserIniFile::ReadSectionValues(const QString &section, QStringList &strings) const
{
    QStringList keys;
    ReadSection(section, keys);
    // Each value goes through the merged ReadString, one read per key.
    for (const QString &key : keys)
        strings << key + u'=' + ReadString(section, key, QString());
}

TDbUserIniCopy TDbUserIniFile::Copy() const
{
    return TDbUserIniCopy(m_config ? m_config->Snapshot() : nullptr, m_user->Snapshot());
}

QString TDbUserIniCopy::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    // Unlike TDbUserIniFile::ReadString, this returns an empty shipped value as it is; the default
    // applies only when neither snapshot has the key.
    if (const QString *own = m_user ? m_user->Find(section, ident) : nullptr; own && !own->isEmpty())
        return *own;
    const QString *shipped = m_config ? m_config->Find(section, ident) : nullptr;
    return shipped ? *shipped : defaultValue;
}

void TDbUserIniFile::ReadSections(QStringList &strings) const
{
    QStringList sections;
    if (m_config)
        m_config->ReadSections(sections);
    QStringList own;
    m_user->ReadSections(own);
    for (const QString &s : own) {
        if (!sections.contains(s))
            sections << s;
    }
    strings << sections;
}
