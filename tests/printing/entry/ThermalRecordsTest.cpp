/*
 * Tests TThermalPrinterRecords, which for each detected printer picks one step (a set-up command,
 * a welcome page or a cut) and records the step in the user store only when the printer took it. A
 * recording stub stands in for the printer. The fixture calls Report with explicit times, and an
 * empty-key report between two reports makes the same key count as newly detected. The last test
 * puts the same records behind a TXPrinter80mm watcher whose scans reach an in-memory USB port.
 */
#include "DbIni.h"
#include "EntryDevices.h"
#include "DbUserIni.h"
#include "PrinterUtils.h"
#include "ThermalPrinterRecords.h"
#include "UsbPrinterPort.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using TAction = TThermalPrinterRecords::TAction;

const QString kKey = QStringLiteral("VID_0FE6&PID_811E");
const QString kIdentity = QStringLiteral("USB\\VID_0FE6&PID_811E\\SN1");

struct TRecordingActions : IPrinterDetectActions
{
    bool SendUsbBytes(const QByteArray &bytes) override
    {
        Sent << bytes;
        return Written;
    }
    void PrintWelcomePage(bool is80mm) override { Pages << is80mm; }
    void Pause(int ms) override { Paused += ms; }

    bool Written = true;
    QList<QByteArray> Sent;
    QList<bool> Pages;
    int Paused = 0;
};

// A fresh user store, as a user who never attached a printer has.
class ThermalRecordsTest : public ::testing::Test
{
protected:
    // Member order matters: m_dir is built before m_db, whose store lives inside it, and Actions
    // before Records, which is built from it; in reverse, UserIni is released before its store.
    ThermalRecordsTest()
        : m_db(std::make_unique<TDbIni>(m_dir.filePath(QStringLiteral("user")), QByteArray())),
          UserIni(m_db->GetIniFile(QStringLiteral("user"))), Records(Actions)
    {
    }
    // The printer unplugged (an empty key) and plugged in again at Now.
    TAction Replug(const QDateTime &now)
    {
        // The empty key makes Records forget the last key, so the next report counts as a new
        // detection rather than a repeat.
        Records.Report(*UserIni, QString(), true, QString(), now);
        return Records.Report(*UserIni, kKey, true, kIdentity, now);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TDbIni> m_db;
    std::unique_ptr<TDBIniFile> UserIni;
    TRecordingActions Actions;
    TThermalPrinterRecords Records;
    const QDateTime Start = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
};

TEST_F(ThermalRecordsTest, SetUpThenFirstPageThenACutEveryFourHours)
{
    const struct {
        int minutes; // after Start
        bool replug;
        TAction action;
    } steps[] = {
        {0, false, TAction::Setup},
        {1, false, TAction::None}, // the same key reported again
        {2, true, TAction::WelcomePage},
        {3, true, TAction::Cut}, // no cut recorded yet: a day ago counts
        {4, true, TAction::None},
        {3 + 239, true, TAction::None}, // 3 h 59 min after the cut
        {3 + 240, true, TAction::Cut},
        {3 + 241, false, TAction::None},
    };
    // Each step runs at Start plus its minutes. The cut at minute 3 is recorded; minute 242 is 3 h
    // 59 min after it, too soon; minute 243 is exactly four hours and cuts again.
    for (const auto &s : steps) {
        const QDateTime now = Start.addSecs(s.minutes * 60);
        const TAction done = s.replug ? Replug(now) : Records.Report(*UserIni, kKey, false, kIdentity, now);
        EXPECT_EQ(done, s.action) << s.minutes;
    }
    // The first block is what Setup sent and the other two are the cuts at minutes 3 and 243; the
    // welcome page goes through PrintWelcomePage, not SendUsbBytes.
    EXPECT_EQ(Actions.Sent, (QList<QByteArray>{QByteArray::fromHex("1F1B1FE1131402"), QByteArray::fromHex("1D5630"),
                                               QByteArray::fromHex("1D5630")}));
    EXPECT_EQ(Actions.Pages, QList<bool>{true});
    EXPECT_EQ(Actions.Paused, 500);
    // The stored cut time is the later cut's, written as yyyy-MM-dd hh:mm:ss.
    EXPECT_EQ(UserIni->ReadInteger(QStringLiteral("xpto80mm"), kIdentity, 0), 1);
    EXPECT_EQ(UserIni->ReadInteger(QStringLiteral("xptads"), kIdentity, 0), 1);
    EXPECT_EQ(UserIni->ReadString(QStringLiteral("cut"), QStringLiteral("auto"), QString()),
              Start.addSecs((3 + 240) * 60).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

TEST_F(ThermalRecordsTest, ACommandThePrinterDidNotTakeIsNotRecorded)
{
    // Sends in order: two refused set-ups, one taken, a refused cut, a taken cut, five in all. The
    // refused cut stores no time, so the cut is still due a minute later.
    Actions.Written = false;
    EXPECT_EQ(Records.Report(*UserIni, kKey, true, kIdentity, Start), TAction::Setup);
    EXPECT_EQ(UserIni->ReadInteger(QStringLiteral("xpto80mm"), kIdentity, 0), 0);
    EXPECT_EQ(Replug(Start), TAction::Setup); // sent again at the next detection
    Actions.Written = true;
    EXPECT_EQ(Replug(Start), TAction::Setup);
    EXPECT_EQ(Replug(Start), TAction::WelcomePage);
    Actions.Written = false;
    EXPECT_EQ(Replug(Start), TAction::Cut);
    EXPECT_TRUE(UserIni->ReadString(QStringLiteral("cut"), QStringLiteral("auto"), QString()).isEmpty());
    Actions.Written = true;
    EXPECT_EQ(Replug(Start.addSecs(60)), TAction::Cut); // not made to wait four hours
    EXPECT_EQ(Actions.Sent.size(), 5);
}

// Without an identity nothing is sent, but the key is remembered; an empty key clears it. Each key
// gets its own Setup.
TEST_F(ThermalRecordsTest, NothingWithoutAnIdentityOrAKnownKey)
{
    EXPECT_EQ(Records.Report(*UserIni, kKey, true, QString(), Start), TAction::None);
    EXPECT_EQ(Records.DetectedPrinterKey, kKey);
    EXPECT_EQ(Records.Report(*UserIni, QString(), true, kIdentity, Start), TAction::None);
    EXPECT_TRUE(Records.DetectedPrinterKey.isEmpty());
    EXPECT_TRUE(Actions.Sent.isEmpty());
    // Each printer keeps its own records.
    EXPECT_EQ(Records.Report(*UserIni, kKey, true, kIdentity, Start), TAction::Setup);
    EXPECT_EQ(Records.Report(*UserIni, QStringLiteral("VID_0416&PID_5011"), false, QStringLiteral("USB\\B"), Start),
              TAction::Setup);
}

// Setting the callback already runs a detection, since the set-up bytes are on the port before any
// Scan.
TEST(WatcherDetectActionsTest, SetUpAndCutBytesReachTheMatchedPrinter)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(WritePlainIniStore(dir.filePath(QStringLiteral("qzprt.cfg")),
                                   {{QStringLiteral("xp80.ini"), QStringLiteral("sys"), kKey, QStringLiteral("80")}},
                                   &error))
        << error.toStdString();
    TDbIni config(dir.filePath(QStringLiteral("qzprt.cfg")), QByteArray(), TDbIni::Access::ReadOnly);
    TDbIni user(dir.filePath(QStringLiteral("qzprt.user")), QByteArray());
    TDbUserIniFile table(config.GetIniFile(QStringLiteral("xp80.ini")), user.GetIniFile(QStringLiteral("xp80.ini")));
    TDbIni store(dir.filePath(QStringLiteral("user")), QByteArray());
    auto userIni = store.GetIniFile(QStringLiteral("user"));

    const TUsbPrinterDevice printer = KnownPrinter();

    TMemoryUsbPort port;
    TXPrinter80mm watcher(std::make_unique<TFixedDevices>(QList<TUsbPrinterDevice>{printer}));
    watcher.PortFactory = [&port](const QString &) { return std::make_unique<TForwardPort>(port); };
    watcher.SetSettings(&table);
    QList<bool> pages;
    TWatcherDetectActions actions(watcher, [&pages](bool is80mm) { pages << is80mm; });
    TThermalPrinterRecords records(actions);
    QDateTime now(QDate(2026, 3, 2), QTime(9, 0));
    watcher.SetCallback([&](const QString &key, bool is80mm, const QString &identity, const QString &) {
        records.Report(*userIni, key, is80mm, identity, now);
    });
    EXPECT_EQ(port.Bytes, QByteArray::fromHex("1F1B1FE1131402"));
    EXPECT_EQ(userIni->ReadInteger(QStringLiteral("xpto80mm"), UsbIdentityText(printer), 0), 1);

    // Clearing DetectedPrinterKey makes the next Scan treat the same printer as new: the first
    // cleared Scan brings the welcome page, the second the cut.
    records.DetectedPrinterKey.clear();
    watcher.Scan();
    EXPECT_EQ(pages, QList<bool>{true});
    records.DetectedPrinterKey.clear();
    watcher.Scan();
    EXPECT_EQ(port.Bytes, QByteArray::fromHex("1F1B1FE1131402") + QByteArray::fromHex("1D5630"));

    // A printer that takes nothing: the cut is not recorded.
    port.Present = false;
    // Five hours on, past the four-hour wait, the port takes nothing, so the stored cut time must
    // stay as it was.
    now = now.addSecs(5 * 3600);
    records.DetectedPrinterKey.clear();
    const QString lastCut = userIni->ReadString(QStringLiteral("cut"), QStringLiteral("auto"), QString());
    watcher.Scan();
    EXPECT_EQ(userIni->ReadString(QStringLiteral("cut"), QStringLiteral("auto"), QString()), lastCut);
}

} // namespace
