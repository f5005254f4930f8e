// Vector images as clip buffers, blob fields and record images carry them: read, walk the elements, write the
// image back (it must read again to an equal vector with the same bytes), through the database form, and
// through the text form the DIDU dump writes (and read back).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Vector.h"
#include "VectorText.h"

namespace {

// A keyword with the store's mode and quantization words and a small enumeration.
class Keyword : public VectorTextKeyword {
 public:
  LPCSTR SpecialText(INT n) const override {
    static const char* const kTexts[] = {nullptr, nullptr, nullptr, "Level", "Sum", "Annual", "SemiAnnual",
                                         "Quarterly", "Monthly", "SemiMonthly", "BiWeekly", "Weekly", "Daily",
                                         nullptr, nullptr, "NoValue", "NoDate"};
    return n >= 0 && n < 17 ? kTexts[n] : nullptr;
  }
  INT SpecialTextToIndex(LPCSTR text) const override {
    for (INT n = 0; n < 17; ++n)
      if (SpecialText(n) && std::strcmp(SpecialText(n), text) == 0) return n;
    return std::atoi(text);
  }
  LPCSTR EnumValueToText(INT value) const override { return value == 1 ? "Smoker" : nullptr; }
  INT EnumTextToValue(LPCSTR text) const override { return std::strcmp(text, "Smoker") == 0 ? 1 : std::atoi(text); }
  INT ForcedVectorLength() const override { return 0; }
  HVector MakeDefaultVector(LONG, INT, INT, double, INT) const override { return nullptr; }
};

using Vec = std::unique_ptr<TVector, void (*)(HVector)>;
Vec Own(HVector v) { return Vec(v, &VecDestroy); }

std::vector<BYTE> Image(HVector v) {
  std::vector<BYTE> b(static_cast<size_t>(VecGetImageSize(v)));
  if (VecWriteImage(v, b.data(), static_cast<INT>(b.size())) != static_cast<INT>(b.size())) std::abort();
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  Vec v = Own(VecReadImage(data, static_cast<INT>(size)));
  if (!v) return 0;
  HVector h = v.get();

  // Walk: the first events, reads by day and by period, the end date; compressed vectors whose change points
  // lie centuries apart (millions of logical elements) included.
  const LONG base = VecGetBaseDate(h);
  const int events = 4;
  LONG d = events ? VecGetNextEvent(h, base == VEC_NO_DATE ? VEC_NO_DATE : base - 1) : VEC_NO_DATE;
  for (int i = 0; i < events && d != VEC_NO_DATE; ++i) {
    double x;
    INT code;
    VecGetValCodeD(h, d, &x, &code);
    LONG end = 0;
    VecGetEventRange(h, d, &end, &x, &code);
    const LONG next = VecGetNextEvent(h, d);
    if (next != VEC_NO_DATE && next <= d) break;
    d = next;
  }
  for (INT p = 0; p < events - 1; ++p) VecLLGetValP(h, VecLLGetMode(h), p);
  VecGetEndDate(h);
  VecLLGetLogCount(h);

  // Written back, the image reads again to a vector of the same bytes (values may be NaN: bytes, not
  // VecEqual, are compared).
  const std::vector<BYTE> once = Image(h);
  Vec again = Own(VecReadImage(once.data(), static_cast<INT>(once.size())));
  if (!again || Image(again.get()) != once) std::abort();

  // The database form.
  auto record = std::make_unique<TVecDBRecord>();
  if (VecVecToDBVector(h, record.get())) {
    Vec fromDb = Own(VecDBVectorToVec(record.get()));
    if (!fromDb) std::abort();
  }

  // The text form, both ways, named and numbered.
  Keyword kw;
  for (BOOL numbered : {FALSE, TRUE}) {
    DIDU_SetNumberedForm(numbered);
    char* text = DIDU_VectorToText(kw, h);
    if (!text) std::abort();
    Vec back = Own(DIDU_TextToVector(text, kw));
    std::free(text);
  }
  DIDU_SetNumberedForm(FALSE);

  // A copy converted to the other kinds on its own grid.
  Vec copy = Own(VecCopy(h));
  if (copy) VecLLConvert(copy.get(), VEC_PERIODIC, VecLLGetMode(h), base);
  return 0;
}
