#include "DbIni.h"

#include "FileIO.h"
#include "SqlDatabase.h"
#include "qzDBUtils.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

#include <QAbstractEventDispatcher>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QSet>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <unistd.h>

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlite3.h>

namespace {

// The schema of every store, the shipped ones included. Plain files get the same 4096-byte pages
// as the encrypted ones (whose page size is part of their encryption); on an existing file the
// page-size statement does nothing.
bool InitSchema(SqlDatabase &db, bool plain)
{
    if (plain && !db.ExecScript(QStringLiteral("PRAGMA page_size = 4096;")))
        return false;
    return db.ExecScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ini (ID INTEGER PRIMARY KEY, Ident TEXT, Name TEXT, Section TEXT,"
        " Time INTEGER, Value TEXT);"
        "CREATE UNIQUE INDEX IF NOT EXISTS \"key\" ON ini (Name, Section, Ident);"));
}

const QString kInsertSql = QStringLiteral("INSERT INTO ini (Ident, Name, Section, Time, Value) VALUES (?1, ?2, ?3, ?4, ?5)");

// Leaves a cached statement ready for its next use; an unfinished statement would keep a read
// lock on the file.
struct ResetOnExit {
    SqlStatement &st;
    ~ResetOnExit() { st.Reset(); }
};

// Why no file can be made in the folder of File: the system's reason (a file in the way of the
// folder named as such), else Otherwise.
QString NewFileRefusal(const QString &file, const QString &otherwise)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return FileIO::FolderFailureText(folder, errno);
    return otherwise;
}

QMutex g_observerLock;
TDbIni::TStatementObserver g_observer;
std::atomic<bool> g_observing{false};

// The read-only stores this run found whole, by file, size and time of change: a shipped store is
// large (checking it takes tens of milliseconds) and opened again by every window that reads it,
// but it changes only when the program is installed again.
QMutex g_wholeLock;
QSet<QString> g_wholeReadOnly;

QString ReadOnlyStamp(const QString &fileName)
{
    const QFileInfo info(fileName);
    return QStringLiteral("%1|%2|%3")
        .arg(info.absoluteFilePath())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}

// Whether a page of the store's file does not read. A damaged page fails every statement that
// meets it and may lie where only a later read or write goes, whose setting would then read as its
// default or not be kept: the file is checked whole when it is opened, as stores are small.
bool HasDamagedPage(SqlDatabase &db, bool readOnly)
{
    const QString stamp = readOnly ? ReadOnlyStamp(db.FileName()) : QString();
    if (readOnly) {
        QMutexLocker guard(&g_wholeLock);
        if (g_wholeReadOnly.contains(stamp))
            return false;
    }
    // A check that cannot run (the file locked too long, the disk) leaves the store as it was
    // opened: the statements that meet the same cause say it.
    const SqlDatabase::TPageCheck check = db.CheckPages();
    if (readOnly && check == SqlDatabase::TPageCheck::Whole) {
        QMutexLocker guard(&g_wholeLock);
        g_wholeReadOnly.insert(stamp);
    }
    return check == SqlDatabase::TPageCheck::Damaged;
}

// The stores whose failed change the user was told of this run.
QMutex g_toldLock;
QSet<QString> g_toldChangeFailed;

// Tells the user that a change of the store File was not kept, and why (Reason; Damaged: the file
// is damaged), once a run for each store: a store that fails once mostly fails again (a full disk,
// a damaged page), and a window keeps many settings at a time.
void TellChangeFailed(const QString &fileName, const QString &reason, bool damaged)
{
    {
        QMutexLocker guard(&g_toldLock);
        if (g_toldChangeFailed.contains(fileName))
            return;
        g_toldChangeFailed.insert(fileName);
    }
    QString text = QStringLiteral("设置文件“%1”无法写入：%2\r\n本次运行中修改的设置可能不会保存").arg(fileName, reason);
    // The next start sets a damaged store aside.
    text += damaged ? QStringLiteral("；下次启动时，程序会把这个文件改名保留，并使用新的设置文件。") : QStringLiteral("。");
    TShareFunc::ShowWarningFromAnyThread(text);
}

} // namespace

struct TDbIni::Connection : std::enable_shared_from_this<TDbIni::Connection> {
    SqlDatabase db;
    QMutex lock; // the advert thread writes the user store while the window thread reads it
    bool readOnly = false;
    SqlStatement read;
    SqlStatement readAll;
    SqlStatement find;
    SqlStatement insert;
    SqlStatement update;
    QString lastError;
    // The read passes alive and the read transaction they keep open.
    int passes = 0;
    bool reading = false;
    // The logical files passes read, kept while no other connection writes the file (its data
    // version stays), this one's own writes made in them as well.
    QHash<QString, std::shared_ptr<TIniSnapshot>> held;
    qint64 heldVersion = -1;

    void Failed() { lastError = db.LastError(); }

    // A change of the store while it lives: under the lock. A read-only store refuses it and says
    // so in LastError alone: the program writes one only where its opening told the user that this
    // run keeps nothing. A change that fails is told (TellChangeFailed) once the lock is let go:
    // the box waits for the user, and a read pass takes the lock before the wait.
    class TChange
    {
    public:
        explicit TChange(Connection &c) : m_c(c), m_guard(&c.lock)
        {
            if (c.readOnly)
                c.lastError = QStringLiteral("%1: read-only").arg(c.db.FileName());
            else
                c.EndRead();
        }
        bool Refused() const { return m_c.readOnly; }
        // Ok: whether the change was stored; returned.
        bool Done(bool ok)
        {
            if (ok)
                return true;
            m_c.Failed();
            const QString reason = m_c.db.LastErrorReason();
            const bool damaged = m_c.db.LastFileDamage() != SqlDatabase::TFileDamage::None;
            m_guard.unlock();
            TellChangeFailed(m_c.db.FileName(), reason, damaged);
            return false;
        }

    private:
        Connection &m_c;
        QMutexLocker<QMutex> m_guard;
    };

    // Under the lock: the logical file as a pass holds it, read now when nothing holds it yet;
    // null outside a pass, and when it cannot be read (each read then asks the store itself, as
    // without a pass).
    std::shared_ptr<TIniSnapshot> Held(const QString &name)
    {
        if (passes == 0)
            return nullptr;
        if (!reading) {
            if (!db.Exec(QStringLiteral("BEGIN"))) {
                Failed();
                return nullptr;
            }
            reading = true;
            EndReadBeforeWaiting();
            const qint64 version = db.Scalar(QStringLiteral("PRAGMA data_version"), {}, -1).toLongLong();
            if (version < 0 || version != heldVersion)
                held.clear();
            heldVersion = version;
        }
        if (const auto it = held.constFind(name); it != held.cend())
            return *it;
        QList<TIniRow> rows;
        if (!ReadRows(name, rows))
            return nullptr;
        return held.insert(name, std::make_shared<TIniSnapshot>(name, std::move(rows))).value();
    }
    // Under the lock: every entry of the logical file, in one query.
    bool ReadRows(const QString &name, QList<TIniRow> &rows)
    {
        ResetOnExit reset{readAll};
        readAll.BindText(1, name);
        while (readAll.Next())
            rows.append({name, readAll.Text(0), readAll.Text(1), readAll.Text(2)});
        if (readAll.Failed()) {
            Failed();
            rows.clear();
            return false;
        }
        return true;
    }
    // Under the lock, before a write: a write is stored at once, never held in a pass's read
    // transaction.
    void EndRead()
    {
        if (reading) {
            reading = false;
            if (!db.Exec(QStringLiteral("COMMIT")))
                db.Rollback();
        }
    }
    // A pass never keeps the file while its thread waits (a message box, the user): others may
    // write it meanwhile. What it holds stays; its next read begins another read transaction.
    void EndReadBeforeWaiting()
    {
        QAbstractEventDispatcher *events = QAbstractEventDispatcher::instance();
        if (!events)
            return;
        QObject::connect(
            events, &QAbstractEventDispatcher::aboutToBlock, events,
            [self = weak_from_this()] {
                if (const auto c = self.lock()) {
                    QMutexLocker guard(&c->lock);
                    c->EndRead();
                }
            },
            Qt::SingleShotConnection);
    }
    // Under the lock, after a write that was stored: the held file changes alike (a copy handed
    // out stays as it was).
    void Wrote(const QString &name, const QString &section, const QString &ident, const QString &value)
    {
        if (TIniSnapshot *file = OwnHeld(name))
            file->Write(section, ident, value);
    }
    // Ident null: the whole section went.
    void Removed(const QString &name, const QString &section, const QString *ident)
    {
        if (TIniSnapshot *file = OwnHeld(name))
            file->Remove(section, ident);
    }
    TIniSnapshot *OwnHeld(const QString &name)
    {
        const auto it = held.find(name);
        if (it == held.end())
            return nullptr;
        if (it->use_count() > 1)
            *it = std::make_shared<TIniSnapshot>(**it);
        return it->get();
    }

    static int Trace(unsigned, void *context, void *, void *sql)
    {
        if (!g_observing)
            return 0;
        TDbIni::TStatementObserver observer;
        {
            QMutexLocker guard(&g_observerLock);
            observer = g_observer;
        }
        if (observer)
            observer(static_cast<Connection *>(context)->db.FileName(), QString::fromUtf8(static_cast<const char *>(sql)));
        return 0;
    }
};

TDbIni::TDbIni(const QString &fileName, const QByteArray &key, Access access)
    : m_conn(std::make_shared<Connection>())
{
    Connection &c = *m_conn;
    c.readOnly = access == Access::ReadOnly;
    const auto fail = [&](const QString &what) {
        const QString text = QStringLiteral("%1: %2").arg(fileName, what);
        if (c.db.LastFileDamage() == SqlDatabase::TFileDamage::Damaged)
            throw EDbIniDamaged(text);
        // Nothing wrong with the file: the disk has no room for what it must write.
        if (c.db.LastFileRefusal() == SqlDatabase::TFileRefusal::DiskFull)
            throw EDbIniUnwritable(QStringLiteral("%1: %2").arg(fileName, c.db.LastErrorReason()));
        throw EDbIniError(text);
    };
    if (!c.db.Open(fileName, c.readOnly ? SqlDatabase::ReadOnly : SqlDatabase::ReadWriteCreate, key))
        fail(c.db.LastError());
    c.db.ExecScript(QStringLiteral("PRAGMA cache_size = 10000;"));
    // Before anything is made in it.
    if (HasDamagedPage(c.db, c.readOnly))
        fail(QStringLiteral("%1（%2）").arg(c.db.LastErrorReason(), c.db.LastError()));
    if (c.readOnly) {
        if (c.db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'ini'"), {}, 0)
                .toInt() == 0)
            fail(QStringLiteral("no settings table"));
    } else if (!InitSchema(c.db, key.isEmpty())) {
        fail(c.db.LastError());
    }
    c.read = c.db.Prepare(QStringLiteral("SELECT Value FROM ini WHERE Name = ?1 AND Section = ?2 AND Ident = ?3"));
    c.readAll = c.db.Prepare(QStringLiteral("SELECT Section, Ident, Value FROM ini WHERE Name = ?1 ORDER BY ID"));
    c.find = c.db.Prepare(QStringLiteral("SELECT ID, Value FROM ini WHERE Name = ?1 AND Section = ?2 AND Ident = ?3"));
    if (!c.read.IsValid() || !c.readAll.IsValid() || !c.find.IsValid())
        fail(c.db.LastError());
    if (!c.readOnly) {
        c.insert = c.db.Prepare(kInsertSql);
        c.update = c.db.Prepare(QStringLiteral("UPDATE ini SET Value = ?1 WHERE ID = ?2"));
        if (!c.insert.IsValid() || !c.update.IsValid())
            fail(c.db.LastError());
    }
    sqlite3_trace_v2(c.db.Handle(), SQLITE_TRACE_STMT, &Connection::Trace, &c);
}

TDbIni::~TDbIni() = default;

void TDbIni::SetStatementObserver(TStatementObserver observer)
{
    QMutexLocker guard(&g_observerLock);
    g_observing = bool(observer);
    g_observer = std::move(observer);
}

TDbIni::TReadPass::TReadPass(const TDbIni *store) : m_conn(store ? store->m_conn : nullptr)
{
    if (m_conn) {
        QMutexLocker guard(&m_conn->lock);
        ++m_conn->passes;
    }
}

TDbIni::TReadPass::~TReadPass()
{
    End();
}

void TDbIni::TReadPass::End()
{
    if (!m_conn)
        return;
    Connection &c = *m_conn;
    {
        QMutexLocker guard(&c.lock);
        if (--c.passes == 0)
            c.EndRead();
    }
    m_conn.reset();
}

std::unique_ptr<TDbIni> TDbIni::Create(const QString &fileName, const QString &earlierName)
{
    const QByteArray password = SettingsPassword();
    QString path = ResolveDbFile(fileName, password, earlierName);
    if (path != fileName && path != DbV1FileName(fileName)) {
        // The account's store where earlier versions kept it, not copied into its own place: read
        // this time. It is never set aside here, whatever happens: it may be another's as well.
        try {
            auto store = std::make_unique<TDbIni>(path, IsPlainDatabase(path) ? QByteArray() : password, Access::ReadOnly);
            TShareFunc::ShowWarning(QStringLiteral("设置文件“%1”未能复制为“%2”，本次运行只能读取其中的设置，"
                                                   "不能保存；下次启动时将再次复制。")
                                        .arg(path, DbV1FileName(fileName)));
            return store;
        } catch (const EDbIniDamaged &) {
            TShareFunc::ShowWarning(QStringLiteral("设置文件“%1”已损坏，未能复制为“%2”；这个文件保持原样，程序将使用新的设置文件。")
                                        .arg(path, DbV1FileName(fileName)));
            path = DbV1FileName(fileName);
        } catch (const EDbIniError &) {
            path = DbV1FileName(fileName);
        }
    }
    const bool unconverted = path == fileName && IsPlainDatabase(path);
    QString why; // the store's own text of the last open that failed
    try {
        if (unconverted) {
            auto store = std::make_unique<TDbIni>(path, QByteArray(), Access::ReadOnly);
            TShareFunc::ShowWarning(QStringLiteral("设置文件“%1”未能转换为新格式，本次运行只能读取其中的设置，"
                                                   "不能保存；下次启动时将再次转换。")
                                        .arg(path));
            return store;
        }
        return std::make_unique<TDbIni>(path, password);
    } catch (const EDbIniUnwritable &) {
        throw; // nothing wrong with the file: its disk is full
    } catch (const EDbIniError &e) {
        // It does not open: set aside and replaced below, under the lock.
        why = e.Message();
    }
    // Damaged, or not a store of this account's key. Under the lock, so that two programs starting
    // together do not both move it: the second one finds the new store in its place.
    const TFileLock lock = AcquireDbMutex(LogicalName(fileName));
    if (!lock)
        throw EDbIniError(QStringLiteral("%1: %2").arg(path, lock.Reason()));
    if (!unconverted) {
        try {
            return std::make_unique<TDbIni>(path, password);
        } catch (const EDbIniUnwritable &) {
            throw;
        } catch (const EDbIniError &e) {
            // No other program replaced it meanwhile: this one sets it aside.
            why = e.Message();
        }
    }
    // Not there, and not made: nothing to set aside, its folder refuses the new file.
    if (!QFileInfo::exists(path)) {
        const QString own = why.startsWith(path + u':') ? why.mid(path.size() + 1).trimmed() : why;
        throw EDbIniUnwritable(
            QStringLiteral("%1: 文件不存在，且其所在的文件夹无法写入：%2").arg(path, NewFileRefusal(path, own)));
    }
    // Its first bytes tell a store written under another key (another account's or machine's, or
    // this account's before its pass phrase was replaced) from a damaged one.
    const bool otherKey = SqlDatabase::KeyMarkOf(path, password) == SqlDatabase::TKeyMark::OtherKey;
    const QString aside = MoveStoreAside(path);
    if (aside.isEmpty()) {
        throw EDbIniError(otherKey ? QStringLiteral("%1: 文件是用另一个密钥写入的，且无法改名").arg(path)
                                   : QStringLiteral("%1: 文件已损坏，且无法改名").arg(path));
    }
    if (otherKey) {
        TShareFunc::ShowWarning(QStringLiteral("设置文件“%1”是在另一个账户或另一台电脑上写入的（或本账户的设置密钥已更换），"
                                               "用本账户的密钥无法读取；已改名为“%2”保留，程序将使用新的设置文件。")
                                    .arg(path, aside));
    } else {
        TShareFunc::ShowWarning(QStringLiteral("设置文件“%1”已损坏或无法识别，已改名为“%2”保留，程序将使用新的设置文件。")
                                    .arg(path, aside));
    }
    return std::make_unique<TDbIni>(DbV1FileName(fileName), password);
}

std::unique_ptr<TDbIni> TDbIni::OpenShipped(const QString &fileName, const QString &what, QString *error)
{
    const auto failed = [&](const QString &reason, const QString &told) -> std::unique_ptr<TDbIni> {
        if (error)
            *error = reason;
        TShareFunc::ShowWarning(told);
        return nullptr;
    };
    QFile probe(fileName);
    if (!probe.open(QIODevice::ReadOnly)) {
        const QString reason =
            QFileInfo(fileName).isReadable() ? probe.errorString() : QStringLiteral("没有读取该文件的权限");
        return failed(QStringLiteral("%1: %2").arg(fileName, reason),
                      QStringLiteral("%1“%2”无法打开：%3。请检查该文件的权限或重新安装本软件。").arg(what, fileName, reason));
    }
    probe.close();
    try {
        return std::make_unique<TDbIni>(fileName, QByteArray(), Access::ReadOnly);
    } catch (const EDbIniError &e) {
        return failed(e.Message(), QStringLiteral("%1“%2”已损坏，请重新安装本软件。").arg(what, fileName));
    }
}

std::unique_ptr<TDBIniFile> TDbIni::GetIniFile(const QString &name) const
{
    return std::make_unique<TDBIniFile>(m_conn, LogicalName(name));
}

bool TDbIni::Exists(const QString &name) const
{
    Connection &c = *m_conn;
    QMutexLocker guard(&c.lock);
    if (const auto held = c.Held(LogicalName(name)))
        return !held->Rows().isEmpty();
    return c.db.Scalar(QStringLiteral("SELECT count(*) FROM ini WHERE Name = ?1"), {LogicalName(name)}, 0).toLongLong()
           > 0;
}

QString TDbIni::FileName() const
{
    return m_conn->db.FileName();
}

bool TDbIni::IsReadOnly() const
{
    return m_conn->readOnly;
}

QString TDbIni::LogicalName(const QString &name)
{
    return DbLogicalName(name);
}

TDBIniFile::TDBIniFile(std::shared_ptr<TDbIni::Connection> conn, const QString &logicalName)
    : m_conn(std::move(conn)), m_name(logicalName)
{
}

TDBIniFile::~TDBIniFile() = default;

QString TDBIniFile::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    TDbIni::Connection &c = *m_conn;
    QMutexLocker guard(&c.lock);
    if (const auto held = c.Held(m_name)) {
        const QString *value = held->Find(section, ident);
        return value ? *value : defaultValue;
    }
    ResetOnExit reset{c.read};
    c.read.BindText(1, m_name).BindText(2, section).BindText(3, ident);
    if (c.read.Next())
        return c.read.Text(0);
    if (c.read.Failed())
        c.Failed();
    return defaultValue;
}

bool TDBIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    TDbIni::Connection &c = *m_conn;
    TDbIni::Connection::TChange change(c);
    if (change.Refused())
        return false;
    const bool ok = InTransaction(c.db, [&] {
        qint64 id = -1;
        QString stored;
        {
            ResetOnExit reset{c.find};
            c.find.BindText(1, m_name).BindText(2, section).BindText(3, ident);
            if (c.find.Next()) {
                id = c.find.Int(0);
                stored = c.find.Text(1);
            } else if (c.find.Failed()) {
                return false;
            }
        }
        if (id >= 0) {
            if (stored == value)
                return true;
            ResetOnExit reset{c.update};
            return c.update.BindText(1, value).BindInt(2, id).Exec();
        }
        ResetOnExit reset{c.insert};
        return c.insert.BindText(1, ident)
            .BindText(2, m_name)
            .BindText(3, section)
            .BindInt(4, QDateTime::currentMSecsSinceEpoch())
            .BindText(5, value)
            .Exec();
    });
    if (ok)
        c.Wrote(m_name, section, ident, value);
    return change.Done(ok);
}

void TDBIniFile::ReadSection(const QString &section, QStringList &strings) const
{
    TDbIni::Connection &c = *m_conn;
    QMutexLocker guard(&c.lock);
    if (const auto held = c.Held(m_name)) {
        held->ReadSection(section, strings);
        return;
    }
    SqlStatement st = c.db.Prepare(QStringLiteral("SELECT Ident FROM ini WHERE Name = ?1 AND Section = ?2 ORDER BY ID"));
    st.BindText(1, m_name).BindText(2, section);
    while (st.Next())
        strings.append(st.Text(0));
    if (st.Failed())
        c.Failed();
}

void TDBIniFile::ReadSections(QStringList &strings) const
{
    TDbIni::Connection &c = *m_conn;
    QMutexLocker guard(&c.lock);
    if (const auto held = c.Held(m_name)) {
        held->ReadSections(strings);
        return;
    }
    SqlStatement st = c.db.Prepare(
        QStringLiteral("SELECT Section FROM ini WHERE Name = ?1 GROUP BY Section ORDER BY min(ID)"));
    st.BindText(1, m_name);
    while (st.Next())
        strings.append(st.Text(0));
    if (st.Failed())
        c.Failed();
}

void TDBIniFile::ReadSectionValues(const QString &section, QStringList &strings) const
{
    TDbIni::Connection &c = *m_conn;
    QMutexLocker guard(&c.lock);
    if (const auto held = c.Held(m_name)) {
        held->ReadSectionValues(section, strings);
        return;
    }
    SqlStatement st = c.db.Prepare(
        QStringLiteral("SELECT Ident, Value FROM ini WHERE Name = ?1 AND Section = ?2 ORDER BY ID"));
    st.BindText(1, m_name).BindText(2, section);
    while (st.Next())
        strings.append(st.Text(0) + u'=' + st.Text(1));
    if (st.Failed())
        c.Failed();
}

std::shared_ptr<const TIniSnapshot> TDBIniFile::Snapshot() const
{
    TDbIni::Connection &c = *m_conn;
    QMutexLocker guard(&c.lock);
    if (auto held = c.Held(m_name))
        return held;
    QList<TIniRow> rows;
    c.ReadRows(m_name, rows);
    return std::make_shared<const TIniSnapshot>(m_name, std::move(rows));
}

bool TDBIniFile::EraseSection(const QString &section)
{
    TDbIni::Connection &c = *m_conn;
    TDbIni::Connection::TChange change(c);
    if (change.Refused())
        return false;
    const bool ok = c.db.Exec(QStringLiteral("DELETE FROM ini WHERE Name = ?1 AND Section = ?2"), {m_name, section});
    if (ok)
        c.Removed(m_name, section, nullptr);
    return change.Done(ok);
}

bool TDBIniFile::DeleteKey(const QString &section, const QString &ident)
{
    TDbIni::Connection &c = *m_conn;
    TDbIni::Connection::TChange change(c);
    if (change.Refused())
        return false;
    const bool ok = c.db.Exec(QStringLiteral("DELETE FROM ini WHERE Name = ?1 AND Section = ?2 AND Ident = ?3"),
                              {m_name, section, ident});
    if (ok)
        c.Removed(m_name, section, &ident);
    return change.Done(ok);
}

QString TDBIniFile::LastError() const
{
    QMutexLocker guard(&m_conn->lock);
    return m_conn->lastError;
}

TIniSnapshot::TIniSnapshot(const QString &name, QList<TIniRow> rows) : m_name(name), m_rows(std::move(rows))
{
    Index();
}

const QString *TIniSnapshot::Find(const QString &section, const QString &ident) const
{
    const auto it = m_index.constFind({section, ident});
    return it == m_index.cend() ? nullptr : &m_rows.at(*it).value;
}

void TIniSnapshot::ReadSection(const QString &section, QStringList &strings) const
{
    for (const TIniRow &row : m_rows)
        if (row.section == section)
            strings.append(row.ident);
}

void TIniSnapshot::ReadSections(QStringList &strings) const
{
    QSet<QString> seen;
    for (const TIniRow &row : m_rows) {
        if (!seen.contains(row.section)) {
            seen.insert(row.section);
            strings.append(row.section);
        }
    }
}

void TIniSnapshot::ReadSectionValues(const QString &section, QStringList &strings) const
{
    for (const TIniRow &row : m_rows)
        if (row.section == section)
            strings.append(row.ident + u'=' + row.value);
}

void TIniSnapshot::Write(const QString &section, const QString &ident, const QString &value)
{
    const auto it = m_index.constFind({section, ident});
    if (it != m_index.cend()) {
        m_rows[*it].value = value;
        return;
    }
    // A new row's ID is above every other: it comes last.
    m_index.insert({section, ident}, m_rows.size());
    m_rows.append({m_name, section, ident, value});
}

void TIniSnapshot::Remove(const QString &section, const QString *ident)
{
    m_rows.removeIf([&](const TIniRow &row) { return row.section == section && (!ident || row.ident == *ident); });
    Index();
}

void TIniSnapshot::Index()
{
    m_index.clear();
    m_index.reserve(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_index.insert({m_rows.at(i).section, m_rows.at(i).ident}, i);
}

bool WritePlainIniStore(const QString &fileName, const QList<TIniRow> &rows, QString *error)
{
    QTemporaryFile copy(fileName + QStringLiteral(".XXXXXX"));
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (QString reason; !FileIO::OpenFile(copy, QIODevice::ReadWrite, reason))
        return fail(reason);
    const QString copyName = copy.fileName();
    copy.close();
    {
        SqlDatabase db;
        if (!db.Open(copyName) || !InitSchema(db, true))
            return fail(db.LastError());
        SqlStatement insert = db.Prepare(kInsertSql);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const bool ok = insert.IsValid() && InTransaction(db, [&] {
            for (const TIniRow &row : rows) {
                insert.Reset();
                if (!insert.BindText(1, row.ident).BindText(2, row.name).BindText(3, row.section)
                         .BindInt(4, now).BindText(5, row.value).Exec())
                    return false;
            }
            insert.Reset();
            return true;
        });
        if (!ok)
            return fail(db.LastError());
    }
    // Shipped: every user of the program reads it.
    if (!QFile::setPermissions(copyName, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                             | QFileDevice::ReadOther))
        return fail(QStringLiteral("cannot set the mode of %1").arg(copyName));
    if (std::rename(QFile::encodeName(copyName).constData(), QFile::encodeName(fileName).constData()) != 0)
        return fail(QStringLiteral("cannot rename %1 to %2").arg(copyName, fileName));
    copy.setAutoRemove(false);
    return true;
}
