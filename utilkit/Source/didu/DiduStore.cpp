// The keyword store: the store record, instances and their positions, active positions, the store-level
// read and write families and the store's error list.
#include "DiduStore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "BUF.h"
#include "Dates.h"
#include "Log.h"

namespace didu {

namespace {
char g_message[512];  // the shared message text

// Bytes of a keyword's slot by datatype number, so the order has to follow the DIDU_DT_ values,
// here and in the alignments below. Vectors are at index 1 and strings at 6; index 0 takes no
// room.
constexpr uint32_t kSlotSize[8] = {0, sizeof(DiduVecSlot), 4, 8, 4, 4, sizeof(char*), 4};
constexpr uint32_t kSlotAlign[8] = {1, alignof(DiduVecSlot), 4, 8, 4, 4, alignof(char*), 4};
}  // namespace

void Message(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_message, sizeof g_message, format, args);
  va_end(args);
  Debug(g_message);
}

bool SameText(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return false;
  }
  // The loop ends when either text does, so this is true only when both end together: AB and ABC
  // differ.
  return *a == *b;
}

// A null text gives an empty copy; null comes back only when memory runs out. The copy is from
// new[], so its owner releases it with delete[].
char* Copy(const char* text) {
  if (!text) text = "";
  size_t n = std::strlen(text);
  char* c = new (std::nothrow) char[n + 1];
  if (c) std::memcpy(c, text, n + 1);
  return c;
}

uint32_t SlotSize(INT datatype) { return datatype >= 0 && datatype <= 7 ? kSlotSize[datatype] : 0; }
// An unknown datatype aligns to 1, because the layout divides by this number.
uint32_t SlotAlign(INT datatype) { return datatype >= 0 && datatype <= 7 ? kSlotAlign[datatype] : 1; }

SubClassEntry* Entry(KWBank* bank, INT sc) {
  if (!bank || !bank->setUp || !HoldsSubClass(bank->info, sc)) return nullptr;
  // Subclasses count from base + 1: with base 1000, subclass 1003 is entries[2].
  return &bank->entries[sc - bank->info->base - 1];
}

SCInstance* InstanceAt(const KWBank* bank, INT sc, INT position) {
  SubClassEntry* e = Entry(const_cast<KWBank*>(bank), sc);
  if (!e || position < 1 || position > e->count) return nullptr;
  return e->instances[position - 1];
}

int16_t AreaI16(const KwDescriptor& d) { return static_cast<int16_t>(d.area[0] | (d.area[1] << 8)); }
int32_t AreaI32(const KwDescriptor& d) {
  return static_cast<int32_t>(uint32_t(d.area[0]) | uint32_t(d.area[1]) << 8 | uint32_t(d.area[2]) << 16 |
                              uint32_t(d.area[3]) << 24);
}
double AreaReal(const KwDescriptor& d, int offset) {
  uint64_t bits = 0;
  // Starts with the highest byte, so the first byte of the area ends up in the lowest bits
  // whatever the byte order of the machine.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | d.area[offset + i];
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
// A vector keyword's area holds the option in byte 0, the initial value in bytes 1 to 8 and the
// initial code in bytes 9 and 10.
uint8_t VectorOption(const KwDescriptor& d) { return d.area[0]; }
double VectorInitialValue(const KwDescriptor& d) { return AreaReal(d, 1); }
int16_t VectorInitialCode(const KwDescriptor& d) { return static_cast<int16_t>(d.area[9] | (d.area[10] << 8)); }

bool WholeLong(const char* text, LONG* out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  // The whole text has to be a number: 12x stops at x and fails. Numbers beyond 64 bits come back
  // from strtoll as its limits, which the range test refuses too.
  if (*end || end == text || v < INT32_MIN || v > INT32_MAX) return false;
  if (out) *out = static_cast<LONG>(v);
  return true;
}

LPCSTR BankKeyword::SpecialText(INT number) const {
  if (!ValidStore(store_) || !store_->hasSpecialTexts || number < 1 || number > DIDU_SPECIAL_COUNT) return nullptr;
  return store_->specialTexts[number - 1].c_str();
}

INT BankKeyword::SpecialTextToIndex(LPCSTR text) const { return SERFUTIL_SpecialTextToIndex(store_, text); }

LPCSTR BankKeyword::EnumValueToText(INT value) const {
  const KwDescriptor* d = bank_ ? Descriptor(bank_->info, kw_) : nullptr;
  return d && d->enumCount ? SERFUTIL_EnumValueToText(bank_, kw_, value) : nullptr;
}

INT BankKeyword::EnumTextToValue(LPCSTR text) const {
  const KwDescriptor* d = bank_ ? Descriptor(bank_->info, kw_) : nullptr;
  if (d && d->enumCount) return SERFUTIL_EnumTextToValue(bank_, kw_, text);
  LONG n = 0;
  return text && WholeLong(text, &n) ? static_cast<int16_t>(n) : 0;
}

INT BankKeyword::ForcedVectorLength() const { return ValidStore(store_) ? store_->vecLength : 0; }

HVector BankKeyword::MakeDefaultVector(LONG day, INT code, INT kind, double value, INT lengthHint) const {
  return SERFUTIL_MakeDefaultVector(store_, day, code, kind, value, lengthHint);
}

char* VectorText(DIDU* store, KWBank* bank, INT kw, HVector v) {
  char* t = v ? DIDU_VectorToText(BankKeyword(store, bank, kw), v) : nullptr;
  char* c = Copy(t ? t : "");
  std::free(t);
  return c;
}

HVector TextVector(const char* text, DIDU* store, KWBank* bank, INT kw) {
  return DIDU_TextToVector(text, BankKeyword(store, bank, kw));
}

// Disposes the instance at a position of a subclass of this bank and closes the gap.
SCInstance* NewBareInstance(KWBank* bank, INT sc) {
  // A new instance goes to the end of the subclass's list, so its position is the old count plus
  // one. Its data is all zero bytes here; DIDU_NewInstance fills in the defaults.
  SubClassEntry* e = Entry(bank, sc);
  if (!e) {
    Message("Invalid SC %d", sc);
    return nullptr;
  }
  if (e->count >= DIDU_MAX_INSTANCES) {
    Message("Too many instances: SC = %d holds %d", sc, DIDU_MAX_INSTANCES);
    return nullptr;
  }
  SCInstance* inst = nullptr;
  uint8_t* data = nullptr;
  try {
    // Room is reserved in steps before the instance exists, so the push_back below needs no memory
    // and cannot fail with the instance in hand. The capacity is set only after reserve succeeded.
    if (e->count == e->capacity) {
      uint16_t cap = uint16_t(std::min<int>(e->capacity + DIDU_INSTANCE_STEP, DIDU_MAX_INSTANCES));
      e->instances.reserve(cap);
      e->capacity = cap;
    }
    // A subclass without keywords still gets 8 bytes, since calloc may return null for size 0 and
    // null means failure here.
    data = static_cast<uint8_t*>(std::calloc(1, e->dataSize ? e->dataSize : 8));
    inst = data ? new SCInstance{data, nullptr, 0, bank, uint16_t(sc), uint16_t(e->count + 1)} : nullptr;
  } catch (const std::bad_alloc&) {
    inst = nullptr;
  }
  if (!inst) {
    std::free(data);
    Debug("Error: Memory ZT_SFDE");
    return nullptr;
  }
  e->instances.push_back(inst);
  ++e->count;
  return inst;
}

// Needs a set-up bank and a position from 1 to the count; neither is checked here, so callers test
// first. It releases what the slots own, then the instance, and renumbers those behind it.
void DisposeAt(KWBank* bank, INT sc, INT position) {
  SubClassEntry* e = Entry(bank, sc);
  SCInstance* inst = e->instances[position - 1];
  const KW_FileInfo* info = bank->info;
  if (info->keywords.empty()) {
    Message("No local KW ptr");
  } else if (inst->data) {
    for (uint16_t kw : e->keywords) {
      uint8_t* slot = inst->data + bank->kwOffsets[kw - DIDU_KW_BASE - 1];
      switch (info->keywords[kw - DIDU_KW_BASE - 1].datatype) {
        case DIDU_DT_VECTOR: {
          auto* v = reinterpret_cast<DiduVecSlot*>(slot);
          // A vector set through SERFPOKE_Vector is not owned and is only forgotten here; the
          // caller who gave it still has to destroy it.
          if (v->owned && v->vector) {
            v->owned = 0;
            VecDestroy(v->vector);
          }
          v->vector = nullptr;
          break;
        }
        case DIDU_DT_STRING: {
          char** s = reinterpret_cast<char**>(slot);
          delete[] *s;
          *s = nullptr;
          break;
        }
        default:
          break;
      }
    }
  }
  // The user keyword list goes first, because the call still gets the instance.
  SERFNAME_DestroyUserList(&inst->userKeywords, inst);
  std::free(inst->data);
  delete inst;
  uint16_t& active = bank->active[sc - info->base - 1];
  // Removing the active instance leaves none active. With position 3 active, removing 2 makes it
  // 2, so the same instance stays active.
  if (active == position) active = 0;
  else if (active > position) --active;
  e->instances.erase(e->instances.begin() + (position - 1));
  for (size_t i = position - 1; i < e->instances.size(); ++i) e->instances[i]->position = uint16_t(i + 1);
  --e->count;
}

}  // namespace didu

using namespace didu;

namespace {

KWBank* BankOf(HDIDU store, INT sc) { return SERFDISK_SubClassToBankRecord(store, sc); }

// The active instance of the keyword's subclass in the current bank and the keyword's slot; 0 and no slot
// when either is missing (the locator has said why).
INT LocateActive(HDIDU store, INT kw, INT mode, SCInstance** inst, void** slot) {
  *inst = nullptr;
  *slot = nullptr;
  if (!ValidStore(store)) return 0;
  HDIDU s = store;
  KWBank* bank = nullptr;
  INT sc = 0, pos = 0;
  if (!SERFUTIL_ResolveInstance(&s, kw, inst, &bank, &sc, &pos)) {
    Debug(": missing instance and DIDU");
    return 0;
  }
  return SERFUTIL_LocateKW(*inst, kw, store, mode, slot);
}

// Reads a 32-bit slot of a keyword of the required datatype; mismatchText is the family's message.
bool PeekSlot(HDIDU store, INT kw, INT type, const char* mismatchText, void** slot, SCInstance** inst) {
  // Reads pass mode 0 where PokeSite passes 1. The slot is tested before the datatype, so a
  // missing slot gets its own message.
  INT dt = LocateActive(store, kw, 0, inst, slot);
  if (!*slot) {
    Message("No data available, KW = %d", kw);
    return false;
  }
  if (dt != type) {
    Message(mismatchText, kw);
    return false;
  }
  return true;
}

// Locates a slot for a write; tells the access procedure afterwards through Told.
struct PokeSite {
  SCInstance* inst = nullptr;
  void* slot = nullptr;
  INT dt = 0;
  HDIDU store;
  INT kw;
  PokeSite(HDIDU s, INT k) : store(s), kw(k) { dt = LocateActive(s, k, 1, &inst, &slot); }
  bool Writable(INT type) const {
    if (!slot) {
      Message("No loc available, KW = %d", kw);
      return false;
    }
    if (dt != type) {
      Message("Date type mismatch, KW = %d", kw);
      return false;
    }
    return true;
  }
  ~PokeSite() {
    // Runs when the write function ends, so the call comes after the change. It is made for a
    // located slot also when Writable refused the datatype or SERFPOKE_Vector found the vector
    // already there.
    if (slot) SERFUTIL_CallUserProc(kw, 1, store, inst, inst->bank, slot);
  }
};

constexpr const char* kDataMismatch = "Data type mismatch, KW = %d";
constexpr const char* kDateMismatch = "Date type mismatch, KW = %d";

// Period offset of an error-list date: signed whole years from the base date (floor), or the no-date mark.
constexpr WORD kNoDatePeriod = 0x8000;

// Gives the whole years from base to date, rounded down. For a date a year and a half before the
// base, a count of 1 lands one year back, which is still later than the date, so the count becomes
// 2 and the result -2.
WORD PeriodOf(LONG base, LONG date) {
  if (date == DIDU_NODATE || base == DIDU_NODATE) return kNoDatePeriod;
  LONG n = CalcModPeriodsBetweenJulians(base, date, 1);
  if (n < 0) return kNoDatePeriod;
  if (date < base) {
    LONG back = AdjustJulianByModPeriods(base, -n, 1);
    if (back != 0 && back > date) ++n;
    n = -n;
  }
  // 0x8000 is -32768 as a signed word and marks no date, so real offsets stop at 32767 on either
  // side.
  if (n > 32767 || n < -32767) return kNoDatePeriod;
  return static_cast<WORD>(static_cast<int16_t>(n));
}

}  // namespace

extern "C" {

WORD SERFDISK_SubClassToKWBank(HDIDU store, INT sc) {
  if (!ValidStore(store)) return 0;
  size_t n = store->banks.size();
  WORD cur = store->currentBank;
  // The current bank is tried first, so it wins when ranges overlap and repeated lookups in one
  // bank are short.
  if (cur >= 1 && cur <= n && HoldsSubClass(store->banks[cur - 1]->info, sc)) return cur;
  for (size_t i = 1; i <= n; ++i)
    if (i != cur && HoldsSubClass(store->banks[i - 1]->info, sc)) return WORD(i);
  return 0;
}

HKWBANK SERFDISK_SubClassToBankRecord(HDIDU store, INT sc) {
  WORD slot = SERFDISK_SubClassToKWBank(store, sc);
  return slot ? store->banks[slot - 1] : nullptr;
}

LPCSTR DIDU_SpecialText(HDIDU store, INT n) {
  if (!ValidStore(store) || n < 1 || n > DIDU_SPECIAL_COUNT) return "";
  return store->specialTexts[n - 1].c_str();
}

HDIDU DIDU_Initialize(HWND owner, LONG baseDate, LPCSTR kwFile) {
  auto* store = new (std::nothrow) DIDU;
  if (!store) return nullptr;
  std::string name = kwFile ? kwFile : "";
  bool absolute = (name.size() > 1 && name[1] == ':') || (!name.empty() && (name[0] == '\\' || name[0] == '/'));
  if (absolute) {
    size_t cut = name.find_last_of("\\/");
    if (cut == std::string::npos) cut = name.find_last_of(':');
    store->kwFolder = name.substr(0, cut + 1);
  }
  if (name.empty() || name.back() == '\\' || name.back() == '/') name += "RAREVED.KWF";
  // Tag and base date have to be set before the load: it checks the tag, and the initial instances
  // use the date for their default vectors.
  store->tag = DIDU_TAG;
  store->baseDate = baseDate;
  store->owner = owner;
  DIDU_LoadKeywordFile(store, name.c_str(), 0);
  // This is 1 when the file was loaded and 0 when not; the store is returned in both cases.
  store->currentBank = WORD(store->banks.size());
  store->errorList = CALCERRS_Create();
  store->textBuffer = BufOpen(1, nullptr);
  return store;
}

void DIDU_Terminate(HDIDU store) {
  if (!ValidStore(store)) return;
  if (store->textBuffer) BufClose(store->textBuffer);
  store->textBuffer = nullptr;
  if (store->errorList) CALCERRS_Destroy(store->errorList);
  store->errorList = nullptr;
  // Banks go while the tag is still valid, since the call checks it, and before the made vectors,
  // because slots may still point to vectors they do not own.
  SERFDISK_DestroyAllKWBanks(store);
  for (DIDU::MadeVector& m : store->madeVectors) VecDestroy(m.vector);
  store->madeVectors.clear();
  store->tag = 0;
  delete store;
}

HSCINSTANCE DIDU_NewInstance(HKWBANK bank, INT sc) {
  SCInstance* inst = NewBareInstance(bank, sc);
  if (!inst) return nullptr;
  const SubClassEntry* e = Entry(bank, sc);
  for (uint16_t kw : e->keywords)
    DIDU_InitKeywordValue(bank->store, bank->info, kw, inst->data + bank->kwOffsets[kw - DIDU_KW_BASE - 1]);
  return inst;
}

// Writes the descriptor's default into a fresh slot and returns the slot's size in bytes, or 0
// when the keyword, slot or datatype is not usable. What the slot held before is not released.
INT DIDU_InitKeywordValue(HDIDU store, const KW_FileInfo* info, INT kw, LPVOID slot) {
  const KwDescriptor* d = Descriptor(info, kw);
  if (!d || !slot) return 0;
  switch (d->datatype) {
    case DIDU_DT_VECTOR: {
      auto* v = static_cast<DiduVecSlot*>(slot);
      uint8_t opt = VectorOption(*d);
      v->vector = nullptr;
      v->owned = 0;
      // Options 1 and 2 create a vector the slot owns; 3 and 4 leave the slot empty, and
      // SERFPEEK_Vector asks for a default when it is read.
      if (opt == 1 || opt == 2) {
        v->vector = SERFUTIL_MakeDefaultVector(store, store ? store->baseDate : DIDU_NODATE, VectorInitialCode(*d),
                                               opt == 1 ? 1 : 255, VectorInitialValue(*d), 0);
        v->owned = 1;
      } else if (opt != 3 && opt != 4) {
        Debug("Unknown Vec Option");
      }
      break;
    }
    case DIDU_DT_INTEGER:
    case DIDU_DT_BOOLTYPE:
      *static_cast<int32_t*>(slot) = AreaI16(*d);
      break;
    case DIDU_DT_REALNUM:
      *static_cast<double*>(slot) = AreaReal(*d, 0);
      break;
    case DIDU_DT_JULIAN:
    case DIDU_DT_LONGINT:
      *static_cast<int32_t*>(slot) = AreaI32(*d);
      break;
    case DIDU_DT_STRING: {
      char** s = static_cast<char**>(slot);
      *s = nullptr;
      // The length includes room for the terminator. A default ABC has length 4: 5 zero bytes are
      // allocated and at most 4 copied, so the last byte stays zero. A length of 0 or less leaves
      // null, which SERFPEEK_String reads as an empty text.
      int len = AreaI16(*d);
      if (len > 0) {
        *s = new (std::nothrow) char[len + 1]();
        const char* def = info->defaultTexts[kw - DIDU_KW_BASE - 1];
        if (*s && def) std::strncpy(*s, def, size_t(len));
      }
      break;
    }
    default:
      Debug("Unknown DataType");
      return 0;
  }
  return INT(SlotSize(d->datatype));
}

void DIDU_DisposeInstance(HDIDU store, INT sc, INT position) {
  KWBank* bank = BankOf(store, sc);
  if (!bank) {
    Message("SC not in KW Bank; SC = %d", sc);
    return;
  }
  SubClassEntry* e = Entry(bank, sc);
  if (!e) {
    Message("Invalid SC; SC = %d, Pos = %d", sc, position);
    return;
  }
  if (position < 1 || position > e->count) {
    Message("Invalid Pos; SC = %d, Pos = %d", sc, position);
    return;
  }
  DisposeAt(bank, sc, position);
}

void SERFDISK_SetupBank(HDIDU store, WORD bankSlot) {
  if (!ValidStore(store) || bankSlot < 1 || bankSlot > store->banks.size()) {
    Message("KWBank %d invalid", bankSlot);
    return;
  }
  KWBank* bank = store->banks[bankSlot - 1];
  const KW_FileInfo* info = bank->info;
  if (!info || bank->setUp) return;
  bank->kwOffsets.assign(info->keywordCount, 0);
  bank->entries.assign(info->subclassCount, SubClassEntry{});
  bank->active.assign(info->subclassCount, 0);
  SERFUTIL_LayoutSubClasses(info, bank->entries.data(), bank->kwOffsets.data());
  for (uint16_t i = 1; i <= info->keywordCount; ++i) {
    INT sc = info->keywords[i - 1].subclass;
    // A keyword whose subclass is outside the file's range joins no list and gets no slot.
    if (HoldsSubClass(info, sc)) bank->entries[sc - info->base - 1].keywords.push_back(uint16_t(DIDU_KW_BASE + i));
  }
  // Has to come before the instances are made, because Entry finds nothing in a bank that is not
  // set up.
  bank->setUp = true;
  for (uint16_t j = 1; j <= info->subclassCount; ++j)
    for (int k = 0; k < info->subclasses[j - 1].initialCount; ++k) DIDU_NewInstance(bank, info->base + j);
}

// Gives each keyword an offset in its subclass's data block, in keyword order, with padding for
// alignment. Slots of 4, 8 and 4 bytes in one subclass land at 0, 8 and 16; the end at 20 is
// rounded up to a size of 24. The arrays must have room for all subclasses and keywords of info.
void SERFUTIL_LayoutSubClasses(const KW_FileInfo* info, SubClassEntry* entries, uint32_t* kwOffsets) {
  if (!info) return;
  std::vector<uint32_t> offset(info->subclassCount, 0);
  for (uint16_t i = 1; i <= info->keywordCount; ++i) {
    const KwDescriptor& d = info->keywords[i - 1];
    kwOffsets[i - 1] = 0;
    if (!HoldsSubClass(info, d.subclass)) continue;
    uint32_t& at = offset[d.subclass - info->base - 1];
    uint32_t align = SlotAlign(d.datatype);
    at = (at + align - 1) / align * align;
    kwOffsets[i - 1] = at;
    at += SlotSize(d.datatype);
  }
  for (uint16_t j = 0; j < info->subclassCount; ++j) entries[j].dataSize = (offset[j] + 7) / 8 * 8;
}

void SERFDISK_FreeBankData(HKWBANK bank) {
  if (!bank || !bank->setUp) {
    Debug("No RT data");
    return;
  }
  const KW_FileInfo* info = bank->info;
  for (uint16_t j = 1; j <= info->subclassCount; ++j) {
    SubClassEntry& e = bank->entries[j - 1];
    // From the last position down, so no instance has to be renumbered. setUp stays true until all
    // are gone, as DisposeAt needs the entry.
    for (INT p = e.count; p >= 1; --p) DisposeAt(bank, info->base + j, p);
  }
  bank->entries.clear();
  bank->active.clear();
  bank->kwOffsets.clear();
  bank->setUp = false;
}

LPSTR DIDU_DupString(LPCSTR text) { return Copy(text); }

// ---- active positions

void DIDU_ModifyingExistingSubClass(HDIDU store, INT sc, INT position) {
  WORD slot = SERFDISK_SubClassToKWBank(store, sc);
  if (!slot) {
    Debug("Nil KW");
    return;
  }
  store->currentBank = slot;
  KWBank* bank = store->banks[slot - 1];
  if (!SERFIO_ValidSCInstance(bank, position, sc)) {
    Debug("Invalid KW subclass");
    return;
  }
  uint16_t& active = bank->active[sc - bank->info->base - 1];
  // The message is for moving down to a lower position while a higher one is active; the new
  // position is stored in any case.
  if (active != 0 && active > position)
    Message("%s : SubClass %d Pos %d still active; reset to Pos %d", "DIDU_ModifyExistingSubClass", sc, active,
            position);
  active = uint16_t(position);
}

void DIDU_AddNewSubClass(HDIDU store, INT sc) {
  KWBank* bank = BankOf(store, sc);
  if (!bank) {
    Debug("No KWB for SubClassId");
    return;
  }
  if (!SERFIO_ValidSubClass(sc, bank->info)) {
    Debug("Invalid SubClassId");
    return;
  }
  SCInstance* inst = DIDU_NewInstance(bank, sc);
  if (inst) DIDU_ModifyingExistingSubClass(store, sc, inst->position);
}

void DIDU_DeActivateSubClass(HDIDU store, INT sc) {
  KWBank* bank = BankOf(store, sc);
  if (!bank) {
    Debug("Nil KW");
    return;
  }
  if (!SERFIO_ValidSubClass(sc, bank->info) || !bank->setUp) {
    Debug("Invalid KW subclass");
    return;
  }
  // The instances stay; the subclass just has none active until a position is chosen again.
  uint16_t& active = bank->active[sc - bank->info->base - 1];
  if (active) active = 0;
  else Message("SubClass %d already deactivated", sc);
}

INT SERFPEEK_ActiveSubClass(HDIDU store, INT sc) {
  if (!ValidStore(store)) return 0;
  KWBank* bank = BankOf(store, sc);
  if (!bank || !bank->setUp) {
    Message("Invalid SC %d", sc);
    Debug("Invalid SC");
    return 0;
  }
  uint16_t active = bank->active[sc - bank->info->base - 1];
  if (active == 0 || !SERFIO_ValidSCInstance(bank, active, sc)) {
    Debug("Invalid position");
    return 0;
  }
  return active;
}

void SERFPOKE_RemoveSubClass(HDIDU store, INT sc) {
  if (!ValidStore(store)) return;
  KWBank* bank = BankOf(store, sc);
  if (!bank) {
    Debug("Bad KW bank");
    return;
  }
  INT active = bank->setUp ? bank->active[sc - bank->info->base - 1] : 0;
  if (!SERFIO_ValidSCInstance(bank, active, sc)) {
    Debug("Bad SC instance");
    return;
  }
  // The removed instance was the active one, so DisposeAt leaves the subclass without an active
  // position.
  DisposeAt(bank, sc, active);
}

// ---- store-level reads and writes

INT SERFPEEK_Integer(HDIDU store, INT kw) {
  void* slot;
  SCInstance* inst;
  if (!PeekSlot(store, kw, DIDU_DT_INTEGER, kDataMismatch, &slot, &inst)) return 0;
  return static_cast<int16_t>(*static_cast<int32_t*>(slot));
}

LONG SERFPEEK_LongInt(HDIDU store, INT kw) {
  void* slot;
  SCInstance* inst;
  if (!PeekSlot(store, kw, DIDU_DT_LONGINT, kDataMismatch, &slot, &inst)) return 0;
  return *static_cast<int32_t*>(slot);
}

LONG SERFPEEK_Julian(HDIDU store, INT kw) {
  void* slot;
  SCInstance* inst;
  if (!PeekSlot(store, kw, DIDU_DT_JULIAN, kDataMismatch, &slot, &inst)) return DIDU_NODATE;
  return *static_cast<int32_t*>(slot);
}

HVector SERFPEEK_Vector(HDIDU store, INT kw) {
  void* slot;
  SCInstance* inst;
  if (!PeekSlot(store, kw, DIDU_DT_VECTOR, kDateMismatch, &slot, &inst)) return nullptr;
  auto* v = static_cast<DiduVecSlot*>(slot);
  // An empty slot is not an error: a default vector is asked for instead.
  return v->vector ? v->vector : SERFUTIL_AllocDefaultVector(inst, kw, 0);
}

double* SERFPEEK_RealNum(HDIDU store, INT kw, double* out) {
  void* slot;
  SCInstance* inst;
  double v = PeekSlot(store, kw, DIDU_DT_REALNUM, kDateMismatch, &slot, &inst) ? *static_cast<double*>(slot) : 0.0;
  if (out) *out = v;
  return out;
}

INT SERFPEEK_BoolType(HDIDU store, INT kw) {
  void* slot;
  SCInstance* inst;
  if (!PeekSlot(store, kw, DIDU_DT_BOOLTYPE, kDateMismatch, &slot, &inst)) return 0;
  return static_cast<int16_t>(*static_cast<int32_t*>(slot));
}

LPCSTR SERFPEEK_String(HDIDU store, INT kw) {
  void* slot;
  SCInstance* inst;
  if (!PeekSlot(store, kw, DIDU_DT_STRING, kDateMismatch, &slot, &inst)) return nullptr;
  const char* s = *static_cast<char**>(slot);
  // The text belongs to the slot: a later SERFPOKE_String or disposing the instance frees it. Null
  // is kept for a failed lookup, so a null slot reads as an empty text.
  return s ? s : "";
}

void SERFPOKE_Integer(HDIDU store, INT kw, INT value) {
  PokeSite p(store, kw);
  // Only the low 16 bits are kept: 40000 is stored as -25536.
  if (p.Writable(DIDU_DT_INTEGER)) *static_cast<int32_t*>(p.slot) = static_cast<int16_t>(value);
}

void SERFPOKE_LongInt(HDIDU store, INT kw, LONG value) {
  PokeSite p(store, kw);
  if (p.Writable(DIDU_DT_LONGINT)) *static_cast<int32_t*>(p.slot) = value;
}

void SERFPOKE_Julian(HDIDU store, INT kw, LONG value) {
  PokeSite p(store, kw);
  if (p.Writable(DIDU_DT_JULIAN)) *static_cast<int32_t*>(p.slot) = value;
}

void SERFPOKE_Vector(HDIDU store, INT kw, HVector value) {
  PokeSite p(store, kw);
  if (!p.Writable(DIDU_DT_VECTOR)) return;
  auto* v = static_cast<DiduVecSlot*>(p.slot);
  if (v->vector == value) return;  // already there: ownership unchanged
  if (v->owned && v->vector) VecDestroy(v->vector);
  v->vector = value;
  // The slot only borrows the vector: the caller has to keep it alive while it is in the slot and
  // destroy it afterwards.
  v->owned = 0;
}

void SERFPOKE_RealNum(HDIDU store, INT kw, double value) {
  PokeSite p(store, kw);
  if (p.Writable(DIDU_DT_REALNUM)) *static_cast<double*>(p.slot) = value;
}

void SERFPOKE_BoolType(HDIDU store, INT kw, INT value) {
  PokeSite p(store, kw);
  if (p.Writable(DIDU_DT_BOOLTYPE)) *static_cast<int32_t*>(p.slot) = static_cast<int16_t>(value);
}

void SERFPOKE_String(HDIDU store, INT kw, LPCSTR value) {
  PokeSite p(store, kw);
  if (!p.Writable(DIDU_DT_STRING)) return;
  char** s = static_cast<char**>(p.slot);
  // Copied before the old text is freed, so a shortage leaves the old text in place and value may
  // be the slot's own text.
  char* copy = Copy(value);
  if (!copy) {
    Debug("Out of memory");
    return;
  }
  delete[] *s;
  *s = copy;
}

// ---- error list

void DIDU_AddToErrorList(HDIDU store, INT code, LONG date, double a, double b) {
  if (!ValidStore(store)) return;
  // Only whole years from the base date are kept: a date two and a half years after it comes back
  // from DIDU_ErrorListGetNext as the date two years after it.
  CALCERRS_Add(store->errorList, WORD(code), PeriodOf(store->baseDate, date), a, b);
}

void DIDU_ErrorListReset(HDIDU store) {
  if (ValidStore(store)) CALCERRS_Reset(store->errorList);
}

INT DIDU_ErrorListGetNext(HDIDU store, LONG* date, double* a, double* b) {
  if (!ValidStore(store)) return 0;
  WORD code, period;
  double x, y;
  if (!CALCERRS_GetNext(store->errorList, &code, &period, &x, &y)) return 0;
  if (date)
    *date = period == kNoDatePeriod ? DIDU_NODATE
                                    : AdjustJulianByModPeriods(store->baseDate, static_cast<int16_t>(period), 1);
  if (a) *a = x;
  if (b) *b = y;
  return code;
}

// Counts by walking the list, so it moves the shared cursor: a walk in progress is lost, and
// DIDU_ErrorListReset is needed before the next one.
WORD DIDU_ErrorListCount(HDIDU store) {
  if (!ValidStore(store)) return 0;
  CALCERRS_Reset(store->errorList);
  WORD n = 0;
  WORD c, p;
  double x, y;
  while (CALCERRS_GetNext(store->errorList, &c, &p, &x, &y)) ++n;
  return n;
}

void DIDU_ErrorDestroyList(HDIDU store) {
  if (!ValidStore(store)) return;
  CALCERRS_Destroy(store->errorList);
  // A new list replaces the old one at once, so errors can be added again; snapshots of the old
  // list were destroyed with it.
  store->errorList = CALCERRS_Create();
}

// The buffer stays the store's and is closed in DIDU_Terminate.
HBUF DIDU_RenderBuffer(HDIDU store) { return ValidStore(store) ? store->textBuffer : nullptr; }

}  // extern "C"
