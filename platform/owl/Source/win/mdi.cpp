// The MDI client: its children, the active child, next, tile, cascade, maximise and restore, and the list of
// the children in the frame's Window menu.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "owl/win/mdi.h"
#include "wnd.h"

namespace pln::win {

namespace {

// Keeps the state of each MDI client window in a map by handle and answers the MDI messages from
// it. The frame and child default procedures and the accelerator translation mostly work by
// sending those messages to the client, so activation, maximising and the menu list are settled in
// one place. Activate is the centre: it raises a child, hands over the maximised state, tells both
// children, then updates the frame title and the Window menu. Two orders of children are in use,
// the stacking order from Children and the creation order in the state.
struct MdiState {
  HWND active = nullptr;
  bool maximized = false;
  // The maximised child's normal place, in the client's coordinates; it has meaning only while
  // maximized is set.
  RECT restore{};
  std::string frameTitle;  // the frame's own title while a child is maximised
  int created = 0;
  HMENU windowMenu = nullptr;  // the frame's Window menu, listing the children
  UINT firstId = IDW_FIRSTMDICHILD;  // the command of the first child in that list
  bool listed = false;         // the list (and the separator before it) is in the menu
  std::vector<HWND> order;     // the children in the order they were made
};

// With firstId 100, the children use commands 100 to 108 and "More Windows..." uses 109.
constexpr UINT kListed = 9;  // children listed by number; "More Windows..." after them

// References into a std::map survive insertions, so a held MdiState stays valid while other
// clients are added; it ends when its own client is destroyed.
std::map<HWND, MdiState>& States() {
  static std::map<HWND, MdiState> s;
  return s;
}

// In stacking order, topmost first. The result is a copy, so callers may restack or move the
// windows while walking it.
std::vector<HWND> Children(HWND client) {
  std::vector<HWND> out;
  for (HWND h = GetWindow(client, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    out.push_back(h);
  return out;
}

std::string TextOf(HWND h) {
  char buf[512] = "";
  GetWindowTextA(h, buf, sizeof buf);
  return buf;
}

// The frame's title is saved only when none is held, so a second call does not take the combined
// text for the original: "App" becomes "App - [One]", then "App - [Two]". Once no child is
// maximised the saved title is put back and forgotten.
void UpdateTitle(HWND client, MdiState& st) {
  HWND frame = GetParent(client);
  if (!frame) return;
  if (st.maximized && st.active && IsWindow(st.active)) {
    if (st.frameTitle.empty()) st.frameTitle = TextOf(frame);
    SetWindowTextA(frame, (st.frameTitle + " - [" + TextOf(st.active) + "]").c_str());
  } else if (!st.frameTitle.empty()) {
    SetWindowTextA(frame, st.frameTitle.c_str());
    st.frameTitle.clear();
  }
}

// The children in their list order, without those gone.
std::vector<HWND>& Ordered(MdiState& st) {
  std::erase_if(st.order, [](HWND h) { return !IsWindow(h); });
  return st.order;
}

// Takes the list out of the Window menu: the child items and the separator put before them.
void StripList(MdiState& st) {
  if (!st.windowMenu || !IsMenu(st.windowMenu) || !st.listed) return;
  // From the end backwards, since removing an item shifts the positions of those after it.
  for (int i = GetMenuItemCount(st.windowMenu) - 1; i >= 0; --i) {
    UINT id = GetMenuItemID(st.windowMenu, i);
    if (id >= st.firstId && id <= st.firstId + kListed) RemoveMenu(st.windowMenu, static_cast<UINT>(i), MF_BYPOSITION);
  }
  // With the children gone, the separator put before them is the last item.
  int last = GetMenuItemCount(st.windowMenu) - 1;
  if (last >= 0 && (GetMenuState(st.windowMenu, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR))
    RemoveMenu(st.windowMenu, static_cast<UINT>(last), MF_BYPOSITION);
  st.listed = false;
}

// The Window menu lists the children "&1 Title" ... "&9 Title", the active one checked.
void RefreshList(MdiState& st) {
  StripList(st);
  if (!st.windowMenu || !IsMenu(st.windowMenu)) return;
  std::vector<HWND>& kids = Ordered(st);
  if (kids.empty()) return;
  AppendMenuA(st.windowMenu, MF_SEPARATOR, 0, nullptr);
  for (size_t i = 0; i < kids.size() && i < kListed; ++i) {
    std::string text = "&" + std::to_string(i + 1) + " " + TextOf(kids[i]);
    AppendMenuA(st.windowMenu, MF_STRING | (kids[i] == st.active ? MF_CHECKED : MF_UNCHECKED),
                st.firstId + static_cast<UINT>(i), text.c_str());
  }
  if (kids.size() > kListed) AppendMenuA(st.windowMenu, MF_STRING, st.firstId + kListed, "&More Windows...");
  st.listed = true;
}

void Fill(HWND client, HWND child) {
  RECT r;
  GetClientRect(client, &r);
  MoveWindow(child, 0, 0, r.right, r.bottom, TRUE);
}

// Raises the child even if it is already active, but then stops, so no messages are sent for an
// activation that changes nothing.
void Activate(HWND client, MdiState& st, HWND child) {
  if (!child || !IsWindow(child)) return;
  HWND old = st.active && IsWindow(st.active) ? st.active : nullptr;
  SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (old == child) return;
  // Set before the messages go out, so a handler that asks for the active child gets the new one.
  st.active = child;
  if (st.maximized && old) {
    // The maximised state moves to the newly active child.
    MoveWindow(old, st.restore.left, st.restore.top, st.restore.right - st.restore.left,
               st.restore.bottom - st.restore.top, TRUE);
    // Must come before Fill, or the rectangle saved for restoring would be the maximised one.
    GetWindowRect(child, &st.restore);
    // A RECT is mapped as two points, from the screen to the client's coordinates, which
    // MoveWindow expects for a child.
    MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&st.restore), 2);
    Fill(client, child);
  }
  if (old) SendMessageA(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
  SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
  if (old) InvalidateRect(old, nullptr, TRUE);
  InvalidateRect(child, nullptr, TRUE);
  UpdateTitle(client, st);
  RefreshList(st);
}

// Does nothing unless the departing child is the active one. Clearing active first keeps Activate
// from treating that window as the old child and sending it messages. The topmost remaining child
// takes over; with none left, the maximised state ends and the frame gets its title back.
void Forget(HWND client, MdiState& st, HWND gone) {
  if (st.active != gone) return;
  st.active = nullptr;
  for (HWND h : Children(client))
    if (h != gone && IsWindow(h)) {
      Activate(client, st, h);
      return;
    }
  st.maximized = false;
  UpdateTitle(client, st);
}

}  // namespace

namespace {
// The MDI client of a frame: the one given, else the frame's child that is one.
HWND ClientOf(HWND frame, HWND client) {
  // Uses count and not [], which would enter a state for a window that is no MDI client.
  if (client && States().count(client)) return client;
  for (HWND h = GetWindow(frame, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (States().count(h)) return h;
  return nullptr;
}
}  // namespace

LRESULT CALLBACK MDIClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The first message creates the entry, which is also what ClientOf knows a client by.
  MdiState& st = States()[hwnd];
  switch (message) {
    case WM_CREATE:
      // Without create parameters windowMenu stays null, and the list functions then do nothing.
      if (auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam); cs && cs->lpCreateParams) {
        const auto* ccs = static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams);
        st.windowMenu = static_cast<HMENU>(ccs->hWindowMenu);
        st.firstId = ccs->idFirstChild;
      }
      break;
    case WM_MDICREATE: {
      auto* cs = reinterpret_cast<MDICREATESTRUCTA*>(lParam);
      if (!cs) return 0;
      RECT cr;
      GetClientRect(hwnd, &cr);
      int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
      // Default positions step down and right and start again after eight: with a step of 24 the
      // fourth child is at 72, 72 and the ninth at 0, 0. The default size is three quarters of the
      // client, so 600 by 450 in 800 by 600.
      int n = st.created++ % 8;
      int x = cs->x == CW_USEDEFAULT ? n * step : cs->x, y = cs->y == CW_USEDEFAULT ? n * step : cs->y;
      int w = cs->cx == CW_USEDEFAULT ? cr.right * 3 / 4 : cs->cx, h = cs->cy == CW_USEDEFAULT ? cr.bottom * 3 / 4 : cs->cy;
      HWND child = CreateWindowExA(WS_EX_MDICHILD, cs->szClass, cs->szTitle,
                                   (cs->style | WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME) &
                                       ~static_cast<DWORD>(WS_POPUP),
                                   x, y, w, h, hwnd, nullptr, static_cast<HINSTANCE>(cs->hOwner),
                                   cs);  // as in Windows, the child's create parameters are the MDICREATESTRUCT
      if (!child) return 0;
      // Entered before Activate, which rebuilds the menu list from this order.
      st.order.push_back(child);
      ShowWindow(child, SW_SHOW);
      Activate(hwnd, st, child);
      if (cs->style & WS_MAXIMIZE) SendMessageA(hwnd, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0);
      return reinterpret_cast<LRESULT>(child);
    }
    case WM_MDIDESTROY: {
      HWND child = reinterpret_cast<HWND>(wParam);
      if (!IsWindow(child) || GetParent(child) != hwnd) return 0;
      // Another child is activated while this one still exists; only then is it destroyed.
      Forget(hwnd, st, child);
      DestroyWindow(child);
      // After DestroyWindow the child fails IsWindow, so the rebuilt list leaves it out.
      RefreshList(States()[hwnd]);
      return 0;
    }
    case WM_MDIACTIVATE: Activate(hwnd, st, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_MDIGETACTIVE:
      // An active child that no longer exists is replaced before the answer is given.
      if (st.active && !IsWindow(st.active)) Forget(hwnd, st, st.active);
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = st.maximized && st.active ? TRUE : FALSE;
      return reinterpret_cast<LRESULT>(st.active);
    case WM_MDINEXT: {
      std::vector<HWND> kids = Children(hwnd);
      if (kids.size() < 2 || !st.active) return 0;
      if (lParam == 0) {
        // The active child goes to the back; the next one comes forward.
        HWND was = st.active;
        // Sending the active child to the back makes its successor the top one: A, B, C becomes B,
        // C, A, and B is activated. The other direction activates the back window C, which gives
        // C, A, B.
        SetWindowPos(was, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Activate(hwnd, st, GetWindow(hwnd, GW_CHILD));
      } else {
        Activate(hwnd, st, kids.back());
      }
      return 0;
    }
    case WM_MDIMAXIMIZE: {
      HWND child = reinterpret_cast<HWND>(wParam);
      if (!IsWindow(child)) return 0;
      Activate(hwnd, st, child);
      // If a child was already maximised, Activate has saved the new child's rectangle, and
      // reading it again here would record the filled size.
      if (!st.maximized) {
        GetWindowRect(child, &st.restore);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&st.restore), 2);
        st.maximized = true;
      }
      Fill(hwnd, child);
      UpdateTitle(hwnd, st);
      return 0;
    }
    case WM_MDIRESTORE: {
      HWND child = reinterpret_cast<HWND>(wParam);
      if (!st.maximized || child != st.active) return 0;
      // Cleared before UpdateTitle, which then puts back the frame's own title.
      st.maximized = false;
      MoveWindow(child, st.restore.left, st.restore.top, st.restore.right - st.restore.left,
                 st.restore.bottom - st.restore.top, TRUE);
      UpdateTitle(hwnd, st);
      return 0;
    }
    case WM_MDITILE:
    case WM_MDICASCADE: {
      // Restored first, so the maximised flag and frame title do not outlast the new layout.
      if (st.maximized && st.active) SendMessageA(hwnd, WM_MDIRESTORE, reinterpret_cast<WPARAM>(st.active), 0);
      std::vector<HWND> kids = Children(hwnd);
      if (kids.empty()) return TRUE;
      RECT cr;
      GetClientRect(hwnd, &cr);
      int n = static_cast<int>(kids.size());
      if (message == WM_MDICASCADE) {
        // For three children in a 900 by 600 client with a step of 24, each is 600 by 400, placed
        // at 0, 24 and 48.
        int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        int w = cr.right * 2 / 3, h = cr.bottom * 2 / 3;
        // The back window first, the active (top) one last and lowest.
        for (int i = 0; i < n; ++i) MoveWindow(kids[static_cast<size_t>(n - 1 - i)], i * step, i * step, w, h, TRUE);
      } else {
        bool horizontal = wParam & MDITILE_HORIZONTAL;
        int cols = horizontal ? 1 : n, rows = horizontal ? n : 1;
        // The smallest square grid that holds all children, less the rows not needed: 5 children
        // give 3 columns and (5 + 2) / 3 = 2 rows, with the last cell empty.
        if (!horizontal) {
          cols = 1;
          while (cols * cols < n) ++cols;
          rows = (n + cols - 1) / cols;
        }
        for (int i = 0; i < n; ++i) {
          int c = i % cols, r = i / cols;
          // Each edge is computed from the full width, so neighbours share it and rounding leaves
          // no gap: a width of 100 in 3 columns splits at 0, 33, 66 and 100.
          int x0 = cr.right * c / cols, x1 = cr.right * (c + 1) / cols;
          int y0 = cr.bottom * r / rows, y1 = cr.bottom * (r + 1) / rows;
          MoveWindow(kids[static_cast<size_t>(i)], x0, y0, x1 - x0, y1 - y0, TRUE);
        }
      }
      return TRUE;
    }
    case WM_MDISETMENU: {
      // wParam the frame's new menu bar, lParam its Window menu (either null: kept); the answer is the old bar.
      HWND frame = GetParent(hwnd);
      HMENU old = frame ? GetMenu(frame) : nullptr;
      auto bar = reinterpret_cast<HMENU>(wParam);
      auto window = reinterpret_cast<HMENU>(lParam);
      if (window) {
        // The list leaves the old menu while windowMenu still points to it; afterwards it could
        // not be found there.
        StripList(st);
        st.windowMenu = window;
      }
      if (bar && frame) SetMenu(frame, bar);
      RefreshList(st);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_MDIREFRESHMENU: {
      RefreshList(st);
      HWND frame = GetParent(hwnd);
      return reinterpret_cast<LRESULT>(frame ? GetMenu(frame) : nullptr);
    }
    case WM_PARENTNOTIFY:
      // A child destroyed without WM_MDIDESTROY (its own DestroyWindow) leaves the list and the activation too.
      if (LOWORD(wParam) == WM_DESTROY) {
        HWND child = reinterpret_cast<HWND>(lParam);
        if (child && GetParent(child) == hwnd) {
          // Erased by hand, because a child whose parent can still be asked for is still a window,
          // and Ordered would keep it. After WM_MDIDESTROY the Forget below returns at once, since
          // the child is no longer the active one.
          std::erase(st.order, child);
          Forget(hwnd, st, child);
          RefreshList(st);
        }
      }
      break;
    // st refers to the erased entry and must not be used after this.
    case WM_DESTROY: States().erase(hwnd); break;
    default: break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace pln::win

using namespace pln::win;

LRESULT DefFrameProcA(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (client) {
        RECT r;
        GetClientRect(frame, &r);
        MoveWindow(client, 0, 0, r.right, r.bottom, TRUE);
      }
      return 0;
    case WM_SETFOCUS:
      if (client) {
        // The frame keeps no focus for itself while a child is active.
        if (HWND a = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0))) SetFocus(a);
      }
      return 0;
    case WM_COMMAND:
      // A child chosen from the Window menu becomes active; "More Windows..." activates the next one past the list.
      if (HWND c = ClientOf(frame, client)) {
        MdiState& st = States()[c];
        UINT id = LOWORD(wParam);
        std::vector<HWND>& kids = Ordered(st);
        // The last test rejects a number without a child: with firstId 100 and two children, 102
        // falls through to the default handling.
        if (id >= st.firstId && id < st.firstId + kListed && id - st.firstId < kids.size()) {
          HWND child = kids[id - st.firstId];
          if (IsIconic(child)) ShowWindow(child, SW_RESTORE);
          SendMessageA(c, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
          return 0;
        }
        if (id == st.firstId + kListed && kids.size() > kListed) {
          // Past the list: the first child not listed, then each further one in turn.
          size_t at = static_cast<size_t>(std::find(kids.begin(), kids.end(), st.active) - kids.begin());
          // With 12 children, an active one at index 3 leads to 9, 9 leads to 10, and 11 wraps
          // round to 0.
          size_t next = at < kListed || at >= kids.size() ? kListed : (at + 1) % kids.size();
          SendMessageA(c, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(kids[next]), 0);
          return 0;
        }
      }
      return DefWindowProcA(frame, message, wParam, lParam);
    default: return DefWindowProcA(frame, message, wParam, lParam);
  }
}

LRESULT DefMDIChildProcA(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND client = GetParent(child);
  switch (message) {
    // Closing goes through the client, so the next child is activated before this one is
    // destroyed.
    case WM_CLOSE: SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_SETFOCUS:
      // A click or focus activates the child, and the message still goes on to the default
      // procedure.
      if (reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) != child)
        SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
      break;
    case WM_SETTEXT: {
      // The new text must be stored first, since the menu list and the frame title are both read
      // back from the window.
      LRESULT r = DefWindowProcA(child, message, wParam, lParam);
      SendMessageA(client, WM_MDIREFRESHMENU, 0, 0);
      BOOL maxed = FALSE;
      if (reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maxed))) == child &&
          maxed)
        SendMessageA(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0);
      return r;
    }
    default: break;
  }
  return DefWindowProcA(child, message, wParam, lParam);
}

BOOL TranslateMDISysAccel(HWND client, LPMSG msg) {
  if (!msg || !client || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  // A negative key state means the key is down, so this asks for Ctrl without Alt.
  if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return FALSE;
  HWND active = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
  if (!active) return FALSE;
  if (msg->wParam == VK_F4) {
    // Sent as a system command, so the child's own procedure sees the request to close.
    SendMessageA(active, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
  }
  if (msg->wParam == VK_F6) {
    // Ctrl+F6 passes 0 for the next child, and Shift makes it 1 for the previous one.
    SendMessageA(client, WM_MDINEXT, reinterpret_cast<WPARAM>(active), (GetKeyState(VK_SHIFT) < 0) ? 1 : 0);
    return TRUE;
  }
  return FALSE;
}
