// The desktop's side of the quotation exchange: the menu commands that submit proposals, receive replies and
// open or view quotations, the data manager's disconnect, the submission date rule, the status change of
// submitted retirement income funds, and the annuity documents quotelink asks for when a quotation is opened
// (609; the select step discards a half-filled one, 612).
#include <cstdint>
#include <map>

#include "ANDOCUM.h"
#include "DFlatfileRecSet.h"
#include "DReportWindow.h"
#include "ErrorMngr.h"
#include "GANRateCalc.h"
#include "GANView.h"
#include "GApplication.h"
#include "Log.h"
#include "Mi_xov.h"
#include "ProductTypes.h"
#include "QuoteDialogs.h"
#include "QuoteRoad.h"
#include "allsym.h"
#include "ansym.h"
#include "sharedforms/GControlDocument.h"
#include "owl/mdi.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSharedDialogs.h"
#include "sharedforms/GTool.h"
#include "sharedforms/GView.h"
#include "uitextres.h"

namespace {

// A record set's changes written through to its file.
bool FlushList(DRecSet* list) {
  if (!list->Flush()) return false;
  auto* flat = dynamic_cast<DFlatfileRecSet*>(list);
  return !flat || flat->FileFlush();
}

}  // namespace

std::string IncomeFundNotSent(int language) {
  return language == 1 ? "Une proposition de fonds de revenu de retraite ne peut pas \xEAtre envoy\xE9" "e au si\xE8ge social : "
                         "elle n'est pas marqu\xE9" "e comme soumise."
                       : "A retirement income fund proposal cannot be sent to the back office: it is not marked as "
                         "submitted.";
}

bool QuotationDateAllowed(int type, long date, long today, long tDate, long rDate) {
  const long none = TJulian::NoDate;
  switch (type) {
    case 8: case 9: case 10:
      return date == today || (rDate != none && date >= rDate);
    case 11:
      return (today - 2 <= date && date <= today) || (tDate != none && tDate <= date && date <= today);
    case 13:
      return true;
    default:
      return false;
  }
}

void GApplication::CmSubmitProposals() { sendNotification(EventMessage(nullptr, nullptr, 523, 0, nullptr)); }

void GApplication::CmSubmitProposalsEnable(TCommandEnabler& enabler) { enabler.Enable(mqsLink || intLink); }
void GApplication::CmReceiveRepliesEnable(TCommandEnabler& enabler) { enabler.Enable(mqsLink != 0); }
void GApplication::CmOpenQuotationEnable(TCommandEnabler& enabler) { enabler.Enable(headOfficeUser && mqsLink); }

void GApplication::CmReceiveReplies() {
  if (getXOVPlateforme() == 3 || isReceiveSubmitQuotationReply()) ReceiveSubmitQuotationReply();
  else ShowSysError(15370, 15317, 0);
}

void GApplication::OpenOrViewQuotation(bool viewOnly) {
  if (OpenQuotation(viewOnly ? 1 : 0) >= kQuoteErrorFirst) ShowSysErrorStr1(15337, 15352, getLastReplyError());
}
void GApplication::CmOpenQuotation() { OpenOrViewQuotation(false); }
void GApplication::CmViewQuotation() { OpenOrViewQuotation(true); }

void GApplication::CmDataDisconnect() { sendNotification(EventMessage(nullptr, this, 411, 0, nullptr)); }

int GApplication::CreateAnnuityDocument(const char* kind, GANDocument*& made) {
  made = nullptr;
  static const char* const kinds[] = {"R", "N", "C", "S"};
  int type = 0;
  for (int i = 0; i < 4 && kind; ++i)
    if (std::string(kind) == kinds[i]) type = 8 + i;
  if (!type) {
    AppMessageBox(nullptr, "Probl\xE8me avec le type de produit--Document1--", controlDocument->PeekString(1250).c_str(), 0);
    return 1;
  }
  auto document = std::make_unique<GANDocument>(nullptr, session);
  document->SetTemplate(&AnnuityTemplate());
  try {
    if (!document->CreateProposalRec(type)) return 0;
  } catch (const char* what) {
    // The product data refused (its rates): no document, logged; the exception stays out of the bus.
    CLog::PrintHeader(__FILE__, __LINE__);
    CLog::Printf("no annuity document of type %d for the quotation: %s\n", type, what ? what : "");
    return 0;
  }
  document->PokeInt(allsym::ProductType, type);
  document->GetAN()->PokeLong(ansym::ProducerOfTheProposal, controlDocument->PeekLong(allsym::CurrentProducer));
  document->PokeInt(ansym::GuaranteeBasis, 3);
  made = document.get();
  quotationDocuments.push_back(std::move(document));
  return 1;
}

bool GApplication::DiscardAnnuityDocument(GDocument* document) {
  for (auto it = quotationDocuments.begin(); it != quotationDocuments.end(); ++it) {
    if (static_cast<GDocument*>(it->get()) != document) continue;
    quotationDocuments.erase(it);
    return true;
  }
  return false;
}

bool GApplication::ShowQuotationDocument(GDocument* document) {
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow);
  auto it = quotationDocuments.begin();
  while (it != quotationDocuments.end() && static_cast<GDocument*>(it->get()) != document) ++it;
  if (!frame || it == quotationDocuments.end()) return false;
  GANDocument* doc = it->get();
  // The product's rates and fees as for an opened proposal, the quotation's contract table kept.
  const int type = doc->PeekInt(allsym::ProductType);
  try {
    GANRateCalc* rates = doc->GetRateRoutines();
    if (!rates) return false;
    rates->m_iContractTableNumber = doc->PeekInt(ansym::StoredContractTableNumber);
    rates->LoadRates(type, sessionInfo.m_bAgentUser ? 1 : 0, doc);
    rates->LoadNewPolicyFees(type, doc);
  } catch (const char* what) {
    // Left with the application, which discards it (612) or deletes it at exit; nothing shown half-rated.
    CLog::PrintHeader(__FILE__, __LINE__);
    CLog::Printf("the quotation's annuity document of type %d has no rates: %s\n", type, what ? what : "");
    return false;
  }
  it->release();
  quotationDocuments.erase(it);
  doc->ResetCurICARates();
  doc->ResetCurCPIRates();
  doc->SetupQueries();
  doc->SetUpICALC();
  const int final = doc->PeekInt(ansym::FinalQuotation);
  doc->PokeInt(ansym::FinalQuotationShown, final);
  doc->PokeInt(ansym::FinalQuotationAtLoad, final);
  doc->ExistenceOfImmediate();
  doc->ExistenceOfLumpSums();
  // The working records from the sets the quotation filled, then kept in the record as the editor leaves them.
  doc->GetAN()->InitialiseStructures(type);
  doc->ExpressToAdvanced();
  DReportFrame* view = FindProductLine(8)->makeView(*frame, *doc, ++viewCounter, false);
  view->SetDeleteOnClose(true);  // the frame goes once it is closed, its document with it
  view->Create();
  doc->CreateReportView(view);
  view->PostMessage(WM_COMMAND, CM_EDITPROPOSAL, 0);
  if (DReportWindow* report = view->GetReportWindow()) report->SetPercentScale(100);
  return true;
}

GANView* GApplication::LiveAnnuityView(LPARAM asking) {
  // The view is one of this process's windows, compared by address only: the value is never used as given.
  for (HWND child : MdiChildren(MainWindow))
    if (auto* view = dynamic_cast<GANView*>(TWindow::GetWindowPtr(child)); view && reinterpret_cast<LPARAM>(view) == asking)
      return view;
  return nullptr;
}

LRESULT GApplication::EvSaveQuotation(WPARAM, LPARAM asking) {
  GANView* view = asking ? LiveAnnuityView(asking) : nullptr;
  if (!view) return 0;
  const bool saved = SaveQuotation(view->GetANDocument()) < kQuoteErrorFirst;
  ShowSysError(15338, saved ? 15409 : 15354, 0);
  // 1 ends the view's quotation mode; on a failure it keeps the mode and its edits.
  return saved ? 1 : 0;
}

void GApplication::SubmitChosenProposals() {
  GSubmitProposalsDialog dialog("Submit", session, MainWindow, ResourceModule());
  if (dialog.Execute() == IDOK) SubmitProposals(GTool::ReadIdList(*controlDocument, allsym::ChosenProposals));
  GTool::WriteIdList(*controlDocument, allsym::ChosenProposals, {});
}

bool GApplication::MarkListed(long id, int status) {
  // The session's list holds the status too: the reply to the quotation finds the proposal there.
  DRecSet* list = session->GetProposals();
  if (!list || !list->Goto(id)) return false;
  list->PokeInt(allsym::Submitted, status);
  return FlushList(list);
}

bool GApplication::SubmitProposals(const std::vector<long>& ids) {
  static const std::map<int, long> kQuotationReports = {{8, 174}, {9, 175}, {10, 176}, {11, 178}, {13, 190}};
  DRecSet* list = session->GetProposals();
  const long today = GDocument::GetDate(1);
  const long tDate = controlDocument->GetTypedRateDate('T'), rDate = controlDocument->GetTypedRateDate('R');
  bool submitted = false, fundsNotSent = false;
  for (long id : ids) {
    // A proposal no longer listed is passed over without a word, as one whose view cannot be opened.
    if (!list || !list->Goto(id)) continue;
    const int type = list->PeekInt(allsym::ProductType);
    TWindow* view = FindProposalView(id);
    bool opened = false;
    if (view) {
      HWND client = ::GetParent(view->GetHandle());
      if (!client || !::IsWindow(client)) continue;
      // An open view shows its quotation report, built again, and comes forward.
      const auto report = kQuotationReports.find(type);
      if (auto* shown = dynamic_cast<IPropView*>(view); shown && report != kQuotationReports.end()) {
        shown->GetGDocument()->PokeLong(allsym::ChosenReports, report->second);
        shown->CreateDocList();
        shown->BuildReport(true);
        MainWindow->UpdateWindow();
      }
      ::SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(view->GetHandle()), 0);
    } else {
      // A retirement income fund opens shown and stays; the others open hidden, calculated, and close again.
      if (!OpenProposal(id, type == 13, type != 13, false) || !(view = FindProposalView(id))) continue;
      opened = type != 13;
    }
    auto* shown = dynamic_cast<IView*>(view);
    GDocument* document = shown ? shown->GetGDocument() : nullptr;
    if (!document) continue;
    if (QuotationDateAllowed(type, document->PeekJulian(allsym::LastCalculationDate), today, tDate, rDate)) {
      if (type >= 8 && type <= 11) {
        document->PokeJulian(allsym::SubmissionDate, document->PeekJulian(allsym::LastCalculationDate));
        document->PokeString(allsym::SubmissionTime, document->PeekString(allsym::LastCalculationTime).c_str());
        if (auto* annuity = dynamic_cast<GANDocument*>(document)) {
          annuity->SetUpICALC();
          std::string reference = annuity->PeekString(ansym::ReferenceNumber);
          if (RegisterAndSubmitProposal(reference.data(), annuity)) {
            document->PokeInt(allsym::Submitted, 1);
            MarkListed(id, 1);
            submitted = true;
          }
        }
      } else if (type == 13) {
        // The back office takes only annuity quotations: an income fund proposal cannot be sent, so it is not
        // marked as if it had been; the advisor is told once, and its status stays the advisor's (Change Status).
        fundsNotSent = true;
        continue;
      } else {
        AppMessageBox(nullptr, "Probl\xE8me avec le type de produit--Document", controlDocument->PeekString(1250).c_str(), 0);
      }
    }
    document->Save();
    if (opened) view->PostMessage(WM_CLOSE);
  }
  if (fundsNotSent)
    AppMessageBox(nullptr, IncomeFundNotSent(language).c_str(), controlDocument->PeekString(1250).c_str(),
                  MB_OK | MB_ICONINFORMATION);
  if (submitted && (getXOVPlateforme() == 2 || getXOVPlateforme() == 3)) ShowSysError(15369, 15313, 15358);
  return submitted;
}

void GApplication::CmChangeStatus() {
  GChangeProposalsDialog dialog("PropChangeStatus", session, MainWindow, ResourceModule());
  if (dialog.Execute() == IDOK) ChangeStatuses(GTool::ReadIdList(*controlDocument, allsym::ChosenProposals));
  GTool::WriteIdList(*controlDocument, allsym::ChosenProposals, {});
}

int GApplication::ChangeStatuses(const std::vector<long>& ids) {
  DRecSet* list = session->GetProposals();
  int saved = 0;
  for (long id : ids) {
    if (!list || !list->Goto(id)) continue;
    TWindow* view = FindProposalView(id);
    bool opened = false;
    if (view) {
      if (!BringViewForward(view)) continue;
    } else {
      // Opened only to be changed: out of sight until it closes.
      if (!OpenProposal(id, false, true, false) || !(view = FindProposalView(id))) continue;
      opened = true;
    }
    auto* shown = dynamic_cast<IView*>(view);
    GDocument* document = shown ? shown->GetGDocument() : nullptr;
    // The list positioned again: opening the proposal moved it.
    if (document && list->Goto(id)) {
      const std::string before = document->PeekString(allsym::Status);
      bool made = false;
      const int type = list->PeekInt(allsym::ProductType);
      if (type == 13) {
        document->PokeString(allsym::Status, list->PeekString(allsym::Status).c_str());
        const int submitted = list->PeekInt(allsym::Submitted);
        if (submitted != document->PeekInt(allsym::Submitted)) {
          document->PokeJulian(allsym::SubmissionDate, TJulian(GDocument::GetDate(1)));
          document->PokeString(allsym::SubmissionTime, GDocument::GetTime(1).c_str());
        }
        document->PokeInt(allsym::Submitted, submitted);
        made = document->Save();
        if (made) ++saved;
      } else if (type < 8 || type > 11) {
        AppMessageBox(nullptr, "Probl\xE8me avec le type de produit--Document", controlDocument->PeekString(1250).c_str(), 0);
      }
      // An annuity's status is the back office's (1346) and its 1347 the back office's quotation number: a
      // status change leaves it as it is.
      // A change that was not made is not listed as made: the list takes the proposal's status back.
      if (!made && list->Goto(id)) {
        list->PokeString(allsym::Status, before.c_str());
        FlushList(list);
      }
    }
    if (opened) view->PostMessage(WM_CLOSE);
  }
  return saved;
}
