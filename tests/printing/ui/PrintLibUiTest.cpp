/*
 * Checks the print library's user-facing behaviour: starting and freeing the settings database,
 * the error box it shows, how help topic numbers choose a page under help/lbprinter and fall back
 * when a page is absent, and the base window's title, size and font. Each test builds its own test
 * folders. The help test replaces the URL opener with a recorder and resets it at the end.
 */
#include "AppGlobals.h"
#include "ModalDialogs.h"
#include "PrintLibBase.h"
#include "PrintLibStartup.h"
#include "TestSupport.h"
#include "qzDb.h"
#include "unt_ShareFunc.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class PrintLibUiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startUpSendsTheLibrarysBoxesToTheDesktop();
    void helpTopicsBelowOneHundredShowThePrintWindowsPage();
    void baseWindowHasTheLibrarysLook();
};

void PrintLibUiTest::startUpSendsTheLibrarysBoxesToTheDesktop()
{
    ScopedTestFolders folders;
    // Startup is expected to set SettingsDB and shutdown to clear it to null, so the two calls
    // pair up within the test.
    InitPrintLibrary();
    QVERIFY(SettingsDB != nullptr);
    QString seen;
    QString title;
    // The handler runs when the next message box goes modal. Accepting it closes the box, so
    // ShowErrorBox returns and the captured text and title can be compared.
    WhenModal<QMessageBox>([&](QMessageBox *box) {
        seen = box->text();
        title = box->windowTitle();
        box->accept();
    });
    TShareFunc::ShowErrorBox(QStringLiteral("打印机异常"));
    QCOMPARE(seen, QStringLiteral("打印机异常"));
    QCOMPARE(title, QStringLiteral("系统提示"));
    FreePrintLibrary();
    QVERIFY(SettingsDB == nullptr);
}

void PrintLibUiTest::helpTopicsBelowOneHundredShowThePrintWindowsPage()
{
    ScopedTestFolders folders;
    // Only pages 101 and 301 are written, so any other topic has no page of its own.
    QVERIFY(QDir().mkpath(folders.ProgramFile(QStringLiteral("help/lbprinter"))));
    for (const QString &page : {QStringLiteral("101.html"), QStringLiteral("301.html")}) {
        QFile f(folders.ProgramFile(QStringLiteral("help/lbprinter/") + page));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    QStringList opened;
    // The recorder keeps the last two path segments, such as lbprinter/301.html, and reports
    // success so no fallback box appears.
    TShareFunc::SetUrlOpener([&](const QString &url) {
        opened << url.section(u'/', -2);
        return true;
    });
    // Topics 5 and 0 lie below one hundred and map to 101. 301 has its own page. 302 has none and
    // falls back to 101.
    const struct {
        int topic;
        QString page;
    } cases[] = {
        {5, QStringLiteral("lbprinter/101.html")},
        {0, QStringLiteral("lbprinter/101.html")},
        {301, QStringLiteral("lbprinter/301.html")},
        {302, QStringLiteral("lbprinter/101.html")}, // a page that is missing: the print window's
    };
    for (const auto &c : cases) {
        opened.clear();
        TfrmPrintLibBase::ShowChmTopic(c.topic);
        QCOMPARE(opened, QStringList{c.page});
    }
    QCOMPARE(TfrmPrintLibBase::HelpTopicNumber(5), 101);
    QCOMPARE(TfrmPrintLibBase::HelpTopicNumber(301), 301);

    // A help button of a descendant carries its topic in "tag".
    TfrmPrintLibBase window;
    auto *help = new QPushButton(&window);
    help->setProperty("tag", 301);
    // btnHelpBaseClick is connected as a slot, so it can read the tag of the button that sent the
    // click.
    connect(help, &QPushButton::clicked, &window, &TfrmPrintLibBase::btnHelpBaseClick);
    opened.clear();
    help->click();
    QCOMPARE(opened, QStringList{QStringLiteral("lbprinter/301.html")});

    // A page the desktop cannot open is named with its folder, for the user to open it.
    ScopedMessageBoxes boxes;
    // An opener that reports failure makes the same click show exactly one message box, ending in
    // a line break and the page's full path.
    TShareFunc::SetUrlOpener([](const QString &) { return false; });
    help->click();
    QCOMPARE(boxes.Messages().size(), 1);
    QVERIFY(boxes.LastText().endsWith(QStringLiteral("\r\n") + folders.ProgramFile(QStringLiteral("help/lbprinter/301.html"))));
    // Sets an empty opener so the failing stub does not stay installed after this test.
    TShareFunc::SetUrlOpener({});
}

void PrintLibUiTest::baseWindowHasTheLibrarysLook()
{
    TfrmPrintLibBase window;
    QCOMPARE(window.windowTitle(), QStringLiteral("A"));
    QCOMPARE(window.size(), QSize(415, 239));
    QCOMPARE(window.font().pixelSize(), 12);
    QVERIFY(window.font().families().contains(QStringLiteral("宋体")));
}

QTEST_MAIN(PrintLibUiTest)
#include "PrintLibUiTest.moc"
