// The class library's module: a named library (or the program) whose resources are found through its
// instance handle.
#pragma once

#include <string>

#include "win32.h"
#include "win32/resource.h"

class TXBase;

class PLN_EXPORT TModule {
 public:
  // A module over a library already loaded. With addToList it joins the process's module list.
  TModule(LPCSTR name, HINSTANCE instance, bool addToList = true);
  TModule(LPCSTR name, HINSTANCE instance, LPCSTR commandLine, bool addToList = true);
  TModule(const TModule&) = delete;
  TModule& operator=(const TModule&) = delete;
  virtual ~TModule();

  LPCSTR GetName() const { return Name.c_str(); }
  void SetName(LPCSTR name) { Name = name ? name : ""; }
  LPCSTR GetCmdLine() const { return CmdLine.c_str(); }
  HINSTANCE GetHandle() const { return Handle; }
  HINSTANCE GetInstance() const { return Handle; }
  operator HINSTANCE() const { return Handle; }

  // String resources: the entry of that id into the buffer (cut to size - 1), its length; 0 and the empty text
  // when the module has no such entry.
  int LoadString(UINT id, LPSTR buffer, int size) const;
  // The whole entry; empty when missing.
  std::string LoadString(UINT id) const;

  // Compiled resources of the module: by name or number (MAKEINTRESOURCE, "#123") and type, in any language.
  HRSRC FindResource(LPCSTR name, LPCSTR type) const { return ::FindResourceA(Handle, name, type); }
  HGLOBAL LoadResource(HRSRC resource) const { return ::LoadResource(Handle, resource); }
  DWORD SizeofResource(HRSRC resource) const { return ::SizeofResource(Handle, resource); }

  int GetModuleFileName(LPSTR buffer, int size) const;
  FARPROC GetProcAddress(LPCSTR nameOrOrdinal) const;

  // Reports an exception in a message box: the caption is the string captionResId (the module's name when
  // missing), the text the exception's; with a prompt string the box asks yes or no. Answers the box's button.
  virtual int Error(TXBase& x, UINT captionResId, UINT promptResId = 0);

  // The process's module list, in the order the modules joined it: the first module after `after` (the first
  // one when `after` is null); null at the end.
  static TModule* NextModule(const TModule* after = nullptr);

 private:
  std::string Name;
  std::string CmdLine;
  HINSTANCE Handle;
  bool InList;
};
