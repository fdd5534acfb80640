#include "AppPath.h"
#include "DamagedPages.h"
#include "DbIni.h"
#include "DbUserIni.h"
#include "PrintingPack.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "qzDBUtils.h"
#include "qzPrtID.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_Share_LotteryPrint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFixtures = QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing");

QByteArray Bytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program folder holding the store packed from the fixture sources, as the build packs the
// shipped one.
class PrintStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        int count = 0;
        ASSERT_TRUE(PackPrintingSources(kFixtures, Shipped(), &count, &error)) << error.toStdString();
        EXPECT_EQ(count, 3);
    }
    QString Shipped() const { return m_program.File(QStringLiteral("qzprt.cfg.v1")); }

    ScopedProgramDir m_program;
    ScopedCommonDataDir m_data;
    ScopedMessageBoxes m_boxes;
};

TEST_F(PrintStoreTest, EveryPackedKeyReadsBackAndWritesLandInTheUserStore)
{
    QList<TIniRow> rows;
    for (const QString &file : {QStringLiteral("Lottery.ini"), QStringLiteral("PrtCfgFile.ini"),
                                QStringLiteral("data/测试双色球.ini")}) {
        // The GBK source and the UTF-8 ones alike: the codec decides.
        const QString text = TextCodec::DecodeFileText(Bytes(kFixtures + u'/' + file));
        QString error;
        ASSERT_TRUE(ParsePrintingSource(text, QFileInfo(file).fileName(), rows, &error)) << error.toStdString();
    }
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const TIniRow &r) { return r.section == QStringLiteral("北京"); }));
    ASSERT_EQ(rows.size(), 14);
    const QByteArray shipped = Bytes(Shipped());
    TDbUserIni store(QStringLiteral("qzprt"));
    EXPECT_EQ(store.ConfigFileName(), Shipped());
    EXPECT_TRUE(store.ConfigError().isEmpty()) << store.ConfigError().toStdString();
    for (const TIniRow &row : rows) {
        auto ini = store.GetIniFile(row.name);
        EXPECT_EQ(ini->ReadString(row.section, row.ident, QStringLiteral("?")), row.value)
            << row.name.toStdString() << " " << row.ident.toStdString();
    }
    auto lottery = store.GetIniFile(QStringLiteral("Lottery.ini"));
    QStringList sections;
    lottery->ReadSections(sections);
    EXPECT_EQ(sections, (QStringList{QStringLiteral("全国"), QStringLiteral("北京")}));

    // The settings window's "edtH" and the win check's "edtAChip" are not in section "User".
    auto window = store.GetIniFile(QStringLiteral("LBPrint.ini"));
    ASSERT_TRUE(window->WriteString(QStringLiteral("frmPrintConfig"), QStringLiteral("edtH"), QStringLiteral("12")));
    ASSERT_TRUE(lottery->WriteString(QStringLiteral("全国"), QStringLiteral("七乐彩"), QStringLiteral("1,1,1")));
    EXPECT_EQ(window->ReadInteger(QStringLiteral("frmPrintConfig"), QStringLiteral("edtH"), 0), 12);
    EXPECT_EQ(lottery->ReadString(QStringLiteral("全国"), QStringLiteral("七乐彩"), QString()), QStringLiteral("1,1,1"));
    QStringList values;
    lottery->ReadSectionValues(QStringLiteral("全国"), values);
    EXPECT_EQ(values, (QStringList{QStringLiteral("七乐彩=1,1,1"), QStringLiteral("双色球福利彩票=33,6,1")}));
    EXPECT_EQ(Bytes(Shipped()), shipped);
    {
        TDbIni user(DbV1FileName(TDbUserIni::UserStoreFileName(QStringLiteral("qzprt"))), SettingsPassword());
        EXPECT_EQ(user.GetIniFile(QStringLiteral("LBPrint.ini"))
                      ->ReadString(QStringLiteral("frmPrintConfig"), QStringLiteral("edtH"), QString()),
                  QStringLiteral("12"));
    }
    // Deleting the user's entry brings the shipped value back.
    ASSERT_TRUE(lottery->DeleteKey(QStringLiteral("全国"), QStringLiteral("七乐彩")));
    EXPECT_EQ(lottery->ReadString(QStringLiteral("全国"), QStringLiteral("七乐彩"), QString()), QStringLiteral("30,7,1"));
}

TEST_F(PrintStoreTest, AUserKeyIsReadFromTheLayoutUntilTheUserWritesIt)
{
    TDbUserIni store(QStringLiteral("qzprt"));
    auto layout = store.GetIniFile(QStringLiteral("测试双色球.ini"));
    const QString user = QStringLiteral("User");
    EXPECT_DOUBLE_EQ(layout->ReadFloat(user, QStringLiteral("fill.width"), 0), 3.5);
    ASSERT_TRUE(layout->WriteFloat(user, QStringLiteral("fill.width"), 4.25));
    EXPECT_DOUBLE_EQ(layout->ReadFloat(user, QStringLiteral("fill.width"), 0), 4.25);
    QStringList keys;
    layout->ReadSection(user, keys);
    EXPECT_EQ(keys, QStringList{QStringLiteral("fill.width")}); // section "User": the user's own keys
    ASSERT_TRUE(layout->DeleteKey(user, QStringLiteral("fill.width")));
    EXPECT_DOUBLE_EQ(layout->ReadFloat(user, QStringLiteral("fill.width"), 0), 3.5);
    // An empty value of the user's falls back to the shipped one as well.
    ASSERT_TRUE(layout->WriteString(user, QStringLiteral("fill.type"), QString()));
    EXPECT_EQ(layout->ReadInteger(user, QStringLiteral("fill.type"), 0), 2);
}

// The copy a job takes of its layout reads as the layout does, the user's empty value falling back
// to the shipped one, read whole or within a pass, and keeps what it read.
TEST_F(PrintStoreTest, ALayoutsCopyReadsAsTheLayoutAndKeepsWhatItRead)
{
    TDbUserIni store(QStringLiteral("qzprt"));
    auto layout = store.GetIniFile(QStringLiteral("测试双色球.ini"));
    const QString user = QStringLiteral("User");
    ASSERT_TRUE(layout->WriteString(user, QStringLiteral("fill.width"), QStringLiteral("4.25")));
    ASSERT_TRUE(layout->WriteString(user, QStringLiteral("fill.type"), QString()));
    ASSERT_TRUE(layout->WriteString(user, QStringLiteral("own"), QStringLiteral("9")));
    ASSERT_TRUE(layout->WriteString(QStringLiteral("Mine"), QStringLiteral("k"), QStringLiteral("v")));
    ASSERT_TRUE(layout->WriteString(QStringLiteral("Mine"), QStringLiteral("blank"), QString()));
    const std::pair<const char *, const char *> keys[] = {
        {"Common", "chipcount"}, {"User", "fill.type"}, {"User", "fill.width"}, {"User", "offset.x"}, {"User", "own"},
        {"Chip1", "r1"},         {"Mine", "k"},         {"Mine", "blank"},      {"Mine", "none"},    {"None", "none"},
    };
    const auto reads = [&](const auto &ini) {
        QStringList values;
        for (const auto &[section, key] : keys)
            values << ini.ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("?"));
        return values;
    };
    const QStringList expected = reads(*layout);
    EXPECT_EQ(expected.mid(0, 5), (QStringList{QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("4.25"),
                                               QStringLiteral("0"), QStringLiteral("9")}));
    const TDbUserIniCopy whole = layout->Copy();
    EXPECT_EQ(reads(whole), expected);
    {
        TDbUserIni::TReadPass pass(store);
        EXPECT_EQ(reads(layout->Copy()), expected);
        EXPECT_EQ(reads(*layout), expected);
    }
    ASSERT_TRUE(layout->WriteString(QStringLiteral("Mine"), QStringLiteral("k"), QStringLiteral("later")));
    EXPECT_EQ(reads(whole), expected);
}

TEST_F(PrintStoreTest, OpeningLeavesTheProgramFolderAsItIsAndCarriesTheAccountsEarlierUserStoreOver)
{
    // An older plain "qzprt.cfg" beside it is never converted, renamed or used.
    const QString plain = m_program.File(QStringLiteral("qzprt.cfg"));
    ASSERT_TRUE(WritePlainIniStore(plain, {{QStringLiteral("Lottery.ini"), QStringLiteral("全国"),
                                            QStringLiteral("七乐彩"), QStringLiteral("old")}}));
    // The user store earlier versions kept beside the program, this account's.
    const QString earlier = m_program.File(QStringLiteral("qzprt.user.v1"));
    {
        TDbIni user(earlier, SettingsPassword());
        ASSERT_TRUE(user.GetIniFile(QStringLiteral("测试双色球.ini"))
                        ->WriteString(QStringLiteral("User"), QStringLiteral("fill.width"), QStringLiteral("4.5")));
    }
    QStringList files = QDir(m_program.Path()).entryList(QDir::Files);
    QList<QByteArray> contents;
    for (const QString &file : files)
        contents << Bytes(m_program.File(file));
    const QDateTime modified = QFileInfo(Shipped()).lastModified();
    {
        TDbUserIni store(QStringLiteral("qzprt"));
        EXPECT_TRUE(store.Exists(QStringLiteral("Lottery.ini")));
        EXPECT_EQ(store.GetIniFile(QStringLiteral("Lottery.ini"))
                      ->ReadString(QStringLiteral("全国"), QStringLiteral("七乐彩"), QString()),
                  QStringLiteral("30,7,1"));
        auto layout = store.GetIniFile(QStringLiteral("测试双色球.ini"));
        EXPECT_EQ(layout->ReadString(QStringLiteral("User"), QStringLiteral("fill.width"), QString()), QStringLiteral("4.5"));
        EXPECT_TRUE(layout->WriteString(QStringLiteral("User"), QStringLiteral("fill.width"), QStringLiteral("5")));
    }
    EXPECT_TRUE(QFile::exists(DbV1FileName(TDbUserIni::UserStoreFileName(QStringLiteral("qzprt")))));
    EXPECT_EQ(QFileInfo(Shipped()).lastModified(), modified);
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
    EXPECT_EQ(QDir(m_program.Path()).entryList(QDir::Files), files);
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_EQ(Bytes(m_program.File(files.at(i))), contents.at(i)) << files.at(i).toStdString();
}

TEST_F(PrintStoreTest, ExistsAsksTheShippedStoreOnly)
{
    TDbUserIni store(QStringLiteral("qzprt"));
    store.GetIniFile(QStringLiteral("mine.ini"))->WriteString(QStringLiteral("User"), QStringLiteral("a"), QStringLiteral("1"));
    const struct {
        QString name;
        bool exists;
    } cases[] = {
        {QStringLiteral("测试双色球.ini"), true},
        {m_program.File(QStringLiteral("data/测试双色球.ini")), true},
        {QStringLiteral("丢失的投注单.ini"), false},
        {QStringLiteral("mine.ini"), false},
        {QStringLiteral("a'b.ini"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(store.Exists(c.name), c.exists) << c.name.toStdString();
}

// Without a whole shipped store every read gives its default; a missing one is left missing (the
// print window reports the missing layout), a damaged one is named and left as it is.
TEST_F(PrintStoreTest, WithoutAWholeShippedStoreReadsGiveDefaultsAndTheStoreStaysAsItIs)
{
    const struct {
        const char *what;
        std::function<void()> make;
        QString told;
    } cases[] = {
        {"its last page overwritten",
         [&] { ASSERT_TRUE(OverwritePage(Shipped(), int(QFileInfo(Shipped()).size() / 4096))); },
         QStringLiteral("打印配置文件“%1”已损坏，请重新安装本软件。").arg(Shipped())},
        {"missing", [&] { QFile::remove(Shipped()); }, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const QStringList files = QDir(m_program.Path()).entryList(QDir::Files);
        const QByteArray before = Bytes(Shipped());
        m_boxes.Clear();
        TDbUserIni store(QStringLiteral("qzprt"));
        EXPECT_EQ(m_boxes.Texts(), c.told);
        EXPECT_FALSE(store.ConfigError().isEmpty());
        EXPECT_FALSE(store.Exists(QStringLiteral("Lottery.ini")));
        EXPECT_EQ(store.GetIniFile(QStringLiteral("Lottery.ini"))
                      ->ReadString(QStringLiteral("全国"), QStringLiteral("七乐彩"), QStringLiteral("d")),
                  QStringLiteral("d"));
        EXPECT_EQ(Bytes(Shipped()), before);
        EXPECT_EQ(QDir(m_program.Path()).entryList(QDir::Files), files);
    }
}

TEST_F(PrintStoreTest, BillInfoOfAMissingIndexEntryAMissingLayoutAndAPresentOne)
{
    TDbUserIni store(QStringLiteral("qzprt"));
    const TLBillInfo none = LoadBillInfo(store, QString());
    EXPECT_TRUE(none.FileName.isEmpty());
    EXPECT_EQ(none.ChipCount, 5);
    EXPECT_EQ(none.ChipCountFs, 0);
    EXPECT_EQ(none.BillWidth, 0);
    EXPECT_TRUE(none.XMul.isEmpty());

    auto index = store.GetIniFile(QStringLiteral("PrtCfgFile.ini"));
    const QString lost = index->ReadString(QStringLiteral("PrtIniFile"), QStringLiteral("全国七乐彩"), QString());
    const TLBillInfo missing = LoadBillInfo(store, lost);
    EXPECT_EQ(QFileInfo(missing.FileName).fileName(), QStringLiteral("丢失的投注单.ini"));
    EXPECT_EQ(missing.ChipCount, 5);
    EXPECT_EQ(missing.FillWidth, 0);
    EXPECT_TRUE(missing.XExt.isEmpty());

    auto layout = store.GetIniFile(QStringLiteral("测试双色球.ini"));
    layout->WriteString(QStringLiteral("User"), QStringLiteral("fill.height"), QStringLiteral("2.5"));
    const TLBillInfo info = LoadBillInfo(store, index->ReadString(QStringLiteral("PrtIniFile"),
                                                                  QStringLiteral("全国双色球福利彩票"), QString()));
    EXPECT_EQ(info.FileName, AppPath::ProgramDir() + QStringLiteral("/data/测试双色球.ini"));
    EXPECT_EQ(info.ChipCount, 7);
    EXPECT_EQ(info.ChipCountFs, 1);       // default
    EXPECT_DOUBLE_EQ(info.BillWidth, 180.5);
    EXPECT_DOUBLE_EQ(info.BillHeight, 75); // default
    EXPECT_EQ(info.FillType, 2);
    EXPECT_DOUBLE_EQ(info.FillWidth, 3.5);
    EXPECT_DOUBLE_EQ(info.FillHeight, 2.5); // the user's value
    EXPECT_DOUBLE_EQ(info.FillWide, 0.4);   // default
    EXPECT_EQ(info.XMul, QStringLiteral("1,2,5,10"));
    EXPECT_TRUE(info.XExt.value(QStringLiteral("append")).toBool());
    EXPECT_EQ(info.XExt.value(QStringLiteral("mulissue")).toString(), QStringLiteral("1,2,3"));
}

TEST(PrintPackTest, BadSourcesAreRefusedWithTheirLine)
{
    const struct {
        QString text;
        QString error;
    } cases[] = {
        {QStringLiteral("a=1\n"), QStringLiteral("x.ini:1: key outside any section")},
        {QStringLiteral("[S]\n; note\nnot a key\n"), QStringLiteral("x.ini:3: not a key=value line")},
        {QStringLiteral("[S]\na=1\n[T]\na=2\n[S]\na=3\n"), QStringLiteral("x.ini:6: key a given twice in [S]")},
        {QStringLiteral("[S\n"), QStringLiteral("x.ini:1: bad section header")},
    };
    for (const auto &c : cases) {
        QList<TIniRow> rows;
        QString error;
        EXPECT_FALSE(ParsePrintingSource(c.text, QStringLiteral("x.ini"), rows, &error));
        EXPECT_EQ(error, c.error);
    }
    QList<TIniRow> rows;
    QString error;
    ASSERT_TRUE(ParsePrintingSource(QStringLiteral("[S]\n  k = a=b \n"), QStringLiteral("x.ini"), rows, &error));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].ident, QStringLiteral("k"));
    EXPECT_EQ(rows[0].value, QStringLiteral("a=b"));
}

// The library's own copy of the support routines (chosen once; this whole test program is the
// library's view).
class PrintVariantsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UsePrintLibraryVariants();
        SetClientIdStoreOpener([this]() -> std::unique_ptr<IClientIdStore> {
            ++m_clientIdLookups;
            return nullptr;
        });
        MakeAppDataDir(QStringLiteral("kxv"));
        OpenUserStore();
    }
    void TearDown() override
    {
        m_userIni.reset();
        m_userDb.reset();
        ForgetAppDataDir();
        SetClientIdStoreOpener({});
        ClearClientIdCache();
        TShareFunc::SetTipHandler({});
    }

    ScopedProgramDir m_program;
    ScopedCommonDataDir m_data;
    ScopedMessageBoxes m_boxes;
    int m_clientIdLookups = 0;
    std::unique_ptr<TDbIni> m_userDb;
    std::unique_ptr<TDBIniFile> m_userIni;

    // The user store of the data folder, as the library opens it.
    void OpenUserStore()
    {
        m_userIni.reset();
        m_userDb = TDbIni::Create(AppDataFile(QStringLiteral("user")));
        m_userIni = m_userDb->GetIniFile(QStringLiteral("user"));
    }
};

TEST_F(PrintVariantsTest, UserIdIsStableAndNeverAsksForTheClientId)
{
    const QString id = LoadUserId(m_userIni.get());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(m_userIni->ReadString(QStringLiteral("sys"), QStringLiteral("id"), QString()), id);
    OpenUserStore();
    EXPECT_EQ(LoadUserId(m_userIni.get()), id);
    EXPECT_EQ(m_clientIdLookups, 0);
}

TEST_F(PrintVariantsTest, TemporaryNamesDifferAndAreCreatedExclusivelyForTheUserOnly)
{
    SeedTempFileCounter(1000);
    const QString pid = QString::number(::getpid());
    const QString a = AppDataTempFile(QStringLiteral("tmp.txt"));
    EXPECT_EQ(a, AppDataFile(QString()) + u'~' + pid + QStringLiteral("_1001_tmp.txt"));
    // Someone planted the next name: it is left alone and the counter moves on.
    const QString planted = AppDataFile(QString()) + u'~' + pid + QStringLiteral("_1002_tmp.txt");
    {
        QFile f(planted);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("planted");
    }
    const QString b = AppDataTempFile(QStringLiteral("tmp.txt"));
    EXPECT_EQ(b, AppDataFile(QString()) + u'~' + pid + QStringLiteral("_1003_tmp.txt"));
    EXPECT_EQ(Bytes(planted), QByteArray("planted"));
    for (const QString &name : {a, b}) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(name).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_size, 0);
    }
    // Their user deletes them; the run's list of work files does not hold them.
    EXPECT_FALSE(TempFileNames().contains(a));
}

TEST_F(PrintVariantsTest, ATipIsShownUntilItsBoxIsTicked)
{
    QStringList shown;
    QList<bool> answers{false, true};
    TShareFunc::SetTipHandler([&](const QString &title, const QString &text, const QString &check) {
        shown << title + u'|' + text + u'|' + check;
        return answers.isEmpty() ? false : answers.takeFirst();
    });
    const QString tip = QStringLiteral("检测到热敏打印机");
    ShowRememberedTip(m_userIni.get(), tip);
    ShowRememberedTip(m_userIni.get(), tip);
    ShowRememberedTip(m_userIni.get(), tip);
    EXPECT_EQ(shown, (QStringList(2, QStringLiteral("友情提示|检测到热敏打印机|不再提醒"))));
    EXPECT_TRUE(m_userIni->ReadBool(QStringLiteral("tip"), Md5Hex(tip), false));
    ShowRememberedTip(m_userIni.get(), QStringLiteral("另一条提示"));
    EXPECT_EQ(shown.size(), 3);
}

} // namespace
