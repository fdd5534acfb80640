// The advert lists' downloads, against a loopback server: what is asked, what is kept and what a
// server cannot push through.
#include "AdLists.h"
#include "LoopbackServer.h"
#include "NetTestSupport.h"

#include <gtest/gtest.h>

namespace {

using AdDownloadTest = NetTest;

std::string PictureList(const LoopbackServer &server)
{
    const auto url = [&](const char *path) { return server.Url(path).toStdString(); };
    return "ad1.image=" + url("/pics/One.jpg") + "\r\nad1.text=one\r\nad1.url=http://a.test/\r\nad1.staytime=3\r\n"
           "ad2.image=logo.jpg\r\nad2.text=stored\r\nad2.url=\r\nad2.staytime=1\r\n"
           "ad3.image=" + url("/pics/missing.jpg") + "\r\nad3.text=\r\nad3.url=\r\nad3.staytime=1\r\n"
           "ad4.image=" + url("/pics/big.jpg") + "\r\nad4.text=\r\nad4.url=\r\nad4.staytime=1\r\n"
           "ad5.image=" + url("/pics/limit.jpg") + "\r\nad5.text=\r\nad5.url=\r\nad5.staytime=1\r\n";
}

} // namespace

TEST_F(AdDownloadTest, MessageListArrivesForThisProgram)
{
    LoopbackServer server;
    server.Serve("/cfg/msg", {200, R"([{"soft":"vqm","msg":"一"},{"soft":"ssq","msg":"二"},{"msg":"三"}])", {}});
    const auto list = DownloadTextAds(server.Url("/cfg/msg") + QStringLiteral("?app=vqm"), QStringLiteral("vqm"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0).msg, QStringLiteral("一"));
    EXPECT_EQ(list->at(1).msg, QStringLiteral("三"));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].params.find("app")->second, "vqm");
}

TEST_F(AdDownloadTest, ListsFailWithoutAUsableReply)
{
    LoopbackServer server;
    // A list one byte over the bound, still a valid list.
    std::string big = R"([{"msg":"a","hint":")";
    big += std::string(kAdListMaxBytes - big.size() - 2, 'x') + "\"}]";
    ASSERT_EQ(big.size(), size_t(kAdListMaxBytes) + 1);
    server.Serve("/big", {200, big, {}});
    std::string lines = "ad1.image=logo.jpg\r\nad1.text=\r\nad1.url=\r\nad1.staytime=1\r\nad1.pad=";
    lines += std::string(kAdListMaxBytes + 1 - lines.size(), 'x');
    server.Serve("/bigads", {200, lines, {}});
    server.Serve("/notjson", {200, "<html>busy</html>", {}});

    EXPECT_FALSE(DownloadTextAds(server.Url("/big"), QString()));
    EXPECT_FALSE(DownloadTextAds(server.Url("/notjson"), QString()));
    EXPECT_TRUE(DownloadImgAds(server.Url("/bigads")).List.isEmpty());
    EXPECT_FALSE(DownloadTextAds(QStringLiteral("http://127.0.0.1:%1/cfg/msg").arg(ClosedLoopbackPort()), QString()));

    // Just within the bound, the same lists are read.
    server.Serve("/fits", {200, big.substr(0, big.size() - 4) + "\"}]", {}});
    EXPECT_TRUE(DownloadTextAds(server.Url("/fits"), QString()));
    server.Serve("/fitads", {200, lines.substr(0, lines.size() - 1), {}});
    EXPECT_EQ(DownloadImgAds(server.Url("/fitads")).List.size(), 1);
}

TEST_F(AdDownloadTest, NoAddressAsksNothing)
{
    EXPECT_FALSE(DownloadTextAds(QString(), QStringLiteral("vqm")));
    const TImgAdDownload download = DownloadImgAds(QString());
    EXPECT_TRUE(download.List.isEmpty());
    EXPECT_TRUE(download.Pictures.isEmpty());
}

TEST_F(AdDownloadTest, PicturesComeWithTheirList)
{
    LoopbackServer server;
    server.Serve("/data/ad/softad.asp", {200, PictureList(server), {}});
    server.Serve("/pics/One.jpg", {200, "picture one", {}});
    server.Serve("/pics/big.jpg", {200, std::string(kAdPictureMaxBytes + 1, 'p'), {}});
    server.Serve("/pics/limit.jpg", {200, std::string(kAdPictureMaxBytes, 'p'), {}});

    const TImgAdDownload download = DownloadImgAds(server.Url("/data/ad/softad.asp") + QStringLiteral("?softid=96&ver=1.6"));
    ASSERT_EQ(download.List.size(), 5);
    ASSERT_EQ(download.Pictures.size(), 5);
    EXPECT_EQ(download.Pictures[0], QByteArray("picture one"));
    EXPECT_TRUE(download.Pictures[1].isEmpty()); // a stored picture is not fetched
    EXPECT_TRUE(download.Pictures[2].isEmpty()); // 404
    EXPECT_TRUE(download.Pictures[3].isEmpty()); // over the bound
    EXPECT_EQ(download.Pictures[4].size(), kAdPictureMaxBytes);

    // The address is asked as written, case kept; the stored name is never asked for.
    QStringList paths;
    for (const auto &r : server.Requests())
        paths << QString::fromStdString(r.path);
    EXPECT_EQ(paths, (QStringList{QStringLiteral("/data/ad/softad.asp"), QStringLiteral("/pics/One.jpg"),
                                  QStringLiteral("/pics/missing.jpg"), QStringLiteral("/pics/big.jpg"),
                                  QStringLiteral("/pics/limit.jpg")}));
}
