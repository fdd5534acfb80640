/*
 * Unit tests for the print-type base and the print factory, all reading drawing output from a
 * recording surface whose Calls list holds each drawing operation as text. A probe print type
 * turns a space-separated bet into marks, and Fixture binds it to the base.ini layout, a recording
 * page, printer kind, orientation and offsets, collecting ShowInfo messages. Each table case
 * builds a fresh Fixture, so page calls and infos never carry over between cases. The factory
 * tests check which class id, game tag and pick count each rule yields, then swap registered
 * creators in the global registry and put the previous ones back.
 */
#include "LayoutFixture.h"
#include "qzPrinters.h"
#include "unt_PrintFactory.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A print type whose single bet is a list of (mode, key) marks in section "Chip" + position.
class TProbeType : public TPrintType
{
public:
    // Section name is "Chip" plus the position, so position 1 reads keys of "Chip1". Marks are
    // only collected into the batch, and Draw decides whether any of them reach the page.
    bool PrintSingle(int index, int position) override
    {
        TMarkBatch batch(*this);
        for (const QString &item : m_singleBets.at(index).split(QLatin1Char(' '))) {
            // The first character is always stripped by mid(1): "!N1" is Strict on key "N1",
            // "?Gone" is Optional, and any other prefix such as "~" gives Soft.
            const TMarkMode mode = item.startsWith(QLatin1Char('!')) ? TMarkMode::Strict
                                 : item.startsWith(QLatin1Char('?')) ? TMarkMode::Optional
                                                                     : TMarkMode::Soft;
            batch.Add(QStringLiteral("Chip%1").arg(position), item.mid(1), mode);
        }
        // Per the missing-box test, a Soft mark with no box makes Draw return false with one
        // ShowInfo and nothing drawn, a Strict one throws EXPrinter, and an Optional one is
        // skipped while the rest still draw.
        return batch.Draw();
    }
    // Compound bets are not supported by the probe, so every PrintMultiple call reports failure.
    bool PrintMultiple(int, int) override { return false; }
    bool AsNumber = false;
    // Switched per case by the bill-extras test to change how the issue count is marked.
    bool MultiIssueAsNumber() override { return AsNumber; }
    int MultiplierCalls = 0;
    // Counts calls so the thermal footer test can check the footer asks for the multiplier exactly
    // once.
    void PrintMultiplier() override { ++MultiplierCalls; }
};

// The ShowInfo lambda captures this, so a Fixture must stay where it was built; the type also
// holds pointers to layout and page, which live exactly as long as the Fixture.
struct Fixture {
    TIniTextLayout layout = LayoutFixture(QStringLiteral("base.ini"));
    TRecordingSurface page;
    TProbeType type;
    QStringList infos;
    explicit Fixture(bool thermal = false, int orientation = 0, double ox = 0, double oy = 0)
    {
        type.BindLayout(&layout, TPrintBillInfo{});
        type.BindSurface(&page, thermal);
        type.SetOrientation(orientation);
        type.SetOffsets(ox, oy);
        type.ShowInfo = [this](const QString &text) { infos << text; };
    }
};

// Offsets are added to the box position: N1 at (12.5, 30) with offsets (2, -1) draws at (14.5,
// 29). The thermal N3 case is unrotated, so its (11, 22) is N3's own position plus offsets (1, 2).
TEST(PrintBaseTest, StrictMarkReadsPositionSyntaxWithOffsetsAndRotation)
{
    struct Case {
        const char *key;
        bool thermal;
        int orientation;
        double ox, oy;
        const char *drawn; // empty: not a position
    } cases[] = {
        {"N1", false, 0, 0, 0, "rect 12.5,30 3x3 black"},
        {"N1", false, 0, 2, -1, "rect 14.5,29 3x3 black"},
        {"Long", false, 0, 0, 0, "rect 5,30.1235 3x3 black"},
        // Across an A4 page: (x, y) becomes (bill.height - y, x) on the office printer only.
        {"N3", false, 1, 1, 2, "rect 56,12 3x3 black"},
        {"N3", true, 1, 1, 2, "rect 11,22 3x3 black"},
        {"Bad", false, 0, 0, 0, ""},
        {"NoComma", false, 0, 0, 0, ""},
        {"Missing", false, 0, 0, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        Fixture f(c.thermal, c.orientation, c.ox, c.oy);
        // An empty drawn string marks a key whose value is not a usable position; MarkKey must
        // then throw MarkFailText and leave the page untouched.
        if (*c.drawn) {
            f.type.MarkKey(QStringLiteral("Chip1"), QString::fromLatin1(c.key));
            EXPECT_EQ(f.page.Calls, QStringList{QString::fromLatin1(c.drawn)});
        } else {
            try {
                f.type.MarkKey(QStringLiteral("Chip1"), QString::fromLatin1(c.key));
                // Reached only if MarkKey returned normally, which counts as a test failure.
                ADD_FAILURE() << "no failure raised";
            } catch (const EXPrinter &e) {
                EXPECT_EQ(e.Message(), QString::fromUtf8(TPrintType::MarkFailText));
            }
            EXPECT_TRUE(f.page.Calls.isEmpty());
        }
    }
}

// Kinds 0–6 each draw a different shape in the 3x3 mm box (10,20)-(13,23); kind 7 draws nothing.
// Kinds 5 and 6 draw a full-size square shifted by half the box, with 1.5 rounded up to 2.
TEST(PrintBaseTest, DrawMarkShapes)
{
    const struct {
        int kind;
        QStringList calls;
    } cases[] = {
        {0, {"rect 10,20 3x3 black"}},
        {1, {"line 10,20-13,23", "line 13,20-10,23"}},
        {2, {"line 13,20-10,23"}},
        {3, {"ellipse 10,20-13,23 clear"}},
        {4, {"ellipse 10,20-13,23 black"}},
        {5, {"rect 10,22 3x3 black"}}, // half of 3 mm rounded up to 2
        {6, {"rect 12,20 3x3 black"}},
        {7, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        Fixture f;
        // The brush is set black first, so the "clear" ellipse of kind 3 shows that DrawMark
        // chooses the fill itself.
        f.page.BrushBlack();
        f.type.DrawMark(c.kind, 10, 20, 13, 23);
        EXPECT_EQ(f.page.Calls, c.calls);
    }
}

// With offsets (1, 2), "10,20" draws at (11, 22) with the list form's fixed 3.6x1.1 size. JSON
// entries carry their own w, h and shape s, and an entry with only "s" lands at the offsets with
// size 0x0.
TEST(PrintBaseTest, FixedMarksFromListOrJson)
{
    const struct {
        const char *text;
        QStringList calls;
    } cases[] = {
        // A non-position entry is left out rather than drawn as a dot at (0, 0).
        {"10,20;abc;30,40", {"rect 11,22 3.6x1.1 black", "rect 31,42 3.6x1.1 black"}},
        {R"([{"x":5,"y":6,"w":2,"h":1,"s":0},{"x":7,"y":8,"w":2,"h":2,"s":4},{"s":0}])",
         {"rect 6,8 2x1 black", "ellipse 8,10-10,12 black", "rect 1,2 0x0 black"}},
        {"[]", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Fixture f(false, 0, 1, 2);
        // Setting "1,1" first proves the second call replaces the earlier marks; "[]" and "" leave
        // none at all.
        f.type.SetFixedMarks(QStringLiteral("1,1"));
        f.type.SetFixedMarks(QString::fromUtf8(c.text));
        f.type.PrintFixedMarks();
        EXPECT_EQ(f.page.Calls, c.calls);
    }
}

// An issue count of 23 draws two marks, 7 draws one and 1 draws none; the append flag adds its own
// box.
TEST(PrintBaseTest, BillExtrasMarkIssueCountAndAppend)
{
    const struct {
        int mulissue;
        bool append;
        bool asNumber;
        QStringList calls;
    } cases[] = {
        {23, false, false, {"rect 41,51 3x3 black", "rect 42,52 3x3 black"}},
        {7, false, false, {"rect 43,53 3x3 black"}},
        {1, false, false, {}},
        {23, true, true, {"rect 40,50 3x3 black", "rect 44,54 3x3 black"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mulissue);
        Fixture f;
        f.type.AsNumber = c.asNumber;
        f.type.BillExtras = QJsonObject{{"mulissue", c.mulissue}, {"append", c.append}};
        f.type.PrintBillExtras();
        EXPECT_EQ(f.page.Calls, c.calls);
    }
    // A missing issue box fails before the append box is drawn.
    Fixture f;
    // The layout has no box for an issue count of 9, and the throw must come before the append box
    // is drawn, leaving the page empty.
    f.type.BillExtras = QJsonObject{{"mulissue", 9}, {"append", true}};
    EXPECT_THROW(f.type.PrintBillExtras(), EXPrinter);
    EXPECT_TRUE(f.page.Calls.isEmpty());
}

TEST(PrintBaseTest, BetWithMissingBoxLeavesNothingUnlessOptional)
{
    const struct {
        const char *bet;
        bool ok;
        bool raises;
        int infos;
        QStringList calls;
    } cases[] = {
        {"~N1 ~N2", true, false, 0, {"rect 12.5,30 3x3 black", "rect 20,30 3x3 black"}},
        {"~N1 ~Gone ~N2", false, false, 1, {}},
        {"!N1 !Gone", false, true, 0, {}},
        {"~N1 ?Gone ~N2", true, false, 0, {"rect 12.5,30 3x3 black", "rect 20,30 3x3 black"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bet);
        Fixture f;
        f.type.SetSingleBets({QString::fromLatin1(c.bet)});
        bool ok = false;
        bool raised = false;
        try {
            // ok keeps false when PrintSingle throws, which is why it is compared only for cases
            // that do not raise.
            ok = f.type.PrintSingle(0, 1);
        } catch (const EXPrinter &) {
            raised = true;
        }
        EXPECT_EQ(raised, c.raises);
        if (!c.raises) {
            EXPECT_EQ(ok, c.ok);
        }
        EXPECT_EQ(f.infos.size(), c.infos);
        EXPECT_EQ(f.page.Calls, c.calls);
    }
}

TEST(PrintBaseTest, FooterLineAndContact)
{
    // Ticket 4 of 10, bets 16 to 20, with the bet range on: office id line at chipid (177, 64.8).
    Fixture f(false, 0, 1, 1);
    f.type.SetGameTag(QStringLiteral("七乐彩"));
    f.type.SetPageTotal(10);
    f.type.PrintTicketFooter(4, 16, 20);
    ASSERT_EQ(f.page.Calls.size(), 1);
    static const QRegularExpression office(
        QStringLiteral(R"(^bold 9pt 178,65\.8: 七乐彩 \d\d:\d\d:\d\d 4/10 16-20注 电话:.+$)"));
    EXPECT_TRUE(office.match(f.page.Calls.first()).hasMatch()) << f.page.Calls.first().toStdString();

    // Without page and bet numbers; the contact follows the ticket number mod 3.
    f.layout.Values.insert(QStringLiteral("User/printpageid"), QStringLiteral("0"));
    f.layout.Values.insert(QStringLiteral("User/printchipid"), QStringLiteral("0"));
    // Tickets 4 and 6 must give different contacts, while ticket 5 gives one starting with "微信:".
    EXPECT_TRUE(f.type.FooterContact(5).startsWith(QStringLiteral("微信:")));
    EXPECT_NE(f.type.FooterContact(6), f.type.FooterContact(4));
    f.page.Calls.clear();
    f.type.PrintTicketFooter(5, 21, 25);
    static const QRegularExpression bare(QStringLiteral(R"(^bold 9pt 178,65\.8: 七乐彩 \d\d:\d\d:\d\d 微信:.+$)"));
    EXPECT_TRUE(bare.match(f.page.Calls.first()).hasMatch()) << f.page.Calls.first().toStdString();
}

TEST(PrintBaseTest, ThermalFooterSplitsWhenTooWide)
{
    // A 100000-dot page holds the footer on one line, while a 10-dot page forces a split into two
    // lines, the second three units lower.
    for (int pageWidth : {100000, 10}) {
        Fixture f(true, 1, 2, 3);
        f.page.PageWidthDots = pageWidth;
        // A multiplier of 2 makes the footer call PrintMultiplier, counted by the probe.
        f.type.Multiplier = 2;
        f.type.PrintTicketFooter(3, 11, 15);
        EXPECT_EQ(f.type.MultiplierCalls, 1);
        const int lines = pageWidth == 10 ? 2 : 1;
        ASSERT_EQ(f.page.Calls.size(), lines);
        EXPECT_TRUE(f.page.Calls[0].startsWith(QStringLiteral("centred 9pt top 103 width 70 left 2: ")));
        if (lines == 2) {
            EXPECT_TRUE(f.page.Calls[1].startsWith(QStringLiteral("centred 9pt top 106 width 70 left 2: ")));
        }
    }
}

// Cases are in rule order, so an early rule must win over a later one that also matches. "河南" and
// "河南省" give different classes, so the province is not matched on "河南" as a prefix. An empty
// ClassId means no rule applies.
TEST(PrintFactoryTest, RulesInOrder)
{
    const struct {
        const char *province, *name, *id, *tag;
        int picks;
    } cases[] = {
        {"全国", "足球14场彩票-5注", "TZCPrint", "胜负", 0},
        {"全国", "足球9场彩票", "TZCR9Print", "任九", 0},
        {"全国", "北京足球半全场彩票", "TZCBqcPrint", "半全", 0}, // rule 3 before rule 6
        {"全国", "中国足球彩票", "TZCPrint", "胜负", 0},
        {"全国", "进球彩彩票", "TZCJqPrint", "进球", 0},
        {"北京", "北京足球彩票", "TBJZCPrint", "", 0},
        {"北京", "北京足球进球彩", "TBJZCPrint", "", 0},
        {"全国", "双色球福利彩票", "TSSQBjPrint", "双色球", 0},
        {"深圳", "双色球", "TSSQSzPrint", "双色球", 0},
        {"重庆", "双色球", "TSSQCqPrint", "双色球", 0},
        {"江西", "双色球", "TSsqJxPrint", "双色球", 0},
        {"河南", "双色球", "TSsqSxPrint", "双色球", 0},
        {"河南省", "双色球", "TSSQPrint", "双色球", 0},
        {"北京", "北京超级大乐透", "TBJSLTPrint", "", 0},
        {"全国", "超级大乐透", "TSLTPrintCq", "大乐透", 0},
        {"全国", "七乐彩", "TLTPrint", "", 0},
        {"全国", "东方22选5", "TLTPrint", "", 0},
        {"全国", "两步彩", "TLbcPrint", "", 0},
        {"全国", "金银彩", "TJycPrint", "", 0},
        {"全国", "七星彩彩票", "TSzcPrint", "七星", 0},
        {"广东", "南粤风采3D", "TGd3dPrint", "3D", 0}, // rule 14 before rule 16
        {"上海", "福彩3D", "TSh3dPrint", "3D", 0},
        {"北京", "福彩3D", "TSzcPrint", "3D", 0},
        {"全国", "体彩排列3", "TSzcPrint", "排3", 0},
        {"全国", "体彩排列5", "TSzcPrint", "排5", 0},
        {"全国", "南粤风采36选7", "TLTPrint", "", 0},
        {"全国", "体彩31选7", "TLTPrint", "", 0},
        {"全国", "快乐8", "TKl8Print", "", 0},
        {"全国", "北京单场", "TPrintBjDC", "", 0},
        {"全国", "竞彩足球", "TPrintJczq", "", 0},
        {"全国", "11选5-任选3", "T11x5Print", "11x5", 3},
        {"全国", "11选5-任选8", "T11x5Print", "11x5", 8},
        {"全国", "快中彩", "TPrintKzc", "快中彩", 0},
        {"全国", "11选5-任选2", "", "", 0},
        {"全国", "时时彩", "", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TPrintTypeChoice choice =
            TPrintFactory::ChoosePrintType(QString::fromUtf8(c.province), QString::fromUtf8(c.name));
        EXPECT_EQ(choice.ClassId, QString::fromUtf8(c.id));
        EXPECT_EQ(choice.GameTag, QString::fromUtf8(c.tag));
        EXPECT_EQ(choice.PickCount, c.picks);
    }
}

// A class registered for a rule is built with the rule's game tag and pick count; a class taken out
// again, or one that no family registered, gives null.
TEST(PrintFactoryTest, CreatesRegisteredClasses)
{
    // Records the pick count the factory hands to the creator.
    struct TPickType : TProbeType {
        int Picks = 0;
    };
    const TPrintTypeCreator probe = [](const TPrintTypeChoice &choice) {
        auto type = std::make_unique<TPickType>();
        type->Picks = choice.PickCount;
        type->SetGameTag(QStringLiteral("ctor"));
        return type;
    };
    // RegisterPrintType returns the creator it replaces; the registry is shared by every test, so
    // the three old creators are registered again at the end.
    const TPrintTypeCreator oldSzc = TPrintFactory::RegisterPrintType(QStringLiteral("TSzcPrint"), probe);
    const TPrintTypeCreator old11x5 = TPrintFactory::RegisterPrintType(QStringLiteral("T11x5Print"), probe);
    const TPrintTypeCreator oldBjdc = TPrintFactory::RegisterPrintType(QStringLiteral("TPrintBjDC"), probe);

    // The rule's tag "排3" overrides the "ctor" tag the creator set.
    auto digits = TPrintFactory::CreatePrintType(QStringLiteral("全国"), QStringLiteral("体彩排列3"));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->GameTag(), QStringLiteral("排3"));
    // The pick count 6 comes from the lottery name even though this name is not in the rule table
    // above.
    auto picks = TPrintFactory::CreatePrintType(QStringLiteral("全国"), QStringLiteral("广东11选5-任选6"));
    ASSERT_NE(picks, nullptr);
    EXPECT_EQ(static_cast<TPickType &>(*picks).Picks, 6);
    auto match = TPrintFactory::CreatePrintType(QStringLiteral("全国"), QStringLiteral("北京单场"));
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->GameTag(), QStringLiteral("ctor")); // no tag from the rules: the class keeps its own

    // Registering null removes the class, so the matching rule then yields no object.
    EXPECT_TRUE(TPrintFactory::RegisterPrintType(QStringLiteral("TPrintBjDC"), nullptr));
    EXPECT_FALSE(TPrintFactory::IsPrintTypeRegistered(QStringLiteral("TPrintBjDC")));
    EXPECT_EQ(TPrintFactory::CreatePrintType(QStringLiteral("全国"), QStringLiteral("北京单场")), nullptr);

    TPrintFactory::RegisterPrintType(QStringLiteral("TSzcPrint"), oldSzc);
    TPrintFactory::RegisterPrintType(QStringLiteral("T11x5Print"), old11x5);
    TPrintFactory::RegisterPrintType(QStringLiteral("TPrintBjDC"), oldBjdc);
    // No rule matches this lottery, so the result is null whatever is registered.
    EXPECT_EQ(TPrintFactory::CreatePrintType(QStringLiteral("全国"), QStringLiteral("时时彩")), nullptr);
}

} // namespace
