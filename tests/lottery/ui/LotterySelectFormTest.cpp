// The lottery selector and the lottery editor, driven through their controls on a fixture draw
// database.
#include "AppGlobals.h"
#include "EditLotForm.h"
#include "FixtureDatabase.h"
#include "LotterySelectForm.h"
#include "ModalDialogs.h"
#include "TestSupport.h"
#include "UserLottery.h"
#include "dmLottery.h"
#include "unt_IniFile.h"
#include "Session.h"
#include "ShotQuery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The tree as "area: lottery, lottery" lines.
QStringList TreeText(const QTreeWidget *tree)
{
    QStringList out;
    // Only two levels are read: each top-level item is taken as an area and its direct children as
    // its lotteries, so an area with no children yields "area: " and deeper nodes never appear.
    for (int a = 0; a < tree->topLevelItemCount(); ++a) {
        const QTreeWidgetItem *area = tree->topLevelItem(a);
        QStringList lotteries;
        for (int l = 0; l < area->childCount(); ++l)
            lotteries << area->child(l)->text(0);
        out << area->text(0) + QStringLiteral(": ") + lotteries.join(QStringLiteral(", "));
    }
    return out;
}

// findItems searches the whole tree with an exact match, so an area and a lottery of the same text
// both match and only the first found is returned; a missing text gives nullptr, which callers
// pass straight on to the tree.
QTreeWidgetItem *FindNode(const QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A cell without an item reads as an empty string, so the list always has columnCount entries and
// compares position by position with the expected row.
QStringList Row(const QTableWidget *grid, int row)
{
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        out << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, calling init before and cleanup after every one; a
// slot ending in _data supplies the rows its namesake runs once per row.
class LotterySelectFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts from a fresh fixture database, a reset session whose current lottery is 1,
    // and program settings read from a removed ini file, so no quick-menu entries or other
    // settings carry over.
    void init();
    // The final check makes every test read and Clear the message boxes it caused; an unexpected
    // or unchecked box fails the test here.
    void cleanup();

    // Selector.
    void showsTheAreasAndTheCurrentLotteryWithItsGrades();
    void clickingAnAreaShowsItsFirstLottery();
    void okNeedsALotteryNode();
    void builtInLotteriesRefuseEditAndDelete_data();
    void builtInLotteriesRefuseEditAndDelete();
    void aNewLotteryIsSelectedButNotYetCurrent();
    void cancellingAnUnsavedNewLotteryKeepsTheCurrentLottery();
    void editingAUserLotteryShowsItsNewName();
    void deleteAsksThenRemovesTheLotteryAndItsIdIsNotReused();
    void aFailedDeletionIsReported();
    void theCurrentLotteryCannotBeDeleted();
    void quickMenuWritesTheSelectedLottery();

    // Editor.
    void editorStartsWithTheDefaultsAndFollowsTheSpecialNumber();
    void aNewLotteryGetsTheFirstUserIdsAndASecondSaveUpdatesIt();
    void editorShowsASavedLottery();
    void lotteryNamesAreChecked_data();
    void lotteryNamesAreChecked();
    void typedRulesAreWrittenAsShown();
    void gradesAreRewrittenAndDeleted();
    void gradesFollowTheSpecialNumberWhenTheLotteryIsSaved();
    void everyRuleIsShownAsThePrizeQueryPaysIt_data();
    void everyRuleIsShownAsThePrizeQueryPaysIt();
    void numbersTheBoxesDoNotOfferAreKept();
    void aPrizeMustBeAnInteger_data();
    void aPrizeMustBeAnInteger();

private:
    template <typename T>
    static T *Child(QWidget *w, const char *name)
    {
        // Object names are given as Latin-1 literals here; the widgets' own names are ASCII.
        return ChildOf<T>(w, QString::fromLatin1(name));
    }
    // QAbstractButton::click does nothing on a disabled button, so a click on a disabled control
    // is silently lost rather than failing.
    static void Click(QWidget *w, const char *button) { Child<QAbstractButton>(w, button)->click(); }
    // A real click on a tree node, as the user makes it.
    static void ClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
    {
        // The node is scrolled into view first so that its visual rectangle lies inside the
        // viewport; the click goes to the viewport because item views take their mouse events
        // there.
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }
    std::unique_ptr<TfrmLotterySelect> NewSelector()
    {
        // The form is shown but not exec'd, so the test keeps control and can check isVisible and
        // result after OK or Cancel; the pointer destroys it when the test returns.
        auto w = std::make_unique<TfrmLotterySelect>();
        w->show();
        return w;
    }
    std::unique_ptr<TfrmEditLot> NewEditor(int lotteryId)
    {
        // The lottery is loaded before the form is shown; -1 opens an empty editor whose LotteryID
        // stays -1 until the first save.
        auto w = std::make_unique<TfrmEditLot>();
        w->LoadLottery(lotteryId);
        w->show();
        return w;
    }
    // The built-in content without the fixture's lotteries.
    void UseBuiltInDatabaseOnly()
    {
        // The global pointer is cleared before the object it points at is destroyed, and the file
        // is removed only while no handle holds it; the new database is created and the global set
        // again last, so with no user lotteries the first new ids are 100001 and 1001.
        dmLottery = nullptr;
        m_db.reset();
        QFile::remove(TdmLottery::DatabaseFileName());
        CreateDatabaseWithoutHistory();
        m_db = std::make_unique<TdmLottery>();
        dmLottery = m_db.get();
    }
    // The query's single value is returned, or -1 when it yields none, so a check for 0 is not met
    // by a missing row; it is also used for plain column values such as TypeID and ResultID.
    int Count(const QString &sql, const QVariantList &params = {}) { return m_db->QueryInt(sql, -1, params); }
    // "1-36 7+7+1": the range, the numbers a bet, the base and special numbers a draw.
    QString RuleText(int ruleId)
    {
        // The string is built by SQLite's || operator in the query itself; a RuleID with no row
        // gives an empty QString.
        return m_db->QueryStr(QStringLiteral("SELECT CodeMin || '-' || CodeMax || ' ' || CodeCount || '+' || KjBaseCodeCount "
                                             "|| '+' || KjSpecCodeCount FROM LotteryRule WHERE RuleID = ?"),
                              QString(), {ruleId});
    }
    // Every message box shown since the last Clear, joined with '|', as in "真的要删除该玩法吗？|删除玩法成功!".
    QString Texts() const { return m_boxes.Texts(); }
    // The rule rows as the user reads them: "命中5 特码不限，或者命中3 不中特码".
    static QString ShownRule(QWidget *e)
    {
        QStringList ways;
        // The loop's condition declares the spin box, so it stops at the first missing number:
        // rows must be numbered 1, 2, 3 without gaps, and an editor with no rows gives an empty
        // string.
        for (int n = 1; auto *hits = e->findChild<QSpinBox *>(QStringLiteral("edtShot%1").arg(n)); ++n) {
            const QString label = ChildOf<QLabel>(e, QStringLiteral("lblShot%1").arg(n))->text();
            const QString tm = ChildOf<QComboBox>(e, QStringLiteral("cbxShotTM%1").arg(n))->currentText();
            ways << label + QString::number(hits->value()) + u' ' + tm;
        }
        return ways.join(QStringLiteral("，"));
    }
    // The bets ("hits+special") the rule rows win, read as they say it; a lottery without a special
    // number never draws one.
    static QStringList PaidAsShown(QWidget *e, int perBet, bool special)
    {
        QStringList out;
        // Every pair of hits from 0 to perBet and special missed or hit is tried; a row wins it
        // when its count equals the hits and its choice is 特码不限 or matches the hit. With rows "5
        // 特码不限" and "3 不中特码", perBet 6 and a special number, the result is 5+0, 5+1, 3+0; without
        // one, every "+1" pair is dropped.
        for (int hits = 0; hits <= perBet; ++hits)
            for (bool hit : {false, true}) {
                bool won = false;
                for (int n = 1; auto *way = e->findChild<QSpinBox *>(QStringLiteral("edtShot%1").arg(n)); ++n) {
                    const QString tm = ChildOf<QComboBox>(e, QStringLiteral("cbxShotTM%1").arg(n))->currentText();
                    won = won || (way->value() == hits && (tm == u"特码不限" || (tm == u"命中特码") == hit));
                }
                if (won && (special || !hit))
                    out << QStringLiteral("%1+%2").arg(hits).arg(hit);
            }
        return out;
    }
    // The bets the prize query pays grade 1 of the lottery for, as it reads the grades.
    QStringList PaidByQuery(int lotteryId, int perBet, bool special)
    {
        TArrWinMod grades;
        // A failed load returns a non-empty marker, so it never equals the empty list of a grade
        // that pays nothing.
        if (!TShotQuery::LoadGrades(*m_db, lotteryId, grades))
            return {QStringLiteral("no grades")};
        for (TWinMod &g : grades)
            g.Selected = g.GradeID == 1;
        const TPrizeGrades table(grades, special);
        QStringList out;
        for (int hits = 0; hits <= perBet; ++hits)
            for (bool hit : {false, true})
                if ((special || !hit) && table.GradeOf(hits, hit) >= 0)
                    out << QStringLiteral("%1+%2").arg(hits).arg(hit);
        return out;
    }

    // These scoped objects are undone when the test object is destroyed; m_db, declared last, is
    // destroyed first.
    ScopedUserFolders m_user;
    ScopedProgramDir m_dir;
    ScopedCommonDataDir m_common;
    // Replaces message boxes: it records each one, with its kind and buttons, and answers from
    // QueueAnswer.
    ScopedMessageBoxes m_boxes;
    std::unique_ptr<TdmLottery> m_db;
};

void LotterySelectFormTest::init()
{
    QString error;
    // The helper reports failure through error; an empty string means the database is ready and
    // dmLottery points at it.
    m_db = UseFixtureDatabase(error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ResetAppSession();
    // Lottery 1 (七乐彩) becomes the session's current lottery, which the selector opens on.
    LoadCurLottery(*dmLottery, AppSession(), 1);
    QFile::remove(m_dir.IniFile());
    LoadProgramSettings();
    m_boxes.Clear();
}

void LotterySelectFormTest::cleanup()
{
    // Settings are freed and the global pointer cleared before the database object goes, so
    // nothing refers to a destroyed database.
    FreeProgramSettings();
    dmLottery = nullptr;
    m_db.reset();
    ResetAppSession();
    QCOMPARE(Texts(), QString());
}

// ---------------------------------------------------------------- selector

void LotterySelectFormTest::showsTheAreasAndTheCurrentLotteryWithItsGrades()
{
    auto w = NewSelector();
    QCOMPARE(w->windowTitle(), QStringLiteral("选择彩票类型"));
    // The selector starts as cancelled and stays so until OK accepts a lottery node.
    QVERIFY(w->Cancelled());
    auto *tree = Child<QTreeWidget>(w.get(), "tvwLottery");
    // Areas list their lotteries by name; only the current lottery's area starts expanded, as the
    // next checks show.
    QCOMPARE(TreeText(tree), (QStringList{"全国: 22选5, 七乐彩, 双色球", "自定义玩法: O'Lotto"}));
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("七乐彩"));
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    QVERIFY(!tree->topLevelItem(1)->isExpanded());
    // The selected id follows the current node, here the session's lottery 1.
    QCOMPARE(w->SelectedLotteryID(), 1);

    const struct {
        const char *edit;
        const char *text;
    } details[] = {{"edtLtName", "七乐彩"}, {"edtArea", "全国"},     {"edtCodeMin", "1"},
                   {"edtCodeMax", "30"},    {"edtCodeCount", "7"}, {"edtKjCodeCount", "7+1"}};
    for (const auto &d : details)
        QCOMPARE(Child<QLineEdit>(w.get(), d.edit)->text(), QString::fromUtf8(d.text));
    QVERIFY(Child<QCheckBox>(w.get(), "chkHaveSpecCode")->isChecked());

    auto *grid = Child<QTableWidget>(w.get(), "dbgLotRule");
    QStringList headers;
    for (int c = 0; c < grid->columnCount(); ++c)
        headers << grid->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"等级", "等级名称", "中奖规则", "奖金说明"}));
    // Lottery 1 has seven grades; row 3 is grade 4, whose rule names the special number.
    QCOMPARE(grid->rowCount(), 7);
    QCOMPARE(Row(grid, 0), (QStringList{"1", "一等奖", "选中7个基本号码", "浮动奖金"}));
    QCOMPARE(Row(grid, 3), (QStringList{"4", "四等奖", "选中5个基本号码及特别号码", "固定奖金200元"}));
}

void LotterySelectFormTest::clickingAnAreaShowsItsFirstLottery()
{
    auto w = NewSelector();
    auto *tree = Child<QTreeWidget>(w.get(), "tvwLottery");
    // Clicking the area node itself moves the current node to that area's first lottery and
    // expands the area.
    ClickNode(tree, FindNode(tree, QStringLiteral("自定义玩法")));
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("O'Lotto"));
    QVERIFY(tree->topLevelItem(1)->isExpanded());
    QCOMPARE(w->SelectedLotteryID(), 100001);
    QCOMPARE(Child<QLineEdit>(w.get(), "edtArea")->text(), QStringLiteral("自定义玩法"));
    QCOMPARE(Child<QLineEdit>(w.get(), "edtCodeMax")->text(), QStringLiteral("35"));
    // O'Lotto, id 100001, has a rule but no grade set, so the grade grid is empty.
    QCOMPARE(Child<QTableWidget>(w.get(), "dbgLotRule")->rowCount(), 0); // no grade set

    ClickNode(tree, FindNode(tree, QStringLiteral("双色球")));
    // 双色球 draws six numbers and no special one, so the box is unticked.
    QCOMPARE(Child<QLineEdit>(w.get(), "edtKjCodeCount")->text(), QStringLiteral("6+0"));
    QVERIFY(!Child<QCheckBox>(w.get(), "chkHaveSpecCode")->isChecked());

    // Collapsing everything keeps the lottery chosen.
    Click(w.get(), "btnCollapse");
    QVERIFY(!tree->topLevelItem(0)->isExpanded());
    // Collapsing hides the current node but the selected id stays that of 双色球, 4.
    QCOMPARE(w->SelectedLotteryID(), 4);
    Click(w.get(), "btnExpand");
    QVERIFY(tree->topLevelItem(0)->isExpanded() && tree->topLevelItem(1)->isExpanded());
}

void LotterySelectFormTest::okNeedsALotteryNode()
{
    auto w = NewSelector();
    auto *tree = Child<QTreeWidget>(w.get(), "tvwLottery");
    // An area node is current: OK warns, keeps the form open and leaves it cancelled.
    tree->setCurrentItem(tree->topLevelItem(0));
    Click(w.get(), "btnOK");
    QCOMPARE(Texts(), QStringLiteral("对不起，请正确选择彩票类型！"));
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
    QVERIFY(w->isVisible());
    QVERIFY(w->Cancelled());
    m_boxes.Clear();

    // With no selected node a different warning is shown.
    tree->clearSelection();
    Click(w.get(), "btnOK");
    QCOMPARE(Texts(), QStringLiteral("对不起，请选择彩票类型！"));
    QVERIFY(w->isVisible());
    m_boxes.Clear();

    tree->setCurrentItem(FindNode(tree, QStringLiteral("22选5")));
    Click(w.get(), "btnOK");
    // A lottery node closes the form as accepted and clears Cancelled.
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QVERIFY(!w->Cancelled());
    QCOMPARE(w->SelectedLotteryID(), 2);
    // The choice is the opener's to take.
    QCOMPARE(AppSession().Lottery.LotteryID, 1);

    auto again = NewSelector();
    // Cancel closes the dialog as rejected and leaves Cancelled set.
    Click(again.get(), "btnCancel");
    QVERIFY(again->Cancelled());
    QCOMPARE(again->result(), int(QDialog::Rejected));
}

void LotterySelectFormTest::builtInLotteriesRefuseEditAndDelete_data()
{
    // The button's object name, the node to select and the message expected; area nodes are
    // refused with the same text as built-in lotteries.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("text");
    const QString noEdit = QStringLiteral("对不起，您不能编辑该玩法，只有自定义的玩法才可以编辑。");
    const QString noDelete = QStringLiteral("对不起，您不能删除系统预留玩法，只有自定义的玩法才可以删除。");
    QTest::newRow("edit a lottery") << "btnEdit" << QStringLiteral("22选5") << noEdit;
    QTest::newRow("edit an area") << "btnEdit" << QStringLiteral("自定义玩法") << noEdit;
    QTest::newRow("delete a lottery") << "btnDelete" << QStringLiteral("七乐彩") << noDelete;
    QTest::newRow("delete an area") << "btnDelete" << QStringLiteral("全国") << noDelete;
}

void LotterySelectFormTest::builtInLotteriesRefuseEditAndDelete()
{
    QFETCH(QString, button);
    QFETCH(QString, node);
    QFETCH(QString, text);
    auto w = NewSelector();
    auto *tree = Child<QTreeWidget>(w.get(), "tvwLottery");
    // An editor that opens all the same is closed and noted; the watch ends with the test.
    bool editorOpened = false;
    QTimer watch;
    // An editor opened modally would block click() in its own event loop; the timer still fires
    // there, so it records the editor and rejects it instead of hanging the test.
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&] {
        if (auto *e = qobject_cast<TfrmEditLot *>(QApplication::activeModalWidget())) {
            editorOpened = true;
            e->reject();
        }
    });
    watch.start();
    // The node's text is found with FindNode; every row names a node of the fixture tree.
    tree->setCurrentItem(FindNode(tree, node));
    Child<QPushButton>(w.get(), qPrintable(button))->click();
    QCOMPARE(Texts(), text);
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Information);
    QVERIFY(!editorOpened);
    // The fixture holds five lotteries, and a refused action leaves them all.
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryInfo")), 5);
    m_boxes.Clear();

    // Without a selected node nothing happens.
    tree->clearSelection();
    Child<QPushButton>(w.get(), qPrintable(button))->click();
    QCOMPARE(Texts(), QString());
}

void LotterySelectFormTest::aNewLotteryIsSelectedButNotYetCurrent()
{
    auto w = NewSelector();
    WhenModal<TfrmEditLot>([](TfrmEditLot *e) {
        // The lambda drives the editor btnAdd opens: name it, save, then close it, returning to
        // the selector.
        Child<QLineEdit>(e, "edtLotName")->setText(QStringLiteral("新玩法"));
        Click(e, "btnSave");
        Click(e, "btnClose");
    });
    Click(w.get(), "btnAdd");
    QCOMPARE(Texts(), QStringLiteral("保存成功!"));
    m_boxes.Clear();

    auto *tree = Child<QTreeWidget>(w.get(), "tvwLottery");
    // The new lottery joins the user's area and becomes the current node.
    QCOMPARE(TreeText(tree), (QStringList{"全国: 22选5, 七乐彩, 双色球", "自定义玩法: O'Lotto, 新玩法"}));
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("新玩法"));
    // Its id follows the fixture's 100001; its largest number is the editor's default of 21.
    QCOMPARE(w->SelectedLotteryID(), 100002);
    QCOMPARE(Child<QLineEdit>(w.get(), "edtCodeMax")->text(), QStringLiteral("21"));
    // The session still holds lottery 1: the selector only reports the new choice.
    QCOMPARE(AppSession().Lottery.LotteryID, 1);
    QCOMPARE(AppSession().Lottery.LotteryName, QStringLiteral("七乐彩"));

    Click(w.get(), "btnOK");
    QVERIFY(!w->Cancelled());
    QCOMPARE(w->SelectedLotteryID(), 100002);
}

void LotterySelectFormTest::cancellingAnUnsavedNewLotteryKeepsTheCurrentLottery()
{
    auto w = NewSelector();
    WhenModal<TfrmEditLot>([](TfrmEditLot *e) { Click(e, "btnClose"); });
    Click(w.get(), "btnAdd");
    auto *tree = Child<QTreeWidget>(w.get(), "tvwLottery");
    // Closing the editor without a save leaves no node selected, an id of -1 and empty details,
    // while the session and the five lotteries stay as they were.
    QVERIFY(tree->selectedItems().isEmpty());
    QCOMPARE(w->SelectedLotteryID(), -1);
    QCOMPARE(Child<QLineEdit>(w.get(), "edtLtName")->text(), QString());
    Click(w.get(), "btnCancel");
    QVERIFY(w->Cancelled());
    QCOMPARE(AppSession().Lottery.LotteryID, 1);
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryInfo")), 5);
}

void LotterySelectFormTest::editingAUserLotteryShowsItsNewName()
{
    auto w = NewSelector();
    auto *tree = Child<QTreeWidget>(w.get(), "tvwLottery");
    tree->setCurrentItem(FindNode(tree, QStringLiteral("O'Lotto")));
    QString shownName;
    WhenModal<TfrmEditLot>([&](TfrmEditLot *e) {
        // The editor opens on the selected lottery's name; after the save the node shows the new
        // name and keeps id 100001.
        shownName = Child<QLineEdit>(e, "edtLotName")->text();
        Child<QLineEdit>(e, "edtLotName")->setText(QStringLiteral("P'Lotto"));
        Click(e, "btnSave");
        Click(e, "btnClose");
    });
    Click(w.get(), "btnEdit");
    QCOMPARE(shownName, QStringLiteral("O'Lotto"));
    QCOMPARE(Texts(), QStringLiteral("保存成功!"));
    m_boxes.Clear();
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("P'Lotto"));
    QCOMPARE(w->SelectedLotteryID(), 100001);
    QCOMPARE(m_db->GetLotteryName(100001), QStringLiteral("P'Lotto"));
}

void LotterySelectFormTest::deleteAsksThenRemovesTheLotteryAndItsIdIsNotReused()
{
    auto w = NewSelector();
    auto *tree = Child<QTreeWidget>(w.get(), "tvwLottery");
    tree->setCurrentItem(FindNode(tree, QStringLiteral("O'Lotto")));

    // The answer IDNO to the yes/no question leaves the lottery in place.
    m_boxes.QueueAnswer(IDNO);
    Click(w.get(), "btnDelete");
    QCOMPARE(Texts(), QStringLiteral("真的要删除该玩法吗？"));
    QCOMPARE(m_boxes.Messages().first().buttons, int(MB_YESNO));
    QCOMPARE(m_db->GetLotteryName(100001), QStringLiteral("O'Lotto"));
    m_boxes.Clear();

    m_boxes.QueueAnswer(IDYES);
    Click(w.get(), "btnDelete");
    // After IDYES the question and the success message both appear, in that order.
    QCOMPARE(Texts(), QStringLiteral("真的要删除该玩法吗？|删除玩法成功!"));
    m_boxes.Clear();
    // The lottery's area, info and rule rows all go.
    for (const char *sql : {"SELECT COUNT(*) FROM LotteryArea WHERE LotteryID = 100001",
                            "SELECT COUNT(*) FROM LotteryInfo WHERE LotteryID = 100001",
                            "SELECT COUNT(*) FROM LotteryRule WHERE RuleID = 1001"})
        QVERIFY2(Count(QString::fromLatin1(sql)) == 0, sql);
    // Its three draws stay in LotteryIssue.
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = 100001")), 3);
    // The user's area vanishes with its only lottery.
    QCOMPARE(TreeText(tree), (QStringList{"全国: 22选5, 七乐彩, 双色球"}));

    // The draws left behind do not pass to the next lottery of the user's own.
    WhenModal<TfrmEditLot>([](TfrmEditLot *e) {
        Child<QLineEdit>(e, "edtLotName")->setText(QStringLiteral("新玩法"));
        Click(e, "btnSave");
        Click(e, "btnClose");
    });
    Click(w.get(), "btnAdd");
    m_boxes.Clear();
    // The id 100001 is not given out again while draws with it remain; the next lottery gets
    // 100002.
    QCOMPARE(w->SelectedLotteryID(), 100002);
}

void LotterySelectFormTest::aFailedDeletionIsReported()
{
    // A TEMP trigger exists only on the connection that made it, so the abort reaches the form
    // only because its deletion runs on conShare; every delete from LotteryRule then fails.
    QVERIFY(m_db->conShare.ExecScript(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON LotteryRule "
                                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    auto w = NewSelector();
    auto *tree = Child<QTreeWidget>(w.get(), "tvwLottery");
    tree->setCurrentItem(FindNode(tree, QStringLiteral("O'Lotto")));
    Click(w.get(), "btnDelete");
    QCOMPARE(Texts(), QStringLiteral("真的要删除该玩法吗？|删除玩法失败!"));
    m_boxes.Clear();
    // Nothing of it went.
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryArea WHERE LotteryID = 100001")), 1);
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryRule WHERE RuleID = 1001")), 1);
    // The node stays in the tree after the failure.
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("O'Lotto"));
}

void LotterySelectFormTest::theCurrentLotteryCannotBeDeleted()
{
    // O'Lotto is made current, so the selector opens on it and Delete is refused with a warning.
    LoadCurLottery(*dmLottery, AppSession(), 100001);
    auto w = NewSelector();
    auto *tree = Child<QTreeWidget>(w.get(), "tvwLottery");
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("O'Lotto"));
    Click(w.get(), "btnDelete");
    QCOMPARE(Texts(), QStringLiteral("对不起，您不能删除当前正在使用的玩法，请先切换到其他玩法！"));
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
    m_boxes.Clear();
    QCOMPARE(m_db->GetLotteryName(100001), QStringLiteral("O'Lotto"));
}

void LotterySelectFormTest::quickMenuWritesTheSelectedLottery()
{
    auto w = NewSelector();
    auto *tree = Child<QTreeWidget>(w.get(), "tvwLottery");
    tree->setCurrentItem(FindNode(tree, QStringLiteral("O'Lotto")));
    // Each click writes the current lottery under 玩法切换 as name=id; two clicks give two keys, in
    // the order written.
    Click(w.get(), "btnQuickMenu");
    tree->setCurrentItem(FindNode(tree, QStringLiteral("七乐彩")));
    Click(w.get(), "btnQuickMenu");
    // Saved at once.
    TExtIniFile saved(m_dir.IniFile());
    QStringList keys;
    saved.ReadSection(QStringLiteral("玩法切换"), keys);
    QCOMPARE(keys, (QStringList{"O'Lotto", "七乐彩"}));
    QCOMPARE(saved.ReadInteger(QStringLiteral("玩法切换"), QStringLiteral("O'Lotto"), 0), 100001);
    QCOMPARE(saved.ReadInteger(QStringLiteral("玩法切换"), QStringLiteral("七乐彩"), 0), 1);
}

// ---------------------------------------------------------------- editor

void LotterySelectFormTest::editorStartsWithTheDefaultsAndFollowsTheSpecialNumber()
{
    // An editor for a new lottery starts with 福彩 chosen, numbers 1 to 21, six numbers a bet and
    // one grade named 一等奖 with a prize of 0.
    auto e = NewEditor(-1);
    QCOMPARE(e->windowTitle(), QStringLiteral("玩法编辑"));
    QCOMPARE(Child<QLabel>(e.get(), "lblHeading")->text(), QStringLiteral("编辑彩票玩法"));
    QVERIFY(Child<QRadioButton>(e.get(), "rdbFc")->isChecked());
    auto *minCode = Child<QComboBox>(e.get(), "cbxMinCode");
    // The smallest number is offered from 1 to 49.
    QCOMPARE(minCode->count(), 49);
    QCOMPARE(minCode->itemText(48), QStringLiteral("49"));
    QCOMPARE(minCode->currentText(), QStringLiteral("1"));
    QCOMPARE(Child<QComboBox>(e.get(), "cbxMaxCode")->currentText(), QStringLiteral("21"));
    // Eight choices of numbers a bet, and grades 1 to 8.
    QCOMPARE(Child<QComboBox>(e.get(), "cbxCodeCount")->count(), 8);
    QCOMPARE(Child<QComboBox>(e.get(), "cbxCodeCount")->currentText(), QStringLiteral("6"));
    QVERIFY(Child<QCheckBox>(e.get(), "chkActive")->isChecked());
    QCOMPARE(Child<QLineEdit>(e.get(), "edtBonusName")->text(), QStringLiteral("一等奖"));
    QCOMPARE(Child<QLineEdit>(e.get(), "edtBonus")->text(), QStringLiteral("0"));
    auto *grade = Child<QSpinBox>(e.get(), "edtGrade");
    QCOMPARE(grade->minimum(), 1);
    QCOMPARE(grade->maximum(), 8);
    // Saving a grade needs a grade row, and a new lottery has none.
    QVERIFY(!Child<QPushButton>(e.get(), "btnSaveGrade")->isEnabled());
    QCOMPARE(e->LotteryID(), -1);

    // One way to win at first; hits offered up to the numbers a bet.
    QCOMPARE(ShownRule(e.get()), QStringLiteral("命中1 特码不限"));
    auto *hits = Child<QSpinBox>(e.get(), "edtShot1");
    QCOMPARE(hits->minimum(), 0);
    // The hit count is capped at the numbers a bet and follows the box at once, from 6 to 8.
    QCOMPARE(hits->maximum(), 6);
    Child<QComboBox>(e.get(), "cbxCodeCount")->setCurrentText(QStringLiteral("8"));
    QCOMPARE(hits->maximum(), 8);
    auto *tm = Child<QComboBox>(e.get(), "cbxShotTM1");
    QStringList choices;
    for (int i = 0; i < tm->count(); ++i)
        choices << tm->itemText(i);
    // The three choices are written to a stored rule as the bare count, "+0" and "+1", as the
    // later tests show.
    QCOMPARE(choices, (QStringList{"特码不限", "不中特码", "命中特码"}));

    // The special number of each way is chosen only on a lottery with one; another way ("5|4")
    // needs none.
    auto *special = Child<QCheckBox>(e.get(), "chkHaveTM");
    QVERIFY(!special->isChecked());
    Click(e.get(), "btnORShot");
    QCOMPARE(ShownRule(e.get()), QStringLiteral("命中1 特码不限，或者命中1 特码不限"));
    // Both ways' special choices must share the one state given.
    const auto specialControls = [&](bool enabled) {
        for (const char *name : {"cbxShotTM1", "cbxShotTM2"})
            QVERIFY2(Child<QComboBox>(e.get(), name)->isEnabled() == enabled, name);
    };
    specialControls(false);
    special->click();
    specialControls(true);
    special->click();
    specialControls(false);
}

void LotterySelectFormTest::aNewLotteryGetsTheFirstUserIdsAndASecondSaveUpdatesIt()
{
    // With only the built-in content, the new lottery and its rule take the first user ids, 100001
    // and 1001.
    UseBuiltInDatabaseOnly();
    auto e = NewEditor(-1);
    Child<QLineEdit>(e.get(), "edtLotName")->setText(QStringLiteral("我的36选7"));
    // 体彩 is stored as TypeID 0.
    Child<QRadioButton>(e.get(), "rdbTc")->setChecked(true);
    Child<QComboBox>(e.get(), "cbxMaxCode")->setCurrentText(QStringLiteral("36"));
    Child<QComboBox>(e.get(), "cbxCodeCount")->setCurrentText(QStringLiteral("7"));
    Child<QCheckBox>(e.get(), "chkHaveTM")->setChecked(true);
    Click(e.get(), "btnSave");
    QCOMPARE(Texts(), QStringLiteral("保存成功!"));
    m_boxes.Clear();
    QCOMPARE(e->LotteryID(), 100001);
    // The rule stores the range 1-36, seven numbers a bet, seven drawn, and one special because
    // chkHaveTM is ticked.
    QCOMPARE(m_db->GetRuleIDA(100001), 1001);
    QCOMPARE(RuleText(1001), QStringLiteral("1-36 7+7+1"));
    QCOMPARE(Count(QStringLiteral("SELECT TypeID FROM LotteryInfo WHERE LotteryID = 100001")), 0);
    QCOMPARE(Count(QStringLiteral("SELECT AreaID FROM LotteryArea WHERE LotteryID = 100001")), 36);

    // The first grade opens grade set 1001, which the lottery learns when it is saved again.
    Click(e.get(), "btnInsertGrade");
    QCOMPARE(Texts(), QStringLiteral("保存成功!"));
    m_boxes.Clear();
    // The grade set takes id 1001, the first above the built-in ones, while the lottery's ResultID
    // stays -1.
    QCOMPARE(Count(QStringLiteral("SELECT ResultID FROM BonusGrade WHERE GradeName = '一等奖' AND ResultID > 1")), 1001);
    QCOMPARE(m_db->GetResultID(100001), -1);
    Child<QLineEdit>(e.get(), "edtLotName")->setText(QStringLiteral("我的36选7A"));
    Click(e.get(), "btnSave");
    QCOMPARE(Texts(), QStringLiteral("保存成功!"));
    m_boxes.Clear();
    QCOMPARE(e->LotteryID(), 100001);
    // The second save updates the same lottery and links the grade set; there is still one
    // built-in lottery and rule beside the new ones.
    QCOMPARE(m_db->GetResultID(100001), 1001);
    QCOMPARE(m_db->GetLotteryName(100001), QStringLiteral("我的36选7A"));
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryInfo")), 2);
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryRule")), 2);
}

void LotterySelectFormTest::editorShowsASavedLottery()
{
    // TypeID 0 shows 体彩 and Active 0 unticks chkActive; the rule's special number ticks chkHaveTM
    // and enables the special choice.
    QVERIFY(m_db->ExecSQL(QStringLiteral("UPDATE LotteryInfo SET TypeID = 0, Active = 0 WHERE LotteryID = 100001")));
    auto e = NewEditor(100001);
    QCOMPARE(Child<QLineEdit>(e.get(), "edtLotName")->text(), QStringLiteral("O'Lotto"));
    QVERIFY(Child<QRadioButton>(e.get(), "rdbTc")->isChecked());
    QCOMPARE(Child<QComboBox>(e.get(), "cbxMinCode")->currentText(), QStringLiteral("1"));
    QCOMPARE(Child<QComboBox>(e.get(), "cbxMaxCode")->currentText(), QStringLiteral("35"));
    QCOMPARE(Child<QComboBox>(e.get(), "cbxCodeCount")->currentText(), QStringLiteral("7"));
    QVERIFY(Child<QCheckBox>(e.get(), "chkHaveTM")->isChecked());
    QVERIFY(Child<QComboBox>(e.get(), "cbxShotTM1")->isEnabled());
    QVERIFY(!Child<QCheckBox>(e.get(), "chkActive")->isChecked());
    QCOMPARE(e->LotteryID(), 100001);
}

void LotterySelectFormTest::lotteryNamesAreChecked_data()
{
    // A name is refused only for "=", "[", "]", a line break, or being blank; a name of spaces
    // counts as blank, and quotes pass through unchanged.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::newRow("quote") << QStringLiteral("Tom's 7'); --") << true;
    QTest::newRow("equals") << QStringLiteral("a=b") << false;
    QTest::newRow("bracket") << QStringLiteral("[36选7]") << false;
    QTest::newRow("empty") << QStringLiteral("  ") << false;
}

void LotterySelectFormTest::lotteryNamesAreChecked()
{
    QFETCH(QString, name);
    QFETCH(bool, saved);
    auto e = NewEditor(-1);
    Child<QLineEdit>(e.get(), "edtLotName")->setText(name);
    Click(e.get(), "btnSave");
    if (saved) {
        QCOMPARE(Texts(), QStringLiteral("保存成功!"));
        // The name reads back exactly as typed, quotes and all.
        QCOMPARE(m_db->GetLotteryName(e->LotteryID()), name);
    } else {
        QCOMPARE(Texts(), QStringLiteral("对不起，请输入彩票玩法名称，名称中不能含有“=”、“[”、“]”或换行！"));
        QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
        // A refused name writes nothing: no id, and the fixture's five rules remain.
        QCOMPARE(e->LotteryID(), -1);
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryRule")), 5);
    }
    m_boxes.Clear();
}

// Ways typed, added and removed are written as the rows show them, and shown so again; a grade
// needs a way to win, and a stored rule without one shows none.
void LotterySelectFormTest::typedRulesAreWrittenAsShown()
{
    auto e = NewEditor(100001);
    // The helpers fill the grade fields and one numbered way.
    const auto grade = [&](int id, const QString &name, const QString &bonus) {
        Child<QSpinBox>(e.get(), "edtGrade")->setValue(id);
        Child<QLineEdit>(e.get(), "edtBonusName")->setText(name);
        Child<QLineEdit>(e.get(), "edtBonus")->setText(bonus);
    };
    const auto way = [&](int n, int hits, const QString &tm) {
        ChildOf<QSpinBox>(e.get(), QStringLiteral("edtShot%1").arg(n))->setValue(hits);
        ChildOf<QComboBox>(e.get(), QStringLiteral("cbxShotTM%1").arg(n))->setCurrentText(tm);
    };
    grade(4, QStringLiteral("四等奖"), QStringLiteral("200"));
    way(1, 5, QStringLiteral("命中特码"));
    Click(e.get(), "btnORShot");
    // A new way starts as the last one.
    QCOMPARE(ShownRule(e.get()), QStringLiteral("命中5 命中特码，或者命中5 命中特码"));
    way(2, 4, QStringLiteral("命中特码"));
    Click(e.get(), "btnORShot");
    way(3, 3, QStringLiteral("特码不限"));
    // Grade 4 is inserted with three ways: 5 and 4 with the special number, 3 with it not
    // mattering.
    Click(e.get(), "btnInsertGrade");
    // The ways stay in the rows after the insert, so grade 1 is built by deleting ways down to one
    // and changing it.
    grade(1, QStringLiteral("一等奖"), QStringLiteral("0"));
    Click(e.get(), "btnDelShot2");
    QCOMPARE(ShownRule(e.get()), QStringLiteral("命中5 命中特码，或者命中3 特码不限"));
    Click(e.get(), "btnDelShot1");
    QCOMPARE(ShownRule(e.get()), QStringLiteral("命中3 特码不限"));
    way(1, 7, QStringLiteral("不中特码"));
    Click(e.get(), "btnInsertGrade");
    // Each insert reports its own save.
    QCOMPARE(Texts(), QStringLiteral("保存成功!|保存成功!"));
    m_boxes.Clear();

    // Each way is stored as its count plus "+1" for 命中特码, "+0" for 不中特码, or the bare count for
    // 特码不限, joined by "|"; the wording joins the ways with 或, and a prize of 0 reads 浮动奖金, any
    // other 固定奖金 with its amount.
    QCOMPARE(m_db->QueryJoined(QStringLiteral("SELECT GradeID || '|' || GradeName || '|' || GradeMemo || '|' || ShotTypeA "
                                              "|| '|' || GradeBounsMemo || '|' || GradeBouns FROM BonusGrade "
                                              "WHERE ResultID = 1001 ORDER BY GradeID"),
                               QStringLiteral("\n"), false),
             QStringLiteral("1|一等奖|选中7个基本号码|7+0|浮动奖金|0\n"
                            "4|四等奖|选中5个基本号码及特别号码或选中4个基本号码及特别号码或选中3个基本号码（特别号码不限）"
                            "|5+1|4+1|3|固定奖金200元|200"));

    auto *grid = Child<QTableWidget>(e.get(), "dbgGrade");
    QStringList headers;
    for (int c = 0; c < grid->columnCount(); ++c)
        headers << grid->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"奖金等级", "等级名称", "中奖金额"}));
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(Row(grid, 1), (QStringList{"4", "四等奖", "200"}));
    // The new row is the current one.
    QCOMPARE(grid->currentRow(), 0);
    QVERIFY(Child<QPushButton>(e.get(), "btnSaveGrade")->isEnabled());

    // Selecting a row loads its grade, name, prize and every way back into the fields.
    grid->setCurrentCell(1, 0);
    QCOMPARE(Child<QSpinBox>(e.get(), "edtGrade")->value(), 4);
    QCOMPARE(Child<QLineEdit>(e.get(), "edtBonusName")->text(), QStringLiteral("四等奖"));
    QCOMPARE(ShownRule(e.get()), QStringLiteral("命中5 命中特码，或者命中4 命中特码，或者命中3 特码不限"));
    QCOMPARE(Child<QLineEdit>(e.get(), "edtBonus")->text(), QStringLiteral("200"));
    grid->setCurrentCell(0, 0);
    QCOMPARE(ShownRule(e.get()), QStringLiteral("命中7 不中特码"));

    // Without a way nothing is inserted.
    Click(e.get(), "btnDelShot1");
    QCOMPARE(ShownRule(e.get()), QString());
    QVERIFY(Child<QLabel>(e.get(), "lblNoShot")->isVisible());
    // An insert with no way is refused with a warning, and the two grades stay.
    Click(e.get(), "btnInsertGrade");
    QCOMPARE(Texts(), QStringLiteral("对不起，请设置奖等规则（至少一种命中方式）！"));
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
    m_boxes.Clear();
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM BonusGrade WHERE ResultID = 1001")), 2);

    // A stored rule that names no way wins nothing, and shows none.
    QVERIFY(m_db->ExecSQL(QStringLiteral("INSERT INTO BonusGrade (ResultID, GradeID, GradeName, ShotTypeA, GradeBouns) "
                                         "VALUES (1001, 2, '二等奖', 'x', 0)")));
    // The fixture's O'Lotto has no grade set, so one is linked here before the editor opens.
    QVERIFY(m_db->ExecSQL(QStringLiteral("UPDATE LotteryInfo SET ResultID = 1001 WHERE LotteryID = 100001")));
    auto again = NewEditor(100001);
    Child<QTableWidget>(again.get(), "dbgGrade")->setCurrentCell(1, 0);
    QCOMPARE(Child<QLineEdit>(again.get(), "edtBonusName")->text(), QStringLiteral("二等奖"));
    QCOMPARE(ShownRule(again.get()), QString());
    QVERIFY(Child<QLabel>(again.get(), "lblNoShot")->isVisible());
}

// 35 numbers 6 a bet without a special number, 二等奖 typed as 命中 5 或者 3; 是否包含特码 ticked
// and the lottery saved: the grade keeps its rule, 5 or 3 hits with or without the special number,
// shown and worded so. A grade that needs the special number is named when the box is unticked and
// the lottery saved, and wins again as before once it is ticked again.
void LotterySelectFormTest::gradesFollowTheSpecialNumberWhenTheLotteryIsSaved()
{
    // The lottery keeps the default six numbers a bet and is given 35 numbers.
    UseBuiltInDatabaseOnly();
    auto e = NewEditor(-1);
    Child<QLineEdit>(e.get(), "edtLotName")->setText(QStringLiteral("自定义35选6"));
    Child<QComboBox>(e.get(), "cbxMaxCode")->setCurrentText(QStringLiteral("35"));
    Child<QSpinBox>(e.get(), "edtGrade")->setValue(2);
    Child<QLineEdit>(e.get(), "edtBonusName")->setText(QStringLiteral("二等奖"));
    Child<QSpinBox>(e.get(), "edtShot1")->setValue(5);
    Click(e.get(), "btnORShot");
    Child<QSpinBox>(e.get(), "edtShot2")->setValue(3);
    Child<QLineEdit>(e.get(), "edtBonus")->setText(QStringLiteral("50"));
    Click(e.get(), "btnInsertGrade");
    // The grade is inserted before the lottery is saved, each with its own message.
    Click(e.get(), "btnSave");
    QCOMPARE(Texts(), QStringLiteral("保存成功!|保存成功!"));
    m_boxes.Clear();
    const auto grades = [this] {
        return m_db->QueryJoined(QStringLiteral("SELECT GradeName || ' ' || ShotTypeA || ' ' || GradeMemo FROM BonusGrade "
                                                "WHERE ResultID = 1001 ORDER BY ID"),
                                 QStringLiteral("|"), false);
    };
    // Without a special number, 5 and 3 are stored bare and worded without it.
    QCOMPARE(grades(), QStringLiteral("二等奖 5|3 选中5个基本号码或选中3个基本号码"));

    auto *special = Child<QCheckBox>(e.get(), "chkHaveTM");
    special->setChecked(true);
    Click(e.get(), "btnSave");
    QCOMPARE(Texts(), QStringLiteral("保存成功!"));
    m_boxes.Clear();
    // Ticking the box keeps "5|3" but rewords each way as 特别号码不限.
    const QString either = QStringLiteral("二等奖 5|3 选中5个基本号码（特别号码不限）或选中3个基本号码（特别号码不限）");
    QCOMPARE(grades(), either);
    QCOMPARE(ShownRule(e.get()), QStringLiteral("命中5 特码不限，或者命中3 特码不限"));
    QVERIFY(Child<QComboBox>(e.get(), "cbxShotTM1")->isEnabled());

    Child<QSpinBox>(e.get(), "edtGrade")->setValue(3);
    Child<QLineEdit>(e.get(), "edtBonusName")->setText(QStringLiteral("三等奖"));
    Click(e.get(), "btnDelShot2");
    Child<QSpinBox>(e.get(), "edtShot1")->setValue(4);
    // Grade 3 needs the special number: stored as "4+1".
    Child<QComboBox>(e.get(), "cbxShotTM1")->setCurrentText(QStringLiteral("命中特码"));
    Click(e.get(), "btnInsertGrade");
    special->setChecked(false);
    Click(e.get(), "btnSave");
    // Unticking and saving names every grade with a way that needs the special number; the rule
    // stays and its choice is disabled.
    QCOMPARE(Texts(), QStringLiteral("保存成功!|保存成功!|本玩法没有特别号码，以下奖级中须命中特别号码的规则不会中奖"
                                     "（规则保持不变，勾选“是否包含特码”后仍然有效）：三等奖"));
    m_boxes.Clear();
    // 二等奖 loses the 特别号码不限 wording again, while 三等奖 is unchanged.
    QCOMPARE(grades(), QStringLiteral("二等奖 5|3 选中5个基本号码或选中3个基本号码|三等奖 4+1 选中4个基本号码及特别号码"));
    QCOMPARE(ShownRule(e.get()), QStringLiteral("命中4 命中特码"));
    QVERIFY(!Child<QComboBox>(e.get(), "cbxShotTM1")->isEnabled());

    special->setChecked(true);
    Click(e.get(), "btnSave");
    QCOMPARE(Texts(), QStringLiteral("保存成功!"));
    m_boxes.Clear();
    // Ticked again, 二等奖 is worded as before and 三等奖 kept.
    QCOMPARE(grades(), either + QStringLiteral("|三等奖 4+1 选中4个基本号码及特别号码"));
}

// Rules as the database may hold them, on lotteries of 6, 7 and 10 numbers a bet with a special
// number and without. The row shows every way whole, on opening and after moving through the rows,
// its hits offered up to the numbers a bet, and read as it says it wins exactly what the prize
// query pays. Saved again with a new prize, after 是否包含特码 is switched and the lottery saved,
// switched back and saved, and with a way added that wins nothing new: still shown as paid, and
// paid as at first.
void LotterySelectFormTest::everyRuleIsShownAsThePrizeQueryPaysIt_data()
{
    // Each row gives the numbers a bet, whether a special number is drawn, the rule as stored and
    // the rows expected.
    QTest::addColumn<int>("perBet");
    QTest::addColumn<bool>("special");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const auto row = [](int perBet, bool special, const char *stored, const char *shown) {
        // The row name holds the stored rule, so a failing row names its own case.
        QTest::addRow("%d %s %s", perBet, special ? "with special" : "without", stored)
            << perBet << special << QString::fromLatin1(stored) << QString::fromUtf8(shown);
    };
    row(6, false, "5|3", "命中5 特码不限，或者命中3 特码不限");
    row(6, false, "5+0|4+1", "命中5 不中特码，或者命中4 命中特码");
    row(7, true, "4+0|4+1|3+1", "命中4 不中特码，或者命中4 命中特码，或者命中3 命中特码");
    row(7, true, "4", "命中4 特码不限");
    row(7, true, "5+1|4+1", "命中5 命中特码，或者命中4 命中特码");
    row(7, true, "5+0|5+1|3+0|3+1", "命中5 不中特码，或者命中5 命中特码，或者命中3 不中特码，或者命中3 命中特码");
    row(10, true, "10", "命中10 特码不限");
    row(10, true, "10+0|9+1", "命中10 不中特码，或者命中9 命中特码");
    // A way of 0 hits is allowed and shown like any other.
    row(10, false, "10|9|0", "命中10 特码不限，或者命中9 特码不限，或者命中0 特码不限");
}

void LotterySelectFormTest::everyRuleIsShownAsThePrizeQueryPaysIt()
{
    QFETCH(int, perBet);
    QFETCH(bool, special);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // Rule 1001 draws as many base numbers as a bet holds, plus one special number or none.
    QVERIFY(m_db->ExecSQL(QStringLiteral("UPDATE LotteryRule SET CodeCount = ?, KjBaseCodeCount = ?, "
                                         "KjSpecCodeCount = ? WHERE RuleID = 1001"),
                          {perBet, perBet, special ? 1 : 0}));
    QVERIFY(m_db->ExecSQL(QStringLiteral("UPDATE LotteryInfo SET ResultID = 1001 WHERE LotteryID = 100001")));
    // The row after it leaves other counts and choices in the rows when it is moved through.
    QVERIFY(m_db->ExecSQL(QStringLiteral("INSERT INTO BonusGrade (ResultID, GradeID, GradeName, GradeMemo, ShotTypeA, "
                                         "GradeBouns) VALUES (1001, 1, '一等奖', '旧', ?, 0), "
                                         "(1001, 2, '二等奖', '', '6+1|2|1+0', 0)"),
                          {stored}));
    // What the prize query pays at first is the standard every later step is held to.
    const QStringList paid = PaidByQuery(100001, perBet, special);
    QVERIFY(!paid.isEmpty());
    const auto storedRule = [this] {
        return m_db->QueryStr(QStringLiteral("SELECT ShotTypeA FROM BonusGrade WHERE ResultID = 1001 AND GradeID = 1"),
                              QString());
    };

    auto e = NewEditor(100001);
    auto *grid = Child<QTableWidget>(e.get(), "dbgGrade");
    // Grade 1 must be the current row, shown as expected with hits capped at the numbers a bet,
    // and read as it pays.
    const auto shownAsPaid = [&](bool withSpecial) {
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(ShownRule(e.get()), shown);
        QCOMPARE(Child<QSpinBox>(e.get(), "edtShot1")->maximum(), perBet);
        QCOMPARE(PaidAsShown(e.get(), perBet, withSpecial), PaidByQuery(100001, perBet, withSpecial));
    };
    shownAsPaid(special);
    // Moving to grade 2 and back reloads the rows, replacing the counts and choices grade 2 left
    // in them.
    grid->setCurrentCell(1, 0);
    grid->setCurrentCell(0, 0);
    shownAsPaid(special);

    Child<QLineEdit>(e.get(), "edtBonus")->setText(QStringLiteral("500"));
    // A new prize alone must write the rule back exactly as stored, not as the rows would rebuild
    // it.
    Click(e.get(), "btnSaveGrade");
    QCOMPARE(Texts(), QStringLiteral("保存成功!"));
    m_boxes.Clear();
    QCOMPARE(storedRule(), stored);
    QCOMPARE(Count(QStringLiteral("SELECT GradeBouns FROM BonusGrade WHERE ResultID = 1001 AND GradeID = 1")), 500);
    shownAsPaid(special);

    auto *haveSpecial = Child<QCheckBox>(e.get(), "chkHaveTM");
    // The special number is switched to the other state and back, saving each time: the stored
    // rule is the same, and the rows read as paid under each state.
    for (bool withSpecial : {!special, special}) {
        haveSpecial->setChecked(withSpecial);
        Click(e.get(), "btnSave");
        QVERIFY2(Texts().startsWith(QStringLiteral("保存成功!")), qPrintable(Texts()));
        m_boxes.Clear();
        QCOMPARE(storedRule(), stored);
        shownAsPaid(withSpecial);
    }
    QCOMPARE(PaidByQuery(100001, perBet, special), paid);

    // A new way copies the last one, so it adds no bet the grade did not already pay.
    Click(e.get(), "btnORShot");
    Click(e.get(), "btnSaveGrade");
    QCOMPARE(Texts(), QStringLiteral("保存成功!"));
    m_boxes.Clear();
    QCOMPARE(PaidAsShown(e.get(), perBet, special), paid);
    QCOMPARE(PaidByQuery(100001, perBet, special), paid);
}

// A lottery of the database whose numbers a bet and largest number the boxes do not offer shows
// them, and saving it keeps them (its bets are those of the same lottery still).
void LotterySelectFormTest::numbersTheBoxesDoNotOfferAreKept()
{
    // 55 and 10 lie outside what the boxes offer by default.
    QVERIFY(m_db->ExecSQL(QStringLiteral("UPDATE LotteryRule SET CodeMax = 55, CodeCount = 10, KjBaseCodeCount = 10 "
                                         "WHERE RuleID = 1001")));
    auto e = NewEditor(100001);
    QCOMPARE(Child<QComboBox>(e.get(), "cbxMaxCode")->currentText(), QStringLiteral("55"));
    auto *perBet = Child<QComboBox>(e.get(), "cbxCodeCount");
    QCOMPARE(perBet->currentText(), QStringLiteral("10"));
    // The stored count is added to the end of the choices so it can be shown.
    QCOMPARE(perBet->itemText(perBet->count() - 1), QStringLiteral("10"));
    Click(e.get(), "btnSave");
    QCOMPARE(Texts(), QStringLiteral("保存成功!"));
    m_boxes.Clear();
    // The save keeps the range and counts, and the rule's one special number.
    QCOMPARE(RuleText(1001), QStringLiteral("1-55 10+10+1"));
}

void LotterySelectFormTest::gradesAreRewrittenAndDeleted()
{
    // Two grades are linked to O'Lotto: 7+0 and 6+1.
    QVERIFY(m_db->ExecSQL(QStringLiteral("UPDATE LotteryInfo SET ResultID = 1001 WHERE LotteryID = 100001")));
    QVERIFY(m_db->ExecSQL(QStringLiteral("INSERT INTO BonusGrade (ResultID, GradeID, GradeName, ShotTypeA, GradeBouns) "
                                         "VALUES (1001, 1, '一等奖', '7+0', 0), (1001, 2, '二等奖', '6+1', 0)")));
    auto e = NewEditor(100001);
    auto *grid = Child<QTableWidget>(e.get(), "dbgGrade");
    QCOMPARE(grid->rowCount(), 2);
    grid->setCurrentCell(1, 0);
    // The name, quote and all, is written with the new prize, and the rule of the row kept.
    Child<QLineEdit>(e.get(), "edtBonusName")->setText(QStringLiteral("二等奖's"));
    Child<QLineEdit>(e.get(), "edtBonus")->setText(QStringLiteral("1000"));
    Click(e.get(), "btnSaveGrade");
    QCOMPARE(Texts(), QStringLiteral("保存成功!"));
    m_boxes.Clear();
    QCOMPARE(m_db->QueryStr(QStringLiteral("SELECT GradeName || ' ' || ShotTypeA || ' ' || GradeBounsMemo FROM BonusGrade "
                                           "WHERE ResultID = 1001 AND GradeID = 2"),
                            QString()),
             QStringLiteral("二等奖's 6+1 固定奖金1000元"));
    // The row saved stays current.
    QCOMPARE(grid->currentRow(), 1);

    Click(e.get(), "btnDeleteGrade");
    QCOMPARE(Texts(), QStringLiteral("删除成功。"));
    m_boxes.Clear();
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM BonusGrade WHERE ResultID = 1001")), 1);
    QCOMPARE(grid->rowCount(), 1);
    // The last grade deleted leaves no row, so saving a grade is disabled again.
    Click(e.get(), "btnDeleteGrade");
    m_boxes.Clear();
    QCOMPARE(grid->rowCount(), 0);
    QVERIFY(!Child<QPushButton>(e.get(), "btnSaveGrade")->isEnabled());
    // With no row there is nothing to delete.
    Click(e.get(), "btnDeleteGrade");
    // With no row, the delete shows no message at all.
    QCOMPARE(Texts(), QString());
}

void LotterySelectFormTest::aPrizeMustBeAnInteger_data()
{
    QTest::addColumn<QString>("prize");
    // A decimal, text, an empty field and a value too large for an integer are each refused with
    // the same warning.
    QTest::newRow("decimal") << QStringLiteral("12.5");
    QTest::newRow("text") << QStringLiteral("二百");
    QTest::newRow("empty") << QString();
    QTest::newRow("too large") << QStringLiteral("99999999999");
}

void LotterySelectFormTest::aPrizeMustBeAnInteger()
{
    QFETCH(QString, prize);
    auto e = NewEditor(100001);
    Child<QLineEdit>(e.get(), "edtBonus")->setText(prize);
    Click(e.get(), "btnInsertGrade");
    QCOMPARE(Texts(), QStringLiteral("对不起，中奖金额必须为一整数！"));
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
    m_boxes.Clear();
    // The fixture's eight grades stay: nothing is inserted.
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM BonusGrade")), 8);
}

// QTEST_MAIN builds the application and runs the slots; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(LotterySelectFormTest)
#include "LotterySelectFormTest.moc"
