/*
 * Converts between gzip and plain bytes in memory with zlib. Gunzip inflates through a fixed
 * chunk, appends to the output under a size cap and carries on through joined members; Gzip
 * compresses in a single call.
 */
#include "engine/net/gzip.h"

#include <zlib.h>

#include <algorithm>

namespace engine {

bool IsGzip(std::span<const uint8_t> data) { return data.size() >= 2 && data[0] == 0x1f && data[1] == 0x8b; }

std::optional<std::vector<uint8_t>> Gunzip(std::span<const uint8_t> data, size_t maxOutput, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::vector<uint8_t>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!IsGzip(data)) return fail("not gzip data");
  z_stream zs{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
  // format.
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return fail("cannot start the gzip decoder");
  std::vector<uint8_t> out;
  uint8_t chunk[64 * 1024];
  size_t pos = 0;
  int rc = Z_OK;
  while (pos < data.size()) {
    // avail_in is a 32-bit count on common platforms, so larger input is fed in steps of at most 1
    // GiB.
    size_t take = std::min<size_t>(data.size() - pos, 1u << 30);
    zs.next_in = const_cast<Bytef*>(data.data() + pos);
    zs.avail_in = static_cast<uInt>(take);
    do {
      zs.next_out = chunk;
      zs.avail_out = sizeof chunk;
      rc = inflate(&zs, Z_NO_FLUSH);
      if (rc != Z_OK && rc != Z_STREAM_END) {
        inflateEnd(&zs);
        return fail(rc == Z_BUF_ERROR ? "gzip data is cut off" : "gzip data is damaged");
      }
      size_t got = sizeof chunk - zs.avail_out;
      // Tested before the append, so `out` never grows past maxOutput, counted over all members
      // together.
      if (out.size() + got > maxOutput) {
        inflateEnd(&zs);
        return fail("inflated size exceeds " + std::to_string(maxOutput) + " bytes");
      }
      out.insert(out.end(), chunk, chunk + got);
    } while (zs.avail_out == 0 && rc != Z_STREAM_END);
    // avail_in is what zlib left unread, so after a member ends pos stands on the first byte
    // behind it.
    pos += take - zs.avail_in;
    if (rc == Z_STREAM_END) {
      // Another member may follow; anything that is not gzip after the first member is ignored.
      if (pos < data.size() && IsGzip(data.subspan(pos))) {
        inflateReset(&zs);
        continue;
      }
      break;
    }
    if (zs.avail_in == 0 && pos >= data.size()) break;
  }
  inflateEnd(&zs);
  // The input ran out before a member reached its end marker.
  if (rc != Z_STREAM_END) return fail("gzip data is cut off");
  return out;
}

std::vector<uint8_t> Gzip(std::span<const uint8_t> data) {
  z_stream zs{};
  deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst-case size, which lets one Z_FINISH call complete; the buffer is
  // then cut to the bytes written.
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

}  // namespace engine
