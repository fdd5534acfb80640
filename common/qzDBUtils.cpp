#include "qzDBUtils.h"

#include "AppPath.h"
#include "FileIO.h"
#include "SqlDatabase.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <optional>

EDbIniError::EDbIniError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString EDbIniError::Message() const
{
    return QString::fromStdString(what());
}

QString DbLogicalName(const QString &name)
{
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.mid(cut + 1);
}

namespace {

const QLatin1StringView kPassPhraseFile("settings.key");
constexpr int kPassPhraseLength = 38;

QString BareName(const QString &fileName)
{
    return DbLogicalName(fileName);
}

// Copies that a conversion left behind when its process died; only called under the lock.
void RemoveStaleCopies(const QString &v1Name)
{
    const QFileInfo info(v1Name);
    QDir dir = info.absoluteDir();
    const QStringList stale = dir.entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString &name : stale)
        dir.remove(name);
}

// Copies the store Source (read with SourceKey; empty: plain) into V1Name encrypted with Password.
// Stale copies were removed first, under the lock.
bool ConvertStore(const QString &source, const QByteArray &sourceKey, const QString &v1Name, const QByteArray &password)
{
    // The copy is made under a temporary name and renamed into place only when it is complete, so
    // an interrupted conversion never leaves a ".v1" file that hides the older one.
    QTemporaryFile copy(v1Name + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return false;
    const QString copyName = copy.fileName();
    copy.close();
    {
        SqlDatabase old;
        // Read-write only because an attached database inherits the mode; the old file is only read.
        if (!old.Open(source, SqlDatabase::ReadWrite, sourceKey) || !old.ExportTo(copyName, password))
            return false;
    }
    {
        SqlDatabase check;
        if (!check.Open(copyName, SqlDatabase::ReadWrite, password))
            return false;
    }
    // A store another process made there meanwhile stays; this copy then goes.
    if (const int error = FileIO::RenameNoReplace(copyName, v1Name); error != 0)
        return error == EEXIST;
    copy.setAutoRemove(false);
    return true;
}

// The bytes of the store File as one committed state, read under the store's own read lock so that
// no writer changes it meanwhile; none when it does not open under Key (empty: plain).
std::optional<QByteArray> ReadStoreBytes(const QString &fileName, const QByteArray &key)
{
    SqlDatabase db;
    // A deferred transaction: its first read takes the shared lock, which it keeps until the end.
    if (!db.Open(fileName, SqlDatabase::ReadOnly, key) || !db.Exec(QStringLiteral("BEGIN")))
        return std::nullopt;
    std::optional<QByteArray> bytes;
    if (db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, -1).toLongLong() >= 0) {
        QFile f(fileName);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            bytes.reset();
    }
    db.Rollback();
    return bytes;
}

enum class TCarried { NotOwn, Copied, NotCopied };

// Carries the store Earlier over into V1Name (see ResolveDbFile): Earlier read whole, under its
// own lock, into a copy beside V1Name, which is converted from there, so the earlier file is only
// ever read (no journal of it rolled back, whoever may write its folder).
TCarried CarryStoreOver(const QString &earlier, const QString &v1Name, const QByteArray &password, bool locked)
{
    const QByteArray key = IsPlainDatabase(earlier) ? QByteArray() : password;
    const std::optional<QByteArray> bytes = ReadStoreBytes(earlier, key);
    if (!bytes)
        return TCarried::NotOwn;
    if (!locked)
        return TCarried::NotCopied;
    RemoveStaleCopies(v1Name);
    QTemporaryFile snapshot(v1Name + QStringLiteral(".XXXXXX"));
    if (!snapshot.open() || snapshot.write(*bytes) != bytes->size() || !snapshot.flush())
        return TCarried::NotCopied;
    snapshot.close();
    return ConvertStore(snapshot.fileName(), key, v1Name, password) ? TCarried::Copied : TCarried::NotCopied;
}

QMutex g_passLock;
QHash<QString, QByteArray> g_passPhrases; // by file, so a test's data folder gets its own

QByteArray ReadPassPhrase(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray phrase = f.readAll().trimmed();
    // Keep the file private even when someone loosened its mode.
    if (f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                           | QFileDevice::WriteOther))
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return phrase;
}

QByteArray MakePassPhrase()
{
    QByteArray phrase(kPassPhraseLength, Qt::Uninitialized);
    auto *rng = QRandomGenerator::system();
    for (char &c : phrase)
        c = static_cast<char>(rng->bounded(0x21, 0x7f)); // printable ASCII, no blank
    return phrase;
}

} // namespace

TFileLock AcquireDbMutex(const QString &name, int timeoutMs)
{
    const QString dir = AppPath::MakerDataDir();
    const QString fileName = dir + QStringLiteral("/QZ_DB_") + name + QStringLiteral(".lock");
    if (QString reason; !FileIO::MakeFolders(dir, reason, 0700))
        return TFileLock::NotHad(QStringLiteral("无法建立锁文件“%1”：%2").arg(QDir::toNativeSeparators(fileName), reason));
    return TFileLock(fileName, timeoutMs);
}

QString DbV1FileName(const QString &fileName)
{
    return fileName + QStringLiteral(".v1");
}

bool IsPlainDatabase(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString ResolveDbFile(const QString &fileName, const QByteArray &password, const QString &earlierName)
{
    const QString v1Name = DbV1FileName(fileName);
    const QString bare = BareName(fileName);
    if (bare.compare(QLatin1String("qzprt.cfg"), Qt::CaseInsensitive) == 0)
        return v1Name;
    if (QFile::exists(v1Name))
        return v1Name;
    const TFileLock lock = AcquireDbMutex(bare);
    if (QFile::exists(v1Name))
        return v1Name;
    if (!QFile::exists(fileName)) {
        if (earlierName.isEmpty())
            return v1Name;
        for (const QString &earlier : {DbV1FileName(earlierName), earlierName}) {
            if (!QFileInfo(earlier).isFile())
                continue;
            switch (CarryStoreOver(earlier, v1Name, password, lock.Held())) {
            case TCarried::NotOwn: continue;
            case TCarried::Copied: return v1Name;
            case TCarried::NotCopied: return earlier;
            }
        }
        return v1Name;
    }
    if (!IsPlainDatabase(fileName))
        return fileName;
    // Without the lock another process may be converting the file right now.
    if (lock) {
        RemoveStaleCopies(v1Name);
        if (ConvertStore(fileName, QByteArray(), v1Name, password))
            return v1Name;
    }
    return fileName;
}

QString MoveStoreAside(const QString &fileName)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString aside = fileName + QStringLiteral(".") + stamp + QStringLiteral(".bad");
    for (int n = 2; QFile::exists(aside); ++n)
        aside = fileName + QStringLiteral(".") + stamp + QStringLiteral("-%1.bad").arg(n);
    if (FileIO::RenameNoReplace(fileName, aside) != 0)
        return {};
    // A journal left beside the damaged file would otherwise be rolled into the new store.
    for (const QLatin1StringView suffix : {QLatin1StringView("-journal"), QLatin1StringView("-wal"),
                                          QLatin1StringView("-shm")}) {
        if (QFile::exists(fileName + suffix))
            FileIO::RenameNoReplace(fileName + suffix, aside + suffix);
    }
    return aside;
}

QByteArray SettingsPassPhrase()
{
    const QString dir = AppPath::MakerDataDir();
    const QString fileName = dir + u'/' + kPassPhraseFile;
    QMutexLocker guard(&g_passLock);
    if (const auto it = g_passPhrases.constFind(fileName); it != g_passPhrases.constEnd())
        return it.value();
    QByteArray phrase = ReadPassPhrase(fileName);
    if (phrase.isEmpty()) {
        // Two programs starting together must not make two different phrases.
        if (QString reason; !FileIO::MakeFolders(dir, reason, 0700))
            throw EDbIniError(QStringLiteral("无法创建数据文件夹“%1”：%2").arg(QDir::toNativeSeparators(dir), reason));
        const TFileLock lock = AcquireDbMutex(QStringLiteral("key"));
        if (!lock)
            throw EDbIniError(lock.Reason());
        phrase = ReadPassPhrase(fileName);
        if (phrase.isEmpty()) {
            phrase = MakePassPhrase();
            QSaveFile f(fileName);
            // The owner-only mode is set before the phrase is written.
            QString reason;
            bool ok = FileIO::OpenFile(f, QIODevice::WriteOnly, reason);
            if (ok && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
                reason = f.errorString();
                ok = false;
            }
            ok = ok && FileIO::WriteAll(f, phrase, reason);
            if (!ok)
                throw EDbIniError(QStringLiteral("无法写入文件 %1：%2").arg(fileName, reason));
            try {
                FileIO::CommitSaveFile(f);
            } catch (const FileIO::EFileError &e) {
                throw EDbIniError(e.Message());
            }
        }
    }
    g_passPhrases.insert(fileName, phrase);
    return phrase;
}

QByteArray SettingsPasswordFor(const QByteArray &passPhrase)
{
    return QCryptographicHash::hash(passPhrase, QCryptographicHash::Sha1).toHex().left(30);
}

QByteArray SettingsPassword()
{
    return SettingsPasswordFor(SettingsPassPhrase());
}
