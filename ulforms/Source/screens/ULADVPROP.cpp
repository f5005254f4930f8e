// The comprehensive sheet of a universal-life proposal: its close check and the exchange signal.
#include "DRecSet.h"
#include "GULView.h"
#include "ULDOCUM.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"
#include "ulsym.h"

namespace {
// Short names for the document symbols that CanClose peeks. symAccruedBenefit is the exception: it
// is read from the current retirement row, not from the document.
enum {
  symGoalType = ulsym::FirstGoal, symPremiumOption = ulsym::PremiumOption, symPremiumPeriod = ulsym::PayToDuration, symSumInsuredOption = ulsym::SumInsuredOption,
  symPolicyType = ulsym::ProductCode, symRetirementRows = ulsym::RetirementRows, symAccruedBenefit = ulsym::Amount_6545
};
// Message ids looked up through the validator. CanClose pairs each with an English fallback, so a
// missing text still gives a readable box.
enum { txtCaption = 1250, txtNoBaseInsured = 4723, txtTooFewInsureds = 4725 };

// Any missing link in the chain from document to session info gives null, so the caller must test
// the result before using its window.
TWindow* MainWindow(GULDocument* doc) {
  GSession* session = doc ? doc->GetSession() : nullptr;
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  return info ? info->m_pMainWindow : nullptr;
}
}  // namespace

DEFINE_RESPONSE_TABLE1(GULAdvancedProperty, GAdvancedProperty)
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(IDCANCEL, CmCancel),
  EV_MESSAGE(GULAdvancedProperty::kNotifyOnClose, EvNotifyOnClose),
END_RESPONSE_TABLE;

GULAdvancedProperty::GULAdvancedProperty(TWindow* parent, const char* resourceName, GULDocument* document,
                                         GULValidator* validator, int initialTab)
    : GAdvancedProperty(parent, resourceName, kStyle, document, validator), m_iInitialTab(initialTab) {}

// Signals the main window only if EvNotifyOnClose ran first. The message is posted, not sent, so
// it is handled from the queue rather than inside this destructor, and it carries no pointer to
// the dying sheet. IsWindow covers a main window that is already destroyed.
GULAdvancedProperty::~GULAdvancedProperty() {
  if (!m_bNotifyOnClose) return;
  m_bNotifyOnClose = false;
  TWindow* main = MainWindow(Doc());
  if (main && main->HWindow && ::IsWindow(main->HWindow)) ::PostMessage(main->HWindow, kClosedAfterNotify, 0, 0);
}

GULDocument* GULAdvancedProperty::Doc() const { return dynamic_cast<GULDocument*>(m_pDocument); }

void GULAdvancedProperty::SetupWindow() {
  TPropertyDialog::SetupWindow();
  if (!m_caption.empty()) SetCaption(m_caption.c_str());
  // An initial tab outside 0 to the page count less one is ignored, and the sheet opens on the
  // page that the base set up.
  if (m_iInitialTab >= 0 && m_iInitialTab < GetEntryCount()) SelectTab(m_iInitialTab);
}

// Records the title before the base adds the page, so m_titles follows the order of the Add calls.
// A null title is stored as an empty string.
void GULAdvancedProperty::Add(const char* title, TPropertyPage* page, bool enabled) {
  m_titles.emplace_back(title ? title : "");
  GAdvancedProperty::Add(title, page, enabled);
}

void GULAdvancedProperty::AddOwned(const char* title, TPropertyPage* page, bool enabled) {
  m_owned.emplace_back(page);
  Add(title, page, enabled);
}

LRESULT GULAdvancedProperty::EvNotifyOnClose(WPARAM, LPARAM) {
  m_bNotifyOnClose = true;
  return 1;
}

// The checks run in a fixed order and the first failure shows one message and keeps the sheet
// open. The goal correction comes first and shows nothing; it stays in the document even if a
// later check refuses the close. The base class has the last word.
bool GULAdvancedProperty::CanClose() {
  GULDocument* doc = Doc();
  if (!doc) return GAdvancedProperty::CanClose();
  auto* validator = dynamic_cast<GULValidator*>(m_pValidator);
  auto text = [validator](int id, const char* fallback) {
    std::string t = validator ? validator->MessageText(id) : std::string();
    return t.empty() ? std::string(fallback) : t;
  };
  const std::string caption = text(txtCaption, "SH0016 Message");
  // The fund-maximizer goal holds only with its premium and sum-insured settings; it falls back to 5.
  if (doc->PeekInt(symGoalType) == 7) {
    // All four conditions must hold for goal 7 to stay. With premium option 0, sum-insured option
    // 2 and a single deposit, a period of 2 instead of 1 is enough to turn the goal into 5.
    const bool keep = doc->PeekInt(symPremiumOption) == 0 && doc->PeekInt(symPremiumPeriod) == 1 &&
                      doc->PeekInt(symSumInsuredOption) == 2 && doc->isSingleDeposit();
    if (!keep) doc->PokeInt(symGoalType, 5);
  }
  if (doc->PeekInt(symPremiumOption) == 9) {
    auto* rows = dynamic_cast<DRecSet*>(doc->PeekDataManager(symRetirementRows));
    // Rewind and then Skip(1) reach the first row, the duration that the message speaks of. A
    // missing or empty row set is refused just like an amount of zero.
    const bool first = rows && rows->Rewind() && rows->Skip(1);
    if (!first || !(rows->PeekDouble(symAccruedBenefit) > 0.0)) {
      GSession* session = doc->GetSession();
      const bool french = session && session->GetLanguage() != 0;
      // The French literals are split after \xE9 because a hex escape takes every hex digit that
      // follows, and the next letter, e, is one.
      const char* message = french
          ? "Le montant de la prestation accumul\xE9" "e de la premi\xE8re ann\xE9" "e doit \xEAtre sup\xE9rieur \xE0 z\xE9ro."
          : "Accrued benefit for duration one must be greater than zero.";
      ::MessageBoxA(HWindow, message, caption.c_str(), MB_OK);
      return false;
    }
  }
  // Product code 21 needs a designated base insured; every other code needs enough insureds
  // instead, so just one of the two messages can appear.
  if (doc->PeekInt(symPolicyType) == 21) {
    if (!doc->BaseInsuredHasBeenEstablished()) {
      ::MessageBoxA(HWindow,
                    text(txtNoBaseInsured, "UL0100 None of the participants entered has been designated as the Base "
                                           "Insured of the policy. One must be designated as such to continue.")
                        .c_str(),
                    caption.c_str(), MB_OK);
      return false;
    }
  } else if (!doc->SufficientInsuredsEntered()) {
    ::MessageBoxA(HWindow,
                  text(txtTooFewInsureds, "UL0101 The minimum number of Base Insured has not been entered. Please "
                                          "change the Policy Type for Single Life and review participant entries.")
                      .c_str(),
                  caption.c_str(), MB_OK);
    return false;
  }
  return GAdvancedProperty::CanClose();
}
