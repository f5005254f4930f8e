#include "win32/msgbox.h"

#include <cstdio>
#include <string>

namespace pln {

namespace {
MessageBoxBackend* g_backend = nullptr;
LogSink g_sink = nullptr;
}  // namespace

MessageBoxBackend::~MessageBoxBackend() = default;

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

HeadlessMessageBoxes& HeadlessBoxes() {
  static HeadlessMessageBoxes boxes;
  return boxes;
}

MessageBoxBackend* CurrentMessageBoxes() { return g_backend ? g_backend : &HeadlessBoxes(); }
void InstallMessageBoxes(MessageBoxBackend* backend) { g_backend = backend; }

void SetLogSink(LogSink sink) { g_sink = sink; }

void PlatformLog(const char* source, long line, const char* text) {
  if (g_sink) g_sink(source, line, text);
}

}  // namespace pln

extern "C" {

INT MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language) {
  return pln::CurrentMessageBoxes()->Show(owner, text, caption, style, language);
}

INT MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return MessageBoxExA(owner, text, caption, style, 0);
}

}  // extern "C"
