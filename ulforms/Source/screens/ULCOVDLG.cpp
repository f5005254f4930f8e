// The base of the universal-life coverage dialogs: the base coverage's display patterns, the rules that keep
// the coverage fields consistent when one changes, the sum-insured adjustments button and the OK handler that
// stores the proposal's clients in the session.
#include <algorithm>
#include <cmath>

#include "DControls.h"
#include "DDialogContext.h"
#include "DRecSet.h"
#include "Dates.h"
#include "GULCoverage.h"
#include "GULGrids.h"
#include "ULDOCUM.h"
#include "ULOwner.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"

namespace {

enum {
  symEntryMode = 4336, symProductCode = 4470, symSwitchBy = 4477, symSwitchAge = 4392, symSwitchDuration = 4393,
  symCoiType = 4448, symSwitchLevel = 4362, symShelter = 4356, symSumOption = 4476, symDeathOption = 4449,
  symSum = 4438, symSumChanged = 4485, symPaidUp = 4944, symPaidUpDuration = 4945, symMultiple = 5035,
  symMultipleOf = 5050, symNoDecBy = 5052, symNoDecByAge = 5053, symNoDecByDuration = 5054, symNoDecAge = 5056,
  symNoDecDuration = 5095, symShelterOption = 5098, symIncreases1 = 5099, symIncreases2 = 5100,
  symDecreasesOnly = 5101, symDecreaseOption = 5055, symStatistical = 5060, symGoalType = 4463,
  symSumOptionPage = 6352, symBirth = 4310, symEffective = 4341, symSaveClient = 29047, symAdjustments = 4019
};

constexpr int kMaxSwitchAge = GULDocument::m_ciMAXSWITCH_AGE;

}  // namespace

DEFINE_RESPONSE_TABLE1(GULCoverageDialog, GULBaseDialog)
  EV_COMMAND(IDOK, CmOk),
END_RESPONSE_TABLE;

GULCoverageDialog::GULCoverageDialog(GULView* view, const char* resourceName) : GULBaseDialog(view, resourceName) {}

GULCoverageDialog::GULCoverageDialog(GULDocument* document, DDialog* parent, const char* resourceName)
    : GULBaseDialog(document, parent, resourceName) {}

GULCoverageDialog::~GULCoverageDialog() = default;

long GULCoverageDialog::Pattern(int symbol) {
  switch (symbol) {
    case 4384: case 4390: case 4392: case 4393: case 5096: case 5103: return 0x30000;
    case 4385: return 0x10000;
    case 4438: case 4502: case 5097: return 0x80001;
    default: return 0;
  }
}

int GULCoverageDialog::JointSwitchAge(int duration, int jointAge) {
  if (duration <= 1) return jointAge + 1;
  return jointAge + duration < kMaxSwitchAge ? jointAge + duration - 1 : kMaxSwitchAge - 1;
}

int GULCoverageDialog::JointSwitchDuration(int age, int jointAge) {
  const int d = age >= kMaxSwitchAge - 1 ? kMaxSwitchAge - jointAge : age - jointAge + 1;
  return std::max(d, 2);
}

int GULCoverageDialog::SmokerOfClass(int riskClass) {
  if (riskClass >= 3 && riskClass <= 5) return 1;
  if (riskClass == 6 || riskClass == 7) return 2;
  return 0;
}

std::string GULCoverageDialog::Text(int id) const { return GULValidator::MessageText(GetULDocument(), id); }

int GULCoverageDialog::Language() const {
  GULDocument* doc = GetULDocument();
  GSession* s = doc ? doc->GetSession() : nullptr;
  return s ? s->GetLanguage() : 0;
}

TWindow* GULCoverageDialog::MakeControl(DDialogContext& context) {
  if (!context.Valid()) return nullptr;
  if (TWindow* made = MakeTemplateControl(context)) return made;
  char cls[32] = {};
  HWND window = context.GetControlWindow();
  const std::string kind = window && ::GetClassNameA(window, cls, sizeof cls) > 0 ? cls : "";
  // A label whose id is a data field keeps the template's text (its availability still reaches it).
  if (kind == "Static") return new DStatic(context);
  if (kind == "Button" && context.GetCode() != 113) {
    const LONG style = ::GetWindowLongA(window, GWL_STYLE) & 0x0F;
    if (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON) return new DPushButton(context);
  }
  return DDialog::MakeControl(context);
}

void GULCoverageDialog::SetupControl(DDialogContext& context) {
  DDialog::SetupControl(context);
  if (const long pattern = Pattern(context.GetId())) context.SetPattern(pattern);
}

bool GULCoverageDialog::ValidateAll() { return DDialog::ValidateAll(); }

int GULCoverageDialog::AvailabilityTest(DDialogContext& context) { return DDialog::AvailabilityTest(context); }

int GULCoverageDialog::ExpressAge() {
  GULDocument* doc = GetULDocument();
  if (!doc) return 0;
  return PeekInt(symEntryMode) != 3 ? doc->GetJointExpressEqualAge() : doc->GetJointEqualAge();
}

bool GULCoverageDialog::HasParticipants() { return m_pIndivs && m_pIndivs->GetRecordCount() > 0; }

void GULCoverageDialog::RecalcLifeExpectancy() {
  GULDocument* doc = GetULDocument();
  if (!doc || !HasParticipants()) return;
  int shortest = 0, longest = 0;
  doc->LEDurCalc(shortest, longest);
  doc->MakeTDVector();
}

void GULCoverageDialog::ChangeOf(int symbol) {
  if (DDialogContext* c = GetContext(symbol)) {
    DDialogContext copy = *c;
    ControlChange(copy);
  }
}

void GULCoverageDialog::ControlChange(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  const int id = context.GetId();
  if (doc) {
    const bool single = doc->GetScenarioType() == GULDocument::kSingleLife;
    switch (id) {
      case symSwitchDuration:
        if (PeekInt(symSwitchBy) != 2) break;
        if (single)
          PokeInt(symSwitchAge, doc->GetSingleAgeFromDurationEx(PeekInt(symSwitchDuration), doc->GetRatedUpAgeBaseInsured()));
        else
          PokeInt(symSwitchAge, JointSwitchAge(PeekInt(symSwitchDuration), ExpressAge()));
        break;
      case symSwitchAge:
        if (PeekInt(symSwitchBy) != 1) break;
        if (single)
          PokeInt(symSwitchDuration, doc->GetDurationFromSingleAgeEx(PeekInt(symSwitchAge), doc->GetRatedUpAgeBaseInsured()));
        else
          PokeInt(symSwitchDuration, JointSwitchDuration(PeekInt(symSwitchAge), ExpressAge()));
        break;
      case symShelter:
        if (PeekInt(symShelter) == 0) break;
        RecalcLifeExpectancy();
        if (PeekInt(symSumOption) == 2) {
          ::MessageBoxA(HWindow, Text(5535).c_str(), "Error", MB_OK);
          PokeInt(symShelter, 0);
        }
        break;
      case symSum:
        PokeInt(symSumChanged, 0);
        doc->InvalidADBAmt();
        break;
      case symDeathOption:
        if (PeekInt(symDeathOption) == 2) break;
        PokeInt(symCoiType, 0);
        PokeInt(symPaidUp, 0);
        PokeInt(symMultiple, 0);
        break;
      case symSumOption:
        if (PeekInt(symSumOption) == 2 && !PaidupMature()) PokeInt(symPaidUp, 0);
        PokeInt(symSumOptionPage, PeekInt(symSumOption));
        if (doc->isSingleDeposit()) PokeInt(symGoalType, PeekInt(symSumOptionPage) == 2 ? 7 : 5);
        PokeInt(symSumChanged, 0);
        doc->InvalidADBAmt();
        break;
      case symPaidUp:
        if (PeekInt(symPaidUp) == 0) break;
        PokeInt(symPaidUpDuration, 100);
        PokeInt(symCoiType, 1);
        PokeInt(symSwitchLevel, 0);
        PokeInt(symShelter, 0);
        PokeInt(symMultiple, 0);
        break;
      case symMultiple:
        if (PeekInt(symMultiple) != 0) {
          PokeInt(symNoDecByAge, 0);
          PokeInt(symNoDecByDuration, 1);
          PokeInt(symNoDecBy, 2);
          TransferAllToControls();
          for (int s : {4471, 4468, 4469, 4455, 4456, 4457, 4458}) PokeInt(s, 2);
        }
        RecalcLifeExpectancy();
        doc->UpdateRiders();
        break;
      case symMultipleOf:
        doc->UpdateRiders();
        break;
      case symNoDecByAge:
        if (PeekInt(symNoDecBy) == 1)
          PokeInt(symNoDecAge, std::min(100, CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(symBirth)),
                                                                    static_cast<LONG>(PeekJulian(symEffective))) +
                                                 PeekInt(symNoDecDuration)));
        break;
      case symNoDecAge: {
        const int v = PeekInt(symNoDecAge);
        if (v == 100) {
          PokeInt(symNoDecDuration, 100);
        } else {
          const int d = v - doc->getBaseInsuredAge();
          PokeInt(symNoDecDuration, d > 100 ? 100 : std::max(d, 2));
        }
        break;
      }
      case symNoDecDuration: {
        const int v = PeekInt(symNoDecDuration);
        PokeInt(symNoDecAge, v == 100 ? 100 : std::min(100, doc->getBaseInsuredAge() + v));
        break;
      }
      case symStatistical:
        RecalcLifeExpectancy();
        break;
      case symIncreases1:
      case symIncreases2:
        if (PeekInt(symNoDecDuration) < 2) {
          PokeInt(symNoDecAge, doc->getBaseInsuredAge() + 2);
          PokeInt(symNoDecDuration, 2);
        }
        if (PeekInt(symShelterOption) == 0 || PeekInt(symShelterOption) == 1) {
          PokeInt(symNoDecByAge, 0);
          PokeInt(symNoDecByDuration, 1);
          PokeInt(symNoDecBy, 2);
          TransferAllToControls();
        }
        break;
      case symDecreasesOnly:
        if (PeekInt(symNoDecBy) == 1)
          PokeInt(symNoDecAge, CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(symBirth)),
                                                      static_cast<LONG>(PeekJulian(symEffective))) +
                                   PeekInt(symNoDecDuration));
        if (PeekInt(symShelterOption) == 2) {
          if (PeekInt(symDecreaseOption) == 2) PokeInt(symDecreaseOption, 1);
          if (PeekInt(symNoDecDuration) < 2) {
            PokeInt(symNoDecAge, doc->getBaseInsuredAge() + 2);
            PokeInt(symNoDecDuration, 2);
          }
        }
        break;
      default:
        break;
    }
  }
  DDialog::ControlChange(context);
}

bool GULCoverageDialog::BnClicked(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  if (context.GetId() != symAdjustments || !doc) return false;
  {
    ULGridRecord record(doc);
    GSumInsuredGrid grid(doc, this);
    {
      ulowner::Disabled behind(this);
      grid.Execute();
      grid.Destroy();
    }
    if (GetContext(symShelter)) ChangeOf(symShelter);
  }
  return false;
}

bool GULCoverageDialog::CanClose() {
  if (GULDocument* doc = GetULDocument()) doc->MakeTDVector();
  return DDialog::CanClose();
}

bool GULCoverageDialog::PaidupMature() {
  if (PeekInt(symPaidUp) == 0 || PeekInt(symEntryMode) == 2 || PeekInt(symProductCode) == 21) return true;
  GULDocument* doc = GetULDocument();
  return doc && PeekInt(symPaidUpDuration) >= 100 - doc->GetJointEqualAge();
}

long GULCoverageDialog::StoreClient(int last, int first, int sex, int birth, int riskClass, int existsMessage) {
  GULDocument* doc = GetULDocument();
  GSession* s = doc ? doc->GetSession() : nullptr;
  DRecSet* clients = s ? s->GetClients() : nullptr;
  if (!clients) return -1;
  const std::string lastName = PeekString(last), firstName = PeekString(first);
  const LONG born = static_cast<LONG>(PeekJulian(birth));
  if (s->DoesClientExist(lastName.c_str(), firstName.c_str(), PeekInt(sex), born) >= 0) {
    ::MessageBoxA(HWindow, Text(existsMessage).c_str(), "", MB_OK);
    return -1;
  }
  // The express classes are kept as numbers with decimals; the client keeps the class and its smoker status.
  const int cls = static_cast<int>(std::lround(PeekDouble(riskClass)));
  clients->Append();
  clients->PokeString(29001, firstName.c_str());
  clients->PokeString(29002, lastName.c_str());
  clients->PokeInt(29003, PeekInt(sex));
  clients->PokeInt(29004, SmokerOfClass(cls));
  clients->PokeInt(29005, cls);
  clients->PokeJulian(29006, TJulian(born));
  clients->Flush();
  return clients->GetIndex();
}

void GULCoverageDialog::CmOk() {
  GULDocument* doc = GetULDocument();
  // The installation's setting, or the document's copy of it where the setting is not reachable.
  if (doc && (PeekInt(symSaveClient) != 0 || doc->SaveClientOnExit())) {
    const long primary = StoreClient(4313, 4312, 4020, 4310, 4072, 29044);
    const long joint = PeekInt(symProductCode) != 21 ? StoreClient(4315, 4314, 4021, 4311, 4071, 29048) : -1;
    if (GSession* s = doc->GetSession()) s->AddClientsToGroup(primary, joint);
  }
  TPropertyPage::CmOk();
}
