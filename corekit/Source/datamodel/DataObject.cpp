/*
 * Supplies the default behaviour of a data object that holds nothing: typed transfers fail, the
 * size is one cell of zero bytes, and Reset, Finish and Valid succeed. A few defaults are built on
 * the others, so a class that supplies the basic calls gets them as well: text goes through the
 * character calls, vectors through the double calls, and the clip buffer calls through Request and
 * Poke.
 */
#include "DataObject.h"

#include <cstdlib>
#include <cstring>

#include "TJulian.h"
#include "Vector.h"

DDataObject::~DDataObject() = default;

bool DDataObject::Dimension(unsigned, unsigned) { return false; }
bool DDataObject::CutNow(HWND) { return false; }

// Returns a malloc copy that the caller must release with free, or null when there is no data or
// no memory. The argument has no effect.
void* DDataObject::CloneData(unsigned) {
  const void* data = SeeData();
  const unsigned n = GetBytesUsed();
  if (!data || !n) return nullptr;
  void* copy = std::malloc(n);
  if (copy) std::memcpy(copy, data, n);
  return copy;
}

// Hands out a copy, so the object's own data stays where it is.
void* DDataObject::TakeData() { return CloneData(0); }
void* DDataObject::SeeData() { return nullptr; }
int DDataObject::GetVarType() { return 1; }

namespace {
// Periods a vector passes through the scalar operations.
constexpr int kScalarVectorPeriods = 100;
}  // namespace

// Reads one double per cell into consecutive periods and relies on Get moving on by itself. The
// count is rows times columns, capped at 100: 3 by 4 gives 12 periods, 30 by 12 gives 100. A
// failing Get ends the loop, with the earlier periods already set.
bool DDataObject::GetVector(HVector& vector) {
  if (!vector) return false;
  const unsigned cells = GetRowCount() * GetColCount();
  if (cells == 0) return false;
  const int n = cells < static_cast<unsigned>(kScalarVectorPeriods) ? static_cast<int>(cells) : kScalarVectorPeriods;
  HVector v = vector;
  const LONG base = VecGetBaseDate(v);
  for (int i = 0; i < n; ++i) {
    double value;
    if (!Get(value)) return false;
    VecSetValP(v, base, 1, i, value, 0);
  }
  return true;
}

// Puts 100 periods whatever the row and column counts are, unlike GetVector; the result reports
// only that there was a vector.
bool DDataObject::PutVector(HVector vector) {
  if (!vector) return false;
  HVector v = vector;
  const LONG base = VecGetBaseDate(v);
  for (int i = 0; i < kScalarVectorPeriods; ++i) Put(VecGetValP(v, base, 1, i));
  return true;
}

bool DDataObject::PutBlankRow() { return false; }
bool DDataObject::PutColumnDelimiter() { return false; }
bool DDataObject::PutRowSeparator() { return false; }
bool DDataObject::SkipToNextColumn() { return false; }
bool DDataObject::SkipToNextRow() { return false; }
bool DDataObject::Reset() { return true; }
bool DDataObject::Finish() { return true; }
bool DDataObject::Valid() { return true; }
bool DDataObject::GetBlob(void*, unsigned) { return false; }
bool DDataObject::PutBlob(const void*, unsigned) { return false; }

bool DDataObject::Get(DDataManager*&) { return false; }

// The text is limited by the scratch buffer to 254 characters and a terminator; on failure the
// caller's string is left as it was.
bool DDataObject::Get(std::string& text) {
  char scratch[255];
  if (!Get(scratch, sizeof scratch)) return false;
  text.assign(scratch);
  return true;
}

bool DDataObject::Get(TJulian&) { return false; }
bool DDataObject::Get(double&) { return false; }
bool DDataObject::Get(long&) { return false; }
bool DDataObject::Get(int&) { return false; }
bool DDataObject::Get(char&) { return false; }
bool DDataObject::Get(char*, unsigned) { return false; }
bool DDataObject::Put(DDataManager*) { return false; }
bool DDataObject::Put(std::string& text) { return Put(text.c_str()); }
bool DDataObject::Put(TJulian) { return false; }
bool DDataObject::Put(double) { return false; }
bool DDataObject::Put(long) { return false; }
bool DDataObject::Put(int) { return false; }
bool DDataObject::Put(char) { return false; }
bool DDataObject::Put(const char*) { return false; }
bool DDataObject::Poke(DDataObject&) { return true; }
bool DDataObject::Request(DDataObject&) { return true; }
// The direction is seen from the buffer: filling it is a Request made to this object, and reading
// from it is a Poke into this object.
bool DDataObject::PutInClipBuffer(DDataObject& buffer) { return Request(buffer); }
bool DDataObject::GetFromClipBuffer(DDataObject& buffer) { return Poke(buffer); }
unsigned DDataObject::GetRowCount() { return 1; }
unsigned DDataObject::GetColCount() { return 1; }
unsigned DDataObject::GetBytesUsed() { return 0; }
unsigned DDataObject::GetAttributes() { return 0; }
// Bit 0 is extend mode and bit 1 tabular mode, so attributes of 3 mean both.
bool DDataObject::GetExtendMode() { return (GetAttributes() & 1u) != 0; }
bool DDataObject::GetTabularMode() { return (GetAttributes() & 2u) != 0; }
bool DDataObject::SetExtendMode(bool) { return false; }
bool DDataObject::SetTabularMode(bool) { return false; }
UINT DDataObject::GetClipboardFormat() { return 0; }
int DDataObject::Style() { return 0; }
std::ostream& DDataObject::write(std::ostream& out) { return out; }
std::istream& DDataObject::read(std::istream& in) { return in; }
