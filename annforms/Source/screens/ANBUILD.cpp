// The annuity view's report build: the checks between a calculation and its report (a failed check tells
// why and reopens the sheet, the proposal still modified; in head-office mode some checks ask whether to review), the report list and the
// chosen columns.
#include <array>

#include "ANDOCUM.h"
#include "DRecSet.h"
#include "DReportWindow.h"
#include "GANView.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GTool.h"
#include "win32/msgbox.h"

namespace {

enum : int { kEdit = 303, kStructured = 11 };
enum : int {
  txtMessage = 1250, txtQuestion = 1254, txtIRNotAvailable = 14076, txtNotEnough = 14122, txtVariablePortion = 14023,
  txtPremiumRange = 14008, txtAnnuityMinimum = 14011, txtLumpSumMinimum = 14024, txtCalculatedMaximum = 14123,
  txtContact = 14117, txtReportableGain = 14124, txtReview = 14111, txtWishReview = 14310
};
// The solved amounts in column order, so that a loop can reach a column's amount by its index.
constexpr std::array<int, 4> kSolved = {ansym::SolveFor1, ansym::SolveFor2, ansym::SolveFor3, ansym::SolveFor4};

// Any income of any life with a double guarantee on death, or any lump sum of that contingency.
bool AnyDoubleGuarantee(GANRec& rec) {
  DMemRecSet* lives = rec.GetLives();
  // Incomes and lump sums are nested in each life, so every life's rows are read into these local
  // sets before they can be walked.
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr), lumps(LoadSymTable("ANLUMPSM"), nullptr);
  const long keep = lives->GetIndex();
  bool found = false;
  lives->Rewind();
  while (!found && lives->Skip(1)) {
    GANRec::ReadSet(*lives, ansym::IncomeRows, incomes);
    incomes.Rewind();
    while (!found && incomes.Skip(1)) found = incomes.PeekInt(ansym::ConcurrentGuarantees) != 0;
    if (found) break;
    GANRec::ReadSet(*lives, ansym::LumpSumRows, lumps);
    lumps.Rewind();
    while (!found && lumps.Skip(1))
      found = lumps.PeekInt(ansym::LifeContingency) == antc::ANCONTINGENCIES::DoubleGuarantee;
  }
  // The search moves the shared set of lives, so its position is put back for the caller. A
  // negative index means there was no current life to return to.
  if (keep >= 0) lives->Goto(keep);
  return found;
}

}  // namespace

// The proposal keeps its modified flags: a user who then cancels the sheet and closes the view is still offered
// to save what was entered.
void GANView::StopAndReopen() {
  // The command is posted, not called, so it is handled after the running check has returned.
  // Without a window nothing happens.
  if (HWindow) PostMessage(WM_COMMAND, kEdit, 0);
}

// The view is disabled while the box is open so that it takes no input meanwhile. The two
// EnableWindow calls belong together; leaving out the second would lock the view.
void GANView::Tell(const std::string& text) {
  EnableWindow(false);
  MessageBox(text.c_str(), Message(txtMessage).c_str(), MB_OK | MB_ICONEXCLAMATION);
  EnableWindow(true);
}

// Gives back the bare answer and reopens nothing. CheckReport uses it where it handles the stop
// itself; AskQuestion adds the reopening.
int GANView::AskYesNo(const std::string& text) {
  EnableWindow(false);
  const int answer = MessageBoxExA(HWindow, text.c_str(), Message(txtQuestion).c_str(), MB_YESNO | MB_ICONQUESTION, 0);
  EnableWindow(true);
  return answer;
}

void GANView::ShowError(const std::string& text) {
  Tell(text);
  StopAndReopen();
}

// The question is whether to review, so Yes means stop: the sheet reopens, and the caller must not
// go on to the report.
int GANView::AskQuestion(const std::string& text) {
  const int answer = AskYesNo(text);
  if (answer == IDYES) StopAndReopen();
  return answer;
}

void GANView::BuildReport(bool initAnnotations) {
  if (CheckReport()) BuildChecked(initAnnotations);
}

void GANView::BuildChecked(bool initAnnotations) {
  // The base build runs first because the report window is fetched after it; when there is no
  // window the settings are skipped.
  GView::BuildReport(initAnnotations);
  if (DReportWindow* window = GetReportWindow()) {
    window->SetUseHistory(true);
    window->SetProfile(LanguageTemplate(GetCurrentReport()).c_str());
  }
}

// True means the report may be built. The checks run in order, and one that stops the build has
// already told the user and reopened the sheet, so the caller adds no message. Without a record
// the answer is a silent false.
bool GANView::CheckReport() {
  GANDocument* doc = GetANDocument();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec) return false;
  const bool headOffice = IsHeadOffice();
  const int product = doc->PeekInt(allsym::ProductType);
  // Selects the branch of check 4 and also decides whether checks 5 to 7 run at all.
  const bool premiumSolved = doc->PeekInt(ansym::PremiumAmtType) == antc::ANAMOUNTKINDS::SolveFor;
  // 1. Installment Refund that one of the incomes cannot have.
  if (doc->PeekInt(ansym::InstallmentRefundNotAvailable) != 0) {
    ShowError(Message(txtIRNotAvailable) + Message(txtReview));
    return false;
  }
  // 2. No solution: a negative solved amount.
  for (int id : {ansym::SolveFor1, ansym::SolveFor2, ansym::SolveFor3, ansym::SolveFor4, ansym::CalculatedAmount}) {
    if (doc->PeekDouble(id) < 0.0) {
      ShowError(Message(txtNotEnough) + Message(txtReview));
      return false;
    }
  }
  // 3. The variable portion of a variable annuity.
  constexpr double kMinVariable = 5000.0;
  if (doc->isPerf() && doc->PeekDouble(ansym::EngineVariablePart) < kMinVariable) {
    const std::string text = Message(txtVariablePortion, doc->PeekDouble(ansym::EngineVariablePart), kMinVariable);
    // Head office may overrule the minimum. The answer ends the method here: No gives true and the
    // build follows, Yes gives false.
    if (headOffice) return AskQuestion(text + Message(txtWishReview)) != IDYES;
    ShowError(text + Message(txtReview));
    return false;
  }
  // 4. The solved amounts against the product's limits.
  int columns = product == kStructured ? 1 : doc->GuaranteeCount();
  if (columns < 1) columns = 1;
  std::string text;
  if (premiumSolved) {
    double minimum = doc->isPerf() ? 25000.0 : product == 8 ? 500.0 : 10000.0;
    // Replaces the product's minimum, whichever it was: a product 8 premium normally starts at
    // 500, but one double guarantee among the lives raises that to 250000.
    if (AnyDoubleGuarantee(*rec)) minimum = 250000.0;
    const double maximum = product == kStructured ? 3000000.0 : 2000000.0;
    bool outside = false;
    for (int i = 0; i < columns; ++i) {
      const double v = doc->PeekDouble(kSolved[static_cast<size_t>(i)]);
      outside = outside || v < minimum || v > maximum;
    }
    // In unattended mode an amount outside the range leaves the text empty, so the run goes on
    // without a message box.
    if (doc->PeekInt(allsym::UnattendedMode) == 0 && outside)
      text = Message(txtPremiumRange, minimum, maximum) + Message(headOffice ? txtWishReview : txtReview);
  } else {
    const bool annuity = doc->PeekInt(ansym::SolveKind) == antc::ANSOLVEKINDS::AnnuityAmount;
    const double minimum = annuity ? 1.0 : 0.0;
    for (int i = 0; i < columns && text.empty(); ++i) {
      const double v = doc->PeekDouble(kSolved[static_cast<size_t>(i)]);
      // An annuity must reach 1.00. A lump sum has the minimum 0.0 but zero itself is refused,
      // which the second test catches. The loop ends at the first bad column, so there is one
      // message at most.
      if (v < minimum || (minimum == 0.0 && v <= 0.0))
        text = Message(annuity ? txtAnnuityMinimum : txtLumpSumMinimum, minimum) + Message(txtReview);
    }
  }
  if (!text.empty()) {
    // Only head office with a solved premium may answer No and carry on with the checks below; in
    // the other cases the text is told and the build stops.
    if (headOffice && premiumSolved) {
      if (AskYesNo(text) == IDYES) {
        StopAndReopen();
        return false;
      }
    } else {
      Tell(text);
      StopAndReopen();
      return false;
    }
  }
  if (!premiumSolved) return true;
  // 5. The largest amount the calculation may give.
  const double most = headOffice ? 999999999.99 : product == kStructured ? 3000000.0 : 2000000.0;
  bool tooLarge = false;
  for (int id : kSolved) tooLarge = tooLarge || doc->PeekDouble(id) > most;
  // The message comes now but the stop waits until check 7, so that the indicator in check 6 is
  // still set for an amount that is too large.
  if (tooLarge) Tell(Message(txtCalculatedMaximum, most) + (headOffice ? std::string() : Message(txtContact)));
  // 6. The premium-limit indicator, and the reportable gain against the solved premium.
  const double low = product == 8 ? 500.0 : 10000.0, high = product == kStructured ? 3000000.0 : 2000000.0;
  for (int id : kSolved) {
    const double v = doc->PeekDouble(id);
    // Zero amounts are passed over, and the break below ends the loop after the first column that
    // holds an amount.
    if (v == 0.0) continue;
    // This raises the flag but never lowers it; the value 0 comes from SetLedgersExtendedLimits.
    if (v < low || doc->PeekDouble(ansym::SolveFor1) > high) doc->PokeInt(ansym::LedgerSolveFor, 1);
    break;
  }
  for (int id : kSolved) {
    const double v = doc->PeekDouble(id);
    // A solved premium of 40000 against a reportable gain of 45000 stops the build. Zero columns
    // hold no solution and are not compared.
    if (v != 0.0 && v < doc->PeekDouble(ansym::ReportableGain)) {
      Tell(Message(txtReportableGain, v));
      StopAndReopen();
      return false;
    }
  }
  // 7.
  if (tooLarge) {
    StopAndReopen();
    return false;
  }
  return true;
}

void GANView::DetermineChosenColumns() {
  GANDocument* doc = GetANDocument();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  // Leaves the column set empty; no column is chosen here.
  if (rec) rec->GetColumns()->Zap();
}

void GANView::CreateDocList() {
  GANDocument* doc = GetANDocument();
  m_docList.clear();
  if (!doc) {
    m_iLastDoc = 0;
  } else {
    // Keeps the order of the chosen list and drops ids that are not positive or whose report is
    // not available now.
    for (long id : GTool::ReadIdList(*doc, allsym::ChosenReports))
      if (id > 0 && doc->IsReportAvailable(static_cast<int>(id))) m_docList.push_back(id);
    m_iLastDoc = static_cast<int>(m_docList.size()) - 1;
  }
  // Keeps the current report within the new list: with two reports left, position 4 becomes 1. For
  // an empty list the last index is -1, so the position falls to -1 and the next line lifts it to
  // 0. Position 0 therefore does not prove that there is a report.
  if (m_iCurrentDoc > m_iLastDoc) m_iCurrentDoc = m_iLastDoc;
  if (m_iCurrentDoc < 0) m_iCurrentDoc = 0;
}
