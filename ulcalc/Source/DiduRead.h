// Reads of the calculation's keyword store that a missing instance answers quietly: the engine decides what a
// missing instance or field means, so it asks the store only about instances that exist.
#pragma once

#include <cstring>

#include "Didu.h"
#include "Vector.h"

namespace NUL {

// The instance at a position (from 1), or null when the subclass has no such instance.
inline HSCINSTANCE InstanceAt(HDIDU store, INT sc, INT position) {
  if (!store || position < 1 || position > SERFPEEK_NumSubClasses(store, sc)) return nullptr;
  return SERFIO_OrdinaltoSCInstance(store, sc, position);
}

inline INT IntOf(HSCINSTANCE i, INT kw) { return i ? SERFIO_GetInteger(i, kw) : 0; }
inline INT BoolOf(HSCINSTANCE i, INT kw) { return i && SERFIO_GetBoolType(i, kw) ? 1 : 0; }
inline LONG DateOf(HSCINSTANCE i, INT kw) { return i ? SERFIO_GetJulian(i, kw) : DIDU_NODATE; }
inline double RealOf(HSCINSTANCE i, INT kw) {
  double v = 0.0;
  if (i) SERFIO_GetRealNum(i, kw, &v);
  return v;
}
inline HVector VectorOf(HSCINSTANCE i, INT kw) { return i ? SERFIO_GetVector(i, kw) : nullptr; }

// The text of a field, cut to size - 1 characters. With `whole`, a longer text gives the empty text instead.
inline void TextOf(HSCINSTANCE i, INT kw, char* out, size_t size, bool whole = false) {
  out[0] = '\0';
  if (!i) return;
  LPSTR text = SERFIO_GetString(i, kw);
  if (!text) return;
  const size_t n = std::strlen(text);
  if (!whole || n < size) {
    const size_t kept = n < size ? n : size - 1;
    std::memcpy(out, text, kept);
    out[kept] = '\0';
  }
  SERFIO_FreeString(i, text);
}

// A vector with more than one stored value.
inline bool Several(HVector v) { return v && VecLLGetPhyCountUsed(v) > 1; }
// The value of policy year y (from 1) of a vector dated from the policy date.
inline double YearValue(HVector v, LONG policyDate, INT year) { return v ? VecGetValP(v, policyDate, 1, year - 1) : 0.0; }

}  // namespace NUL
