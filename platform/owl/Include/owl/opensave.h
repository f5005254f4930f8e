// The common file dialogs: TData carries the flags, filter and file name in and out.
#pragma once

#include <string>

#include "owl/dialog.h"

// Shares one dialog flow between opening and saving: the base class works on the caller's TData,
// and the derived classes differ in DoExecute, which picks the system call. The data is held by
// reference, so it must outlive the dialog object.
class PLN_EXPORT TOpenSaveDialog : public TWindow {
 public:
  class PLN_EXPORT TData {
   public:
    // Filters as "Text files (*.txt)|*.txt|All files|*.*|".
    TData(DWORD flags = 0, LPCSTR filter = nullptr, LPSTR customFilter = nullptr, LPCSTR initialDir = nullptr,
          LPCSTR defExt = nullptr, int maxPath = 0, int filterIndex = 0);
    // The strings are raw pointers, so copying, assigning and destroying are each written out; a
    // new string member has to be handled in all three.
    TData(const TData& other);
    TData& operator=(const TData& other);
    ~TData();
    void SetFilter(LPCSTR filter = nullptr);

    DWORD Flags;
    DWORD Error = 0;
    LPSTR FileName = nullptr;
    LPSTR Filter = nullptr;
    LPSTR CustomFilter;
    int FilterIndex;
    LPSTR InitialDir = nullptr;
    LPSTR DefExt = nullptr;
    int MaxPath;
  };

  TOpenSaveDialog(TWindow* parent, TData& data, LPCSTR title = nullptr, TModule* module = nullptr);
  virtual int Execute();

 protected:
  // False covers both a cancelled dialog and a failed one, because the system calls return zero
  // for either.
  virtual bool DoExecute(OPENFILENAMEA& ofn) = 0;
  TData& Data;
};

class PLN_EXPORT TFileOpenDialog : public TOpenSaveDialog {
 public:
  TFileOpenDialog(TWindow* parent, TData& data, TResId templateId = 0, LPCSTR title = nullptr, TModule* module = nullptr);

 protected:
  bool DoExecute(OPENFILENAMEA& ofn) override { return GetOpenFileNameA(&ofn) != 0; }
};

class PLN_EXPORT TFileSaveDialog : public TOpenSaveDialog {
 public:
  TFileSaveDialog(TWindow* parent, TData& data, TResId templateId = 0, LPCSTR title = nullptr, TModule* module = nullptr);

 protected:
  bool DoExecute(OPENFILENAMEA& ofn) override { return GetSaveFileNameA(&ofn) != 0; }
};
