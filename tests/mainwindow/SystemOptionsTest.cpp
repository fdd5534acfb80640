// The options of section "SYSTEM": defaults, what is stored, what is read back, and the machine's
// memory and screen as the options dialog shows them.
#include "Session.h"
#include "SystemOptions.h"
#include "TestSupport.h"
#include "unt_IniFile.h"

#include <QFile>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The section that every option key in these tests is read from and written to.
const QString kSystem = QStringLiteral("SYSTEM");

// Boolean options are stored as the text "1" or "0", so each getter in the table turns a flag into
// that text and compares it as a string.
QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A table row for one key: its name, a getter that renders the option as its key stores it, the
// text a fresh file reads as, a change to one field, and the text that change must store.
struct KeyCase {
    const char *key;
    std::function<QString(const TSystemOptions &)> get; // the option as its key stores it
    QString byDefault;
    std::function<void(TSystemOptions &)> change;
    QString stored;
};

std::vector<KeyCase> KeyCases(const QString &userDir)
{
    return {
        {"pageConfig", [](const auto &o) { return QString::number(o.PageIndex); }, "0", [](auto &o) { o.PageIndex = 2; }, "2"},
        {"chkShowExceed", [](const auto &o) { return Flag(o.ShowExceed); }, "1", [](auto &o) { o.ShowExceed = false; }, "0"},
        {"chkAutoUpdateInfo", [](const auto &o) { return Flag(o.AutoUpdateInfo); }, "1",
         [](auto &o) { o.AutoUpdateInfo = false; }, "0"},
        {"DefaultChipDir", [](const auto &o) { return o.DefaultChipDir; }, userDir,
         [](auto &o) { o.DefaultChipDir = QStringLiteral("/home/u/我的投注/"); }, QStringLiteral("/home/u/我的投注/")},
        {"ShowChipInfo", [](const auto &o) { return Flag(o.ShowChipInfo); }, "1", [](auto &o) { o.ShowChipInfo = false; }, "0"},
        {"ShowFltInfo", [](const auto &o) { return Flag(o.ShowFltInfo); }, "1", [](auto &o) { o.ShowFltInfo = false; }, "0"},
        {"UncombineBeforeFlt", [](const auto &o) { return Flag(o.UncombineBeforeFlt); }, "0",
         [](auto &o) { o.UncombineBeforeFlt = true; }, "1"},
        {"AutoLoadProj", [](const auto &o) { return Flag(o.AutoLoadProj); }, "1", [](auto &o) { o.AutoLoadProj = false; }, "0"},
        {"rdbUseProxy", [](const auto &o) { return Flag(o.UseProxy); }, "0", [](auto &o) { o.UseProxy = true; }, "1"},
        {"edtProxyIP", [](const auto &o) { return o.ProxyIP; }, "", [](auto &o) { o.ProxyIP = QStringLiteral("10.0.0.1"); },
         "10.0.0.1"},
        {"edtProxyPort", [](const auto &o) { return o.ProxyPort; }, "", [](auto &o) { o.ProxyPort = QStringLiteral("8080"); },
         "8080"},
        {"rdbUseSysProxy", [](const auto &o) { return Flag(o.UseSysProxy); }, "1", [](auto &o) { o.UseSysProxy = false; }, "0"},
        {"rdbNotUseProxy", [](const auto &o) { return Flag(o.NotUseProxy); }, "0", [](auto &o) { o.NotUseProxy = true; }, "1"},
        // The undo count is stored one higher than the user sets it; a fresh install shows 1, the
        // least its own OK accepts.
        {"RecordEdit", [](const auto &o) { return QString::number(o.UndoSteps); }, "1", [](auto &o) { o.UndoSteps = 5; }, "6"},
    };
}

} // namespace

// Each key is checked on its own: the default from an empty file, the raw text written after one
// change, and the value read back. For RecordEdit, UndoSteps 5 is stored as "6" and reads back as
// 5.
TEST(SystemOptions, EveryKeyHasItsDefaultIsStoredAndReadsBack)
{
    ScopedProgramDir dir;
    const QString file = dir.IniFile();
    for (const KeyCase &c : KeyCases(dir.AccountFile(QStringLiteral("User/")))) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        // Removing the file keeps the previous row's write from showing up as this row's default.
        QFile::remove(file);
        TExtIniFile ini(file);
        TSystemOptions options = ReadSystemOptions(ini);
        EXPECT_EQ(c.get(options), c.byDefault);

        c.change(options);
        // What a fresh install reads is stored as it stands.
        EXPECT_TRUE(WriteSystemOptions(ini, options));
        // A fresh TExtIniFile on the path reads what reached the file. "<missing>" tells an absent
        // key apart from a stored empty value such as the proxy address.
        EXPECT_EQ(TExtIniFile(file).ReadString(kSystem, key, QStringLiteral("<missing>")), c.stored);

        TExtIniFile reloaded(file);
        // The round trip compares through the getter, so a stored "6" must come back as the
        // UndoSteps of 5 that was set.
        EXPECT_EQ(c.get(ReadSystemOptions(reloaded)), c.get(options));
    }
}

TEST(SystemOptions, KeysAreWrittenInTheirTableOrder)
{
    ScopedProgramDir dir;
    TExtIniFile ini(dir.IniFile());
    TSystemOptions options;
    // Set to 1 because a count of 0 makes the write stop before RecordEdit, which would leave the
    // last key out of the section.
    options.UndoSteps = 1;
    ASSERT_TRUE(WriteSystemOptions(ini, options));
    QStringList keys;
    // ReadSection lists the keys of the section in the order they appear in the file.
    ini.ReadSection(kSystem, keys);
    QStringList expected;
    for (const KeyCase &c : KeyCases(QString()))
        expected << QString::fromLatin1(c.key);
    EXPECT_EQ(keys, expected);
}

// Traced from the table: "6" shows 5, and both "0" and "1" show 0. "101" and "500" are capped at
// 100, while a missing key or the non-number "x" gives 1.
TEST(SystemOptions, UndoCountIsOneLessThanStoredAndZeroIsRefused)
{
    const struct {
        const char *stored; // nullptr: no key
        int shown;
    } reads[] = {{nullptr, 1}, {"0", 0}, {"1", 0}, {"2", 1}, {"6", 5}, {"101", 100}, {"500", 100}, {"x", 1}};
    for (const auto &r : reads) {
        // Each row starts from its own TExtIniFile, so a key written for one row cannot reach the
        // next.
        TExtIniFile ini{QString()};
        if (r.stored)
            ini.WriteString(kSystem, QStringLiteral("RecordEdit"), QString::fromLatin1(r.stored));
        EXPECT_EQ(ReadSystemOptions(ini).UndoSteps, r.shown) << (r.stored ? r.stored : "missing");
    }

    // A count of 0 leaves the key as it was, missing or not.
    for (const char *stored : {static_cast<const char *>(nullptr), "4"}) {
        TExtIniFile ini{QString()};
        if (stored)
            ini.WriteString(kSystem, QStringLiteral("RecordEdit"), QString::fromLatin1(stored));
        TSystemOptions options;
        options.UndoSteps = 0;
        options.ShowExceed = false;
        // A count of 0 makes the write return false. chkShowExceed, written earlier, is still
        // checked below as stored.
        EXPECT_FALSE(WriteSystemOptions(ini, options));
        EXPECT_EQ(ini.ReadString(kSystem, QStringLiteral("RecordEdit"), QStringLiteral("<missing>")),
                  stored ? QString::fromLatin1(stored) : QStringLiteral("<missing>"));
        // The keys before it are stored all the same.
        EXPECT_EQ(ini.ReadString(kSystem, QStringLiteral("chkShowExceed"), QString()), QStringLiteral("0"));
    }
}

TEST(SystemOptions, AppliedOptionsReachTheSessionAtOnce)
{
    TSession session;
    TSystemOptions options;
    options.DefaultChipDir = QStringLiteral("/data/bets/");
    options.ShowChipInfo = false;
    options.ShowFltInfo = true;
    // ApplySystemOptions copies DefaultChipDir into the session's user-directory work file and the
    // two Show flags into the session, with no reread of the ini.
    ApplySystemOptions(session, options);
    EXPECT_EQ(session.WorkFiles[wfUserDir], QStringLiteral("/data/bets/"));
    EXPECT_FALSE(session.ShowChipInfo);
    EXPECT_TRUE(session.ShowFltInfo);
}

// ParseMemInfo takes the kB figures as bytes (×1024). MegabyteText divides by 1048576 and rounds:
// 16318480 kB is 15936.02 MB, shown as 15936.
TEST(MachineMemory, MemInfoInMegabytes)
{
    const QByteArray meminfo = "MemTotal:       16318480 kB\n"
                               "MemFree:         1234567 kB\n"
                               "MemAvailable:    8159240 kB\n"
                               "Buffers:          123456 kB\n";
    const TMemoryStatus status = ParseMemInfo(meminfo);
    EXPECT_EQ(status.TotalBytes, Q_INT64_C(16318480) * 1024);
    EXPECT_EQ(status.AvailableBytes, Q_INT64_C(8159240) * 1024);
    EXPECT_EQ(MegabyteText(status.TotalBytes), QStringLiteral("15936 MB"));
    EXPECT_EQ(MegabyteText(status.AvailableBytes), QStringLiteral("7968 MB"));

    // Rounded to the nearest megabyte.
    EXPECT_EQ(MegabyteText(0), QStringLiteral("0 MB"));
    // 1572863 bytes is just under 1.5 MB and rounds down, while 1572864 is exactly 1.5 and rounds
    // up to 2.
    EXPECT_EQ(MegabyteText(1572863), QStringLiteral("1 MB"));
    EXPECT_EQ(MegabyteText(1572864), QStringLiteral("2 MB"));

    // An old kernel without MemAvailable, or no file at all.
    const TMemoryStatus old = ParseMemInfo("MemTotal: 2048 kB\nMemFree: 1024 kB\n");
    EXPECT_EQ(old.TotalBytes, 2048 * 1024);
    // Without a MemAvailable line, the available count stays 0; MemFree is not used in its place.
    EXPECT_EQ(old.AvailableBytes, 0);
    EXPECT_EQ(ParseMemInfo(QByteArray()).TotalBytes, 0);

    // This machine has some.
    EXPECT_GT(ReadMemoryStatus().TotalBytes, 0);
}

namespace {

// A screen of these device pixels, its interface scaled by the ratio: the program sees its size as
// Qt gives it (1024 × 600 at 1.5 as 683 × 400), and the options dialog shows the device pixels
// again.
struct ScreenCase {
    QSize device;
    qreal ratio;
};

class ScreenPixels : public testing::TestWithParam<ScreenCase>
{
};

std::vector<ScreenCase> ScreenCases()
{
    // Twelve screen sizes at five ratios make 60 cases.
    const QSize screens[] = {{1024, 600}, {1024, 768}, {1280, 800},  {1366, 768},  {1440, 900},  {1600, 900},
                             {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1440}, {2880, 1800}, {3840, 2160}};
    std::vector<ScreenCase> cases;
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
        for (const QSize &screen : screens)
            cases.push_back({screen, ratio});
    return cases;
}

} // namespace

TEST_P(ScreenPixels, ShownAsTheDevicesOwnAtAnyScale)
{
    const ScreenCase &c = GetParam();
    // Multiplying a QSize by a qreal rounds each side. For example, 1366 at 1.75 becomes 781, and
    // 781 × 1.75 is 1366.75, so plainly rounding logical × ratio would give 1367 rather than the
    // 1366 expected.
    const QSize logical = c.device * (qreal(1) / c.ratio); // as Qt scales a screen's geometry
    EXPECT_EQ(DevicePixels(logical, c.ratio), c.device) << logical.width() << " x " << logical.height();
}

// Names each case as width x height and the ratio in hundredths, for example 1366x768_at_125,
// since a test name cannot hold a decimal point.
INSTANTIATE_TEST_SUITE_P(CommonScreens, ScreenPixels, testing::ValuesIn(ScreenCases()),
                         [](const testing::TestParamInfo<ScreenCase> &info) {
                             return QStringLiteral("%1x%2_at_%3")
                                 .arg(info.param.device.width())
                                 .arg(info.param.device.height())
                                 .arg(qRound(info.param.ratio * 100))
                                 .toStdString();
                         });
