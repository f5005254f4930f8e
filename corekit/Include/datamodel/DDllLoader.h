// Libraries loaded for the lifetime of a loader object, and the resource library's module.
#pragma once

#include <memory>
#include <string>

#include "win32.h"

class TModule;

// Loads a library by name. Copies refer to the same loaded library, which is freed once, when the last loader
// referring to it goes.
class PLN_EXPORT DDllLoader {
 public:
  explicit DDllLoader(const char* name);
  DDllLoader(const DDllLoader& other);
  DDllLoader& operator=(const DDllLoader& other);
  virtual ~DDllLoader();

  virtual bool Valid() const;
  const std::string& GetDllName() const { return dllName; }
  HINSTANCE GetHandle() const { return hInstance; }

 protected:
  HINSTANCE hInstance;  // null when the library did not load
  int state;            // -1 loaded, 0 failed
  std::string dllName;

 private:
  std::shared_ptr<HINSTANCE__> library;  // the one LoadLibraryA reference of all copies
};

// Loads the user-interface resource library and binds its module-pointer export (ordinal 3).
class PLN_EXPORT DOwlDllLoader : public DDllLoader {
 public:
  typedef TModule* (*GetModulePointerFn)();

  explicit DOwlDllLoader(const char* name);
  DOwlDllLoader(const DOwlDllLoader& other) = default;
  DOwlDllLoader& operator=(const DOwlDllLoader& other) = default;
  ~DOwlDllLoader() override;

  // True when the export is bound; ask before taking the module.
  bool Valid() const override;
  // The library's module object, from its export.
  operator TModule&() const;

 protected:
  GetModulePointerFn getModulePointer;
};
