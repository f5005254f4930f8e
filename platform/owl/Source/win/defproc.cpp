// The default window procedure and the system calls: metrics, colours, version, cursors, icons, beeps,
// Windows-1252 character functions, currency format, FormatMessage, FatalAppExit and WinHelp.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "owl/win/winuser.h"
#include "win32/msgbox.h"
#include "owl/win/wingdi.h"
#include "wnd.h"

using namespace pln::win;

extern "C" {

// Takes what a window's own procedure leaves over and breaks compound messages into simpler ones.
// Each step goes back through SendMessageA, so the window's procedure sees it and can stop it:
// Alt+F4 becomes WM_SYSCOMMAND with SC_CLOSE, that becomes WM_CLOSE, and WM_CLOSE ends in
// DestroyWindow. A handle with no live Wnd behind it gets 0, and so does a message with no case
// here.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Wnd* w = FromHandle(window);
  if (!w || w->dead) return 0;
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT: {
      const char* t = reinterpret_cast<const char*>(lParam);
      w->text = t ? t : "";
      // A child's text is not a window title, so the face's title changes for other windows alone.
      // w->text keeps the Windows-1252 bytes, which WM_GETTEXT hands back unchanged.
      if (!IsChildStyle(w) && w->face) w->face->setWindowTitle(FromAnsi(w->text));
      CaptionChanged(w);
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buf = reinterpret_cast<char*>(lParam);
      if (!buf || wParam == 0) return 0;
      // wParam counts the terminator too. With "Caption" and a wParam of 5, four characters are
      // copied, "Capt" is left in the buffer and 4 is returned. The test for 0 above keeps wParam
      // - 1 from wrapping round.
      size_t n = std::min<size_t>(w->text.size(), wParam - 1);
      std::memcpy(buf, w->text.data(), n);
      buf[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are not part of its code in Win32, so 0xF063 must
      // still match SC_CLOSE, 0xF060.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessageA(window, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(window, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!pos) return 0;
      int dx, dy, cw, ch;
      ClientOffset(w, dx, dy, cw, ch);
      // WM_MOVE and WM_SIZE come from here, so a window procedure that swallows
      // WM_WINDOWPOSCHANGED does not get them from this path. WM_MOVE carries the corner of the
      // client area, the window's own corner plus dx and dy, and WM_SIZE carries the client size.
      if (!(pos->flags & SWP_NOMOVE)) SendMessageA(window, WM_MOVE, 0, MAKELPARAM(w->rect.left + dx, w->rect.top + dy));
      // A changed frame can alter the client area while the outer size stays the same, so
      // SWP_FRAMECHANGED brings a WM_SIZE even together with SWP_NOSIZE.
      if (!(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_FRAMECHANGED))
        SendMessageA(window, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : w->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                     MAKELPARAM(cw, ch));
      return 0;
    }
    case WM_ACTIVATE:
      // The high word is nonzero for a minimized window, which takes no focus. A focus already on
      // the window or on one of its descendants stays where it is.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        HWND f = GetFocus();
        if (!f || (f != window && !IsChild(window, f))) SetFocus(window);
      }
      return 0;
    case WM_NCACTIVATE:
    case WM_NCPAINT:
    case WM_NCHITTEST:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK: return DefNonClient(w, message, wParam, lParam);
    case WM_MOUSEACTIVATE:
      if (IsChildStyle(w) && w->parent) {
        // The parent is asked first and a nonzero answer is final. Parents that also fall through
        // to this procedure pass the question further up, until a window without a parent answers
        // MA_ACTIVATE.
        LRESULT r = SendMessageA(w->parent->handle, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR:
      // A parent that returns nonzero has set the cursor itself, so the child's class cursor must
      // not replace it.
      if (IsChildStyle(w) && w->parent && SendMessageA(w->parent->handle, WM_SETCURSOR, wParam, lParam)) return TRUE;
      if (LOWORD(lParam) == HTCLIENT) {
        // A class without a cursor gives FALSE, which tells the caller that no cursor was set.
        HCURSOR c = w->cls ? w->cls->cursor : nullptr;
        if (c) SetCursor(c);
        return c ? TRUE : FALSE;
      }
      return FALSE;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
      if (IsChildStyle(w) && w->parent) return SendMessageA(w->parent->handle, message, wParam, lParam);
      return 0;
    // Nothing is drawn, but the request counts as answered: the flag is cleared for a window whose
    // own procedure does not handle WM_PAINT.
    case WM_PAINT: w->invalid = false; return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETREDRAW:
      if (w->face) w->face->setUpdatesEnabled(wParam != 0);
      return 0;
    case WM_SETFONT: {
      // The handle is kept even when the face does not take the font, so WM_GETFONT returns what
      // was set. An adopted face keeps its own font.
      w->font = reinterpret_cast<HFONT>(wParam);
      QFont f;
      if (w->face && !w->adopted && pln::gdi::QtFont(w->font, &f)) w->face->setFont(f);
      if (lParam && w->face) w->face->update();
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SYSKEYDOWN:
      // Bit 29 of lParam is set while Alt is down. The command goes to the top-level window, so
      // Alt+F4 pressed in a child closes the whole window and not the child.
      if (wParam == VK_F4 && (lParam & (1 << 29))) {
        Wnd* top = TopLevelOf(w);
        if (top) SendMessageA(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    // The result is a brush value from GetSysColorBrush, the colour index plus one, and not an
    // object that someone has to delete.
    case WM_CTLCOLORSCROLLBAR: return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_GETMINMAXINFO:
    case WM_GETDLGCODE:
    default: return 0;
  }
}

int GetSystemMetrics(int index) {
  // These sizes stand in until a Qt application with a primary screen exists. After that the two
  // screen metrics, and the full-screen and maximized ones derived from them, follow the primary
  // screen. The other metrics are fixed numbers.
  int sw = 1280, sh = 1024;
  if (QGuiApplication::instance())
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      sw = s->geometry().width();
      sh = s->geometry().height();
    }
  switch (index) {
    case SM_CXSCREEN: return sw;
    case SM_CYSCREEN: return sh;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXFULLSCREEN: return sw;
    // The 19 is the caption height given for SM_CYCAPTION, so the two must change together. A
    // screen 1024 high gives 975.
    case SM_CYFULLSCREEN: return sh - 19 - 30;
    case SM_CXMAXIMIZED: return sw + 8;
    case SM_CYMAXIMIZED: return sh - 30 + 8;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CMONITORS: return 1;
    default: return 0;
  }
}

// The position in the table is the COLOR_ index, so entries can't be reordered or left out. Index
// 5, for example, is the white that COLOR_WINDOW asks for.
DWORD GetSysColor(int index) {
  // The classic scheme; the faces are painted in the same colours.
  static const DWORD colors[] = {
      RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
      RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
      RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
      RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225)};
  // An index outside the table gives 0, which is also the value of black, so a caller can't tell
  // the two apart.
  if (index < 0 || index >= static_cast<int>(sizeof colors / sizeof colors[0])) return 0;
  return colors[index];
}

// Adding one keeps index 0 apart from the null that means failure. The limit of 24 is the last
// index of the table in GetSysColor; a longer table needs a higher limit here.
HBRUSH GetSysColorBrush(int index) {
  // System brushes are the colour index + 1, the value a class background takes for a system colour.
  if (index < 0 || index > 24) return nullptr;
  return reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(index + 1));
}

BOOL GetVersionExA(OSVERSIONINFOA* info) {
  // The caller must fill in dwOSVersionInfoSize first. A larger structure passes the test, but the
  // fields beyond OSVERSIONINFOA are left as they were.
  if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  // The answer is the same on every host: 5.1 build 2600 with Service Pack 3, which is how Windows
  // XP describes itself.
  info->dwMajorVersion = 5;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 2600;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::strcpy(info->szCSDVersion, "Service Pack 3");
  return TRUE;
}

// Windows-1252 letters: 0xC0-0xDE (not 0xD7) pair with 0xE0-0xFE (not 0xF7); Š/š, Œ/œ, Ž/ž, Ÿ/ÿ.
static unsigned char Upper1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  // 0xF7 is the division sign and 0xD7 the multiplication sign. They lie 32 apart like a pair of
  // letters, so both functions must leave them out.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);
  // Subtracting 32 here would give 0xDF, the sharp s, which is a different letter; hence the
  // separate line. The sharp s has no capital in this code page and stays as it is.
  if (c == 0xFF) return 0x9F;
  return c;
}
static unsigned char Lower1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // The mirror of Upper1252: 0xC9 becomes 0xE9, which Upper1252 turns back into 0xC9. IsCharAlphaA
  // relies on the two staying in step.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}

// CharUpperA and CharLowerA are platform/win32's (win32/sound_text.h).

DWORD CharUpperBuffA(LPSTR text, DWORD length) {
  // The length alone ends the loop, so a zero byte inside the text does not stop it. Letters map
  // one byte to one byte, so the text is changed in place and keeps its length. A null text is
  // left alone and the length is still returned.
  for (DWORD i = 0; text && i < length; ++i) text[i] = static_cast<char>(Upper1252(static_cast<unsigned char>(text[i])));
  return length;
}
DWORD CharLowerBuffA(LPSTR text, DWORD length) {
  for (DWORD i = 0; text && i < length; ++i) text[i] = static_cast<char>(Lower1252(static_cast<unsigned char>(text[i])));
  return length;
}

BOOL IsCharAlphaA(CHAR c) {
  unsigned char u = static_cast<unsigned char>(c);
  // A character that either mapping changes is a letter. The four values named after that are
  // letters of Windows-1252 without a partner in the other case, so the mappings alone would miss
  // them.
  return Upper1252(u) != u || Lower1252(u) != u || u == 0xDF || u == 0xAA || u == 0xBA || u == 0x83;
}
BOOL IsCharAlphaNumericA(CHAR c) { return IsCharAlphaA(c) || (c >= '0' && c <= '9'); }

int lstrcmpA(LPCSTR a, LPCSTR b) {
  if (!a) a = "";
  if (!b) b = "";
  int r = std::strcmp(a, b);
  // strcmp promises no more than a sign, so the result is brought to -1, 0 or 1. The order is that
  // of the raw bytes, and a null string compares as an empty one.
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int lstrcmpiA(LPCSTR a, LPCSTR b) {
  if (!a) a = "";
  if (!b) b = "";
  for (;; ++a, ++b) {
    // Folding to lower case decides where the characters between 'Z' and 'a' sort: '_' is 0x5F and
    // comes before "A", which is compared as 0x61. A string that is the start of another meets its
    // zero byte first and sorts before it.
    unsigned char x = Lower1252(static_cast<unsigned char>(*a)), y = Lower1252(static_cast<unsigned char>(*b));
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

int lstrlenA(LPCSTR text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// Works on the decimal text and never on a floating-point number, so no digits are lost.
// "1234.567" with the defaults is rounded to 1234.57, grouped to "1,234.57" and given its symbol,
// "$1,234.57". The result, 10 here, counts the terminator; 0 means failure.
int GetCurrencyFormatA(LCID, DWORD, LPCSTR value, const CURRENCYFMTA* format, LPSTR buffer, int size) {
  // The value is digits with an optional leading '-' and one '.'; anything else is refused.
  if (!value || (size && !buffer) || size < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const char* p = value;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  std::string whole, frac;
  bool dot = false;
  for (; *p; ++p) {
    if (*p == '.' && !dot) dot = true;
    else if (*p >= '0' && *p <= '9') (dot ? frac : whole).push_back(*p);
    else {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
  }
  UINT digits = format ? format->NumDigits : 2;
  UINT grouping = format ? format->Grouping : 3;
  const char* dec = format && format->lpDecimalSep ? format->lpDecimalSep : ".";
  const char* thou = format && format->lpThousandSep ? format->lpThousandSep : ",";
  const char* sym = format && format->lpCurrencySymbol ? format->lpCurrencySymbol : "$";
  UINT neg = format ? format->NegativeOrder : 0;
  UINT pos = format ? format->PositiveOrder : 0;
  bool lead = format ? format->LeadingZero != 0 : true;
  // Round half up to the digits wanted.
  if (frac.size() > digits) {
    // The sign was taken off earlier, so a half is rounded away from zero for negative values too:
    // "-0.005" becomes 0.01 in parentheses.
    bool up = frac[digits] >= '5';
    frac.resize(digits);
    if (up) {
      // Whole part and fraction are joined so that a carry can cross the point. "999.995" gives
      // "99999", the nines turn to zeros, a 1 goes in front, and "100000" is cut into "1000" and
      // "00".
      std::string all = whole + frac;
      int i = static_cast<int>(all.size()) - 1;
      while (i >= 0 && all[i] == '9') all[i--] = '0';
      if (i < 0) all.insert(all.begin(), '1');
      else ++all[i];
      whole = all.substr(0, all.size() - digits);
      frac = all.substr(all.size() - digits);
    }
  }
  while (frac.size() < digits) frac.push_back('0');
  // Leading zeros go before grouping, since they would otherwise be grouped like real digits. One
  // zero comes back when a leading zero is wanted, or when no decimals follow and the number would
  // be empty.
  size_t nz = whole.find_first_not_of('0');
  whole = nz == std::string::npos ? "" : whole.substr(nz);
  if (whole.empty() && (lead || digits == 0)) whole = "0";
  bool zero = whole.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
  // A value rounded down to nothing must not keep its sign: "-0.004" comes out as "$0.00".
  if (zero) negative = false;
  std::string grouped;
  if (grouping > 0 && grouping < 10) {
    int count = 0;
    for (int i = static_cast<int>(whole.size()) - 1; i >= 0; --i) {
      grouped.insert(grouped.begin(), whole[i]);
      // The test on i stops a separator from landing in front of the first digit, so "123" stays
      // "123".
      if (++count == static_cast<int>(grouping) && i > 0) {
        grouped.insert(0, thou);
        count = 0;
      }
    }
  } else {
    grouped = whole;
  }
  std::string num = grouped + (digits ? std::string(dec) + frac : std::string());
  std::string s(sym), out;
  if (!negative) {
    switch (pos) {
      case 1: out = num + s; break;
      case 2: out = s + " " + num; break;
      case 3: out = num + " " + s; break;
      default: out = s + num; break;
    }
  } else {
    switch (neg) {
      case 0: out = "(" + s + num + ")"; break;
      case 1: out = "-" + s + num; break;
      case 2: out = s + "-" + num; break;
      case 3: out = s + num + "-"; break;
      case 4: out = "(" + num + s + ")"; break;
      case 5: out = "-" + num + s; break;
      case 6: out = num + "-" + s; break;
      case 7: out = num + s + "-"; break;
      case 8: out = "-" + num + " " + s; break;
      case 9: out = "-" + s + " " + num; break;
      case 10: out = num + " " + s + "-"; break;
      case 11: out = s + " " + num + "-"; break;
      case 12: out = s + " -" + num; break;
      case 13: out = num + "- " + s; break;
      case 14: out = "(" + s + " " + num + ")"; break;
      case 15: out = "(" + num + " " + s + ")"; break;
      default: out = "(" + s + num + ")"; break;
    }
  }
  int need = static_cast<int>(out.size()) + 1;
  // A size of 0 is a question: the caller learns how many bytes to provide, the terminator
  // included.
  if (size == 0) return need;
  if (size < need) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, out.c_str(), need);
  return need;
}

// A message given as a string goes before the system table, and there is no falling back from one
// to the other. The returned length leaves out the terminator, unlike that of GetCurrencyFormatA,
// and 0 means that no text was produced.
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD id, DWORD, LPSTR buffer, DWORD size, va_list* args) {
  std::string out;
  if (flags & FORMAT_MESSAGE_FROM_STRING) {
    const char* s = static_cast<const char*>(source);
    if (!s) return 0;
    const LPCSTR* array = (flags & FORMAT_MESSAGE_ARGUMENT_ARRAY) ? reinterpret_cast<const LPCSTR*>(args) : nullptr;
    for (; *s; ++s) {
      if (*s != '%') {
        out.push_back(*s);
        continue;
      }
      ++s;
      if (*s >= '1' && *s <= '9') {
        int n = *s - '0';
        // A second digit belongs to the number, so "%12" takes insert 12, which is array[11].
        if (s[1] >= '0' && s[1] <= '9') n = n * 10 + (*++s - '0');
        // Inserts are strings (the only form the system uses); a "!...!" format is skipped.
        if (s[1] == '!') {
          const char* e = std::strchr(s + 2, '!');
          if (e) s = e;
        }
        if (flags & FORMAT_MESSAGE_IGNORE_INSERTS) {
          out += "%" + std::to_string(n);
        } else if (array) {
          if (array[n - 1]) out += array[n - 1];
        }
      } else if (*s == 'n') {
        out += "\r\n";
      } else if (*s == '0') {
        // "%0" ends the message at once, whatever follows it.
        break;
      } else if (*s) {
        out.push_back(*s);
      } else {
        // The string ended right after a '%'. Leaving now matters, because the loop's own step
        // would carry s past the terminator.
        break;
      }
    }
  } else if (flags & FORMAT_MESSAGE_FROM_SYSTEM) {
    switch (id) {
      case 0: out = "The operation completed successfully.\r\n"; break;
      case ERROR_FILE_NOT_FOUND: out = "The system cannot find the file specified.\r\n"; break;
      case ERROR_PATH_NOT_FOUND: out = "The system cannot find the path specified.\r\n"; break;
      case ERROR_ACCESS_DENIED: out = "Access is denied.\r\n"; break;
      case ERROR_INVALID_HANDLE: out = "The handle is invalid.\r\n"; break;
      case ERROR_NOT_ENOUGH_MEMORY: out = "Not enough storage is available to process this command.\r\n"; break;
      case ERROR_INVALID_PARAMETER: out = "The parameter is incorrect.\r\n"; break;
      default: SetLastError(317); return 0;  // ERROR_MR_MID_NOT_FOUND
    }
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With this flag buffer is really the address of a pointer that receives the new block, and size
  // is not looked at.
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    char* block = static_cast<char*>(std::malloc(out.size() + 1));
    if (!block) return 0;
    std::memcpy(block, out.c_str(), out.size() + 1);
    *reinterpret_cast<char**>(buffer) = block;  // freed with LocalFree (free)
    return static_cast<DWORD>(out.size());
  }
  // A size equal to the length is too small as well, since the terminator needs a byte of its own.
  if (!buffer || size <= out.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, out.c_str(), out.size() + 1);
  return static_cast<DWORD>(out.size());
}

void FatalAppExitA(UINT, LPCSTR text) {
  // The log entry comes first, so the reason is recorded even if the message box can't be shown.
  pln::PlatformLog("FatalAppExit", 0, text ? text : "");
  MessageBoxA(nullptr, text ? text : "", "Fatal Application Exit", MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
  // _Exit leaves without running atexit handlers or static destructors, which might touch state
  // that is already broken.
  std::_Exit(3);
}

BOOL WinHelpA(HWND, LPCSTR file, UINT command, ULONG_PTR data) {
  // No help viewer exists for the help files: the request is logged and refused.
  char line[512];
  // A long file name is cut to fit the line, terminator included.
  std::snprintf(line, sizeof line, "help requested: file \"%s\", command %u, data %lu (no help viewer)",
                file ? file : "", command, static_cast<unsigned long>(data));
  pln::PlatformLog("WinHelp", 0, line);
  return FALSE;
}

}  // extern "C"
