/*
 * Turns a keyword store into text so that two stores can be compared as strings. StoreImage walks
 * banks, subclasses, instances and keywords and hands the data of each bank keyword to Slot, which
 * picks the printed form by data type; UserKeywords does the same for the instance's own linked
 * list. The helpers all append to one output string, so the order of calls is the order of the
 * text. FirstDifference then compares two finished images line by line.
 */
#include "StoreImage.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "DiduStore.h"
#include "Vector.h"

namespace pln::test {
namespace {

void Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string& out, const char* format, ...) {
  char line[160];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // vsnprintf returns the length the whole text would have had, so the count is capped at the 159
  // characters that fit in the buffer. String values go through Text, which has no such limit.
  if (n > 0) out.append(line, std::min<size_t>(size_t(n), sizeof line - 1));
}

uint64_t Bits(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

void Text(std::string& out, const char* text) {
  if (!text) {
    out += "null";
    return;
  }
  out += '"';
  // The bytes are read as unsigned so that those from 0x80 up give two hex digits. A quote becomes
  // \x22 and a line feed \x0a, which keeps a value on one line.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p < 0x20 || *p >= 0x7f || *p == '"' || *p == '\\')
      Append(out, "\\x%02x", *p);
    else
      out += char(*p);
  }
  out += '"';
}

void Vector(std::string& out, HVector v) {
  if (!v) {
    out += "none";
    return;
  }
  const INT n = VecLLGetPhyCountUsed(v);
  Append(out, "type=%d mode=%d base=%d n=%d", VecLLGetVectorType(v), VecLLGetMode(v), VecGetBaseDate(v), n);
  for (INT i = 0; i < n; ++i)
    Append(out, " %016" PRIx64 "@%d/%d", Bits(VecLLGetValI(v, i)), VecLLGetDateI(v, i), VecLLGetCodeI(v, i));
}

void Slot(std::string& out, INT datatype, const uint8_t* slot) {
  int32_t i32;
  double r;
  switch (datatype) {
    case DIDU_DT_VECTOR:
      Vector(out, reinterpret_cast<const DiduVecSlot*>(slot)->vector);
      return;
    case DIDU_DT_REALNUM:
      std::memcpy(&r, slot, sizeof r);
      Append(out, "%016" PRIx64, Bits(r));
      return;
    case DIDU_DT_STRING:
      Text(out, *reinterpret_cast<char* const*>(slot));
      return;
    case DIDU_DT_INTEGER:
    case DIDU_DT_BOOLTYPE:
    case DIDU_DT_JULIAN:
    case DIDU_DT_LONGINT:
      std::memcpy(&i32, slot, sizeof i32);
      Append(out, "%" PRId32, i32);
      return;
    default:
      out += "?";
  }
}

void UserKeywords(std::string& out, const UserKeyword* k) {
  for (; k; k = k->next) {
    out += "  user ";
    Text(out, k->name);
    Append(out, " type=%d ", int(k->type));
    switch (k->type) {
      case SERFNAME_CHAR: Append(out, "%d", int(k->value.c)); break;
      case SERFNAME_INTEGER:
      case SERFNAME_BOOLTYPE: Append(out, "%d", int(k->value.i)); break;
      case SERFNAME_LONGINT:
      case SERFNAME_JULIAN: Append(out, "%" PRId32, k->value.l); break;
      case SERFNAME_REAL: Append(out, "%016" PRIx64, Bits(k->value.r)); break;
      case SERFNAME_STRING: Text(out, k->value.s); break;
      case SERFNAME_VECTOR: Vector(out, k->value.v); break;
      case SERFNAME_BLOB: {
        // The length comes before the bytes, so a blob with a null data pointer still shows its
        // length.
        Append(out, "blob length=%" PRIu32 " ", k->value.blob.length);
        const auto* p = static_cast<const unsigned char*>(k->value.blob.data);
        for (uint32_t b = 0; p && b < k->value.blob.length; ++b) Append(out, "%02x", p[b]);
        break;
      }
      default: out += "?";
    }
    out += '\n';
  }
}

}  // namespace

std::string VectorImage(HVector v) {
  std::string out;
  Vector(out, v);
  return out;
}

std::string StoreImage(HDIDU handle) {
  const DIDU* store = handle;
  if (!didu::ValidStore(store)) return "no store\n";
  std::string out;
  Append(out, "store base=%d banks=%zu\n", store->baseDate, store->banks.size());
  for (size_t b = 0; b < store->banks.size(); ++b) {
    const KWBank* bank = store->banks[b];
    if (!bank || !bank->info || !bank->setUp) continue;
    const KW_FileInfo* info = bank->info;
    for (uint16_t j = 1; j <= info->subclassCount; ++j) {
      const SubClassEntry& e = bank->entries[j - 1];
      const char* name = info->subclasses[j - 1].name;
      for (uint16_t p = 1; p <= e.count; ++p) {
        const SCInstance* inst = e.instances[p - 1];
        Append(out, "sc %d %s #%d id=%d\n", info->base + j, name ? name : "", p, inst->userId);
        for (uint16_t kw : e.keywords) {
          // Keyword numbers start at DIDU_KW_BASE + 1, which is index 0 in both the descriptors
          // and the bank's offsets.
          const KwDescriptor& d = info->keywords[kw - DIDU_KW_BASE - 1];
          Append(out, "  %d %s t%d ", kw, d.name ? d.name : "", d.datatype);
          if (inst->data)
            Slot(out, d.datatype, inst->data + bank->kwOffsets[kw - DIDU_KW_BASE - 1]);
          else
            out += "no data";
          out += '\n';
        }
        UserKeywords(out, inst->userKeywords);
      }
    }
  }
  return out;
}

std::string FirstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return {};
  std::istringstream a(actual), e(expected);
  std::string la, le;
  for (int line = 1;; ++line) {
    const bool ga = bool(std::getline(a, la)), ge = bool(std::getline(e, le));
    if (!ga && !ge) break;
    if (la != le || ga != ge)
      return "line " + std::to_string(line) + "\n  expected: " + (ge ? le.substr(0, 600) : "(end)") +
             "\n  actual:   " + (ga ? la.substr(0, 600) : "(end)");
  }
  // Reached when the images differ just in a final line end, as "a" and "a\n" do, because getline
  // drops it.
  return "the images differ";
}

}  // namespace pln::test
