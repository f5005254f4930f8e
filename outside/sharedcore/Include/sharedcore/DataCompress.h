// Compression of stored blocks.
//
// A block is kept with the number of its method beside it: 0 holds the bytes unchanged, 3 holds them in zlib's
// deflate format (with its header and Adler-32 check). Other numbers name no method and are refused.
#pragma once

#include "win32.h"

enum ECompressionType {
  eCompressNone = 0,     // stored as they are
  eCompressDeflate = 3,  // zlib deflate; the method callers ask for
};

class PLN_EXPORT CDataCompress {
 public:
  // Compresses length bytes. *type is the method asked for (callers ask for 3); afterwards it is the method
  // used: 3 when deflate makes the block shorter, else 0 (stored). *stored is a new block of *storedLength
  // bytes, released by the caller with delete[]. False, with *stored null and *storedLength 0, for a negative
  // length, null arguments or no memory.
  static bool Compress(LONG length, const char* bytes, LONG* storedLength, char** stored, ECompressionType* type);

  // The plainLength bytes a block of Compress held: a new block released by the caller with delete[]. Null
  // when the block is not whole and exactly plainLength bytes of the method named (corrupt, cut short, too
  // long, unknown method); nothing outside the two blocks is ever read or written.
  static char* UnCompress(LONG storedLength, LONG plainLength, const char* stored, ECompressionType type);
};
