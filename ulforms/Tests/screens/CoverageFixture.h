// The coverage page offscreen: a new universal-life proposal in its view, participants added to it, and the
// page as the first tab of a comprehensive sheet (or alone on another template, as the hit editors use it).
#pragma once

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "Dates.h"
#include "DControls.h"
#include "DQueryLists.h"
#include "DSymTable.h"
#include "GULCoverage.h"
#include "owl/win/faces.h"
#include "TPropertyTab.h"
#include "ULScreens.h"
#include "owl/win/faces.h"
#include "WindowShots.h"
#include "ulsym.h"

class CoveragePage : public ULScreens {
 protected:
  explicit CoveragePage(int language = 0) : ULScreens(language) {
    RegisterDialogControls();
    MakeView(4);
    p_ = doc->GetUL()->GetIndivs();
    today_ = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    doc->PokeInt(ulsym::FormOfTheProposal, 3);
  }
  ~CoveragePage() override { Close(); }
  void Close() {
    if (sheet) sheet->Destroy();
    delete sheet;
    sheet = nullptr;
    delete page;
    page = nullptr;
  }

  // Appends a person with its roles, age (birth date and stored age), sex and class; its record id.
  long Add(const char* first, const char* last, int base, int other, int owner, int age, int sex = 1, int risk = 5) {
    AddPerson(p_, base, other, owner, CalcBirthdayNearestAge(age, today_), sex, risk);
    p_->PokeString(ulsym::FirstName, first);
    p_->PokeString(ulsym::LastName, last);
    p_->PokeInt(ulsym::Age, age);
    p_->Flush();
    return p_->GetIndex();
  }
  void Set(long id, int symbol, double value) {
    ASSERT_TRUE(p_->Goto(id));
    p_->PokeDouble(symbol, value);
    p_->Flush();
  }
  double Get(long id, int symbol) {
    EXPECT_TRUE(p_->Goto(id));
    return p_->PeekDouble(symbol);
  }
  // The policy type: product code and the page's mirror of it.
  void Policy(int code) {
    doc->PokeInt(ulsym::ProductCode, code);
    doc->PokeInt(ulsym::LivesType, code == 21 ? 1 : code == 23 ? 2 : 3);
    doc->SetLivesKind(code == 21 ? 1 : code == 23 ? 2 : 3);
  }

  // The page as the sheet's first tab.
  GULCoverageDialogEx* Open() {
    pln::HeadlessBoxes().Clear();
    sheet = new GULAdvancedProperty(main, "UL_DLG_PROPERTY", doc, &view->GetULValidator(), 0);
    page = new GULCoverageDialogEx(view, "UL_DLG_COVERAGE");
    sheet->Add("Coverage && Riders", page, true);
    EXPECT_TRUE(sheet->Create());
    sheet->ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    return page;
  }
  // The page alone, modeless, on a template of its own (no coverage list).
  GULCoverageDialogEx* OpenAlone(const char* name) {
    pln::HeadlessBoxes().Clear();
    page = new GULCoverageDialogEx(view, name);
    page->SetParent(main);
    EXPECT_TRUE(page->Create());
    app.PumpWaitingMessages();
    return page;
  }

  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    DQueryListBox* list = page->GetCoverageList();
    if (!list) return lines;
    const int n = static_cast<int>(list->SendMessage(LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[512] = {};
      list->SendMessage(LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      lines.emplace_back(text);
    }
    return lines;
  }
  unsigned long Datum(int line) {
    return static_cast<unsigned long>(page->GetCoverageList()->SendMessage(LB_GETITEMDATA, line, 0)) & 0xFFFFFFFFul;
  }
  void Caret(int line) { page->GetCoverageList()->SendMessage(LB_SETCARETINDEX, line, 0); }
  // The page's reaction to a change of the symbol (through its control's context, else one made for it).
  void Change(int id) {
    if (DDialogContext* c = page->GetContext(id)) {
      DDialogContext copy = *c;
      page->ControlChange(copy);
      return;
    }
    DDataManager* holder = nullptr;
    DSym* sym = doc->DeepLookup(id, holder);
    ASSERT_TRUE(sym && holder) << id;
    DContext bound(holder, sym);
    DDialogContext made(page, nullptr, bound, 0);
    page->ControlChange(made);
  }
  // The individual record on the participant, as the selector puts it there.
  void Edit(long id) { page->sincIndiv(static_cast<int>(id)); }
  DRec* Indiv() { return doc->GetUL()->GetIndiv(); }

  static QImage Grab(HWND window) { return pln::win::GrabWindow(window); }
  static int Ink(const QImage& shot) { return pln::test::DarkInk(shot); }
  static void Save(const QImage& shot, const std::string& name) {
    EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, name)) << name;
  }

  GULAdvancedProperty* sheet = nullptr;
  GULCoverageDialogEx* page = nullptr;
  DRecSet* p_ = nullptr;
  LONG today_ = 0;
};

class FrenchCoveragePage : public CoveragePage {
 protected:
  FrenchCoveragePage() : CoveragePage(1) {}
};
