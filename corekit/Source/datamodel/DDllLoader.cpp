/*
 * Loads a DLL by name and shares its handle by reference count, so copies of a loader keep the
 * module loaded until the last one goes. The OWL variant also looks up the export with ordinal 3
 * and calls it to reach the DLL's TModule.
 */
#include "DDllLoader.h"

#include "owl/module.h"

namespace {

std::shared_ptr<HINSTANCE__> loadLibrary(const char* name) {
  HINSTANCE h = name ? ::LoadLibraryA(name) : nullptr;
  if (!h) return nullptr;
  return std::shared_ptr<HINSTANCE__>(h, [](HINSTANCE module) { ::FreeLibrary(module); });
}

}  // namespace

DDllLoader::DDllLoader(const char* name) : dllName(name ? name : ""), library(loadLibrary(name)) {
  hInstance = library.get();
  state = hInstance ? -1 : 0;
}

DDllLoader::DDllLoader(const DDllLoader& other) = default;
DDllLoader& DDllLoader::operator=(const DDllLoader& other) = default;
DDllLoader::~DDllLoader() = default;

bool DDllLoader::Valid() const { return state == -1; }

DOwlDllLoader::DOwlDllLoader(const char* name) : DDllLoader(name), getModulePointer(nullptr) {
  if (DDllLoader::Valid())
    getModulePointer = reinterpret_cast<GetModulePointerFn>(::GetProcAddress(hInstance, MAKEINTRESOURCEA(3)));
}

DOwlDllLoader::~DOwlDllLoader() = default;

bool DOwlDllLoader::Valid() const { return getModulePointer != nullptr; }

// Requires Valid(): without the export the function pointer is null.
DOwlDllLoader::operator TModule&() const { return *getModulePointer(); }
