// "投注结果打印" driven through its buttons: every output reaches the desktop's opener, the
// ticket-issuing program or the slip printer with the right file or bets, the reports are files
// of the user's that stay, and the choices are remembered.
#include "AppGlobals.h"
#include "ChipResult.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "IniUtils.h"
#include "ModalDialogs.h"
#include "PictureBytes.h"
#include "QlcLottery.h"
#include "DbIni.h"
#include "qzDb.h"
#include "ResultPrintForm.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "VqmResult.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"
#include "WebHosts.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDeadlineTimer>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// Five bets for the seven-number lottery set up in init; the fourth has eight numbers. init writes
// them, in this order, as the current bets. The slip printer test expects them joined with CRLF in
// this order. Split into files of 2 bets, they give 3 files, the last holding only "04 05 06 07 08
// 09 10".
const QStringList kBets = {QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("02 03 04 05 06 07 08"),
                           QStringLiteral("03 04 05 06 07 08 09"), QStringLiteral("01 02 03 04 05 06 07 08"),
                           QStringLiteral("04 05 06 07 08 09 10")};

// Turns a URL recorded from the opener back into a path; QUrl gives an empty string for any URL
// that is not a local file.
QString LocalFile(const QString &url)
{
    return QUrl(url).toLocalFile();
}

} // namespace

// Each slot gets a fresh window from NewWindow. init rebuilds the program settings and the session
// with kBets as the current bets, and swaps the desktop opener for a recorder. cleanup removes
// every hook a test may have installed, and fails the test if a message box was shown but never
// cleared.
class ResultPrintFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void choicesAreRememberedUnderTheWindowsName();
    void pagesKeepOneSizeAndFillTheWindow();
    void textReportGoesToTheOpener();
    void settingsSheetHoldsTheChosenParts();
    void aFileTheDesktopCannotOpenIsNamed();
    void ticketProgramGetsTheReport();
    void worksheetIsAFileOfTheUsersInTheBetsFolder();
    void aBetsFolderThatTakesNoFilesAsksForOneAndRemembersIt();
    void noPlaceholderAndNoLinkWithoutAnAddress();
    void severalFilesSplitTheBets();
    void slipPrinterGetsTheBetsAndClosesTheWindow();

private:
    // The window is owned by the returned pointer. The first test reads the ini only after this
    // pointer has left its scope and the window has been destroyed.
    std::unique_ptr<TfrmResultPrint> NewWindow()
    {
        auto w = std::make_unique<TfrmResultPrint>();
        w->show();
        return w;
    }
    void Click(QWidget *w, const char *name) { ChildOf<QPushButton>(w, QString::fromLatin1(name))->click(); }
    QString Report() const
    {
        // Text of the file behind the most recent opened URL. With nothing opened, it reads an
        // empty path instead.
        return FileIO::ReadText(m_opened.isEmpty() ? QString() : LocalFile(m_opened.last()));
    }
    // A file in the folder the bets are saved in.
    QString BetsFile(const QString &name) const { return m_folders.AccountFile(QStringLiteral("User/") + name); }

    // Gives the test its program, account and ini paths; BetsFile builds on AccountFile under
    // "User/".
    ScopedTestFolders m_folders;
    // Records every message box the form shows and can queue answers for them. A test that expects
    // a box must Clear it before it ends, or cleanup fails.
    ScopedMessageBoxes m_boxes;
    // Each URL handed to the opener, in call order; the last entry is the most recent output.
    QStringList m_opened;
    // Returned by the fake opener. Setting it false makes the form behave as if the desktop could
    // not open the file.
    bool m_openerWorks = true;
};

void ResultPrintFormTest::init()
{
    // The ini is removed before the settings are loaded, so every window starts from its first-use
    // defaults rather than from choices saved by an earlier slot.
    QFile::remove(m_folders.IniFile());
    LoadProgramSettings();
    InitAppDataDir(QStringLiteral("vqm"));
    ResetAppSession();
    AppSession().Lottery = QlcLottery();
    AppSession().Lottery.LotteryName = QStringLiteral("七乐彩");
    AppSession().Issue = QStringLiteral("2024015");
    AppSession().ChipCode = QStringLiteral("01 02 03 04 05 06 07 08 09 10");
    AppSession().WorkFiles[wfCurTZ] = m_folders.ProgramFile(QStringLiteral("~CurTZ.vqm"));
    // The bets folder of a fresh install: not made yet.
    QDir(BetsFile(QString())).removeRecursively();
    AppSession().WorkFiles[wfUserDir] = BetsFile(QString());
    // Writes kBets in the lottery's binary format to the current-bets work file. Tests that need
    // "no bets" delete this file afterwards.
    QVERIFY(TChipResult::WriteBinaryList(AppSession().WorkFiles[wfCurTZ], kBets, AppSession().Lottery));
    m_opened.clear();
    m_openerWorks = true;
    // The lambda captures this; cleanup replaces it with an empty function so no later test calls
    // into a finished test object.
    TShareFunc::SetUrlOpener([this](const QString &url) {
        m_opened << url;
        return m_openerWorks;
    });
    m_boxes.Clear();
}

void ResultPrintFormTest::cleanup()
{
    // Several hooks capture a test's locals by reference. Clearing them all here keeps a later
    // window from calling a lambda whose locals are gone.
    TShareFunc::SetUrlOpener({});
    TfrmFileBase::SetFileChooser({});
    TfrmFileBase::SetFolderChooser({});
    TfrmPrintBase::SetSlipPrinter({});
    ResetAppSession();
    FreeQzUtils();
    FreeProgramSettings();
    DeleteTempFiles();
    // Any box still recorded here was never expected and cleared by the test, and it fails the
    // run.
    QCOMPARE(m_boxes.Messages().size(), 0);
}

// Choices are written to the ini section named after the window's object name when the window
// closes at the end of the inner block. A second window then reads them back.
void ResultPrintFormTest::choicesAreRememberedUnderTheWindowsName()
{
    {
        auto w = NewWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("投注结果打印"));
        QCOMPARE(w->objectName(), QStringLiteral("frmResultPrint"));
        QStringList pages;
        auto *tabs = ChildOf<QTabWidget>(w.get(), QStringLiteral("RzPageControl1"));
        for (int i = 0; i < tabs->count(); ++i)
            pages << tabs->tabText(i);
        // The tab texts are compared with their padding spaces.
        QCOMPARE(pages, (QStringList{" 打印投注单 ", "输出到彩票机", " 记事本打印 "}));
        // First use: 2 compound and 4 single bets a line, an empty line every 5 lines.
        QCOMPARE(ChildOf<QComboBox>(w.get(), QStringLiteral("cbxFSCol"))->currentText(), QStringLiteral("2"));
        QCOMPARE(ChildOf<QComboBox>(w.get(), QStringLiteral("cbxDSCol"))->currentText(), QStringLiteral("4"));
        QCOMPARE(ChildOf<QComboBox>(w.get(), QStringLiteral("cbxEmptyRowDis"))->currentText(), QStringLiteral("5"));
        QCOMPARE(ChildOf<QComboBox>(w.get(), QStringLiteral("cbxSeparatorChar"))->currentText(), QStringLiteral("-"));
        for (const char *name : {"cbxSetTeam", "cbxSetChip", "cbxSetFilter", "chkShowChipID"})
            QVERIFY2(ChildOf<QCheckBox>(w.get(), QString::fromLatin1(name))->isChecked(), name);

        // Indexes, not texts, are stored. Index 0 of cbxFSCol shows "1", index 8 of cbxDSCol shows
        // "9", and index 16 of cbxEmptyRowDis shows "100000", as the reopened window confirms.
        ChildOf<QComboBox>(w.get(), QStringLiteral("cbxFSCol"))->setCurrentIndex(0);
        ChildOf<QComboBox>(w.get(), QStringLiteral("cbxDSCol"))->setCurrentIndex(8);
        ChildOf<QComboBox>(w.get(), QStringLiteral("cbxEmptyRowDis"))->setCurrentIndex(16);
        ChildOf<QComboBox>(w.get(), QStringLiteral("cbxSeparatorChar"))->setCurrentText(QStringLiteral(";x"));
        ChildOf<QCheckBox>(w.get(), QStringLiteral("cbxSetChip"))->setChecked(false);
        ChildOf<QCheckBox>(w.get(), QStringLiteral("chkShowChipID"))->setChecked(false);
    }
    const QString section = QStringLiteral("frmResultPrint");
    QCOMPARE(AppIni->ReadInteger(section, QStringLiteral("cbxFSCol"), -1), 0);
    QCOMPARE(AppIni->ReadInteger(section, QStringLiteral("cbxDSCol"), -1), 8);
    QCOMPARE(AppIni->ReadInteger(section, QStringLiteral("cbxEmptyRowDis"), -1), 16);
    // The typed ";x" is stored as its first character only.
    QCOMPARE(AppIni->ReadString(section, QStringLiteral("cbxSeparatorChar"), QString()), QStringLiteral(";"));
    QCOMPARE(AppIni->ReadBool(section, QStringLiteral("cbxSetChip"), true), false);
    QCOMPARE(AppIni->ReadBool(section, QStringLiteral("cbxSetTeam"), false), true);
    // chkShowChipID writes no key: the default "none" comes back, and the reopened window shows
    // the box checked again even though it was unchecked.
    QCOMPARE(AppIni->ReadString(section, QStringLiteral("chkShowChipID"), QStringLiteral("none")), QStringLiteral("none"));

    auto again = NewWindow();
    QCOMPARE(ChildOf<QComboBox>(again.get(), QStringLiteral("cbxFSCol"))->currentText(), QStringLiteral("1"));
    QCOMPARE(ChildOf<QComboBox>(again.get(), QStringLiteral("cbxDSCol"))->currentText(), QStringLiteral("9"));
    QCOMPARE(ChildOf<QComboBox>(again.get(), QStringLiteral("cbxEmptyRowDis"))->currentText(), QStringLiteral("100000"));
    QCOMPARE(ChildOf<QComboBox>(again.get(), QStringLiteral("cbxSeparatorChar"))->currentText(), QStringLiteral(";"));
    QVERIFY(!ChildOf<QCheckBox>(again.get(), QStringLiteral("cbxSetChip"))->isChecked());
    QVERIFY(ChildOf<QCheckBox>(again.get(), QStringLiteral("chkShowChipID"))->isChecked());
}

// Each case opens the settings database and may store pictures under the section "image".
// Switching tabs in the order 1, 2, 0, 1 must leave both the page control's and the window's
// geometry as they were first shown.
void ResultPrintFormTest::pagesKeepOneSizeAndFillTheWindow()
{
    // Pictures of other shapes for the pages: a wide one, a tall one.
    const struct {
        const char *name;
        bool wide, tall;
    } cases[] = {{"no picture", false, false}, {"ticket-machine page only", false, true}, {"both", true, true}};
    for (const auto &c : cases) {
        OpenSettingsDB();
        TDBIniFile &sys = *SettingsDB->SysIni();
        if (c.wide)
            QVERIFY(WriteIniPicture(sys, QStringLiteral("image"), QStringLiteral("kxv.jpg"), PictureBytes("JPEG", Qt::red, 400, 90)));
        if (c.tall)
            QVERIFY(WriteIniPicture(sys, QStringLiteral("image"), QStringLiteral("tzz.jpg"), PictureBytes("JPEG", Qt::blue, 60, 500)));
        {
            auto w = NewWindow();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            auto *tabs = ChildOf<QTabWidget>(w.get(), QStringLiteral("RzPageControl1"));
            const QRect window = w->geometry();
            const QRect pages = tabs->geometry();
            for (const int page : {1, 2, 0, 1}) {
                tabs->setCurrentIndex(page);
                QApplication::processEvents();
                QCOMPARE(tabs->geometry(), pages);
                QCOMPARE(w->geometry(), window);
            }
            const QMargins margins = w->layout()->contentsMargins();
            // The page control's share of the window is the contents width less the layout's side
            // margins; for example, 800 wide with margins of 9 and 9 leaves 782. With no picture,
            // the pages must take all of it; with pictures, they may lose at most 200.
            const int room = w->contentsRect().width() - margins.left() - margins.right();
            if (!c.wide && !c.tall)
                QVERIFY2(pages.width() == room, c.name); // nothing beside the pages
            else
                QVERIFY2(pages.width() >= room - 200, c.name); // a narrow picture column only
        }
        // Pictures stay out of the next case.
        SettingsDB->SysIni()->EraseSection(QStringLiteral("image"));
        // The section is erased and the database freed, so the next case opens it again with only
        // its own pictures.
        FreeSettingsDB();
    }
}

void ResultPrintFormTest::textReportGoesToTheOpener()
{
    auto w = NewWindow();
    // Index 1 of cbxDSCol shows 2; the other choices stay at the defaults checked in the first
    // test.
    ChildOf<QComboBox>(w.get(), QStringLiteral("cbxDSCol"))->setCurrentIndex(1); // 2 single bets a line
    Click(w.get(), "btnOuputText");
    QCOMPARE(m_opened.size(), 1);
    const QString file = LocalFile(m_opened.first());
    // A file of the user's in the folder the bets are saved in (made on first use), named after
    // the bets; it stays when the program ends.
    QCOMPARE(file, BetsFile(QStringLiteral("七乐彩2024015期投注结果.txt")));
    QVERIFY(!TempFileNames().contains(file));

    const QString expected = m_folders.ProgramFile(QStringLiteral("expected.txt"));
    // The reference report is written by the same routine, with 2 compound bets, 2 single bets and
    // an empty line every 5 lines, matching the window's choices.
    TVqmResult::WriteResultText(AppSession(), expected, AppSession().WorkFiles[wfCurTZ], 2, 2, 5, 3, QStringLiteral("-"), QString());
    // The same report but for the time it was written.
    const auto withoutTime = [](QString text) {
        QStringList lines = TextCodec::SplitLines(text);
        // The two files are written at different moments, so only the time line may differ and it
        // is dropped from both.
        lines.removeIf([](const QString &l) { return l.startsWith(QStringLiteral("投注时间")); });
        return lines;
    };
    QCOMPARE(withoutTime(FileIO::ReadText(file)), withoutTime(FileIO::ReadText(expected)));

    // Without bets the report cannot be written: the user is told, the window stays.
    QFile::remove(AppSession().WorkFiles[wfCurTZ]);
    Click(w.get(), "btnOuputText");
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
    // Still 1: the failed export must not reach the opener a second time.
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(w->isVisible());
    m_boxes.Clear();
}

// The settings writer is replaced by a lambda that records its arguments and writes a small sheet.
// cbxSetChip drives its plan flag and cbxSetFilter its filters flag. cbxSetTeam decides whether
// the form adds its own information block, whose first four lines and time line must open the
// sheet.
void ResultPrintFormTest::settingsSheetHoldsTheChosenParts()
{
    struct Case {
        bool team, chip, filter;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case &c : cases) {
        auto w = NewWindow();
        ChildOf<QCheckBox>(w.get(), QStringLiteral("cbxSetTeam"))->setChecked(c.team);
        ChildOf<QCheckBox>(w.get(), QStringLiteral("cbxSetChip"))->setChecked(c.chip);
        ChildOf<QCheckBox>(w.get(), QStringLiteral("cbxSetFilter"))->setChecked(c.filter);
        QString asked;
        w->SetSettingsWriter([&](const QString &file, bool plan, bool filters) {
            asked = QStringLiteral("%1|%2|%3").arg(file).arg(plan).arg(filters);
            QStringList lines;
            if (plan)
                lines << QStringLiteral("[投注]") << QStringLiteral("投注复式=01 02");
            if (filters)
                lines << QStringLiteral("[过滤]") << QStringLiteral("常用过滤=和值:100-120;");
            FileIO::WriteTextGbk(file, TextCodec::JoinLinesCrLf(lines));
            return true;
        });
        m_opened.clear();
        Click(w.get(), "btnPrintSet");
        const QString sheet = AppDataFile(QStringLiteral("CurChip.txt"));
        // The writer must be handed the sheet's path in the app data folder together with the two
        // flags, in that order.
        QCOMPARE(asked, QStringLiteral("%1|%2|%3").arg(sheet).arg(c.chip).arg(c.filter));
        QCOMPARE(m_opened, QStringList{QUrl::fromLocalFile(sheet).toString()});
        const QStringList lines = TextCodec::SplitLines(FileIO::ReadText(sheet));
        QCOMPARE(lines.contains(QStringLiteral("[投注结果信息]")), c.team);
        QCOMPARE(lines.contains(QStringLiteral("投注复式=01 02")), c.chip);
        QCOMPARE(lines.contains(QStringLiteral("[过滤]")), c.filter);
        if (c.team) {
            QCOMPARE(lines.mid(0, 4), (QStringList{"[投注结果信息]", "彩票名称：七乐彩", "彩票期号：2024015期",
                                                   "投注复式：01 02 03 04 05 06 07 08 09 10"}));
            QVERIFY(lines.at(4).startsWith(QStringLiteral("投注时间: ")));
        }
    }
}

// With the opener failing, each of the three outputs must still write a non-empty file. The form
// then shows one information box whose last line, after CRLF, is the file's absolute native path,
// and the window stays open.
void ResultPrintFormTest::aFileTheDesktopCannotOpenIsNamed()
{
    auto w = NewWindow();
    m_openerWorks = false;
    QStringList named;
    for (const char *button : {"btnOuputText", "btnPrintSet", "btnOutputExcel"}) {
        m_opened.clear();
        Click(w.get(), button);
        QCOMPARE(m_opened.size(), 1);
        const QString file = LocalFile(m_opened.first());
        QVERIFY2(QFileInfo(file).size() > 0, button);
        // One box, its last line the written file with its folder.
        QCOMPARE(m_boxes.Messages().size(), 1);
        QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Information);
        QVERIFY2(m_boxes.LastText().endsWith(QStringLiteral("\r\n") + QDir::toNativeSeparators(file)), button);
        QVERIFY(QFileInfo(file).isAbsolute());
        named << file;
        m_boxes.Clear();
    }
    QVERIFY(w->isVisible());
    // A file the user is told to open is still there after the program's work files have gone.
    DeleteTempFiles();
    for (const QString &file : named)
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
}

void ResultPrintFormTest::ticketProgramGetsTheReport()
{
    auto w = NewWindow();
    // Nothing installed: the user is told.
    Click(w.get(), "btnPrintToMac");
    // Without a TicketProgram entry under SYSTEM, the click ends in this information box.
    QVERIFY(m_boxes.LastText().startsWith(QStringLiteral("对不起，彩票机打印程序不存在！\r\n")));
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Information);
    m_boxes.Clear();

    // A stand-in ticket program copies the file it is given.
    const QString out = m_folders.ProgramFile(QStringLiteral("received.txt"));
    const QString script = m_folders.ProgramFile(QStringLiteral("ticket.sh"));
    {
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script stores its first argument in "<script>.code". It turns each '|' in its second
        // argument into a space and copies that file to a temporary name, then moves the copy into
        // place. The result therefore appears only once it is complete, which is what the polling
        // below waits for.
        f.write("#!/bin/sh\necho \"$1\" > \"$0.code\"\ncp \"$(echo \"$2\" | tr '|' ' ')\" \"$0.tmp\" && mv \"$0.tmp\" \"");
        f.write(QFile::encodeName(out));
        f.write("\"\n");
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AppIni->WriteString(QStringLiteral("SYSTEM"), QStringLiteral("TicketProgram"), script);
    Click(w.get(), "btnPrintToMac");
    // The click can return before the script has finished, so the test polls for the output for up
    // to 10 seconds.
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(out) && !deadline.hasExpired())
        QThread::msleep(20);
    const QString report = FileIO::ReadText(out);
    QVERIFY(report.startsWith(TVqmResult::SourceLine()));
    QVERIFY(report.contains(QStringLiteral("01 02 03 04 05 06 07 08")));
    // The first argument the form passes must be "0".
    QCOMPARE(FileIO::ReadText(script + QStringLiteral(".code")).trimmed(), QStringLiteral("0"));
}

void ResultPrintFormTest::worksheetIsAFileOfTheUsersInTheBetsFolder()
{
    auto w = NewWindow();
    // The page's note tells what the button writes, and asks for no Excel.
    const QString note = ChildOf<QLabel>(w.get(), QStringLiteral("lblExcelNote"))->text();
    QVERIFY2(note.contains(QStringLiteral("（.xlsx）")) && !note.contains(QStringLiteral("已经安装了Excel")), qPrintable(note));
    Click(w.get(), "btnOutputExcel");
    QCOMPARE(m_opened.size(), 1);
    const QString file = LocalFile(m_opened.first());
    QCOMPARE(file, BetsFile(QStringLiteral("七乐彩2024015期投注结果.xlsx")));
    // An .xlsx workbook is a ZIP archive, and every ZIP file starts with "PK".
    QVERIFY(FileIO::ReadBytes(file).startsWith("PK"));
    QVERIFY(!TempFileNames().contains(file));
    // Another export never replaces the first, which the user may have changed.
    Click(w.get(), "btnOutputExcel");
    // The second export gets " (2)" before the extension, and the first file is left in place.
    QCOMPARE(LocalFile(m_opened.last()), BetsFile(QStringLiteral("七乐彩2024015期投注结果 (2).xlsx")));
    QVERIFY(QFileInfo::exists(file));
}

// The configured bets folder sits below a plain file, so it cannot be created and the form must
// ask for a folder. The chooser answers each call in turn: an empty string as a cancel, then the
// blocking file, then a real folder. answers.value returns an empty string for any call after the
// third.
void ResultPrintFormTest::aBetsFolderThatTakesNoFilesAsksForOneAndRemembersIt()
{
    // The bets folder lies below a file: it can never be made.
    const QString blocker = m_folders.ProgramFile(QStringLiteral("blocker"));
    QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
    AppSession().WorkFiles[wfUserDir] = blocker + QStringLiteral("/User/");
    const QString picked = m_folders.ProgramFile(QStringLiteral("导出"));
    QVERIFY(QDir().mkpath(picked));
    QStringList answers = {QString(), blocker, picked}; // cancelled, a file, a folder
    int asked = 0;
    TfrmFileBase::SetFolderChooser([&](const QString &, const QString &) { return answers.value(asked++); });
    auto w = NewWindow();

    // Cancelled: nothing is written or opened, and nothing is said.
    Click(w.get(), "btnOutputExcel");
    QVERIFY(m_opened.isEmpty());
    QVERIFY(m_boxes.Messages().isEmpty());
    // Something that is no folder: the user is told, nothing is written.
    Click(w.get(), "btnOutputExcel");
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_boxes.Messages().size(), 1);
    QVERIFY(m_boxes.LastText().endsWith(QStringLiteral("\r\n") + blocker));
    m_boxes.Clear();
    // A folder: the workbook goes there, and the folder is kept for the next exports.
    Click(w.get(), "btnOutputExcel");
    QCOMPARE(LocalFile(m_opened.last()), picked + QStringLiteral("/七乐彩2024015期投注结果.xlsx"));
    // The picked folder is saved under ExportDir in the window's section.
    QCOMPARE(AppIni->ReadString(QStringLiteral("frmResultPrint"), QStringLiteral("ExportDir"), QString()), picked);
    Click(w.get(), "btnOuputText");
    // The text export goes to the remembered folder without asking again, so the chooser has still
    // been called only three times.
    QCOMPARE(asked, 3);
    QCOMPARE(LocalFile(m_opened.last()), picked + QStringLiteral("/七乐彩2024015期投注结果.txt"));
}

// Run once with no website and once with one. The link label shows only when there is an address,
// and no label or report may contain the "暂无" placeholder. WebHosts is restored at the end so
// later tests see the original hosts.
void ResultPrintFormTest::noPlaceholderAndNoLinkWithoutAnAddress()
{
    const TWebHosts saved = WebHosts();
    for (const QString &site : {QString(), QStringLiteral("www.example.test")}) {
        TWebHosts hosts;
        hosts.WebSite = site;
        SetWebHosts(hosts);
        m_opened.clear();
        auto w = NewWindow();
        auto *link = ChildOf<QLabel>(w.get(), QStringLiteral("lblWebSite"));
        QCOMPARE(link->isVisible(), !site.isEmpty());
        for (const QLabel *label : w->findChildren<QLabel *>())
            QVERIFY2(!label->text().contains(QStringLiteral("暂无")), qPrintable(label->text()));
        if (!site.isEmpty()) {
            emit link->linkActivated(QStringLiteral("#"));
            // The link's own target "#" is ignored; the opener gets the site as an http URL with a
            // trailing slash.
            QCOMPARE(m_opened, QStringList{QStringLiteral("http://www.example.test/")});
        }
        Click(w.get(), "btnOuputText");
        QVERIFY(!Report().contains(QStringLiteral("暂无")));
        // The report carries a website line only when an address is set.
        QCOMPARE(Report().contains(QStringLiteral("\r\n网址：http://www.example.test/\r\n")), !site.isEmpty());
    }
    SetWebHosts(saved);
}

// The file chooser records the filter and proposed name and returns the target only for a save.
// The modal query, which offers 100 bets a file, is answered with 2. The queued IDYES answers the
// question about opening the folder. Five bets at 2 a file give 3 numbered files, which keep the
// target's base name and its ".TXT" case.
void ResultPrintFormTest::severalFilesSplitTheBets()
{
    auto w = NewWindow();
    const QString target = m_folders.ProgramFile(QStringLiteral("拆分/bets.TXT"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    QString proposed;
    TfrmFileBase::SetFileChooser([&](bool save, const QString &filter, const QString &, const QString &name, int &) {
        proposed = filter + u'|' + name;
        return save ? target : QString();
    });
    WhenModal<QDialog>([](QDialog *box) {
        QCOMPARE(box->windowTitle(), QStringLiteral("提示"));
        auto *edit = ChildOf<QLineEdit>(box, QStringLiteral("edtQuery"));
        QCOMPARE(edit->text(), QStringLiteral("100"));
        edit->setText(QStringLiteral("2"));
        box->accept();
    });
    m_boxes.QueueAnswer(IDYES);
    Click(w.get(), "RzButton2");
    // The filter "*.txt|*.txt" is followed by a proposed name starting with "vqm_".
    QVERIFY(proposed.startsWith(QStringLiteral("*.txt|*.txt|vqm_")));
    QVERIFY(proposed.endsWith(QStringLiteral(".txt")));
    const QString folder = QFileInfo(target).absolutePath();
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"bets_00001.TXT", "bets_00002.TXT", "bets_00003.TXT"}));
    // The third file holds only the fifth bet, written in GBK with a CRLF ending.
    QCOMPARE(FileIO::ReadBytes(folder + QStringLiteral("/bets_00003.TXT")),
             TextCodec::EncodeGbk(QStringLiteral("04 05 06 07 08 09 10\r\n")));
    QCOMPARE(m_boxes.LastText(), QStringLiteral("文件保存完毕！是否打开保存目录？"));
    QCOMPARE(m_opened, QStringList{QUrl::fromLocalFile(folder).toString()});
    m_boxes.Clear();

    // No bets: nothing to split, and the user is told so instead of being asked for a name.
    QFile::remove(AppSession().WorkFiles[wfCurTZ]);
    // Any request for a file name aborts the run, which proves an empty bets file is reported
    // before a name is asked for.
    TfrmFileBase::SetFileChooser([](bool, const QString &, const QString &, const QString &, int &) -> QString {
        qFatal("no file name may be asked for");
    });
    Click(w.get(), "RzButton2");
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，投注结果为空，请先进行投注操作！"));
    m_boxes.Clear();
}

void ResultPrintFormTest::slipPrinterGetsTheBetsAndClosesTheWindow()
{
    {
        auto w = NewWindow();
        // With no slip printer installed, the print button is disabled.
        QVERIFY(!ChildOf<QPushButton>(w.get(), QStringLiteral("btnxprint"))->isEnabled());
    }
    QStringList handed;
    TfrmPrintBase::SetSlipPrinter([&](const QString &kind, const QString &play, const QString &lines) {
        handed << kind << play << lines;
    });
    auto w = NewWindow();
    auto *button = ChildOf<QPushButton>(w.get(), QStringLiteral("btnxprint"));
    QVERIFY(button->isEnabled());
    button->click();
    // The printer receives the kind "vqm", an empty play, and every bet followed by CRLF.
    QCOMPARE(handed, (QStringList{"vqm", "", kBets.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")}));
    QVERIFY(!w->isVisible());
    // After handing over the bets, the window closes with a Rejected result.
    QCOMPARE(w->result(), int(QDialog::Rejected));
}

QTEST_MAIN(ResultPrintFormTest)
#include "ResultPrintFormTest.moc"
