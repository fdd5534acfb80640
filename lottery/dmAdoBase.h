#pragma once
// The connection to the draw database, the scratch queries on it and the small set of SQL
// routines everyone uses. Query routines never raise: they give back the caller's default and
// keep the error text in LastError (a write the file cannot take is the exception, see ExecSQL).
// Every value goes into a statement as a bound parameter.

#include "SqlDatabase.h"
#include "unt_ShareFunc.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>
#include <utility>

// A database error let through to the caller (list routines, record loaders, opening).
class EDatabaseError : public std::runtime_error
{
public:
    explicit EDatabaseError(const QString &message);
    QString Message() const;
};

// The draw database file turned out damaged after the start found it whole (it was damaged while
// the program ran): no fault of the program. The text names the file and tells the user what to
// do; the next start finds the damage and offers to set the file aside.
class EDrawDatabaseDamaged : public EDatabaseError, public TNoFault
{
public:
    EDrawDatabaseDamaged(const QString &fileName, SqlDatabase::TFileDamage damage);
};

// The draw database file could not be written (or read) because the file system refused it: no
// permission on the file or its folder, a read-only disk, no space left. No fault of the program:
// the text names the file, the reason and what to do. The step that met it wrote nothing.
class EDrawDatabaseUnwritable : public EDatabaseError, public TNoFault
{
public:
    EDrawDatabaseUnwritable(const QString &fileName, SqlDatabase::TFileRefusal refusal);
    SqlDatabase::TFileRefusal Refusal() const { return m_refusal; }

private:
    SqlDatabase::TFileRefusal m_refusal;
};

// Raises the connection's last error: EDrawDatabaseDamaged when it came from a damaged file,
// EDrawDatabaseUnwritable when the file system refused the file, EDatabaseError otherwise.
[[noreturn]] void RaiseDatabaseError(const SqlDatabase &db);
// True when the connection's last error came from its file (damaged or refused), not from the
// statement: RaiseDatabaseError then raises what the user is told.
bool LastErrorIsTheFile(const SqlDatabase &db);
// The connection's last error as the user is told it: the text RaiseDatabaseError would raise.
QString DatabaseErrorText(const SqlDatabase &db);

// InTransaction on the draw database: a transaction that fails for its file's sake (it cannot
// start on a file opened to read, or cannot commit on a full disk) raises as RaiseDatabaseError
// does instead of giving False.
template <typename F>
bool InDrawTransaction(SqlDatabase &db, F &&body)
{
    if (InTransaction(db, std::forward<F>(body)))
        return true;
    if (LastErrorIsTheFile(db))
        RaiseDatabaseError(db);
    return false;
}

// A forward-only query on a connection: open it with a statement and its values, read the
// current row's fields by index or name, step on. Opening closes what the query held before.
class TDbQuery
{
public:
    explicit TDbQuery(SqlDatabase &db);
    TDbQuery(const TDbQuery &) = delete;
    TDbQuery &operator=(const TDbQuery &) = delete;

    // Prepares, binds and moves to the first row. False on an error (see LastError).
    bool Open(const QString &sql, const QVariantList &params = {});
    // Open, raising EDatabaseError on an error.
    void OpenOrRaise(const QString &sql, const QVariantList &params = {});
    void Close();
    bool Active() const { return m_stmt.IsValid(); }
    bool Eof() const { return !m_onRow; }
    // Moves to the next row; false at the end or on an error (Failed() tells which).
    bool Next();
    bool Failed() const { return m_failed; }

    int FieldCount() const;
    QString FieldName(int index) const;
    // Case-insensitive, as SQL names are; -1 when the row has no such column.
    int FieldIndex(const QString &name) const;
    // An invalid QVariant for NULL, past the end or an unknown column.
    QVariant Field(int index) const;
    QVariant FieldByName(const QString &name) const;
    // NULL and a missing column read as 0 and the empty text.
    qint64 IntByName(const QString &name) const;
    QString TextByName(const QString &name) const;

    QString LastError() const { return m_lastError; }
    // Raises the last error as RaiseDatabaseError does; still after Close.
    [[noreturn]] void RaiseLastError() const;
    SqlDatabase &Connection() const { return m_db; }

private:
    SqlDatabase &m_db;
    SqlStatement m_stmt;
    QStringList m_names;
    bool m_onRow = false;
    bool m_failed = false;
    QString m_lastError;
    int m_lastCode = 0; // SQLite's result code of the last error
};

class TdmAdoBase
{
public:
    TdmAdoBase();
    virtual ~TdmAdoBase();
    TdmAdoBase(const TdmAdoBase &) = delete;
    TdmAdoBase &operator=(const TdmAdoBase &) = delete;

    // Runs one command; rows it may return are discarded. An empty text is False without
    // touching the database or LastError. Rows affected are not looked at. A file that cannot
    // serve (damaged, or the file system refuses the write) raises as RaiseDatabaseError does:
    // no caller could go on, nor tell the user why.
    bool ExecSQL(const QString &sql, const QVariantList &params = {});

    // The first column of the first row, converted; Default when there is no row, the value is
    // NULL, or any step fails (the text then goes to LastError). Runs on qryPrivate unless a
    // query is given; a given query stays open afterwards.
    int QueryInt(const QString &sql, int defaultValue, const QVariantList &params = {}, TDbQuery *query = nullptr);
    QString QueryStr(const QString &sql, const QString &defaultValue, const QVariantList &params = {},
                     TDbQuery *query = nullptr);
    double QueryFloat(const QString &sql, double defaultValue, const QVariantList &params = {},
                      TDbQuery *query = nullptr);

    // The first column of every row as text, in row order, trimmed when asked, joined with the
    // separator. The separator goes before a value only when the text built so far is not empty.
    // Raises EDatabaseError.
    QString QueryJoined(const QString &sql, const QString &separator, bool trimValues,
                        const QVariantList &params = {}, TDbQuery *query = nullptr);

    // Empties a table. The name is quoted as an identifier, never pasted in as SQL.
    bool ClearTable(const QString &tableName);

    // The last error caught by a routine; a later success does not clear it.
    QString LastError() const { return m_lastError; }

    // The one connection, and the scratch queries on it. The private pair belongs to this module's
    // own operations; windows and statistics fill the public pair with their own statements.
    // Whoever opens one of them last owns it: nobody keeps a row position across a call into the
    // module.
    SqlDatabase conShare;
    TDbQuery qryPrivate{conShare};
    TDbQuery dstPrivate{conShare};
    TDbQuery qryPublic{conShare};
    TDbQuery dstPublic{conShare};

protected:
    // Opens the query on the statement and reads the first row's first column. False (and the
    // text in LastError) on an error; Value stays invalid when there is no row or the value is NULL.
    bool ScalarValue(const QString &sql, const QVariantList &params, TDbQuery *query, QVariant &value);
    void SetLastError(const QString &text) { m_lastError = text; }

private:
    QString m_lastError;
};
