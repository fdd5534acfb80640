// The main window's first start in a fresh program folder, a start over a draw database the
// program cannot use, and one that is damaged while the program runs.
#include "AppGlobals.h"
#include "ChipAssistantForm.h"
#include "DamagedPages.h"
#include "FileIO.h"
#include "MainWindowEnv.h"
#include "RealHistory.h"
#include "ScopedExceptionDialog.h"
#include "Session.h"
#include "SqlDatabase.h"
#include "TestSupport.h"
#include "dmLottery.h"
#include "unt_ShareFunc.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What the window shows of the current issue: the issues listed, the one selected, the draw before
// it and its draw date.
QString IssueShown(const TfrmMain *w)
{
    const auto *issues = ChildOf<QComboBox>(w, QStringLiteral("cbxIssue"));
    return QStringLiteral("%1 issues, %2 selected, %3 before it, %4")
        .arg(issues->count())
        .arg(issues->currentText(), AppSession().LastDrawCode, ChildOf<QLabel>(w, QStringLiteral("lblIssueTime"))->text());
}

// A new install's window: the whole built-in history (the tests' data), its newest issue, the draw
// before it and the newest draw's date.
QString BuiltInHistoryShown()
{
    const QList<THistoryDraw> history = ReadRealHistory();
    return QStringLiteral("%1 issues, %2 selected, %3 before it, %4 开奖")
        .arg(history.size())
        .arg(history.last().issue, history.at(history.size() - 2).base, history.last().date);
}

QStringList DataFolderEntries()
{
    return QDir(QFileInfo(TdmLottery::DatabaseFileName()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
}

// The bytes of a new install's draw database (the built-in history), made once.
const QByteArray &NewInstallDatabase()
{
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("vqm.db"));
        TdmLottery::CreateDatabaseFile(file);
        return FileIO::ReadBytes(file);
    }();
    return bytes;
}

// The kind of a new install's database with one page overwritten: "damaged <table or index>",
// its right-most leaf, or with " root" after the name its root page.
QString DamagedKind(const char *tree, TTreePage page)
{
    return QStringLiteral("damaged %1%2").arg(QLatin1String(tree), page == TTreePage::Root ? QStringLiteral(" root") : QString());
}

// A draw database file of the given kind, written where the program looks for it.
void PutDatabaseFile(const QString &kind)
{
    const QString file = TdmLottery::DatabaseFileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (kind.startsWith(QLatin1String("damaged "))) {
        const QStringList words = kind.split(u' ');
        FileIO::WriteBytesAtomic(file, NewInstallDatabase());
        QVERIFY(DamagePage(file, words.at(1), words.size() > 2 ? TTreePage::Root : TTreePage::LastLeaf) > 0);
    } else if (kind == QLatin1String("empty")) {
        FileIO::WriteBytesAtomic(file, QByteArray());
    } else if (kind == QLatin1String("garbage")) {
        FileIO::WriteBytesAtomic(file, QByteArray(4096, 'x'));
    } else if (kind == QLatin1String("foreign")) {
        SqlDatabase db;
        QVERIFY(db.Open(file));
        QVERIFY(db.ExecScript(QStringLiteral("CREATE TABLE ini (ID INTEGER PRIMARY KEY, Value TEXT);")));
    } else if (kind == QLatin1String("no issue column") || kind == QLatin1String("no lottery")) {
        // A draw database of another version, or one without any lottery.
        TdmLottery::CreateDatabaseFile(file, TNewDatabase::WithoutHistory);
        SqlDatabase db;
        QVERIFY(db.Open(file));
        QVERIFY2(db.ExecScript(kind == QLatin1String("no lottery") ? QStringLiteral("DELETE FROM LotteryInfo;")
                                                                   : QStringLiteral("CREATE TABLE Older AS SELECT LotteryID, EndTime, "
                                                                                    "ResultA1, ResultA2, Sale, Count1, Bonus1, "
                                                                                    "Count2, Bonus2, Count3, Bonus3 FROM LotteryIssue; "
                                                                                    "DROP TABLE LotteryIssue; "
                                                                                    "ALTER TABLE Older RENAME TO LotteryIssue;")),
                 qPrintable(db.LastError()));
    }
}

} // namespace

class FirstStartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theFirstWindowShowsTheBuiltInHistory_data();
    void theFirstWindowShowsTheBuiltInHistory();
    void aDatabaseTheProgramCannotUseIsKeptOrSetAside_data();
    void aDatabaseTheProgramCannotUseIsKeptOrSetAside();
    void damageMetWhileTheProgramRunsIsAWarningAndTheNextStartAsks_data();
    void damageMetWhileTheProgramRunsIsAWarningAndTheNextStartAsks();

private:
    TMainWindowEnv m_env;
};

void FirstStartTest::init()
{
    m_env.Begin();
    QDir(m_env.Dir.AccountFile(QStringLiteral("Data"))).removeRecursively();
    m_env.Boxes.Clear();
}

void FirstStartTest::cleanup()
{
    m_env.End();
}

void FirstStartTest::theFirstWindowShowsTheBuiltInHistory_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no database file") << QString();
    // What an interrupted first start or a full disk leaves.
    QTest::newRow("an empty database file") << QStringLiteral("empty");
}

void FirstStartTest::theFirstWindowShowsTheBuiltInHistory()
{
    QFETCH(QString, kind);
    PutDatabaseFile(kind);
    auto w = TMainWindowEnv::NewWindow();
    QCOMPARE(IssueShown(w.get()), BuiltInHistoryShown());
    QCOMPARE(m_env.Boxes.Texts(), QString());
    QCOMPARE(DataFolderEntries(), QStringList{QStringLiteral("vqm.db")});
}

void FirstStartTest::aDatabaseTheProgramCannotUseIsKeptOrSetAside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("why");
    QTest::newRow("not a database, quit") << QStringLiteral("garbage") << int(IDNO)
                                          << QStringLiteral("已损坏或不是数据库文件，程序无法使用它。\r\n"
                                                            "（文件内容不是数据库，或是加密的数据库）");
    QTest::newRow("another program's database, set aside")
        << QStringLiteral("foreign") << int(IDYES) << QStringLiteral("（其中没有本程序的任何表）");
    QTest::newRow("another version's database, quit")
        << QStringLiteral("no issue column") << int(IDNO) << QStringLiteral("（表 LotteryIssue 中没有列 Issue）");
    QTest::newRow("another version's database, set aside")
        << QStringLiteral("no issue column") << int(IDYES) << QStringLiteral("（表 LotteryIssue 中没有列 Issue）");
    QTest::newRow("no lottery, set aside") << QStringLiteral("no lottery") << int(IDYES)
                                           << QStringLiteral("中没有任何彩票（表 LotteryInfo 是空的）");
    // One page of a table or index overwritten, the schema intact: the tables and indexes the
    // start reads, and the miss statistics a later command reads.
    const struct {
        const char *tree;
        TTreePage page;
        int answer;
    } pages[] = {
        {"LotteryIssue", TTreePage::LastLeaf, IDNO},
        {"LotteryIssue", TTreePage::Root, IDYES},
        {"sqlite_autoindex_LotteryIssue_1", TTreePage::LastLeaf, IDNO},
        {"sqlite_autoindex_LotteryIssue_1", TTreePage::Root, IDYES},
        {"LotteryIssue_EndTime", TTreePage::LastLeaf, IDNO},
        {"LotteryInfo", TTreePage::Root, IDYES},
        {"LotteryRule", TTreePage::Root, IDNO},
        {"LotteryArea_Lottery", TTreePage::Root, IDNO},
        {"BonusGrade", TTreePage::Root, IDYES},
        {"LotteryStat", TTreePage::LastLeaf, IDNO},
        {"sqlite_autoindex_LotteryStat_1", TTreePage::LastLeaf, IDYES},
    };
    for (const auto &p : pages) {
        const QString kind = DamagedKind(p.tree, p.page);
        QTest::newRow(qPrintable(kind + (p.answer == IDYES ? QStringLiteral(", set aside") : QStringLiteral(", quit"))))
            << kind << p.answer << QStringLiteral("已损坏或不是数据库文件，程序无法使用它。\r\n（数据库文件的内容已损坏或不完整）");
    }
}

void FirstStartTest::aDatabaseTheProgramCannotUseIsKeptOrSetAside()
{
    QFETCH(QString, kind);
    QFETCH(int, answer);
    QFETCH(QString, why);
    PutDatabaseFile(kind);
    const QString file = TdmLottery::DatabaseFileName();
    const QByteArray before = FileIO::ReadBytes(file);
    m_env.Boxes.QueueAnswer(answer);
    const ScopedExceptionDialog faults;

    std::unique_ptr<TfrmMain> w;
    if (answer == IDNO) {
        QVERIFY_THROWS_EXCEPTION(EAbort, w = TMainWindowEnv::NewWindow());
        QCOMPARE(FileIO::ReadBytes(file), before);
        QCOMPARE(DataFolderEntries(), QStringList{QStringLiteral("vqm.db")});
        // Nothing of the window that never opened stays reachable.
        QVERIFY(!dmLottery);
        QVERIFY(!FilterFactory);
        QVERIFY(!frmMain);
    } else {
        w = TMainWindowEnv::NewWindow();
        QCOMPARE(IssueShown(w.get()), BuiltInHistoryShown());
        const QStringList aside = QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("vqm.db.*.bad")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(FileIO::ReadBytes(QFileInfo(file).absolutePath() + u'/' + aside.first()), before);
        QVERIFY2(m_env.Boxes.LastText().contains(aside.first()), qPrintable(m_env.Boxes.Texts()));
    }
    // The user was asked, about that file, and told why in the message's own language.
    const ScopedMessageBoxes::Shown question = m_env.Boxes.Messages().first();
    QCOMPARE(question.kind, TMsgKind::Question);
    QVERIFY2(question.text.startsWith(QStringLiteral("彩票数据库文件“%1”").arg(QDir::toNativeSeparators(file))),
             qPrintable(question.text));
    QVERIFY2(question.text.contains(why), qPrintable(question.text));
    QVERIFY2(!question.text.contains(QStringLiteral("database")), qPrintable(question.text));
    QCOMPARE(question.buttonTexts, (QStringList{QStringLiteral("改名并新建"), QStringLiteral("退出程序")}));
    // Asked before the window showed anything: no exception dialog, now or after.
    QCoreApplication::processEvents();
    QCOMPARE(faults.Messages(), QStringList());
}

void FirstStartTest::damageMetWhileTheProgramRunsIsAWarningAndTheNextStartAsks_data()
{
    QTest::addColumn<QString>("tree");
    QTest::newRow("miss statistics") << QStringLiteral("LotteryStat");
    QTest::newRow("their index") << QStringLiteral("sqlite_autoindex_LotteryStat_1");
}

void FirstStartTest::damageMetWhileTheProgramRunsIsAWarningAndTheNextStartAsks()
{
    QFETCH(QString, tree);
    const QString file = TdmLottery::DatabaseFileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    FileIO::WriteBytesAtomic(file, NewInstallDatabase());
    // The statistics' page template, as the program folder holds it.
    const QString pageTemplate = m_env.Dir.File(QStringLiteral("Soft/StatMod.htm"));
    QDir().mkpath(QFileInfo(pageTemplate).absolutePath());
    QFile::remove(pageTemplate);
    QVERIFY(QFile::copy(QStringLiteral(VQM_SOURCE_DIR "/resources/Soft/StatMod.htm"), pageTemplate));
    const ScopedExceptionDialog faults;
    {
        auto w = TMainWindowEnv::NewWindow();
        QCOMPARE(IssueShown(w.get()), BuiltInHistoryShown());
        w->Action(QStringLiteral("actChipAssistant"))->trigger();
        QPointer<TfrmChipAssistant> assistant;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<TfrmChipAssistant *>(top))
                assistant = found;
        QVERIFY(assistant);
        QCOMPARE(m_env.Boxes.Texts(), QString());

        // The miss table reads the miss statistics the start did not.
        QVERIFY(DamagePage(file, tree, TTreePage::LastLeaf) > 0);
        assistant->findChild<QAction *>(QStringLiteral("actCodeMiss"))->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(faults.Messages(), QStringList());
        QCOMPARE(m_env.Boxes.Messages().size(), 1);
        const ScopedMessageBoxes::Shown warning = m_env.Boxes.Messages().first();
        QCOMPARE(warning.kind, TMsgKind::Warning);
        QVERIFY2(warning.text.startsWith(QStringLiteral("彩票数据库文件“%1”已损坏（数据库文件的内容已损坏或不完整）")
                                             .arg(QDir::toNativeSeparators(file))),
                 qPrintable(warning.text));
        QVERIFY2(warning.text.contains(QStringLiteral("重新启动")) && warning.text.contains(QStringLiteral("“改名并新建”")),
                 qPrintable(warning.text));
        // The window goes on.
        QVERIFY(assistant && assistant->isVisible());
        assistant->close();
        QTRY_VERIFY(assistant.isNull());
        w->close();
    }
    // The next start names the damage and sets the file aside when asked.
    m_env.End();
    m_env.Begin();
    m_env.Boxes.Clear();
    m_env.Boxes.QueueAnswer(IDYES);
    auto again = TMainWindowEnv::NewWindow();
    QCOMPARE(IssueShown(again.get()), BuiltInHistoryShown());
    QVERIFY2(m_env.Boxes.Messages().first().text.contains(QStringLiteral("（数据库文件的内容已损坏或不完整）")),
             qPrintable(m_env.Boxes.Texts()));
    QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList({QStringLiteral("vqm.db.*.bad")}).size(), 1);
    QCOMPARE(faults.Messages(), QStringList());
}

QTEST_MAIN(FirstStartTest)
#include "FirstStartTest.moc"
