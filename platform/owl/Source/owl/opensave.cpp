// The common file dialogs.
#include "owl/opensave.h"

#include <cstdlib>
#include <cstring>

namespace {
// The copy comes from new[], so the owner releases it with delete[]; null stays null.
char* Dup(LPCSTR s) {
  if (!s) return nullptr;
  size_t n = std::strlen(s) + 1;
  char* d = new char[n];
  std::memcpy(d, s, n);
  return d;
}
}  // namespace

// A maxPath of 0 or less falls back to MAX_PATH. CustomFilter stays the caller's buffer and is
// neither copied nor freed, unlike the other strings.
TOpenSaveDialog::TData::TData(DWORD flags, LPCSTR filter, LPSTR customFilter, LPCSTR initialDir, LPCSTR defExt,
                              int maxPath, int filterIndex)
    : Flags(flags), CustomFilter(customFilter), FilterIndex(filterIndex), MaxPath(maxPath > 0 ? maxPath : MAX_PATH) {
  FileName = new char[MaxPath];
  FileName[0] = '\0';
  SetFilter(filter);
  InitialDir = Dup(initialDir);
  DefExt = Dup(defExt);
}

TOpenSaveDialog::TData::TData(const TData& o)
    : Flags(o.Flags), Error(o.Error), CustomFilter(o.CustomFilter), FilterIndex(o.FilterIndex), MaxPath(o.MaxPath) {
  FileName = new char[MaxPath];
  // The whole buffer is copied, not just the first string, since a multiple selection stores
  // several strings separated by nulls.
  std::memcpy(FileName, o.FileName, MaxPath);
  if (o.Filter) {
    size_t n = 0;
    while (o.Filter[n] || o.Filter[n + 1]) ++n;
    // The scan stops at the first of two nulls in a row, and n + 2 takes in both. For "a\0b\0\0" n
    // is 3 and five bytes are copied.
    Filter = new char[n + 2];
    std::memcpy(Filter, o.Filter, n + 2);
  }
  InitialDir = Dup(o.InitialDir);
  DefExt = Dup(o.DefExt);
}

TOpenSaveDialog::TData& TOpenSaveDialog::TData::operator=(const TData& o) {
  if (this == &o) return *this;
  // Everything is allocated in the copy before this object changes, so a failed allocation leaves
  // it intact. After the swaps the copy's destructor frees the old buffers.
  TData copy(o);
  std::swap(Flags, copy.Flags);
  std::swap(Error, copy.Error);
  std::swap(FileName, copy.FileName);
  std::swap(Filter, copy.Filter);
  std::swap(CustomFilter, copy.CustomFilter);
  std::swap(FilterIndex, copy.FilterIndex);
  std::swap(InitialDir, copy.InitialDir);
  std::swap(DefExt, copy.DefExt);
  std::swap(MaxPath, copy.MaxPath);
  return *this;
}

TOpenSaveDialog::TData::~TData() {
  delete[] FileName;
  delete[] Filter;
  delete[] InitialDir;
  delete[] DefExt;
}

void TOpenSaveDialog::TData::SetFilter(LPCSTR filter) {
  delete[] Filter;
  Filter = nullptr;
  if (!filter) return;
  // "a|b|c|d|" becomes "a\0b\0c\0d\0\0".
  size_t n = std::strlen(filter);
  // One byte more than the string needs, for the second null that ends the list: "a|b" has n = 3
  // and fills five bytes.
  Filter = new char[n + 2];
  std::memcpy(Filter, filter, n + 1);
  for (size_t i = 0; i < n; ++i)
    if (Filter[i] == '|') Filter[i] = '\0';
  Filter[n] = '\0';
  Filter[n + 1] = '\0';
}

TOpenSaveDialog::TOpenSaveDialog(TWindow* parent, TData& data, LPCSTR title, TModule* module)
    : TWindow(parent, title, module), Data(data) {
  if (parent) parent->RemoveChild(this);
  // The parent is set again after RemoveChild because Execute takes the owner window from it.
  Parent = parent;
  Owned = false;
  DestroyOnDelete = false;
}

int TOpenSaveDialog::Execute() {
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = Parent ? Parent->HWindow : nullptr;
  ofn.lpstrFilter = Data.Filter;
  ofn.lpstrCustomFilter = Data.CustomFilter;
  ofn.nFilterIndex = static_cast<DWORD>(Data.FilterIndex);
  // The dialog writes the chosen path straight into Data.FileName, so only the flags and filter
  // index need copying back, and only on OK.
  ofn.lpstrFile = Data.FileName;
  ofn.nMaxFile = static_cast<DWORD>(Data.MaxPath);
  ofn.lpstrInitialDir = Data.InitialDir;
  ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
  ofn.Flags = Data.Flags;
  ofn.lpstrDefExt = Data.DefExt;
  bool ok = DoExecute(ofn);
  // CommDlgExtendedError gives 0 for a plain cancel, so IDCANCEL with a nonzero Error means the
  // dialog failed.
  Data.Error = ok ? 0 : CommDlgExtendedError();
  if (ok) {
    Data.Flags = ofn.Flags;
    Data.FilterIndex = static_cast<int>(ofn.nFilterIndex);
  }
  return ok ? IDOK : IDCANCEL;
}

// The TResId argument is ignored, here and in TFileSaveDialog.
TFileOpenDialog::TFileOpenDialog(TWindow* parent, TData& data, TResId, LPCSTR title, TModule* module)
    : TOpenSaveDialog(parent, data, title, module) {}

TFileSaveDialog::TFileSaveDialog(TWindow* parent, TData& data, TResId, LPCSTR title, TModule* module)
    : TOpenSaveDialog(parent, data, title, module) {}
