#include "BetWindowServices.h"
#include "ChipCodeFrame.h"
#include "FixtureDatabase.h"
#include "ModalDialogs.h"
#include "SmartChipForm.h"
#include "TestSupport.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

namespace {

// The draw before 2003150 is 01 02 03 04 05 06 07 + 08: the numbers on the hot rows and columns of
// the 30-number spiral layout, without and with the special number.
const QString kSpiralWithout = QStringLiteral("01 02 03 04 05 06 07 08 09 11 12 14 15 16 18 19 22 23 24 28 29");
const QString kSpiralWith = QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 14 15 16 18 19 20 22 23 24 27 28 29");

QComboBox *IssueCount(const QWidget *form)
{
    return Child<QComboBox>(form, "cbxIssueCount");
}

QSlider *Index(const QWidget *form)
{
    return Child<QSlider>(form, "tkbChip1");
}

void ChooseMethod(const QWidget *form, int method)
{
    Child<QRadioButton>(form, QStringLiteral("rdbChipType%1").arg(method).toLatin1().constData())->click();
}

void Choose(const QWidget *form, int method, const QString &issues, int index)
{
    ChooseMethod(form, method);
    IssueCount(form)->setCurrentIndex(IssueCount(form)->findText(issues));
    Index(form)->setValue(index);
}

} // namespace

class SmartChipFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensOnTheGoldenPickWithItsDefaults();
    void onlyTheGoldenPickTakesParameters();
    void historyNamesTheMethodAndItsParameters_data();
    void historyNamesTheMethodAndItsParameters();
    void picksByTheChosenMethod_data();
    void picksByTheChosenMethod();
    void numberFrameTakesThePickOnlyWhenConfirmed_data();
    void numberFrameTakesThePickOnlyWhenConfirmed();
    void aDrawThatDoesNotReadLeavesTheSelection();

private:
    ScopedProgramDir m_dir;
    ScopedMessageBoxes m_boxes;
    std::unique_ptr<TdmLottery> m_db;
};

void SmartChipFormTest::init()
{
    QString error;
    m_db = UseFixtureDatabase(error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ResetAppSession();
    LoadCurLottery(*dmLottery, AppSession(), 1);
    AppSession().Issue = QStringLiteral("2003150");
    BetWindowServices() = TBetWindowServices{};
    m_boxes.Clear();
}

void SmartChipFormTest::cleanup()
{
    BetWindowServices() = TBetWindowServices{};
    dmLottery = nullptr;
    m_db.reset();
    ResetAppSession();
}

void SmartChipFormTest::opensOnTheGoldenPickWithItsDefaults()
{
    TfrmSmartChip form;
    QCOMPARE(form.windowTitle(), QStringLiteral("智能选号"));
    QVERIFY(Child<QLabel>(&form, "lblBall5")->text().contains(QStringLiteral("请及时更新该数据")));
    QVERIFY(Child<QRadioButton>(&form, "rdbChipType1")->isChecked());
    QVERIFY(Child<QGroupBox>(&form, "grpConfig")->isEnabled());
    QComboBox *issues = IssueCount(&form);
    QCOMPARE(issues->count(), 50);
    QCOMPARE(issues->itemText(0), QStringLiteral("1"));
    QCOMPARE(issues->itemText(49), QStringLiteral("50"));
    QCOMPARE(issues->currentText(), QStringLiteral("20"));
    QVERIFY(!issues->isEditable());
    QCOMPARE(Index(&form)->minimum(), 1);
    QCOMPARE(Index(&form)->maximum(), 10);
    QCOMPARE(Index(&form)->value(), 5);
    QVERIFY(Child<QPushButton>(&form, "btnOK")->isDefault());
    QCOMPARE(Child<QPushButton>(&form, "btnOK")->text(), QStringLiteral("开始选号"));
    QCOMPARE(Child<QPushButton>(&form, "btnClose")->text(), QStringLiteral("关 闭"));
    // No bet assistant installed: nothing to show the history in.
    QVERIFY(!Child<QPushButton>(&form, "btnChipHis1")->isEnabled());
}

void SmartChipFormTest::onlyTheGoldenPickTakesParameters()
{
    TfrmSmartChip form;
    form.show();
    auto *config = Child<QGroupBox>(&form, "grpConfig");
    for (int method : {2, 1, 3, 1, 3, 2}) {
        ChooseMethod(&form, method);
        QVERIFY(Child<QRadioButton>(&form, QStringLiteral("rdbChipType%1").arg(method).toLatin1().constData())->isChecked());
        QCOMPARE(config->isEnabled(), method == 1);
    }
}

void SmartChipFormTest::historyNamesTheMethodAndItsParameters_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("issues");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The golden pick's index is the track bar's position, without the 4 the pick adds.
    QTest::newRow("golden, defaults") << 1 << "20" << 5 << "黄金分割选号" << "[20,5]";
    QTest::newRow("golden, chosen") << 1 << "7" << 10 << "黄金分割选号" << "[7,10]";
    QTest::newRow("spiral with special") << 2 << "7" << 10 << "江恩螺旋热码选号" << "热线码命中(含特码)";
    QTest::newRow("spiral without special") << 3 << "20" << 5 << "江恩螺旋热码选号" << "热线码命中(不含特码)";
}

void SmartChipFormTest::historyNamesTheMethodAndItsParameters()
{
    QFETCH(int, method);
    QFETCH(QString, issues);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QStringList shown;
    BetWindowServices().showChipHistory = [&shown](const QString &n, const QString &t) { shown << n << t; };
    TfrmSmartChip form;
    form.show();
    Choose(&form, method, issues, index);
    auto *history = Child<QPushButton>(&form, "btnChipHis1");
    QVERIFY(history->isEnabled());
    QTest::mouseClick(history, Qt::LeftButton);
    QCOMPARE(shown, QStringList({name, text}));
    // The window stays open for a pick.
    QVERIFY(form.isVisible());
    QCOMPARE(form.result(), 0);
}

void SmartChipFormTest::picksByTheChosenMethod_data()
{
    QTest::addColumn<QString>("issue");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("issues");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("codes");
    // When set, the expected codes are the draw database's golden pick at the issue with that many
    // draws and numbers a width.
    QTest::addColumn<int>("goldenDraws");
    QTest::addColumn<int>("goldenCount");
    QTest::newRow("spiral without special") << "2003150" << 3 << "20" << 5 << kSpiralWithout << 0 << 0;
    QTest::newRow("spiral with special") << "2003150" << 2 << "1" << 1 << kSpiralWith << 0 << 0;
    QTest::newRow("spiral, no draw before") << "2003149" << 3 << "20" << 5 << "" << 0 << 0;
    // The pick takes four numbers a width more than the track bar shows: 9 ranks from 15.
    QTest::newRow("golden, no draws before") << "2003149" << 1 << "20" << 5 << "15 16 17 18 19 20 21 22 23" << 0 << 0;
    QTest::newRow("golden, defaults") << "2004002" << 1 << "20" << 5 << "" << 20 << 9;
    QTest::newRow("golden, one draw, index 1") << "2004002" << 1 << "1" << 1 << "" << 1 << 5;
    QTest::newRow("golden, two draws, index 10") << "2004002" << 1 << "2" << 10 << "" << 2 << 14;
}

void SmartChipFormTest::picksByTheChosenMethod()
{
    QFETCH(QString, issue);
    QFETCH(int, method);
    QFETCH(QString, issues);
    QFETCH(int, index);
    QFETCH(QString, codes);
    QFETCH(int, goldenDraws);
    QFETCH(int, goldenCount);
    if (goldenCount > 0)
        codes = dmLottery->GoldenPick(1, issue, goldenDraws, QStringLiteral("1,3,5,7"), goldenCount, 30);
    AppSession().Issue = issue;
    TfrmSmartChip form;
    Choose(&form, method, issues, index);
    QCOMPARE(form.GetPickedCodes(), codes);
}

void SmartChipFormTest::numberFrameTakesThePickOnlyWhenConfirmed_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("selection");
    QTest::newRow("开始选号") << "btnOK" << kSpiralWithout;
    QTest::newRow("关 闭") << "btnClose" << "03 30";
}

void SmartChipFormTest::numberFrameTakesThePickOnlyWhenConfirmed()
{
    QFETCH(QString, button);
    QFETCH(QString, selection);
    TfraChipCode frame;
    frame.show();
    frame.SetCodeText(QStringLiteral("03 30"));
    QVERIFY(frame.btnSmartChip->isEnabled());
    bool opened = false;
    WhenModal<TfrmSmartChip>([&](TfrmSmartChip *form) {
        opened = true;
        // The application's window, not the frame's.
        QVERIFY(!form->parent());
        ChooseMethod(form, 3);
        form->findChild<QPushButton *>(button)->click();
    });
    QTest::mouseClick(frame.btnSmartChip, Qt::LeftButton);
    QVERIFY(opened);
    QCOMPARE(frame.GetCodeText(), selection);
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void SmartChipFormTest::aDrawThatDoesNotReadLeavesTheSelection()
{
    QVERIFY(m_db->conShare.ExecScript(QStringLiteral(
        "UPDATE LotteryIssue SET ResultA1 = '01 02 03 0x 05 06 07' WHERE LotteryID = 1 AND Issue = '2003149';")));
    TfraChipCode frame;
    frame.show();
    frame.SetCodeText(QStringLiteral("03 30"));
    WhenModal<TfrmSmartChip>([](TfrmSmartChip *form) {
        ChooseMethod(form, 3);
        form->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    QTest::mouseClick(frame.btnSmartChip, Qt::LeftButton);
    QCOMPARE(frame.GetCodeText(), QStringLiteral("03 30"));
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
}

QTEST_MAIN(SmartChipFormTest)
#include "SmartChipFormTest.moc"
