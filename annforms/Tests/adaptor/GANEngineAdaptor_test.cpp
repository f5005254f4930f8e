// The annuity engine adaptor: the keywords its writers give the engine for fixture proposals, the inputs it
// refuses before the engine, and a calculation the engine's error list fails.
#include <functional>

#include "ANFixture.h"
#include "AnInputKeywords.h"
#include "Didu.h"
#include "GANEngineAdaptor.h"
#include "Vector.h"

namespace {

namespace kw = NAN::kw;

class ANAdaptor : public ANFolder {
 protected:
  ANAdaptor() { Control()->LoadGlobalRates(1, Session()); }
  // A single-life quotation of product 9 from the producer's defaults (a premium of 100,000, monthly, two
  // guarantee columns of 10 and 15 years) for a man born on 15 June 1961, paid from 10 April 2026.
  GANDocument* Quote(int product = 9) {
    GANDocument* doc = NewProposal(product);
    doc->PokeString(ansym::PrimeFirstName, "Paul");
    doc->PokeString(ansym::PrimeLastName, "Tremblay");
    doc->PokeJulian(ansym::PrimeBirthDate, Date(1961, 6, 15));
    doc->PokeInt(ansym::PrimeSex, antc::ANSEXES::Male);
    doc->PokeJulian(ansym::AnnuityCommDate, Date(2026, 4, 10));
    return doc;
  }
  GANEngineAdaptor* Adaptor(GANDocument* doc) {
    if (!doc->GetEngineAdaptor()) doc->LoadEngine();
    return dynamic_cast<GANEngineAdaptor*>(doc->GetEngineAdaptor());
  }
  // The proposal's input written (its rows packed first, as the sheet's OK does).
  GANEngineAdaptor* Written(GANDocument* doc) {
    doc->GetAN()->SaveStructures(doc->PeekInt(allsym::ProductType));
    GANEngineAdaptor* a = Adaptor(doc);
    EXPECT_TRUE(a && a->DoPreCalcProcessing()) << (a ? a->GetFailure() : "no adaptor");
    return a;
  }
  static int Count(GANEngineAdaptor* a, int sc) { return SERFPEEK_NumSubClasses(a->GetDidu(), sc); }
  static HSCINSTANCE At(GANEngineAdaptor* a, int sc, int position) {
    return SERFIO_OrdinaltoSCInstance(a->GetDidu(), sc, position);
  }
  static double Real(GANEngineAdaptor* a, int sc, int position, int keyword) {
    double v = 0.0;
    SERFIO_GetRealNum(At(a, sc, position), keyword, &v);
    return v;
  }
};

// One keyword of the engine's input for one change of the fixture proposal: the writers' conversions.
TEST_F(ANAdaptor, WritersConvertTheProposalsFields) {
  struct Case {
    const char* name;
    std::function<void(GANDocument*)> change;
    int sc, position, keyword;
    std::function<double(GANDocument*)> expected;
  };
  auto value = [](double v) { return [v](GANDocument*) { return v; }; };
  const Case cases[] = {
      {"a man is sex code 1", [](GANDocument*) {}, kw::kPersonSC, 1, kw::kSexCode, value(1)},
      {"a woman is sex code 2", [](GANDocument* d) { d->PokeInt(ansym::PrimeSex, antc::ANSEXES::Female); },
       kw::kPersonSC, 1, kw::kSexCode, value(2)},
      {"the second column's life is written under its contract", [](GANDocument*) {}, kw::kPersonSC, 2,
       kw::kPersonContract, value(2)},
      {"monthly payments are mode 4", [](GANDocument*) {}, kw::kContractSC, 1, kw::kPaymentMode, value(4)},
      {"yearly payments are mode 1", [](GANDocument* d) { d->PokeInt(ansym::Frequency, antc::ANFREQUENCIES::Yearly); },
       kw::kContractSC, 1, kw::kPaymentMode, value(1)},
      {"quarterly payments are mode 3",
       [](GANDocument* d) { d->PokeInt(ansym::Frequency, antc::ANFREQUENCIES::Quarterly); }, kw::kContractSC, 2,
       kw::kPaymentMode, value(3)},
      {"a temporary single life is kind 1",
       [](GANDocument* d) { d->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::TemporarySingleLife); },
       kw::kContractSC, 1, kw::kContractKind, value(1)},
      {"a term certain is kind 3",
       [](GANDocument* d) { d->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::TermCertain); }, kw::kContractSC,
       1, kw::kContractKind, value(3)},
      {"column 2 has its own guarantee", [](GANDocument*) {}, kw::kContractSC, 2, kw::kGuaranteeYears, value(15)},
      {"mortality table 3 is the engine's 4", [](GANDocument* d) { d->PokeInt(ansym::MortalityTable, 3); },
       kw::kRatesSC, 1, kw::kMortalityTable, value(4)},
      {"mortality table 9 passes", [](GANDocument* d) { d->PokeInt(ansym::MortalityTable, 9); }, kw::kRatesSC, 1,
       kw::kMortalityTable, value(9)},
      {"mortality table 12 writes nothing", [](GANDocument* d) { d->PokeInt(ansym::MortalityTable, 12); },
       kw::kRatesSC, 1, kw::kMortalityTable, value(0)},
      {"an increase of 240 on an income of 12000 is 2 %",
       [](GANDocument* d) {
         d->PokeInt(ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::Entered);
         d->PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::SolveFor);
         d->PokeDouble(ansym::AnnuityAmt, 12000.0);
         d->PokeInt(ansym::NewInc, antc::ANINCREASES::AmountFromJanuary1);
         d->PokeInt(ansym::IncreaseUnit, 2);
         d->PokeDouble(ansym::IncreasingAmt, 240.0);
         d->PokeDouble(ansym::VariablePortion, 0.0);
       },
       kw::kExtrasSC, 1, kw::kIncreaseRate, value(2.0)},
      {"a reduction of 50 % is 50", [](GANDocument* d) {
         d->PokeInt(ansym::Reduction, 1);
         d->PokeDouble(ansym::ReductionPct, 0.5);
       },
       kw::kExtrasSC, 1, kw::kReductionOnDeath, value(50.0)},
      {"a reduction amount of a solved income writes nothing", [](GANDocument* d) {
         d->PokeInt(ansym::Reduction, 2);
         d->PokeDouble(ansym::ReductionAmt, 100.0);
       },
       kw::kExtrasSC, 1, kw::kReductionOnDeath, value(0.0)},
      {"the premium goes into each column's fund", [](GANDocument*) {}, kw::kExtrasSC, 2, kw::kPremiumAmount1,
       [](GANDocument* d) { return d->PeekDouble(ansym::PremiumAmt); }},
      {"29 February is born on 28 February", [](GANDocument* d) { d->PokeJulian(ansym::PrimeBirthDate, Date(1960, 2, 29)); },
       kw::kPersonSC, 1, kw::kBirthDate, value(static_cast<double>(Date(1960, 2, 28)))},
      {"product 8 on plan 2 prices every term on the contract rate",
       [](GANDocument* d) {
         d->PokeInt(allsym::ProductType, 8);
         d->PokeInt(ansym::Plan, 2);
         d->PokeDouble(ansym::InterestRate1, 0.0425);
       },
       kw::kRatesSC, 1, kw::kInterestRate1, value(0.0425)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GANDocument* doc = Quote();
    c.change(doc);
    GANEngineAdaptor* a = Written(doc);
    ASSERT_NE(At(a, c.sc, c.position), nullptr);
    const double written = c.keyword == kw::kBirthDate ? static_cast<double>(SERFIO_GetJulian(At(a, c.sc, c.position), c.keyword))
                                                       : Real(a, c.sc, c.position, c.keyword);
    EXPECT_DOUBLE_EQ(written, c.expected(doc));
  }
}

// The vectors: the short-term rates of plan 2 of product 8 all the contract rate (times 100), the rate-up from
// yesterday only when there is one.
TEST_F(ANAdaptor, RateVectorsAndTheRateUp) {
  GANDocument* doc = Quote(8);
  doc->PokeInt(ansym::Plan, 2);
  doc->PokeDouble(ansym::InterestRate1, 0.0425);
  doc->PokeInt(ansym::PrimeRateUp, 3);
  GANEngineAdaptor* a = Written(doc);
  HVector shortTerm = SERFIO_GetVector(At(a, kw::kRatesSC, 1), kw::kShortTermRates);
  ASSERT_NE(shortTerm, nullptr);
  for (int year : {1, 10, 11, 30}) EXPECT_DOUBLE_EQ(VecLLGetValI(shortTerm, year), 4.25) << year;
  HVector rateUp = SERFIO_GetVector(At(a, kw::kPersonSC, 1), kw::kAgeRateUp);
  ASSERT_NE(rateUp, nullptr);
  EXPECT_EQ(VecGetBaseDate(rateUp), GetSystemJulian() - 1);
  EXPECT_DOUBLE_EQ(VecGetValP(rateUp, VecGetBaseDate(rateUp), 1, 0), 3.0);

  doc = Quote(9);
  a = Written(doc);
  HVector none = SERFIO_GetVector(At(a, kw::kPersonSC, 1), kw::kAgeRateUp);
  EXPECT_TRUE(!none || VecLLGetPhyCountUsed(none) <= 1);
  HVector rates = SERFIO_GetVector(At(a, kw::kRatesSC, 1), kw::kShortTermRates);
  ASSERT_NE(rates, nullptr);
  EXPECT_DOUBLE_EQ(VecLLGetValI(rates, 1), doc->PeekDouble(ansym::TermRate1) * 100.0);
  EXPECT_DOUBLE_EQ(VecLLGetValI(rates, 11), doc->PeekDouble(ansym::TermRate11) * 100.0);
}

// How many instances each road writes: three guarantee columns are three incomes with three funds and the lives of
// each; lump sums only are lump-sum contracts and no income; a joint life has two lives per contract.
TEST_F(ANAdaptor, TheInstancesOfEachRoad) {
  struct Case {
    const char* name;
    std::function<void(GANDocument*)> change;
    int persons, contracts, funds, firstKind;
  } cases[] = {
      {"two columns", [](GANDocument*) {}, 2, 2, 2, 1},
      {"three columns", [](GANDocument* d) { d->PokeInt(ansym::Guarantee3, 20); d->UpdateGuarantees(); }, 3, 3, 3, 1},
      {"a joint life",
       [](GANDocument* d) {
         d->PokeInt(ansym::Joint, 1);
         d->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::JointLife);
         d->PokeJulian(ansym::JointBirthDate, Date(1963, 2, 1));
       },
       4, 2, 2, 8},
      {"lump sums only",
       [](GANDocument* d) {
         d->PokeInt(ansym::LumpSumsOnly, 1);
         d->PokeInt(ansym::LumpSums, 1);
         DMemRecSet* lumps = d->GetAN()->GetLumpSums();
         lumps->Append();
         d->GetAN()->SetupLumpSumDefaults(*lumps);
         lumps->PokeDouble(ansym::LumpSumAmt, 20000.0);
         lumps->PokeJulian(ansym::LumpSumDate, Date(2030, 6, 1));
         lumps->PokeInt(ansym::LifeContingency, antc::ANCONTINGENCIES::Certain);
         lumps->Flush();
       },
       1, 1, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GANDocument* doc = Quote();
    c.change(doc);
    GANEngineAdaptor* a = Written(doc);
    EXPECT_EQ(Count(a, kw::kPersonSC), c.persons);
    EXPECT_EQ(Count(a, kw::kContractSC), c.contracts);
    EXPECT_EQ(Count(a, kw::kExtrasSC), c.funds);
    EXPECT_EQ(Count(a, kw::kCaseSC), 1);
    EXPECT_EQ(Count(a, kw::kSolveSC), 1);
    EXPECT_EQ(Count(a, kw::kRatesSC), 1);
    EXPECT_EQ(Count(a, kw::kOptionsSC), 1);
    EXPECT_EQ(SERFIO_GetInteger(At(a, kw::kContractSC, 1), kw::kContractKind), c.firstKind);
  }
  // A second calculation starts from an empty store: the counts do not add up.
  GANDocument* doc = Quote();
  GANEngineAdaptor* a = Written(doc);
  EXPECT_TRUE(a->DoPreCalcProcessing());
  EXPECT_EQ(Count(a, kw::kContractSC), 2);
}

// Inputs the engine would price on an invented or undefined figure are refused before it, with a message; the store
// then holds no contract.
TEST_F(ANAdaptor, UndefinedInputsAreRefusedBeforeTheEngine) {
  struct Case {
    const char* name;
    std::function<void(GANDocument*)> change;
    const char* words;
  } cases[] = {
      {"six premiums",
       [](GANDocument* d) {
         d->PokeInt(ansym::MultiplePremiums, 1);
         DMemRecSet* premiums = d->GetAN()->GetPremiums();
         premiums->Zap();
         for (int k = 0; k < 6; ++k) {
           premiums->Append();
           d->GetAN()->SetupPremiumDefaults(premiums);
           premiums->PokeDouble(ansym::PremiumAmt, 10000.0);
           premiums->Flush();
         }
       },
       "at most five premiums"},
      {"a frequency of 0", [](GANDocument* d) { d->PokeInt(ansym::Frequency, 0); }, "payment frequency 0"},
      {"a premium of 0", [](GANDocument* d) { d->PokeDouble(ansym::PremiumAmt, 0.0); }, "premium is 0"},
      {"an entered income of 0",
       [](GANDocument* d) {
         d->PokeInt(ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::Entered);
         d->PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::SolveFor);
         d->PokeDouble(ansym::AnnuityAmt, 0.0);
       },
       "annuity amount is 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GANDocument* doc = Quote();
    c.change(doc);
    doc->GetAN()->SaveStructures(9);
    GANEngineAdaptor* a = Adaptor(doc);
    EXPECT_FALSE(a->DoPreCalcProcessing());
    EXPECT_NE(a->GetFailure().find(c.words), std::string::npos) << a->GetFailure();
    EXPECT_EQ(Count(a, kw::kContractSC), 0);
    EXPECT_FALSE(doc->Calculate());
    EXPECT_EQ(doc->GetCalcFailure(), a->GetFailure());
  }
  // Five premiums go to the engine.
  GANDocument* doc = Quote();
  doc->PokeInt(ansym::MultiplePremiums, 1);
  DMemRecSet* premiums = doc->GetAN()->GetPremiums();
  premiums->Zap();
  for (int k = 0; k < 5; ++k) {
    premiums->Append();
    doc->GetAN()->SetupPremiumDefaults(premiums);
    premiums->PokeDouble(ansym::PremiumAmt, 20000.0);
    premiums->Flush();
  }
  GANEngineAdaptor* a = Written(doc);
  EXPECT_DOUBLE_EQ(Real(a, kw::kExtrasSC, 1, kw::kPremiumAmount1 + 4), 20000.0);
}

// An adaptor that writes the annuitant once for all the columns: the engine lists the second column's contract as
// one without a life and prices a default life for it, which is no quotation.
class OneLifeForAllColumns : public GANEngineAdaptor {
 public:
  using GANEngineAdaptor::GANEngineAdaptor;
  void WritePrimeLife(short life, bool anonymous) override {
    if (life == 1) GANEngineAdaptor::WritePrimeLife(life, anonymous);
  }
};

TEST_F(ANAdaptor, TheEnginesErrorListFailsTheCalculation) {
  const GANDocument::AdaptorFactory real = GANDocument::GetAdaptorFactory();
  GANDocument::SetAdaptorFactory([](GANDocument* d) -> GEngineAdaptor* { return new OneLifeForAllColumns(d); });
  GANDocument* doc = Quote();
  doc->GetAN()->SaveStructures(9);
  const bool calculated = doc->Calculate();
  GANDocument::SetAdaptorFactory(real);
  EXPECT_FALSE(calculated);
  EXPECT_NE(doc->GetCalcFailure().find("a single-life contract has no life (2109)"), std::string::npos) << doc->GetCalcFailure();
  EXPECT_EQ(doc->PeekJulian(allsym::LastCalculationDate), TJulian::NoDate);
  // With its lives the same proposal calculates.
  doc = Quote();
  doc->GetAN()->SaveStructures(9);
  EXPECT_TRUE(doc->Calculate()) << doc->GetCalcFailure();
  EXPECT_TRUE(doc->GetCalcFailure().empty());
  EXPECT_GT(doc->PeekDouble(ansym::SolveFor1), 0.0);
  EXPECT_EQ(doc->PeekJulian(allsym::LastCalculationDate), GDocument::GetDate(1));
}

}  // namespace

namespace {

int gEngineRuns = 0;

class CountingAdaptor : public GANEngineAdaptor {
 public:
  using GANEngineAdaptor::GANEngineAdaptor;
  bool Calculate() override {
    ++gEngineRuns;
    return GANEngineAdaptor::Calculate();
  }
};

// A small structured settlement whose premium is solved below 25,000: the low-premium fee enters the charges with
// one more calculation, at most once.
TEST_F(ANAdaptor, TheLowPremiumFeeIsChargedWithOneMoreCalculation) {
  const struct {
    const char* name;
    double charged;
    int runs, missing;
    double chargedAfter;
  } cases[] = {{"a fee charged that is not the fee", 1.0, 2, 0, 300.0},
               {"the fee charged", 300.0, 1, 0, 300.0},
               {"no fee charged yet", 0.0, 1, 1, 0.0}};
  const GANDocument::AdaptorFactory real = GANDocument::GetAdaptorFactory();
  GANDocument::SetAdaptorFactory([](GANDocument* d) -> GEngineAdaptor* { return new CountingAdaptor(d); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GANDocument* doc = NewProposal(11);
    doc->PokeJulian(ansym::PrimeBirthDate, Date(1970, 5, 1));
    doc->PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::SolveFor);
    GANRec* rec = doc->GetAN();
    DMemRecSet* lives = rec->GetLives();
    lives->Zap();
    for (int l = 0; l < 2; ++l) {
      lives->Append();
      rec->SetupLifeDefaults(*lives);
      DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
      incomes.Append();
      rec->SetupAnnuityIncomeDefaults(incomes, *lives);
      incomes.PokeInt(ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::Entered);
      incomes.PokeDouble(ansym::AnnuityAmt, 100.0);
      incomes.PokeInt(ansym::Frequency, antc::ANFREQUENCIES::Monthly);
      incomes.PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::TermCertain);
      incomes.PokeInt(ansym::GuarPeriodYears1, 5);
      incomes.PokeJulian(ansym::AnnuityCommDate, Date(2026, 5, 1));
      incomes.Flush();
      GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
      lives->Flush();
    }
    rec->SaveStructuredSet();
    doc->PokeInt(ansym::LowPremiumFee, 1);
    doc->PokeDouble(ansym::LowPremiumFeePerLives, 150.0);
    doc->PokeDouble(ansym::LowPremiumFeeAmt, c.charged);
    gEngineRuns = 0;
    EXPECT_TRUE(doc->Calculate()) << doc->GetCalcFailure();
    EXPECT_GT(doc->PeekDouble(ansym::SolveFor1), 0.0);
    EXPECT_LT(doc->PeekDouble(ansym::SolveFor1), 25000.0);
    EXPECT_EQ(gEngineRuns, c.runs);
    EXPECT_EQ(doc->PeekInt(ansym::LowPremiumFeeMissing), c.missing);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::LowPremiumFeeAmt), c.chargedAfter);
  }
  GANDocument::SetAdaptorFactory(real);
}

}  // namespace

namespace {

// The whole input of three fixture proposals against its listing, made once from this test and checked keyword by
// keyword against the writers' tables (Tests/fixtures/*.SRF): a single life with two guarantee columns, a joint
// life reduced by 40 % on the first death, a structured settlement of two sets of lives.
class ANListing : public ANAdaptor {
 protected:
  static std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The input as a calculation writes it (its joint work fields cleared first).
  std::string Listing(GANDocument* doc) {
    doc->ClearWorkVariables();
    GANEngineAdaptor* a = Written(doc);
    const std::string path = path_ + "/listing.SRF";
    DIDU_CreateDIDUFile(a->GetDidu(), path.c_str(), 3);
    return Text(path);
  }
  void Compare(GANDocument* doc, const char* golden) {
    const std::string written = Listing(doc);
    const std::string expected = Text(std::string(PLN_TEST_FIXTURES) + "/" + golden);
    // A listing that differs is kept where PLN_LISTING_FOLDER says, to be looked at (and, once checked against the
    // tables, taken as the new listing).
    const char* keep = std::getenv("PLN_LISTING_FOLDER");
    if (written != expected && keep) std::ofstream(std::string(keep) + "/" + golden, std::ios::binary) << written;
    EXPECT_FALSE(expected.empty()) << golden;
    EXPECT_EQ(written, expected) << golden;
  }
};

GANDocument* JointOf(GANDocument* doc) {
  auto Date = [](int y, int m, int d) { return DateToJulian(d, m, y); };
  doc->PokeInt(ansym::Joint, 1);
  doc->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::JointLife);
  doc->PokeString(ansym::JointFirstName, "Louise");
  doc->PokeString(ansym::JointLastName, "Tremblay");
  doc->PokeJulian(ansym::JointBirthDate, Date(1963, 2, 1));
  doc->PokeInt(ansym::JointSex, antc::ANSEXES::Female);
  doc->PokeInt(ansym::NewRed, 2);
  doc->PokeInt(ansym::Reduction, 1);
  doc->PokeDouble(ansym::ReductionPct, 0.4);
  return doc;
}

TEST_F(ANListing, SingleLife) { Compare(Quote(), "ANSINGLE.SRF"); }

TEST_F(ANListing, JointLife) { Compare(JointOf(Quote()), "ANJOINTLIFE.SRF"); }

// A structured settlement of two sets of lives, each with one monthly income from 1 May 2026; the second life's
// own date of birth when one is given (else it names none of its own).
GANDocument* StructuredOfTwo(GANDocument* doc, long secondBirth) {
  auto Date = [](int y, int m, int d) { return DateToJulian(d, m, y); };
  doc->PokeJulian(ansym::PrimeBirthDate, Date(1970, 5, 1));
  doc->PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::SolveFor);
  GANRec* rec = doc->GetAN();
  DMemRecSet* lives = rec->GetLives();
  lives->Zap();
  for (int l = 0; l < 2; ++l) {
    lives->Append();
    rec->SetupLifeDefaults(*lives);
    if (l == 1) lives->PokeJulian(ansym::PrimeBirthDate, secondBirth);
    DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
    incomes.Append();
    rec->SetupAnnuityIncomeDefaults(incomes, *lives);
    incomes.PokeInt(ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::Entered);
    incomes.PokeDouble(ansym::AnnuityAmt, 1500.0 - 500.0 * l);
    incomes.PokeInt(ansym::Frequency, antc::ANFREQUENCIES::Monthly);
    incomes.PokeInt(ansym::AnnuityType, l == 0 ? antc::ANANNUITYTYPES::SingleLife : antc::ANANNUITYTYPES::TermCertain);
    incomes.PokeInt(ansym::GuarPeriodYears1, 10);
    incomes.PokeJulian(ansym::AnnuityCommDate, Date(2026, 5, 1));
    incomes.Flush();
    GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
    lives->Flush();
  }
  rec->SaveStructuredSet();
  return doc;
}

// Lives that name no date of birth of their own are written with the proposal's, as before lives kept their own.
TEST_F(ANListing, StructuredSettlement) { Compare(StructuredOfTwo(NewProposal(11), TJulian::NoDate), "ANSTRUCTURED.SRF"); }

// A life with its own date of birth is written with it, the other with the proposal's; the proposal keeps its own.
TEST_F(ANListing, EachSetOfLivesIsWrittenWithItsOwnDateOfBirth) {
  GANDocument* doc = StructuredOfTwo(NewProposal(11), Date(1985, 11, 20));
  const std::string written = Listing(doc);
  std::vector<std::string> births;
  for (size_t at = written.find("DATEOFBIRTH = "); at != std::string::npos; at = written.find("DATEOFBIRTH = ", at + 1))
    births.push_back(written.substr(at + 14, 10));
  EXPECT_EQ(births, (std::vector<std::string>{"05/01/1970", "11/20/1985"}));
  EXPECT_EQ(long(doc->PeekJulian(ansym::PrimeBirthDate)), Date(1970, 5, 1));
}

// The comparison fails on a changed proposal: a listing is no copy of whatever is written.
TEST_F(ANListing, AChangedProposalIsNotItsListing) {
  GANDocument* doc = Quote();
  doc->PokeInt(ansym::Frequency, antc::ANFREQUENCIES::Quarterly);
  EXPECT_NE(Listing(doc), Text(std::string(PLN_TEST_FIXTURES) + "/ANSINGLE.SRF"));
}

}  // namespace
