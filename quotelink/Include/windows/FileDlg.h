// The quotation file dialogs: the platform's open and save dialogs over one shared set of file data per kind that
// offers the library's proposal files (".anp"), and the order the step manager asks for a file in.
#pragma once

#include "owl/opensave.h"

// The open dialog's and the save dialog's shared file data; null when none is prepared.
PLN_EXPORT TOpenSaveDialog::TData*& OpenFileData();
PLN_EXPORT TOpenSaveDialog::TData*& SaveFileData();

// Creates the kind's file data (any earlier one deleted) and answers it, or null when it cannot be made. The save
// dialog's custom filter is a copy of the text, when not null.
PLN_EXPORT TOpenSaveDialog::TData* PrepareOpenFileData();
PLN_EXPORT TOpenSaveDialog::TData* PrepareSaveFileData(const char* customFilter);

class PLN_EXPORT CFileOpenDlg : public TFileOpenDialog {
 public:
  // Over the prepared open data (which must exist).
  explicit CFileOpenDlg(TWindow* parent);
};

class PLN_EXPORT CFileSaveDlg : public TFileSaveDialog {
 public:
  explicit CFileSaveDlg(TWindow* parent);
};

// The step manager's file question: the desktop's active window asked on the bus (611), the file data prepared,
// the dialog made on that window and run. The chosen path as a new text (delete[]), or null when the user
// cancels or the data cannot be made; the data and the dialog are released either way.
PLN_EXPORT char* ChooseQuotationFile(bool save, const char* customFilter = nullptr);
