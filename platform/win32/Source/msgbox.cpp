/*
 * Hands message-box calls to a replaceable backend and, while none is installed, to one shared
 * recorder that needs no screen. MessageBoxA goes through MessageBoxExA to the current backend's
 * Show. The recorder picks an answer, stores the call and sends a line to the log sink if one is
 * set; the stderr variant does the same and then prints the text as UTF-8.
 */
#include "win32/msgbox.h"

#include "win32/resource.h"

#include <cstdio>
#include <string>

namespace pln {

namespace {
MessageBoxBackend* g_backend = nullptr;
LogSink g_sink = nullptr;
}  // namespace

MessageBoxBackend::~MessageBoxBackend() = default;

// A default position the box does not have falls back to its first button: MB_YESNO with def 2
// gives IDYES, while MB_YESNOCANCEL with def 2 gives IDCANCEL.
INT DefaultButtonOf(UINT style) {
  UINT def = (style & MB_DEFMASK) >> 8;  // 0 first button, 1 second, 2 third
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return def == 1 ? IDCANCEL : IDOK;
    case MB_ABORTRETRYIGNORE: return def == 1 ? IDRETRY : def == 2 ? IDIGNORE : IDABORT;
    case MB_YESNOCANCEL: return def == 1 ? IDNO : def == 2 ? IDCANCEL : IDYES;
    case MB_YESNO: return def == 1 ? IDNO : IDYES;
    case MB_RETRYCANCEL: return def == 1 ? IDCANCEL : IDRETRY;
    default: return IDOK;
  }
}

INT HeadlessMessageBoxes::Show(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language) {
  // Scripted answers are used up one per call and are not checked against the buttons in style;
  // after the last one, the default button answers.
  INT answer = next_ < script_.size() ? script_[next_++] : DefaultButtonOf(style);
  shown_.push_back({owner, text ? text : "", caption ? caption : "", style, language, answer});
  std::string line = "Message box \"";
  line += caption ? caption : "";
  line += "\": ";
  line += text ? text : "";
  line += "\n";
  PlatformLog(__FILE__, __LINE__, line.c_str());
  return answer;
}

void HeadlessMessageBoxes::Script(std::vector<INT> answers) {
  script_ = std::move(answers);
  next_ = 0;
}

void HeadlessMessageBoxes::Clear() {
  shown_.clear();
  script_.clear();
  next_ = 0;
}

std::string Utf8From1252(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    uint32_t u = UnicodeFrom1252(c);
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      // Three bytes are enough, as no character of code page 1252 lies above U+FFFF: the euro
      // sign, 0x80, is U+20AC and becomes E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

INT StandardErrorMessageBoxes::Show(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language) {
  INT answer = HeadlessMessageBoxes::Show(owner, text, caption, style, language);
  std::string line = Utf8From1252(caption ? caption : "") + ": " + Utf8From1252(text ? text : "") + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  return answer;
}

HeadlessMessageBoxes& HeadlessBoxes() {
  static HeadlessMessageBoxes boxes;
  return boxes;
}

MessageBoxBackend* CurrentMessageBoxes() { return g_backend ? g_backend : &HeadlessBoxes(); }
// The pointer is borrowed and not deleted here, so the backend must outlive its use; null brings
// the shared recorder back.
void InstallMessageBoxes(MessageBoxBackend* backend) { g_backend = backend; }

void SetLogSink(LogSink sink) { g_sink = sink; }

void PlatformLog(const char* source, long line, const char* text) {
  if (g_sink) g_sink(source, line, text);
}

namespace {
WORD g_userBoxLanguage = 0;
}  // namespace

void SetUserBoxLanguage(WORD language) { g_userBoxLanguage = language; }
WORD UserBoxLanguage() { return g_userBoxLanguage; }

}  // namespace pln

extern "C" {

INT MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language) {
  // Language 0 means the user's box language, which is how MessageBoxA gets it.
  return pln::CurrentMessageBoxes()->Show(owner, text, caption, style, language ? language : pln::g_userBoxLanguage);
}

INT MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return MessageBoxExA(owner, text, caption, style, 0);
}

}  // extern "C"
