#include "ZlibStream.h"

#include <zlib.h>

namespace ZlibStream {

bool Inflate(const QByteArray &in, Format format, QByteArray &out)
{
    out.clear();
    z_stream zs{};
    const int windowBits = format == Format::Gzip ? 16 + MAX_WBITS
                         : format == Format::Zlib ? MAX_WBITS
                                                  : -MAX_WBITS;
    if (inflateInit2(&zs, windowBits) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    zs.avail_in = static_cast<uInt>(in.size());

    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef *>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_OK || rc == Z_STREAM_END)
            out.append(chunk, static_cast<qsizetype>(sizeof chunk - zs.avail_out));
        // Input used up before the end of the stream: a cut body.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)
            rc = Z_DATA_ERROR;
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace ZlibStream
