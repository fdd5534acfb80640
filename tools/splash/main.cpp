// vqm_splash_picture OUT.jpg: the splash picture of the program, its name and version on a draw of
// seven balls and the special ball. Run with QT_QPA_PLATFORM=offscreen where there is no display.

#include "ProductInfo.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

QFont Font(int pixels, int weight)
{
    QFont f;
    f.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("SimHei")});
    f.setPixelSize(pixels);
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A lottery ball with its number, lit from the upper left.
void Ball(QPainter &p, QPointF centre, qreal radius, const QColor &colour, const QString &number)
{
    QRadialGradient shade(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.25);
    shade.setColorAt(0.0, colour.lighter(175));
    shade.setColorAt(0.55, colour);
    shade.setColorAt(1.0, colour.darker(160));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(centre + QPointF(2, 3), radius, radius);
    p.setBrush(shade);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius * 0.58, radius * 0.58);
    p.setPen(colour.darker(150));
    p.setFont(Font(int(radius * 0.78), QFont::Bold));
    p.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter, number);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vqm_splash_picture OUT.jpg\n");
        return 2;
    }
    const QSize size(510, 262);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // A deep red ground, darker below, with a lighter band behind the title.
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0.0, QColor(0xb3, 0x12, 0x1f));
    ground.setColorAt(1.0, QColor(0x5c, 0x06, 0x10));
    p.fillRect(image.rect(), ground);
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0.0, QColor(255, 255, 255, 0));
    band.setColorAt(0.5, QColor(255, 255, 255, 38));
    band.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, 22, size.width(), 96), band);
    // Thin gold rules above and below the content.
    const QColor gold(0xf6, 0xc3, 0x4a);
    p.setPen(QPen(gold, 2));
    p.drawLine(24, 14, size.width() - 24, 14);
    p.drawLine(24, size.height() - 14, size.width() - 24, size.height() - 14);

    // The name, with a soft shadow.
    const QString title = ProductInfo::Title();
    const QRectF titleBox(0, 30, size.width(), 62);
    p.setFont(Font(46, QFont::Black));
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(titleBox.translated(2, 3), Qt::AlignCenter, title);
    p.setPen(QColor(0xff, 0xf3, 0xd6));
    p.drawText(titleBox, Qt::AlignCenter, title);

    // The edition and the version.
    p.setFont(Font(17, QFont::DemiBold));
    p.setPen(gold);
    p.drawText(QRectF(0, 94, size.width(), 26), Qt::AlignCenter,
               QStringLiteral("七乐彩版  ·  V") + ProductInfo::Version());

    // A draw: seven red balls and the blue special one.
    const QStringList numbers = {"03", "07", "12", "16", "21", "25", "29"};
    const qreal radius = 21;
    const qreal step = 50;
    const qreal left = (size.width() - (7 * step + 18)) / 2 + radius;
    for (int i = 0; i < numbers.size(); ++i)
        Ball(p, QPointF(left + i * step, 163), radius, QColor(0xd8, 0x1e, 0x2c), numbers.at(i));
    p.setPen(QPen(QColor(255, 255, 255, 160), 2));
    const qreal plusX = left + 7 * step - step / 2 + 2;
    p.drawLine(QPointF(plusX - 5, 163), QPointF(plusX + 5, 163));
    p.drawLine(QPointF(plusX, 158), QPointF(plusX, 168));
    Ball(p, QPointF(left + 7 * step + 8, 163), radius, QColor(0x1f, 0x5f, 0xc8), QStringLiteral("09"));

    // What it does, in a line.
    p.setFont(Font(14, QFont::Normal));
    p.setPen(QColor(0xff, 0xe4, 0xe4));
    p.drawText(QRectF(0, 204, size.width(), 24), Qt::AlignCenter,
               QStringLiteral("投注  ·  缩水  ·  容错过滤  ·  开奖校验  ·  打印"));
    p.setFont(Font(12, QFont::Normal));
    p.setPen(QColor(255, 255, 255, 150));
    p.drawText(QRectF(0, 226, size.width() - 28, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("正在启动，请稍候…"));
    p.end();

    if (!image.save(QString::fromLocal8Bit(argv[1]), "JPEG", 92)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
