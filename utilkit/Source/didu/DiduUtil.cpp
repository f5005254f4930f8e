// Keyword utilities: locating value slots, resolving instances, user ids, default vectors, enumerations and
// special texts, validation, and the present- and future-value functions.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Dates.h"
#include "DiduStore.h"
#include "Log.h"

using namespace didu;

namespace {

// Shared by all calls: a returned text holds until the next Decimal call overwrites it, so callers
// that keep it must copy it. Sixteen bytes are enough for the longest value, -2147483648, with its
// terminator.
char g_decimal[16];  // the enumeration decimal text

const char* Decimal(INT value) {
  std::snprintf(g_decimal, sizeof g_decimal, "%d", value);
  return g_decimal;
}

// The leading decimal integer of a text (blanks skipped, optional sign, digits up to the first other
// character); 0 when there is none.
long LeadingInteger(const char* text) {
  while (*text == ' ') ++text;
  // The text must not be null; both callers test that first. A result of 0 can mean "no number" or
  // a written zero, and the callers treat the two alike.
  return std::strtol(text, nullptr, 10);
}

KWBank* CurrentBank(const DIDU* store) {
  // currentBank counts from 1, and 0 means that no bank is current, so 1 selects banks[0].
  if (!ValidStore(store) || store->currentBank == 0 || store->currentBank > store->banks.size()) return nullptr;
  return store->banks[store->currentBank - 1];
}

}  // namespace

extern "C" {

INT SERFPEEK_NumSubClasses(HDIDU store, INT sc) {
  KWBank* bank = SERFDISK_SubClassToBankRecord(store, sc);
  SubClassEntry* e = Entry(bank, sc);
  return e ? e->count : 0;
}

void DIDU_UserIDSet(HSCINSTANCE instance, LONG userId) {
  if (instance) instance->userId = userId;
}

LONG DIDU_UserIDGet(HSCINSTANCE instance) {
  // Unlike the setter, the getter also requires a bank with a valid store, and otherwise returns
  // 0.
  if (!instance || !instance->bank || !ValidStore(instance->bank->store)) return 0;
  return instance->userId;
}

HSCINSTANCE DIDU_UserIDtoSCInstance(HDIDU store, INT sc, LONG userId) {
  SubClassEntry* e = Entry(SERFDISK_SubClassToBankRecord(store, sc), sc);
  if (!e) return nullptr;
  // Ids are not required to be unique here: the instance at the lowest position wins.
  for (SCInstance* inst : e->instances)
    if (inst->userId == userId) return inst;
  return nullptr;
}

INT DIDU_UserIdtoOrdinal(HDIDU store, INT sc, LONG userId) {
  SCInstance* inst = DIDU_UserIDtoSCInstance(store, sc, userId);
  // Positions start at 1, so 0 can stand for "not found".
  return inst ? inst->position : 0;
}

LONG DIDU_OrdinaltoUserId(HDIDU store, INT sc, INT position) {
  KWBank* bank = SERFDISK_SubClassToBankRecord(store, sc);
  if (!bank) return 0;
  SubClassEntry* e = Entry(bank, sc);
  if (!e) {
    Message("Invalid SubClassId %d", sc);
    return 0;
  }
  // This range check protects the index below, where position 1 is instances[0].
  if (position < 1 || position > e->count) {
    Message("Invalid Position %d", position);
    return 0;
  }
  return e->instances[position - 1]->userId;
}

INT SERFUTIL_KeywordToSubClassID(HDIDU store, INT kw) {
  // The lookup covers the store's current bank alone; a keyword of another loaded bank is judged
  // by the current bank's descriptors.
  KWBank* bank = CurrentBank(store);
  if (!bank) return 0;
  const KwDescriptor* d = Descriptor(bank->info, kw);
  if (!d) {
    Debug("Invalid KW");
    return 0;
  }
  return d->subclass;
}

INT SERFUTIL_KWToDataType(HSCINSTANCE instance, INT kw) {
  const KwDescriptor* d = instance && instance->bank ? Descriptor(instance->bank->info, kw) : nullptr;
  if (!d) {
    Debug("Invalid KW");
    return 0;
  }
  return d->datatype;
}

INT SERFUTIL_NilVector(HSCINSTANCE instance, INT kw, HVector* out) {
  void* slot = nullptr;
  // Mode 1 locates the slot without running the user procedure. The result is 1 only for a vector
  // keyword whose slot is empty. A 0 covers both a filled slot and a failure, and *out tells them
  // apart: it is null on failure.
  INT dt = SERFUTIL_LocateKW(instance, kw, nullptr, 1, &slot);
  HVector v = dt == DIDU_DT_VECTOR && slot ? static_cast<DiduVecSlot*>(slot)->vector : nullptr;
  if (out) *out = v;
  if (dt != DIDU_DT_VECTOR || !slot) return 0;
  return v ? 0 : 1;
}

HVector SERFUTIL_AllocDefaultVector(HSCINSTANCE instance, INT kw, INT lengthHint) {
  void* slot = nullptr;
  INT dt = SERFUTIL_LocateKW(instance, kw, nullptr, 1, &slot);
  if (dt != DIDU_DT_VECTOR || !slot) {
    char text[48];
    std::snprintf(text, sizeof text, "Non-vector KW = %d", kw);
    SERFUTIL_ReportError(text);
    return nullptr;
  }
  auto* v = static_cast<DiduVecSlot*>(slot);
  // A vector the slot does not own is merely replaced, since someone else must release it.
  if (v->owned && v->vector) VecDestroy(v->vector);
  // The descriptor can be dereferenced unchecked because LocateKW returns a vector type only after
  // finding it.
  const KwDescriptor& d = *Descriptor(instance->bank->info, kw);
  uint8_t opt = VectorOption(d);
  HDIDU store = instance->bank->store;
  v->owned = 1;
  // Options 2 and 4 ask for kind 255, and the others for kind 1; MakeDefault builds the two
  // differently.
  v->vector = SERFUTIL_MakeDefaultVector(store, store->baseDate, VectorInitialCode(d),
                                         opt == 2 || opt == 4 ? 255 : 1, VectorInitialValue(d), lengthHint);
  return v->vector;
}

void SERFUTIL_ForceVecToArray(HDIDU store, WORD mode, WORD length) {
  if (!ValidStore(store)) return;
  // Both settings act on default vectors made later and leave existing ones alone. Zero switches a
  // setting off: mode 0 falls back to 1, and length 0 to the caller's hint.
  store->vecMode = mode;
  store->vecLength = length;
}

static double Grow(double amount, double factor, LONG a, LONG b) {
  INT years = 0, days = 0;
  // If the duration cannot be worked out, the amount comes back unchanged. Otherwise it is
  // multiplied by factor to the power of the years and then of days/365. For example, 1000 with
  // factor 1.05 over 2 years and 73 days gives 1000 * 1.1025 * 1.0098, about 1113.31. The factor
  // must be positive for the logarithm.
  if (CalcDurBetweenJulians(a, b, &years, &days) != 0) return amount;
  double lf = std::log(factor);
  if (years > 0) amount *= std::exp(years * lf);
  if (days > 0) amount *= std::exp(days / 365.0 * lf);
  return amount;
}

double SERFUTIL_FutureValue(double amount, double ratePercent, LONG a, LONG b) {
  return Grow(amount, 1.0 + ratePercent / 100.0, a, b);
}

double SERFUTIL_PresentValue(double amount, double ratePercent, LONG a, LONG b) {
  // Discounting is growth by the reciprocal factor with the dates in the same order, so at 5
  // percent the factor is 1/1.05, about 0.95238.
  return Grow(amount, 1.0 / (1.0 + ratePercent / 100.0), a, b);
}

// ---- internal

INT SERFUTIL_ResolveInstance(HDIDU* store, INT kw, HSCINSTANCE* instance, HKWBANK* bank, INT* sc, INT* position) {
  // A given instance takes precedence: bank, subclass and position are overwritten from it,
  // whereas a store passed by the caller is kept.
  if (*instance) {
    SCInstance* inst = *instance;
    if (!inst->bank) return 0;
    if (!*store) *store = inst->bank->store;
    *bank = inst->bank;
    *sc = inst->subclass;
    *position = inst->position;
    return 1;
  }
  // Without an instance, the subclass comes from the caller or from the keyword's descriptor, and
  // the bank from the caller, the subclass or the store's current bank. The active instance of
  // that subclass is then used.
  INT subclass = *sc;
  if (!subclass) {
    if (*bank) {
      const KwDescriptor* d = Descriptor((*bank)->info, kw);
      subclass = d ? d->subclass : 0;
    } else {
      subclass = SERFUTIL_KeywordToSubClassID(*store, kw);
      *bank = CurrentBank(*store);
    }
  } else if (!*bank) {
    *bank = SERFDISK_SubClassToBankRecord(*store, subclass);
  }
  if (!*bank || !subclass) return 0;
  SubClassEntry* e = Entry(*bank, subclass);
  if (!e) return 0;
  // Subclass ids start at base + 1 while the array starts at 0: with a base of 64, subclass 66
  // uses index 1. The Entry check above must come first, because it rejects ids the bank does not
  // hold.
  INT pos = (*bank)->active[subclass - (*bank)->info->base - 1];
  SCInstance* inst = InstanceAt(*bank, subclass, pos);
  if (!inst) return 0;
  *sc = subclass;
  *position = pos;
  *instance = inst;
  if (!*store) *store = (*bank)->store;
  return 1;
}

INT SERFUTIL_LocateKW(HSCINSTANCE instance, INT kw, HDIDU store, INT mode, LPVOID* slot) {
  // Cleared up front, so each failure path leaves the caller a null slot together with the return
  // value 0.
  if (slot) *slot = nullptr;
  HDIDU s = store;
  SCInstance* inst = instance;
  KWBank* bank = nullptr;
  INT sc = 0, pos = 0;
  if (!SERFUTIL_ResolveInstance(&s, kw, &inst, &bank, &sc, &pos)) {
    Debug(": missing instance and DIDU");
    return 0;
  }
  const KwDescriptor* d = Descriptor(bank->info, kw);
  const char* problem = nullptr;
  // The unknown keyword is tested first since the next test reads the descriptor. The other two
  // cases are a keyword of a different subclass and an instance without data or a bank not yet set
  // up.
  if (!d) {
    Debug("Invalid KW");
    problem = " bad KW";
  } else if (d->subclass != sc) {
    problem = " invalid";
  } else if (!inst->data || !bank->setUp) {
    problem = " NULPR Pos";
  }
  if (problem) {
    Message("%s KW = %d, SC = %d # = %d", problem, kw, sc, pos);
    return 0;
  }
  // Keyword numbers start at DIDU_KW_BASE + 1, so the first keyword uses kwOffsets[0]; the offset
  // is relative to the instance's data.
  void* p = inst->data + bank->kwOffsets[kw - DIDU_KW_BASE - 1];
  if (slot) *slot = p;
  // Mode 0 runs the subclass's user procedure, with phase 0, before the slot is returned, so the
  // procedure can still act on the value. Any other mode skips it.
  if (mode == 0 && bank->info->subclasses[sc - bank->info->base - 1].userProc)
    SERFUTIL_CallUserProc(kw, 0, s, inst, bank, p);
  return d->datatype;
}

void SERFUTIL_CallUserProc(INT kw, INT phase, HDIDU store, HSCINSTANCE instance, HKWBANK bank, LPVOID slot) {
  // Phase 255 means that no call is wanted, and it returns before anything is resolved or logged.
  if (phase == 255) return;
  INT sc = 0, pos = 0;
  if (!SERFUTIL_ResolveInstance(&store, kw, &instance, &bank, &sc, &pos)) {
    Debug(": missing instance and DIDU");
    return;
  }
  DIDU_USERPROC proc = HoldsSubClass(bank->info, sc) ? bank->info->subclasses[sc - bank->info->base - 1].userProc
                                                      : nullptr;
  const KwDescriptor* d = Descriptor(bank->info, kw);
  if (!proc || !slot || !d) return;
  void* value = slot;
  // Vector and string slots hold a pointer, so the procedure receives that pointer; for other
  // types it receives the address of the slot. An empty vector or string is therefore null, and
  // the call is skipped.
  if (d->datatype == DIDU_DT_VECTOR) value = static_cast<DiduVecSlot*>(slot)->vector;
  else if (d->datatype == DIDU_DT_STRING) value = *static_cast<char**>(slot);
  if (!value) return;
  proc(store, instance, kw, phase, value);
}

namespace {

// A store keeps a few initial vectors it made (result instances make hundreds alike): one asked again of the
// same date, code, kind, value, length and forced form is a copy of the kept one, the same to the bit as one made
// anew.
constexpr size_t kMadeVectorsKept = 8;

HVector MakeDefault(HDIDU store, bool valid, LONG date, INT code, INT kind, double value, INT lengthHint) {
  // Without a code the vector is allocated with no keys, and 0 is written in place of the code.
  INT keys = code == DIDU_NOCODE ? 0 : 1;
  INT written = code == DIDU_NOCODE ? 0 : code;
  WORD forced = valid ? store->vecLength : 0;
  // A forced store length beats the hint, and a hint of 0 or less becomes 1. With a forced length
  // of 12 and a hint of 5, the capacity is 12.
  INT capacity = forced ? forced : lengthHint > 0 ? lengthHint : 1;
  HVector v;
  if (kind == 255) {
    v = VecLLAlloc(0, 1, capacity, DIDU_NOVALUE, DIDU_NODATE, 0, 0, 2, 0, 2, 0, keys, "", 0);
    if (!v) return nullptr;
    VecSetValD(v, date, value, written);
    VecSetRetrospectionOpt(v, 2);
    VecSetProspectionOpt(v, 2);
  } else {
    // The store's forced mode applies to this kind alone; kind 255 is allocated with mode 1
    // regardless.
    INT mode = valid && store->vecMode ? store->vecMode : 1;
    v = VecLLAlloc(0, mode, capacity, DIDU_NOVALUE, DIDU_NODATE, 0, 0, 0, 0, 0, 0, keys, "", 0);
    if (!v) return nullptr;
    VecSetValD(v, date, value, written);
  }
  if (forced) {
    VecLLSetPhyCountUsed(v, capacity);
    // Plain vectors count their forced slots as used without a value in them.
    VecLLFillI(v, 1, capacity, kind == 255 ? value : DIDU_NOVALUE, kind == 255 ? written : 0);
  }
  return v;
}

}  // namespace

HVector SERFUTIL_MakeDefaultVector(HDIDU store, LONG date, INT code, INT kind, double value, INT lengthHint) {
  const bool valid = ValidStore(store);
  // Without a valid store there is nowhere to keep a copy and no forced mode or length to read.
  if (!valid) return MakeDefault(store, valid, date, code, kind, value, lengthHint);
  uint64_t bits;
  // The value is compared by its bit pattern, so 0.0 and -0.0 are different requests and a NaN can
  // match itself.
  std::memcpy(&bits, &value, sizeof bits);
  // Mode and length belong to the key so that, after SERFUTIL_ForceVecToArray changes them,
  // vectors kept under the old settings no longer match.
  const DIDU::MadeVector key{date, code, kind, lengthHint, bits, store->vecMode, store->vecLength, nullptr};
  for (const DIDU::MadeVector& m : store->madeVectors)
    if (m.date == key.date && m.code == key.code && m.kind == key.kind && m.lengthHint == key.lengthHint &&
        m.value == key.value && m.mode == key.mode && m.length == key.length)
      return VecCopy(m.vector);
  HVector v = MakeDefault(store, valid, date, code, kind, value, lengthHint);
  if (!v) return nullptr;
  // The store keeps its own copy and the caller owns v. If the copy fails, v is still returned and
  // simply not kept.
  if (HVector kept = VecCopy(v)) {
    try {
      // The vector kept longest is dropped first, and a hit does not renew its place: with 8 kept,
      // a ninth different request destroys the first.
      if (store->madeVectors.size() >= kMadeVectorsKept) {
        VecDestroy(store->madeVectors.front().vector);
        store->madeVectors.erase(store->madeVectors.begin());
      }
      DIDU::MadeVector m = key;
      m.vector = kept;
      store->madeVectors.push_back(m);
    } catch (const std::bad_alloc&) {
      // push_back failed, so the list did not take the copy and it must be released here.
      VecDestroy(kept);
    }
  }
  return v;
}

INT SERFUTIL_EnumTextToValue(HKWBANK bank, INT kw, LPCSTR text) {
  if (!text) return 0;
  const KwDescriptor* d = bank ? Descriptor(bank->info, kw) : nullptr;
  // Keyword 0 is let through without a descriptor, but then only numeric texts can be converted.
  if (kw != 0 && !d) {
    Debug("Invalid KW");
    Message("Bad KWIndex (%d)", kw);
    return 0;
  }
  long n = LeadingInteger(text);
  // A leading number wins over the names and is not checked against the enumeration. It is cut to
  // 16 signed bits, so "40000" gives -25536. A text of "0" goes on to the name search.
  if (n != 0) return static_cast<int16_t>(n & 0xFFFF);
  if (d) {
    const KW_FileInfo* info = bank->info;
    for (int i = 0; i < d->enumCount; ++i) {
      // The low byte is a text number counted from 1, and the high byte is the value: 0x0305 pairs
      // enumTexts[4] with value 3. Text number 0 means that the item has no text.
      uint16_t item = d->enumItems[i];
      uint8_t t = item & 0xFF;
      if (t >= 1 && t <= info->enumTextCount && SameText(info->enumTexts[t - 1], text)) return item >> 8;
    }
  }
  Message("Bad str %s for KW = %d", text, kw);
  return 0;
}

LPCSTR SERFUTIL_EnumValueToText(HKWBANK bank, INT kw, INT value) {
  const KwDescriptor* d = bank ? Descriptor(bank->info, kw) : nullptr;
  if (!d) {
    Debug("Invalid KW");
    return nullptr;
  }
  // In numbered form any value is written as a decimal, even one the enumeration does not list.
  if (DIDU_NumberedForm()) return Decimal(value);
  for (int i = 0; i < d->enumCount; ++i) {
    uint16_t item = d->enumItems[i];
    if ((item >> 8) != value) continue;
    uint8_t t = item & 0xFF;
    // A text number beyond the table yields null, while an item without text, or a value with no
    // item, yields the decimal.
    if (t > bank->info->enumTextCount) return nullptr;
    return t == 0 ? Decimal(value) : bank->info->enumTexts[t - 1];
  }
  return Decimal(value);
}

INT SERFUTIL_SpecialTextToIndex(HDIDU store, LPCSTR text) {
  if (!text) return 0;
  long n = LeadingInteger(text);
  // A number is returned as it stands, without a range check and before the store is validated, so
  // "500" gives 500. Names map to 1 through DIDU_SPECIAL_COUNT.
  if (n != 0) return INT(n);
  if (!ValidStore(store)) return 0;
  for (INT i = 1; i <= DIDU_SPECIAL_COUNT; ++i) {
    const std::string& s = store->specialTexts[i - 1];
    if (!s.empty() && SameText(s.c_str(), text)) return i;
  }
  return 0;
}

void SERFUTIL_ReportError(LPCSTR text) { Message("DIDU Error : %s", text ? text : ""); }

INT SERFIO_ValidSubClass(INT sc, const KW_FileInfo* info) {
  if (HoldsSubClass(info, sc)) return 1;
  Message("Invalid SC %d", sc);
  return 0;
}

INT SERFIO_ValidSCInstance(HKWBANK bank, INT position, INT sc) {
  SubClassEntry* e = Entry(bank, sc);
  if (e && position >= 1 && position <= e->count) return 1;
  Message("Invalid SC Instance, SCNum = %d, Position = %d", sc, position);
  return 0;
}

HDIDU SERFIO_ValidInstance(HSCINSTANCE instance, LPCSTR caller) {
  // The returned store doubles as the success flag; the caller's name is used just for the
  // message.
  if (instance && instance->bank && ValidStore(instance->bank->store)) return instance->bank->store;
  Message(": bad SC instance %s", caller ? caller : "");
  return nullptr;
}

}  // extern "C"
