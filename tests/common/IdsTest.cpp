/*
 * Tests the program's identifiers: object ids built from a time field, a machine value and a
 * counter; the SHA-1 and MD5 hex digests; the per-user GUID kept in Qz.ini; and the client id. The
 * client id is looked up at most once per run through a replaceable store opener, and falls back
 * to the per-user GUID or to an id of the run's own. The ClientIdTest fixture points the
 * configuration folder at a temporary directory and installs an opener over FakeStoreData, so each
 * test starts with an empty cache and can count opens and writes; TearDown puts the opener, cache
 * and environment back.
 */
#include "AppPath.h"
#include "DbIni.h"
#include "TestSupport.h"
#include "ga.h"
#include "qzPrtID.h"
#include "qzid.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// An object id is 24 lowercase hex digits. The tests read the first eight as the time, the next
// six as the machine value and the last six as the counter.
const QRegularExpression kObjectId(QStringLiteral("^[0-9a-f]{24}$"));
// The lowercase 8-4-4-4-12 GUID form.
const QRegularExpression kGuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));

uint Field(const QString &id, int from, int digits)
{
    // Reads a run of hex digits as a number, so Field(id, 8, 6) on an id holding "3f2504" there
    // gives 0x3f2504. A run that is not hex reads as 0, because the ok flag is ignored.
    return id.mid(from, digits).toUInt(nullptr, 16);
}

TEST(ObjectIdTest, MachineValueComesFromTheMachineIdOrTheFoldedHostName)
{
    // The dashed and undashed forms, in either case, both give the first six hex digits. Empty,
    // too short or non-hex input gives -1.
    EXPECT_EQ(qzid::MachineValueFromId(QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301")), 0x3f2504);
    EXPECT_EQ(qzid::MachineValueFromId(QStringLiteral("3F2504E04F8911D39A0C0305E82C3301")), 0x3f2504);
    EXPECT_EQ(qzid::MachineValueFromId(QStringLiteral("")), -1);
    EXPECT_EQ(qzid::MachineValueFromId(QStringLiteral("0x1234567")), -1);
    EXPECT_EQ(qzid::MachineValueFromId(QStringLiteral("3f25")), -1);

    EXPECT_EQ(qzid::FoldComputerName(QStringLiteral("P")), 0x24243du);
    EXPECT_EQ(qzid::FoldComputerName(QStringLiteral("PC")), 0x1518a0u);
    EXPECT_EQ(qzid::FoldComputerName(QStringLiteral("PC1")), 0xf77681u);
    EXPECT_EQ(qzid::FoldComputerName(QStringLiteral("pc-1")), 0xf77681u); // case and punctuation do not count
    EXPECT_EQ(qzid::FoldComputerName(QString()), 0x010101u);

    // This machine: the first six digits of /etc/machine-id when it has one.
    QFile file(QStringLiteral("/etc/machine-id"));
    // Skipped when the file is missing or holds no usable id, so the test also passes on machines
    // without one.
    if (file.open(QIODevice::ReadOnly)) {
        const int32_t expected = qzid::MachineValueFromId(QString::fromLatin1(file.readAll()).trimmed());
        if (expected >= 0) {
            // Reseeds from this machine, so a seed set by an earlier test does not leak into the
            // comparison.
            InitObjectIdSeed();
            EXPECT_EQ(qzid::MachineValue(), static_cast<uint32_t>(expected));
            EXPECT_EQ(Field(NewObjectId(), 8, 6), static_cast<uint>(expected));
        }
    }
}

TEST(ObjectIdTest, IdsInARowDifferOnlyInTheCounter)
{
    // Machine value 0x3f2504 and counter 41; only the step of one between the two ids is checked,
    // not the starting value.
    qzid::SeedObjectIds(0x3f2504, 41);
    QString a;
    QString b;
    // Retry when the pair straddles a second.
    for (int i = 0; i < 5; ++i) {
        a = NewObjectId();
        b = NewObjectId();
        // Equal first eight digits mean both ids fell in the same second.
        if (a.left(8) == b.left(8))
            break;
    }
    ASSERT_TRUE(kObjectId.match(a).hasMatch()) << a.toStdString();
    // Time, machine and the digits after them agree; only the counter moves.
    EXPECT_EQ(a.left(18), b.left(18));
    EXPECT_EQ(a.mid(8, 6), QStringLiteral("3f2504"));
    EXPECT_EQ(Field(b, 18, 6), Field(a, 18, 6) + 1);

    // The time field is the local clock read as UTC.
    const QDateTime local = QDateTime::currentDateTime();
    const qint64 localAsUtc = QDateTime(local.date(), local.time(), Qt::UTC).toSecsSinceEpoch();
    // Allows five seconds of drift, and masks to 32 bits because the field holds only eight hex
    // digits.
    EXPECT_NEAR(static_cast<double>(Field(a, 0, 8)), static_cast<double>(localAsUtc & 0xFFFFFFFF), 5.0);
}

TEST(ObjectIdTest, CounterWrapsAfterSixHexDigits)
{
    // Seeded at 0xFFFFFE, the first id shows ffffff, so the counter is stepped before it is
    // written. The next step wraps to 000000.
    qzid::SeedObjectIds(1, 0xFFFFFE);
    EXPECT_EQ(NewObjectId().right(6), QStringLiteral("ffffff"));
    EXPECT_EQ(NewObjectId().right(6), QStringLiteral("000000"));
    EXPECT_EQ(NewObjectId().right(6), QStringLiteral("000001"));
}

TEST(ObjectIdTest, IdsAreUniqueAcrossThreads)
{
    constexpr int kThreads = 4;
    // 4 × 20000 = 80000 ids, and the set must hold all of them. Each thread pushes only into its
    // own vector, so `made` needs no lock.
    constexpr int kPerThread = 20000;
    std::vector<std::vector<QString>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kPerThread; ++i)
                made[t].push_back(NewObjectId());
        });
    for (std::thread &t : threads)
        t.join();
    QSet<QString> all;
    for (const auto &ids : made)
        for (const QString &id : ids)
            all.insert(id);
    EXPECT_EQ(all.size(), kThreads * kPerThread);
}

TEST(HashTest, Sha1HexHashesTheUtf8Form)
{
    // Digests come back as lowercase hex. Non-ASCII text is hashed as its UTF-8 bytes, and an
    // empty string as no bytes at all.
    EXPECT_EQ(Sha1Hex(QStringLiteral("abc")), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(Sha1Hex(QStringLiteral("中文")), QStringLiteral("7be2d2d20c106eee0836c9bc2b939890a78e8fb3"));
    EXPECT_EQ(Md5Hex(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(Md5Hex(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
}

// A store in memory that outlives the objects the opener hands out, like the file on disk.
struct FakeStoreData {
    // What ReadClientId returns and WriteClientId replaces.
    QString clientId;
    // Counted by the fixture's opener on every call, including calls that then throw.
    int opens = 0;
    int writes = 0;
    bool failOpen = false;
    bool failWrite = false;
};

class FakeStore : public IClientIdStore
{
public:
    // Keeps a reference, so the data must outlive every store; the fixture's member does.
    explicit FakeStore(FakeStoreData &data) : m_data(data) {}
    QString ReadClientId() override { return m_data.clientId; }
    void WriteClientId(const QString &id) override
    {
        if (m_data.failWrite)
            throw std::runtime_error("read-only store");
        m_data.clientId = id;
        ++m_data.writes;
    }

private:
    FakeStoreData &m_data;
};

class ClientIdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved so TearDown can restore the variable for later tests.
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // Cleared before the opener is installed, so an id cached by an earlier test cannot answer
        // this one.
        ClearClientIdCache();
        SetClientIdStoreOpener([this]() -> std::unique_ptr<IClientIdStore> {
            ++store.opens;
            if (store.failOpen)
                throw std::runtime_error("cannot open");
            return std::make_unique<FakeStore>(store);
        });
    }
    void TearDown() override
    {
        // A null opener goes back to the program's own store.
        SetClientIdStoreOpener(nullptr);
        ClearClientIdCache();
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }
    // Points the per-user configuration folder at a file, so the per-user GUID cannot be made.
    void MakeUserGuidUnavailable()
    {
        // A plain file where the folder should be, so nothing can be created under it.
        const QString blocker = config.filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        qputenv("XDG_CONFIG_HOME", blocker.toUtf8());
    }

    QTemporaryDir config;
    FakeStoreData store;

private:
    QByteArray m_savedConfig;
};

TEST_F(ClientIdTest, StoredIdWinsAndIsLookedUpOnlyOnce)
{
    store.clientId = QStringLiteral("0b6c1d4e-0000-4000-8000-000000000001");
    QString id;
    ReadClientId(id);
    EXPECT_EQ(id, store.clientId);
    QString again;
    ReadClientId(again);
    EXPECT_EQ(again, store.clientId);
    // The second read is served from the cache, and no Qz.ini is written when the store already
    // has an id.
    EXPECT_EQ(store.opens, 1);
    EXPECT_FALSE(QFile::exists(config.filePath(QStringLiteral("Qz.ini"))));
}

TEST_F(ClientIdTest, PerUserGuidIsUsedButNotCopiedIntoTheStore)
{
    // Creates the per-user GUID in the temporary configuration folder.
    const QString userGuid = TQzFirstTime().MachineGuid();
    ASSERT_TRUE(kGuid.match(userGuid).hasMatch()) << userGuid.toStdString();
    QString id;
    ReadClientId(id);
    EXPECT_EQ(id, userGuid);
    EXPECT_TRUE(store.clientId.isEmpty());
    EXPECT_EQ(store.writes, 0);
}

// A run that cannot reach Qz.ini goes with an id of its own and stores none: the next run that
// reaches Qz.ini is the account again.
TEST_F(ClientIdTest, ARunWithoutQzIniUsesAnIdOfItsOwnAndStoresNone)
{
    const QString account = TQzFirstTime().MachineGuid();
    // Kept so the simulated next run can point back at the folder that holds the account's GUID.
    const QByteArray reachable = qgetenv("XDG_CONFIG_HOME");
    MakeUserGuidUnavailable();
    QString first;
    ReadClientId(first);
    EXPECT_TRUE(kGuid.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, account);
    QString again;
    ReadClientId(again);
    EXPECT_EQ(again, first); // one id for the whole run
    EXPECT_EQ(store.writes, 0);
    EXPECT_TRUE(store.clientId.isEmpty());

    // Clearing the cache stands for a new run.
    ClearClientIdCache(); // the next run, with its configuration folder back
    qputenv("XDG_CONFIG_HOME", reachable);
    QString next;
    ReadClientId(next);
    EXPECT_EQ(next, account);
    EXPECT_EQ(store.writes, 0);
}

TEST_F(ClientIdTest, FailuresLeaveTheIdAndTryAgainNextTime)
{
    store.failOpen = true;
    QString id = QStringLiteral("before");
    ReadClientId(id);
    // A failed open leaves the caller's string untouched.
    EXPECT_EQ(id, QStringLiteral("before"));

    store.failOpen = false;
    store.clientId = QStringLiteral("from-store");
    ReadClientId(id);
    EXPECT_EQ(id, QStringLiteral("from-store"));
    // Two opens show that the failure was not cached, and the next read tried the store again.
    EXPECT_EQ(store.opens, 2);
}

// An id an earlier build stored while it could not reach Qz.ini gives way to the account's own,
// which takes its place in the program's encrypted store: later runs, with Qz.ini or without it,
// are the account.
TEST_F(ClientIdTest, AnIdStoredByARunWithoutQzIniGivesWayToTheAccounts)
{
    ScopedCommonDataDir data;
    SetClientIdStoreOpener(nullptr); // the program's own encrypted store
    const QString account = TQzFirstTime().MachineGuid();
    const QString standIn = QStringLiteral("0b6c1d4e-0000-4000-8000-0000000000ff");
    {
        const std::unique_ptr<TDbIni> db = TDbIni::Create(AppPath::MakerDataDir() + QStringLiteral("/qz.user"));
        ASSERT_TRUE(db->GetIniFile(QStringLiteral("qzprt"))->WriteString(QStringLiteral("sys"), QStringLiteral("ClientID"), standIn));
    }
    // Two runs that reach Qz.ini, then one that cannot; every run must come back as the account.
    for (const bool reachable : {true, true, false}) {
        SCOPED_TRACE(reachable ? "with Qz.ini" : "without Qz.ini");
        ClearClientIdCache(); // a new run
        if (!reachable)
            MakeUserGuidUnavailable();
        QString id;
        ReadClientId(id);
        EXPECT_EQ(id, account);
    }
    QFile raw(AppPath::MakerDataDir() + QStringLiteral("/qz.user.v1"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The account's GUID must not appear as plain text in the file on disk.
    EXPECT_FALSE(raw.readAll().contains(account.toLatin1()));
}

TEST(FirstTimeTest, MachineGuidIsMadeOnceAndKeptAsWritten)
{
    QTemporaryDir config;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    const QString first = TQzFirstTime().MachineGuid();
    EXPECT_TRUE(kGuid.match(first).hasMatch());
    // A second object reads the same GUID back instead of making a new one.
    EXPECT_EQ(TQzFirstTime().MachineGuid(), first);

    // A value put there by hand comes back unchanged.
    QFile file(config.filePath(QStringLiteral("Qz.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A value that is not in GUID form is returned as written, not replaced.
    file.write("[sys]\r\nqz=Hand Made\r\n");
    file.close();
    EXPECT_EQ(TQzFirstTime().MachineGuid(), QStringLiteral("Hand Made"));

    qputenv("XDG_CONFIG_HOME", saved);
}

} // namespace
