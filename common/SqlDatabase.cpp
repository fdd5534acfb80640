#include "SqlDatabase.h"

#include "FileIO.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlite3.h>

SqlStatement::SqlStatement(sqlite3_stmt *stmt, SqlDatabase *db)
    : m_stmt(stmt), m_db(db)
{
}

SqlStatement::~SqlStatement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

SqlStatement::SqlStatement(SqlStatement &&other) noexcept
    : m_stmt(other.m_stmt), m_db(other.m_db), m_failed(other.m_failed)
{
    other.m_stmt = nullptr;
}

SqlStatement &SqlStatement::operator=(SqlStatement &&other) noexcept
{
    if (this != &other) {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_stmt = other.m_stmt;
        m_db = other.m_db;
        m_failed = other.m_failed;
        other.m_stmt = nullptr;
    }
    return *this;
}

SqlStatement &SqlStatement::Bind(int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return BindNull(index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Char:
        return BindInt(index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return BindDouble(index, value.toDouble());
    case QMetaType::QByteArray:
        return BindBlob(index, value.toByteArray());
    default:
        return BindText(index, value.toString());
    }
}

SqlStatement &SqlStatement::BindInt(int index, qint64 value)
{
    if (m_stmt)
        sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

SqlStatement &SqlStatement::BindDouble(int index, double value)
{
    if (m_stmt)
        sqlite3_bind_double(m_stmt, index, value);
    return *this;
}

SqlStatement &SqlStatement::BindText(int index, const QString &value)
{
    if (m_stmt) {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    return *this;
}

SqlStatement &SqlStatement::BindBlob(int index, const QByteArray &value)
{
    if (m_stmt)
        sqlite3_bind_blob(m_stmt, index, value.constData(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

SqlStatement &SqlStatement::BindNull(int index)
{
    if (m_stmt)
        sqlite3_bind_null(m_stmt, index);
    return *this;
}

bool SqlStatement::Next()
{
    if (!m_stmt) {
        m_failed = true;
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_failed = true;
        if (m_db)
            m_db->SetError(QStringLiteral("step"));
    }
    return false;
}

bool SqlStatement::Exec()
{
    while (Next()) {
    }
    return !m_failed;
}

void SqlStatement::Reset()
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    m_failed = false;
}

int SqlStatement::ColumnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString SqlStatement::ColumnName(int col) const
{
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, col)) : QString();
}

bool SqlStatement::IsNull(int col) const
{
    return !m_stmt || sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
}

qint64 SqlStatement::Int(int col) const
{
    return m_stmt ? sqlite3_column_int64(m_stmt, col) : 0;
}

double SqlStatement::Double(int col) const
{
    return m_stmt ? sqlite3_column_double(m_stmt, col) : 0.0;
}

QString SqlStatement::Text(int col) const
{
    if (!m_stmt)
        return {};
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
    const int n = sqlite3_column_bytes(m_stmt, col);
    return p ? QString::fromUtf8(p, n) : QString();
}

QByteArray SqlStatement::Blob(int col) const
{
    if (!m_stmt)
        return {};
    const void *p = sqlite3_column_blob(m_stmt, col);
    const int n = sqlite3_column_bytes(m_stmt, col);
    return p ? QByteArray(static_cast<const char *>(p), n) : QByteArray();
}

QVariant SqlStatement::Value(int col) const
{
    if (!m_stmt)
        return {};
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER: return Int(col);
    case SQLITE_FLOAT: return Double(col);
    case SQLITE_TEXT: return Text(col);
    case SQLITE_BLOB: return Blob(col);
    default: return {};
    }
}

namespace {
// The page encryption of every encrypted file, in one place: pinned so that a later SQLCipher with
// other defaults still opens the files written now. Set after the key, before the first read.
QString CipherSettings(const QString &schema)
{
    return QStringLiteral("PRAGMA %1.cipher_page_size = 4096; PRAGMA %1.kdf_iter = 64000;").arg(schema);
}

// SQLCipher keeps the salt of an encrypted file in its first 16 bytes, readable without the key.
// A file made here gets a salt of its own making: a mark, 4 random bytes and a check of the key
// computed over both (a keyed hash, which tells nothing of the key). So a file that does not open
// can be told to be another key's, not damaged. Its pages are keyed with a hash of the key and
// that salt, handed to SQLCipher as a raw key: the key is 30 random hexadecimal digits, which
// stretching would not make harder to guess.
constexpr qsizetype kSaltSize = 16;
constexpr qsizetype kCheckSize = 4;
const QByteArray kSaltMark = QByteArrayLiteral("qzstore1");

QByteArray KeyHash(const QByteArray &key, const QByteArray &what)
{
    return QMessageAuthenticationCode::hash(what, key, QCryptographicHash::Sha256);
}

QByteArray KeyCheck(const QByteArray &key, const QByteArray &markAndNonce)
{
    return KeyHash(key, QByteArrayLiteral("key check ") + markAndNonce).left(kCheckSize);
}

QByteArray NewSalt(const QByteArray &key)
{
    QByteArray head = kSaltMark;
    const quint32 nonce = QRandomGenerator::system()->generate();
    head.append(reinterpret_cast<const char *>(&nonce), sizeof nonce);
    return head + KeyCheck(key, head);
}

// What SQLCipher reads as a raw page key with the salt of a new file.
QByteArray RawKey(const QByteArray &key, const QByteArray &salt)
{
    return "x'" + KeyHash(key, QByteArrayLiteral("page key ") + salt).toHex() + salt.toHex() + "'";
}

// The salt of the file a connection opened (at most its first 16 bytes; none when it is empty),
// read through SQLite's own handle of it: the process may hold the file open and locked in another
// connection, and closing a handle of our own beside it would drop those locks (a close drops
// every POSIX lock the process holds on the file).
QByteArray FileSalt(sqlite3 *db)
{
    sqlite3_file *file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods
        || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return {};
    QByteArray salt(static_cast<qsizetype>(std::min<sqlite3_int64>(size, kSaltSize)), '\0');
    if (!salt.isEmpty() && file->pMethods->xRead(file, salt.data(), static_cast<int>(salt.size()), 0) != SQLITE_OK)
        return {};
    return salt;
}

bool IsMarked(const QByteArray &salt)
{
    return salt.size() == kSaltSize && salt.startsWith(kSaltMark);
}

// The key SQLCipher gets for the file a connection opened: a marked file's raw key; a new one for
// a file that is empty when it may be made; else Key itself, stretched by SQLCipher, as files were
// keyed before the mark.
QByteArray KeyFor(sqlite3 *db, const QByteArray &key, bool mayMake)
{
    const QByteArray salt = FileSalt(db);
    if (IsMarked(salt))
        return RawKey(key, salt);
    if (salt.isEmpty() && mayMake)
        return RawKey(key, NewSalt(key));
    return key;
}

// The system's error number behind the error Code: SQLite keeps one only for a file it could not
// open, read or write, and the one it kept stays until the next such error.
int SystemErrorOf(sqlite3 *db, int code)
{
    const int primary = code & 0xff;
    return db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) ? sqlite3_system_errno(db) : 0;
}

} // namespace

SqlDatabase::TKeyMark SqlDatabase::KeyMarkOf(const QString &fileName, const QByteArray &key)
{
    sqlite3 *db = nullptr;
    QByteArray salt;
    if (sqlite3_open_v2(QFile::encodeName(fileName).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        salt = FileSalt(db);
    sqlite3_close(db);
    if (!IsMarked(salt))
        return TKeyMark::Unmarked;
    const qsizetype head = kSaltSize - kCheckSize;
    return salt.mid(head) == KeyCheck(key, salt.left(head)) ? TKeyMark::ThisKey : TKeyMark::OtherKey;
}

SqlDatabase::TFileDamage SqlDatabase::FileDamageOf(int code)
{
    switch (code & 0xff) {
    case SQLITE_NOTADB: return TFileDamage::NotADatabase;
    case SQLITE_CORRUPT: return TFileDamage::Damaged;
    default: return TFileDamage::None;
    }
}

SqlDatabase::TFileRefusal SqlDatabase::FileRefusalOf(int code)
{
    switch (code & 0xff) {
    case SQLITE_READONLY: return TFileRefusal::ReadOnly;
    case SQLITE_CANTOPEN: return TFileRefusal::CannotOpen;
    case SQLITE_IOERR: return TFileRefusal::InputOutput;
    case SQLITE_PERM: return TFileRefusal::Permission;
    case SQLITE_FULL: return TFileRefusal::DiskFull;
    default: return TFileRefusal::None;
    }
}

SqlDatabase::~SqlDatabase()
{
    Close();
}

bool SqlDatabase::Open(const QString &fileName, OpenMode mode, const QByteArray &key)
{
    Close();
    m_fileName = fileName;
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
    case ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    }
    // A store or database of the account is its alone, and so are the journals SQLite makes beside
    // it, which take the file's mode.
    if (mode != ReadOnly) {
        if (mode == ReadWriteCreate)
            FileIO::MakeAccountFilePrivate(fileName);
        else
            FileIO::KeepAccountPathPrivate(fileName);
        for (const char *journal : {"-journal", "-wal", "-shm"})
            FileIO::KeepAccountPathPrivate(fileName + QLatin1String(journal));
    }
    const QByteArray path = QFile::encodeName(fileName);
    if (sqlite3_open_v2(path.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        SetError(QStringLiteral("open"));
        Close();
        return false;
    }
    sqlite3_busy_timeout(m_db, 5000);
    if (!key.isEmpty()) {
        const QByteArray fileKey = KeyFor(m_db, key, mode != ReadOnly);
        if (sqlite3_key(m_db, fileKey.constData(), static_cast<int>(fileKey.size())) != SQLITE_OK
            || !ExecScript(CipherSettings(QStringLiteral("main")))) {
            SetError(QStringLiteral("key"));
            Close();
            return false;
        }
    }
    // A wrong key or a file that is no database shows on the first read.
    if (sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        SetError(QStringLiteral("open"));
        Close();
        return false;
    }
    m_lastError.clear();
    m_lastCode = 0;
    m_lastSystemError = 0;
    return true;
}

bool SqlDatabase::ExportTo(const QString &fileName, const QByteArray &key)
{
    const QVariant keyValue = key.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(RawKey(key, NewSalt(key)));
    if (!Exec(QStringLiteral("ATTACH DATABASE ?1 AS target KEY ?2"), {fileName, keyValue}))
        return false;
    bool ok = key.isEmpty() || ExecScript(CipherSettings(QStringLiteral("target")));
    if (ok) {
        SqlStatement st = Prepare(QStringLiteral("SELECT sqlcipher_export('target')"));
        ok = st.IsValid() && st.Exec();
    }
    const QString error = m_lastError;
    Exec(QStringLiteral("DETACH DATABASE target"));
    if (!ok)
        m_lastError = error;
    return ok;
}

void SqlDatabase::Close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

SqlStatement SqlDatabase::Prepare(const QString &sql)
{
    if (!m_db) {
        SetOwnError(QStringLiteral("database not open"), SQLITE_MISUSE);
        return {};
    }
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail) != SQLITE_OK) {
        SetError(QStringLiteral("prepare"));
        return {};
    }
    // One statement, one command: trailing SQL would otherwise be ignored silently.
    const QByteArray rest = tail ? QByteArray(tail).trimmed() : QByteArray();
    if (!rest.isEmpty() && rest != ";") {
        sqlite3_finalize(stmt);
        SetOwnError(QStringLiteral("more than one statement in: %1").arg(sql), SQLITE_MISUSE);
        return {};
    }
    return SqlStatement(stmt, this);
}

bool SqlDatabase::ExecScript(const QString &sql)
{
    if (!m_db)
        return false;
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        m_lastError = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        m_lastCode = sqlite3_extended_errcode(m_db);
        m_lastSystemError = SystemErrorOf(m_db, m_lastCode);
        return false;
    }
    return true;
}

bool SqlDatabase::Exec(const QString &sql, const QVariantList &values)
{
    SqlStatement st = Prepare(sql);
    if (!st.IsValid())
        return false;
    for (int i = 0; i < values.size(); ++i)
        st.Bind(i + 1, values.at(i));
    return st.Exec();
}

QVariant SqlDatabase::Scalar(const QString &sql, const QVariantList &values, const QVariant &defaultValue)
{
    SqlStatement st = Prepare(sql);
    if (!st.IsValid())
        return defaultValue;
    for (int i = 0; i < values.size(); ++i)
        st.Bind(i + 1, values.at(i));
    if (!st.Next() || st.IsNull(0))
        return defaultValue;
    return st.Value(0);
}

bool SqlDatabase::Begin()
{
    return Exec(QStringLiteral("BEGIN IMMEDIATE"));
}

bool SqlDatabase::Commit()
{
    return Exec(QStringLiteral("COMMIT"));
}

bool SqlDatabase::Rollback()
{
    const QString error = m_lastError;
    const int code = m_lastCode;
    const int systemError = m_lastSystemError;
    if (Exec(QStringLiteral("ROLLBACK")))
        return true;
    SetOwnError(error, code);
    m_lastSystemError = systemError;
    return false;
}

qint64 SqlDatabase::LastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int SqlDatabase::Changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

qint64 SqlDatabase::TotalChanges() const
{
    return m_db ? sqlite3_total_changes(m_db) : 0;
}

void SqlDatabase::SetError(const QString &context)
{
    if (!m_db) {
        SetOwnError(context + QStringLiteral(" failed"), SQLITE_MISUSE);
        return;
    }
    m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
    m_lastCode = sqlite3_extended_errcode(m_db);
    m_lastSystemError = SystemErrorOf(m_db, m_lastCode);
}

void SqlDatabase::SetOwnError(const QString &text, int code)
{
    m_lastError = text;
    m_lastCode = code;
    m_lastSystemError = 0;
}

QString SqlDatabase::LastErrorReason() const
{
    if (const TFileDamage damage = LastFileDamage(); damage != TFileDamage::None)
        return DamageText(damage);
    if (const TFileRefusal refusal = LastFileRefusal(); refusal != TFileRefusal::None)
        return FileRefusalText(m_fileName, refusal, m_lastSystemError);
    return m_lastError;
}

SqlDatabase::TPageCheck SqlDatabase::CheckPages()
{
    SqlStatement check = Prepare(QStringLiteral("PRAGMA quick_check(1)"));
    if (check.IsValid() && check.Next()) {
        const QString found = check.Text(0);
        if (found == QLatin1String("ok"))
            return TPageCheck::Whole;
        SetOwnError(found, SQLITE_CORRUPT);
        return TPageCheck::Damaged;
    }
    return LastFileDamage() == TFileDamage::None ? TPageCheck::Unchecked : TPageCheck::Damaged;
}

namespace {

QString ShownName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

} // namespace

QString DamageText(SqlDatabase::TFileDamage damage)
{
    return damage == SqlDatabase::TFileDamage::NotADatabase ? QStringLiteral("文件内容不是数据库，或是加密的数据库")
                                                            : QStringLiteral("数据库文件的内容已损坏或不完整");
}

QString AccessProblem(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QFileInfo folder(file.absolutePath());
    if (folder.exists() && !(folder.isReadable() && folder.isExecutable()))
        return QStringLiteral("没有打开文件夹“%1”的权限").arg(ShownName(folder.filePath()));
    if (file.isDir())
        return QStringLiteral("这是一个文件夹，不是文件");
    if (file.exists() && !file.isReadable())
        return QStringLiteral("没有读取这个文件的权限");
    // SQLite keeps its journal beside the file, and a new or replaced file is made there too.
    if (folder.exists() && !folder.isWritable())
        return QStringLiteral("没有写入文件夹“%1”的权限").arg(ShownName(folder.filePath()));
    if (file.exists() && !file.isWritable())
        return QStringLiteral("没有写入这个文件的权限");
    return {};
}

QString FileRefusalText(const QString &fileName, SqlDatabase::TFileRefusal refusal, int systemError)
{
    using R = SqlDatabase::TFileRefusal;
    if (refusal == R::DiskFull)
        return FileIO::SystemErrorText(ENOSPC);
    if (const QString why = AccessProblem(fileName); !why.isEmpty())
        return why;
    if (systemError != 0)
        return FileIO::SystemErrorText(systemError);
    // SQLite's own word when the file system tells nothing more.
    switch (refusal) {
    case R::InputOutput: return QStringLiteral("读写磁盘时出错");
    case R::ReadOnly: return QStringLiteral("文件或它所在的磁盘只能读取");
    case R::CannotOpen: return QStringLiteral("无法打开它，或无法在它旁边建立日志文件");
    default: return QStringLiteral("系统不允许访问这个文件");
    }
}
