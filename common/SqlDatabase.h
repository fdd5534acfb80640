#pragma once
// A thin wrapper over the SQLCipher C API: one connection, prepared statements with bound values.
// Values are always bound, never pasted into SQL text. Both the draw database and the settings
// stores go through here, so the process holds one SQLite.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class SqlStatement
{
public:
    SqlStatement() = default;
    ~SqlStatement();
    SqlStatement(SqlStatement &&other) noexcept;
    SqlStatement &operator=(SqlStatement &&other) noexcept;
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    bool IsValid() const { return m_stmt != nullptr; }

    // Parameters are 1-based, as in SQLite. A null QVariant binds NULL.
    SqlStatement &Bind(int index, const QVariant &value);
    SqlStatement &BindInt(int index, qint64 value);
    SqlStatement &BindDouble(int index, double value);
    SqlStatement &BindText(int index, const QString &value);
    SqlStatement &BindBlob(int index, const QByteArray &value);
    SqlStatement &BindNull(int index);

    // True while a row is available; false at the end or on an error (see Failed()).
    bool Next();
    // Runs a statement that returns no rows; false on an error.
    bool Exec();
    bool Failed() const { return m_failed; }
    void Reset();

    int ColumnCount() const;
    QString ColumnName(int col) const;
    bool IsNull(int col) const;
    qint64 Int(int col) const;
    double Double(int col) const;
    QString Text(int col) const;
    QByteArray Blob(int col) const;
    QVariant Value(int col) const;

private:
    friend class SqlDatabase;
    SqlStatement(sqlite3_stmt *stmt, class SqlDatabase *db);
    sqlite3_stmt *m_stmt = nullptr;
    SqlDatabase *m_db = nullptr;
    bool m_failed = false;
};

class SqlDatabase
{
public:
    enum OpenMode { ReadWriteCreate, ReadWrite, ReadOnly };

    SqlDatabase() = default;
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase &) = delete;
    SqlDatabase &operator=(const SqlDatabase &) = delete;

    // Opens the file; with a non-empty key the pages are encrypted with it (4096-byte pages). A
    // file made now carries in its first bytes a mark and a check of the key it was made with
    // (KeyMarkOf), its pages keyed from Key and those bytes; a file made before the mark, the key
    // stretched with 64000 rounds, opens as it always did. Returns false and keeps the error text
    // when the file cannot be opened or is not a database of this key.
    bool Open(const QString &fileName, OpenMode mode = ReadWriteCreate, const QByteArray &key = {});
    // Copies the whole database into the new or empty file FileName, its pages encrypted with Key
    // as Open encrypts a file it makes (an empty key gives a plain copy). Runs outside a
    // transaction.
    bool ExportTo(const QString &fileName, const QByteArray &key);
    // Whose key an encrypted file was made with, read from its first bytes without opening it:
    // this key, another one, or it cannot be told (made before the mark, plain, missing, or its
    // first bytes damaged).
    enum class TKeyMark { Unmarked, ThisKey, OtherKey };
    static TKeyMark KeyMarkOf(const QString &fileName, const QByteArray &key);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    QString FileName() const { return m_fileName; }

    // Prepares one statement (an invalid statement on error, see LastError()).
    SqlStatement Prepare(const QString &sql);
    // Runs a script of statements without values (schema, pragmas).
    bool ExecScript(const QString &sql);
    // Prepares, binds the values in order, runs; false on an error.
    bool Exec(const QString &sql, const QVariantList &values = {});
    // The first column of the first row, or Default when there is no row, the value is NULL or
    // the statement fails.
    QVariant Scalar(const QString &sql, const QVariantList &values, const QVariant &defaultValue);

    bool Begin();
    bool Commit();
    // Keeps the error that made the caller roll back: SQLite has rolled back by itself after some
    // errors (a full disk, an I/O error), and the rollback's own complaint would hide the reason.
    bool Rollback();

    qint64 LastInsertRowId() const;
    int Changes() const;
    // Rows inserted, changed or deleted on this connection since it was opened, triggers included;
    // a reader that keeps data in memory compares it to know whether anything was written since.
    qint64 TotalChanges() const;
    QString LastError() const { return m_lastError; }
    // SQLite's (extended) result code of the last error; 0 once Open succeeded.
    int LastErrorCode() const { return m_lastCode; }
    // True when the last error came from the file itself: damaged, cut short or no database at
    // all (as opposed to a file that could not be reached, a lock or a faulty statement).
    bool LastErrorIsDamagedFile() const { return LastFileDamage() != TFileDamage::None; }
    // Which of them: no database (or one of another key), or a database damaged or cut short.
    enum class TFileDamage { None, NotADatabase, Damaged };
    TFileDamage LastFileDamage() const { return FileDamageOf(m_lastCode); }
    static TFileDamage FileDamageOf(int code);
    // What the file system refused on the last error, if that is what it was: the file (or the
    // journal beside it) cannot be written, opened, read or written through, or the disk is full.
    // Never a fault of the statement.
    enum class TFileRefusal { None, ReadOnly, CannotOpen, InputOutput, Permission, DiskFull };
    TFileRefusal LastFileRefusal() const { return FileRefusalOf(m_lastCode); }
    static TFileRefusal FileRefusalOf(int code);
    // The system's error number behind the last error, when the file system gave one (a file that
    // could not be opened, read or written); 0 otherwise.
    int LastSystemError() const { return m_lastSystemError; }
    // The reason of the last error in the user's words: the file damaged (DamageText), what the
    // file system refused (FileRefusalText), else SQLite's own text.
    QString LastErrorReason() const;

    // SQLite's quick check over every page of every table and index (it does not compare an index
    // with its table): Whole when every page reads; Damaged when one does not, LastError saying
    // what the check found and LastFileDamage Damaged; Unchecked when the check could not run for
    // another reason (a lock held too long, the disk), LastError saying why.
    enum class TPageCheck { Whole, Damaged, Unchecked };
    TPageCheck CheckPages();
    sqlite3 *Handle() const { return m_db; }

private:
    friend class SqlStatement;
    void SetError(const QString &context);
    void SetOwnError(const QString &text, int code);
    sqlite3 *m_db = nullptr;
    QString m_fileName;
    QString m_lastError;
    int m_lastCode = 0;
    int m_lastSystemError = 0;
};

// SQLite's word on a file that cannot serve, in the user's language.
QString DamageText(SqlDatabase::TFileDamage damage);
// What keeps the program from the database file FileName, in the user's words, as the file system
// tells it (a folder, no permission on the file or its folder); empty when it tells nothing. Only
// asked once something failed: SQLite's own words for these ("unable to open database file",
// "attempt to write a readonly database", "disk I/O error") say nothing to the user.
QString AccessProblem(const QString &fileName);
// Why the file system refused the database file FileName, in the user's words: a full disk; what
// it tells of the file (AccessProblem); the system's text of SystemError, when it gave one (a file
// larger than the system allows); else SQLite's word for the refusal.
QString FileRefusalText(const QString &fileName, SqlDatabase::TFileRefusal refusal, int systemError = 0);

// Runs a function inside one transaction: commits when it returns true, rolls back otherwise
// (and when it throws).
template <typename F>
bool InTransaction(SqlDatabase &db, F &&body)
{
    if (!db.Begin())
        return false;
    try {
        if (body() && db.Commit())
            return true;
    } catch (...) {
        db.Rollback();
        throw;
    }
    db.Rollback();
    return false;
}
