// Statistics pages: the shipped templates, their filling, and which id builds which table.
#include "StatPage.h"

#include "FileIO.h"
#include "StatTestSupport.h"
#include "TextCodec.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray TemplateBytes(const QString &name)
{
    QFile file(QStringLiteral(VQM_SOURCE_DIR "/resources/Soft/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TemplateCase {
    const char *file;
    bool tableStyles; // "TableHead" and bgstyle for the follow table
    bool updateTime;
};

class TemplateContractTest : public ::testing::TestWithParam<TemplateCase>
{
};

TEST_P(TemplateContractTest, HoldsEachPlaceholderOnceWithTheContentInsideATable)
{
    const TemplateCase &c = GetParam();
    const QByteArray bytes = TemplateBytes(QString::fromLatin1(c.file));
    ASSERT_FALSE(bytes.isEmpty()) << c.file;
    // GBK, as the page written from it, and says so.
    EXPECT_FALSE(TextCodec::IsValidUtf8(bytes)) << "the template is expected in GBK";
    const QString text = TextCodec::DecodeGbk(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("charset=gbk"), Qt::CaseInsensitive));
    EXPECT_EQ(text.count(QStringLiteral("#caption#")), 1);
    EXPECT_EQ(text.count(QStringLiteral("#content#")), 1);
    EXPECT_EQ(text.count(QStringLiteral("#updatetime#")), c.updateTime ? 1 : 0);
    const qsizetype content = text.indexOf(QStringLiteral("#content#"));
    const qsizetype open = text.lastIndexOf(QStringLiteral("<table"), content);
    const qsizetype close = text.indexOf(QStringLiteral("</table>"), content);
    EXPECT_GE(open, 0);
    EXPECT_GT(close, content);
    EXPECT_EQ(text.indexOf(QStringLiteral("</table>"), open), close) << "no table closes before the content";
    // Not in the title: a second place would stay in the page as it is.
    const qsizetype titleEnd = text.indexOf(QStringLiteral("</title>"));
    EXPECT_LT(titleEnd, text.indexOf(QStringLiteral("#caption#")));
    const qsizetype headEnd = text.indexOf(QStringLiteral("</head>"));
    if (c.tableStyles) {
        EXPECT_TRUE(text.left(headEnd).contains(QStringLiteral(".TableHead")));
        EXPECT_TRUE(text.left(headEnd).contains(QStringLiteral("function bgstyle(")));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, TemplateContractTest,
                         ::testing::Values(TemplateCase{"StatMod.htm", true, false}, TemplateCase{"qz.htm", true, false},
                                           TemplateCase{"ZAV.htm", false, false},
                                           TemplateCase{"StatMod2.htm", false, true}),
                         [](const ::testing::TestParamInfo<TemplateCase> &info) {
                             return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
                         });

TEST(FillStatTemplate, PutsTheEscapedCaptionAndTheRowsInTheirPlaces)
{
    const QString page = FillStatTemplate(QStringLiteral("<title>t</title><b>#caption#</b><table>#content#</table>"),
                                          QStringLiteral("号码<遗漏>&\"表\""), QStringLiteral("<tr><td>1</td></tr>"));
    EXPECT_EQ(page, QStringLiteral("<title>t</title><b>号码&lt;遗漏&gt;&amp;&quot;表&quot;</b>"
                                   "<table><tr><td>1</td></tr></table>"));
}

TEST(FillStatTemplate, ReplacesOnlyTheFirstPlacesOfTheTemplate)
{
    // The content before the caption, a caption that reads like a placeholder, rows holding one.
    EXPECT_EQ(FillStatTemplate(QStringLiteral("<table>#content#</table>#caption# #caption#"), QStringLiteral("#content#"),
                               QStringLiteral("#caption#")),
              QStringLiteral("<table>#caption#</table>#content# #caption#"));
    EXPECT_EQ(FillStatTemplate(QStringLiteral("no places"), QStringLiteral("c"), QStringLiteral("r")),
              QStringLiteral("no places"));
}

TEST(BuildStatPage, IsTheTemplateFilledWithTheRowsOfTheId)
{
    std::vector<TDrawnIssue> draws = {Drawn(u"2020001", u"01 02 03 06", u"08")};
    const TStatDraws in = StatDrawsOf(SmallRule(), draws, {}, nullptr);
    const QString pageTemplate = QStringLiteral("<p>#caption#</p><table>#content#</table><p>#caption#</p>");
    EXPECT_EQ(BuildStatPage(pageTemplate, QStringLiteral("<除3>"), 23, in),
              FillStatTemplate(pageTemplate, QStringLiteral("<除3>"), RowsOf(BuildModTable, in, 3, false)));
    EXPECT_TRUE(BuildStatPage(pageTemplate, QStringLiteral("x"), 23, in).startsWith(QStringLiteral("<p>x</p><table><tr")));
    // Without a place for the content the page has no rows.
    EXPECT_EQ(BuildStatPage(QStringLiteral("<b>#caption#</b>"), QStringLiteral("x"), 23, in), QStringLiteral("<b>x</b>"));
}

TEST(BuildStatRows, EveryTableIdBuildsItsTableAndOtherIdsNone)
{
    std::vector<TDrawnIssue> draws = {Drawn(u"2020001", u"01 02 03 06", u"08"), Drawn(u"2020002", u"02 03 05 07", u"04")};
    std::vector<TMissRow> misses = {MissRow({0, 0, 0, 1, 1, 0, 1, 1}, 0, 0), MissRow({1, 0, 0, 2, 0, 1, 0, 2}, 3, 2)};
    const TStatDraws in = StatDrawsOf(SmallRule(), draws, misses, nullptr);

    const struct {
        int id;
        QString rows;
    } tables[] = {
        {1, RowsOf(BuildCountTable, in)},         {2, RowsOf(BuildSeqTable, in)},         {3, RowsOf(BuildSumTable, in)},
        {4, RowsOf(BuildOtherTable, in)},         {5, RowsOf(BuildDrawMap, in, true)},    {6, RowsOf(BuildWinMap, in, true)},
        {10, RowsOf(BuildMissTable, in)},         {11, RowsOf(BuildMissSumTable, in)},    {12, RowsOf(BuildPairMatrix, in, false)},
        {13, RowsOf(BuildCoOccurTable, in, false)}, {31, RowsOf(BuildFollowTable, in)},
    };
    for (const auto &t : tables) {
        EXPECT_FALSE(t.rows.isEmpty()) << t.id;
        EXPECT_EQ(RowsOf(BuildStatRows, t.id, in), t.rows) << t.id;
    }
    for (int id = 20; id <= 29; ++id)
        EXPECT_EQ(RowsOf(BuildStatRows, id, in), RowsOf(BuildModTable, in, id - 20, false)) << id;
    for (int id : {-1, 0, 7, 8, 9, 14, 19, 30, 32, 9999})
        EXPECT_TRUE(RowsOf(BuildStatRows, id, in).isEmpty()) << id;
    EXPECT_TRUE(RowsOf(BuildStatRows, 20, in).isEmpty());
    for (int id : {6, 10, 11})
        EXPECT_TRUE(StatNeedsMissRows(id)) << id;
    EXPECT_FALSE(StatNeedsMissRows(5));
}

TEST(BuildStatRows, PairMatrixJoinsTheSpecialNumberWhenABetHoldsIt)
{
    TLotBaseRule rule = SmallRule();
    rule.CodeCount = 5;
    std::vector<TDrawnIssue> draws = {Drawn(u"2020001", u"01 02 03 06", u"08")};
    const TStatDraws in = StatDrawsOf(rule, draws, {}, nullptr);
    EXPECT_EQ(RowsOf(BuildStatRows, 12, in), RowsOf(BuildPairMatrix, in, true));
    EXPECT_NE(RowsOf(BuildStatRows, 12, in), RowsOf(BuildPairMatrix, in, false));
    EXPECT_EQ(RowsOf(BuildStatRows, 13, in), RowsOf(BuildCoOccurTable, in, false));
}

} // namespace
