#include "BaseForm.h"
#include "FileBaseForm.h"
#include "NumericKeyFilter.h"
#include "ScrollPanel.h"
#include "ShellHooks.h"
#include "TestSupport.h"
#include "WindowSettings.h"
#include "dtmdlSkin.h"
#include "unt_IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <functional>

class CommonUiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void baseFormLayout();
    void saveFileAppendsExtensionOnlyWithoutDot_data();
    void saveFileAppendsExtensionOnlyWithoutDot();
    void saveDialogOpensOnTheKindItWrites_data();
    void saveDialogOpensOnTheKindItWrites();
    void overwriteQuestion();
    void eachKindOfFileOpensWhereItWasLastChosen();
    void filterConversion();
    void windowSectionRoundTrip();
    void windowFitsTheScreenFrameIncluded_data();
    void windowFitsTheScreenFrameIncluded();
    void aWindowOpensWithinTheScreen_data();
    void aWindowOpensWithinTheScreen();
    void numericKeyFilter();
    void numberRangeValidator();
    void scrollPanelBoxesTakeTheWheelOnlyWithFocus();
    void qtOwnTextsAreChineseAfterStartUp();
    void aBoxOutlivesTheSplashClosingUnderIt();
};

void CommonUiTest::baseFormLayout()
{
    TfrmBase form;
    QCOMPARE(form.windowTitle(), QStringLiteral("frmBase"));
    QCOMPARE(form.size(), QSize(430, 284));
    QCOMPARE(form.font().pointSize(), 9);
}

void CommonUiTest::saveFileAppendsExtensionOnlyWithoutDot_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dot in folder") << "/tmp/a.b/result" << "txt" << "/tmp/a.b/result";
    QTest::newRow("no dot") << "/tmp/ab/result" << "txt" << "/tmp/ab/result.txt";
    QTest::newRow("no default ext") << "/tmp/ab/result" << "" << "/tmp/ab/result";
    QTest::newRow("has ext") << "/tmp/ab/r.vqm" << "txt" << "/tmp/ab/r.vqm";
}

void CommonUiTest::saveFileAppendsExtensionOnlyWithoutDot()
{
    QFETCH(QString, chosen);
    QFETCH(QString, ext);
    QFETCH(QString, expected);
    TfrmFileBase form;
    TfrmFileBase::SetFileChooser([&](bool save, const QString &, const QString &, const QString &, int &) {
        return save ? chosen : QString();
    });
    QCOMPARE(form.SelectSaveFile(QStringLiteral("文本文件|*.txt"), QString(), QString(), ext), expected);
    TfrmFileBase::SetFileChooser({});
}

void CommonUiTest::saveDialogOpensOnTheKindItWrites_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<int>("chosen"); // the filter the user picks; 0: the one it opened on
    QTest::addColumn<int>("opened");
    QTest::addColumn<QString>("expected");
    const QString bets = QStringLiteral("投注结果文件(*.txt)|*.txt|投注结果文件(*.vqm)|*.vqm|所有文件(*.*)|*.*");
    QTest::newRow("the default's filter") << bets << "vqm" << 0 << 2 << "/tmp/ab/r.vqm";
    QTest::newRow("another kind picked") << bets << "vqm" << 1 << 2 << "/tmp/ab/r.txt";
    QTest::newRow("all files picked") << bets << "vqm" << 3 << 2 << "/tmp/ab/r.vqm";
    QTest::newRow("one of several patterns") << "网页文件|*.htm;*.html" << "htm" << 0 << 1 << "/tmp/ab/r.htm";
    QTest::newRow("no filter of the default") << "文本文件|*.txt" << "chp" << 0 << 1 << "/tmp/ab/r.txt";
    QTest::newRow("no default ext") << bets << "" << 2 << 1 << "/tmp/ab/r";
}

void CommonUiTest::saveDialogOpensOnTheKindItWrites()
{
    QFETCH(QString, filter);
    QFETCH(QString, ext);
    QFETCH(int, chosen);
    QFETCH(int, opened);
    QFETCH(QString, expected);
    TfrmFileBase form;
    int openedOn = 0;
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &index) {
        openedOn = index;
        if (chosen > 0)
            index = chosen;
        return QStringLiteral("/tmp/ab/r");
    });
    QCOMPARE(form.SelectSaveFile(filter, QString(), QString(), ext), expected);
    QCOMPARE(openedOn, opened);
    TfrmFileBase::SetFileChooser({});
}

void CommonUiTest::overwriteQuestion()
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("投注.txt"));
    QFile f(existing);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    TfrmFileBase form;
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) { return existing; });
    ScopedMessageBoxes boxes;
    // No is the default answer.
    QCOMPARE(form.SelectSaveFile(QStringLiteral("文本文件|*.txt"), dir.path(), QString(), QStringLiteral("txt")), QString());
    QCOMPARE(boxes.LastText(), QStringLiteral("该文件已经存在,确实要覆盖吗？\r\n") + existing);
    QCOMPARE(boxes.Messages().last().buttons, int(MB_YESNO));
    boxes.QueueAnswer(IDYES);
    QCOMPARE(form.SelectSaveFile(QStringLiteral("文本文件|*.txt"), dir.path(), QString(), QStringLiteral("txt")), existing);
    TfrmFileBase::SetFileChooser({});
}

void CommonUiTest::filterConversion()
{
    QStringList parts;
    QCOMPARE(TfrmFileBase::QtFilter(QStringLiteral("投注文件(*.vqm)|*.vqm|文本文件|*.txt;*.text"), &parts),
             QStringLiteral("投注文件(*.vqm) (*.vqm);;文本文件 (*.txt *.text)"));
    QCOMPARE(parts.size(), 2);
}

void CommonUiTest::windowSectionRoundTrip()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("vqm.ini"));
    auto build = [](QWidget &w) {
        w.setObjectName(QStringLiteral("frmRandSelect"));
        auto *layout = new QVBoxLayout(&w);
        auto *edit = new QLineEdit(&w);
        edit->setObjectName(QStringLiteral("edtCount"));
        auto *check = new QCheckBox(&w);
        check->setObjectName(QStringLiteral("chkKeep"));
        auto *combo = new QComboBox(&w);
        combo->setObjectName(QStringLiteral("cbxMode"));
        combo->addItems({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
        auto *spin = new QSpinBox(&w);
        spin->setObjectName(QStringLiteral("speDepth"));
        for (QWidget *c : {static_cast<QWidget *>(edit), static_cast<QWidget *>(check),
                           static_cast<QWidget *>(combo), static_cast<QWidget *>(spin)})
            layout->addWidget(c);
    };
    {
        QWidget w;
        build(w);
        w.findChild<QLineEdit *>(QStringLiteral("edtCount"))->setText(QStringLiteral("随机 100"));
        w.findChild<QCheckBox *>(QStringLiteral("chkKeep"))->setChecked(true);
        w.findChild<QComboBox *>(QStringLiteral("cbxMode"))->setCurrentIndex(2);
        w.findChild<QSpinBox *>(QStringLiteral("speDepth"))->setValue(7);
        TExtIniFile ini(name);
        WindowSettings::SaveControls(&w, ini);
    }
    QWidget w;
    build(w);
    TExtIniFile ini(name);
    QCOMPARE(ini.ReadString(QStringLiteral("frmRandSelect"), QStringLiteral("edtCount"), QString()),
             QStringLiteral("随机 100"));
    WindowSettings::RestoreControls(&w, ini);
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("edtCount"))->text(), QStringLiteral("随机 100"));
    QVERIFY(w.findChild<QCheckBox *>(QStringLiteral("chkKeep"))->isChecked());
    QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("cbxMode"))->currentIndex(), 2);
    QCOMPARE(w.findChild<QSpinBox *>(QStringLiteral("speDepth"))->value(), 7);
}

void CommonUiTest::windowFitsTheScreenFrameIncluded_data()
{
    using WindowSettings::TPlacement;
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<TPlacement>("placement");
    QTest::addColumn<QRect>("fitted");
    // 1280 × 760 centred on 1366 × 768 put the title bar above the screen's edge.
    QTest::newRow("title bar above the screen") << QRect(43, 4, 1280, 760) << QMargins(1, 28, 1, 1)
                                                << QRect(0, 0, 1366, 768) << TPlacement::KeepInside
                                                << QRect(43, 28, 1280, 739);
    QTest::newRow("under a top panel") << QRect(0, 0, 1000, 700) << QMargins(0, 30, 0, 0) << QRect(0, 28, 1366, 740)
                                       << TPlacement::KeepInside << QRect(183, 63, 1000, 700);
    QTest::newRow("larger than the screen") << QRect(0, 0, 2000, 1500) << QMargins(2, 20, 2, 2)
                                            << QRect(0, 0, 1024, 768) << TPlacement::KeepInside
                                            << QRect(2, 20, 1020, 746);
    QTest::newRow("inside stays") << QRect(100, 100, 800, 600) << QMargins(4, 30, 4, 4) << QRect(0, 0, 1366, 740)
                                  << TPlacement::KeepInside << QRect(100, 100, 800, 600);
    QTest::newRow("inside, centred when asked") << QRect(100, 100, 800, 600) << QMargins(4, 30, 4, 4)
                                                << QRect(0, 0, 1366, 740) << TPlacement::Centre
                                                << QRect(283, 83, 800, 600);
    QTest::newRow("centred, as large as the area") << QRect(0, 0, 1400, 800) << QMargins(4, 32, 4, 4)
                                                   << QRect(0, 28, 1024, 572) << TPlacement::Centre
                                                   << QRect(4, 60, 1016, 536);
    QTest::newRow("no frame, touching the edges") << QRect(0, 0, 1366, 740) << QMargins() << QRect(0, 0, 1366, 740)
                                                  << TPlacement::KeepInside << QRect(0, 0, 1366, 740);
}

void CommonUiTest::windowFitsTheScreenFrameIncluded()
{
    QFETCH(QRect, client);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(WindowSettings::TPlacement, placement);
    QFETCH(QRect, fitted);
    const QRect result = WindowSettings::FitIntoScreen(client, frame, available, placement);
    QCOMPARE(result, fitted);
    QVERIFY(available.contains(result.marginsAdded(frame)));
}

void CommonUiTest::aWindowOpensWithinTheScreen_data()
{
    QTest::addColumn<int>("rows");
    // What follows the row of buttons in the column: "status" a status bar, "note" a label,
    // "list" a list of the body.
    QTest::addColumn<QStringList>("after");
    // Whether the column is the first page of a tab widget, the window's whole content, beside
    // a short page that ends in a button of its own, instead of the window's column.
    QTest::addColumn<bool>("onPage");
    QTest::addColumn<bool>("scrolls");
    // What stands beside the row's button, before it: "note" a note, "label" a label, "spin" a
    // spin box.
    QTest::addColumn<QString>("beside");
    QTest::newRow("fits") << 5 << QStringList() << false << false << QString();
    QTest::newRow("taller than the screen") << 90 << QStringList() << false << true << QString();
    QTest::newRow("taller, a status bar after the buttons") << 90 << QStringList{"status"} << false << true << QString();
    QTest::newRow("taller, a note and a status bar after the buttons") << 90 << QStringList{"note", "status"} << false << true << QString();
    QTest::newRow("taller, a list after the buttons") << 90 << QStringList{"list"} << false << true << QString();
    QTest::newRow("taller, a note beside the buttons") << 90 << QStringList() << false << true << "note";
    QTest::newRow("a tab page that fits") << 5 << QStringList() << true << false << QString();
    QTest::newRow("a tab page taller than the screen") << 90 << QStringList() << true << true << QString();
    QTest::newRow("a tab page, a status bar after the buttons") << 90 << QStringList{"status"} << true << true << QString();
    QTest::newRow("a tab page, a list after the buttons") << 90 << QStringList{"list"} << true << true << QString();
    QTest::newRow("a tab page, a label beside the buttons") << 90 << QStringList() << true << true << "label";
    QTest::newRow("a tab page, a spin box beside the buttons") << 90 << QStringList{"status"} << true << true << "spin";
}

void CommonUiTest::aWindowOpensWithinTheScreen()
{
    QFETCH(int, rows);
    QFETCH(QStringList, after);
    QFETCH(bool, onPage);
    QFETCH(bool, scrolls);
    QFETCH(QString, beside);
    // Under the program's style sheet, which hands fonts down only as widgets are polished.
    TdtmdlSkin skin;
    TfrmBase form;
    auto *column = new QVBoxLayout(&form);
    // The controls are made on the widget that shows them, as a form's are.
    QWidget *owner = &form;
    QTabWidget *pages = nullptr;
    QPushButton *shortPagesButton = nullptr;
    if (onPage) {
        pages = new QTabWidget(&form);
        column->addWidget(pages);
        auto *tall = new QWidget(pages);
        pages->addTab(tall, QStringLiteral("记事本打印"));
        column = new QVBoxLayout(tall);
        owner = tall;
        auto *low = new QWidget(pages);
        pages->addTab(low, QStringLiteral("打印投注单"));
        auto *lowColumn = new QVBoxLayout(low);
        lowColumn->addWidget(new QLabel(QStringLiteral("把投注结果直接打印成投注单"), low));
        lowColumn->addStretch(1);
        shortPagesButton = new QPushButton(QStringLiteral("打印投注单"), low);
        lowColumn->addWidget(shortPagesButton);
    }
    // A row wider than the window: the window opens as narrow as the row allows, and the list has
    // no more room than its least width.
    auto *row = new QHBoxLayout;
    auto *list = new QComboBox(owner);
    row->addWidget(list);
    row->addWidget(new QLabel(QStringLiteral("请选择打印投注单所用的打印机，热敏纸打印机在前，其他打印机在后"), owner));
    column->addLayout(row);
    for (int i = 0; i < rows; ++i)
        column->addWidget(new QLabel(QStringLiteral("第%1行：号码和值").arg(i + 1), owner));
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("确 定"), owner);
    QWidget *besideOk = nullptr;
    if (beside == QLatin1String("note"))
        besideOk = new QLabel(QStringLiteral("注：符合以上条件的投注将被滤除"), owner);
    else if (beside == QLatin1String("label"))
        besideOk = new QLabel(QStringLiteral("容错"), owner);
    else if (beside == QLatin1String("spin"))
        besideOk = new QSpinBox(owner);
    if (besideOk)
        buttons->addWidget(besideOk);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    QList<QWidget *> following;
    for (const QString &kind : after) {
        if (kind == QLatin1String("status"))
            following << new QStatusBar(owner);
        else if (kind == QLatin1String("note"))
            following << new QLabel(QStringLiteral("注：打印前请检查纸张"), owner);
        else
            following << new QListWidget(owner);
        column->addWidget(following.last());
    }
    // Measured while still empty, then filled, as a window that fills its lists late.
    column->activate();
    list->addItem(QStringLiteral("热敏纸彩票投注单打印机"));
    // The fonts the controls take when polished, before the window fits itself.
    form.ensurePolished();
    QHash<QLabel *, QStringList> shownFonts;
    for (QLabel *label : form.findChildren<QLabel *>())
        shownFonts.insert(label, label->font().families());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto settle = [] {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    };
    settle();

    const QRect available = form.screen()->availableGeometry();
    QVERIFY(available.contains(form.geometry().marginsAdded(WindowSettings::kUsualFrame)));
    auto *scroll = form.findChild<TScrollPanel *>(QStringLiteral("scbWindow"));
    QCOMPARE(scroll != nullptr, scrolls);
    // Seen whole where it is, every panel it sits in as it opened.
    const auto inSight = [&form](const QWidget *w) {
        QRect shown = w->rect();
        QRect whole = shown;
        for (; w != &form; w = w->parentWidget()) {
            shown = shown.translated(w->pos()) & w->parentWidget()->rect();
            whole.translate(w->pos());
        }
        return shown == whole;
    };
    if (scrolls) {
        // On a page the page's own panel scrolls, inside the window's: the tab widget needs no
        // more height than the window has.
        TScrollPanel *body = onPage ? TScrollPanel::Around(list) : scroll;
        QVERIFY(body);
        QVERIFY(body->verticalScrollBar()->isVisible());
        if (onPage) {
            QVERIFY(body != scroll && scroll->isAncestorOf(body));
            QVERIFY(!scroll->verticalScrollBar()->isVisible());
        }
        if (after.contains(QStringLiteral("list"))) {
            // The buttons belong to the body, which scrolls with them.
            QVERIFY(body->isAncestorOf(ok));
            QVERIFY(body->isAncestorOf(following.last()));
        } else {
            // The row of buttons, with what stands beside them, and what follows it, stay in sight
            // below the panel, in order.
            QVERIFY(!body->isAncestorOf(ok));
            QVERIFY(inSight(ok));
            if (besideOk) {
                QVERIFY(!body->isAncestorOf(besideOk));
                QVERIFY(inSight(besideOk));
            }
            int top = ok->mapTo(&form, QPoint()).y() + ok->height();
            for (QWidget *w : following) {
                QVERIFY(!body->isAncestorOf(w));
                QVERIFY(inSight(w));
                QVERIFY(w->mapTo(&form, QPoint()).y() >= top);
                top = w->mapTo(&form, QPoint()).y() + w->height();
            }
        }
    } else {
        QVERIFY(inSight(ok));
    }
    if (onPage) {
        // The short page's button, at its foot, shows without scrolling too.
        pages->setCurrentIndex(1);
        settle();
        QVERIFY(inSight(shortPagesButton));
    }
    // The controls keep their fonts, wherever they went, and the list shows its item whole.
    for (QLabel *label : form.findChildren<QLabel *>())
        QCOMPARE(label->font().families(), shownFonts.value(label));
    QVERIFY2(list->width() > list->fontMetrics().horizontalAdvance(list->itemText(0)), qPrintable(QString::number(list->width())));
}

void CommonUiTest::numericKeyFilter()
{
    QLineEdit edit;
    InstallNumericKeyFilter(&edit);
    QTest::keyClicks(&edit, QStringLiteral("1a.5.x2"));
    QCOMPARE(edit.text(), QStringLiteral("1.52"));
}

void CommonUiTest::numberRangeValidator()
{
    const TNumberRangeValidator port(1, 65535);
    const struct {
        QString text;
        QValidator::State state;
        QString fixed; // after the user leaves the field
    } cases[] = {
        {QString(), QValidator::Intermediate, QString()},
        {QStringLiteral("abc"), QValidator::Invalid, QStringLiteral("abc")},
        {QStringLiteral("80 80"), QValidator::Invalid, QStringLiteral("80 80")},
        {QStringLiteral("-1"), QValidator::Invalid, QStringLiteral("-1")},
        {QStringLiteral("0"), QValidator::Intermediate, QStringLiteral("1")},
        {QStringLiteral("1"), QValidator::Acceptable, QStringLiteral("1")},
        {QStringLiteral("65535"), QValidator::Acceptable, QStringLiteral("65535")},
        {QStringLiteral("65536"), QValidator::Invalid, QStringLiteral("65536")},
        {QStringLiteral("99999999999999999999"), QValidator::Invalid, QStringLiteral("99999999999999999999")},
    };
    for (const auto &c : cases) {
        QString text = c.text;
        int pos = int(text.size());
        QVERIFY2(port.validate(text, pos) == c.state, qPrintable(c.text));
        port.fixup(text);
        QCOMPARE(text, c.fixed);
    }
}

QTEST_MAIN(CommonUiTest)
#include "CommonUiTest.moc"

void CommonUiTest::scrollPanelBoxesTakeTheWheelOnlyWithFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *outside = new QSpinBox;
    layout->addWidget(outside);
    auto *panel = new TScrollPanel;
    layout->addWidget(panel);
    auto *rows = new QWidget;
    auto *rowLayout = new QVBoxLayout(rows);
    // A box made and polished with its rows before they went into the panel.
    auto *early = new QComboBox(rows);
    early->ensurePolished();
    rowLayout->addWidget(early);
    panel->setWidget(rows);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Qt hands a real wheel's focus to a box whose policy asks for it before any filter sees the
    // wheel: once shown, no box of the panel asks for it.
    QVERIFY((early->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus);
    // Boxes added after the panel was shown are covered as well.
    auto *spin = new QSpinBox;
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    rowLayout->addWidget(spin);
    rowLayout->addWidget(combo);
    for (int i = 0; i < 20; ++i)
        rowLayout->addWidget(new QLineEdit);
    QTRY_VERIFY(panel->verticalScrollBar()->maximum() > 0);

    const auto turn = [](QWidget *target) {
        const QPointF at(2, 2);
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    };
    QVERIFY(!spin->hasFocus() && !combo->hasFocus());
    panel->verticalScrollBar()->setValue(panel->verticalScrollBar()->maximum());
    for (QWidget *box : std::initializer_list<QWidget *>{spin, combo}) {
        const int before = panel->verticalScrollBar()->value();
        turn(box);
        QVERIFY(panel->verticalScrollBar()->value() < before); // the panel scrolled up
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
    }
    QCOMPARE(spin->value(), 0);
    QCOMPARE(combo->currentIndex(), 0);

    spin->setFocus();
    turn(spin);
    QCOMPARE(spin->value(), 1);
    // A box outside any scroll panel keeps the toolkit's own behaviour.
    turn(outside);
    QCOMPARE(outside->value(), 1);
}

void CommonUiTest::qtOwnTextsAreChineseAfterStartUp()
{
    ScopedMessageBoxes recorder; // put back in place of the desktop's boxes when the test ends
    InstallDesktopShellHooks();

    // The program's own question box, as the user meets it: "[是]…[否]…[取消]" under buttons that
    // say the same.
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            shown << box->button(b)->text();
        box->button(QMessageBox::No)->click();
    });
    QCOMPARE(TShareFunc::Ask(QStringLiteral("是否保存？"), MB_YESNOCANCEL), int(IDNO));
    QCOMPARE(shown.size(), 3);
    QVERIFY2(shown[0].startsWith(QStringLiteral("是")), qPrintable(shown[0]));
    QVERIFY2(shown[1].startsWith(QStringLiteral("否")), qPrintable(shown[1]));
    QVERIFY2(shown[2].startsWith(QStringLiteral("取消")), qPrintable(shown[2]));
    QMessageBox ok;
    ok.setStandardButtons(QMessageBox::Ok);
    QVERIFY2(ok.button(QMessageBox::Ok)->text().contains(QStringLiteral("确定")), qPrintable(ok.button(QMessageBox::Ok)->text()));

    // Qt's file dialog: "文件名" instead of "File name".
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QLabel *name = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
    QVERIFY(name);
    QVERIFY2(name->text().contains(QStringLiteral("文件名")), qPrintable(name->text()));
    TShareFunc::SetUrlOpener({});
}

// A question at start comes while the splash is the active window; the splash closes itself on its
// timer while the user reads, and the box stays until it is answered.
void CommonUiTest::aBoxOutlivesTheSplashClosingUnderIt()
{
    ScopedMessageBoxes recorder;
    InstallDesktopShellHooks();
    auto *splash = new QWidget(nullptr, Qt::SplashScreen);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    QApplication::setActiveWindow(splash);
    QTRY_COMPARE(QApplication::activeWindow(), splash);
    const QPointer<QWidget> alive(splash);

    bool answered = false;
    std::function<void()> answerOnceGone = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!alive.isNull() || !box) {
            QTimer::singleShot(10, answerOnceGone);
            return;
        }
        answered = true;
        box->button(QMessageBox::Yes)->click();
    };
    QTimer::singleShot(0, [splash] { splash->close(); });
    QTimer::singleShot(10, answerOnceGone);
    QCOMPARE(TShareFunc::Ask(QStringLiteral("是否继续？"), MB_YESNO), int(IDYES));
    QVERIFY(answered);
    QVERIFY(alive.isNull());
    TShareFunc::SetUrlOpener({});
}

void CommonUiTest::eachKindOfFileOpensWhereItWasLastChosen()
{
    QTemporaryDir root;
    const QString defaults = root.filePath(QStringLiteral("默认"));
    const QString mine = root.filePath(QStringLiteral("我的投注"));
    for (const QString &dir : {defaults, mine})
        QVERIFY(QDir().mkpath(dir));
    const QString bets = QStringLiteral("投注结果文件(*.txt)|*.txt");
    const QString plans = QStringLiteral("投注方案文件(*.chp)|*.chp");
    TfrmFileBase::ForgetFolders();
    QStringList started;
    QString answer;
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &dir, const QString &, int &) {
        started << dir;
        return answer;
    });

    TfrmFileBase results;
    answer = mine + QStringLiteral("/a.txt");
    results.SelectOpenFile(bets, defaults);
    // The same kind of file, in this window or another, to open or to save: where it was chosen.
    TfrmFileBase other;
    answer = QString();
    other.SelectOpenFile(bets, defaults);
    other.SelectSaveFile(bets, defaults, QStringLiteral("b"), QStringLiteral("txt"));
    // Another kind starts where its caller says; a cancelled dialog changes nothing.
    results.SelectOpenFile(plans, defaults);
    results.SelectSaveFile(plans, defaults, QStringLiteral("p"), QStringLiteral("chp"));
    QCOMPARE(started, (QStringList{defaults, mine, mine, defaults, defaults}));

    // An open dialog whose first entry lists the kinds of the others opens where they were saved.
    answer = mine + QStringLiteral("/c.vqm");
    const QString saveBets = QStringLiteral("投注结果文件(*.txt)|*.txt|投注结果文件(*.vqm)|*.vqm");
    results.SelectSaveFile(saveBets, defaults, QStringLiteral("c"), QStringLiteral("vqm"));
    started.clear();
    answer = QString();
    other.SelectOpenFile(QStringLiteral("投注结果文件(*.txt;*.vqm)|*.txt;*.vqm|") + saveBets, defaults);
    // Not so a first entry of kinds of its own.
    other.SelectOpenFile(QStringLiteral("所有投注文件|*.txt;*.vqm;*.zsf|") + saveBets, defaults);
    QCOMPARE(started, (QStringList{mine, defaults}));

    // A folder that has gone is not offered again.
    QVERIFY(QDir(mine).removeRecursively());
    started.clear();
    results.SelectOpenFile(bets, defaults);
    QCOMPARE(started, QStringList{defaults});
    TfrmFileBase::SetFileChooser({});
    TfrmFileBase::ForgetFolders();
}
