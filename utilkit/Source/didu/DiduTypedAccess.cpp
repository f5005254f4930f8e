// Typed keyword access of named instances: every get and put converts between the caller's type and the
// keyword's datatype by a fixed matrix, or, in strict mode, accepts only its own datatype.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "Dates.h"
#include "DiduStore.h"
#include "Log.h"
#include "NumberChars.h"
#include "Regional.h"

using namespace didu;

namespace {

INT g_conversionMode = 0;  // 0 conversions on, 1 strict

constexpr const char* kNulpr = " : NULPR, KW= ";
constexpr const char* kDisabled = " : typeconv disabled, KW = ";
constexpr const char* kUnsupported = " : unsupported typeconv, KW = ";
constexpr const char* kRange = " : typeconv range error, KW = ";

void Say(const char* what, INT kw) { Message("%s%d", what, kw); }

bool InRange(double x) { return x >= -2147483648.0 && x <= 2147483647.0; }
LONG Rounded(double x) { return static_cast<LONG>(std::floor(x + 0.5)); }

double VectorValue(HVector v) { return v ? VecGetValD(v, VecGetBaseDate(v)) : 0.0; }

// A located keyword of a named instance.
struct Site {
  SCInstance* inst;
  INT kw;
  INT dt = 0;
  void* slot = nullptr;
  Site(SCInstance* i, INT k, INT mode) : inst(i), kw(k) { dt = SERFUTIL_LocateKW(i, k, nullptr, mode, &slot); }
  const KwDescriptor* descriptor() const { return Descriptor(inst->bank->info, kw); }
  int32_t& i32() const { return *static_cast<int32_t*>(slot); }
  double& real() const { return *static_cast<double*>(slot); }
  char*& text() const { return *static_cast<char**>(slot); }
  DiduVecSlot& vec() const { return *static_cast<DiduVecSlot*>(slot); }
  // The keyword's vector; a Vector keyword without one first gets its default vector.
  HVector vector() const { return vec().vector ? vec().vector : SERFUTIL_AllocDefaultVector(inst, kw, 0); }
};

// Opens a get: located (calling the access procedure), slot present, and allowed by the conversion mode.
bool OpenGet(Site& s, INT own, const char* prefix = "") {
  if (!s.slot) {
    Message("%s%s%d", prefix, kNulpr, s.kw);
    return false;
  }
  if (g_conversionMode == 1 && s.dt != own) {
    Message("%s%s%d", prefix, kDisabled, s.kw);
    return false;
  }
  return true;
}

// Whole-text conversions of String keywords.
bool TextToLong(const char* t, LONG* out) { return t && *t && DIDU_ParseLong(t, out) == 0; }
bool TextToReal(const char* t, double* out) { return t && *t && DIDU_ParseReal(t, out) == 0; }

// Gets that give a 32-bit integer: Integer, LongInt, Julian.
enum class IntGet { Integer, LongInt, Julian };

LONG GetInt(SCInstance* inst, INT kw, IntGet which) {
  const LONG fail = which == IntGet::Julian ? DIDU_NODATE : 0;
  const INT own = which == IntGet::Integer ? DIDU_DT_INTEGER : which == IntGet::LongInt ? DIDU_DT_LONGINT
                                                                                          : DIDU_DT_JULIAN;
  Site s(inst, kw, 0);
  if (!OpenGet(s, own)) return fail;
  switch (s.dt) {
    case DIDU_DT_VECTOR: {
      HVector v = s.vector();
      if (which == IntGet::Julian) return v ? VecGetBaseDate(v) : fail;
      double x = VectorValue(v);
      if (!InRange(std::floor(x + 0.5))) break;
      return Rounded(x);
    }
    case DIDU_DT_INTEGER:
      return static_cast<int16_t>(s.i32());
    case DIDU_DT_REALNUM: {
      double x = s.real();
      if (which == IntGet::Julian ? !(x >= 1.0 && x <= 3652059.0) : !InRange(std::floor(x + 0.5))) break;
      return Rounded(x);
    }
    case DIDU_DT_BOOLTYPE:
      return s.i32() != 0 ? 1 : 0;
    case DIDU_DT_JULIAN:
    case DIDU_DT_LONGINT:
      return s.i32();
    case DIDU_DT_STRING: {
      if (!s.text()) return fail;
      LONG v;
      if (TextToLong(s.text(), &v)) return v;
      break;
    }
    default:
      Say(kUnsupported, kw);
      return fail;
  }
  Say(kRange, kw);
  return fail;
}

// Replaces a Vector keyword's vector by an owned one (the old one destroyed when owned).
void StoreOwnedVector(Site& s, HVector v) {
  DiduVecSlot& slot = s.vec();
  if (slot.owned && slot.vector && slot.vector != v) VecDestroy(slot.vector);
  slot.vector = v;
  slot.owned = 1;
}

// A default vector for the keyword holding value with code.
void PutDefaultVector(Site& s, double value, INT code) {
  const KwDescriptor* d = s.descriptor();
  uint8_t opt = d ? VectorOption(*d) : 1;
  HDIDU store = s.inst->bank->store;
  StoreOwnedVector(s, SERFUTIL_MakeDefaultVector(store, store->baseDate, code, opt == 2 || opt == 4 ? 255 : 1,
                                                 value, 0));
}

// Opens a put: located without calling the access procedure, slot present, allowed by the conversion mode.
bool OpenPut(Site& s, INT own) {
  if (!s.slot) {
    Say(kNulpr, s.kw);
    return false;
  }
  if (g_conversionMode == 1 && s.dt != own) {
    Say(kDisabled, s.kw);
    return false;
  }
  return true;
}

void ClosePut(Site& s) {
  if (s.slot) SERFUTIL_CallUserProc(s.kw, 1, s.inst->bank->store, s.inst, s.inst->bank, s.slot);
}

// Stores a real into an integer slot: in range and truncated; false when out of range.
bool StoreTruncated(Site& s, double x, bool low16) {
  if (!InRange(x)) {
    Say(kRange, s.kw);
    return false;
  }
  LONG n = static_cast<LONG>(std::trunc(x));
  s.i32() = low16 ? static_cast<int16_t>(n) : n;
  return true;
}

char* RealText(HDIDU store, double x) {
  if (x == DIDU_NOVALUE) return Copy(DIDU_SpecialText(store, 15));
  int p = 1;
  if (std::floor(x) != x) {
    p = 21;
    double y = x;
    for (int k = 1; k <= 19; ++k) {
      y *= 10.0;
      if (std::floor(y) == y) {
        p = 1 + k;
        break;
      }
    }
  }
  const int star[2] = {p + 2, p};
  return Copy(pln::PrintfText("%*.*f", x, star).c_str());
}

char* DecimalText(LONG n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", n);
  return Copy(buf);
}

// An enumerated value's text, when the keyword has enumeration items.
char* EnumText(const Site& s, LONG value) {
  const KwDescriptor* d = s.descriptor();
  if (!d || d->enumCount == 0) return nullptr;
  const char* t = SERFUTIL_EnumValueToText(s.inst->bank, s.kw, value);
  return t ? Copy(t) : nullptr;
}

// The value of an enumeration name of the keyword; false when it has no such name.
bool EnumValue(const Site& s, const char* text, LONG* out) {
  const KwDescriptor* d = s.descriptor();
  if (!d || !text) return false;
  const KW_FileInfo* info = s.inst->bank->info;
  for (int i = 0; i < d->enumCount; ++i) {
    uint16_t item = d->enumItems[i];
    uint8_t t = item & 0xFF;
    if (t >= 1 && t <= info->enumTextCount && SameText(info->enumTexts[t - 1], text)) {
      *out = item >> 8;
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" {

HSCINSTANCE SERFIO_NewSCInstance(HDIDU store, INT sc) {
  if (!ValidStore(store)) return nullptr;
  KWBank* bank = SERFDISK_SubClassToBankRecord(store, sc);
  if (!bank) {
    Debug("Bad KWBank");
    return nullptr;
  }
  if (!SERFIO_ValidSubClass(sc, bank->info)) {
    Debug("SERFIO_NewSCInstance");
    return nullptr;
  }
  return DIDU_NewInstance(bank, sc);
}

void SERFIO_DisposeSCInstance(HSCINSTANCE instance) {
  if (!instance || !instance->bank) return;
  KWBank* bank = instance->bank;
  INT sc = instance->subclass;
  if (!SERFIO_ValidSubClass(sc, bank->info)) {
    Debug("Invalid SC");
    return;
  }
  if (!SERFIO_ValidSCInstance(bank, instance->position, sc) ||
      InstanceAt(bank, sc, instance->position) != instance) {
    Debug("Invalid instance");
    return;
  }
  DisposeAt(bank, sc, instance->position);
}

void SERFIO_DisposeAllInstances(HDIDU store) {
  if (!ValidStore(store)) return;
  for (KWBank* bank : store->banks) {
    if (!bank->setUp) continue;
    for (uint16_t j = 1; j <= bank->info->subclassCount; ++j)
      for (INT p = bank->entries[j - 1].count; p >= 1; --p) DisposeAt(bank, bank->info->base + j, p);
  }
}

HSCINSTANCE SERFIO_OrdinaltoSCInstance(HDIDU store, INT sc, INT position) {
  KWBank* bank = SERFDISK_SubClassToBankRecord(store, sc);
  if (!bank) return nullptr;
  if (!SERFIO_ValidSubClass(sc, bank->info) || !SERFIO_ValidSCInstance(bank, position, sc)) return nullptr;
  return InstanceAt(bank, sc, position);
}

INT SERFIO_SCInstancetoOrdinal(HSCINSTANCE instance) { return instance ? instance->position : 0; }

void SERFIO_SetBaseDate(HDIDU store, LONG date) {
  if (ValidStore(store)) store->baseDate = date;
}

void SERFIO_SetUserProc(HDIDU store, INT sc, DIDU_USERPROC proc) {
  KWBank* bank = SERFDISK_SubClassToBankRecord(store, sc);
  if (bank) bank->info->subclasses[sc - bank->info->base - 1].userProc = proc;
}

INT SERFIO_SetTypeConversion(INT mode) {
  if (mode == 0 || mode == 1) g_conversionMode = mode;
  return g_conversionMode;
}

void SERFIO_FreeString(HSCINSTANCE, LPSTR text) { delete[] text; }

INT SERFIO_GetInteger(HSCINSTANCE instance, INT kw) { return GetInt(instance, kw, IntGet::Integer); }
LONG SERFIO_GetLongInt(HSCINSTANCE instance, INT kw) { return GetInt(instance, kw, IntGet::LongInt); }
LONG SERFIO_GetJulian(HSCINSTANCE instance, INT kw) { return GetInt(instance, kw, IntGet::Julian); }

INT SERFIO_GetBoolType(HSCINSTANCE instance, INT kw) {
  Site s(instance, kw, 0);
  if (!OpenGet(s, DIDU_DT_BOOLTYPE)) return 0;
  switch (s.dt) {
    case DIDU_DT_VECTOR:
      return s.vec().vector ? 1 : 0;
    case DIDU_DT_INTEGER:
    case DIDU_DT_LONGINT:
      return s.i32() != 0 ? 1 : 0;
    case DIDU_DT_REALNUM:
      return s.real() != 0.0 ? 1 : 0;
    case DIDU_DT_BOOLTYPE:
      return static_cast<int16_t>(s.i32());
    case DIDU_DT_JULIAN:
      return s.i32() != DIDU_NODATE ? 1 : 0;
    case DIDU_DT_STRING: {
      LONG v;
      return TextToLong(s.text(), &v) && v != 0 ? 1 : 0;
    }
    default:
      Say(kUnsupported, kw);
      return 0;
  }
}

HVector SERFIO_GetVector(HSCINSTANCE instance, INT kw) {
  Site s(instance, kw, 0);
  if (!OpenGet(s, DIDU_DT_VECTOR)) return nullptr;
  if (s.dt != DIDU_DT_VECTOR) {
    Say(kUnsupported, kw);
    return nullptr;
  }
  return s.vector();
}

double* SERFIO_GetRealNum(HSCINSTANCE instance, INT kw, double* out) {
  if (!out) return nullptr;
  *out = 0.0;
  Site s(instance, kw, 0);
  if (!OpenGet(s, DIDU_DT_REALNUM)) return out;
  switch (s.dt) {
    case DIDU_DT_VECTOR:
      *out = VectorValue(s.vector());
      break;
    case DIDU_DT_INTEGER:
      *out = static_cast<int16_t>(s.i32());
      break;
    case DIDU_DT_REALNUM:
      *out = s.real();
      break;
    case DIDU_DT_BOOLTYPE:
      *out = s.i32() != 0 ? 1.0 : 0.0;
      break;
    case DIDU_DT_JULIAN:
    case DIDU_DT_LONGINT:
      *out = s.i32();
      break;
    case DIDU_DT_STRING:
      if (s.text() && !TextToReal(s.text(), out)) Say(kRange, kw);
      break;
    default:
      Say(kUnsupported, kw);
      break;
  }
  return out;
}

LPSTR SERFIO_GetString(HSCINSTANCE instance, INT kw) {
  static const char* kSelf = "SERFIO_GetString";
  Site s(instance, kw, 0);
  if (!OpenGet(s, DIDU_DT_STRING, kSelf)) return nullptr;
  switch (s.dt) {
    case DIDU_DT_VECTOR: {
      HVector v = s.vector();
      return VectorText(s.inst->bank->store, s.inst->bank, kw, v);
    }
    case DIDU_DT_INTEGER:
    case DIDU_DT_LONGINT: {
      LONG n = s.dt == DIDU_DT_INTEGER ? static_cast<int16_t>(s.i32()) : s.i32();
      char* t = EnumText(s, n);
      return t ? t : DecimalText(n);
    }
    case DIDU_DT_REALNUM:
    case DIDU_DT_BOOLTYPE:
    case DIDU_DT_JULIAN:
    case DIDU_DT_STRING:
      return SERFIO_ConvertToString(s.inst->bank->store, s.dt, s.slot);
    default:
      Message("%s%s%d", kSelf, kUnsupported, kw);
      return nullptr;
  }
}

void SERFIO_PutInteger(HSCINSTANCE instance, INT kw, INT value) {
  Site s(instance, kw, 1);
  if (OpenPut(s, DIDU_DT_INTEGER)) {
    switch (s.dt) {
      case DIDU_DT_VECTOR: PutDefaultVector(s, 0.0, value); break;
      case DIDU_DT_INTEGER: s.i32() = static_cast<int16_t>(value); break;
      case DIDU_DT_REALNUM: s.real() = value; break;
      case DIDU_DT_BOOLTYPE: s.i32() = value != 0; break;
      case DIDU_DT_LONGINT: s.i32() = value; break;
      default: Say(kUnsupported, kw); break;
    }
  }
  ClosePut(s);
}

void SERFIO_PutLongInt(HSCINSTANCE instance, INT kw, LONG value) {
  Site s(instance, kw, 1);
  if (OpenPut(s, DIDU_DT_LONGINT)) {
    switch (s.dt) {
      case DIDU_DT_VECTOR: PutDefaultVector(s, value, 0); break;
      case DIDU_DT_INTEGER: s.i32() = static_cast<int16_t>(value); break;
      case DIDU_DT_REALNUM: s.real() = value; break;
      case DIDU_DT_BOOLTYPE: s.i32() = value != 0; break;
      case DIDU_DT_JULIAN:
      case DIDU_DT_LONGINT: s.i32() = value; break;
      default: Say(kUnsupported, kw); break;
    }
  }
  ClosePut(s);
}

void SERFIO_PutJulian(HSCINSTANCE instance, INT kw, LONG value) {
  Site s(instance, kw, 1);
  if (OpenPut(s, DIDU_DT_JULIAN)) {
    if (s.dt == DIDU_DT_JULIAN || s.dt == DIDU_DT_LONGINT) s.i32() = value;
    else Say(kUnsupported, kw);
  }
  ClosePut(s);
}

void SERFIO_PutRealNum(HSCINSTANCE instance, INT kw, double value) {
  Site s(instance, kw, 1);
  if (OpenPut(s, DIDU_DT_REALNUM)) {
    switch (s.dt) {
      case DIDU_DT_VECTOR: PutDefaultVector(s, value, 0); break;
      case DIDU_DT_INTEGER: StoreTruncated(s, value, true); break;
      case DIDU_DT_REALNUM: s.real() = value; break;
      case DIDU_DT_BOOLTYPE: s.i32() = value != 0.0; break;
      case DIDU_DT_LONGINT: StoreTruncated(s, value, false); break;
      default: Say(kUnsupported, kw); break;
    }
  }
  ClosePut(s);
}

void SERFIO_PutBoolType(HSCINSTANCE instance, INT kw, INT value) {
  Site s(instance, kw, 1);
  if (OpenPut(s, DIDU_DT_BOOLTYPE)) {
    switch (s.dt) {
      case DIDU_DT_INTEGER:
      case DIDU_DT_LONGINT: s.i32() = value != 0; break;
      case DIDU_DT_REALNUM: s.real() = value != 0 ? 1.0 : 0.0; break;
      case DIDU_DT_BOOLTYPE: s.i32() = static_cast<int16_t>(value); break;
      default: Say(kUnsupported, kw); break;
    }
  }
  ClosePut(s);
}

void SERFIO_PutVector(HSCINSTANCE instance, INT kw, HVector value) {
  Site s(instance, kw, 1);
  if (OpenPut(s, DIDU_DT_VECTOR)) {
    switch (s.dt) {
      case DIDU_DT_VECTOR: {
        DiduVecSlot& slot = s.vec();
        if (slot.vector == value) break;
        if (slot.owned && slot.vector) VecDestroy(slot.vector);
        slot.vector = value;
        slot.owned = 0;
        break;
      }
      case DIDU_DT_INTEGER: StoreTruncated(s, VectorValue(value), true); break;
      case DIDU_DT_REALNUM: s.real() = VectorValue(value); break;
      case DIDU_DT_LONGINT: StoreTruncated(s, VectorValue(value), false); break;
      default: Say(kUnsupported, kw); break;
    }
  }
  ClosePut(s);
}

void SERFIO_PutString(HSCINSTANCE instance, INT kw, LPCSTR value) {
  Site s(instance, kw, 1);
  if (OpenPut(s, DIDU_DT_STRING)) {
    LONG n;
    switch (s.dt) {
      case DIDU_DT_VECTOR:
        StoreOwnedVector(s, TextVector(value, s.inst->bank->store, s.inst->bank, kw));
        break;
      case DIDU_DT_INTEGER:
      case DIDU_DT_LONGINT:
        if (!TextToLong(value, &n) && EnumValue(s, value, &n)) {
          s.i32() = s.dt == DIDU_DT_INTEGER ? static_cast<int16_t>(n) : n;
          break;
        }
        SERFIO_ConvertFromString(s.dt, s.inst, value, s.slot, kw);
        break;
      default:
        SERFIO_ConvertFromString(s.dt, s.inst, value, s.slot, kw);
        break;
    }
  }
  ClosePut(s);
}

LPSTR SERFIO_ConvertToString(HDIDU store, INT datatype, LPVOID slot) {
  if (!slot) return nullptr;
  const int32_t n = *static_cast<int32_t*>(slot);
  switch (datatype) {
    case DIDU_DT_VECTOR: {
      return VectorText(store, nullptr, 0, static_cast<DiduVecSlot*>(slot)->vector);
    }
    case DIDU_DT_INTEGER:
      return DecimalText(static_cast<int16_t>(n));
    case DIDU_DT_LONGINT:
      return DecimalText(n);
    case DIDU_DT_REALNUM:
      return RealText(store, *static_cast<double*>(slot));
    case DIDU_DT_BOOLTYPE:
      return Copy(static_cast<int16_t>(n) != 0 ? "Y" : "N");
    case DIDU_DT_JULIAN: {
      if (n == DIDU_NODATE || n == 0) return Copy(DIDU_SpecialText(store, 16));
      const char* t = JulianToShortDate(GetWinIniCountryInt(), GetWinIniLanguageInt(), n, 74);
      return Copy(t ? t : DIDU_SpecialText(store, 16));
    }
    case DIDU_DT_STRING:
      return Copy(*static_cast<char**>(slot));
    default:
      Debug(kUnsupported);
      return nullptr;
  }
}

INT SERFIO_ConvertFromString(INT datatype, HSCINSTANCE instance, LPCSTR text, LPVOID slot, INT kw) {
  if (!slot) return 0;
  auto rangeError = [&] {
    Message("%s%s%d - Value = %s", "SERFIO_ConvertFromString", kRange, kw, text ? text : "");
    return 0;
  };
  HDIDU store = instance && instance->bank ? instance->bank->store : nullptr;
  switch (datatype) {
    case DIDU_DT_VECTOR: {
      auto* v = static_cast<DiduVecSlot*>(slot);
      HVector made = TextVector(text, store, instance ? instance->bank : nullptr, kw);
      if (v->owned && v->vector && v->vector != made) VecDestroy(v->vector);
      v->vector = made;
      v->owned = 1;
      return 1;
    }
    case DIDU_DT_INTEGER:
    case DIDU_DT_LONGINT: {
      LONG n;
      if (!TextToLong(text, &n)) return rangeError();
      *static_cast<int32_t*>(slot) = datatype == DIDU_DT_INTEGER ? static_cast<int16_t>(n) : n;
      return 1;
    }
    case DIDU_DT_REALNUM: {
      double x;
      if (text && ValidStore(store) && !store->specialTexts[14].empty() &&
          SameText(text, store->specialTexts[14].c_str())) {
        *static_cast<double*>(slot) = DIDU_NOVALUE;
        return 1;
      }
      if (!TextToReal(text, &x)) return rangeError();
      *static_cast<double*>(slot) = x;
      return 1;
    }
    case DIDU_DT_BOOLTYPE:
      *static_cast<int32_t*>(slot) =
          text && (SameText(text, "1") || SameText(text, "Y") || SameText(text, "TRUE")) ? 1 : 0;
      return 1;
    case DIDU_DT_JULIAN: {
      LONG d = DIDU_NODATE;
      if (!text || ShortDateToJulian(text, &d, 74) != 0) d = DIDU_NODATE;
      *static_cast<int32_t*>(slot) = d;
      return 1;
    }
    case DIDU_DT_STRING: {
      char** s = static_cast<char**>(slot);
      char* copy = Copy(text);
      if (!copy) copy = new (std::nothrow) char[1]();
      if (!copy) {
        Debug("Out of memory");
        return 0;
      }
      delete[] *s;
      *s = copy;
      return 1;
    }
    default:
      Say(kUnsupported, kw);
      return 0;
  }
}

}  // extern "C"
