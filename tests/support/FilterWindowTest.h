#pragma once
// The fixture of the filter windows' tests: a Qt Test class derives from it and gets, for each of
// its test functions, what the windows read set up afresh and put back afterwards.

#include "FilterServices.h"
#include "TestSupport.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TdmLottery;
class TExtIniFile;

// Before each test: folders of its own (m_folders; the session's work files are in its program
// folder, the file dialogs start there), message boxes answered and recorded (m_boxes), and
// 七乐彩 as the session's lottery, or with Draws::Fixture the fixture draws as the draw database
// (m_db) and their lottery 1 as of 2004002. After it: every message box was checked and cleared
// (Messages() empty), else the test fails; the window services, the file chooser, the file
// dialogs' folders, the settings, the draw database, SysDefaultIssues and the session are as
// before it. A test class that needs more calls FilterWindowTest::init() first in its own init().
class FilterWindowTest : public QObject
{
    Q_OBJECT
public:
    enum class Draws { None, Fixture };

protected:
    // Registrations run once, before the first test: the filters and windows the test program
    // edits through the factory.
    explicit FilterWindowTest(Draws draws = Draws::None, std::function<void()> registrations = {});
    ~FilterWindowTest() override;

    // The fixture draws as the program's draw database (m_db, dmLottery); the session's lottery
    // stays. A database that cannot be made stops the test program.
    TdmLottery &UseFixtureDraws();
    // The same, with lottery 1 of them as the session's, as of Issue.
    void UseFixtureLottery(const QString &issue = QStringLiteral("2004002"));
    // The program's settings (AppIni) on a new INI file at Path, kept in memory when Path is empty.
    TExtIniFile &UseIni(const QString &path = QString());

    std::unique_ptr<ScopedTestFolders> m_folders;
    std::unique_ptr<ScopedMessageBoxes> m_boxes;
    std::unique_ptr<TdmLottery> m_db;

protected Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

private:
    Draws m_draws;
    std::function<void()> m_registrations;
    TFilterServices m_services; // as the test found them
    std::unique_ptr<TExtIniFile> m_ini;
    TExtIniFile *m_savedIni = nullptr;
    int m_savedDefaultIssues = 0;
};
