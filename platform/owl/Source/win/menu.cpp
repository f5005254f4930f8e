// Menus over QMenuBar/QMenu, accelerator tables, cursors and icons.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "owl/win/dlgtemplate.h"
#include "owl/win/winuser.h"
#include "win32/msgbox.h"
#include "win32/sound_text.h"
#include "wnd.h"

namespace pln::win {

namespace {

// Implements the Win32 menu, accelerator, cursor and icon calls on top of Qt. Handles are plain
// numbers that serve as keys into static maps of records, and those records, not the Qt widgets,
// hold the real state. Menu calls edit the records; QMenuBar and QMenu actions are built from them
// when a bar is refreshed or a popup opens, and a chosen action goes back to the owner window as
// WM_COMMAND. Accelerators look up the same menu items to learn whether a command is enabled.
// Cursor calls set a current handle and a show count, which ApplyCursor turns into one
// application-wide Qt cursor.
struct MenuRec;
// An item is either a popup or a command: MakeItem fills popup or id, never both, so a popup
// item's id stays 0.
struct MenuItem {
  UINT flags = 0;  // MF_* state and kind bits
  UINT id = 0;
  HMENU popup = nullptr;
  std::string text;
};
struct MenuRec {
  HMENU handle = nullptr;
  bool bar = false;
  // Pointers into this vector hold only until the next insert or erase; code that sends a message
  // to the window must look its item up again afterwards.
  std::vector<MenuItem> items;
  HWND window = nullptr;  // the window whose bar it is
  // QPointer goes null by itself when Qt deletes the bar with its parent widget, so a menu can
  // outlive the window that showed it.
  QPointer<QMenuBar> barWidget;
};

// Owns every menu record. The unique_ptr keeps a record at the same address when the map grows, so
// a MenuRec* stays good until DestroyMenu erases its entry.
std::unordered_map<HMENU, std::unique_ptr<MenuRec>>& Menus() {
  static std::unordered_map<HMENU, std::unique_ptr<MenuRec>> m;
  return m;
}
// Handles count up and are not given out again after a destroy, so a stale handle finds no record
// instead of somebody else's menu.
uintptr_t g_nextMenu = 0x00200000;
UINT g_scriptedPopup = 0;
// Kept apart from the command because 0 is a valid scripted answer: the menu was dismissed with
// nothing chosen.
bool g_popupScripted = false;

MenuRec* Rec(HMENU m) {
  auto it = Menus().find(m);
  return it == Menus().end() ? nullptr : it->second.get();
}

HMENU NewMenu(bool bar) {
  auto r = std::make_unique<MenuRec>();
  r->handle = reinterpret_cast<HMENU>(g_nextMenu);
  g_nextMenu += 4;
  r->bar = bar;
  HMENU h = r->handle;
  Menus()[h] = std::move(r);
  return h;
}

// Finds an item by command (searching popups too) or by position.
MenuItem* Find(HMENU menu, UINT item, UINT flags, MenuRec** owner = nullptr, size_t* index = nullptr) {
  MenuRec* r = Rec(menu);
  if (!r) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= r->items.size()) return nullptr;
    if (owner) *owner = r;
    if (index) *index = item;
    return &r->items[item];
  }
  // By command, the plain items of this level are tried before any popup is entered, so with id 10
  // both here and in a popup the one here wins. Popups and separators never match by id. owner
  // receives the record that directly holds the item, which may be a nested popup, and callers
  // must insert or erase there and not in the menu they passed.
  for (size_t i = 0; i < r->items.size(); ++i) {
    MenuItem& it = r->items[i];
    if (!it.popup && !(it.flags & MF_SEPARATOR) && it.id == item) {
      if (owner) *owner = r;
      if (index) *index = i;
      return &it;
    }
  }
  for (MenuItem& it : r->items)
    if (it.popup)
      if (MenuItem* found = Find(it.popup, item, flags, owner, index)) return found;
  return nullptr;
}

MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  MenuItem it;
  // These bits say how the call addresses its item or which action it asks for; they are not state
  // of the item, so they are not stored.
  it.flags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
  if (flags & MF_POPUP) it.popup = reinterpret_cast<HMENU>(idOrPopup);
  else it.id = static_cast<UINT>(idOrPopup);
  // For separators and bitmap items the text argument need not be a string pointer, so it is not
  // read as one.
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) it.text = text;
  return it;
}

void Refresh(MenuRec* r);

// A window disabled under a modal dialog takes nothing from its menus, as a disabled owner on Windows: its bar
// opens no menu (a click beeps) and a command chosen in a menu still open sends nothing.
bool MenusOff(HWND owner) {
  // The test is made on the top-level window, so a child window as owner is covered as well. An
  // owner without a window record counts as not disabled.
  Wnd* w = FromHandle(owner);
  Wnd* top = w ? TopLevelOf(w) : nullptr;
  return top && (top->style & WS_DISABLED);
}

// Event filter on the menu bar that swallows mouse, key and shortcut events while the window is
// disabled. It keeps the handle and not the record: the bar is deleted late and may outlive its
// menu, in which case Rec gives null and events pass through.
class MenuBarGuard : public QObject {
 public:
  MenuBarGuard(QObject* parent, HMENU menu) : QObject(parent), menu_(menu) {}
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut: {
        MenuRec* r = Rec(menu_);
        if (!r || !MenusOff(r->window)) return false;
        // Only the press beeps, so a click made of press and release sounds once.
        if (e->type() == QEvent::MouseButtonPress) MessageBeep(0);
        return true;
      }
      default: return false;
    }
  }

 private:
  HMENU menu_;
};

// Declared early because AddActions and FillQMenu need each other: a sub-menu fills itself through
// FillQMenu, which calls AddActions for the next level.
void FillQMenu(QMenu* q, HMENU menu, HWND owner);

QString ItemText(const MenuItem& it) {
  QString s = FromAnsi(it.text);
  int tab = s.indexOf(QLatin1Char('\t'));
  // "Text\tCtrl+X": Qt shows the part after the tab as the shortcut text.
  return tab < 0 ? s : s.left(tab) + QLatin1Char('\t') + s.mid(tab + 1);
}

// Adds exactly one action per item, separators included, and in item order. TrackPopupMenu turns
// an action's index back into an item index, so skipping an item here would make it report the
// wrong command. The lambdas capture copies of handles, ids and flags because the items may change
// or vanish while the actions live.
void AddActions(QWidget* target, HMENU menu, HWND owner) {
  MenuRec* r = Rec(menu);
  if (!r) return;
  for (size_t i = 0; i < r->items.size(); ++i) {
    const MenuItem& it = r->items[i];
    if (it.flags & MF_SEPARATOR) {
      auto* a = new QAction(target);
      a->setSeparator(true);
      target->addAction(a);
      continue;
    }
    if (it.popup) {
      auto* sub = new QMenu(ItemText(it), target);
      HMENU popup = it.popup;
      UINT pos = static_cast<UINT>(i);
      // Sub-menus are filled each time they open. The owner gets WM_INITMENUPOPUP first, so items
      // it checks, greys or adds in its handler appear in the menu about to show; filling before
      // the message would show the old state.
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, popup, owner, pos]() {
        if (owner) SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(pos, FALSE));
        FillQMenu(sub, popup, owner);
      });
      QAction* a = sub->menuAction();
      a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
      QObject::connect(a, &QAction::hovered, a, [owner, menu, pos, it]() {
        if (owner)
          SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(pos, (it.flags & 0xFFFF) | MF_POPUP | MF_HILITE),
                       reinterpret_cast<LPARAM>(menu));
      });
      target->addAction(a);
      // A placeholder so the sub-menu opens before its owner fills it.
      sub->addAction(QString());
      continue;
    }
    auto* a = new QAction(ItemText(it), target);
    a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
    // The mark comes from the item's flags alone. If Qt toggles it on a click, the record is
    // unchanged, and the next fill draws what CheckMenuItem last stored.
    a->setCheckable((it.flags & MF_CHECKED) != 0);
    a->setChecked((it.flags & MF_CHECKED) != 0);
    UINT id = it.id;
    UINT flags = it.flags;
    QObject::connect(a, &QAction::triggered, a, [owner, id]() {
      // Posted and not sent, so the handler runs from the message queue and not inside Qt's
      // signal. The disabled test is made at the moment of choice, since a dialog may have opened
      // after the menu did.
      if (owner && !MenusOff(owner)) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
    QObject::connect(a, &QAction::hovered, a, [owner, menu, id, flags]() {
      // The low word is the command and the high word its flags: an enabled, unchecked item with
      // id 101 gives 101 and 0x0080, the MF_HILITE bit alone.
      if (owner)
        SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(id, (flags & 0xFFFF) | MF_HILITE), reinterpret_cast<LPARAM>(menu));
    });
    target->addAction(a);
  }
}

void FillQMenu(QMenu* q, HMENU menu, HWND owner) {
  for (QAction* a : q->actions()) {
    q->removeAction(a);
    // Deletion is deferred because this can run from the aboutToShow signal of the same menu. A
    // sub-menu's own action has the sub-menu as parent, so it is only taken out of the list here.
    if (a->parent() == q) a->deleteLater();
  }
  AddActions(q, menu, owner);
}

// Rebuilds the top level of the bar; without a bar it does nothing. Popups need no such call, as
// they are rebuilt on opening.
void Refresh(MenuRec* r) {
  if (!r || !r->barWidget) return;
  QMenuBar* b = r->barWidget;
  for (QAction* a : b->actions()) {
    b->removeAction(a);
    a->deleteLater();
  }
  AddActions(b, r->handle, r->window);
}

}  // namespace

QWidget* MenuBarWidget(HMENU menu, Wnd* owner) {
  MenuRec* r = Rec(menu);
  if (!r || !owner || !owner->face) return nullptr;
  // Must be set before the calls below: PlaceMenuBar ignores a bar whose window is not the owner,
  // and Refresh hands this window to the actions as the target of their messages.
  r->window = owner->handle;
  if (!r->barWidget) {
    r->barWidget = new QMenuBar(owner->face);
    // Keeps the bar a widget inside the window on desktops that would otherwise move it to a
    // shared global bar; PlaceMenuBar depends on setting its geometry.
    r->barWidget->setNativeMenuBar(false);
    // The guard is a child of the bar and is deleted with it.
    r->barWidget->installEventFilter(new MenuBarGuard(r->barWidget, menu));
  }
  PlaceMenuBar(owner);
  r->barWidget->show();
  Refresh(r);
  return r->barWidget;
}

// The bar spans the window's width just above its client area; it follows every move and size.
void PlaceMenuBar(Wnd* owner) {
  if (!owner || !owner->face || !owner->menu || IsChildStyle(owner)) return;
  MenuRec* r = Rec(owner->menu);
  if (!r || !r->barWidget || r->window != owner->handle) return;
  int left = 0, top = 0, width = owner->face->width();
  if (owner->ownFrame) {
    // Below the caption this layer draws on the face.
    int dx, dy, cw, ch;
    ClientOffset(owner, dx, dy, cw, ch);
    left = dx;
    // The bar sits directly on top of the client area: with a client offset dy of 50 and a menu
    // height of 20 it starts at 30.
    top = dy - GetSystemMetrics(SM_CYMENU);
    width = cw;
  }
  r->barWidget->setGeometry(left, top, width, GetSystemMetrics(SM_CYMENU));
}

// The menu is destroyed only if it still names this window as its own. One that has since been
// attached to another window is left alone, and only the link from w is cleared.
void DestroyWindowMenus(Wnd* w) {
  if (!w->menu || IsChildStyle(w)) return;
  MenuRec* r = Rec(w->menu);
  if (r && r->window == w->handle) {
    r->window = nullptr;
    DestroyMenu(w->menu);
  }
  w->menu = nullptr;
}

HMENU MenuFromTemplate(const void* tmpl, size_t size) {
  if (!tmpl || size < 4) return nullptr;
  const uint8_t* p = static_cast<const uint8_t*>(tmpl);
  size_t pos = 0;
  bool ok = true;
  // Reads one little-endian 16-bit value. At the end of the data it clears ok and returns 0, so
  // the loops below stop by themselves and need no bounds checks of their own.
  auto word = [&]() -> uint16_t {
    if (pos + 2 > size) {
      ok = false;
      return 0;
    }
    uint16_t v = static_cast<uint16_t>(p[pos] | (p[pos + 1] << 8));
    pos += 2;
    return v;
  };
  uint16_t version = word();
  uint16_t offset = word();
  if (version != 0) return nullptr;
  // The offset counts the bytes between the four-byte header and the first item.
  pos += offset;
  HMENU root = CreateMenu();
  struct Level {
    HMENU menu;
    // True if the popup was the last item of its parent, so that closing this level closes the
    // parent too.
    bool lastOfParent;
  };
  std::vector<Level> stack{{root, true}};
  while (ok && !stack.empty()) {
    uint16_t flags = word();
    // Popup entries carry no id word in the template; reading one would take the first character
    // of the text instead.
    uint16_t id = (flags & MF_POPUP) ? 0 : word();
    std::string text;
    for (uint16_t c = word(); ok && c; c = word()) {
      char a = ToAnsiChar(QChar(c));
      text.push_back(a ? a : '?');
    }
    if (!ok) break;
    // MF_END marks the last item of a level and has the same value as MF_HILITE, so storing it
    // would make the item look highlighted.
    UINT f = flags & ~MF_END & 0xFFFF;
    if (flags & MF_POPUP) {
      // The root is the first entry of the stack, so 16 popups may nest below it; one more refuses
      // the template. This bounds the later recursion over the menu as well.
      if (stack.size() > 16) {
        ok = false;
        break;
      }
      HMENU sub = CreatePopupMenu();
      // Linked to its parent before its items are read, so if the template breaks off, destroying
      // root frees this popup too.
      AppendMenuA(stack.back().menu, f, reinterpret_cast<UINT_PTR>(sub), text.c_str());
      stack.push_back({sub, (flags & MF_END) != 0});
      continue;
    }
    // An entry with no text, no id and no state bits is how a template writes a separator.
    if (text.empty() && id == 0 && !(f & (MF_POPUP | MF_GRAYED | MF_CHECKED))) f |= MF_SEPARATOR;
    AppendMenuA(stack.back().menu, f, id, text.c_str());
    if (flags & MF_END) {
      // The level ends; so do the levels whose last item it closes.
      for (;;) {
        // Say Help is the last popup of the bar and About its last item. About closes Help, and as
        // Help was marked last, the loop goes on to close the root and parsing ends. Had File been
        // closed instead, with Help still to come, the loop would stop after one pop and the next
        // item would go into the root.
        bool last = stack.back().lastOfParent;
        stack.pop_back();
        if (stack.empty() || !last) break;
      }
    }
  }
  // Success needs both a clean read and each level closed; bytes after the item that closes the
  // root are not looked at.
  if (!ok || !stack.empty()) {
    DestroyMenu(root);
    PlatformLog("menu", 0, "menu template refused: it ends inside an item");
    return nullptr;
  }
  return root;
}

// Answers the next TrackPopupMenu call with this command without showing a menu. It works once; 0
// plays a dismissed menu.
void ScriptPopupMenu(UINT command) {
  g_scriptedPopup = command;
  g_popupScripted = true;
}

// Cursors: the system's by IDC_* number, and resources with their hot spots.
namespace {
// Serves cursors and icons alike. A record with an image is drawn from image and hotSpot, one
// without from shape.
struct CursorRec {
  Qt::CursorShape shape = Qt::ArrowCursor;
  bool system = true;
  POINT hotSpot{0, 0};
  QImage image;  // a cursor or icon from resources
};
std::unordered_map<HCURSOR, std::unique_ptr<CursorRec>>& Cursors() {
  static std::unordered_map<HCURSOR, std::unique_ptr<CursorRec>> m;
  return m;
}
// Null, the starting value, shows as a blank pointer once ApplyCursor runs.
HCURSOR g_cursor = nullptr;
// The pointer is visible while this is zero or more.
int g_cursorCount = 0;
uintptr_t g_nextCursor = 0x00300000;

// Returns the same handle for the same id on each call. An id not in the table gives null before
// any record is made, which lets LoadCursorA go on to the resources.
HCURSOR SystemCursor(uintptr_t id) {
  static std::unordered_map<uintptr_t, HCURSOR> made;
  auto it = made.find(id);
  if (it != made.end()) return it->second;
  Qt::CursorShape shape;
  switch (id) {
    case 32512: shape = Qt::ArrowCursor; break;
    case 32513: shape = Qt::IBeamCursor; break;
    case 32514: shape = Qt::WaitCursor; break;
    case 32515: shape = Qt::CrossCursor; break;
    case 32516: shape = Qt::UpArrowCursor; break;
    case 32640:
    // Two ids share this shape but still get separate handles, because the cache is keyed by id.
    case 32646: shape = Qt::SizeAllCursor; break;
    case 32642: shape = Qt::SizeFDiagCursor; break;
    case 32643: shape = Qt::SizeBDiagCursor; break;
    case 32644: shape = Qt::SizeHorCursor; break;
    case 32645: shape = Qt::SizeVerCursor; break;
    case 32648: shape = Qt::ForbiddenCursor; break;
    case 32649: shape = Qt::PointingHandCursor; break;
    case 32650: shape = Qt::BusyCursor; break;
    case 32651: shape = Qt::WhatsThisCursor; break;
    default: return nullptr;
  }
  auto rec = std::make_unique<CursorRec>();
  rec->shape = shape;
  HCURSOR h = reinterpret_cast<HCURSOR>(g_nextCursor);
  g_nextCursor += 4;
  Cursors()[h] = std::move(rec);
  made[id] = h;
  return h;
}
}  // namespace

void ApplyCursor(Wnd*) {
  if (!QApplication::instance()) return;
  auto it = Cursors().find(g_cursor);
  // Blank is the default, so a null or unknown handle, or a negative show count, hides the
  // pointer.
  QCursor c(Qt::BlankCursor);
  if (it != Cursors().end() && g_cursorCount >= 0) {
    const CursorRec& r = *it->second;
    c = r.image.isNull() ? QCursor(r.shape) : QCursor(QPixmap::fromImage(r.image), r.hotSpot.x, r.hotSpot.y);
  }
  // Qt keeps override cursors on a stack. Replacing the top entry keeps the depth at one; pushing
  // on each call would pile up entries that nothing here pops.
  if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(c);
  else QApplication::setOverrideCursor(c);
}

HCURSOR MakeImageCursor(const QImage& image, int hotX, int hotY) {
  auto rec = std::make_unique<CursorRec>();
  // Marks the record as one DestroyCursor may erase.
  rec->system = false;
  rec->image = image;
  rec->hotSpot = {hotX, hotY};
  HCURSOR h = reinterpret_cast<HCURSOR>(g_nextCursor);
  g_nextCursor += 4;
  Cursors()[h] = std::move(rec);
  return h;
}

// For a system cursor the hot spot is 0,0 and the image is null, since Qt draws those from the
// shape.
bool CursorHotSpot(HCURSOR cursor, POINT& hot, QImage* image) {
  auto it = Cursors().find(cursor);
  if (it == Cursors().end()) return false;
  hot = it->second->hotSpot;
  if (image) *image = it->second->image;
  return true;
}

}  // namespace pln::win

using namespace pln::win;

extern "C" {

HMENU CreateMenu() { return NewMenu(true); }
HMENU CreatePopupMenu() { return NewMenu(false); }

BOOL IsMenu(HMENU menu) { return Rec(menu) ? TRUE : FALSE; }

BOOL DestroyMenu(HMENU menu) {
  auto it = Menus().find(menu);
  if (it == Menus().end()) return FALSE;
  // The popup handles are copied first because erasing the record frees its items. Erasing before
  // the recursion also means a menu that is reached again through its own popups is already gone
  // and ends the descent.
  std::vector<HMENU> subs;
  for (auto& item : it->second->items)
    if (item.popup) subs.push_back(item.popup);
  if (it->second->barWidget) it->second->barWidget->deleteLater();
  Menus().erase(it);
  for (HMENU s : subs) DestroyMenu(s);
  return TRUE;
}

BOOL SetMenu(HWND window, HMENU menu) {
  Wnd* w = FromHandle(window);
  if (!w || IsChildStyle(w) || (menu && !Rec(menu))) return FALSE;
  // The previous menu is detached, not destroyed: its bar goes away, but the handle stays valid
  // and the caller has to destroy it or attach it again.
  if (w->menu && w->menu != menu) {
    MenuRec* old = Rec(w->menu);
    if (old) {
      if (old->barWidget) old->barWidget->deleteLater();
      old->window = nullptr;
    }
  }
  // Stored before MenuBarWidget runs, because PlaceMenuBar finds the menu through this field.
  w->menu = menu;
  if (menu) {
    MenuRec* r = Rec(menu);
    r->bar = true;
    MenuBarWidget(menu, w);
  }
  // The client area changes by the bar's height.
  RECT r;
  GetWindowRect(window, &r);
  // Position and size are masked out, so the zeros have no effect; SWP_FRAMECHANGED is what makes
  // the client area be worked out again.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
  return TRUE;
}

HMENU GetMenu(HWND window) {
  Wnd* w = FromHandle(window);
  return w && !IsChildStyle(w) ? w->menu : nullptr;
}

// Needed after changes to the top level of a bar already on screen, since the editing calls touch
// only the records.
BOOL DrawMenuBar(HWND window) {
  Wnd* w = FromHandle(window);
  if (!w || !w->menu) return FALSE;
  Refresh(Rec(w->menu));
  return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  MenuRec* r = Rec(menu);
  if (!r) return FALSE;
  r->items.push_back(MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  MenuRec* r = Rec(menu);
  if (!r) return FALSE;
  if (position == static_cast<UINT>(-1)) return AppendMenuA(menu, flags, idOrPopup, text);
  MenuRec* owner = nullptr;
  size_t index = 0;
  if (!Find(menu, position, flags, &owner, &index)) {
    // A position at or past the end appends: with three items, position 3 or 9 makes the new item
    // the fourth. A command id that is not found fails instead.
    if ((flags & MF_BYPOSITION) && position >= r->items.size()) return AppendMenuA(menu, flags, idOrPopup, text);
    return FALSE;
  }
  owner->items.insert(owner->items.begin() + static_cast<long>(index), MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  MenuItem* it = Find(menu, position, flags);
  // The whole item is replaced, so a check mark or grey state not passed again in flags is lost.
  if (!it) return FALSE;
  *it = MakeItem(flags, idOrPopup, text);
  return TRUE;
}

// Takes the item out but leaves its popup alive for reuse; DeleteMenu destroys the popup too. A
// popup removed this way is no longer reached by destroying the parent.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  MenuRec* owner = nullptr;
  size_t index = 0;
  if (!Find(menu, position, flags, &owner, &index)) return FALSE;
  owner->items.erase(owner->items.begin() + static_cast<long>(index));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  MenuRec* owner = nullptr;
  size_t index = 0;
  MenuItem* it = Find(menu, position, flags, &owner, &index);
  if (!it) return FALSE;
  // Read before the erase, after which the item pointer is no longer valid.
  HMENU popup = it->popup;
  owner->items.erase(owner->items.begin() + static_cast<long>(index));
  if (popup) DestroyMenu(popup);
  return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
  MenuRec* r = Rec(menu);
  if (!r || position < 0 || static_cast<size_t>(position) >= r->items.size()) return nullptr;
  return r->items[position].popup;
}

int GetMenuItemCount(HMENU menu) {
  MenuRec* r = Rec(menu);
  return r ? static_cast<int>(r->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  MenuRec* r = Rec(menu);
  if (!r || position < 0 || static_cast<size_t>(position) >= r->items.size()) return static_cast<UINT>(-1);
  const MenuItem& it = r->items[position];
  return it.popup ? static_cast<UINT>(-1) : it.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  MenuItem* it = Find(menu, item, flags);
  if (!it) return static_cast<UINT>(-1);
  UINT s = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK |
                        MF_BITMAP | MF_OWNERDRAW | MF_POPUP | MF_HILITE | MF_DEFAULT);
  // For a popup the low byte holds the state and the next byte the item count: a greyed popup with
  // three items gives 0x311, made of 0x300, MF_POPUP 0x10 and MF_GRAYED 0x01.
  if (it->popup) s = (s & 0xFF) | (static_cast<UINT>(GetMenuItemCount(it->popup)) << 8) | MF_POPUP;
  return s;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  MenuItem* it = Find(menu, item, flags);
  if (!it) return 0;
  // Without a buffer the full length is returned, so a caller can size one first, adding one for
  // the terminator.
  if (!buffer || size <= 0) return static_cast<int>(it->text.size());
  // One byte is kept for the terminator: a seven-character text in a buffer of 5 is cut to four
  // characters, and 4 is returned.
  int n = std::min<int>(static_cast<int>(it->text.size()), size - 1);
  std::memcpy(buffer, it->text.data(), n);
  buffer[n] = '\0';
  return n;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  // The same argument carries both the lookup mode and the new state. The result is the earlier
  // MF_CHECKED bit, or -1 if there is no such item.
  MenuItem* it = Find(menu, item, check);
  if (!it) return static_cast<DWORD>(-1);
  DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  MenuItem* it = Find(menu, item, enable);
  if (!it) return -1;
  UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together, so MF_ENABLED, which is 0, clears grey and disabled at once.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(old);
}

HMENU GetSystemMenu(HWND, BOOL) { return nullptr; }

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
  MenuRec* r = Rec(menu);
  if (!r) return FALSE;
  if (owner) {
    SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    // The handler may have destroyed the menu, and r would then point to freed memory.
    if (!Rec(menu)) return FALSE;
  }
  UINT chosen = 0;
  if (g_popupScripted) {
    g_popupScripted = false;
    chosen = g_scriptedPopup;
    if (chosen) {
      // A scripted command gets no more than a user could: one that is absent, greyed or disabled
      // counts as nothing chosen.
      MenuItem* it = Find(menu, chosen, MF_BYCOMMAND);
      if (!it || (it->flags & (MF_GRAYED | MF_DISABLED))) chosen = 0;
    }
  } else {
    EnsureQt();
    QMenu q;
    // No owner is passed, so the actions send nothing themselves; the choice is read from exec and
    // posted once below.
    AddActions(&q, menu, nullptr);
    QAction* a = q.exec(QPoint(x, y));
    if (a) {
      // Actions keep their command in their position among the items.
      int pos = static_cast<int>(q.actions().indexOf(a));
      if (pos >= 0 && static_cast<size_t>(pos) < r->items.size()) chosen = r->items[pos].id;
    }
  }
  // A flags word of 0xFFFF with a null menu tells the owner that the menu has closed.
  if (owner) SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  // With TPM_RETURNCMD the command is the return value, 0 for none, and no WM_COMMAND is posted.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && owner && !(flags & TPM_NONOTIFY)) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}

// Menu templates (MENUITEMTEMPLATE form): flags, an id for plain items, UTF-16 text; MF_END closes a level.
// Read within `size` bytes: a damaged template gives no menu.
HMENU LoadMenuIndirectA(const void* tmpl) { return pln::win::MenuFromTemplate(tmpl, static_cast<size_t>(-1) / 2); }

// Accelerators.
namespace {
struct AccelTable {
  std::vector<ACCEL> entries;
};
std::unordered_map<HACCEL, std::unique_ptr<AccelTable>>& Accels() {
  static std::unordered_map<HACCEL, std::unique_ptr<AccelTable>> m;
  return m;
}
uintptr_t g_nextAccel = 0x00280000;
}  // namespace

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count) {
  if (!entries || count <= 0) return nullptr;
  auto t = std::make_unique<AccelTable>();
  // The entries are copied, so the caller's array may go away after the call.
  t->entries.assign(entries, entries + count);
  HACCEL h = reinterpret_cast<HACCEL>(g_nextAccel);
  g_nextAccel += 4;
  Accels()[h] = std::move(t);
  return h;
}

BOOL DestroyAcceleratorTable(HACCEL table) { return Accels().erase(table) ? TRUE : FALSE; }

// Returns 1 when the message was used up by a table entry, even if no command was sent, and 0 when
// the caller should go on with it. The first matching entry decides; later ones are not tried.
int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg) {
  auto it = Accels().find(table);
  if (it == Accels().end() || !msg || !window) return 0;
  UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_CHAR && m != WM_SYSCHAR) return 0;
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  // Bit 29 of lParam is set in keyboard messages when Alt was down as the message was made.
  bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0 || (msg->lParam & (1 << 29));
  for (const ACCEL& a : it->second->entries) {
    bool virt = (a.fVirt & FVIRTKEY) != 0;
    if (virt) {
      if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN) continue;
      if (a.key != static_cast<WORD>(msg->wParam)) continue;
      // The modifiers must match exactly, so Ctrl+Shift+S does not fire an entry for Ctrl+S.
      if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl || ((a.fVirt & FALT) != 0) != alt)
        continue;
    } else {
      if (m != WM_CHAR && m != WM_SYSCHAR) continue;
      if (a.key != static_cast<WORD>(msg->wParam & 0xFF)) continue;
      // Shift and Ctrl are not compared for character entries, because the character code already
      // reflects them.
      if (((a.fVirt & FALT) != 0) != alt) continue;
    }
    // A command whose menu item is disabled or greyed is swallowed without a command.
    Wnd* w = FromHandle(window);
    Wnd* top = TopLevelOf(w);
    if (top && top->menu) {
      MenuItem* item = Find(top->menu, a.cmd, MF_BYCOMMAND);
      if (item) {
        SendMessageA(top->handle, WM_INITMENU, reinterpret_cast<WPARAM>(top->menu), 0);
        // The popup that holds the command is initialised too, so its enablers decide the item's state.
        MenuRec* owner = nullptr;
        size_t at = 0;
        if (Find(top->menu, a.cmd, MF_BYCOMMAND, &owner, &at) && owner && owner->handle != top->menu)
          SendMessageA(top->handle, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(owner->handle), 0);
        // Looked up afresh, because the handlers of the two messages may have rebuilt the menu and
        // left the earlier pointer invalid.
        item = Find(top->menu, a.cmd, MF_BYCOMMAND);
        if (item && (item->flags & (MF_GRAYED | MF_DISABLED))) return 1;
      }
    }
    if (!IsWindowEnabled(window)) return 1;
    // The 1 in the high word of WM_COMMAND marks an accelerator; menu choices carry 0 there.
    SendMessageA(window, m == WM_SYSKEYDOWN || m == WM_SYSCHAR ? WM_SYSCOMMAND : WM_COMMAND,
                 m == WM_SYSKEYDOWN || m == WM_SYSCHAR ? a.cmd : MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (!instance && IS_INTRESOURCE(name)) {
    // An id SystemCursor does not know falls through to the resource lookup.
    if (HCURSOR c = SystemCursor(reinterpret_cast<uintptr_t>(name))) return c;
  }
  return LoadImageResource(instance, name, true);
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = g_cursor;
  g_cursor = cursor;
  // Setting the same handle again skips the Qt work, which matters as programs often call this on
  // each mouse move.
  if (old != cursor) ApplyCursor(nullptr);
  return old;
}

HCURSOR GetCursor() { return g_cursor; }

BOOL DestroyCursor(HCURSOR cursor) {
  auto it = Cursors().find(cursor);
  // System cursors report success but stay: SystemCursor has cached the handle and would go on
  // returning it after the record was gone.
  if (it == Cursors().end() || it->second->system) return it != Cursors().end();
  Cursors().erase(it);
  if (g_cursor == cursor) g_cursor = nullptr;
  return TRUE;
}

// Calls must balance: two hides take the count from 0 to -2, and only the second show brings it
// back to 0 and the pointer into view.
int ShowCursor(BOOL show) {
  g_cursorCount += show ? 1 : -1;
  ApplyCursor(nullptr);
  return g_cursorCount;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  QPoint p = QCursor::pos();
  point->x = p.x();
  point->y = p.y();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  QCursor::setPos(x, y);
  return TRUE;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  if (!instance && IS_INTRESOURCE(name)) {
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    // The stock icons get fixed handles computed from the id, for example 0x00310008 for 32514. No
    // record is made for them in Cursors().
    if (id >= 32512 && id <= 32517) return reinterpret_cast<HICON>(static_cast<uintptr_t>(0x00310000 + (id - 32512) * 4));
  }
  return LoadImageResource(instance, name, false);
}

// Works through DestroyCursor because images loaded as icons and as cursors are kept in the same
// map.
BOOL DestroyIcon(HICON icon) { return DestroyCursor(icon); }

}  // extern "C"
