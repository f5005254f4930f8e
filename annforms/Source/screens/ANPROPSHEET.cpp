// The annuity comprehensive sheet: OK shows the failing rules first, then the proposal's completeness (a life,
// an income or lump sum per life, exactly one amount to solve for, the prime annuitant's last name), stores the
// clients and lets the pages close; Cancel puts back the document's immediate flag and lump-sum indicator.
#include "ANDOCUM.h"
#include "DRecSet.h"
#include "GANRuleFcts.h"
#include "GANView.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "win32/msgbox.h"

namespace {

enum : int { kStructured = 11 };
enum : int {
  txtMessage = 1250, txtNoLife = 14106, txtNoLumpSum = 14121, txtNoIncome = 14107, txtOneGuarantee = 14109,
  txtOneSolve = 14120, txtOrLumpSum = 14137, txtOrAnnuity = 14138, txtOnlyOne = 14105, txtReview = 14111,
  txtNoLastName = 29049
};
constexpr const char* kNamesPage = "ANN_Tab3";

// A resource text's "\n" pairs made line breaks.
std::string Lines(std::string text) {
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) text.replace(at, 2, "\n");
  return text;
}

// A name of nothing but blanks names no one.
bool Blank(const std::string& name) { return name.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// Cancel goes through the sheet's own handler (the base's restores the pages).
DEFINE_RESPONSE_TABLE1(GANAdvancedProperty, GAdvancedProperty)
  EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;

GANAdvancedProperty::GANAdvancedProperty(TWindow* parent, const char* resourceName, GANDocument* document,
                                         GANValidator* validator)
    : GAdvancedProperty(parent, resourceName, kStyle, document, validator),
      m_bSavedImmediate(document ? document->IsImmediate() : true),
      m_iSavedLumpSums(document ? document->GetLumpSumCount() : 0) {}

// The tab control lets go of the pages before the sheet's own list deletes them.
GANAdvancedProperty::~GANAdvancedProperty() { DropTabControl(); }

GANDocument* GANAdvancedProperty::Doc() const { return dynamic_cast<GANDocument*>(m_pDocument); }

void GANAdvancedProperty::SetupWindow() {
  GAdvancedProperty::SetupWindow();
  if (!m_caption.empty()) SetCaption(m_caption.c_str());
}

void GANAdvancedProperty::AddOwned(const char* title, TPropertyPage* page, bool enabled) {
  m_owned.emplace_back(page);
  m_titles.emplace_back(title ? title : "");
  m_enabled.push_back(enabled);
  GAdvancedProperty::Add(title, page, enabled);
}

// The pages are asked first; the sheet's own checks run in CanClose, where the window closes only on true.
void GANAdvancedProperty::CmOk() { TPropertyDialog::CmOk(); }

void GANAdvancedProperty::CmCancel() {
  TPropertyDialog::CmCancel();
  if (GANDocument* doc = Doc()) doc->RestoreEditFlags(m_bSavedImmediate, m_iSavedLumpSums);
}

void GANAdvancedProperty::Show(const std::string& text) {
  const std::string caption = GRuleFcts(m_pDocument).GetMessageText(txtMessage);
  if (HWindow) EnableWindow(false);
  MessageBoxExA(HWindow, text.c_str(), caption.empty() ? "SH0016 Message" : caption.c_str(), MB_OK, 0);
  if (HWindow) EnableWindow(true);
}

bool GANAdvancedProperty::CanClose() {
  GANDocument* doc = Doc();
  if (ReportExistingErrors()) return false;
  if (!CheckProposal()) return false;
  if (auto* validator = dynamic_cast<GANValidator*>(m_pValidator)) validator->SetLedgersExtendedLimits();
  if (doc && doc->PeekInt(allsym::ProductType) != kStructured) doc->SaveClientInformation();
  if (!TWindow::CanClose()) return false;
  // A structured settlement whose premium is solved for pays no low-premium fee: zeroed only once OK closes.
  if (doc && doc->PeekInt(allsym::ProductType) == kStructured &&
      doc->PeekInt(ansym::PremiumAmtType) == antc::ANAMOUNTKINDS::SolveFor)
    doc->PokeDouble(ansym::LowPremiumFeeAmt, 0.0);
  m_bClosedOK = true;
  return true;
}

int GANAdvancedProperty::ReportExistingErrors() {
  auto* validator = dynamic_cast<GValidator*>(m_pValidator);
  std::string text;
  if (!validator || validator->ExistingErrors(text) == 0) return 0;
  text += "\n" + GRuleFcts(m_pDocument).GetMessageText(txtReview);
  Show(text);
  return 1;
}

std::string GANAdvancedProperty::CompletenessText() {
  GANDocument* doc = Doc();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec) return {};
  GRuleFcts texts(m_pDocument);
  auto text = [&texts](int id) { return Lines(texts.GetMessageText(id)); };
  std::string messages;
  int count = 0;
  doc->CheckPremiums(messages, count);
  const int product = doc->PeekInt(allsym::ProductType);
  if (product == kStructured) {
    DMemRecSet* lives = rec->GetLives();
    if (lives->GetRecordCount() == 0) {
      messages += text(txtNoLife);
    } else {
      DMemRecSet lumps(LoadSymTable("ANLUMPSM"), nullptr), incomes(LoadSymTable("ANPAYMNT"), nullptr);
      const long keep = lives->GetIndex();
      bool lumpSolved = false;
      lives->Rewind();
      while (lives->Skip(1)) {
        GANRec::ReadSet(*lives, ansym::LumpSumRows, lumps);
        GANRec::ReadSet(*lives, ansym::IncomeRows, incomes);
        lumps.Rewind();
        while (lumps.Skip(1))
          if (lumps.PeekInt(ansym::LumpSumAmtKind) == antc::ANAMOUNTKINDS::SolveFor) {
            ++count;
            lumpSolved = true;
          }
        incomes.Rewind();
        while (incomes.Skip(1))
          if (incomes.PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::SolveFor) ++count;
        if (lives->PeekInt(ansym::LumpSumsOnly) != 0) {
          if (lumps.GetRecordCount() == 0) messages += text(txtNoLumpSum);
        } else if (incomes.GetRecordCount() == 0) {
          messages += text(txtNoIncome);
        }
        int slots = 0;
        for (int id : {ansym::GuarInUse1, ansym::GuarInUse2, ansym::GuarInUse3, ansym::GuarInUse4})
          slots += doc->PeekInt(id) != 0 ? 1 : 0;
        if (lumpSolved && slots > 1) messages += text(txtOneGuarantee);
      }
      if (keep >= 0) lives->Goto(keep);
    }
  } else {
    // The quotation is prepared for the prime annuitant, named on the names page: a proposal without the
    // annuitant's last name is not complete (the box's own "Please review." ends the message).
    if (LacksPrimeName()) {
      std::string missing = texts.GetMessageText(txtNoLastName);
      const std::string review = texts.GetMessageText(txtReview);
      if (!review.empty() && missing.size() > review.size() &&
          missing.compare(missing.size() - review.size(), review.size(), review) == 0)
        missing.resize(missing.size() - review.size());
      messages += Lines(missing) + "\n";
    }
    doc->CheckNonStruct(messages, count);
  }
  if (count == 0) {
    const bool lumpSums = product == kStructured || (doc->IsHeadOffice() && product != 8);
    messages += text(txtOneSolve) + text(lumpSums ? txtOrLumpSum : txtOrAnnuity);
  }
  if (count > 1) messages += text(txtOnlyOne);
  return messages;
}

bool GANAdvancedProperty::LacksPrimeName() const {
  GANDocument* doc = Doc();
  return doc && doc->PeekInt(allsym::ProductType) != kStructured && Blank(doc->PeekString(ansym::PrimeLastName));
}

bool GANAdvancedProperty::CheckProposal() {
  std::string messages = CompletenessText();
  if (messages.empty()) return true;
  messages += "\n" + GRuleFcts(m_pDocument).GetMessageText(txtReview);
  Show(messages);
  if (LacksPrimeName()) ShowNamesPage();
  return false;
}

void GANAdvancedProperty::ShowNamesPage() {
  for (int i = 0; i < GetPageCount(); ++i) {
    auto* page = dynamic_cast<TDialog*>(GetOwnedPage(i));
    const TResId resource = page ? page->GetResId() : TResId();
    if (!page || !resource.IsString() || std::string(static_cast<LPCSTR>(resource)) != kNamesPage) continue;
    if (HWindow) SelectTab(i);
    // Posted, so that the focus the closed box gives back comes first.
    if (auto* dialog = dynamic_cast<DDialog*>(page); dialog && dialog->HWindow)
      dialog->SetFocusToControl(ansym::PrimeLastName);
    return;
  }
}
