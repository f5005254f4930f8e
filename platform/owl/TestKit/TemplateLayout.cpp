// The layout checks of a dialog template's labels, for the screens' tests.
#include "TemplateLayout.h"

#include "owl/dialog.h"
#include "owl/win/wingdi.h"
#include "owl/win/winuser.h"

namespace pln::test {

// The labels of the template whose text is wider or taller than their rectangle.
std::vector<std::string> OverflowingLabels(TWindow* parent, TModule* module, const char* name) {
  std::vector<std::string> bad;
  TDialog dlg(parent, name, module);
  dlg.Create();
  if (!dlg.HWindow) return {std::string(name) + " not made"};
  int labels = 0;
  for (HWND child = GetWindow(dlg.HWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char cls[32] = {}, text[256] = {};
    GetClassNameA(child, cls, sizeof cls);
    GetWindowTextA(child, text, sizeof text);
    const std::string c = cls;
    if (!*text || (c != "Static" && c != "STATIC" && c != "Button" && c != "BUTTON")) continue;
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    const int kind = style & 0xF;
    const bool push = (c == "Button" || c == "BUTTON") && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
    const bool group = (c == "Button" || c == "BUTTON") && kind == BS_GROUPBOX;
    const bool box = (c == "Button" || c == "BUTTON") && !push && !group;
    std::string shown;  // the text as drawn: without the mnemonic marks
    for (const char* p = text; *p; ++p) {
      if (*p == '&' && p[1] != '&') continue;
      shown += *p;
      if (*p == '&') ++p;
    }
    HDC dc = GetDC(child);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(child, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(child, dc);
    RECT r{};
    GetClientRect(child, &r);
    int room = (r.right - r.left) - (box ? 16 : push ? 6 : group ? 8 : 0);
    ++labels;
    // A static text wraps: it holds as many lines as its height gives (with a word's slack per line).
    const bool wraps = !push && !group && !box && extent.cy > 0 && (r.bottom - r.top) >= 2 * extent.cy;
    const int lines = wraps ? (r.bottom - r.top) / extent.cy : 1;
    const int capacity = wraps ? lines * room - (lines - 1) * room / 5 : room;
    if (extent.cx > capacity || extent.cy > r.bottom - r.top + 2)
      bad.push_back(std::string(name) + ": \"" + shown + "\" " + std::to_string(extent.cx) + " > " + std::to_string(room));
  }
  if (labels == 0) bad.push_back(std::string(name) + ": no label");
  dlg.Destroy();
  return bad;
}

// The labels of the template ("Name:") whose text runs up to the control after them on their line: less than
// four pixels (two dialog units) between the text's end and that control.
std::vector<std::string> TouchingLabels(TWindow* parent, TModule* module, const char* name) {
  std::vector<std::string> bad;
  TDialog dlg(parent, name, module);
  dlg.Create();
  if (!dlg.HWindow) return {std::string(name) + " not made"};
  auto place = [&](HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, dlg.HWindow, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  for (HWND child = GetWindow(dlg.HWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char cls[32] = {}, text[256] = {};
    GetClassNameA(child, cls, sizeof cls);
    GetWindowTextA(child, text, sizeof text);
    const std::string c = cls, t = text;
    if ((c != "Static" && c != "STATIC") || t.empty() || t.back() != ':') continue;
    if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_LEFT) continue;
    HWND next = GetWindow(child, GW_HWNDNEXT);
    if (!next) continue;
    const RECT label = place(child), value = place(next);
    // Only a control that starts to the right of the label on the label's line.
    if (value.left < label.left || value.top >= label.bottom || label.top >= value.bottom) continue;
    HDC dc = GetDC(child);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(child, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(t.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(child, dc);
    // A label two lines high wraps before its value.
    if (extent.cy > 0 && label.bottom - label.top >= 2 * extent.cy) continue;
    if (label.left + extent.cx + 4 > value.left)
      bad.push_back(std::string(name) + ": \"" + t + "\" ends at " + std::to_string(label.left + extent.cx) +
                    ", the next control starts at " + std::to_string(value.left));
  }
  dlg.Destroy();
  return bad;
}

}  // namespace pln::test
