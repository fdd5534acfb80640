#pragma once
// Inflating zlib-family data: gzip and deflate bodies of HTTP replies, compressed settings values.

#include <QByteArray>

namespace ZlibStream {

enum class Format {
    Gzip, // RFC 1952
    Zlib, // RFC 1950, what HTTP calls "deflate"
    Raw,  // RFC 1951 without a wrapper, what some servers send as "deflate"
};

// The most one inflation gives unless its caller says otherwise: far above any draw file, update
// or settings value, far below what a small compressed body can be made to expand to.
constexpr qint64 kDefaultLimit = qint64(64) << 20;

enum class Result {
    Done,
    Damaged,  // not a complete stream of that format
    TooLarge, // would give more than the limit
};

// Inflates the whole stream into Out, never more than Limit bytes; Out is emptied unless Done.
Result Inflate(const QByteArray &in, Format format, QByteArray &out, qint64 limit = kDefaultLimit);

} // namespace ZlibStream
