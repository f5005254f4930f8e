// The layout checks of a dialog template's labels, for the screens' tests.
#include "TemplateLayout.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <cctype>

#include "owl/dialog.h"
#include "owl/win/faces.h"
#include "owl/win/wingdi.h"
#include "owl/win/winuser.h"

namespace pln::test {

namespace {

// The text's extent in the window's own font.
SIZE Extent(HWND w, const std::string& text) {
  HDC dc = GetDC(w);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(w, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(w, dc);
  return extent;
}

std::string WithoutMnemonics(const char* text) {
  std::string shown;
  for (const char* p = text; *p; ++p) {
    if (*p == '&' && p[1] != '&') continue;
    shown += *p;
    if (*p == '&') ++p;
  }
  return shown;
}

}  // namespace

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
    const std::string shown = WithoutMnemonics(text);  // the text as drawn
    const SIZE extent = Extent(child, shown);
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
    const SIZE extent = Extent(child, t);
    // A label two lines high wraps before its value.
    if (extent.cy > 0 && label.bottom - label.top >= 2 * extent.cy) continue;
    if (label.left + extent.cx + 4 > value.left)
      bad.push_back(std::string(name) + ": \"" + t + "\" ends at " + std::to_string(label.left + extent.cx) +
                    ", the next control starts at " + std::to_string(value.left));
  }
  dlg.Destroy();
  return bad;
}

namespace {

void CutTextsOf(HWND w, std::vector<std::string>& bad) {
  for (HWND child = GetWindow(w, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    // A window kept out of sight beyond its parent's client area is not read.
    RECT place{}, inside{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&place), 2);
    GetClientRect(w, &inside);
    if (place.left >= inside.right || place.top >= inside.bottom || place.right <= 0 || place.bottom <= 0) continue;
    CutTextsOf(child, bad);
    char cls[32] = {};
    GetClassNameA(child, cls, sizeof cls);
    std::string c = cls;
    for (char& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    RECT r{};
    GetClientRect(child, &r);
    const int id = GetDlgCtrlID(child);
    auto report = [&](const std::string& text, int width, int room) {
      bad.push_back(std::to_string(id) + ": \"" + text + "\" " + std::to_string(width) + " > " + std::to_string(room));
    };
    if (c == "combobox") {
      if ((style & 3) == CBS_SIMPLE) continue;
      // The field beside the drop button, as the list's face draws it (its style's button and frame), with the
      // text's margins; Windows' own metrics where the list has no such face.
      int room = (r.right - r.left) - GetSystemMetrics(SM_CXVSCROLL) - 6;
      if (auto* face = qobject_cast<QComboBox*>(pln::win::WindowFace(child))) {
        QStyleOptionComboBox option;
        option.initFrom(face);
        option.editable = face->isEditable();
        option.frame = face->hasFrame();
        room = face->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, face).width() - 4;
      }
      const int n = static_cast<int>(SendMessageA(child, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        char text[256] = {};
        if (SendMessageA(child, CB_GETLBTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof text)) continue;
        SendMessageA(child, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        const SIZE e = Extent(child, text);
        if (e.cx > room) report(text, e.cx, room);
      }
      continue;
    }
    if (c == "edit") {
      // The text an edit shows, in its room: the box less its frame and the text's margins, as its face draws it.
      auto* face = qobject_cast<QLineEdit*>(pln::win::WindowFace(child));
      if (!face || face->text().isEmpty()) continue;
      const int room = EditTextRoom(child);
      const int width = QFontMetrics(face->font()).horizontalAdvance(face->displayText());
      if (width > room) report(face->displayText().toStdString(), width, room);
      continue;
    }
    if (c != "static" && c != "button") continue;
    char text[256] = {};
    GetWindowTextA(child, text, sizeof text);
    if (!*text) continue;
    const int kind = style & 0xF;
    if (c == "static") {
      const LONG type = style & SS_TYPEMASK;
      if (type > SS_RIGHT && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP) continue;  // pictures, frames
    }
    const bool push = c == "button" && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
    const bool group = c == "button" && kind == BS_GROUPBOX;
    if (c == "button" && (kind == BS_OWNERDRAW || kind > BS_AUTORADIOBUTTON)) continue;
    const bool box = c == "button" && !push && !group;
    const std::string shown = (style & SS_NOPREFIX) && c == "static" ? std::string(text) : WithoutMnemonics(text);
    const SIZE e = Extent(child, shown);
    const int room = (r.right - r.left) - (box ? 16 : push ? 6 : group ? 8 : 0);
    const bool wraps = c == "static" && e.cy > 0 && (r.bottom - r.top) >= 2 * e.cy;
    const int lines = wraps ? (r.bottom - r.top) / e.cy : 1;
    const int capacity = wraps ? lines * room - (lines - 1) * room / 5 : room;
    if (e.cx > capacity) report(shown, e.cx, capacity);
  }
}

}  // namespace

int EditTextRoom(HWND edit) {
  auto* face = qobject_cast<QLineEdit*>(pln::win::WindowFace(edit));
  if (!face) return -1;
  QStyleOptionFrame option;
  option.initFrom(face);
  option.lineWidth = face->hasFrame() ? face->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, face) : 0;
  const QMargins margins = face->textMargins();
  return face->style()->subElementRect(QStyle::SE_LineEditContents, &option, face).width() - margins.left() -
         margins.right() - 4;
}

std::vector<std::string> CutTexts(HWND window) {
  std::vector<std::string> bad;
  CutTextsOf(window, bad);
  return bad;
}

}  // namespace pln::test
