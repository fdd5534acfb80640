#include "EscPosDecoder.h"

TDots DotsOfImage(const QImage &page, int width, int rows)
{
    TDots dots;
    dots.Width = width;
    dots.Height = (rows + 23) / 24 * 24;
    dots.Black.assign(size_t(dots.Width) * dots.Height, 0);
    for (int r = 0; r < rows && r < page.height(); ++r)
        for (int c = 0; c < width && c < page.width(); ++c) {
            const QRgb px = page.pixel(c, r);
            const int grey = (30 * qRed(px) + 59 * qGreen(px) + 11 * qBlue(px)) / 100;
            dots.Black[size_t(r) * width + c] = grey < 127 ? 1 : 0;
        }
    return dots;
}

namespace {

struct TReader
{
    const QByteArray &Bytes;
    qsizetype Pos = 0;

    bool AtEnd() const { return Pos >= Bytes.size(); }
    bool Next(const QByteArray &expected)
    {
        if (Bytes.mid(Pos, expected.size()) != expected)
            return false;
        Pos += expected.size();
        return true;
    }
    unsigned char Byte(qsizetype at) const { return static_cast<unsigned char>(Bytes[at]); }
};

const QByteArray Init("\x1B\x40\x0A\x1B\x33\x18", 6);
const QByteArray BandStart("\x1B\x2A\x21", 3);
const QByteArray BandBreak("\x0D\x0A", 2);
const QByteArray Trailer("\x1B\x33\x1E\x0A", 4);
const QByteArray FeedCut("\x1D\x56\x42\x0A", 4);
const QByteArray FullCut("\x1D\x56\x30", 3);

} // namespace

TEscPosStream DecodeEscPos(const QByteArray &bytes)
{
    TEscPosStream out;
    TReader in{bytes};
    while (!in.AtEnd()) {
        if (in.Next(FeedCut)) {
            out.Items.append(TEscPosItem{TEscPosItem::FeedCut, {}});
            continue;
        }
        if (in.Next(FullCut)) {
            out.Items.append(TEscPosItem{TEscPosItem::FullCut, {}});
            continue;
        }
        if (!in.Next(Init)) {
            out.Error = QStringLiteral("unknown bytes at %1").arg(in.Pos);
            return out;
        }
        TDots dots;
        for (;;) {
            if (in.Next(Trailer))
                break;
            if (dots.Height > 0 && !in.Next(BandBreak)) {
                out.Error = QStringLiteral("band without CR LF at %1").arg(in.Pos);
                return out;
            }
            if (!in.Next(BandStart) || in.Pos + 2 > bytes.size()) {
                out.Error = QStringLiteral("bad band at %1").arg(in.Pos);
                return out;
            }
            const int width = in.Byte(in.Pos) | (in.Byte(in.Pos + 1) << 8);
            in.Pos += 2;
            if ((dots.Height > 0 && width != dots.Width) || in.Pos + 3 * width > bytes.size()) {
                out.Error = QStringLiteral("bad band width at %1").arg(in.Pos);
                return out;
            }
            dots.Width = width;
            const int top = dots.Height;
            dots.Height += 24;
            dots.Black.resize(size_t(dots.Width) * dots.Height, 0);
            for (int c = 0; c < width; ++c)
                for (int k = 0; k < 3; ++k) {
                    const unsigned char b = in.Byte(in.Pos + 3 * c + k);
                    for (int i = 0; i < 8; ++i)
                        if (b & (0x80 >> i))
                            dots.Black[size_t(top + k * 8 + i) * width + c] = 1;
                }
            in.Pos += 3 * width;
        }
        out.Items.append(TEscPosItem{TEscPosItem::Page, std::move(dots)});
    }
    return out;
}
