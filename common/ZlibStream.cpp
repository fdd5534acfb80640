#include "ZlibStream.h"

#include <zlib.h>

#include <algorithm>

namespace ZlibStream {

Result Inflate(const QByteArray &in, Format format, QByteArray &out, qint64 limit)
{
    out.clear();
    z_stream zs{};
    const int windowBits = format == Format::Gzip ? 16 + MAX_WBITS
                         : format == Format::Zlib ? MAX_WBITS
                                                  : -MAX_WBITS;
    if (inflateInit2(&zs, windowBits) != Z_OK)
        return Result::Damaged;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    zs.avail_in = static_cast<uInt>(in.size());

    // Inflated straight into Out, which grows by doubling up to one byte past the limit: that
    // byte, once written, tells a stream that is too large.
    qsizetype used = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (used == out.size()) {
            if (used > limit)
                break;
            out.resize(static_cast<qsizetype>(std::min<qint64>(std::max<qint64>(2 * qint64(used), 65536), limit + 1)));
        }
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + used);
        zs.avail_out = static_cast<uInt>(out.size() - used);
        rc = inflate(&zs, Z_NO_FLUSH);
        used = out.size() - zs.avail_out;
        // Input used up before the end of the stream: a cut body.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)
            rc = Z_DATA_ERROR;
    }
    inflateEnd(&zs);
    const bool tooLarge = used > limit;
    if (tooLarge || rc != Z_STREAM_END) {
        out = QByteArray();
        return tooLarge ? Result::TooLarge : Result::Damaged;
    }
    out.resize(used);
    return Result::Done;
}

} // namespace ZlibStream
