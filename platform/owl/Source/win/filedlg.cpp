// GetOpenFileNameA and GetSaveFileNameA over Qt's own (non-native) file dialog. Without a display the dialogs
// take the answers a test or tool scripted, else they are cancelled.
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <cstring>
#include <deque>
#include <string>

#include "owl/win/dlgtemplate.h"
#include "owl/win/winuser.h"
#include "wnd.h"

namespace pln::win {

namespace {
// Fills in an OPENFILENAMEA for both the open and the save call through one routine, Run. An
// answer queued by ScriptFileDialog is taken first; without one, a headless platform counts as
// cancelled, and otherwise a modal Qt dialog asks the user. Whatever the source, the chosen path
// then goes through the same steps for the default extension, buffer size and offsets. The queue
// and the last error are globals shared by all callers.
DWORD g_commDlgError = 0;
std::deque<std::string> g_fileAnswers;  // "" = cancel

bool Headless() {
  QString p = QGuiApplication::platformName();
  return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

// "Text files\0*.txt;*.doc\0All\0*.*\0\0" as Qt filters "Text files (*.txt *.doc)".
QStringList Filters(const char* filter) {
  // A null filter gives an empty list, and Run then leaves the dialog's own filters alone.
  QStringList out;
  if (!filter) return out;
  const char* p = filter;
  while (*p) {
    std::string name = p;
    p += name.size() + 1;
    // A name with no pattern after it ends the list and is dropped.
    if (!*p) break;
    std::string pattern = p;
    p += pattern.size() + 1;
    QString pat = FromAnsi(pattern);
    pat.replace(QLatin1Char(';'), QLatin1Char(' '));
    out << FromAnsi(name) + QStringLiteral(" (") + pat + QLatin1Char(')');
  }
  return out;
}

BOOL Run(LPOPENFILENAMEA ofn, bool save) {
  // Cleared on entry, so after a FALSE result a zero error means cancelled and a nonzero one means
  // the call failed.
  g_commDlgError = 0;
  if (!ofn || ofn->lStructSize < sizeof(OPENFILENAMEA)) {
    g_commDlgError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    g_commDlgError = CDERR_INITIALIZATION;
    return FALSE;
  }
  EnsureQt();
  std::string chosen;
  if (!g_fileAnswers.empty()) {
    chosen = g_fileAnswers.front();
    g_fileAnswers.pop_front();
  } else if (Headless()) {
    return FALSE;  // nobody to ask: cancelled
  } else {
    Wnd* o = TopLevelOf(FromHandle(ofn->hwndOwner));
    SpeakUserLanguage();
    QFileDialog dlg(o && o->face ? o->face.data() : nullptr);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile
                         : (ofn->Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (save && !(ofn->Flags & OFN_OVERWRITEPROMPT)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (ofn->lpstrTitle) dlg.setWindowTitle(FromAnsi(ofn->lpstrTitle));
    QStringList filters = Filters(ofn->lpstrFilter);
    if (!filters.isEmpty()) {
      dlg.setNameFilters(filters);
      // nFilterIndex counts from 1; 0 becomes -1 here and selects nothing.
      int idx = static_cast<int>(ofn->nFilterIndex) - 1;
      if (idx >= 0 && idx < filters.size()) dlg.selectNameFilter(filters[idx]);
    }
    if (ofn->lpstrInitialDir) {
      QString dir = FromAnsi(ofn->lpstrInitialDir);
      dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
      dlg.setDirectory(dir);
    }
    if (ofn->lpstrDefExt) dlg.setDefaultSuffix(FromAnsi(ofn->lpstrDefExt));
    if (ofn->lpstrFile[0]) dlg.selectFile(FromAnsi(ofn->lpstrFile));
    // True when the owner was enabled before the dialog, so that an owner already disabled by its
    // program is not enabled afterwards.
    bool disabled = o && IsWindowEnabled(o->handle);
    if (disabled) EnableWindow(o->handle, FALSE);
    int r = dlg.exec();
    // The owner may have been destroyed while exec ran its event loop.
    if (disabled && IsWindow(o->handle)) EnableWindow(o->handle, TRUE);
    if (r != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return FALSE;
    chosen = ToAnsi(dlg.selectedFiles().front());
    QStringList f = dlg.nameFilters();
    // Back to counting from 1; a filter not found gives -1 + 1 = 0. Scripted answers leave this
    // field as it was.
    ofn->nFilterIndex = static_cast<DWORD>(f.indexOf(dlg.selectedNameFilter()) + 1);
  }
  if (chosen.empty()) return FALSE;
  if (ofn->lpstrDefExt && *ofn->lpstrDefExt) {
    // Only a dot after the last slash counts as an extension: "/a.b/report" with "txt" becomes
    // "/a.b/report.txt", while "report.doc" stays.
    size_t slash = chosen.find_last_of('/');
    size_t dot = chosen.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) chosen += std::string(".") + ofn->lpstrDefExt;
  }
  if (chosen.size() + 1 > ofn->nMaxFile) {
    // Windows puts the size needed into the first two bytes.
    g_commDlgError = FNERR_BUFFERTOOSMALL;
    if (ofn->nMaxFile >= 2) {
      WORD need = static_cast<WORD>(std::min<size_t>(chosen.size() + 1, 0xFFFF));
      std::memcpy(ofn->lpstrFile, &need, 2);
    }
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, chosen.c_str(), chosen.size() + 1);
  size_t slash = chosen.find_last_of('/');
  // Both offsets count from the start of the path: "/tmp/a.txt" gives 5 for the name and 7 for the
  // extension.
  ofn->nFileOffset = static_cast<WORD>(slash == std::string::npos ? 0 : slash + 1);
  size_t dot = chosen.find_last_of('.');
  ofn->nFileExtension = static_cast<WORD>(dot == std::string::npos || dot < ofn->nFileOffset ? 0 : dot + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    std::string title = chosen.substr(ofn->nFileOffset);
    // A long title is cut to fit with its terminator: "a.txt" in 4 bytes becomes "a.t".
    size_t n = std::min<size_t>(title.size(), ofn->nMaxFileTitle - 1);
    std::memcpy(ofn->lpstrFileTitle, title.data(), n);
    ofn->lpstrFileTitle[n] = '\0';
  }
  return TRUE;
}
}  // namespace

void ScriptFileDialog(const char* answer) { g_fileAnswers.push_back(answer ? answer : ""); }

}  // namespace pln::win

extern "C" {
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return pln::win::Run(ofn, false); }
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return pln::win::Run(ofn, true); }
DWORD CommDlgExtendedError() { return pln::win::g_commDlgError; }
}
