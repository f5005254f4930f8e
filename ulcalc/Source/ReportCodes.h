// The report symbol codes that the result cursor renders, and where each value lives in the calculation's
// keyword store: the current result record (subclass 5), the summary instance (258/1) or the proposal record of
// the input (256/1). Codes not listed render as "none" of their kind.
#pragma once

#include <cstdint>
#include <span>

#include "CodeTables.h"

namespace NUL {

enum class Source : uint8_t { Record, Summary, Input };

// A run of codes first ... last that maps in order onto fields field ... field + (last - first).
using CodeRun = pln::CodeRun<Source>;

// Vectors: the stored field, or its shown-years form whenever the form is in use.
enum class Form : uint8_t { Stored, Shown };
struct VectorCode {
  int32_t first, last;
  Source source;
  int32_t field;
  Form form;
};

// Fund slots of the summary instance (kind in 213 + 3i, vector A in 214 + 3i, vector B in 215 + 3i).
enum class SlotKind : uint8_t { Guaranteed, Index, Managed };  // kind 1; kinds 9 and above; kinds 2 to 8
enum class SlotVector : uint8_t { A, B };
struct SlotVectorCode {
  int32_t code;
  SlotKind kind;
  uint8_t which;  // 1 = first slot of the kind, 2 = second, 3 = third
  SlotVector vector;
  Form form;
};

// Booleans read from a field, and booleans that test the summary's fund slots or issue charges.
enum class Test : uint8_t {
  Field,         // the boolean field itself
  RealPositive,  // real field > 0
  AnyRealPositive,
  AllIndexSlots,   // every used slot of 0 ... 3 has kind >= 9 (true when none is used)
  SomeGuaranteed,  // some slot of 0 ... 3 has kind 1
  SomeFixed,       // some slot of 0 ... 3 has a kind 1 to 8
  IndexAtLeast,    // at least n slots of 0 ... 3 have kind >= 9
  ManagedAtLeast,  // at least n slots of 0 ... 3 have a kind 2 to 8
};
struct BooleanCode {
  int32_t code;
  Test test;
  Source source;
  int32_t field;    // Field, RealPositive; the count for the slot counts
  int32_t more[3];  // further real fields of AnyRealPositive (0 = none)
};

// Made vectors: new 120-entry year vectors the cursor builds.
enum class Made : uint8_t { LastTrialAmount, AttainedAge, FirstYearMaximum };
struct MadeCode {
  int32_t code;
  Made made;
  Form form;
};

// One entry of a summary vector as a real: codes first ... last give entries 0 ... last - first of the field.
struct VectorEntryCode {
  int32_t first, last, field;
};

std::span<const BooleanCode> BooleanCodes();
std::span<const CodeRun> IntegerCodes();
std::span<const CodeRun> DateCodes();
std::span<const CodeRun> RealCodes();
std::span<const VectorEntryCode> VectorEntryCodes();
std::span<const VectorCode> VectorCodes();
std::span<const SlotVectorCode> SlotVectorCodes();
std::span<const MadeCode> MadeCodes();

// Codes 8 and 25: the at-surrender value when the last calculation allowed negative values (summary 407 with
// input flag 397, else 408); otherwise record fields 102 and 194.
constexpr int32_t kSurrenderValueCode = 8;
constexpr int32_t kCashValueCode = 25;

// The lookups (each table is sorted by code; null when the code is not in it).
const BooleanCode* FindBoolean(int32_t code);
const CodeRun* FindRun(std::span<const CodeRun> runs, int32_t code);
const VectorEntryCode* FindVectorEntry(int32_t code);
const VectorCode* FindVector(int32_t code);
const SlotVectorCode* FindSlotVector(int32_t code);
const MadeCode* FindMade(int32_t code);

}  // namespace NUL
