// The universal-life family's participant-page operations:
//   call part.Press ID   presses the page's button ID (4012 Add, 4014 Edit, 4013 Delete, 4015 Save, 4010 Abort)
//   call part.Editing    1 while a participant is added or edited, else 0
//   call part.Count      the participants of the proposal
//   call part.Listed     the lines of the page's participant list
//   call part.Selected   the record id of the list's selection (-1 for none)
//   call part.Select N   picks line N (from 1) of the participant list, as a click on it
#include "ULScreenCalls.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "DRecSet.h"
#include "GULPartDialog.h"
#include "GULView.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"
#include "ulsym.h"

namespace {


GULPartDialog* OpenPage(GULAdvancedProperty* sheet) {
  if (!sheet || !sheet->HWindow) throw std::runtime_error("no sheet is open");
  for (int i = 0; i < sheet->GetEntryCount(); ++i)
    if (auto* page = dynamic_cast<GULPartDialog*>(sheet->GetTabControl()->GetPage(i)); page && page->HWindow)
      return page;
  throw std::runtime_error("the participant page is not open");
}

long Argument(const std::vector<std::string>& w, size_t i) {
  if (w.size() <= i) throw std::runtime_error(w[1] + " needs more arguments");
  char* end = nullptr;
  const long n = std::strtol(w[i].c_str(), &end, 10);
  if (end == w[i].c_str() || *end) throw std::runtime_error("not a number: " + w[i]);
  return n;
}

// Runs the participant operation a line names (one of those registered below) on the open sheet's page and
// prints its answer; throws when the sheet or its page is not open or an argument is missing.
void PartCall(GULAdvancedProperty* sheet, const std::vector<std::string>& w) {
  const std::string& op = w[1];
  GULPartDialog* page = OpenPage(sheet);
  GULDocument* doc = page->GetULDocument();
  if (op == "part.Press") {
    const int id = static_cast<int>(Argument(w, 2));
    HWND button = page->GetDlgItem(id);
    if (!button) throw std::runtime_error("the page has no button " + w[2]);
    if (!IsWindowVisible(button) || !IsWindowEnabled(button))
      throw std::runtime_error("button " + w[2] + " is greyed or hidden");
    // As a click: the notification reaches the button's own handler, which asks the page.
    SendMessageA(page->HWindow, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    std::printf("call=done\n");
  } else if (op == "part.Editing") {
    const bool editing = doc && (doc->IsNewParticipant() || doc->IsParticipantEdit());
    std::printf("call=%d\n", editing ? 1 : 0);
  } else if (op == "part.Count") {
    DRecSet* set = doc && doc->GetUL() ? doc->GetUL()->GetIndivs() : nullptr;
    std::printf("call=%ld\n", set ? set->GetRecordCount() : 0L);
  } else if (op == "part.Listed") {
    std::printf("call=%ld\n", static_cast<long>(SendDlgItemMessageA(page->HWindow, ulsym::ParticipantEdited, LB_GETCOUNT, 0, 0)));
  } else if (op == "part.Select") {
    const long line = Argument(w, 2);
    HWND list = page->GetDlgItem(ulsym::ParticipantEdited);
    const LRESULT n = list ? SendMessageA(list, LB_GETCOUNT, 0, 0) : 0;
    if (line < 1 || line > n) throw std::runtime_error("the participant list has no line " + w[2]);
    const LRESULT at = line - 1;
    SendMessageA(list, LB_SETCURSEL, at, 0);
    SendMessageA(page->HWindow, WM_COMMAND, MAKEWPARAM(ulsym::ParticipantEdited, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    std::printf("call=done\n");
  } else {
    HWND list = page->GetDlgItem(ulsym::ParticipantEdited);
    const LRESULT at = list ? SendMessageA(list, LB_GETCURSEL, 0, 0) : LB_ERR;
    std::printf("call=%ld\n", at == LB_ERR ? -1L : static_cast<long>(SendMessageA(list, LB_GETITEMDATA, at, 0)));
  }
}

void RunPartCall(ULCall& call) { PartCall(call.sheet, call.words); }

const bool kAdded = ULAddCalls({{"part.Press", RunPartCall},
                                    {"part.Editing", RunPartCall},
                                    {"part.Count", RunPartCall},
                                    {"part.Listed", RunPartCall},
                                    {"part.Selected", RunPartCall},
                                    {"part.Select", RunPartCall}});

}  // namespace
