// The universal-life imports: a DIDU keyword file in the engine's input layout read back into a new proposal,
// and a proposal file exported by the session.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "Didu.h"
#include "sharedforms/DiduImport.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "UlInputKeywords.h"
#include "Vector.h"
#include "sharedforms/GEngineAdaptor.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"
#include "win32.h"
#include "ultc.h"

namespace kw = NUL::kw;

namespace {

// Bounds on what a file may ask for.
constexpr int kMaxYears = 120;        // projection years
// Also caps the other-coverage records looked through for each person. Records past the limit are
// passed over without a message.
constexpr int kMaxPersons = 20;       // person instances read
// The whole coverage list is walked again for each person in step 20, so this bound is multiplied
// by the number of persons.
constexpr int kMaxCoverages = 400;    // coverage instances read
// Applies to positional reads through Reader::Count. Reads by projection year are bounded by
// kMaxYears instead.
constexpr int kMaxEntries = 120;      // vector entries read
// Reader::S applies it to whatever text it reads. It counts bytes, and longer text is cut, not
// refused.
constexpr size_t kMaxName = 255;      // the person's name text

// Reads of one store, 0 for what the instance lacks.
struct Reader {
  // Year and Entry both start from this date, and ValueAt and CodeAt go through Year. It must
  // therefore be set from the base plan record before the first vector is read; step 4 does so.
  long e = 0;  // the effective date
  static int I(HSCINSTANCE i, int k) { return i ? SERFIO_GetInteger(i, k) : 0; }
  // A NaN or infinity in the file becomes 0, so the divisions by 100 and the truncations to int
  // further down start from a finite number.
  static double Rl(HSCINSTANCE i, int k) {
    double v = 0.0;
    if (i) SERFIO_GetRealNum(i, k, &v);
    return std::isfinite(v) ? v : 0.0;
  }
  static bool B(HSCINSTANCE i, int k) { return i && SERFIO_GetBoolType(i, k) != 0; }
  static long D(HSCINSTANCE i, int k) { return i ? SERFIO_GetJulian(i, k) : 0; }
  // The text is copied before SERFIO_FreeString takes the buffer back, so callers hold no store
  // memory. A null instance or a null text gives an empty string.
  static std::string S(HSCINSTANCE i, int k) {
    char* t = i ? SERFIO_GetString(i, k) : nullptr;
    std::string s = t ? t : "";
    if (t) SERFIO_FreeString(i, t);
    if (s.size() > kMaxName) s.resize(kMaxName);
    return s;
  }
  static HVector V(HSCINSTANCE i, int k) { return i ? SERFIO_GetVector(i, k) : nullptr; }
  // Projection years count from 0: year 0 is the effective date itself, year 1 one period of mode
  // 1 later.
  long Year(int y) const { return AdjustJulianByModPeriods(e, y, 1); }
  // Looks up by date, where Entry looks up by position. An absent vector reads as 0, so a scan
  // over the years sees an absent vector as one without amounts.
  double ValueAt(HVector v, int y) const { return v ? VecGetValD(v, Year(y)) : 0.0; }
  int CodeAt(HVector v, int y) const { return v ? VecGetCodeD(v, Year(y)) : 0; }
  double Entry(HVector v, int j) const { return v ? VecGetValP(v, e, 1, j) : 0.0; }
  // The result is a number of entries, with 0 for an absent vector. The cap keeps a damaged or
  // oversized count from driving the row loops.
  static int Count(HVector v) { return v ? std::min(VecLLGetPhyCountUsed(v), kMaxEntries) : 0; }
};

// The exchange is its own inverse, so one function turns the codes either way: 6 gives 7, 7 gives
// 6, and other codes pass unchanged.
int Swap67(int province) { return province == 6 ? 7 : province == 7 ? 6 : province; }

// The n-th root of a growth product, less one; a product at or below 0 (a rate of -100% or less) gives -1.
double Geometric(double product, int n) {
  // An average over no years is 0, and the test also keeps 1.0 / n from dividing by zero. With a
  // product of 1.21 over 2 years the result is 0.10.
  if (n <= 0) return 0.0;
  return product > 0.0 ? std::pow(product, 1.0 / n) - 1.0 : -1.0;
}

// Adjustment rows from a vector of amounts by year: row j (4916 = j + 2) holds entry j less the previous
// differing entry. Answers whether some entry differs.
bool AdjustmentRows(const Reader& r, HVector v, double first, DRecSet* rows) {
  // With first = 100 and entries 100, 150, 150 at positions 1 to 3, the rows are year 3 with 0,
  // year 4 with 50 and year 5 with 0. Zero rows are written too, so callers must use the answer,
  // not the presence of rows, to tell whether the amount ever changes.
  bool differs = false;
  double previous = first;
  // At least one row is written, even for a vector that reports no used entries.
  const int n = std::max(Reader::Count(v), 1);
  for (int j = 1; j <= n; ++j) {
    const double entry = r.Entry(v, j);
    rows->Append();
    rows->PokeInt(ulsym::Year, j + 2);
    rows->PokeDouble(ulsym::Amount, entry != previous ? entry - previous : 0.0);
    rows->Flush();
    if (entry != previous) {
      differs = true;
      previous = entry;
    }
  }
  return differs;
}

}  // namespace

// Fills a new proposal from the keyword store in numbered steps whose order matters. Later steps
// read back what earlier ones stored: the loans need the pay-to duration of step 10, the waivers
// need the payments per year of step 9, and the coverages need the person records of step 18. A
// refusal before CreateProposalRec leaves the document as it was. Once the store exists, each way
// out has to terminate it.
bool GULDocument::ImportFromDIDU(const char* path) {
  // The file is read and checked before anything of the document changes.
  CAppConfig* config = CAppConfig::GetInstance();
  // The path is tested for null before it becomes a std::string, because building one from a null
  // pointer is undefined.
  std::string rates = config && config->GetAppPath(CAppConfig::RATES) ? config->GetAppPath(CAppConfig::RATES) : "";
  // The bank's name is appended directly to this text, so it must end in a separator. Either slash
  // is accepted as already present.
  if (!rates.empty() && rates.back() != '/' && rates.back() != '\\') rates += '/';
  // The banks come from the configured rates folder only, never by their plain names from the current folder.
  if (rates.empty()) {
    Debug("RAREVED.KWF");
    Debug("Error: Opening File");
    CLog::Printf("No rates folder is configured: the keyword banks for the import cannot be opened\n");
    return false;
  }
  // The store is owned by this function. The instance handles taken below belong to it and must
  // not be used after DIDU_Terminate.
  HDIDU store = DIDU_Initialize(nullptr, GetSystemJulian(), (rates + "RAREVED.KWF").c_str());
  if (!store) {
    CLog::Printf("The keyword store for the import cannot be made\n");
    return false;
  }
  DIDU_LoadKeywordFile(store, "DIVARAV.KWF", 0);
  const DiduImportRead didu = ReadDiduForImport(store, path);
  // Language 1 selects French. Without a session the messages come out in English.
  const bool french = m_pSession && m_pSession->GetLanguage() == 1;
  // A fault the reader found refuses the whole file, with the file's name and the reader's reason (its line).
  if (didu.instance && !didu.fault.empty()) {
    // The accented letters are single-byte escapes for the ANSI message box. A hex escape swallows
    // any hex digits that follow it, so the next character must not be 0-9 or a-f unless the
    // literal is split there.
    const std::string text = std::string(french ? "Ce fichier ne peut pas \xeatre import\xe9 : " : "This file cannot be imported: ") +
                             DiduFileName(path) + ": " + didu.fault;
    CLog::Printf("%s\n", text.c_str());
    MessageBoxA(nullptr, text.c_str(), "", MB_OK | MB_ICONEXCLAMATION);
    DIDU_Terminate(store);
    return false;
  }
  // A fault is reported above only when there is an instance. A file that gave none arrives here
  // and gets the general message.
  const bool read = didu.instance != nullptr;
  // The bank gives the store an empty policy and fund record of its own; the file's come after them.
  HSCINSTANCE P = SERFIO_OrdinaltoSCInstance(store, kw::kProposalSC, SERFPEEK_NumSubClasses(store, kw::kProposalSC));
  // The base plan comes from the first record of its class, while the policy and fund records are
  // the last of theirs.
  HSCINSTANCE B = SERFIO_OrdinaltoSCInstance(store, kw::kCaseSC, 1);
  if (!read || !P || !B) {
    CLog::Printf("%s is not a universal-life keyword file (%s); nothing is imported\n", path ? path : "",
                 !read ? "it cannot be read" : "no policy or base-plan record");
    MessageBoxA(nullptr,
                french ? "Ce fichier n'est pas un fichier de mots-cl\xe9s d'assurance vie universelle lisible."
                       : "This file is not a universal-life keyword file that can be read.",
                "", MB_OK | MB_ICONEXCLAMATION);
    DIDU_Terminate(store);
    return false;
  }
  // Skipped content is no reason to refuse the file: the user is told once and the import goes on.
  if (const std::string warning = DiduImportWarning(path, didu.skipped, french); !warning.empty()) {
    CLog::Printf("%s\n", warning.c_str());
    MessageBoxA(nullptr, warning.c_str(), "", MB_OK | MB_ICONINFORMATION);
  }
  // 1-2.
  if (!CreateProposalRec()) {
    DIDU_Terminate(store);
    return false;
  }
  PokeLong(ulsym::ChosenReports, 1);
  PokeLong(ulsym::ChosenColumns, 15);
  PokeInt(ulsym::Producer, 1);
  PokeInt(ulsym::ProductType, 4);
  // The check above does not require a fund record. If F is null, the reads through the Reader
  // helpers give 0.
  HSCINSTANCE F = SERFIO_OrdinaltoSCInstance(store, kw::kFundsSC, SERFPEEK_NumSubClasses(store, kw::kFundsSC));
  Reader r;
  using R = Reader;
  // A nested set of the proposal: the set published under the symbol, else the document's working grid.
  auto Rows = [this](int symbol) -> DRecSet* {
    // The result can be null for a symbol that neither source knows, which is why each use below
    // tests it before touching rows.
    if (auto* published = dynamic_cast<DRecSet*>(PeekDataManager(symbol))) return published;
    return GetGrid(symbol);
  };

  // 4. Policy fields.
  r.e = R::D(B, 132);
  PokeJulian(ulsym::EffectiveDate, TJulian(r.e));
  // A code outside 0 to 2 leaves the product code that the new proposal already has. Step 19 reads
  // the stored value back.
  switch (R::I(P, 580)) {
    case 0: PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife); break;
    case 1: PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::MultiLife); break;
    case 2: PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives); break;
    default: break;
  }
  PokeInt(ulsym::LifeExpectancyMethod, R::I(P, 555));
  PokeInt(ulsym::LifeExpectancyAge, R::I(P, 556));
  // The scans below run over years 0 to ny - 1. A negative count becomes 0, which makes those
  // scans do nothing.
  const int ny = std::clamp(R::I(P, 596), 0, kMaxYears);

  // 5. Sum insured.
  HVector face = R::V(B, 113);
  // The code of the first projection year decides for the whole vector: 0 means plain amounts, 10
  // and 12 mean the sum is solved for. Other codes leave the option untouched.
  const int faceCode = r.CodeAt(face, 0);
  if (faceCode == 0) {
    PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::Specified);
    const double first = r.ValueAt(face, 0);
    PokeDouble(ulsym::SumInsured, first);
    if (auto* rows = Rows(ulsym::SumInsuredAdjustments_4482)) {
      rows->Rewind();
      // The rows hold changes, not totals, measured from the first year's sum. The flag is raised
      // only when at least one entry differs.
      if (face && AdjustmentRows(r, face, first, rows)) PokeInt(ulsym::SumInsuredAdjustments, 1);
    }
  } else if (faceCode == 10 || faceCode == 12) {
    PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::SolveFor);
  }

  // 6. Death benefit option.
  switch (r.CodeAt(R::V(B, 114), 0)) {
    case 1: PokeInt(ulsym::DeathBenefitOption, ultc::ULDEATHOPTIONS::Level); break;
    case 2: PokeInt(ulsym::DeathBenefitOption, ultc::ULDEATHOPTIONS::PlusFund); break;
    case 50:
      PokeInt(ulsym::DeathBenefitOption, ultc::ULDEATHOPTIONS::Indexed);
      // The factor is read as a real and stored as a whole number, with the fraction dropped: 3.7
      // becomes 3.
      PokeInt(ulsym::CoverageIndexFactor, static_cast<int>(std::trunc(R::Rl(P, 113))));
      PokeInt(ulsym::IndexDuration, R::I(P, 114));
      break;
    case 51: PokeInt(ulsym::DeathBenefitOption, ultc::ULDEATHOPTIONS::PlusPremiums); break;
    default: break;
  }

  // 7. Cost of insurance.
  const int coi = R::I(P, 116), switchYears = R::I(P, 117);
  PokeInt(ulsym::CostOfInsuranceType, coi);
  // Only types 0 and 3 carry a switch to level costs, and 0 years means no switch. Otherwise both
  // switch fields keep the values of the new record.
  if ((coi == 0 || coi == 3) && switchYears != 0) {
    PokeInt(ulsym::SwitchToLevel, 1);
    PokeInt(ulsym::SwitchDuration, switchYears);
  }

  // 8. Shelter Elevra and paid-up fields.
  PokeInt(ulsym::AutomaticIncreases, R::B(P, 115) ? 1 : 0);
  PokeInt(ulsym::ShelterOptionStored, R::I(P, 549));
  PokeInt(ulsym::DecreaseLimitChoice, R::I(P, 550));
  PokeInt(ulsym::DecreaseValue, R::I(P, 552));
  // Reads back the choice stored two lines above, so that poke must come first. The file's limit
  // counts only for choice 0; any other choice stores 50000.
  PokeDouble(ulsym::DecreaseLimit, PeekInt(ulsym::DecreaseLimitChoice) == 0 ? R::Rl(P, 551) : 50000.0);
  PokeInt(ulsym::AccountValueAssignment, R::I(P, 557));
  PokeDouble(ulsym::Value5096, R::Rl(P, 558));

  // 9. Premium frequency.
  double pay = 1.0;
  // Besides the frequency this sets pay, the number of payments in a year. It turns yearly amounts
  // into amounts per payment here and in the waiver riders of step 20: 1200 a year paid monthly is
  // stored as 100. An unlisted code means annual, with pay left at 1.
  switch (R::I(B, 175)) {
    case 3: PokeInt(ulsym::PremiumFrequency, ultc::ULFREQUENCIES::SemiAnnual); pay = 2.0; break;
    case 5: PokeInt(ulsym::PremiumFrequency, ultc::ULFREQUENCIES::Quarterly); pay = 4.0; break;
    case 7: PokeInt(ulsym::PremiumFrequency, ultc::ULFREQUENCIES::Monthly); pay = 12.0; break;
    default: PokeInt(ulsym::PremiumFrequency, ultc::ULFREQUENCIES::Annual); break;
  }

  // 10. Selected premium.
  HVector premium = R::V(B, 183);
  const int premiumCode = r.CodeAt(premium, 0);
  int type = premiumCode;
  // Translates the engine's premium code into the form's option number. Since type starts as the
  // code itself, a code without a case passes through unchanged.
  switch (premiumCode) {
    case 0: type = 0; break;
    case 1: type = 6; break;
    case 2: type = 2; break;
    case 10: type = 1; break;
    case 13: type = 3; break;
    case 16: type = 4; break;
    case 22: type = 7; break;
    case 23: type = 8; break;
    default: break;
  }
  if (type == 0) {
    // No projection year: no amount, paid to year 0.
    double amount = 0.0, last = 0.0;
    // The scan stops at the first year without a positive premium and keeps the last amount before
    // it. With ny = 20 and 1200 in years 0 to 9, stop is 10 and last is 1200, so the premium is
    // paid for 10 years. A stop of -1 means no such year was found, and the duration is then ny.
    int stop = -1;
    for (int y = 0; y < ny; ++y) {
      const double v = r.ValueAt(premium, y);
      if (v <= 0.0) {
        stop = y;
        break;
      }
      last = v;
    }
    amount = last;
    PokeDouble(ulsym::PremiumAmount, amount / pay);
    PokeInt(ulsym::PayToDuration, stop >= 1 ? stop : ny);
  } else {
    // For the other options the year codes, not the amounts, tell how long premiums run. If no
    // code falls to 0 the duration is 100, cut down to ny: 80 for an 80-year projection.
    int stop = 100;
    for (int y = 0; y < ny; ++y)
      if (r.CodeAt(premium, y) <= 0) {
        stop = y;
        break;
      }
    PokeInt(ulsym::PayToDuration, std::min(stop, ny));
  }
  PokeInt(ulsym::PremiumOption, type);
  if (R::I(B, 101) == 3) PokeInt(ulsym::SolveForThePremium, 3);

  // 11. Additional deposits.
  if (auto* rows = Rows(ulsym::AdditionalDeposits_4479)) {
    rows->Rewind();
    if (HVector deposits = R::V(B, 165)) {
      const int n = R::Count(deposits);
      for (int j = 0; j <= n; ++j) {
        const double entry = r.Entry(deposits, j);
        // Zero entries get a row as well, so the appended rows stay in step with the positions in
        // the vector. The flag at the end of the loop tells whether any deposit is real.
        rows->Append();
        rows->PokeInt(ulsym::Type, 0);
        rows->PokeDouble(ulsym::Amount, entry);
        rows->Flush();
        if (entry != 0.0) PokeInt(ulsym::AdditionalDeposits, 1);
      }
    }
  }

  // 12. 250% rule strategy.
  const int strategy = R::I(P, 680);
  PokeInt(ulsym::Strategy, strategy);
  // One strategy code feeds three flags of which exactly one is set: 0 transfers the excess out, 1
  // redates the contract, and any other value selects the optimal option.
  PokeInt(ulsym::RedateContract, strategy == 1 ? 1 : 0);
  PokeInt(ulsym::TransferExcessOut, strategy == 0 ? 1 : 0);
  PokeInt(ulsym::OptimalOption, strategy == 0 || strategy == 1 ? 0 : 1);

  // 13. Income.
  HVector income = R::V(B, 185);
  int c = r.CodeAt(income, 0);
  // Looks for a year with code 1. Without one, c ends as the code of the last projection year, or
  // of year 0 when ny is 0. Codes 0, 0, 1 give 1 and income option 3; all zeros give option 0; any
  // other final code leaves the income fields alone.
  for (int y = 0; y < ny; ++y) {
    c = r.CodeAt(income, y);
    if (c == 1) break;
  }
  PokeDouble(ulsym::IncomeIndexChosen, R::Rl(P, 409) / 100.0);
  PokeInt(ulsym::FurtherIncomeChoice, R::I(B, 103) == 2 ? 1 : 2);
  if (c == 0 || c == 1) {
    PokeInt(ulsym::IncomeOption, c == 0 ? 0 : 3);
    // Without a year of income the income years keep their defaults; without a year of 0 after the start the
    // income runs to the end of the projection.
    int start = -1;
    // start is a year number counted from 1, while y counts from 0. With ny = 30 and income in y =
    // 10 to 19, start is 11.
    for (int y = 0; y < ny && start < 0; ++y)
      if (r.ValueAt(income, y) > 0.0) start = y + 1;
    if (start > 0) {
      int end = ny;
      // y = start is already the year after the first income. In the example above, the first 0 is
      // at y = 20, so end is 20 and the income covers years 11 to 20.
      for (int y = start; y < ny; ++y)
        if (r.ValueAt(income, y) == 0.0) {
          end = y;
          break;
        }
      PokeInt(ulsym::IncomeFromDuration, start);
      PokeDouble(ulsym::Amount4431, r.ValueAt(income, start - 1));
      PokeInt(ulsym::IncomeToDuration, end);
    }
  }

  // 14. Goals.
  struct Goal {
    int kind, start;
    double amount;
    int flag;
  };
  // Seven places are enough: kinds 2 and 7 enter only while the list is empty, so at most five
  // goals (5, 3, 6, 4 and 1) can come together. The order of the tests is the order of storage.
  Goal goals[7];
  int n = 0;
  HVector goal = R::V(B, 108);
  // The endowment mark is a goal value of exactly 1 at year ny, one past the last year the scans
  // visit. It is therefore not mistaken for a goal amount in the loops below.
  const bool endowment = r.ValueAt(goal, ny) == 1.0;
  if (endowment) goals[n++] = {5, ny, 0.0, 0};
  // Only the first year with a positive value counts; it is stored as a year number from 1.
  for (int y = 0; y < ny; ++y) {
    const double v = r.ValueAt(R::V(B, 116), y);
    if (v > 0.0) {
      goals[n++] = {3, y + 1, v, 0};
      break;
    }
  }
  if (endowment && R::B(P, 398)) goals[n++] = {6, 0, 0.0, 0};
  for (int y = 0; y < ny; ++y)
    if (r.CodeAt(goal, y) == 4) {
      // The goal is dated to the end of the projection, whatever year the code 4 was found in.
      goals[n++] = {4, ny, 0.0, R::B(P, 397) ? 1 : 0};
      break;
    }
  // Plain goal amounts are considered only when none of the tests above found a goal.
  if (n == 0)
    for (int y = 0; y < ny; ++y) {
      const double v = r.ValueAt(goal, y);
      if (v > 0.0) {
        goals[n++] = {2, y + 1, v, R::B(P, 397) ? 1 : 0};
        break;
      }
    }
  // 101 stands for no such goal. Any other value adds one, and that also rules out the
  // single-deposit case that follows, which needs an empty list.
  if (const int year = R::I(P, 394); year != 101) goals[n++] = {1, year, 0.0, 0};
  if (n == 0 && R::I(P, 787) == 2) {
    goals[n++] = {7, R::I(P, 788), 0.0, 0};
    // Replaces the sum insured option stored in step 5, which is why this has to run later.
    PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::SolveFor);
    PokeInt(ulsym::Program, ultc::ULPROGRAMS::AccountElevraSingleDeposit);
  }
  PokeInt(ulsym::NumberOfGoals, std::min(n, 4));
  // Only the first four goals are stored. Adding i to a symbol relies on the four symbols of each
  // group being numbered consecutively, so renumbering them would send values to the wrong fields.
  for (int i = 0; i < n && i < 4; ++i) {
    PokeInt(ulsym::FirstGoal + i, goals[i].kind);
    PokeInt(ulsym::FirstGoalYear + i, goals[i].start);
    PokeDouble(ulsym::Goal1Amount + i, goals[i].amount);
    PokeInt(ulsym::GoalValue4352 + i, goals[i].flag);
  }

  // 15-16. The monthly deduction account and the accounts.
  const int m = R::I(P, 678);
  // 998 is stored when the policy names no deduction account. Otherwise the loop below stores the
  // code of the account whose own mark is 1; if several are marked, the last one stays.
  if (m == 0) PokeInt(ulsym::Value5946, 998);
  int customYears = 0;
  const bool custom = R::B(P, 694);
  if (auto* rows = Rows(ulsym::FundRows)) {
    rows->Rewind();
    // Rewind stands before the first row and Skip steps onto it. The fund rows are filled in
    // place, not appended, so the loop ends early when the grid has fewer than ten.
    bool at = rows->Skip(1);
    for (int s = 0; s < 10 && at; ++s) {
      // Each account takes six consecutive fields: code, deduction mark, mix, first rate, years,
      // second rate. Account 0 starts at 118 and account 9 at 172, ending at 177, just before the
      // transit account's fields.
      const int k = 118 + 6 * s;
      const double mix = R::Rl(F, k + 2);
      // The first account keeps its code even with no allocation. Any other account without a
      // positive mix gets 999 in place of its code.
      const int code = s == 0 || mix > 0.0 ? R::I(F, k) : 999;
      const int years = R::I(F, k + 4);
      rows->PokeDouble(ulsym::Fund, code);
      rows->PokeDouble(ulsym::FundShown, code);
      rows->PokeDouble(ulsym::Allocation, mix / 100.0);
      rows->PokeDouble(ulsym::FirstRate, R::Rl(F, k + 3) / 100.0);
      rows->PokeInt(ulsym::Value4364, years);
      rows->PokeDouble(ulsym::SecondRate, R::Rl(F, k + 5) / 100.0);
      rows->Flush();
      if (m != 0 && R::I(F, k + 1) == 1) PokeInt(ulsym::Value5946, code);
      // Keeps the years of the last account with a code from 8 to 20. Step 17 uses them as the
      // averaging period, so this loop must run first.
      if (code >= 8 && code <= 20 && custom) customYears = years;
      if (s < 9) at = rows->Skip(1);
    }
  }
  PokeInt(ulsym::Value4386, R::I(F, 179));
  PokeDouble(ulsym::TransitAccountInitialRate, R::Rl(F, 178) / 100.0);
  PokeDouble(ulsym::TransitAccountSubsequentRate, R::Rl(F, 180) / 100.0);
  PokeInt(ulsym::CustomRates, custom ? 1 : 0);

  // 17. Custom rates. No entry: every statistic 0.
  if (HVector v = R::V(P, 696)) {
    DRecSet* rows = Rows(ulsym::CustomRateRows);
    // The grid is optional here: without it no rows are written, but the statistics are still
    // worked out and stored.
    if (rows) rows->Rewind();
    const int count = R::Count(v);
    double g = 1.0, gY = 1.0;
    std::vector<double> list;
    list.reserve(static_cast<size_t>(count));
    for (int j = 0; j < count; ++j) {
      const double rate = r.Entry(v, j) / 100.0;
      list.push_back(rate);
      if (rows) {
        rows->Append();
        rows->PokeDouble(ulsym::RowReturn, rate);
        rows->Flush();
      }
      // g compounds all the rates, gY only the first customYears of them. Rates of 10% and 10%
      // give g = 1.21.
      g *= 1.0 + rate;
      if (j < customYears) gY *= 1.0 + rate;
    }
    // With fewer rates than the averaging period needs, the partial product is dropped and the
    // average becomes 0. A period of 100 is the exception: it uses the average over all the rates.
    if (customYears > count) gY = 1.0;
    const double a = Geometric(g, count);
    // The target d is one point below the average, but at most 3%, and f scales each yearly rate
    // toward it. For two rates of 10%, a = 0.10, d = 0.03 and f = 1.03 / 1.10, about 0.936. Each
    // year then grows by about 9.36%, which is the scenario rate stored.
    const double d = std::min(a - 0.01, 0.03);
    const double f = (1.0 + d) / (1.0 + a);
    double h = 1.0;
    for (double rate : list) h *= 1.0 + rate * f;
    PokeDouble(ulsym::CustomScenarioRate, count > 0 ? Geometric(h, count) : 0.0);
    PokeDouble(ulsym::TotalAverage, a);
    PokeDouble(ulsym::Average, customYears == 100 ? a : Geometric(gY, customYears));
  }

  // Loans of the investment loan program, year by year: the loan grid holds each year's kind with its amount
  // (kind 1) or percentage (kind 2), whichever way the proposal gave them. The program paid by one deposit (a
  // payment duration of one year) is the single-deposit one.
  if (R::B(P, kw::kLoansIllustrated)) {
    HVector codes = R::V(P, kw::kLoanCodes);
    HVector requests = R::V(P, kw::kLoanRequests);
    // A proposal that already is such a program keeps its kind. The test depends on the pay-to
    // duration stored in step 10.
    if (!isILP()) PokeInt(ulsym::Program, PeekInt(ulsym::PayToDuration) == 1 ? 4 : 5);
    PokeInt(ulsym::LoanAmountKind, ultc::ULLOANKINDS::VariableLoanAmount);
    if (DRecSet* rows = Rows(ulsym::VariableLoanRows)) {
      // Emptying the grid first leaves exactly the 105 rows written here, one for each year.
      rows->Zap();
      for (int i = 1; i <= 105; ++i) {
        // Without a code vector each year counts as kind 1, so the requests are then taken as
        // amounts. Without requests the amounts are 0.
        const double code = codes ? VecLLGetValI(codes, i) : 1.0;
        // The range is checked before the cast, because converting a NaN or an out-of-range double
        // to int is undefined. A rejected code becomes kind 0, which leaves both amount columns at
        // 0.
        const int kind = std::isfinite(code) && code >= 0.0 && code <= 9.0 ? static_cast<int>(code) : 0;
        const double amount = requests ? VecLLGetValI(requests, i) : 0.0;
        rows->Append();
        rows->PokeInt(ulsym::Year, i);
        rows->PokeInt(ulsym::AmountKind, kind);
        rows->PokeDouble(ulsym::FirstKindAmount, kind == 1 && std::isfinite(amount) ? amount : 0.0);
        rows->PokeDouble(ulsym::SecondKindAmount, kind == 2 && std::isfinite(amount) ? amount : 0.0);
        rows->Flush();
      }
    }
  }

  // 18. Participants.
  DRecSet* indivs = GetUL()->GetIndivs();
  const int persons = std::min(SERFPEEK_NumSubClasses(store, kw::kLifeSC), kMaxPersons);
  const int perLife = std::min(SERFPEEK_NumSubClasses(store, kw::kOtherCoverageSC), kMaxPersons);
  int bases = 0;
  for (int p = 1; p <= persons; ++p) {
    HSCINSTANCE I = SERFIO_OrdinaltoSCInstance(store, kw::kLifeSC, p);
    indivs->GoBottom();
    indivs->Append();
    // A new record keeps the blocks of the record appended before it: each person's adjustment rows are its own.
    {
      DBlobClipBuffer none(1, 1);
      indivs->Poke(ulsym::SumInsuredAdjustments_5201, none);
    }
    indivs->Flush();
    // Comes before the pokes below so that what the file says replaces the defaults.
    DefaultRiders(indivs);
    switch (R::I(I, kw::kRole)) {
      case 101:
        indivs->PokeInt(ulsym::BaseInsured, 1);
        // Counts the base insureds met so far; SetBaseCovRatedAgeRating below receives the count,
        // 1 for the first of them.
        ++bases;
        break;
      case 102:
      case 107:
        indivs->PokeInt(ulsym::BaseInsured, 0);
        indivs->PokeInt(ulsym::OtherInsured, 1);
        break;
      default: break;
    }
    // The first person in the file is the primary owner. The province and tax rate go to both the
    // proposal and this person, and the copies have to agree.
    if (p == 1) {
      indivs->PokeInt(ulsym::PrimaryOwner, 1);
      indivs->PokeInt(ulsym::RiderOption, R::B(P, kw::kAcbFromTaxLayers) ? 1 : 0);
      // The province: the first person's tax residence, the engine's codes (6 and 7 exchanged) turned back.
      const int province = Swap67(R::I(I, kw::kTaxResidence));
      PokeInt(ulsym::ProvinceShown, province);
      indivs->PokeInt(ulsym::Province_4193, province);
      PokeInt(ulsym::Province, province);
      // The first year's rate stands for the whole projection, turned from a percentage into a
      // fraction: 45 becomes 0.45.
      const double tax = r.ValueAt(R::V(B, kw::kCaseTaxRates), 0) / 100.0;
      PokeDouble(ulsym::MarginalTaxRate, tax);
      indivs->PokeDouble(ulsym::MarginalTaxRate_4168, tax);
      PokeDouble(ulsym::TaxRateShown, tax);
    } else {
      indivs->PokeInt(ulsym::PrimaryOwner, 0);
    }
    indivs->PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Person);
    const long birth = R::D(I, kw::kBirthDate);
    indivs->PokeJulian(ulsym::BirthDate, TJulian(birth));
    // The age at the effective date, not today's. It is reused for the age-18 test, the switch age
    // and the rated age, and step 20 reads it back from the record.
    const int age = CalcAgeNearestBirthday(birth, r.e);
    indivs->PokeInt(ulsym::Age, age);
    std::string name = R::S(I, kw::kLifeName);
    // The name splits at its first blank, so "A B C" gives the first name "A" and the last name "B
    // C". Text without a blank goes into both fields.
    const size_t blank = name.find(' ');
    std::string first = blank == std::string::npos ? name : name.substr(0, blank);
    std::string last = blank == std::string::npos ? name : name.substr(blank + 1);
    indivs->PokeString(ulsym::FirstName, first);
    indivs->PokeString(ulsym::LastName, last);
    // Code 1 in the file is stored as 2, and any other value as 1.
    indivs->PokeInt(ulsym::Sex, R::I(I, kw::kSexCode) == 1 ? 2 : 1);
    const int risk = R::I(I, kw::kRiskClass);
    indivs->PokeInt(ulsym::RiskClass, risk + 2);
    // For a person under 18 the risk class also answers the smoker question at 18: only file class
    // 3 sets the flag.
    if (age < 18) indivs->PokeInt(ulsym::NonSmokerAtAge18, risk == 3 ? 1 : 0);
    indivs->Flush();

    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    // Row 101 holds the person's own ratings. The set lives in memory until CopyTo stores it in
    // the person's record.
    AssignID(&ratings, 101);
    SetPermRating(I, &ratings, kw::kLifeFlatExtra);
    SetTempRating(I, &ratings, kw::kLifeTemporaryExtra, r.e);
    SetBaseCovRatedAgeRating(P, &ratings, bases);
    CopyTo(&ratings, indivs, ulsym::Ratings);

    for (int o = 1; o <= perLife; ++o) {
      HSCINSTANCE C = SERFIO_OrdinaltoSCInstance(store, kw::kOtherCoverageSC, o);
      // A record belongs to the person whose position in the file equals its user ID, so p must
      // keep counting in file order.
      if (!C || DIDU_UserIDGet(C) != p) continue;
      PokeInt(ulsym::MultipleLumivest, 1);
      indivs->PokeInt(ulsym::MultipleCoverage, 1);
      if (HVector v = R::V(C, kw::kOtherFace)) {
        // The file holds every year of the coverage's face: its rows replace any the person held.
        DMemRecSet rows(LoadSymTable("ULLIST"), nullptr);
        // The face at position 0 is the starting amount; later entries are stored as changes from
        // it.
        const double first = r.Entry(v, 0);
        indivs->PokeDouble(ulsym::CostOfInsuranceAmount, first);
        rows.GoBottom();
        if (AdjustmentRows(r, v, first, &rows)) indivs->PokeInt(ulsym::SumInsuredAdjustmentsPresent, 1);
        indivs->Flush();
        // rows is local to this block, so it must be copied into the person's record before the
        // block ends.
        CopyToEx(&rows, indivs, ulsym::SumInsuredAdjustments_5201);
      }
      indivs->PokeInt(ulsym::CostOfInsuranceValue, R::I(C, kw::kOtherRateKind));
      indivs->PokeInt(ulsym::MultipleCostOfInsurance5041, R::B(C, kw::kOtherSwitch) ? 1 : 0);
      const int switchYear = R::I(C, kw::kOtherSwitchYear);
      indivs->PokeInt(ulsym::SwitchDurationShown, switchYear);
      // For a person aged 40 with a switch after 20 years the age shown is 60.
      indivs->PokeInt(ulsym::SwitchAgeShown, age + switchYear);
      ReadRatings(indivs, ratings);
      // Row 113 is created only if it is not there yet, so a second coverage of the same person
      // reuses the row instead of adding another with the same id.
      if (!ratings.Goto(113)) AssignID(&ratings, 113);
      SetPermRating(C, &ratings, kw::kOtherFlatExtra);
      SetTempRating(C, &ratings, kw::kOtherTemporaryExtra, r.e);
      const int rated = R::I(C, 547);
      // 0 means no age adjustment. Otherwise the adjustment is added to the true age for the
      // reports: 40 with 5 gives 45.
      ratings.PokeInt(ulsym::RatedAgeAdjustmentChosen, rated == 0 ? 0 : 1);
      if (rated != 0) ratings.PokeInt(ulsym::RatedAgeAdjustment, rated);
      indivs->PokeInt(ulsym::RatedAgeAdjustmentImported, rated == 0 ? 0 : 1);
      if (rated != 0) indivs->PokeInt(ulsym::RatedAgeForTheReports, age + rated);
      indivs->Flush();
      CopyTo(&ratings, indivs, ulsym::Ratings);
    }
    indivs->Flush();
  }

  // 19. Joint product.
  const int product = PeekInt(ulsym::ProductCode);
  // Uses the product code as stored, so a file whose code was not recognised in step 4 is judged
  // by the value the record already had.
  if (product == 22) {
    PokeInt(ulsym::PaidUpOnFirstDeath, R::B(P, 492) ? 1 : 0);
    PokeInt(ulsym::FundPaymentAtFirstDeath, R::B(P, 553) ? 1 : 0);
    PokeDouble(ulsym::Value5103, R::Rl(P, 554));
  }
  if (product == 22 || product == 23) PokeInt(ulsym::JointEqualAge, GetJointEqualAge());

  // 20. Coverages, by person in file order.
  const int coverages = std::min(SERFPEEK_NumSubClasses(store, kw::kCoverageSC), kMaxCoverages);
  indivs->Rewind();
  // Walks the person records beside p, relying on step 18 having appended them in file order. It
  // stops early if the records run out.
  for (int p = 1; p <= persons && indivs->Skip(1); ++p) {
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    // Starts from the ratings stored in step 18. CopyTo writes the whole set back, so without this
    // read the rows made there would be lost.
    ReadRatings(indivs, ratings);
    const int age = indivs->PeekInt(ulsym::Age);
    for (int i = 1; i <= coverages; ++i) {
      HSCINSTANCE C = SERFIO_OrdinaltoSCInstance(store, kw::kCoverageSC, i);
      if (!C || R::I(C, kw::kCoveredLife) != p) continue;
      const int kind = R::I(C, kw::kCoverageKind), cls = R::I(C, kw::kCoverageClass);
      const int v = R::I(C, kw::kCoverageVariant);
      const double real = R::Rl(C, kw::kCoverageAmount);
      const long from = R::D(C, kw::kCoverageStart), to = R::D(C, kw::kCoverageEnd);
      const double amount = real;
      // Taking the earlier date first makes the order of the two dates irrelevant: dates twenty
      // years apart give a term of 20 either way.
      const int term = std::abs(static_cast<int>(CalcModPeriodsBetweenJulians(std::min(from, to), std::max(from, to), 1)));
      auto row = [&](int id) {
        // The rating setters take no row id, so the cursor must stand on the right row before they
        // are called. The second Goto makes sure of that after a row has just been created.
        if (!ratings.Goto(id)) AssignID(&ratings, id);
        ratings.Goto(id);
      };
      auto rated = [&](int id, int maxAge, int step) {
        row(id);
        SetPermRating(C, &ratings, kw::kCoverageRating);
        SetTempRating(C, &ratings, kw::kCoverageTemporaryExtra, r.e);
        // A maxAge of 0 means the coverage has no variable rating, and the answer is then 0.
        // Otherwise the result goes into the rider's own variable-extra field.
        return maxAge ? SetVariableRating(C, &ratings, kw::kCoverageRatings, r.e, age, maxAge, step) : 0;
      };
      auto mult = [&](int id) {
        row(id);
        SetMultRating(C, &ratings, kw::kCoverageRating);
      };
      // Cleared for a kind or variant that is not handled, so that the stored ratings are not
      // rewritten for it.
      bool applied = true;
      switch (kind) {
        case 1:
          indivs->PokeInt(ulsym::AccidentalDeathBenefit, 1);
          indivs->PokeDouble(ulsym::AccidentalDeathAmount, real);
          mult(102);
          break;
        case 12:
          indivs->PokeInt(ulsym::GuaranteedInsurability, 1);
          indivs->PokeDouble(ulsym::GuaranteedInsurabilityAmount, real);
          mult(103);
          break;
        case 3:
          indivs->PokeInt(ulsym::ChildRider, 1);
          indivs->PokeDouble(ulsym::ChildRiderAmount, real);
          // The units are whole thousands of the amount, with the rest dropped: 15500 gives 15.
          indivs->PokeDouble(ulsym::ChildRiderUnits, std::trunc(real / 1000.0));
          PokeInt(ulsym::RidersReviewed, v);
          row(v == 1 ? 106 : 111);
          break;
        case 18:
          // Class 11 is split by variant: 2 is the 10-year term on row 108, and any other variant
          // the 20-year term on row 107.
          if (cls == 11 && v == 2) {
            indivs->PokeInt(ulsym::Rider4140, 1);
            indivs->PokeDouble(ulsym::Indi4181, amount);
            indivs->PokeInt(ulsym::Indi4157, term);
            indivs->PokeInt(ulsym::VariableExtraBands10YearTerm, rated(108, 85, 10));
          } else if (cls == 11) {
            indivs->PokeInt(ulsym::Rider4141, 1);
            indivs->PokeDouble(ulsym::Indi4182, amount);
            indivs->PokeInt(ulsym::Indi4158, term);
            indivs->PokeInt(ulsym::VariableExtraBands20YearTerm, rated(107, 85, 20));
          } else if (cls == 15) {
            // Class 15 is stored on the proposal, not the person, so with several such coverages
            // the last one read stands. Variant 4 means age 65, any other 70.
            PokeInt(ulsym::MultiLifeCoverageOption, 1);
            PokeInt(ulsym::MultiLifeCoverageChoice, v == 4 ? 1 : 2);
            PokeDouble(ulsym::JointRiderAge, v == 4 ? 65.0 : 70.0);
          } else {
            applied = false;
          }
          break;
        case 20:
          if (v == 0) {
            indivs->PokeInt(ulsym::WaiverOfAllCosts_5769, 1);
            mult(114);
          } else if (v == 1) {
            indivs->PokeInt(ulsym::WaiverOfOwnCosts, 1);
            mult(115);
          } else if (v >= 2 && v <= 5) {
            // Maps variants 2, 3, 4, 5 to bands 3, 4, 1, 2. The range test above keeps v - 2
            // inside the table.
            static constexpr int kWaiverKind[4] = {3, 4, 1, 2};
            indivs->PokeInt(ulsym::EnhancedWaiver, 1);
            // The file's amount is for a year and the form's is per payment, hence the division by
            // the pay of step 9.
            indivs->PokeDouble(ulsym::WaiverAmount1, real / pay);
            indivs->PokeInt(ulsym::EnhancedWaiverAgeBand, kWaiverKind[v - 2]);
            mult(116);
          } else if (v == 6) {
            indivs->PokeInt(ulsym::WaiverOnDeathAndDisability, 1);
            indivs->PokeDouble(ulsym::WaiverAmount2, real / pay);
            mult(117);
          } else {
            applied = false;
          }
          break;
        case 28: {
          // For this kind the variant is a set of bits, and a match needs every bit of the
          // pattern. 0x601 contains 0x201 and 0x400: the rider on row 122 with return of premium
          // on death.
          auto has = [&](int bits) { return (v & bits) == bits; };
          const bool ropd = has(0x400);
          struct Line {
            int bits, without, flag, amountField, termField, ropdField, varField, row, maxAge;
          };
          // A 0 in a field column means the rider has no such field and nothing is written for it.
          // The last column is 75 for riders with a variable rating, 0 for those with other
          // ratings only, and -1 where just the row is wanted.
          static constexpr Line kLines[] = {
              {0x201, 0, ulsym::Rider6000, ulsym::CriticalIllnessAmount6001, ulsym::Ci6003, ulsym::ReturnOfPremiumOnDeathRider6000, ulsym::VariableExtraBandsCriticalIllness1, 122, 75}, {0x801, 0, ulsym::Rider5835, ulsym::CriticalIllnessAmount5836, ulsym::Ci5904, ulsym::ReturnOfPremiumOnDeathRider5835, ulsym::VariableExtraBandsCriticalIllness6, 118, 75},
              {0x202, 0, ulsym::Rider6004, ulsym::CriticalIllnessAmount6005, 0, ulsym::ReturnOfPremiumOnDeathRider6004, 0, 123, 0},        {0x802, 0, ulsym::Rider5837, ulsym::CriticalIllnessAmount5838, 0, ulsym::ReturnOfPremiumOnDeathRider5837, 0, 119, 0},
              {0x208, 0, ulsym::Rider6007, ulsym::CriticalIllnessAmount6008, 0, ulsym::ReturnOfPremiumOnDeathRider6007, 0, 124, 0},        {0x808, 0, ulsym::Rider5841, ulsym::CriticalIllnessAmount5842, 0, ulsym::ReturnOfPremiumOnDeathRider5841, 0, 121, 0},
              {0x340, 0, ulsym::JointCriticalIllnessRider, ulsym::JointCriticalIllnessAmount, ulsym::JointRiderTerm, ulsym::ReturnOfPremiumOnDeath, 0, 149, 0},     {0x940, 0, ulsym::SecondJointCriticalIllnessRider, ulsym::SecondJointCriticalIllnessAmount, ulsym::EnhancedJointRiderTerm, ulsym::ReturnOfPremiumOnDeath, 0, 148, 0},
              {0x240, 0x100, ulsym::Rider6658, ulsym::CriticalIllnessAmount6659, 0, ulsym::ReturnOfPremiumOnDeathRider6658, 0, 131, 0},    {0x840, 0x100, ulsym::Rider6651, ulsym::CriticalIllnessAmount6647, 0, ulsym::ReturnOfPremiumOnDeathRider6651, 0, 130, 0},
              {0x10, 0, ulsym::GuardonaCIChildRider, ulsym::GuardonaCIChildAmount, 0, ulsym::ItsReturnOfPremiumOnDeath, 0, 128, -1},        {0x20, 0, ulsym::MultipleChildrenCIRider, ulsym::Amount6104, 0, 0, 0, 129, -1},
          };
          for (const Line& line : kLines) {
            // The without bits keep a joint coverage from also counting as a single one: 0x340
            // contains 0x240, but its 0x100 rules the single line out.
            if (!has(line.bits) || (line.without && (v & line.without))) continue;
            indivs->PokeInt(line.flag, 1);
            indivs->PokeDouble(line.amountField, amount);
            if (line.termField) indivs->PokeInt(line.termField, term);
            // Joint riders are recorded on the person and on the proposal as well, and their
            // return-of-premium flag goes to the proposal only.
            const bool joint = line.flag == ulsym::JointCriticalIllnessRider || line.flag == ulsym::SecondJointCriticalIllnessRider;
            if (ropd && line.ropdField) {
              if (joint) PokeInt(line.ropdField, 1);
              else indivs->PokeInt(line.ropdField, 1);
            }
            if (joint) {
              PokeInt(ulsym::Guardona65, 1);
              PokeInt(ulsym::JointCIEnhanced, line.flag == ulsym::SecondJointCriticalIllnessRider ? 1 : 0);
              PokeInt(ulsym::Guardona65YearsToAge65, 65 - term);
              PokeDouble(ulsym::JointCIAmount, amount);
            }
            if (line.flag == ulsym::MultipleChildrenCIRider) {
              // This rider is counted in whole units of 5000: an amount of 12000 gives 2.
              indivs->PokeDouble(ulsym::Rider6103, std::trunc(amount / 5000.0));
              indivs->PokeInt(ulsym::ChildrensRiderDuration, term);
            }
            if (line.maxAge < 0) {
              row(line.row);
            } else {
              const int result = rated(line.row, line.maxAge, 10);
              if (line.varField) indivs->PokeInt(line.varField, result);
            }
          }
          break;
        }
        default:
          applied = false;
          break;
      }
      // Stored after each handled coverage, so the person's record holds the rows of all the
      // coverages read so far.
      if (applied) CopyTo(&ratings, indivs, ulsym::Ratings);
    }
    indivs->Flush();
  }

  // 21.
  DIDU_Terminate(store);
  return true;
}

// Has the session read an exported proposal into a new record, then loads its nested sets. The new
// record is created before the file is looked at, so a null answer does not mean the document is
// unchanged. On success the pointer is the one GetUL gave, not a new object.
GULRec* GULDocument::ImportUL(DDataManager*, const char* path, int) {
  if (!CreateProposalRec()) return nullptr;
  GULRec* rec = GetUL();
  if (!rec || !m_pSession) return nullptr;
  // The session refuses a file it cannot read (its own message); the caller hears of it.
  if (!m_pSession->ImportProposal(rec, m_pSession->GetProposals(), ulsym::LineRecord, path)) return nullptr;
  // The sets as a stored proposal's: each read whole, an empty blob an empty set.
  bool ok = rec->ReadNestedSets();
  // A proposal whose nested sets read only in part is refused outright, so no caller goes on with
  // participants or coverages missing.
  if (!ok) {
    CLog::Printf("ulforms: the imported proposal %s is refused: its participants or coverages do not read whole\n",
                 path ? path : "");
    return nullptr;
  }
  return rec;
}

// Runs ImportUL and then sets up the queries, whose result becomes the answer.
bool GULDocument::ImportProposalRec(const char* path, int productType) {
  GULRec* rec = ImportUL(this, path, productType);
  const int product = PeekInt(ulsym::ProductCode);
  // Derived from the product code after the import: 23 gives 2, 22 gives 3, and anything else 1.
  // It is set before the null test, so it follows the current record even when the import was
  // refused.
  m_iLivesKind = product == 23 ? 2 : product == 22 ? 3 : 1;
  if (!rec) return false;
  return SetupQueries();
}
