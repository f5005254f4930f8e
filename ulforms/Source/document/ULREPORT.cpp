// Report and column availability, the report flags, and the investor-profile check of the universal-life
// document.
#include <string>

#include "ULDOCUM.h"
#include "ULWalk.h"
#include "allsym.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"
#include "ultc.h"

using ulwalk::Scan;

namespace {

// A report flag and the participant rider flags that set it (0: none).
struct ReportFlag {
  int flag, rider, otherRider;
};

// UpdateReportFlags writes each flag as 1 when a participant has one of its riders. ReportFlag5858
// has two sources, so Rider5837 or Rider6651 is enough. ReportFlag6654 names no rider, so the
// update writes it as 0.
constexpr ReportFlag kReportFlags[] = {
    {ulsym::ReportFlag6010, ulsym::Rider6000, 0}, {ulsym::ReportFlag6011, ulsym::Rider6004, 0}, {ulsym::ReportFlag6012, ulsym::Rider6007, 0}, {ulsym::ReportFlag6661, ulsym::Rider6658, 0}, {ulsym::ReportFlag5857, ulsym::Rider5835, 0},
    {ulsym::ReportFlag5858, ulsym::Rider5837, ulsym::Rider6651}, {ulsym::ReportFlag5859, ulsym::Rider5839, 0}, {ulsym::ReportFlag5860, ulsym::Rider5841, 0}, {ulsym::ReportFlag6023, ulsym::Rider6013, 0}, {ulsym::ReportFlag6024, ulsym::Rider6017, 0},
    {ulsym::ReportFlag6025, ulsym::Rider6020, 0}, {ulsym::ReportFlag6654, 0, 0}, {ulsym::ReportFlag6165, ulsym::GuardonaCIChildRider, 0}, {ulsym::ReportFlag6166, ulsym::MultipleChildrenCIRider, 0}};

// The report flags that make the critical-illness report available.
constexpr int kCIReportFlags[] = {ulsym::ReportFlag6010, ulsym::ReportFlag6023, ulsym::ReportFlag5857, ulsym::ReportFlag6661, ulsym::ReportFlag6011, ulsym::ReportFlag6024, ulsym::ReportFlag6654, ulsym::ReportFlag5858, ulsym::ReportFlag5859, ulsym::ReportFlag6012, ulsym::ReportFlag6025, ulsym::ReportFlag5860};

enum class Rule { kNever, kReport235, kCriticalIllness, kCIChildren, kProfileKept, kProfileStored, kCompanyOwner, kLoanProgram };

// Reports with a rule; every other report is available. Ranges are inclusive.
struct ReportRule {
  int first, last;
  Rule rule;
};

// IsReportAvailable stops at the first range that holds the report, so the ranges must not
// overlap. Report 300 falls in 299 to 306 and is refused, while 307 is in no range and stays
// available.
constexpr ReportRule kReportRules[] = {
    {2, 3, Rule::kNever},       {8, 8, Rule::kNever},           {12, 13, Rule::kNever},
    {235, 235, Rule::kReport235}, {236, 236, Rule::kNever},       {243, 251, Rule::kNever},
    {285, 288, Rule::kNever},   {292, 297, Rule::kNever},       {299, 306, Rule::kNever},
    {308, 308, Rule::kNever},   {309, 309, Rule::kCriticalIllness}, {310, 310, Rule::kCIChildren},
    {327, 328, Rule::kProfileKept}, {329, 330, Rule::kProfileStored}, {331, 331, Rule::kCompanyOwner},
    {333, 334, Rule::kLoanProgram}};

// Investor-profile values of a participant and the matching values of a stored client.
constexpr int kProfileCount = 17;

}  // namespace

bool GULDocument::IsColAvailable(int column) { return column != 4615 || PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife; }

bool GULDocument::IsReportAvailable(int report) {
  for (const ReportRule& r : kReportRules) {
    if (report < r.first || report > r.last) continue;
    switch (r.rule) {
      case Rule::kNever: return false;
      case Rule::kReport235: return PeekInt(ulsym::Report235Chosen) != 0;
      case Rule::kCriticalIllness:
        // One flag equal to 1 is enough. The flags are read from the document, so a rider change
        // shows here only after UpdateReportFlags has run.
        for (int flag : kCIReportFlags)
          if (PeekInt(flag) == 1) return true;
        return false;
      case Rule::kCIChildren: return PeekInt(ulsym::ReportFlag6165) == 1 || PeekInt(ulsym::ReportFlag6166) == 1;
      // GetInvestorProfileInfo answers 1, 2 or 3. Reports 327 and 328 therefore need a 3 and
      // reports 329 and 330 need a 2, so the two pairs are never available together, and a 1
      // refuses both.
      case Rule::kProfileKept: {
        const int answer = GetInvestorProfileInfo();
        return answer != 1 && answer != 2;
      }
      case Rule::kProfileStored: {
        const int answer = GetInvestorProfileInfo();
        return answer != 1 && answer != 3;
      }
      case Rule::kCompanyOwner: return OwnerIsACompany();
      case Rule::kLoanProgram: return isILP();
    }
  }
  return true;
}

bool GULDocument::CopyQQVar() { return ExpressToAdvanced(); }

// Gathers the flags over the whole participant set first and writes them to the document after the
// walk. With no participant set, Scan visits nothing and the flags become 0.
void GULDocument::UpdateReportFlags() {
  bool set[std::size(kReportFlags)] = {};
  DRecSet* p = Indivs();
  Scan(p, [&] {
    for (std::size_t i = 0; i < std::size(kReportFlags); ++i) {
      const ReportFlag& f = kReportFlags[i];
      // A flag already set is not looked at again, or a later participant without the rider would
      // clear it. The test of f.rider keeps symbol 0 from being read as a field.
      if (!set[i] && f.rider) set[i] = p->PeekInt(f.rider) != 0 || (f.otherRider && p->PeekInt(f.otherRider) != 0);
    }
    return false;
  });
  for (std::size_t i = 0; i < std::size(kReportFlags); ++i) PokeInt(kReportFlags[i].flag, set[i] ? 1 : 0);
}

// Answers 1 when no primary owner has a filled-in profile, 2 when the owner's profile equals that
// of the stored client, and 3 when it is filled in but no equal stored one is found.
int GULDocument::GetInvestorProfileInfo() {
  // Without a primary owner there is no profile: 1.
  int answer = 1;
  DRecSet* p = Indivs();
  GSession* session = GetSession();
  Scan(p, [&] {
    if (p->PeekInt(ulsym::PrimaryOwner) == 0) return false;
    if (p->PeekInt(ulsym::InvestorProfileValue16) == 0) return true;
    // Set before the client lookup, so that each early return below means a profile without an
    // equal stored one.
    answer = 3;
    DRecSet* clients = session ? session->GetClients() : nullptr;
    if (!clients) return true;
    const std::string last = p->PeekString(ulsym::LastName), first = p->PeekString(ulsym::FirstName);
    const long client = session->DoesClientExist(last.c_str(), first.c_str(), p->PeekInt(ulsym::Sex),
                                                 static_cast<LONG>(p->PeekJulian(ulsym::BirthDate)));
    if (client < 0 || !clients->Goto(client) || !clients->Valid()) return true;
    // Both symbol groups are read by offset, so their 17 symbols must stay consecutive and in the
    // same order.
    for (int i = 0; i < kProfileCount; ++i)
      if (clients->PeekInt(allsym::ProfileAnswer1 + i) != p->PeekInt(ulsym::InvestorProfileValue1 + i)) return true;
    answer = 2;
    return true;
  });
  return answer;
}

// Profiles 1 to 5 give 16 to 20, for example 3 gives 18; a value outside that range gives 0.
int GULDocument::GetFundFromInvestorProfile(int profile) { return profile >= 1 && profile <= 5 ? 15 + profile : 0; }
