// The product-rule database: directory, key lookups, link lists, cursors and field rendering.
#include "ProductRules.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <unordered_set>
#include <vector>

#include "ProductRulesLayout.h"
#include "PositionalRead.h"
#include "win32/files.h"

namespace {

using namespace pln::rules;
using pln::ReadAt;

// Opens a product-rule database file, holds its directory and the current selections in the
// handle, and serves cursors over its records. Key lookups scan an entry in the file and answer a
// record's index, while cursors are moved and queried by record id. Rebuild decides which records
// a cursor shows, on open and on rewind; Take copies a record into the cursor and makes it the
// selection of its kind, which narrows what other cursors show at their next rebuild. An open
// cursor therefore keeps its old order until it is rewound. The render functions read the cursor's
// copy, not the file.
constexpr int32_t kNone = -1;
// PlanEngines reads each plan only up to the end of this four-byte field, 1000 bytes in all.
constexpr int kPlanEngineOffset = 996;  // field 5434

// Selections, one per kind.
enum Selection { kSelEngine, kSelPlan, kSelCoverage, kSelJurisdiction, kSelFund, kSelBenefit, kSelections };

// Record i of an entry starts at offset + i * size in the file. The all-zero default reads as an
// entry without records.
struct Entry {
  int32_t offset = 0, count = 0, size = 0;
};

// Two rows are special in Rebuild: plans take a branch of their own that filters by up to four
// selections, and engines have no link entry because each plan record holds its engine's id.
struct Kind {
  int entry;            // records
  int linkEntry;        // the links that restrict it (-1: none)
  Selection selection;  // the selection it makes
  Selection dependsOn;  // the selection its links follow
};

// Cursor kinds 4 to 9.
constexpr Kind kKinds[6] = {
    {RULE_ENTRY_COVERAGES, RULE_ENTRY_PLAN_COVERAGES, kSelCoverage, kSelPlan},
    {RULE_ENTRY_ENGINES, -1, kSelEngine, kSelPlan},
    {RULE_ENTRY_FUNDS, RULE_ENTRY_PLAN_FUNDS, kSelFund, kSelPlan},
    {RULE_ENTRY_JURISDICTIONS, RULE_ENTRY_PLAN_JURISDICTIONS, kSelJurisdiction, kSelPlan},
    {RULE_ENTRY_PLANS, RULE_ENTRY_PLAN_COVERAGES, kSelPlan, kSelCoverage},
    {RULE_ENTRY_BENEFITS, RULE_ENTRY_COVERAGE_BENEFITS, kSelBenefit, kSelCoverage},
};

// Assembles a little-endian value byte by byte, so neither the host's byte order nor the alignment
// of p matters: 01 02 00 00 gives 513.
int32_t Long(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

// In the file the linked id comes first and the owner's id at byte 4. PlanEngines fills the same
// shape with the engine as linked and the plan as owner, so the same searches work on both.
struct Link {
  int32_t linked, owner;
};

}  // namespace

// One handle is shared by the cursors opened on it. They don't hold a reference to it; the caller
// passes it again with each call.
struct tagRuleDb {
  uint32_t tag = RULE_TAG;
  std::vector<Entry> directory;
  int32_t version = 0;
  int fd = -1;
  Entry entries[kEntriesRead];  // the first ten, zero where the directory has fewer
  // Holds record ids, not positions. Take is what sets them; rewinding or closing a cursor leaves
  // its selection in force.
  int32_t selection[kSelections] = {kNone, kNone, kNone, kNone, kNone, kNone};
  std::vector<int32_t> lists[6];  // the link list of each cursor kind for the current selection

  // Owns the descriptor, so deleting the handle is enough to close the file, also when
  // RULE_Initialize gives up on a bad directory.
  ~tagRuleDb() {
    if (fd >= 0) ::close(fd);
  }
};

// Two steps lead from a position to an id: ids[order[position]]. With ids {10, 20, 30} and order
// {0, 2}, position 1 is id 30. Position -1 means that there is no current record.
struct tagRuleCursor {
  int kind = 0;  // 0-5: cursor kinds 4-9
  std::vector<int32_t> ids;    // every record of the entry, in file order
  std::vector<int32_t> order;  // positions in ids of the shown records
  int position = -1;
  std::vector<uint8_t> record;
};

namespace {

bool Valid(HRULEDB db) { return db && db->tag == RULE_TAG; }

const Kind& KindOf(const tagRuleCursor* c) { return kKinds[c->kind]; }

// The entry's records are readable with the layout's size.
bool Usable(HRULEDB db, int entry) {
  // A record size of 0 in the layout marks a link entry, whose stored size may vary and is not
  // compared here.
  return static_cast<int>(db->directory.size()) > entry &&
         (kRecordSize[entry] == 0 || db->entries[entry].size == kRecordSize[entry]);
}

bool ReadRecord(HRULEDB db, int entry, int32_t index, std::vector<uint8_t>& into) {
  const Entry& e = db->entries[entry];
  if (index < 0 || index >= e.count) return false;
  try {
    // Reads into a local buffer and moves it over at the end, so a failed read leaves the caller's
    // bytes as they were.
    std::vector<uint8_t> bytes(static_cast<size_t>(e.size));
    if (!ReadAt(db->fd, int64_t{e.offset} + int64_t{index} * e.size, bytes.data(), bytes.size())) return false;
    into = std::move(bytes);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::vector<Link> ReadLinks(HRULEDB db, int entry) {
  std::vector<Link> links;
  // A short directory, an entry without links and a failed read all give the same empty list.
  if (static_cast<int>(db->directory.size()) <= entry) return links;
  const Entry& e = db->entries[entry];
  std::vector<uint8_t> bytes(static_cast<size_t>(e.count) * static_cast<size_t>(e.size));
  if (bytes.empty() || !ReadAt(db->fd, e.offset, bytes.data(), bytes.size())) return links;
  links.reserve(static_cast<size_t>(e.count));
  // Steps by the stored size because links may be longer than the 8 bytes used here. ReadDirectory
  // has refused link entries with records of less than 8 bytes, so both values lie in the buffer
  // and the step is not zero.
  for (size_t at = 0; at < bytes.size(); at += static_cast<size_t>(e.size))
    links.push_back({Long(&bytes[at]), Long(&bytes[at + 4])});
  return links;
}

// The linked ids of an owner: the run of its links (every link with no owner chosen).
std::vector<int32_t> LinkedTo(const std::vector<Link>& links, int32_t owner) {
  std::vector<int32_t> ids;
  auto it = owner == kNone ? links.begin()
                           : std::find_if(links.begin(), links.end(), [&](const Link& l) { return l.owner == owner; });
  // Stops at the first link of another owner, so an owner's links must lie together in the file,
  // as DatabaseBuilder::Image writes them. For owners 7, 7, 9, 7 a search for 7 finds only the
  // first two.
  for (; it != links.end() && (owner == kNone || it->owner == owner); ++it) ids.push_back(it->linked);
  return ids;
}

// The owners (plans) linked to a record; with no record chosen, every owner of a link.
std::unordered_set<int32_t> OwnersOf(const std::vector<Link>& links, int32_t linked) {
  // A set, since an owner may have many links, and because callers test membership. Its iteration
  // order is unspecified.
  std::unordered_set<int32_t> owners;
  for (const Link& l : links)
    if (linked == kNone || l.linked == linked) owners.insert(l.owner);
  return owners;
}

// Plan id to its engine id, for the selected plan or every plan.
std::vector<Link> PlanEngines(HRULEDB db) {
  std::vector<Link> engines;
  if (!Usable(db, RULE_ENTRY_PLANS)) return engines;
  const Entry& e = db->entries[RULE_ENTRY_PLANS];
  uint8_t head[kPlanEngineOffset + 4];
  for (int32_t i = 0; i < e.count; ++i) {
    // A failed read ends the list early and keeps the plans read so far.
    if (!ReadAt(db->fd, int64_t{e.offset} + int64_t{i} * e.size, head, sizeof head)) break;
    // The engine is the linked side and the plan the owner: LinkedTo with a plan gives its engine,
    // OwnersOf with an engine gives its plans.
    engines.push_back({Long(head + kPlanEngineOffset), Long(head)});
  }
  return engines;
}

// Recomputes ids, the handle's list for this kind and the shown order from the current selections.
// It leaves position and record alone, so callers reset those themselves. Allocations may throw
// std::bad_alloc, which both callers catch.
void Rebuild(HRULEDB db, tagRuleCursor* c) {
  const Kind& k = KindOf(c);
  c->ids.clear();
  c->order.clear();
  if (static_cast<int>(db->directory.size()) <= k.entry) return;
  const Entry& e = db->entries[k.entry];
  std::vector<uint8_t> id(4);
  for (int32_t i = 0; i < e.count; ++i) {
    // The id is the first four bytes of each record, so the rest isn't read until Take needs it.
    if (!ReadAt(db->fd, int64_t{e.offset} + int64_t{i} * e.size, id.data(), 4)) break;
    c->ids.push_back(Long(id.data()));
  }

  std::vector<int32_t>& list = db->lists[c->kind];
  const int32_t* sel = db->selection;
  // The cursor's kind counts from 0 while the public constants start at 4.
  if (c->kind + 4 == RULE_PM_PLANS) {
    // Plans linked to every chosen coverage, jurisdiction, fund and engine.
    std::vector<std::unordered_set<int32_t>> filters;
    // Read even when no coverage is chosen, because the plan list is made from it.
    filters.push_back(OwnersOf(ReadLinks(db, RULE_ENTRY_PLAN_COVERAGES), sel[kSelCoverage]));
    list.assign(filters.back().begin(), filters.back().end());
    // Without a chosen coverage this set would hide plans that have no coverage link, so it serves
    // the list but not the filter.
    if (sel[kSelCoverage] == kNone) filters.pop_back();
    if (sel[kSelJurisdiction] != kNone)
      filters.push_back(OwnersOf(ReadLinks(db, RULE_ENTRY_PLAN_JURISDICTIONS), sel[kSelJurisdiction]));
    if (sel[kSelFund] != kNone) filters.push_back(OwnersOf(ReadLinks(db, RULE_ENTRY_PLAN_FUNDS), sel[kSelFund]));
    if (sel[kSelEngine] != kNone) filters.push_back(OwnersOf(PlanEngines(db), sel[kSelEngine]));
    // With nothing chosen there are no filters and all_of is true for each plan, so they all show.
    // The order stays that of the file.
    for (size_t i = 0; i < c->ids.size(); ++i)
      if (std::all_of(filters.begin(), filters.end(), [&](const auto& f) { return f.count(c->ids[i]) > 0; }))
        c->order.push_back(static_cast<int32_t>(i));
    return;
  }
  if (c->kind + 4 == RULE_PM_ENGINES) {
    const std::vector<Link> engines = PlanEngines(db);
    list = LinkedTo(engines, sel[kSelPlan]);
  } else {
    list = LinkedTo(ReadLinks(db, k.linkEntry), sel[k.dependsOn]);
  }
  // Engines are matched against the list even with no plan chosen, which shows those that at least
  // one plan uses.
  if (c->kind + 4 == RULE_PM_ENGINES || sel[k.dependsOn] != kNone) {
    // The set only answers membership: records show in file order and once per record, while the
    // list keeps link order and duplicates.
    const std::unordered_set<int32_t> shown(list.begin(), list.end());
    for (size_t i = 0; i < c->ids.size(); ++i)
      if (shown.count(c->ids[i])) c->order.push_back(static_cast<int32_t>(i));
  } else {
    // With no owner chosen the links set how many records show, not which: 3 links over 5 records
    // show the first 3, and 8 links show all 5.
    const size_t n = std::min(list.size(), c->ids.size());
    for (size_t i = 0; i < n; ++i) c->order.push_back(static_cast<int32_t>(i));
  }
}

// Reads the shown record at a position into the cursor, its text slots ending within themselves, and makes it
// the selection of its kind.
bool Take(HRULEDB db, tagRuleCursor* c, int position) {
  const Kind& k = KindOf(c);
  std::vector<uint8_t> bytes;
  // Failure up to the padding below leaves record, position and selection unchanged. RULE_PMGoto
  // and RULE_PMSkip then drop the position themselves.
  if (!ReadRecord(db, k.entry, c->order[static_cast<size_t>(position)], bytes)) return false;
  try {
    // Rebuild does not compare the stored size with the layout's, so a shorter record is padded
    // with zeros to keep the layout's field offsets inside the buffer.
    bytes.resize(std::max<size_t>(bytes.size(), static_cast<size_t>(kRecordSize[k.entry])), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  size_t runs = 0;
  const Fields* fields = FieldsOf(k.entry, &runs);
  for (size_t r = 0; r < runs; ++r) {
    const Fields& f = fields[r];
    if (f.type != kText) continue;
    for (int id = f.first; id <= f.last; ++id) {
      const int slot = id == f.last ? f.lastSlot : f.step;
      // Zeroes the last byte of each slot, so that RULE_PMRenderString can hand out a terminated
      // string without copying. For fields 5 to 7 at offset 100, step 10 and last slot 8, the
      // bytes are 109, 119 and 127.
      bytes[static_cast<size_t>(f.offset + f.step * (id - f.first) + slot - 1)] = 0;
    }
  }
  c->record = std::move(bytes);
  c->position = position;
  // Set only once the record is in place, so a selection names a record that was read in full.
  db->selection[k.selection] = c->ids[static_cast<size_t>(c->order[static_cast<size_t>(position)])];
  return true;
}

// The field's offset in the cursor's record when it is of the type; -1 otherwise.
int FieldAt(HRULEDB db, HRULECURSOR c, INT id, FieldType type) {
  // The type must match as well as the id, since the renderers read different widths: four bytes
  // for an int, eight for a real.
  Field f;
  if (!Valid(db) || !c || !FindField(KindOf(c).entry, id, &f) || f.type != type) return -1;
  return f.offset;
}

// The position must lie from 0 to Shown - 1; nothing is checked here.
int32_t IdAt(const tagRuleCursor* c, int position) {
  return c->ids[static_cast<size_t>(c->order[static_cast<size_t>(position)])];
}

int Shown(const tagRuleCursor* c) { return static_cast<int>(c->order.size()); }

bool SameText(const char* a, const char* b, size_t slot, bool ignoreCase) {
  // The slot's last byte counts as terminator even if the file has text there: in a slot of 8, at
  // most 7 bytes are compared, and a key of 8 or more never matches.
  const size_t n = strnlen(b, slot - 1);
  if (std::strlen(a) != n) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    // Folds only ASCII a to z, whatever the locale; other bytes must be equal.
    if (ignoreCase && x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (ignoreCase && y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// The index of the first record of the entry for which the test holds, reading one record at a time.
template <class Test> INT Lookup(HRULEDB db, int entry, Test test) {
  // The answer is a zero-based index within the entry, not a record id. Among duplicate keys the
  // first in the file wins, and a read failure ends the search with -1 instead of skipping the
  // record.
  if (!Valid(db) || !Usable(db, entry)) return -1;
  std::vector<uint8_t> r;
  for (int32_t i = 0; i < db->entries[entry].count; ++i) {
    if (!ReadRecord(db, entry, i, r)) return -1;
    if (test(r.data())) return i;
  }
  return -1;
}

INT TextLookup(HRULEDB db, int entry, LPCSTR key, bool ignoreCase) {
  if (!key) return -1;
  const KeySlot k = kKeySlot[entry];
  return Lookup(db, entry, [&](const uint8_t* r) {
    return SameText(key, reinterpret_cast<const char*>(r + k.offset), static_cast<size_t>(k.bytes), ignoreCase);
  });
}

// Reads the header and directory; false when they, or an entry they describe, do not lie in the file.
bool ReadDirectory(HRULEDB db) {
  struct stat st;
  uint8_t head[8];
  if (::fstat(db->fd, &st) != 0 || !ReadAt(db->fd, 0, head, 8)) return false;
  const int64_t size = st.st_size;
  const int32_t n = Long(head);
  db->version = Long(head + 4);
  // Checked in 64 bits and before the allocation, so a wild count can't ask for more memory than
  // the file has bytes. Ten entries need 8 + 120 = 128 bytes.
  if (n < 0 || 8 + 12 * int64_t{n} > size) return false;
  try {
    std::vector<uint8_t> dir(12 * static_cast<size_t>(n));
    if (!ReadAt(db->fd, 8, dir.data(), dir.size())) return false;
    for (int32_t i = 0; i < n; ++i) {
      const Entry e{Long(&dir[12 * i]), Long(&dir[12 * i + 4]), Long(&dir[12 * i + 8])};
      const bool link = i < kEntriesRead && kRecordSize[i] == 0;
      // An entry with records must have room for what is read from each: two longs in a link, the
      // id in a record. An empty entry may have size 0.
      const int32_t least = e.count == 0 ? 0 : (link ? 8 : 4);
      // The product is formed in 64 bits, where two 32-bit factors can't overflow. Later reads
      // rely on this check for their offsets.
      if (e.offset < 0 || e.count < 0 || e.size < least || int64_t{e.offset} + int64_t{e.count} * e.size > size)
        return false;
      // The directory keeps the full count, which tells an absent entry from an empty one; the
      // fixed array holds only the entries that this code reads.
      db->directory.push_back(e);
      if (i < kEntriesRead) db->entries[i] = e;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

extern "C" {

HRULEDB RULE_Initialize(LPCSTR path) {
  if (!path) return nullptr;
  const std::string host = pln::HostPath(path);
  int fd = ::open(host.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    // O_EXCL makes the call fail if another process created the file in the meantime, so its
    // content is not overwritten with the fresh header.
    fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // A new database is just the header: no directory entries and version 1, both little-endian.
    const uint8_t fresh[8] = {0, 0, 0, 0, 1, 0, 0, 0};
    if (fd >= 0 && ::write(fd, fresh, sizeof fresh) != static_cast<ssize_t>(sizeof fresh)) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return nullptr;
  HRULEDB db = new (std::nothrow) tagRuleDb;
  if (!db) {
    ::close(fd);
    return nullptr;
  }
  // From here on the handle owns the descriptor; before this each failure path closes it by hand.
  db->fd = fd;
  if (!ReadDirectory(db)) {
    delete db;
    return nullptr;
  }
  return db;
}

INT RULE_Deinitialize(HRULEDB db) {
  if (Valid(db)) {
    // Cursors aren't freed with the handle. RULE_PMClose doesn't use the handle, so they may be
    // closed before or after it.
    db->tag = 0;
    delete db;
  }
  return 0;
}

// Plan ids and engine names match without regard to ASCII case; coverage, fund and benefit ids
// must match exactly.
INT RULE_PlanIDToRecID(HRULEDB db, LPCSTR key) { return TextLookup(db, RULE_ENTRY_PLANS, key, true); }
INT RULE_CoverageIDToRecID(HRULEDB db, LPCSTR key) { return TextLookup(db, RULE_ENTRY_COVERAGES, key, false); }
INT RULE_JurisdictionToRecID(HRULEDB db, INT key1, INT key2) {
  // The key is two longs side by side, and both must match.
  const int at = kKeySlot[RULE_ENTRY_JURISDICTIONS].offset;
  return Lookup(db, RULE_ENTRY_JURISDICTIONS,
                [&](const uint8_t* r) { return Long(r + at) == key1 && Long(r + at + 4) == key2; });
}
INT RULE_FundIDToRecID(HRULEDB db, LPCSTR key) { return TextLookup(db, RULE_ENTRY_FUNDS, key, false); }
INT RULE_BenefitIDToRecID(HRULEDB db, LPCSTR key) { return TextLookup(db, RULE_ENTRY_BENEFITS, key, false); }
INT RULE_EngineDLLNameToRecID(HRULEDB db, LPCSTR name) { return TextLookup(db, RULE_ENTRY_ENGINES, name, true); }
INT RULE_EngineLocalCodeToRecID(HRULEDB, LPCSTR) { return -1; }

HRULECURSOR RULE_PMOpen(HRULEDB db, INT kind) {
  if (!Valid(db) || kind < RULE_PM_COVERAGES || kind > RULE_PM_BENEFITS) return nullptr;
  HRULECURSOR c = new (std::nothrow) tagRuleCursor;
  if (!c) return nullptr;
  c->kind = kind - RULE_PM_COVERAGES;
  try {
    // Zeros let fields be rendered before the first move, as 0 or an empty string. The cursor
    // starts before its first record, and RULE_PMSkip by 1 reaches it.
    c->record.assign(static_cast<size_t>(kRecordSize[KindOf(c).entry]), 0);
    Rebuild(db, c);
  } catch (const std::bad_alloc&) {
    delete c;
    return nullptr;
  }
  return c;
}

INT RULE_PMClose(HRULEDB, HRULECURSOR cursor) {
  delete cursor;
  return 1;
}

INT RULE_PMGetRecordCount(HRULEDB db, HRULECURSOR c) { return Valid(db) && c ? Shown(c) : 0; }

INT RULE_PMGetFirstRecordID(HRULEDB db, HRULECURSOR c) {
  return Valid(db) && c && Shown(c) > 0 ? IdAt(c, 0) : -1;
}

INT RULE_PMGetLastRecordID(HRULEDB db, HRULECURSOR c) {
  return Valid(db) && c && Shown(c) > 0 ? IdAt(c, Shown(c) - 1) : -1;
}

// With no current record the answer is 0, where the neighbouring functions answer -1.
INT RULE_PMGetCurrentRecord(HRULEDB db, HRULECURSOR c) {
  return Valid(db) && c && c->position >= 0 ? IdAt(c, c->position) : 0;
}

INT RULE_PMGetPrevRecID(HRULEDB db, HRULECURSOR c) {
  return Valid(db) && c && c->position > 0 ? IdAt(c, c->position - 1) : -1;
}

// Before the first record this is -1, not the first id; RULE_PMGetFirstRecordID gives that.
INT RULE_PMGetNextRecID(HRULEDB db, HRULECURSOR c) {
  return Valid(db) && c && c->position >= 0 && c->position + 1 < Shown(c) ? IdAt(c, c->position + 1) : -1;
}

// Searches only the shown records. On failure the position is lost, but the record's bytes and the
// selection stay from the last successful move.
INT RULE_PMGoto(HRULEDB db, HRULECURSOR c, INT id) {
  if (!Valid(db) || !c) return 0;
  for (int p = 0; p < Shown(c); ++p)
    if (IdAt(c, p) == id) {
      if (Take(db, c, p)) return 1;
      break;
    }
  c->position = -1;
  return 0;
}

INT RULE_PMSkip(HRULEDB db, HRULECURSOR c, INT count) {
  if (!Valid(db) || !c) return 0;
  // Added in 64 bits so that a large count can't wrap. From position 3 of 5 shown, a count of 2
  // gives 5, which fails and resets the position to -1.
  const int64_t p = int64_t{c->position} + count;
  if (p < 0 || p >= Shown(c) || !Take(db, c, static_cast<int>(p))) {
    c->position = -1;
    return 0;
  }
  return 1;
}

// The call that makes a cursor follow selections made since it was opened; it leaves the cursor
// before the first record.
INT RULE_PMRewind(HRULEDB db, HRULECURSOR c) {
  if (!Valid(db) || !c) return 0;
  c->position = -1;
  std::fill(c->record.begin(), c->record.end(), 0);
  try {
    Rebuild(db, c);
  } catch (const std::bad_alloc&) {
    // Drops a half-built order, so the cursor is empty and not wrong.
    c->ids.clear();
    c->order.clear();
    return 0;
  }
  return 1;
}

INT RULE_PMValid(HRULEDB db, HRULECURSOR c) { return Valid(db) && c && c->position >= 0 && Shown(c) > 0; }

INT RULE_PMBof(HRULEDB, HRULECURSOR c) { return !c || Shown(c) == 0 || c->position < 0; }

INT RULE_PMRenderBoolean(HRULEDB db, HRULECURSOR c, INT field) {
  // -99 sets a field that is unknown or not a boolean apart from a stored 0 or 1.
  const int at = FieldAt(db, c, field, kBool);
  return at < 0 ? -99 : Long(&c->record[static_cast<size_t>(at)]);
}

INT RULE_PMRenderInt(HRULEDB db, HRULECURSOR c, INT field) {
  const int at = FieldAt(db, c, field, kInt);
  return at < 0 ? 0 : Long(&c->record[static_cast<size_t>(at)]);
}

LONG RULE_PMRenderDate(HRULEDB db, HRULECURSOR c, INT field) {
  const int at = FieldAt(db, c, field, kDate);
  // The lowest 32-bit value marks a field that is not a date.
  return at < 0 ? static_cast<LONG>(0x80000000u) : Long(&c->record[static_cast<size_t>(at)]);
}

double RULE_PMRenderReal(HRULEDB db, HRULECURSOR c, INT field) {
  const int at = FieldAt(db, c, field, kReal);
  if (at < 0) return 0.0;
  uint64_t bits = 0;
  // Goes from the last byte down, as the real is stored little-endian.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | c->record[static_cast<size_t>(at + i)];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

LPSTR RULE_PMRenderString(HRULEDB db, HRULECURSOR c, INT field) {
  const int at = FieldAt(db, c, field, kText);
  // Points into the cursor's record: the next successful move replaces that buffer and closing
  // frees it, so callers must copy text they want to keep.
  return at < 0 ? nullptr : reinterpret_cast<LPSTR>(&c->record[static_cast<size_t>(at)]);
}

HVector RULE_PMRenderVector(HRULEDB, HRULECURSOR, INT) { return nullptr; }

}  // extern "C"
