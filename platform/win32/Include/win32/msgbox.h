// The replaceable back ends behind message boxes. Programs with a display install a Qt back end; programs
// without one, and tests, use the headless back end, which records every box, writes it to the log sink and
// answers the default button or the next scripted answer.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace pln {

class PLN_EXPORT MessageBoxBackend {
 public:
  virtual ~MessageBoxBackend();
  virtual INT Show(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language) = 0;
};

struct MessageBoxRecord {
  HWND owner;
  std::string text;
  std::string caption;
  UINT style;
  WORD language;
  INT answer;
};

class PLN_EXPORT HeadlessMessageBoxes : public MessageBoxBackend {
 public:
  INT Show(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language) override;
  // Answers given to the next boxes, in order; once used up, boxes get their default button.
  void Script(std::vector<INT> answers);
  const std::vector<MessageBoxRecord>& Shown() const { return shown_; }
  void Clear();

 private:
  std::vector<MessageBoxRecord> shown_;
  std::vector<INT> script_;
  size_t next_ = 0;
};

// Boxes nobody can see (no display): each takes its default button, is recorded and logged as the headless
// back end does, and is written to standard error as caption, ": ", text and a line end, in UTF-8, so that
// whoever started the program learns what it said.
class PLN_EXPORT StandardErrorMessageBoxes : public HeadlessMessageBoxes {
 public:
  INT Show(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language) override;
};
// A Windows-1252 text as UTF-8.
PLN_EXPORT std::string Utf8From1252(const std::string& text);

// The installed back end; the headless one until another is installed. Setting null restores the headless one.
PLN_EXPORT MessageBoxBackend* CurrentMessageBoxes();
PLN_EXPORT void InstallMessageBoxes(MessageBoxBackend* backend);
// The process-wide headless back end (the default).
PLN_EXPORT HeadlessMessageBoxes& HeadlessBoxes();

// The user's interface language (a language id, 0 neutral): a box asked for with language 0 shows its buttons
// in it, as Windows takes the user's default language then.
PLN_EXPORT void SetUserBoxLanguage(WORD language);
// The language set by SetUserBoxLanguage (0 until one is set): the system's own dialogs speak it too.
PLN_EXPORT WORD UserBoxLanguage();

// The answer a box gives when the user takes its default button.
PLN_EXPORT INT DefaultButtonOf(UINT style);

// Where the platform writes what it has to say (headless boxes, failed loads). utilkit points it at its log.
typedef void (*LogSink)(const char* source, long line, const char* text);
PLN_EXPORT void SetLogSink(LogSink sink);
PLN_EXPORT void PlatformLog(const char* source, long line, const char* text);

}  // namespace pln
