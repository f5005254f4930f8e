// Report and column availability, the report flags, and the investor-profile check of the universal-life
// document.
#include <string>

#include "ULDOCUM.h"
#include "ULIds.h"
#include "ULWalk.h"
#include "sharedforms/GSession.h"

using ulwalk::Scan;

namespace {

// A report flag and the participant rider flags that set it (0: none).
struct ReportFlag {
  int flag, rider, otherRider;
};

constexpr ReportFlag kReportFlags[] = {
    {6010, 6000, 0}, {6011, 6004, 0}, {6012, 6007, 0}, {6661, 6658, 0}, {5857, 5835, 0},
    {5858, 5837, 6651}, {5859, 5839, 0}, {5860, 5841, 0}, {6023, 6013, 0}, {6024, 6017, 0},
    {6025, 6020, 0}, {6654, 0, 0}, {6165, 6106, 0}, {6166, 6100, 0}};

// The report flags that make the critical-illness report available.
constexpr int kCIReportFlags[] = {6010, 6023, 5857, 6661, 6011, 6024, 6654, 5858, 5859, 6012, 6025, 5860};

enum class Rule { kNever, kReport235, kCriticalIllness, kCIChildren, kProfileKept, kProfileStored, kCompanyOwner, kLoanProgram };

// Reports with a rule; every other report is available. Ranges are inclusive.
struct ReportRule {
  int first, last;
  Rule rule;
};

constexpr ReportRule kReportRules[] = {
    {2, 3, Rule::kNever},       {8, 8, Rule::kNever},           {12, 13, Rule::kNever},
    {235, 235, Rule::kReport235}, {236, 236, Rule::kNever},       {243, 251, Rule::kNever},
    {285, 288, Rule::kNever},   {292, 297, Rule::kNever},       {299, 306, Rule::kNever},
    {308, 308, Rule::kNever},   {309, 309, Rule::kCriticalIllness}, {310, 310, Rule::kCIChildren},
    {327, 328, Rule::kProfileKept}, {329, 330, Rule::kProfileStored}, {331, 331, Rule::kCompanyOwner},
    {333, 334, Rule::kLoanProgram}};

// Investor-profile values of a participant and the matching values of a stored client.
constexpr int kProfileFirst = 6080, kClientProfileFirst = 30130, kProfileCount = 17, kHasProfile = 6095;

}  // namespace

bool GULDocument::IsColAvailable(int column) { return column != 4615 || PeekInt(ulid::ProductCode) == 21; }

bool GULDocument::IsReportAvailable(int report) {
  for (const ReportRule& r : kReportRules) {
    if (report < r.first || report > r.last) continue;
    switch (r.rule) {
      case Rule::kNever: return false;
      case Rule::kReport235: return PeekInt(4213) != 0;
      case Rule::kCriticalIllness:
        for (int flag : kCIReportFlags)
          if (PeekInt(flag) == 1) return true;
        return false;
      case Rule::kCIChildren: return PeekInt(6165) == 1 || PeekInt(6166) == 1;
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

void GULDocument::UpdateReportFlags() {
  bool set[std::size(kReportFlags)] = {};
  DRecSet* p = Indivs();
  Scan(p, [&] {
    for (std::size_t i = 0; i < std::size(kReportFlags); ++i) {
      const ReportFlag& f = kReportFlags[i];
      if (!set[i] && f.rider) set[i] = p->PeekInt(f.rider) != 0 || (f.otherRider && p->PeekInt(f.otherRider) != 0);
    }
    return false;
  });
  for (std::size_t i = 0; i < std::size(kReportFlags); ++i) PokeInt(kReportFlags[i].flag, set[i] ? 1 : 0);
}

int GULDocument::GetInvestorProfileInfo() {
  // Without a primary owner there is no profile: 1.
  int answer = 1;
  DRecSet* p = Indivs();
  GSession* session = GetSession();
  Scan(p, [&] {
    if (p->PeekInt(ulid::PrimaryOwner) == 0) return false;
    if (p->PeekInt(kHasProfile) == 0) return true;
    answer = 3;
    DRecSet* clients = session ? session->GetClients() : nullptr;
    if (!clients) return true;
    const std::string last = p->PeekString(ulid::LastName), first = p->PeekString(ulid::FirstName);
    const long client = session->DoesClientExist(last.c_str(), first.c_str(), p->PeekInt(ulid::Sex),
                                                 static_cast<LONG>(p->PeekJulian(ulid::Birth)));
    if (client < 0 || !clients->Goto(client) || !clients->Valid()) return true;
    for (int i = 0; i < kProfileCount; ++i)
      if (clients->PeekInt(kClientProfileFirst + i) != p->PeekInt(kProfileFirst + i)) return true;
    answer = 2;
    return true;
  });
  return answer;
}

int GULDocument::GetFundFromInvestorProfile(int profile) { return profile >= 1 && profile <= 5 ? 15 + profile : 0; }
