#include "qzPrtID.h"

#include "ga.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QStandardPaths>

namespace {
QMutex g_lock;
QString g_cachedId;
TClientIdStoreOpener g_opener;
} // namespace

QString CommonAppDataDir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

QString Sha1Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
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
        std::unique_ptr<IClientIdStore> store = g_opener ? g_opener() : nullptr;
        if (!store)
            return;
        g_cachedId = store->ReadClientId();
        if (g_cachedId.isEmpty())
            g_cachedId = TQzFirstTime().MachineGuid();
        if (g_cachedId.isEmpty()) {
            g_cachedId = NewGuidText();
            store->WriteClientId(g_cachedId);
        }
        id = g_cachedId;
    } catch (...) {
    }
}

void ClearClientIdCache()
{
    QMutexLocker locker(&g_lock);
    g_cachedId.clear();
}
