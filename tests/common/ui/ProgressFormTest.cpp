/*
 * Tests the progress dialog that CreateProgressDialog returns through its IProgress interface.
 * Each test makes its own report and drives it with SetMax, SetPosition and ShowAnimation. It then
 * reads the real window through a cast to TfrmProgress and finds child widgets by object name.
 * Every test calls SetPosition(0) before it expects the dialog to be shown, and it checks
 * visibility, modality and the Cancelled flag after each step.
 */
#include "ProgressForm.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class ProgressFormTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cancelButtonStopsARunningLoop();
    void escapeCancelsClosingDoesNot();
    void positionZeroShowsAgainAndClearsTheFlag();
    void reachingTheMaximum_data();
    void reachingTheMaximum();
    void onlyTheDialogTakesInputWhileShown();
    void busyIndicatorTakesThePlaceOfTheBar();
    void droppingTheLastReferenceRemovesTheWindow();

private:
    // Every test assumes CreateProgressDialog hands back a TfrmProgress, so the widget's own state
    // can be checked behind the interface.
    static TfrmProgress *Form(const std::shared_ptr<IProgress> &p) { return dynamic_cast<TfrmProgress *>(p.get()); }
    static QPushButton *Cancel(const std::shared_ptr<IProgress> &p)
    {
        // Looked up by object name, so renaming the button in the form breaks every test that
        // clicks Cancel.
        return Form(p)->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    }
};

void ProgressFormTest::cancelButtonStopsARunningLoop()
{
    auto progress = CreateProgressDialog();
    QCOMPARE(Form(progress)->windowTitle(), QStringLiteral("进度条"));
    QCOMPARE(Cancel(progress)->text(), QStringLiteral("取消"));
    // A maximum of a billion keeps the loop's reports far from the end, so only the click can stop
    // it.
    progress->SetMax(1000000000);
    progress->SetInfo(QStringLiteral("正在进行合并投注，请稍等 ..."));
    progress->SetPosition(0);
    QVERIFY(Form(progress)->isVisible());
    // The user clicks Cancel while the loop runs; the loop sees it through its reports.
    QTimer::singleShot(50, Form(progress), [&] { QTest::mouseClick(Cancel(progress), Qt::LeftButton); });
    // Caps the loop at 30 s, so a cancel that never registers fails the test instead of hanging
    // it.
    QElapsedTimer guard;
    guard.start();
    int i = 0;
    while (!progress->Cancelled() && guard.elapsed() < 30000) {
        ++i;
        // Nothing else in the loop runs the event loop, so the timer's click can only land during
        // these calls. The test passes only if reporting lets pending events through.
        if (i % 500 == 0)
            progress->SetPosition(i);
    }
    QVERIFY(progress->Cancelled());
    QVERIFY(!Form(progress)->isVisible());
    // At least one report came in before the cancel, e.g. i = 500 gives position 500.
    QVERIFY(progress->GetPosition() > 0);
}

void ProgressFormTest::escapeCancelsClosingDoesNot()
{
    auto progress = CreateProgressDialog();
    progress->SetPosition(0);
    // Closing hides the window without raising the flag, while Escape below does both.
    Form(progress)->close();
    QVERIFY(!Form(progress)->isVisible());
    QVERIFY(!progress->Cancelled());

    progress->SetPosition(0);
    QTest::keyClick(Form(progress), Qt::Key_Escape);
    QVERIFY(!Form(progress)->isVisible());
    QVERIFY(progress->Cancelled());
}

void ProgressFormTest::positionZeroShowsAgainAndClearsTheFlag()
{
    auto progress = CreateProgressDialog();
    progress->SetMax(50);
    progress->SetPosition(0);
    QTest::mouseClick(Cancel(progress), Qt::LeftButton);
    QVERIFY(progress->Cancelled());
    QVERIFY(!Form(progress)->isVisible());
    // A new report from zero after a cancel shows the window again and clears the flag, so the
    // same report can serve a second run.
    progress->SetPosition(0);
    QVERIFY(Form(progress)->isVisible());
    QVERIFY(!progress->Cancelled());
    // The cancel is this report's own: a report open beside it goes on.
    auto other = CreateProgressDialog();
    // The second report was made after the first, and clicking the first one's Cancel leaves the
    // second one's flag down.
    QTest::mouseClick(Cancel(progress), Qt::LeftButton);
    QVERIFY(progress->Cancelled());
    QVERIFY(!other->Cancelled());
}

void ProgressFormTest::reachingTheMaximum_data()
{
    QTest::addColumn<bool>("autoHide");
    QTest::newRow("stays") << false;
    QTest::newRow("hides") << true;
}

void ProgressFormTest::reachingTheMaximum()
{
    QFETCH(bool, autoHide);
    auto progress = CreateProgressDialog();
    progress->SetMax(10);
    QCOMPARE(progress->GetMax(), 10);
    progress->SetPosition(0);
    // The second argument chooses whether reaching the maximum hides the dialog; row "stays"
    // passes false, row "hides" passes true.
    progress->SetPosition(10, autoHide);
    QCOMPARE(Form(progress)->isVisible(), !autoHide);
    QCOMPARE(progress->GetPosition(), 10);
    // The bar named "pb" shows the same value as GetPosition.
    QCOMPARE(Form(progress)->findChild<QProgressBar *>(QStringLiteral("pb"))->value(), 10);
}

void ProgressFormTest::onlyTheDialogTakesInputWhileShown()
{
    QWidget main;
    auto *other = new QPushButton(QStringLiteral("投注"), &main);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    int clicks = 0;
    connect(other, &QPushButton::clicked, this, [&] { ++clicks; });

    auto progress = CreateProgressDialog();
    progress->SetMax(100);
    progress->SetPosition(0);
    // Once shown, the dialog is the application's modal widget, which is what blocks the click
    // below.
    QCOMPARE(QApplication::activeModalWidget(), Form(progress));
    // Clicks arrive through the main window, the way the user's mouse would deliver them.
    const auto click = [&] {
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, other->geometry().center());
    };
    click();
    progress->SetPosition(50);
    QCOMPARE(clicks, 0);

    // Reaching the maximum with auto-hide closes the dialog and lifts its modality, so the next
    // click reaches the button.
    progress->SetPosition(100, true);
    click();
    QCOMPARE(clicks, 1);
}

void ProgressFormTest::busyIndicatorTakesThePlaceOfTheBar()
{
    auto progress = CreateProgressDialog();
    progress->SetPosition(0);
    // Switches to the busy indicator named "Animate1", which hides both the position bar and
    // Cancel; ShowAnimation(false) restores them.
    progress->ShowAnimation(true);
    TfrmProgress *form = Form(progress);
    const auto *busy = form->findChild<QProgressBar *>(QStringLiteral("Animate1"));
    QVERIFY(busy->isVisible());
    // A bar without a range runs without end: it shows work, not a position.
    QCOMPARE(busy->minimum(), 0);
    QCOMPARE(busy->maximum(), 0);
    QVERIFY(!form->findChild<QProgressBar *>(QStringLiteral("pb"))->isVisible());
    QVERIFY(!Cancel(progress)->isVisible());
    progress->ShowAnimation(false);
    QVERIFY(!busy->isVisible());
    QVERIFY(form->findChild<QProgressBar *>(QStringLiteral("pb"))->isVisible());
    QVERIFY(Cancel(progress)->isVisible());
}

void ProgressFormTest::droppingTheLastReferenceRemovesTheWindow()
{
    auto progress = CreateProgressDialog();
    progress->SetPosition(0);
    // QPointer becomes null when the widget is deleted, so it watches the window without owning
    // it.
    QPointer<QWidget> window = Form(progress);
    QVERIFY(QApplication::topLevelWidgets().contains(window.data()));
    progress.reset();
    // Checked right after reset with no event processing in between, so the window is deleted at
    // once and not queued with deleteLater.
    QVERIFY(window.isNull());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// Builds the QApplication and runs each private slot as a test, feeding reachingTheMaximum the
// rows of its _data slot.
QTEST_MAIN(ProgressFormTest)
#include "ProgressFormTest.moc"
