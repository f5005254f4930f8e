// Writes seeds for the dialog-template and bitmap harnesses from the English resource library:
// resource_seeds <seeds folder>. Every RT_DIALOG resource goes to <seeds>/dlgtemplate/, every RT_BITMAP
// resource to <seeds>/dib/, each under its resource name.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "win32.h"
#include "win32/module.h"
#include "win32/resource.h"

namespace fs = std::filesystem;

namespace {

struct Target {
  fs::path dir;
  int written = 0;
  bool failed = false;
};

BOOL Save(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param) {
  auto& t = *reinterpret_cast<Target*>(param);
  HRSRC r = FindResourceA(module, name, type);
  HGLOBAL g = r ? LoadResource(module, r) : nullptr;
  const void* bytes = g ? LockResource(g) : nullptr;
  if (!bytes) return TRUE;
  const std::string file = IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<uintptr_t>(name)) : name;
  std::ofstream out(t.dir / (file + ".bin"), std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(SizeofResource(module, r)));
  if (!out) t.failed = true;
  ++t.written;
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: resource_seeds <seeds folder>\n");
    return 2;
  }
  HMODULE ui = LoadLibraryA("uitext.DLL");
  if (!ui) {
    std::fprintf(stderr, "resource_seeds: cannot load uitext.DLL\n");
    return 1;
  }
  for (auto [kind, type] : {std::pair{"dlgtemplate", RT_DIALOG}, std::pair{"dib", RT_BITMAP}}) {
    Target t{fs::path(argv[1]) / kind};
    fs::create_directories(t.dir);
    EnumResourceNamesA(ui, type, Save, reinterpret_cast<LONG_PTR>(&t));
    if (t.failed || t.written == 0) {
      std::fprintf(stderr, "resource_seeds: no %s seeds written\n", kind);
      return 1;
    }
  }
  return 0;  // the library stays loaded to the end, as the programs keep it
}
