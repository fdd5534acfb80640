/*
 * Prints the bets as a numbered text list on the thermal roll, and prints a standalone test page
 * on a newly attached printer. BeginJob writes the header, the contact picture, the custom text
 * and the print time. It also resets the page and line counters and installs PrintPageFooter as
 * the back end's page event, so it must run before any item. PrintSingle and PrintMultiple each
 * print one numbered bet, and EndJob writes the trailer. Every job method returns quietly when
 * there is no back end.
 */
#include "NumberListPrint.h"

#include "qzPrinters.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>

#include <cmath>

// Our own product lines; the list carries no maker's telephone, messaging id or web address.
const char *const TQzPrtCode::HeaderLines[5] = {
    "   投注结果由《澜岳软件》提供打印",
    "   七乐彩投注助手",
    "   号码仅供参考，以投注站出票为准",
    "   电话:请咨询投注站",
    "   微信:请咨询投注站",
};

namespace {

// Passed as the alignment argument of PrintTextBlock; the header lines pass 0 instead.
constexpr int Centred = 2;

QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

void ClearBrush(TCommPrint &printer)
{
    if (printer.Canvas)
        printer.Canvas->setBrush(QBrush(Qt::white, Qt::NoBrush));
}

void Picture(TCommPrint &printer, const QImage &picture)
{
    if (!picture.isNull())
        printer.PrintGraphic(picture, 50);
}

// n is 1-based: with three bets, n=1 gives the first and n=0 or n=4 give an empty line.
QString BetOf(const QStringList &bets, int n)
{
    return n >= 1 && n <= bets.size() ? bets.at(n - 1) : QString();
}

} // namespace

void TQzPrtCode::BeginJob()
{
    TCommPrint *printer = BackEnd();
    if (!printer)
        return;
    ClearBrush(*printer);
    printer->SetFont(QStringLiteral("simsun"), 9);
    for (const char *line : HeaderLines)
        printer->PrintTextBlock(Utf8(line), 0);
    printer->PrintTextBlock(QString(), Centred);
    printer->PrintTextBlock(QStringLiteral("扫一扫添加澜岳客服为好友"), Centred);
    Picture(*printer, ContactPicture);
    // Reset before the footer handler is installed, so each job's first footer reads page 1.
    PageNumber = 1;
    LinesDone = 0;
    // The handler captures this, so this object must outlive any page event the back end raises.
    printer->PageEvent = [this](TCommPrint &p) { PrintPageFooter(p); };
    printer->PrintTextBlock(CustomText, Centred);
    printer->PrintTextBlock(QStringLiteral("\r\n打印时间:")
                                + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                            Centred);
    printer->PrintTextBlock(QStringLiteral("\r\n※※※ 投注结果 ※※※\r\n\r\n"), Centred);
}

bool TQzPrtCode::PrintSingle(int n, int)
{
    TCommPrint *printer = BackEnd();
    if (!printer)
        return true;
    printer->SetFont(QStringLiteral("Tahoma"), TextFontSize);
    // LinesDone counts only items the back end reports as printed, so the spacer comes after the
    // 5th, 10th… printed line, not after bet number 5.
    if (printer->PrintNumberedItem(n, BetOf(m_singleBets, n))) {
        ++LinesDone;
        if (LinesDone % 5 == 0)
            printer->PrintTextBlock(QString(), Centred);
    }
    return true;
}

bool TQzPrtCode::PrintMultiple(int n, int)
{
    TCommPrint *printer = BackEnd();
    if (!printer)
        return true;
    printer->SetFont(QStringLiteral("Tahoma"), TextFontSize);
    printer->PrintNumberedItem(n, BetOf(m_multipleBets, n));
    // Unlike singles, spacing follows the bet number itself: a blank line after n=10, 20… whether
    // or not the item printed.
    if (n % 10 == 0)
        printer->PrintTextBlock(QString(), Centred);
    return true;
}

void TQzPrtCode::PrintPageFooter(TCommPrint &printer)
{
    const QString text = QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" 第")
                         + QString::number(PageNumber) + QStringLiteral("页 ") + FooterContact(PageNumber);
    printer.SetFont(QStringLiteral("simsun"), 9);
    // The font is set first so the measured height matches the footer text. Example: PageHeight
    // 1000 dots and a text height of 20 put the line at 1000−30=970 dots, which is then converted
    // to millimetres.
    const int y = printer.PageHeight - static_cast<int>(std::nearbyint(1.5 * printer.TextHeight(text)));
    printer.DrawTextMM(text, 9, printer.DotsToMM(y), 0, 0);
    ++PageNumber;
    // Moves the cursor to the page bottom, marking this page as filled.
    printer.CurY = printer.PageHeight;
}

void TQzPrtCode::EndJob()
{
    TCommPrint *printer = BackEnd();
    if (!printer)
        return;
    ClearBrush(*printer);
    printer->SetFont(QStringLiteral("simsun"), 9);
    printer->PrintTextBlock(QStringLiteral("\r\n※※※ 打印结束 ※※※\r\n"), Centred);
}

void PrintWelcomePage(bool is80mm, IUsbPrinterPort &port, const QString &devicePath, const TPictureSource &pictures)
{
    // Without a picture source every picture is a null image, which Picture skips.
    const auto picture = [&pictures](const char *ident) { return pictures ? pictures(Utf8(ident)) : QImage(); };
    TXPrinterUsb printer(is80mm, port, devicePath);
    // Opening failure, whether reported by false or by EXPrinter, prints nothing; other exceptions
    // pass on.
    try {
        if (!printer.OpenPrinter(QString()))
            return;
    } catch (const EXPrinter &) {
        return;
    }
    printer.SetPageLength(350);
    printer.BeginDoc();
    printer.SetFont(QStringLiteral("simsun"), 15);
    printer.PrintTextBlock(QStringLiteral("恭喜!"), Centred);
    printer.SetFont(QStringLiteral("simsun"), 9);
    printer.PrintTextBlock(QStringLiteral("投注单打印库已经安装好，\r\n热敏票据打印机已经连接好，\r\n"
                                          "现在可以用它们打印投注单\r\n和投注号码了。"),
                           Centred);
    Picture(printer, picture("logo.jpg"));
    for (const char *line : {"非常感谢您选用澜岳产品", "使用过程如果有什么需要帮助的可以联系我们", "七乐彩投注助手：选号、过滤、统计、打印",
                             "电话、微信:请咨询投注站"})
        printer.PrintTextBlock(Utf8(line), Centred);
    printer.PrintTextBlock(QStringLiteral("请打开微信扫一扫加澜岳客服为好友"), Centred);
    Picture(printer, picture("kf.jpg"));
    printer.PrintTextBlock(QStringLiteral("也可扫一扫关注澜岳软件公众号"), Centred);
    printer.PrintTextBlock(QStringLiteral("了解澜岳软件更新信息"), Centred);
    Picture(printer, picture("dyh.jpg"));
    printer.SetFont(QStringLiteral("simsun"), 9);
    printer.PrintTextBlock(QStringLiteral("这是打印测试页的结尾。"), Centred);
    // The date in the system locale's short format.
    printer.PrintTextBlock(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat), Centred);
    printer.EndDoc();
}
