// The built-in control classes over Qt widgets: BUTTON, EDIT, STATIC, LISTBOX, COMBOBOX, SCROLLBAR, the tree
// and list views and the MDI client. Each procedure keeps Win32's messages, answers and notifications; input it
// does not take itself goes to its face as the Qt event it came from.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "owl/win/winuser.h"
#include "owl/win/wingdi.h"
#include "wnd.h"

namespace pln::win {

// Hook that makes an HDC drawing through a painter. While it is unset, OwnerDraw sends WM_DRAWITEM
// with a null hDC.
HDC (*g_faceDC)(QPainter*) = nullptr;
// While set, a bitmap given to a static control with STM_SETIMAGE becomes the control's own, and
// its StaticState deletes it.
bool g_ownPicture = false;
// Counterpart of g_faceDC: OwnerDraw calls it once the parent has handled WM_DRAWITEM, so the HDC
// is valid only during that message.
void (*g_releaseFaceDC)(HDC) = nullptr;

namespace {

// A count and not a flag, because quiet scopes nest. It is shared by all the controls, so a combo
// box that sets its own text also sees it raised when its edit part reports the change.
int g_quiet = 0;  // programmatic change under way: no notification
// Scope guard, so that the early returns of the message cases lower the count again.
struct Quiet {
  Quiet() { ++g_quiet; }
  ~Quiet() { --g_quiet; }
};
// Set only around the CreateWindowExA call in ComboBoxProc. Left set, it would make the next
// single-line edit take over that combo box's line edit.
QWidget* g_adoptFace = nullptr;  // the face a child window takes instead of making one (the combo's edit)

// Where the control procedures send what they do not answer. Mouse and key messages are replayed
// to the Qt face, which does the pressing, scrolling and selecting; the rest gets Win32's default
// processing. WM_CHAR is not among the replayed messages, so a control that wants it on its face
// must call ReplayInput itself.
LRESULT DefControl(Wnd* w, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) || message == WM_KEYDOWN || message == WM_KEYUP ||
      message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) {
    // The focus moves before the press is replayed, so the owner hears of the focus change before
    // anything the click causes. Faces that refuse focus, such as group boxes, leave it where it
    // is.
    if (message == WM_LBUTTONDOWN && GetFocus() != w->handle && w->face &&
        w->face->focusPolicy() != Qt::NoFocus)
      SetFocus(w->handle);
    ReplayInput(w, message, wParam, lParam);
    return 0;
  }
  return DefWindowProcA(w->handle, message, wParam, lParam);
}

QString Display(const std::string& text) { return FromAnsi(text); }

std::string TextOf(const char* p) { return p ? std::string(p) : std::string(); }

int StrCaseCmp(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()); }

// Compares without case: "Apple" has the prefix "ap". The length test comes first, so a text
// shorter than the prefix is refused.
bool HasPrefix(const std::string& text, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  std::string head = text.substr(0, n);
  return lstrcmpiA(head.c_str(), prefix) == 0;
}

// Asks the parent to paint an item or control with WM_DRAWITEM, on an HDC made from the face's own
// painter. QRect's right and bottom are the last pixels inside, while a RECT's lie one past them,
// hence the added 1: a 10-pixel-wide rectangle at 0 has right() 9 and goes out as 0 to 10.
void OwnerDraw(Wnd* w, QPainter* p, UINT ctlType, UINT itemID, UINT action, UINT state, QRect r, ULONG_PTR data) {
  if (!w->parent) return;
  DRAWITEMSTRUCT dis{ctlType, static_cast<UINT>(w->id), itemID, action, state, w->handle, nullptr,
                     {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, data};
  dis.hDC = g_faceDC ? g_faceDC(p) : nullptr;
  Send(w->parent, WM_DRAWITEM, w->id, reinterpret_cast<LPARAM>(&dis));
  if (dis.hDC && g_releaseFaceDC) g_releaseFaceDC(dis.hDC);
}

// ---- BUTTON ----

struct ButtonState : ControlState {
  // The state BM_GETCHECK answers from. BM_SETCHECK writes it first and then mirrors it to the Qt
  // face, so change it through that message and not on the widget.
  int check = BST_UNCHECKED;
};

// The type is a number held in the masked bits and not a set of flags, so it is compared with ==
// and not tested bit by bit.
DWORD ButtonType(const Wnd* w) { return w->style & BS_TYPEMASK; }

void AutoRadioClick(Wnd* w);

class OwnerButton : public QPushButton {
 public:
  // Keeps the handle and not the Wnd pointer. The face looks the window up at each paint and falls
  // back to Qt's own painting when the window is gone.
  OwnerButton(Wnd* w, QWidget* parent) : QPushButton(parent), wnd_(w->handle) {}

 protected:
  void paintEvent(QPaintEvent* e) override {
    Wnd* w = FromHandle(wnd_);
    if (!w) return QPushButton::paintEvent(e);
    QPainter p(this);
    UINT state = (isDown() ? ODS_SELECTED : 0u) | (hasFocus() ? ODS_FOCUS : 0u) | (isEnabled() ? 0u : ODS_DISABLED);
    OwnerDraw(w, &p, ODT_BUTTON, 0, ODA_DRAWENTIRE, state, rect(), 0);
  }

 private:
  HWND wnd_;
};

// Check boxes and radio buttons change their state as Win32 does: the automatic kinds by themselves, the
// others only when told (BM_SETCHECK).
class CheckFace : public QCheckBox {
 public:
  CheckFace(HWND h, QWidget* parent) : QCheckBox(parent), wnd_(h) {}

 protected:
  // Qt calls this on a click, before it emits clicked, so an automatic box already has its new
  // state when the owner gets BN_CLICKED. For the other kinds nothing happens here, and the owner
  // sets the state in its handler.
  void nextCheckState() override {
    Wnd* w = FromHandle(wnd_);
    if (!w) return;
    DWORD t = ButtonType(w);
    if (t == BS_AUTOCHECKBOX)
      SendMessageA(wnd_, BM_SETCHECK, checkState() == Qt::Checked ? BST_UNCHECKED : BST_CHECKED, 0);
    else if (t == BS_AUTO3STATE) {
      // The three states go round in the order unchecked, checked, indeterminate and unchecked
      // again. The current one is read with BM_GETCHECK, the control's own record.
      int c = static_cast<int>(SendMessageA(wnd_, BM_GETCHECK, 0, 0));
      SendMessageA(wnd_, BM_SETCHECK, c == BST_UNCHECKED ? BST_CHECKED : c == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED, 0);
    }
  }

 private:
  HWND wnd_;
};

class RadioFace : public QRadioButton {
 public:
  // Qt's auto-exclusion would clear sibling buttons behind the control's back, leaving
  // ButtonState::check stale. It is switched off, and AutoRadioClick does the clearing by message.
  RadioFace(HWND h, QWidget* parent) : QRadioButton(parent), wnd_(h) { setAutoExclusive(false); }

 protected:
  // A plain BS_RADIOBUTTON keeps its state on a click; its owner gets BN_CLICKED and decides.
  void nextCheckState() override {
    Wnd* w = FromHandle(wnd_);
    if (w && ButtonType(w) == BS_AUTORADIOBUTTON) AutoRadioClick(w);
  }

 private:
  HWND wnd_;
};

// A group box is not a QAbstractButton, so its text goes in as the title.
void SetButtonText(Wnd* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w->face.data())) b->setText(Display(w->text));
  else if (auto* g = qobject_cast<QGroupBox*>(w->face.data())) g->setTitle(Display(w->text));
}

void AutoRadioClick(Wnd* w) {
  // The automatic radio button checks itself and clears the other automatic radio buttons of its group.
  SendMessageA(w->handle, BM_SETCHECK, BST_CHECKED, 0);
  if (!w->parent) return;
  HWND dlg = w->parent->handle;
  HWND first = w->handle;
  // GetNextDlgGroupItem goes round the group, so the walk ends on coming back to the button it
  // started from. Other controls in the group, and radio buttons that are not automatic, are
  // passed over.
  for (HWND h = GetNextDlgGroupItem(dlg, w->handle, FALSE); h && h != first; h = GetNextDlgGroupItem(dlg, h, FALSE)) {
    Wnd* o = FromHandle(h);
    if (o && o->cls && o->cls->kind == kButton && ButtonType(o) == BS_AUTORADIOBUTTON)
      SendMessageA(h, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Chooses the Qt widget for the button type, gives it the window's text and turns its clicked
// signal into BN_CLICKED. Mouse, keyboard and BM_CLICK all end in that one signal, so the owner is
// told in the same way for each.
QWidget* MakeButton(Wnd* w, QWidget* parent) {
  DWORD t = ButtonType(w);
  QWidget* face = nullptr;
  switch (t) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
      auto* c = new CheckFace(w->handle, parent);
      c->setTristate(t == BS_3STATE || t == BS_AUTO3STATE);
      face = c;
      break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: face = new RadioFace(w->handle, parent); break;
    case BS_GROUPBOX: {
      auto* g = new QGroupBox(parent);
      // The controls a group box surrounds are its siblings and not its children, so it must let
      // the mouse through to them.
      g->setAttribute(Qt::WA_TransparentForMouseEvents);
      g->setFocusPolicy(Qt::NoFocus);
      face = g;
      break;
    }
    case BS_OWNERDRAW: face = new OwnerButton(w, parent); break;
    default: {
      auto* b = new QPushButton(parent);
      // Qt makes push buttons inside a dialog default by themselves as the focus moves. Here the
      // default button is chosen by the style and by BM_SETSTYLE.
      b->setAutoDefault(false);
      b->setDefault(t == BS_DEFPUSHBUTTON);
      face = b;
      break;
    }
  }
  w->ctl = std::make_unique<ButtonState>();
  if (auto* b = qobject_cast<QAbstractButton*>(face)) {
    b->setText(Display(w->text));
    // The handler holds the handle and looks the window up at each click, so a click that arrives
    // after the window has gone finds nothing.
    HWND h = w->handle;
    QObject::connect(b, &QAbstractButton::clicked, b, [h]() {
      Wnd* w = FromHandle(h);
      if (w) Notify(w, BN_CLICKED);
    });
  } else if (auto* g = qobject_cast<QGroupBox*>(face)) {
    g->setTitle(Display(w->text));
  }
  return face;
}

}  // namespace

// Answers the BM_ messages from the style and ButtonState, and passes presses and keys on to the
// face. The route back is face, nextCheckState, BM_SETCHECK, then clicked and BN_CLICKED.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Wnd* w = FromHandle(hwnd);
  if (!w || w->dead) return 0;
  auto* st = static_cast<ButtonState*>(w->ctl.get());
  QWidget* face = w->face;
  DWORD t = ButtonType(w);
  switch (message) {
    case WM_SETTEXT:
      DefWindowProcA(hwnd, message, wParam, lParam);
      SetButtonText(w);
      return TRUE;
    case BM_GETCHECK: return st ? st->check : 0;
    case BM_SETCHECK: {
      if (!st) return 0;
      int c = static_cast<int>(wParam);
      // Two-state buttons reduce any non-zero value to checked, so BST_INDETERMINATE on a plain
      // check box shows a tick. Only the three-state types keep the value as given.
      if (t == BS_CHECKBOX || t == BS_AUTOCHECKBOX) c = c ? BST_CHECKED : BST_UNCHECKED;
      if (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON) {
        c = c ? BST_CHECKED : BST_UNCHECKED;
        // A checked radio button is a tab stop; the others of an automatic group are not.
        if (t == BS_AUTORADIOBUTTON) w->style = c ? (w->style | WS_TABSTOP) : (w->style & ~WS_TABSTOP);
      }
      if (t != BS_CHECKBOX && t != BS_AUTOCHECKBOX && t != BS_3STATE && t != BS_AUTO3STATE && t != BS_RADIOBUTTON &&
          t != BS_AUTORADIOBUTTON)
        return 0;
      // The record is written before the face, and the face's signals are blocked, so setting a
      // state by message does not come back as a change made by the user.
      st->check = c;
      if (auto* cb = qobject_cast<QCheckBox*>(face)) {
        QSignalBlocker b(cb);
        cb->setCheckState(c == BST_CHECKED ? Qt::Checked : c == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked);
      } else if (auto* rb = qobject_cast<QRadioButton*>(face)) {
        QSignalBlocker b(rb);
        rb->setChecked(c == BST_CHECKED);
      }
      return 0;
    }
    case BM_GETSTATE: {
      // One number carries the check state in its low bits, with BST_PUSHED and BST_FOCUS added on
      // top. The pressed look is read from the face, which is the one place it is kept.
      int s = st ? st->check : 0;
      if (auto* b = qobject_cast<QAbstractButton*>(face)) {
        if (b->isDown()) s |= BST_PUSHED;
      }
      if (GetFocus() == hwnd) s |= BST_FOCUS;
      return s;
    }
    case BM_SETSTATE:
      if (auto* b = qobject_cast<QAbstractButton*>(face)) b->setDown(wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      DWORD ns = static_cast<DWORD>(wParam) & 0xFFFF;
      // The message replaces the low word, where the BS_ bits are; the high word holds the WS_
      // bits such as WS_VISIBLE and WS_TABSTOP and must survive. The face is not made anew, so a
      // change of type alters the answers here but not the widget.
      w->style = (w->style & 0xFFFF0000u) | ns;
      if (auto* pb = qobject_cast<QPushButton*>(face)) pb->setDefault((ns & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
      if (face && lParam) face->update();
      return 0;
    }
    case BM_CLICK:
      if (!IsWindowEnabled(hwnd)) return 0;
      // click() takes the same path as a real press, so an automatic button changes its state and
      // the owner gets BN_CLICKED.
      if (auto* b = qobject_cast<QAbstractButton*>(face)) b->click();
      return 0;
    case WM_GETDLGCODE:
      // The codes let dialog code tell a default push button from an ordinary one and find the
      // radio buttons; a group box answers as a static, since it takes no input.
      switch (t) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW:
        case BS_USERBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
      }
    case WM_SETFOCUS:
      if (w->style & BS_NOTIFY) Notify(w, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (w->style & BS_NOTIFY) Notify(w, BN_KILLFOCUS);
      // A button that loses the focus while held down must not stay drawn as pressed.
      if (auto* b = qobject_cast<QAbstractButton*>(face)) b->setDown(false);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON || t == BS_OWNERDRAW || (w->style & BS_NOTIFY)) {
        Notify(w, BN_DOUBLECLICKED);
        return 0;
      }
      // Other buttons take the second press of a double-click as an ordinary press, so two quick
      // clicks press the button twice.
      return DefControl(w, WM_LBUTTONDOWN, wParam, lParam);
    // Characters end here; the keys that press a button reach the face as WM_KEYDOWN and WM_KEYUP.
    case WM_CHAR: return 0;
    default: return DefControl(w, message, wParam, lParam);
  }
}

// ---- EDIT ----

namespace {

struct EditState : ControlState {
  bool modified = false;
  // The most characters InsertText lets in. EM_LIMITTEXT replaces it.
  int limit = 30000;
  // A count, because these changes nest: WM_CHAR with Ctrl+V raises it, and the WM_PASTE it sends
  // raises it again. EditChanged sets the modify flag while it is above zero.
  int userEdit = 0;  // a change the user makes (keys, paste): sets the modify flag
  int left = 0, right = 0;
  char password = 0;
};

// LineOf and MultiOf tell the two sorts of edit apart by their face. At most one of them is
// non-null, and the code below branches on that instead of on ES_MULTILINE.
QLineEdit* LineOf(Wnd* w) { return qobject_cast<QLineEdit*>(w->face.data()); }
QPlainTextEdit* MultiOf(Wnd* w) { return qobject_cast<QPlainTextEdit*>(w->face.data()); }

// Windows text uses CR LF between lines; the face keeps LF.
QString FaceText(const std::string& s) {
  QString q = FromAnsi(s);
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return q;
}
// The face holds the current text, since typing changes it there. w->text is a copy that
// WM_SETTEXT and WM_GETTEXT refresh, and it serves here only when there is no face.
std::string EditText(Wnd* w) {
  if (auto* l = LineOf(w)) return ToAnsi(l->text());
  if (auto* m = MultiOf(w)) {
    QString q = m->toPlainText();
    q.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return ToAnsi(q);
  }
  return w->text;
}

// Receives each text change from the face, typed or programmatic. EN_UPDATE goes first, and its
// handler may destroy the control, so the window is checked again before EN_CHANGE.
void EditChanged(HWND h, bool multi) {
  Wnd* w = FromHandle(h);
  if (!w) return;
  auto* st = static_cast<EditState*>(w->ctl.get());
  if (st->userEdit) st->modified = true;
  if (g_quiet && multi) return;  // WM_SETTEXT on a multi-line edit does not notify
  Notify(w, EN_UPDATE);
  if (!w->dead) Notify(w, EN_CHANGE);
}

// Makes one of three faces: a multi-line editor, the line edit lent by a combo box, or a line edit
// of its own. The text goes in before textChanged is connected, because EditChanged reads w->ctl,
// which is not set until the end, and because the first text is not a change to report.
QWidget* MakeEdit(Wnd* w, QWidget* parent) {
  auto st = std::make_unique<EditState>();
  QWidget* face;
  HWND h = w->handle;
  if (w->style & ES_MULTILINE) {
    auto* m = new QPlainTextEdit(parent);
    m->setPlainText(FaceText(w->text));
    m->setReadOnly(w->style & ES_READONLY);
    // Lines run on when the style scrolls sideways by either flag; otherwise they wrap at the
    // width of the control.
    m->setLineWrapMode((w->style & ES_AUTOHSCROLL) || (w->style & WS_HSCROLL) ? QPlainTextEdit::NoWrap
                                                                               : QPlainTextEdit::WidgetWidth);
    // Tab leaves the editor; a tab character gets in only through WM_CHAR, which inserts it.
    m->setTabChangesFocus(true);
    m->setVerticalScrollBarPolicy((w->style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m->setHorizontalScrollBarPolicy((w->style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (!(w->style & WS_BORDER) && !(w->exStyle & WS_EX_CLIENTEDGE)) m->setFrameShape(QFrame::NoFrame);
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [h]() { EditChanged(h, true); });
    face = m;
  } else if (g_adoptFace) {
    auto* l = qobject_cast<QLineEdit*>(g_adoptFace);
    // The line edit belongs to the combo box, which has already set it up, so this path sets
    // neither its text nor its frame. Marking the window as adopted records that the face was not
    // made for it.
    face = l;
    w->adopted = true;
    if (l) QObject::connect(l, &QLineEdit::textChanged, l, [h]() { EditChanged(h, false); });
  } else {
    auto* l = new QLineEdit(parent);
    l->setText(FromAnsi(w->text));
    l->setReadOnly(w->style & ES_READONLY);
    l->setFrame((w->style & WS_BORDER) || (w->exStyle & WS_EX_CLIENTEDGE));
    if (w->style & ES_PASSWORD) {
      l->setEchoMode(QLineEdit::Password);
      st->password = '*';
    }
    l->setAlignment((w->style & ES_RIGHT) ? Qt::AlignRight : (w->style & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft);
    l->setMaxLength(st->limit);
    // Qt would otherwise open its own editing menu on a right click.
    l->setContextMenuPolicy(Qt::NoContextMenu);
    QObject::connect(l, &QLineEdit::textChanged, l, [h]() { EditChanged(h, false); });
    face = l;
  }
  w->ctl = std::move(st);
  return face;
}

// Replaces the selection with text, within the limit. The selected characters are about to go, so
// they count as room: with a limit of 10, ten characters and three of them selected, three fit and
// a longer insertion is cut to its first three. With no room left the owner gets EN_MAXTEXT and
// nothing changes.
void InsertText(Wnd* w, const QString& text) {
  auto* st = static_cast<EditState*>(w->ctl.get());
  if (auto* l = LineOf(w)) {
    int room = st->limit - (l->text().size() - l->selectedText().size());
    if (room <= 0 && !text.isEmpty()) {
      Notify(w, EN_MAXTEXT);
      return;
    }
    l->insert(text.left(room));
  } else if (auto* m = MultiOf(w)) {
    QString all = m->toPlainText();
    int room = st->limit - (static_cast<int>(all.size()) - static_cast<int>(m->textCursor().selectedText().size()));
    if (room <= 0 && !text.isEmpty()) {
      Notify(w, EN_MAXTEXT);
      return;
    }
    m->insertPlainText(text.left(room));
  }
}

// Gives the selection in Win32 positions, with both ends at the caret when nothing is selected.
void GetSel(Wnd* w, int& start, int& end) {
  if (auto* l = LineOf(w)) {
    if (l->hasSelectedText()) {
      start = l->selectionStart();
      end = l->selectionEnd();
    } else {
      start = end = l->cursorPosition();
    }
  } else if (auto* m = MultiOf(w)) {
    QTextCursor c = m->textCursor();
    start = c.selectionStart();
    end = c.selectionEnd();
    // Positions count CR LF as two characters.
    QString t = m->toPlainText();
    // Each LF before the position adds one for its missing CR. In "ab", LF, "cd" the face's
    // position 4, after the c, has one LF before it and becomes 5.
    start += static_cast<int>(t.left(start).count(QLatin1Char('\n')));
    end += static_cast<int>(t.left(end).count(QLatin1Char('\n')));
  } else {
    start = end = 0;
  }
}

// Takes Win32 positions. A negative start removes the selection, and a negative end means the end
// of the text, so 0 and -1 select everything.
void SetSel(Wnd* w, int start, int end) {
  if (auto* l = LineOf(w)) {
    int n = static_cast<int>(l->text().size());
    if (start < 0) {
      l->deselect();
      return;
    }
    if (end < 0 || end > n) end = n;
    if (start > n) start = n;
    if (start == end) {
      l->setCursorPosition(start);
    } else if (start < end) {
      l->setSelection(start, end - start);
    } else {
      // The length is negative here, which makes Qt select leftwards from start and leave the
      // caret at the lower end.
      l->setSelection(start, end - start);
    }
  } else if (auto* m = MultiOf(w)) {
    QString t = m->toPlainText();
    // The inverse of the count in GetSel. For "ab", LF, "cd" and position 5 the running total goes
    // 1, 2, 4, 5, so four characters are passed and the face's position is 4. A position past the
    // end stops at the end.
    auto toFace = [&t](int pos) {
      // CR LF counted as two: step through the text.
      int face = 0, win = 0;
      while (face < t.size() && win < pos) {
        win += t[face] == QLatin1Char('\n') ? 2 : 1;
        ++face;
      }
      return face;
    };
    QTextCursor c = m->textCursor();
    if (start < 0) {
      c.clearSelection();
    } else {
      int n = static_cast<int>(t.size());
      int s = toFace(start), e = end < 0 ? n : toFace(end);
      // The first call sets the anchor and the second moves the caret, so a start after the end
      // selects backwards.
      c.setPosition(s);
      c.setPosition(e, QTextCursor::KeepAnchor);
    }
    m->setTextCursor(c);
  }
}

}  // namespace

// Keeps the Win32 view of an edit, with its limits, modify flag, CR LF positions and
// notifications, over a face that stores LF text. Each change, whichever message makes it, comes
// back through textChanged to EditChanged, so no case here sends EN_CHANGE itself.
LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Wnd* w = FromHandle(hwnd);
  if (!w || w->dead) return 0;
  auto* st = static_cast<EditState*>(w->ctl.get());
  // Without an EditState, as before MakeEdit has finished, there is nothing to answer from, and
  // the message gets default processing.
  if (!st) return DefWindowProcA(hwnd, message, wParam, lParam);
  QLineEdit* line = LineOf(w);
  QPlainTextEdit* multi = MultiOf(w);
  switch (message) {
    case WM_SETTEXT: {
      std::string t = TextOf(reinterpret_cast<const char*>(lParam));
      w->text = t;
      // EditChanged heeds this for a multi-line edit only. A single-line one still sends EN_UPDATE
      // and EN_CHANGE, and a combo box drops them when they come from its edit part.
      Quiet q;
      if (line) {
        QString s = FromAnsi(t).left(std::max(st->limit, static_cast<int>(t.size())));
        line->setText(s);
      } else if (multi) {
        multi->setPlainText(FaceText(t));
      }
      // Cleared after the face has its text, so a change signal raised meanwhile cannot leave the
      // flag set.
      st->modified = false;
      return TRUE;
    }
    case WM_GETTEXT: {
      // The face's text is copied into w->text first, because the default processing answers from
      // the window's text.
      w->text = EditText(w);
      return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(EditText(w).size());
    case WM_CHAR: {
      // A read-only edit still lets Ctrl+C through, which arrives as character 3; any other
      // character is dropped.
      if (w->style & ES_READONLY) {
        if (wParam == 3) SendMessageA(hwnd, WM_COPY, 0, 0);
        return 0;
      }
      unsigned char c = static_cast<unsigned char>(wParam);
      ++st->userEdit;
      // Control characters: 1, 3, 22, 24 and 26 are Ctrl+A, C, V, X and Z, and 8, 9 and 13 are
      // Backspace, Tab and Return. WM_KEYDOWN drops those keys, so each of them acts once, here.
      switch (c) {
        case 8:
          if (line) line->backspace();
          else if (multi) multi->textCursor().deletePreviousChar();
          break;
        case 1: SetSel(w, 0, -1); break;
        case 3: SendMessageA(hwnd, WM_COPY, 0, 0); break;
        case 22: SendMessageA(hwnd, WM_PASTE, 0, 0); break;
        case 24: SendMessageA(hwnd, WM_CUT, 0, 0); break;
        case 26: SendMessageA(hwnd, WM_UNDO, 0, 0); break;
        case 13:
        case 10:
          // A single-line edit has no use for Return or Tab, so they are ignored there.
          if (multi) InsertText(w, QStringLiteral("\n"));
          break;
        case 9:
          if (multi) InsertText(w, QStringLiteral("\t"));
          break;
        case 27: break;
        default: {
          if (c < 32) break;
          // Refused with a beep instead of a notification. The test applies to typed characters
          // only, so pasted text is not checked for digits.
          if ((w->style & ES_NUMBER) && (c < '0' || c > '9')) {
            MessageBeep(0);
            break;
          }
          char a = static_cast<char>(c);
          if (w->style & ES_UPPERCASE) CharUpperBuffA(&a, 1);
          if (w->style & ES_LOWERCASE) CharLowerBuffA(&a, 1);
          // One message carries one ANSI byte, which is turned into Unicode after any change of
          // case.
          InsertText(w, FromAnsi(&a, 1));
          break;
        }
      }
      // The insertion notifies the owner, who may have destroyed the control; its state is then
      // left alone.
      if (!w->dead) --st->userEdit;
      return 0;
    }
    case WM_KEYDOWN: {
      // Keys that make characters arrive as WM_CHAR; the others move the caret and select on the face.
      int vk = static_cast<int>(wParam);
      // These keys, and Ctrl with a letter, also produce a WM_CHAR that does the work. Replaying
      // them to the face as well would act on them twice.
      if (vk == VK_BACK || vk == VK_RETURN || vk == VK_TAB || vk == VK_ESCAPE) return 0;
      bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
      if (ctrl && vk >= 'A' && vk <= 'Z') return 0;
      if (vk == VK_DELETE && (w->style & ES_READONLY)) return 0;
      // Delete and similar keys change the text on the face itself, so the count must be up while
      // the key is replayed for the modify flag to be set.
      ++st->userEdit;
      DefControl(w, message, wParam, lParam);
      if (!w->dead) --st->userEdit;
      return 0;
    }
    case WM_KEYUP: return DefControl(w, message, wParam, lParam);
    case WM_CUT:
      if (w->style & ES_READONLY) return 0;
      ++st->userEdit;
      if (line) line->cut();
      else if (multi) multi->cut();
      --st->userEdit;
      return 0;
    case WM_COPY:
      // The text of a password edit does not go to the clipboard.
      if (line && line->echoMode() == QLineEdit::Password) return 0;
      if (line) line->copy();
      else if (multi) multi->copy();
      return 0;
    case WM_PASTE:
      if (w->style & ES_READONLY) return 0;
      ++st->userEdit;
      InsertText(w, QApplication::clipboard()->text().split(QLatin1Char('\n')).value(0).remove(QLatin1Char('\r')));
      --st->userEdit;
      return 0;
    case WM_CLEAR:
      if (line) line->del();
      else if (multi) multi->textCursor().removeSelectedText();
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      if (line) line->undo();
      else if (multi) multi->undo();
      return TRUE;
    case EM_CANUNDO: return line ? line->isUndoAvailable() : multi ? multi->document()->isUndoAvailable() : 0;
    case EM_EMPTYUNDOBUFFER:
      if (multi) multi->document()->clearUndoRedoStacks();
      return 0;
    case EM_GETSEL: {
      int s, e;
      GetSel(w, s, e);
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(s);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(e);
      // The result packs both positions into 16 bits each, so larger ones are held at 65535. The
      // two pointers, when given, receive the full values.
      return MAKELRESULT(std::min(s, 0xFFFF), std::min(e, 0xFFFF));
    }
    case EM_SETSEL: SetSel(w, static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case EM_REPLACESEL: {
      ++st->userEdit;
      // The text goes through the same room check as typing. It counts as a user's edit, so the
      // modify flag is set.
      std::string t = TextOf(reinterpret_cast<const char*>(lParam));
      InsertText(w, multi ? FaceText(t) : FromAnsi(t));
      if (!w->dead) --st->userEdit;
      return 0;
    }
    case EM_GETMODIFY: return st->modified ? TRUE : FALSE;
    case EM_SETMODIFY: st->modified = wParam != 0; return 0;
    case EM_LIMITTEXT: {
      int n = static_cast<int>(wParam);
      // Zero asks for the largest limit. QLineEdit is held to 32767 characters, while
      // EM_GETLIMITTEXT still reports the number stored here.
      st->limit = n <= 0 ? 0x7FFFFFFE : n;
      if (line) line->setMaxLength(std::min(st->limit, 32767));
      return 0;
    }
    case EM_GETLIMITTEXT: return st->limit;
    case EM_SETREADONLY:
      // The style bit and the face must change together: the WM_CHAR, WM_PASTE and WM_CUT cases
      // test the bit, while Qt's own editing tests the widget.
      w->style = wParam ? (w->style | ES_READONLY) : (w->style & ~ES_READONLY);
      if (line) line->setReadOnly(wParam != 0);
      if (multi) multi->setReadOnly(wParam != 0);
      return TRUE;
    case EM_SETPASSWORDCHAR:
      st->password = static_cast<char>(wParam);
      if (line) line->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
      return 0;
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(st->password);
    case EM_SETMARGINS:
      // Each margin changes only if its flag is set. EC_USEFONTINFO asks for a margin chosen by
      // the control, which is 2 pixels here.
      if (wParam & EC_LEFTMARGIN) st->left = LOWORD(lParam) == EC_USEFONTINFO ? 2 : LOWORD(lParam);
      if (wParam & EC_RIGHTMARGIN) st->right = HIWORD(lParam) == EC_USEFONTINFO ? 2 : HIWORD(lParam);
      if (line) line->setTextMargins(st->left, 0, st->right, 0);
      // A text document has one margin for all its sides, so the wider of the two is used.
      if (multi) multi->document()->setDocumentMargin(std::max(st->left, st->right));
      return 0;
    case EM_GETMARGINS: return MAKELRESULT(st->left, st->right);
    case EM_GETLINECOUNT: return multi ? multi->document()->blockCount() : 1;
    case EM_LINEINDEX: {
      if (!multi) return 0;
      int lineNo = static_cast<int>(wParam);
      // A line of -1 means the line the caret is on.
      if (lineNo < 0) lineNo = multi->textCursor().blockNumber();
      QTextBlock b = multi->document()->findBlockByNumber(lineNo);
      if (!b.isValid()) return -1;
      return b.position() + lineNo;  // each earlier line ends in CR LF
    }
    case EM_LINEFROMCHAR: {
      if (!multi) return 0;
      int pos = static_cast<int>(wParam);
      if (pos < 0) return multi->textCursor().blockNumber();
      QString t = multi->toPlainText();
      int lineNo = 0, win = 0;
      for (int i = 0; i < t.size() && win < pos; ++i) {
        if (t[i] == QLatin1Char('\n')) {
          ++lineNo;
          win += 2;
        } else {
          ++win;
        }
      }
      return lineNo;
    }
    case EM_LINELENGTH: {
      if (line) return line->text().size();
      if (!multi) return 0;
      int idx = static_cast<int>(wParam);
      // wParam is a character position and not a line number, so the line is looked up first; the
      // length leaves out the line end.
      int lineNo = static_cast<int>(SendMessageA(hwnd, EM_LINEFROMCHAR, idx, 0));
      QTextBlock b = multi->document()->findBlockByNumber(lineNo);
      return b.isValid() ? b.text().size() : 0;
    }
    case EM_GETLINE: {
      char* buf = reinterpret_cast<char*>(lParam);
      if (!buf) return 0;
      // On entry the first two bytes of the buffer hold its size. They are read before the text is
      // copied over them, and memcpy avoids relying on the buffer's alignment.
      WORD room = 0;
      std::memcpy(&room, buf, sizeof room);
      std::string t;
      if (line) t = ToAnsi(line->text());
      else if (multi) {
        QTextBlock b = multi->document()->findBlockByNumber(static_cast<int>(wParam));
        if (!b.isValid()) return 0;
        t = ToAnsi(b.text());
      }
      size_t n = std::min<size_t>(t.size(), room);
      std::memcpy(buf, t.data(), n);  // not terminated, as Win32
      return static_cast<LRESULT>(n);
    }
    case EM_SCROLLCARET:
      if (multi) multi->ensureCursorVisible();
      return TRUE;
    case EM_GETRECT: {
      RECT* r = reinterpret_cast<RECT*>(lParam);
      if (r) {
        GetClientRect(hwnd, r);
        // The margins narrow the rectangle in which the text is laid out.
        r->left += st->left;
        r->right -= st->right;
      }
      return 0;
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (multi) {
        const MSG* m = reinterpret_cast<const MSG*>(lParam);
        // The dialog asks with the key message in hand. A multi-line edit claims all but Tab,
        // Escape and, without ES_WANTRETURN, Return, so those still move the focus or press a
        // button. Asked with no message, it makes no such claim.
        bool wantAll = true;
        if (m && m->message == WM_KEYDOWN) {
          if (m->wParam == VK_TAB || m->wParam == VK_ESCAPE) wantAll = false;
          if (m->wParam == VK_RETURN && !(w->style & ES_WANTRETURN)) wantAll = false;
        } else if (!m) {
          wantAll = false;
        }
        if (wantAll) code |= DLGC_WANTALLKEYS;
      }
      return code;
    }
    case WM_SETFOCUS: Notify(w, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS:
      if (!(w->style & ES_NOHIDESEL) && line && line->hasSelectedText()) {
        // The selection is kept (Win32 hides it; the face shows it only while focused anyway).
      }
      Notify(w, EN_KILLFOCUS);
      return 0;
    case WM_SETFONT: return DefWindowProcA(hwnd, message, wParam, lParam);
    default: return DefControl(w, message, wParam, lParam);
  }
}

// ---- STATIC ----

namespace {

struct StaticState : ControlState {
  HANDLE image = nullptr;
  HBITMAP owned = nullptr;  // loaded from the template: freed with the control
  ~StaticState() override {
    if (owned) DeleteObject(owned);
  }
};

// Removes the accelerator marks: "&Name" becomes "Name" and "A && B" becomes "A & B". A lone
// ampersand at the end is dropped. With SS_NOPREFIX the text is shown as it is.
QString StaticText(const Wnd* w) {
  QString s = FromAnsi(w->text);
  if (w->style & SS_NOPREFIX) return s;
  QString out;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('&')) {
      if (i + 1 < s.size() && s[i + 1] == QLatin1Char('&')) out += QLatin1Char('&'), ++i;
      continue;
    }
    out += s[i];
  }
  return out;
}

// Puts the window's text on the label, except for the pictures, rectangles, frames and etched
// lines, where the text is not shown.
void ApplyStatic(Wnd* w) {
  DWORD t = w->style & SS_TYPEMASK;
  if (auto* l = qobject_cast<QLabel*>(w->face.data())) {
    if (t == SS_ICON || t == SS_BITMAP || t == SS_OWNERDRAW) return;
    if (t >= SS_BLACKRECT && t <= SS_WHITEFRAME) return;
    if (t >= SS_ETCHEDHORZ && t <= SS_ETCHEDFRAME) return;
    l->setText(StaticText(w));
  }
}

// The face of every static control. A control whose procedure is still the layer's paints as the layer
// draws statics. A subclassed one paints as Win32 does: WM_PAINT goes through its procedure chain with the
// face's painter behind BeginPaint, and the control's own drawing follows only when the message reaches
// StaticProc (the chain's default processing).
class StaticFace : public QLabel {
 public:
  StaticFace(HWND h, QWidget* parent) : QLabel(parent), wnd_(h) {}
  // StaticProc's WM_PAINT during this face's paint: the layer's drawing follows the chain's.
  void WantOwnPaint() { ownPaint_ = true; }

 protected:
  void paintEvent(QPaintEvent* e) override {
    Wnd* w = FromHandle(wnd_);
    if (!w || w->dead) return;
    if (w->proc == StaticProc) {
      PaintOwn(w, e);
      return;
    }
    // Cleared before the message goes out, so that it says afterwards whether this very paint
    // reached StaticProc.
    ownPaint_ = false;
    {
      QPainter p(this);
      int dx, dy, cw, ch;
      ClientOffset(w, dx, dy, cw, ch);
      QPoint origin(dx, dy);
      // Client coordinates start at the offset ClientOffset gives, so the dirty region is shifted
      // back by it to match what BeginPaint reports.
      PaintContext pc{w->handle, &p, origin, e->region().translated(-origin)};
      PaintContext* outer = g_paint;
      g_paint = &pc;
      w->invalid = false;
      Send(w, WM_PAINT, 0, 0);
      // The outer context is put back, since one paint can run inside another.
      g_paint = outer;
    }
    // The procedure may have destroyed the window, so it is looked up again. The inner block has
    // ended the painter by now; PaintOwn needs its own, and a widget takes one at a time.
    w = FromHandle(wnd_);
    if (ownPaint_ && w && !w->dead) PaintOwn(w, e);
  }

 private:
  void PaintOwn(Wnd* w, QPaintEvent* e) {
    if ((w->style & SS_TYPEMASK) == SS_OWNERDRAW) {
      QPainter p(this);
      OwnerDraw(w, &p, ODT_STATIC, 0, ODA_DRAWENTIRE, isEnabled() ? 0 : ODS_DISABLED, rect(), 0);
      return;
    }
    QLabel::paintEvent(e);
  }

  HWND wnd_;
  bool ownPaint_ = false;
};

// Makes one label serve all the static types, with alignment, frame and colours chosen from the
// style. The text is plain, so that markup characters in it are shown and not interpreted.
QWidget* MakeStatic(Wnd* w, QWidget* parent) {
  DWORD t = w->style & SS_TYPEMASK;
  QLabel* l = new StaticFace(w->handle, parent);
  l->setTextFormat(Qt::PlainText);
  l->setFocusPolicy(Qt::NoFocus);
  Qt::Alignment a = (t == SS_CENTER) ? Qt::AlignHCenter : (t == SS_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  a |= (w->style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
  l->setAlignment(a);
  // Only these three types break lines; SS_SIMPLE and SS_LEFTNOWORDWRAP keep the text on one line.
  l->setWordWrap(t == SS_LEFT || t == SS_CENTER || t == SS_RIGHT);
  l->setMargin(0);
  l->setIndent(0);
  if (t >= SS_ETCHEDHORZ && t <= SS_ETCHEDFRAME) {
    l->setFrameShape(t == SS_ETCHEDHORZ ? QFrame::HLine : t == SS_ETCHEDVERT ? QFrame::VLine : QFrame::Box);
    l->setFrameShadow(QFrame::Sunken);
  } else if (t >= SS_BLACKRECT && t <= SS_WHITEFRAME) {
    static const int colours[] = {COLOR_WINDOWFRAME, COLOR_BTNSHADOW, COLOR_WINDOW};
    // The three rectangles and the three frames follow one another in the same colour order, so
    // the remainder picks the colour: SS_GRAYFRAME lies 4 after SS_BLACKRECT, 4 % 3 is 1, and the
    // shadow colour results.
    DWORD c = GetSysColor(colours[(t - SS_BLACKRECT) % 3]);
    QColor q(GetRValue(c), GetGValue(c), GetBValue(c));
    if (t <= SS_WHITERECT) {
      l->setAutoFillBackground(true);
      QPalette p = l->palette();
      // A filled rectangle shows the Window colour as its background, while a box frame is drawn
      // in WindowText, so each kind sets a different role.
      p.setColor(QPalette::Window, q);
      l->setPalette(p);
    } else {
      l->setFrameShape(QFrame::Box);
      QPalette p = l->palette();
      p.setColor(QPalette::WindowText, q);
      l->setPalette(p);
    }
  }
  if (w->style & SS_SUNKEN) {
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
  }
  w->ctl = std::make_unique<StaticState>();
  // ApplyStatic reads the face from the window, so it is set here before the call.
  w->face = l;
  ApplyStatic(w);
  return l;
}

}  // namespace

// Handles the text, the picture and the clicks of a static control. Painting stays with
// StaticFace; WM_PAINT arriving here only tells the face that the procedure chain asked for
// default drawing.
LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Wnd* w = FromHandle(hwnd);
  if (!w || w->dead) return 0;
  auto* st = static_cast<StaticState*>(w->ctl.get());
  switch (message) {
    case WM_SETTEXT:
      DefWindowProcA(hwnd, message, wParam, lParam);
      ApplyStatic(w);
      return TRUE;
    case STM_SETIMAGE:
    case STM_SETICON: {
      if (!st) return 0;
      HANDLE old = st->image;
      st->image = reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
      // A bitmap the control owns is deleted when another owned one replaces it, or by
      // ~StaticState. One the program sets itself stays the program's to delete.
      if (g_ownPicture && message == STM_SETIMAGE && wParam == IMAGE_BITMAP) {
        if (st->owned) DeleteObject(st->owned);
        st->owned = static_cast<HBITMAP>(st->image);
      }
      QImage img;
      POINT hot;
      // Bitmaps and icons are read by different calls; the hot spot that comes with an icon is not
      // used.
      bool bitmap = message == STM_SETIMAGE && wParam == IMAGE_BITMAP;
      bool ok = st->image && (bitmap ? pln::gdi::BitmapImage(static_cast<HBITMAP>(st->image), &img)
                                     : CursorHotSpot(static_cast<HCURSOR>(st->image), hot, &img));
      if (auto* l = qobject_cast<QLabel*>(w->face.data())) {
        if (ok && !img.isNull())
          l->setPixmap(QPixmap::fromImage(img));
        else
          l->clear();
      }
      // A picture control takes its picture's size unless it centres the picture.
      if (ok && bitmap && !(w->style & SS_CENTERIMAGE) && !img.isNull())
        SetWindowPos(hwnd, nullptr, 0, 0, img.width(), img.height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (w->face) w->face->update();
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
    case STM_GETICON: return st ? reinterpret_cast<LRESULT>(st->image) : 0;
    case WM_PAINT:
      // Default processing of a subclassed control's paint: the face draws the control after the chain.
      if (auto* face = dynamic_cast<StaticFace*>(w->face.data()); face && g_paint && g_paint->window == hwnd)
        face->WantOwnPaint();
      w->invalid = false;
      return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_LBUTTONDOWN:
      // Without SS_NOTIFY the parent is not told of clicks.
      if (w->style & SS_NOTIFY) Notify(w, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (w->style & SS_NOTIFY) Notify(w, STN_DBLCLK);
      return 0;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

// ---- LISTBOX ----

namespace {

// Holds the program's value for an item in lists, combo boxes and trees alike. For owner-drawn
// items without strings it is the item itself.
constexpr int kDataRole = Qt::UserRole + 1;

struct ListState : ControlState {
  // In pixels a stop is t * baseX / 4, which TabDelegate works out from the font at each paint, so
  // the stops stay valid when the font changes.
  std::vector<int> tabs;  // in dialog units
  int itemHeight = 16;
  int anchor = 0;
  int horizontalExtent = 0;  // pixels the list scrolls across (LB_SETHORIZONTALEXTENT)
};

// An owner-drawn list without the HASSTRINGS style stores the lParam given on adding and no text.
// Text lookups then compare that value, and fetching the text returns it.
bool HasStrings(const Wnd* w, bool combo) {
  DWORD od = combo ? (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE) : (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
  DWORD hs = combo ? CBS_HASSTRINGS : LBS_HASSTRINGS;
  return !(w->style & od) || (w->style & hs);
}

// Owner-drawn items: the parent measures and paints them.
class OwnerDelegate : public QStyledItemDelegate {
 public:
  // The type is ODT_LISTBOX or ODT_COMBOBOX and tells the parent which kind of control is asking,
  // as one delegate serves both.
  OwnerDelegate(HWND h, UINT type, QObject* parent) : QStyledItemDelegate(parent), wnd_(h), type_(type) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    Wnd* w = FromHandle(wnd_);
    if (!w) return;
    UINT state = 0;
    if (option.state & QStyle::State_Selected) state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus) state |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled)) state |= ODS_DISABLED;
    OwnerDraw(w, p, type_, static_cast<UINT>(index.row()), ODA_DRAWENTIRE, state, option.rect,
              static_cast<ULONG_PTR>(index.data(kDataRole).toULongLong()));
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    Wnd* w = FromHandle(wnd_);
    if (!w || !w->parent) return QStyledItemDelegate::sizeHint(option, index);
    // Fixed-height items were measured once, when the control was made.
    if (fixedHeight > 0) return QSize(option.rect.width(), fixedHeight);
    // The height starts at 16 and stays there if the parent does not answer.
    MEASUREITEMSTRUCT mis{type_, static_cast<UINT>(w->id), static_cast<UINT>(index.row()),
                          static_cast<UINT>(option.rect.width()), 16,
                          static_cast<ULONG_PTR>(index.data(kDataRole).toULongLong())};
    Send(w->parent, WM_MEASUREITEM, w->id, reinterpret_cast<LPARAM>(&mis));
    return QSize(static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight));
  }

  // Zero means not measured yet, and sizeHint then asks the parent for each item, as a
  // variable-height list needs.
  int fixedHeight = 0;

 private:
  HWND wnd_;
  UINT type_;
};

// WM_MEASUREITEM once for a fixed owner-drawn list (item id 0), as the control sends it when it is made.
void MeasureFixed(Wnd* w, UINT type, OwnerDelegate* d) {
  if (!w->parent || !d) return;
  MEASUREITEMSTRUCT mis{type, static_cast<UINT>(w->id), 0, static_cast<UINT>(w->rect.right - w->rect.left), 16, 0};
  Send(w->parent, WM_MEASUREITEM, w->id, reinterpret_cast<LPARAM>(&mis));
  // At least 1, because a height of 0 would be read as not measured.
  d->fixedHeight = std::max<int>(1, static_cast<int>(mis.itemHeight));
}

// Text with tab stops (LBS_USETABSTOPS): columns at the stops the list box was given, in dialog units.
class TabDelegate : public QStyledItemDelegate {
 public:
  TabDelegate(HWND h, QObject* parent) : QStyledItemDelegate(parent), wnd_(h) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    Wnd* w = FromHandle(wnd_);
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QString text = opt.text;
    opt.text.clear();
    // The item's frame and selection without its text (the base paint would fill the text in again).
    const QWidget* view = opt.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, view);
    if (!w) return;
    auto* st = static_cast<ListState*>(w->ctl.get());
    // Stops count quarters of the average character width of the list's own font.
    const QFontMetrics metrics(opt.font);
    // The 52 letters divided by 26 give twice the average width, and adding 1 before halving
    // rounds it: 364 pixels give 14 and then 7, while 390 give 15 and then 8. It is kept at 1 or
    // more, as the steps below are multiples of it.
    const int baseX = std::max(1, (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2);
    p->save();
    p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    QStringList parts = text.split(QLatin1Char('\t'));
    const int left = opt.rect.left() + 2;
    int x = left;
    // As TabbedTextOut: a tab goes to the first stop past the text before it (so a column that overflows pushes
    // the rest of its line on rather than under it); one stop repeats, none means every 32 dialog units.
    auto nextStop = [&](int at) {
      const std::vector<int> none;
      const std::vector<int>& tabs = st ? st->tabs : none;
      // With stops at 40 and 80 units and a base of 7, the columns lie at 70 and 140 pixels, and a
      // text ending at 75 goes on at 140. Past the last stop a tab is one space wide.
      if (tabs.size() > 1) {
        for (int t : tabs)
          if (t * baseX / 4 > at) return t * baseX / 4;
        return at + metrics.horizontalAdvance(QLatin1Char(' '));
      }
      // With no stops given and a base of 7 the step is 32 * 7 / 4 = 56 pixels, so a text ending
      // at 60 goes on at 112. One that ends exactly on a stop moves to the next.
      const int step = (tabs.empty() ? 32 : tabs[0]) * baseX / 4;
      return step > 0 ? (at / step + 1) * step : at;
    };
    for (int i = 0; i < parts.size(); ++i) {
      // Stops are measured from the left edge of the text and not of the view, hence the
      // subtraction and addition of left.
      if (i > 0) x = left + nextStop(x - left);
      p->drawText(QRect(x, opt.rect.top(), opt.rect.right() - x, opt.rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                  parts[i]);
      x += p->fontMetrics().horizontalAdvance(parts[i]);
    }
    p->restore();
  }

 private:
  HWND wnd_;
};

QListWidget* ListOf(Wnd* w) { return qobject_cast<QListWidget*>(w->face.data()); }

// Binary search for the place after the last item that is not greater, so equal texts keep the
// order in which they came: "Apple" added to "apple", "pear" goes to index 1. The list must
// already be in this order.
int SortedIndex(QListWidget* l, const std::string& text) {
  int lo = 0, hi = l->count();
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (StrCaseCmp(ToAnsi(l->item(mid)->text()), text) <= 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// Turns the list box style into the widget's selection mode, scroll bars and delegate, and its
// signals into LBN_ notifications. LBS_NOSEL is tested first and overrides the multiple-selection
// styles.
QWidget* MakeListBox(Wnd* w, QWidget* parent) {
  auto* l = new QListWidget(parent);
  auto st = std::make_unique<ListState>();
  if (w->style & LBS_NOSEL) l->setSelectionMode(QAbstractItemView::NoSelection);
  else if (w->style & LBS_EXTENDEDSEL) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  else if (w->style & LBS_MULTIPLESEL) l->setSelectionMode(QAbstractItemView::MultiSelection);
  else l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setVerticalScrollBarPolicy((w->style & WS_VSCROLL) ? ((w->style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                                             : Qt::ScrollBarAsNeeded)
                                                        : Qt::ScrollBarAlwaysOff);
  l->setHorizontalScrollBarPolicy((w->style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (!(w->style & WS_BORDER) && !(w->exStyle & WS_EX_CLIENTEDGE)) l->setFrameShape(QFrame::NoFrame);
  // Equal heights let Qt measure one item for all, which would be wrong for a list whose parent
  // gives each item its own height.
  l->setUniformItemSizes(!(w->style & LBS_OWNERDRAWVARIABLE));
  HWND h = w->handle;
  if (w->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))
    l->setItemDelegate(new OwnerDelegate(h, ODT_LISTBOX, l));
  else if (w->style & LBS_USETABSTOPS)
    l->setItemDelegate(new TabDelegate(h, l));
  QObject::connect(l, &QListWidget::itemSelectionChanged, l, [h]() {
    Wnd* w = FromHandle(h);
    // Win32 reports the user's selections but not the program's, so a change made under Quiet is
    // passed over.
    if (w && !g_quiet && (w->style & LBS_NOTIFY)) Notify(w, LBN_SELCHANGE);
  });
  QObject::connect(l, &QListWidget::itemDoubleClicked, l, [h](QListWidgetItem*) {
    Wnd* w = FromHandle(h);
    if (w && (w->style & LBS_NOTIFY)) Notify(w, LBN_DBLCLK);
  });
  w->ctl = std::move(st);
  return l;
}

// Prefix search after `start`, wrapping round; exact compares whole texts. Without case, as Win32.
int FindItem(int count, int start, const char* text, bool exact, const std::function<std::string(int)>& at) {
  if (!text || count <= 0) return -1;
  // A start outside the list means from the beginning.
  if (start < -1 || start >= count) start = -1;
  for (int k = 1; k <= count; ++k) {
    // The start item is tried last: with five items and start 3 the order is 4, 0, 1, 2, 3.
    // Starting from -1 gives 0 to 4.
    int i = (start + k) % count;
    std::string item = at(i);
    if (exact ? lstrcmpiA(item.c_str(), text) == 0 : HasPrefix(item, text)) return i;
  }
  return -1;
}

// Tells the parent that an item is going, so that it can free what the item's value refers to. The
// callers send it while the item is still there.
void DeleteItemNotify(Wnd* w, UINT type, int index, ULONG_PTR data) {
  if (!w->parent) return;
  DELETEITEMSTRUCT dis{type, static_cast<UINT>(w->id), static_cast<UINT>(index), w->handle, data};
  Send(w->parent, WM_DELETEITEM, w->id, reinterpret_cast<LPARAM>(&dis));
}

}  // namespace

// Answers the LB_ messages from the QListWidget, which holds the items, the selection and the
// caret; ListState adds what Qt has no place for. Changes made by message run under Quiet, while
// keys and clicks go to the face and report through its signals.
LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Wnd* w = FromHandle(hwnd);
  if (!w || w->dead) return 0;
  QListWidget* l = ListOf(w);
  auto* st = static_cast<ListState*>(w->ctl.get());
  if (!l || !st) return DefWindowProcA(hwnd, message, wParam, lParam);
  // Taken once on entry. A case that sends a message to the parent has to ask the widget again,
  // since the handler may change the list.
  int count = l->count();
  bool strings = HasStrings(w, false);
  bool single = !(w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
  bool ownerDraw = (w->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
  auto textAt = [l](int i) { return ToAnsi(l->item(i)->text()); };
  switch (message) {
    // What changes the items or their selection leaves the list to paint again, as on Win32, so that
    // UpdateWindow paints it at once.
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_SETCURSEL:
    case LB_SETSEL:
    case LB_SETITEMDATA:
    case LB_SETTOPINDEX:
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX:
    case LB_SETITEMHEIGHT: InvalidateRect(hwnd, nullptr, TRUE); break;
    default: break;
  }
  switch (message) {
    case WM_CREATE:
      if (w->style & LBS_OWNERDRAWFIXED) {
        auto* d = dynamic_cast<OwnerDelegate*>(l->itemDelegate());
        // Measured on creation, before any item is painted; the result also answers
        // LB_GETITEMHEIGHT while the list is empty.
        MeasureFixed(w, ODT_LISTBOX, d);
        if (d) st->itemHeight = d->fixedHeight;
      }
      return 0;
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      Quiet q;
      auto* item = new QListWidgetItem;
      std::string text;
      if (strings) {
        text = TextOf(reinterpret_cast<const char*>(lParam));
        item->setText(FromAnsi(text));
        item->setData(kDataRole, QVariant::fromValue<qulonglong>(0));
      } else {
        item->setData(kDataRole, QVariant::fromValue<qulonglong>(static_cast<uintptr_t>(lParam)));
      }
      int at;
      // Sorting needs text, so a list of bare values adds at the end even with LBS_SORT.
      if (message == LB_ADDSTRING) at = (w->style & LBS_SORT) && strings ? SortedIndex(l, text) : count;
      else {
        at = static_cast<int>(static_cast<INT>(wParam));
        // Index -1 inserts at the end. An index out of range has to free the item, which the list
        // does not own yet.
        if (at == -1) at = count;
        if (at < 0 || at > count) {
          delete item;
          return LB_ERR;
        }
      }
      l->insertItem(at, item);
      return at;
    }
    case LB_DELETESTRING: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      if (i < 0 || i >= count) return LB_ERR;
      Quiet q;
      ULONG_PTR data = static_cast<ULONG_PTR>(l->item(i)->data(kDataRole).toULongLong());
      // The parent hears of the item before it goes, and its handler may destroy the list, hence
      // the check that follows.
      if (ownerDraw) DeleteItemNotify(w, ODT_LISTBOX, i, data);
      if (w->dead) return LB_ERR;
      delete l->takeItem(i);
      return l->count();
    }
    case LB_RESETCONTENT: {
      Quiet q;
      // Items are reported from the last to the first, and the loop stops if a handler destroys
      // the window.
      if (ownerDraw)
        for (int i = count - 1; i >= 0 && !w->dead; --i)
          DeleteItemNotify(w, ODT_LISTBOX, i, static_cast<ULONG_PTR>(l->item(i)->data(kDataRole).toULongLong()));
      if (!w->dead) l->clear();
      return 0;
    }
    case LB_GETCOUNT: return count;
    case LB_GETTEXT: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      if (i < 0 || i >= count || !lParam) return LB_ERR;
      // The buffer receives the raw value, as wide as a pointer, and the returned length says so.
      if (!strings) {
        ULONG_PTR data = static_cast<ULONG_PTR>(l->item(i)->data(kDataRole).toULongLong());
        std::memcpy(reinterpret_cast<void*>(lParam), &data, sizeof data);
        return sizeof data;
      }
      std::string t = textAt(i);
      // The message carries no buffer size, so the caller must have room for the LB_GETTEXTLEN
      // result and the terminating zero.
      std::memcpy(reinterpret_cast<char*>(lParam), t.c_str(), t.size() + 1);
      return static_cast<LRESULT>(t.size());
    }
    case LB_GETTEXTLEN: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      if (i < 0 || i >= count) return LB_ERR;
      return strings ? static_cast<LRESULT>(textAt(i).size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
    }
    case LB_GETITEMDATA: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      if (i < 0 || i >= count) return LB_ERR;
      return static_cast<LRESULT>(l->item(i)->data(kDataRole).toULongLong());
    }
    case LB_SETITEMDATA: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      if (i < 0 || i >= count) return LB_ERR;
      l->item(i)->setData(kDataRole, QVariant::fromValue<qulonglong>(static_cast<uintptr_t>(lParam)));
      return 1;
    }
    case LB_SETCURSEL: {
      if (!single) return LB_ERR;
      int i = static_cast<int>(static_cast<INT>(wParam));
      Quiet q;
      // Index -1 is how a program clears the selection, and the answer is LB_ERR in that case too.
      // The current row is cleared as well, so that no caret stays behind.
      if (i < 0 || i >= count) {
        l->clearSelection();
        l->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        return LB_ERR;
      }
      l->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
      l->scrollToItem(l->item(i));
      return i;
    }
    case LB_GETCURSEL: {
      // A single-selection list answers with the selected item, since the current row can be set
      // without being selected. With multiple selection the answer is the row that has the caret.
      if (single) {
        auto sel = l->selectedItems();
        return sel.isEmpty() ? LB_ERR : l->row(sel.front());
      }
      int c = l->currentRow();
      return c < 0 ? LB_ERR : c;
    }
    case LB_GETSEL: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      if (i < 0 || i >= count) return LB_ERR;
      return l->item(i)->isSelected() ? 1 : 0;
    }
    case LB_SETSEL: {
      if (single) return LB_ERR;
      // The index is in lParam and the new state in wParam, the reverse of most list box messages.
      // Index -1 means all the items.
      int i = static_cast<int>(static_cast<INT>(lParam));
      if (i >= count) return LB_ERR;
      Quiet q;
      if (i == -1) {
        for (int k = 0; k < count; ++k) l->item(k)->setSelected(wParam != 0);
      } else {
        l->item(i)->setSelected(wParam != 0);
        // The caret follows the item, and NoUpdate keeps the rest of the selection as it was.
        l->setCurrentRow(i, QItemSelectionModel::NoUpdate);
      }
      return 0;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
      if (single) return LB_ERR;
      int first, last;
      bool select;
      if (message == LB_SELITEMRANGE) {
        first = LOWORD(lParam);
        last = HIWORD(lParam);
        select = wParam != 0;
      } else {
        first = static_cast<int>(wParam);
        last = static_cast<int>(lParam);
        // The order of the two ends says what to do: 2 and 5 select items 2 to 5, while 5 and 2
        // clear the same items. They are swapped so that the loop can run upwards.
        select = first <= last;
        if (!select) std::swap(first, last);
      }
      Quiet q;
      for (int k = std::max(0, first); k <= last && k < count; ++k) l->item(k)->setSelected(select);
      return 0;
    }
    case LB_GETSELCOUNT: {
      if (single) return LB_ERR;
      return l->selectedItems().size();
    }
    case LB_GETSELITEMS: {
      if (single) return LB_ERR;
      int* out = reinterpret_cast<int*>(lParam);
      int max = static_cast<int>(wParam), n = 0;
      // Writes at most as many indexes as the caller has room for, in rising order.
      for (int k = 0; k < count && n < max && out; ++k)
        if (l->item(k)->isSelected()) out[n++] = k;
      return n;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
      if (!strings) {
        for (int k = 1; k <= count; ++k) {
          // Starts after the given index and wraps; adding count keeps the dividend from going
          // negative. With wParam -1 and five items the first index tried is (-1 + 1 + 5) % 5 = 0.
          int i = (static_cast<int>(static_cast<INT>(wParam)) + k + count) % count;
          if (static_cast<LPARAM>(l->item(i)->data(kDataRole).toULongLong()) == lParam) return i;
        }
        return LB_ERR;
      }
      int i = FindItem(count, static_cast<int>(static_cast<INT>(wParam)), reinterpret_cast<const char*>(lParam),
                       message == LB_FINDSTRINGEXACT, textAt);
      if (i < 0) return LB_ERR;
      if (message == LB_SELECTSTRING && single) {
        Quiet q;
        l->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
      }
      return i;
    }
    case LB_SETTABSTOPS: {
      st->tabs.clear();
      const int* t = reinterpret_cast<const int*>(lParam);
      // A single stop repeats across the line, so it is written out as 64 multiples: 20 becomes
      // 20, 40, 60 and so on to 1280. A count of zero leaves the list empty, and TabDelegate uses
      // its default step.
      if (wParam == 1 && t) {
        for (int k = 1; k <= 64; ++k) st->tabs.push_back(t[0] * k);
      } else {
        for (WPARAM k = 0; t && k < wParam; ++k) st->tabs.push_back(t[k]);
      }
      l->viewport()->update();
      return (w->style & LBS_USETABSTOPS) ? TRUE : FALSE;
    }
    case LB_GETTOPINDEX: {
      // The top item is the one found just inside the corner of the view; an empty list answers 0.
      QListWidgetItem* top = l->itemAt(2, 2);
      return top ? l->row(top) : 0;
    }
    case LB_SETTOPINDEX: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      // Index 0 is accepted even for an empty list, where there is nothing to scroll.
      if (i < 0 || i >= std::max(1, count)) return LB_ERR;
      if (count) l->scrollToItem(l->item(i), QAbstractItemView::PositionAtTop);
      return 0;
    }
    case LB_SETCARETINDEX: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      if (i < 0 || i >= count) return LB_ERR;
      Quiet q;
      l->setCurrentRow(i, single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
      return 0;
    }
    case LB_GETCARETINDEX: return std::max(0, l->currentRow());
    case LB_SETANCHORINDEX: st->anchor = static_cast<int>(wParam); return 0;
    case LB_GETANCHORINDEX: return st->anchor;
    case LB_SETHORIZONTALEXTENT:
      // Lines wider than the list scroll across instead of being cut short.
      st->horizontalExtent = static_cast<int>(wParam);
      // Cutting the text with an ellipsis would leave nothing to scroll to.
      l->setTextElideMode(st->horizontalExtent > 0 ? Qt::ElideNone : Qt::ElideRight);
      return 0;
    case LB_GETHORIZONTALEXTENT: return st->horizontalExtent;
    case LB_SETITEMHEIGHT: {
      int h = LOWORD(lParam);
      if (h <= 0 || h > 255) return LB_ERR;
      st->itemHeight = h;
      // Both ways of sizing are set: an owner-drawn list takes the height from its delegate, the
      // others from the style sheet.
      if (auto* d = dynamic_cast<OwnerDelegate*>(l->itemDelegate())) d->fixedHeight = h;
      l->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(h));
      return 0;
    }
    case LB_GETITEMHEIGHT: {
      // With items present the real height on the face is given, and the stored one only for an
      // empty list.
      if (count > 0) return l->visualItemRect(l->item(0)).height();
      return st->itemHeight;
    }
    case LB_GETITEMRECT: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      RECT* r = reinterpret_cast<RECT*>(lParam);
      if (i < 0 || i >= count || !r) return LB_ERR;
      QRect q = l->visualItemRect(l->item(i));
      *r = {q.left(), q.top(), q.right() + 1, q.bottom() + 1};
      return 1;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      if (w->style & LBS_NOTIFY) Notify(w, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (w->style & LBS_NOTIFY) Notify(w, LBN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN:
      if ((w->style & LBS_WANTKEYBOARDINPUT) && w->parent) {
        // The parent gets the key and the caret's index and may take the key over. -2 means it did
        // everything, an index means move there, and -1 asks for the usual handling below.
        LRESULT r = Send(w->parent, WM_VKEYTOITEM, MAKEWPARAM(LOWORD(wParam), std::max(0, l->currentRow())),
                         reinterpret_cast<LPARAM>(hwnd));
        if (w->dead || r == -2) return 0;
        // The count is read afresh, as the parent may have changed the list while handling the
        // message.
        if (r >= 0 && r < l->count()) {
          l->setCurrentRow(static_cast<int>(r), single ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
          return 0;
        }
      }
      return DefControl(w, message, wParam, lParam);
    case WM_CHAR:
      // Only a list without strings asks the parent, because a list of texts can find the item by
      // itself.
      if ((w->style & LBS_WANTKEYBOARDINPUT) && w->parent && !strings) {
        LRESULT r = Send(w->parent, WM_CHARTOITEM, MAKEWPARAM(LOWORD(wParam), std::max(0, l->currentRow())),
                         reinterpret_cast<LPARAM>(hwnd));
        if (w->dead || r == -2) return 0;
      }
      // Sent to the face directly, since DefControl does not replay characters; the face's search
      // by typed letters depends on them.
      ReplayInput(w, message, wParam, lParam);
      return 0;
    default: return DefControl(w, message, wParam, lParam);
  }
}

// ---- COMBOBOX ----

namespace {

struct ComboState : ControlState {
  // The child window over the combo's line edit, or null for a drop-down list. Messages about the
  // text go to this window when it exists.
  HWND edit = nullptr;
  int itemHeight = 16;
  bool extendedUI = false;
};

class ComboFace : public QComboBox {
 public:
  ComboFace(HWND h, QWidget* parent) : QComboBox(parent), wnd_(h) {}
  // The parent is told first, because many programs fill the list on CBN_DROPDOWN. Its handler may
  // also destroy the combo box, hence the second lookup before the list opens.
  void showPopup() override {
    Wnd* w = FromHandle(wnd_);
    if (w) Notify(w, CBN_DROPDOWN);
    if (!FromHandle(wnd_)) return;
    dropped_ = true;
    QComboBox::showPopup();
  }
  // Qt may call this when no list is open, so the flag limits CBN_CLOSEUP to one for each opening.
  void hidePopup() override {
    QComboBox::hidePopup();
    if (!dropped_) return;
    dropped_ = false;
    Wnd* w = FromHandle(wnd_);
    if (w) Notify(w, CBN_CLOSEUP);
  }
  bool dropped_ = false;

 private:
  HWND wnd_;
};

QComboBox* ComboOf(Wnd* w) { return qobject_cast<QComboBox*>(w->face.data()); }

// Makes the combo box face and forwards its signals. Its edit part becomes a window of its own
// later, in WM_CREATE, since a child needs its parent's window to exist.
QWidget* MakeCombo(Wnd* w, QWidget* parent) {
  auto* c = new ComboFace(w->handle, parent);
  // The low two bits are the kind; a drop-down list, the third kind, has no edit part.
  DWORD kind = w->style & 3;
  c->setEditable(kind == CBS_SIMPLE || kind == CBS_DROPDOWN);
  // Qt would otherwise add typed text to the list on Return, and its completer would finish words
  // while the user types. A Win32 combo box does neither.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setMaxVisibleItems(12);
  c->setDuplicatesEnabled(true);
  if (c->lineEdit()) c->lineEdit()->setCompleter(nullptr);
  HWND h = w->handle;
  if (w->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) c->setItemDelegate(new OwnerDelegate(h, ODT_COMBOBOX, c));
  QObject::connect(c, qOverload<int>(&QComboBox::currentIndexChanged), c, [h](int) {
    Wnd* w = FromHandle(h);
    // Qt signals a change of index whoever makes it, so Quiet marks the ones the program makes.
    if (w && !g_quiet) Notify(w, CBN_SELCHANGE);
  });
  QObject::connect(c, qOverload<int>(&QComboBox::activated), c, [h](int) {
    Wnd* w = FromHandle(h);
    if (w && !g_quiet) Notify(w, CBN_SELENDOK);
  });
  w->ctl = std::make_unique<ComboState>();
  return c;
}

}  // namespace

// Answers the CB_ messages from the QComboBox and shares the text messages with the child edit.
// The child reports to this procedure as its parent, and WM_COMMAND turns those reports into the
// combo box's own notifications.
LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Wnd* w = FromHandle(hwnd);
  if (!w || w->dead) return 0;
  QComboBox* c = ComboOf(w);
  auto* st = static_cast<ComboState*>(w->ctl.get());
  if (!c || !st) return DefWindowProcA(hwnd, message, wParam, lParam);
  int count = c->count();
  bool strings = HasStrings(w, true);
  auto textAt = [c](int i) { return ToAnsi(c->itemText(i)); };
  switch (message) {
    case WM_CREATE:
      if (w->style & CBS_OWNERDRAWFIXED) {
        auto* d = dynamic_cast<OwnerDelegate*>(c->itemDelegate());
        MeasureFixed(w, ODT_COMBOBOX, d);
        if (d) st->itemHeight = d->fixedHeight;
      }
      if (c->lineEdit()) {
        // The edit part is a child EDIT window of its own, id 1001, as on Windows.
        g_adoptFace = c->lineEdit();
        // The style has no ES_MULTILINE, which leads MakeEdit to the branch that adopts the line
        // edit. The face must be set before the call and cleared after it.
        st->edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10, 10, hwnd,
                                   reinterpret_cast<HMENU>(static_cast<uintptr_t>(IDC_COMBOEDIT)), w->instance, nullptr);
        g_adoptFace = nullptr;
      }
      return 0;
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      Quiet q;
      std::string text = strings ? TextOf(reinterpret_cast<const char*>(lParam)) : std::string();
      int at;
      if (message == CB_ADDSTRING) {
        at = count;
        if ((w->style & CBS_SORT) && strings) {
          // The same search as in SortedIndex: an equal text goes after those already there.
          int lo = 0, hi = count;
          while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (StrCaseCmp(textAt(mid), text) <= 0) lo = mid + 1;
            else hi = mid;
          }
          at = lo;
        }
      } else {
        at = static_cast<int>(static_cast<INT>(wParam));
        if (at == -1) at = count;
        if (at < 0 || at > count) return CB_ERR;
      }
      // Inserting can make Qt select the new item and put its text in the edit part. What the user
      // had typed is saved here and put back below.
      QString editText = c->isEditable() ? c->currentText() : QString();
      // An index of -1 before the insertion must still be -1 afterwards: Qt selects the first item
      // added to an empty combo box.
      int cur = c->currentIndex();
      c->insertItem(at, FromAnsi(text), QVariant::fromValue<qulonglong>(strings ? 0 : static_cast<uintptr_t>(lParam)));
      // Adding items never selects one.
      if (cur < 0 && c->currentIndex() >= 0) c->setCurrentIndex(-1);
      if (c->isEditable()) c->setEditText(editText);
      return at;
    }
    case CB_DELETESTRING: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      if (i < 0 || i >= count) return CB_ERR;
      Quiet q;
      if (w->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
        DeleteItemNotify(w, ODT_COMBOBOX, i, static_cast<ULONG_PTR>(c->itemData(i).toULongLong()));
      if (w->dead) return CB_ERR;
      c->removeItem(i);
      return c->count();
    }
    case CB_RESETCONTENT: {
      Quiet q;
      c->clear();
      return CB_OKAY;
    }
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return c->currentIndex() < 0 ? CB_ERR : c->currentIndex();
    case CB_SETCURSEL: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      Quiet q;
      if (i < 0 || i >= count) {
        c->setCurrentIndex(-1);
        // Clearing the selection also empties the edit part, as a combo box shows no text without
        // one.
        if (c->isEditable()) c->setEditText(QString());
        return CB_ERR;
      }
      c->setCurrentIndex(i);
      return i;
    }
    case CB_GETLBTEXT: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      if (i < 0 || i >= count || !lParam) return CB_ERR;
      if (!strings) {
        ULONG_PTR data = static_cast<ULONG_PTR>(c->itemData(i).toULongLong());
        std::memcpy(reinterpret_cast<void*>(lParam), &data, sizeof data);
        return sizeof data;
      }
      std::string t = textAt(i);
      std::memcpy(reinterpret_cast<char*>(lParam), t.c_str(), t.size() + 1);
      return static_cast<LRESULT>(t.size());
    }
    case CB_GETLBTEXTLEN: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      if (i < 0 || i >= count) return CB_ERR;
      return strings ? static_cast<LRESULT>(textAt(i).size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
    }
    case CB_GETITEMDATA: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      if (i < 0 || i >= count) return CB_ERR;
      return static_cast<LRESULT>(c->itemData(i).toULongLong());
    }
    case CB_SETITEMDATA: {
      int i = static_cast<int>(static_cast<INT>(wParam));
      if (i < 0 || i >= count) return CB_ERR;
      c->setItemData(i, QVariant::fromValue<qulonglong>(static_cast<uintptr_t>(lParam)));
      return CB_OKAY;
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING: {
      int i;
      if (!strings) {
        i = -1;
        for (int k = 1; k <= count && i < 0; ++k) {
          // Compares the stored values, starting after wParam and wrapping as the list box does.
          int j = (static_cast<int>(static_cast<INT>(wParam)) + k + count) % count;
          if (static_cast<LPARAM>(c->itemData(j).toULongLong()) == lParam) i = j;
        }
      } else {
        i = FindItem(count, static_cast<int>(static_cast<INT>(wParam)), reinterpret_cast<const char*>(lParam),
                     message == CB_FINDSTRINGEXACT, textAt);
      }
      if (i < 0) return CB_ERR;
      if (message == CB_SELECTSTRING) {
        Quiet q;
        c->setCurrentIndex(i);
      }
      return i;
    }
    case CB_SHOWDROPDOWN:
      if (wParam) c->showPopup();
      else c->hidePopup();
      return TRUE;
    case CB_GETDROPPEDSTATE: return static_cast<ComboFace*>(c)->dropped_ ? TRUE : FALSE;
    case CB_LIMITTEXT:
      if (st->edit) SendMessageA(st->edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_SETEDITSEL:
      if (!st->edit) return CB_ERR;
      // The two ends are 16-bit halves that must keep their sign: a high word of 0xFFFF becomes
      // -1, which EM_SETSEL takes as the end of the text.
      SendMessageA(st->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                   static_cast<SHORT>(HIWORD(lParam)));
      return TRUE;
    case CB_GETEDITSEL:
      if (!st->edit) return CB_ERR;
      return SendMessageA(st->edit, EM_GETSEL, wParam, lParam);
    case CB_SETITEMHEIGHT:
      if (static_cast<INT>(wParam) == -1) return 0;
      st->itemHeight = static_cast<int>(lParam);
      return 0;
    case CB_GETITEMHEIGHT: return static_cast<INT>(wParam) == -1 ? c->height() - 6 : st->itemHeight;
    case CB_SETEXTENDEDUI: st->extendedUI = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return st->extendedUI ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      RECT* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return CB_ERR;
      GetWindowRect(hwnd, r);
      // The open list is reckoned below the control, with at most the 12 items set as visible in
      // MakeCombo: 20 items of 16 pixels add 16 * 12 + 2 = 194.
      r->bottom += st->itemHeight * std::min(count, 12) + 2;
      return TRUE;
    }
    case WM_SETTEXT: {
      DefWindowProcA(hwnd, message, wParam, lParam);
      // With an edit part the text can be anything. A drop-down list can show only its own items,
      // so there the text has to match one exactly, apart from case, or the answer is CB_ERR.
      if (st->edit) {
        SendMessageA(st->edit, WM_SETTEXT, 0, lParam);
        return TRUE;
      }
      int i = FindItem(count, -1, reinterpret_cast<const char*>(lParam), true, textAt);
      if (i < 0) return CB_ERR;
      Quiet q;
      c->setCurrentIndex(i);
      return TRUE;
    }
    case WM_GETTEXT:
      if (st->edit) return SendMessageA(st->edit, WM_GETTEXT, wParam, lParam);
      // A drop-down list has no text of its own, so the selected item's is copied to the window
      // for the default processing to return.
      w->text = c->currentIndex() >= 0 ? textAt(c->currentIndex()) : std::string();
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_GETTEXTLENGTH:
      if (st->edit) return SendMessageA(st->edit, WM_GETTEXTLENGTH, 0, 0);
      return c->currentIndex() >= 0 ? static_cast<LRESULT>(textAt(c->currentIndex()).size()) : 0;
    case WM_COMMAND:
      // The edit part's notifications become the combo box's.
      if (reinterpret_cast<HWND>(lParam) == st->edit && st->edit) {
        switch (HIWORD(wParam)) {
          case EN_CHANGE:
            // A single-line edit notifies even when the program sets its text, so the combo box
            // drops the changes made under Quiet here.
            if (!g_quiet) Notify(w, CBN_EDITCHANGE);
            break;
          case EN_UPDATE:
            if (!g_quiet) Notify(w, CBN_EDITUPDATE);
            break;
          case EN_SETFOCUS: Notify(w, CBN_SETFOCUS); break;
          case EN_KILLFOCUS: Notify(w, CBN_KILLFOCUS); break;
          default: break;
        }
      }
      return 0;
    case WM_SETFOCUS:
      // The focus belongs in the edit part, with its text selected. CBN_SETFOCUS then comes by way
      // of EN_SETFOCUS, and sending it here as well would report it twice.
      if (st->edit) {
        SetFocus(st->edit);
        SendMessageA(st->edit, EM_SETSEL, 0, -1);
      } else {
        Notify(w, CBN_SETFOCUS);
      }
      return 0;
    case WM_KILLFOCUS:
      if (!st->edit) Notify(w, CBN_KILLFOCUS);
      // An open list must not outlive the focus.
      if (static_cast<ComboFace*>(c)->dropped_) c->hidePopup();
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      const MSG* m = reinterpret_cast<const MSG*>(lParam);
      // While the list is open, Return and Escape close it and must not reach the dialog's
      // buttons; closed, the combo box leaves them to the dialog.
      if (m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE) &&
          static_cast<ComboFace*>(c)->dropped_)
        code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_KEYDOWN:
      // F4, or Alt with an up or down arrow, opens a closed list and closes an open one.
      if (wParam == VK_F4 || ((wParam == VK_DOWN || wParam == VK_UP) && (GetKeyState(VK_MENU) & 0x8000))) {
        SendMessageA(hwnd, CB_SHOWDROPDOWN, !static_cast<ComboFace*>(c)->dropped_, 0);
        return 0;
      }
      return DefControl(w, message, wParam, lParam);
    case WM_CHAR:
      if (st->edit) return SendMessageA(st->edit, WM_CHAR, wParam, lParam);
      {
        // A drop-down list selects the next item starting with the character.
        char s[2] = {static_cast<char>(wParam), 0};
        // The search starts after the current item and wraps, so typing the same letter again goes
        // through the items that begin with it. The change is not made quietly, so the owner gets
        // CBN_SELCHANGE.
        int i = FindItem(count, c->currentIndex(), s, false, textAt);
        if (i >= 0 && i != c->currentIndex()) c->setCurrentIndex(i);
      }
      return 0;
    default: return DefControl(w, message, wParam, lParam);
  }
}

// ---- SCROLLBAR ----

namespace {

struct BarState : ControlState {
  // Qt's maximum is the last position the thumb can reach, while Win32's range runs to the last
  // line shown. The page size is kept here to convert between the two.
  int page = 0;
};

// Makes a bar that reports the user's moves to the parent as WM_HSCROLL or WM_VSCROLL but does not
// carry them out: the parent decides on the new position and sets it.
QWidget* MakeScrollBar(Wnd* w, QWidget* parent) {
  auto* b = new QScrollBar((w->style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
  // An empty range until the program sets one, in place of Qt's default of 0 to 99.
  b->setRange(0, 0);
  HWND h = w->handle;
  UINT msg = (w->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  QObject::connect(b, &QScrollBar::actionTriggered, b, [h, msg, b](int action) {
    Wnd* w = FromHandle(h);
    if (!w || !w->parent) return;
    int code = -1;
    // The line and page codes have the same numbers for both directions, so the vertical names
    // serve the horizontal bar too.
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
      case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
      case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
      case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
      case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
      case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
      case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
      default: return;
    }
    // Read before the slider is put back below, which would lose the dragged position. The
    // position travels in a 16-bit half of wParam.
    int pos = code == SB_THUMBTRACK ? b->sliderPosition() : 0;
    int keep = b->value();
    // Qt emits actionTriggered when the slider position has moved but the value has not, so
    // restoring the position cancels the move. It must come before the message, or it would undo
    // what the parent sets.
    b->setSliderPosition(keep);  // the parent moves the thumb (SetScrollPos)
    Send(w->parent, msg, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(h));
  });
  w->ctl = std::make_unique<BarState>();
  return b;
}

}  // namespace

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Wnd* w = FromHandle(hwnd);
  if (!w || w->dead) return 0;
  auto* b = qobject_cast<QScrollBar*>(w->face.data());
  auto* st = static_cast<BarState*>(w->ctl.get());
  if (!b || !st) return DefWindowProcA(hwnd, message, wParam, lParam);
  switch (message) {
    case SBM_SETPOS: {
      int old = b->value();
      // Qt's signals are held back, so a position set by the program does not look like a scroll.
      QSignalBlocker block(b);
      b->setValue(static_cast<int>(wParam));
      return old;
    }
    case SBM_GETPOS: return b->value();
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = b->value();
      QSignalBlocker block(b);
      b->setRange(static_cast<int>(wParam), static_cast<int>(lParam));
      return old;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<int*>(wParam) = b->minimum();
      if (lParam) *reinterpret_cast<int*>(lParam) = b->maximum() + std::max(0, st->page - 1);
      return 0;
    case SBM_SETSCROLLINFO: {
      auto* si = reinterpret_cast<const SCROLLINFO*>(lParam);
      if (!si) return 0;
      QSignalBlocker block(b);
      // The Win32 maximum is rebuilt from Qt's and the old page before the new page is stored, so
      // a call that sets only the page keeps the range.
      int mn = b->minimum(), mx = b->maximum() + std::max(0, st->page - 1);
      if (si->fMask & SIF_RANGE) {
        mn = si->nMin;
        mx = si->nMax;
      }
      if (si->fMask & SIF_PAGE) st->page = static_cast<int>(si->nPage);
      // A range of 0 to 99 with a page of 10 gives Qt a maximum of 99 - 9 = 90, and
      // SBM_GETSCROLLINFO adds the 9 back. A page larger than the range leaves the minimum as the
      // single position.
      b->setRange(mn, std::max(mn, mx - std::max(0, st->page - 1)));
      if (st->page > 0) b->setPageStep(st->page);
      // Set after the range, since Qt clamps the value to the range in force.
      if (si->fMask & SIF_POS) b->setValue(si->nPos);
      return b->value();
    }
    case SBM_GETSCROLLINFO: {
      auto* si = reinterpret_cast<SCROLLINFO*>(lParam);
      if (!si) return FALSE;
      if (si->fMask & SIF_RANGE) {
        si->nMin = b->minimum();
        si->nMax = b->maximum() + std::max(0, st->page - 1);
      }
      if (si->fMask & SIF_PAGE) si->nPage = static_cast<UINT>(st->page);
      if (si->fMask & SIF_POS) si->nPos = b->value();
      if (si->fMask & SIF_TRACKPOS) si->nTrackPos = b->sliderPosition();
      return TRUE;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    default: return DefControl(w, message, wParam, lParam);
  }
}

// ---- SysTreeView32 ----

namespace {

QTreeWidget* TreeOf(Wnd* w) { return qobject_cast<QTreeWidget*>(w->face.data()); }
HTREEITEM ItemHandle(QTreeWidgetItem* i) { return reinterpret_cast<HTREEITEM>(i); }
// The items a tree handed out: a stale or foreign handle is refused without walking the tree.
struct TreeState : ControlState {
  // Each item is entered on insertion and removed before it is deleted, at any depth, so the size
  // of the set is also the answer to TVM_GETCOUNT.
  std::unordered_set<const void*> live;
};

TreeState* TreeStateOf(QTreeWidget* t) {
  Wnd* w = WndOfWidget(t);
  return w ? static_cast<TreeState*>(w->ctl.get()) : nullptr;
}

// A handle is the item's address, so it must not be used before it is found in the set. The root,
// a null handle and an unknown one all give null; callers that treat them differently look at the
// handle itself.
QTreeWidgetItem* ItemOf(QTreeWidget* t, HTREEITEM h) {
  if (!h || h == TVI_ROOT) return nullptr;
  TreeState* st = TreeStateOf(t);
  if (!st || !st->live.count(h)) return nullptr;
  return reinterpret_cast<QTreeWidgetItem*>(h);
}

// Deleting a Qt item deletes its children too, so the whole branch leaves the set. It has to run
// while the items still exist, as it walks them.
void Forget(TreeState* st, QTreeWidgetItem* i) {
  st->live.erase(i);
  for (int k = 0; k < i->childCount(); ++k) Forget(st, i->child(k));
}

// Fills the fields the mask asks for, for TVM_GETITEMA and for the selection notification. In the
// notification pszText is null, so no text is copied.
void FillTreeItem(QTreeWidgetItem* i, TVITEMA* item) {
  item->hItem = ItemHandle(i);
  if ((item->mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
    std::string t = ToAnsi(i->text(0));
    // One byte is kept for the terminating zero: a buffer of 8 takes 7 bytes of text.
    size_t n = std::min<size_t>(t.size(), static_cast<size_t>(item->cchTextMax - 1));
    std::memcpy(item->pszText, t.data(), n);
    item->pszText[n] = '\0';
  }
  if (item->mask & TVIF_PARAM) item->lParam = static_cast<LPARAM>(i->data(0, kDataRole).toLongLong());
  if (item->mask & TVIF_STATE)
    item->state = (i->isSelected() ? TVIS_SELECTED : 0u) | (i->isExpanded() ? TVIS_EXPANDED : 0u);
  if (item->mask & TVIF_CHILDREN) item->cChildren = i->childCount();
}

QWidget* MakeTree(Wnd* w, QWidget* parent) {
  auto* t = new QTreeWidget(parent);
  // Set up before the signals are connected, and needed before the first insertion, which records
  // its item here.
  w->ctl = std::make_unique<TreeState>();
  t->setHeaderHidden(true);
  t->setColumnCount(1);
  t->setRootIsDecorated(w->style & TVS_LINESATROOT);
  HWND h = w->handle;
  QObject::connect(t, &QTreeWidget::currentItemChanged, t, [h](QTreeWidgetItem* now, QTreeWidgetItem* before) {
    Wnd* w = FromHandle(h);
    if (!w) return;
    NMTREEVIEWA nm{};
    nm.hdr.code = TVN_SELCHANGEDA;
    // Unlike a list box, a tree view reports a selection the program makes as well; the action
    // tells the two apart.
    nm.action = g_quiet ? TVC_UNKNOWN : TVC_BYMOUSE;
    nm.itemOld.mask = nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    if (before) FillTreeItem(before, &nm.itemOld);
    if (now) FillTreeItem(now, &nm.itemNew);
    NotifyNM(w, &nm.hdr);
  });
  QObject::connect(t, &QTreeWidget::itemDoubleClicked, t, [h](QTreeWidgetItem*, int) {
    Wnd* w = FromHandle(h);
    NMHDR nm{nullptr, 0, NM_DBLCLK};
    if (w) NotifyNM(w, &nm);
  });
  return t;
}

}  // namespace

// Answers the TVM_ messages for items named by handle, each checked by ItemOf before use.
// Insertion and deletion must keep TreeState in step with the widget.
LRESULT CALLBACK TreeViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Wnd* w = FromHandle(hwnd);
  if (!w || w->dead) return 0;
  QTreeWidget* t = TreeOf(w);
  if (!t) return DefWindowProcA(hwnd, message, wParam, lParam);
  switch (message) {
    case TVM_INSERTITEMA: {
      auto* ins = reinterpret_cast<const TVINSERTSTRUCTA*>(lParam);
      if (!ins) return 0;
      QTreeWidgetItem* parent = ItemOf(t, ins->hParent);
      // A parent handle that is neither null nor the root has to be a live item; otherwise the
      // insertion is refused instead of landing at the top level.
      if (ins->hParent && ins->hParent != TVI_ROOT && !parent) return 0;
      auto* item = new QTreeWidgetItem;
      if ((ins->item.mask & TVIF_TEXT) && ins->item.pszText && ins->item.pszText != LPSTR_TEXTCALLBACKA)
        item->setText(0, FromAnsi(ins->item.pszText));
      item->setData(0, kDataRole, QVariant::fromValue<qlonglong>((ins->item.mask & TVIF_PARAM) ? ins->item.lParam : 0));
      int n = parent ? parent->childCount() : t->topLevelItemCount();
      int at = n;
      if (ins->hInsertAfter == TVI_FIRST) at = 0;
      else if (ins->hInsertAfter == TVI_SORT) {
        // A walk through the siblings that stops at the first greater text, so equal texts keep
        // the order in which they were added.
        at = 0;
        while (at < n && StrCaseCmp(ToAnsi((parent ? parent->child(at) : t->topLevelItem(at))->text(0)),
                                    ToAnsi(item->text(0))) <= 0)
          ++at;
      } else if (QTreeWidgetItem* after = ItemOf(t, ins->hInsertAfter)) {
        // An item that is not among these siblings gives index -1, so at becomes 0 and the new
        // item goes last. A handle that is not live, TVI_LAST among them, also leaves at on the
        // last place.
        at = (parent ? parent->indexOfChild(after) : t->indexOfTopLevelItem(after)) + 1;
        if (at <= 0) at = n;
      }
      Quiet q;
      if (parent) parent->insertChild(at, item);
      else t->insertTopLevelItem(at, item);
      if (TreeState* st = static_cast<TreeState*>(w->ctl.get())) st->live.insert(item);
      return reinterpret_cast<LRESULT>(ItemHandle(item));
    }
    case TVM_DELETEITEM: {
      HTREEITEM h = reinterpret_cast<HTREEITEM>(lParam);
      Quiet q;
      auto* st = static_cast<TreeState*>(w->ctl.get());
      if (!h || h == TVI_ROOT) {
        t->clear();
        if (st) st->live.clear();
        return TRUE;
      }
      QTreeWidgetItem* i = ItemOf(t, h);
      if (!i) return FALSE;
      // Before the deletion, which frees the children as well and may raise a selection change.
      if (st) Forget(st, i);
      delete i;
      return TRUE;
    }
    case TVM_EXPAND: {
      QTreeWidgetItem* i = ItemOf(t, reinterpret_cast<HTREEITEM>(lParam));
      if (!i) return FALSE;
      // The low two bits are the action; whatever is neither expand nor collapse toggles the item.
      UINT a = static_cast<UINT>(wParam) & 3;
      i->setExpanded(a == TVE_EXPAND ? true : a == TVE_COLLAPSE ? false : !i->isExpanded());
      return TRUE;
    }
    case TVM_GETCOUNT: {
      auto* st = static_cast<TreeState*>(w->ctl.get());
      return st ? static_cast<LRESULT>(st->live.size()) : 0;
    }
    case TVM_GETNEXTITEM: {
      QTreeWidgetItem* i = ItemOf(t, reinterpret_cast<HTREEITEM>(lParam));
      QTreeWidgetItem* r = nullptr;
      switch (wParam) {
        case TVGN_ROOT: r = t->topLevelItem(0); break;
        case TVGN_CARET: r = t->currentItem(); break;
        // A null handle or the root stands for the invisible root, whose first child is the first
        // top-level item. An unknown handle gives nothing.
        case TVGN_CHILD: r = i ? i->child(0) : (lParam == 0 || reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT ? t->topLevelItem(0) : nullptr); break;
        case TVGN_PARENT: r = i ? i->parent() : nullptr; break;
        case TVGN_NEXT:
        case TVGN_PREVIOUS:
          if (i) {
            QTreeWidgetItem* p = i->parent();
            // Qt has no sibling links, so the neighbour is found by index. A top-level item has no
            // parent and is looked up in the widget instead, and either end of the row gives null.
            int idx = p ? p->indexOfChild(i) : t->indexOfTopLevelItem(i);
            idx += wParam == TVGN_NEXT ? 1 : -1;
            int n = p ? p->childCount() : t->topLevelItemCount();
            if (idx >= 0 && idx < n) r = p ? p->child(idx) : t->topLevelItem(idx);
          }
          break;
        default: break;
      }
      return reinterpret_cast<LRESULT>(r ? ItemHandle(r) : nullptr);
    }
    case TVM_SELECTITEM: {
      QTreeWidgetItem* i = ItemOf(t, reinterpret_cast<HTREEITEM>(lParam));
      // A null handle clears the current item, which is allowed; a handle that is not live is
      // refused.
      if (lParam && !i) return FALSE;
      Quiet q;
      t->setCurrentItem(i);
      return TRUE;
    }
    case TVM_GETITEMA: {
      auto* item = reinterpret_cast<TVITEMA*>(lParam);
      QTreeWidgetItem* i = item ? ItemOf(t, item->hItem) : nullptr;
      if (!i) return FALSE;
      FillTreeItem(i, item);
      return TRUE;
    }
    case TVM_SETITEMA: {
      auto* item = reinterpret_cast<const TVITEMA*>(lParam);
      QTreeWidgetItem* i = item ? ItemOf(t, item->hItem) : nullptr;
      if (!i) return FALSE;
      if ((item->mask & TVIF_TEXT) && item->pszText) i->setText(0, FromAnsi(item->pszText));
      if (item->mask & TVIF_PARAM) i->setData(0, kDataRole, QVariant::fromValue<qlonglong>(item->lParam));
      // stateMask says which bits the caller means to set, so an expanded bit outside it is
      // ignored.
      if ((item->mask & TVIF_STATE) && (item->stateMask & TVIS_EXPANDED)) i->setExpanded(item->state & TVIS_EXPANDED);
      return TRUE;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: {
      NMHDR nm{nullptr, 0, NM_SETFOCUS};
      NotifyNM(w, &nm);
      return 0;
    }
    case WM_KILLFOCUS: {
      NMHDR nm{nullptr, 0, NM_KILLFOCUS};
      NotifyNM(w, &nm);
      return 0;
    }
    default: return DefControl(w, message, wParam, lParam);
  }
}

// ---- SysListView32 ----

namespace {

QTreeWidget* ListViewOf(Wnd* w) { return qobject_cast<QTreeWidget*>(w->face.data()); }

// Fills one structure for each of the list view's notifications; an item of -1 stands for all the
// items, as with LVN_DELETEALLITEMS.
void ListViewNotify(Wnd* w, UINT code, int item, UINT newState, UINT oldState, LPARAM data) {
  NMLISTVIEW nm{};
  nm.hdr.code = code;
  nm.iItem = item;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = LVIF_STATE;
  nm.lParam = data;
  NotifyNM(w, &nm.hdr);
}

// A list view is a tree without branches: the rows are top-level items and the subitems are
// columns. It has no ControlState, and what it must remember lies in item data and in a property.
QWidget* MakeListView(Wnd* w, QWidget* parent) {
  auto* t = new QTreeWidget(parent);
  t->setRootIsDecorated(false);
  t->setColumnCount(1);
  // The low two bits are the view type, and headers belong to the report view only.
  t->setHeaderHidden((w->style & LVS_NOCOLUMNHEADER) || (w->style & 3) != LVS_REPORT);
  t->setSelectionMode((w->style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
  // The number of columns the program has inserted. Qt's tree already has one column at this
  // point, so its own count cannot tell none from one.
  t->setProperty("plncolumns", 0);
  HWND h = w->handle;
  QObject::connect(t, &QTreeWidget::itemSelectionChanged, t, [h, t]() {
    Wnd* w = FromHandle(h);
    if (!w) return;
    // One LVN_ITEMCHANGED per item whose selection changed, as the list view sends them.
    for (int i = 0; i < t->topLevelItemCount() && !w->dead; ++i) {
      QTreeWidgetItem* it = t->topLevelItem(i);
      // Qt's signal does not say which items changed, so each remembers the last reported state
      // under this role and the two are compared.
      bool was = it->data(0, kDataRole + 1).toBool();
      bool now = it->isSelected();
      if (was == now) continue;
      // Recorded before the parent is told, so that a handler which changes the selection again
      // does not get this item reported twice.
      it->setData(0, kDataRole + 1, now);
      ListViewNotify(w, LVN_ITEMCHANGED, i, now ? LVIS_SELECTED : 0, was ? LVIS_SELECTED : 0,
                     static_cast<LPARAM>(it->data(0, kDataRole).toLongLong()));
    }
  });
  QObject::connect(t, &QTreeWidget::itemDoubleClicked, t, [h](QTreeWidgetItem*, int) {
    Wnd* w = FromHandle(h);
    NMHDR nm{nullptr, 0, NM_DBLCLK};
    if (w) NotifyNM(w, &nm);
  });
  return t;
}

}  // namespace

// Answers the LVM_ messages for items named by index. The parent is told before items are deleted
// and after one is inserted, so an index in a notification refers to an item that is there.
LRESULT CALLBACK ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Wnd* w = FromHandle(hwnd);
  if (!w || w->dead) return 0;
  QTreeWidget* t = ListViewOf(w);
  if (!t) return DefWindowProcA(hwnd, message, wParam, lParam);
  int count = t->topLevelItemCount();
  switch (message) {
    case LVM_INSERTCOLUMNA: {
      auto* col = reinterpret_cast<const LVCOLUMNA*>(lParam);
      if (!col) return -1;
      int n = t->property("plncolumns").toInt();
      // An index past the end appends the column.
      int at = std::min<int>(static_cast<int>(wParam), n);
      // The first insertion takes over the column the widget already has: with none inserted the
      // count stays 1, and with one it grows to 2.
      t->setColumnCount(std::max(1, n + 1));
      t->setProperty("plncolumns", n + 1);
      QTreeWidgetItem* header = t->headerItem();
      // Runs from the right, so that each title is copied on before it is overwritten.
      for (int k = n; k > at; --k) header->setText(k, header->text(k - 1));
      header->setText(at, (col->mask & LVCF_TEXT) && col->pszText ? FromAnsi(col->pszText) : QString());
      if (col->mask & LVCF_WIDTH) t->setColumnWidth(at, col->cx);
      return at;
    }
    case LVM_INSERTITEMA: {
      auto* item = reinterpret_cast<const LVITEMA*>(lParam);
      if (!item) return -1;
      // Clamped instead of refused, so a very large index adds at the end; the answer is the index
      // really used.
      int at = std::clamp(item->iItem, 0, count);
      auto* i = new QTreeWidgetItem;
      if ((item->mask & LVIF_TEXT) && item->pszText && item->pszText != LPSTR_TEXTCALLBACKA)
        i->setText(0, FromAnsi(item->pszText));
      i->setData(0, kDataRole, QVariant::fromValue<qlonglong>((item->mask & LVIF_PARAM) ? item->lParam : 0));
      i->setData(0, kDataRole + 1, false);
      t->insertTopLevelItem(at, i);
      ListViewNotify(w, LVN_INSERTITEM, at, 0, 0, 0);
      return at;
    }
    case LVM_DELETEITEM: {
      int i = static_cast<int>(wParam);
      if (i < 0 || i >= count) return FALSE;
      // Sent while the item still exists, with the program's value, so that the parent can free
      // what belongs to it. The handler may destroy the control, hence the check after it.
      ListViewNotify(w, LVN_DELETEITEM, i, 0, 0, static_cast<LPARAM>(t->topLevelItem(i)->data(0, kDataRole).toLongLong()));
      if (w->dead) return FALSE;
      Quiet q;
      delete t->takeTopLevelItem(i);
      return TRUE;
    }
    case LVM_DELETEALLITEMS: {
      ListViewNotify(w, LVN_DELETEALLITEMS, -1, 0, 0, 0);
      if (w->dead) return FALSE;
      Quiet q;
      t->clear();
      return TRUE;
    }
    case LVM_GETITEMCOUNT: return count;
    case LVM_SETITEMTEXTA:
    case LVM_SETITEMA: {
      auto* item = reinterpret_cast<const LVITEMA*>(lParam);
      // The text message names the row in wParam; the item message names it in the structure,
      // which may be null.
      int i = message == LVM_SETITEMTEXTA ? static_cast<int>(wParam) : (item ? item->iItem : -1);
      if (!item || i < 0 || i >= count) return FALSE;
      QTreeWidgetItem* it = t->topLevelItem(i);
      // For the text message the mask is not looked at, since its callers need to fill in only the
      // subitem and the text.
      if ((message == LVM_SETITEMTEXTA || (item->mask & LVIF_TEXT)) && item->pszText)
        it->setText(item->iSubItem, FromAnsi(item->pszText));
      if (message == LVM_SETITEMA && (item->mask & LVIF_PARAM))
        it->setData(0, kDataRole, QVariant::fromValue<qlonglong>(item->lParam));
      if (message == LVM_SETITEMA && (item->mask & LVIF_STATE) && (item->stateMask & LVIS_SELECTED))
        it->setSelected(item->state & LVIS_SELECTED);
      return TRUE;
    }
    case LVM_SETITEMSTATE: {
      auto* item = reinterpret_cast<const LVITEMA*>(lParam);
      if (!item) return FALSE;
      int i = static_cast<int>(static_cast<INT>(wParam));
      // Changes only the bits named in stateMask. The focus can be given but not taken away, and
      // NoUpdate moves it without touching the selection.
      auto apply = [&](QTreeWidgetItem* it) {
        if (item->stateMask & LVIS_SELECTED) it->setSelected(item->state & LVIS_SELECTED);
        if ((item->stateMask & LVIS_FOCUSED) && (item->state & LVIS_FOCUSED))
          t->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
      };
      // Index -1 applies the change to all the items.
      if (i == -1) {
        for (int k = 0; k < count; ++k) apply(t->topLevelItem(k));
      } else {
        if (i < 0 || i >= count) return FALSE;
        apply(t->topLevelItem(i));
      }
      return TRUE;
    }
    case LVM_GETITEMA:
    case LVM_GETITEMTEXTA: {
      auto* item = reinterpret_cast<LVITEMA*>(lParam);
      int i = message == LVM_GETITEMTEXTA ? static_cast<int>(wParam) : (item ? item->iItem : -1);
      if (!item || i < 0 || i >= count) return message == LVM_GETITEMTEXTA ? 0 : FALSE;
      QTreeWidgetItem* it = t->topLevelItem(i);
      std::string text = ToAnsi(it->text(item->iSubItem));
      if ((message == LVM_GETITEMTEXTA || (item->mask & LVIF_TEXT)) && item->pszText && item->cchTextMax > 0) {
        // The text is cut to leave room for the terminating zero, and the text message returns the
        // length copied.
        size_t n = std::min<size_t>(text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::memcpy(item->pszText, text.data(), n);
        item->pszText[n] = '\0';
        if (message == LVM_GETITEMTEXTA) return static_cast<LRESULT>(n);
      }
      if (item->mask & LVIF_PARAM) item->lParam = static_cast<LPARAM>(it->data(0, kDataRole).toLongLong());
      if (item->mask & LVIF_STATE)
        item->state = (it->isSelected() ? LVIS_SELECTED : 0u) | (t->currentItem() == it ? LVIS_FOCUSED : 0u);
      return TRUE;
    }
    case LVM_GETNEXTITEM: {
      int start = static_cast<int>(static_cast<INT>(wParam));
      UINT flags = static_cast<UINT>(lParam);
      // Begins after the given item, so -1 searches from the first. An item must satisfy all the
      // flags asked for, and there is no wrapping.
      for (int i = start + 1; i < count; ++i) {
        QTreeWidgetItem* it = t->topLevelItem(i);
        if ((flags & LVNI_SELECTED) && !it->isSelected()) continue;
        if ((flags & LVNI_FOCUSED) && t->currentItem() != it) continue;
        return i;
      }
      return -1;
    }
    case LVM_GETSELECTEDCOUNT: return t->selectedItems().size();
    case LVM_ENSUREVISIBLE: {
      int i = static_cast<int>(wParam);
      if (i < 0 || i >= count) return FALSE;
      t->scrollToItem(t->topLevelItem(i));
      return TRUE;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefControl(w, message, wParam, lParam);
  }
}

// Makes the face for a built-in window class and leaves its state in w->ctl where the kind has
// one. A class of another kind gets null, and the caller must do without a control face.
QWidget* MakeControlFace(Wnd* w, QWidget* parent) {
  QWidget* face = nullptr;
  switch (w->cls->kind) {
    case kButton: face = MakeButton(w, parent); break;
    case kEdit: face = MakeEdit(w, parent); break;
    case kStatic: face = MakeStatic(w, parent); break;
    case kListBox: face = MakeListBox(w, parent); break;
    case kComboBox: face = MakeCombo(w, parent); break;
    case kScrollBar: face = MakeScrollBar(w, parent); break;
    case kTreeView: face = MakeTree(w, parent); break;
    case kListView: face = MakeListView(w, parent); break;
    default: return nullptr;
  }
  // In a scroll area the mouse lands on the viewport, a child widget, so that is registered for
  // the same window too.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(face)) Register(area->viewport(), w);
  // Takes the focus by Tab and click but not by the mouse wheel, which Qt's default for a combo
  // box would allow.
  if (auto* combo = qobject_cast<QComboBox*>(face)) combo->setFocusPolicy(Qt::StrongFocus);
  return face;
}

}  // namespace pln::win
