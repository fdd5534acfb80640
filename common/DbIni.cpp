#include "DbIni.h"

#include "FileIO.h"
#include "SqlDatabase.h"
#include "qzDBUtils.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryFile>

#include <cstdio>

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

} // namespace

struct TDbIni::Connection {
    SqlDatabase db;
    QMutex lock; // the advert thread writes the user store while the window thread reads it
    bool readOnly = false;
    SqlStatement read;
    SqlStatement find;
    SqlStatement insert;
    SqlStatement update;
    QString lastError;

    void Failed() { lastError = db.LastError(); }
};

TDbIni::TDbIni(const QString &fileName, const QByteArray &key, Access access)
    : m_conn(std::make_shared<Connection>())
{
    Connection &c = *m_conn;
    c.readOnly = access == Access::ReadOnly;
    const auto fail = [&](const QString &what) {
        throw EDbIniError(QStringLiteral("%1: %2").arg(fileName, what));
    };
    if (!c.db.Open(fileName, c.readOnly ? SqlDatabase::ReadOnly : SqlDatabase::ReadWriteCreate, key))
        fail(c.db.LastError());
    c.db.ExecScript(QStringLiteral("PRAGMA cache_size = 10000;"));
    if (c.readOnly) {
        if (c.db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'ini'"), {}, 0)
                .toInt() == 0)
            fail(QStringLiteral("no settings table"));
    } else if (!InitSchema(c.db, key.isEmpty())) {
        fail(c.db.LastError());
    }
    c.read = c.db.Prepare(QStringLiteral("SELECT Value FROM ini WHERE Name = ?1 AND Section = ?2 AND Ident = ?3"));
    c.find = c.db.Prepare(QStringLiteral("SELECT ID, Value FROM ini WHERE Name = ?1 AND Section = ?2 AND Ident = ?3"));
    if (!c.read.IsValid() || !c.find.IsValid())
        fail(c.db.LastError());
    if (!c.readOnly) {
        c.insert = c.db.Prepare(kInsertSql);
        c.update = c.db.Prepare(QStringLiteral("UPDATE ini SET Value = ?1 WHERE ID = ?2"));
        if (!c.insert.IsValid() || !c.update.IsValid())
            fail(c.db.LastError());
    }
}

TDbIni::~TDbIni() = default;

std::unique_ptr<TDbIni> TDbIni::Create(const QString &fileName)
{
    const QByteArray password = SettingsPassword();
    const QString path = ResolveDbFile(fileName, password);
    const bool unconverted = path == fileName && IsPlainDatabase(path);
    try {
        if (unconverted) {
            auto store = std::make_unique<TDbIni>(path, QByteArray(), Access::ReadOnly);
            TShareFunc::ShowWarning(QStringLiteral("设置文件“%1”未能转换为新格式，本次运行只能读取其中的设置，"
                                                   "不能保存；下次启动时将再次转换。")
                                        .arg(path));
            return store;
        }
        return std::make_unique<TDbIni>(path, password);
    } catch (const EDbIniError &) {
        // It does not open: set aside and replaced below, under the lock.
    }
    // Damaged, or not a store of this installation. Under the lock, so that two programs starting
    // together do not both move it: the second one finds the new store in its place.
    const std::unique_ptr<QLockFile> lock = AcquireDbMutex(LogicalName(fileName));
    if (!unconverted) {
        try {
            return std::make_unique<TDbIni>(path, password);
        } catch (const EDbIniError &) {
            // No other program replaced it meanwhile: this one sets it aside.
        }
    }
    const QString aside = MoveStoreAside(path);
    if (aside.isEmpty())
        throw EDbIniError(QStringLiteral("%1: 文件已损坏，且无法改名").arg(path));
    TShareFunc::ShowWarning(QStringLiteral("设置文件“%1”已损坏或无法识别，已改名为“%2”保留，程序将使用新的设置文件。")
                                .arg(path, aside));
    return std::make_unique<TDbIni>(DbV1FileName(fileName), password);
}

std::unique_ptr<TDBIniFile> TDbIni::GetIniFile(const QString &name) const
{
    return std::make_unique<TDBIniFile>(m_conn, LogicalName(name));
}

bool TDbIni::Exists(const QString &name) const
{
    Connection &c = *m_conn;
    QMutexLocker guard(&c.lock);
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
    QMutexLocker guard(&c.lock);
    if (c.readOnly) {
        c.lastError = QStringLiteral("%1: read-only").arg(c.db.FileName());
        return false;
    }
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
    if (!ok)
        c.Failed();
    return ok;
}

void TDBIniFile::ReadSection(const QString &section, QStringList &strings) const
{
    TDbIni::Connection &c = *m_conn;
    QMutexLocker guard(&c.lock);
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
    SqlStatement st = c.db.Prepare(
        QStringLiteral("SELECT Ident, Value FROM ini WHERE Name = ?1 AND Section = ?2 ORDER BY ID"));
    st.BindText(1, m_name).BindText(2, section);
    while (st.Next())
        strings.append(st.Text(0) + u'=' + st.Text(1));
    if (st.Failed())
        c.Failed();
}

bool TDBIniFile::EraseSection(const QString &section)
{
    TDbIni::Connection &c = *m_conn;
    QMutexLocker guard(&c.lock);
    const bool ok = !c.readOnly
        && c.db.Exec(QStringLiteral("DELETE FROM ini WHERE Name = ?1 AND Section = ?2"), {m_name, section});
    if (!ok)
        c.Failed();
    return ok;
}

bool TDBIniFile::DeleteKey(const QString &section, const QString &ident)
{
    TDbIni::Connection &c = *m_conn;
    QMutexLocker guard(&c.lock);
    const bool ok = !c.readOnly
        && c.db.Exec(QStringLiteral("DELETE FROM ini WHERE Name = ?1 AND Section = ?2 AND Ident = ?3"),
                     {m_name, section, ident});
    if (!ok)
        c.Failed();
    return ok;
}

QString TDBIniFile::LastError() const
{
    QMutexLocker guard(&m_conn->lock);
    return m_conn->lastError;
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
