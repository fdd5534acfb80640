// The window of "分组分布过滤": the recommendation list edited through the bet editor and filled
// from a super-media file, the hit-count boxes, and the condition read and written back.

#include "ChipEditForm.h"
#include "ConditionWindowTest.h"
#include "FileBaseForm.h"
#include "FilterContext.h"
#include "Filter_HitFB.h"
#include "Filter_SupMT.h"
#include "ModalDialogs.h"
#include "TestSupport.h"
#include "frmFltHitFB.h"
#include "dmLottery.h"
#include "AppGlobals.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Tests the hit-distribution window TfrmFltHitFB. Its recommendation list lstMT is changed by add,
// edit, delete and clear buttons, and add and edit each open a modal bet editor answered through
// WhenModal. The list can also be filled from a super-media file picked by a stubbed file chooser.
// A line can only be built once at least one of the eight hit-count boxes is ticked, and the
// condition is read by SetCondition and written by GetCondition. Message boxes are captured in
// m_boxes from ConditionWindowTest, so each test that provokes one checks its text and then clears
// it.
class FltHitFBTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void mediaAreEditedThroughTheBetEditor();
    void importTakesTheForecastsOfASuperMediaFile();
    void aLineNeedsAHitCount();
    void conditionRoundTrip();
    void editKeepsTheWindowsCaption();
};

namespace {

// Collects the text of every row in list order, so a whole list can be checked with one QCOMPARE.
QStringList Entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The next bet editor gets Text and is confirmed, or (Text null) closed.
void AnswerBetEditor(const char *text)
{
    // The handler must be registered before the click that opens the editor, because that click
    // blocks until the modal editor closes. A null text rejects the editor, so the tests can check
    // that a cancelled add or edit leaves the list unchanged.
    WhenModal<TfrmChipEdit>([text](TfrmChipEdit *editor) {
        if (!text) {
            editor->reject();
            return;
        }
        // Latin-1 is enough because bet texts here are only digits and spaces.
        editor->SetCodeText(QString::fromLatin1(text));
        ChildOf<QPushButton>(editor, QStringLiteral("btnOK"))->click();
    });
}

// Three recommendations, each followed by "|#". conditionRoundTrip expects SetCondition to turn
// them into exactly three list entries.
const QString kMedia = QStringLiteral("01 02 03 08 15|#03 04 05 06|#21 27 30 31 32|#");

} // namespace

void FltHitFBTest::mediaAreEditedThroughTheBetEditor()
{
    TfrmFltHitFB form;
    // There is one box per hit count, and the box index equals the count, as the caption "7" on
    // box 7 confirms.
    QCOMPARE(form.chkShot.size(), size_t(8)); // hit counts 0..7 of 七乐彩
    QCOMPARE(form.chkShot[7]->text(), QStringLiteral("7"));
    AnswerBetEditor("01 02 03 04 05 06 07 08");
    form.btnAddMedia->click();
    AnswerBetEditor("10 11 12");
    form.btnAddMedia->click();
    AnswerBetEditor(nullptr); // cancelled: nothing added
    form.btnAddMedia->click();
    QCOMPARE(Entries(form.lstMT), (QStringList{QStringLiteral("01 02 03 04 05 06 07 08"), QStringLiteral("10 11 12")}));
    // The label reads "current row, counting from 1 / row count", so "2/2" means the second entry
    // just added is current.
    QCOMPARE(form.lblMTInfo->text(), QStringLiteral("2/2"));

    // Edit replaces only the current row: row 0 becomes "04 05 06" and row 1 stays as it was.
    form.lstMT->setCurrentRow(0);
    AnswerBetEditor("04 05 06");
    form.btnEdit->click();
    // The second edit is cancelled, so the first edit's text survives.
    AnswerBetEditor(nullptr);
    form.btnEdit->click();
    QCOMPARE(Entries(form.lstMT), (QStringList{QStringLiteral("04 05 06"), QStringLiteral("10 11 12")}));
    // Row 0 stays current after the edit, so the label drops to "1/2".
    QCOMPARE(form.lblMTInfo->text(), QStringLiteral("1/2"));

    // Delete removes the current row, which is still row 0.
    form.btnDeleteMedia->click();
    QCOMPARE(Entries(form.lstMT), QStringList{QStringLiteral("10 11 12")});
    form.btnClearMedia->click();
    QCOMPARE(form.lstMT->count(), 0);
    QCOMPARE(form.lblMTInfo->text(), QStringLiteral("0/0"));
    // The save button is not shown in this window.
    QVERIFY(!form.btnSaveChip->isVisibleTo(&form));
}

void FltHitFBTest::importTakesTheForecastsOfASuperMediaFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("媒体.lsm"));
    // An E and an S line come first, then two forecast lines. The import takes the third "|" field
    // of both the Y line and the N line, so the flag at the front does not decide whether a
    // forecast is taken.
    SupMediaFile::Save(file, {QStringLiteral("E|0-1"), QStringLiteral("S|0-0"),
                              QStringLiteral("Y|彩民周刊|01 05 09 13 17 21 25 29|3-5|1-6|保留|"),
                              QStringLiteral("N|体坛导报|02 04 06|0-1|0-2|删除|")});
    QString filter;
    // The stub records the filter string it is offered and returns the prepared file, so no real
    // dialog opens.
    TfrmFileBase::SetFileChooser([&](bool, const QString &f, const QString &, const QString &, int &) {
        filter = f;
        return file;
    });
    TfrmFltHitFB form;
    // Starting with one entry in the list shows that an import appends after existing rows instead
    // of replacing them.
    form.SetMedia({QStringLiteral("10 11 12")});
    form.btnLoadChip->click();
    QVERIFY(filter.contains(QStringLiteral("*.lsm")));
    QCOMPARE(Entries(form.lstMT), (QStringList{QStringLiteral("10 11 12"), QStringLiteral("01 05 09 13 17 21 25 29"),
                                               QStringLiteral("02 04 06")}));

    // A file that cannot be read adds nothing.
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) {
        // The returned path does not exist, so opening it fails.
        return dir.filePath(QStringLiteral("none.lsm"));
    });
    form.btnLoadChip->click();
    QCOMPARE(form.lstMT->count(), 3);
    // The failure message is the apology text followed by CRLF, and it also contains the path that
    // failed.
    QVERIFY(m_boxes->Texts().startsWith(QStringLiteral("对不起，打开文件失败！\r\n")));
    QVERIFY(m_boxes->Texts().contains(dir.filePath(QStringLiteral("none.lsm"))));
    m_boxes->Clear();
}

void FltHitFBTest::aLineNeedsAHitCount()
{
    TfrmFltHitFB form;
    // With no hit count ticked, BuildLine returns an empty string. The Add click then adds
    // nothing, and two message boxes are recorded, the last one asking for at least one hit count.
    QCOMPARE(form.BuildLine(), QString());
    form.btnAdd->click();
    QVERIFY(form.Lines.isEmpty());
    QCOMPARE(m_boxes->Messages().size(), 2);
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，请至少选择一个命中场数！"));
    m_boxes->Clear();

    form.chkShot[2]->setChecked(true);
    form.chkShot[3]->setChecked(true);
    form.btnAdd->click();
    // A line is eight Y/n flags for hit counts 0..7, so ticking boxes 2 and 3 gives "nnYYnnnn".
    // Then come ":" and two ranges "min~max|min~max" taken from the value edits, here still at
    // their initial values.
    QCOMPARE(form.Lines, QStringList{QStringLiteral("nnYYnnnn:5.0~20.0|0.0~30.0")});
    // The value edits take digits and one point only.
    form.edtMaxVal->clear();
    // Each typed character is checked on its own: 2 is kept, a is rejected, 5 and "." are kept, 5
    // is kept, the second "." is rejected, 0 is kept and % is rejected, giving "25.50".
    QTest::keyClicks(form.edtMaxVal, QStringLiteral("2a5.5.0%"));
    QCOMPARE(form.edtMaxVal->text(), QStringLiteral("25.50"));
}

void FltHitFBTest::conditionRoundTrip()
{
    TfrmFltHitFB form;
    // In the stored form every section ends with ";": the E line, the S line, the media section
    // and each line.
    const QString condition = QStringLiteral("E|0-1;S|0-2;") + kMedia + QStringLiteral(";nnYYnnnn:5.0~20.0|0.0~30.0;Ynnnnnnn:0~10|0~25.5;");
    form.SetCondition(condition);
    QCOMPARE(Entries(form.lstMT), (QStringList{QStringLiteral("01 02 03 08 15"), QStringLiteral("03 04 05 06"),
                                               QStringLiteral("21 27 30 31 32")}));
    QCOMPARE(form.Lines, (QStringList{QStringLiteral("nnYYnnnn:5.0~20.0|0.0~30.0"), QStringLiteral("Ynnnnnnn:0~10|0~25.5")}));
    // After loading "S|0-2", the test expects the over-tolerance box to be ticked and its label to
    // read ≤超容错≤.
    QVERIFY(ChildOf<QCheckBox>(&form, QStringLiteral("chkCanSupErr"))->isChecked());
    QCOMPARE(ChildOf<QLabel>(&form, QStringLiteral("lblSupErr"))->text(), QStringLiteral("≤超容错≤"));
    const QString written = form.GetCondition();
    // The written form ends the E line, the S line and each line with CRLF, but keeps ";" after
    // the media section. The filter checks below confirm that both forms read the same.
    QCOMPARE(written, QStringLiteral("E|0-1\r\nS|0-2\r\n") + kMedia +
                          QStringLiteral(";nnYYnnnn:5.0~20.0|0.0~30.0\r\nYnnnnnnn:0~10|0~25.5\r\n"));

    // The filter reads what the window wrote as it reads the stored form.
    THitFBFilter stored;
    THitFBFilter fromWindow;
    stored.Condition = condition;
    fromWindow.Condition = written;
    // Both filters are prepared against the current session and database, so any difference in
    // their results can only come from the two condition texts.
    QVERIFY(stored.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
    QVERIFY(fromWindow.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
    QCOMPARE(fromWindow.Media, stored.Media);
    QCOMPARE(fromWindow.Sets.size(), size_t(2));
    // The secondary maximum "25.5" is stored as the integer 255000, that is 25.5 × 10000.
    QCOMPARE(fromWindow.Sets[1].SecondaryMax, int64_t(255000));
    // SMax comes from the upper bound of "S|0-2".
    QCOMPARE(fromWindow.SMax, 2);
    // Three sample bets must get the same Calc result from both filters.
    for (const char *bet : {"01 02 03 04 05 06 07", "03 08 15 21 27 30 31", "09 10 11 12 13 14 16"})
        QCOMPARE(fromWindow.Calc(QString::fromLatin1(bet)), stored.Calc(QString::fromLatin1(bet)));

    // A line into the editor and back.
    form.LoadLine(QStringLiteral("nYnnnnnY:1.5~2.5|0.5~3"));
    QCOMPARE(form.BuildLine(), QStringLiteral("nYnnnnnY:1.5~2.5|0.5~3"));
    // In "YYY:" the ":" sits at index 3. LoadLine skips such a line, so the editor still holds the
    // previous line.
    form.LoadLine(QStringLiteral("YYY:9~9|9~9")); // ":" within the first four characters: ignored
    QCOMPARE(form.BuildLine(), QStringLiteral("nYnnnnnY:1.5~2.5|0.5~3"));

    // Without a recommendation there is no condition.
    form.btnClearMedia->click();
    // With an empty list, GetWholeCondition returns an empty string after showing a single
    // message.
    QCOMPARE(form.GetWholeCondition(), QString());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请至少录入一个以上媒体推荐复式！"));
    m_boxes->Clear();
}

void FltHitFBTest::editKeepsTheWindowsCaption()
{
    THitFBFilter filter;
    filter.Condition = kMedia + QStringLiteral(";nnYYnnnn:5.0~20.0|0.0~30.0");
    // The handler runs while filter.Edit() shows the window modally. In that case the caption is
    // 媒体命中分组分布过滤.
    WhenModal<TfrmFltHitFB>([](TfrmFltHitFB *form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("媒体命中分组分布过滤"));
        QCOMPARE(form->lstMT->count(), 3);
        // Clearing Lines first means only the newly added line is written back.
        form->Lines.clear();
        form->chkShot[0]->setChecked(true);
        form->btnAdd->click();
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    QVERIFY(filter.Edit());
    // Without E and S entries, the written condition is the media section, then ";", then the new
    // line ended by CRLF. The ranges are the same as in the line that was loaded.
    QCOMPARE(filter.Condition, kMedia + QStringLiteral(";Ynnnnnnn:5.0~20.0|0.0~30.0\r\n"));
}

QTEST_MAIN(FltHitFBTest)
#include "FltHitFBTest.moc"
