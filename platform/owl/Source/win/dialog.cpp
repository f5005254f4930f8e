// Dialogs from DLGTEMPLATE and DLGTEMPLATEEX: the template reader (bounds-checked), creation in template order
// with the base units of the template font, the default dialog procedure, Win32's keyboard navigation, the
// modal loop and the dialog-item calls.
#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <cmath>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "owl/win/dlgtemplate.h"
#include "owl/win/winuser.h"
#include "win32/msgbox.h"
#include "owl/win/wingdi.h"
#include "wnd.h"

namespace pln::win {



// What makes a window a dialog is its DialogState and not its class name. DefDlgProcA attaches one
// during WM_NCCREATE, so a window of another class that passes its messages there counts too.
bool IsDialogWnd(const Wnd* w) { return w && w->dlg != nullptr; }

namespace {

DialogState* StateOf(HWND dlg) {
  Wnd* w = FromHandle(dlg);
  return w ? w->dlg.get() : nullptr;
}

// Scales by b / c and rounds halves away from zero: 7 * 6 / 4 is 10.5 and gives 11, and -7 gives
// -11. The product is held in 64 bits so that it can't overflow. c must be positive; the callers
// here pass 4, 8 and 72.
int MulDivRound(int a, int b, int c) {
  long long p = static_cast<long long>(a) * b;
  return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

// Reads a template field by field, little-endian, never past its end.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), size_(size) {}
  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  uint16_t Word() {
    if (!Need(2)) return 0;
    uint16_t v = static_cast<uint16_t>(p_[pos_] | (p_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  // The low word comes first, so the words 0x0000 and 0x8000 make 0x80000000.
  uint32_t Dword() {
    uint32_t lo = Word();
    uint32_t hi = Word();
    return lo | (hi << 16);
  }
  uint8_t Byte() {
    if (!Need(1)) return 0;
    return p_[pos_++];
  }
  void Align4() {
    // Offsets count from the start of the template and not from an address in memory: 22 moves on
    // to 24, and 24 stays.
    size_t a = (pos_ + 3) & ~size_t(3);
    if (a > size_) {
      // Padding may be missing after the last item.
      pos_ = size_;
      return;
    }
    pos_ = a;
  }
  void Skip(size_t n) {
    if (Need(n)) pos_ += n;
  }
  // A UTF-16 string, zero-terminated, as Windows-1252.
  std::string String() {
    std::string out;
    for (;;) {
      uint16_t c = Word();
      // A string without a terminator ends here as well, because Word fails at the end of the
      // data; ok() is then false.
      if (!ok_ || c == 0) break;
      QChar q(c);
      char a = ToAnsiChar(q);
      // A character that ToAnsiChar answers with zero becomes '?', since a zero byte would cut the
      // text short wherever it is used as a C string.
      out.push_back(a ? a : '?');
    }
    return out;
  }
  // sz_Or_Ord: 0 none, 0xFFFF then an ordinal, else a string.
  TemplateName NameOrOrd() {
    TemplateName n;
    uint16_t first = Word();
    if (!ok_ || first == 0) return n;
    if (first == 0xFFFF) {
      n.ordinal = Word();
      n.isOrdinal = true;
      return n;
    }
    // The word just read was the first character of the name, so the position goes back two bytes
    // before String reads the whole of it.
    pos_ -= 2;
    n.name = String();
    return n;
  }

 private:
  // A failure sticks: after the first short read each later one returns zero and moves nothing.
  // That lets ParseDialogTemplate read a run of fields and test ok() once at the end of it.
  bool Need(size_t n) {
    if (!ok_ || pos_ + n > size_) {
      ok_ = false;
      return false;
    }
    return true;
  }
  const uint8_t* p_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

const char* PredefinedClass(uint16_t atom) {
  switch (atom) {
    case 0x80: return "Button";
    case 0x81: return "Edit";
    case 0x82: return "Static";
    case 0x83: return "ListBox";
    case 0x84: return "ScrollBar";
    case 0x85: return "ComboBox";
    default: return nullptr;
  }
}

}  // namespace

// Copies names and creation data out of the template, so the result does not depend on the memory
// it came from. After a false return out may be half filled, and error says where the reading
// stopped.
bool ParseDialogTemplate(const void* data, size_t size, DialogTemplate& out, std::string& error) {
  out = DialogTemplate();
  if (!data) {
    error = "no template";
    return false;
  }
  Reader r(static_cast<const uint8_t*>(data), size);
  uint16_t ver = r.Word();
  uint16_t sig = r.Word();
  // A classic template starts with its style, so these two words would mean the style 0xFFFF0001.
  // That value serves as the mark of the extended layout.
  out.extended = ver == 1 && sig == 0xFFFF;
  uint16_t count;
  if (out.extended) {
    out.helpId = r.Dword();
    out.exStyle = r.Dword();
    out.style = r.Dword();
  } else {
    // The four bytes just read as version and signature are the style of a classic template, so
    // reading starts again from the beginning.
    r = Reader(static_cast<const uint8_t*>(data), size);
    out.style = r.Dword();
    out.exStyle = r.Dword();
  }
  count = r.Word();
  // Places are signed 16-bit numbers: 0xFFF6 is -10, a place left of the origin.
  out.x = static_cast<int16_t>(r.Word());
  out.y = static_cast<int16_t>(r.Word());
  out.cx = static_cast<int16_t>(r.Word());
  out.cy = static_cast<int16_t>(r.Word());
  out.menu = r.NameOrOrd();
  out.windowClass = r.NameOrOrd();
  out.title = r.String();
  // The font fields are present in the data only with DS_SETFONT. Reading them without it would
  // shift everything that follows. Weight, italic and character set belong to the extended layout
  // alone.
  if (out.style & DS_SETFONT) {
    out.pointSize = r.Word();
    if (out.extended) {
      out.weight = r.Word();
      out.italic = r.Byte() != 0;
      out.charset = r.Byte();
    }
    out.typeface = r.String();
  }
  // Checked before the item count is used, because a count read past the end would be a zero and
  // the dialog would seem to have no controls.
  if (!r.ok()) {
    error = "the template ends inside its header";
    return false;
  }
  out.items.reserve(count);
  for (uint16_t i = 0; i < count; ++i) {
    // Each item starts on a 4-byte boundary, and the names before it can end on any even offset.
    r.Align4();
    DialogItemTemplate item;
    if (out.extended) {
      item.helpId = r.Dword();
      item.exStyle = r.Dword();
      item.style = r.Dword();
    } else {
      item.style = r.Dword();
      item.exStyle = r.Dword();
    }
    item.x = static_cast<int16_t>(r.Word());
    item.y = static_cast<int16_t>(r.Word());
    item.cx = static_cast<int16_t>(r.Word());
    item.cy = static_cast<int16_t>(r.Word());
    // A classic template's id is a WORD; read as signed, so id -101 stays -101.
    item.id = out.extended ? static_cast<int32_t>(r.Dword()) : static_cast<int16_t>(r.Word());
    TemplateName cls = r.NameOrOrd();
    if (cls.isOrdinal) {
      const char* name = PredefinedClass(cls.ordinal);
      if (!name) {
        error = "item " + std::to_string(i) + " names an unknown predefined class";
        return false;
      }
      item.windowClass = name;
    } else {
      item.windowClass = cls.name;
    }
    item.title = r.NameOrOrd();
    uint16_t extra = r.Word();
    if (!r.ok()) {
      error = "the template ends inside item " + std::to_string(i);
      return false;
    }
    if (extra) {
      // The start is noted and Skip tests the length before anything is copied, so the copy below
      // stays within the size given.
      size_t start = r.pos();
      r.Skip(extra);
      if (!r.ok()) {
        error = "the creation data of item " + std::to_string(i) + " runs past the template's end";
        return false;
      }
      item.creationData.assign(static_cast<const uint8_t*>(data) + start, static_cast<const uint8_t*>(data) + start + extra);
    }
    out.items.push_back(std::move(item));
  }
  return true;
}

namespace {

// Base units as Windows takes them from a font: the average width of the 52 letters, and the cell height from
// the font's Windows ascent and descent (OS/2 usWinAscent, usWinDescent), each rounded up to whole pixels.
void FontUnits(const QFont& f, int& bx, int& by) {
  QFontMetrics m(f);
  int w = m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // The 52 letters are averaged with rounding in whole numbers. A total of 340 gives 340 / 26 =
  // 13, then 14 / 2 = 7, for a true average of 6.54.
  bx = (w / 26 + 1) / 2;
  by = m.height();
  QRawFont raw = QRawFont::fromFont(f);
  QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
  double upem = raw.isValid() ? raw.unitsPerEm() : 0;
  // The two fields sit at offsets 74 and 76 with two bytes each, hence at least 78 bytes. QFont
  // reports a pixel size of -1 when the size was set in points. If a condition fails, Qt's own
  // height stands.
  if (os2.size() >= 78 && upem > 0 && f.pixelSize() > 0) {
    auto be16 = [&os2](int at) {
      return static_cast<int>((static_cast<uint8_t>(os2[at]) << 8) | static_cast<uint8_t>(os2[at + 1]));
    };
    double px = f.pixelSize();
    // With an ascent of 1854 in 2048 units at 11 pixels, 9.96 becomes 10; a descent of 434 gives
    // 2.33 and becomes 3, so the cell is 13 high. The tiny subtraction keeps a whole result from
    // being lifted by floating-point error.
    int ascent = static_cast<int>(std::ceil(be16(74) * px / upem - 1e-9));
    int descent = static_cast<int>(std::ceil(be16(76) * px / upem - 1e-9));
    if (ascent + descent > 0) by = ascent + descent;
  }
  // A unit of zero would shrink the dialog and its controls to nothing.
  if (bx <= 0) bx = 6;
  if (by <= 0) by = 13;
}

// Carries the dialog procedure into window creation. CreateWindowExA sends WM_NCCREATE before it
// returns a handle, so DefDlgProcA has to find the procedure through g_pending. The pointer refers
// to a local of CreateDialogFromParsed and is valid during that one call.
struct Pending {
  DLGPROC proc;
  LPARAM param;
};
Pending* g_pending = nullptr;

HWND FirstTabStop(HWND dlg) { return GetNextDlgTabItem(dlg, nullptr, FALSE); }

// The focus moves by the dialog manager: an edit's text is selected, the default button follows.
void DlgSetFocus(HWND dlg, HWND control) {
  if (!control) return;
  SetFocus(control);
  // The range 0 to -1 selects the whole text, so typing replaces it. The look of the default
  // button is not touched here; DialogFocusChanged sees to that.
  if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
  (void)dlg;
}

// The control itself is asked, so a class other than the standard button can count as a push
// button. SetDefaultLook still leaves such a control alone.
bool IsPushButton(HWND h) {
  return (SendMessageA(h, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void SetDefaultLook(HWND button, bool isDefault) {
  Wnd* b = FromHandle(button);
  if (!b || !b->cls || b->cls->kind != kButton) return;
  DWORD t = b->style & BS_TYPEMASK;
  if (t != BS_PUSHBUTTON && t != BS_DEFPUSHBUTTON) return;
  // Nothing is sent when the look is already right, which spares a redraw on each change of focus.
  if ((t == BS_DEFPUSHBUTTON) == isDefault) return;
  SendMessageA(button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// Looks at the control's own style bits and not at IsWindowVisible, which also needs visible
// parents. While a dialog is being built it is still hidden, and no control would qualify as its
// first tab stop.
bool Usable(const Wnd* c) { return (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED); }

// Walks a control's text for its mnemonic character.
bool HasMnemonic(const std::string& text, char ch) {
  // The first '&' that is not doubled decides. In "Save && &Exit" the pair is a literal ampersand
  // and the mnemonic is E. An '&' at the very end has no character after it and is not examined.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    char a = text[i + 1], b = ch;
    // Both sides go through the Windows-1252 mapping, so accented letters match without regard to
    // case as well.
    CharUpperBuffA(&a, 1);
    CharUpperBuffA(&b, 1);
    return a == b;
  }
  return false;
}

bool Mnemonic(HWND dlg, char ch) {
  Wnd* d = FromHandle(dlg);
  if (!d) return false;
  std::vector<HWND> kids;
  for (Wnd* c : d->children) kids.push_back(c->handle);
  // Start after the focus, as Windows does, so repeated mnemonics cycle.
  HWND focus = GetFocus();
  size_t start = 0;
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i] == focus) start = i + 1;
  for (size_t k = 0; k < kids.size(); ++k) {
    // With five controls and the focus on index 3 the order is 4, 0, 1, 2, 3: the focused control
    // comes last and is found again if no other one matches. With the focus elsewhere the search
    // starts at 0.
    HWND h = kids[(start + k) % kids.size()];
    Wnd* c = FromHandle(h);
    if (!c || !Usable(c) || !c->cls) continue;
    // A group box is a button by class but acts as a label: its mnemonic leads to the control
    // after it.
    bool isStatic = c->cls->kind == kStatic || (c->cls->kind == kButton && (c->style & BS_TYPEMASK) == BS_GROUPBOX);
    // With SS_NOPREFIX an ampersand is ordinary text and marks no mnemonic.
    if (c->cls->kind == kStatic && (c->style & SS_NOPREFIX)) continue;
    if (c->cls->kind != kButton && !isStatic) continue;
    if (!HasMnemonic(c->text, ch)) continue;
    if (isStatic) {
      // A label gives the focus to the next control that takes it.
      HWND next = GetNextDlgTabItem(dlg, h, FALSE);
      if (next) DlgSetFocus(dlg, next);
      return true;
    }
    // Read before the focus moves, because focus messages run other window procedures and c may be
    // gone afterwards.
    DWORD t = c->style & BS_TYPEMASK;
    DlgSetFocus(dlg, h);
    if (t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_AUTOCHECKBOX || t == BS_AUTORADIOBUTTON ||
        t == BS_AUTO3STATE || t == BS_CHECKBOX || t == BS_3STATE || t == BS_RADIOBUTTON || t == BS_OWNERDRAW)
      SendMessageA(h, BM_CLICK, 0, 0);
    return true;
  }
  return false;
}

// An id without a control still sends the command, with a null handle, so Enter can mean IDOK in a
// dialog that has no such button. A disabled control gets a beep and no command.
void ClickCommand(HWND dlg, int id) {
  HWND ctl = GetDlgItem(dlg, id);
  if (ctl && !IsWindowEnabled(ctl)) {
    MessageBeep(0);
    return;
  }
  SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

}  // namespace

// Keeps the default look on one push button and remembers where the focus was. With OK as the
// default, moving to Cancel gives Cancel the look, and moving on to an edit control gives it back
// to OK. defId does not change in this, so the dialog's real default is not lost. Controls that
// are not direct children of a dialog are ignored.
void DialogFocusChanged(Wnd* control) {
  Wnd* dlgWnd = control->parent;
  if (!IsChildStyle(control) || !IsDialogWnd(dlgWnd)) return;
  DialogState* st = dlgWnd->dlg.get();
  st->lastFocus = control->handle;
  HWND dlg = dlgWnd->handle;
  HWND def = st->defId ? GetDlgItem(dlg, st->defId) : nullptr;
  if (IsPushButton(control->handle)) {
    for (Wnd* c : dlgWnd->children)
      if (c != control && IsPushButton(c->handle)) SetDefaultLook(c->handle, false);
    SetDefaultLook(control->handle, true);
  } else {
    // The real default is passed over, so it does not lose its look and get it back with two
    // redraws.
    for (Wnd* c : dlgWnd->children)
      if (c->handle != def && IsPushButton(c->handle)) SetDefaultLook(c->handle, false);
    if (def) SetDefaultLook(def, true);
  }
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const void* data, size_t size, HWND owner, DLGPROC proc,
                              LPARAM param) {
  DialogTemplate t;
  std::string error;
  if (!ParseDialogTemplate(data, size, t, error)) {
    PlatformLog("dialog", 0, ("dialog template refused: " + error).c_str());
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return CreateDialogFromParsed(instance, t, owner, proc, param);
}

// Works in a fixed order: units from the font, the hidden window, its font, the controls,
// WM_INITDIALOG, the first focus, and showing it last. The units must come first because all sizes
// derive from them. Messages sent on the way can destroy the dialog, so the handle is looked up
// again after the risky steps, and null is returned once it is gone.
HWND CreateDialogFromParsed(HINSTANCE instance, const DialogTemplate& t, HWND ownerHandle, DLGPROC proc,
                            LPARAM param) {
  // QFontMetrics needs a running Qt application, so this must come before the font is measured.
  EnsureQt();
  QFont font;
  bool hasFont = (t.style & DS_SETFONT) != 0;
  int bx = 8, by = 16;
  if (hasFont) {
    font = QFont(FromAnsi(t.typeface));
    // Points become pixels at 96 per inch: 8 points give 10.67, rounded to 11. The lower limit of
    // 1 is there because QFont does not accept a pixel size of 0.
    font.setPixelSize(std::max(1, MulDivRound(t.pointSize, 96, 72)));
    if (t.weight >= 600) font.setBold(true);
    font.setItalic(t.italic);
    FontUnits(font, bx, by);
  }
  DWORD style = t.style;
  bool child = (style & WS_CHILD) != 0;
  // Horizontal units are quarters of bx and vertical ones eighths of by. With units of 6 and 13, a
  // 200 by 100 template gives a client area of 300 by 163 pixels.
  RECT r{0, 0, MulDivRound(t.cx, bx, 4), MulDivRound(t.cy, by, 8)};
  HMENU menu = nullptr;
  if (!child && (t.menu.isOrdinal || !t.menu.name.empty()))
    menu = LoadMenuA(instance, t.menu.isOrdinal ? MAKEINTRESOURCEA(t.menu.ordinal) : t.menu.name.c_str());
  // Turns the client size into the outer size. r.left and r.top become zero or negative, the
  // distance from the client corner back to the window corner, and the placing below depends on
  // them.
  AdjustWindowRectEx(&r, style & ~WS_VISIBLE, menu != nullptr, t.exStyle);
  int x = MulDivRound(t.x, bx, 4), y = MulDivRound(t.y, by, 8);
  Wnd* owner = FromHandle(ownerHandle);
  if (!child) {
    // Centred on the owner's window when asked, and when the template gives no place of its own (at 0, 0
    // relative to the owner); on the screen without an owner. A centred dialog stays on the screen.
    const bool placed = t.x != 0 || t.y != 0 || (style & DS_ABSALIGN);
    if ((style & (DS_CENTER | DS_CENTERMOUSE)) || !placed) {
      const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
      RECT area{0, 0, sw, sh};
      if (owner) GetWindowRect(TopLevelOf(owner)->handle, &area);
      x = area.left + ((area.right - area.left) - (r.right - r.left)) / 2;
      y = area.top + ((area.bottom - area.top) - (r.bottom - r.top)) / 2;
      // The lower limit is applied last, so a dialog larger than the screen starts at 0 and keeps
      // its top left corner in view.
      x = std::max(0, std::min(x, sw - (r.right - r.left)));
      y = std::max(0, std::min(y, sh - (r.bottom - r.top)));
      // Centring worked out the outer corner, while the other branches hold the client corner.
      // Taking the frame off here lets the common step below add it back: 487 with a frame of -3
      // becomes 490 and then 487 again.
      x -= r.left;
      y -= r.top;
    } else if (owner && !(style & DS_ABSALIGN)) {
      // Without DS_ABSALIGN the template's place counts from the owner's client area, so it has to
      // be turned into screen coordinates. A child dialog skips all this and keeps its place
      // relative to its parent.
      POINT p{x, y};
      ClientToScreen(owner->handle, &p);
      x = p.x;
      y = p.y;
    }
    x += r.left;
    y += r.top;
  }
  const char* cls = "#32770";
  std::string clsName;
  if (t.windowClass.isOrdinal) {
    clsName = "#" + std::to_string(t.windowClass.ordinal);
  } else if (!t.windowClass.name.empty()) {
    clsName = t.windowClass.name;
    cls = clsName.c_str();
  }
  Pending pending{proc, param};
  // Saved and put back, because creating one dialog can lead to another being created inside the
  // call.
  Pending* saved = g_pending;
  g_pending = &pending;
  // A dialog made to sit inside another (a property page) lets the user tab through its controls.
  DWORD exStyle = t.exStyle | ((style & DS_CONTROL) ? static_cast<DWORD>(WS_EX_CONTROLPARENT) : 0u);
  // Made without WS_VISIBLE, so that neither the controls being added nor the changes made in
  // WM_INITDIALOG are seen happening. The template's wish to be visible is honoured at the end.
  HWND dlg = CreateWindowExA(exStyle, cls, t.title.c_str(), style & ~WS_VISIBLE, x, y,
                             r.right - r.left, r.bottom - r.top, ownerHandle, child ? nullptr : menu, instance, nullptr);
  g_pending = saved;
  if (!dlg) return nullptr;
  Wnd* d = FromHandle(dlg);
  // A window class whose procedure did not pass WM_NCCREATE to DefDlgProcA has no state yet.
  if (!d->dlg) d->dlg = std::make_unique<DialogState>();
  DialogState* st = d->dlg.get();
  st->proc = proc;
  d->dlgProc = proc;
  st->baseX = bx;
  st->baseY = by;
  st->font = font;
  st->hasFont = hasFont;
  if (hasFont) {
    LOGFONTA lf{};
    // A negative height asks for the character height and not the cell height, which matches the
    // pixel size given to the QFont above.
    lf.lfHeight = -std::max(1, MulDivRound(t.pointSize, 96, 72));
    lf.lfWeight = t.weight ? t.weight : FW_NORMAL;
    lf.lfItalic = t.italic ? 1 : 0;
    std::strncpy(lf.lfFaceName, t.typeface.c_str(), LF_FACESIZE - 1);
    st->ownFont = CreateFontIndirectA(&lf);
    d->font = st->ownFont;
  }
  if (hasFont && d->face) d->face->setFont(font);
  // Children in template order; a control that cannot be made fails the dialog unless DS_NOFAILCREATE.
  for (const DialogItemTemplate& item : t.items) {
    // The right edge is scaled from x + cx and not from the width, so that neighbours meet. With a
    // unit of 6, x 5 and cx 5 run from 8 to 15, and a control at x 10 starts at exactly 15.
    // Scaling the width by itself would give 8 and overlap by one pixel.
    RECT ir{MulDivRound(item.x, bx, 4), MulDivRound(item.y, by, 8), MulDivRound(item.x + item.cx, bx, 4),
            MulDivRound(item.y + item.cy, by, 8)};
    std::string title = item.title.isOrdinal ? std::string() : item.title.name;
    // Points into the parsed template and not to a copy made for the control.
    LPVOID data = item.creationData.empty() ? nullptr : const_cast<uint8_t*>(item.creationData.data());
    HWND c = CreateWindowExA(item.exStyle | WS_EX_NOPARENTNOTIFY, item.windowClass.c_str(), title.c_str(),
                             item.style | WS_CHILD, ir.left, ir.top, ir.right - ir.left, ir.bottom - ir.top, dlg,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), instance, data);
    // Creating a control can run code that destroys the dialog, after which st and d must not be
    // used.
    if (!FromHandle(dlg)) return nullptr;
    if (!c) {
      if (style & DS_NOFAILCREATE) continue;
      PlatformLog("dialog", 0, ("dialog control of class \"" + item.windowClass + "\" could not be made").c_str());
      DestroyWindow(dlg);
      return nullptr;
    }
    Wnd* cw = FromHandle(c);
    if (hasFont && cw->face && !cw->adopted) cw->face->setFont(font);
    if (st->ownFont) {
      // Controls learn the dialog's font as in Windows; the face keeps the template's font.
      SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(st->ownFont), FALSE);
      if (cw->face && !cw->adopted) cw->face->setFont(font);
    }
    DWORD picture = cw->style & SS_TYPEMASK;
    // The title is an image name only for bitmap and icon styles. For the other static controls it
    // is the text to show.
    bool named = !item.title.isOrdinal && !item.title.name.empty() && (picture == SS_BITMAP || picture == SS_ICON);
    if ((item.title.isOrdinal || named) && cw->cls && cw->cls->kind == kStatic) {
      // A picture control's title names its image, by number or by name.
      LPCSTR image = named ? item.title.name.c_str() : MAKEINTRESOURCEA(item.title.ordinal);
      // The control owns the bitmap it loads for itself and frees it with the window.
      g_ownPicture = picture == SS_BITMAP;
      if (picture == SS_BITMAP)
        SendMessageA(c, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(LoadBitmapA(instance, image)));
      else
        SendMessageA(c, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(LoadIconA(instance, image)));
      // Reset at once, so the mark covers just the picture loaded here and not one the program
      // sets later.
      g_ownPicture = false;
    }
    // The first default push button in the template sets the default id; later ones do not replace
    // it. An id of 0 stands for no default.
    if (!st->defId && cw->cls && cw->cls->kind == kButton && (cw->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      st->defId = item.id;
  }
  HWND first = FirstTabStop(dlg);
  LRESULT focusIt = SendMessageA(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!FromHandle(dlg)) return nullptr;
  // A zero answer means that the procedure has placed the focus itself. Otherwise the first tab
  // stop is looked up again, since the procedure may have hidden or disabled the one it was
  // offered.
  if (focusIt) {
    HWND f = FirstTabStop(dlg);
    if (f) DlgSetFocus(dlg, f);
  }
  if (!FromHandle(dlg)) return nullptr;
  if ((style & WS_VISIBLE) && !IsWindowVisible(dlg)) ShowWindow(dlg, SW_SHOWNORMAL);
  return FromHandle(dlg) ? dlg : nullptr;
}

LRESULT CALLBACK DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProcA(hwnd, message, wParam, lParam);
}

namespace {

// The answers scripted for the next modal dialogs, and the private message that runs one in its dialog's
// queue (from the range no window registers here).
std::deque<std::function<void(HWND)>>& ScriptedAnswers() {
  // Answers are taken in the order they were queued, one for each modal run that gets as far as
  // its loop.
  static std::deque<std::function<void(HWND)>> answers;
  return answers;
}
constexpr UINT kRunScriptedAnswer = 0xFFF0;

// The modal loop; a dialog run again gets the focus on its first tab stop once it shows.
INT_PTR ModalLoop(HWND dlg, HWND ownerHandle, bool keepWindow, bool again) {
  Wnd* d = FromHandle(dlg);
  if (!d || !d->dlg) return -1;
  // The owner's top-level window is disabled, not just the control passed as owner, so the whole
  // window is blocked.
  Wnd* owner = TopLevelOf(FromHandle(ownerHandle));
  // The loop still reads d and st after the window may have been destroyed, so they have to be
  // held until the result is taken.
  Hold hold(d);
  DialogState* st = d->dlg.get();
  // An owner that is already disabled is not recorded. With one dialog over another, the inner one
  // then does not enable a window that the outer one still needs disabled. A dialog ended during
  // WM_INITDIALOG leaves the owner alone.
  if (owner && IsWindowEnabled(owner->handle) && !st->ended) {
    EnableWindow(owner->handle, FALSE);
    st->disabledOwner = owner->handle;
  }
  if (!st->ended && !IsWindowVisible(dlg)) ShowWindow(dlg, SW_SHOWNORMAL);
  if (again && !st->ended && !d->dead)
    if (HWND first = FirstTabStop(dlg)) DlgSetFocus(dlg, first);
  if (!st->ended && !d->dead && !ScriptedAnswers().empty()) {
    st->scripted = std::move(ScriptedAnswers().front());
    ScriptedAnswers().pop_front();
    // Posted and not called directly, so the answer runs inside the loop with the dialog in the
    // state a user would find it in.
    PostMessageA(dlg, kRunScriptedAnswer, 0, 0);
  }
  MSG msg;
  bool quit = false;
  int quitCode = 0;
  while (!d->dead && !st->ended) {
    // False means WM_QUIT. It has been taken from the queue by now, so it is posted again at the
    // end for the loops outside this one.
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (!IsDialogMessageA(dlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // A dialog destroyed without EndDialog has no result of its own, hence -1.
  INT_PTR result = d->dead && !st->ended ? -1 : st->result;
  // The owner is enabled before the dialog goes. Win32 can't activate a disabled window, and the
  // activation could otherwise pass to some other window.
  if (st->disabledOwner && IsWindow(st->disabledOwner)) EnableWindow(st->disabledOwner, TRUE);
  HWND reactivate = st->disabledOwner;
  st->disabledOwner = nullptr;
  if (!d->dead) {
    if (reactivate && IsWindow(reactivate) && g_active == dlg) SetActiveWindow(reactivate);
    if (keepWindow)
      ShowWindow(dlg, SW_HIDE);
    else
      DestroyWindow(dlg);
  }
  if (quit) PostQuitMessage(quitCode);
  return result;
}

}  // namespace

INT_PTR RunModal(HWND dlg, HWND ownerHandle, bool keepWindow) { return ModalLoop(dlg, ownerHandle, keepWindow, false); }

// The answer is called once with the dialog's handle and has to end the dialog itself. Otherwise
// the loop goes on waiting as it would for a user.
void ScriptDialog(std::function<void(HWND)> answer) { ScriptedAnswers().push_back(std::move(answer)); }

size_t ScriptedDialogsLeft() { return ScriptedAnswers().size(); }

void ClearScriptedDialogs() { ScriptedAnswers().clear(); }

// Runs a dialog whose window was kept from an earlier run. ended has to be cleared or the loop
// would stop before its first message, and lastFocus is dropped so that the dialog starts afresh.
// WM_INITDIALOG is not sent a second time.
INT_PTR RunModalAgain(HWND dlg, HWND ownerHandle) {
  Wnd* d = FromHandle(dlg);
  if (!d || !d->dlg || d->dead) return -1;
  DialogState* st = d->dlg.get();
  st->ended = false;
  st->result = 0;
  st->lastFocus = nullptr;
  return ModalLoop(dlg, ownerHandle, true, true);
}

}  // namespace pln::win

using namespace pln::win;

extern "C" {

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA tmpl, HWND owner, DLGPROC proc, LPARAM param) {
  // A template in memory carries no size: it is trusted to be whole, as Windows trusts it.
  return CreateDialogFromTemplate(instance, tmpl, static_cast<size_t>(-1) / 2, owner, proc, param);
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA tmpl, HWND owner, DLGPROC proc, LPARAM param) {
  HWND dlg = CreateDialogIndirectParamA(instance, tmpl, owner, proc, param);
  if (!dlg) return -1;
  return RunModal(dlg, owner);
}

// Records the result and hides the window but does not destroy it, so the dialog procedure can go
// on after the call. ModalLoop sees the flag and then destroys or keeps the window. Called during
// WM_INITDIALOG, it stops the loop before it starts.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  Wnd* d = FromHandle(dialog);
  if (!d || !d->dlg) return FALSE;
  DialogState* st = d->dlg.get();
  st->ended = true;
  st->result = result;
  // The owner comes back at once; the dialog goes when its loop sees the end.
  if (st->disabledOwner && IsWindow(st->disabledOwner)) {
    EnableWindow(st->disabledOwner, TRUE);
  }
  ShowWindow(dialog, SW_HIDE);
  if (st->disabledOwner && IsWindow(st->disabledOwner) && !g_active) SetActiveWindow(st->disabledOwner);
  // The modal loop may be waiting for a message: one wakes it.
  PostMessageA(nullptr, WM_NULL, 0, 0);
  return TRUE;
}

LRESULT DefDlgProcA(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  Wnd* d = FromHandle(dlg);
  if (!d || d->dead) return 0;
  // The state and the procedure are attached here, ahead of the call to the procedure further
  // down, so that the messages sent during creation already reach it.
  if (message == WM_NCCREATE && !d->dlg) {
    d->dlg = std::make_unique<DialogState>();
    if (g_pending) {
      d->dlg->proc = g_pending->proc;
      d->dlgProc = g_pending->proc;
    }
  }
  Hold hold(d);
  if (message == kRunScriptedAnswer && d->dlg && d->dlg->scripted) {
    // Moved out and cleared before the call, so a further message that arrives while the answer
    // runs can't start it again.
    auto answer = std::move(d->dlg->scripted);
    d->dlg->scripted = nullptr;
    answer(dlg);
    return 0;
  }
  DLGPROC proc = d->dlgProc;
  if (proc) {
    // A nonzero return means handled, and the message's own result is then taken from msgResult.
    // Clearing it first makes that result 0 unless the procedure sets one. For the messages listed
    // below the return value is itself the answer, such as the brush for WM_CTLCOLORDLG.
    d->msgResult = 0;
    INT_PTR r = proc(dlg, message, wParam, lParam);
    if (d->dead) return r;
    if (r) {
      switch (message) {
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_INITDIALOG: return r;
        default: return d->msgResult;
      }
    }
  }
  DialogState* st = d->dlg.get();
  switch (message) {
    case WM_INITDIALOG: return 0;
    // Closing is turned into a Cancel command, so the dialog procedure decides whether the dialog
    // ends. A disabled Cancel button refuses with a beep. Without such a button the command is
    // posted all the same.
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dlg, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_ACTIVATE:
      if (st && LOWORD(wParam) != WA_INACTIVE) {
        // Leaving the dialog stores the focused control and coming back restores it, provided it
        // still exists inside this dialog. The first tab stop is the fallback.
        HWND f = st->lastFocus && IsWindow(st->lastFocus) && IsChild(dlg, st->lastFocus) ? st->lastFocus
                                                                                          : FirstTabStop(dlg);
        if (f) SetFocus(f);
        else DefWindowProcA(dlg, message, wParam, lParam);
      } else if (st) {
        HWND f = GetFocus();
        if (f && IsChild(dlg, f)) st->lastFocus = f;
      }
      return 0;
    case WM_SETFOCUS: {
      // The dialog window does not keep the focus while it has a control to give it to.
      HWND f = st && st->lastFocus && IsWindow(st->lastFocus) ? st->lastFocus : FirstTabStop(dlg);
      if (f) DlgSetFocus(dlg, f);
      return 0;
    }
    case WM_NEXTDLGCTL: {
      HWND next;
      // A nonzero low word of lParam makes wParam the handle of the control to go to. Otherwise
      // wParam is a direction, and nonzero means backwards.
      if (LOWORD(lParam)) next = reinterpret_cast<HWND>(wParam);
      else next = GetNextDlgTabItem(dlg, GetFocus(), wParam != 0);
      if (next) DlgSetFocus(dlg, next);
      return 0;
    }
    case DM_GETDEFID:
      return st && st->defId ? MAKELRESULT(st->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID: {
      if (!st) return FALSE;
      HWND old = st->defId ? GetDlgItem(dlg, st->defId) : nullptr;
      if (old) SetDefaultLook(old, false);
      st->defId = static_cast<int>(wParam);
      HWND now = st->defId ? GetDlgItem(dlg, st->defId) : nullptr;
      HWND f = GetFocus();
      // A push button that has the focus keeps the default look. The new id is stored all the
      // same, and DialogFocusChanged shows it once the focus moves to something else.
      if (now && !(f && IsPushButton(f) && f != now)) SetDefaultLook(now, true);
      return TRUE;
    }
    case WM_GETDLGCODE: return 0;
    case WM_SHOWWINDOW:
      return DefWindowProcA(dlg, message, wParam, lParam);
    case WM_NCDESTROY: return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(dlg, message, wParam, lParam);
  }
}

// Returns TRUE when the message has been used up or already dispatched, so the caller must not
// dispatch it again. Messages for windows outside the dialog give FALSE and are left untouched.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  Wnd* d = FromHandle(dialog);
  if (!d || !msg || !msg->hwnd) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  Hold hold(d);
  auto dispatch = [msg]() {
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
  };
  switch (msg->message) {
    case WM_KEYDOWN: {
      // The control is asked first which keys it wants, with the message itself in lParam so that
      // it can decide by key. A multi-line edit can keep Enter or Tab this way.
      LRESULT code = SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
      if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return dispatch();
      switch (msg->wParam) {
        case VK_TAB: {
          if (code & DLGC_WANTTAB) return dispatch();
          // The high bit of the key state is set while the key is down.
          bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
          HWND next = GetNextDlgTabItem(dialog, GetFocus(), back);
          if (next) DlgSetFocus(dialog, next);
          return TRUE;
        }
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) return dispatch();
          bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
          HWND focus = GetFocus();
          HWND next = GetNextDlgGroupItem(dialog, focus, back);
          if (next && next != focus) {
            SetFocus(next);
            LRESULT nc = SendMessageA(next, WM_GETDLGCODE, 0, 0);
            if (nc & DLGC_HASSETSEL) SendMessageA(next, EM_SETSEL, 0, -1);
            Wnd* n = FromHandle(next);
            // Moving to an automatic radio button also clicks it, so the check mark travels with
            // the focus. Other controls of the group just get the focus.
            if ((nc & DLGC_RADIOBUTTON) && n && (n->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
              SendMessageA(next, BM_CLICK, 0, 0);
          }
          return TRUE;
        }
        case VK_RETURN: {
          HWND focus = GetFocus();
          int id;
          // A focused push button is pressed by Enter whatever the default is. With the focus
          // elsewhere the dialog's default id is used, and IDOK when there is none.
          if (focus && IsChild(dialog, focus) && IsPushButton(focus)) {
            id = GetDlgCtrlID(focus);
          } else {
            LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
            id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
          }
          ClickCommand(dialog, id);
          return TRUE;
        }
        case VK_ESCAPE: {
          HWND cancel = GetDlgItem(dialog, IDCANCEL);
          SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
          return TRUE;
        }
        default: return dispatch();
      }
    }
    case WM_CHAR: {
      LRESULT code = SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
      if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return dispatch();
      char ch = static_cast<char>(msg->wParam);
      // These characters belong to keys that WM_KEYDOWN deals with. Left to the mnemonic search
      // they would find nothing and beep.
      if (ch == '\t' || ch == '\r' || ch == 27) return TRUE;
      // A plain letter works as a mnemonic when the focused control does not want characters. If
      // nothing matches, a button still gets the character and other controls bring a beep.
      if (!Mnemonic(dialog, ch)) {
        if (code & DLGC_BUTTON) return dispatch();
        MessageBeep(0);
      }
      return TRUE;
    }
    case WM_SYSCHAR:
      // Alt with a letter works from an edit control too, because the control is not asked.
      // Without a match the message goes on to its window.
      if (Mnemonic(dialog, static_cast<char>(msg->wParam))) return TRUE;
      return dispatch();
    default: return dispatch();
  }
}

// Searches direct children and not the controls inside a nested page. When an id occurs twice, the
// first child in the list wins.
HWND GetDlgItem(HWND dialog, int id) {
  Wnd* d = FromHandle(dialog);
  if (!d) return nullptr;
  for (Wnd* c : d->children)
    if (static_cast<int>(static_cast<INT_PTR>(c->id)) == id) return c->handle;
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  Wnd* w = FromHandle(window);
  return w && IsChildStyle(w) ? static_cast<int>(static_cast<INT_PTR>(w->id)) : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SetWindowTextA(c, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
  // Emptied first, so a missing control leaves an empty string and not old contents.
  if (buffer && size > 0) buffer[0] = '\0';
  HWND c = GetDlgItem(dialog, id);
  return c ? static_cast<UINT>(GetWindowTextA(c, buffer, size)) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char buf[16];
  if (isSigned) std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
  else std::snprintf(buf, sizeof buf, "%u", value);
  return SetDlgItemTextA(dialog, id, buf);
}

// A return of 0 can be a real value or a failure, and translated is what tells them apart. The
// whole text must be a number: " 42 " is accepted and "42a" is not.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  char buf[64];
  HWND c = GetDlgItem(dialog, id);
  if (!c) return 0;
  GetWindowTextA(c, buf, sizeof buf);
  const char* p = buf;
  while (*p == ' ') ++p;
  bool neg = false;
  if (isSigned && *p == '-') {
    neg = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  unsigned long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + static_cast<unsigned>(*p - '0');
    // Tested after each digit, so v stays far below the limit of 64 bits however long the text is.
    // "4294967296" fails on its last digit.
    if (v > 0xFFFFFFFFull) return 0;
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  if (isSigned) {
    // The negative side reaches one further: "-2147483648" is accepted and "2147483648" is
    // refused. The result is returned as an unsigned bit pattern, so "-5" gives 0xFFFFFFFB.
    if ((!neg && v > 0x7FFFFFFFull) || (neg && v > 0x80000000ull)) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(neg ? -static_cast<long long>(v) : static_cast<long long>(v));
  }
  if (translated) *translated = TRUE;
  return static_cast<UINT>(v);
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessageA(c, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return FALSE;
  SendMessageA(c, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? static_cast<UINT>(SendMessageA(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  Wnd* d = FromHandle(dialog);
  if (!d) return FALSE;
  // Goes through a copy of the list, because a handler of BM_SETCHECK that adds or removes a child
  // would upset a walk over the live one.
  for (Wnd* c : std::vector<Wnd*>(d->children)) {
    int id = static_cast<int>(static_cast<INT_PTR>(c->id));
    if (id >= first && id <= last) SendMessageA(c->handle, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  Wnd* d = FromHandle(dialog);
  if (!d || d->children.empty()) return nullptr;
  // The controls in tab order: children in z-order, and inside a child that is a control parent (a dialog
  // page, DS_CONTROL) its own controls in their place.
  std::vector<Wnd*> order;
  auto walk = [&order](auto&& self, Wnd* parent) -> void {
    for (Wnd* c : parent->children) {
      if ((c->exStyle & WS_EX_CONTROLPARENT) && IsChildStyle(c)) {
        // A hidden or disabled page is left out together with the controls in it, even those that
        // are usable by their own style.
        if (Usable(c)) self(self, c);
        continue;
      }
      order.push_back(c);
    }
  };
  walk(walk, d);
  int n = static_cast<int>(order.size());
  if (n == 0) return nullptr;
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (order[i]->handle == control) at = i;
  for (int k = 1; k <= n; ++k) {
    // The second remainder brings a negative index back into range: from index 0 of 4, going back
    // gives (-1 + 4) % 4 = 3. With no starting control the search begins at the first or the last
    // one. k runs up to n, so the starting control is tried last.
    int i = at < 0 ? (previous ? n - k : k - 1) : ((at + (previous ? -k : k)) % n + n) % n;
    Wnd* c = order[i];
    if ((c->style & WS_TABSTOP) && Usable(c)) return c->handle;
  }
  // No usable tab stop exists, so the caller gets its own control back, which may be null.
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  Wnd* d = FromHandle(dialog);
  // A control of a page inside the dialog moves within its own page.
  if (Wnd* c = FromHandle(control); c && c->parent && c->parent != d && IsChild(dialog, control)) d = c->parent;
  if (!d || d->children.empty()) return nullptr;
  const auto& kids = d->children;
  int n = static_cast<int>(kids.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (kids[i]->handle == control) at = i;
  // With no control given the first child is returned, whatever its state. A control that is not a
  // child of d belongs to no group here.
  if (at < 0) return control ? nullptr : kids.front()->handle;
  // The group: from the WS_GROUP control at or before this one up to the next WS_GROUP control.
  int start = at;
  while (start > 0 && !(kids[start]->style & WS_GROUP)) --start;
  int end = at + 1;
  while (end < n && !(kids[end]->style & WS_GROUP)) ++end;
  int size = end - start;
  for (int k = 1; k < size; ++k) {
    // Wraps inside the group. For a group at indexes 1 to 3, going forward from 3 gives 1 + (2 +
    // 1) % 3 = 1, and going back from 1 gives 3.
    int i = start + (((at - start) + (previous ? -k : k)) % size + size) % size;
    if (Usable(kids[i])) return kids[i]->handle;
  }
  // No other usable control exists in the group. IsDialogMessageA compares the result with the
  // focus and then moves nothing.
  return control;
}

// Uses the units stored when the dialog was created, so the results match the places of its
// controls. With units of 6 and 13, a left of 50 becomes 75 and a top of 14 becomes 23.
BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  DialogState* st = StateOf(dialog);
  if (!st || !rect) return FALSE;
  rect->left = MulDivRound(rect->left, st->baseX, 4);
  rect->right = MulDivRound(rect->right, st->baseX, 4);
  rect->top = MulDivRound(rect->top, st->baseY, 8);
  rect->bottom = MulDivRound(rect->bottom, st->baseY, 8);
  return TRUE;
}

// The same units that a dialog without DS_SETFONT is laid out with. For a dialog with its own
// font, MapDialogRect is the one that fits.
LONG GetDialogBaseUnits() { return MAKELONG(8, 16); }

}  // extern "C"
