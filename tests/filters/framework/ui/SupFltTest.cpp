// The condition-list windows: the line list and its commands, the intermediate bases' lines, and
// the three assistants, on small test windows.

#include "AppGlobals.h"
#include "CondLineText.h"
#include "FilterWindowTest.h"
#include "FltWindowServices.h"
#include "ModalDialogs.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "frmFzFltBase.h"
#include "frmStdFzFltBase.h"
#include "frmSupFlt.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The window's line list runs under the model tester as long as the window lives: every command
// that changes the lines must tell the list.
void WatchLineList(TfrmSupFltBase &form)
{
    // The tester is parented to the model, so it lives and dies with the list. In QtTest reporting
    // mode, a model that breaks the item-model rules fails the running test right away.
    QAbstractItemModel *model = form.lstFilter->model();
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
}

// Lines "D|mask:min-max": prepares when every line has that shape; the fit sets every range to
// "1-3" and counts the lines it rewrote.
class TMaskLineFilter : public TSupFilter
{
public:
    // The name matches the title the test windows set. Assistants that route a range by
    // filter.Name, as in stdFzToleranceAndFilterAssistants, therefore reach these windows.
    TMaskLineFilter() { Name = QStringLiteral("分组测试过滤"); }
    // The sample is ignored. A line whose body does not read as a mask line is skipped and not
    // counted, so in batchFitAssistant the three lines "D|YYnnnnn:0-2", "bad line" and
    // "K|nnYnnnn:0-0" give 2, and "bad line" stays as it was.
    int FitToSample(QStringList &lines, const TBatFltSet &) override
    {
        int n = 0;
        for (QString &line : lines) {
            bool hasBody = false;
            const CondLineText::TMaskLine read = CondLineText::ReadMaskLine(line, &hasBody);
            if (!hasBody)
                continue;
            // The polarity and mask that were read are written back unchanged, and only the range
            // is replaced. For example, "D|YYnnnnn:0-2" becomes "D|YYnnnnn:1-3".
            line = CondLineText::MaskLine(read.deleteLine, read.mask, QStringLiteral("1-3"));
            ++n;
        }
        return n;
    }

protected:
    // Preparing only checks the line's shape. The body must parse as a mask body, and nothing is
    // written into the condition line. This is why "D-no range" in toleranceAssistantFillsOwnBoxes
    // opens no assistant.
    bool CompileLine(const QString &body, TCondLine &, const TFilterContext &) override
    {
        return CondLineText::ReadMaskBody(body).has_value();
    }
};

// This is the seven-box mask editor paired with TMaskLineFilter, with its line list watched by the
// model tester for the window's whole life.
class TTestStdFzForm : public TfrmStdFzFltBase
{
public:
    TTestStdFzForm()
    {
        setWindowTitle(QStringLiteral("分组测试过滤"));
        WatchLineList(*this);
    }
    std::unique_ptr<TFilter> CreateFilter() override { return std::make_unique<TMaskLineFilter>(); }
    // The filter assistant is handed the current line, so stdFzToleranceAndFilterAssistants
    // expects the selected line as the condition it was asked about.
    QString GetAssistantCondition() override { return GetCurrentLine(); }
};

// A window whose filter assistant charts a line's value: the range goes into its editor.
class THookStdFzForm : public TTestStdFzForm
{
protected:
    // Returning true makes a range sent to this window land in the min/max lists while the own
    // tolerance boxes keep their values, as filterAssistantRangeToEditorHook checks.
    bool ReceiveEditorRange(const QString &text) override
    {
        SetRangeText(text);
        return true;
    }
};

// "D-"/"K-" lines whose body is typed.
class TTestSupFlt : public TfrmSupFlt
{
public:
    // The body editor is a plain line edit placed in the base's body layout. The base then reads
    // and writes it only through SetLineBody and GetLineBody.
    TTestSupFlt()
    {
        setWindowTitle(QStringLiteral("分组测试过滤"));
        WatchLineList(*this);
        edit = new QLineEdit(EditorPanel());
        edit->setObjectName(QStringLiteral("edtBody"));
        BodyLayout()->addWidget(edit);
    }
    void SetLineBody(const QString &body) override { edit->setText(body); }
    // An empty body shows the warning but is still returned. The base then builds no line from it,
    // so Replace with no selection adds nothing (see supFltLines).
    QString GetLineBody() override
    {
        if (edit->text().isEmpty())
            TShareFunc::ShowWarning(QStringLiteral("对不起，请正确设置条件参数！"));
        return edit->text();
    }
    std::unique_ptr<TFilter> CreateFilter() override { return std::make_unique<TMaskLineFilter>(); }
    QLineEdit *edit = nullptr;
};

// Group lines whose group is typed; an empty group is not valid.
class TTestFzForm : public TfrmFzFltBase
{
public:
    // No title is set here, so the window keeps the base's own caption, which fzFltLines checks.
    TTestFzForm()
    {
        WatchLineList(*this);
        edit = new QLineEdit(EditorPanel());
        GroupLayout()->addWidget(edit);
    }
    // The flag is ignored, and an empty edit yields an empty group, from which BuildLine makes no
    // line.
    QString GetGroupText(bool) override { return edit->text(); }
    void SetGroupText(const QString &text) override { edit->setText(text); }
    QLineEdit *edit = nullptr;
};

} // namespace

// Every slot gets a fresh window. Tests that queue message-box answers or replace services clear
// the message boxes at their end.
class SupFltTest : public FilterWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void addAsksForAnExistingLine();
    void replaceAndDelete();
    void deleteAllDisablesReplace();
    void polarityChangesOnlySelectedKOrDLines_data();
    void polarityChangesOnlySelectedKOrDLines();
    void lineListTellsOnlyItsOwnRows_data();
    void lineListTellsOnlyItsOwnRows();
    void buildLineWarnings_data();
    void buildLineWarnings();
    void loadLineWithFiveBoxes();
    void positionBoxesByLottery_data();
    void positionBoxesByLottery();
    void selectFirstTogglesAll();
    void wholeConditionRoundTrip();
    void batchFitAssistant();
    void toleranceAssistantFillsOwnBoxes();
    void stdFzToleranceAndFilterAssistants();
    void filterAssistantRangeToEditorHook();
    void unsupportedLastIssueCommands();
    void importTextGbkAndUtf8();
    void validateResultMenu();
    void supFltLines();
    void fzFltLines_data();
    void fzFltLines();
};

namespace {

// Ticks exactly the boxes of the mask and sets the range lists.
void SetEditor(TfrmStdFzFltBase &form, const QString &mask, const QString &min, const QString &max, bool del = true)
{
    // Masks shorter than seven are padded with 'n', so "YY" becomes "YYnnnnn". findText returns -1
    // for a value that is no entry, which leaves that list without a selection.
    form.SetTeamMask(QString(mask).leftJustified(7, QLatin1Char('n')));
    form.cbxMin->setCurrentIndex(form.cbxMin->findText(min));
    form.cbxMax->setCurrentIndex(form.cbxMax->findText(max));
    (del ? form.radDelete : form.radKeep)->setChecked(true);
}

QString PositionText(const TfrmSupFltBase &form)
{
    // The label reads "current/total", with the current position counted from 1 and 0 when nothing
    // is selected.
    return form.lblPosition->text();
}

} // namespace

void SupFltTest::init()
{
    FilterWindowTest::init();
    UseIni();
}

// A first add of a line asks nothing. Adding a line equal to an existing one asks first: IDNO
// keeps the single line, and IDYES appends the duplicate and selects it.
void SupFltTest::addAsksForAnExistingLine()
{
    TTestStdFzForm form;
    SetEditor(form, QStringLiteral("YY"), QStringLiteral("0"), QStringLiteral("2"));
    form.btnAddClick();
    QCOMPARE(form.Lines, QStringList{QStringLiteral("D|YYnnnnn:0-2")});
    QCOMPARE(form.SelectedIndex(), 0);
    QCOMPARE(PositionText(form), QStringLiteral("当前序号/总数：1/1"));
    QVERIFY(m_boxes->Messages().isEmpty()); // a new line is not asked about

    m_boxes->QueueAnswer(IDNO);
    form.btnAddClick();
    QCOMPARE(m_boxes->LastText(), QStringLiteral("该过滤条件已经存在，确实需要再次添加?"));
    QCOMPARE(form.Lines.size(), 1);

    m_boxes->QueueAnswer(IDYES);
    form.btnAddClick();
    QCOMPARE(form.Lines, QStringList(2, QStringLiteral("D|YYnnnnn:0-2")));
    QCOMPARE(form.SelectedIndex(), 1);
    QCOMPARE(PositionText(form), QStringLiteral("当前序号/总数：2/2"));
    // Clearing keeps the recorded texts and any unused queued answer from leaking into the next
    // test.
    m_boxes->Clear();
}

void SupFltTest::replaceAndDelete()
{
    TTestStdFzForm form;
    // The trailing CRLF yields no empty fourth line, and loading the whole condition leaves
    // nothing selected.
    form.SetWholeCondition(QStringLiteral("D|Ynnnnnn:0-1\r\nD|nYnnnnn:0-1\r\nD|nnYnnnn:0-1\r\n"));
    QCOMPARE(form.SelectedIndex(), -1);
    QVERIFY(!form.btnReplace->isEnabled());
    QCOMPARE(PositionText(form), QStringLiteral("当前序号/总数：0/3"));

    // No selection: Replace appends and selects the new line.
    SetEditor(form, QStringLiteral("nnnY"), QStringLiteral("1"), QStringLiteral("2"), false);
    // The editor has keep ticked, so the appended line starts with "K|".
    form.btnReplaceClick();
    QCOMPARE(form.Lines.size(), 4);
    QCOMPARE(form.Lines.last(), QStringLiteral("K|nnnYnnn:1-2"));
    QCOMPARE(form.SelectedIndex(), 3);
    QVERIFY(form.btnReplace->isEnabled());

    // A click loads the line into the editor; Replace then writes the editor over it.
    form.SelectRows({1});
    // Clicking row 1 loads its mask and polarity. Only the max list is then changed, so the
    // rewritten line differs from the original in its upper bound alone: 0-1 becomes 0-5.
    form.lstFilterClick();
    QCOMPARE(form.GetTeamMask(), QStringLiteral("nYnnnnn"));
    QVERIFY(form.radDelete->isChecked());
    form.cbxMax->setCurrentIndex(form.cbxMax->findText(QStringLiteral("5")));
    form.btnReplaceClick();
    QCOMPARE(form.Lines.at(1), QStringLiteral("D|nYnnnnn:0-5"));
    QCOMPARE(form.Lines.size(), 4);
    QCOMPARE(form.GetCurrentLine(), QStringLiteral("D|nYnnnnn:0-5"));

    // Deleting the last line moves the selection to the new last line.
    form.SelectRows({3});
    // With four lines and row 3 deleted, index 3 no longer exists, so the selection falls back to
    // the new last index 2, and that line is loaded into the editor.
    form.btnDeleteClick();
    QCOMPARE(form.Lines.size(), 3);
    QCOMPARE(form.SelectedIndex(), 2);
    QCOMPARE(form.GetTeamMask(), QStringLiteral("nnYnnnn")); // the newly selected line is loaded

    // Several selected lines go at once; the selection stays at its place.
    form.SelectRows({0, 1});
    // Rows 0 and 1 go, and index 0 now holds the former third line. The selection stays at index
    // 0.
    form.btnDeleteClick();
    QCOMPARE(form.Lines, QStringList{QStringLiteral("D|nnYnnnn:0-1")});
    QCOMPARE(form.SelectedIndex(), 0);

    // A double click deletes too.
    form.lstFilter->doubleClicked(form.lstFilter->model()->index(0, 0));
    QVERIFY(form.Lines.isEmpty());
    QCOMPARE(form.SelectedIndex(), -1);
    QVERIFY(!form.btnReplace->isEnabled());
}

void SupFltTest::deleteAllDisablesReplace()
{
    TTestStdFzForm form;
    form.SetWholeCondition(QStringLiteral("D|Ynnnnnn:0-1\r\nD|nYnnnnn:0-1"));
    form.SelectRows({1});
    QVERIFY(form.btnReplace->isEnabled());
    // Emptying the list must also empty the model. Otherwise rowCount would still report the old
    // rows to the view.
    form.btnDeleteAllClick();
    QVERIFY(form.Lines.isEmpty());
    QVERIFY(!form.btnReplace->isEnabled());
    QCOMPARE(PositionText(form), QStringLiteral("当前序号/总数：0/0"));
    QCOMPARE(form.lstFilter->model()->rowCount(), 0);
}

void SupFltTest::polarityChangesOnlySelectedKOrDLines_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("after");
    // Lines: K, D, X (neither), K (not selected).
    QTest::newRow("更换为滤除") << "mniToDelete" << QStringList{"D|a", "D|b", "X|c", "K|d"};
    QTest::newRow("更换为保留") << "mniToKeep" << QStringList{"K|a", "K|b", "X|c", "K|d"};
}

void SupFltTest::polarityChangesOnlySelectedKOrDLines()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, after);
    TTestStdFzForm form;
    form.SetWholeCondition(QStringLiteral("K|a\r\nD|b\r\nX|c\r\nK|d"));
    form.SelectRows({0, 1, 2});
    // Menu commands are found by object name in the window's popup menu and triggered as a user
    // would.
    ChildOf<QAction>(form.PopFilter, menu)->trigger();
    QCOMPARE(form.Lines, after);
    // Rewriting the polarity in place must not lose the selection of the rewritten rows.
    QCOMPARE(form.SelectedRows(), (QList<int>{0, 1, 2}));
    QCOMPARE(form.lstFilter->model()->index(0, 0).data().toString(), after.first()); // the list shows it

    // Select-all and select-none act on every row regardless of its polarity.
    ChildOf<QAction>(form.PopFilter, QStringLiteral("mniSelectAll"))->trigger();
    QCOMPARE(form.SelectedRows().size(), 4);
    ChildOf<QAction>(form.PopFilter, QStringLiteral("mniSelectNone"))->trigger();
    QVERIFY(form.SelectedRows().isEmpty());
}

void SupFltTest::lineListTellsOnlyItsOwnRows_data()
{
    QTest::addColumn<QString>("command"); // "replace" or a menu item
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("after");
    // All four cases start from these lines. The replacement "D|nnnnYnn:1-2" is what SetEditor
    // with "nnnnY", 1 and 2 builds, since delete is its default.
    const QStringList before{"K|Ynnnnnn:0-1", "D|nYnnnnn:0-1", "K|nnYnnnn:0-1", "D|nnnYnnn:0-1"};
    QStringList replacedFirst = before;
    replacedFirst[0] = QStringLiteral("D|nnnnYnn:1-2");
    QStringList replacedLast = before;
    replacedLast[3] = QStringLiteral("D|nnnnYnn:1-2");
    QTest::newRow("replace the first line") << "replace" << QList<int>{0} << replacedFirst;
    QTest::newRow("replace the last line") << "replace" << QList<int>{3} << replacedLast;
    // Of rows 2 and 3, only row 2 changes (K to D), because row 3 is already D. Both selected rows
    // must still be covered by some dataChanged range.
    QTest::newRow("the last line to delete")
        << "mniToDelete" << QList<int>{2, 3}
        << QStringList{"K|Ynnnnnn:0-1", "D|nYnnnnn:0-1", "D|nnYnnnn:0-1", "D|nnnYnnn:0-1"};
    QTest::newRow("every line to keep")
        << "mniToKeep" << QList<int>{0, 1, 2, 3}
        << QStringList{"K|Ynnnnnn:0-1", "K|nYnnnnn:0-1", "K|nnYnnnn:0-1", "K|nnnYnnn:0-1"};
}

// The list is flat (a line has no rows under it), and a command that rewrites lines in place tells
// the view of rows that exist: every rewritten row, none past the last line.
void SupFltTest::lineListTellsOnlyItsOwnRows()
{
    QFETCH(QString, command);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, after);
    TTestStdFzForm form;
    form.SetWholeCondition(QStringLiteral("K|Ynnnnnn:0-1\r\nD|nYnnnnn:0-1\r\nK|nnYnnnn:0-1\r\nD|nnnYnnn:0-1"));
    QAbstractItemModel *model = form.lstFilter->model();
    QCOMPARE(model->rowCount(), 4);
    // Each row reports no children, which is what keeps the list flat.
    for (int row = 0; row < 4; ++row)
        QCOMPARE(model->rowCount(model->index(row, 0)), 0);

    // The spy is connected before the selection and the command, so every dataChanged the command
    // emits is recorded.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    form.SelectRows(selected);
    if (command == QLatin1String("replace")) {
        SetEditor(form, QStringLiteral("nnnnY"), QStringLiteral("1"), QStringLiteral("2"));
        form.btnReplaceClick();
    } else {
        ChildOf<QAction>(form.PopFilter, command)->trigger();
    }
    QCOMPARE(form.Lines, after);
    QCOMPARE(model->rowCount(), 4);
    QVERIFY(!changed.isEmpty());
    QSet<int> told;
    // The first two arguments of dataChanged are the top-left and bottom-right indexes. Each must
    // be a valid top-level index, and the rows must lie within the four existing rows.
    for (const QList<QVariant> &signal : std::as_const(changed)) {
        const QModelIndex top = signal.at(0).value<QModelIndex>();
        const QModelIndex bottom = signal.at(1).value<QModelIndex>();
        QVERIFY(top.isValid() && bottom.isValid());
        QVERIFY(!top.parent().isValid() && !bottom.parent().isValid());
        QVERIFY2(top.row() >= 0 && top.row() <= bottom.row() && bottom.row() < model->rowCount(),
                 qPrintable(QStringLiteral("rows %1-%2 of 4").arg(top.row()).arg(bottom.row())));
        for (int row = top.row(); row <= bottom.row(); ++row)
            told.insert(row);
    }
    // Every selected row must fall inside some signalled range. Extra rows told of are allowed.
    for (int row : selected)
        QVERIFY2(told.contains(row), qPrintable(QStringLiteral("row %1 not told").arg(row)));
    // The view-facing data must show the rewritten text, not a cached copy of the old line.
    for (int row = 0; row < 4; ++row)
        QCOMPARE(model->index(row, 0).data().toString(), after.at(row));
}

void SupFltTest::buildLineWarnings_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("warning");
    // An empty mask ticks no box, which gives the parameter warning. Min 3 above max 1 gives the
    // range warning, while equal bounds such as 7-7 are accepted.
    QTest::newRow("no position") << "" << "0" << "4" << "" << "对不起，请正确设置条件参数！";
    QTest::newRow("min above max") << "YY" << "3" << "1" << ""
                                   << "对不起，最小范围值不能最大范围值，请重新设置！";
    QTest::newRow("valid") << "YnY" << "0" << "4" << "D|YnYnnnn:0-4" << "";
    QTest::newRow("equal bounds") << "nnnnnnY" << "7" << "7" << "D|nnnnnnY:7-7" << "";
}

void SupFltTest::buildLineWarnings()
{
    QFETCH(QString, mask);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, line);
    QFETCH(QString, warning);
    TTestStdFzForm form;
    SetEditor(form, mask, min, max);
    // An invalid editor makes BuildLine return an empty string and show the warning. A valid one
    // shows no box, so the last text stays empty.
    QCOMPARE(form.BuildLine(), line);
    QCOMPARE(m_boxes->LastText(), warning);
    // With a valid editor this adds the built line, hence one line. With an invalid one it adds
    // nothing.
    form.btnAddClick(); // an invalid editor adds nothing
    QCOMPARE(form.Lines.size(), line.isEmpty() ? 0 : 1);
    m_boxes->Clear();
}

void SupFltTest::loadLineWithFiveBoxes()
{
    TTestStdFzForm form;
    // Five boxes are used, so "YnnnY" pads to "YnnnYnn" and ticks boxes 1 and 5 before the line is
    // loaded.
    form.SetTeamCount(5);
    SetEditor(form, QStringLiteral("YnnnY"), QStringLiteral("0"), QStringLiteral("4"));
    // The mask "nYY" covers only boxes 1 to 3, unticking box 1 and ticking 2 and 3. Box 5 keeps
    // its earlier tick, and the polarity and range are read as keep, 1 and 2.
    form.LoadLine(QStringLiteral("K|nYY:1-2"));
    QList<bool> ticked;
    for (QCheckBox *box : form.chkTeam)
        ticked << box->isChecked();
    // Boxes 4 and 5 keep what they had: the mask names only three.
    QCOMPARE(ticked, (QList<bool>{false, true, true, false, true, false, false}));
    QCOMPARE(form.cbxMin->currentText(), QStringLiteral("1"));
    QCOMPARE(form.cbxMax->currentText(), QStringLiteral("2"));
    QVERIFY(form.radKeep->isChecked());
    // The mask has one character per shown box, so five characters here, with box 5 still ticked.
    QCOMPARE(form.GetTeamMask(), QStringLiteral("nYYnY"));

    // A line without ":" after its first body character sets only the polarity.
    form.LoadLine(QStringLiteral("D|:5-6"));
    QVERIFY(form.radDelete->isChecked());
    QCOMPARE(form.cbxMin->currentText(), QStringLiteral("1"));
    // A range value that is no entry leaves the list without a selection.
    form.LoadLine(QStringLiteral("D|Y:1-9"));
    QCOMPARE(form.cbxMax->currentIndex(), -1);
}

// The number of shown boxes is the sum of the two zone counts: 5+2 and 7+0 show seven, 6+0 shows
// six.
void SupFltTest::positionBoxesByLottery_data()
{
    QTest::addColumn<int>("zoneA");
    QTest::addColumn<int>("zoneB");
    QTest::addColumn<int>("shown");
    QTest::newRow("5 + 2") << 5 << 2 << 7;
    QTest::newRow("6 + 0") << 6 << 0 << 6;
    QTest::newRow("7 + 0") << 7 << 0 << 7;
}

void SupFltTest::positionBoxesByLottery()
{
    QFETCH(int, zoneA);
    QFETCH(int, zoneB);
    QFETCH(int, shown);
    // The lottery counts are set before the window is built, because the boxes are laid out from
    // them when it is constructed.
    AppSession().Lottery.CodeCountA = zoneA;
    AppSession().Lottery.CodeCountB = zoneB;
    TTestStdFzForm form;
    for (int i = 0; i < TfrmStdFzFltBase::kTeams; ++i) {
        // isVisibleTo judges visibility relative to the form, so the test works without ever
        // showing the window.
        QCOMPARE(form.chkTeam[size_t(i)]->isVisibleTo(&form), i < shown);
        QCOMPARE(form.lblBit[size_t(i)]->isVisibleTo(&form), i < shown);
    }
    // Box captions are two-digit, zero-padded positions, and each label names its position from 1.
    QCOMPARE(form.chkTeam[1]->text(), QStringLiteral("02"));
    QCOMPARE(form.lblBit[1]->text(), QStringLiteral("第2位号码"));
    // GetTeamMask only covers the shown boxes, so its length follows the lottery.
    QCOMPARE(form.GetTeamMask().size(), shown);
}

void SupFltTest::selectFirstTogglesAll()
{
    TTestStdFzForm form;
    form.SetTeamMask(QStringLiteral("nYnnnnn"));
    // From a mask with one tick, the first click ticks every box and the second clears them all.
    form.btnSelectFirst->click();
    QCOMPARE(form.GetTeamMask(), QStringLiteral("YYYYYYY"));
    form.btnSelectFirst->click();
    QCOMPARE(form.GetTeamMask(), QStringLiteral("nnnnnnn"));
}

void SupFltTest::wholeConditionRoundTrip()
{
    TTestStdFzForm form;
    const QString text = QStringLiteral("D|YYnnnnn:0-2\r\nK|nnYYnnn:1-3\r\n");
    // The one-line form of plans comes back as the same lines.
    form.SetWholeCondition(TSupFilter::EncodeLines(text));
    QCOMPARE(form.Lines, (QStringList{"D|YYnnnnn:0-2", "K|nnYYnnn:1-3"}));
    QCOMPARE(form.GetWholeCondition(), text);
    form.SetWholeCondition(TSupFilter::EncodeLines(form.GetWholeCondition()));
    QCOMPARE(form.GetWholeCondition(), text);
    // With the own tolerance, and in the ";" form of condition files.
    form.SetCondition(QStringLiteral("E|1-2\r\n") + text);
    QCOMPARE(form.GetCondition(), QStringLiteral("E|1-2\r\n") + text);
    // The ";"-separated form is read the same way and is written back as CRLF lines, each with its
    // terminator.
    form.SetCondition(QStringLiteral("E|0-1;D|YYnnnnn:0-2;K|nnYYnnn:1-3;"));
    QCOMPARE(form.GetCondition(), QStringLiteral("E|0-1\r\n") + text);
    // An empty condition clears the lines, and reading back then gives an empty string rather than
    // a lone CRLF.
    form.SetWholeCondition(QString());
    QVERIFY(form.Lines.isEmpty());
    QCOMPARE(form.GetWholeCondition(), QString());
}

void SupFltTest::batchFitAssistant()
{
    int asked = 0;
    // The sample dialog is replaced by one that counts its calls, supplies a single draw with one
    // bet, and returns true to accept.
    FltWindowServices().sampleDialog = [&asked](TBatFltSet &sample) {
        ++asked;
        sample.Samples << QStringLiteral("01 02 03 04 05 06 07");
        sample.Bets.resize(1);
        return true;
    };
    TTestStdFzForm form;
    QVERIFY(form.btnBatFltAide->isEnabled());
    form.btnBatFltAide->click();
    // With no lines, the assistant warns before it ever asks for a sample, so the counter stays at
    // 0.
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，当前过滤条件为空！"));
    QCOMPARE(asked, 0);

    form.SetWholeCondition(QStringLiteral("D|YYnnnnn:0-2\r\nbad line\r\nK|nnYnnnn:0-0"));
    form.SelectRows({2});
    form.btnBatFltAide->click();
    QCOMPARE(asked, 1);
    // TMaskLineFilter rewrites both mask lines to 1-3 and skips "bad line". The completion message
    // reports its count of 2.
    QCOMPARE(form.Lines, (QStringList{"D|YYnnnnn:1-3", "bad line", "K|nnYnnnn:1-3"}));
    QCOMPARE(m_boxes->LastText(), QStringLiteral("批量过滤助手完成，本次成功更新 2 条过滤条件的参数值！"));
    // After the fit the selection moves to the first line, even though row 2 was selected before.
    QCOMPARE(form.SelectedIndex(), 0);

    // A cancelled sample changes nothing.
    m_boxes->Clear();
    FltWindowServices().sampleDialog = [](TBatFltSet &) { return false; };
    // Lines is written directly so the test can see whether a cancelled run rewrites it.
    form.Lines[0] = QStringLiteral("D|YYnnnnn:0-0");
    form.btnBatFltAide->click();
    QCOMPARE(form.Lines.first(), QStringLiteral("D|YYnnnnn:0-0"));
    QVERIFY(m_boxes->Messages().isEmpty());
}

void SupFltTest::toleranceAssistantFillsOwnBoxes()
{
    QString answer = QStringLiteral("2-5");
    QString seenCondition;
    FltWindowServices().errAssistant = [&](TFilter &filter, const QString &, int) {
        seenCondition = filter.Condition;
        return answer;
    };
    TTestSupFlt form;
    // The "E|0-1" line is split off as the own tolerance, so the assistant sees only the remaining
    // line, ending in CRLF.
    form.SetCondition(QStringLiteral("E|0-1\r\nD-abc:1-2"));
    auto *own1 = ChildOf<QSpinBox>(&form, QStringLiteral("edtCanErr1"));
    auto *own2 = ChildOf<QSpinBox>(&form, QStringLiteral("edtCanErr2"));
    QVERIFY(form.SzcErrHelpBtn->isVisibleTo(&form));
    form.SzcErrHelpBtn->click();
    QCOMPARE(seenCondition, QStringLiteral("D-abc:1-2\r\n")); // the lines without the tolerance line
    // The answer "2-5" is split at "-" into the two own tolerance boxes.
    QCOMPARE(own1->value(), 2);
    QCOMPARE(own2->value(), 5);

    // Cancelled: the boxes keep what they hold.
    answer.clear();
    // The menu item runs the same assistant. With an empty answer, both boxes keep 2 and 5.
    ChildOf<QAction>(form.PopFilter, QStringLiteral("mniErrAssistant"))->trigger();
    QCOMPARE(own1->value(), 2);
    QCOMPARE(own2->value(), 5);

    // A condition that does not prepare opens no assistant, and the user is told why.
    seenCondition.clear();
    // "D-no range" fails to prepare, so the window shows one message and never calls the
    // assistant.
    form.SetWholeCondition(QStringLiteral("D-no range"));
    form.SzcErrHelpBtn->click();
    QVERIFY(seenCondition.isEmpty());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，过滤条件未设置或设置错误!"));
    m_boxes->Clear();
}

void SupFltTest::stdFzToleranceAndFilterAssistants()
{
    // The tolerance assistant hands its range to the window captioned with the filter's name.
    FltWindowServices().errAssistant = [](TFilter &filter, const QString &, int) {
        const QString range = QStringLiteral("1-3");
        SendRangeToWindow(filter.Name, range, TRangeSender::ToleranceAssistant);
        return range;
    };
    QString askedName, askedCondition;
    FltWindowServices().pickRange = [&](const QString &name, const QString &condition, int) {
        askedName = name;
        askedCondition = condition;
        return QStringLiteral("2-6");
    };
    TTestStdFzForm form;
    form.show();
    form.SetWholeCondition(QStringLiteral("D|YYnnnnn:0-2"));
    // This window hides the shared tolerance button and uses its own ErrHelpBtn. The sent range
    // 1-3 ends up in the own tolerance boxes.
    QVERIFY(!form.SzcErrHelpBtn->isVisibleTo(&form)); // ErrHelpBtn is this window's
    form.ErrHelpBtn->click();
    QCOMPARE(ChildOf<QSpinBox>(&form, QStringLiteral("edtCanErr1"))->value(), 1);
    QCOMPARE(ChildOf<QSpinBox>(&form, QStringLiteral("edtCanErr2"))->value(), 3);

    form.SelectRows({0});
    // The filter assistant is asked with the window's caption and the selected line. Its answer
    // "2-6" is split into the min and max lists.
    form.btnHisFlt->click();
    QCOMPARE(askedName, QStringLiteral("分组测试过滤"));
    QCOMPARE(askedCondition, QStringLiteral("D|YYnnnnn:0-2"));
    QCOMPARE(form.cbxMin->currentText(), QStringLiteral("2"));
    QCOMPARE(form.cbxMax->currentText(), QStringLiteral("6"));

    // "过滤助手" of the menu is the same button.
    FltWindowServices().pickRange = [](const QString &, const QString &, int) { return QStringLiteral("0-1"); };
    ChildOf<QAction>(form.PopFilter, QStringLiteral("mniFltAssistant"))->trigger();
    QCOMPARE(form.cbxMax->currentText(), QStringLiteral("1"));
    // Cancelled: the lists stay.
    FltWindowServices().pickRange = [](const QString &, const QString &, int) { return QString(); };
    form.btnHisFlt->click();
    QCOMPARE(form.cbxMin->currentText(), QStringLiteral("0"));
    QCOMPARE(form.cbxMax->currentText(), QStringLiteral("1"));
    form.close();
}

void SupFltTest::filterAssistantRangeToEditorHook()
{
    FltWindowServices().errAssistant = [](TFilter &filter, const QString &, int) {
        SendRangeToWindow(filter.Name, QStringLiteral("4-6"), TRangeSender::ToleranceAssistant);
        return QStringLiteral("4-6");
    };
    {
    THookStdFzForm form;
    form.show();
    auto *own1 = ChildOf<QSpinBox>(&form, QStringLiteral("edtCanErr1"));
    own1->setValue(9);
    form.SetWholeCondition(QStringLiteral("D|YYnnnnn:0-2"));
    // A send without a sender kind counts as coming from the filter assistant. The hook turns
    // "3-5" into the lists, and the call reports delivery by returning true.
    QVERIFY(SendRangeToWindow(QStringLiteral("分组测试过滤"), QStringLiteral("3-5")));
    QCOMPARE(form.cbxMin->currentText(), QStringLiteral("3"));
    QCOMPARE(form.cbxMax->currentText(), QStringLiteral("5"));
    QCOMPARE(own1->value(), 9); // the own tolerance stays

    // The menu's tolerance assistant still fills the own tolerance, and the editor stays.
    ChildOf<QAction>(form.PopFilter, QStringLiteral("mniErrAssistant"))->trigger();
    QCOMPARE(own1->value(), 4);
    QCOMPARE(ChildOf<QSpinBox>(&form, QStringLiteral("edtCanErr2"))->value(), 6);
    QCOMPARE(form.cbxMin->currentText(), QStringLiteral("3"));
    QCOMPARE(form.cbxMax->currentText(), QStringLiteral("5"));
    }

    // Without the hook, a filter-assistant range fills the own tolerance as before.
    TTestStdFzForm plain;
    plain.show();
    // Without the hook the same kind of send fills the own tolerance, so the max list keeps its
    // starting entry "4".
    QVERIFY(SendRangeToWindow(QStringLiteral("分组测试过滤"), QStringLiteral("2-7")));
    QCOMPARE(ChildOf<QSpinBox>(&plain, QStringLiteral("edtCanErr2"))->value(), 7);
    QCOMPARE(plain.cbxMax->currentText(), QStringLiteral("4"));
    plain.close();
}

void SupFltTest::unsupportedLastIssueCommands()
{
    TTestStdFzForm form;
    form.SetWholeCondition(QStringLiteral("D|YYnnnnn:0-2"));
    // Both last-issue commands are unsupported by this filter. Each must show exactly one
    // information box and leave the lines alone.
    for (const char *name : {"mniLastIssueItem", "mniLastIssueAll"}) {
        m_boxes->Clear();
        ChildOf<QAction>(form.PopFilter, QString::fromLatin1(name))->trigger(); // the abort ends the command quietly
        QCOMPARE(m_boxes->Messages().size(), 1);
        QCOMPARE(m_boxes->LastText(), QStringLiteral("该过滤条件不支持该操作!"));
        QCOMPARE(m_boxes->Messages().first().kind, TMsgKind::Information);
    }
    QCOMPARE(form.Lines.size(), 1);
    // Called directly, the command throws EAbort. The menu path catches it, which is why the loop
    // above sees no exception.
    QVERIFY_THROWS_EXCEPTION(EAbort, form.AddLastIssueAll());
    m_boxes->Clear();
}

void SupFltTest::importTextGbkAndUtf8()
{
    QTemporaryDir dir;
    const QString gbk = dir.filePath(QStringLiteral("gbk.txt"));
    const QString utf8 = dir.filePath(QStringLiteral("utf8.txt"));
    QFile g(gbk);
    QVERIFY(g.open(QIODevice::WriteOnly));
    // The GBK file uses CRLF with a trailing newline. The UTF-8 file uses bare LF and has no
    // trailing newline, so import must cope with both encodings and both line-end styles.
    g.write(TextCodec::EncodeGbk(QStringLiteral("D|YYnnnnn:0-2\r\nK-和值:1-2\r\n")));
    g.close();
    QFile u(utf8);
    QVERIFY(u.open(QIODevice::WriteOnly));
    u.write(QStringLiteral("K-跨度:3-4\nD|nnnnnnY:1-1").toUtf8());
    u.close();
    QString file = gbk;
    QString filter;
    TfrmFileBase::SetFileChooser([&](bool, const QString &f, const QString &, const QString &, int &) {
        filter = f;
        return file;
    });
    TTestStdFzForm form;
    form.SetWholeCondition(QStringLiteral("D|Ynnnnnn:0-0"));
    ChildOf<QAction>(form.PopFilter, QStringLiteral("mniImportText"))->trigger();
    QCOMPARE(filter, QStringLiteral("文本文件(*.Txt)|*.Txt"));
    file = utf8;
    form.ImportText();
    // Imported lines are appended after the existing line, in file order, with no line ends left
    // on them.
    QCOMPARE(form.Lines, (QStringList{"D|Ynnnnnn:0-0", "D|YYnnnnn:0-2", "K-和值:1-2", "K-跨度:3-4", "D|nnnnnnY:1-1"}));
    QCOMPARE(form.lstFilter->model()->rowCount(), 5);

    // A file that cannot be read is reported and adds nothing.
    file = dir.filePath(QStringLiteral("missing.txt"));
    ChildOf<QAction>(form.PopFilter, QStringLiteral("mniImportText"))->trigger();
    QCOMPARE(form.Lines.size(), 5);
    QCOMPARE(m_boxes->Messages().last().kind, TMsgKind::Warning);
    m_boxes->Clear();
}

void SupFltTest::validateResultMenu()
{
    TTestStdFzForm form;
    auto *list = ChildOf<QListWidget>(&form, QStringLiteral("lstFltValidate"));
    // The lines are added straight to the result list, so no validation run is needed.
    list->addItems({QStringLiteral("01 02 - 甲 - D|Y:0-1 - 1"), QStringLiteral("01 02 - 甲 - D|nY:0-1 - 0")});
    // Copy joins every result line with CRLF, including a terminator after the last.
    ChildOf<QAction>(form.popValidateResult, QStringLiteral("mniCopyResult"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("01 02 - 甲 - D|Y:0-1 - 1\r\n01 02 - 甲 - D|nY:0-1 - 0\r\n"));

    QTemporaryDir dir;
    QString proposed, ext;
    // Only the proposed file name is recorded, and every save goes to out.txt in the temporary
    // directory.
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &name, int &) {
        proposed = name;
        return dir.filePath(QStringLiteral("out.txt"));
    });
    ChildOf<QAction>(form.popValidateResult, QStringLiteral("mniSaveResult"))->trigger();
    // The proposed name is the window caption followed by a fixed suffix.
    QCOMPARE(proposed, QStringLiteral("分组测试过滤校验结果"));
    QFile saved(dir.filePath(QStringLiteral("out.txt")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file is GBK-encoded and holds the same CRLF-terminated text as the copy.
    QCOMPARE(TextCodec::DecodeGbk(saved.readAll()), QStringLiteral("01 02 - 甲 - D|Y:0-1 - 1\r\n01 02 - 甲 - D|nY:0-1 - 0\r\n"));

    ChildOf<QAction>(form.popValidateResult, QStringLiteral("mniClearResult"))->trigger();
    QCOMPARE(list->count(), 0);
}

void SupFltTest::supFltLines()
{
    TTestSupFlt form;
    form.SetWholeCondition(QStringLiteral("D-abc\r\nK-xyz"));
    // Nothing is selected after loading, so the selected line is empty.
    QCOMPARE(form.GetSelectedLine(), QString());
    form.SelectRows({0});
    // Clicking row 0 splits "D-abc" into delete polarity and the body "abc" in the descendant's
    // editor.
    form.lstFilterClick();
    QVERIFY(form.radDelete->isChecked());
    QCOMPARE(form.edit->text(), QStringLiteral("abc"));
    QCOMPARE(form.GetSelectedLine(), QStringLiteral("D-abc"));
    form.radKeep->setChecked(true);
    // BuildLine takes the polarity from the radio buttons at call time, not from the loaded line.
    QCOMPARE(form.BuildLine(), QStringLiteral("K-abc"));
    form.SelectRows({1});
    form.lstFilterClick();
    QVERIFY(form.radKeep->isChecked());
    QCOMPARE(form.edit->text(), QStringLiteral("xyz"));

    // A body the descendant cannot build is no line.
    form.edit->clear();
    QCOMPARE(form.BuildLine(), QString());
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，请正确设置条件参数！"));
    // With no selection Replace would append, but the empty body builds no line, so the count
    // stays 2.
    form.SelectRows({});
    form.btnReplaceClick();
    QCOMPARE(form.Lines.size(), 2);
    m_boxes->Clear();
}

void SupFltTest::fzFltLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("keepShown");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("built");
    // Ranges here use "~". A lowercase "k-" is read as keep and written back as "K-". With keep
    // hidden, a line has no prefix: it is read as keep and built without one.
    QTest::newRow("keep line") << "K-01 02 03:1~2" << true << "01 02 03" << "1" << "2" << true << "K-01 02 03:1~2";
    QTest::newRow("lower k") << "k-05:0~12" << true << "05" << "0" << "12" << true << "K-05:0~12";
    QTest::newRow("delete line") << "D-07 08:2~3" << true << "07 08" << "2" << "3" << false << "D-07 08:2~3";
    QTest::newRow("keep hidden") << "09 10:3~4" << false << "09 10" << "3" << "4" << true << "09 10:3~4";
    // Nothing is read from a line without ":" after its first character.
    QTest::newRow("no colon") << "K-01 02" << true << "old" << "0" << "0" << true << "K-old:0~0";
}

void SupFltTest::fzFltLines()
{
    QFETCH(QString, line);
    QFETCH(bool, keepShown);
    QFETCH(QString, group);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(bool, keep);
    QFETCH(QString, built);
    TTestFzForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("分组过滤"));
    // This window's max list holds 13 entries, so "12" in the lower-k case is a valid choice.
    QCOMPARE(form.cbxMax->count(), 13);
    // Keep's visibility is set before loading, because it decides whether a "K-"/"D-" prefix is
    // expected and written.
    form.rdbKeep->setVisible(keepShown);
    form.edit->setText(QStringLiteral("old"));
    form.LoadLine(line);
    QCOMPARE(form.edit->text(), group);
    QCOMPARE(form.cbxMin->currentText(), min);
    QCOMPARE(form.cbxMax->currentText(), max);
    QCOMPARE(form.rdbKeep->isChecked(), keep);
    QCOMPARE(form.BuildLine(), built);
    // An empty group builds no line, even with a valid range.
    form.edit->clear(); // no group, no line
    QCOMPARE(form.BuildLine(), QString());
}

// QTEST_MAIN supplies the application object that the clipboard and the windows need. The moc
// include is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SupFltTest)
#include "SupFltTest.moc"
