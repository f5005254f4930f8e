// The universal-life view's report hit areas, report sections, chosen columns and the paging of report 28.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DRecSet.h"
#include "DReportWindow.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GULView.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// Handles clicks on items of the universal-life report, and sets the document flags that select
// report sections and lead from page to page. A click runs from Hit through GuardedHit to HitItem,
// which asks CanHitItem first and then acts on the rule found in a table indexed by symbol id.
// Most rules post a window command; the others change view choices, check items or the
// capital-needs inputs in the document. SetReportSections writes the section flags that
// WhatIsNextPage later reads, together with the view choices and check items that clicks have
// stored. DetermineChosenColumns separately refills the proposal's column list from the session's
// record sets.
enum { symProductType = ulsym::ProductType, symQuorvex = allsym::PartnerModeQuorvex, symQGH = allsym::PartnerModeQGH, symColumnSet = ulsym::ChosenColumns, symColumns = allsym::Columns };

// What a click on an item does.
enum Reaction : unsigned char {
  kNone, kPost, kClient, kRadio, kCheck, kNeeds, kBase
};
// One row of the click table. The command is 0 for reactions that post nothing, so it has meaning
// only with kPost and kClient.
struct HitRule {
  int id;
  Reaction reaction;
  int command;      // posted command (kPost), the command for other product types (kClient)
  bool notILP;      // a hit area only outside the investment loan program
};

// Sorted by id.
constexpr HitRule kHits[] = {
    {allsym::FirstName, kPost, 3502, false}, {allsym::LastName, kPost, 3502, false}, {allsym::MiddleName, kPost, 3502, false},
    {ulsym::FirstPersonsSex, kClient, 3521, false}, {ulsym::SecondPersonsSex, kPost, 3531, false}, {4114, kPost, 3540, false},
    {4185, kPost, 3540, false}, {ulsym::FirstResultDuration, kPost, 3536, false}, {ulsym::SecondResultDuration, kPost, 3536, false},
    {ulsym::ReducedRate, kPost, 3533, false}, {ulsym::WeightedScenario2Rate, kPost, 3533, false}, {ulsym::ThirdAccountRate, kPost, 3533, false},
    {ulsym::FirstPersonsAge, kPost, 3501, false}, {ulsym::FirstPersonsBirthDate, kClient, 3517, false}, {ulsym::SecondPersonsBirthDate, kClient, 3524, false},
    {ulsym::FirstPersonsFirstName, kClient, 3519, false}, {ulsym::FirstPersonsLastName, kClient, 3519, false}, {ulsym::SecondPersonsFirstName, kPost, 3526, false},
    {ulsym::SecondPersonsLastName, kPost, 3526, false}, {ulsym::EffectiveDate, kPost, 3510, false}, {4342, kPost, 3515, false},
    {4344, kPost, 3532, false}, {ulsym::ViewChoice1, kRadio, 0, false}, {ulsym::ViewChoice2, kRadio, 0, false},
    {ulsym::ViewChoice3, kRadio, 0, false}, {ulsym::ViewChoice4, kRadio, 0, false}, {ulsym::IncomeFromAge, kPost, 3539, false},
    {ulsym::IncomeFromDuration, kPost, 3539, false}, {ulsym::IncomeToAge, kPost, 3539, false}, {ulsym::IncomeToDuration, kPost, 3539, false},
    {ulsym::IndexDuration, kPost, 3536, false}, {ulsym::CoverageIndexFactor, kPost, 3536, false}, {ulsym::PayToDuration, kPost, 3540, false},
    {ulsym::Allocation, kPost, 3533, false}, {ulsym::FirstRate, kPost, 3533, false}, {ulsym::Amount4431, kPost, 3539, false},
    {4446, kBase, 0, false}, {ulsym::CostOfInsuranceType, kPost, 3536, false}, {ulsym::DeathBenefitOption, kPost, 3536, true},
    {ulsym::Fund, kPost, 3533, false}, {ulsym::IncomeOption, kPost, 3539, false}, {ulsym::PremiumFrequency, kPost, 3537, true},
    {ulsym::SumInsuredUnchangedSinceTheLastCheck, kNeeds, 0, false}, {ulsym::PremiumResult4771, kPost, 3540, false}, {ulsym::PremiumResult4772, kPost, 3540, true},
    {ulsym::PremiumResult4773, kPost, 3540, true}, {ulsym::PremiumResult4776, kPost, 3540, true}, {ulsym::CoverageResult4777, kPost, 3536, true},
    {ulsym::YearlyAmount, kPost, 3540, false}, {ulsym::YearlyRatio, kPost, 3539, false}, {ulsym::CoverageResult4911, kPost, 3536, false},
    {ulsym::AccountResult4912, kPost, 3533, false}, {ulsym::ViewItem4920, kCheck, 0, false}, {ulsym::ViewItem4921, kCheck, 0, false},
    {ulsym::ViewItem4922, kCheck, 0, false}, {ulsym::ViewItem4923, kCheck, 0, false}, {5800, kPost, 3533, false},
    {5801, kPost, 3533, false}, {5802, kPost, 3533, false},
};

// The comparison is strict, so two rows with the same id fail as well as rows out of order. The
// first and last rows must hold the lowest and highest id because they fix the bounds of the
// index, and a second row for an id would overwrite the first one's place.
constexpr bool Sorted() {
  for (size_t i = 1; i < std::size(kHits); ++i)
    if (kHits[i - 1].id >= kHits[i].id) return false;
  return true;
}
static_assert(Sorted(), "the hit table is in id order");

// The rule of each id from the first to the last of the table, by index (0: none, else the rule's place + 1).
constexpr int kFirstHit = kHits[0].id, kLastHit = std::end(kHits)[-1].id;
using HitIndex = std::array<unsigned char, kLastHit - kFirstHit + 1>;
// The index stores place + 1 in one byte and keeps 0 for ids without a rule, so the largest stored
// value equals the row count.
static_assert(std::size(kHits) < 255, "a rule's place fits the index");
constexpr HitIndex MakeHitIndex() {
  // The empty braces zero every entry, so ids in the gaps between rows read as having no rule.
  HitIndex index{};
  for (size_t i = 0; i < std::size(kHits); ++i)
    index[static_cast<size_t>(kHits[i].id - kFirstHit)] = static_cast<unsigned char>(i + 1);
  return index;
}
// Built at compile time, so a lookup costs one range check and one array read. The array has an
// entry for every id between the two bounds, so a new rule with a distant id enlarges it by the
// whole gap.
constexpr HitIndex kHitIndex = MakeHitIndex();

const HitRule* FindHit(int id) {
  // The range check must come before the subtraction: an id below the first would turn into a huge
  // unsigned index.
  if (id < kFirstHit || id > kLastHit) return nullptr;
  const unsigned char at = kHitIndex[static_cast<size_t>(id - kFirstHit)];
  return at ? &kHits[at - 1] : nullptr;
}

// The bitmaps of the check items (set, clear).
const char* CheckBitmap(int id, bool set) {
  // Items 4921 to 4923 have a bitmap pair of their own. The default serves ViewItem4920 with the
  // same two names that the radio items use.
  switch (id) {
    case ulsym::ViewItem4921: return set ? "cyanchk.bmp" : "cyanbtn.bmp";
    case ulsym::ViewItem4922: return set ? "tanchk.bmp" : "tanbtn.bmp";
    case ulsym::ViewItem4923: return set ? "greenchk.bmp" : "greenbtn.bmp";
    default: return set ? "chkbtn.bmp" : "yellbtn.bmp";
  }
}

void Redraw(DHitContext& context, const char* bitmap, int id) {
  // UpdateHit takes a writable name: a copy of the bitmap's, bounded.
  char name[32];
  // At most 31 characters are copied, which leaves room for the terminating zero.
  const size_t n = std::min(std::strlen(bitmap), sizeof name - 1);
  std::memcpy(name, bitmap, n);
  name[n] = '\0';
  context.UpdateHit(name, id);
}

// The bound of a thrown text in the log (the longest description an exception record carries).

}  // namespace

// ---- the fields read and written on each call

namespace {

// The section flags a report sets: those cleared first, then those set (the four-section reports' flags).
constexpr int kSectionsCleared[] = {ulsym::ReportSection4210Shown, ulsym::ReportSection4211Shown, ulsym::ReportSection4229Shown, ulsym::ReportSection4976Shown, ulsym::ReportSection4977Shown, ulsym::ReportSection4230Shown, ulsym::ReportSection4231Shown, ulsym::ReportSection4233Shown, ulsym::ReportSection4234Shown, ulsym::ReportSection4235Shown, ulsym::ReportSection4237Shown, ulsym::ReportSection4238Shown, ulsym::ReportSection4244Shown,
                                    ulsym::ReportSection4933Shown, ulsym::ReportSection4934Shown, ulsym::ReportSection4935Shown, ulsym::ReportSection5611Shown, ulsym::ReportSection5974Shown, ulsym::ReportSection5975Shown, ulsym::ReportSection5990Shown, ulsym::ReportSection5708Shown, ulsym::ReportSection6553Shown, ulsym::ReportSection6554Shown, ulsym::ReportSection6817Shown, ulsym::ReportSection6818Shown};
// The order here gives the places used by SetPlace: they follow the 25 cleared flags, so 4245,
// 4246, 4248 and 4247 stand at places 25, 26, 27 and 28 of the section fields.
constexpr int kSectionsSet[] = {ulsym::ReportSection4245Shown, ulsym::ReportSection4246Shown, ulsym::ReportSection4248Shown, ulsym::ReportSection4247Shown};
constexpr size_t kClearedCount = std::size(kSectionsCleared), kSetCount = std::size(kSectionsSet);

// Places in the document's fields and the check items' fields.
enum : size_t { kDocQuorvex, kDocQGH, kDocProgram, kDocProductType };
// The position in this list is also the item's place in HitFields::items, so the radio choices
// hold places 0 to 3 and the check items start at 4.
constexpr int kRadioItems[] = {ulsym::ViewChoice1, ulsym::ViewChoice2, ulsym::ViewChoice3, ulsym::ViewChoice4};

}  // namespace

// Field groups the view keeps between calls and points at the current document with From before
// reading or writing. Values are addressed by place, not by id, so the order in which ids are
// added here must agree with the enum and lists above.
struct GULView::HitFields {
  // Same order as kDocQuorvex, kDocQGH, kDocProgram and kDocProductType. The control group below
  // repeats only the first two, which lets Integrated use one index for both.
  DIntFields doc{symQuorvex, symQGH, ulsym::Program, symProductType};
  DIntFields control{symQuorvex, symQGH};
  DIntFields items{};     // the radio items, then the check items
  DIntFields sections{};  // the cleared flags, then the set ones
  HitFields() {
    for (int item : kRadioItems) items.Add(item);
    for (int item = ulsym::ViewItem4920; item < ulsym::ViewItem4920 + 4; ++item) items.Add(item);
    for (int flag : kSectionsCleared) sections.Add(flag);
    for (int flag : kSectionsSet) sections.Add(flag);
  }
};

// HitFields is defined only in this source, so the delete has to be compiled here, where the type
// is complete.
void GULView::DropHitFields(HitFields* fields) { delete fields; }

GULView::HitFields& GULView::MakeHitFields() {
  // reset gives the new object to the member and releases an earlier one, so references to the
  // earlier fields must not be kept across this call.
  m_pHitFields.reset(new HitFields);
  return *m_pHitFields;
}

namespace {

// The integration flags of the document, else of the control document, through their bound fields.
bool Integrated(DIntFields& docFields, GULDocument* doc, DIntFields& controlFields, GControlDocument* control) {
  // A null document is skipped both here and in the loop, so either one alone can decide. With
  // both null the answer is false. CanHitItem relies on this From when it goes on to peek at the
  // program and product type.
  if (doc) docFields.From(doc);
  if (control) controlFields.From(control);
  // One nonzero flag in either document is enough; a zero in the first does not stop the second
  // from being consulted.
  for (size_t flag = kDocQuorvex; flag <= kDocQGH; ++flag)
    if ((doc && docFields.Peek(flag) != 0) || (control && controlFields.Peek(flag) != 0)) return true;
  return false;
}

}  // namespace

bool GULView::IsIntegrated() {
  HitFields& f = Fields();
  return Integrated(f.doc, TypedDocument(), f.control, GetControlDocument());
}

// Decides whether an item reacts at all. It needs a document and a rule, and refuses every item
// while an integration flag is set. Two narrower limits follow: with program 4 or 5 the rows
// marked notILP drop out, so DeathBenefitOption is refused while FirstRate still reacts, and the
// effective date reacts only for product type 2.
bool GULView::CanHitItem(int id) {
  GULDocument* doc = TypedDocument();
  if (!doc) return false;
  // The table first: an item outside it is answered without reading the proposal.
  const HitRule* rule = FindHit(id);
  if (!rule) return false;
  HitFields& f = Fields();
  if (Integrated(f.doc, doc, f.control, GetControlDocument())) return false;
  DIntFields& fields = f.doc;  // bound to doc
  if (rule->notILP) {
    const int program = fields.Peek(kDocProgram);  // as the document's isILP reads it
    if (program == 4 || program == 5) return false;
  }
  if (id == ulsym::EffectiveDate && fields.Peek(kDocProductType) != 2) return false;
  return true;
}

bool GULView::CanHit(DHitContext& context) {
  DSym* sym = context.GetSymbol();
  return sym && CanHitItem(sym->GetId());
}

void GULView::Hit(DHitContext& context) {
  if (DSym* sym = context.GetSymbol()) GuardedHit(sym->GetId(), context);
}

// Logs whatever HitItem throws and passes it on. The bare throw rethrows the original object, so
// callers still receive the same type they would have without the logging.
void GULView::GuardedHit(int id, DHitContext& context) {
  try {
    HitItem(id, context);
  } catch (const char* text) {
    CLog::PrintHeader("ULVIEW", 1204);
    CLog::Printf("Caught exception (%.*s)\n", ulsym::RiderOptionMode, text ? text : "");
    throw;
  } catch (const std::string& text) {
    CLog::PrintHeader("ULVIEW", 1204);
    CLog::Printf("Caught exception (%.*s)\n", ulsym::RiderOptionMode, text.c_str());
    throw;
  } catch (const CException& e) {
    CLog::PrintHeader("ULVIEW", 1204);
    // The length is measured within the array and given as the precision, so the print stays
    // inside e.data even if the text has no terminating zero.
    CLog::Printf("Caught exception (%.*s)\n", static_cast<int>(strnlen(e.data, sizeof e.data - 1)), e.data);
    throw;
  } catch (...) {
    CLog::PrintHeader("ULVIEW", 1204);
    CLog::Printf("Caught unknown exception\n");
    throw;
  }
}

void GULView::HitItem(int id, DHitContext& context) {
  // Repeats the test because Hit can be called without CanHit. Passing it also proves that the
  // document and the rule exist, which the unguarded dereferences below depend on.
  if (!CanHitItem(id)) return;
  GULDocument* doc = TypedDocument();
  const HitRule& rule = *FindHit(id);
  // Posting queues the command, so it is handled after this click has returned. Without a window
  // the click is dropped.
  auto post = [this](int command) {
    if (HWindow) PostMessage(WM_COMMAND, command, 0);
  };
  switch (rule.reaction) {
    case kPost: post(rule.command); break;
    // The command depends on the product type at the time of the click: FirstPersonsBirthDate
    // posts 3534 when ULIsProductType accepts the type, and its own 3517 otherwise.
    case kClient: {
      HitFields& fields = Fields();
      fields.doc.From(doc);
      const int type = fields.doc.Peek(kDocProductType);
      post(ULIsProductType(type) ? 3534 : rule.command);
      break;
    }
    case kRadio: {
      DIntFields& items = Fields().items;
      items.From(doc);
      // All four are written, so exactly one is 1 afterwards. Clicking the item already chosen
      // leaves it chosen, unlike the check items, which toggle.
      for (size_t i = 0; i < std::size(kRadioItems); ++i) items.Poke(i, kRadioItems[i] == id ? 1 : 0);
      // The item that lost the choice must be redrawn too, so all four get their bitmap again.
      for (int item : {ulsym::ViewChoice2, ulsym::ViewChoice1, ulsym::ViewChoice4, ulsym::ViewChoice3}) Redraw(context, item == id ? "chkbtn.bmp" : "yellbtn.bmp", item);
      break;
    }
    case kCheck: {
      DIntFields& items = Fields().items;
      items.From(doc);
      // Check items follow the four radio items, so ViewItem4922 is at 4 + 2 = 6. This needs the
      // four check ids to be consecutive, as the HitFields constructor also assumes.
      const size_t at = std::size(kRadioItems) + static_cast<size_t>(id - ulsym::ViewItem4920);
      const bool set = items.Peek(at) == 0;
      items.Poke(at, set ? 1 : 0);
      Redraw(context, CheckBitmap(id, set), id);
      break;
    }
    case kNeeds: {
      // The flag toggles, and on is its new state. Turning it off only rebuilds the report and
      // leaves the figures from the last calculation in the document; turning it on goes on to
      // compute the needs.
      const bool on = doc->PeekInt(ulsym::SumInsuredUnchangedSinceTheLastCheck) == 0;
      doc->PokeInt(ulsym::SumInsuredUnchangedSinceTheLastCheck, on ? 1 : 0);
      if (!on) {
        BuildReport(true);
        break;
      }
      double sum = 0.0;
      for (int item : {ulsym::Needs4491, ulsym::Needs4490, ulsym::Needs4494, ulsym::Needs4488, ulsym::Needs4489, ulsym::Needs4495}) sum += doc->PeekDouble(item);
      doc->PokeDouble(ulsym::CapitalNeeds, sum);
      const int years = doc->PeekInt(ulsym::NeedsYears);
      const int counted = std::min(years, kMaxNeedsYears);  // a stored huge count cannot hang the screen
      const double first = doc->PeekDouble(ulsym::YearlyIncome), growth = doc->PeekDouble(ulsym::GrowthRate);
      // Adds up an income that grows each year, with the first year already in the total. With
      // 10000, growth 0.05 and 3 years, the terms are 10000, 10500 and 11025, so total becomes
      // 31525.
      double term = first, total = first;
      for (int year = 2; year <= counted; ++year) {
        term *= 1.0 + growth;
        total += term;
      }
      // Only the income part is scaled by the share. With a total of 31525, a share of 0.6 and
      // other needs of 50000, the result is 18915 + 50000 = 68915, which becomes the sum insured
      // below.
      doc->PokeDouble(ulsym::NeedsTotal, doc->PeekDouble(ulsym::IncomeShare) * total + sum);
      doc->PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::SolveFor);
      doc->PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::Specified);
      doc->PokeDouble(ulsym::SumInsured, doc->PeekDouble(ulsym::NeedsTotal));
      doc->PokeInt(ulsym::PayToDuration, years);
      doc->PokeInt(ulsym::PayingOption, 2);
      const long birth = static_cast<long>(doc->PeekJulian(ulsym::FirstPersonsBirthDate)), at = static_cast<long>(doc->PeekJulian(ulsym::EffectiveDate));
      // Turns the duration into an age: a person aged 40 by nearest birthday on the effective
      // date, with 20 years, gets 60.
      doc->PokeInt(ulsym::PayToAge, years + CalcAgeNearestBirthday(birth, at));
      // Comes after all the pokes, so that the calculation starts from the new sum insured,
      // options and pay-to values.
      CMCalculateForce();
      break;
    }
    // Leaves the click to the base view, with the same context.
    case kBase: IView::Hit(context); break;
    case kNone: break;
  }
}

// ---- report sections

namespace {

// The section a report turns on and, for the four-section reports, the one section kept, as places in the
// view's section fields (the cleared flags, then the set ones); -1 for none.
struct SectionRule {
  int flag = -1;
  int kept = -1;
};

// Runs only at compile time, so reaching the throw is a compile error. A flag named in SectionOf
// but absent from the cleared list therefore cannot build.
consteval int ClearedPlace(int flag) {
  for (size_t i = 0; i < kClearedCount; ++i)
    if (kSectionsCleared[i] == flag) return static_cast<int>(i);
  throw "not a cleared section flag";
}
consteval int SetPlace(int flag) {
  for (size_t i = 0; i < kSetCount; ++i)
    if (kSectionsSet[i] == flag) return static_cast<int>(kClearedCount + i);
  throw "not a set section flag";
}
// An argument of 0 means no flag and becomes -1. For example, ReportSection4211Shown with 0 gives
// {1, -1}, and 0 with ReportSection4246Shown gives {-1, 26}.
consteval SectionRule Rule(int flag, int kept) {
  return {flag ? ClearedPlace(flag) : -1, kept ? SetPlace(kept) : -1};
}

// Maps a report number to its rule; several numbers can share one. A number not listed gets {-1,
// -1}, which leaves just the reset done by SetReportSections.
SectionRule SectionOf(long report) {
  switch (report) {
    case 0: case 283: return Rule(ulsym::ReportSection4234Shown, 0);
    case 2: case 285: return Rule(ulsym::ReportSection4235Shown, 0);
    case 3: case 286: return Rule(ulsym::ReportSection4230Shown, 0);
    case 4: case 287: return Rule(ulsym::ReportSection4233Shown, 0);
    case 5: return Rule(ulsym::ReportSection4238Shown, 0);
    case 6: return Rule(ulsym::ReportSection4244Shown, 0);
    case 7: return Rule(ulsym::ReportSection4211Shown, 0);
    case 8: case 288: return Rule(ulsym::ReportSection4237Shown, 0);
    case 9: case 289: return Rule(ulsym::ReportSection4229Shown, 0);
    case 10: case 290: return Rule(ulsym::ReportSection4976Shown, 0);
    case 11: case 291: return Rule(ulsym::ReportSection4977Shown, 0);
    case 12: case 292: return Rule(ulsym::ReportSection4231Shown, 0);
    case 168: return Rule(ulsym::ReportSection4933Shown, 0);
    case 169: return Rule(ulsym::ReportSection4934Shown, 0);
    case 235: case 304: return Rule(ulsym::ReportSection4210Shown, 0);
    case 293: return Rule(ulsym::ReportSection5611Shown, 0);
    case 307: return Rule(ulsym::ReportSection5708Shown, 0);
    case 308: return Rule(ulsym::ReportSection5974Shown, 0);
    case 309: return Rule(ulsym::ReportSection5975Shown, 0);
    case 310: return Rule(ulsym::ReportSection5990Shown, 0);
    case 331: return Rule(ulsym::ReportSection6553Shown, 0);
    case 332: return Rule(ulsym::ReportSection6554Shown, 0);
    case 333: return Rule(ulsym::ReportSection6818Shown, 0);
    case 334: return Rule(ulsym::ReportSection6817Shown, 0);
    // These reports keep one of the four flags and turn the other three off. WhatIsNextPage then
    // finds a single flag: report 15 leads to mode B, 16 to C, 17 to D and 18 to E.
    case 15: case 20: case 295: case 300: return Rule(0, ulsym::ReportSection4246Shown);
    case 16: case 21: case 296: case 301: return Rule(0, ulsym::ReportSection4245Shown);
    case 17: case 22: case 297: case 302: return Rule(0, ulsym::ReportSection4248Shown);
    case 18: case 23: case 298: case 303: return Rule(0, ulsym::ReportSection4247Shown);
    default: return {};  // 170 and 305 clear 4935, which the reset has done
  }
}

}  // namespace

// Resets every section flag before applying the rule, so nothing remains from the report shown
// before. Report 7 ends with 4211 on and all four set flags still on; report 15 ends with only
// 4246 on.
void GULView::SetReportSections(int report, long) {
  GULDocument* doc = TypedDocument();
  if (!doc) return;
  DIntFields& fields = Fields().sections;
  fields.From(doc);
  for (size_t i = 0; i < kClearedCount; ++i) fields.Poke(i, 0);
  for (size_t i = kClearedCount; i < kClearedCount + kSetCount; ++i) fields.Poke(i, 1);
  const SectionRule rule = SectionOf(report);
  // Must follow the clearing loop, which would otherwise wipe the flag again.
  if (rule.flag >= 0) fields.Poke(static_cast<size_t>(rule.flag), 1);
  if (rule.kept >= 0)
    for (size_t i = kClearedCount; i < kClearedCount + kSetCount; ++i)
      fields.Poke(i, static_cast<int>(i) == rule.kept ? 1 : 0);
}

// ---- paging of report 28

int GULView::WhatIsNextPage(const char* report, int page) {
  GULDocument* doc = TypedDocument();
  if (!doc || !report) return 0;
  // The comparison is exact, so only these all-lower and all-upper spellings match; a mixed-case
  // name or one with a path gets 0.
  static constexpr const char* kFiles[] = {"rep28.rpt", "REP28.RPT", "rep28.frc", "REP28.FRC"};
  if (std::none_of(std::begin(kFiles), std::end(kFiles), [&](const char* f) { return std::strcmp(f, report) == 0; }))
    return 0;
  auto set = [doc](int id) { return doc->PeekInt(id) != 0; };
  const bool s1 = set(ulsym::ReportSection4246Shown), s2 = set(ulsym::ReportSection4245Shown), s3 = set(ulsym::ReportSection4248Shown), s4 = set(ulsym::ReportSection4247Shown);
  // All four flags together give A. Otherwise the tests run from the last section to the first, so
  // if two or three are on, the later one wins: s2 with s4 gives E. With none on, the function
  // returns 0.
  char mode = 0;
  if (s1 && s2 && s3 && s4) mode = 'A';
  else if (s4) mode = 'E';
  else if (s3) mode = 'D';
  else if (s2) mode = 'C';
  else if (s1) mode = 'B';
  if (!mode) return 0;
  // These two helpers chain past the optional pages. From page 11 with only ViewItem4921 set, 4922
  // and 4920 fail, after17 finds 4923 clear, and after20 returns 21; with that one clear too, the
  // answer is 23.
  auto after20 = [&] { return set(ulsym::ViewItem4921) ? 21 : 23; };
  auto after17 = [&] { return set(ulsym::ViewItem4923) ? 18 : after20(); };
  if (mode == 'A' || mode == 'B') {
    // The skips apply only where the first section is shown: within pages 2 to 52 when all
    // sections are on, or 1 to 25 when it stands alone. Other pages fall through to the mode
    // switch below.
    const bool inRange = mode == 'A' ? page >= 2 && page <= 52 : page >= 1 && page <= 25;
    if (inRange) {
      switch (page) {
        case 11: return set(ulsym::ViewItem4922) ? 12 : set(ulsym::ViewItem4920) ? 17 : after17();
        case 16: return set(ulsym::ViewItem4920) ? 17 : after17();
        case 17: return after17();
        case 20: return after20();
        default: break;
      }
    }
  }
  switch (mode) {
    case 'A':
      // Page 2 branches to the first page of the chosen view: 3, 26, 39 or 46, or page 1 if no
      // choice is set. The pages in the next test, 25, 38, 45 and 52, are where those runs end and
      // return to page 2.
      if (page == 2) return set(ulsym::ViewChoice2) ? 3 : set(ulsym::ViewChoice1) ? 26 : set(ulsym::ViewChoice4) ? 39 : set(ulsym::ViewChoice3) ? 46 : 1;
      if (page == 25 || page == 38 || page == 45 || page == 52) return 2;
      return 0;
    // With a single section there is no branching page: page 1 leads straight to the section's
    // first page and its last page leads back to 1. The other pages get 0, apart from the skips
    // handled above.
    case 'B': return page == 1 ? 3 : page == 25 ? 1 : 0;
    case 'C': return page == 1 ? 26 : page == 38 ? 1 : 0;
    case 'D': return page == 1 ? 39 : page == 45 ? 1 : 0;
    // Only mode E gets here, since a mode of 0 has already returned.
    default: return page == 1 ? 46 : page == 52 ? 1 : 0;
  }
}

// ---- chosen columns

void GULView::DetermineChosenColumns() {
  GULDocument* doc = TypedDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  GProposalRec* rec = doc ? doc->GetProposalRec() : nullptr;
  if (!rec) return;
  DMemRecSet* chosen = rec->GetColumns();
  // Emptied before any lookup, so each early return below leaves an empty list and not the columns
  // of an earlier set.
  chosen->Zap();
  // The column set the proposal names (1270) holds the chosen columns (1274, a block of "SHID" rows).
  DRecSet* sets = session ? session->GetColumnSets() : nullptr;
  DRecSet* columns = session ? session->GetColumns() : nullptr;
  const long set = doc->PeekLong(symColumnSet);
  // A negative set number or one that the session's column sets lack ends here with no columns
  // chosen.
  if (!sets || !columns || set < 0 || !sets->Goto(set)) return;
  DMemRecSet ids(LoadSymTable("SHID"), nullptr);
  DBlobClipBuffer block(1, 1);
  if (!sets->Request(symColumns, block) || !ids.GetAllFromClipBuffer(block)) return;
  // Rows are copied in the order of the block, so its order becomes the order of the chosen
  // columns. An id listed twice is added twice.
  for (bool more = ids.GoTop(); more && ids.Valid(); more = ids.Skip(1)) {
    const long column = ids.PeekLong(allsym::ColumnId);
    // Goto must succeed first, because the column number is read from the row it moves to. Columns
    // that are unknown or not available for this document are skipped without stopping the loop.
    if (!columns->Goto(column) || !doc->IsColAvailable(columns->PeekInt(allsym::ColumnNumber))) continue;
    DBinaryClipBuffer row(1, 1);
    if (!columns->PutInClipBuffer(row)) continue;
    // The row is appended only after its copy has succeeded, so a failed copy leaves no blank row
    // behind. The new row must exist before it is filled, and the flush follows the filling.
    chosen->Append();
    chosen->GetFromClipBuffer(row);
    chosen->Flush();
  }
}
