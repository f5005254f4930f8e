// The process-wide cache of report images: the bitmap files of the run path's container "images.dat", by file
// name (the last path element, upper-cased), handed out as packed DIBs (header, colour table, bits).
#pragma once

#include <string>

#include "CCache.h"
#include "owl/win/wingdi.h"

class PLN_EXPORT CDIBCache : public CCache {
 public:
  explicit CDIBCache(std::string container);
  ~CDIBCache() override;

  // Makes the instance over folder + "\images.dat" (an earlier instance is not deleted).
  static void Init(std::string folder);
  static CDIBCache* GetInstance();
  // Replaces the instance (tools and tests); the caller keeps ownership. Null: none.
  static void SetInstance(CCache* cache);

  // The packed DIB of the named bitmap file: the block less its 14-byte file header. Null when the container
  // lacks it or when the block is no whole bitmap (its header, colour table or bits would run past it).
  const BITMAPINFO* GetDIB(const std::string& name);
  // The byte count of the packed DIB GetDIB gave (0 for none).
  size_t GetDIBSize(const std::string& name);

  static CDIBCache* psingleton;
};

// Where the pixel bits of a packed DIB start: after the header and its colour table (a core header's entries
// take 3 bytes, the others' 4; biClrUsed counts when the header holds it and it is not 0; none at 24 bits and
// up unless biClrUsed says so).
PLN_EXPORT const BYTE* DibBits(const BITMAPINFOHEADER* dib);
// The byte offset DibBits gives, from the header's first byte.
PLN_EXPORT size_t DibBitsOffset(const BITMAPINFOHEADER* dib);

// A packed DIB checked against its size: the header is whole and known, and the colour table and the rows of
// bits that the header describes lie inside size bytes, with a width and height below 65536. Width, height
// and bit count of an accepted DIB come back through the pointers given.
PLN_EXPORT bool CheckPackedDib(const BYTE* dib, size_t size, int* width = nullptr, int* height = nullptr,
                               int* bitCount = nullptr);
