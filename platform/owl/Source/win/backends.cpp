// Qt message boxes and the Qt clipboard behind platform/win32's back-end interfaces.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <map>

#include "owl/printer.h"
#include "owl/win/backends.h"
#include "win32/clipboard.h"
#include "win32/msgbox.h"
#include "win32/sound_text.h"
#include "wnd.h"

namespace pln::win {

namespace {

const char* Caption(int id, bool french) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return french ? "Annuler" : "Cancel";
    case IDABORT: return french ? "&Abandonner" : "&Abort";
    case IDRETRY: return french ? "&R\xE9" "essayer" : "&Retry";
    case IDIGNORE: return french ? "&Ignorer" : "&Ignore";
    case IDYES: return french ? "&Oui" : "&Yes";
    case IDNO: return french ? "&Non" : "&No";
    default: return "";
  }
}

class QtMessageBoxes : public MessageBoxBackend {
 public:
  INT Show(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language) override {
    EnsureQt();
    static const std::vector<int> sets[] = {{IDOK},           {IDOK, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
                                            {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO},   {IDRETRY, IDCANCEL}};
    UINT type = style & MB_TYPEMASK;
    const std::vector<int>& ids = sets[type < 6 ? type : 0];
    bool french = (language & 0x3FF) == 0x0C;
    Wnd* o = TopLevelOf(FromHandle(owner));
    QMessageBox box(o && o->face ? o->face.data() : nullptr);
    box.setWindowTitle(FromAnsi(caption ? caption : (french ? "Erreur" : "Error")));
    box.setText(FromAnsi(text ? text : ""));
    switch (style & MB_ICONMASK) {
      case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
      case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
      case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
      case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
      default: break;
    }
    std::map<QAbstractButton*, int> answers;
    size_t def = ((style & MB_DEFMASK) >> 8);
    for (size_t i = 0; i < ids.size(); ++i) {
      QMessageBox::ButtonRole role = ids[i] == IDCANCEL || ids[i] == IDNO ? QMessageBox::RejectRole
                                                                          : QMessageBox::AcceptRole;
      QPushButton* b = box.addButton(FromAnsi(Caption(ids[i], french)), role);
      b->setObjectName(QString::number(ids[i]));
      answers[b] = ids[i];
      if (i == (def < ids.size() ? def : 0)) box.setDefaultButton(b);
      if (ids[i] == IDCANCEL || (ids.size() == 1)) box.setEscapeButton(b);
    }
    // The owner takes no input while the box shows, as Windows makes it.
    bool disabled = o && IsWindowEnabled(o->handle);
    if (disabled) EnableWindow(o->handle, FALSE);
    box.exec();
    if (disabled && IsWindow(o->handle)) EnableWindow(o->handle, TRUE);
    auto it = answers.find(box.clickedButton());
    return it != answers.end() ? it->second : (ids.size() == 1 ? IDOK : IDCANCEL);
  }
};

class QtClipboard : public ClipboardBackend {
 public:
  void Clear() override {
    others_.clear();
    EnsureQt();
    QApplication::clipboard()->clear();
  }
  void Put(UINT format, const std::string& bytes) override {
    if (format == CF_TEXT) {
      EnsureQt();
      std::string t(bytes.c_str());  // up to the terminating zero
      QString q = FromAnsi(t);
      q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      QApplication::clipboard()->setText(q);
      return;
    }
    others_[format] = bytes;
  }
  bool Get(UINT format, std::string& bytes) const override {
    if (format == CF_TEXT) {
      EnsureQt();
      QString q = QApplication::clipboard()->text();
      if (q.isNull()) return false;
      q.replace(QLatin1String("\n"), QLatin1String("\r\n"));
      bytes = ToAnsi(q);
      bytes.push_back('\0');
      return true;
    }
    auto it = others_.find(format);
    if (it == others_.end()) return false;
    bytes = it->second;
    return true;
  }
  bool Has(UINT format) const override {
    std::string b;
    return Get(format, b);
  }

 private:
  std::map<UINT, std::string> others_;
};

}  // namespace

// Beeps on the display; sounds still play through the player of platform/win32.
class QtSounds : public SoundBackend {
 public:
  BOOL Play(const char* file, bool wait) override { return DefaultSounds().Play(file, wait); }
  BOOL Beep(UINT) override {
    if (QApplication::instance()) QApplication::beep();
    return TRUE;
  }
};

void InstallQtBackends() {
  static QtMessageBoxes boxes;
  static QtClipboard clipboard;
  static QtSounds sounds;
  InstallMessageBoxes(&boxes);
  InstallClipboard(&clipboard);
  InstallSounds(&sounds);
  pln::print::InstallQtPrinting();
}

}  // namespace pln::win
