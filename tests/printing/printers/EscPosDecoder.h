#pragma once
// Reads the thermal printer's byte stream back: each raster page as its dots, and the cuts, in
// the order the printer would meet them. Anything else in the stream is a decoding error.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <vector>

struct TDots
{
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Black; // row after row, 1 for a black dot

    bool At(int c, int r) const { return Black[size_t(r) * Width + c] != 0; }
    bool operator==(const TDots &) const = default;
};

// The dots of the first rows of a page image by the printer's grey rule, padded with white rows
// to a whole number of 24-row bands.
TDots DotsOfImage(const QImage &page, int width, int rows);

struct TEscPosItem
{
    enum Kind { Page, FeedCut, FullCut } What;
    TDots Dots; // for Page
};

struct TEscPosStream
{
    QList<TEscPosItem> Items;
    QString Error; // empty when the whole stream was understood
};

TEscPosStream DecodeEscPos(const QByteArray &bytes);
