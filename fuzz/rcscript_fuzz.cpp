// Resource scripts: the input is a script and, after the first NUL byte, a header it may include as "ids.h".
// Every compiled dialog, menu (classic or MENUEX), accelerator table and string block is read back as the
// window layer reads it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "ResourceReader.h"
#include "ResourceScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t nul = input.find('\0');
  std::map<std::string, std::string> files;
  files["./main.rc"] = input.substr(0, nul);
  if (nul != std::string::npos) files["./ids.h"] = input.substr(nul + 1);
  pln::rc::Options options;
  options.readFile = [&files](const std::string& path, std::string& content) {
    auto it = files.find(path);
    if (it == files.end()) return false;
    content = it->second;
    return true;
  };
  pln::rc::Script script;
  std::string error;
  if (!pln::rc::Compile("./main.rc", options, script, error)) return 0;
  std::string source = pln::rc::WriteSource(script, "main.rc");
  for (const pln::rc::Resource& r : script.resources) {
    if (r.typeId == 5) {
      pln::rc::DialogTemplate d;
      if (!pln::rc::ParseDialog(r.data.data(), r.data.size(), d)) __builtin_trap();
    } else if (r.typeId == 4 && r.data.size() >= 2 && r.data[0] == 1) {
      std::vector<pln::rc::MenuExItem> items;
      if (!pln::rc::ParseMenuEx(r.data.data(), r.data.size(), items)) __builtin_trap();
    } else if (r.typeId == 4) {
      std::vector<pln::rc::MenuItem> items;
      if (!pln::rc::ParseMenu(r.data.data(), r.data.size(), items)) __builtin_trap();
    } else if (r.typeId == 9) {
      std::vector<pln::rc::Accel> a;
      if (!pln::rc::ParseAccelerators(r.data.data(), r.data.size(), a)) __builtin_trap();
    } else if (r.typeId == 6) {
      size_t units = 0;  // sixteen counted texts fill the block exactly
      for (int i = 0; i < 16; ++i) {
        if (2 * units + 2 > r.data.size()) __builtin_trap();
        units += 1 + (r.data[2 * units] | (r.data[2 * units + 1] << 8));
      }
      if (2 * units != r.data.size()) __builtin_trap();
    }
  }
  // The same script compiles to the same resources again.
  pln::rc::Script again;
  if (!pln::rc::Compile("./main.rc", options, again, error) || pln::rc::WriteSource(again, "main.rc") != source)
    __builtin_trap();
  return 0;
}
