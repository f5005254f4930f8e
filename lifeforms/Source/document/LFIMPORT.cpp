// The life imports: a DIDU keyword file in the life engine's input form read into a new proposal, and a
// proposal exchange file read through the session. A DIDU file is checked whole before the document changes:
// a file with a value out of its bounds is refused with a message naming the field, and nothing is kept.
#include <cctype>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "Didu.h"
#include "sharedforms/DiduImport.h"
#include "LFDOCUM.h"
#include "Log.h"
#include "TJulian.h"
#include "Vector.h"
#include "allsym.h"
#include "lfsym.h"
#include "sharedforms/GSession.h"
#include "win32.h"

namespace {

// The DIDU subclasses the import reads.
constexpr int kPersonSC = 1, kRiderSC = 2, kPlanSC = 4, kPolicySC = 256;
// Bounds on what a file may hold.
constexpr int kMaxParticipants = 20, kMaxCoverages = 400, kMaxYears = 120;
// Applies to the first and the last name separately, counted in bytes.
constexpr size_t kMaxNamePart = 40;
// The extra is compared by absolute value, so -1000 to 1000 passes, while amounts may not be
// negative.
constexpr double kMaxAmount = 1.0e9, kMaxExtra = 1000.0;

// Reads of one instance in the banks' types: a keyword held as another type is converted, as the engine does.
struct Reader {
  // A missing instance reads as 0. A real number is cut toward zero: 2.9 gives 2 and -2.9 gives
  // -2.
  static int I(HSCINSTANCE i, int k) {
    if (!i) return 0;
    switch (SERFUTIL_KWToDataType(i, k)) {
      case DIDU_DT_BOOLTYPE: return SERFIO_GetBoolType(i, k) != 0;
      case DIDU_DT_LONGINT: return static_cast<int>(SERFIO_GetLongInt(i, k));
      case DIDU_DT_REALNUM: return static_cast<int>(std::trunc(R(i, k)));
      default: return SERFIO_GetInteger(i, k);
    }
  }
  // Only real and integer keywords give a value; any other type, a vector included, reads as 0.0.
  static double R(HSCINSTANCE i, int k) {
    double v = 0.0;
    if (i && SERFUTIL_KWToDataType(i, k) == DIDU_DT_REALNUM) SERFIO_GetRealNum(i, k, &v);
    else if (i && SERFUTIL_KWToDataType(i, k) == DIDU_DT_INTEGER) v = SERFIO_GetInteger(i, k);
    return v;
  }
  // A missing instance gives NoDate, which IsDate turns down.
  static long D(HSCINSTANCE i, int k) { return i ? SERFIO_GetJulian(i, k) : static_cast<long>(TJulian::NoDate); }
  // The text is copied before the engine's buffer is handed back to SERFIO_FreeString; a null text
  // becomes an empty string.
  static std::string S(HSCINSTANCE i, int k) {
    char* t = i ? SERFIO_GetString(i, k) : nullptr;
    std::string s = t ? t : "";
    if (t) SERFIO_FreeString(i, t);
    return s;
  }
  // Null means either no instance or a keyword that is not a vector, so callers test the result
  // before reading years from it.
  static HVector V(HSCINSTANCE i, int k) {
    return i && SERFUTIL_KWToDataType(i, k) == DIDU_DT_VECTOR ? SERFIO_GetVector(i, k) : nullptr;
  }
};
using Rd = Reader;

// Codes of the class keyword the import reads.
bool In191(int code) { return code >= 0 && code <= 8; }

// The policy options: the file's instance, after the one the bank makes in every new store.
HSCINSTANCE Policy(HDIDU store) {
  // Ordinals start at 1, so the count is also the ordinal of the last instance: with two in the
  // store, the second is taken.
  return SERFIO_OrdinaltoSCInstance(store, kPolicySC, SERFPEEK_NumSubClasses(store, kPolicySC));
}

// Takes julian day numbers from 1 to 4999999.
bool IsDate(long d) { return d != static_cast<long>(TJulian::NoDate) && d > 0 && d < 5000000; }
// The finite test comes first, so a NaN or an infinity is refused; zero is a valid amount.
bool IsAmount(double v) { return std::isfinite(v) && v >= 0.0 && v <= kMaxAmount; }

// The plan, product line and report selections of an engine product; false for a product the life line has not.
struct Product {
  // The line code is stored as both ProductLine and ProductType, and the two long values become
  // the chosen reports and columns.
  int plan, line;
  long reports, columns;
};
bool ProductOf(int engine, Product& p) {
  if (engine >= 5 && engine <= 7) p = {100 + engine, 6, 123, 23};
  else if (engine == 8 || engine == 9) p = {100 + engine, 7, 146, 25};
  else if (engine == 11 || engine == 12 || engine == 14 || engine == 15) p = {100 + engine, 16, 312, 49};
  else if (engine == 17) p = {124, 16, 312, 49};
  // The whole-life products, with the columns of a new whole-life proposal.
  else if (engine >= 18 && engine <= 25) p = {107 + engine, 17, 336, 55};
  else return false;
  return true;
}

// The return-of-premium code of the death (1024) and surrender (16384) bits; 0 for neither.
int RopCode(int bits) {
  // Both bits on, 1024 + 16384 = 17408, gives 106; the other option bits have no influence.
  const bool death = bits & 1024, surrender = bits & 16384;
  return death && surrender ? 106 : surrender ? 102 : death ? 105 : 0;
}

// The term riders of kind 18: their option bit, fields alone and joint, rating codes and variable extra.
struct TermRider {
  // The joint fields belong to the document and the member fields to the participant. The step is
  // the number of years between two rows of the variable extra.
  int bit, flag, years, code, variable, step;
  int joint, jointAmount, jointYears, member, memberAmount, memberYears, survivor, jointCode;
};
constexpr TermRider kTermRiders[] = {
    {2, lfsym::Term10, lfsym::Term10Duration, 108, lfsym::ParticipantField49749, 10, lfsym::Joint10YearTermRider, lfsym::Joint10YearTermAmountShown, lfsym::Joint10YearTermDuration, lfsym::TakesTheJoint10YearTermRider, lfsym::Joint10YearTermAmount, lfsym::Joint10YearTermOfTheParticipant, lfsym::Joint10YearTermSurvivorOption, 151},
    {1, lfsym::Term20, lfsym::Term20Duration, 107, lfsym::ParticipantField49758, 20, lfsym::Joint20YearTermRider, lfsym::Joint20YearTermAmountShown, lfsym::Joint20YearTermDuration, lfsym::TakesTheJoint20YearTermRider, lfsym::Joint20YearTermAmount, lfsym::Joint20YearTermOfTheParticipant, lfsym::Joint20YearTermSurvivorOption, 152}};

// One rating record of a coverage, its ratings off.
void AssignID(DMemRecSet& set, int code) {
  // The appended record becomes the current one, and the rating setters write to it. This must
  // therefore run before them, once for each coverage code; the code is also the id that Goto
  // looks for later.
  set.Append();
  set.AssignId(code);
  set.PokeLong(lfsym::RatedCoverageCode, code);
  // The switches are cleared here because a setter may return without writing, as SetTempRating
  // does when the keyword holds no vector.
  for (int f : {lfsym::PermanentFlatExtra, lfsym::PercentageRating1, lfsym::TemporaryFlatExtra, lfsym::PercentageRating2, lfsym::PermanentVariableExtra, lfsym::RatedAgeAdjustment, lfsym::PermanentMultiplierExtra}) set.PokeInt(f, 0);
}
void SetPermRating(HSCINSTANCE i, DMemRecSet& set, int kw) {
  // Any value but zero switches the extra on, a negative one included; the amount is written only
  // when there is one.
  const double v = Rd::R(i, kw);
  set.PokeInt(lfsym::PermanentFlatExtra, v != 0.0);
  if (v != 0.0) set.PokeDouble(lfsym::PermanentFlatExtraPer1000, v);
}
void SetMultRating(HSCINSTANCE i, DMemRecSet& set, int kw) {
  const double v = Rd::R(i, kw);
  set.PokeInt(lfsym::PermanentMultiplierExtra, v > 0.0);
  // The file's percentage becomes a whole multiplier: 100 gives 100 / 100 + 1 = 2, and a fraction
  // is cut off.
  if (v > 0.0) set.PokeInt(lfsym::PermanentMultiplier, static_cast<int>(v / 100.0 + 1.0));
}
void SetTempRating(HSCINSTANCE i, DMemRecSet& set, int kw, long date) {
  HVector v = Rd::V(i, kw);
  if (!v) return;
  // The first year, counted from the given date, decides whether there is an extra at all.
  const double first = VecGetValP(v, date, 1, 0);
  if (first <= 0.0) {
    set.PokeInt(lfsym::TemporaryFlatExtra, 0);
    return;
  }
  set.PokeInt(lfsym::TemporaryFlatExtra, 1);
  set.PokeDouble(lfsym::TemporaryFlatExtraPer1000, first);
  // A vector with a single value lasts one year. A longer one is counted up to its first year
  // without an extra, at most 100: yearly values 5, 5, 5, 0 give a duration of 3.
  int years = 1;
  if (VecLLGetPhyCountUsed(v) > 1) {
    years = 0;
    while (years < 100 && VecGetValP(v, date, 1, years) > 0.0) ++years;
  }
  set.PokeInt(lfsym::TemporaryFlatExtraDuration, years);
}
// The year-by-year extra from the first age to the last, every step years, into the rating's variable rows.
int SetVariableRating(HSCINSTANCE i, DMemRecSet& set, int kw, long date, int first, int last, int step) {
  // Without a vector the rows are still made, each with an amount of 0.0, and the count returned
  // is 0.
  HVector v = Rd::V(i, kw);
  DMemRecSet rows(LoadSymTable("LFPERMVARIABLERATING"), nullptr);
  int count = 0;
  // From age 40 to 85 with step 20, y runs from 0 to 45 and rows are made at 0, 20 and 40, for
  // attained ages 41, 61 and 81. A first age above the last makes no rows.
  for (int y = 0; y <= last - first; ++y) {
    if (y % step != 0) continue;
    const double amount = v ? VecGetValP(v, date, 1, y) : 0.0;
    rows.Append();
    rows.PokeInt(lfsym::AttainedAge, y + first + 1);
    rows.PokeInt(lfsym::Duration, y);
    rows.PokeDouble(lfsym::ExtraPer1000, amount);
    rows.Flush();
    // Only rows with an amount are counted and switch the extra on; the caller stores the count in
    // a document field.
    if (amount != 0.0) {
      ++count;
      set.PokeInt(lfsym::PermanentVariableExtra, 1);
    }
  }
  // The rows travel as one block inside a field of the rating record, so they need no record set
  // of their own in the participant.
  DBlobClipBuffer block(1, 1);
  if (rows.PutAllInClipBuffer(block)) set.Poke(lfsym::PermanentVariableExtraRows, block);
  return count;
}
void SetBaseCovRatedAgeRating(HSCINSTANCE policy, DMemRecSet& set, int n) {
  // Participant n has keyword 137 + n, so 138 to 142 serve the first five; from the sixth on the
  // adjustment is off.
  const int v = n >= 1 && n <= 5 ? Rd::I(policy, 137 + n) : 0;
  set.PokeInt(lfsym::RatedAgeAdjustment, v != 0);
  if (v != 0) set.PokeInt(lfsym::RatedAgeAdjustmentInYears, v);
}

// The rating set into the participant's ratings field, both stored.
bool CopyTo(GLFDocument& doc, DMemRecSet& ratings, DRecSet* participants) {
  // The current rating must be flushed into its set before the set is written to the participant,
  // and the participant is flushed last so that its store takes the new field.
  ratings.Flush();
  return doc.WriteRatings(participants, ratings) && participants->Flush();
}

// Bounds of every value the import keeps; the first one out of bounds names the field.
std::string CheckFile(HDIDU store) {
  // An empty string means the file passes. Policy and plan come first because the effective date
  // found there is needed to judge births and ages.
  HSCINSTANCE policy = Policy(store);
  HSCINSTANCE plan = SERFIO_OrdinaltoSCInstance(store, kPlanSC, 1);
  if (!policy || !plan) return "no policy or plan record";
  Product product{};
  // Uses the same mapping as the import, which can therefore rely on keyword 428 being known.
  if (!ProductOf(Rd::I(policy, 428), product)) return "engine product (428) " + std::to_string(Rd::I(policy, 428));
  const long effective = Rd::D(plan, 132);
  if (!IsDate(effective)) return "effective date (132)";
  for (int n = 1; n <= 5; ++n)
    if (std::abs(Rd::I(policy, 137 + n)) > 99) return "rated-age adjustment (" + std::to_string(137 + n) + ")";
  // A yearly vector is judged by its value at the effective date, the one the import takes.
  if (HVector base = Rd::V(plan, 113); base && !IsAmount(VecGetValD(base, effective)))
    return "base sum insured (113)";
  // Written as a negated comparison so that a NaN fails it and is refused; a plain test for more
  // than 100 would let it through.
  if (HVector rate = Rd::V(plan, 197); rate && !(std::fabs(VecGetValD(rate, effective)) <= 100.0))
    return "tax rate (197)";
  const int people = SERFPEEK_NumSubClasses(store, kPersonSC), covers = SERFPEEK_NumSubClasses(store, kRiderSC);
  // At least one participant is required, since the owner, the province and the tax rate are taken
  // over with the first.
  if (people < 1 || people > kMaxParticipants) return "participants (" + std::to_string(people) + ")";
  if (covers < 0 || covers > kMaxCoverages) return "coverages (" + std::to_string(covers) + ")";
  for (int p = 1; p <= people; ++p) {
    HSCINSTANCE person = SERFIO_OrdinaltoSCInstance(store, kPersonSC, p);
    const std::string who = "participant " + std::to_string(p) + ": ";
    const long birth = Rd::D(person, 115);
    // A birth after the effective date is refused before the age is worked out from the two.
    if (!IsDate(birth) || birth > effective) return who + "date of birth (115)";
    const int age = CalcAgeNearestBirthday(birth, effective);
    if (age < 0 || age > 100) return who + "age " + std::to_string(age);
    const std::string name = Rd::S(person, 249);
    // Splits at the first blank, as the import does: "Anna Maria Lee" is measured as "Anna" and
    // "Maria Lee". Without a blank the whole name counts as both parts.
    const size_t blank = name.find(' ');
    const size_t first = blank == std::string::npos ? name.size() : blank;
    const size_t last = blank == std::string::npos ? name.size() : name.size() - blank - 1;
    if (first > kMaxNamePart || last > kMaxNamePart) return who + "name (249)";
    if (!In191(Rd::I(person, 191))) return who + "class (191)";
    if (!std::isfinite(Rd::R(person, 134)) || std::fabs(Rd::R(person, 134)) > kMaxExtra) return who + "flat extra (134)";
  }
  for (int c = 1; c <= covers; ++c) {
    HSCINSTANCE cover = SERFIO_OrdinaltoSCInstance(store, kRiderSC, c);
    const std::string what = "coverage " + std::to_string(c) + ": ";
    if (!IsAmount(Rd::R(cover, 231))) return what + "amount (231)";
    const double extra = Rd::R(cover, 241);
    if (!std::isfinite(extra) || std::fabs(extra) > kMaxExtra) return what + "rating (241)";
    // The term needs both dates or neither. With both, an end before the start gives negative
    // years and is refused; with neither, the import takes a term of 0 years; one date alone is
    // refused.
    const long start = Rd::D(cover, 226), end = Rd::D(cover, 227);
    if (IsDate(start) && IsDate(end)) {
      const long years = CalcModPeriodsBetweenJulians(end, start, 1);
      if (years < 0 || years > kMaxYears) return what + "term (226, 227)";
    } else if (IsDate(start) != IsDate(end)) {
      return what + "term (226, 227)";
    }
  }
  return std::string();
}

}  // namespace

// Returns 0 when no key is found in the name, which ImportFromDIDU takes as a refusal.
int GLFDocument::ImportProductType(const char* path) {
  std::string name = path ? path : "";
  // Only the part after the last slash of either kind is searched, so a folder called TERM does
  // not decide the product.
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // accented letters have where char is signed.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A later key replaces an earlier one.
  int type = 0;
  // The tests are separate and not chained, so a name holding both TERM and WHOLE ends as 17.
  if (name.find("TERM") != std::string::npos) type = 7;
  if (name.find("KVR") != std::string::npos || name.find("KRV") != std::string::npos) type = 6;
  if (name.find("GUARDONA") != std::string::npos) type = 16;
  if (name.find("WHOLE") != std::string::npos) type = 17;
  return type;
}

// Codes 6 and 7 change places, 1 to 5, 8, 9 and 11 to 13 stay, and everything else becomes 10.
int GLFDocument::ReverseConvertProvinceToITRes(int code) {
  if (code == 6) return 7;
  if (code == 7) return 6;
  if ((code >= 1 && code <= 5) || code == 8 || code == 9 || (code >= 11 && code <= 13)) return code;
  return 10;
}

// Works in two stages. Up to CheckFile it only reads and may refuse without touching the proposal;
// from CreateProposalRec on it fills a new one in the order policy, plan, participants with their
// coverages, and SetupProposalRec closes it.
bool GLFDocument::ImportFromDIDU(const char* path) {
  m_sImportFailure.clear();
  const bool french = m_pSession && m_pSession->GetLanguage() != 0;
  // Keeps the reason in the member, logs it and shows it, then returns false so that each failing
  // step can leave with a single return.
  const auto refuse = [&](const std::string& why) {
    m_sImportFailure = why;
    CLog::PrintHeader("LFIMPORT", __LINE__);
    CLog::Printf("%s: not imported: %s\n", path ? path : "", why.c_str());
    const std::string text = (french ? "Ce fichier ne peut pas \xeatre import\xe9 : " : "This file cannot be imported: ") + why;
    MessageBoxA(nullptr, text.c_str(), "", MB_OK | MB_ICONEXCLAMATION);
    return false;
  };
  // 1. The product type from the file's own name.
  const int productType = ImportProductType(path);
  if (productType == 0) return refuse(french ? "son nom n'annonce aucun produit vie" : "its name announces no life product");
  // The banks from the installation's rates folder only.
  CAppConfig* config = CAppConfig::GetInstance();
  // The path is tested for null first because a std::string must not be built from a null pointer.
  std::string rates = config && config->GetAppPath(CAppConfig::RATES) ? config->GetAppPath(CAppConfig::RATES) : "";
  if (!rates.empty() && rates.back() != '/' && rates.back() != '\\') rates += '/';
  if (rates.empty()) return refuse("no rates folder");
  HDIDU store = DIDU_Initialize(nullptr, GetSystemJulian(), (rates + "RAREVED.KWF").c_str());
  if (!store) return refuse("no keyword store");
  DIDU_LoadKeywordFile(store, (rates + "VUDOZARE.KWF").c_str(), 0);
  // Ends the store on every way out from here on, refusals included, so no return below has to do
  // it.
  struct End {
    HDIDU s;
    ~End() { DIDU_Terminate(s); }
  } end{store};
  // Faults stop the import, while skipped instances lead to a message and the import goes on.
  const DiduImportRead read = ReadDiduForImport(store, path);
  if (!read.instance) return refuse(french ? "illisible" : "it cannot be read");
  // A fault the reader found refuses the whole file; instances it passed over are only reported.
  if (!read.fault.empty()) return refuse(DiduFileName(path) + ": " + read.fault);
  if (const std::string warning = DiduImportWarning(path, read.skipped, french); !warning.empty()) {
    CLog::PrintHeader("LFIMPORT", __LINE__);
    CLog::Printf("%s\n", warning.c_str());
    MessageBoxA(nullptr, warning.c_str(), "", MB_OK | MB_ICONINFORMATION);
  }
  // The banks give the store an instance of their own first; the file's follow.
  if (const std::string bad = CheckFile(store); !bad.empty()) return refuse(bad);
  // The first step that replaces the document's proposal, which is why it waits until the file has
  // been checked.
  if (!CreateProposalRec(productType)) return refuse("no new proposal");
  PokeInt(allsym::DebugDumpsOfTheCalculation, 0);

  HSCINSTANCE policy = Policy(store);
  HSCINSTANCE planSC = SERFIO_OrdinaltoSCInstance(store, kPlanSC, 1);
  // 4. Policy values.
  const int province = ReverseConvertProvinceToITRes(Rd::I(policy, 149));
  // Codes 2 and 3 cross over to 23 and 22. Any other code leaves the kind of the new proposal,
  // which is then read back into savedCoverageKind.
  switch (Rd::I(policy, 143)) {
    case 1: PokeInt(lfsym::CoverageKind, 21); break;
    case 2: PokeInt(lfsym::CoverageKind, 23); break;
    case 3: PokeInt(lfsym::CoverageKind, 22); break;
    default: break;
  }
  savedCoverageKind = PeekInt(lfsym::CoverageKind);
  Product product{};
  // The result needs no test, as CheckFile has already accepted this engine product.
  ProductOf(Rd::I(policy, 428), product);
  PokeInt(lfsym::Plan, product.plan);
  PokeInt(lfsym::ProductLine, product.line);
  PokeInt(lfsym::ProposalField17101, 1);
  PokeInt(lfsym::ProductType, product.line);
  PokeLong(lfsym::ChosenReports, product.reports);
  PokeLong(lfsym::ChosenColumns, product.columns);
  savedPlan = product.plan;
  savedProductLine = product.line;
  // These are the plans of engine products 11, 17, 12 and 14.
  if (product.plan == 111 || product.plan == 124 || product.plan == 112 || product.plan == 114) {
    PokeInt(lfsym::GuardonaEnhanced, Rd::I(policy, 438));
    const int bits = Rd::I(policy, 433);
    // The comparison turns the bit into 0 or 1; without it 1024 would be stored as the switch.
    PokeInt(lfsym::ReturnOfPremiumOnDeath, (bits & 1024) != 0);
    PokeInt(lfsym::ReturnOfPremiumOnSurrender, (bits & 16384) != 0);
  }
  // 5. The plan.
  const long effective = Rd::D(planSC, 132);
  PokeJulian(lfsym::EffectiveDate, TJulian(effective));
  HVector face = Rd::V(planSC, 113);
  // The sum may be a yearly vector, read at the effective date, or a plain number.
  PokeDouble(lfsym::BasicSumInsured, face ? VecGetValD(face, effective) : Rd::R(planSC, 113));
  // Codes 3, 5 and 7 become frequencies 2, 3 and 4; every other code becomes 1.
  switch (Rd::I(planSC, 175)) {
    case 3: PokeInt(lfsym::PremiumFrequency, 2); break;
    case 5: PokeInt(lfsym::PremiumFrequency, 3); break;
    case 7: PokeInt(lfsym::PremiumFrequency, 4); break;
    default: PokeInt(lfsym::PremiumFrequency, 1); break;
  }
  // 6-7. Participants and their coverages.
  const int people = SERFPEEK_NumSubClasses(store, kPersonSC), covers = SERFPEEK_NumSubClasses(store, kRiderSC);
  DRecSet* set = GetLF()->GetIndivs();
  set->Rewind();
  for (int i = 1; i <= people; ++i) {
    // The new participant first gets empty ratings and children and the rider defaults. The file's
    // values come after these, since DefaultRiders run later could overwrite them.
    set->Append();
    DMemRecSet none(LoadSymTable("LFSUBSTD"), nullptr);
    WriteRatings(set, none);
    WriteChildren(set, none);
    DefaultRiders(set);
    HSCINSTANCE person = SERFIO_OrdinaltoSCInstance(store, kPersonSC, i);
    // Role 101 is the base insured, 102 and 107 are other insureds; any other role leaves both
    // switches as they stand.
    const int role = Rd::I(person, 187);
    if (role == 101) set->PokeInt(lfsym::BaseInsured, 1);
    if (role == 102 || role == 107) {
      set->PokeInt(lfsym::BaseInsured, 0);
      set->PokeInt(lfsym::OtherInsured, 1);
    }
    // The first participant is the owner, and the policy-wide province and tax rate are stored
    // with it as well as in the document.
    if (i == 1) {
      set->PokeInt(lfsym::PrimaryOwner, 1);
      set->PokeInt(lfsym::ParticipantOption, Rd::I(policy, 484));
      PokeInt(lfsym::Province, province);
      set->PokeInt(lfsym::ProvinceOfResidence, province);
      PokeInt(lfsym::ProposalField17103, province);
      HVector tax = Rd::V(planSC, 197);
      // The file holds a percentage and the fields a fraction: 45 becomes 0.45. Without a vector
      // the rate is 0.
      const double r = (tax ? VecGetValD(tax, effective) : 0.0) / 100.0;
      set->PokeDouble(lfsym::TaxRate, r);
      PokeDouble(lfsym::MarginalTaxRate, r);
    } else {
      set->PokeInt(lfsym::PrimaryOwner, 0);
    }
    set->PokeInt(lfsym::ClientKind, 1);
    const long birth = Rd::D(person, 115);
    set->PokeJulian(lfsym::DateOfBirth, TJulian(birth));
    const int age = CalcAgeNearestBirthday(birth, effective);
    set->PokeInt(lfsym::AgeNearestBirthday, age);
    const std::string name = Rd::S(person, 249);
    const size_t blank = name.find(' ');
    std::string first = blank == std::string::npos ? name : name.substr(0, blank);
    // A name without a blank is used as both first and last name.
    std::string last = blank == std::string::npos ? name : name.substr(blank + 1);
    set->PokeString(lfsym::FirstName, first);
    set->PokeString(lfsym::LastName, last);
    if (i == 1) {
      std::string whole = name;
      PokeString(lfsym::ProposalField17105, whole);
    }
    // Code 1 becomes 2, and every other code becomes 1.
    set->PokeInt(lfsym::Sex, Rd::I(person, 188) == 1 ? 2 : 1);
    const int cls = Rd::I(person, 191);
    // A base insured under 18 has classes of its own, 5 or 8, and this is tested before the plan's
    // rule so that it wins for plans 108 and 109 too.
    const bool minorBase = role == 101 && age < 18;
    if (minorBase) {
      set->PokeInt(lfsym::Class, cls == 1 ? 5 : 8);
      const int smoker = Rd::I(person, 219);
      if (smoker == 1 || smoker == 2) set->PokeInt(lfsym::ParticipantField50641, smoker == 1);
    } else if (product.plan == 108 || product.plan == 109) {
      // These two plans shift the class by two, so 3 becomes 5.
      set->PokeInt(lfsym::Class, cls + 2);
    } else if (cls == 1 || cls == 2) {
      // Only codes 1 and 2 are translated here; for others the class stays as the record has it.
      set->PokeInt(lfsym::Class, cls == 1 ? 5 : 7);
    }
    set->Flush();
    // The base coverage's ratings.
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    // Record 101 opens the set. The rider records are appended to this same set below, so each
    // later write stores the base rating along with them.
    AssignID(ratings, 101);
    SetPermRating(person, ratings, 134);
    SetTempRating(person, ratings, 220, effective);
    SetBaseCovRatedAgeRating(policy, ratings, i);
    // -1 marks a plan without a variable extra. A count of 0 means the plan takes one but the file
    // gives no amounts, and it is stored.
    int variable = -1;
    if (product.plan == 108) variable = SetVariableRating(person, ratings, 222, effective, age, 85, 20);
    if (product.plan == 109) variable = SetVariableRating(person, ratings, 222, effective, age, 85, 10);
    if (product.plan == 111) variable = SetVariableRating(person, ratings, 222, effective, age, 75, 10);
    if (variable >= 0) PokeInt(lfsym::ParticipantField49803, variable);
    CopyTo(*this, ratings, set);
    for (int j = 1; j <= covers; ++j) {
      HSCINSTANCE c = SERFIO_OrdinaltoSCInstance(store, kRiderSC, j);
      // Keyword 224 holds the participant's ordinal. The coverages are gone through once for each
      // participant, at most 20 x 400 = 8000 passes within the bounds checked earlier.
      if (Rd::I(c, 224) != i) continue;
      const long start = Rd::D(c, 226), endDate = Rd::D(c, 227);
      const double amount = Rd::R(c, 231);
      const int years = IsDate(start) && IsDate(endDate) ? CalcModPeriodsBetweenJulians(endDate, start, 1) : 0;
      const int bits = Rd::I(c, 258);
      // Opens a new rating record under the code and fills it from the coverage's own flat and
      // temporary extras.
      const auto rate = [&](int code) {
        AssignID(ratings, code);
        SetPermRating(c, ratings, 241);
        SetTempRating(c, ratings, 247, effective);
      };
      // Stores one critical-illness rider on the participant together with its rating record. The
      // return-of-premium option is written only when one of its bits is on; otherwise the default
      // stays.
      const auto ci = [&](int flag, int amountField, int durationField, int optionField, int code) {
        set->PokeInt(flag, 1);
        set->PokeDouble(amountField, amount);
        set->PokeInt(durationField, years);
        if (const int rop = RopCode(bits)) set->PokeInt(optionField, rop);
        rate(code);
      };
      switch (Rd::I(c, 225)) {
        case 18:
          // This variant is the survivors benefit. It belongs to the document, so it touches
          // neither the participant nor the ratings: option bits of exactly 4 give 1, anything
          // else 2.
          if (Rd::I(c, 223) == 15) {
            PokeInt(lfsym::SurvivorsInsuranceBenefit, bits == 4 ? 1 : 2);
            break;
          }
          // The whole value 3 is the level term rider alone.
          if (bits == 3) {
            set->PokeInt(lfsym::LevelTermTo65Rider, 1);
            set->PokeDouble(lfsym::LevelTermTo65Amount, amount);
            rate(109);
            break;
          }
          // The 10-year (bit 2) and 20-year (bit 1) term riders, each joint with bit 256.
          for (const TermRider& t : kTermRiders) {
            // Both riders can come from one coverage: 259 = 256 + 2 + 1 is not the whole value 3,
            // so it makes a joint 10-year and a joint 20-year rider.
            if (!(bits & t.bit)) continue;
            // A joint rider is kept twice, as the document's shown amount and years and as this
            // participant's share in it.
            if (bits & 256) {
              PokeInt(t.joint, 1);
              PokeDouble(t.jointAmount, amount);
              PokeInt(t.jointYears, years);
              set->PokeInt(t.member, 1);
              set->PokeDouble(t.memberAmount, amount);
              set->PokeInt(t.memberYears, years);
              if (bits & 64) PokeInt(t.survivor, 1);
              // Read after bit 64, so when both are on the option ends as 2.
              if (bits & 128) PokeInt(t.survivor, 2);
              rate(t.jointCode);
            } else {
              set->PokeInt(t.flag, 1);
              set->PokeDouble(t.flag == lfsym::Term10 ? lfsym::Term10Amount : lfsym::Term20Amount, amount);
              set->PokeInt(t.years, years);
            }
            // A joint 10-year rider has record 151 alone. A joint 20-year rider has 152 and then
            // 107, and the variable extra goes to 107 because that is the current record by then.
            if (!(bits & 256) || t.bit == 1) {
              rate(t.code);
              PokeInt(t.variable, SetVariableRating(c, ratings, 230, effective, age, 85, t.step));
            }
          }
          break;
        case 28: {
          // Bit 512 picks the plain riders and 2048 the enhanced ones, while bits 1, 64, 2 and 8
          // pick the 10, 65, 75 and 100 variants. So 2048 + 8 = 2056 gives CI100Enhanced with
          // record 115. The tests are independent, and one coverage can set several riders.
          const bool g = bits & 512, e = bits & 2048, joint = bits & 256;
          if (g && (bits & 1)) {
            ci(lfsym::Ci10, lfsym::CI10Amount, lfsym::CI10Duration, lfsym::CI10ReturnOfPremium, 121);
            PokeInt(lfsym::ParticipantField50022, SetVariableRating(c, ratings, 230, effective, age, 75, 10));
          }
          if (e && (bits & 1)) {
            ci(lfsym::CI10Enhanced, lfsym::CI10EnhancedAmount, lfsym::CI10EnhancedDuration, lfsym::CI10EnhancedReturnOfPremium, 112);
            PokeInt(lfsym::ParticipantField49767, SetVariableRating(c, ratings, 230, effective, age, 75, 10));
          }
          // The plain rider wins when both family bits are on. The document gets its own copy of
          // the choice, the amount and the return-of-premium switches.
          if (joint && (g || e) && (bits & 64)) {
            if (g) ci(lfsym::JointCI65, lfsym::JointCI65Amount, lfsym::JointCI65Duration, lfsym::JointCI65ReturnOfPremium, 149);
            else ci(lfsym::JointCI65Enhanced, lfsym::JointCI65EnhancedAmount, lfsym::JointCI65EnhancedDuration, lfsym::JointCI65EnhancedReturnOfPremium, 148);
            PokeInt(lfsym::JointCI65Chosen, 1);
            PokeInt(lfsym::JointCIEnhanced, g ? 0 : 1);
            PokeDouble(lfsym::JointCriticalIllnessAmount, amount);
            if (bits & 1024) PokeInt(lfsym::JointCIReturnOfPremiumOnDeath, 1);
            if (bits & 16384) PokeInt(lfsym::JointCIReturnOfPremiumOnSurrender, 1);
          }
          // Excluding the joint bit keeps a joint rider from being stored a second time as a
          // single one.
          if (g && (bits & 64) && !joint) ci(lfsym::Ci65, lfsym::CI65Amount, lfsym::CI65Duration, lfsym::CI65ReturnOfPremium, 139);
          if (e && (bits & 64) && !joint) ci(lfsym::CI65Enhanced, lfsym::CI65EnhancedAmount, lfsym::CI65EnhancedDuration, lfsym::CI65EnhancedReturnOfPremium, 138);
          if (g && (bits & 2)) ci(lfsym::Ci75, lfsym::CI75Amount, lfsym::CI75Duration, lfsym::CI75ReturnOfPremium, 122);
          if (e && (bits & 2)) ci(lfsym::CI75Enhanced, lfsym::CI75EnhancedAmount, lfsym::CI75EnhancedDuration, lfsym::CI75EnhancedReturnOfPremium, 113);
          if (g && (bits & 8)) ci(lfsym::Ci100, lfsym::CI100Amount, lfsym::CI100Duration, lfsym::CI100ReturnOfPremium, 123);
          if (e && (bits & 8)) ci(lfsym::CI100Enhanced, lfsym::CI100EnhancedAmount, lfsym::CI100EnhancedDuration, lfsym::CI100EnhancedReturnOfPremium, 115);
          break;
        }
        case 29:
          if (bits & 16) {
            set->PokeInt(lfsym::GuardonaCriticalIllnessChildRider, 1);
            set->PokeDouble(lfsym::ChildCIAmount, amount);
            set->PokeInt(lfsym::ChildCIReturnOfPremiumOnDeath, (bits & 1024) != 0);
            set->PokeInt(lfsym::ChildCIReturnOfPremiumOnSurrender, (bits & 16384) != 0);
            // 104 stands for neither return of premium, where RopCode gives 0.
            set->PokeInt(lfsym::ChildCIReturnOfPremiumCode, RopCode(bits) ? RopCode(bits) : 104);
            AssignID(ratings, 133);
          }
          break;
        case 30:
          set->PokeInt(lfsym::MultipleChildrenCriticalIllnessRider, 1);
          set->PokeDouble(lfsym::MultipleChildrenAmount, amount);
          // One unit is 5000 of the amount, so 20000 gives 4; a part unit is cut off.
          set->PokeInt(lfsym::MultipleChildrenUnits, static_cast<int>(amount / 5000.0));
          set->PokeInt(lfsym::MultipleChildrenTerm, years);
          AssignID(ratings, 135);
          break;
        case 1:
          set->PokeInt(lfsym::AccidentalDeathBenefit, 1);
          set->PokeDouble(lfsym::AccidentalDeathAmount, amount);
          // The record must be opened first, as SetMultRating writes to the current one.
          AssignID(ratings, 102);
          SetMultRating(c, ratings, 241);
          break;
        case 12:
          set->PokeInt(lfsym::GuaranteedInsurabilityBenefit, 1);
          set->PokeDouble(lfsym::GuaranteedInsurabilityAmount, amount);
          AssignID(ratings, 103);
          SetMultRating(c, ratings, 241);
          break;
        case 3:
          set->PokeInt(lfsym::ChildRider, 1);
          set->PokeDouble(lfsym::ChildRiderAmount, amount);
          // Here a unit is 1000, so 10000 gives 10.
          set->PokeInt(lfsym::ChildRiderUnits, static_cast<int>(amount / 1000.0));
          PokeInt(lfsym::ChildRiderOption, bits);
          // Options 1 and 2 have rating records of their own; for any other option none is added.
          if (bits == 1) AssignID(ratings, 106);
          if (bits == 2) AssignID(ratings, 111);
          break;
        case 20:
          set->PokeInt(lfsym::WaiverOfPremium, 1);
          AssignID(ratings, 104);
          SetMultRating(c, ratings, 241);
          break;
        default:
          // Continues the coverage loop itself, so an unknown kind skips the write below, which
          // the cases that break go on to.
          continue;
      }
      CopyTo(*this, ratings, set);
    }
    set->Flush();
  }
  SetupProposalRec();
  return true;
}

// Returns the filled record, or null on failure; when the session cannot read the file, the new
// proposal made here is cleared again.
GLFRec* GLFDocument::ImportLF(DDataManager*, const char* path, int productType) {
  if (!CreateProposalRec(productType)) return nullptr;
  GLFRec* rec = GetLF();
  // The head-office pricing a new proposal has: an advisor's import keeps these, whatever the file holds.
  constexpr int kHeadOffice[] = {lfsym::CostOfInsuranceMultiplier, lfsym::HeadOfficeFactor, lfsym::ProposalField18607,
                                 lfsym::FirstYearCommissionRate, lfsym::ProposalField18610};
  double pricing[std::size(kHeadOffice)];
  // Must be read before ImportProposal, which may overwrite these fields with the file's values.
  for (size_t i = 0; i < std::size(kHeadOffice); ++i) pricing[i] = PeekDouble(kHeadOffice[i]);
  if (!m_pSession || !rec ||
      !m_pSession->ImportProposal(rec, m_pSession->GetProposals(), lfsym::LineRecord, path)) {
    ClearProposalRec();
    return nullptr;
  }
  // A head-office session keeps the file's pricing; any other gets the saved values back.
  if (!m_pSession->IsHeadOffice())
    for (size_t i = 0; i < std::size(kHeadOffice); ++i) PokeDouble(kHeadOffice[i], pricing[i]);
  DBlobClipBuffer block(1, 1);
  // The participants and coverages arrive as blocks in fields of the proposal and are unpacked
  // here into the record sets. The block is cleared for each and reset before it is read; an empty
  // one leaves its set alone.
  for (const auto& [symbol, target] : {std::pair<int, DRecSet*>{lfsym::Participants, rec->GetIndivs()}, {lfsym::Coverages, rec->GetCoverages()}}) {
    block.Clear();
    if (Request(symbol, block)) {
      block.Reset();
      if (block.GetBytesUsed() > 0) target->GetAllFromClipBuffer(block);
    }
  }
  return rec;
}

// Completes an exchange-file import: the saved members are taken from the file's values, so they
// can be read only after ImportLF, and SetupProposalRec runs last on the finished fields.
bool GLFDocument::ImportProposalRec(const char* path, int productType) {
  GLFRec* rec = ImportLF(this, path, productType);
  if (!rec) return false;
  savedCoverageKind = PeekInt(lfsym::CoverageKind);
  savedProductLine = PeekInt(lfsym::ProductLine);
  savedPlan = PeekInt(lfsym::Plan);
  std::string version = m_pSession ? m_pSession->GetAppVersion() : std::string();
  // The version in the file gives way to that of the running application, or to an empty one
  // without a session.
  PokeString(lfsym::ApplicationVersion, version);
  PokeInt(allsym::DebugDumpsOfTheCalculation, 0);
  return SetupProposalRec();
}
