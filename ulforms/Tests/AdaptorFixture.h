// A proposal with its engine adaptor: the pre-calculation run on demand and the store read back by subclass,
// position, user id and keyword; a joint equal-age calculator that records its calls.
#pragma once

#include <string>
#include <vector>

#include "Didu.h"
#include "GulcalcAdaptor.h"
#include "ULFixture.h"
#include "UlInputKeywords.h"
#include "Vector.h"
#include "ulsym.h"
#include "win32/msgbox.h"
#include "ultc.h"

namespace adaptortest {

inline std::vector<std::string>& EqaLog() {
  static std::vector<std::string> log;
  return log;
}
inline int& EqaAnswer() {
  static int answer = 50;
  return answer;
}
inline void* EqaInit(const char* path, int multi, int paidUp) {
  static int handle;
  EqaLog().push_back("init " + std::string(path) + "," + std::to_string(multi) + "," + std::to_string(paidUp));
  return &handle;
}
inline int EqaCount(void*, int n) {
  EqaLog().push_back("count " + std::to_string(n));
  return 1;
}
inline int EqaAdd(void*, int i, int age, int r, int sex, int risk) {
  EqaLog().push_back("add " + std::to_string(i) + "," + std::to_string(age) + "," + std::to_string(r) + "," +
                     std::to_string(sex) + "," + std::to_string(risk));
  return 1;
}
inline int EqaCalculate(void*, int, int, const void*) {
  EqaLog().push_back("calculate");
  return EqaAnswer();
}
inline void EqaDone(void*) { EqaLog().push_back("done"); }
inline const GULEqaCalls kFakeEqa = {EqaInit, EqaCount, EqaAdd, EqaCalculate, EqaDone};

class Adaptor : public ULProposal {
 protected:
  void SetUp() override {
    ULProposal::SetUp();
    EqaLog().clear();
    EqaAnswer() = 50;
    GULDocument::SetEqaCalls(&kFakeEqa);
    pln::HeadlessBoxes().Clear();
    doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  }
  void TearDown() override {
    GULDocument::SetEqaCalls(nullptr);
    // The store complains in a box of its own about a keyword the banks lack or a value it cannot take.
    for (const auto& box : pln::HeadlessBoxes().Shown())
      if (box.caption == "Debug Message") ADD_FAILURE() << "store message: " << box.text;
  }

  // Runs the pre-calculation on a fresh adaptor; false when it refused.
  bool Run() {
    EXPECT_TRUE(doc_->LoadEngine());
    a_ = dynamic_cast<GulcalcAdaptor*>(doc_->GetEngineAdaptor());
    EXPECT_NE(a_, nullptr);
    EqaLog().clear();
    return a_ && a_->DoPreCalcProcessing();
  }
  HDIDU Store() const { return a_->GetDidu(); }
  HSCINSTANCE At(int sc, int position = 1) const { return SERFIO_OrdinaltoSCInstance(Store(), sc, position); }
  HSCINSTANCE Policy() const { return At(NUL::kw::kProposalSC); }
  HSCINSTANCE Plan() const { return At(NUL::kw::kCaseSC); }
  int Count(int sc) const { return SERFPEEK_NumSubClasses(Store(), sc); }
  static int Int(HSCINSTANCE i, int kw) { return SERFIO_GetInteger(i, kw); }
  static double Real(HSCINSTANCE i, int kw) {
    double v = 0;
    SERFIO_GetRealNum(i, kw, &v);
    return v;
  }
  static bool Bool(HSCINSTANCE i, int kw) { return SERFIO_GetBoolType(i, kw) != 0; }
  static std::string Text(HSCINSTANCE i, int kw) {
    char* t = SERFIO_GetString(i, kw);
    std::string text = t ? t : "";
    if (t) SERFIO_FreeString(i, t);
    return text;
  }
  // Value and code of a dated vector at year i.
  std::pair<double, int> At(HSCINSTANCE inst, int kw, int year) const {
    double v = 0;
    int code = 0;
    VecGetValCodeD(SERFIO_GetVector(inst, kw), AdjustJulianByModPeriods(today_, year, 1), &v, &code);
    return {v, code};
  }
  double Val(HSCINSTANCE inst, int kw, int year) const { return At(inst, kw, year).first; }
  int Code(HSCINSTANCE inst, int kw, int year) const { return At(inst, kw, year).second; }
  // The coverage instance of that kind and variant (the first), or null.
  HSCINSTANCE Coverage(int kind, int variant = -1) const {
    for (int i = 1; i <= Count(NUL::kw::kCoverageSC); ++i) {
      HSCINSTANCE c = At(NUL::kw::kCoverageSC, i);
      if (Int(c, NUL::kw::kCoverageKind) == kind && (variant < 0 || Int(c, NUL::kw::kCoverageVariant) == variant))
        return c;
    }
    return nullptr;
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& b : pln::HeadlessBoxes().Shown()) out.push_back(b.text);
    return out;
  }
  void SetInt(long id, int symbol, int value) {
    ASSERT_TRUE(p_->Goto(id));
    p_->PokeInt(symbol, value);
    p_->Flush();
  }
  // A rating row of the coverage with fields set.
  void RateRow(long id, int coverage, std::initializer_list<std::pair<int, double>> fields) {
    ASSERT_TRUE(p_->Goto(id));
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    doc_->ReadParticipantRatings(p_, ratings);
    doc_->AssignID(&ratings, coverage);
    for (const auto& f : fields) ratings.PokeDouble(f.first, f.second);
    ratings.Flush();
    doc_->CopyTo(&ratings, p_, ulsym::Ratings);
  }

  GulcalcAdaptor* a_ = nullptr;
};

}  // namespace adaptortest
