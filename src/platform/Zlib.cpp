/*
 * Packs and unpacks zlib streams held in memory, returning nothing on failure and never a partial
 * result.
 */
#include "platform/Zlib.h"

#include <zlib.h>

namespace platform::zlib {

std::optional<std::string> Compress(std::string_view data, int level) {
    // The bound covers the worst case, so one call suffices; compress2 then sets size to the bytes
    // really written.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                       static_cast<uLong>(data.size()), level);
    if (rc != Z_OK) return std::nullopt;
    out.resize(size);
    return out;
}

std::optional<std::string> Decompress(std::string_view data, std::size_t maxBytes) {
    z_stream s{};
    if (inflateInit(&s) != Z_OK) return std::nullopt;
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef*>(buffer);
        s.avail_out = sizeof buffer;
        rc = inflate(&s, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        // Checked before appending, so out never exceeds maxBytes. With a limit of 20000, a first
        // full buffer of 16384 passes and a second one (32768) is refused.
        if (out.size() + (sizeof buffer - s.avail_out) > maxBytes) {
            rc = Z_MEM_ERROR;  // expands past the limit: refused like a broken stream
            break;
        }
        out.append(buffer, sizeof buffer - s.avail_out);
        // A full buffer may mean that more output is waiting even with no input left, so only
        // spare room proves the stream was cut short.
        if (rc == Z_OK && s.avail_in == 0 && s.avail_out != 0) {
            rc = Z_BUF_ERROR;  // the input ended before the stream did
            break;
        }
    }
    inflateEnd(&s);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace platform::zlib
