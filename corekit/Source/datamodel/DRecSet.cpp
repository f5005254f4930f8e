/*
 * Moves a cursor over records known by id, with the current record's values in the fields
 * inherited from DRec. The state says what those fields mean: StateTop and StateBottom lie before
 * the first and after the last record, StateNew has an id whose record is not loaded or flushed
 * yet, and StateValid is a current record. Goto sets the id and calls Load; Skip, Seek and the
 * bulk transfers are all built on it. Moving gives up unsaved edits, so an edit must be flushed
 * before the cursor moves.
 */
#include "DRecSet.h"

#include <cstring>
#include <istream>
#include <ostream>

#include "ByteOrder.h"
#include "ClipBuffer.h"
#include "TextCompare.h"
#include "Values.h"

namespace {

// The buffer holds the binary encoding (its integers are 4 raw bytes), so its bytes can be checked and mended
// in place.
DBuffer* BinaryBytes(DDataObject& buffer) {
  GetDClipBufferFactory();
  const UINT format = buffer.GetClipboardFormat();
  // Format 0 is refused first, as it would otherwise match a format constant that is itself 0.
  if (format == 0 || (format != DClipBufferFactory::CF_DtBinary && format != DClipBufferFactory::CF_DtBlob))
    return nullptr;
  return dynamic_cast<DBuffer*>(&buffer);
}

}  // namespace

DRecSet::DRecSet(DSymTable* t, DDataManager* owner) : DRec(t, owner, -1) {}

bool DRecSet::Clear() {
  DRec::Clear();
  // Append relies on this: SetId leaves the record new and the Clear after it makes it valid.
  if (state == StateNew) state = StateValid;
  return true;
}

bool DRecSet::SetId(long id) {
  recordId = static_cast<int32_t>(id);
  state = StateNew;
  return true;
}

// Unlike SetId, keeps the state, so the current record is renumbered with its field values still
// in force.
bool DRecSet::AssignId(long id) {
  recordId = static_cast<int32_t>(id);
  return true;
}

// ---- Navigation

bool DRecSet::Rewind() {
  Clear();
  recordId = -1;
  state = StateTop;
  return true;
}

bool DRecSet::Unwind() {
  Clear();
  recordId = -1;
  state = StateBottom;
  return true;
}

bool DRecSet::Goto(long id) {
  // Comes before the test for the same id, so that going to the current record also drops its
  // unsaved edits.
  if (IsModified()) Abandon();
  if (id == recordId && state == StateValid) return true;
  if (ValidRecId(id)) {
    SetId(id);
    return Load();
  }
  // An id that is not valid leaves the cursor on no record, with id -1.
  SetId(-1);
  return false;
}

bool DRecSet::Skip(long n) {
  if (n >= 1) {
    if (state == StateValid && recordId == GetLastRecId()) {
      Unwind();
      return false;
    }
    return SkipFrom(state == StateTop ? GetFirstRecId() : GetNextRecId(), static_cast<unsigned long>(n), true);
  }
  if (state == StateValid && recordId == GetFirstRecId()) {
    Rewind();
    return false;
  }
  const long candidate = state == StateBottom ? GetLastRecId() : GetPrevRecId();
  if (n == 0) return false;
  // Unsigned subtraction turns -3 into 3 and also holds for the lowest long, whose negation would
  // overflow.
  return SkipFrom(candidate, 0ul - static_cast<unsigned long>(n), false);
}

// Steps from candidate until wanted records have loaded; ids that fail to load are passed over and
// not counted. With valid ids 1 to 5 where 3 does not load, one step on from 2 tries 3, then lands
// on 4. A failed Load leaves recordId at the candidate, and the next step starts from there.
bool DRecSet::SkipFrom(long candidate, unsigned long wanted, bool forward) {
  unsigned long counted = 0;
  bool first = true;
  long previous = 0;
  for (;;) {
    // -1 means there is no neighbour; the same candidate twice means the cursor did not move, and
    // the loop would never end.
    if (candidate == -1 || (!first && candidate == previous)) return false;
    if (Goto(candidate) && ++counted == wanted) return true;
    if (candidate == (forward ? GetLastRecId() : GetFirstRecId())) {
      if (forward)
        Unwind();
      else
        Rewind();
      return false;
    }
    first = false;
    previous = candidate;
    candidate = forward ? GetNextRecId() : GetPrevRecId();
  }
}

long DRecSet::CreateNewRecId() {
  const long last = GetLastRecId();
  // An empty set has a negative last id, and its first record gets id 0.
  return last < 0 ? 0 : last + 1;
}

long DRecSet::GetNextRecId() {
  if (Tof()) return GetFirstRecId();
  if (!Eof() && recordId != GetLastRecId() && ValidRecId(recordId)) return recordId + 1;
  return -1;
}

long DRecSet::GetPrevRecId() {
  if (Eof()) return GetLastRecId();
  if (!Tof() && recordId != GetFirstRecId() && ValidRecId(recordId)) return recordId - 1;
  return -1;
}

// Brings back the position, not the field values: a valid record is loaded again by Goto, and a
// new one gets only its id.
void DRecSet::Restore(int oldState, long oldId) {
  switch (oldState) {
    case StateValid:
      Goto(oldId);
      break;
    case StateNew:
      SetId(oldId);
      break;
    case StateTop:
      Rewind();
      break;
    case StateBottom:
      Unwind();
      break;
    default:
      recordId = -1;
      state = StateNone;
      break;
  }
}

bool DRecSet::RecordExists(long id) {
  const int oldState = state;
  const long oldId = recordId;
  const bool exists = Goto(id);
  Restore(oldState, oldId);
  return exists;
}

bool DRecSet::TakeImage(DClipboardBuffer& image) {
  // The same buffer may be filled repeatedly, so old bytes go first; the Reset below puts the read
  // position at the start for GetFromClipBuffer.
  image.DBuffer::Clear();
  if (!PutInClipBuffer(image)) return false;
  image.Reset();
  return true;
}

bool DRecSet::Swap(long id) {
  if (state != StateValid) return false;
  if (id == recordId) return true;
  const long first = recordId;
  DBinaryClipBuffer a, b;
  // Must be taken before GetTemporaryRecId, whose Append and Delete move the cursor off this
  // record.
  if (!TakeImage(a)) return false;
  const long temporary = GetTemporaryRecId();
  if (temporary < 0) return false;
  if (!Goto(id) || !TakeImage(b) || !AssignId(temporary)) return false;
  if (!Goto(first) || !GetFromClipBuffer(b) || !AssignId(id) || !Flush()) return false;
  if (!Goto(temporary) || !GetFromClipBuffer(a) || !AssignId(first) || !Flush()) return false;
  return true;
}

// ---- Editing

bool DRecSet::Append() {
  Abandon();
  SetId(CreateNewRecId());
  Clear();
  return true;
}

// Opens a gap by moving each record from here on one place down. With A, B, C and the cursor on B,
// B is written over C and C is appended, giving A, B, B, C; the cursor ends on the first B, which
// the caller can overwrite.
bool DRecSet::Insert() {
  if (state != StateValid) return false;
  const long start = recordId;
  DBinaryClipBuffer one, two;
  DBinaryClipBuffer* carried = &one;
  DBinaryClipBuffer* next = &two;
  if (!TakeImage(*carried)) return false;
  while (Skip(1)) {
    // The record's own values must be saved before the carried ones replace them.
    if (!TakeImage(*next)) return false;
    if (!GetFromClipBuffer(*carried) || !Flush()) return false;
    std::swap(carried, next);
    carried->Reset();
  }
  if (!Append() || !GetFromClipBuffer(*carried) || !Flush()) return false;
  return Goto(start);
}

bool DRecSet::Flush() {
  if (state == StateNew) state = StateValid;
  if (state != StateValid) return false;
  SetModifiedFlag(false);
  return true;
}

bool DRecSet::Abandon() {
  if (!IsModified()) return true;
  SetModifiedFlag(false);
  return Load();
}

bool DRecSet::Zap() {
  // The count is taken once, so the loop ends even if a Delete leaves the number of records
  // unchanged; the last line then reports whether the set is really empty.
  const long count = GetRecordCount();
  for (long i = 0; i < count; ++i) {
    if (!GoBottom()) break;
    if (!Delete()) return false;
  }
  return GetRecordCount() == 0;
}

// Appends a record to learn a free id and deletes it again. The id is not reserved: a later Append
// may hand out the same one.
long DRecSet::GetTemporaryRecId() {
  Append();
  const long id = recordId;
  Delete();
  return id;
}

// ---- Column walks

bool DRecSet::RequestStored(DSym* sym, DDataObject& target) {
  // In StateNew the fields do not hold the stored record yet, so it is loaded before the value is
  // taken.
  if (state == StateNew && !Load()) return false;
  return Request(sym, target);
}

namespace {
// A value object of type V filled from the record set's stored field, or as the deep lookup answers when
// another manager holds the symbol.
template <class V>
V PeekStoredAs(DRecSet& set, int id) {
  V value;
  DDataManager* holder = nullptr;
  DSym* sym = set.DeepLookup(id, holder);
  // An unknown symbol gives the type's default value, with no sign of the failure.
  if (!sym) return value;
  if (holder == &set)
    set.RequestStored(sym, value);
  else
    holder->Request(sym, value);
  return value;
}
}  // namespace

int DRecSet::PeekStoredInt(int id) { return static_cast<int>(PeekStoredAs<DInt>(*this, id)); }
double DRecSet::PeekStoredDouble(int id) { return static_cast<double>(PeekStoredAs<DDouble>(*this, id)); }

// ---- Seeking

bool DRecSet::Seek(int id, const char* text, unsigned short flags) {
  // With SeekFromHere the search starts at the record after the current one, since Skip runs
  // before the first comparison; repeating the call thus finds the next match.
  if (!(flags & SeekFromHere)) Rewind();
  const char* wanted = text ? text : "";
  const size_t length = std::strlen(wanted);
  const bool caseCounts = (flags & SeekCase) != 0;
  const bool prefix = (flags & SeekPrefix) != 0;
  while (Skip(1)) {
    const std::string field = PeekString(id);
    if (pln::TextMatches(field.c_str(), wanted, prefix ? length : std::string::npos, caseCounts)) return true;
  }
  return false;
}

bool DRecSet::Seek(int id, std::string value, unsigned short flags) { return Seek(id, value.c_str(), flags); }

bool DRecSet::Seek(int id, double value, unsigned short flags) {
  if (!(flags & SeekFromHere)) Rewind();
  // The comparison is exact, and a NaN value matches no record.
  while (Skip(1))
    if (PeekDouble(id) == value) return true;
  return false;
}

// ---- All records through a clip buffer

bool DRecSet::PutAllInClipBuffer(DDataObject& buffer) {
  const int oldState = state;
  const long oldId = recordId;
  DBuffer* bytes = BinaryBytes(buffer);
  // Remembers where the count goes. It is first written as the number of ids and corrected after
  // the walk: if 2 of 10 records do not load, the 10 becomes 8. A buffer that is not binary keeps
  // the first number.
  const unsigned countAt = bytes ? bytes->GetBytesUsed() : 0;
  if (!buffer.Put(static_cast<long>(GetRecordCount()))) return false;
  bool ok = true;
  uint32_t written = 0;
  Rewind();
  while (Skip(1)) {
    if (!PutInClipBuffer(buffer)) {
      ok = false;
      break;
    }
    ++written;
  }
  // Records that did not load (or ids not stored yet) wrote no image: the count says what follows.
  if (bytes && bytes->GetBytesUsed() >= countAt + 4) pln::WriteLE32(bytes->DataPtr() + countAt, written);
  Restore(oldState, oldId);
  return ok;
}

bool DRecSet::GetAllFromClipBuffer(DDataObject& buffer) {
  if (DBuffer* bytes = BinaryBytes(buffer)) {
    // Every image must read before the set gives up its records.
    const unsigned start = bytes->GetReadPos();
    long count = 0;
    bool ok = buffer.Get(count) && count >= 0;
    if (ok) {
      // The trial reads go into a separate record, so the set's cursor and fields stay untouched.
      DRec probe(*this, ShapeOnly{});
      for (long i = 0; i < count && ok; ++i) {
        const unsigned before = bytes->GetReadPos();
        ok = probe.GetFromClipBuffer(buffer);
        if (ok && bytes->GetReadPos() == before) break;  // images of no bytes: the rest read the same
      }
    }
    // The second pass reads the count again, so the position goes back to the start; after a
    // failure the caller finds the buffer and the set as they were.
    bytes->SetReadPos(start);
    if (!ok) return false;
  }
  if (!Zap()) return false;
  long count = 0;
  if (!buffer.Get(count)) return false;
  for (long i = 0; i < count; ++i)
    if (!Append() || !GetFromClipBuffer(buffer) || !Flush()) return false;
  return true;
}

// ---- Stream form

std::ostream& DRecSet::write(std::ostream& out) {
  // Records stream as nothing, so the set is its count.
  uint8_t count[4];
  pln::WriteLE32(count, static_cast<uint32_t>(GetRecordCount()));
  out.write(reinterpret_cast<const char*>(count), 4);
  return out;
}

std::istream& DRecSet::read(std::istream& in) {
  // The set is emptied before the count is read, so a stream that is too short leaves it empty.
  if (!Zap()) return in;
  uint8_t bytes[4];
  if (!in.read(reinterpret_cast<char*>(bytes), 4)) return in;
  const int32_t count = static_cast<int32_t>(pln::ReadLE32(bytes));
  if (count < 0) {
    in.setstate(std::ios::failbit);
    return in;
  }
  for (int32_t i = 0; i < count && in; ++i) {
    if (!Append()) break;
    // The qualified call reads one record's fields; a plain read would come back to this function
    // and empty the set.
    DRec::read(in);
    if (!in || !Flush()) break;
  }
  return in;
}
