#include "qzPrtID.h"

#include "AppPath.h"
#include "DbIni.h"
#include "FileIO.h"
#include "ga.h"
#include "qzDBUtils.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QStandardPaths>

namespace {
QMutex g_lock;
QString g_cachedId;
TClientIdStoreOpener g_opener;

// The program's own store: "qz.user" in the maker's data folder, held under the machine-wide
// «QZ_DB_pid» lock for as long as it is open.
class TDbClientIdStore : public IClientIdStore
{
public:
    TDbClientIdStore()
        : m_lock(AcquireDbMutex(QStringLiteral("pid")))
    {
        if (!m_lock)
            throw EDbIniError(m_lock.Reason());
        QString reason;
        FileIO::MakeFolders(AppPath::MakerDataDir(), reason);
        m_db = TDbIni::Create(AppPath::MakerDataDir() + QStringLiteral("/qz.user"));
        m_ini = m_db->GetIniFile(QStringLiteral("qzprt"));
    }

    QString ReadClientId() override
    {
        return m_ini->ReadString(QStringLiteral("sys"), QStringLiteral("ClientID"), QString());
    }

    void WriteClientId(const QString &id) override
    {
        if (!m_ini->WriteString(QStringLiteral("sys"), QStringLiteral("ClientID"), id))
            throw EDbIniError(m_ini->LastError());
    }

private:
    TFileLock m_lock;
    std::unique_ptr<TDbIni> m_db;
    std::unique_ptr<TDBIniFile> m_ini;
};

std::unique_ptr<IClientIdStore> OpenClientIdStore()
{
    if (g_opener)
        return g_opener();
    return std::make_unique<TDbClientIdStore>();
}
} // namespace

QString Sha1Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString Md5Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

void SetClientIdStoreOpener(TClientIdStoreOpener opener)
{
    QMutexLocker locker(&g_lock);
    g_opener = std::move(opener);
}

void ReadClientId(QString &id)
{
    QMutexLocker locker(&g_lock);
    if (!g_cachedId.isEmpty()) {
        id = g_cachedId;
        return;
    }
    try {
        std::unique_ptr<IClientIdStore> store = OpenClientIdStore();
        if (!store)
            return;
        QString found = store->ReadClientId();
        if (found.isEmpty()) {
            found = TQzFirstTime().MachineGuid();
        } else if (const QString account = TQzFirstTime().StoredGuid(); !account.isEmpty() && account != found) {
            // An id an earlier run made while it could not reach Qz.ini: the account's own wins,
            // and is kept in the store in its place.
            found = account;
            try {
                store->WriteClientId(found);
            } catch (...) {
            }
        }
        // Without Qz.ini the run goes with an id of its own, kept nowhere: the next run that
        // reaches Qz.ini is the account again.
        g_cachedId = found.isEmpty() ? NewGuidText() : found;
        id = g_cachedId;
    } catch (...) {
        // A store that cannot be read leaves the id empty: requests go without one.
    }
}

void ClearClientIdCache()
{
    QMutexLocker locker(&g_lock);
    g_cachedId.clear();
}
