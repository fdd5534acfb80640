/*
 * Tests of the shared filter-window base, driven through TTestFltForm and the fake message boxes
 * of FilterWindowTest. A condition text is split into the tolerance check boxes and spin boxes
 * (its E and S lines) plus the editor body, and GetCondition joins them back. Other tests cover
 * simulated filtering of one bet, range hand-over to a window found by its caption, condition
 * files, and the edit round trip between a filter and its window. Questions the code asks are
 * answered ahead of time with QueueAnswer. Recorded messages are cleared at the end of any test
 * that leaves some behind.
 */
#include "AppGlobals.h"
#include "FilterWindowTest.h"
#include "FltWindowServices.h"
#include "ModalDialogs.h"
#include "TestFilterWindow.h"
#include "TestSupport.h"
#include "frmFltBase.h"
#include "unt_IniFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <optional>

class FltBaseTest : public FilterWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void conditionBoxes_data();
    void conditionBoxes();
    void secondLevelLineOnlyWhenEnabled();
    void simulatedFiltering();
    void rangeHandOverByCaption();
    void conditionFileRoundTrip();
    void editProtocol();
    void registeredWindowIsTheFiltersEditor();
    void askClearBeforeImport();
    void historyButtonTakesThePickedDraw();

private:
    template <class T>
    static T *Child(QWidget *w, const char *name)
    {
        return ChildOf<T>(w, QString::fromLatin1(name));
    }
};

void FltBaseTest::init()
{
    FilterWindowTest::init();
    // Called with no path, so the base chooses the ini file.
    UseIni();
}

void FltBaseTest::conditionBoxes_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("sup");
    QTest::addColumn<QString>("whole");
    QTest::newRow("no E line") << "D|01\r\nK|02" << false << 0 << 0 << false << "D|01\r\nK|02";
    QTest::newRow("E line") << "E|1-3\r\nD|01\r\nK|02" << true << 1 << 3 << false << "D|01\r\nK|02";
    // The form with ';' separators, as stored in .flt files. Only the E line is taken out; the
    // rest keeps its ';' separators.
    QTest::newRow("flt form with ;") << "E|1-3;D|01;K|02" << true << 1 << 3 << false << "D|01;K|02";
    QTest::newRow("E and S") << "E|0-2\r\nS|1-4\r\nD|01" << true << 0 << 2 << true << "D|01";
    // An S line ticks chkCanSupErr even when there is no E line, so chkCanErr stays unticked while
    // the second level is ticked.
    QTest::newRow("S without E") << "S|1-4;D|01" << false << 0 << 0 << true << "D|01";
}

void FltBaseTest::conditionBoxes()
{
    QFETCH(QString, condition);
    QFETCH(bool, own);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, sup);
    QFETCH(QString, whole);
    TTestFltForm form;
    form.SetCondition(condition);
    QCOMPARE(Child<QCheckBox>(&form, "chkCanErr")->isChecked(), own);
    QCOMPARE(Child<QSpinBox>(&form, "edtCanErr1")->value(), min);
    QCOMPARE(Child<QSpinBox>(&form, "edtCanErr2")->value(), max);
    QCOMPARE(Child<QSpinBox>(&form, "edtCanErr1")->isEnabled(), own);
    QCOMPARE(Child<QCheckBox>(&form, "chkCanSupErr")->isChecked(), sup);
    // The editor holds LF line breaks, so the expected body's CRLF breaks are converted before
    // comparing.
    QCOMPARE(form.edit->toPlainText(), QString(whole).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    form.SetCondition(QStringLiteral("  "));
    // SetCondition on blank text leaves the boxes as the previous call set them.
    QCOMPARE(Child<QCheckBox>(&form, "chkCanErr")->isChecked(), own); // a blank text changes nothing
}

void FltBaseTest::secondLevelLineOnlyWhenEnabled()
{
    TTestFltForm form;
    form.SetCondition(QStringLiteral("E|0-2\r\nS|1-4\r\nD|01"));
    QCOMPARE(form.GetCondition(), QStringLiteral("E|0-2\r\nS|1-4\r\nD|01"));
    Child<QCheckBox>(&form, "chkCanErr")->setChecked(false); // disables the second level, still ticked
    QVERIFY(Child<QCheckBox>(&form, "chkCanSupErr")->isChecked());
    QVERIFY(!Child<QCheckBox>(&form, "chkCanSupErr")->isEnabled());
    // With the first level unticked, GetCondition leaves out both the E line and the
    // ticked-but-disabled S line.
    QCOMPARE(form.GetCondition(), QStringLiteral("D|01"));
    Child<QCheckBox>(&form, "chkCanSupErr")->hide(); // a window without a second level
    Child<QCheckBox>(&form, "chkCanErr")->setChecked(true);
    // A hidden S box leaves out the S line even though it is ticked and enabled again.
    QCOMPARE(form.GetCondition(), QStringLiteral("E|0-2\r\nD|01"));
}

void FltBaseTest::simulatedFiltering()
{
    TTestFltForm form;
    form.SetCondition(QStringLiteral("D|01\r\nK|02\r\nK|30"));
    auto *bet = Child<QLineEdit>(&form, "edtAChip");
    // 20 characters is exactly seven two-digit numbers and six spaces (7 × 2 + 6).
    QCOMPARE(bet->maxLength(), 20);
    bet->setText(QStringLiteral("01 02 03"));
    form.btnFltValidateClick();
    QVERIFY(m_boxes->LastText().startsWith(QStringLiteral("对不起，所设置的投注结果错误，请重新设置！")));

    bet->setText(QStringLiteral("01 02 03 04 05 06 07"));
    form.btnFltValidateClick();
    auto *list = Child<QListWidget>(&form, "lstFltValidate");
    // One list row for each of the three condition lines, each naming the bet, the window caption,
    // the line and a figure.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("01 02 03 04 05 06 07 - 号码和值过滤 - D|01 - 1"));
    QCOMPARE(Child<QLabel>(&form, "lblFltTimes")->text(), QStringLiteral("2")); // every line judged
    QCOMPARE(Child<QLabel>(&form, "lblCanErr")->text(), QStringLiteral("无容错"));
    // Two counted lines with no tolerance range, so the bet is filtered out.
    QCOMPARE(Child<QLabel>(&form, "lblFltResult")->text(), QStringLiteral("滤除"));

    form.SetCondition(QStringLiteral("E|1-2\r\nD|01\r\nK|02\r\nK|30"));
    form.btnFltValidateClick();
    QCOMPARE(Child<QLabel>(&form, "lblCanErr")->text(), QStringLiteral("1 - 2"));
    // The same count of 2 falls inside the own tolerance of 1 to 2, so the bet is now kept.
    QCOMPARE(Child<QLabel>(&form, "lblFltResult")->text(), QStringLiteral("保留"));

    Child<QCheckBox>(&form, "chkCanErr")->setChecked(false);
    // Only the body is replaced; with chkCanErr unticked no E line goes into the judged condition.
    form.SetWholeCondition(QStringLiteral("K|02"));
    form.btnFltValidateClick();
    QCOMPARE(Child<QLabel>(&form, "lblFltTimes")->text(), QStringLiteral("0"));
    QCOMPARE(Child<QLabel>(&form, "lblFltResult")->text(), QStringLiteral("保留"));

    // "D|" has no body, so preparing fails and a warning is shown instead of a result.
    form.SetWholeCondition(QStringLiteral("D|")); // a line without a body does not prepare
    form.btnFltValidateClick();
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，过滤条件未设置或设置错误!"));
    m_boxes->Clear();
}

void FltBaseTest::rangeHandOverByCaption()
{
    TTestFltForm form;
    form.show();
    // No shown window carries that caption, so nothing receives the range and the call returns
    // false.
    QVERIFY(!SendRangeToWindow(QStringLiteral("冷号过滤"), QStringLiteral("2-5")));
    // Matches this form's caption, which is its filter's name, so the form's spin boxes get 2 and
    // 5.
    QVERIFY(SendRangeToWindow(QStringLiteral("号码和值过滤"), QStringLiteral("2-5")));
    QCOMPARE(Child<QSpinBox>(&form, "edtCanErr1")->value(), 2);
    QCOMPARE(Child<QSpinBox>(&form, "edtCanErr2")->value(), 5);
    Child<QSpinBox>(&form, "edtCanErr1")->setValue(7);
    Child<QSpinBox>(&form, "edtCanErr2")->setValue(9);
    // Clicking Label6 applies the last range received again, setting 2 and 5 over the hand-edited
    // 7 and 9.
    QTest::mouseClick(Child<QLabel>(&form, "Label6"), Qt::LeftButton);
    QCOMPARE(Child<QSpinBox>(&form, "edtCanErr1")->value(), 2);
    QCOMPARE(Child<QSpinBox>(&form, "edtCanErr2")->value(), 5);
    // A range without a dash gives 0 for both bounds.
    form.LastRange = QStringLiteral("12");
    QTest::mouseClick(Child<QLabel>(&form, "Label6"), Qt::LeftButton);
    QCOMPARE(Child<QSpinBox>(&form, "edtCanErr1")->value(), 0);
    QCOMPARE(Child<QSpinBox>(&form, "edtCanErr2")->value(), 0);
    form.close();
}

void FltBaseTest::conditionFileRoundTrip()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mine"));
    QString proposed;
    // The chooser records the proposed name and returns a path without an extension; saving adds
    // ".flt" to it, as the read below shows.
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &name, int &) {
        proposed = name;
        return file;
    });
    TTestFltForm form;
    form.SetCondition(QStringLiteral("E|1-3\r\nD|01\r\nK|02"));
    form.btnSaveClick();
    QCOMPARE(proposed, QStringLiteral("号码和值过滤"));
    QCOMPARE(m_boxes->LastText(), QStringLiteral("用户定义过滤条件保存成功!"));
    // Saved under the 过滤 section with the filter name as key; the lines are joined with ';', E
    // line included.
    QCOMPARE(TExtIniFile(file + QStringLiteral(".flt")).ReadString(QStringLiteral("过滤"), QStringLiteral("号码和值过滤"), QString()),
             QStringLiteral("E|1-3;D|01;K|02"));

    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) {
        return file + QStringLiteral(".flt");
    });
    TTestFltForm other;
    other.btnLoadClick();
    QVERIFY(Child<QCheckBox>(&other, "chkCanErr")->isChecked());
    QCOMPARE(Child<QSpinBox>(&other, "edtCanErr2")->value(), 3);
    // Loading splits off the E line into the boxes (chkCanErr ticked, maximum 3), but the body
    // keeps the ';' it had in the file.
    QCOMPARE(other.GetCondition(), QStringLiteral("E|1-3\r\nD|01;K|02"));

    // A folder in the file's place cannot be written: the user is told, not congratulated.
    m_boxes->Clear();
    // A folder named blocked.flt takes the file's place, so the write cannot succeed.
    QDir(dir.path()).mkdir(QStringLiteral("blocked.flt"));
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) {
        return dir.filePath(QStringLiteral("blocked.flt"));
    });
    // Answers the overwrite question, so saving goes on to the failing write and the warning after
    // it.
    m_boxes->QueueAnswer(IDYES); // overwrite
    form.btnSaveClick();
    QVERIFY(!m_boxes->Messages().isEmpty());
    QCOMPARE(m_boxes->Messages().last().kind, TMsgKind::Warning);
    QVERIFY(m_boxes->LastText() != QStringLiteral("用户定义过滤条件保存成功!"));
    m_boxes->Clear();
}

void FltBaseTest::editProtocol()
{
    TNumberLineFilter filter;
    filter.Condition = QStringLiteral("E|0-1\r\nD|01");
    TTestFltForm form;
    QTimer::singleShot(0, &form, [&] {
        QCOMPARE(form.windowTitle(), filter.Name);
        form.edit->setPlainText(QStringLiteral("K|05"));
        Child<QPushButton>(&form, "btnOK")->click();
    });
    // EditFilterInWindow shows the form with the filter's condition, and the single shot edits it
    // once it is open. OK stores the form's condition: the E line kept from the tolerance boxes
    // plus the new body.
    QVERIFY(EditFilterInWindow(filter, form));
    QCOMPARE(filter.Condition, QStringLiteral("E|0-1\r\nK|05"));
    // The "x" default does not come back, so the OK left an empty SIMCHIP value in the SYSTEM
    // section.
    QCOMPARE(AppIni->ReadString(QStringLiteral("SYSTEM"), QStringLiteral("SIMCHIP"), QStringLiteral("x")), QString());

    TTestFltForm cancelled;
    QTimer::singleShot(0, &cancelled, [&] { Child<QPushButton>(&cancelled, "btnClose")->click(); });
    // Closing without OK returns false and leaves the condition as the first edit set it.
    QVERIFY(!EditFilterInWindow(filter, cancelled));
    QCOMPARE(filter.Condition, QStringLiteral("E|0-1\r\nK|05"));
}

// A condition-list filter's Edit opens the window registered under its name, a new one each time.
void FltBaseTest::registeredWindowIsTheFiltersEditor()
{
    TNumberLineFilter filter;
    filter.Name = QStringLiteral("窗口测试过滤");
    filter.Condition = QStringLiteral("D|01");
    QVERIFY(!filter.ShowEditor()); // no window for the name: nothing opens, nothing confirmed
    QCOMPARE(filter.Condition, QStringLiteral("D|01"));

    // Static so the capture-less factory lambda can count its calls; it reaches 1 and then 2,
    // showing a new window is made for each ShowEditor.
    static int made = 0;
    RegisterFilterWindow(filter.Name, [](const TFilter &) {
        ++made;
        return std::make_unique<TTestFltForm>();
    });
    WhenModal<TfrmFltBase>([](TfrmFltBase *window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("窗口测试过滤"));
        auto *lines = Child<QPlainTextEdit>(window, "edtLines");
        QCOMPARE(lines->toPlainText(), QStringLiteral("D|01"));
        lines->setPlainText(QStringLiteral("K|05\nD|07"));
        Child<QPushButton>(window, "btnOK")->click();
    });
    QVERIFY(filter.ShowEditor());
    // The editor's LF text is stored with CRLF line breaks.
    QCOMPARE(filter.Condition, QStringLiteral("K|05\r\nD|07"));
    QCOMPARE(made, 1);

    WhenModal<TfrmFltBase>([](TfrmFltBase *window) { Child<QPushButton>(window, "btnClose")->click(); });
    QVERIFY(!filter.ShowEditor());
    QCOMPARE(filter.Condition, QStringLiteral("K|05\r\nD|07"));
    QCOMPARE(made, 2);
}

void FltBaseTest::askClearBeforeImport()
{
    TTestFltForm form;
    AppIni->WriteString(QStringLiteral("SYSTEM"), QStringLiteral("ClearFlt4Load"), QStringLiteral("1"));
    QVERIFY(form.AskClearBeforeImport());
    AppIni->WriteString(QStringLiteral("SYSTEM"), QStringLiteral("ClearFlt4Load"), QStringLiteral("2"));
    QVERIFY(!form.AskClearBeforeImport());
    QVERIFY(m_boxes->Messages().isEmpty());
    AppIni->WriteString(QStringLiteral("SYSTEM"), QStringLiteral("ClearFlt4Load"), QStringLiteral("0"));
    // "0" makes the form ask, and the queued Yes makes the call return true.
    m_boxes->QueueAnswer(IDYES);
    QVERIFY(form.AskClearBeforeImport());
    QCOMPARE(m_boxes->LastText(), QStringLiteral("导入文件前需要先清空原有数据吗？"));
    m_boxes->Clear();
}

// "历史" takes zone A of the draw picked in the draw-records window; a cancel leaves the bet as it
// was, and without the window the button stays disabled.
void FltBaseTest::historyButtonTakesThePickedDraw()
{
    {
        // Built before a draw picker is installed, so its history button is disabled; the block
        // scope ends this form before the picker is set.
        TTestFltForm form;
        QVERIFY(!Child<QPushButton>(&form, "btnHisData")->isEnabled());
    }
    std::optional<QString> picked = QStringLiteral("03 07 12 19 25 28 29 + 08");
    FltWindowServices().pickDraw = [&] { return picked; };
    TTestFltForm form;
    auto *history = Child<QPushButton>(&form, "btnHisData");
    auto *bet = Child<QLineEdit>(&form, "edtAChip");
    QVERIFY(history->isEnabled());
    history->click();
    // The picked draw has a zone-B part, and only its zone A goes into the bet box.
    QCOMPARE(bet->text(), QStringLiteral("03 07 12 19 25 28 29"));
    picked = QStringLiteral("01 02 03 04 05 06 07");
    history->click();
    QCOMPARE(bet->text(), QStringLiteral("01 02 03 04 05 06 07"));
    picked.reset();
    history->click();
    // The picker returns no draw, as after a cancel, so the bet box keeps its last text.
    QCOMPARE(bet->text(), QStringLiteral("01 02 03 04 05 06 07"));
}

QTEST_MAIN(FltBaseTest)
#include "FltBaseTest.moc"
