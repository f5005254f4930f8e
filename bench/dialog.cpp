// The data-bound dialog offscreen: setup (bind, fill, save, availability) of a dialog of 150 bound controls
// (120 integer edits and 30 check boxes over one document), and one availability pass over it; a property
// sheet of three pages holding 40 type-code list and combo boxes: an availability pass whose codes do not
// change (no list rebuilt), and a switch of tabs whose pages are made on demand.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BasicTypes.h"
#include "DControls.h"
#include "DDIALOG.h"
#include "DSymTable.h"
#include "TPropertyDialog.h"
#include "DParser.h"
#include "DRec.h"
#include "JControl.h"
#include "TempFolders.h"

namespace {

// A namespace-scope object, so its constructor sets the variable before main starts and before a
// benchmark makes a window. The final 0 keeps a value already in the environment, so a run can
// still choose another platform.
struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

// Edits take ids 1000 to 1119 and check boxes 1120 to 1149. The type-code controls start at 2000,
// so the two ranges share one symbol table without clashing.
constexpr int kEdits = 120, kChecks = 30, kFirstId = 1000;
constexpr int kCodeControls = 40, kCodeId = 2000, kPages = 3;

class BenchEdit : public JControl<TEdit> {
 public:
  explicit BenchEdit(DDialogContext& c) : JControl<TEdit>(c, 128) {}
  LRESULT WMUTransferTo(WPARAM, LPARAM) override {
    transferred = true;
    SetWindowText(std::to_string(context.PeekInt()).c_str());
    return 1;
  }
  // This handler and WMURestoreData are not overrides: the EV_MESSAGE entries in the response
  // table route their messages here. Both must use the same int format in the buffer.
  LRESULT WMUSaveData(WPARAM, LPARAM b) { return reinterpret_cast<DClipboardBuffer*>(b)->Put(context.PeekInt()); }
  // The && stops at a failed Get, so a short buffer leaves the document's value untouched and the
  // handler answers 0.
  LRESULT WMURestoreData(WPARAM, LPARAM b) {
    int v = 0;
    return reinterpret_cast<DClipboardBuffer*>(b)->Get(v) && context.PokeInt(v);
  }
  DECLARE_RESPONSE_TABLE(BenchEdit);
};
DEFINE_RESPONSE_TABLE1(BenchEdit, TEdit)
  JCONTROL_PROTOCOL_ENTRIES,
  EV_MESSAGE(WMU_SAVEDATA, WMUSaveData),
  EV_MESSAGE(WMU_RESTOREDATA, WMURestoreData),
END_RESPONSE_TABLE;

class BenchCheck : public JControl<TCKCheckBox> {
 public:
  explicit BenchCheck(DDialogContext& c) : JControl<TCKCheckBox>(c, 0) { context.SetHot(); }
  LRESULT WMUTransferTo(WPARAM, LPARAM) override {
    transferred = true;
    SendMessage(BM_SETCHECK, context.PeekInt() ? BST_CHECKED : BST_UNCHECKED);
    return 1;
  }
  LRESULT WMUSaveData(WPARAM, LPARAM b) { return reinterpret_cast<DClipboardBuffer*>(b)->Put(context.PeekInt()); }
  DECLARE_RESPONSE_TABLE(BenchCheck);
};
DEFINE_RESPONSE_TABLE1(BenchCheck, TCKCheckBox)
  JCONTROL_PROTOCOL_ENTRIES,
  EV_MESSAGE(WMU_SAVEDATA, WMUSaveData),
END_RESPONSE_TABLE;

// Every third control is greyed while its value is above 50, every seventh hidden while the first is odd.
class BenchValidator : public DValidator {
 public:
  // Answers 2 for hidden, 1 for greyed and 0 for available. The hide test comes first, so it wins
  // where both apply: offset 62 (62 % 7 = 6, 62 % 3 = 2, initial value 62) gives 2 while field
  // 1000 is odd and 1 while it is even.
  int AvailabilityTest(DContext& c) override {
    int id = c.GetId() - kFirstId;
    if (id % 7 == 6 && (c.GetDataManager()->PeekInt(kFirstId) & 1)) return 2;
    return id % 3 == 2 && c.PeekInt() > 50 ? 1 : 0;
  }
};

// A document whose values live in one record. The using declarations keep the base class's other
// Poke and Request overloads visible, which the two overrides would otherwise hide. Document and
// record share one symbol table, so a DSym found through either fits both.
class BenchDocument : public DDocument {
 public:
  explicit BenchDocument(DSymTable* t) : DDocument(nullptr, t, nullptr), values(t, nullptr, 0) {}
  using DDataManager::Poke;
  using DDataManager::Request;
  bool Poke(DSym* sym, DDataObject& source) override { return values.Poke(sym, source); }
  bool Request(DSym* sym, DDataObject& target) const override { return values.Request(sym, target); }
  DRec values;
};

// A data-bound dialog over a template in memory.
class BenchDialog : public DDialog {
 public:
  BenchDialog(DDocument* doc, DValidator* v, const std::vector<uint8_t>& bytes) : DDialog(doc, nullptr, "BENCH", v) {
    Memory = bytes;
  }
};

// Appends the low 16 bits, low byte first, as dialog templates are laid out: 500 (0x01F4) becomes
// F4 01.
void Word(std::vector<uint8_t>& b, int v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Dword(std::vector<uint8_t>& b, DWORD v) {
  Word(b, static_cast<int>(v & 0xFFFF));
  Word(b, static_cast<int>(v >> 16));
}
// Widens characters to 16 bits and ends with a zero word. The unsigned char cast keeps bytes above
// 127 from sign-extending into the high byte.
void Text(std::vector<uint8_t>& b, const char* s) {
  for (; *s; ++s) Word(b, static_cast<unsigned char>(*s));
  Word(b, 0);
}

// Builds a standard dialog template byte by byte: style, extended style, item count, rectangle,
// menu, class, title, font, then the items. A reader walks it by position, so a field left out or
// moved shifts the meaning of what follows.
std::vector<uint8_t> Template() {
  std::vector<uint8_t> b;
  const int n = kEdits + kChecks;
  Dword(b, WS_POPUP | WS_CAPTION | DS_SETFONT);
  Dword(b, 0);
  // Must equal the number of items the loop appends, because the reader trusts this count.
  Word(b, n);
  Word(b, 0), Word(b, 0), Word(b, 500), Word(b, 300);
  Word(b, 0), Word(b, 0);
  Text(b, "Proposal ~P1000");
  // Point size and typeface are present because the style has DS_SETFONT; without that flag they
  // would be read as the start of the first item.
  Word(b, 8);
  Text(b, "MS Sans Serif");
  // Items must start on a 4-byte boundary, hence the zero padding ahead of each one.
  for (int i = 0; i < n; ++i) {
    while (b.size() % 4) b.push_back(0);
    bool edit = i < kEdits;
    Dword(b, (edit ? WS_BORDER | ES_AUTOHSCROLL : BS_AUTOCHECKBOX) | WS_TABSTOP | WS_CHILD | WS_VISIBLE);
    Dword(b, 0);
    // Five columns, 95 units apart, with rows 9 apart. The last item, i = 149, lands at x = 385, y
    // = 266, inside the 500 by 300 dialog.
    Word(b, 5 + (i % 5) * 95), Word(b, 5 + (i / 5) * 9), Word(b, 90), Word(b, 8);
    Word(b, kFirstId + i);
    // 0xFFFF announces a predefined class number instead of a class name: 0x81 is an edit, 0x80 a
    // button. The closing zero word means no creation data.
    Word(b, 0xFFFF);
    Word(b, edit ? 0x81 : 0x80);
    Text(b, edit ? "" : "Rider");
    Word(b, 0);
  }
  return b;
}

// The document's table in a folder of its own (BASIC.TYP beside it).
DSymTable* Table() {
  // The initialiser runs once, and the inner static keeps the TempFolder object alive after the
  // lambda returns. Both streams close on that return, so the files are complete before the loads
  // below.
  static std::string folder = [] {
    static const pln::test::TempFolder temp("plnbench");
    std::string dir = temp.path();
    std::ofstream basic(dir + "/BASIC.TYP", std::ios::binary);
    for (const DBasicType& t : kBasicTypes)
      basic << "#define " << t.name << " " << t.code << " \"" << t.english << "\"\r\n";
    std::ofstream codes(dir + "/BENCH.TCC", std::ios::binary);
    codes << "#define BENCHCODES\n";
    for (int c = 1; c <= 12; ++c) codes << "BC" << c << " " << c << " \"Benefit option " << c << "\"\n";
    codes << "#end\n";
    return dir;
  }();
  // Moves the whole process into the folder, so later relative paths resolve there too.
  if (chdir(folder.c_str()) != 0) return nullptr;
  std::string text;
  for (int i = 0; i < kEdits + kChecks; ++i)
    text += "P" + std::to_string(kFirstId + i) + " " + std::to_string(kFirstId + i) + (i < kEdits ? " INTEGER\n" : " CHECKBOX\n");
  LoadTypeDataBase((folder + "/BENCH.TCC").c_str());
  for (int i = 0; i < kCodeControls; ++i)
    text += "C" + std::to_string(kCodeId + i) + " " + std::to_string(kCodeId + i) +
            (i % 2 ? " CODECOMBO" : " CODELIST") + " \"BENCHCODES\"\n";
  DSymTable* t = LoadDynamicSymTable();
  DParser p(text.c_str(), static_cast<unsigned>(text.size()));
  t->Extend(p);
  return t;
}

struct Setup {
  Setup() {
    RegisterDialogControls();
    RegisterControl(16, [](DDialogContext& c) -> TWindow* { return new BenchEdit(c); });
    RegisterControl(10, [](DDialogContext& c) -> TWindow* { return new BenchCheck(c); });
    doc = new BenchDocument(Table());
    // An edit starts with its own offset as value, so greying begins at offset 53, the first above
    // 50 with remainder 2. Check boxes alternate 0 and 1 and never reach the greying limit.
    for (int i = 0; i < kEdits + kChecks; ++i) doc->PokeInt(kFirstId + i, i < kEdits ? i : i & 1);
    // Values cycle through 1 to 12, the codes BENCH.TCC defines; i = 39 gives 4.
    for (int i = 0; i < kCodeControls; ++i) doc->PokeInt(kCodeId + i, 1 + i % 12);
  }
  BenchDocument* doc;
  BenchValidator validator;
  std::vector<uint8_t> bytes = Template();
};

// One Setup serves all the benchmarks here, so values poked by one remain for the next.
Setup& Ground() {
  static Setup s;
  return s;
}

void Drain() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// Destroy and the message drain are outside the timing; the dialog's destructor runs after
// ResumeTiming and is counted.
void BM_DialogSetup(benchmark::State& state) {
  Setup& g = Ground();
  for (auto _ : state) {
    BenchDialog dialog(g.doc, &g.validator, g.bytes);
    if (!dialog.Create() || dialog.NumChildren() != kEdits + kChecks) state.SkipWithError("not bound");
    state.PauseTiming();
    dialog.Destroy();
    Drain();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DialogSetup)->Unit(benchmark::kMillisecond);

void BM_HideTestAll(benchmark::State& state) {
  Setup& g = Ground();
  BenchDialog dialog(g.doc, &g.validator, g.bytes);
  if (!dialog.Create()) state.SkipWithError("not made");
  int flip = 0;
  for (auto _ : state) {
    g.doc->PokeInt(kFirstId, ++flip);  // every other pass hides and shows the sevenths
    dialog.HideTestAll();
  }
  dialog.Destroy();
  Drain();
}
BENCHMARK(BM_HideTestAll)->Unit(benchmark::kMicrosecond);

// A page of the sheet: its share of the 40 type-code controls, list and combo boxes by turns.
std::vector<uint8_t> PageTemplate(int page) {
  std::vector<uint8_t> b;
  // Half-open ranges by integer division leave no gap or overlap: 0 to 13, 13 to 26 and 26 to 40,
  // so the last page gets 14 controls.
  int first = page * kCodeControls / kPages, last = (page + 1) * kCodeControls / kPages;
  Dword(b, WS_CHILD | DS_SETFONT);
  Dword(b, 0);
  Word(b, last - first);
  Word(b, 0), Word(b, 0), Word(b, 480), Word(b, 260);
  Word(b, 0), Word(b, 0);
  Text(b, "");
  Word(b, 8);
  Text(b, "MS Sans Serif");
  for (int i = first; i < last; ++i) {
    while (b.size() % 4) b.push_back(0);
    // Odd offsets are combo boxes, and must stay so: Table declares the same offsets as CODECOMBO.
    bool combo = i % 2;
    Dword(b, (combo ? CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS
                    : LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY) |
                 WS_VSCROLL | WS_TABSTOP | WS_CHILD | WS_VISIBLE);
    Dword(b, 0);
    int k = i - first;
    // Positions count from the page's own first control. A combo box's height includes its dropped
    // list, hence 80 against 40.
    Word(b, 5 + (k % 4) * 118), Word(b, 5 + (k / 4) * 50), Word(b, 110), Word(b, combo ? 80 : 40);
    Word(b, kCodeId + i);
    Word(b, 0xFFFF);
    Word(b, combo ? 0x85 : 0x83);
    Text(b, "");
    Word(b, 0);
  }
  return b;
}

std::vector<uint8_t> SheetTemplate() {
  std::vector<uint8_t> b;
  Dword(b, WS_POPUP | WS_CAPTION | DS_SETFONT);
  Dword(b, 0);
  Word(b, 1);
  Word(b, 0), Word(b, 0), Word(b, 500), Word(b, 310);
  Word(b, 0), Word(b, 0);
  Text(b, "Sheet");
  Word(b, 8);
  Text(b, "MS Sans Serif");
  while (b.size() % 4) b.push_back(0);
  Dword(b, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_CHILD | WS_VISIBLE);
  Dword(b, 0);
  Word(b, 440), Word(b, 290), Word(b, 50), Word(b, 14);
  Word(b, IDOK);
  Word(b, 0xFFFF);
  Word(b, 0x80);
  Text(b, "OK");
  Word(b, 0);
  return b;
}

class BenchPage : public DDialog {
 public:
  BenchPage(DDocument* doc, TPropertyDialog* sheet, int page) : DDialog(doc, sheet, "PAGE") {
    Memory = PageTemplate(page);
  }
};

class BenchSheet : public TPropertyDialog {
 public:
  explicit BenchSheet(Tab::Style style) : TPropertyDialog(nullptr, "SHEET", style) { Memory = SheetTemplate(); }
};

struct SheetGround {
  explicit SheetGround(Tab::Style style) : sheet(style) {
    Setup& g = Ground();
    for (int p = 0; p < kPages; ++p) {
      pages.push_back(std::make_unique<BenchPage>(g.doc, &sheet, p));
      sheet.Add(("Page &" + std::to_string(p + 1)).c_str(), pages.back().get(), true);
    }
  }
  // The sheet is destroyed and its messages drained while the pages still exist. Members then go
  // in reverse order, so the sheet object also goes before the pages.
  ~SheetGround() {
    sheet.Destroy();
    Drain();
  }
  std::vector<std::unique_ptr<BenchPage>> pages;
  BenchSheet sheet;
};

void BM_SheetAvailabilityNoRebuild(benchmark::State& state) {
  Ground();
  SheetGround s(0);
  if (!s.sheet.Create()) state.SkipWithError("not made");
  // Looks up the list box of control 2000 on the first page; after the loop its ShouldRefill must
  // still be false, or the run timed something other than a pass without rebuilds.
  auto* probe = dynamic_cast<DTypecodeListBox*>(s.pages[0]->GetContext(kCodeId)->GetControlObject());
  for (auto _ : state)
    for (auto& p : s.pages) p->HideTestAll();
  if (!probe || probe->ShouldRefill()) state.SkipWithError("lists were to be rebuilt");
}
BENCHMARK(BM_SheetAvailabilityNoRebuild)->Unit(benchmark::kMicrosecond);

void BM_TabSwitchOnDemand(benchmark::State& state) {
  Ground();
  SheetGround s(Tab::OnDemand);
  if (!s.sheet.Create()) state.SkipWithError("not made");
  int next = 0;
  for (auto _ : state) {
    next = (next + 1) % kPages;
    // Cycles 1, 2, 0, so each step selects a different tab. The drain is timed too, which charges
    // queued messages to the switch that caused them.
    s.sheet.SelectTab(next);
    Drain();
  }
  if (s.sheet.GetTabControl()->GetCurrent() != next) state.SkipWithError("not switched");
}
BENCHMARK(BM_TabSwitchOnDemand)->Unit(benchmark::kMillisecond);

}  // namespace
