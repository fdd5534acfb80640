// The main window's first start in a fresh program folder, and a start over a draw database the
// program cannot use.
#include "AppGlobals.h"
#include "FileIO.h"
#include "MainWindowEnv.h"
#include "RealHistory.h"
#include "Session.h"
#include "SqlDatabase.h"
#include "TestSupport.h"
#include "dmLottery.h"
#include "unt_ShareFunc.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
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

// A draw database file of the given kind, written where the program looks for it.
void PutDatabaseFile(const QString &kind)
{
    const QString file = TdmLottery::DatabaseFileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (kind == QLatin1String("empty")) {
        FileIO::WriteBytesAtomic(file, QByteArray());
    } else if (kind == QLatin1String("garbage")) {
        FileIO::WriteBytesAtomic(file, QByteArray(4096, 'x'));
    } else if (kind == QLatin1String("foreign")) {
        SqlDatabase db;
        QVERIFY(db.Open(file));
        QVERIFY(db.ExecScript(QStringLiteral("CREATE TABLE ini (ID INTEGER PRIMARY KEY, Value TEXT);")));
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

private:
    TMainWindowEnv m_env;
};

void FirstStartTest::init()
{
    m_env.Begin();
    QDir(m_env.Dir.File(QStringLiteral("Data"))).removeRecursively();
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
    QTest::newRow("not a database, quit") << QStringLiteral("garbage") << int(IDNO);
    QTest::newRow("another program's database, set aside") << QStringLiteral("foreign") << int(IDYES);
}

void FirstStartTest::aDatabaseTheProgramCannotUseIsKeptOrSetAside()
{
    QFETCH(QString, kind);
    QFETCH(int, answer);
    PutDatabaseFile(kind);
    const QString file = TdmLottery::DatabaseFileName();
    const QByteArray before = FileIO::ReadBytes(file);
    m_env.Boxes.QueueAnswer(answer);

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
    // The user was asked, about that file.
    const ScopedMessageBoxes::Shown question = m_env.Boxes.Messages().first();
    QCOMPARE(question.kind, TMsgKind::Question);
    QVERIFY2(question.text.contains(QDir::toNativeSeparators(file)), qPrintable(question.text));
}

QTEST_MAIN(FirstStartTest)
#include "FirstStartTest.moc"
