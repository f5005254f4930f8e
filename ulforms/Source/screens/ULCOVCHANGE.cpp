// The advanced coverage page's reactions to a changed control: the dependent fields of each section (the coverage
// rules of GULCoverageEditor over the page's controls), the participant's riders stored and the list rebuilt,
// the type, product, section, COI type, death benefit option, switch and concept changes, under the guard that
// logs what a reaction throws; then the once-per-run CI warning.
#include <cmath>
#include <exception>
#include <string>
#include <unordered_map>

#include "ClipBuffer.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DLocale.h"
#include "GULCoverage.h"
#include "GULValidator.h"
#include "Log.h"
#include "ULCoverageFields.h"
#include "ULDOCUM.h"
#include "base/Dates.h"
#include "owl/win/winuser.h"
#include "sharedforms/CProductValidation.h"
#include "sharedforms/GSession.h"

bool GULCoverageDialogEx::s_bCIWarning = true;

namespace {

const char* const kCIWarningEnglish =
    "Guardona CI riders can be added to an inforce CI policy but not to life insurance unless the policy has existing "
    "CI rider/s. In addition, please contact our Head Office first for conversions of critical illness insurance.";
const char* const kCIWarningFrench =
    "L\x92" "assurance maladies graves Guardona peut \xEAtre ajout\xE9" "e en tant qu\x92" "avenant \xE0 une police "
    "d\x92" "assurance maladies graves en vigueur mais pas \xE0 une police d\x92" "assurance vie, \xE0 moins que la "
    "police ait d\xE9j\xE0 un (des) avenant(s) d\x92" "assurance maladies graves en vigueur. De plus, contactez le "
    "si\xE8ge social au pr\xE9" "alable pour les transformations d\x92" "assurances maladies graves.";

void CopyRecord(DDataManager* from, DDataManager* to) {
  DBlobClipBuffer image(1, 1);
  if (!from->PutInClipBuffer(image)) return;
  image.Reset();
  to->GetFromClipBuffer(image);
}

}  // namespace

struct ULCoverageChanges {
  using P = GULCoverageDialogEx;
  using Reaction = void (*)(P&, DDialogContext&, int productType);

  static GULDocument& Doc(P& p) { return *p.GetULDocument(); }
  static bool Raised(P& p, int waiver) {
    ULCoverageFields fields(p, Doc(p));
    return GULCoverageEditor(fields).RaiseWaiver(waiver);
  }
  // The page's field rule of the symbol, over the page's fields.
  static void Rule(P& p, int symbol) {
    ULCoverageFields fields(p, Doc(p));
    GULCoverageEditor(fields).PageChange(symbol);
  }
  static bool Single(P& p) { return Doc(p).GetScenarioType() == GULDocument::kSingleLife; }

  // ---- named steps
  static void StoreRiders(P& p, int section) {
    if (P::s_bSetupInProgress) return;
    p.saveRiderInfo(section);
    if (section == 3) p.saveCIRiderJointInfo();
    if (p.m_pIndiv) p.sincIndiv(static_cast<int>(p.m_pIndiv->GetId()));
  }
  static void StoreCoverage(P& p) { p.saveCoverageInfo(p.PeekInt(6323)); }
  static void Retest(P& p, int section) { p.TestAvailability(section); }
  static void Base(P& p, DDialogContext& c) { p.GULCoverageDialog::ControlChange(c); }
  static void Press(P& p, int symbol) {
    DContext bound(p.GetDocument(), symbol);
    DDialogContext made(&p, p.HWindow ? ::GetDlgItem(p.HWindow, symbol) : nullptr, bound, 0);
    p.BnClicked(made);
  }
  static void ParticipantReload(P& p) {
    if (!p.m_pIndivs || !p.m_pIndiv) return;
    const long id = p.PeekLong(6324);
    p.m_pIndivs->Rewind();
    if (!p.m_pIndivs->Goto(id) || !p.m_pIndivs->Valid()) return;
    CopyRecord(p.m_pIndivs, p.m_pIndiv);
    p.m_pIndiv->AssignId(p.m_pIndivs->GetIndex());
    p.TransferAllToControls();
    p.m_pIndivs->Rewind();
    p.m_pIndivs->Goto(p.m_pIndiv->GetId());
  }
  static void MoveSection(P& p) {
    p.m_iPreviousSection = p.m_iCurrentSection;
    p.m_iCurrentSection = p.PeekInt(6323);
  }
  static void ShowCIText(P& p) {
    const bool french = p.Language() != 0;
    p.MessageBox(french ? kCIWarningFrench : kCIWarningEnglish, french ? "Avertissement" : "Warning", 0);
  }
  // A, the rated issue age of the multiple coverage.
  static int MultipleAge(P& p) {
    if (!p.m_pIndiv) return 0;
    const int age = CalcAgeNearestBirthday(static_cast<LONG>(p.m_pIndiv->PeekJulian(4159)),
                                           static_cast<LONG>(p.PeekJulian(4341)));
    return age + static_cast<int>(std::trunc(p.getRatedAge(p.PeekInt(5036))));
  }

  // ---- the named changes
  static void TypeChange(P& p, DDialogContext&, int productType) {
    GULDocument& d = Doc(p);
    const int t = p.PeekInt(6320);
    d.SetLivesKind(t);
    const int code = t == 1 ? 21 : t == 2 ? 23 : 22;
    p.PokeInt(4470, code);
    p.PokeInt(4944, t == 3 ? d.Preference(1718) : 0);
    p.TransferToControl(4470);
    std::string title = p.Text(productType == 15 ? 5830 : 5825) + " " + p.PeekString(4470) + " " + p.Text(5826) +
                        " [" + GetDLocale()->JulianToString(static_cast<LONG>(p.PeekJulian(4394)), nullptr) + "]";
    if (HWND active = TWindow::GetActiveWindow()) ::SetWindowTextA(active, title.c_str());
    p.PokeInt(4470, code);
    p.deleteBaseCoverage();
    p.setDefaultBaseInsured();
    p.PokeInt(4393, 2);
    if (Single(p)) {
      p.PokeInt(4392, d.GetSingleAgeFromDurationEx(d.PeekInt(4393), d.GetRatedUpAgeBaseInsured()));
    } else {
      p.PokeInt(4392, GULCoverageDialog::JointSwitchAge(d.PeekInt(4393), d.GetJointEqualAge()));
    }
    p.refreshList();
    if (p.PeekInt(6338) == 1) p.PokeInt(6323, 7);
    if (p.PeekInt(6338) == 2) p.PokeInt(6323, 8);
    MoveSection(p);
    p.HideTestAll();
  }

  static void ProductChange(P& p, DDialogContext& c, int) {
    GULDocument& d = Doc(p);
    const int choice = p.PeekInt(6338);
    const std::string name = p.PeekString(6338);
    bool accepted = false;
    if (d.getNbrAdultInsured() > 5 || d.getNbrChildInsured() > 4) {
      const std::string text = GULValidator::Format(p.Text(6510), {GULValidator::Arg(name.c_str())});
      p.MessageBox(text.c_str(), p.Text(1250).c_str(), 0);
    } else if (d.BaseInsuredHasBeenEstablished()) {
      const int age = d.GetAgeBaseInsured();
      accepted = (age < 18 && choice == 6) ||
                 CProductValidation::valideProductMsg(&p, p.Language(), choice, name.c_str(), d.PeekInt(4193), age);
    } else {
      accepted = p.IsAnyPartMatchProductCriteria();
    }
    if (!accepted) {
      if (const int back = GULCoverageEditor::ChoiceOfType(p.PeekInt(1197))) p.PokeInt(6338, back);
      Base(p, c);
      return;
    }
    const int type = GULCoverageEditor::TypeOfChoice(choice);
    p.PokeInt(1197, type);
    p.deleteRiderAndBenefit(choice);
    if (type == 16) ShowCIText(p);
    if (choice == 1) {
      p.PokeLong(1273, 1);
      p.PokeInt(6323, 7);
      p.PokeInt(5686, 0);
      if (p.PeekInt(4473) == 9) p.PokeInt(4473, 2);
    } else if (choice == 2) {
      p.PokeLong(1273, 284);
      p.PokeInt(6323, 8);
      p.PokeInt(4467, 0);
      p.PokeInt(36109, 3);
      p.deleteAllOtherCoverage();
    } else {
      // Another product line takes the proposal over: the desktop answers 3706.
      GSession* session = d.GetSession();
      TWindow* main = session && session->GetSessionInfo() ? session->GetSessionInfo()->m_pMainWindow : nullptr;
      if (main && main->HWindow) {
        TWindow* parent = p.GetParentO();
        ::PostMessageA(main->HWindow, 3706, reinterpret_cast<WPARAM>(parent ? parent->HWindow : nullptr), type);
      }
    }
    if (!d.BaseInsuredHasBeenEstablished()) p.PokeDouble(4438, CProductValidation::getDefaultSumInsured(choice));
    MoveSection(p);
    p.HideTestAll();
    p.refreshTitle();
    p.refreshList();
    Base(p, c);
  }

  static void SectionChange(P& p, DDialogContext& c, int) {
    const int v = p.PeekInt(6323);
    if (p.m_iCurrentSection == 7 || p.m_iCurrentSection == 8) {
      if (p.ValidateSection(p.m_iCurrentSection)) {
        p.m_iPreviousSection = p.m_iCurrentSection;
        p.m_iCurrentSection = v;
      } else {
        p.PokeInt(6323, p.m_iCurrentSection);
      }
    } else {
      p.m_iPreviousSection = p.m_iCurrentSection;
      p.m_iCurrentSection = v;
    }
    p.HideTestAll();
    p.TransferAllToControls();
    Base(p, c);
  }

  static void CoiTypeChange(P& p, DDialogContext& c, int) {
    Rule(p, 4448);
    p.TransferToControl(4393);
    if (Single(p)) {
      const int choice = p.PeekInt(6338);
      if (choice == 1 || choice == 2) Retest(p, 7);
    } else {
      StoreCoverage(p);
    }
    p.refreshList();
    Base(p, c);
  }

  static void DeathBenefitChange(P& p, DDialogContext& c, int) {
    Rule(p, 4449);
    if (p.PeekInt(4449) == 1) p.mapFrom();
    Base(p, c);
  }

  static void SwitchConversion(P& p, DDialogContext& c, int) {
    Rule(p, 4477);
    Base(p, c);
  }

  static void ConceptChange(P& p, DDialogContext& c, int) {
    GULDocument& d = Doc(p);
    switch (p.PeekInt(6671)) {
      case 0: case 3:
        p.PokeLong(1273, 1);
        d.DefaultIllustConcept_RegIllust();
        break;
      case 1: case 2:
        if (p.PeekInt(6671) == 1) d.DefaultIllustConcept_FundMaximizer();
        else d.DefaultIllustConcept_QuickPay();
        p.PokeLong(1273, 1);
        Press(p, 6670);
        break;
      case 4: case 5:
        if (p.PeekInt(6671) == 4) d.DefaultInvestmentLoanProgram_SingleDeposit();
        else d.DefaultInvestmentLoanProgram_QuickDeposit();
        Press(p, 6670);
        d.GetReports(p.PeekInt(1197));
        d.UpdateRiders();
        p.refreshList();
        p.TransferAllToControls();
        break;
      default: break;
    }
    Base(p, c);
  }

  // ---- the tables of reactions, by symbol
  static const std::unordered_map<int, Reaction>& Table() {
    static const std::unordered_map<int, Reaction> t = [] {
      std::unordered_map<int, Reaction> m = {
          // Header.
          {6320, TypeChange},
          {6338, ProductChange},
          {6323, SectionChange},
          {6671, ConceptChange},
          {6322, [](P& p, DDialogContext&, int) {
             Rule(p, 6322);
             p.refreshList();
           }},
          {6324, [](P& p, DDialogContext&, int) {
             ParticipantReload(p);
             p.mapFrom();
             p.sincIndiv();
             Retest(p, p.PeekInt(6323));
           }},
          {5035, [](P& p, DDialogContext&, int) {
             const int v = p.PeekInt(5035);
             if (v != 0) p.PokeInt(4944, 0);
             if (DCheckBox* box = p.CheckBoxOf(5035))
               if (box->HWindow) ::SetWindowTextA(box->HWindow, p.Text(v == 1 ? 6508 : 6509).c_str());
             Doc(p).UpdateRiders();
             ParticipantReload(p);
             p.mapFrom();
             p.sincIndiv();
             p.HideTestAll();
             p.refreshList();
           }},
          {6540, [](P& p, DDialogContext& c, int) {
             p.refreshTitle();
             p.refreshList();
             Base(p, c);
           }},
          // Base coverage.
          {4438, [](P& p, DDialogContext& c, int) {
             Base(p, c);
             if (!Single(p)) StoreCoverage(p);
             p.refreshList();
           }},
          {4448, CoiTypeChange},
          {4449, DeathBenefitChange},
          {4477, SwitchConversion},
          {4361, [](P& p, DDialogContext&, int) {
             if (p.PeekInt(4361) != 0) Press(p, 4019);
             p.HideTestAll();
           }},
          {6343, [](P& p, DDialogContext&, int) {
             p.TransferAllFromControls();
             Doc(p).SetupShelterElevraOptions();
             p.TransferAllToControls();
             Retest(p, p.PeekInt(6323));
           }},
          {6345, [](P& p, DDialogContext&, int) { Rule(p, 6345); }},
          {6352, [](P& p, DDialogContext& c, int) {
             Rule(p, 6352);
             Base(p, c);
           }},
          {6357, [](P& p, DDialogContext&, int) {
             Rule(p, 6357);
             Retest(p, p.PeekInt(6323));
           }},
          {5686, [](P& p, DDialogContext&, int) {
             Rule(p, 5686);
             p.HideTestAll();
           }},
          // Multiple coverage.
          {5050, [](P& p, DDialogContext&, int) {
             Retest(p, 1);
             if (p.PeekInt(5050) != 0 && !(p.PeekDouble(5045) > 0.0)) p.PokeDouble(5045, 100000.0);
             p.saveCoverageInfo(1);
             p.refreshList();
             Retest(p, 1);
           }},
          {5045, [](P& p, DDialogContext&, int) {
             p.saveCoverageInfo(1);
             p.refreshList();
           }},
          {5044, [](P& p, DDialogContext& c, int) {
             if (p.PeekInt(6354) != 2) return;
             p.PokeInt(5089, Doc(p).GetSingleAgeFromDurationEx(p.PeekInt(5044), MultipleAge(p)));
             Base(p, c);
             p.saveCoverageInfo(1);
           }},
          {5089, [](P& p, DDialogContext& c, int) {
             if (p.PeekInt(6354) != 1) return;
             p.PokeInt(5044, Doc(p).GetDurationFromSingleAgeEx(p.PeekInt(5089), MultipleAge(p)));
             Base(p, c);
             p.saveCoverageInfo(1);
           }},
          {6353, [](P& p, DDialogContext&, int) {
             Rule(p, 6353);
             p.saveMultCoverageInfo();
             p.refreshList();
             Retest(p, 1);
           }},
          {6354, [](P& p, DDialogContext&, int) {
             Rule(p, 6354);
             p.saveMultCoverageInfo();
             p.refreshList();
             Retest(p, 1);
           }},
          // Term riders.
          {4140, [](P& p, DDialogContext&, int) {
             Rule(p, 4140);
             Retest(p, 2);
             StoreRiders(p, 2);
             p.refreshList();
           }},
          {4141, [](P& p, DDialogContext&, int) {
             Rule(p, 4141);
             Retest(p, 2);
             StoreRiders(p, 2);
             p.refreshList();
           }},
          // Child riders.
          {4120, [](P& p, DDialogContext&, int) {
             Retest(p, 4);
             StoreRiders(p, 4);
             p.refreshList();
           }},
          {6106, [](P& p, DDialogContext&, int) {
             p.resetROPControl(6106);
             Retest(p, 4);
             StoreRiders(p, 4);
             p.refreshList();
           }},
          {6107, [](P& p, DDialogContext&, int) {
             Retest(p, 4);
             StoreRiders(p, 4);
             p.refreshList();
           }},
          {6763, [](P& p, DDialogContext&, int) {
             Rule(p, 6763);
             StoreCoverage(p);
           }},
          // Other benefits.
          {5773, [](P& p, DDialogContext&, int) {
             if (Raised(p, 5773)) p.TransferToControl(5774);
             Retest(p, 6);
             StoreRiders(p, 6);
             p.refreshList();
           }},
          {5776, [](P& p, DDialogContext&, int) {
             if (Raised(p, 5776)) p.TransferToControl(5777);
             Retest(p, 6);
             StoreRiders(p, 6);
             p.refreshList();
           }},
          // CI riders.
          {6000, [](P& p, DDialogContext&, int) {
             Rule(p, 6000);
             p.resetROPControl(6000);
             p.ValidateMultipleCI(6000);
             Retest(p, 3);
             StoreRiders(p, 3);
             p.refreshList();
           }},
          {5835, [](P& p, DDialogContext&, int) {
             Rule(p, 5835);
             p.resetROPControl(5835);
             p.ValidateMultipleCI(5835);
             Retest(p, 3);
             StoreRiders(p, 3);
             p.refreshList();
           }},
          {6700, [](P& p, DDialogContext& c, int) {
             p.resetROPControl(6700);
             Base(p, c);
             if (p.PeekInt(6700) != 0) {
               Press(p, 6701);
             } else {
               StoreCoverage(p);
               p.refreshList();
             }
           }},
      };
      auto list = [](P& p, DDialogContext&, int) { p.refreshList(); };
      for (int s : {4039, 4040}) m[s] = list;
      auto childUnits = [](P& p, DDialogContext&, int) {
        Rule(p, 4149);
        StoreRiders(p, 4);
        p.refreshList();
      };
      for (int s : {4149, 4199}) m[s] = childUnits;
      auto termShown = [](P& p, DDialogContext& c, int) {
        StoreRiders(p, 2);
        p.TransferToControl(c.GetId());
      };
      for (int s : {4157, 4158}) m[s] = termShown;
      auto termAmount = [](P& p, DDialogContext&, int) {
        StoreRiders(p, 2);
        p.refreshList();
      };
      for (int s : {4181, 4182}) m[s] = termAmount;
      auto benefit = [](P& p, DDialogContext&, int) {
        Retest(p, 6);
        StoreRiders(p, 6);
        p.refreshList();
      };
      for (int s : {4115, 4123, 5769, 5770, 5774, 5777}) m[s] = benefit;
      auto benefitAmount = [](P& p, DDialogContext&, int) {
        StoreRiders(p, 6);
        p.refreshList();
      };
      for (int s : {4160, 4167}) m[s] = benefitAmount;
      auto ciRider = [](P& p, DDialogContext& c, int) {
        p.resetROPControl(c.GetId());
        p.ValidateMultipleCI(c.GetId());
        Retest(p, 3);
        StoreRiders(p, 3);
        p.refreshList();
      };
      for (int s : {6004, 6007, 6658, 5837, 5841, 6651}) m[s] = ciRider;
      auto ciAmount = [](P& p, DDialogContext& c, int) {
        p.ValidateMultipleCI(c.GetId());
        StoreRiders(p, 3);
        p.refreshList();
      };
      for (int s : {6001, 6005, 6008, 6659, 5836, 5838, 5842, 6647}) m[s] = ciAmount;
      auto ciDuration = [](P& p, DDialogContext& c, int) {
        StoreRiders(p, 3);
        p.TransferToControl(c.GetId());
      };
      for (int s : {6003, 5904}) m[s] = ciDuration;
      auto joint = [](P& p, DDialogContext&, int) {
        p.ValidateCIJoint();
        StoreRiders(p, 3);
        Retest(p, 3);
        p.refreshList();
      };
      for (int s : {6704, 6706, 6708}) m[s] = joint;
      auto rop = [](P& p, DDialogContext& c, int) {
        Rule(p, c.GetId());
        StoreCoverage(p);
      };
      for (int s = 6751; s <= 6758; ++s) m[s] = rop;
      return m;
    }();
    return t;
  }
};

void GULCoverageDialogEx::ControlChange(DDialogContext& context) {
  try {
    const int productType = PeekInt(1197);
    const auto& table = ULCoverageChanges::Table();
    const auto it = table.find(context.GetId());
    if (it == table.end()) GULCoverageDialog::ControlChange(context);
    else it->second(*this, context, productType);
  } catch (const std::exception& e) {
    CLog::PrintHeader("UlCoveragedgEx", __LINE__);
    CLog::Printf("Caught exception (%s)\n", e.what());
    throw;
  } catch (const char* text) {
    CLog::PrintHeader("UlCoveragedgEx", __LINE__);
    CLog::Printf("Caught exception (%s)\n", text ? text : "");
    throw;
  } catch (...) {
    CLog::PrintHeader("UlCoveragedgEx", __LINE__);
    CLog::Printf("Caught unknown exception\n");
    throw;
  }
  if (PeekInt(6323) == 3 && s_bCIWarning) {
    s_bCIWarning = false;
    ULCoverageChanges::ShowCIText(*this);
  }
}
