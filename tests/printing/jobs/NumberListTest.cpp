#include "JobFixture.h"
#include "NumberListPrint.h"
#include "PrinterUtils.h"
#include "UsbPrinterPort.h"

#include <gtest/gtest.h>

namespace {

const QByteArray FeedAndCut("\x1D\x56\x42\x0A", 4);

// The thermal printer on a memory port, logging every text block the list writes.
class TBlockLogPrinter : public TXPrinterUsb
{
public:
    TBlockLogPrinter(bool is80mm, IUsbPrinterPort &port, QStringList &blocks) : TXPrinterUsb(is80mm, port), m_blocks(blocks)
    {
        PagePauseMs = 0;
    }
    bool PrintTextBlock(const QString &text, int align) override
    {
        m_blocks << text;
        return TXPrinterUsb::PrintTextBlock(text, align);
    }

private:
    QStringList &m_blocks;
};

struct TFooterSeen {
    int Page;
    bool Ink; // black dots where the footer line goes
};

// Sees each footer as it is drawn, before its page goes out.
class TWatchedList : public TQzPrtCode
{
public:
    TWatchedList(std::vector<TFooterSeen> &seen, int &linesDone) : m_seen(seen), m_linesDone(linesDone) {}
    // The job deletes its layout when it ends: what the test reads afterwards is kept here.
    ~TWatchedList() override { m_linesDone = LinesDone; }
    void BeginJob() override
    {
        TQzPrtCode::BeginJob();
        const auto footer = BackEnd()->PageEvent;
        BackEnd()->PageEvent = [this, footer](TCommPrint &printer) {
            const int page = PageNumber;
            footer(printer);
            m_seen.push_back({page, InkNearFoot(static_cast<TXPrinter &>(printer))});
        };
    }

private:
    static bool InkNearFoot(const TXPrinter &printer)
    {
        const QImage &page = printer.Page();
        for (int y = printer.PageHeight - 40; y < printer.PageHeight && y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    return true;
        return false;
    }
    std::vector<TFooterSeen> &m_seen;
    int &m_linesDone;
};

class NumberListTest : public ::testing::Test
{
protected:
    // Prints the lists as the number-list job does, on a roll of pageMM pages.
    void Print(const QStringList &singles, const QStringList &multiples, int pageMM, const QString &custom = QString())
    {
        const TPrinterBackEnds saved = TPrintType::BackEnds();
        TPrintType::BackEnds().Thermal = [this](bool is80) { return std::make_unique<TBlockLogPrinter>(is80, port, blocks); };
        TqzPrtCodeThread job(jobPort);
        job.BetPauseMs = 0;
        job.PrintSingleLines = !singles.isEmpty();
        job.SingleLast = int(singles.size());
        job.PrintMultipleLines = !multiples.isEmpty();
        job.MultipleLast = int(multiples.size());
        job.CreateLayout = [&, this] {
            auto code = std::make_unique<TWatchedList>(footers, linesDone);
            code->SetSingleBets(singles);
            code->SetMultipleBets(multiples);
            code->CustomText = custom;
            code->OpenPrinter(QString(), QString(), true, true);
            code->BackEnd()->SetPageLength(pageMM);
            return code;
        };
        job.Execute();
        TPrintType::BackEnds() = saved;
    }

    // The blocks written after the heading (to the next heading or the trailer).
    QStringList BlocksAfter(const QString &heading) const
    {
        QStringList after = blocks.mid(blocks.indexOf(heading) + 1);
        for (int i = 0; i < after.size(); ++i)
            if (after[i].contains(QStringLiteral("【")) || after[i].contains(QStringLiteral("打印结束")))
                return after.mid(0, i);
        return after;
    }

    TMemoryUsbPort port;
    QStringList blocks;
    QStringList log;
    TScriptedPort jobPort{log};
    int linesDone = -1; // lines of single bets the list completed
    std::vector<TFooterSeen> footers;
};

QStringList Bets(int count, const QString &text)
{
    QStringList bets;
    for (int i = 0; i < count; ++i)
        bets << text;
    return bets;
}

TEST_F(NumberListTest, HeaderTrailerAndAFooterOnEveryRollPage)
{
    Print(Bets(150, QStringLiteral("01,02,03,04,05,06")), Bets(3, QStringLiteral("01,02,03,04,05,06,07,08")), 60);
    EXPECT_EQ(log, QStringList{"finished"});
    ASSERT_GE(blocks.size(), 10);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(blocks[i], QString::fromUtf8(TQzPrtCode::HeaderLines[i]));
    EXPECT_EQ(blocks[5], QString());
    EXPECT_EQ(blocks[6], QStringLiteral("扫一扫添加澜岳客服为好友"));
    EXPECT_EQ(blocks[7], QString()) << "the custom text never saved leaves a small gap";
    EXPECT_TRUE(blocks[8].startsWith(QStringLiteral("\r\n打印时间:")));
    EXPECT_EQ(blocks[9], QStringLiteral("\r\n※※※ 投注结果 ※※※\r\n\r\n"));
    EXPECT_EQ(blocks.back(), QStringLiteral("\r\n※※※ 打印结束 ※※※\r\n"));

    // Several roll pages: each ends with its numbered footer, then goes out and is cut.
    ASSERT_GE(footers.size(), 3u);
    for (size_t i = 0; i < footers.size(); ++i) {
        EXPECT_EQ(footers[i].Page, int(i) + 1);
        EXPECT_TRUE(footers[i].Ink) << "page " << i + 1;
    }
    EXPECT_EQ(port.Bytes.count(FeedAndCut), qsizetype(footers.size()));
}

TEST_F(NumberListTest, GapsAfterEveryFifthLineOfSinglesAndEveryTenthMultiple)
{
    Print(Bets(60, QStringLiteral("01,02,03,04,05,06")), Bets(25, QStringLiteral("01,02,03,04,05,06,07,08")), 350,
          QStringLiteral("投注站地址"));
    EXPECT_TRUE(blocks.contains(QStringLiteral("投注站地址")));
    // Bets of 17 characters at size 9 on 80 mm paper share lines.
    EXPECT_GE(linesDone, 5);
    EXPECT_LT(linesDone, 40);
    EXPECT_EQ(BlocksAfter(QStringLiteral("【单式号码】")).count(QString()), linesDone / 5);
    EXPECT_EQ(BlocksAfter(QStringLiteral("\r\n【复式号码】")), (QStringList{QString(), QString()}));
}

TEST(WelcomePageTest, PrintsOnePageWithoutPicturesAndNothingWithoutAPrinter)
{
    MapPrinterFonts();
    TMemoryUsbPort port;
    PrintWelcomePage(true, port, QString());
    EXPECT_EQ(port.OpenCount, 1);
    EXPECT_EQ(port.Bytes.count(FeedAndCut), 1);
    EXPECT_GT(port.Bytes.size(), 1000);

    // With the pictures the page carries more ink.
    TMemoryUsbPort withPictures;
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QStringList asked;
    PrintWelcomePage(true, withPictures, QString(), [&](const QString &ident) {
        asked << ident;
        return picture;
    });
    EXPECT_EQ(asked, (QStringList{"logo.jpg", "kf.jpg", "dyh.jpg"}));
    EXPECT_NE(withPictures.Bytes, port.Bytes);

    TMemoryUsbPort absent;
    absent.Present = false;
    PrintWelcomePage(false, absent, QStringLiteral("/nonexistent/lp0"));
    EXPECT_TRUE(absent.Bytes.isEmpty());
}

} // namespace
