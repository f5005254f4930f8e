// Qt message boxes and the Qt clipboard behind platform/win32's back-end interfaces.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>
#include <map>

#include "owl/printer.h"
#include "owl/win/backends.h"
#include "win32/clipboard.h"
#include "win32/msgbox.h"
#include "win32/sound_text.h"
#include "wnd.h"

namespace pln::win {

namespace {

// The captions are ANSI bytes that Show passes through FromAnsi, and an ampersand marks the
// accelerator letter. An id outside the list yields an empty caption, so a new button set in Show
// needs its ids here too.
const char* Caption(int id, bool french) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return french ? "Annuler" : "Cancel";
    case IDABORT: return french ? "&Abandonner" : "&Abort";
    // The literal is split because a hex escape takes every hex digit that follows it: unsplit,
    // the e of "essayer" would join \xE9.
    case IDRETRY: return french ? "&R\xE9" "essayer" : "&Retry";
    case IDIGNORE: return french ? "&Ignorer" : "&Ignore";
    case IDYES: return french ? "&Oui" : "&Yes";
    case IDNO: return french ? "&Non" : "&No";
    default: return "";
  }
}

// A message box in the frame of the layer's dialogs: the caption and its close box only (desktops would add
// minimise and maximise boxes). The caption moves the box; the close box answers as Escape does.
class FramedBox : public QMessageBox {
 public:
  explicit FramedBox(QWidget* parent) : QMessageBox(parent), own_(DialogsOwnFrame()) {
    // Its accessible place and its buttons' are the X server's (accessible.cpp).
    setProperty("plnbox", true);
    InstallAccessibility();
    if (!own_) return;
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The margins keep the message and its buttons clear of the frame that paintEvent draws: with
    // a frame of 3 and a caption of 19 pixels, the contents start 22 pixels down.
    const int f = GetSystemMetrics(SM_CXDLGFRAME);
    setContentsMargins(f, f + GetSystemMetrics(SM_CYCAPTION), f, f);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QMessageBox::paintEvent(e);
    if (!own_) return;
    if (!placed_) {
      // Shown, so placed: the window manager may have put the box elsewhere than Qt asked.
      placed_ = true;
      TakeServersPlace(this);
    }
    QPainter p(this);
    PaintBoxFrame(p, size(), windowTitle(), isActiveWindow(), escapeButton() != nullptr, pressed_ && over_);
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::ActivationChange || e->type() == QEvent::WindowTitleChange) update();
    QMessageBox::changeEvent(e);
    // A box has no minimise box: iconified by the window manager all the same, it comes back.
    if (e->type() == QEvent::WindowStateChange && isMinimized())
      QMetaObject::invokeMethod(
          this,
          [this] {
            // Queued, this runs after the state change has been delivered, and by then the box may
            // already have been restored.
            if (!isMinimized()) return;
            setWindowState(windowState() & ~Qt::WindowMinimized);
            show();
            activateWindow();
          },
          Qt::QueuedConnection);
  }
  void showEvent(QShowEvent* e) override {
    QMessageBox::showEvent(e);
    UseBoxInterfaces(this);
    if (own_) TellWindowManager(this, kWmMove | kWmClose);
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Without a frame of its own the box treats each point as client area, so the press goes on to
    // Qt.
    const int hit = own_ ? BoxHitTest(size(), e->position().toPoint()) : HTCLIENT;
    if (e->button() == Qt::LeftButton && hit == HTCAPTION && windowHandle()) {
      windowHandle()->startSystemMove();
      return;
    }
    if (e->button() == Qt::LeftButton && hit == HTCLOSE && escapeButton()) {
      // The press only arms the close box. Moving off it clears over_ and redraws it, and
      // mouseReleaseEvent clicks the escape button only if the pointer is then over the box.
      pressed_ = over_ = true;
      update();
      return;
    }
    QMessageBox::mousePressEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (pressed_) {
      const bool over = BoxHitTest(size(), e->position().toPoint()) == HTCLOSE;
      if (over != over_) {
        over_ = over;
        update();
      }
    }
    QMessageBox::mouseMoveEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (pressed_) {
      pressed_ = false;
      update();
      if (BoxHitTest(size(), e->position().toPoint()) == HTCLOSE && escapeButton()) escapeButton()->click();
      return;
    }
    QMessageBox::mouseReleaseEvent(e);
  }

 private:
  const bool own_;
  bool pressed_ = false, over_ = false, placed_ = false;
};

class QtMessageBoxes : public MessageBoxBackend {
 public:
  INT Show(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language) override {
    EnsureQt();
    // Indexed by the MB_ type bits, from MB_OK as 0 to MB_RETRYCANCEL as 5. The ids stand in
    // button order, which the default-button number below counts; a type past the table gets the
    // single OK button.
    static const std::vector<int> sets[] = {{IDOK},           {IDOK, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
                                            {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO},   {IDRETRY, IDCANCEL}};
    UINT type = style & MB_TYPEMASK;
    const std::vector<int>& ids = sets[type < 6 ? type : 0];
    // The low ten bits are the primary language: 0x040C and 0x0C0C both reduce to 0x0C and get
    // French captions, while 0x0409 reduces to 9 and gets English ones.
    bool french = (language & 0x3FF) == 0x0C;
    Wnd* o = TopLevelOf(FromHandle(owner));
    FramedBox box(o && o->face ? o->face.data() : nullptr);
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
    // MB_DEFBUTTON2 is 0x100 and becomes index 1. An index past the set, such as the third button
    // of a Yes/No box, falls back to the first button in the loop.
    size_t def = ((style & MB_DEFMASK) >> 8);
    for (size_t i = 0; i < ids.size(); ++i) {
      QMessageBox::ButtonRole role = ids[i] == IDCANCEL || ids[i] == IDNO ? QMessageBox::RejectRole
                                                                          : QMessageBox::AcceptRole;
      QPushButton* b = box.addButton(FromAnsi(Caption(ids[i], french)), role);
      b->setObjectName(QString::number(ids[i]));
      answers[b] = ids[i];
      if (i == (def < ids.size() ? def : 0)) box.setDefaultButton(b);
      // FramedBox answers its close box by clicking this button, so it is set for Cancel or for a
      // button that stands alone.
      if (ids[i] == IDCANCEL || (ids.size() == 1)) box.setEscapeButton(b);
    }
    // The owner takes no input while the box shows, as Windows makes it.
    bool disabled = o && IsWindowEnabled(o->handle);
    // The same flag guards the enabling after exec, so an owner the program had already disabled
    // stays disabled.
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
    // Both stores are emptied, since Put splits the formats between this map and the Qt clipboard.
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
      // A null string means there is no text to give; an empty string that is not null still
      // counts as text.
      if (q.isNull()) return false;
      q.replace(QLatin1String("\n"), QLatin1String("\r\n"));
      bytes = ToAnsi(q);
      // CF_TEXT data ends in a zero byte: a, LF, b on the Qt side leaves here as a, CR, LF, b and
      // zero, five bytes.
      bytes.push_back('\0');
      return true;
    }
    auto it = others_.find(format);
    if (it == others_.end()) return false;
    bytes = it->second;
    return true;
  }
  // Fetches the whole value through Get, so the two cannot disagree about what is present.
  bool Has(UINT format) const override {
    std::string b;
    return Get(format, b);
  }

 private:
  // Formats other than CF_TEXT stay in this map and do not reach the Qt clipboard.
  std::map<UINT, std::string> others_;
};

}  // namespace

// Beeps on the display; sounds still play through the player of platform/win32.
class QtSounds : public SoundBackend {
 public:
  BOOL Play(const char* file, bool wait) override { return DefaultSounds().Play(file, wait); }
  BOOL Beep(UINT) override {
    // Without an application object there is no display to beep on; the call still reports
    // success.
    if (QApplication::instance()) QApplication::beep();
    return TRUE;
  }
};

// The installers are given plain pointers, so the objects are static and outlive this call. A
// second call installs the same objects again.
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
