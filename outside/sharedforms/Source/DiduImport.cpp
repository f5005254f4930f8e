#include "sharedforms/DiduImport.h"

#include "DebugMessages.h"
#include "Log.h"

namespace {

std::string FileName(const char* path) {
  std::string name = path ? path : "";
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A keyword line's first token that could name a keyword of another version: a run of name characters.
// Anything else on such a line ("(", a stray quote) is the rest of a broken value, not an unknown keyword.
bool NamesAKeyword(const std::string& text) {
  static const char kPrefix[] = "Read illegal keyword ";
  const size_t b = sizeof kPrefix - 1;
  const size_t e = text.find(" in SC = ", b);
  if (e == std::string::npos || e == b) return false;
  for (size_t i = b; i < e; ++i) {
    const char c = text[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.'))
      return false;
  }
  return true;
}

}  // namespace

DiduImportRead ReadDiduForImport(HDIDU store, const char* path) {
  DiduImportRead read;
  const unsigned long mark = pln::DebugMessageCount();
  read.instance = path && *path ? DIDU_ReadDIDUFile(store, path) : nullptr;
  // The reader passes over an instance of a subclass outside the banks ("Invalid SC n") and a keyword its
  // subclass does not have ("Read illegal keyword ..."); anything else it says is a fault of the file.
  for (const std::string& text : pln::DebugMessagesSince(mark)) {
    const bool unknownInstance = text.compare(0, 11, "Invalid SC ") == 0 && text.find("Instance") == std::string::npos;
    if (unknownInstance || (text.compare(0, 21, "Read illegal keyword ") == 0 && NamesAKeyword(text))) {
      read.skipped.push_back(text);
    } else if (read.fault.empty()) {
      read.fault = text;
    }
  }
  if (pln::DebugMessageCount() - mark > 64 && read.fault.empty()) read.fault = "too many messages of the reader";
  return read;
}

std::string DiduFileName(const char* path) { return FileName(path); }

std::string DiduImportWarning(const char* path, const std::vector<std::string>& skipped, bool french) {
  if (skipped.empty()) return std::string();
  std::string text = FileName(path) + (french ? " : des parties inconnues de cette version ont \xe9t\xe9 ignor\xe9" "es ("
                                             : ": parts unknown to this version were passed over (");
  for (size_t i = 0; i < skipped.size(); ++i) text += (i ? "; " : "") + skipped[i];
  return text + ").";
}
