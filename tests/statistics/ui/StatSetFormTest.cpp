// The statistics settings window offscreen: what it shows, what "确定" writes at once, and "取消".
#include "AppGlobals.h"
#include "FileIO.h"
#include "StatSetForm.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "unt_IniFile.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

class StatSetFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void showsTheStoredSettingsOrTheirDefaults();
    void okWritesTheThreeKeysAtOnce();
    void cancelWritesNothing();

private:
    // Reads the program folder's INI file as GBK text; an absent or unreadable file gives an empty
    // string, so the `contains` checks below fail instead of crashing.
    QString IniText() const
    {
        QFile file(m_dir->IniFile());
        return file.open(QIODevice::ReadOnly) ? TextCodec::DecodeGbk(file.readAll()) : QString();
    }
    // Looks up a named child widget through `ChildOf`, turning the Latin-1 literal into the
    // `QString` it takes.
    template <class T>
    static T *Child(QWidget *w, const char *name)
    {
        return ChildOf<T>(w, QString::fromLatin1(name));
    }

    // Held by pointer so that `init` can make a fresh program folder for each test and `cleanup`
    // can drop it after the settings are freed.
    std::unique_ptr<ScopedProgramDir> m_dir;
    ScopedMessageBoxes m_boxes;
};

// The folder comes first so that `LoadProgramSettings` reads it; the cancel test expects the INI
// file not to exist until something writes it.
void StatSetFormTest::init()
{
    m_dir = std::make_unique<ScopedProgramDir>();
    LoadProgramSettings();
}

void StatSetFormTest::cleanup()
{
    FreeProgramSettings();
    // OK mirrors the chart options into these globals, so they are put back to the values the next
    // test starts from: 30, true, true.
    SysDefaultIssues = 30;
    SysShowChartBackImage = true;
    SysColorChart = true;
    m_dir.reset();
    // A test that raised any message box fails here.
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void StatSetFormTest::showsTheStoredSettingsOrTheirDefaults()
{
    {
        TfrmStatSet w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("统计参数设置"));
        QCOMPARE(Child<QSpinBox>(&w, "edt1")->value(), 30);
        QCOMPARE(Child<QSpinBox>(&w, "edt1")->minimum(), 0);
        QCOMPARE(Child<QSpinBox>(&w, "edt1")->maximum(), 1000);
        QVERIFY(Child<QCheckBox>(&w, "rzchckbxShowBgIMG")->isChecked());
        QVERIFY(Child<QCheckBox>(&w, "rzchckbxColorChart")->isChecked());
    }
    // Written before the second window is built, so it picks them up; `ShowChartBackImage` is left
    // unwritten and stays checked.
    AppIni->WriteInteger(QStringLiteral("SYSTEM"), QStringLiteral("DefaultIssues"), 12);
    AppIni->WriteBool(QStringLiteral("SYSTEM"), QStringLiteral("ColorChart"), false);
    TfrmStatSet w;
    w.show();
    QCOMPARE(Child<QSpinBox>(&w, "edt1")->value(), 12);
    QVERIFY(Child<QCheckBox>(&w, "rzchckbxShowBgIMG")->isChecked());
    QVERIFY(!Child<QCheckBox>(&w, "rzchckbxColorChart")->isChecked());
}

void StatSetFormTest::okWritesTheThreeKeysAtOnce()
{
    TfrmStatSet w;
    w.show();
    Child<QSpinBox>(&w, "edt1")->setValue(50);
    Child<QCheckBox>(&w, "rzchckbxShowBgIMG")->setChecked(false);
    Child<QPushButton>(&w, "btnAddAll1")->click();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.isVisible());

    // On disk at once; the chart options are mirrored, the default count waits for the next start.
    QVERIFY(IniText().contains(QStringLiteral("[SYSTEM]")));
    QVERIFY(IniText().contains(QStringLiteral("DefaultIssues=50")));
    TExtIniFile stored(m_dir->IniFile());
    QCOMPARE(stored.ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("DefaultIssues"), -1), 50);
    QCOMPARE(stored.ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("ShowChartBackImage"), true), false);
    QCOMPARE(stored.ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("ColorChart"), false), true);
    // Stays 30 although 50 was stored; only the two chart flags take effect at once.
    QCOMPARE(SysDefaultIssues, 30);
    QCOMPARE(SysShowChartBackImage, false);
    QCOMPARE(SysColorChart, true);

    // 0 is stored as entered.
    TfrmStatSet again;
    again.show();
    // 0 is the spin box's minimum, so it is accepted as entered rather than clamped.
    Child<QSpinBox>(&again, "edt1")->setValue(0);
    Child<QPushButton>(&again, "btnAddAll1")->click();
    QVERIFY(IniText().contains(QStringLiteral("DefaultIssues=0")));
}

void StatSetFormTest::cancelWritesNothing()
{
    TfrmStatSet w;
    w.show();
    Child<QSpinBox>(&w, "edt1")->setValue(50);
    Child<QCheckBox>(&w, "rzchckbxColorChart")->setChecked(false);
    // `btnAddAll2` rejects the dialog, so the edited values must not reach the file or
    // `SysColorChart`.
    Child<QPushButton>(&w, "btnAddAll2")->click();
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(m_dir->IniFile()));
    QCOMPARE(SysColorChart, true);
}

QTEST_MAIN(StatSetFormTest)
#include "StatSetFormTest.moc"
