// The options dialog "系统配置" driven through its controls over a throw-away "vqm.ini".
#include "AppGlobals.h"
#include "BaseConfigForm.h"
#include "FileIO.h"
#include "TestSupport.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// Section of vqm.ini that holds every key this dialog stores; Stored reads it, and the port test
// writes it by the same literal.
const QString kSystem = QStringLiteral("SYSTEM");

// A control's state as its key stores it.
QString State(QWidget *dialog, const QString &name)
{
    // Reads a control, found by object name, into the text its ini key holds. Buttons are tried
    // first, so check boxes and radio buttons both give "1" or "0"; a spin box gives its value and
    // a tab widget its page index. Any other type yields a marker text, so a failed comparison
    // shows the control was of no handled kind.
    QWidget *w = ChildOf<QWidget>(dialog, name);
    if (auto *check = qobject_cast<QAbstractButton *>(w))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *spin = qobject_cast<QSpinBox *>(w))
        return QString::number(spin->value());
    if (auto *pages = qobject_cast<QTabWidget *>(w))
        return QString::number(pages->currentIndex());
    return QStringLiteral("<unknown control>");
}

// Sets a control as the user would: a check box to the value, a radio button chosen, a text typed.
void Change(QWidget *dialog, const QString &name, const QString &value)
{
    // Radio buttons are tried before check boxes and are clicked whatever the value, so passing
    // "0" still selects one. A radio is turned off only by choosing another of its group, as the
    // rdbUseSysProxy row does. A value that is not a number sets a spin box or a page to toInt's
    // 0.
    QWidget *w = ChildOf<QWidget>(dialog, name);
    if (auto *radio = qobject_cast<QRadioButton *>(w))
        radio->click();
    else if (auto *check = qobject_cast<QCheckBox *>(w))
        check->setChecked(value == QLatin1String("1"));
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(value);
    else if (auto *spin = qobject_cast<QSpinBox *>(w))
        spin->setValue(value.toInt());
    else if (auto *pages = qobject_cast<QTabWidget *>(w))
        pages->setCurrentIndex(value.toInt());
}

} // namespace

// Qt Test calls init before each private slot and cleanup after it. So every test starts from a
// reset session and an ini as at a first start, and ends by requiring that no message box went
// unchecked.
class BaseConfigFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void showsTheMachineAndItsPages();
    void everyKeyHasItsDefaultIsStoredAndReadBack();
    void undoCountIsStoredOneHigherAndZeroIsRefused();
    void cancelLeavesTheFileAndTheProgramAsTheyWere();
    void proxyEditsOnlyWithTheirOwnProxy();
    void thePortTakesOnlyAPortNumber();
    void reopensOnTheLastAppliedPage();
    void theChosenFolderServesTheFileDialogsAtOnce();
    void aFileThatCannotBeWrittenIsReported();

private:
    // Presses a push button found by object name; click() acts before it returns, so the stored
    // file can be read right after.
    static void Click(QWidget *w, const char *button) { ChildOf<QPushButton>(w, QString::fromLatin1(button))->click(); }
    // The dialog is shown so that isVisible tells whether OK or Cancel closed it; resetting the
    // pointer destroys it before the next one is made.
    std::unique_ptr<TfrmBaseConfig> NewDialog()
    {
        auto w = std::make_unique<TfrmBaseConfig>();
        w->show();
        return w;
    }
    QString IniFile() const { return m_dir.IniFile(); }
    // Opens the file afresh on each call, so the value is what reached the disk, not what the
    // program holds in memory. "<missing>" marks a key that was never written, as distinct from an
    // empty one (see the port test).
    QString Stored(const QString &key) const
    {
        return TExtIniFile(IniFile()).ReadString(kSystem, key, QStringLiteral("<missing>"));
    }
    // "vqm.ini" as at a first start.
    void FreshIni()
    {
        // The file is deleted between freeing and reloading the program settings, so the load
        // finds no file and every key takes its default.
        FreeProgramSettings();
        QFile::remove(IniFile());
        LoadProgramSettings();
    }
    QString Texts() const { return m_boxes.Texts(); }

    ScopedUserFolders m_user;
    ScopedProgramDir m_dir;
    ScopedCommonDataDir m_common;
    // Collects the message boxes the dialog raises. Texts gives their wording, Messages gives
    // their entries with a kind, and Clear forgets them; each test clears what it expects.
    ScopedMessageBoxes m_boxes;
};

void BaseConfigFormTest::init()
{
    // The session is reset before FreshIni, so the settings load fills a clean session.
    ResetAppSession();
    FreshIni();
    m_boxes.Clear();
}

void BaseConfigFormTest::cleanup()
{
    // The chooser is emptied after every test, because theChosenFolderServesTheFileDialogsAtOnce
    // installs one that captures its own locals by reference.
    TfrmFileBase::SetFolderChooser({});
    FreeProgramSettings();
    ResetAppSession();
    // Any message a test did not expect and clear fails the test here.
    QCOMPARE(Texts(), QString());
}

void BaseConfigFormTest::showsTheMachineAndItsPages()
{
    auto w = NewDialog();
    QCOMPARE(w->windowTitle(), QStringLiteral("系统配置"));
    QCOMPARE(w->objectName(), QStringLiteral("frmConfig"));
    auto *pages = ChildOf<QTabWidget>(w.get(), QStringLiteral("pageConfig"));
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        tabs << pages->widget(i)->objectName() + u'=' + pages->tabText(i);
    // Tab captions carry a space on each side and are compared exactly, each preceded by its
    // page's object name and "=".
    QCOMPARE(tabs, (QStringList{"tabCGGL= 常规设置 ", "tabSupFlt= 投注设置 ", "RzTabSheet9= 网络配置 "}));

    // The screen is not scaled here; the window-fit tests' scaled run checks the device pixels.
    const QSize pixels = QGuiApplication::primaryScreen()->size();
    // The resolution field shows the primary screen's logical size as "width × height".
    QCOMPARE(ChildOf<QLineEdit>(w.get(), QStringLiteral("edtFBL"))->text(),
             QStringLiteral("%1 × %2").arg(pixels.width()).arg(pixels.height()));
    QCOMPARE(ChildOf<QLineEdit>(w.get(), QStringLiteral("RzEdit2"))->text(), QStringLiteral("小字体"));
    // A positive whole number without a leading zero, followed by " MB": "8192 MB" matches, while
    // "0 MB" and "08 MB" do not.
    const QRegularExpression megabytes(QStringLiteral("^[1-9][0-9]* MB$"));
    QVERIFY(megabytes.match(ChildOf<QLabel>(w.get(), QStringLiteral("Lbl_Memory"))->text()).hasMatch());
    QVERIFY(megabytes.match(ChildOf<QLabel>(w.get(), QStringLiteral("Lbl_FreeMemory"))->text()).hasMatch());
    // The desktop's display settings cannot be opened from here.
    QVERIFY(!ChildOf<QPushButton>(w.get(), QStringLiteral("btnFBSSet"))->isVisible());
    // On a fresh ini the undo count is switched on, and its spin box tops out at 100.
    QVERIFY(ChildOf<QCheckBox>(w.get(), QStringLiteral("chkRecord"))->isChecked());
    QCOMPARE(ChildOf<QSpinBox>(w.get(), QStringLiteral("RecordEdit"))->maximum(), 100);
    QCOMPARE(ChildOf<QPushButton>(w.get(), QStringLiteral("btnHelp"))->property("HelpContext").toInt(), 601);
}

void BaseConfigFormTest::everyKeyHasItsDefaultIsStoredAndReadBack()
{
    // One row per key: the key's name in SYSTEM, the control that shows it, its state on a fresh
    // ini, the control the user changes, the value set there, and the text the file must then
    // hold.
    const struct {
        const char *key;
        const char *control; // the control the key belongs to
        QString byDefault;
        const char *act; // the control the user changes
        QString value;
        QString stored;
    } keys[] = {
        {"pageConfig", "pageConfig", "0", "pageConfig", "2", "2"},
        {"chkShowExceed", "chkShowExceed", "1", "chkShowExceed", "0", "0"},
        {"chkAutoUpdateInfo", "chkAutoUpdateInfo", "1", "chkAutoUpdateInfo", "0", "0"},
        {"DefaultChipDir", "edtDefaultFileDir", m_dir.AccountFile(QStringLiteral("User/")), "edtDefaultFileDir",
         QStringLiteral("/home/u/我的投注/"), QStringLiteral("/home/u/我的投注/")},
        {"ShowChipInfo", "chkShowChipInfo", "1", "chkShowChipInfo", "0", "0"},
        {"ShowFltInfo", "chkShowFilterInfo", "1", "chkShowFilterInfo", "0", "0"},
        {"UncombineBeforeFlt", "chkUncombineBeforeFlt", "0", "chkUncombineBeforeFlt", "1", "1"},
        {"AutoLoadProj", "chkAutoLoadProj", "1", "chkAutoLoadProj", "0", "0"},
        {"rdbUseProxy", "rdbUseProxy", "0", "rdbUseProxy", "1", "1"},
        {"edtProxyIP", "edtProxyIP", "", "edtProxyIP", "192.168.1.9", "192.168.1.9"},
        {"edtProxyPort", "edtProxyPort", "", "edtProxyPort", "8080", "8080"},
        {"rdbUseSysProxy", "rdbUseSysProxy", "1", "rdbNotUseProxy", "1", "0"},
        {"rdbNotUseProxy", "rdbNotUseProxy", "0", "rdbNotUseProxy", "1", "1"},
        {"RecordEdit", "RecordEdit", "1", "RecordEdit", "5", "6"},
    };
    // Each row starts from a fresh ini and a new dialog, so one row's change is never seen by the
    // next.
    for (const auto &k : keys) {
        const QString key = QString::fromLatin1(k.key);
        const QString control = QString::fromLatin1(k.control);
        FreshIni();
        auto w = NewDialog();
        QVERIFY2(State(w.get(), control) == k.byDefault, k.key);
        // The fresh dialog's own values are accepted: only this key's change is looked at.
        Change(w.get(), QString::fromLatin1(k.act), k.value);
        Click(w.get(), "btnApply");
        // The failure text names the key and what the file actually holds.
        QVERIFY2(Stored(key) == k.stored, qPrintable(key + QStringLiteral(": ") + Stored(key)));
        // The dialog is destroyed before a new one reads the settings back.
        w.reset();

        auto again = NewDialog();
        // When the row changes the key's own control, the reopened dialog must show the value set
        // (RecordEdit: 5 shown, "6" stored). Otherwise it shows the stored state, as for
        // rdbUseSysProxy, cleared to "0" by choosing rdbNotUseProxy.
        QVERIFY2(State(again.get(), control) == (k.act == k.control ? k.value : k.stored), k.key);
    }
    // No row may raise a message, since every row leaves the undo count at 1 or more.
    QCOMPARE(Texts(), QString());
}

void BaseConfigFormTest::undoCountIsStoredOneHigherAndZeroIsRefused()
{
    // No key: the spin box shows 1, which 确 定 takes without a word.
    auto w = NewDialog();
    QCOMPARE(State(w.get(), QStringLiteral("RecordEdit")), QStringLiteral("1"));
    Click(w.get(), "btnOK");
    QCOMPARE(Texts(), QString());
    QVERIFY(!w->isVisible());
    // The file keeps the count one above the spin box: 1 shown, "2" stored.
    QCOMPARE(Stored(QStringLiteral("RecordEdit")), QStringLiteral("2"));
    w.reset();

    // 0 is refused: the rest is stored and the dialog closes.
    FreshIni();
    auto zero = NewDialog();
    Change(zero.get(), QStringLiteral("RecordEdit"), QStringLiteral("0"));
    Change(zero.get(), QStringLiteral("chkAutoLoadProj"), QStringLiteral("0"));
    Click(zero.get(), "btnOK");
    // The refusal is a single warning, and it does not keep the dialog open.
    QCOMPARE(Texts(), QStringLiteral("恢复次数设置最少要设置为1次"));
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
    m_boxes.Clear();
    QVERIFY(!zero->isVisible());
    // The refused count is not written at all, while the chkAutoLoadProj change made on the same
    // OK is.
    QCOMPARE(Stored(QStringLiteral("RecordEdit")), QStringLiteral("<missing>"));
    QCOMPARE(Stored(QStringLiteral("AutoLoadProj")), QStringLiteral("0"));

    auto again = NewDialog();
    Change(again.get(), QStringLiteral("RecordEdit"), QStringLiteral("5"));
    Click(again.get(), "btnOK");
    QCOMPARE(Stored(QStringLiteral("RecordEdit")), QStringLiteral("6"));
    auto third = NewDialog();
    // Reading back takes the one off again: "6" in the file shows as 5.
    QCOMPARE(State(third.get(), QStringLiteral("RecordEdit")), QStringLiteral("5"));
    // Back to 0: refused, the stored count stays.
    Change(third.get(), QStringLiteral("RecordEdit"), QStringLiteral("0"));
    Click(third.get(), "btnApply");
    QCOMPARE(Texts(), QStringLiteral("恢复次数设置最少要设置为1次"));
    m_boxes.Clear();
    QCOMPARE(Stored(QStringLiteral("RecordEdit")), QStringLiteral("6"));
}

void BaseConfigFormTest::cancelLeavesTheFileAndTheProgramAsTheyWere()
{
    AppIni->WriteString(QStringLiteral("玩法切换"), QStringLiteral("七乐彩"), QStringLiteral("1"));
    AppIni->WriteString(kSystem, QStringLiteral("CurLotteryID"), QStringLiteral("1"));
    AppIni->WriteString(kSystem, QStringLiteral("ShowChipInfo"), QStringLiteral("1"));
    // The snapshot is taken after seeding, so the later byte comparison also covers the seeded
    // keys of both sections.
    const QByteArray before = FileIO::ReadBytes(IniFile());
    const QString folder = AppSession().WorkFiles[wfUserDir];

    auto w = NewDialog();
    // Each check box is flipped from whatever it shows, so the test does not rest on the defaults.
    for (const char *name : {"chkShowExceed", "chkShowChipInfo", "chkShowFilterInfo", "chkUncombineBeforeFlt"})
        Change(w.get(), QString::fromLatin1(name), State(w.get(), QString::fromLatin1(name)) == "1" ? "0" : "1");
    Change(w.get(), QStringLiteral("edtDefaultFileDir"), QStringLiteral("/elsewhere/"));
    Change(w.get(), QStringLiteral("RecordEdit"), QStringLiteral("9"));
    Change(w.get(), QStringLiteral("pageConfig"), QStringLiteral("2"));
    Change(w.get(), QStringLiteral("rdbUseProxy"), QStringLiteral("1"));
    Click(w.get(), "btnCancel");
    QVERIFY(!w->isVisible());
    // Cancel writes nothing: the file is byte for byte as before, and the session's user folder
    // and display flags keep their values.
    QCOMPARE(FileIO::ReadBytes(IniFile()), before);
    QCOMPARE(AppSession().WorkFiles[wfUserDir], folder);
    QVERIFY(AppSession().ShowChipInfo);
    QVERIFY(AppSession().ShowFltInfo);

    // What was applied stays when the dialog is cancelled afterwards.
    auto applied = NewDialog();
    Change(applied.get(), QStringLiteral("chkShowChipInfo"), QStringLiteral("0"));
    Change(applied.get(), QStringLiteral("RecordEdit"), QStringLiteral("2"));
    // Apply here makes the chkShowChipInfo change stick; the chkShowFilterInfo change made after
    // it is dropped by Cancel.
    Click(applied.get(), "btnApply");
    Change(applied.get(), QStringLiteral("chkShowFilterInfo"), QStringLiteral("0"));
    Click(applied.get(), "btnCancel");
    QVERIFY(!AppSession().ShowChipInfo);
    QVERIFY(AppSession().ShowFltInfo);
    QCOMPARE(Stored(QStringLiteral("ShowChipInfo")), QStringLiteral("0"));
    QCOMPARE(Stored(QStringLiteral("ShowFltInfo")), QStringLiteral("1"));
    // Apply rewrites SYSTEM keys but leaves in place the other section seeded above.
    QCOMPARE(TExtIniFile(IniFile()).ReadString(QStringLiteral("玩法切换"), QStringLiteral("七乐彩"), QString()),
             QStringLiteral("1"));
}

void BaseConfigFormTest::proxyEditsOnlyWithTheirOwnProxy()
{
    // Gives 1 when both edits are enabled, 0 when both are disabled and -1 when only one is, so a
    // half-enabled pair fails every expected value.
    const auto editsEnabled = [](QWidget *w) {
        const bool ip = ChildOf<QLineEdit>(w, QStringLiteral("edtProxyIP"))->isEnabled();
        const bool port = ChildOf<QLineEdit>(w, QStringLiteral("edtProxyPort"))->isEnabled();
        return ip && port ? 1 : (!ip && !port ? 0 : -1);
    };
    auto w = NewDialog();
    // A fresh ini selects the system proxy, so the edits start disabled.
    QCOMPARE(editsEnabled(w.get()), 0);
    const struct {
        const char *radio;
        int enabled;
    } choices[] = {{"rdbUseProxy", 1}, {"rdbUseSysProxy", 0}, {"rdbUseProxy", 1}, {"rdbNotUseProxy", 0}};
    for (const auto &c : choices) {
        Change(w.get(), QString::fromLatin1(c.radio), QStringLiteral("1"));
        QVERIFY2(editsEnabled(w.get()) == c.enabled, c.radio);
    }

    // Stored with its own proxy: the edits are open when the dialog opens.
    Change(w.get(), QStringLiteral("rdbUseProxy"), QStringLiteral("1"));
    // Set to 1, which OK accepts without a message.
    Change(w.get(), QStringLiteral("RecordEdit"), QStringLiteral("1"));
    Click(w.get(), "btnOK");
    auto again = NewDialog();
    QCOMPARE(editsEnabled(again.get()), 1);
}

void BaseConfigFormTest::thePortTakesOnlyAPortNumber()
{
    // Typed by real key presses, the edit keeps only what forms a port number. Letters, the minus
    // and the leading space are dropped, and a digit that would pass 65535 is refused, so "655359"
    // stops at "65535" and "70000" at "7000".
    const struct {
        const char *typed;
        const char *shown;
    } cases[] = {{"abc", ""}, {"8080", "8080"}, {"80a8-0", "8080"}, {"655359", "65535"}, {"70000", "7000"},
                 {" 3128", "3128"}};
    auto w = NewDialog();
    Change(w.get(), QStringLiteral("rdbUseProxy"), QStringLiteral("1"));
    auto *port = ChildOf<QLineEdit>(w.get(), QStringLiteral("edtProxyPort"));
    for (const auto &c : cases) {
        port->clear();
        // keyClicks sends key presses one by one, so each character meets the edit's input checks
        // as a user's would.
        QTest::keyClicks(port, QString::fromLatin1(c.typed));
        QVERIFY2(port->text() == QLatin1String(c.shown), c.typed);
    }
    Click(w.get(), "btnApply");
    // The last case's "3128" is what Apply stores.
    QCOMPARE(Stored(QStringLiteral("edtProxyPort")), QStringLiteral("3128"));
    w.reset();

    // A port kept by an earlier version that is no port number is dropped.
    AppIni->WriteString(QStringLiteral("SYSTEM"), QStringLiteral("edtProxyPort"), QStringLiteral("abc"));
    auto again = NewDialog();
    // The stored "abc" is not shown.
    QCOMPARE(ChildOf<QLineEdit>(again.get(), QStringLiteral("edtProxyPort"))->text(), QString());
    Click(again.get(), "btnApply");
    // Apply then writes the key as empty text rather than leaving it out: Stored returns "" and
    // not "<missing>".
    QCOMPARE(Stored(QStringLiteral("edtProxyPort")), QString());
}

void BaseConfigFormTest::reopensOnTheLastAppliedPage()
{
    auto w = NewDialog();
    QCOMPARE(State(w.get(), QStringLiteral("pageConfig")), QStringLiteral("0"));
    Change(w.get(), QStringLiteral("RecordEdit"), QStringLiteral("1"));
    Change(w.get(), QStringLiteral("pageConfig"), QStringLiteral("1"));
    // Apply stores page 1; the move to page 2 after it is discarded by Cancel.
    Click(w.get(), "btnApply");
    Change(w.get(), QStringLiteral("pageConfig"), QStringLiteral("2"));
    Click(w.get(), "btnCancel");
    auto again = NewDialog();
    QCOMPARE(State(again.get(), QStringLiteral("pageConfig")), QStringLiteral("1"));
}

void BaseConfigFormTest::theChosenFolderServesTheFileDialogsAtOnce()
{
    QString title = QStringLiteral("<not asked>");
    QString start = QStringLiteral("<not asked>");
    QString answer = QStringLiteral("/data/投注/");
    // The chooser records the title and start folder it is asked with and returns answer. Since
    // answer is captured by reference, clearing it later makes the chooser report a cancelled
    // browse.
    TfrmFileBase::SetFolderChooser([&](const QString &t, const QString &dir) {
        title = t;
        start = dir;
        return answer;
    });
    auto w = NewDialog();
    Click(w.get(), "btnDefaultFileDir");
    QCOMPARE(title, QStringLiteral("选择目录"));
    // The browser is opened without a start folder, even though the edit holds the default folder.
    QCOMPARE(start, QString());
    QCOMPARE(State(w.get(), QStringLiteral("edtDefaultFileDir")), QStringLiteral("/data/投注/"));

    // Cancelling the browser keeps the text.
    answer.clear();
    Click(w.get(), "btnDefaultFileDir");
    QCOMPARE(State(w.get(), QStringLiteral("edtDefaultFileDir")), QStringLiteral("/data/投注/"));

    Change(w.get(), QStringLiteral("chkShowFilterInfo"), QStringLiteral("0"));
    Change(w.get(), QStringLiteral("RecordEdit"), QStringLiteral("1"));
    Click(w.get(), "btnApply");
    // Apply keeps the dialog open yet updates the session at once: the user folder takes the
    // chosen path, ShowFltInfo follows its cleared box, and ShowChipInfo stays set.
    QVERIFY(w->isVisible());
    QCOMPARE(AppSession().WorkFiles[wfUserDir], QStringLiteral("/data/投注/"));
    QVERIFY(AppSession().ShowChipInfo);
    QVERIFY(!AppSession().ShowFltInfo);
}

void BaseConfigFormTest::aFileThatCannotBeWrittenIsReported()
{
    // A folder where the file should be: every save fails.
    QVERIFY(QFile::remove(IniFile()) || !QFile::exists(IniFile()));
    QVERIFY(QDir().mkpath(IniFile()));
    const QString folder = AppSession().WorkFiles[wfUserDir];
    auto w = NewDialog();
    Change(w.get(), QStringLiteral("edtDefaultFileDir"), QStringLiteral("/elsewhere/"));
    Change(w.get(), QStringLiteral("RecordEdit"), QStringLiteral("1"));
    Click(w.get(), "btnOK");
    // OK gives exactly one warning.
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
    m_boxes.Clear();
    // Nothing follows what could not be stored, and the dialog stays open.
    QVERIFY(w->isVisible());
    QCOMPARE(AppSession().WorkFiles[wfUserDir], folder);
    // QFile::remove cannot delete a folder, so it is removed here before the next test's FreshIni.
    QDir(IniFile()).removeRecursively();
}

// Builds the application object and runs every private slot of the class in declared order.
QTEST_MAIN(BaseConfigFormTest)
#include "BaseConfigFormTest.moc"
