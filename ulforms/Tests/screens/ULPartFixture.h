// The participant page offscreen: a comprehensive sheet over a real proposal in its view, with the
// participant page first and plain tabs after it; presses and field changes go through the page as the
// controls send them.
#pragma once

#include <string>
#include <vector>

#include "DControls.h"
#include "GULPartDialog.h"
#include "TPropertyTab.h"
#include "ULScreens.h"
#include "ulsym.h"

class Parts : public ULScreens {
 protected:
  explicit Parts(int language = 0) : ULScreens(language) {}
  ~Parts() override { CloseSheet(); }
  // The sheet, then its pages (the tab control destroys their windows, not the objects).
  void CloseSheet() {
    if (sheet) sheet->Destroy();
    delete sheet;
    sheet = nullptr;
    for (TPropertyPage* p : pages_) delete p;
    pages_.clear();
  }

  // The sheet with the participant page first and four plain tabs after it, and a head-office page last when
  // a template is given for it.
  GULPartDialogEx* Open(bool newProposal, int policyType = 21, int setting = 1, const char* headOffice = nullptr) {
    RegisterDialogControls();
    if (!view) MakeView(4, newProposal);
    doc->PokeInt(ulsym::ProductCode, policyType);
    doc->SetLivesKind(setting);
    doc->PokeInt(ulsym::LivesType, setting);
    pln::HeadlessBoxes().Clear();
    sheet = new GULAdvancedProperty(main, "UL_DLG_PROPERTY", doc, &view->GetULValidator(), 0);
    page = new GULPartDialogEx(view, "UL_DLG_PARTICIPANT", newProposal);
    sheet->Add("Policy && Participant", page, true);
    pages_.push_back(page);
    for (const char* t : {"UL_DLG_COVERAGE", "UL_DLG_PREMIUM", "UL_DLG_GOALANDINCOME", "UL_DLG_REPORTS"}) {
      pages_.push_back(new GULBaseDialog(view, t));
      sheet->Add(t, pages_.back(), !newProposal);
    }
    if (headOffice) {
      pages_.push_back(new GULBaseDialog(view, headOffice));
      sheet->Add(headOffice, pages_.back(), !newProposal);
    }
    EXPECT_TRUE(sheet->Create());
    sheet->ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    return page;
  }
  bool Press(int id) {
    DDialogContext* c = page->GetContext(id);
    EXPECT_NE(c, nullptr) << id;
    if (!c) return false;
    DDialogContext copy = *c;
    return page->BnClicked(copy);
  }
  void Change(int id) {
    DDialogContext* c = page->GetContext(id);
    ASSERT_NE(c, nullptr) << id;
    DDialogContext copy = *c;
    page->ControlChange(copy);
  }
  int Language() const { return language_; }
  bool TabEnabled(int i) { return sheet->GetTabControl()->IsTabEnabled(i); }
  LONG Effective() { return static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate)); }
  DRecSet* Indivs() { return doc->GetUL()->GetIndivs(); }
  // The participant list's lines as shown.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    HWND list = page->GetDlgItem(ulsym::ParticipantEdited);
    const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[512] = {};
      if (SendMessageA(list, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof text))
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      lines.emplace_back(text);
    }
    return lines;
  }
  // Ends the sheet and the view, for a test that walks several proposals.
  void CloseAll() {
    CloseSheet();
    if (view) view->Destroy();
    view = nullptr;
  }

  GULAdvancedProperty* sheet = nullptr;
  GULPartDialogEx* page = nullptr;
  std::vector<TPropertyPage*> pages_;
};

class FrenchParts : public Parts {
 protected:
  FrenchParts() : Parts(1) {}
};

