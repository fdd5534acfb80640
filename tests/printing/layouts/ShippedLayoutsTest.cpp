// The printing configuration the build ships (qzprt.cfg.v1): the lottery list, the layout index and
// every ticket layout agree with each other, with the print types and with the settings window, and
// a sample bet of every offered lottery prints on every printer its layout supports, each mark on
// the page and no box missing.

#include "BetLineCheck.h"
#include "DbUserIni.h"
#include "LayoutFixture.h"
#include "PrintChoices.h"
#include "PrintConfigValues.h"
#include "TestSupport.h"
#include "qzPrinters.h"
#include "unt_PrintFactory.h"
#include "unt_Share_LotteryPrint.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

const QString kCommon = QStringLiteral("Common");
const QString kUser = QStringLiteral("User");
const double kRollWidth = 78;

// The built store in a program folder of its own, with an empty user store beside it.
class ShippedStore
{
public:
    ShippedStore()
    {
        if (!QFile::copy(QStringLiteral(VQM_PRINTING_STORE), m_program.File(QStringLiteral("qzprt.cfg.v1"))))
            throw std::runtime_error("the built store " VQM_PRINTING_STORE " cannot be copied");
        Store = std::make_unique<TDbUserIni>(QStringLiteral("qzprt"));
        Lotteries = Store->GetIniFile(QStringLiteral("Lottery.ini"));
        Index = Store->GetIniFile(QStringLiteral("PrtCfgFile.ini"));
        Window = Store->GetIniFile(QStringLiteral("LBPrint.ini"));
    }
    ~ShippedStore()
    {
        Window.reset();
        Index.reset();
        Lotteries.reset();
        Store.reset();
    }

    // Every (province, lottery) the lottery list offers, in its order.
    QList<std::pair<QString, QString>> Offered() const
    {
        QList<std::pair<QString, QString>> pairs;
        QStringList provinces;
        Lotteries->ReadSections(provinces);
        for (const QString &province : provinces) {
            QStringList names;
            Lotteries->ReadSection(province, names);
            for (const QString &name : names)
                pairs.append({province, name});
        }
        return pairs;
    }
    // Every layout the print window can open: the index's and the football tickets it switches to
    // by the first bet (a key of the index read whole as the province).
    QStringList Layouts() const
    {
        QStringList keys;
        Index->ReadSection(QStringLiteral("PrtIniFile"), keys);
        QStringList names;
        for (const QString &key : keys) {
            for (const char *bet : {"310310310310", "3103#1#0#3#1#0", "31031031031031"}) {
                const QString layout = TPrintChoices::LayoutNameOf(*Index, key, QString(), QString::fromLatin1(bet));
                if (!names.contains(layout))
                    names << layout;
            }
        }
        return names;
    }

    std::unique_ptr<TDbUserIni> Store;
    std::unique_ptr<TDbUserIniFile> Lotteries;
    std::unique_ptr<TDbUserIniFile> Index;
    std::unique_ptr<TDbUserIniFile> Window;

private:
    ScopedProgramDir m_program;
    ScopedCommonDataDir m_data;
};

// A test in a program folder of its own that holds the shipped store.
class ShippedLayoutsTest : public ::testing::Test
{
protected:
    ShippedStore Shipped;
};

TEST_F(ShippedLayoutsTest, ListIndexAndFactoryAgree)
{
    const auto offered = Shipped.Offered();
    ASSERT_FALSE(offered.isEmpty());
    QSet<QString> offeredKeys;
    for (const auto &[province, lottery] : offered) {
        SCOPED_TRACE((province + QLatin1Char('/') + lottery).toStdString());
        offeredKeys.insert(province + lottery);
        TPrintLotteryInfo info;
        ASSERT_NO_THROW(info = TPrintChoices::LotteryInfoOf(*Shipped.Lotteries, province, lottery));
        EXPECT_GT(info.SingleLength, 0);
        const QString layout = TPrintChoices::LayoutNameOf(*Shipped.Index, province, lottery, QString());
        EXPECT_FALSE(layout.isEmpty()) << "an offered lottery without a ticket layout";
        EXPECT_TRUE(TPrintFactory::CreatePrintType(province, lottery)) << "no print type";
    }
    QStringList keys;
    Shipped.Index->ReadSection(QStringLiteral("PrtIniFile"), keys);
    for (const QString &key : keys)
        EXPECT_TRUE(offeredKeys.contains(key)) << key.toStdString() << ": an index entry no lottery uses";
    for (const QString &layout : Shipped.Layouts())
        EXPECT_TRUE(Shipped.Store->Exists(layout)) << layout.toStdString() << " is not in the store";
    EXPECT_EQ(TPrintChoices::LayoutNameOf(*Shipped.Index, QStringLiteral("全国"), QStringLiteral("足球14场彩票-5注"),
                                          QStringLiteral("3103#1#0#3#1#0")),
              QStringLiteral("中国足球九场彩票.ini"));
}

// The office id line of every layout ends on its ticket and on an A4 sheet. Its width is bounded
// without the machine's fonts: at most one em (9 pt, bold) for a CJK character and 0.6 em for any
// other; the line is the longest the print types write (a three-character game tag, the time, the
// ticket of up to 999, the bet range the user may switch on, the longest contact).
TEST_F(ShippedLayoutsTest, TheOfficeIdLineLiesOnTheTicketAndOnA4)
{
    const double em = 9 * 25.4 / 72;
    const auto widthBound = [em](const QString &text) {
        double w = 0;
        for (QChar c : text)
            w += c.unicode() >= 0x2E80 ? em : 0.6 * em;
        return w;
    };
    const std::unique_ptr<TPrintType> type = TPrintFactory::CreatePrintType(QStringLiteral("全国"), QStringLiteral("七乐彩"));
    ASSERT_TRUE(type);
    QString contact;
    for (int k = 0; k < 3; ++k)
        if (widthBound(type->FooterContact(k)) > widthBound(contact))
            contact = type->FooterContact(k);
    const QString line = QStringLiteral("双色球 23:59:59 999/999 9999-9999注 ") + contact;
    const double width = widthBound(line);
    const double height = 1.3 * em;
    const double a4Width = 210, a4Height = 297;
    for (const QString &name : Shipped.Layouts()) {
        SCOPED_TRACE(name.toStdString());
        auto layout = Shipped.Store->GetIniFile(name);
        const double x = layout->ReadFloat(kUser, QStringLiteral("chipid.x"), -1);
        const double y = layout->ReadFloat(kUser, QStringLiteral("chipid.y"), -1);
        const double ticketWidth = layout->ReadFloat(kCommon, QStringLiteral("bill.width"), 0);
        const double ticketHeight = layout->ReadFloat(kCommon, QStringLiteral("bill.height"), 0);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + width, ticketWidth) << "the id line runs off the ticket";
        EXPECT_LE(y + height, ticketHeight);
        EXPECT_LE(x + width, a4Width);
        EXPECT_LE(y + height, a4Height);
    }
}

// Keys of a match play's section that are numbers or lists rather than box positions.
bool IsSettingKey(const QString &key)
{
    static const QSet<QString> settings{QStringLiteral("x.height"), QStringLiteral("x.ad.y"), QStringLiteral("x.width"),
                                        QStringLiteral("x.flag"), QStringLiteral("Mul"), QStringLiteral("Mc")};
    return settings.contains(key);
}

TEST_F(ShippedLayoutsTest, EveryBoxHasAPosition)
{
    for (const QString &name : Shipped.Layouts()) {
        SCOPED_TRACE(name.toStdString());
        auto layout = Shipped.Store->GetIniFile(name);
        QStringList sections;
        layout->ReadSections(sections);
        EXPECT_TRUE(sections.contains(kCommon));
        EXPECT_TRUE(sections.contains(kUser));
        for (const QString &section : sections) {
            if (section == kCommon || section == kUser)
                continue;
            QStringList keys;
            layout->ReadSection(section, keys);
            EXPECT_FALSE(keys.isEmpty()) << section.toStdString();
            for (const QString &key : keys) {
                if (IsSettingKey(key))
                    continue;
                double x = 0;
                double y = 0;
                EXPECT_TRUE(TCPShareFunc::ParseXY(layout->ReadString(section, key, QString()), x, y))
                    << section.toStdString() << '/' << key.toStdString();
            }
        }
    }
}

// The settings window's restore button loads "Common": it must show what the layout ships in "User".
TEST_F(ShippedLayoutsTest, CommonHoldsTheShippedUserValues)
{
    const auto asText = [](const TPrintConfigValues &v) {
        return QStringList{QString::number(v.PrintPageId), QString::number(v.PrintChipId), v.ChipIdX, v.ChipIdY,
                           QString::number(v.FillType), v.FillWidth, v.FillHeight, v.FillWide,
                           QString::number(v.PrintRedOnly), QString::number(v.PrintSilverOnly),
                           QString::number(v.PrinterIndex), v.PrinterName, v.Left, v.Top}
            .join(QLatin1Char('|'));
    };
    for (const QString &name : Shipped.Layouts()) {
        SCOPED_TRACE(name.toStdString());
        auto layout = Shipped.Store->GetIniFile(name);
        for (const bool paper80mm : {true, false}) {
            TPrintConfigValues user;
            TPrintConfigValues shipped;
            user.Load(*layout, kUser, *Shipped.Window, TLayoutUserDefaults::Standard(), paper80mm);
            shipped.Load(*layout, kCommon, *Shipped.Window, TLayoutUserDefaults::Standard(), paper80mm);
            EXPECT_EQ(asText(user), asText(shipped));
        }
        // "User/xprinter" is the user's printer choice; the layout ships only whether it supports one.
        EXPECT_TRUE(layout->ReadString(kUser, QStringLiteral("xprinter"), QString()).isEmpty());
        EXPECT_FALSE(layout->ReadString(kCommon, QStringLiteral("xprinter"), QString()).isEmpty());
    }
}

// Sample bets of each offered lottery: singles, and compound bets where the print type takes them.
struct Sample {
    QStringList Singles;
    QStringList Compounds;
};

std::map<QString, Sample> NumberSamples()
{
    const auto s = [](std::initializer_list<const char *> singles, std::initializer_list<const char *> compounds) {
        Sample sample;
        for (const char *bet : singles)
            sample.Singles << QString::fromUtf8(bet);
        for (const char *bet : compounds)
            sample.Compounds << QString::fromUtf8(bet);
        return sample;
    };
    const Sample lotto = s({"01 02 03 04 05 06 07", "24 25 26 27 28 29 30"}, {"01 02 03 04 05 06 07 08 30"});
    const Sample lotto36 = s({"01 05 09 13 22 30 36"}, {"01 05 09 13 22 30 35 36"});
    const Sample ssq = s({"01 02 03 04 05 06 + 07", "28 29 30 31 32 33|16"},
                         {"01 08 09 10 12 20 33 + 16", "01 02 03 04 05 06 + 07 16"});
    const Sample slt = s({"01 02 03 04 05 + 06 07", "31 32 33 34 35 + 11 12", "03 11"}, {"01 02 03 04 05 35 + 01 12"});
    const Sample pool14 = s({"31031031031031"}, {"(31)1031031031031"});
    const Sample pool9 = s({"3103#1#0#3#1#0"}, {"(31)103#1#0#3#1#0"});
    const Sample pool12 = s({"310310310310"}, {"(31)10310310310"});
    const Sample goals = s({"01230123"}, {"(01)1230123"});
    const Sample digits3 = s({"123", "2|112", "907"}, {"(12)34"});
    std::map<QString, Sample> samples{
        {QStringLiteral("七乐彩"), lotto},
        {QStringLiteral("南粤风采36选7"), lotto36},
        {QStringLiteral("体彩36选7"), lotto36},
        {QStringLiteral("双色球福利彩票"), ssq},
        {QStringLiteral("超级大乐透"), slt},
        {QStringLiteral("北京超级大乐透"), slt},
        {QStringLiteral("足球14场彩票-5注"), pool14},
        {QStringLiteral("足球14场彩票-3注"), pool14},
        {QStringLiteral("中国足球彩票"), pool14},
        {QStringLiteral("北京足球彩票"), pool14},
        {QStringLiteral("足球9场彩票"), pool9},
        {QStringLiteral("半全场彩票"), pool12},
        {QStringLiteral("进球彩彩票"), goals},
        {QStringLiteral("北京足球进球彩"), goals},
        {QStringLiteral("七星彩彩票"), s({"1234567", "9876543"}, {"(12)234567"})},
        {QStringLiteral("体彩排列3"), digits3},
        {QStringLiteral("体彩排列5"), s({"12345", "90876"}, {"(12)2345"})},
        {QStringLiteral("福彩3D"), digits3},
        {QStringLiteral("北京风采3D"), digits3},
        {QStringLiteral("南粤风采3D"), digits3},
        {QStringLiteral("快乐8"), s({"01 02 03 04 05 06 07 08 09 10", "71 80"}, {})},
        {QStringLiteral("快中彩"), s({"01 02 03 04 05 06 07 08 09", "01 02 03 04 05 + 30"}, {"01 02 03 04 05 06 07 + 08"})},
        {QStringLiteral("两步彩"), s({"01 02 03 04 + 05", "17 18 19 20 + 20"}, {"01 02 03 04 05 + 05 06"})},
        {QStringLiteral("金银彩"), s({"01 02 03 04 05 + 06", "26 27 28 29 30"}, {"06 + 01 02 03 04 05 30"})},
    };
    for (int n = 3; n <= 8; ++n) {
        QStringList numbers;
        for (int i = 1; i <= n + 1; ++i)
            numbers << QStringLiteral("%1").arg(i + 2, 2, 10, QLatin1Char('0'));
        samples[QStringLiteral("11选5-任选%1").arg(n)] =
            Sample{{QStringList(numbers.mid(0, n)).join(QLatin1Char(' '))}, {numbers.join(QLatin1Char(' '))}};
    }
    return samples;
}

// Option codes of each play of the match tickets.
const std::map<QString, QStringList> &MatchOptions()
{
    static const std::map<QString, QStringList> options{
        {QStringLiteral("SPF"), {QStringLiteral("3"), QStringLiteral("0")}},
        {QStringLiteral("RSP"), {QStringLiteral("1"), QStringLiteral("0")}},
        {QStringLiteral("BQC"), {QStringLiteral("33"), QStringLiteral("10")}},
        {QStringLiteral("SXP"), {QStringLiteral("0"), QStringLiteral("3")}},
        {QStringLiteral("JQS"), {QStringLiteral("0"), QStringLiteral("7")}},
        {QStringLiteral("CBF"), {QStringLiteral("21"), QStringLiteral("09")}},
    };
    return options;
}

// A bet line for each play section of a match ticket: as many matches as the section's pass boxes
// name, match number 123 (every denomination place of 100, 20, 2, 1), multiplier 99.
QStringList MatchLines(const TDbUserIniFile &layout, bool jingcai)
{
    QStringList sections;
    layout.ReadSections(sections);
    QStringList lines;
    for (const QString &section : sections) {
        if (layout.ReadString(section, QStringLiteral("Mc"), QString()).isEmpty())
            continue;
        QStringList keys;
        layout.ReadSection(section, keys);
        int matches = 0;
        QString pass;
        static const QRegularExpression passKey(QStringLiteral("^Chip\\.P(\\d+)x(\\d+)$"));
        static const QRegularExpression matchKey(QStringLiteral("^Chip(\\d+)\\.MC"));
        for (const QString &key : keys) {
            if (const auto m = passKey.match(key); m.hasMatch() && pass.isEmpty())
                pass = m.captured(1) + QLatin1Char('*') + m.captured(2);
            if (const auto m = matchKey.match(key); m.hasMatch())
                matches = std::max(matches, m.captured(1).toInt());
        }
        const QString play = section.section(QLatin1Char('.'), 0, 0);
        const bool mixed = play == QLatin1String("ZHH");
        QStringList items;
        for (int i = 1; i <= matches; ++i) {
            const QString matchPlay = mixed ? (i % 2 ? QStringLiteral("SPF") : QStringLiteral("CBF")) : play;
            const QStringList &codes = MatchOptions().at(matchPlay);
            const QString id = jingcai ? QStringLiteral("261216123") : QStringLiteral("123");
            items << id + (mixed ? QLatin1Char('-') + matchPlay : QString()) + QLatin1Char('=') +
                         codes.join(QLatin1Char('/'));
        }
        QString line = play + QLatin1Char('|') + items.join(QLatin1Char(',')) + QLatin1Char('|') + pass + QStringLiteral("|99");
        if (!jingcai)
            line += QStringLiteral("|note");
        lines << line;
    }
    return lines;
}

// The layout as a print type reads it, noting each box it looks for and does not find.
class TWatchedLayout : public IBillLayout
{
public:
    explicit TWatchedLayout(const IBillLayout &layout) : m_layout(layout) {}
    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const override
    {
        const QString value = m_layout.ReadString(section, ident, QString());
        // Extra multiplier boxes are marked only where a ticket has them.
        if (value.isEmpty() && section != kCommon && section != kUser && ident != QLatin1String("flag") &&
            ident != QLatin1String("x.flag"))
            Missing << section + QLatin1Char('/') + ident;
        return value.isEmpty() ? defaultValue : value;
    }
    mutable QStringList Missing;

private:
    const IBillLayout &m_layout;
};

// The marks of the page that do not lie on a page of Width x Height mm.
QStringList MarksOffThePage(const QStringList &calls, double width, double height)
{
    static const QRegularExpression rect(QStringLiteral("^rect ([-\\d.e]+),([-\\d.e]+) ([-\\d.e]+)x([-\\d.e]+)"));
    static const QRegularExpression pageLength(QStringLiteral("^page length (\\d+)"));
    QStringList off;
    for (const QString &call : calls) {
        if (const auto m = pageLength.match(call); m.hasMatch())
            height = m.captured(1).toDouble();
        const auto m = rect.match(call);
        if (!m.hasMatch())
            continue;
        const double x = m.captured(1).toDouble();
        const double y = m.captured(2).toDouble();
        if (x < 0 || y < 0 || x + m.captured(3).toDouble() > width + 1e-6 || y + m.captured(4).toDouble() > height + 1e-6)
            off << call;
    }
    return off;
}

struct TPrintRun {
    QString Province, Lottery, LayoutName;
    bool Thermal = false;
};

// Prints the sample on one printer of one layout; the failures found, empty when it printed whole.
QStringList PrintSample(const ShippedStore &shipped, const TPrintRun &run, const Sample &sample)
{
    QStringList failures;
    auto file = shipped.Store->GetIniFile(run.LayoutName);
    const TStoreBillLayout stored(*file);
    const TWatchedLayout layout(stored);
    const TLBillInfo info = LoadBillInfo(*shipped.Store, run.LayoutName);
    auto type = TPrintFactory::CreatePrintType(run.Province, run.Lottery);
    if (!type)
        return {QStringLiteral("no print type")};
    TRecordingSurface page;
    type->BindLayout(&layout, TPrintBillInfo::From(info));
    type->BindSurface(&page, run.Thermal);
    type->SetGameName(run.Lottery);
    type->SetPageTotal(1);
    type->ShowInfo = [&](const QString &text) { failures << QStringLiteral("soft failure: ") + text; };

    // The multipliers the window offers: on the office printer only where the layout prints them.
    QList<int> multipliers{1};
    if (run.Thermal || !file->ReadString(kCommon, QStringLiteral("mul"), QString()).isEmpty()) {
        multipliers.clear();
        for (const QString &m : info.XMul.split(QLatin1Char(',')))
            multipliers << m.toInt();
    }
    QJsonObject extras;
    if (info.XExt.value(QStringLiteral("append")).toBool())
        extras.insert(QStringLiteral("append"), true);
    const QStringList issues = info.XExt.value(QStringLiteral("mulissue")).toString().split(QLatin1Char(','));
    if (issues.size() > 1)
        extras.insert(QStringLiteral("mulissue"), issues.last().toInt());

    try {
        type->Multiplier = multipliers.last();
        for (const QString &bet : sample.Singles) {
            type->SetSingleBets({bet});
            for (int position = 1; position <= info.ChipCount; ++position)
                if (!type->PrintSingle(0, position))
                    failures << QStringLiteral("single %1 at %2 failed").arg(bet).arg(position);
        }
        for (const QString &bet : sample.Compounds) {
            type->SetMultipleBets({bet});
            if (!type->PrintMultiple(0, 1))
                failures << QStringLiteral("compound %1 failed").arg(bet);
        }
        type->BillExtras = extras;
        for (int m : multipliers) {
            type->Multiplier = m;
            type->PrintTicketFooter(1, 1, 1);
        }
    } catch (const EXPrinter &e) {
        failures << e.Message();
    } catch (const std::exception &e) {
        failures << QString::fromUtf8(e.what());
    }
    for (const QString &box : std::as_const(layout.Missing))
        failures << QStringLiteral("missing box ") + box;
    const double width = run.Thermal ? kRollWidth : info.BillWidth;
    const double height = run.Thermal ? file->ReadFloat(kCommon, QStringLiteral("x.height"), 100) : info.BillHeight;
    for (const QString &mark : MarksOffThePage(page.Calls, width, height))
        failures << QStringLiteral("off the page: ") + mark;
    failures.removeDuplicates();
    return failures;
}

TEST_F(ShippedLayoutsTest, SampleBetsPrintOnEveryPrinterTheirLayoutSupports)
{
    const auto samples = NumberSamples();
    int runs = 0;
    for (const auto &[province, lottery] : Shipped.Offered()) {
        SCOPED_TRACE((province + QLatin1Char('/') + lottery).toStdString());
        const QString classId = TPrintFactory::ChoosePrintType(province, lottery).ClassId;
        const bool matches = classId == QLatin1String("TPrintBjDC") || classId == QLatin1String("TPrintJczq");
        Sample sample;
        if (matches) {
            auto file = Shipped.Store->GetIniFile(TPrintChoices::LayoutNameOf(*Shipped.Index, province, lottery, QString()));
            sample.Compounds = MatchLines(*file, classId == QLatin1String("TPrintJczq"));
            ASSERT_FALSE(sample.Compounds.isEmpty());
        } else {
            const auto it = samples.find(lottery);
            ASSERT_NE(it, samples.end()) << "no sample bets for this lottery";
            sample = it->second;
        }
        // The football tickets change with the first bet: 14 results, 12 results, nine of 14.
        QList<Sample> variants{sample};
        const QString indexed = TPrintChoices::LayoutNameOf(*Shipped.Index, province, lottery, QString());
        if (indexed == QStringLiteral("中国足球彩票.ini") || indexed == QStringLiteral("北京足球彩票.ini"))
            variants << samples.at(QStringLiteral("半全场彩票")) << samples.at(QStringLiteral("足球9场彩票"));
        for (const Sample &variant : variants) {
            const QString first = variant.Singles.isEmpty() ? variant.Compounds.first() : variant.Singles.first();
            const QString layoutName = TPrintChoices::LayoutNameOf(*Shipped.Index, province, lottery, first);
            auto file = Shipped.Store->GetIniFile(layoutName);
            const bool thermal = file->ReadBool(kCommon, QStringLiteral("xprinter"), false);
            for (const bool onThermal : {false, true}) {
                if (onThermal && !thermal)
                    continue;
                SCOPED_TRACE((layoutName + (onThermal ? QStringLiteral(" thermal") : QStringLiteral(" office"))).toStdString());
                const TPrintRun run{province, lottery, layoutName, onThermal};
                if (matches && !onThermal) {
                    // These tickets are printed on the thermal printer only, by design.
                    EXPECT_EQ(PrintSample(Shipped, run, variant),
                              QStringList{QStringLiteral("对不起，此玩法仅支持热敏纸打印机！")});
                    continue;
                }
                EXPECT_EQ(PrintSample(Shipped, run, variant), QStringList());
                ++runs;
            }
        }
    }
    EXPECT_GT(runs, 0);
}

// The layout as a print type reads it, noting where each box it finds lies.
class TFoundBoxes : public IBillLayout
{
public:
    explicit TFoundBoxes(const IBillLayout &layout) : m_layout(layout) {}
    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const override
    {
        const QString value = m_layout.ReadString(section, ident, defaultValue);
        double x = 0;
        double y = 0;
        if (section != kCommon && section != kUser && TCPShareFunc::ParseXY(value, x, y))
            Found.insert(QStringLiteral("%1,%2").arg(x).arg(y));
        return value;
    }
    mutable QSet<QString> Found;

private:
    const IBillLayout &m_layout;
};

// Where the marks of a page lie ("x,y" of each rectangle).
QSet<QString> MarkPlaces(const QStringList &calls)
{
    static const QRegularExpression rect(QStringLiteral("^rect ([-\\d.e]+),([-\\d.e]+) "));
    QSet<QString> places;
    for (const QString &call : calls)
        if (const auto m = rect.match(call); m.hasMatch())
            places.insert(m.captured(1) + QLatin1Char(',') + m.captured(2));
    return places;
}

// A jingcai bet of a play and pass type the shipped ticket has no box for stops naming the pass-type
// box and the section of that play and pass size, whether the ticket lacks the whole section or
// only the box.
TEST_F(ShippedLayoutsTest, AJingcaiPassTypeTheTicketLacksIsNamed)
{
    QString province;
    for (const auto &[p, lottery] : Shipped.Offered())
        if (province.isEmpty() && TPrintFactory::ChoosePrintType(p, lottery).ClassId == QLatin1String("TPrintJczq"))
            province = p;
    ASSERT_FALSE(province.isEmpty());
    const QString lottery = QStringLiteral("竞彩足球");
    auto file = Shipped.Store->GetIniFile(TPrintChoices::LayoutNameOf(*Shipped.Index, province, lottery, QString()));
    const TStoreBillLayout layout(*file);
    // M matches of the play, each with option Code.
    const auto line = [](const char *play, int matches, const char *code, const char *pass) {
        QStringList items;
        for (int i = 1; i <= matches; ++i)
            items << QStringLiteral("261216%1=%2").arg(i, 3, 10, QLatin1Char('0')).arg(QString::fromLatin1(code));
        return QStringLiteral("%1|%2|%3|1").arg(QString::fromLatin1(play), items.join(QLatin1Char(',')),
                                                QString::fromLatin1(pass));
    };
    struct Case {
        QString Line;
        const char *Section, *Box;
    } cases[] = {
        {line("JQS", 7, "2", "7*1"), "JQS.7x", "Chip.P7x1"},
        {line("CBF", 5, "21", "5*1"), "CBF.5x", "Chip.P5x1"},
        {line("BQC", 5, "33", "5*1"), "BQC.5x", "Chip.P5x1"},
        {line("SPF", 4, "3", "4*2"), "SPF.4x", "Chip.P4x2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        TRecordingSurface page;
        auto type = TPrintFactory::CreatePrintType(province, lottery);
        ASSERT_TRUE(type);
        type->BindLayout(&layout, TPrintBillInfo{});
        type->BindSurface(&page, true);
        type->SetMultipleBets({c.Line});
        QString reason;
        try {
            type->PrintMultiple(0, 1);
        } catch (const EBetNotMarked &e) {
            reason = e.Reason();
        }
        EXPECT_EQ(reason, MissingBoxReason(QString::fromLatin1(c.Section), QString::fromLatin1(c.Box)));
        EXPECT_TRUE(MarkPlaces(page.Calls).isEmpty());
    }
}

// A good bet of every offered lottery, as the shipped lottery list describes the lottery: the job's
// check lets it through, and its print type marks it on the ticket the job prints on, every mark
// in a box of the layout and every box it looked up marked.
TEST_F(ShippedLayoutsTest, AGoodBetOfEveryLotteryPassesItsCheckAndLandsInItsBoxes)
{
    auto samples = NumberSamples();
    // 快中彩 as the lottery list has it: eight numbers and one of the second zone.
    samples[QStringLiteral("快中彩")] = Sample{{QStringLiteral("01 02 03 04 05 06 07 08 + 30")},
                                             {QStringLiteral("01 02 03 04 05 06 07 08 09 + 01 30")}};
    int bets = 0;
    for (const auto &[province, lottery] : Shipped.Offered()) {
        SCOPED_TRACE((province + QLatin1Char('/') + lottery).toStdString());
        const QString classId = TPrintFactory::ChoosePrintType(province, lottery).ClassId;
        const bool matches = classId == QLatin1String("TPrintBjDC") || classId == QLatin1String("TPrintJczq");
        const QString indexed = TPrintChoices::LayoutNameOf(*Shipped.Index, province, lottery, QString());
        QList<Sample> variants;
        if (matches) {
            variants << Sample{{}, MatchLines(*Shipped.Store->GetIniFile(indexed), classId == QLatin1String("TPrintJczq"))};
        } else {
            variants << samples.at(lottery);
            if (indexed == QStringLiteral("中国足球彩票.ini") || indexed == QStringLiteral("北京足球彩票.ini"))
                variants << samples.at(QStringLiteral("半全场彩票")) << samples.at(QStringLiteral("足球9场彩票"));
        }
        const TPrintLotteryInfo info = TPrintChoices::LotteryInfoOf(*Shipped.Lotteries, province, lottery);
        for (const Sample &variant : variants) {
            const QString first = variant.Singles.isEmpty() ? variant.Compounds.first() : variant.Singles.first();
            const QString layoutName = TPrintChoices::LayoutNameOf(*Shipped.Index, province, lottery, first);
            const TBetLineRules rules{lottery,        TPrintChoices::GameKindOf(lottery), info.Values[0], info.Values[1],
                                      info.Values[2], info.SecondHighest,                 layoutName};
            auto file = Shipped.Store->GetIniFile(layoutName);
            const TStoreBillLayout stored(*file);
            const TLBillInfo bill = LoadBillInfo(*Shipped.Store, layoutName);
            const bool thermal = matches || file->ReadBool(kCommon, QStringLiteral("xprinter"), false);
            for (const bool multiple : {false, true}) {
                for (const QString &bet : multiple ? variant.Compounds : variant.Singles) {
                    SCOPED_TRACE((layoutName + QLatin1Char(' ') + bet).toStdString());
                    EXPECT_EQ(BetLineFault(rules, bet, multiple), QString());
                    const TFoundBoxes layout(stored);
                    TRecordingSurface page;
                    auto type = TPrintFactory::CreatePrintType(province, lottery);
                    ASSERT_TRUE(type);
                    type->BindLayout(&layout, TPrintBillInfo::From(bill));
                    type->BindSurface(&page, thermal);
                    type->SetGameName(lottery);
                    type->SetSingleBets({bet});
                    type->SetMultipleBets({bet});
                    EXPECT_TRUE(multiple ? type->PrintMultiple(0, 1) : type->PrintSingle(0, 1));
                    EXPECT_FALSE(layout.Found.isEmpty());
                    EXPECT_EQ(MarkPlaces(page.Calls), layout.Found);
                    ++bets;
                }
            }
        }
    }
    EXPECT_GT(bets, 0);
}

} // namespace
