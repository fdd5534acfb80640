// The advert lists: the message filter, the picture list and its cache, the rotation and the
// click rule.
#include "AdLists.h"
#include "TestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

QStringList Messages(const TArrAdRec &list)
{
    QStringList msgs;
    for (const TTextAdRec &ad : list)
        msgs << ad.msg;
    return msgs;
}

QStringList Files(const TArrImgAdRec &list)
{
    QStringList files;
    for (const TImgAdRec &ad : list)
        files << ad.file;
    return files;
}

} // namespace

TEST(AdLists, MessageListKeepsThisProgramsAndCommonMessages)
{
    struct Case {
        const char *name;
        QString json;
        QString filter;
        std::optional<QStringList> msgs; // nothing: the reply is no list
    } cases[] = {
        {"soft vqm, empty, other", QStringLiteral(R"([{"soft":"vqm","msg":"a"},{"soft":"","msg":"b"},{"soft":"ssq","msg":"c"}])"),
         QStringLiteral("vqm"), QStringList{QStringLiteral("a"), QStringLiteral("b")}},
        {"no soft key is common", QStringLiteral(R"([{"msg":"a"}])"), QStringLiteral("vqm"), QStringList{QStringLiteral("a")}},
        {"no filter keeps all", QStringLiteral(R"([{"soft":"ssq","msg":"c"}])"), QString(), QStringList{QStringLiteral("c")}},
        {"filter is exact", QStringLiteral(R"([{"soft":"VQM","msg":"a"}])"), QStringLiteral("vqm"), QStringList{}},
        {"empty array", QStringLiteral("[]"), QStringLiteral("vqm"), QStringList{}},
        {"an object", QStringLiteral(R"({"msg":"a"})"), QStringLiteral("vqm"), std::nullopt},
        {"plain text", QStringLiteral("<html>404</html>"), QStringLiteral("vqm"), std::nullopt},
        {"no reply", QString(), QStringLiteral("vqm"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TArrAdRec> list = ParseTextAdList(c.json, c.filter);
        ASSERT_EQ(list.has_value(), c.msgs.has_value());
        if (list) {
            EXPECT_EQ(Messages(*list), *c.msgs);
        }
    }
}

TEST(AdLists, MessageKeepsItsLinkAndHint)
{
    const auto list = ParseTextAdList(
        QStringLiteral(R"([{"soft":"vqm","msg":"新版发布","url":"http://www.example.test/n","hint":"点击查看"}])"),
        QStringLiteral("vqm"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1);
    EXPECT_EQ(list->at(0).msg, QStringLiteral("新版发布"));
    EXPECT_EQ(list->at(0).url, QStringLiteral("http://www.example.test/n"));
    EXPECT_EQ(list->at(0).hint, QStringLiteral("点击查看"));
}

TEST(AdLists, MessageListIsBounded)
{
    QString json = QStringLiteral("[");
    for (int i = 0; i < 30; ++i)
        json += QStringLiteral(R"({"msg":"m%1"},)").arg(i);
    json.chop(1);
    json += u']';
    const auto list = ParseTextAdList(json, QStringLiteral("vqm"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), kAdMaxCount);
    EXPECT_EQ(list->last().msg, QStringLiteral("m19"));
}

TEST(AdLists, PictureListFindsAdvertsByNumber)
{
    const QString ad1 = QStringLiteral("ad1.image=http://img.example.test/A.jpg\r\nad1.text=一\r\nad1.url=http://a.test/\r\n"
                                       "ad1.staytime=5\r\n");
    const QString ad2 = QStringLiteral("ad2.image=http://img.example.test/b.jpg\r\nad2.text=二\r\nad2.url=u2\r\n"
                                       "ad2.staytime=4\r\n");
    const QString ad3 = QStringLiteral("ad3.image=https://img.example.test/C.jpg\r\nad3.text=三\r\nad3.url=u3\r\n"
                                       "ad3.staytime=x\r\n");
    struct Case {
        const char *name;
        QString text;
        QStringList files;
    } cases[] = {
        {"seven lines give one advert", ad1 + QStringLiteral("ad2.image=http://i/b.jpg\r\nad2.text=\r\nad2.url="),
         {QStringLiteral("~ad1.jpg")}},
        {"fewer than four lines", QStringLiteral("ad1.image=http://i/a.jpg\r\nad1.text=t\r\nad1.url=u"), {}},
        {"ad1 and ad3 without ad2", ad1 + QStringLiteral("ad2.text=x\r\nad2.url=\r\nad2.staytime=1\r\nad2.image=  \r\n") + ad3,
         {QStringLiteral("~ad1.jpg"), QStringLiteral("~ad3.jpg")}},
        {"all three", ad1 + ad2 + ad3, {QStringLiteral("~ad1.jpg"), QStringLiteral("~ad2.jpg"), QStringLiteral("~ad3.jpg")}},
        {"a stored name is its own file", QStringLiteral("ad1.image= logo.jpg \r\nad1.text=\r\nad1.url=\r\nad1.staytime=1"),
         {QStringLiteral("logo.jpg")}},
        {"keys without case, LF lines", QStringLiteral("AD1.Image=http://i/a.jpg\nad1.text=\nad1.url=\nad1.staytime=1\n"),
         {QStringLiteral("~ad1.jpg")}},
        {"empty", QString(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Files(ParseImgAdList(c.text)), c.files);
    }

    const TArrImgAdRec list = ParseImgAdList(ad1 + ad2 + ad3);
    ASSERT_EQ(list.size(), 3);
    // Addresses keep their case; a stay time that is no integer is 2 seconds.
    EXPECT_EQ(list[0].image, QStringLiteral("http://img.example.test/A.jpg"));
    EXPECT_EQ(list[2].image, QStringLiteral("https://img.example.test/C.jpg"));
    EXPECT_EQ(list[0].text, QStringLiteral("一"));
    EXPECT_EQ(list[0].url, QStringLiteral("http://a.test/"));
    EXPECT_EQ(list[0].staytime, 5);
    EXPECT_EQ(list[2].staytime, 2);
}

TEST(AdLists, PictureListIsBounded)
{
    QString text;
    for (int n = 1; n <= 25; ++n)
        text += QStringLiteral("ad%1.image=http://i/%1.jpg\r\nad%1.text=\r\nad%1.url=\r\nad%1.staytime=1\r\n").arg(n);
    const TArrImgAdRec list = ParseImgAdList(text);
    ASSERT_EQ(list.size(), kAdMaxCount);
    EXPECT_EQ(list.last().file, QStringLiteral("~ad20.jpg"));
}

TEST(AdLists, CacheNamesOnlyStoredPictures)
{
    const TArrImgAdRec list = ParseImgAdList(
        QStringLiteral("ad1.image=http://i/A.jpg\r\nad1.text=一\r\nad1.url=http://a.test/\r\nad1.staytime=5\r\n"
                       "ad2.image=\r\nad2.text=\r\nad2.url=\r\nad2.staytime=\r\n"
                       "ad3.image=https://i/c.jpg\r\nad3.text=三\r\nad3.url=u3\r\nad3.staytime=x\r\n"));
    const QString cache = ImgAdCacheText(list);
    EXPECT_EQ(cache, QStringLiteral("ad1.image=~ad1.jpg\r\nad1.text=一\r\nad1.url=http://a.test/\r\nad1.staytime=5\r\n"
                                    "ad2.image=~ad3.jpg\r\nad2.text=三\r\nad2.url=u3\r\nad2.staytime=2\r\n"));

    // Read back, every advert names its stored picture and nothing is to be downloaded.
    const TArrImgAdRec back = ParseImgAdList(cache);
    ASSERT_EQ(back.size(), 2);
    for (qsizetype i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(IsPictureAddress(back[i].image));
        EXPECT_EQ(back[i].file, list[i].file);
        EXPECT_EQ(back[i].text, list[i].text);
        EXPECT_EQ(back[i].url, list[i].url);
        EXPECT_EQ(back[i].staytime, list[i].staytime);
    }
    EXPECT_EQ(ImgAdCacheText(back), cache);
    EXPECT_TRUE(ImgAdCacheText({}).isEmpty());
}

TEST(AdLists, RotationStartsWithTheSecondAdvertAndStaysItsTime)
{
    TArrImgAdRec list(3);
    for (int i = 0; i < 3; ++i) {
        list[i].file = QStringLiteral("f%1").arg(i);
        list[i].staytime = i; // 0, 1 and 2 seconds
    }
    struct Case {
        const char *name;
        QSet<QString> missing; // pictures that do not load
        int entries;
        QString shown; // per tick: the file shown, "-" for no change
    } cases[] = {
        {"three adverts", {}, 3, QStringLiteral("f1 - f2 - - f0 f1 - f2")},
        {"a missing picture is passed over", {QStringLiteral("f2")}, 3, QStringLiteral("f1 - - f0 f1 - - f0")},
        {"one advert", {}, 1, QStringLiteral("f0 f0 f0")},
        {"nothing loads", {QStringLiteral("f0"), QStringLiteral("f1"), QStringLiteral("f2")}, 3, QStringLiteral("- - - -")},
        {"empty list", {}, 0, QStringLiteral("- - -")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TArrImgAdRec ads = list.first(c.entries);
        TImgAdRotation rotation;
        QStringList shown;
        for (qsizetype tick = 0; tick < c.shown.split(u' ').size(); ++tick) {
            const TImgAdRec *ad = rotation.Tick(ads, [&](const TImgAdRec &a) { return !c.missing.contains(a.file); });
            shown << (ad ? ad->file : QStringLiteral("-"));
        }
        EXPECT_EQ(shown.join(u' '), c.shown);
    }
}

TEST(AdLists, ClickOpensOnlyWebLinks)
{
    struct Case {
        QString url;
        qsizetype longerThan;
        bool opens;
    } cases[] = {
        {QStringLiteral("http://www.example.test/a"), 8, true},
        {QStringLiteral("HTTPS://www.example.test/"), 8, true},
        {QStringLiteral("http://a"), 8, false},  // 8 characters: the message line opens nothing
        {QStringLiteral("http://ab"), 8, true},
        {QStringLiteral("http://a"), 0, true},   // the picture advert has no length rule
        {QStringLiteral("file:///etc/passwd"), 0, false},
        {QStringLiteral("/usr/bin/xterm"), 0, false},
        {QStringLiteral("javascript:alert(1)"), 0, false},
        {QStringLiteral("www.example.test/page"), 0, false},
        {QStringLiteral("http://"), 0, false},
        {QString(), 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        EXPECT_EQ(AdLinkOpens(c.url, c.longerThan), c.opens);
    }
}
