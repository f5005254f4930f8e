// The text form of a value vector that is the value of a Vector keyword: a header naming its payment mode
// and quantization by special texts, then one run of equal values over consecutive periods per line (start
// date, end date when it differs, value, code when not 0), each line but the last ending in space, TAB, '\':
//   [ <mode>, <quantization> ]
//    ( 01/01/2020 - 01/01/2021 ) 5.000
//    ( 01/01/2022 ) 7.000  <code name>
// Used by the DIDU text files and the typed keyword access, and by the tools that read and write such texts.
#pragma once

#include "Vector.h"
#include "win32.h"

// What the text form needs of the keyword a vector belongs to: the store's special texts and default-vector
// settings, and the keyword's enumeration in its bank. The keyword store implements it for (bank, keyword).
class PLN_EXPORT VectorTextKeyword {
 public:
  virtual ~VectorTextKeyword();
  // Special text 1 ... 29; null when the store has none.
  virtual LPCSTR SpecialText(INT number) const = 0;
  // The number of a special text (or of a text that begins with a number other than 0); 0 when none.
  virtual INT SpecialTextToIndex(LPCSTR text) const = 0;
  // The enumeration name of a code, null when the keyword has none; the value of a name or number.
  virtual LPCSTR EnumValueToText(INT value) const = 0;
  virtual INT EnumTextToValue(LPCSTR text) const = 0;
  // The store's forced vector length (0 = none).
  virtual INT ForcedVectorLength() const = 0;
  // A default vector of the store: kind 1 plain, 255 constant; code 32767 means no code.
  virtual HVector MakeDefaultVector(LONG day, INT code, INT kind, double value, INT lengthHint) const = 0;
};

// The library-wide numbered-form setting (off by default): special texts are written as their numbers and
// enumerated values as numbers. Gives the previous setting.
PLN_EXPORT BOOL DIDU_SetNumberedForm(BOOL on);
PLN_EXPORT BOOL DIDU_NumberedForm();

// The text of a vector, newly allocated (free it with std::free); null for no vector ("Invalid vector handle").
PLN_EXPORT LPSTR DIDU_VectorToText(const VectorTextKeyword& keyword, HVector vector);
// A new vector read from its text (the caller owns it); null for no text or an empty one.
PLN_EXPORT HVector DIDU_TextToVector(LPCSTR text, const VectorTextKeyword& keyword);
