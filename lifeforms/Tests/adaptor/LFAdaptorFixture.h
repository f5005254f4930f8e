// The life adaptor's tests: a proposal pre-calculated or calculated by the real lifecalc, and the engine input
// read back by subclass, instance, keyword and year.
#pragma once

#include <string>
#include <vector>

#include "Dates.h"
#include "GLFEngineAdaptor.h"
#include "LFFixture.h"
#include "LfInputKeywords.h"
#include "win32/msgbox.h"

class LFAdaptorTest : public LFFolder {
 protected:
  void SetUp() override { pln::HeadlessBoxes().Clear(); }
  void TearDown() override {
    for (const auto& box : pln::HeadlessBoxes().Shown())
      if (box.caption == "Debug Message") ADD_FAILURE() << "store message: " << box.text;
  }
  GLFEngineAdaptor* Adaptor() {
    if (!doc_->GetEngineAdaptor()) {
      EXPECT_TRUE(doc_->LoadEngine());
    }
    return dynamic_cast<GLFEngineAdaptor*>(doc_->GetEngineAdaptor());
  }
  HDIDU Store() { return Adaptor()->GetDidu(); }
  HSCINSTANCE At(int subclass, int position) { return SERFIO_OrdinaltoSCInstance(Store(), subclass, position); }
  // Years 0 to count - 1 of a vector as "value/code" words, by the policy date.
  std::string Years(HSCINSTANCE instance, int keyword, int count) {
    HVector v = instance ? SERFIO_GetVector(instance, keyword) : nullptr;
    if (!v) return "none";
    const long date = doc_->PeekJulian(lfsym::EffectiveDate);
    std::string out;
    char word[48];
    for (int i = 0; i < count; ++i) {
      const long day = AdjustJulianByModPeriods(date, i, 1);
      const double value = VecGetValD(v, day);
      if (value < -1e31) std::snprintf(word, sizeof word, "%s?/%d", i ? " " : "", VecGetCodeD(v, day));
      else std::snprintf(word, sizeof word, "%s%g/%d", i ? " " : "", value, VecGetCodeD(v, day));
      out += word;
    }
    return out;
  }
  // The same word repeated: the expected value of a run of years.
  static std::string Run(const std::string& word, int count, bool first = true) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (first && i == 0 ? "" : " ") + word;
    return out;
  }
  double Real(HSCINSTANCE instance, int keyword) {
    double v = 0.0;
    SERFIO_GetRealNum(instance, keyword, &v);
    return v;
  }
  // The engine's error list of the last calculation.
  static std::vector<int> Errors(HDIDU store) {
    std::vector<int> codes;
    DIDU_ErrorListReset(store);
    LONG date = 0;
    double a = 0, b = 0;
    while (const INT code = DIDU_ErrorListGetNext(store, &date, &a, &b)) codes.push_back(code);
    return codes;
  }
};
