// The advanced coverage page: construction, the set-up of its window and controls, the mirror of the document's
// coverage fields on the page, the coverage list at its foot and the copy of a participant into the
// individual record.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "ClipBuffer.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DEdits.h"
#include "DQueryLists.h"
#include "DRecSet.h"
#include "DSpinner.h"
#include "DSymTable.h"
#include "GULCoverage.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GListAmount.h"
#include "ULDOCUM.h"
#include "ulsym.h"

// Builds the advanced coverage page, keeps its mirrored fields in step with the stored ones and
// draws the coverage list. SetupWindow maps which child windows belong to which section, lets the
// framework create the controls, and then fills the participants and the list. The set-up flag is
// static and makes refreshList and the rider store return early until that is done. Two
// participant holders work together: m_pIndivs is the record set, m_pIndiv the single record being
// edited, and sincIndiv reloads the second from the first. The list keeps its lines' origin in
// m_lines, so that a line can be traced back to section, participant and rider.
bool GULCoverageDialogEx::s_bSetupInProgress = false;

DEFINE_RESPONSE_TABLE1(GULCoverageDialogEx, GULCoverageDialog)
END_RESPONSE_TABLE;

namespace {

const char* const kSelectorTemplate = "@Font('Arial',8) ~UL_IS_IFName ~UL_IS_ILName (~UL_II_AgeNB)";

// The current record of one manager into another through a blob image.
void CopyRecord(DDataManager* from, DDataManager* to) {
  DBlobClipBuffer image(1, 1);
  // If the source gives no image, the target keeps its present contents.
  if (!from->PutInClipBuffer(image)) return;
  image.Reset();
  to->GetFromClipBuffer(image);
}

// The text of a code of a symbol's code set in the language (0 English, else French); empty when none.
std::string CodeText(GULDocument* doc, int symbol, int code, int language) {
  DDataManager* owner = nullptr;
  // Each step of the chain may yield null, and the text is then empty; the owner is required by
  // the lookup but not used here.
  DSym* sym = doc ? doc->DeepLookup(symbol, owner) : nullptr;
  DSymTable* codes = sym ? sym->GetTypeCodes() : nullptr;
  const DSym* entry = codes ? codes->Lookup(code) : nullptr;
  return entry ? entry->GetDescription(language ? 4 : 1) : "";
}

// One line of the coverage list: the participant's flag that makes it, the presence flags it sets, its name
// code, amount and cost-of-insurance fields (0 none), section (0: the base line's) and rider symbol.
struct ListRow {
  int flag;
  // Page flags set to 1 when the row is listed; a 0 marks an unused place, as in the two joint
  // rider rows.
  std::array<int, 2> presence;
  int name;
  // Field of the participant's record; with 0 the line simply ends after the name, as for
  // WaiverOfOwnCosts.
  int amount;
  int coi;
  int section;
  int rider;
};

// The rows after the base and multiple-coverage lines, in order. Name codes -1 and -2 are the survivor's
// benefit and the child rider, named by a document option.
constexpr ListRow kRows[] = {
    {ulsym::Rider4140, {ulsym::Report235Chosen, ulsym::Pers4221}, 8, ulsym::Indi4181, 0, 2, ulsym::Rider4140},
    {ulsym::Rider4141, {ulsym::Report235Chosen, ulsym::Pers4222}, 9, ulsym::Indi4182, 0, 2, ulsym::Rider4141},
    {ulsym::AccidentalDeathBenefit,
     {ulsym::Report235Chosen, ulsym::AccidentalDeathBenefitPresent},
     5,
     ulsym::AccidentalDeathAmount,
     0,
     6,
     ulsym::AccidentalDeathBenefit},
    {ulsym::BaseInsured,
     {ulsym::Report235Chosen, ulsym::MultiLifeJointRiderPresent},
     -1,
     0,
     0,
     0,
     ulsym::MultiLifeCoverageOption},
    {ulsym::GuaranteedInsurability,
     {ulsym::Report235Chosen, ulsym::GuaranteedInsurabilityPresent},
     4,
     ulsym::GuaranteedInsurabilityAmount,
     0,
     6,
     ulsym::GuaranteedInsurability},
    {ulsym::WaiverOnDeathAndDisability,
     {ulsym::Report235Chosen, ulsym::PresenceFlag4227},
     13,
     ulsym::WaiverAmount2,
     0,
     6,
     ulsym::WaiverOnDeathAndDisability},
    {ulsym::WaiverOfAllCosts_5769,
     {ulsym::Report235Chosen, ulsym::PresenceFlag4226},
     10,
     0,
     0,
     6,
     ulsym::WaiverOfAllCosts_5769},
    {ulsym::WaiverOfOwnCosts, {ulsym::Report235Chosen, ulsym::PresenceFlag4226}, 11, 0, 0, 6, ulsym::WaiverOfOwnCosts},
    {ulsym::EnhancedWaiver,
     {ulsym::Report235Chosen, ulsym::PresenceFlag4226},
     12,
     ulsym::WaiverAmount1,
     0,
     6,
     ulsym::EnhancedWaiver},
    {ulsym::Rider6000,
     {ulsym::Report235Chosen, ulsym::ReportFlag6010},
     14,
     ulsym::CriticalIllnessAmount6001,
     0,
     3,
     ulsym::Rider6000},
    {ulsym::Rider6013,
     {ulsym::Report235Chosen, ulsym::ReportFlag6023},
     17,
     ulsym::CriticalIllnessAmount6014,
     0,
     3,
     ulsym::Rider6013},
    {ulsym::Rider5835,
     {ulsym::Report235Chosen, ulsym::ReportFlag5857},
     20,
     ulsym::CriticalIllnessAmount5836,
     0,
     3,
     ulsym::Rider5835},
    {ulsym::Rider6658,
     {ulsym::Report235Chosen, ulsym::ReportFlag6661},
     65,
     ulsym::CriticalIllnessAmount6659,
     0,
     3,
     ulsym::Rider6658},
    {ulsym::JointCriticalIllnessRider,
     {ulsym::JointRiderWritten, 0},
     72,
     ulsym::JointCriticalIllnessAmount,
     0,
     3,
     ulsym::JointCriticalIllnessRider},
    {ulsym::Rider6004,
     {ulsym::Report235Chosen, ulsym::ReportFlag6011},
     15,
     ulsym::CriticalIllnessAmount6005,
     0,
     3,
     ulsym::Rider6004},
    {ulsym::Rider6017,
     {ulsym::Report235Chosen, ulsym::ReportFlag6024},
     18,
     ulsym::CriticalIllnessAmount6018,
     0,
     3,
     ulsym::Rider6017},
    {ulsym::Rider5837,
     {ulsym::Report235Chosen, ulsym::ReportFlag5858},
     21,
     ulsym::CriticalIllnessAmount5838,
     0,
     3,
     ulsym::Rider5837},
    {ulsym::Rider6651,
     {ulsym::Report235Chosen, ulsym::ReportFlag6654},
     67,
     ulsym::CriticalIllnessAmount6647,
     0,
     3,
     ulsym::Rider6651},
    {ulsym::SecondJointCriticalIllnessRider,
     {ulsym::EnhancedJointRiderWritten, 0},
     73,
     ulsym::SecondJointCriticalIllnessAmount,
     0,
     3,
     ulsym::SecondJointCriticalIllnessRider},
    {ulsym::Rider5839,
     {ulsym::Report235Chosen, ulsym::ReportFlag5859},
     22,
     ulsym::CriticalIllnessAmount5840,
     0,
     3,
     ulsym::Rider5839},
    {ulsym::Rider6007,
     {ulsym::Report235Chosen, ulsym::ReportFlag6012},
     16,
     ulsym::CriticalIllnessAmount6008,
     0,
     3,
     ulsym::Rider6007},
    {ulsym::Rider6020,
     {ulsym::Report235Chosen, ulsym::ReportFlag6025},
     19,
     ulsym::CriticalIllnessAmount6021,
     0,
     3,
     ulsym::Rider6020},
    {ulsym::Rider5841,
     {ulsym::Report235Chosen, ulsym::ReportFlag5860},
     23,
     ulsym::CriticalIllnessAmount5842,
     0,
     3,
     ulsym::Rider5841},
    {ulsym::MultipleChildrenCIRider,
     {ulsym::Report235Chosen, ulsym::ReportFlag6166},
     24,
     ulsym::Amount6104,
     0,
     4,
     ulsym::MultipleChildrenCIRider},
    {ulsym::ChildRider,
     {ulsym::Report235Chosen, ulsym::ChildRiderVariant1Present},
     -2,
     ulsym::ChildRiderAmount,
     0,
     4,
     ulsym::ChildRider},
    {ulsym::GuardonaCIChildRider,
     {ulsym::Report235Chosen, ulsym::ReportFlag6165},
     25,
     ulsym::GuardonaCIChildAmount,
     0,
     4,
     ulsym::GuardonaCIChildRider},
};

// The return-of-premium controls of a critical-illness rider: the check box cleared and the code set to 104.
struct RopRow {
  // A code of 0 means the rider has a check box but no code field to reset.
  int rider, box, code;
};
constexpr RopRow kRop[] = {{ulsym::Rider6000, ulsym::ReturnOfPremiumOnDeathRider6000, ulsym::Rider6002},
                           {ulsym::Rider6658, ulsym::ReturnOfPremiumOnDeathRider6658, ulsym::Rider6660},
                           {ulsym::Rider6004, ulsym::ReturnOfPremiumOnDeathRider6004, ulsym::Rider6006},
                           {ulsym::Rider6007, ulsym::ReturnOfPremiumOnDeathRider6007, ulsym::Rider6009},
                           {ulsym::Rider5835, ulsym::ReturnOfPremiumOnDeathRider5835, ulsym::Rider5853},
                           {ulsym::Rider6651, ulsym::ReturnOfPremiumOnDeathRider6651, ulsym::Rider6653},
                           {ulsym::Rider5837, ulsym::ReturnOfPremiumOnDeathRider5837, ulsym::Rider5854},
                           {ulsym::Rider5841, ulsym::ReturnOfPremiumOnDeathRider5841, ulsym::Rider5856},
                           {ulsym::GuardonaCIChildRider, ulsym::ItsReturnOfPremiumOnDeath, 0},
                           {ulsym::Guardona65, ulsym::ReturnOfPremiumOnDeath, 0}};

std::string Money(double amount, int language) { return GListAmount(amount, language); }

// An unlisted code returns the caller's previous label: code 2 after a line labelled Y-100 gives
// Y-100 again.
const char* CoiLabel(int code, int language, const char* last) {
  switch (code) {
    case 1: return language ? "Nivel\xE9" "e" : "Level";
    case 3: return language ? "T-85/20" : "Y-85/20";
    case 0: return language ? "T-100" : "Y-100";
    default: return last;
  }
}

}  // namespace

// m_Eligible is a record set of the page's own, laid out by the ULINDIV table; LoadParticipants
// fills it with copies for the selector.
GULCoverageDialogEx::GULCoverageDialogEx(GULView* view, const char* resourceName)
    : GULCoverageDialog(view, resourceName), m_Eligible(LoadSymTable("ULINDIV"), nullptr) {
  ClearParticipantList();
}

GULCoverageDialogEx::~GULCoverageDialogEx() = default;

const std::array<int, 26>& GULCoverageDialogEx::PresenceFlags() {
  // refreshList zeroes these before it walks the participants, so a flag it then sets to 1 stems
  // from the current rebuild and not from a rider removed since.
  static const std::array<int, 26> flags = {ulsym::Report235Chosen,
                                            ulsym::Pers4222,
                                            ulsym::Pers4221,
                                            ulsym::ReportFlag6010,
                                            ulsym::ReportFlag6023,
                                            ulsym::ReportFlag5857,
                                            ulsym::ReportFlag6661,
                                            ulsym::ReportFlag6011,
                                            ulsym::ReportFlag6024,
                                            ulsym::ReportFlag6654,
                                            ulsym::ReportFlag5858,
                                            ulsym::ReportFlag5859,
                                            ulsym::ReportFlag6012,
                                            ulsym::ReportFlag6025,
                                            ulsym::ReportFlag5860,
                                            ulsym::AccidentalDeathBenefitPresent,
                                            ulsym::GuaranteedInsurabilityPresent,
                                            ulsym::MultiLifeJointRiderPresent,
                                            ulsym::ReportFlag6165,
                                            ulsym::ReportFlag6166,
                                            ulsym::PresenceFlag4226,
                                            ulsym::PresenceFlag4227,
                                            ulsym::ChildRiderVariant1Present,
                                            ulsym::ChildRiderVariant2Present,
                                            ulsym::TermOnAParticipantNotInsured,
                                            ulsym::CriticalIllnessOnAParticipantNotInsured};
  return flags;
}

const std::array<int, 9>& GULCoverageDialogEx::ListTabStops() {
  // Positions for the columns that refreshList separates with tabs. SetupControl copies them into
  // an array of nine, so the two sizes must change together.
  static const std::array<int, 9> stops = {2, 22, 38, 110, 128, 140, 182, 246, 304};
  return stops;
}

// Eight bits for the section, eight for the participant and sixteen for the rider: 3, 2 and 4140
// give 0x0302102C. A value that does not fit, such as participant 300, yields 0xFFFFFFFF instead
// of spilling into its neighbour.
unsigned long GULCoverageDialogEx::PackItem(int section, int participant, int rider) {
  if (section < 0 || section > 255 || participant < 0 || participant > 255 || rider < 0 || rider > 65535)
    return 0xFFFFFFFFul;
  return (static_cast<unsigned long>(section) << 24) | (static_cast<unsigned long>(participant) << 16) |
         static_cast<unsigned long>(rider);
}

int GULCoverageDialogEx::BaseSection() const {
  // The result 0 stands for a product without a base section of its own; callers then leave
  // CoverageSection as it is.
  switch (PeekInt(ulsym::ProductChoice)) {
    case 1: return 7;
    case 2: return 8;
    default: return 0;
  }
}

DCheckBox* GULCoverageDialogEx::CheckBoxOf(int symbol) const {
  DDialogContext* c = GetContext(symbol);
  // Null both when the page lacks the symbol and when its control is not a check box, so callers
  // test one result.
  return c ? dynamic_cast<DCheckBox*>(c->GetControlObject()) : nullptr;
}

void GULCoverageDialogEx::CaptionMultiple() {
  if (DCheckBox* box = CheckBoxOf(ulsym::MultipleLumivest))
    ::SetWindowTextA(box->HWindow, Text(PeekInt(ulsym::MultipleLumivest) == 1 ? 6508 : 6509).c_str());
}

int GULCoverageDialogEx::CurrentId() const { return m_pIndiv ? static_cast<int>(m_pIndiv->GetId()) : -1; }

void GULCoverageDialogEx::Load() {
  // Copies from the record the set is positioned on, so a caller must do its Goto first. Store
  // goes the opposite way.
  if (m_pIndivs && m_pIndiv) GULCoverageEditor::LoadParticipant(*m_pIndivs, *m_pIndiv);
}

void GULCoverageDialogEx::Store() {
  if (m_pIndivs && m_pIndiv) GULCoverageEditor::StoreParticipant(*m_pIndiv, *m_pIndivs);
}

// ---- set-up

TWindow* GULCoverageDialogEx::MakeControl(DDialogContext& context) {
  if (!context.Valid()) return nullptr;
  // The three controls that need special classes are picked out first; the rest follow the base
  // dialog's choice.
  const int id = context.GetId();
  if (id == ulsym::CoverageList) return new DQueryListBox(context);
  if (id == ulsym::ParticipantSelector) return new DQueryComboBox(context);
  if (id == ulsym::ChildCIField5) return new DSpinner(context);
  return GULCoverageDialog::MakeControl(context);
}

void GULCoverageDialogEx::SetupWindow() {
  // Set-up of the controls calls refreshList from SetupControl, possibly before the other controls
  // exist. While the flag is up those calls return at once, and one rebuild at the end replaces
  // them.
  s_bSetupInProgress = true;
  if (const int base = BaseSection()) PokeInt(ulsym::CoverageSection, base);
  m_iPreviousSection = m_iCurrentSection;
  m_iCurrentSection = PeekInt(ulsym::CoverageSection);
  // Comes before the framework's set-up because Hide consults this map whenever a control is to be
  // shown.
  MapSectionBlocks();
  DDialog::SetupWindow();
  // The template shows every section's controls; HideTestAll tests only the header and the sections moved
  // between, so each section is tested once here (the current one last) and only its own controls stay shown.
  if (availabilityEnabled && HWindow) {
    for (int section : {1, 2, 3, 4, 6, 7})
      if (section != m_iCurrentSection) TestAvailability(section);
    TestAvailability(m_iCurrentSection);
  }
  ShowSectionBlocks();
  // Must be lowered before the refreshList at the end, which would otherwise do nothing.
  s_bSetupInProgress = false;
  // The three tests are not exclusive and the last one that holds wins: with the first and the
  // third flag set the assignment becomes 2. With none set it keeps its value.
  if (PeekInt(ulsym::AccountValueAssignedByCoverageSumInsured) != 0) PokeInt(ulsym::AccountValueAssignment, 1);
  if (PeekInt(ulsym::AccountValueAssignmentChoice3) != 0) PokeInt(ulsym::AccountValueAssignment, 3);
  if (PeekInt(ulsym::AccountValueAssignmentChoice2) != 0) PokeInt(ulsym::AccountValueAssignment, 2);
  if (DDialogContext* c = GetContext(ulsym::AccountValueAssignment_6330))
    if (HWND w = c->GetControlWindow()) ::SetWindowTextA(w, PeekString(ulsym::AccountValueAssignment).c_str());
  // CanClose answers true at once while this is set, so a freshly set-up window has to start with
  // it cleared.
  m_bCloseAccepted = false;
  if (GULDocument* doc = GetULDocument()) {
    // Read, changed and written back as a whole, so the other parts of the edit state survive.
    GULDocument::EditState state = doc->GetEditState();
    state.editing = true;
    doc->SetEditState(state);
  }
  RefillParticipantList();
  refreshList();
}

void GULCoverageDialogEx::SetupControl(DDialogContext& context) {
  GULCoverageDialog::SetupControl(context);
  const int id = context.GetId();
  switch (id) {
    case ulsym::ParticipantEdited:
      if (auto* list = dynamic_cast<DQueryListBox*>(context.GetControlObject())) {
        list->SetDataSource(m_pIndivs);
        list->SetTemplate("~UL_IS_IFName ~UL_IS_ILName");
        PokeLong(ulsym::ParticipantEdited, 0);
      }
      break;
    case ulsym::CoverageList:
      // Several mirrored controls call mapFrom in their own set-up, so none depends on another
      // having been set up earlier. Repeating it does no harm: the fields it reads are not among
      // those it writes.
      mapFrom();
      m_pCoverageList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
      if (m_pCoverageList) {
        const auto& stops = ListTabStops();
        int positions[9];
        std::copy(stops.begin(), stops.end(), positions);
        m_pCoverageList->SendMessage(LB_SETTABSTOPS, stops.size(), reinterpret_cast<LPARAM>(positions));
      }
      refreshList();
      break;
    case ulsym::ParticipantSelector:
      mapFrom();
      LoadParticipants(context);
      break;
    case ulsym::CoverageSection:
      mapFrom();
      // Follows mapFrom, which sets the ProductChoice that BaseSection reads.
      if (const int base = BaseSection()) PokeInt(ulsym::CoverageSection, base);
      m_iPreviousSection = m_iCurrentSection;
      m_iCurrentSection = PeekInt(ulsym::CoverageSection);
      break;
    case ulsym::MultipleLumivest:
      CaptionMultiple();
      break;
    case ulsym::ChildCIField5:
      if ((m_pUnits = dynamic_cast<DSpinner*>(context.GetControlObject()))) {
        GULDocument* doc = GetULDocument();
        // The document's limit needs a participant; without one 20 is used, which is also the
        // ceiling. A limit of 12 gives the pattern 12 * 65536 + 1 = 786433.
        const int units = doc && m_pIndiv ? doc->GetMaxChildUnits(m_pIndiv) : 20;
        const int m = std::min(20, units);
        context.SetPattern(static_cast<long>(m) * 65536 + 1);
      }
      break;
    case ulsym::CostOfInsuranceType:
    case ulsym::LivesType:
    case ulsym::SurvivorsInsuranceBenefitOption:
    case ulsym::ShelterElevraOption:
    case ulsym::DecreaseSetting6345:
    case ulsym::MultipleCostOfInsurance6353:
    case ulsym::MultipleCoverageSwitchMode:
    case ulsym::NoDecreaseBefore: mapFrom(); break;
    case ulsym::ChildRiderUnits: case ulsym::Indi4157: case ulsym::Indi4158: case ulsym::Ci5904: case ulsym::Rider6103:
      context.SetPattern(0x20000);
      break;
    case ulsym::AccidentalDeathAmount:
    case ulsym::GuaranteedInsurabilityAmount:
    case ulsym::Indi4181:
    case ulsym::Indi4182:
    case ulsym::CostOfInsuranceAmount:
    case ulsym::CoverageSumInsured:
    case ulsym::CriticalIllnessAmount5836:
    case ulsym::CriticalIllnessAmount5838:
    case ulsym::CriticalIllnessAmount5840:
    case ulsym::CriticalIllnessAmount5842:
    case ulsym::CriticalIllnessAmount6001:
    case ulsym::CriticalIllnessAmount6005:
    case ulsym::CriticalIllnessAmount6008:
    case ulsym::CriticalIllnessAmount6014:
    case ulsym::CriticalIllnessAmount6018:
    case ulsym::CriticalIllnessAmount6021:
    case ulsym::CriticalIllnessAmount6647:
    case ulsym::CriticalIllnessAmount6659: context.SetPattern(editwidth::CurrencyAmount()); break;
    case ulsym::AmountToBeWaived4165:
    case ulsym::AmountToBeWaived4166:
    case ulsym::AmountToBeWaivedSpecifiedAmount:
    case ulsym::WaiverAmount1:
    case ulsym::WaiverAmount2: context.SetPattern(editwidth::CurrencyAmount(true)); break;
    case ulsym::ChildRiderField: context.SetPattern(0x140002); break;
    case ulsym::ChildRiderAmount:
    case ulsym::Amount6104:
    case ulsym::GuardonaCIChildAmount: context.SetPattern(editwidth::CurrencyAmount()); break;
    default: break;
  }
}

void GULCoverageDialogEx::LoadParticipants(DDialogContext& context) {
  if (!m_pIndivs || !m_pIndiv) return;
  // Emptied first, so that a second call does not list the participants twice.
  m_Eligible.Zap();
  // Rewind leaves the set before its first record, hence the Skip(1) before the first pass; an
  // empty set skips the loop.
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    if (m_pIndivs->PeekInt(ulsym::IndividualType) == 2) continue;
    m_Eligible.Append();
    CopyRecord(m_pIndivs, &m_Eligible);
    // The copy takes over the original's index as its id. If participants 1, 2 and 3 exist and 2
    // is left out, the copies are 1 and 3, and the selector's value can be used directly with
    // m_pIndivs->Goto.
    m_Eligible.AssignId(m_pIndivs->GetIndex());
    m_Eligible.Flush();
  }
  if (auto* combo = dynamic_cast<DQueryComboBox*>(context.GetControlObject())) {
    // The combo box reads from the member set, which must therefore stay filled while the control
    // is in use.
    combo->SetDataSource(&m_Eligible);
    combo->SetTemplate(kSelectorTemplate);
  }
  m_Eligible.Rewind();
  m_pIndivs->Rewind();
  // Preselects the first eligible participant, provided the same id is still valid in the full
  // set, and loads it for editing.
  if (m_Eligible.Skip(1) && m_pIndivs->Goto(m_Eligible.GetIndex()) && m_pIndivs->Valid()) {
    PokeLong(ulsym::ParticipantSelector, m_Eligible.GetIndex());
    Load();
  }
  TransferAllToControls();
  // Nothing selected, or a negative value, is normalised to 0 before sincIndiv copies it to the
  // edited-participant field.
  if (PeekLong(ulsym::ParticipantSelector) <= 0) PokeLong(ulsym::ParticipantSelector, 0);
  sincIndiv();
}

void GULCoverageDialogEx::mapFrom() {
  // Codes 22 and 24 share lives type 3; an unlisted code leaves the field as it is.
  switch (PeekInt(ulsym::ProductCode)) {
    case 21: PokeInt(ulsym::LivesType, 1); break;
    case 23: PokeInt(ulsym::LivesType, 2); break;
    case 22: case 24: PokeInt(ulsym::LivesType, 3); break;
    default: break;
  }
  // Pairs of product type and choice: type 15 sets choice 2, type 16 sets choice 6. A type not in
  // the table changes nothing.
  static constexpr int kProducts[][2] = {{4, 1}, {15, 2}, {7, 3}, {14, 4}, {6, 5}, {16, 6}, {17, 7}};
  const int type = PeekInt(ulsym::ProductType);
  for (const auto& p : kProducts)
    if (p[0] == type) PokeInt(ulsym::ProductChoice, p[1]);
  PokeInt(ulsym::SurvivorsInsuranceBenefitOption,
          PeekInt(ulsym::MultiLifeCoverageOption) != 0 ? PeekInt(ulsym::MultiLifeCoverageChoice) : 0);
  PokeInt(ulsym::SumInsuredKind, PeekInt(ulsym::SumInsuredOption));
  const int coi = PeekInt(ulsym::CostOfInsuranceValue);
  // Other codes have no counterpart in the control, so its last value stays.
  if (coi == 0 || coi == 1 || coi == 3) PokeInt(ulsym::MultipleCostOfInsurance6353, coi);
  PokeInt(ulsym::MultipleCoverageSwitchMode, PeekInt(ulsym::MultipleCoverageSwitchByAge) == 1 ? 1 : 2);
  // Option 3 stands for no automatic increases. Otherwise the stored option counts, but only from
  // 0 to 2; a stored 5 would leave the control unchanged.
  if (PeekInt(ulsym::AutomaticIncreases) == 0) {
    PokeInt(ulsym::ShelterElevraOption, 3);
  } else {
    const int option = PeekInt(ulsym::ShelterOptionStored);
    if (option >= 0 && option <= 2) PokeInt(ulsym::ShelterElevraOption, option);
  }
  PokeInt(ulsym::NoDecreaseBefore, PeekInt(ulsym::DecreaseLimitChoice));
  PokeInt(ulsym::DecreaseSetting6345, PeekInt(ulsym::EarliestDecreaseBasis) == 1 ? 1 : 2);
}

// ---- the coverage list

void GULCoverageDialogEx::refreshList() {
  if (s_bSetupInProgress) return;
  GULDocument* doc = GetULDocument();
  if (!doc) return;
  for (int flag : PresenceFlags()) PokeInt(flag, 0);
  const int language = Language();
  DDialogContext* c = GetContext(ulsym::CoverageList);
  m_pCoverageList = c ? dynamic_cast<DQueryListBox*>(c->GetControlObject()) : nullptr;
  if (!m_pCoverageList || !m_pIndivs) {
    m_pCoverageList = nullptr;
    return;
  }
  // The walk below moves the record set, so the current participant's id is kept and restored at
  // the end.
  const int remembered = CurrentId();
  // Drawing is off while the lines are added and comes back before the final repaint, which avoids
  // redrawing for each line.
  m_pCoverageList->SendMessage(WM_SETREDRAW, FALSE, 0);
  m_pCoverageList->ClearList();
  // Cleared together with the list box, because both are addressed by the same line index.
  m_lines.clear();
  const int productType = PeekInt(ulsym::ProductType);
  // Base lines belong to section 8 for product type 15 and to section 7 otherwise.
  const int baseSection = productType == 15 ? 8 : 7;
  const bool multipleShown = PeekInt(ulsym::MultipleLumivest) != 0;
  // Carries the last label from line to line and across participants, so that an unlisted code
  // repeats it. It starts as the level label.
  const char* coi = CoiLabel(1, language, "");
  // Goes through the page's CoverageName field, which keeps the last code named once the list is
  // finished.
  auto name = [&](int code) {
    PokeInt(ulsym::CoverageName, code);
    return CodeText(doc, ulsym::CoverageName, PeekInt(ulsym::CoverageName), language);
  };
  DRecSet* p = m_pIndivs;
  for (bool more = p->Rewind() && p->Skip(1); more; more = p->Skip(1)) {
    const int id = static_cast<int>(p->GetIndex());
    std::string cols;
    // The primary owner mark takes precedence, so someone flagged as both shows P; the blank keeps
    // the column when neither applies.
    if (p->PeekInt(ulsym::PrimaryOwner) != 0) cols = "\tP";
    else if (p->PeekInt(ulsym::OtherOwner) != 0) cols = language ? "\tA" : "\tO";
    else cols = "\t ";
    const std::string first = p->PeekString(ulsym::FirstName);
    cols += "\t";
    if (!first.empty()) cols += first.substr(0, 1);
    cols += ". " + p->PeekString(ulsym::LastName);
    const int age = p->PeekInt(ulsym::Age);
    cols += "\t" + std::to_string(age);
    cols += "\t" + CodeText(doc, ulsym::Sex, p->PeekInt(ulsym::Sex), language);
    const int cls = p->PeekInt(ulsym::RiskClass);
    // Class 5 under 18 has its own wording: at 17 the child label appears, at 18 the class's
    // regular description.
    cols += "\t" + (age < 18 && cls == 5 ? std::string(language ? "enf., NF-18" : "Child, NS-18")
                                         : CodeText(doc, ulsym::RiskClass, cls, language));
    const std::string start = "\t*" + cols;
    // Appends the optional columns and hands the line over. The line is taken by value, so the
    // shared start of the participant's lines is not altered.
    auto add = [&](std::string line, int nameCode, int amount, bool hasCoi, int coiCode, int section, int rider) {
      line += "\t" + name(nameCode);
      if (amount) line += "\t" + Money(p->PeekDouble(amount), language);
      if (hasCoi) {
        coi = CoiLabel(coiCode, language, coi);
        line += "\t";
        line += coi;
      }
      addItem(std::move(line), section, id, rider);
    };
    // The base line takes amount and cost of insurance from the page, unlike the lines below,
    // whose amounts come from the participant's record.
    if (p->PeekInt(ulsym::BaseInsured) != 0) {
      const int code = productType == 15 ? (PeekInt(ulsym::RCALeveraged) != 0 ? 46 : 45) : 0;
      std::string line = start + "\t" + name(code) + "\t" + Money(PeekDouble(ulsym::SumInsured), language);
      coi = CoiLabel(PeekInt(ulsym::CostOfInsuranceType), language, coi);
      addItem(line + "\t" + coi, baseSection, id, 0);
    }
    if (p->PeekInt(ulsym::MultipleCoverage) != 0)
      add((multipleShown ? "\t*" : "\t") + cols, 1, ulsym::CostOfInsuranceAmount, true,
          p->PeekInt(ulsym::CostOfInsuranceValue), 1, ulsym::MultipleCoverage);
    for (const ListRow& row : kRows) {
      if (p->PeekInt(row.flag) == 0) continue;
      int nameCode = row.name, section = row.section;
      // This row hangs on the base insured's flag, so the page's option is checked as well. Choice
      // 2 is named by code 7 and the others by 6, and the section 0 in the table is replaced by
      // the base line's.
      if (row.rider == ulsym::MultiLifeCoverageOption) {
        if (PeekInt(ulsym::MultiLifeCoverageOption) == 0) continue;
        const int option = PeekInt(ulsym::MultiLifeCoverageChoice);
        nameCode = option == 2 ? 7 : 6;
        section = baseSection;
      } else if (row.flag == ulsym::JointCriticalIllnessRider || row.flag == ulsym::SecondJointCriticalIllnessRider) {
        if (PeekInt(ulsym::Guardona65) == 0) continue;
      } else if (row.rider == ulsym::ChildRider) {
        nameCode = PeekInt(ulsym::RidersReviewed) == 2 ? 3 : 2;
      }
      // Reached only for rows that passed the tests above, so a skipped rider raises no presence
      // flag.
      for (int flag : row.presence)
        if (flag) PokeInt(flag, 1);
      add(start, nameCode, row.amount, false, 0, section, row.rider);
    }
  }
  m_pCoverageList->SendMessage(WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(m_pCoverageList->HWindow, nullptr, TRUE);
  // Puts the record set and the individual record back on the participant who was current before
  // the walk.
  sincIndiv(remembered);
}

void GULCoverageDialogEx::addItem(std::string text, int section, int participant, int rider) {
  if (!m_pCoverageList) return;
  const int at = m_pCoverageList->AddItem(text.c_str(), 0);
  // A negative index means the list box refused the line, and then nothing is recorded for it.
  if (at < 0) return;
  m_pCoverageList->SendMessage(LB_SETITEMDATA, at, static_cast<LPARAM>(PackItem(section, participant, rider)));
  // Grows the table up to the index the list box returned; places in between get participant -1
  // until they are filled.
  if (static_cast<size_t>(at) >= m_lines.size()) m_lines.resize(at + 1, Line{0, -1, 0});
  m_lines[at] = Line{section, participant, rider};
}

bool GULCoverageDialogEx::getItemData(int* section, int* participant, int* rider) {
  // Without a list the answer is true and the three outputs are left untouched, so callers should
  // initialise them.
  if (!m_pCoverageList) return true;
  const int at = m_pCoverageList->GetCaretIndex();
  const LRESULT datum = m_pCoverageList->SendMessage(LB_GETITEMDATA, at, 0);
  if (at < 0 || datum == LB_ERR) return false;
  // The recorded line is preferred because it holds full integers, while the packed value is
  // limited to 8, 8 and 16 bits.
  if (static_cast<size_t>(at) < m_lines.size()) {
    *section = m_lines[at].section;
    *participant = m_lines[at].participant;
    *rider = m_lines[at].rider;
    return true;
  }
  // Reverses PackItem: 0x0302102C comes apart into section 3, participant 2 and rider 4140.
  const auto packed = static_cast<unsigned long>(datum) & 0xFFFFFFFFul;
  *section = static_cast<int>(packed >> 24);
  *participant = static_cast<int>((packed >> 16) & 0xFF);
  *rider = static_cast<int>(packed & 0xFFFF);
  return true;
}

// ---- the current participant

void GULCoverageDialogEx::sincIndiv() {
  DDialogContext* list = GetContext(ulsym::ParticipantEdited);
  DDialogContext* selector = GetContext(ulsym::ParticipantSelector);
  // Both controls must exist on the page, since the value is copied from one to the other.
  if (!list || !selector) return;
  PokeLong(ulsym::ParticipantEdited, PeekLong(ulsym::ParticipantSelector));
}

void GULCoverageDialogEx::sincIndiv(int participant) {
  if (!m_pIndivs || !m_pIndiv) return;
  m_pIndivs->Rewind();
  // An id that is not found leads to the clearing below, so the page does not go on editing the
  // data of a participant who is gone.
  if (m_pIndivs->Goto(participant) && m_pIndivs->Valid()) {
    Load();
    return;
  }
  m_pIndiv->Clear();
  // The cleared record is given the set's invalid id, so it cannot be mistaken for an existing
  // participant.
  m_pIndiv->SetId(m_pIndivs->GetInvalidRecId());
}

void GULCoverageDialogEx::resetROPControl(int rider) {
  for (const RopRow& row : kRop) {
    if (row.rider != rider) continue;
    // A rider still switched on keeps its return-of-premium settings; they are reset only when its
    // value is 0. A rider outside the table matches no row and nothing happens.
    if (PeekInt(rider) != 0) return;
    PokeInt(row.box, 0);
    if (row.code) PokeInt(row.code, 104);
    return;
  }
}

// ---- the sections' shared area

void GULCoverageDialogEx::MapSectionBlocks() {
  m_SectionBlocks.clear();
  if (!HWindow) return;
  // The sections' group boxes in template order.
  static constexpr int kBlockSections[] = {7, 1, 2, 3, 4, 6};
  auto rectOf = [this](HWND w) {
    // Screen coordinates are converted to the dialog's, two points at once, so the comparisons
    // below do not depend on where the window stands.
    RECT r{};
    ::GetWindowRect(w, &r);
    ::MapWindowPoints(nullptr, HWindow, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  auto isGroupBox = [](HWND w) {
    // A group box is a button by class, so both the class name and the type bits of the style are
    // needed.
    char cls[16] = {};
    return ::GetClassNameA(w, cls, sizeof cls) > 0 && std::strcmp(cls, "Button") == 0 &&
           (::GetWindowLongA(w, GWL_STYLE) & 0x0F) == BS_GROUPBOX;
  };
  RECT area{};
  int block = -1;
  // The walk relies on the child order: a window belongs to the section whose group box came last
  // before it.
  for (HWND w = ::GetWindow(HWindow, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
    const RECT r = rectOf(w);
    if (isGroupBox(w)) {
      // The first group box defines the shared area; those of the other sections are recognised by
      // the same top left corner.
      if (block < 0) area = r;
      if (r.top != area.top || r.left != area.left) continue;  // a group box of its own, not a section's
      // The count moves on with each section box, so the second one stands for section 1. A box
      // beyond the six known sections ends the walk.
      if (++block >= static_cast<int>(std::size(kBlockSections))) break;
    }
    // Leaves out what precedes the first section box and what starts outside the area's height.
    // With an area from 100 to 300, a window at 299 belongs to it and one at 300 does not.
    if (block < 0 || r.top < area.top || r.top >= area.bottom) continue;
    m_SectionBlocks.emplace_back(w, kBlockSections[block]);
  }
  // A template with one block (the hit editors) has nothing to share.
  if (block < 1) m_SectionBlocks.clear();
}

int GULCoverageDialogEx::SectionOfWindow(HWND window) const {
  for (const auto& [w, section] : m_SectionBlocks)
    if (w == window) return section;
  // Zero means the window is not part of the shared area, such as a header control; Hide leaves
  // those alone.
  return 0;
}

void GULCoverageDialogEx::ShowSectionBlocks() {
  for (const auto& [w, section] : m_SectionBlocks) {
    // Nothing of another section shows; in the current one bound controls follow their availability, and its
    // titles, labels and unbound controls show.
    if (section != m_iCurrentSection) {
      ::ShowWindow(w, SW_HIDE);
      continue;
    }
    const int id = ::GetDlgCtrlID(w);
    // Windows without a usable id or without a context have no availability test to show them, so
    // they are shown here, without being activated. Bound controls keep the state their test gave
    // them.
    if (id == 0 || id == -1 || id == 0xFFFF || !GetContext(w)) ::ShowWindow(w, SW_SHOWNA);
  }
}

bool GULCoverageDialogEx::Hide(DDialogContext& context, bool hide) {
  // A request to show a control of another section is turned into hiding. With section 3 current,
  // a control of section 2 stays hidden even if its availability says otherwise, because the
  // sections overlap in the same area. Requests to hide pass through unchanged.
  if (!hide && context.Valid()) {
    const int section = SectionOfWindow(context.GetControlWindow());
    if (section != 0 && section != m_iCurrentSection) hide = true;
  }
  return GULCoverageDialog::Hide(context, hide);
}
