// The engines' help front over a product file.
#include "Scrub.h"

#include <cstring>
#include <new>
#include <string>

#include "Dates.h"
#include "DiduStore.h"

using namespace didu;

namespace {
constexpr INT kProductSC = 66;
constexpr INT kEnumSC = 67;
constexpr INT kRealsSC = 68;
constexpr INT kInsuredSC = 1;
constexpr INT kUserSC = 128;
constexpr INT kUserBase = 1000;
// Help keywords from kUserBase up belong to the user bank and are shifted down to its numbering:
// 1005 becomes 105. Those below kUserBase are passed on unchanged.
constexpr INT kUserShift = 900;
}  // namespace

struct ScrubContext {
  HDIDU store = nullptr;
  HSCINSTANCE product = nullptr;
  uint32_t tag = SCRUB_TAG;
  std::string productFile;
  // The three read flags record that a read was attempted, not that it found anything.
  bool enumsRead = false;
  bool realsRead = false;
  bool productRead = false;
  LONG localCode = 0;
  bool userBankLoaded = false;
  bool userBankCurrent = false;
};

namespace {

bool Valid(const ScrubContext* c) { return c && c->tag == SCRUB_TAG; }

void ReadProduct(ScrubContext* c) {
  c->product = c->productFile.empty() ? nullptr
                                      : DIDU_ReadDIDUFileCore(c->store, c->productFile.c_str(), kProductSC, 0,
                                                              c->localCode);
  // Set even when nothing was read, so a missing product is not looked for again on each help
  // call.
  c->productRead = true;
}

// The instance that answers help keyword kw; null when there is none.
HSCINSTANCE HelpInstance(ScrubContext* c, INT kw, INT* kwInBank) {
  if (kw < kUserBase) {
    // The product is read on first need if Scrub_LoadProduct has not already done so.
    if (!c->productRead) ReadProduct(c);
    *kwInBank = kw;
    return c->product;
  }
  if (!c->userBankLoaded) return nullptr;
  *kwInBank = kw - kUserShift;
  // The unshifted keyword is passed on because Scrub_GetUserKWInstance subtracts the shift itself.
  return Scrub_GetUserKWInstance(c, kw);
}

// A typed read of help keyword kw, or the failure value.
template <class T, class Read>
T Help(ScrubContext* c, INT kw, T fail, Read read) {
  INT k = 0;
  // An invalid context and a missing instance both end in the fail value, so a caller cannot tell
  // a failure from a stored value equal to it.
  HSCINSTANCE inst = Valid(c) ? HelpInstance(c, kw, &k) : nullptr;
  return inst ? read(inst, k) : fail;
}

void ReadAllOf(ScrubContext* c, INT sc, bool& flag) {
  if (flag) return;
  // With no product file set, nothing is read but the flag is still set.
  if (!c->productFile.empty()) DIDU_ReadDIDUFileCore(c->store, c->productFile.c_str(), sc, 0, 0);
  flag = true;
}

}  // namespace

extern "C" {

HSCRUB Scrub_Initialize(LPCSTR kwFile) {
  auto* c = new (std::nothrow) ScrubContext;
  if (!c) return nullptr;
  c->store = DIDU_Initialize(GetActiveWindow(), GetSystemJulian(), kwFile);
  return c;
}

INT Scrub_LoadUserKWF(HSCRUB context, LPCSTR kwFile) {
  if (!Valid(context)) return 0;
  size_t before = ValidStore(context->store) ? context->store->banks.size() : 0;
  DIDU_LoadKeywordFile(context->store, kwFile, 0);
  // Success is judged by the bank count: going from 1 bank to 2 means that the file was loaded,
  // and an unchanged count returns 0.
  if (!ValidStore(context->store) || context->store->banks.size() == before) return 0;
  context->userBankLoaded = true;
  return 1;
}

INT Scrub_LoadProduct(HSCRUB context, LPCSTR productFile, LONG localCode) {
  if (!Valid(context)) return 0;
  context->productFile = productFile ? productFile : "";
  context->localCode = localCode;
  // Reads at once rather than waiting for the first help call, because the return value reports
  // whether a product was found.
  ReadProduct(context);
  return context->product ? 1 : 0;
}

INT Scrub_Deinitialize(HSCRUB context) {
  if (!Valid(context)) return 0;
  // The user bank must be unloaded while the store still exists, so this comes before
  // DIDU_Terminate. The result is 0 on both paths and says nothing about success.
  if (context->userBankLoaded) DIDU_UnloadKeywordFile(context->store, kUserSC);
  DIDU_Terminate(context->store);
  context->tag = 0;
  delete context;
  return 0;
}

HSCINSTANCE Scrub_GetUserKWInstance(HSCRUB context, INT kw) {
  if (!Valid(context) || !context->userBankLoaded) return nullptr;
  HDIDU store = context->store;
  // SERFUTIL_KeywordToSubClassID below searches just the store's current bank, so this preparation
  // must come before it. It is done once per context, and the scratch instance is discarded again.
  if (!context->userBankCurrent) {
    HSCINSTANCE scratch = SERFIO_NewSCInstance(store, kUserSC);
    DIDU_ModifyingExistingSubClass(store, kUserSC, 1);
    SERFIO_DisposeSCInstance(scratch);
    context->userBankCurrent = true;
  }
  INT sc = SERFUTIL_KeywordToSubClassID(store, kw - kUserShift);
  if (!sc) return nullptr;
  // The product file is read only while the store has no instance of the subclass; after that the
  // first instance is reused.
  if (SERFPEEK_NumSubClasses(store, sc) == 0)
    return context->productFile.empty() ? nullptr
                                        : DIDU_ReadDIDUFileCore(store, context->productFile.c_str(), sc, 1, 0);
  return SERFIO_OrdinaltoSCInstance(store, sc, 1);
}

INT Scrub_HelpBoolean(HSCRUB context, INT kw) {
  return Help(context, kw, INT(0), [](HSCINSTANCE i, INT k) { return SERFIO_GetBoolType(i, k); });
}
LONG Scrub_HelpDate(HSCRUB context, INT kw) {
  return Help(context, kw, LONG(DIDU_NODATE), [](HSCINSTANCE i, INT k) { return SERFIO_GetJulian(i, k); });
}
INT Scrub_HelpInteger(HSCRUB context, INT kw) {
  return Help(context, kw, INT(0), [](HSCINSTANCE i, INT k) { return SERFIO_GetInteger(i, k); });
}
double Scrub_HelpRealNum(HSCRUB context, INT kw) {
  return Help(context, kw, 0.0, [](HSCINSTANCE i, INT k) {
    double v = 0.0;
    SERFIO_GetRealNum(i, k, &v);
    return v;
  });
}
LPSTR Scrub_HelpString(HSCRUB context, INT kw) {
  // The string is handed over without being freed. Scrub_EnumInfo shows the matching release,
  // SERFIO_FreeString with the owning instance.
  return Help(context, kw, LPSTR(nullptr), [](HSCINSTANCE i, INT k) { return SERFIO_GetString(i, k); });
}
HVector Scrub_HelpVector(HSCRUB context, INT kw) {
  return Help(context, kw, HVector(nullptr), [](HSCINSTANCE i, INT k) { return SERFIO_GetVector(i, k); });
}

// These four variants ignore their second argument and forward to the plain help calls.
INT Scrub_DIDUHelpInteger(HSCRUB context, LPVOID, INT kw) { return Scrub_HelpInteger(context, kw); }
double Scrub_DIDUHelpRealNum(HSCRUB context, LPVOID, INT kw) { return Scrub_HelpRealNum(context, kw); }
LPSTR Scrub_DIDUHelpString(HSCRUB context, LPVOID, INT kw) { return Scrub_HelpString(context, kw); }
HVector Scrub_DIDUHelpVector(HSCRUB context, LPVOID, INT kw) { return Scrub_HelpVector(context, kw); }
// These four ignore their arguments and return fixed results; output pointers passed to them are
// left untouched.
INT Scrub_DIDUHelpBoolean(LPVOID, LPVOID, INT) { return 0; }
LONG Scrub_DIDUHelpDate(LPVOID, LPVOID, INT) { return -7; }
INT Scrub_DIDUEnumInfo(LPVOID, LPVOID, INT, INT, LPVOID, LPVOID, LPVOID) { return 0; }
INT Scrub_DIDUEnumReals(LPVOID, LPVOID, INT, INT, LPVOID) { return 0; }

INT Scrub_EnumInfo(HSCRUB context, INT kw, INT index, INT* first, INT* second, LPSTR text) {
  // Outputs are cleared before the context is checked, so they hold defined values on each failure
  // path.
  if (first) *first = 0;
  if (second) *second = 0;
  if (text) text[0] = '\0';
  if (!Valid(context)) return 0;
  ReadAllOf(context, kEnumSC, context->enumsRead);
  HDIDU store = context->store;
  INT n = SERFPEEK_NumSubClasses(store, kEnumSC), counted = 0;
  for (INT p = 1; p <= n && index >= 1; ++p) {
    HSCINSTANCE inst = SERFIO_OrdinaltoSCInstance(store, kEnumSC, p);
    // index counts matches from 1, not positions: if the instances carry keywords 40, 12 and 40,
    // then keyword 40 with index 2 stops at position 3. The counter moves only when the keyword
    // matches.
    if (SERFIO_GetInteger(inst, 218) != kw || ++counted != index) continue;
    if (first) *first = SERFIO_GetInteger(inst, 215);
    if (second) *second = SERFIO_GetInteger(inst, 216);
    if (text) {
      LPSTR t = SERFIO_GetString(inst, 217);
      if (t) {
        // strncpy pads short strings with zeros up to 255 bytes, so the text buffer must hold 256
        // bytes even when the string is short.
        std::strncpy(text, t, 255);
        text[255] = '\0';
      }
      SERFIO_FreeString(inst, t);
    }
    return 1;
  }
  return 0;
}

INT Scrub_EnumReals(HSCRUB context, INT kw, INT index, double* out) {
  if (!Valid(context)) return 0;
  ReadAllOf(context, kRealsSC, context->realsRead);
  // Unlike in Scrub_EnumInfo, the output is reset after the context check, so an invalid context
  // leaves *out unchanged.
  if (out) *out = 0.0;
  HDIDU store = context->store;
  INT n = SERFPEEK_NumSubClasses(store, kRealsSC), counted = 0;
  // There cannot be more matches than instances, so an index above n fails without a scan.
  if (index > n || index < 1) return 0;
  for (INT p = 1; p <= n; ++p) {
    HSCINSTANCE inst = SERFIO_OrdinaltoSCInstance(store, kRealsSC, p);
    if (SERFIO_GetInteger(inst, 220) != kw || ++counted != index) continue;
    double v = 0.0;
    SERFIO_GetRealNum(inst, 219, &v);
    if (out) *out = v;
    return 1;
  }
  return 0;
}

HSCINSTANCE Scrub_GetInsuredTypeSCInstance(HDIDU store, INT insuredType, INT choice) {
  // A choice of 1 or more picks that match in position order, -1 the latest date in keyword 115
  // and -2 the earliest; other values give null.
  if (choice == 0 || choice < -2) return nullptr;
  INT n = SERFPEEK_NumSubClasses(store, kInsuredSC), matches = 0;
  HSCINSTANCE best = nullptr;
  LONG bestDate = 0;
  for (INT p = 1; p <= n; ++p) {
    HSCINSTANCE inst = SERFIO_OrdinaltoSCInstance(store, kInsuredSC, p);
    if (SERFIO_GetInteger(inst, 187) != insuredType) continue;
    if (choice >= 1) {
      if (++matches == choice) return inst;
      continue;
    }
    LONG birth = SERFIO_GetJulian(inst, 115);
    // The first match is taken whatever its date, so the starting bestDate of 0 does not affect
    // the result. Strict comparisons keep the lower position when dates are equal.
    if (!best || (choice == -1 ? birth > bestDate : birth < bestDate)) {
      best = inst;
      bestDate = birth;
    }
  }
  // A positive choice that gets here asked for more matches than exist.
  return choice >= 1 ? nullptr : best;
}

}  // extern "C"
