/*
 * Turns the connection's errors into the exceptions the user is shown, wraps a prepared statement
 * in a forward-only cursor, and provides the shared connection's scalar, list and command
 * routines. RaiseError picks among three exception kinds by the SQLite result code. TDbQuery keeps
 * the statement, the column names and whether it sits on a row. Open steps to the first row at
 * once, so Eof is meaningful straight after it. The scalar routines run through ScalarValue, then
 * convert the value, giving the caller's default whenever a step fails.
 */
#include "dmAdoBase.h"

#include "FileIO.h"

#include <QDir>
#include <QFileInfo>
#include <QtMath>

#include <cerrno>
#include <limits>

EDatabaseError::EDatabaseError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString EDatabaseError::Message() const
{
    // toStdString wrote UTF-8 and fromStdString reads UTF-8, so the Chinese message texts come
    // back unchanged.
    return QString::fromStdString(what());
}

namespace {

QString ShownName(const QString &fileName)
{
    // On Windows a path written as a/b is shown as a\b.
    return QDir::toNativeSeparators(fileName);
}

} // namespace

EDrawDatabaseDamaged::EDrawDatabaseDamaged(const QString &fileName, SqlDatabase::TFileDamage damage)
    : EDatabaseError(QStringLiteral("彩票数据库文件“%1”已损坏（%2），这一步未能完成。\r\n\r\n"
                                    "请退出程序后重新启动：启动时会说明这个文件已损坏，选择“改名并新建”，"
                                    "原文件改名保留，程序用新建的彩票数据库继续；"
                                    "也可以退出程序，用先前备份的副本替换这个文件。")
                         .arg(ShownName(fileName), DamageText(damage)))
{
}

namespace {

QString UnwritableText(const QString &fileName, SqlDatabase::TFileRefusal refusal)
{
    using R = SqlDatabase::TFileRefusal;
    const QString shown = ShownName(fileName);
    const QString head = QStringLiteral("彩票数据库文件“%1”无法写入：%2。这一步未能完成，彩票数据库保持原样。\r\n\r\n")
                             .arg(shown, FileRefusalText(fileName, refusal));
    // Disk full gets its own advice. An input/output refusal where AccessProblem finds nothing is
    // treated as a disk fault. Every other refusal, including input/output with an access problem,
    // gets the permission advice naming the folder.
    if (refusal == R::DiskFull)
        return head + QStringLiteral("请在这个文件所在的磁盘上腾出空间，然后再试。");
    if (refusal == R::InputOutput && AccessProblem(fileName).isEmpty())
        return head + QStringLiteral("请检查这个文件所在的磁盘，然后再试；也可以退出程序，用先前备份的副本替换这个文件。");
    return head
           + QStringLiteral("请让当前用户可以写入这个文件和它所在的文件夹“%1”（去掉文件的只读属性，给当前用户写入的权限），"
                            "或者把程序文件夹移到当前用户可以写入的地方，然后再试。")
                 .arg(ShownName(QFileInfo(fileName).absolutePath()));
}

[[noreturn]] void RaiseError(const QString &fileName, const QString &text, int code)
{
    // A code is tested as damage first and only then as a refusal. A code that maps to neither
    // raises the plain statement text.
    if (const auto damage = SqlDatabase::FileDamageOf(code); damage != SqlDatabase::TFileDamage::None)
        throw EDrawDatabaseDamaged(fileName, damage);
    if (const auto refusal = SqlDatabase::FileRefusalOf(code); refusal != SqlDatabase::TFileRefusal::None)
        throw EDrawDatabaseUnwritable(fileName, refusal);
    throw EDatabaseError(text);
}

} // namespace

EDrawDatabaseUnwritable::EDrawDatabaseUnwritable(const QString &fileName, SqlDatabase::TFileRefusal refusal)
    : EDatabaseError(UnwritableText(fileName, refusal)),
      m_refusal(refusal)
{
}

void RaiseDatabaseError(const SqlDatabase &db)
{
    RaiseError(db.FileName(), db.LastError(), db.LastErrorCode());
}

bool LastErrorIsTheFile(const SqlDatabase &db)
{
    return db.LastErrorIsDamagedFile() || db.LastFileRefusal() != SqlDatabase::TFileRefusal::None;
}

QString DatabaseErrorText(const SqlDatabase &db)
{
    // Every exception RaiseError throws derives from EDatabaseError, so this catch always runs.
    // The text is exactly what would be raised.
    try {
        RaiseDatabaseError(db);
    } catch (const EDatabaseError &e) {
        return e.Message();
    }
}

// ---------------------------------------------------------------------------------------------

TDbQuery::TDbQuery(SqlDatabase &db)
    : m_db(db)
{
}

bool TDbQuery::Open(const QString &sql, const QVariantList &params)
{
    // Close keeps m_lastError and m_lastCode, so RaiseLastError still reports the previous
    // failure.
    Close();
    m_stmt = m_db.Prepare(sql);
    if (!m_stmt.IsValid()) {
        m_failed = true;
        m_lastError = m_db.LastError();
        m_lastCode = m_db.LastErrorCode();
        return false;
    }
    // Bind positions are 1-based: params[0] fills the first placeholder.
    for (int i = 0; i < params.size(); ++i)
        m_stmt.Bind(i + 1, params.at(i));
    for (int i = 0; i < m_stmt.ColumnCount(); ++i)
        m_names.append(m_stmt.ColumnName(i));
    // True when there is a first row, or when the statement ran and returned no rows (Eof is then
    // true). False only when preparing or the first step failed.
    return Next() || !m_failed;
}

void TDbQuery::OpenOrRaise(const QString &sql, const QVariantList &params)
{
    if (!Open(sql, params))
        RaiseLastError();
}

void TDbQuery::RaiseLastError() const
{
    RaiseError(m_db.FileName(), m_lastError, m_lastCode);
}

void TDbQuery::Close()
{
    m_stmt = SqlStatement();
    m_names.clear();
    m_onRow = false;
    m_failed = false;
}

bool TDbQuery::Next()
{
    if (!m_stmt.IsValid()) {
        m_onRow = false;
        return false;
    }
    // A false step is either the end of the rows or an error, and Failed tells which. The text and
    // code are copied now because the next call on the shared connection replaces them.
    m_onRow = m_stmt.Next();
    if (!m_onRow && m_stmt.Failed()) {
        m_failed = true;
        m_lastError = m_db.LastError();
        m_lastCode = m_db.LastErrorCode();
    }
    return m_onRow;
}

int TDbQuery::FieldCount() const
{
    return static_cast<int>(m_names.size());
}

QString TDbQuery::FieldName(int index) const
{
    return m_names.value(index);
}

int TDbQuery::FieldIndex(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        // The first match wins, so duplicate column names resolve to the lowest index.
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant TDbQuery::Field(int index) const
{
    // FieldIndex's -1 for an unknown name also lands here and reads as an invalid QVariant.
    if (!m_onRow || index < 0 || index >= m_names.size())
        return {};
    return m_stmt.Value(index);
}

QVariant TDbQuery::FieldByName(const QString &name) const
{
    return Field(FieldIndex(name));
}

qint64 TDbQuery::IntByName(const QString &name) const
{
    return FieldByName(name).toLongLong();
}

QString TDbQuery::TextByName(const QString &name) const
{
    return FieldByName(name).toString();
}

// ---------------------------------------------------------------------------------------------

namespace {

bool ToInt(const QVariant &v, int &out, QString &error)
{
    qint64 n = 0;
    bool ok = true;
    // Rounds doubles, so 2.5 gives 3, and parses trimmed text, so " 42 " gives 42. Any other type
    // fails, as does a value outside int, such as 3000000000.
    switch (v.typeId()) {
    case QMetaType::LongLong: n = v.toLongLong(); break;
    case QMetaType::Double: n = qRound64(v.toDouble()); break;
    case QMetaType::QString: n = v.toString().trimmed().toLongLong(&ok); break;
    default: ok = false; break;
    }
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        error = QStringLiteral("'%1' is not a valid integer value").arg(v.toString());
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

bool ToDouble(const QVariant &v, double &out, QString &error)
{
    bool ok = true;
    // No range check is needed here: an integer always converts to double.
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Double: out = v.toDouble(); break;
    case QMetaType::QString: out = v.toString().trimmed().toDouble(&ok); break;
    default: ok = false; break;
    }
    if (!ok)
        error = QStringLiteral("'%1' is not a valid floating point value").arg(v.toString());
    return ok;
}

// The converted value, or Default when the statement failed, found no row or read NULL, or when
// the value does not convert (the conversion's text then goes to LastError).
template <typename T, typename Convert>
T ConvertedOr(bool ran, const QVariant &v, T defaultValue, Convert convert, QString &lastError)
{
    // When the run failed, ScalarValue has already put the text in LastError, so only a failed
    // conversion writes it here.
    if (!ran || !v.isValid())
        return defaultValue;
    T result{};
    QString error;
    if (!convert(v, result, error)) {
        lastError = error;
        return defaultValue;
    }
    return result;
}

} // namespace

TdmAdoBase::TdmAdoBase() = default;

TdmAdoBase::~TdmAdoBase()
{
    // The scratch statements go before the connection they were prepared on.
    qryPrivate.Close();
    dstPrivate.Close();
    qryPublic.Close();
    dstPublic.Close();
    conShare.Close();
}

bool TdmAdoBase::ExecSQL(const QString &sql, const QVariantList &params)
{
    // Returns before the connection is used, so the connection's error state and LastError are
    // left as they were.
    if (sql.isEmpty())
        return false;
    // A statement error is only recorded. A file error is recorded too, then raised so the caller
    // cannot continue.
    if (!conShare.Exec(sql, params)) {
        m_lastError = conShare.LastError();
        if (LastErrorIsTheFile(conShare))
            RaiseDatabaseError(conShare);
        return false;
    }
    return true;
}

bool TdmAdoBase::ScalarValue(const QString &sql, const QVariantList &params, TDbQuery *query, QVariant &value)
{
    // Without a caller's query, qryPrivate is reused; any row position it held is lost.
    TDbQuery &q = query ? *query : qryPrivate;
    value = QVariant();
    if (!q.Open(sql, params)) {
        m_lastError = q.LastError();
        return false;
    }
    // Open already stepped to the first row, so Eof here means no rows and the value stays
    // invalid.
    if (!q.Eof())
        value = q.Field(0);
    // A statement left unfinished would hold its read lock on the file until the next call.
    if (!query)
        q.Close();
    return true;
}

int TdmAdoBase::QueryInt(const QString &sql, int defaultValue, const QVariantList &params, TDbQuery *query)
{
    QVariant v;
    const bool ran = ScalarValue(sql, params, query, v);
    return ConvertedOr(ran, v, defaultValue, ToInt, m_lastError);
}

QString TdmAdoBase::QueryStr(const QString &sql, const QString &defaultValue, const QVariantList &params,
                             TDbQuery *query)
{
    QVariant v;
    // Any valid value converts to text, so only a failed run or NULL gives the default.
    if (!ScalarValue(sql, params, query, v) || !v.isValid())
        return defaultValue;
    return v.toString();
}

double TdmAdoBase::QueryFloat(const QString &sql, double defaultValue, const QVariantList &params, TDbQuery *query)
{
    QVariant v;
    const bool ran = ScalarValue(sql, params, query, v);
    return ConvertedOr(ran, v, defaultValue, ToDouble, m_lastError);
}

QString TdmAdoBase::QueryJoined(const QString &sql, const QString &separator, bool trimValues,
                                const QVariantList &params, TDbQuery *query)
{
    TDbQuery &q = query ? *query : qryPrivate;
    // Unlike the scalar routines, this one raises instead of returning a default.
    q.OpenOrRaise(sql, params);
    QString result;
    // Starts at the row Open already reached. With a comma separator, the values "", "b" give "b",
    // while "a", "" give "a,".
    for (; !q.Eof(); q.Next()) {
        QString value = q.Field(0).toString();
        if (trimValues)
            value = value.trimmed();
        if (!result.isEmpty())
            result += separator;
        result += value;
    }
    // Next returns false both at the end and on an error, so Failed is checked after the loop to
    // tell a partial result from a complete one.
    if (q.Failed())
        q.RaiseLastError();
    return result;
}

bool TdmAdoBase::ClearTable(const QString &tableName)
{
    QString quoted = tableName;
    // Embedded quotes are doubled, so the name my"t becomes the identifier "my""t".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return ExecSQL(QStringLiteral("DELETE FROM \"%1\"").arg(quoted));
}
