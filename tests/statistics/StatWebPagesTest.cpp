// The web pages of the draw statistics: names, folders and the chart page as golden text.
#include "StatWebPages.h"

#include "AppPath.h"
#include "StatTestSupport.h"
#include "TextCodec.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(StatWebPagesTest, AChartPageHoldsTheCaptionAndOnePictureRow)
{
    const QString page = BuildChartPage(QStringLiteral("<html><body><p>#caption#</p><table>\n#content#\n</table>"
                                                       "<p>#caption# #content#</p></body></html>"),
                                        Q(u"奇号个数走势图"), WebPictureName(8));
    // Only the first place of each is filled.
    EXPECT_EQ(page, Q(u"<html><body><p>奇号个数走势图</p><table>\n<tr><td><img src=\"pic/qz8.png\"></td></tr>\n</table>"
                      u"<p>#caption# #content#</p></body></html>"));
    // A caption is text, never markup.
    EXPECT_EQ(BuildChartPage(QStringLiteral("#caption#|#content#"), QStringLiteral("<b>&"), QStringLiteral("p.png")),
              QStringLiteral("&lt;b&gt;&amp;|<tr><td><img src=\"p.png\"></td></tr>"));
}

TEST(StatWebPagesTest, TheShippedChartTemplateMakesAPageWithOnePicture)
{
    QFile file(QStringLiteral(VQM_SOURCE_DIR "/resources/Soft/ZAV.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString templateText = TextCodec::DecodeGbk(file.readAll());
    const QString page = BuildChartPage(templateText, Q(u"号码走势图"), WebPictureName(13));
    EXPECT_EQ(page.count(QStringLiteral("<img ")), 1);
    EXPECT_EQ(page.count(Q(u"号码走势图")), 1);
    EXPECT_FALSE(page.contains(QStringLiteral("#caption#")));
    EXPECT_FALSE(page.contains(QStringLiteral("#content#")));
    EXPECT_EQ(page, QString(templateText)
                        .replace(QStringLiteral("#caption#"), Q(u"号码走势图"))
                        .replace(QStringLiteral("#content#"), QStringLiteral("<tr><td><img src=\"pic/qz13.png\"></td></tr>")));
}

// The pages are written in the account's data folder, from the templates of the program folder.
TEST(StatWebPagesTest, PagesLieInTheAccountsSoftAndTemplatesInTheProgramFolders)
{
    AppPath::SetProgramDir(QStringLiteral("/opt/vqm"));
    AppPath::SetCommonDataDir(QStringLiteral("/home/a/.local/share"));
    EXPECT_EQ(WebPagesFolder(), QStringLiteral("/home/a/.local/share/qz/vqm/Soft/www/"));
    EXPECT_EQ(WebPicturesFolder(), QStringLiteral("/home/a/.local/share/qz/vqm/Soft/www/pic/"));
    EXPECT_EQ(WebPageName(0), QStringLiteral("qz0.htm"));
    EXPECT_EQ(WebPageName(55), QStringLiteral("qz55.htm"));
    EXPECT_EQ(WebPicturesFolder() + QStringLiteral("qz41.png"), WebPagesFolder() + WebPictureName(41));
    EXPECT_EQ(WebTableTemplateFile(), QStringLiteral("/opt/vqm/Soft/qz.htm"));
    EXPECT_EQ(WebChartTemplateFile(), QStringLiteral("/opt/vqm/Soft/ZAV.htm"));
    AppPath::SetProgramDir(QString());
    AppPath::SetCommonDataDir(QString());
}
