#include "dmLottery.h"

#include "AppPath.h"
#include "FileIO.h"
#include "FileLock.h"
#include "OleDate.h"
#include "Session.h"
#include "qzDBUtils.h"
#include "unt_ShareFunc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Schema and built-in content of a new draw database (resources/Data/vqm.sql, built in).
const QString kSchemaResource = QStringLiteral(":/Data/vqm.sql");
// The 七乐彩 draws a new database holds, as draw record lines, made at build time from the real
// history the repository keeps (tests/data/qlc_history.csv).
const QString kHistoryResource = QStringLiteral(":/Data/qlc_history.txt");
constexpr int kHistoryLottery = 1;

QString ShownName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

QString BuiltInSchemaScript()
{
    QFile schemaFile(kSchemaResource);
    if (!schemaFile.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("the built-in database schema is missing"));
    return QString::fromUtf8(schemaFile.readAll());
}

// A database's tables, each with its columns, in the order of its schema.
struct TSchemaTable {
    QString Name;
    QStringList Columns;
};

// False, with the reason in Error, when the schema cannot be read.
bool ReadSchema(SqlDatabase &db, QList<TSchemaTable> &tables, QString &error)
{
    tables.clear();
    TDbQuery q(db);
    if (q.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")))
        for (; !q.Eof(); q.Next())
            tables.append({q.Field(0).toString(), {}});
    // A pragma takes the table as a name, not as a value: quoted as SQL quotes names.
    for (qsizetype i = 0; i < tables.size() && !q.Failed(); ++i)
        if (q.Open(QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(tables[i].Name).replace(u'"', QStringLiteral("\"\"")))))
            for (; !q.Eof(); q.Next())
                tables[i].Columns << q.TextByName(QStringLiteral("name"));
    error = q.LastError();
    return !q.Failed();
}

// What the program reads and writes: every table and column its own schema makes (SQLite's own
// tables left out: they come and go with how a table was declared).
const QList<TSchemaTable> &ProgramSchema()
{
    static const QList<TSchemaTable> schema = [] {
        SqlDatabase db;
        QList<TSchemaTable> tables;
        QString error;
        if (!db.Open(QStringLiteral(":memory:")) || !db.ExecScript(BuiltInSchemaScript()) || !ReadSchema(db, tables, error))
            throw EDatabaseError(QStringLiteral("the built-in database schema does not build: %1")
                                     .arg(error.isEmpty() ? db.LastError() : error));
        tables.removeIf([](const TSchemaTable &t) { return t.Name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive); });
        return tables;
    }();
    return schema;
}

// What the file lacks of the program's schema, for the user: "没有表 A、B；表 C 中没有列 x、y", or
// that it has none of the program's tables; empty when nothing is missing. SQL names are compared
// without regard to case.
QString MissingSchemaText(const QList<TSchemaTable> &found)
{
    const auto columnsOf = [&](const QString &table) -> const QStringList * {
        for (const TSchemaTable &t : found)
            if (t.Name.compare(table, Qt::CaseInsensitive) == 0)
                return &t.Columns;
        return nullptr;
    };
    QStringList tables;
    QStringList columns;
    for (const TSchemaTable &wanted : ProgramSchema()) {
        const QStringList *have = columnsOf(wanted.Name);
        if (!have) {
            tables << wanted.Name;
            continue;
        }
        QStringList lacking;
        for (const QString &column : wanted.Columns)
            if (!have->contains(column, Qt::CaseInsensitive))
                lacking << column;
        if (!lacking.isEmpty())
            columns << QStringLiteral("表 %1 中没有列 %2").arg(wanted.Name, lacking.join(QStringLiteral("、")));
    }
    if (tables.size() == ProgramSchema().size())
        return QStringLiteral("其中没有本程序的任何表");
    if (!tables.isEmpty())
        columns.prepend(QStringLiteral("没有表 ") + tables.join(QStringLiteral("、")));
    return columns.join(QStringLiteral("；"));
}

TLotIssueInfo IssueFromRow(const TDbQuery &q)
{
    TLotIssueInfo d;
    d.Issue = q.TextByName(QStringLiteral("Issue"));
    d.EndTime = q.FieldByName(QStringLiteral("EndTime")).toDouble();
    d.ResultA1 = q.TextByName(QStringLiteral("ResultA1"));
    d.ResultA2 = q.TextByName(QStringLiteral("ResultA2"));
    d.Sale = static_cast<int>(q.IntByName(QStringLiteral("Sale")));
    d.Bonus1 = static_cast<int>(q.IntByName(QStringLiteral("Bonus1")));
    d.Bonus2 = static_cast<int>(q.IntByName(QStringLiteral("Bonus2")));
    d.Bonus3 = static_cast<int>(q.IntByName(QStringLiteral("Bonus3")));
    d.Count1 = static_cast<int>(q.IntByName(QStringLiteral("Count1")));
    d.Count2 = static_cast<int>(q.IntByName(QStringLiteral("Count2")));
    d.Count3 = static_cast<int>(q.IntByName(QStringLiteral("Count3")));
    return d;
}

// A database is built under a name of its own beside its place: this prefix and six letters or
// digits. SQLite keeps the journal of a file beside it, under its name and this suffix.
const QByteArray kBuildingPrefix = QByteArrayLiteral("~vqm.db.");
constexpr qsizetype kBuildingTail = 6;
const QByteArray kJournalSuffix = QByteArrayLiteral("-journal");

bool IsBuildingName(const QByteArray &name)
{
    return name.size() == kBuildingPrefix.size() + kBuildingTail && name.startsWith(kBuildingPrefix)
           && std::all_of(name.cbegin() + kBuildingPrefix.size(), name.cend(),
                          [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Whether the open file Fd is the one the name Name in the folder DirFd stands for.
bool NamesFile(int dirFd, const QByteArray &name, int fd)
{
    struct stat named {};
    struct stat own {};
    return ::fstatat(dirFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &own) == 0
           && named.st_dev == own.st_dev && named.st_ino == own.st_ino;
}

// The file a database is built in, beside its place: made exclusively, private to the account, and
// locked (flock) until it is renamed into place or removed, so that a start running meanwhile leaves
// it alone (RemoveUnfinishedDatabases). A file system without locks builds it all the same.
class TBuildingFile
{
public:
    // Raises EDatabaseError, for the database FileName.
    explicit TBuildingFile(const QString &fileName)
    {
        const QString dir = QFileInfo(fileName).absolutePath();
        m_dirFd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int error = errno;
        static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; m_dirFd >= 0 && attempt < 64; ++attempt) {
            QByteArray name = kBuildingPrefix;
            for (qsizetype i = 0; i < kBuildingTail; ++i)
                name += kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
            m_fd = ::openat(m_dirFd, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            error = errno;
            if (m_fd < 0) {
                if (error != EEXIST)
                    break;
                continue;
            }
            FileLock::Take(m_fd, true);
            // A start that found it before it was locked took it for a killed one's and removed it.
            if (NamesFile(m_dirFd, name, m_fd)) {
                m_name = name;
                m_path = dir + u'/' + QFile::decodeName(name);
                return;
            }
            ::close(m_fd);
            m_fd = -1;
        }
        const QString why = AccessProblem(fileName);
        Close();
        throw EDatabaseError(QStringLiteral("无法建立彩票数据库文件“%1”：%2")
                                 .arg(ShownName(fileName), why.isEmpty() ? FileIO::SystemErrorText(error) : why));
    }
    // Removes the file, unless it was put in place.
    ~TBuildingFile()
    {
        if (!m_name.isEmpty() && NamesFile(m_dirFd, m_name, m_fd)) {
            ::unlinkat(m_dirFd, (m_name + kJournalSuffix).constData(), 0);
            ::unlinkat(m_dirFd, m_name.constData(), 0);
        }
        Close();
    }
    TBuildingFile(const TBuildingFile &) = delete;
    TBuildingFile &operator=(const TBuildingFile &) = delete;

    QString Path() const { return m_path; }
    // Renames the file to FileName, unless a file stands there (another process put one in place
    // meanwhile): that one stays untouched, and this one goes with the object. Raises
    // EDatabaseError when it cannot be renamed.
    void PutInPlace(const QString &fileName)
    {
        const int error = FileIO::RenameNoReplace(m_path, fileName);
        if (error == 0)
            m_name.clear();
        else if (error != EEXIST)
            throw EDatabaseError(QStringLiteral("无法建立彩票数据库文件“%1”：%2").arg(ShownName(fileName), FileIO::SystemErrorText(error)));
    }

private:
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_dirFd >= 0)
            ::close(m_dirFd);
        m_fd = m_dirFd = -1;
    }

    int m_dirFd = -1;
    int m_fd = -1;
    QByteArray m_name;
    QString m_path;
};

} // namespace

EBadDrawDatabase::EBadDrawDatabase(const QString &fileName, const QString &message)
    : EDatabaseError(message),
      m_fileName(fileName)
{
}

TdmLottery::TdmLottery()
{
    const QString fileName = DatabaseFileName();
    RemoveUnfinishedDatabases(fileName);
    if (!QFileInfo::exists(fileName))
        CreateDatabaseFile(fileName);
    if (OpenDrawFile(fileName))
        return;
    // It holds nothing: a new database takes its place, as for a new install. One start at a time
    // replaces it, and only while the name still stands for a file that holds nothing: a start
    // that found the same file opens the one that replaced it.
    conShare.Close();
    const TFileLock lock = TFileLock::OnFolder(QFileInfo(fileName).absolutePath());
    if (!lock)
        throw EDatabaseError(QStringLiteral("无法替换空的彩票数据库文件“%1”：%2").arg(ShownName(fileName), lock.Reason()));
    if (OpenDrawFile(fileName))
        return;
    conShare.Close();
    if (!QFile::remove(fileName)) {
        const QString why = AccessProblem(fileName);
        throw EDatabaseError(QStringLiteral("无法替换空的彩票数据库文件“%1”%2").arg(ShownName(fileName), why.isEmpty() ? QString() : u'：' + why));
    }
    CreateDatabaseFile(fileName);
    if (!OpenDrawFile(fileName))
        throw EDatabaseError(QStringLiteral("彩票数据库文件“%1”未能建立").arg(ShownName(fileName)));
}

TdmLottery::TdmLottery(const QString &fileName)
{
    if (!conShare.Open(fileName, SqlDatabase::ReadWrite))
        throw EDatabaseError(conShare.LastError());
}

bool TdmLottery::OpenDrawFile(const QString &fileName)
{
    const auto damaged = [&](SqlDatabase::TFileDamage damage) {
        return EBadDrawDatabase(fileName, QStringLiteral("彩票数据库文件“%1”已损坏或不是数据库文件，程序无法使用它。\r\n（%2）")
                                              .arg(ShownName(fileName), DamageText(damage)));
    };
    const auto foreign = [&](const QString &why) {
        return EBadDrawDatabase(fileName, QStringLiteral("彩票数据库文件“%1”与本程序不符，可能是其他程序或其他版本的数据库"
                                                         "（%2），程序无法使用它。")
                                              .arg(ShownName(fileName), why));
    };
    // A step that failed: for the file's content, or for Error.
    const auto failed = [&](const QString &error) {
        if (conShare.LastErrorIsDamagedFile())
            throw damaged(conShare.LastFileDamage());
        throw EDatabaseError(error);
    };
    if (!conShare.Open(fileName, SqlDatabase::ReadWrite)) {
        const QString why = AccessProblem(fileName);
        failed(QStringLiteral("无法打开彩票数据库文件“%1”：%2")
                   .arg(ShownName(fileName), why.isEmpty() ? conShare.LastError() : why));
    }
    QList<TSchemaTable> tables;
    if (QString error; !ReadSchema(conShare, tables, error))
        failed(error);
    if (tables.isEmpty())
        return false;
    // Every statement of the program expects its tables and columns; a file that lacks one would
    // fail at its first use, again at every start.
    if (const QString missing = MissingSchemaText(tables); !missing.isEmpty())
        throw foreign(missing);
    // A damaged page fails every statement that meets it, at every start again, and may lie where
    // only a later command reads. SQLite's quick check walks every page of every table and index
    // (it does not compare an index with its table), at a small cost to the start.
    switch (conShare.CheckPages()) {
    case SqlDatabase::TPageCheck::Whole:
        break;
    case SqlDatabase::TPageCheck::Damaged:
        throw damaged(conShare.LastFileDamage());
    case SqlDatabase::TPageCheck::Unchecked:
        failed(conShare.LastError());
    }
    // Without a lottery there is nothing to show or bet on.
    TDbQuery q(conShare);
    if (!q.Open(QStringLiteral("SELECT 1 FROM LotteryInfo LIMIT 1")))
        failed(q.LastError());
    if (q.Eof())
        throw EBadDrawDatabase(fileName, QStringLiteral("彩票数据库文件“%1”中没有任何彩票（表 LotteryInfo 是空的），程序无法使用它。")
                                             .arg(ShownName(fileName)));
    return true;
}

QString TdmLottery::DatabaseFileName()
{
    return AppPath::AccountDataFile(QStringLiteral("Data\\vqm.db"));
}

void TdmLottery::CreateDatabaseFile(const QString &fileName, TNewDatabase content)
{
    const QFileInfo target(fileName);
    if (target.exists())
        return;
    const QString dir = target.absolutePath();
    // The account's own: nothing in it is for other accounts to change.
    if (QString reason; !FileIO::MakeFolders(dir, reason, 0700))
        throw EDatabaseError(QStringLiteral("无法建立文件夹“%1”：%2").arg(ShownName(dir), reason));

    const QString schema = BuiltInSchemaScript();

    TBuildingFile building(fileName); // SQLite opens it by name
    // A build that fails is told by the database it was for, not by the file it was built in.
    const auto failed = [&](const QString &why) {
        return EDatabaseError(QStringLiteral("无法建立彩票数据库文件“%1”：%2").arg(ShownName(fileName), why));
    };
    {
        SqlDatabase db;
        if (!db.Open(building.Path(), SqlDatabase::ReadWrite))
            throw failed(db.LastErrorReason());
        const bool built = InTransaction(db, [&] { return db.ExecScript(schema); });
        if (!built)
            throw failed(db.LastErrorReason());
    }
    try {
        if (content == TNewDatabase::WithHistory)
            TdmLottery(building.Path()).LoadBuiltInHistory();
    } catch (const EDrawDatabaseUnwritable &e) {
        throw failed(FileRefusalText(fileName, e.Refusal()));
    }
    building.PutInPlace(fileName);
}

void TdmLottery::RemoveUnfinishedDatabases(const QString &fileName)
{
    const int dirFd = ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    std::vector<QByteArray> files;
    std::vector<QByteArray> journals;
    if (DIR *dir = ::fdopendir(::dup(dirFd))) {
        while (const dirent *e = ::readdir(dir)) {
            const QByteArray name(e->d_name);
            if (IsBuildingName(name))
                files.push_back(name);
            else if (name.endsWith(kJournalSuffix) && IsBuildingName(name.chopped(kJournalSuffix.size())))
                journals.push_back(name);
        }
        ::closedir(dir);
    }
    // A file whose lock is free is no live process's: its builder was killed.
    for (const QByteArray &name : files) {
        const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && FileLock::Take(fd, false) == 0 && NamesFile(dirFd, name, fd)) {
            ::unlinkat(dirFd, (name + kJournalSuffix).constData(), 0);
            ::unlinkat(dirFd, name.constData(), 0);
        }
        if (fd >= 0)
            ::close(fd);
    }
    // A journal is made only while its file is there, so one without it is no live process's.
    for (const QByteArray &name : journals) {
        struct stat st {};
        if (::fstatat(dirFd, name.chopped(kJournalSuffix.size()).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
            && errno == ENOENT)
            ::unlinkat(dirFd, name.constData(), 0);
    }
    ::close(dirFd);
}

void TdmLottery::LoadBuiltInHistory()
{
    QFile records(kHistoryResource);
    if (!records.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("the built-in draw history is missing"));
    TLotteryInfo lottery;
    if (!LoadLotteryInfo(kHistoryLottery, lottery))
        throw EDatabaseError(QStringLiteral("the built-in content has no lottery %1").arg(kHistoryLottery));
    // The draws go in as an import of them would put them, and so do their miss statistics.
    const TDrawImportResult result = ImportRecordLines(lottery, QString::fromUtf8(records.readAll()), true);
    if (!result.Succeeded() || result.Skipped > 0 || result.Existing > 0)
        throw EDatabaseError(QStringLiteral("the built-in draw history does not read: %1 written, %2 skipped, %3 failed (%4)")
                                 .arg(result.Written)
                                 .arg(result.Skipped)
                                 .arg(result.Failed)
                                 .arg(LastError()));
    if (!RebuildMissStat(kHistoryLottery, false).Complete())
        throw EDatabaseError(QStringLiteral("the built-in draw history has a draw the statistics cannot read"));
}

std::unique_ptr<TdmLottery> OpenDrawDatabase()
{
    try {
        return std::make_unique<TdmLottery>();
    } catch (const EBadDrawDatabase &e) {
        const QString question =
            e.Message()
            + QStringLiteral("\r\n\r\n可以把它改名（加上“.bad”）留在原处，用新建的彩票数据库启动程序；"
                             "也可以退出程序，文件保持原样。");
        if (TShareFunc::AskChoice(TShareFunc::Caption(), question, QStringLiteral("改名并新建"),
                                  QStringLiteral("退出程序"))
            != IDYES)
            return nullptr;
        const QString aside = MoveStoreAside(e.FileName());
        if (aside.isEmpty()) {
            TShareFunc::ShowWarning(
                QStringLiteral("无法将彩票数据库文件“%1”改名，程序将退出。").arg(ShownName(e.FileName())));
            return nullptr;
        }
        TShareFunc::ShowInfo(QStringLiteral("原彩票数据库文件已改名为“%1”保留。").arg(ShownName(aside)));
    }
    return std::make_unique<TdmLottery>();
}

// ---- lotteries ------------------------------------------------------------------------------

QString TdmLottery::ListLotteryNames(int AreaID)
{
    if (AreaID < 1)
        return QueryJoined(QStringLiteral("SELECT LotteryName FROM LotteryInfo ORDER BY LotteryName"), kCrLf, false);
    return QueryJoined(QStringLiteral("SELECT LotteryInfo.LotteryName FROM LotteryInfo, LotteryArea "
                                      "WHERE LotteryInfo.LotteryID = LotteryArea.LotteryID AND LotteryArea.AreaID = ? "
                                      "ORDER BY LotteryInfo.LotteryName"),
                       kCrLf, false, {AreaID});
}

QString TdmLottery::GetLotteryName(int LotteryID)
{
    return QueryStr(QStringLiteral("SELECT LotteryName FROM LotteryInfo WHERE LotteryID = ?"), QString(), {LotteryID});
}

int TdmLottery::GetLotteryID(const QString &LotteryName)
{
    return QueryInt(QStringLiteral("SELECT LotteryID FROM LotteryInfo WHERE LotteryName = ?"), 0, {LotteryName});
}

bool TdmLottery::LoadLotteryInfo(int LotteryID, TLotteryInfo &Info)
{
    Info.LotteryID = LotteryID;
    if (LotteryID <= 0)
        return false;
    qryPrivate.OpenOrRaise(QStringLiteral("SELECT LotteryName, TypeID, LotName FROM LotteryInfo WHERE LotteryID = ?"),
                           {LotteryID});
    if (qryPrivate.Eof()) {
        qryPrivate.Close();
        return false;
    }
    Info.LotteryName = qryPrivate.TextByName(QStringLiteral("LotteryName"));
    Info.TypeID = static_cast<int>(qryPrivate.IntByName(QStringLiteral("TypeID")));
    Info.LotName = qryPrivate.TextByName(QStringLiteral("LotName"));
    LoadZone(LotteryID, false, Info.RuleA);
    LoadZone(LotteryID, true, Info.RuleB);
    Info.CodeCountA = Info.RuleA.CodeCount;
    Info.CodeCountB = Info.RuleB.CodeCount;
    Info.HasZoneB = Info.RuleB.RuleID > 0;
    return true;
}

void TdmLottery::LoadZone(int LotteryID, bool zoneB, TLotBaseRule &Rule)
{
    Rule.RuleID = 0;
    Rule.CodeMin = 0;
    Rule.CodeMax = 0;
    Rule.CodeCount = 0;
    qryPrivate.OpenOrRaise(zoneB ? QStringLiteral("SELECT a.* FROM LotteryRule AS a, LotteryInfo AS b "
                                                  "WHERE a.RuleID = b.RuleIdB AND b.LotteryID = ?")
                                 : QStringLiteral("SELECT a.* FROM LotteryRule AS a, LotteryInfo AS b "
                                                  "WHERE a.RuleID = b.RuleIDA AND b.LotteryID = ?"),
                           {LotteryID});
    if (!qryPrivate.Eof()) {
        const auto intField = [](const TDbQuery &q, const char *name) {
            return static_cast<int>(q.IntByName(QLatin1String(name)));
        };
        Rule.RuleID = intField(qryPrivate, "RuleID");
        Rule.RuleName = qryPrivate.TextByName(QStringLiteral("RuleName"));
        Rule.CodeMin = intField(qryPrivate, "CodeMin");
        Rule.CodeMax = intField(qryPrivate, "CodeMax");
        Rule.CodeCount = intField(qryPrivate, "CodeCount");
        Rule.KjBaseCodeCount = intField(qryPrivate, "KjBaseCodeCount");
        Rule.KjSpecCodeCount = intField(qryPrivate, "KjSpecCodeCount");
        Rule.WantSeqShot = intField(qryPrivate, "WantSeqShot") != 0;
        Rule.HasSpecCode = Rule.KjSpecCodeCount > 0;
    }
    qryPrivate.Close();
}

int TdmLottery::MaxRuleID()
{
    return QueryInt(QStringLiteral("SELECT Max(RuleID) AS RuleID FROM LotteryRule"), 0);
}

int TdmLottery::MaxLotteryID()
{
    return QueryInt(QStringLiteral("SELECT MAX(LotteryID) AS LotteryID FROM LotteryInfo"), 0);
}

int TdmLottery::MaxResultID()
{
    return QueryInt(QStringLiteral("SELECT MAX(ResultID) AS ResultID FROM BonusGrade"), 0);
}

int TdmLottery::GetResultID(int LotteryID)
{
    const int id = QueryInt(QStringLiteral("SELECT ResultID FROM LotteryInfo WHERE LotteryID = ?"), 0, {LotteryID});
    return id == 0 ? -1 : id;
}

int TdmLottery::GetRuleIDA(int LotteryID)
{
    return QueryInt(QStringLiteral("SELECT RuleIDA FROM LotteryInfo WHERE LotteryID = ?"), 0, {LotteryID});
}

// ---- issues ---------------------------------------------------------------------------------

QString TdmLottery::ListIssues(int LotteryID)
{
    return QueryJoined(QStringLiteral("SELECT Issue FROM LotteryIssue WHERE LotteryID = ? ORDER BY Issue DESC"),
                       kCrLf, false, {LotteryID});
}

QString TdmLottery::ListAllIssues(bool AllIssues, int LotteryID)
{
    if (AllIssues)
        return QueryJoined(QStringLiteral("SELECT Issue FROM LotteryIssue WHERE LotteryID = ? ORDER BY Issue DESC"),
                           kCrLf, true, {LotteryID});
    return QueryJoined(QStringLiteral("SELECT Issue FROM LotteryIssue WHERE LotteryID = ? AND EndTime >= ? "
                                      "ORDER BY Issue DESC"),
                       kCrLf, true, {LotteryID, OleDate::Today()});
}

QString TdmLottery::GetIssueByDate(int LotteryID, double Date)
{
    if (Date == 0)
        Date = OleDate::Today();
    return QueryStr(QStringLiteral("SELECT Issue FROM LotteryIssue WHERE LotteryID = ? AND EndTime >= ? "
                                   "ORDER BY EndTime, Issue LIMIT 1"),
                    QString(), {LotteryID, Date});
}

QString TdmLottery::GetPrevIssue(int LotteryID, const QString &Issue)
{
    return QueryStr(QStringLiteral("SELECT Issue FROM LotteryIssue WHERE LotteryID = ? AND Issue < ? "
                                   "ORDER BY Issue DESC LIMIT 1"),
                    QString(), {LotteryID, Issue});
}

QString TdmLottery::GetNextIssue(int LotteryID, const QString &Issue)
{
    return QueryStr(QStringLiteral("SELECT Issue FROM LotteryIssue WHERE LotteryID = ? AND Issue > ? "
                                   "ORDER BY Issue LIMIT 1"),
                    QString(), {LotteryID, Issue});
}

double TdmLottery::GetIssueEndTime(int LotteryID, const QString &Issue)
{
    return QueryFloat(QStringLiteral("SELECT EndTime FROM LotteryIssue WHERE LotteryID = ? AND Issue = ?"), 0,
                      {LotteryID, Issue});
}

// ---- results --------------------------------------------------------------------------------

QString TdmLottery::ListResults(int LotteryID)
{
    // Oldest first, so that callers get one order whatever the engine keeps.
    return QueryJoined(QStringLiteral("SELECT ResultA1 FROM LotteryIssue WHERE LotteryID = ? AND ResultA1 <> '' "
                                      "ORDER BY Issue"),
                       kCrLf, false, {LotteryID});
}

QString TdmLottery::GetLatestResult(int LotteryID)
{
    return QueryStr(QStringLiteral("SELECT ResultA1 FROM LotteryIssue WHERE LotteryID = ? AND ResultA1 <> '' "
                                   "ORDER BY EndTime DESC, Issue DESC LIMIT 1"),
                    QString(), {LotteryID});
}

QString TdmLottery::GetResultBefore(int LotteryID, const QString &Issue, int Back, bool WithSpecial)
{
    qryPrivate.OpenOrRaise(QStringLiteral("SELECT ResultA1, ResultA2 FROM LotteryIssue WHERE LotteryID = ? "
                                          "AND Issue <= ? ORDER BY Issue DESC LIMIT 1 OFFSET ?"),
                           {LotteryID, Issue, qMax(Back, 0)});
    QString result;
    if (!qryPrivate.Eof()) {
        result = qryPrivate.Field(0).toString();
        if (WithSpecial)
            result += u' ' + qryPrivate.Field(1).toString();
    }
    qryPrivate.Close();
    return result.trimmed();
}

QString TdmLottery::ListResultsBefore(const TLotteryInfo &Lottery, const QString &Issue)
{
    return QueryJoined(QStringLiteral("SELECT ResultA1 FROM LotteryIssue WHERE Issue < ? AND LotteryID = ? "
                                      "ORDER BY Issue DESC"),
                       kCrLf, false, {Issue, Lottery.LotteryID});
}

QString TdmLottery::ListResultsBetween(int LotteryID, const QString &FromIssue, const QString &ToIssue)
{
    return QueryJoined(QStringLiteral("SELECT ResultA1 FROM LotteryIssue WHERE LotteryID = ? AND Issue >= ? "
                                      "AND Issue <= ? ORDER BY Issue DESC"),
                       kCrLf, false, {LotteryID, FromIssue, ToIssue});
}

// ---- whole draws ----------------------------------------------------------------------------

void TdmLottery::LoadIssueRange(int LotteryID, const QString &FromIssue, const QString &ToIssue, TArrIssue &Draws)
{
    LoadIssues(QStringLiteral("SELECT * FROM LotteryIssue WHERE LotteryID = ? AND Issue >= ? AND Issue <= ? "
                              "ORDER BY Issue DESC"),
               {LotteryID, FromIssue, ToIssue}, false, Draws);
}

void TdmLottery::LoadIssues(const QString &Sql, const QVariantList &Params, bool Reverse, TArrIssue &Draws)
{
    Draws.clear();
    TDbQuery q(conShare);
    q.OpenOrRaise(Sql, Params);
    std::vector<TLotIssueInfo> rows;
    for (; !q.Eof(); q.Next())
        rows.push_back(IssueFromRow(q));
    if (q.Failed())
        q.RaiseLastError();

    const qsizetype n = static_cast<qsizetype>(rows.size());
    Draws.resize(n);
    qsizetype at = Reverse ? n - 1 : 0;
    for (TLotIssueInfo &row : rows) {
        if (row.Issue.isEmpty())
            continue;
        Draws[at] = std::move(row);
        at += Reverse ? -1 : 1;
    }
}

void LoadCurLottery(TdmLottery &Db, TSession &Session, int LotteryID)
{
    constexpr int kDefaultLotteryID = 1;
    TLotteryInfo info;
    if (!Db.LoadLotteryInfo(LotteryID, info) && LotteryID != kDefaultLotteryID) {
        info = TLotteryInfo();
        Db.LoadLotteryInfo(kDefaultLotteryID, info);
    }
    Session.Lottery = info;
}

void SetCurIssue(TdmLottery &Db, TSession &Session, const QString &Issue)
{
    Session.Issue = Issue;
    Session.LastDrawCode = Db.GetResultBefore(Session.Lottery.LotteryID, Issue, 1, false);
}
