// The dialog framework's controls offscreen, over the framework tests' own dialog templates: the immediate
// check of one keystroke in a number edit (a digit typed at the end of "1,234" and taken back by Backspace,
// each one keystroke), a one-row scroll of a record grid over 10,000 records with its repaint, and the refill of
// a query list box of 1,000 records through a text template.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "BasicTypes.h"
#include "DControls.h"
#include "DDIALOG.h"
#include "DEdits.h"
#include "DLocale.h"
#include "DMemRecSet.h"
#include "DParser.h"
#include "DQueryLists.h"
#include "DRec.h"
#include "DRecGrid.h"
#include "DSymTable.h"
#include "owl/module.h"
#include "TempFolders.h"

namespace {

// Runs during static initialisation, ahead of the benchmarks. An existing value of the variable is
// kept, because the overwrite argument is 0.
struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

// Keeps the document's values in a single record built on the same symbol table. Without the using
// declarations, the two overrides would hide the inherited Poke and Request overloads.
class BenchDocument : public DDocument {
 public:
  explicit BenchDocument(DSymTable* t) : DDocument(nullptr, t, nullptr), values(t, nullptr, 0) {}
  using DDataManager::Poke;
  using DDataManager::Request;
  bool Poke(DSym* sym, DDataObject& source) override { return values.Poke(sym, source); }
  bool Request(DSym* sym, DDataObject& target) const override { return values.Request(sym, target); }
  DRec values;
};

// A folder of its own with the basic types and the record grid's row table; the templates' library.
struct Ground {
  Ground() {
    static const pln::test::TempFolder temp("plnbenchfw");
    std::string dir = temp.path();
    std::ofstream basic(dir + "/BASIC.TYP", std::ios::binary);
    for (const DBasicType& t : kBasicTypes)
      basic << "#define " << t.name << " " << t.code << " \"" << t.english << "\"\r\n";
    // Closed by hand because the stream stays in scope while the tables are loaded; ROWS.CTL is
    // written through a temporary that closes at the end of its statement.
    basic.close();
    std::ofstream(dir + "/ROWS.CTL", std::ios::binary)
        << "#define SELEDLST\n#define AMT 250 INTEGER\n#define AGE 251 INTEGER\n#end\n";
    // A failure here returns with module still null, as does a library that will not load. The
    // benchmarks test module first and skip with "no templates".
    if (chdir(dir.c_str()) != 0) return;
    LoadSymDataBase("ROWS.CTL");
    DLocale* l = GetDLocale();
    // Fixed separators make the expected "1,234" independent of the machine's regional settings.
    l->SetDecimal('.');
    l->SetThousand(',');
    RegisterDialogControls();
    library = LoadLibraryA("corekitframeworkres.DLL");
    if (library) module = std::make_unique<TModule>("corekitframeworkres", library, false);
  }
  // Builds a new table from lines of name, id and type. A document's field id must match the
  // control id in the dialog template, such as 150, 175 or 180.
  static DSymTable* Table(const std::string& text) {
    DSymTable* t = LoadDynamicSymTable();
    DParser p(text.c_str(), static_cast<unsigned>(text.size()));
    t->Extend(p);
    return t;
  }
  HMODULE library = nullptr;
  std::unique_ptr<TModule> module;
};

Ground& TheGround() {
  static Ground g;
  return g;
}

void Drain() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// Sends both messages directly, so the keystroke is fully handled on return. The character message
// is sent by hand because nothing here translates key messages into characters.
void Key(HWND w, UINT vk, char c) {
  SendMessageA(w, WM_KEYDOWN, vk, 1);
  SendMessageA(w, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void BM_NumEditKeystroke(benchmark::State& state) {
  Ground& g = TheGround();
  if (!g.module) return state.SkipWithError("no templates");
  BenchDocument doc(Ground::Table("NUM 150 DOUBLE"));
  DDialog dialog(&doc, nullptr, "EDITS_DLG", nullptr, g.module.get());
  if (!dialog.Create()) return state.SkipWithError("not made");
  HWND edit = dialog.GetDlgItem(150);
  ::SetFocus(edit);
  ::SetWindowTextA(edit, "");
  // The cast works because the virtual-key codes of the digits equal their character codes; that
  // does not hold for lower-case letters.
  for (char c : std::string("1234")) Key(edit, static_cast<UINT>(c), c);
  // Alternating a digit with Backspace keeps the text between "1,234" and "12,345", so it never
  // grows with the iteration count and both directions regroup the thousands.
  bool digit = true;
  for (auto _ : state) {
    if (digit) Key(edit, '5', '5');
    else Key(edit, VK_BACK, 8);
    digit = !digit;
  }
  char text[32] = "";
  ::GetWindowTextA(edit, text, sizeof text);
  // Either text is right: an even number of keystrokes ends on "1,234", an odd number on "12,345".
  if (std::string(text) != "1,234" && std::string(text) != "12,345") state.SkipWithError(text);
  state.SetItemsProcessed(state.iterations());
  dialog.Destroy();
  Drain();
}
BENCHMARK(BM_NumEditKeystroke)->Unit(benchmark::kMicrosecond);

void BM_RecGridScrollOneRow(benchmark::State& state) {
  Ground& g = TheGround();
  if (!g.module) return state.SkipWithError("no templates");
  BenchDocument doc(Ground::Table("ROWS 175 GRID\nNAMED 176 GRID"));
  auto* rows = dynamic_cast<DRecSet*>(doc.PeekDataManager(175));
  if (!rows) return state.SkipWithError("no rows");
  // Amounts run from 0 to 99,990 and ages repeat from 20 to 79, giving the rows varied text to
  // paint.
  for (int k = 0; k < 10000; ++k) {
    rows->Append();
    rows->PokeInt(250, k * 10);
    rows->PokeInt(251, 20 + k % 60);
    rows->Flush();
  }
  DDialog dialog(&doc, nullptr, "RECGRID_DLG", nullptr, g.module.get());
  if (!dialog.Create()) return state.SkipWithError("not made");
  // Shown before the loop, since a hidden window would have nothing to repaint.
  dialog.ShowWindow(SW_SHOW);
  auto* grid = dynamic_cast<DRecGrid*>(TWindow::GetWindowPtr(dialog.GetDlgItem(175)));
  if (!grid) return state.SkipWithError("no grid");
  grid->SetNumColumns(2);
  grid->SetNumRows(6);
  grid->SetRowHeight(22);
  grid->SetColumnWidth(1, 80);
  grid->SetColumnId(0, 250);
  grid->SetColumnId(1, 251);
  grid->UseVScrollBar();
  grid->SetDataSource(*rows);
  Drain();
  // A scroll that returns false reverses the direction, so the iteration that meets an end of the
  // set moves no row and the next one goes back.
  bool down = true;
  for (auto _ : state) {
    // Down to the end of the set and back: every step one row, painted.
    if (down ? !grid->ScrollDown(1, false) : !grid->ScrollUp(1, false)) down = !down;
  }
  // With six rows visible, the last full page starts at 10000 - 6 = 9994, the highest offset
  // accepted.
  if (grid->GetTopOffset() < 0 || grid->GetTopOffset() > 10000 - 6) state.SkipWithError("off the set");
  dialog.Destroy();
  Drain();
}
BENCHMARK(BM_RecGridScrollOneRow)->Unit(benchmark::kMillisecond);

void BM_QueryListRefill(benchmark::State& state) {
  Ground& g = TheGround();
  if (!g.module) return state.SkipWithError("no templates");
  BenchDocument doc(Ground::Table("PICKS 180 QUERYLIST"));
  // The records have a symbol table of their own, apart from the document's, which declares just
  // the list field 180.
  DMemRecSet set(Ground::Table("NAME 260 STRING\nAGE 261 INTEGER"), nullptr);
  for (int k = 0; k < 1000; ++k) {
    set.Append();
    set.PokeString(260, ("Client number " + std::to_string(k)).c_str());
    set.PokeInt(261, 20 + k % 60);
    set.Flush();
  }
  DDialog dialog(&doc, nullptr, "QUERY_DLG", nullptr, g.module.get());
  if (!dialog.Create()) return state.SkipWithError("not made");
  auto* list = dynamic_cast<DQueryListBox*>(TWindow::GetWindowPtr(dialog.GetDlgItem(180)));
  if (!list) return state.SkipWithError("no list");
  // The list is given a pointer, so the set must outlive the dialog; it is declared first and
  // therefore destroyed later.
  list->SetDataSource(&set);
  // Names after ~ are fields of the set: record 65 reads "Client number 65, age 25", as 20 + 65 %
  // 60 = 25.
  list->SetTemplate("~NAME, age ~AGE");
  for (auto _ : state) list->Refill();
  // Still 1000 after repeated refills, which shows that Refill replaces the rows instead of adding
  // to them.
  if (list->GetCount() != 1000) state.SkipWithError("not filled");
  dialog.Destroy();
  Drain();
}
BENCHMARK(BM_QueryListRefill)->Unit(benchmark::kMillisecond);

}  // namespace
