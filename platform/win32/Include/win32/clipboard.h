// The replaceable back end behind the clipboard. Programs with a display install a Qt back end; programs
// without one, and tests, use the in-process back end, which holds the data in the process.
//
// The Win32 functions (win32.h) keep the open/owner state and the global-memory blocks; a back end only
// stores and gives bytes by format number. Registered formats are named by ClipboardFormatName.
#pragma once

#include <map>
#include <string>

#include "win32.h"

namespace pln {

class PLN_EXPORT ClipboardBackend {
 public:
  virtual ~ClipboardBackend();
  // Removes every format.
  virtual void Clear() = 0;
  // Stores the bytes of one format, replacing what the format held.
  virtual void Put(UINT format, const std::string& bytes) = 0;
  // The bytes of a format; false when the clipboard does not hold it.
  virtual bool Get(UINT format, std::string& bytes) const = 0;
  virtual bool Has(UINT format) const = 0;
};

class PLN_EXPORT InProcessClipboard : public ClipboardBackend {
 public:
  void Clear() override;
  void Put(UINT format, const std::string& bytes) override;
  bool Get(UINT format, std::string& bytes) const override;
  bool Has(UINT format) const override;

 private:
  std::map<UINT, std::string> data_;
};

// The installed back end; the in-process one until another is installed. Setting null restores it.
PLN_EXPORT ClipboardBackend* CurrentClipboard();
PLN_EXPORT void InstallClipboard(ClipboardBackend* backend);
// The process-wide in-process back end (the default).
PLN_EXPORT InProcessClipboard& InProcessClipboardData();

// The name a format was registered under ("" for the standard formats and unknown numbers).
PLN_EXPORT std::string ClipboardFormatName(UINT format);

}  // namespace pln
