// The history-condition generators offscreen over the fixture draws (lottery 1: 2003149, 2003150
// and 2004001 drawn; 2004002, 2099001 and 2099002 without a result), asking a fake condition
// window that records every question.

#include "AppGlobals.h"
#include "FileIO.h"
#include "FilterWindowTest.h"
#include "TestSupport.h"
#include "frmHisCond.h"
#include "unt_ShareFunc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <stdexcept>

namespace {

// The two newest drawn issues. Lists here run newest first, so they are rows 0 and 1 of lvwRec.
const QString kDraw1 = QStringLiteral("03 07 12 19 25 28 29"); // 2004001
const QString kDraw2 = QStringLiteral("01 05 09 12 18 27 30"); // 2003150

// Answers "<method>:<draw>:<args>"; on the call numbered FailAt it aborts (after its own
// message) or raises a plain error.
class TFakeHisCond : public IHisCond
{
public:
    enum class Fail { None, Abort, Error };
    QStringList Calls;
    // Compared with the call count after the new call is added, so 1 means the first call; the
    // default 0 never matches.
    int FailAt = 0;
    Fail How = Fail::None;

    void GenByHitCount(const QString &Draw, const QString &Mask, QString &Line) override
    {
        Line = Answer(QStringLiteral("hit:%1:%2").arg(Draw, Mask));
    }
    void GenByGroupCount(const QString &Draw, int Count, int ItemCount, QString &Line) override
    {
        Line = Answer(QStringLiteral("group:%1:%2/%3").arg(Draw).arg(Count).arg(ItemCount));
    }
    void GenByType(const QString &Draw, const QString &Types, const QString &ValueMask, QString &Lines) override
    {
        Lines = Answer(QStringLiteral("type:%1:%2:%3").arg(Draw, Types, ValueMask));
    }
    void GenByPosition(const QString &Draw, const QString &Types, const QString &PositionMask, QString &Lines) override
    {
        Lines = Answer(QStringLiteral("pos:%1:%2:%3").arg(Draw, Types, PositionMask));
    }

private:
    QString Answer(const QString &call)
    {
        Calls << call;
        if (Calls.size() == FailAt) {
            if (How == Fail::Abort)
                TShareFunc::ShowWarningAbort(QStringLiteral("本条件不支持该生成方式！"));
            if (How == Fail::Error)
                throw std::runtime_error("bad draw");
        }
        return call;
    }
};

} // namespace

class HisCondTest : public FilterWindowTest
{
    Q_OBJECT
public:
    HisCondTest() : FilterWindowTest(Draws::Fixture) {}

private Q_SLOTS:
    void init();
    void defaultRangeClippedToOldest_data();
    void defaultRangeClippedToOldest();
    void refreshListsDrawnIssuesOnly();
    void faceGeneratesOnEachPageInDrawOrder();
    void warningsForNoPickAndEmptyResult();
    void okRemovesRepeatsAndCancelReturnsEmpty();
    void abortKeepsEarlierLinesWithoutSecondWarning();
    void applyParamsAndBadStartPage();
    void face2MasksPerDraw();
    void disCombPositionalLines();
    void importKeepsSingleBetsAndPicksChecked();

private:
    template <class T>
    static T *Child(const QObject *w, const char *name)
    {
        return ChildOf<T>(w, QString::fromLatin1(name));
    }
    static void CheckRows(QWidget *w, const QList<int> &rows)
    {
        // Rows are checked by their index in lvwRec, where row 0 is the newest drawn issue in the
        // range.
        auto *list = Child<QTreeWidget>(w, "lvwRec");
        for (int row : rows)
            list->topLevelItem(row)->setCheckState(0, Qt::Checked);
    }
    static QStringList Results(QWidget *w)
    {
        QStringList lines;
        auto *list = Child<QListWidget>(w, "lstFilter");
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    static void Generate(QWidget *w) { Child<QPushButton>(w, "btnCreateFlt")->click(); }
    // A Face window for Fake, shown, with the type list "A,B" and the values "1,2,3".
    std::unique_ptr<TfrmHisCondFace> Face(IHisCond *fake, int startPage = 0)
    {
        // TypeList and ValueList must be set before ApplyParams, which builds the type combo box
        // ("A", "B") and the page-2 value boxes ("1", "2", "3") from them.
        auto face = std::make_unique<TfrmHisCondFace>();
        face->HisCond = fake;
        face->TypeList = QStringLiteral("A,B");
        face->ValueList = QStringLiteral("1,2,3");
        face->StartPage = startPage;
        face->ApplyParams();
        face->show();
        return face;
    }
};

void HisCondTest::init()
{
    FilterWindowTest::init();
    // A default of two issues makes rows 0 and 1 kDraw1 and kDraw2 in every test that does not
    // change it.
    SysDefaultIssues = 2;
    UseIni(m_folders->ProgramFile(QStringLiteral("vqm.ini")));
}

void HisCondTest::defaultRangeClippedToOldest_data()
{
    QTest::addColumn<int>("defaultIssues");
    QTest::addColumn<QString>("min");
    QTest::addColumn<int>("rows");
    QTest::newRow("two issues") << 2 << QStringLiteral("2003150") << 2;
    // Ten issues reach past the oldest drawn issue, so the range stops at 2003149 with all three
    // draws.
    QTest::newRow("past the oldest") << 10 << QStringLiteral("2003149") << 3;
}

void HisCondTest::defaultRangeClippedToOldest()
{
    QFETCH(int, defaultIssues);
    QFETCH(QString, min);
    QFETCH(int, rows);
    SysDefaultIssues = defaultIssues;
    TfrmHisCondFace face;
    face.show();
    // The issue before the current one, back over the default number of issues; "刷新" ran once.
    QCOMPARE(Child<QComboBox>(&face, "cbxIssueMax")->currentText(), QStringLiteral("2004001"));
    QCOMPARE(Child<QComboBox>(&face, "cbxIssueMin")->currentText(), min);
    // The tree and the Draws member both hold one entry for each drawn issue in the default range.
    QCOMPARE(Child<QTreeWidget>(&face, "lvwRec")->topLevelItemCount(), rows);
    QCOMPARE(face.Draws.size(), rows);
}

void HisCondTest::refreshListsDrawnIssuesOnly()
{
    TfrmHisCondFace face;
    face.show();
    Child<QComboBox>(&face, "cbxIssueMin")->setCurrentText(QStringLiteral("2003149"));
    // The range runs up to 2099002, but only the three drawn issues become rows, all unchecked.
    Child<QComboBox>(&face, "cbxIssueMax")->setCurrentText(QStringLiteral("2099002"));
    Child<QPushButton>(&face, "btnQuery")->click();
    auto *list = Child<QTreeWidget>(&face, "lvwRec");
    QCOMPARE(list->topLevelItemCount(), 3);
    const QStringList issues = {"2004001", "2003150", "2003149"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(list->topLevelItem(i)->text(1), issues[i]);
        QCOMPARE(list->topLevelItem(i)->checkState(0), Qt::Unchecked);
    }
    QCOMPARE(list->topLevelItem(0)->text(2), kDraw1);
    // The check buttons act on the page shown.
    Child<QPushButton>(&face, "btnCheckAll")->click();
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // All three rows checked, row 1 unchecked, then everything inverted, which leaves only row 1,
    // the issue 2003150.
    Child<QPushButton>(&face, "btnRevCheck")->click();
    QString picked;
    face.GetSelection(picked);
    QCOMPARE(picked, kDraw2);
    Child<QPushButton>(&face, "btnUnCheckAll")->click();
    face.GetSelection(picked);
    // After btnUnCheckAll nothing is selected, so the selection is empty.
    QCOMPARE(picked, QString());
}

void HisCondTest::faceGeneratesOnEachPageInDrawOrder()
{
    TFakeHisCond fake;
    auto face = Face(&fake);
    CheckRows(face.get(), {0, 1});
    // "固定位置": positions 1 and 3.
    auto *positions = Child<QListWidget>(Child<QWidget>(face.get(), "ShotCount21"), "chkValue");
    QCOMPARE(positions->count(), 7);
    positions->item(0)->setCheckState(Qt::Checked);
    positions->item(2)->setCheckState(Qt::Checked);
    // Each generation asks once for each checked draw, newest first. Positions 1 and 3 give the
    // mask YnYnnnn.
    Generate(face.get());
    // "连续组合": runs of 2 among 7.
    auto *pages = Child<QTabWidget>(face.get(), "cxPageControl1");
    pages->setCurrentIndex(1);
    // Index 1 of the count box means runs of 2, passed as "2/7".
    Child<QComboBox>(face.get(), "cbxRedCount")->setCurrentIndex(1);
    Generate(face.get());
    // "类型组合": the selected type, then all; values 1 and 3.
    pages->setCurrentIndex(2);
    auto *values = Child<QListWidget>(pages->widget(2), "chkValue");
    values->item(0)->setCheckState(Qt::Checked);
    values->item(2)->setCheckState(Qt::Checked);
    Child<QComboBox>(face.get(), "RzComboBox1")->setCurrentIndex(1);
    // Index 1 of the type box is "B"; values 1 and 3 of "1,2,3" give YnY.
    Generate(face.get());
    Child<QCheckBox>(face.get(), "RzCheckBox1")->setChecked(true);
    // RzCheckBox1 asks for all types at once, passed as "A,B".
    Generate(face.get());
    const QStringList expected = {
        "hit:" + kDraw1 + ":YnYnnnn", "hit:" + kDraw2 + ":YnYnnnn",
        "group:" + kDraw1 + ":2/7",   "group:" + kDraw2 + ":2/7",
        "type:" + kDraw1 + ":B:YnY",  "type:" + kDraw2 + ":B:YnY",
        "type:" + kDraw1 + ":A,B:YnY", "type:" + kDraw2 + ":A,B:YnY",
    };
    QCOMPARE(fake.Calls, expected);
    // Results equals Calls because the fake returns each call's text and all eight lines differ.
    QCOMPARE(Results(face.get()), expected);
    QVERIFY(m_boxes->Messages().isEmpty());
}

void HisCondTest::warningsForNoPickAndEmptyResult()
{
    TFakeHisCond fake;
    auto face = Face(&fake);
    Generate(face.get());
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，请至少选择一期开奖号码！"));
    // With no draw checked, generation warns before asking the fake anything.
    QVERIFY(fake.Calls.isEmpty());
    Child<QPushButton>(face.get(), "btnOK")->click();
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，生成的过滤条件为空！"));
    QVERIFY(face->isVisible());
    // An empty result list refuses OK: the window stays open and the dialog result stays 0.
    QCOMPARE(face->result(), 0);
    m_boxes->Clear();
}

void HisCondTest::okRemovesRepeatsAndCancelReturnsEmpty()
{
    TFakeHisCond fake;
    const auto run = [&](bool deleteRepeats, const char *closer) {
        // Scheduled before ShowHisCondForm, which blocks until the inspection closes the modal
        // window.
        QTimer::singleShot(0, [deleteRepeats, closer] {
            QWidget *w = QApplication::activeModalWidget();
            QVERIFY(w);
            CheckRows(w, {0});
            Child<QCheckBox>(w, "chkIsDelRepeatFlt")->setChecked(deleteRepeats);
            Generate(w);
            // Generating twice for the same draw gives the same line twice, so repeat removal has
            // something to remove.
            Generate(w);
            Child<QPushButton>(w, closer)->click();
        });
        // Starts as "stale" to show that the call always overwrites the result, even on Cancel.
        QString result = QStringLiteral("stale");
        ShowHisCondForm(&TfrmHisCondFace::CreateWindow, &fake, QString(), result, 0, QStringLiteral("1"),
                        QStringLiteral("A"), 0);
        return result;
    };
    // The temporary window is destroyed at the end of this statement, after its default checkbox
    // state has been read.
    QVERIFY(Child<QCheckBox>(Face(&fake).get(), "chkIsDelRepeatFlt")->isChecked()); // the default
    const QString line = "hit:" + kDraw1 + ":nnnnnnn";
    // No position is ticked on the default page, so the mask is all n. Each returned line ends
    // with CRLF.
    QCOMPARE(run(true, "btnOK"), line + "\r\n");
    QCOMPARE(run(false, "btnOK"), line + "\r\n" + line + "\r\n");
    QCOMPARE(run(true, "btnCancel"), QString());
}

void HisCondTest::abortKeepsEarlierLinesWithoutSecondWarning()
{
    // The window refuses on the second draw with its own message: no second warning.
    TFakeHisCond aborting;
    aborting.FailAt = 2;
    aborting.How = TFakeHisCond::Fail::Abort;
    auto face = Face(&aborting);
    CheckRows(face.get(), {0, 1});
    Generate(face.get());
    // Only kDraw1's line is kept: the second call, for kDraw2, aborted.
    QCOMPARE(Results(face.get()), QStringList{"hit:" + kDraw1 + ":nnnnnnn"});
    QCOMPARE(m_boxes->Texts(), QStringLiteral("本条件不支持该生成方式！"));

    // Any other error gets the format warning; the lines before it stay too.
    m_boxes->Clear();
    TFakeHisCond failing;
    failing.FailAt = 2;
    failing.How = TFakeHisCond::Fail::Error;
    // Reassigning destroys the first window before the second one is made.
    face = Face(&failing);
    CheckRows(face.get(), {0, 1});
    Generate(face.get());
    QCOMPARE(Results(face.get()), QStringList{"hit:" + kDraw1 + ":nnnnnnn"});
    QCOMPARE(m_boxes->Texts(), QStringLiteral("可能存在不符合格式的开奖数据,请检查!"));

    // The position generator ends quietly, keeping what it has.
    m_boxes->Clear();
    failing.Calls.clear();
    // Calls are cleared so the count starts again; the third call is the first one for kDraw2.
    failing.FailAt = 3;
    Tfrmhiscondface2 face2;
    face2.HisCond = &failing;
    face2.TypeList = QStringLiteral("A");
    face2.ApplyParams();
    face2.show();
    CheckRows(&face2, {0, 1});
    Child<QComboBox>(&face2, "cbxRedType")->setCurrentIndex(1);
    Child<QComboBox>(&face2, "cbxRedCount")->setCurrentIndex(5); // runs of 6: two masks per draw
    Generate(&face2);
    // Runs of 6 among 7 positions give 7 − 6 + 1 = 2 masks per draw. Calls 1 and 2 cover kDraw1,
    // and call 3 fails, so only kDraw1's two lines remain.
    QCOMPARE(Results(&face2), (QStringList{"pos:" + kDraw1 + ":A:YYYYYYn", "pos:" + kDraw1 + ":A:nYYYYYY"}));
    QVERIFY(m_boxes->Messages().isEmpty());
}

void HisCondTest::applyParamsAndBadStartPage()
{
    TFakeHisCond fake;
    // Start page 2 opens the type-combination tab.
    auto face = Face(&fake, 2);
    auto *types = Child<QComboBox>(face.get(), "RzComboBox1");
    QCOMPARE(types->count(), 2);
    QCOMPARE(types->currentText(), QStringLiteral("A"));
    auto *pages = Child<QTabWidget>(face.get(), "cxPageControl1");
    QCOMPARE(pages->currentIndex(), 2);
    QCOMPARE(Child<QListWidget>(pages->widget(2), "chkValue")->count(), 3);
    QVERIFY(m_boxes->Messages().isEmpty());

    // Applied again: the lists are replaced, not added to.
    face->TypeList = QStringLiteral("X");
    face->ValueList = QString();
    face->StartPage = 7;
    face->ApplyParams();
    QCOMPARE(types->count(), 1);
    QCOMPARE(Child<QListWidget>(pages->widget(2), "chkValue")->count(), 0);
    // Start page 7 is past the last tab, so ApplyParams warns. The lists are still rebuilt from
    // "X" and an empty value list.
    QCOMPARE(m_boxes->LastText(), QStringLiteral("类型组合条件传入错误!"));
    m_boxes->Clear();
}

void HisCondTest::face2MasksPerDraw()
{
    TFakeHisCond fake;
    Tfrmhiscondface2 face2;
    face2.HisCond = &fake;
    face2.TypeList = QStringLiteral("A,B");
    face2.ApplyParams();
    face2.show();
    CheckRows(&face2, {0, 1});
    auto *kind = Child<QComboBox>(&face2, "cbxRedType");
    auto *count = Child<QComboBox>(&face2, "cbxRedCount");
    // "自由组合" of 2: 21 questions per draw, in enumerator order.
    kind->setCurrentIndex(2);
    count->setCurrentIndex(1);
    Generate(&face2);
    // Choosing 2 of 7 positions gives 21 masks per draw, so two draws give 42 calls.
    QCOMPARE(fake.Calls.size(), 42);
    QCOMPARE(fake.Calls.first(), "pos:" + kDraw1 + ":A:YYnnnnn");
    // Index 20 is kDraw1's last mask, and index 21 starts over with kDraw2.
    QCOMPARE(fake.Calls[20], "pos:" + kDraw1 + ":A:nnnnnYY");
    QCOMPARE(fake.Calls[21], "pos:" + kDraw2 + ":A:YYnnnnn");
    // "连续组合" of 7: once per draw, all types.
    fake.Calls.clear();
    kind->setCurrentIndex(1);
    count->setCurrentIndex(6);
    Child<QCheckBox>(&face2, "RzCheckBox1")->setChecked(true);
    Generate(&face2);
    QCOMPARE(fake.Calls, (QStringList{"pos:" + kDraw1 + ":A,B:YYYYYYY", "pos:" + kDraw2 + ":A,B:YYYYYYY"}));
    // "固定位置": the checked boxes.
    fake.Calls.clear();
    kind->setCurrentIndex(0);
    const QList<QCheckBox *> bits = Child<QGroupBox>(&face2, "chkgrpBit")->findChildren<QCheckBox *>();
    QCOMPARE(bits.size(), 7);
    bits[1]->setChecked(true);
    // RzCheckBox1 is still ticked from the run before, so this call also asks for all types.
    Generate(&face2);
    QCOMPARE(fake.Calls, (QStringList{"pos:" + kDraw1 + ":A,B:nYnnnnn", "pos:" + kDraw2 + ":A,B:nYnnnnn"}));
    // The result list was never cleared, so 42 + 2 + 2 lines add up to 46.
    QCOMPARE(Results(&face2).size(), 42 + 2 + 2);
}

void HisCondTest::disCombPositionalLines()
{
    TfmHisCondDisComb form;
    // Param is the prefix written at the start of every generated line.
    form.Param = QStringLiteral("D|");
    form.show();
    CheckRows(&form, {0, 1});
    // Runs of 2 in a game of 7: six lines per draw, in draw order.
    Child<QTabWidget>(&form, "cxPageControl1")->setCurrentIndex(1);
    Child<QComboBox>(&form, "cbxRedCount")->setCurrentIndex(1);
    Generate(&form);
    QStringList lines = Results(&form);
    // Runs of 2 in 7 positions give 6 lines per draw; positions outside the run are shown as **.
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[0], QStringLiteral("D|03 07 ** ** ** ** **"));
    QCOMPARE(lines[5], QStringLiteral("D|** ** ** ** ** 28 29"));
    QCOMPARE(lines[6], QStringLiteral("D|01 05 ** ** ** ** **"));
    // Fixed positions 1 and 3 with the units digit.
    Child<QPushButton>(&form, "btnClearFlt")->click();
    Child<QTabWidget>(&form, "cxPageControl1")->setCurrentIndex(0);
    auto *positions = Child<QListWidget>(Child<QWidget>(&form, "ShotCount21"), "chkValue");
    positions->item(0)->setCheckState(Qt::Checked);
    positions->item(2)->setCheckState(Qt::Checked);
    for (QRadioButton *b : Child<QGroupBox>(&form, "Codemw")->findChildren<QRadioButton *>())
        if (b->text() == QStringLiteral("个位"))
            b->setChecked(true);
    Generate(&form);
    // With the units digit, kDraw1's positions 1 and 3 (03, 12) become *3 and *2, and kDraw2's
    // (01, 09) become *1 and *9.
    QCOMPARE(Results(&form), (QStringList{"D|*3 ** *2 ** ** ** **", "D|*1 ** *9 ** ** ** **"}));

    // Through the entry routine: the prefix and the lines come back.
    QTimer::singleShot(0, [] {
        QWidget *w = QApplication::activeModalWidget();
        QVERIFY(w);
        CheckRows(w, {1});
        // lblAllSel ticks every position, so the line is the whole draw of row 1 (kDraw2) after
        // the "K|" prefix.
        Child<QPushButton>(Child<QWidget>(w, "ShotCount21"), "lblAllSel")->click();
        Generate(w);
        Child<QPushButton>(w, "btnOK")->click();
    });
    QString result;
    ShowHisCondGroupForm(&TfmHisCondDisComb::CreateWindow, QStringLiteral("K|"), 0, result);
    QCOMPARE(result, "K|" + kDraw2 + "\r\n");
}

void HisCondTest::importKeepsSingleBetsAndPicksChecked()
{
    const QString file = m_folders->ProgramFile(QStringLiteral("bets.txt"));
    FileIO::WriteTextGbk(file, QStringLiteral("01 02 03 04 05 06 07\r\n01 02 03 04 05 06 07 + 08\r\n"
                                                 "01 02 03\r\n24 25 26 27 28 29 30\r\n"));
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) { return file; });
    TFakeHisCond fake;
    auto face = Face(&fake);
    Child<QTabWidget>(face.get(), "pageChip")->setCurrentIndex(1);
    Child<QPushButton>(face.get(), "btnLoadChip")->click();
    auto *list = Child<QListWidget>(face.get(), "lstChip");
    // Of the four lines only the two plain seven-number bets are added.
    QCOMPARE(list->count(), 2);
    QCOMPARE(m_boxes->LastText(), QStringLiteral("文件导入完毕，本次共导入合法单式结果 2 条！"));
    QCOMPARE(Child<QLabel>(face.get(), "lblChipListInfo")->text(), QStringLiteral("0/2"));
    // A second import asks whether to clear first (No keeps the entries).
    m_boxes->QueueAnswer(IDNO);
    Child<QPushButton>(face.get(), "btnLoadChip")->click();
    QCOMPARE(list->count(), 4);
    // Message 1 follows the first import's completion message, so this second import asked the
    // clear question before adding.
    QCOMPARE(m_boxes->Messages()[1].text, QStringLiteral("导入文件前需要先清空原有数据吗？"));

    list->item(3)->setCheckState(Qt::Checked);
    Generate(face.get());
    // Generation on the imported-bets page uses only checked entries, so the one call carries the
    // second copy of the last bet.
    QCOMPARE(fake.Calls, QStringList{"hit:24 25 26 27 28 29 30:nnnnnnn"});

    // A file of only unusable lines adds nothing.
    FileIO::WriteTextGbk(file, QStringLiteral("01 02 03 04 05 06 07 08\r\n"));
    Child<QPushButton>(face.get(), "btnLoadChip")->click();
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，要导入的文件中没有任何合法的单式结果！"));
    // A file with no usable line leaves the four entries in place.
    QCOMPARE(list->count(), 4);
    m_boxes->Clear();
}

QTEST_MAIN(HisCondTest)
#include "HisCondTest.moc"
