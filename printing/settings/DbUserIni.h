#pragma once
// The printing library's pair of settings stores: the shipped configuration store (layouts, the
// lottery list, the layout index, the printer table; plain, only ever read) and the user store
// (each user's adjustments). A logical file spans both: what the user writes goes to the user
// store and is read from there first, so nothing a user does changes the shipped layouts.

#include "DbIni.h"
#include "IniValues.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class TDbUserIniFile;

// A logical file of both stores as it stood at one moment, read as TDbUserIniFile::ReadString
// reads it. It never changes, so another thread can read it while this one goes on.
class TDbUserIniCopy
{
public:
    TDbUserIniCopy() = default;
    // Config may be null (no configuration store).
    TDbUserIniCopy(std::shared_ptr<const TIniSnapshot> config, std::shared_ptr<const TIniSnapshot> user)
        : m_config(std::move(config)), m_user(std::move(user))
    {
    }
    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;

private:
    std::shared_ptr<const TIniSnapshot> m_config;
    std::shared_ptr<const TIniSnapshot> m_user;
};

class TDbUserIni
{
public:
    // Program folder + BaseName + ".cfg", and the user store BaseName + ".user" of the account's
    // own data folder; without a base name the calling program's own file name with those
    // extensions. The configuration store is opened read-only and never created: when it is
    // missing, unreadable or damaged every read gives its default and ConfigError() says why, and
    // the user is told of one that is there but cannot be read or is damaged. The user
    // store is a settings store like the others (TDbIni::Create), the one earlier versions kept in
    // the program folder copied in once when it is the account's own; it raises EDbIniError when
    // no store can be had at all.
    explicit TDbUserIni(const QString &baseName = QString());
    ~TDbUserIni();
    TDbUserIni(const TDbUserIni &) = delete;
    TDbUserIni &operator=(const TDbUserIni &) = delete;

    // The logical file named by Name's file part, in both stores; the caller frees it before
    // this object.
    std::unique_ptr<TDbUserIniFile> GetIniFile(const QString &name) const;
    // Whether the configuration store holds the logical file named by Name's file part.
    bool Exists(const QString &name) const;

    QString ConfigFileName() const { return m_configFile; }
    QString ConfigError() const { return m_configError; }

    // Program folder + BaseName (or the calling program's name) + Extension.
    static QString StoreFileName(const QString &baseName, const QString &extension);
    // The maker's data folder of the account + BaseName (or the calling program's name) + ".user".
    static QString UserStoreFileName(const QString &baseName);

    // A read pass over both stores (TDbIni::TReadPass): the work done while it lives reads each
    // store once, the logical files it reads kept in memory for later passes.
    class TReadPass
    {
    public:
        explicit TReadPass(const TDbUserIni &stores) : m_config(stores.m_config.get()), m_user(stores.m_user.get()) {}
        void End()
        {
            m_config.End();
            m_user.End();
        }

    private:
        TDbIni::TReadPass m_config;
        TDbIni::TReadPass m_user;
    };

private:
    QString m_configFile;
    QString m_configError;
    std::unique_ptr<TDbIni> m_config;
    std::unique_ptr<TDbIni> m_user;
};

class TDbUserIniFile : public TIniValues<TDbUserIniFile>
{
public:
    // Config may be null (no configuration store).
    TDbUserIniFile(std::unique_ptr<TDBIniFile> config, std::unique_ptr<TDBIniFile> user);
    ~TDbUserIniFile();
    TDbUserIniFile(const TDbUserIniFile &) = delete;
    TDbUserIniFile &operator=(const TDbUserIniFile &) = delete;

    QString FileName() const;

    // The user store's value; when it is empty, the configuration store's value with the default.
    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;
    // Always into the user store.
    bool WriteString(const QString &section, const QString &ident, const QString &value);
    // The user's entries go; the shipped ones stay, so a deleted key reads the shipped value again.
    bool DeleteKey(const QString &section, const QString &ident);
    bool EraseSection(const QString &section);
    // Section "User": the user store's keys. Other sections: the shipped keys, then the user's
    // own further keys; the user's values in front of the shipped ones. Appended to Strings.
    void ReadSection(const QString &section, QStringList &strings) const;
    void ReadSectionValues(const QString &section, QStringList &strings) const;
    // The shipped sections, then sections only the user store holds.
    void ReadSections(QStringList &strings) const;
    // The whole file as it stands, each store read in one query (within a read pass: as the pass
    // holds it).
    TDbUserIniCopy Copy() const;
    void UpdateFile() {}

    static bool IsUserSection(const QString &section) { return section == QLatin1String("User"); }

private:
    std::unique_ptr<TDBIniFile> m_config;
    std::unique_ptr<TDBIniFile> m_user;
};
