// Printing: the print dialog, the printer list and the TPrinter page loop over a TPrintout.
#include <cstring>

#include "owl/applicat.h"
#include "owl/module.h"
#include "owl/printer.h"
#include "owl/window.h"

namespace pln::print {

namespace {
std::function<bool(PRINTDLGA&)>& Script() {
  static std::function<bool(PRINTDLGA&)> s;
  return s;
}
}  // namespace

std::vector<std::string> PrinterNames() { return {"Plenora Headless", "Plenora PDF"}; }

std::string DefaultPrinter() {
  char device[512] = "";
  GetProfileStringA("windows", "device", "", device, sizeof device);
  std::string d = device;
  d = d.substr(0, d.find(','));
  for (const std::string& n : PrinterNames())
    if (lstrcmpiA(n.c_str(), d.c_str()) == 0) return n;
  return "Plenora Headless";
}

void ScriptPrintDialog(std::function<bool(PRINTDLGA&)> answer) { Script() = std::move(answer); }

std::string& ChosenDevice() {
  static std::string d;
  return d;
}

}  // namespace pln::print

BOOL PrintDlgA(LPPRINTDLGA pd) {
  if (!pd || pd->lStructSize < sizeof(PRINTDLGA)) return FALSE;
  // No display dialog here: a scripted answer, else OK on the default printer.
  pln::print::ChosenDevice() = pln::print::DefaultPrinter();
  if (!(pd->Flags & PD_RETURNDEFAULT) && pln::print::Script()) {
    auto answer = std::move(pln::print::Script());
    pln::print::Script() = nullptr;
    if (!answer(*pd)) return FALSE;
  }
  if (pd->nCopies == 0) pd->nCopies = 1;
  if (pd->Flags & (PD_RETURNDC | PD_RETURNIC))
    pd->hDC = CreateDCA(nullptr, pln::print::ChosenDevice().c_str(), nullptr, nullptr);
  return TRUE;
}

// ---- TPrintout ----

TPrintout::TPrintout(LPCSTR title) : Title(title ? title : "") {}
TPrintout::~TPrintout() = default;

void TPrintout::SetPrintParams(TPrintDC* dc, TSize pageSize) {
  DC = dc;
  PageSize = pageSize;
}

void TPrintout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
  minPage = 1;
  maxPage = 1;
  selFromPage = selToPage = 0;
}

void TPrintout::BeginPrinting() {}
void TPrintout::BeginDocument(int, int, unsigned) {}
bool TPrintout::HasPage(int page) { return page == 1; }
void TPrintout::PrintPage(int, TRect&, unsigned) {}
void TPrintout::EndDocument() {}
void TPrintout::EndPrinting() {}

// ---- TPrinter ----

bool TPrinter::UserAbort = false;

TPrinter::TPrinter(TApplication* app) : App(app) { Data.Device = pln::print::DefaultPrinter(); }
TPrinter::~TPrinter() = default;

void TPrinter::Setup(TWindow* parent) {
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = parent ? parent->GetHandle() : nullptr;
  pd.Flags = PD_PRINTSETUP;
  if (PrintDlgA(&pd)) Data.Device = pln::print::ChosenDevice();
}

namespace {

// The template's text with its %s and %d filled in order (the text is never used as a format string).
std::string Fill(const std::string& pattern, const std::vector<std::string>& values) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'd')) {
      out += next < values.size() ? values[next++] : "";
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string ItemText(HWND box, int id) {
  char buf[256] = "";
  GetDlgItemTextA(box, id, buf, sizeof buf);
  return buf;
}

INT_PTR CALLBACK PrintingBoxProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    TPrinter::UserAbort = true;
    return TRUE;
  }
  return FALSE;
}

BOOL AbortCheck(HDC, int) {
  // The "Printing" box's Cancel arrives through the queue.
  if (TApplication* app = TApplication::Current()) app->PumpWaitingMessages();
  return !TPrinter::UserAbort;
}
}  // namespace

bool TPrinter::Print(TWindow* parent, TPrintout& printout, bool prompt) {
  Error = 0;
  UserAbort = false;
  int minPage = 1, maxPage = 1, selFrom = 0, selTo = 0;
  printout.GetDialogInfo(minPage, maxPage, selFrom, selTo);
  Data.MinPage = minPage;
  Data.MaxPage = maxPage;
  Data.FromPage = minPage;
  Data.ToPage = maxPage;
  if (selFrom > 0 && selTo >= selFrom)
    Data.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
  else
    Data.Flags |= PD_NOSELECTION;
  HDC dc = nullptr;
  if (prompt) {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = parent ? parent->GetHandle() : nullptr;
    pd.Flags = (Data.Flags & ~static_cast<DWORD>(PD_SELECTION | PD_PAGENUMS)) | PD_RETURNDC;
    pd.nMinPage = static_cast<WORD>(minPage);
    pd.nMaxPage = static_cast<WORD>(maxPage);
    pd.nFromPage = static_cast<WORD>(minPage);
    pd.nToPage = static_cast<WORD>(maxPage);
    pd.nCopies = static_cast<WORD>(Data.Copies);
    if (!PrintDlgA(&pd)) {
      Error = 0;
      return false;
    }
    Data.Flags = pd.Flags & ~static_cast<DWORD>(PD_RETURNDC);
    Data.FromPage = pd.nFromPage;
    Data.ToPage = pd.nToPage;
    Data.Copies = pd.nCopies;
    Data.Device = pln::print::ChosenDevice();
    dc = pd.hDC;
  } else {
    dc = CreateDCA(nullptr, Data.Device.c_str(), nullptr, nullptr);
  }
  if (!dc) {
    Error = SP_ERROR;
    return false;
  }
  int from = minPage, to = maxPage;
  if (Data.Flags & PD_SELECTION) {
    from = selFrom;
    to = selTo;
  } else if (Data.Flags & PD_PAGENUMS) {
    from = std::max(minPage, Data.FromPage);
    to = std::min(maxPage, Data.ToPage);
  }
  // The box's template from the application's module, else from the first module that has it.
  TModule* app = App ? App : TApplication::Current();
  HINSTANCE source = nullptr;
  if (app && FindResourceA(app->GetHandle(), MAKEINTRESOURCEA(32599), RT_DIALOG)) source = app->GetHandle();
  for (TModule* m = TModule::NextModule(); !source && m; m = TModule::NextModule(m))
    if (m->GetHandle() && FindResourceA(m->GetHandle(), MAKEINTRESOURCEA(32599), RT_DIALOG)) source = m->GetHandle();
  if (source) {
    Box = CreateDialogParamA(source, MAKEINTRESOURCEA(32599), parent ? parent->GetHandle() : nullptr,
                             PrintingBoxProc, 0);
    if (Box) {
      SetDlgItemTextA(Box, 8, Fill(ItemText(Box, 8), {printout.GetTitle()}).c_str());
      SetDlgItemTextA(Box, 9, Fill(ItemText(Box, 9), {Data.Device, "PLENORA:"}).c_str());
      BoxPageText = ItemText(Box, 10);
      ShowWindow(Box, SW_SHOW);
    }
  }
  TPrintDC pdc(dc, true);
  PageSize = TSize(pdc.GetDeviceCaps(HORZRES), pdc.GetDeviceCaps(VERTRES));
  printout.SetPrintParams(&pdc, PageSize);
  pdc.SetAbortProc(AbortCheck);
  printout.BeginPrinting();
  bool ok = true;
  DOCINFOA di{sizeof(DOCINFOA), printout.GetTitle(), nullptr, nullptr, 0};
  for (int copy = 0; ok && copy < std::max(1, Data.Copies); ++copy) {
    if (pdc.StartDoc(di) <= 0) {
      ok = false;
      break;
    }
    printout.BeginDocument(from, to, 0);
    for (int page = from; ok && page <= to && printout.HasPage(page); ++page) {
      if (pdc.StartPage() <= 0) {
        ok = false;
        break;
      }
      TRect rect(0, 0, PageSize.cx, PageSize.cy);
      ShowPage(page);
      printout.PrintPage(page, rect, 0);
      if (pdc.EndPage() <= 0 || UserAbort) ok = false;
    }
    printout.EndDocument();
    if (ok) {
      ok = pdc.EndDoc() > 0;
    } else {
      pdc.AbortDoc();
    }
  }
  printout.EndPrinting();
  printout.SetPrintParams(nullptr, TSize());
  if (Box) DestroyWindow(Box);
  Box = nullptr;
  if (!ok) Error = UserAbort ? SP_USERABORT : SP_ERROR;
  return ok;
}

void TPrinter::ShowPage(int page) {
  if (!Box) return;
  SetDlgItemTextA(Box, 10, Fill(BoxPageText, {std::to_string(page)}).c_str());
}
