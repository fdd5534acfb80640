#pragma once
// A small one-colour picture as the bytes of a file in Format ("JPEG", "PNG"), for tests that
// store, serve or show pictures. Needs Qt GUI.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

inline QByteArray PictureBytes(const char *format, const QColor &color = Qt::red, int width = 40, int height = 30)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
