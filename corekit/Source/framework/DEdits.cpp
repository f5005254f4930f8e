// The bound edits: text, numbers, amounts, percentages, patterns and dates.
#include "DEdits.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ClipBuffer.h"
#include "DSpinner.h"
#include "DLocale.h"
#include "Values.h"
#include "base/Dates.h"
#include "win32/msgbox.h"

namespace {

template <class C>
TWindow* MakeControl(DDialogContext& context) {
  return new C(context);
}

DClipboardBuffer* BufferOf(LPARAM l) { return reinterpret_cast<DClipboardBuffer*>(l); }

// The number texts' buffers: the working size, grouping and both texts.
constexpr size_t kBufferSize = 96;

char Decimal() {
  DLocale* l = GetDLocale();
  return l && l->GetDecimal() ? l->GetDecimal() : '.';
}
char Thousand() {
  DLocale* l = GetDLocale();
  return l && l->GetThousand() ? l->GetThousand() : ',';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0xC0; }

void Beep() { ::MessageBeep(MB_ICONERROR); }

// Copies at most kBufferSize - 1 characters into the buffer.
void Assign(char* buffer, const std::string& s) {
  size_t n = std::min(s.size(), kBufferSize - 1);
  std::memcpy(buffer, s.data(), n);
  buffer[n] = '\0';
}

}  // namespace

void RegisterEditControls() {
  RegisterControl(15, MakeControl<DPatternEdit>);
  RegisterControl(16, MakeControl<DNumEdit>);
  RegisterControl(17, MakeControl<DDateEdit>);
  RegisterControl(18, MakeControl<DNumEdit>);
  RegisterControl(19, MakeControl<DCurrencyEdit>);
  RegisterControl(20, MakeControl<DPercentEdit>);
  RegisterControl(108, MakeControl<DNumEdit>);
  RegisterControl(124, MakeControl<DSpinner>);
}

// ---- DEdit ----

DEFINE_RESPONSE_TABLE1(DEdit, TEdit)
  JCONTROL_PROTOCOL_ENTRIES,
  EV_WM_KEYDOWN,
  EV_NOTIFY_AT_CHILD(EN_CHANGE, EvEnChange),
  EV_MESSAGE(WMU_SETKEYNOTIFYWIN, WMUSetKeyNotifyWin),
  EV_MESSAGE(WMU_SAVEDATA, WMUSaveData),
  EV_MESSAGE(WMU_RESTOREDATA, WMURestoreData),
END_RESPONSE_TABLE;

DEdit::DEdit(DDialogContext& c) : JControl<TEdit>(c, 128) {}

bool DEdit::Create() {
  if (!JControl<TEdit>::Create()) return false;
  SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  return true;
}

std::string DEdit::Text() const {
  if (!HWindow) return {};
  int n = ::GetWindowTextLengthA(HWindow);
  std::string text(static_cast<size_t>(std::max(n, 0)) + 1, '\0');
  int got = ::GetWindowTextA(HWindow, text.data(), n + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return text;
}

void DEdit::EvKillFocus(HWND gaining) {
  StoreIfCold();
  JControl<TEdit>::EvKillFocus(gaining);
}

LRESULT DEdit::WMUTransferTo(WPARAM w, LPARAM l) {
  JControl<TEdit>::WMUTransferTo(w, l);
  SetWindowText(context.PeekString().c_str());
  return 1;
}

LRESULT DEdit::WMUTransferFrom(WPARAM, LPARAM) {
  std::string t = Text();
  if (t != context.PeekString()) {
    context.PokeString(t.c_str());
    ReportChange();
  }
  return 1;
}

void DEdit::EvEnChange() {
  if (!showing) StoreIfHot();
}

void DEdit::EvKeyDown(UINT key, UINT, UINT) {
  if (NotifyKey(key)) return;
  DefaultProcessing();
}

LRESULT DEdit::WMUSaveData(WPARAM, LPARAM buffer) { return BufferOf(buffer)->Put(context.PeekString().c_str()) ? 1 : 0; }

LRESULT DEdit::WMURestoreData(WPARAM, LPARAM buffer) {
  std::string value;
  if (!BufferOf(buffer)->Get(value)) return 0;
  return context.PokeString(value.c_str()) ? 1 : 0;
}

// ---- DOnFlyValidEdit ----

DEFINE_RESPONSE_TABLE1(DOnFlyValidEdit, DEdit)
  EV_NOTIFY_AT_CHILD(EN_UPDATE, EnUpdate),
  EV_MESSAGE(WMU_SETPATTERN, WMUSetPattern),
  EV_MESSAGE(WMU_RETURNFOCUS, WMUReturnFocus),
END_RESPONSE_TABLE;

DOnFlyValidEdit::DOnFlyValidEdit(DDialogContext& c) : DEdit(c) {}

void DOnFlyValidEdit::Check() {
  if (!HWindow) return;
  if (OnFlyValidated()) {
    lastGoodText = Text();
    if (TextLimit && lastGoodText.size() > TextLimit) lastGoodText.resize(TextLimit);
    changed = 1;
    return;
  }
  Beep();
  int s = 0, e = 0;
  GetSelection(s, e);
  SetWindowText(lastGoodText.c_str());
  int caret = e > 0 ? e - 1 : 0;
  SetSelection(caret, caret);
}

namespace {

// The window a control sits in at the top: a sheet's page's control sits in the sheet.
HWND TopOf(HWND w) {
  while (w && (::GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) {
    HWND parent = ::GetParent(w);
    if (!parent) break;
    w = parent;
  }
  return w;
}

}  // namespace

// Checked when the focus goes to another control of the same window: a control of the page, or the sheet's own
// (Tab from a page's last field reaches the sheet's buttons), never Cancel or another window.
void DOnFlyValidEdit::EvKillFocus(HWND gaining) {
  bool sibling = gaining && ::GetDlgCtrlID(gaining) != IDCANCEL && gaining != TopOf(gaining) &&
                 TopOf(gaining) == TopOf(HWindow);
  DEdit::EvKillFocus(gaining);
  if (!sibling || OnLeavingValidated()) return;
  Beep();
  refusalPending = !told;
  PostMessage(WMU_RETURNFOCUS, 0, reinterpret_cast<LPARAM>(gaining));
  if (DDialog* d = GetDialog()) d->ControlError(context);
}

LRESULT DOnFlyValidEdit::WMUTransferTo(WPARAM w, LPARAM l) { return DEdit::WMUTransferTo(w, l); }

namespace {

// A validator's text for a field and code: its own message, or the generic one of the base.
struct FieldMessage : DValidator {
  static std::string Of(DValidator& validator, DContext& context, int code) {
    std::string (DValidator::*text)(DContext&, int) = &FieldMessage::GetValidationError;
    return (validator.*text)(context, code);
  }
};

// What a person is told of a date text the leaving check refuses, in the user's language: that the field takes
// no 29 February, or that the text is no date, with the picture to type it by ("mm/dd/yyyy", "mm/jj/aaaa").
std::string RefusedDateText(const DDateEdit& edit, const std::string& text) {
  const bool french = (pln::UserBoxLanguage() & 0x3FF) == 0x0C;
  const std::string& picture = edit.GetPicture();
  DLocale* l = GetDLocale();
  DLocale invariant;
  const DLocale& locale = l ? *l : invariant;
  LONG day = 0;
  const std::string shortYears = TwoDigitYearPicture(picture.c_str());
  const bool read = locale.StringToJulian(text.c_str(), &day, picture.c_str()) == 0 ||
                    locale.StringToJulian(text.c_str(), &day, shortYears.c_str()) == 0;
  if (edit.NoFebruary29() && read && day != -1 && GetMonthNumFromJulian(day) == 2 && GetDayFromJulian(day) == 29)
    return french ? "Le 29 f\xE9vrier n'est pas accept\xE9 pour cette date." : "February 29 is not accepted for this date.";
  // The picture as a person reads it: its letters in the user's language, its separators as they stand.
  std::string legend;
  for (size_t i = 0; i < picture.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(picture[i])));
    if (c == '\\' && i + 1 < picture.size()) legend.push_back(picture[++i]);
    else if (c == 'd') legend.push_back(french ? 'j' : 'd');
    else if (c == 'y' || c == 'c') legend.push_back(french ? 'a' : 'y');
    else legend.push_back(c);
  }
  return french ? "La date saisie n'est pas une date valide. Veuillez l'entrer sous la forme " + legend + "."
                : "The date typed is not a valid date. Please enter it as " + legend + ".";
}

}  // namespace

void DOnFlyValidEdit::ReportRefused() {
  refusalPending = false;
  told = true;
  if (DDialog* d = GetDialog()) Tell(*d);
  // Heard once the box is answered and the messages of this gesture are handled (the box's own loop is over).
  if (HWindow) PostMessage(WMU_RETURNFOCUS, 1, 0);
}

// Told by the field's own message; a field without one (the validator would name it by its number only, or the
// dialog has no validator) is told in plain words where the edit has them.
void DOnFlyValidEdit::Tell(DDialog& d) {
  const auto* date = dynamic_cast<const DDateEdit*>(this);
  DValidator* validator = d.GetValidator();
  if (!date || (validator && FieldMessage::Of(*validator, context, kTextRefused) !=
                                 FieldMessage::Of(*std::make_unique<DValidator>(), context, kTextRefused))) {
    d.ReportValidationError(context, kTextRefused);
    return;
  }
  // Shown as a validator shows a field's message: task-modal, no owner, the default caption.
  MessageBoxExA(nullptr, RefusedDateText(*date, Text()).c_str(), nullptr, MB_TASKMODAL, 0);
  HWND w = context.GetControlWindow();
  if (d.HWindow && w && ::IsWindow(w)) ::SendMessageA(d.HWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(w), 1);
}

bool DOnFlyValidEdit::CanClose() {
  if (OnLeavingValidated()) return true;
  Beep();
  if (HWindow) ::SetFocus(HWindow);
  // Told once a gesture: a click on OK takes the focus first, and a dialog may ask again.
  if (!told) ReportRefused();
  return false;
}

LRESULT DOnFlyValidEdit::WMUSetPattern(WPARAM, LPARAM pattern) { return SetPattern(static_cast<long>(pattern)); }

LRESULT DOnFlyValidEdit::WMUReturnFocus(WPARAM heard, LPARAM) {
  if (heard) {
    told = false;
    return 0;
  }
  if (!HWindow) return 0;
  ::SetFocus(HWindow);
  SetSelection(0, static_cast<int>(TextLimit));
  // Said once the focus is back (a close refused meanwhile has said it already).
  if (refusalPending) ReportRefused();
  return 0;
}

// ---- DNumEdit ----

DEFINE_RESPONSE_TABLE1(DNumEdit, DOnFlyValidEdit)
  EV_WM_LBUTTONDBLCLK,
  EV_MESSAGE(WMU_SETLENGTH, WMUSetLength),
  EV_MESSAGE(WMU_SETPREC, WMUSetPrec),
  EV_MESSAGE(WMU_SETFORMATFLAGS, WMUSetFormatFlags),
END_RESPONSE_TABLE;

DNumEdit::DNumEdit(DDialogContext& c) : DOnFlyValidEdit(c) {
  if (c.GetCode() == 16) {
    precision = 0;
    length = 7;
    separators = false;
  }
}

int DNumEdit::SetPattern(long p) {
  SetPatternDirect(static_cast<int>((p >> 16) & 0xFFFF), static_cast<int>(p & 0xFFFF), separators, allowSign);
  return 1;
}

void DNumEdit::SetPatternDirect(int len, int prec, int seps, int sign) {
  length = len;
  precision = std::clamp(prec, 0, 20);
  separators = seps != 0;
  allowSign = sign != 0;
  if (length <= precision + 2) length = precision + 2;
  length = std::min(length, 22);
}

char* DNumEdit::StripLeadingText(char* text) {
  const char* lead = LeadingText();
  size_t n = std::strlen(lead);
  if (n && std::strncmp(text, lead, n) == 0) std::memmove(text, text + n, std::strlen(text + n) + 1);
  return text;
}

char* DNumEdit::StripTrailingText(char* text) {
  const char* trail = TrailingText();
  size_t n = std::strlen(trail), len = std::strlen(text);
  if (n && len >= n && std::strcmp(text + len - n, trail) == 0) text[len - n] = '\0';
  return text;
}

char* DNumEdit::AddLeadingText(char* text) {
  std::string s = std::string(LeadingText()) + text;
  Assign(text, s);
  return text;
}

char* DNumEdit::AddTrailingText(char* text) {
  std::string s = std::string(text) + TrailingText();
  Assign(text, s);
  return text;
}

char* DNumEdit::UnFormatText(char* text) {
  StripLeadingText(text);
  StripTrailingText(text);
  char sep = Thousand();
  char* out = text;
  for (char* p = text; *p; ++p)
    if (*p != sep && *p != ' ') *out++ = *p;
  *out = '\0';
  return text;
}

char* DNumEdit::ReFormatText(char* text) {
  char dec = Decimal();
  for (char* p = text; *p; ++p)
    if (*p == '.') *p = dec;
  if (separators) {
    char sep = Thousand();
    const char* point = std::strchr(text, dec);
    int r = static_cast<int>(point ? point - text : static_cast<long>(std::strlen(text)));
    std::string out;
    bool decimalSeen = false, digitSeen = false;
    for (const char* p = text; *p; ++p) {
      if (r > 0 && r % 3 == 0 && !decimalSeen && digitSeen) out += sep;
      out += *p;
      if (*p == dec) decimalSeen = true;
      if (*p != '+' && *p != '-') digitSeen = true;
      --r;
    }
    Assign(text, out);
  }
  AddLeadingText(text);
  AddTrailingText(text);
  return text;
}

// Characters typed in front of the leading text or behind the trailing text (where a deletion or a click left
// the caret) belong to the number: the texts go back to their places. Gives where each text was found out of
// place (npos when it was in place or absent).
std::string DNumEdit::Reseated(const std::string& shown, size_t& leadAt, size_t& trailAt) {
  leadAt = trailAt = std::string::npos;
  std::string t = shown;
  const std::string lead = LeadingText(), trail = TrailingText();
  if (!lead.empty() && t.compare(0, lead.size(), lead) != 0) {
    const size_t at = t.find(lead);
    if (at != std::string::npos) {
      t.erase(at, lead.size());
      t.insert(0, lead);
      leadAt = at;
    }
  }
  if (!trail.empty() && (t.size() < trail.size() || t.compare(t.size() - trail.size(), trail.size(), trail) != 0)) {
    const size_t at = t.rfind(trail);
    if (at != std::string::npos) {
      t.erase(at, trail.size());
      t += trail;
      trailAt = at;
    }
  }
  return t;
}

int DNumEdit::OnFlyValidated() {
  if (!HWindow) return 0;
  const std::string shown = Text();
  if (shown.size() > kWorkSize) return 0;
  const int L = static_cast<int>(shown.size());
  size_t leadAt = std::string::npos, trailAt = std::string::npos;
  const std::string t = Reseated(shown, leadAt, trailAt);
  char u[kBufferSize];
  Assign(u, t);
  UnFormatText(u);
  // The pattern walk.
  char dec = Decimal();
  const char* p = u;
  while (*p == ' ' || *p == '\t') ++p;
  const char* first = p;
  bool accepted = true, after = false;
  int k = 0;
  for (; *p; ++p) {
    char c = *p;
    if (c == dec) {
      if (after || precision <= 0) { accepted = false; break; }
      after = true;
      k = 0;
    } else if (c == '+' || c == '-') {
      if (p != first || !allowSign) { accepted = false; break; }
    } else if (IsDigit(c)) {
      if (k >= (after ? precision : length - precision)) { accepted = false; break; }
      ++k;
    } else {
      accepted = false;
      break;
    }
  }
  ReFormatText(u);
  std::string f = u;
  if (accepted && f != shown) {
    int s = 0, e = 0;
    GetSelection(s, e);
    int l = static_cast<int>(std::strlen(LeadingText()));
    int tl = static_cast<int>(std::strlen(TrailingText()));
    int N = static_cast<int>(f.size());
    if (leadAt != std::string::npos || trailAt != std::string::npos) {
      // A text went back to its place: the caret stays behind the same number of the number's own characters.
      auto own = [dec](char c) { return IsDigit(c) || c == dec || c == '+' || c == '-'; };
      int count = 0;
      for (int i = 0; i < s && i < L; ++i) count += own(shown[static_cast<size_t>(i)]) ? 1 : 0;
      int at = l;
      for (; at < N - tl && count > 0; ++at) count -= own(f[static_cast<size_t>(at)]) ? 1 : 0;
      s = at;
    } else if (lastKey == VK_DELETE) {
      if (L - N > 0 && s > l) --s;
    } else if (lastKey == VK_BACK && s <= l) {
      char again[kBufferSize];
      Assign(again, t);
      UnFormatText(again);
      ReFormatText(again);
      f = again;
      // What is typed next goes behind the leading text.
      s = std::min(l, static_cast<int>(f.size()));
    } else {
      s += N - L;
      if (s > N - tl) s = N - tl;
      if (s < l) s = l;
    }
    SetWindowText(f.c_str());
    SetSelection(s, s);
  }
  return accepted ? 1 : 0;
}

void DNumEdit::EvKeyDown(UINT key, UINT repeat, UINT flags) {
  lastKey = key;
  if (key != VK_BACK && key != VK_DELETE) {
    DEdit::EvKeyDown(key, repeat, flags);
    return;
  }
  std::string text = Text();
  if (text.size() > 50) text.resize(50);
  int s = 0, e = 0;
  GetSelection(s, e);
  int n = static_cast<int>(text.size());
  char dec = Decimal();
  auto plain = [&](int i) { return i >= 0 && i < n && !IsDigit(text[static_cast<size_t>(i)]) && text[static_cast<size_t>(i)] != dec; };
  if (key == VK_BACK) {
    int l = static_cast<int>(std::strlen(LeadingText()));
    // A selection is deleted wherever it starts; only a bare caret at the leading text has nothing to delete.
    if (s <= l && s == e) {
      Beep();
      return;
    }
    if (s == e && plain(s - 1)) {
      SetSelection(s - 1, s - 1);
      EvKeyDown(key, repeat, flags);
      return;
    }
  } else {
    int t = static_cast<int>(std::strlen(TrailingText()));
    if (s < n - t && s == e && plain(s)) {
      SetSelection(s + 1, s + 1);
      EvKeyDown(key, repeat, flags);
      return;
    }
    if (s >= n - t) {
      Beep();
      return;
    }
  }
  DEdit::EvKeyDown(key, repeat, flags);
}

void DNumEdit::EvLButtonDblClk(UINT, const TPoint&) {
  // The edit's own handling first (it starts the triple click's count), then the whole text.
  DefaultProcessing();
  SetSelection(0, -1);
}

std::string DNumEdit::ValueText(double value) {
  DLocale* l = GetDLocale();
  if (l) return l->DoubleToString(value, precision, 0);
  return DLocale().DoubleToString(value, precision, 0);
}

void DNumEdit::ShowValue(double value, bool formatFirst) {
  transferred = true;
  char text[kBufferSize];
  Assign(text, ValueText(value));
  if (formatFirst) ReFormatText(text);
  showing = true;
  SetWindowText(text);
  showing = false;
  OnFlyValidated();
  // Showing a value is no change: leaving an untouched field stores nothing.
  changed = 0;
  ClearModify();
}

LRESULT DNumEdit::WMUTransferTo(WPARAM, LPARAM) {
  ShowValue(context.PeekDouble(), false);
  return 1;
}

double DNumEdit::ReadNumber(const std::string& shown) {
  char u[kBufferSize];
  Assign(u, shown);
  UnFormatText(u);
  char dec = Decimal();
  for (char* p = u; *p; ++p)
    if (*p == dec) *p = '.';
  return std::atof(u);
}

LRESULT DNumEdit::WMUTransferFrom(WPARAM, LPARAM) {
  if (!changed && !IsModified()) return 1;
  std::string t = Text();
  if (t.empty()) {
    context.PokeString("");
  } else {
    DDouble value(ReadNumber(t));
    context.Poke(value);
  }
  ReportChange();
  changed = 0;
  ClearModify();
  return 1;
}

LRESULT DNumEdit::WMUSaveData(WPARAM, LPARAM buffer) { return BufferOf(buffer)->Put(context.PeekDouble()) ? 1 : 0; }

LRESULT DNumEdit::WMURestoreData(WPARAM, LPARAM buffer) {
  double value = 0;
  if (!BufferOf(buffer)->Get(value)) return 0;
  return context.PokeDouble(value) ? 1 : 0;
}

LRESULT DNumEdit::WMUSetLength(WPARAM, LPARAM l) {
  length = static_cast<int>(l & 0xFFFF);
  return 1;
}

LRESULT DNumEdit::WMUSetPrec(WPARAM, LPARAM l) {
  precision = static_cast<int>(l & 0xFFFF);
  return 1;
}

LRESULT DNumEdit::WMUSetFormatFlags(WPARAM, LPARAM flags) {
  separators = (flags & 1) != 0;
  allowSign = (flags & 8) != 0;
  return 1;
}

// ---- DCurrencyEdit ----

DCurrencyEdit::DCurrencyEdit(DDialogContext& c) : DNumEdit(c) {
  precision = 2;
  length = 15;
  separators = true;
  allowSign = false;
  DLocale* l = GetDLocale();
  std::string symbol = l ? l->GetCurrencyStr() : "$";
  int format = l ? l->GetCurrencyFormat() : 0;
  // A symbol too long for the 9 characters of either text is cut.
  auto put = [](char* to, const std::string& s) {
    size_t n = std::min<size_t>(s.size(), 9);
    std::memcpy(to, s.data(), n);
    to[n] = '\0';
  };
  switch (format) {
    case 0: put(leading, symbol); break;
    case 1: put(trailing, symbol); break;
    case 2: put(leading, symbol + " "); break;
    case 3: put(trailing, " " + symbol); break;
    default: break;
  }
}

int DCurrencyEdit::SetPattern(long p) {
  SetPatternDirect(static_cast<int>((p >> 16) & 0xFFFF), (p & 2) ? 2 : 0, p & 1, (p & 8) ? 1 : 0);
  return 1;
}

LRESULT DCurrencyEdit::WMUSetFormatFlags(WPARAM, LPARAM flags) {
  SetPatternDirect(length, (flags & 2) ? 2 : 0, flags & 1, (flags & 8) ? 1 : 0);
  return 1;
}

LRESULT DCurrencyEdit::WMUTransferTo(WPARAM, LPARAM) {
  ShowValue(context.PeekDouble(), true);
  return 1;
}

LRESULT DCurrencyEdit::WMUTransferFrom(WPARAM, LPARAM) {
  if (!changed && !IsModified()) return 1;
  std::string t = Text();
  if (t.empty()) {
    context.PokeString("");
  } else {
    char u[kBufferSize];
    Assign(u, t);
    UnFormatText(u);
    DCurrency value;
    value.Put(u);
    context.Poke(value);
  }
  ReportChange();
  changed = 0;
  ClearModify();
  return 1;
}

// ---- DPercentEdit ----

DPercentEdit::DPercentEdit(DDialogContext& c) : DNumEdit(c) {
  precision = 2;
  length = 6;
  separators = false;
  allowSign = false;
}

LRESULT DPercentEdit::WMUTransferTo(WPARAM, LPARAM) {
  double v = context.PeekDouble();
  // No value stays no value (an empty field with its sign).
  ShowValue(v == -1e32 ? v : v * 100.0, true);
  return 1;
}

LRESULT DPercentEdit::WMUTransferFrom(WPARAM, LPARAM) {
  if (!changed && !IsModified()) return 1;
  std::string t = Text();
  if (t.empty()) {
    context.PokeString("");
  } else {
    DDouble value(ReadNumber(t) * 0.01);
    context.Poke(value);
  }
  ReportChange();
  changed = 0;
  ClearModify();
  return 1;
}

// ---- DPatternEdit ----

DPatternEdit::DPatternEdit(DDialogContext& c) : DOnFlyValidEdit(c) {}

int DPatternEdit::SetPattern(long p) {
  SetPatternDirect(reinterpret_cast<const char*>(p));
  return 1;
}

void DPatternEdit::SetPatternDirect(const char* p) { pattern = p ? p : ""; }

void DPatternEdit::Show(const std::string& before, const std::string& after) {
  if (after == before) return;
  int s = 0, e = 0;
  GetSelection(s, e);
  int grown = static_cast<int>(after.size()) - static_cast<int>(before.size());
  if (grown > 0) s += grown;
  s = std::min(s, static_cast<int>(after.size()));
  SetWindowText(after.c_str());
  SetSelection(s, s);
}

int DPatternEdit::OnFlyValidated() {
  if (!HWindow) return 0;
  if (pattern.empty()) return 1;
  const std::string t = Text();
  const size_t m = pattern.size();
  std::string collected;
  for (size_t i = 0; i < t.size(); ++i) {
    if (i >= m) return 0;
    char c = t[i];
    if (IsDigit(c) || IsLetter(c) || c == pattern[i]) {
      collected += c;
    } else if (pattern.find(c) == std::string::npos) {
      return 0;
    }
  }
  std::string rebuilt;
  size_t next = 0;
  for (size_t j = 0; j < m && next < collected.size(); ++j) {
    char p = pattern[j];
    if (p != '0' && p != 'A') {
      rebuilt += p;
      if (collected[next] == p) ++next;
    } else {
      rebuilt += collected[next++];
    }
  }
  for (size_t k = 0; k < rebuilt.size(); ++k) {
    char c = rebuilt[k], p = pattern[k];
    bool fits = (IsDigit(c) && p == '0') || (IsLetter(c) && p == 'A') || c == p;
    if (!fits) return 0;
  }
  Show(t, rebuilt);
  return 1;
}

// ---- DDateEdit ----

namespace {
// A fixed-width picture for typing: day and month of two digits, the year of four, so a date shown is the
// same date read back.
std::string TypingPicture(const char* localePicture) {
  const std::string full = FourDigitYearPicture(localePicture);
  std::string out;
  for (size_t i = 0; i < full.size();) {
    char c = full[i];
    if (c == '\\') {
      out.append(full, i, 2);
      i += 2;
      continue;
    }
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t run = 1;
    while (i + run < full.size() && full[i + run] == c) ++run;
    if ((u == 'D' || u == 'M') && run == 1) out.append(2, c);
    else out.append(run, c);
    i += run;
  }
  return out;
}
}  // namespace

DDateEdit::DDateEdit(DDialogContext& c) : DPatternEdit(c) {
  DLocale* l = GetDLocale();
  picture = TypingPicture(l ? l->GetDateFormatStr() : "MM/dd/yyyy");
  pattern.clear();
  for (size_t i = 0; i < picture.size(); ++i) {
    char ch = picture[i];
    if (ch == '\\' && i + 1 < picture.size()) {
      pattern.push_back(picture[++i]);
      continue;
    }
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    pattern.push_back(u == 'M' || u == 'D' || u == 'Y' || u == 'C' ? '0' : ch);
  }
}

int DDateEdit::SetPattern(long p) {
  noFebruary29 = (p & 4) != 0;
  return 1;
}

bool DDateEdit::ToJulian(const std::string& text, LONG& day) const {
  DLocale* l = GetDLocale();
  DLocale invariant;
  const DLocale& locale = l ? *l : invariant;
  if (locale.StringToJulian(text.c_str(), &day, picture.c_str()) == 0) return true;
  // A year typed with two digits reads through the locale's century window.
  const std::string shortYears = TwoDigitYearPicture(picture.c_str());
  return shortYears != picture && locale.StringToJulian(text.c_str(), &day, shortYears.c_str()) == 0;
}

LRESULT DDateEdit::WMUTransferTo(WPARAM, LPARAM) {
  transferred = true;
  LONG d = context.PeekJulian();
  if (d != 0 && d != static_cast<LONG>(0x80000000)) {
    DLocale* l = GetDLocale();
    DLocale invariant;
    SetWindowText((l ? l : &invariant)->JulianToString(d, picture.c_str()).c_str());
    OnFlyValidated();
  }
  changed = 0;
  return 1;
}

LRESULT DDateEdit::WMUTransferFrom(WPARAM, LPARAM) {
  LONG old = context.PeekJulian();
  std::string t = Text();
  if (TextLimit && t.size() > TextLimit) t.resize(TextLimit);
  LONG day = 0;
  // A text that is no real day (day number -1) is not stored: the field keeps its value while the leaving
  // check refuses the text.
  if (!ToJulian(t, day) || day == -1) return 1;
  if (day != old) {
    context.PokeJulian(TJulian(day));
    ReportChange();
  }
  return 1;
}

int DDateEdit::OnLeavingValidated() {
  std::string t = Text();
  if (t.size() > 28) t.resize(28);
  if (t.empty()) return 1;
  if (!OnFlyValidated()) return 0;
  LONG day = 0;
  if (!ToJulian(t, day) || day == -1) return 0;
  int month = GetMonthNumFromJulian(day), d = GetDayFromJulian(day), year = GetYearFromJulian(day);
  if (noFebruary29 && month == 2 && d == 29) return 0;
  return month >= 1 && month <= 12 && d >= 1 && d <= GetDaysInMonth(month, year);
}

LRESULT DDateEdit::WMUSaveData(WPARAM, LPARAM buffer) {
  return BufferOf(buffer)->Put(static_cast<long>(static_cast<LONG>(context.PeekJulian()))) ? 1 : 0;
}

LRESULT DDateEdit::WMURestoreData(WPARAM, LPARAM buffer) {
  long value = 0;
  if (!BufferOf(buffer)->Get(value)) return 0;
  return context.PokeJulian(TJulian(static_cast<LONG>(value))) ? 1 : 0;
}

// ---- DFDigitsRightEdit ----

DFDigitsRightEdit::DFDigitsRightEdit(DDialogContext& c) : DPatternEdit(c) {}

int DFDigitsRightEdit::OnFlyValidated() {
  if (!HWindow) return 0;
  if (pattern.empty()) return 1;
  const std::string t = Text();
  const size_t m = pattern.size(), L = t.size();
  if (L > m) return 0;
  // Taken from the right, kept in their order.
  std::string taken;
  for (size_t i = L; i-- > 0;) {
    char c = t[i];
    if (IsDigit(c) || c == pattern[i + m - L]) {
      taken.insert(taken.begin(), c);
    } else if (pattern.find(c) == std::string::npos) {
      return 0;
    }
  }
  std::string out(m, '\0');
  size_t leftmost = m;
  size_t next = taken.size();
  for (size_t j = m; j-- > 0 && next > 0;) {
    char p = pattern[j];
    if (p == '0') {
      out[j] = taken[--next];
    } else {
      out[j] = p;
      if (taken[next - 1] == p) --next;
    }
    leftmost = j;
  }
  std::string result = leftmost < m ? out.substr(leftmost) : std::string();
  if (leftmost == 1 && !IsDigit(pattern[0]) && m > 1 && pattern[0] != out[1]) result.insert(result.begin(), pattern[0]);
  Show(t, result);
  return 1;
}
