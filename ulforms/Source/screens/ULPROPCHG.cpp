// The express editor's field reactions, by the changed control's symbol: ages and dates of birth, the age and
// duration pairs, the coverage options, the account rows and their totals, the needs total, the paid-up age,
// the client pickers and the proposal type. The shared editor's reaction runs last for every symbol.
#include <algorithm>

#include "DRecGrid.h"
#include "DRecSet.h"
#include "Dates.h"
#include "GULProposalDialog.h"
#include "ULDOCUM.h"
#include "sharedforms/GSession.h"

namespace {

constexpr int kMax = GULDocument::m_ciMAX_VUVEDEZAVIDU;

struct Pair {
  int age, duration, ageOption, durationOption;
};
// Goal 1 to 4, income from and to, premium pay-to.
constexpr Pair kPairs[] = {{4368, 4376, 4052, 4061}, {4369, 4377, 4054, 4063}, {4370, 4378, 4055, 4064},
                           {4371, 4379, 4056, 4065}, {4380, 4381, 4034, 4102}, {4382, 4383, 4036, 4104},
                           {4389, 4390, 4035, 4103}};
constexpr const Pair& kPayTo = kPairs[6];
// The pairs a date of birth recalculates, in order: pay-to, income from, income to, goal 1.
constexpr const Pair* kRecalculated[] = {&kPairs[6], &kPairs[4], &kPairs[5], &kPairs[0]};

const Pair* PairOf(int symbol) {
  for (const Pair& p : kPairs)
    if (p.age == symbol || p.duration == symbol) return &p;
  return nullptr;
}

bool OutsideWaiverAges(int age) { return age < 18 || age > 55; }

enum { kAnnual = 4037, kMonthly = 4070, kFrequency = 4472, kFrequencyAnnual = 1, kFrequencyMonthly = 4 };
enum { kMale1 = 4925, kFemale1 = 4924, kMale2 = 4927, kFemale2 = 4926, kSex1 = 4020, kSex2 = 4021, kMale = 1, kFemale = 2 };

}  // namespace

int GULProposalDialog::NearestAge(int birthSymbol) const {
  const LONG birth = static_cast<LONG>(PeekJulian(birthSymbol));
  return birth > 0 ? CalcAgeNearestBirthday(birth, static_cast<LONG>(PeekJulian(4341))) : 0;
}

int GULProposalDialog::E() {
  GULDocument* doc = GetULDocument();
  return Advanced() ? doc->GetJointEqualAge() : doc->GetJointExpressEqualAge();
}

int GULProposalDialog::AgeToDuration(int age, bool single, int e) {
  if (single) return GetULDocument()->GetDurationFromSingleAge(age, kMax, true);
  if (age <= e + 1) return 1;
  if (age >= kMax) return kMax;
  return age - e;
}

int GULProposalDialog::DurationToAge(int duration, bool single, int e) {
  int base = e, last = kMax;
  if (single) {
    base = CalcAgeNearestBirthday(GetULDocument()->GetJulianFieldFromBase(4159), static_cast<LONG>(PeekJulian(4341)));
    last = kMax - PeekInt(4391);
  }
  if (duration <= 1) return base + 1;
  if (base + duration >= last) return kMax;
  return base + duration;
}

double GULProposalDialog::NeedsSeries(double first, double rate, int years) {
  years = std::min(years, GULView::kMaxNeedsYears);
  double term = first, sum = first;
  for (int year = 2; year <= years; ++year) {
    term *= 1.0 + rate;
    sum += term;
  }
  return sum;
}

// ---- reactions

void GULProposalDialog::ControlChange(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  if (doc) switch (id) {
      case 4308: AgeChanged(4308, 4310, true); break;
      case 4309: AgeChanged(4309, 4311, false); break;
      case 4310: BirthChanged(true); break;
      case 4311: BirthChanged(false); break;
      case 4341: {
        const LONG date = static_cast<LONG>(PeekJulian(4341));
        PokeJulian(4932, TJulian(AdjustJulianByModPeriods(date, PeekInt(4931), 1)));
        if (PeekJulian(4310) > 0) PokeInt(1164, NearestAge(4310));
        if (PeekJulian(4311) > 0) PokeInt(1165, NearestAge(4311));
        InsuredRefresh();
        break;
      }
      case 4931:
        PokeJulian(4932, TJulian(AdjustJulianByModPeriods(static_cast<LONG>(PeekJulian(4341)), PeekInt(4931), 1)));
        break;
      case 4313:
        if (!Advanced() && doc->iGetSecondPersLMDirectectlyModfied() == 0) PokeString(4315, PeekString(4313));
        break;
      case 4315: doc->vIncreaseSecondPersLMDirectectlyModfied(); break;
      case 4066: case 4067: case 4449:
        if (PeekInt(4449) != 2) {
          PokeInt(4448, 0);
          PokeInt(4944, 0);
          PokeInt(5035, 0);
        }
        break;
      case 4448: {
        const int type = PeekInt(4448);
        if (type == 0 || type == 1 || type == 3) PokeInt(4362, 0);
        const int age = doc->GetScenarioType() == GULDocument::kSingleLife ? doc->GetRatedUpAgeBaseInsured()
                                                                           : doc->GetJointEqualAge();
        PokeInt(4393, 85 - age);
        break;
      }
      case 4944: {
        const int type = PeekInt(4448);
        if (context.PeekInt() != 0 && (type == 0 || type == 3)) PokeInt(4448, 1);
        if (PeekInt(4362) != 0) PokeInt(4362, 0);
        break;
      }
      case 4358: case 4363:
        if (!PaidupMature()) PokeInt(4944, 0);
        break;
      case 4467:
        if (PeekInt(4467) == 3 && !PaidupMature()) PokeInt(4944, 0);
        break;
      case 4473:
        if (PeekInt(4473) == 4) PokeInt(4463, 5);
        break;
      // The frequency pair is the premium mode the engine is given: a premium typed under "Annual" is paid
      // once a year, under "Monthly" twelve times.
      case kAnnual: case kMonthly:
        if (context.PeekInt() != 0) PokeInt(kFrequency, id == kAnnual ? kFrequencyAnnual : kFrequencyMonthly);
        break;
      // The client editors' sex buttons are the life's sex code.
      case kMale1: case kFemale1: case kMale2: case kFemale2:
        if (context.PeekInt() != 0)
          PokeInt(id == kMale1 || id == kFemale1 ? kSex1 : kSex2, id == kMale1 || id == kMale2 ? kMale : kFemale);
        break;
      case 4368: case 4369: case 4370: case 4371: case 4376: case 4377: case 4378: case 4379: case 4380:
      case 4381: case 4382: case 4383: case 4389: case 4390:
        PairReaction(id);
        break;
      case 4364: case 4400: case 4401: case 4399: case 4398: AccountRowChanged(id); break;
      case 4451: FundChanged(); break;
      case 4485:
        if (PeekInt(4485) != 0) {
          PokeInt(4473, 4);
          PokeInt(4476, 0);
          PokeDouble(4438, PeekDouble(4496));
          PokeInt(4390, PeekInt(4487));
          PokeInt(4471, 2);
          PokeInt(4389, NearestAge(4310) + PeekInt(4487));
        }
        break;
      case 4487: case 4488: case 4489: case 4490: case 4491: case 4492: case 4493: case 4494: case 4495:
      case 4498:
        NeedsChanged(PeekInt(4485) != 0);
        break;
      case 5053:
        if (PeekInt(5052) == 1) PokeInt(5056, std::min(NearestAge(4310) + PeekInt(5095), 100));
        break;
      case 5099: case 5100:
        PokeInt(5056, NearestAge(4310) + PeekInt(5095));
        if (PeekInt(5098) == 0 || PeekInt(5098) == 1) {
          PokeInt(5053, 0);
          PokeInt(5054, 1);
          PokeInt(5052, 2);
          TransferAllToControls();
        }
        break;
      case 5101:
        if (PeekInt(5052) == 1) PokeInt(5056, NearestAge(4310) + PeekInt(5095));
        if (PeekInt(5098) == 2) {
          if (PeekInt(5055) == 2) PokeInt(5055, 1);
          if (PeekInt(5095) < 2) {
            PokeInt(5056, 2);
            PokeInt(5095, 2);
          }
        }
        break;
      case 5104: PaidUpAgeChanged(context, true); break;
      case 5105: PaidUpAgeChanged(context, false); break;
      case 5060: InsuredRefresh(); break;
      case 5683: PickClient(true, context); break;
      case 5684: PickClient(false, context); break;
      case 5686:
        if (PeekInt(5686) != 0 && PeekInt(6338) == 2) {
          PokeInt(5098, 1);
          PokeInt(5055, 2);
          TransferAllToControls();
        }
        break;
      case 6320: ProposalTypeChanged(); break;
      default: break;
    }
  GCommonProposalDialog::ControlChange(context);
}

void GULProposalDialog::AgeChanged(int ageId, int birthId, bool waiver) {
  const int age = PeekInt(ageId);
  if (NearestAge(birthId) != age)
    PokeJulian(birthId, TJulian(CalcBirthdayNearestAge(age, static_cast<LONG>(PeekJulian(4341)))));
  if (waiver && OutsideWaiverAges(age) && !Advanced()) {
    PokeInt(4357, 0);
    TransferAllToControls();
  }
}

void GULProposalDialog::BirthChanged(bool first) {
  const int birth = first ? 4310 : 4311;
  // An empty date of birth leaves the ages, the pairs and the waiver as they are.
  if (HWND control = GetDlgItem(birth)) {
    if (::GetWindowTextLengthA(control) == 0) return;
  } else if (PeekJulian(birth) <= 0) {
    return;
  }
  const int age = NearestAge(birth);
  PokeInt(first ? 4308 : 4309, age);
  PokeInt(first ? 1164 : 1165, age);
  if (OutsideWaiverAges(PeekInt(first ? 1164 : 1165))) PokeInt(4357, 0);
  if (Advanced()) return;
  if (first) RecalculatePairs(true);
  else if (GetULDocument()->GetScenarioType() != GULDocument::kSingleLife) RecalculatePairs(false);
}

void GULProposalDialog::PairReaction(int symbol) {
  const Pair* pair = PairOf(symbol);
  if (!pair) return;
  GULDocument* doc = GetULDocument();
  const bool single = doc->GetScenarioType() == GULDocument::kSingleLife;
  const bool payTo = pair == &kPayTo;
  const bool switched = payTo && PeekInt(1060) != 0;
  if (symbol == pair->age) {
    if (PeekInt(pair->ageOption) == 0 && !(switched && PeekInt(4088) != 0)) return;
    PokeInt(pair->duration, AgeToDuration(PeekInt(pair->age), single, single ? 0 : E()));
  } else {
    if (PeekInt(pair->durationOption) == 0 && !(switched && PeekInt(4101) != 0)) return;
    PokeInt(pair->age, DurationToAge(PeekInt(pair->duration), single, single ? 0 : E()));
    if (payTo) PokeInt(4485, 0);
  }
}

void GULProposalDialog::RecalculatePairs(bool firstLife) {
  GULDocument* doc = GetULDocument();
  const bool single = firstLife && doc->GetScenarioType() == GULDocument::kSingleLife;
  const int e = single ? 0 : firstLife ? E() : doc->GetJointExpressEqualAge();
  for (const Pair* pair : kRecalculated) {
    const bool switched = pair == &kPayTo && single && PeekInt(1060) != 0;
    if (PeekInt(pair->ageOption) != 0 || (switched && PeekInt(4088) != 0))
      PokeInt(pair->duration, AgeToDuration(PeekInt(pair->age), single, e));
    if (PeekInt(pair->durationOption) != 0 || (switched && PeekInt(4101) != 0))
      PokeInt(pair->age, DurationToAge(PeekInt(pair->duration), single, e));
  }
}

// ---- account rows

void GULProposalDialog::UpdateTotals(bool byIndex) {
  DRecSet* rows = m_pAccounts;
  if (!rows) return;
  const long at = rows->GetIndex();
  double mix = 0.0, amount = 0.0;
  if (byIndex) {
    const long count = rows->GetRecordCount();
    for (long i = 0; i < count; ++i) {
      rows->Rewind();
      if (!rows->Skip(i + 1)) break;
      mix += rows->PeekDouble(4399);
      amount += rows->PeekDouble(4398);
    }
  } else {
    for (bool more = rows->Rewind() && rows->Skip(1); more; more = rows->Skip(1)) {
      mix += rows->PeekDouble(4399);
      amount += rows->PeekDouble(4398);
    }
  }
  if (at >= 0) rows->Goto(at);
  PokeDouble(4440, mix);
  PokeDouble(4439, amount);
}

void GULProposalDialog::AccountRowChanged(int symbol) {
  DRecSet* rows = m_pAccounts;
  if (!rows || rows->GetIndex() < 0) return;
  GULDocument* doc = GetULDocument();
  switch (symbol) {
    case 4364: rows->PokeInt(4364, PeekInt(4364)); break;
    case 4400: case 4401: rows->PokeDouble(symbol, PeekDouble(symbol)); break;
    case 4399: {
      const double mix = PeekDouble(4399);
      rows->PokeDouble(4399, mix);
      rows->PokeDouble(4398, mix * PeekDouble(4436));
      break;
    }
    case 4398: {
      if (!doc->PremiumAmountSpecified()) {
        const long at = rows->GetIndex();
        rows->PokeDouble(4398, 0.0);
        rows->Flush();
        rows->Goto(at);
        UpdateTotals(false);
        return;
      }
      const double amount = PeekDouble(4398), premium = PeekDouble(4436);
      rows->PokeDouble(4398, amount);
      if (premium != 0.0) rows->PokeDouble(4399, amount / premium);
      break;
    }
    default: return;
  }
  rows->Flush();
  if (symbol == 4399) UpdateTotals(true);
  if (symbol == 4398) UpdateTotals(false);
}

void GULProposalDialog::SetFundRates(DRecSet& rows, int fund, bool) {
  if (fund == 999) {
    for (int s : {4404, 4403, 4402, 4400, 4401}) rows.PokeDouble(s, 0.0);
    return;
  }
  DMemRecSet* funds = GetULDocument()->GetFunds();
  if (!funds->Goto(fund) || !funds->Valid()) return;
  const double initial = funds->PeekDouble(36010), highest = funds->PeekDouble(36012);
  rows.PokeDouble(4404, funds->PeekDouble(36011) / 100.0);
  rows.PokeDouble(4403, initial / 100.0);
  rows.PokeDouble(4402, highest / 100.0);
  rows.PokeDouble(4400, std::min(initial, highest) / 100.0);
  rows.PokeDouble(4401, std::min(initial, highest) / 100.0);
}

void GULProposalDialog::FundChanged() {
  DRecSet* rows = m_pAccounts;
  if (!rows || rows->GetIndex() < 0) return;
  const long at = rows->GetIndex();
  const int fund = rows->PeekInt(4451);
  const int chosen = PeekInt(4451);
  rows->PokeInt(4451, chosen);
  rows->PokeInt(4452, chosen);
  rows->Flush();
  for (bool more = rows->Rewind() && rows->Skip(1); more; more = rows->Skip(1)) {
    if (rows->PeekInt(4451) != fund) continue;
    SetFundRates(*rows, fund, true);
    rows->Flush();
  }
  rows->Goto(at);
  if (m_pGrid) m_pGrid->Repaint();
}

// ---- needs, paid-up age, insureds

void GULProposalDialog::NeedsChanged(bool useTotal) {
  double capital = 0.0;
  for (int s : {4491, 4490, 4494, 4488, 4489, 4495}) capital += PeekDouble(s);
  PokeDouble(4497, capital);
  const int years = PeekInt(4487);
  PokeDouble(4496, PeekDouble(4492) * NeedsSeries(PeekDouble(4498), PeekDouble(4493), years) + capital);
  if (!useTotal) return;
  PokeDouble(4438, PeekDouble(4496));
  PokeInt(4390, years);
  PokeInt(4471, 2);
  PokeInt(4389, NearestAge(4310) + years);
}

void GULProposalDialog::InsuredRefresh() {
  GULDocument* doc = GetULDocument();
  DRecSet* indivs = doc && doc->GetUL() ? doc->GetUL()->GetIndivs() : nullptr;
  if (!indivs || indivs->GetRecordCount() <= 0) return;
  int shortest = 0, longest = 0;
  doc->LEDurCalc(shortest, longest);
  doc->MakeTDVector();
}

void GULProposalDialog::PaidUpAgeChanged(DDialogContext& context, bool age) {
  GULDocument* doc = GetULDocument();
  DRecSet* indivs = doc->GetUL() ? doc->GetUL()->GetIndivs() : nullptr;
  const bool insureds = indivs && indivs->GetRecordCount() > 0;
  if (age) {
    const int oldest = insureds ? doc->OldestInsuredAgeRated() : 0;
    if (context.PeekInt() < oldest) context.PokeInt(oldest);
    InsuredRefresh();
    const int value = context.PeekInt();
    if (PeekInt(5058) != 0) PokeInt(5105, value == 100 ? 100 : std::min(value - oldest, 100));
  } else {
    if (insureds) InsuredRefresh();
    const int value = context.PeekInt();
    if (PeekInt(5059) != 0) PokeInt(5104, value == 100 ? 100 : std::min(doc->OldestInsuredAgeRated() + value, 100));
  }
}

// ---- client pickers

void GULProposalDialog::PickClient(bool first, DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  GSession* session = doc->GetSession();
  DRecSet* clients = session ? session->GetClients() : nullptr;
  const int cls = first ? 4072 : 4071, given = first ? 4312 : 4314, last = first ? 4313 : 4315,
            sex = first ? 4020 : 4021, birth = first ? 4310 : 4311, age = first ? 4308 : 4309;
  bool found = false;
  if (clients) {
    clients->Rewind();
    const long id = context.PeekLong();
    // A client the session no longer holds changes no field.
    found = id >= 0 && clients->Goto(id) && clients->Valid();
  }
  if (found) {
    const int stored = clients->PeekInt(29005);
    if (stored == 0) {
      Say(HWindow, 29052, "Client information incomplete, Defaults will be assumed.", "");
      const int smoker = clients->PeekInt(29004);
      if (smoker == 1) PokeDouble(cls, 5);
      else if (smoker == 2) PokeDouble(cls, 7);
    } else {
      PokeDouble(cls, stored);
    }
    PokeString(given, clients->PeekString(29001));
    PokeString(last, clients->PeekString(29002));
    PokeInt(sex, clients->PeekInt(29003));
    PokeJulian(birth, clients->PeekJulian(29006));
  }
  PokeInt(age, NearestAge(birth));
  ClearSaveClient();
  if (!first) return;
  if (found && clients->PeekInt(30145) > 0) {
    UseClientFund(clients);
    session->LoadInvestorProfileFromClient(doc->GetUL()->GetInvest(), clients);
  } else {
    UseProducerFund();
    doc->GetUL()->GetInvest()->PokeInt(30178, 0);
  }
}

// ---- proposal type

void GULProposalDialog::ProposalTypeChanged() {
  if (Advanced()) return;
  GULDocument* doc = GetULDocument();
  const int type = PeekInt(6320);
  doc->SetLivesKind(type);
  const int product = type == 1 ? 21 : type == 2 ? 23 : 22;
  PokeInt(4470, product);
  PokeInt(1177, type == 1 ? 1 : 0);
  PokeInt(1174, type == 2 ? 1 : 0);
  PokeInt(1178, type != 1 && type != 2 ? 1 : 0);
}
