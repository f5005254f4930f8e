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
#include "ulsym.h"
#include "allsym.h"

// Turns a change of one control into the follow-up work it calls for on the coverage page.
// ControlChange looks the changed symbol up in a table of functions, and a symbol without an entry
// goes to the base dialog's handling. A typical reaction applies the field rules through a
// GULCoverageEditor laid over the page, tests a section's availability again, stores the
// participant's data and then rebuilds the list, which reads the stored records. The reactions
// hold no data of their own and work on the page they are given. The static flag here is shared by
// all instances of the page, so the automatic CI warning appears once per run.
bool GULCoverageDialogEx::s_bCIWarning = true;

namespace {

const char* const kCIWarningEnglish =
    "Guardona CI riders can be added to an inforce CI policy but not to life insurance unless the policy has existing "
    "CI rider/s. In addition, please contact our Head Office first for conversions of critical illness insurance.";
// The literals are cut right after some escapes because a hex escape swallows every hex digit that
// follows it. In "ajout\xE9" "e" the letter e would otherwise be read as part of the escape; where
// a space or a letter past f follows, no cut is needed.
const char* const kCIWarningFrench =
    "L\x92" "assurance maladies graves Guardona peut \xEAtre ajout\xE9" "e en tant qu\x92" "avenant \xE0 une police "
    "d\x92" "assurance maladies graves en vigueur mais pas \xE0 une police d\x92" "assurance vie, \xE0 moins que la "
    "police ait d\xE9j\xE0 un (des) avenant(s) d\x92" "assurance maladies graves en vigueur. De plus, contactez le "
    "si\xE8ge social au pr\xE9" "alable pour les transformations d\x92" "assurances maladies graves.";

}  // namespace

// Static functions that take the page as their first argument, so that they can stand in the table
// as plain function pointers. Nothing but the table itself outlives a call.
struct ULCoverageChanges {
  using P = GULCoverageDialogEx;
  using Reaction = void (*)(P&, DDialogContext&, int productType);

  // Precondition for the reactions that use it: the page has a document, since the pointer is
  // dereferenced at once.
  static GULDocument& Doc(P& p) { return *p.GetULDocument(); }
  // Passes on the editor's answer; the waiver reactions redraw the matching amount control only
  // when it is true.
  static bool Raised(P& p, int waiver) {
    ULCoverageFields fields(p, Doc(p));
    return GULCoverageEditor(fields).RaiseWaiver(waiver);
  }
  // The page's field rule of the symbol, over the page's fields.
  static void Rule(P& p, int symbol) {
    // The field adapter and the editor are built for this one call. A reaction that needs several
    // editor steps in a row keeps its own pair instead, as TypeChange and ProductChange do.
    ULCoverageFields fields(p, Doc(p));
    GULCoverageEditor(fields).PageChange(symbol);
  }
  static bool Single(P& p) { return Doc(p).GetScenarioType() == GULDocument::kSingleLife; }

  // ---- named steps
  static void StoreRiders(P& p, int section) {
    // SetupWindow raises this flag while the controls are being built, and nothing must be written
    // back to the participant from a half-filled page.
    if (P::s_bSetupInProgress) return;
    p.saveRiderInfo(section);
    // The joint CI riders are saved by a call of their own, and section 3 is the one that triggers
    // it.
    if (section == 3) p.saveCIRiderJointInfo();
    // Reads the participant back into the individual record by its own id, so that the page's copy
    // agrees with what was just stored. If the id is no longer found, sincIndiv empties the
    // record.
    if (p.m_pIndiv) p.sincIndiv(static_cast<int>(p.m_pIndiv->GetId()));
  }
  // Saves under the section the control shows now, not under m_iCurrentSection.
  static void StoreCoverage(P& p) { p.saveCoverageInfo(p.PeekInt(ulsym::CoverageSection)); }
  static void Retest(P& p, int section) { p.TestAvailability(section); }
  // The qualified name matters: calling the page's own ControlChange here would look up the same
  // symbol again and recurse into the reaction that is running.
  static void Base(P& p, DDialogContext& c) { p.GULCoverageDialog::ControlChange(c); }
  static void Press(P& p, int symbol) {
    // Calls the button's handler directly instead of posting a click, so the reaction goes on
    // after the handler has returned. Without a window the context gets a null control handle.
    DContext bound(p.GetDocument(), symbol);
    DDialogContext made(&p, p.HWindow ? ::GetDlgItem(p.HWindow, symbol) : nullptr, bound, 0);
    p.BnClicked(made);
  }
  static void ParticipantReload(P& p) {
    if (!p.m_pIndivs || !p.m_pIndiv) return;
    // The selector holds a participant id. When it matches no record the method returns early,
    // leaving the individual record and the controls as they were.
    const long id = p.PeekLong(ulsym::ParticipantSelector);
    p.m_pIndivs->Rewind();
    if (!p.m_pIndivs->Goto(id) || !p.m_pIndivs->Valid()) return;
    GULCoverageEditor::LoadParticipant(*p.m_pIndivs, *p.m_pIndiv);
    p.TransferAllToControls();
    // Leaves the record set positioned on the participant just loaded, whatever the transfer to
    // the controls did with the position.
    p.m_pIndivs->Rewind();
    p.m_pIndivs->Goto(p.m_pIndiv->GetId());
  }
  static void MoveSection(P& p) {
    // Previous must be taken before current is overwritten. HideTestAll works from this pair, so
    // callers run MoveSection first.
    p.m_iPreviousSection = p.m_iCurrentSection;
    p.m_iCurrentSection = p.PeekInt(ulsym::CoverageSection);
  }
  static void ShowCIText(P& p) {
    const bool french = p.Language() != 0;
    p.MessageBox(french ? kCIWarningFrench : kCIWarningEnglish, french ? "Avertissement" : "Warning", 0);
  }
  // A, the rated issue age of the multiple coverage.
  static int MultipleAge(P& p) {
    // Age nearest birthday at the effective date plus the rating's years cut toward zero: 40 with
    // a rated age of 2.7 gives 42. Without a participant the result is 0.
    if (!p.m_pIndiv) return 0;
    const int age = CalcAgeNearestBirthday(static_cast<LONG>(p.m_pIndiv->PeekJulian(ulsym::BirthDate)),
                                           static_cast<LONG>(p.PeekJulian(ulsym::EffectiveDate)));
    return age + static_cast<int>(std::trunc(p.getRatedAge(p.PeekInt(ulsym::RatingTypeOfTheMultipleCoverage))));
  }

  // ---- the named changes
  static void TypeChange(P& p, DDialogContext&, int productType) {
    // Changing the lives type discards the base coverage and starts again from a default base
    // insured. The list is rebuilt after both steps so that it shows the new state, and the
    // section pair is moved last, just before HideTestAll uses it.
    ULCoverageFields fields(p, Doc(p));
    GULCoverageEditor editor(fields);
    editor.LivesTypeChange();
    const int code = GULCoverageEditor::ProductCodeOfLivesType(p.PeekInt(ulsym::LivesType));
    p.TransferToControl(ulsym::ProductCode);
    // The caption is a text chosen by product type (5830 for 15, else 5825), the product code,
    // text 5826 and the date in brackets.
    std::string title = p.Text(productType == 15 ? 5830 : 5825) + " " + p.PeekString(ulsym::ProductCode) + " " +
                        p.Text(5826) + " [" +
                        GetDLocale()->JulianToString(static_cast<LONG>(p.PeekJulian(ulsym::Date4394)), nullptr) + "]";
    if (HWND active = TWindow::GetActiveWindow()) ::SetWindowTextA(active, title.c_str());
    p.PokeInt(ulsym::ProductCode, code);
    p.deleteBaseCoverage();
    p.setDefaultBaseInsured();
    editor.SwitchReset();
    p.refreshList();
    editor.SectionOfChoice();
    MoveSection(p);
    p.HideTestAll();
  }

  static void ProductChange(P& p, DDialogContext& c, int) {
    GULDocument& d = Doc(p);
    ULCoverageFields fields(p, d);
    GULCoverageEditor editor(fields);
    // Choice and name are read up front because a refusal below puts the old choice back into the
    // same control.
    const int choice = p.PeekInt(ulsym::ProductChoice);
    const std::string name = p.PeekString(ulsym::ProductChoice);
    // Stays false in the branch for too many insureds, so showing that message also leads to the
    // rollback.
    bool accepted = false;
    if (editor.TooManyInsureds()) {
      const std::string text = GULValidator::Format(p.Text(6510), {GULValidator::Arg(name.c_str())});
      p.MessageBox(text.c_str(), p.Text(1250).c_str(), 0);
    } else if (d.BaseInsuredHasBeenEstablished()) {
      // A base insured under 18 with choice 6 is accepted without calling the validation: age 12
      // with choice 6 passes at once, while age 12 with choice 1, or age 18 with choice 6, goes
      // through valideProductMsg.
      const int age = d.GetAgeBaseInsured();
      accepted =
          (age < 18 && choice == 6) || CProductValidation::valideProductMsg(&p, p.Language(), choice, name.c_str(),
                                                                            d.PeekInt(ulsym::Province_4193), age);
    } else {
      accepted = p.IsAnyPartMatchProductCriteria();
    }
    if (!accepted) {
      // ProductType still holds the type in force before the change, so the old choice can be
      // derived from it. A result of 0 means that no choice belongs to the type, and the control
      // is left alone.
      if (const int back = GULCoverageEditor::ChoiceOfType(p.PeekInt(ulsym::ProductType)))
        p.PokeInt(ulsym::ProductChoice, back);
      Base(p, c);
      return;
    }
    const int type = GULCoverageEditor::TypeOfChoice(choice);
    // Written only after acceptance, because the rollback above depends on the old value.
    p.PokeInt(ulsym::ProductType, type);
    p.deleteRiderAndBenefit(choice);
    // Shown on each accepted change to type 16, regardless of the once-per-run flag that
    // ControlChange checks.
    if (type == 16) ShowCIText(p);
    editor.ProductChosen(choice);
    // Choice 2 drops the other coverages, choice 1 needs nothing more here, and the remaining
    // choices notify the main window.
    if (choice == 2) {
      p.deleteAllOtherCoverage();
    } else if (choice != 1) {
      // Another product line takes the proposal over: the desktop answers 3706.
      GSession* session = d.GetSession();
      // Session, session info and window are each tested, so without a main window the message is
      // left out and the rest of the change still runs.
      TWindow* main = session && session->GetSessionInfo() ? session->GetSessionInfo()->m_pMainWindow : nullptr;
      if (main && main->HWindow) {
        TWindow* parent = p.GetParentO();
        ::PostMessageA(main->HWindow, 3706, reinterpret_cast<WPARAM>(parent ? parent->HWindow : nullptr), type);
      }
    }
    // The default amount comes before the list is rebuilt, because the base line prints the page's
    // SumInsured.
    editor.DefaultSumInsured(choice);
    MoveSection(p);
    p.HideTestAll();
    p.refreshTitle();
    p.refreshList();
    Base(p, c);
  }

  static void SectionChange(P& p, DDialogContext& c, int) {
    // Sections 7 and 8 must pass ValidateSection before they can be left; the others are left
    // freely. Going from 7 to 3 ends with previous 7 and current 3 if valid. If not, the control
    // returns to 7 and the pair is unchanged.
    const int v = p.PeekInt(ulsym::CoverageSection);
    if (p.m_iCurrentSection == 7 || p.m_iCurrentSection == 8) {
      if (p.ValidateSection(p.m_iCurrentSection)) {
        p.m_iPreviousSection = p.m_iCurrentSection;
        p.m_iCurrentSection = v;
      } else {
        p.PokeInt(ulsym::CoverageSection, p.m_iCurrentSection);
      }
    } else {
      p.m_iPreviousSection = p.m_iCurrentSection;
      p.m_iCurrentSection = v;
    }
    p.HideTestAll();
    // Also needed after a refusal, since it brings the restored section number back onto the
    // control.
    p.TransferAllToControls();
    Base(p, c);
  }

  static void CoiTypeChange(P& p, DDialogContext& c, int) {
    // A single-life proposal needs a new availability test of section 7 for choices 1 and 2 only.
    // The other scenarios store the coverage instead, and they do so before the list is rebuilt.
    Rule(p, ulsym::CostOfInsuranceType);
    p.TransferToControl(ulsym::SwitchDuration);
    if (Single(p)) {
      const int choice = p.PeekInt(ulsym::ProductChoice);
      if (choice == 1 || choice == 2) Retest(p, 7);
    } else {
      StoreCoverage(p);
    }
    p.refreshList();
    Base(p, c);
  }

  static void DeathBenefitChange(P& p, DDialogContext& c, int) {
    Rule(p, ulsym::DeathBenefitOption);
    // Option 1 has the page's mirrored fields derived again from the stored ones they copy.
    if (p.PeekInt(ulsym::DeathBenefitOption) == 1) p.mapFrom();
    Base(p, c);
  }

  static void SwitchConversion(P& p, DDialogContext& c, int) {
    Rule(p, ulsym::SwitchByAge);
    Base(p, c);
  }

  static void ConceptChange(P& p, DDialogContext& c, int) {
    ULCoverageFields fields(p, Doc(p));
    GULCoverageEditor editor(fields);
    // Three outcomes: Nothing goes straight to the base handling, any other value opens the
    // concept editor, and EditConceptThenReports additionally updates reports and riders. That
    // last step follows Press because it must run after the concept's handler has returned.
    const GULCoverageEditor::ConceptNext next = editor.ConceptChange();
    if (next != GULCoverageEditor::ConceptNext::Nothing) Press(p, ulsym::EditTheZiruruvitionConcept);
    if (next == GULCoverageEditor::ConceptNext::EditConceptThenReports) {
      editor.ConceptReportsAndRiders();
      p.refreshList();
      p.TransferAllToControls();
    }
    Base(p, c);
  }

  // ---- the tables of reactions, by symbol
  static const std::unordered_map<int, Reaction>& Table() {
    // Built once, on the first change, and read-only afterwards. The lambdas capture nothing,
    // which is what lets them convert to the Reaction pointer type; a capture would not compile.
    // Later assignments through m[s] replace an entry with the same symbol.
    static const std::unordered_map<int, Reaction> t = [] {
      std::unordered_map<int, Reaction> m = {
          // Header.
          {ulsym::LivesType, TypeChange},
          {ulsym::ProductChoice, ProductChange},
          {ulsym::CoverageSection, SectionChange},
          {ulsym::Program, ConceptChange},
          {ulsym::SurvivorsInsuranceBenefitOption, [](P& p, DDialogContext&, int) {
             Rule(p, ulsym::SurvivorsInsuranceBenefitOption);
             p.refreshList();
           }},
          {ulsym::ParticipantSelector, [](P& p, DDialogContext&, int) {
             // The record is loaded before mapFrom and sincIndiv run; the latter copies the
             // selector's id into the edited-participant field.
             ParticipantReload(p);
             p.mapFrom();
             p.sincIndiv();
             Retest(p, p.PeekInt(ulsym::CoverageSection));
           }},
          {ulsym::MultipleLumivest, [](P& p, DDialogContext&, int) {
             const int v = p.PeekInt(ulsym::MultipleLumivest);
             // The check box's caption follows its state: text 6508 when it is 1, otherwise 6509.
             // It is skipped while the control has no window.
             if (DCheckBox* box = p.CheckBoxOf(ulsym::MultipleLumivest))
               if (box->HWindow) ::SetWindowTextA(box->HWindow, p.Text(v == 1 ? 6508 : 6509).c_str());
             Rule(p, ulsym::MultipleLumivest);
             ParticipantReload(p);
             p.mapFrom();
             p.sincIndiv();
             p.HideTestAll();
             p.refreshList();
           }},
          {ulsym::RCALeveraged, [](P& p, DDialogContext& c, int) {
             p.refreshTitle();
             p.refreshList();
             Base(p, c);
           }},
          // Base coverage.
          {ulsym::SumInsured, [](P& p, DDialogContext& c, int) {
             // The base handling comes first so that its rules have adjusted the fields before a
             // proposal that is not single-life is saved.
             Base(p, c);
             if (!Single(p)) StoreCoverage(p);
             p.refreshList();
           }},
          {ulsym::CostOfInsuranceType, CoiTypeChange},
          {ulsym::DeathBenefitOption, DeathBenefitChange},
          {ulsym::SwitchByAge, SwitchConversion},
          {ulsym::SumInsuredAdjustments, [](P& p, DDialogContext&, int) {
             if (p.PeekInt(ulsym::SumInsuredAdjustments) != 0) Press(p, ulsym::EditSumInsuredAdjustments);
             p.HideTestAll();
           }},
          {ulsym::ShelterElevraOption, [](P& p, DDialogContext&, int) {
             // SetupShelterElevraOptions works on the document, so the controls' values are
             // brought in before it and the results are sent back to the controls after it.
             p.TransferAllFromControls();
             Doc(p).SetupShelterElevraOptions();
             p.TransferAllToControls();
             Retest(p, p.PeekInt(ulsym::CoverageSection));
           }},
          {ulsym::DecreaseSetting6345, [](P& p, DDialogContext&, int) { Rule(p, ulsym::DecreaseSetting6345); }},
          {ulsym::SumInsuredKind, [](P& p, DDialogContext& c, int) {
             Rule(p, ulsym::SumInsuredKind);
             Base(p, c);
           }},
          {ulsym::NoDecreaseBefore, [](P& p, DDialogContext&, int) {
             Rule(p, ulsym::NoDecreaseBefore);
             Retest(p, p.PeekInt(ulsym::CoverageSection));
           }},
          {ulsym::SharedOwnership, [](P& p, DDialogContext&, int) {
             Rule(p, ulsym::SharedOwnership);
             p.HideTestAll();
           }},
          // Multiple coverage.
          {ulsym::MultipleCoverage, [](P& p, DDialogContext&, int) {
             Retest(p, 1);
             Rule(p, ulsym::MultipleCoverage);
             // The multiple-coverage line of the list takes its amount and cost of insurance from
             // the participant's record, not from the controls. Saving must therefore precede
             // refreshList, or the line shows old values.
             p.saveCoverageInfo(1);
             p.refreshList();
             Retest(p, 1);
           }},
          {ulsym::CostOfInsuranceAmount, [](P& p, DDialogContext&, int) {
             p.saveCoverageInfo(1);
             p.refreshList();
           }},
          {ulsym::SwitchDurationShown, [](P& p, DDialogContext& c, int) {
             // In mode 2 the duration drives the age, and in mode 1 the reaction below lets the
             // age drive the duration. The two guards keep the pair from rewriting each other in
             // turn.
             if (p.PeekInt(ulsym::MultipleCoverageSwitchMode) != 2) return;
             p.PokeInt(ulsym::SwitchAgeShown,
                       Doc(p).GetSingleAgeFromDurationEx(p.PeekInt(ulsym::SwitchDurationShown), MultipleAge(p)));
             Base(p, c);
             p.saveCoverageInfo(1);
           }},
          {ulsym::SwitchAgeShown, [](P& p, DDialogContext& c, int) {
             if (p.PeekInt(ulsym::MultipleCoverageSwitchMode) != 1) return;
             p.PokeInt(ulsym::SwitchDurationShown,
                       Doc(p).GetDurationFromSingleAgeEx(p.PeekInt(ulsym::SwitchAgeShown), MultipleAge(p)));
             Base(p, c);
             p.saveCoverageInfo(1);
           }},
          {ulsym::MultipleCostOfInsurance6353, [](P& p, DDialogContext&, int) {
             Rule(p, ulsym::MultipleCostOfInsurance6353);
             p.saveMultCoverageInfo();
             p.refreshList();
             Retest(p, 1);
           }},
          {ulsym::MultipleCoverageSwitchMode, [](P& p, DDialogContext&, int) {
             Rule(p, ulsym::MultipleCoverageSwitchMode);
             p.saveMultCoverageInfo();
             p.refreshList();
             Retest(p, 1);
           }},
          // Term riders.
          {ulsym::Rider4140, [](P& p, DDialogContext&, int) {
             Rule(p, ulsym::Rider4140);
             Retest(p, 2);
             StoreRiders(p, 2);
             p.refreshList();
           }},
          {ulsym::Rider4141, [](P& p, DDialogContext&, int) {
             Rule(p, ulsym::Rider4141);
             Retest(p, 2);
             StoreRiders(p, 2);
             p.refreshList();
           }},
          // Child riders.
          {ulsym::ChildRider, [](P& p, DDialogContext&, int) {
             Retest(p, 4);
             StoreRiders(p, 4);
             p.refreshList();
           }},
          {ulsym::GuardonaCIChildRider, [](P& p, DDialogContext&, int) {
             // Runs before the retest and the store, so that when the rider is switched off its
             // cleared return-of-premium box is part of what gets tested and saved.
             p.resetROPControl(ulsym::GuardonaCIChildRider);
             Retest(p, 4);
             StoreRiders(p, 4);
             p.refreshList();
           }},
          {ulsym::GuardonaCIChildAmount, [](P& p, DDialogContext&, int) {
             Retest(p, 4);
             StoreRiders(p, 4);
             p.refreshList();
           }},
          {ulsym::ItsReturnOfPremiumOnDeath, [](P& p, DDialogContext&, int) {
             Rule(p, ulsym::ItsReturnOfPremiumOnDeath);
             StoreCoverage(p);
           }},
          // Other benefits.
          {ulsym::EnhancedWaiver, [](P& p, DDialogContext&, int) {
             // The waiver's amount control is redrawn only if the editor reports that it raised
             // the amount.
             if (Raised(p, ulsym::EnhancedWaiver)) p.TransferToControl(ulsym::WaiverAmount1);
             Retest(p, 6);
             StoreRiders(p, 6);
             p.refreshList();
           }},
          {ulsym::WaiverOnDeathAndDisability, [](P& p, DDialogContext&, int) {
             if (Raised(p, ulsym::WaiverOnDeathAndDisability)) p.TransferToControl(ulsym::WaiverAmount2);
             Retest(p, 6);
             StoreRiders(p, 6);
             p.refreshList();
           }},
          // CI riders.
          {ulsym::Rider6000, [](P& p, DDialogContext&, int) {
             // This rider and Rider5835 take the same steps as the ciRider reaction below,
             // preceded by a field rule of their own.
             Rule(p, ulsym::Rider6000);
             p.resetROPControl(ulsym::Rider6000);
             p.ValidateMultipleCI(ulsym::Rider6000);
             Retest(p, 3);
             StoreRiders(p, 3);
             p.refreshList();
           }},
          {ulsym::Rider5835, [](P& p, DDialogContext&, int) {
             Rule(p, ulsym::Rider5835);
             p.resetROPControl(ulsym::Rider5835);
             p.ValidateMultipleCI(ulsym::Rider5835);
             Retest(p, 3);
             StoreRiders(p, 3);
             p.refreshList();
           }},
          {ulsym::Guardona65, [](P& p, DDialogContext& c, int) {
             p.resetROPControl(ulsym::Guardona65);
             Base(p, c);
             // Switching the rider on hands over to the button that selects the joint
             // participants. Switching it off has nobody to select, so storing and redrawing are
             // done here.
             if (p.PeekInt(ulsym::Guardona65) != 0) {
               Press(p, ulsym::SelectTheJointRidersParticipants);
             } else {
               StoreCoverage(p);
               p.refreshList();
             }
           }},
      };
      auto list = [](P& p, DDialogContext&, int) { p.refreshList(); };
      for (int s : {ulsym::ChildrensEnhancedProtection, ulsym::ChildrensProtection}) m[s] = list;
      auto childUnits = [](P& p, DDialogContext&, int) {
        Rule(p, ulsym::ChildRiderUnits);
        StoreRiders(p, 4);
        p.refreshList();
      };
      for (int s : {ulsym::ChildRiderUnits, ulsym::ChildRiderField}) m[s] = childUnits;
      // One function serves both symbols; the context's id tells which control to redraw once the
      // value has been stored.
      auto termShown = [](P& p, DDialogContext& c, int) {
        StoreRiders(p, 2);
        p.TransferToControl(c.GetId());
      };
      for (int s : {ulsym::Indi4157, ulsym::Indi4158}) m[s] = termShown;
      auto termAmount = [](P& p, DDialogContext&, int) {
        StoreRiders(p, 2);
        p.refreshList();
      };
      for (int s : {ulsym::Indi4181, ulsym::Indi4182}) m[s] = termAmount;
      auto benefit = [](P& p, DDialogContext&, int) {
        Retest(p, 6);
        StoreRiders(p, 6);
        p.refreshList();
      };
      for (int s : {ulsym::AccidentalDeathBenefit, ulsym::GuaranteedInsurability, ulsym::WaiverOfAllCosts_5769,
                    ulsym::WaiverOfOwnCosts, ulsym::WaiverAmount1, ulsym::WaiverAmount2})
        m[s] = benefit;
      auto benefitAmount = [](P& p, DDialogContext&, int) {
        StoreRiders(p, 6);
        p.refreshList();
      };
      for (int s : {ulsym::AccidentalDeathAmount, ulsym::GuaranteedInsurabilityAmount}) m[s] = benefitAmount;
      auto ciRider = [](P& p, DDialogContext& c, int) {
        p.resetROPControl(c.GetId());
        p.ValidateMultipleCI(c.GetId());
        Retest(p, 3);
        StoreRiders(p, 3);
        p.refreshList();
      };
      for (int s :
           {ulsym::Rider6004, ulsym::Rider6007, ulsym::Rider6658, ulsym::Rider5837, ulsym::Rider5841, ulsym::Rider6651})
        m[s] = ciRider;
      // A changed amount does not alter which controls are available, so unlike ciRider this
      // reaction has no retest.
      auto ciAmount = [](P& p, DDialogContext& c, int) {
        p.ValidateMultipleCI(c.GetId());
        StoreRiders(p, 3);
        p.refreshList();
      };
      for (int s :
           {ulsym::CriticalIllnessAmount6001, ulsym::CriticalIllnessAmount6005, ulsym::CriticalIllnessAmount6008,
            ulsym::CriticalIllnessAmount6659, ulsym::CriticalIllnessAmount5836, ulsym::CriticalIllnessAmount5838,
            ulsym::CriticalIllnessAmount5842, ulsym::CriticalIllnessAmount6647})
        m[s] = ciAmount;
      auto ciDuration = [](P& p, DDialogContext& c, int) {
        StoreRiders(p, 3);
        p.TransferToControl(c.GetId());
      };
      for (int s : {ulsym::Ci6003, ulsym::Ci5904}) m[s] = ciDuration;
      auto joint = [](P& p, DDialogContext&, int) {
        p.ValidateCIJoint();
        StoreRiders(p, 3);
        Retest(p, 3);
        p.refreshList();
      };
      for (int s : {ulsym::JointCIAmount, ulsym::JointCIEnhanced, ulsym::ReturnOfPremiumOnDeath}) m[s] = joint;
      // Serves a run of symbols and finds its rule through the context's id.
      auto rop = [](P& p, DDialogContext& c, int) {
        Rule(p, c.GetId());
        StoreCoverage(p);
      };
      // Relies on the numeric order of the symbols: each value from the first to the last gets
      // this reaction, so a symbol numbered in between would join it.
      for (int s = ulsym::ReturnOfPremiumOnDeathRider6000; s <= ulsym::ReturnOfPremiumOnDeathRider5841; ++s) m[s] = rop;
      return m;
    }();
    return t;
  }
};

void GULCoverageDialogEx::ControlChange(DDialogContext& context) {
  try {
    // Read before the reaction runs, so the reaction is handed the product type as it stood when
    // the control changed.
    const int productType = PeekInt(ulsym::ProductType);
    const auto& table = ULCoverageChanges::Table();
    const auto it = table.find(context.GetId());
    if (it == table.end()) GULCoverageDialog::ControlChange(context);
    else it->second(*this, context, productType);
  } catch (const std::exception& e) {
    CLog::PrintHeader("UlCoveragedgEx", __LINE__);
    CLog::Printf("Caught exception (%s)\n", e.what());
    // Each handler logs and rethrows. The caller still sees the failure, and the CI warning below
    // is not reached, so its flag is not used up.
    throw;
  } catch (const char* text) {
    // Covers code that throws plain strings, which the handler for std::exception does not catch;
    // a null pointer is logged as empty text.
    CLog::PrintHeader("UlCoveragedgEx", __LINE__);
    CLog::Printf("Caught exception (%s)\n", text ? text : "");
    throw;
  } catch (...) {
    CLog::PrintHeader("UlCoveragedgEx", __LINE__);
    CLog::Printf("Caught unknown exception\n");
    throw;
  }
  // Tested after the reaction, on the section that is actually in force: a move to section 3 that
  // SectionChange refused has already been undone and does not trigger the warning.
  if (PeekInt(ulsym::CoverageSection) == 3 && s_bCIWarning) {
    // Cleared before the message box opens, so a control change arriving while the box is up
    // cannot open a second one.
    s_bCIWarning = false;
    ULCoverageChanges::ShowCIText(*this);
  }
}
