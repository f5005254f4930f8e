// The product-family switch on the desktop: the exchange file written at the sheet's request, the proposal
// opened again in the other family once the sheet has gone.
#include "FamilySwitch.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "DReportWindow.h"
#include "GApplication.h"
#include "GLFView.h"
#include "GULView.h"
#include "LFDOCUM.h"
#include "ProductTypes.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "famswitch/IEProp.h"
#include "famswitch/PNyxel.h"
#include "owl/mdi.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "uitextres.h"
#include "win32/msgbox.h"

void GFamilySwitch::Discard() {
  if (!exchangeFile.empty()) ::unlink(exchangeFile.c_str());
  exchangeFile.clear();
  view = nullptr;
}

namespace {

constexpr UINT kNotifyOnClose = 3709;

std::vector<HWND> ProposalViews(TWindow* main) {
  std::vector<HWND> views;
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(main);
  if (!frame || !frame->GetMDIClient() || !frame->GetMDIClient()->GetHandle()) return views;
  for (HWND child = ::GetWindow(frame->GetMDIClient()->GetHandle(), GW_CHILD); child;
       child = ::GetWindow(child, GW_HWNDNEXT))
    if (dynamic_cast<GView*>(TWindow::GetWindowPtr(child))) views.push_back(child);
  return views;
}

// The open view whose sheet is that window or holds it (a page of the sheet), and its document; both null when no
// open sheet has it.
struct SheetOwner {
  HWND view = nullptr, sheet = nullptr;
  GDocument* document = nullptr;
};
bool IsOrHolds(const TWindow* sheet, HWND window) {
  return sheet && sheet->HWindow && (sheet->HWindow == window || ::IsChild(sheet->HWindow, window));
}
SheetOwner OwnerOfSheet(TWindow* main, HWND sheet) {
  if (!sheet) return {};
  for (HWND h : ProposalViews(main)) {
    TWindow* w = TWindow::GetWindowPtr(h);
    if (auto* ul = dynamic_cast<GULView*>(w); ul && IsOrHolds(ul->GetSheet(), sheet))
      return {h, ul->GetSheet()->HWindow, dynamic_cast<GDocument*>(ul->GetDocument())};
    if (auto* lf = dynamic_cast<GLFView*>(w); lf && IsOrHolds(lf->GetSheet(), sheet))
      return {h, lf->GetSheet()->HWindow, dynamic_cast<GDocument*>(lf->GetDocument())};
  }
  return {};
}

bool IsUniversalLife(int type) { return ProductLineOf(type) == GProductLine::UniversalLife; }

void ShowFileError(const std::string& text) { MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK); }

}  // namespace

LRESULT GApplication::EvSwitchFamily(WPARAM sheet, LPARAM productType) {
  if (!familySwitch) familySwitch = std::make_shared<GFamilySwitch>();
  GFamilySwitch& s = *familySwitch;
  s.Discard();
  s.pendingType = static_cast<int>(productType);
  // The window given is looked up among this desktop's open sheets, never taken as an object.
  const SheetOwner owner = OwnerOfSheet(MainWindow, reinterpret_cast<HWND>(sheet));
  if (!owner.document || !session) return 1;
  std::unique_ptr<famswitch::IEProp> file;
  bool written = false;
  const std::string folder = session->GetExportFileNameDirectory();
  const std::string name = owner.document->PeekString(allsym::ProposalName);
  if (dynamic_cast<GULDocument*>(owner.document)) {
    auto ul = std::make_unique<famswitch::IEPropUL>();
    written = ul->OpenExchangeFile(folder, name) && ul->Write(owner.document) && ul->Save();
    file = std::move(ul);
  } else if (dynamic_cast<GLFDocument*>(owner.document)) {
    auto lf = std::make_unique<famswitch::IEPropLF>();
    written = lf->OpenExchangeFile(folder, name) && lf->Write(owner.document) && lf->Save();
    file = std::move(lf);
  } else {
    return 1;
  }
  if (!written) {
    ShowFileError(file->Error());
    return 1;  // the file went with its object; the sheet and the proposal stay
  }
  file->Keep();
  s.exchangeFile = file->Path();
  s.view = owner.view;
  ::PostMessageA(owner.sheet, kNotifyOnClose, 0, 0);
  ::PostMessageA(owner.sheet, WM_CLOSE, 0, 0);
  return 1;
}

LRESULT GApplication::EvSwitchFamilyReady(WPARAM, LPARAM) {
  if (!familySwitch || familySwitch->exchangeFile.empty()) return 1;
  GFamilySwitch& s = *familySwitch;
  // The view that owned the sheet, if it is still open.
  HWND old = nullptr;
  for (HWND h : ProposalViews(MainWindow))
    if (h == s.view) old = h;
  if (old && OpenSwitchedProposal()) {
    auto* view = dynamic_cast<DMDIChildWindow*>(TWindow::GetWindowPtr(old));
    // The old proposal was carried over: its changes are not asked about when its view closes.
    if (view && view->GetDocument()) view->GetDocument()->SetModifiedFlag(false);
    ::PostMessageA(old, WM_CLOSE, 0, 0);
  }
  s.Discard();
  return 1;
}

bool GApplication::OpenSwitchedProposal() {
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow);
  if (!familySwitch || !frame || !controlDocument || !session) return false;
  const int type = familySwitch->pendingType;
  const GProductLineEntry* line = FindProductLine(type);
  if (!line || !ProductLineOf(type) ||
      (*ProductLineOf(type) != GProductLine::UniversalLife && *ProductLineOf(type) != GProductLine::Life))
    return false;
  famswitch::IEPropUL reader;  // only its file is used: the text is read by the conversion
  if (!reader.OpenForReading(familySwitch->exchangeFile) || !reader.LoadExchangeFile()) {
    ShowFileError(reader.Error());
    return false;
  }
  reader.Close();
  controlDocument->PokeInt(allsym::ProducerChosen, 1);
  controlDocument->PokeInt(allsym::ReportSelection_1261, 1);
  controlDocument->PokeInt(allsym::AdvancedMode, 1);
  controlDocument->PokeInt(allsym::ProductTypeOfANewProposal, type);

  std::unique_ptr<GDocument> document(line->makeDocument(session));
  document->SetTemplate(line->documentTemplate);
  if (!document->CreateProposalRec()) return false;
  famswitch::PNyxel nyxel;
  std::string error;
  DReportFrame* view = nullptr;
  if (IsUniversalLife(type)) {
    auto* ul = dynamic_cast<GULDocument*>(document.get());
    if (!ul || !nyxel.ConvertToUniversalLife(ul, session, type, reader.Text(), error)) {
      ShowFileError(error);
      return false;
    }
    famswitch::PNyxel::FinishUniversalLife(ul, type);
    document.release();
    view = ULMakeView(ul, ++viewCounter, false, 1);
  } else {
    auto* lf = dynamic_cast<GLFDocument*>(document.get());
    if (!lf || !nyxel.ConvertToLife(session, lf, type, reader.Text(), error)) {
      ShowFileError(error);
      return false;
    }
    famswitch::PNyxel::FinishLife(lf, type);
    document.release();
    view = LFMakeView(lf, ++viewCounter, false, 1);
  }
  view->SetDeleteOnClose(true);  // the frame goes once it is closed, its document with it
  view->Create();
  view->GetDocument()->CreateReportView(view);
  view->PostMessage(WM_COMMAND, CM_EDITPROPOSAL, 0);
  if (DReportWindow* report = view->GetReportWindow()) report->SetPercentScale(100);
  return true;
}
