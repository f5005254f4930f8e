/*
 * Wraps a library's instance handle and passes string, file name and entry point lookups on to the
 * Win32 calls with that handle. Modules made with addToList enter one process-wide list in their
 * constructor and leave it in their destructor, and NextModule walks that list. Error builds a
 * message box from an exception and the module's own strings. The handle is neither loaded nor
 * freed here.
 */
#include "owl/module.h"

#include <algorithm>
#include <vector>

#include "owl/except.h"

namespace {

// Never destroyed: modules of libraries may leave the list while the process ends.
std::vector<TModule*>& moduleList() {
  static auto* list = new std::vector<TModule*>;
  return *list;
}

}  // namespace

TModule::TModule(LPCSTR name, HINSTANCE instance, bool addToList) : TModule(name, instance, nullptr, addToList) {}

TModule::TModule(LPCSTR name, HINSTANCE instance, LPCSTR commandLine, bool addToList)
    : Name(name ? name : ""), CmdLine(commandLine ? commandLine : ""), Handle(instance), InList(addToList) {
  if (InList) moduleList().push_back(this);
}

TModule::~TModule() {
  if (!InList) return;
  auto& list = moduleList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int TModule::LoadString(UINT id, LPSTR buffer, int size) const { return ::LoadStringA(Handle, id, buffer, size); }

std::string TModule::LoadString(UINT id) const {
  std::vector<char> buffer(256);
  for (;;) {
    int n = ::LoadStringA(Handle, id, buffer.data(), static_cast<int>(buffer.size()));
    // A length that fills the buffer may mean a cut text, so the buffer doubles and the load
    // repeats: a 300-character entry gives 255 of 256 first, then 300 of 512.
    if (n < static_cast<int>(buffer.size()) - 1) return std::string(buffer.data(), static_cast<size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
}

int TModule::GetModuleFileName(LPSTR buffer, int size) const {
  // A negative size would turn into a huge DWORD in the cast below.
  if (size <= 0) return 0;
  return static_cast<int>(::GetModuleFileNameA(Handle, buffer, static_cast<DWORD>(size)));
}

FARPROC TModule::GetProcAddress(LPCSTR nameOrOrdinal) const { return ::GetProcAddress(Handle, nameOrOrdinal); }

int TModule::Error(TXBase& x, UINT captionResId, UINT promptResId) {
  std::string caption = captionResId ? LoadString(captionResId) : std::string();
  if (caption.empty()) caption = Name;
  std::string text = x.what();
  UINT style = MB_ICONSTOP | MB_OK;
  if (promptResId) {
    std::string prompt = LoadString(promptResId);
    // Without a prompt text the box keeps its single OK button, so the user never gets a yes or no
    // choice with no question.
    if (!prompt.empty()) {
      text += "\n\n" + prompt;
      style = MB_ICONSTOP | MB_YESNO;
    }
  }
  return ::MessageBoxA(::GetActiveWindow(), text.c_str(), caption.c_str(), style);
}

TModule* TModule::NextModule(const TModule* after) {
  auto& list = moduleList();
  if (!after) return list.empty() ? nullptr : list.front();
  auto it = std::find(list.begin(), list.end(), after);
  // The end test comes first, as stepping past the end is undefined; a module not in the list
  // gives null.
  return it == list.end() || ++it == list.end() ? nullptr : *it;
}
