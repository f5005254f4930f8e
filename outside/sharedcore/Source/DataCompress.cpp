/*
 * Packs a block with zlib's deflate when that makes it shorter, and otherwise copies it as it is.
 * The type goes in as the wish and comes out as the method used, which UnCompress needs again
 * together with both lengths. Blocks handed back come from new[], so the caller frees them with
 * delete[].
 */
#include "sharedcore/DataCompress.h"

#include <zlib.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

// Deflate never expands more than about 1032 to 1; a longer plain length cannot be genuine.
constexpr long long kMaxDeflateRatio = 1032;

// Allocates at least one byte, so an empty block still gives a non-null pointer and null means
// only that memory ran out.
char* copyOf(const char* bytes, LONG length) {
  char* out = new (std::nothrow) char[length > 0 ? length : 1];
  if (out && length > 0) std::memcpy(out, bytes, static_cast<size_t>(length));
  return out;
}

}  // namespace

bool CDataCompress::Compress(LONG length, const char* bytes, LONG* storedLength, char** stored,
                             ECompressionType* type) {
  if (!storedLength || !stored || !type) return false;
  *storedLength = 0;
  *stored = nullptr;
  if (length < 0 || (length > 0 && !bytes)) return false;

  if (*type != eCompressNone && length > 0) {
    // Kept per thread and only ever grown, so repeated calls reuse the worst-case buffer.
    thread_local std::vector<Bytef> scratch;
    uLongf packed = compressBound(static_cast<uLong>(length));
    try {
      if (scratch.size() < packed) scratch.resize(packed);
    } catch (const std::bad_alloc&) {
      return false;
    }
    if (compress2(scratch.data(), &packed, reinterpret_cast<const Bytef*>(bytes), static_cast<uLong>(length),
                  Z_DEFAULT_COMPRESSION) == Z_OK &&
        packed < static_cast<uLongf>(length)) {
      char* out = copyOf(reinterpret_cast<const char*>(scratch.data()), static_cast<LONG>(packed));
      if (!out) return false;
      *stored = out;
      *storedLength = static_cast<LONG>(packed);
      *type = eCompressDeflate;
      return true;
    }
  }
  char* out = copyOf(bytes, length);
  if (!out) return false;
  *stored = out;
  *storedLength = length;
  *type = eCompressNone;
  return true;
}

char* CDataCompress::UnCompress(LONG storedLength, LONG plainLength, const char* stored, ECompressionType type) {
  if (storedLength < 0 || plainLength < 0 || (storedLength > 0 && !stored)) return nullptr;
  if (type == eCompressNone) return storedLength == plainLength ? copyOf(stored, plainLength) : nullptr;
  if (type != eCompressDeflate || storedLength == 0) return nullptr;
  // Checked before allocating, in long long so that the product cannot overflow a LONG: 100 stored
  // bytes allow at most 103264 plain ones.
  if (plainLength > storedLength * kMaxDeflateRatio + 64) return nullptr;

  char* out = new (std::nothrow) char[plainLength > 0 ? plainLength : 1];
  if (!out) return nullptr;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    delete[] out;
    return nullptr;
  }
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored));
  z.avail_in = static_cast<uInt>(storedLength);
  z.next_out = reinterpret_cast<Bytef*>(out);
  z.avail_out = static_cast<uInt>(plainLength);
  int rc = inflate(&z, Z_FINISH);
  // The stream must end, fill the output exactly and use up the input; a wrong plain length or
  // trailing bytes fail here.
  bool whole = rc == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
  inflateEnd(&z);
  if (!whole) {
    delete[] out;
    return nullptr;
  }
  return out;
}
