#pragma once
// Inflating zlib-family data: gzip and deflate bodies of HTTP replies.

#include <QByteArray>

namespace ZlibStream {

enum class Format {
    Gzip, // RFC 1952
    Zlib, // RFC 1950, what HTTP calls "deflate"
    Raw,  // RFC 1951 without a wrapper, what some servers send as "deflate"
};

// Inflates the whole stream. False (and Out emptied) when the data is not a complete stream of
// that format.
bool Inflate(const QByteArray &in, Format format, QByteArray &out);

} // namespace ZlibStream
