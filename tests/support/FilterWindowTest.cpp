#include "FilterWindowTest.h"

#include "AppGlobals.h"
#include "FileBaseForm.h"
#include "FixtureDatabase.h"
#include "FltWindowServices.h"
#include "QlcLottery.h"
#include "Session.h"
#include "dmLottery.h"
#include "unt_IniFile.h"

#include <QtTest>

FilterWindowTest::FilterWindowTest(Draws draws, std::function<void()> registrations)
    : m_draws(draws), m_registrations(std::move(registrations))
{
}

FilterWindowTest::~FilterWindowTest() = default;

void FilterWindowTest::initTestCase()
{
    if (m_registrations)
        m_registrations();
}

void FilterWindowTest::init()
{
    m_folders = std::make_unique<ScopedTestFolders>();
    m_boxes = std::make_unique<ScopedMessageBoxes>();
    m_services = FltWindowServices();
    m_savedIni = AppIni;
    m_savedDefaultIssues = SysDefaultIssues;
    AppSession() = QlcSession();
    // As the main window makes them full paths, but in the test's program folder; the media set
    // stays relative, as the program keeps it.
    TWorkFiles &files = AppSession().WorkFiles;
    for (size_t wf = 0; wf < files.size(); ++wf)
        if (wf != wfMTSet)
            files[wf] = m_folders->ProgramFile(InitialWorkFiles()[wf]);
    files[wfUserDir] = m_folders->ProgramPath();
    if (m_draws == Draws::Fixture)
        UseFixtureLottery();
}

void FilterWindowTest::cleanup()
{
    // Everything is put back first, so that a failure below leaves nothing to the next test.
    const bool allChecked = m_boxes->Messages().isEmpty();
    const QString shown = m_boxes->Texts();
    FltWindowServices() = m_services;
    TfrmFileBase::SetFileChooser({});
    TfrmFileBase::ForgetFolders();
    AppIni = m_savedIni;
    m_ini.reset();
    SysDefaultIssues = m_savedDefaultIssues;
    dmLottery = nullptr;
    m_db.reset();
    ResetAppSession();
    m_boxes.reset();
    m_folders.reset();
    QVERIFY2(allChecked, qPrintable(shown));
}

TdmLottery &FilterWindowTest::UseFixtureDraws()
{
    QString error;
    m_db = UseFixtureDatabase(error);
    if (!error.isEmpty())
        qFatal("the fixture draws: %s", qPrintable(error));
    return *m_db;
}

void FilterWindowTest::UseFixtureLottery(const QString &issue)
{
    LoadCurLottery(UseFixtureDraws(), AppSession(), 1);
    AppSession().Issue = issue;
}

TExtIniFile &FilterWindowTest::UseIni(const QString &path)
{
    AppIni = m_savedIni; // never the file about to go
    m_ini = std::make_unique<TExtIniFile>(path);
    AppIni = m_ini.get();
    return *m_ini;
}
