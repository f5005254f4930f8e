// The quotation file dialogs and their shared file data.
#include "FileDlg.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "VoskModel.h"

namespace {

constexpr DWORD kFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr const char* kFilter = "Proposal File (*.anp)|*.anp|";
constexpr const char* kDefaultExtension = "ANP";

// The save data's custom filter: the data keeps only the pointer.
std::string& SaveCustomFilter() {
  static std::string text;
  return text;
}

TOpenSaveDialog::TData* Prepare(TOpenSaveDialog::TData*& data, char* customFilter) {
  delete data;
  data = new (std::nothrow) TOpenSaveDialog::TData(kFlags, kFilter, customFilter, "", kDefaultExtension, 0, 0);
  return data;
}

}  // namespace

TOpenSaveDialog::TData*& OpenFileData() {
  static TOpenSaveDialog::TData* data = nullptr;
  return data;
}

TOpenSaveDialog::TData*& SaveFileData() {
  static TOpenSaveDialog::TData* data = nullptr;
  return data;
}

TOpenSaveDialog::TData* PrepareOpenFileData() { return Prepare(OpenFileData(), nullptr); }

TOpenSaveDialog::TData* PrepareSaveFileData(const char* customFilter) {
  SaveCustomFilter() = customFilter ? customFilter : "";
  return Prepare(SaveFileData(), customFilter ? SaveCustomFilter().data() : nullptr);
}

CFileOpenDlg::CFileOpenDlg(TWindow* parent) : TFileOpenDialog(parent, *OpenFileData(), 0, nullptr, nullptr) {}

CFileSaveDlg::CFileSaveDlg(TWindow* parent) : TFileSaveDialog(parent, *SaveFileData(), 0, nullptr, nullptr) {}

char* ChooseQuotationFile(bool save, const char* customFilter) {
  const EventMessage active = CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 611, 0, nullptr));
  auto* parent = active.getMessageId() == 1 ? static_cast<TWindow*>(active.getData()) : nullptr;
  TOpenSaveDialog::TData*& data = save ? SaveFileData() : OpenFileData();
  if (!(save ? PrepareSaveFileData(customFilter) : PrepareOpenFileData())) return nullptr;
  char* path = nullptr;
  {
    std::unique_ptr<TOpenSaveDialog> dialog;
    if (save)
      dialog.reset(new (std::nothrow) CFileSaveDlg(parent));
    else
      dialog.reset(new (std::nothrow) CFileOpenDlg(parent));
    if (dialog && dialog->Execute() == IDOK) {
      const size_t n = std::strlen(data->FileName);
      path = new (std::nothrow) char[n + 1];
      if (path) std::memcpy(path, data->FileName, n + 1);
    }
  }
  delete data;
  data = nullptr;
  return path;
}
