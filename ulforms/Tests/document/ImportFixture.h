// A keyword file made in a store on the installation's banks, then imported into a new document: the store's
// single records (policy, funds) are there from the start, and every date is the file's own effective date.
#pragma once

#include <memory>
#include <string>

#include "AdaptorFixture.h"

namespace importtest {

namespace kw = NUL::kw;

class ImportFile : public adaptortest::Adaptor {
 protected:
  void SetUp() override {
    Adaptor::SetUp();
    // The file's own effective date, not the day the test runs: the import reads every date from the file.
    today_ = DateToJulian(15, 3, 2027);
    const std::string rates = CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES);
    store_ = DIDU_Initialize(nullptr, today_, (rates + "RAREVED.KWF").c_str());
    DIDU_LoadKeywordFile(store_, (rates + "DIVARAV.KWF").c_str(), 0);
    P_ = SERFIO_OrdinaltoSCInstance(store_, kw::kProposalSC, 1);
    if (!P_) P_ = SERFIO_NewSCInstance(store_, kw::kProposalSC);
    B_ = SERFIO_NewSCInstance(store_, kw::kCaseSC);
    if (!SERFIO_OrdinaltoSCInstance(store_, kw::kFundsSC, 1)) SERFIO_NewSCInstance(store_, kw::kFundsSC);
    SERFIO_PutJulian(B_, 132, today_);
    SERFIO_PutInteger(P_, 596, 20);
  }
  void TearDown() override {
    if (store_) DIDU_Terminate(store_);
    Adaptor::TearDown();
  }
  // A person of the given age; a residence below 0 leaves the tax residence unwritten.
  HSCINSTANCE Person(int role, const char* name, int age = 40, int residence = 1) {
    HSCINSTANCE i = SERFIO_NewSCInstance(store_, kw::kLifeSC);
    DIDU_UserIDSet(i, SERFPEEK_NumSubClasses(store_, kw::kLifeSC));
    SERFIO_PutInteger(i, kw::kRole, role);
    SERFIO_PutString(i, kw::kLifeName, name);
    SERFIO_PutJulian(i, kw::kBirthDate, Aged(age));
    if (residence >= 0) SERFIO_PutInteger(i, kw::kTaxResidence, residence);
    SERFIO_PutInteger(i, kw::kRiskClass, 3);
    return i;
  }
  HSCINSTANCE Cover(int person, int kind, int cls, int variant, double amount, int years = 10) {
    HSCINSTANCE c = SERFIO_NewSCInstance(store_, kw::kCoverageSC);
    DIDU_UserIDSet(c, SERFPEEK_NumSubClasses(store_, kw::kCoverageSC));
    SERFIO_PutInteger(c, kw::kCoveredLife, person);
    SERFIO_PutInteger(c, kw::kCoverageKind, kind);
    SERFIO_PutInteger(c, kw::kCoverageClass, cls);
    SERFIO_PutInteger(c, kw::kCoverageVariant, variant);
    SERFIO_PutRealNum(c, kw::kCoverageAmount, amount);
    SERFIO_PutJulian(c, kw::kCoverageStart, today_);
    SERFIO_PutJulian(c, kw::kCoverageEnd, AdjustJulianByModPeriods(today_, years, 1));
    return c;
  }
  // Years [from, to) of a vector of an instance.
  void Years(HSCINSTANCE inst, int keyword, int from, int to, double value, int code) {
    HVector v = SERFIO_GetVector(inst, keyword);
    ASSERT_NE(v, nullptr);
    VecLLSetBaseDate(v, today_);
    for (int y = from; y < to; ++y) VecSetValD(v, AdjustJulianByModPeriods(today_, y, 1), value, code);
  }
  // The file written and imported into a fresh document.
  bool Imported(const char* name = "in.SRF") {
    const std::string file = path_ + "/" + name;
    DIDU_CreateDIDUFile(store_, file.c_str(), 3);
    in_ = std::make_unique<GULDocument>(nullptr, Session());
    return in_->ImportFromDIDU(file.c_str());
  }
  DRecSet* Indivs() { return in_->GetUL()->GetIndivs(); }
  DRecSet* Nth(int n) {
    DRecSet* p = Indivs();
    p->Rewind();
    for (int i = 0; i < n; ++i) EXPECT_TRUE(p->Skip(1));
    return p;
  }

  HDIDU store_ = nullptr;
  HSCINSTANCE P_ = nullptr, B_ = nullptr;
  std::unique_ptr<GULDocument> in_;
};

}  // namespace importtest
