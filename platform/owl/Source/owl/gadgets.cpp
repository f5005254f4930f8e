// Gadgets, gadget windows (tool bar, message bar) and the decorated frame.
#include <algorithm>

#include "owl/applicat.h"
#include "owl/decframe.h"
#include "owl/module.h"

namespace {

// The first pen draws the left and top edges, the second the right and bottom, so swapping the
// pens turns a raised edge into a sunken one. Right and bottom lie just outside the rectangle,
// hence the - 1: with left 0 and right 23 the last column is 22.
void Edge3d(TDC& dc, const TRect& r, bool sunken) {
  TPen light(TColor(255, 255, 255)), dark(TColor(128, 128, 128));
  dc.SelectObject(sunken ? dark : light);
  dc.MoveTo(r.left, r.bottom - 1);
  dc.LineTo(r.left, r.top);
  dc.LineTo(r.right - 1, r.top);
  dc.SelectObject(sunken ? light : dark);
  dc.LineTo(r.right - 1, r.bottom - 1);
  dc.LineTo(r.left, r.bottom - 1);
  // The old pen goes back before light and dark are destroyed, so neither is deleted while still
  // selected.
  dc.RestorePen();
}

TColor Face() { return TColor(GetSysColor(COLOR_BTNFACE)); }

// An enabler for a button gadget: the command's enabler enables or checks the button.
class TButtonGadgetEnabler : public TCommandEnabler {
 public:
  TButtonGadgetEnabler(HWND receiver, TButtonGadget* gadget) : TCommandEnabler(gadget->GetId(), receiver), Gadget(gadget) {}
  void Enable(bool enable) override {
    TCommandEnabler::Enable(enable);
    Gadget->SetEnabled(enable);
  }
  void SetText(LPCSTR) override {}
  void SetCheck(int state) override {
    Gadget->SetButtonState(state == Checked ? TButtonGadget::Down
                                            : state == Indeterminate ? TButtonGadget::Indeterminate : TButtonGadget::Up);
  }

 private:
  TButtonGadget* Gadget;
};

}  // namespace

// ---- gadgets ----

TGadget::TGadget(int id) : Id(id) {}
TGadget::~TGadget() = default;
void TGadget::Paint(TDC&) {}
void TGadget::MouseEnter() {
  if (Window) Window->SetHintCommand(Id);
}
void TGadget::SetEnabled(bool enabled) {
  // CommandEnable comes here on idle passes, so an unchanged state must not cause a repaint.
  if (Enabled == enabled) return;
  Enabled = enabled;
  Invalidate();
}
void TGadget::Invalidate() {
  if (Window && Window->HWindow) InvalidateRect(Window->HWindow, &Bounds, TRUE);
}

// Id 0 means no command: the mouse over a separator clears the hint instead of setting one.
TSeparatorGadget::TSeparatorGadget(int size) : TGadget(0), Size(size) { Enabled = false; }

TButtonGadget::TButtonGadget(TResId glyph, int id, TType type, bool enabled, TState state, bool)
    : TGadget(id), Glyph(glyph), Type(type), State(state) {
  Enabled = enabled;
}

TButtonGadget::~TButtonGadget() {
  // The bitmap belongs to the gadget, which loaded it in GetDesiredSize.
  if (Bitmap) DeleteObject(Bitmap);
}

// The glyph is loaded at the first size request made once the gadget has a window, since that
// window's module is searched first. The other modules follow until one has the bitmap. Loaded is
// set before the search, so a missing glyph is not looked for again at every layout.
TSize TButtonGadget::GetDesiredSize() {
  if (!Loaded && Window) {
    Loaded = true;
    TModule* m = Window->GetModule();
    if (!m) m = TApplication::Current();
    if (m) Bitmap = LoadBitmapA(m->GetHandle(), Glyph);
    for (TModule* o = TModule::NextModule(); !Bitmap && o; o = TModule::NextModule(o))
      Bitmap = LoadBitmapA(o->GetHandle(), Glyph);
  }
  // These defaults stand when there is no bitmap: 16 + 7 gives a button of 23 by 23 pixels. The 7
  // extra pixels leave room for the edge and for the shift of a pressed glyph.
  BITMAP bm{0, 16, 16, 0, 1, 32, nullptr};
  if (Bitmap) GetObjectA(Bitmap, sizeof bm, &bm);
  return TSize(bm.bmWidth + 7, bm.bmHeight + 7);
}

void TButtonGadget::Paint(TDC& dc) {
  TRect r = Bounds;
  // Pressed means the mouse button is held on the gadget, Down means it is latched. Both look
  // sunken, but only the latched one gets the lighter face.
  bool down = Pressed || State == Down;
  dc.FillRect(r, TBrush(down && !Pressed ? TColor(232, 232, 232) : Face()));
  Edge3d(dc, r, down);
  if (!Bitmap) return;
  BITMAP bm{};
  GetObjectA(Bitmap, sizeof bm, &bm);
  // Centres the glyph and moves it one pixel right and down when sunken: in a button 23 wide, a 16
  // wide glyph starts at 3, or at 4 when down.
  int x = r.left + (r.Width() - bm.bmWidth) / 2 + (down ? 1 : 0);
  int y = r.top + (r.Height() - bm.bmHeight) / 2 + (down ? 1 : 0);
  TMemoryDC mem(dc);
  // The memory context's own bitmap is kept and selected back at the end, so that Bitmap is not
  // left selected in a context about to be deleted.
  HGDIOBJ old = ::SelectObject(mem, Bitmap);
  if (Enabled) {
    dc.BitBlt(x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  } else {
    // Greyed: the glyph's dark pixels in the shadow colour over a white copy offset by one pixel.
    for (int py = 0; py < bm.bmHeight; ++py)
      for (int px = 0; px < bm.bmWidth; ++px) {
        TColor c = mem.GetPixel(px, py);
        // Dark means an average below 128 per channel: three times 127 is 381 and is drawn, three
        // times 128 is 384 and is skipped.
        if (c.Red() + c.Green() + c.Blue() < 384) {
          // The white pixel lands on a place the scan reaches later, so a dark pixel there still
          // covers it with the shadow colour.
          dc.SetPixel(x + px + 1, y + py + 1, TColor::White);
          dc.SetPixel(x + px, y + py, TColor(128, 128, 128));
        }
      }
  }
  ::SelectObject(mem, old);
}

void TButtonGadget::CommandEnable() {
  if (!Window || !Window->HWindow) return;
  HWND target = Window->GetParentH() ? Window->GetParentH() : Window->HWindow;
  // The enabler lives on the stack and its address goes into the message. That works because
  // SendMessageA returns only after the handlers have run; a posted message would find it gone.
  TButtonGadgetEnabler enabler(target, this);
  SendMessageA(target, WM_COMMAND_ENABLE, 0, reinterpret_cast<LPARAM>(&enabler));
  // As a menu item: without an enabler the button is enabled exactly when its command has a handler.
  if (!enabler.GetHandled())
    if (TWindow* w = TWindow::GetWindowPtr(target)) SetEnabled(w->HasCommandHandler(static_cast<UINT>(Id)));
}

void TButtonGadget::SetButtonState(TState state) {
  if (State == state) return;
  State = state;
  Invalidate();
}

void TButtonGadget::LButtonDown() {
  if (!Enabled) return;
  Pressed = true;
  Invalidate();
}

// A click counts only if the press began on this gadget and the button is released inside it while
// it is still enabled. Pressed is cleared in either case, so the button never stays sunken.
void TButtonGadget::LButtonUp(bool inside) {
  if (!Pressed) return;
  Pressed = false;
  Invalidate();
  if (inside && Enabled && Window) {
    // The new state is set before the command is posted, so the handler sees it. An indeterminate
    // button goes to Down.
    if (Type == NonExclusive) SetButtonState(State == Down ? Up : Down);
    HWND target = Window->GetParentH() ? Window->GetParentH() : Window->HWindow;
    // Posted, not sent, so the command runs after this mouse message has been dealt with.
    PostMessageA(target, WM_COMMAND, static_cast<WPARAM>(Id), 0);
  }
}

// ---- gadget windows ----

TGadgetWindowFont::TGadgetWindowFont(int pointSize, bool bold, bool italic)
    : TFont("MS Sans Serif", -(pointSize * 96 + 36) / 72, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
            DEFAULT_PITCH | FF_SWISS, italic) {}

DEFINE_RESPONSE_TABLE1(TGadgetWindow, TWindow)
  EV_WM_LBUTTONDOWN,
  EV_WM_LBUTTONUP,
  EV_WM_MOUSEMOVE,
  EV_WM_SIZE,
END_RESPONSE_TABLE;

// The window takes over the font, a passed one as well as the default, and deletes it in its
// destructor; the caller must allocate it with new and not delete it.
TGadgetWindow::TGadgetWindow(TWindow* parent, TTileDirection direction, TFont* font, TModule* module)
    : TWindow(parent, nullptr, module), Direction(direction), Font(font ? font : new TGadgetWindowFont),
      OwnFont(true) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
}

TGadgetWindow::~TGadgetWindow() {
  // Inserted gadgets belong to the window. Remove takes one out of the list and hands it back to
  // the caller, who then owns it.
  for (TGadget* g : Gadgets) delete g;
  if (OwnFont) delete Font;
}

void TGadgetWindow::SetupWindow() {
  TWindow::SetupWindow();
  LayoutSession();
}

// A null or unknown sibling puts the gadget at the end, whatever after says. Before the window
// exists no layout is done; SetupWindow makes up for it.
void TGadgetWindow::Insert(TGadget& gadget, TGadget* sibling, bool after) {
  gadget.Window = this;
  auto at = std::find(Gadgets.begin(), Gadgets.end(), sibling);
  if (at == Gadgets.end())
    Gadgets.push_back(&gadget);
  else
    Gadgets.insert(after ? at + 1 : at, &gadget);
  if (HWindow) LayoutSession();
}

TGadget* TGadgetWindow::Remove(TGadget& gadget) {
  auto at = std::find(Gadgets.begin(), Gadgets.end(), &gadget);
  if (at == Gadgets.end()) return nullptr;
  Gadgets.erase(at);
  gadget.Window = nullptr;
  // Both mouse pointers are cleared, because the caller may delete the gadget before the next
  // mouse message.
  if (AtMouse == &gadget) AtMouse = nullptr;
  if (Captured == &gadget) Captured = nullptr;
  if (HWindow) LayoutSession();
  return &gadget;
}

TGadget* TGadgetWindow::GadgetWithId(int id) const {
  for (TGadget* g : Gadgets)
    if (g->GetId() == id) return g;
  return nullptr;
}

TGadget* TGadgetWindow::GadgetFromPoint(const TPoint& p) const {
  for (TGadget* g : Gadgets)
    if (g->GetBounds().Contains(p)) return g;
  return nullptr;
}

// Adds the gadgets up along the direction and takes the largest size across it, with a margin at
// each side. Two buttons of 23 by 23 in a horizontal bar with a Margin of 2 need 2 + 46 + 2 = 50
// by 23 + 4 = 27.
TSize TGadgetWindow::GetDesiredSize() {
  int along = Margin, across = 0;
  for (TGadget* g : Gadgets) {
    TSize s = g->GetDesiredSize();
    along += Direction == Horizontal ? s.cx : s.cy;
    across = std::max(across, static_cast<int>(Direction == Horizontal ? s.cy : s.cx));
  }
  across += 2 * Margin;
  return Direction == Horizontal ? TSize(along + Margin, across) : TSize(across, along + Margin);
}

// Places the gadgets one after another in list order, without wrapping: with a Margin of 2,
// buttons 23 wide start at 2 and 25. Asking for the sizes also makes button gadgets load their
// glyphs.
void TGadgetWindow::LayoutSession() {
  int at = Margin;
  for (TGadget* g : Gadgets) {
    TSize s = g->GetDesiredSize();
    if (Direction == Horizontal) {
      g->SetBounds(TRect(at, Margin, at + s.cx, Margin + s.cy));
      at += s.cx;
    } else {
      g->SetBounds(TRect(Margin, at, Margin + s.cx, at + s.cy));
      at += s.cy;
    }
  }
  if (HWindow) ::InvalidateRect(HWindow, nullptr, TRUE);
}

void TGadgetWindow::SetHintCommand(int id) {
  // The hint goes to the frame's message bar when there is one.
  TWindow* parent = GetParentO();
  auto* frame = dynamic_cast<TDecoratedFrame*>(parent);
  TMessageBar* bar = frame ? frame->GetMessageBar() : nullptr;
  if (!bar) return;
  if (id <= 0) {
    // Null ends the hint, whereas an empty string found below still counts as a hint being shown.
    bar->SetHintText(nullptr);
    return;
  }
  std::string hint;
  // The window's own module is asked first, then the others until one has a text that is not
  // empty.
  if (TModule* m = GetModule()) hint = m->LoadString(static_cast<UINT>(id));
  for (TModule* o = TModule::NextModule(); hint.empty() && o; o = TModule::NextModule(o))
    hint = o->LoadString(static_cast<UINT>(id));
  // A help string may carry a tool tip after a newline: the status line shows the first part.
  hint = hint.substr(0, hint.find('\n'));
  bar->SetHintText(hint.c_str());
}

bool TGadgetWindow::IdleAction(long idleCount) {
  // Only the first call of an idle period asks the enablers, so they are not run again on each
  // later idle pass.
  if (idleCount == 0)
    for (TGadget* g : Gadgets) g->CommandEnable();
  return TWindow::IdleAction(idleCount);
}

// The area to repaint is ignored and the whole client area is drawn. The background must come
// first, since it would cover the gadgets.
void TGadgetWindow::Paint(TDC& dc, bool, TRect&) {
  TRect client = GetClientRect();
  dc.FillRect(client, TBrush(Face()));
  TPen light(TColor::White), dark(TColor(128, 128, 128));
  dc.SelectObject(light);
  dc.MoveTo(0, 0);
  dc.LineTo(client.right, 0);
  dc.SelectObject(dark);
  dc.MoveTo(0, client.bottom - 1);
  dc.LineTo(client.right, client.bottom - 1);
  dc.RestorePen();
  dc.SelectObject(*Font);
  for (TGadget* g : Gadgets) g->Paint(dc);
  dc.RestoreFont();
}

void TGadgetWindow::EvLButtonDown(UINT, const TPoint& p) {
  Captured = GadgetFromPoint(p);
  // The capture brings the release here even when the mouse has left the window, so a pressed
  // gadget always gets its LButtonUp from that release.
  if (Captured) {
    ::SetCapture(HWindow);
    Captured->LButtonDown();
  }
}

void TGadgetWindow::EvLButtonUp(UINT, const TPoint& p) {
  // Captured is cleared before the gadget is called, so no stale pointer remains whatever its
  // handler does.
  TGadget* g = Captured;
  Captured = nullptr;
  if (GetCapture() == HWindow) ReleaseCapture();
  if (g) g->LButtonUp(g->GetBounds().Contains(p));
}

void TGadgetWindow::EvMouseMove(UINT, const TPoint& p) {
  TGadget* g = GadgetFromPoint(p);
  // Nothing happens while the mouse stays on one gadget; only a change sends the leave and enter
  // calls and touches the hint.
  if (g == AtMouse) return;
  if (AtMouse) AtMouse->MouseLeave();
  AtMouse = g;
  if (g && g->GetId() > 0)
    g->MouseEnter();
  else
    SetHintCommand(0);
}

void TGadgetWindow::EvSize(UINT, const TSize&) { LayoutSession(); }

TControlBar::TControlBar(TWindow* parent, TTileDirection direction, TFont* font, TModule* module)
    : TGadgetWindow(parent, direction, font, module) {
  Attr.Id = IDW_TOOLBAR;
}

TMessageBar::TMessageBar(TWindow* parent, TFont* font, TModule* module)
    : TGadgetWindow(parent, Horizontal, font, module) {
  Attr.Id = IDW_STATUSBAR;
}

void TMessageBar::SetText(LPCSTR text) {
  // Kept apart from Hint, so a passing hint does not overwrite the bar's own text.
  Text = text ? text : "";
  if (HWindow) ::InvalidateRect(HWindow, nullptr, TRUE);
}

void TMessageBar::SetHintText(LPCSTR text) {
  // Null and the empty string differ here: null turns the hint off, an empty string is a blank
  // hint.
  HintShown = text != nullptr;
  Hint = text ? text : "";
  if (HWindow) ::InvalidateRect(HWindow, nullptr, TRUE);
}

// The width is 0 because a bar docked at the top or bottom gets the frame's whole width. A font 13
// pixels high gives a bar of 21.
TSize TMessageBar::GetDesiredSize() {
  TScreenDC dc;
  dc.SelectObject(*Font);
  TEXTMETRICA tm{};
  dc.GetTextMetrics(tm);
  dc.RestoreFont();
  return TSize(0, tm.tmHeight + 8);
}

void TMessageBar::Paint(TDC& dc, bool erase, TRect& rect) {
  // The base class fills the whole client area, so it must run before the field and its text are
  // drawn.
  TGadgetWindow::Paint(dc, erase, rect);
  TRect client = GetClientRect();
  TRect field(2, 2, client.right - 2, client.bottom - 2);
  Edge3d(dc, field, true);
  dc.SelectObject(*Font);
  dc.SetBkMode(TRANSPARENT);
  TRect text(field.left + 4, field.top, field.right - 4, field.bottom);
  // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
  dc.DrawText(GetShownText(), -1, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc.RestoreFont();
}

// ---- decorated frame ----

DEFINE_RESPONSE_TABLE1(TDecoratedFrame, TFrameWindow)
  EV_WM_SIZE,
  EV_WM_MENUSELECT,
END_RESPONSE_TABLE;

TDecoratedFrame::TDecoratedFrame(TWindow* parent, LPCSTR title, TWindow* client, bool track, TModule* module)
    : TFrameWindow(parent, title, client, false, module), TrackMenuSelection(track) {}

// The order of insertion is the order of docking in Layout. Before the frame has a window the
// decoration is only listed, and is placed by SetupWindow.
void TDecoratedFrame::Insert(TWindow& decoration, TLocation location) {
  decoration.SetParent(this);
  // A decoration inserted again moves to its new place; it is never laid out twice.
  std::erase_if(Decorations, [&](const TDecoration& d) { return d.Window == &decoration; });
  Decorations.push_back({&decoration, location});
  if (HWindow) {
    if (!decoration.HWindow) decoration.Create();
    Layout();
  }
}

TMessageBar* TDecoratedFrame::GetMessageBar() const {
  for (const TDecoration& d : Decorations)
    if (auto* bar = dynamic_cast<TMessageBar*>(d.Window)) return bar;
  return nullptr;
}

bool TDecoratedFrame::SetIconSm(TModule* module, TResId resId) {
  if (!HWindow || !module) return false;
  HICON icon = LoadIconA(module->GetHandle(), resId);
  if (icon) SendMessageA(HWindow, WM_SETICON, 0 /*ICON_SMALL*/, reinterpret_cast<LPARAM>(icon));
  return icon != nullptr;
}

void TDecoratedFrame::SetupWindow() {
  TFrameWindow::SetupWindow();
  Layout();
}

// Each decoration cuts a strip off the area left by those before it, and the client window gets
// the rest. In a 400 by 300 frame, a top bar 27 high and a bottom bar 21 high leave the client 400
// by 252, starting at y 27. Bars docked earlier therefore own the corners.
void TDecoratedFrame::Layout() {
  if (!HWindow) return;
  TRect area = GetClientRect();
  for (const TDecoration& d : Decorations) {
    auto* gw = dynamic_cast<TGadgetWindow*>(d.Window);
    if (!d.Window->HWindow) continue;
    // A gadget window is asked for the size it wants; another window keeps its present outer size
    // across the docking direction.
    TSize s = gw ? gw->GetDesiredSize() : d.Window->GetWindowRect().Size();
    switch (d.Location) {
      case Top:
        d.Window->MoveWindow(area.left, area.top, area.Width(), s.cy, true);
        area.top += s.cy;
        break;
      case Bottom:
        d.Window->MoveWindow(area.left, area.bottom - s.cy, area.Width(), s.cy, true);
        area.bottom -= s.cy;
        break;
      case Left:
        d.Window->MoveWindow(area.left, area.top, s.cx, area.Height(), true);
        area.left += s.cx;
        break;
      case Right:
        d.Window->MoveWindow(area.right - s.cx, area.top, s.cx, area.Height(), true);
        area.right -= s.cx;
        break;
      // Another location leaves the window where it is and takes no space from the client.
      default: break;
    }
  }
  // Decorations larger than the frame make the remaining area negative, so its size is held at 0.
  if (ClientWnd && ClientWnd->HWindow)
    ClientWnd->MoveWindow(area.left, area.top, std::max(0, area.Width()), std::max(0, area.Height()), true);
}

void TDecoratedFrame::EvSize(UINT sizeType, const TSize&) {
  // A minimised frame has no useful client area to divide; the size message on restoring lays it
  // out again.
  if (sizeType != SIZE_MINIMIZED) Layout();
  DefaultProcessing();
}

void TDecoratedFrame::EvMenuSelect(UINT item, UINT flags, HMENU) {
  if (TrackMenuSelection) {
    TMessageBar* bar = GetMessageBar();
    if (bar) {
      if (flags == 0xFFFF) {
        bar->SetHintText(nullptr);  // the menu closed
      } else if (!(flags & MF_POPUP) && !(flags & MF_SEPARATOR) && item) {
        std::string hint;
        if (TModule* m = GetModule()) hint = m->LoadString(item);
        for (TModule* o = TModule::NextModule(); hint.empty() && o; o = TModule::NextModule(o)) hint = o->LoadString(item);
        // Without a newline, find returns npos and substr keeps the whole text.
        hint = hint.substr(0, hint.find('\n'));
        bar->SetHintText(hint.c_str());
      } else {
        // A submenu, a separator or item 0 blanks the bar, so the previous item's hint does not
        // linger while the menu is open.
        bar->SetHintText("");
      }
    }
  }
  DefaultProcessing();
}
