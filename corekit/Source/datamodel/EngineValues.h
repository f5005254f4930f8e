// How the engine adaptor and the result tables hand an engine's answer for a symbol to a value object.
#pragma once

#include <string>

#include "BasicTypes.h"
#include "DSymTable.h"
#include "DataObject.h"
#include "Values.h"

namespace pln {

// The code type that has no word in the basic types but is answered like the other codes.
inline constexpr int kTcEngineCode = 120;

inline bool IsEngineCodeType(int code) { return code == kTcCodeCombo || code == kTcTypeCode || code == kTcEngineCode; }

// A code goes to a text target as the description of the symbol's code set (false when the set has none for
// it, the target left alone), and to any other target as an int.
inline bool PutEngineCode(DSym* sym, int code, DDataObject& target) {
  if (target.Style() != 1) return target.Put(code);
  DTypeCode value(sym->GetTypeCodes(), code);
  std::string text;
  if (!value.Get(text)) return false;
  return target.Put(text.c_str());
}

}  // namespace pln
