// The accessibility interfaces of the windows' faces: a window's name and its real place on the screen, and
// the items a window draws itself (SetAccessibleItems) as children of their own.
#include "owl/win/accessible.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>
#include <map>
#include <vector>

#include "wnd.h"

namespace pln::win {

namespace {

struct Item {
  QString name;
  QRect rect;
  bool selected = false;
};

std::map<HWND, std::vector<Item>>& ItemsOf() {
  static std::map<HWND, std::vector<Item>> items;
  return items;
}

const std::vector<Item>* Items(HWND window) {
  auto it = ItemsOf().find(window);
  return it == ItemsOf().end() ? nullptr : &it->second;
}

QString WithoutMnemonic(const char* text) {
  QString s = FromAnsi(text ? text : "");
  QString out;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('&')) {
      if (i + 1 < s.size() && s[i + 1] == QLatin1Char('&')) out += s[++i];
      continue;
    }
    out += s[i];
  }
  return out;
}

HWND HandleOf(const QObject* o) {
  QVariant v = o ? o->property("plnhwnd") : QVariant();
  return v.isValid() ? reinterpret_cast<HWND>(static_cast<uintptr_t>(v.toULongLong())) : nullptr;
}

// A widget's place as Qt has it, moved to where the X server shows its window: a window manager's notice of a
// window's place reaches Qt after the window shows (late on a loaded machine), and a tool acting on the tree
// must find the window where it is.
QRect RealRect(const QWidget* w, QRect qtRect) {
  QWidget* top = w ? w->window() : nullptr;
  QPoint real;
  if (!top || qtRect.isNull() || !ServersPlace(top, real)) return qtRect;
  return qtRect.translated(real - top->mapToGlobal(QPoint(0, 0)));
}

// A message box of the layer, and its buttons: Qt's own interfaces, with the real place.
class PlacedAccessible : public QAccessibleWidget {
 public:
  PlacedAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
  QRect rect() const override { return RealRect(widget(), QAccessibleWidget::rect()); }
};

class BoxAccessible : public PlacedAccessible {
 public:
  explicit BoxAccessible(QWidget* w) : PlacedAccessible(w, QAccessible::AlertMessage) {}
  QString text(QAccessible::Text t) const override {
    auto* box = qobject_cast<QMessageBox*>(object());
    if (box && t == QAccessible::Name) return box->windowTitle();
    if (box && t == QAccessible::Description) return box->text();
    return QAccessibleWidget::text(t);
  }
};

class BoxButtonAccessible : public PlacedAccessible {
 public:
  explicit BoxButtonAccessible(QWidget* w) : PlacedAccessible(w, QAccessible::Button) {}
  QString text(QAccessible::Text t) const override {
    auto* b = qobject_cast<QAbstractButton*>(object());
    if (b && t == QAccessible::Name) {
      QString name = b->text();
      name.remove(QLatin1Char('&'));
      return name;
    }
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& name) override {
    auto* b = qobject_cast<QAbstractButton*>(object());
    if (b && name == pressAction()) b->animateClick();
    else QAccessibleWidget::doAction(name);
  }
};

class FaceAccessible;

// One item of a window: a page tab.
class ItemAccessible : public QAccessibleInterface {
 public:
  ItemAccessible(FaceAccessible* parent, int index) : parent_(parent), index_(index) {}
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override;

 private:
  const Item* Get() const;
  FaceAccessible* parent_;
  int index_;
};

// A window's face: its own name, and its items after the children Qt knows.
class FaceAccessible : public QAccessibleWidget {
 public:
  explicit FaceAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
  ~FaceAccessible() override {
    for (ItemAccessible* i : items_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
  }
  HWND Handle() const { return HandleOf(object()); }
  int ItemCount() const {
    const std::vector<Item>* items = Items(Handle());
    return items ? static_cast<int>(items->size()) : 0;
  }
  const Item* ItemAt(int i) const {
    const std::vector<Item>* items = Items(Handle());
    return items && i >= 0 && i < static_cast<int>(items->size()) ? &(*items)[static_cast<size_t>(i)] : nullptr;
  }
  QAccessible::Role role() const override {
    return ItemCount() ? QAccessible::PageTabList : QAccessibleWidget::role();
  }
  QString text(QAccessible::Text t) const override {
    QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty()) return own;
    Wnd* w = FromHandle(Handle());
    return w && !w->dead ? WithoutMnemonic(w->text.c_str()) : own;
  }
  int childCount() const override { return QAccessibleWidget::childCount() + ItemCount(); }
  QAccessibleInterface* child(int index) const override {
    const int own = QAccessibleWidget::childCount();
    if (index < own) return QAccessibleWidget::child(index);
    const int item = index - own;
    if (item >= ItemCount()) return nullptr;
    while (static_cast<int>(items_.size()) <= item) {
      auto* made = new ItemAccessible(const_cast<FaceAccessible*>(this), static_cast<int>(items_.size()));
      QAccessible::registerAccessibleInterface(made);
      items_.push_back(made);
    }
    return items_[static_cast<size_t>(item)];
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == child) return QAccessibleWidget::childCount() + static_cast<int>(i);
    return QAccessibleWidget::indexOfChild(child);
  }
  QRect rect() const override { return RealRect(widget(), QAccessibleWidget::rect()); }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < ItemCount(); ++i)
      if (QAccessibleInterface* c = child(QAccessibleWidget::childCount() + i); c && c->rect().contains(x, y)) return c;
    return QAccessibleWidget::childAt(x, y);
  }

 private:
  mutable std::vector<ItemAccessible*> items_;
};

bool ItemAccessible::isValid() const { return parent_ && parent_->isValid() && Get(); }
QWindow* ItemAccessible::window() const { return parent_ ? parent_->window() : nullptr; }
QAccessibleInterface* ItemAccessible::parent() const { return parent_; }
const Item* ItemAccessible::Get() const { return parent_ ? parent_->ItemAt(index_) : nullptr; }

QString ItemAccessible::text(QAccessible::Text t) const {
  const Item* item = Get();
  return item && t == QAccessible::Name ? item->name : QString();
}

QRect ItemAccessible::rect() const {
  const Item* item = Get();
  auto* face = parent_ ? qobject_cast<QWidget*>(parent_->object()) : nullptr;
  if (!item || !face || item->rect.isEmpty()) return QRect();
  // The window's client area may start inside its face (a frame of the layer's own).
  Wnd* w = FromHandle(parent_->Handle());
  POINT origin{0, 0};
  if (w && !w->dead) ClientToScreen(w->handle, &origin);
  return item->rect.translated(origin.x, origin.y);
}

QAccessible::State ItemAccessible::state() const {
  QAccessible::State s;
  const Item* item = Get();
  s.selectable = true;
  s.focusable = true;
  if (item) {
    s.selected = item->selected;
    s.invisible = item->rect.isEmpty();
  }
  return s;
}

QAccessibleInterface* FaceFactory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget && widget->window()->property("plnbox").toBool()) {
    if (widget->isWindow()) return new BoxAccessible(widget);
    if (qobject_cast<QAbstractButton*>(widget)) return new BoxButtonAccessible(widget);
  }
  // The layer's own faces only: Qt's controls keep their own interfaces.
  if (!object || object->metaObject() != &QWidget::staticMetaObject || className != QLatin1String("QWidget") ||
      !HandleOf(object))
    return nullptr;
  return new FaceAccessible(static_cast<QWidget*>(object));
}

}  // namespace

void InstallAccessibility() {
  // After the application's own: the last factory installed is asked first.
  static bool done = false;
  if (done || !QCoreApplication::instance()) return;
  done = true;
  QAccessible::installFactory(FaceFactory);
}

void UseBoxInterfaces(QWidget* box) {
  InstallAccessibility();
  if (!box) return;
  // A button may have been asked for before the box took it in (made as a window of its own): its interface is
  // made again as the box's.
  QList<QWidget*> widgets{box};
  for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) widgets.push_back(b);
  for (QWidget* w : widgets) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (a && !dynamic_cast<BoxAccessible*>(a) && !dynamic_cast<BoxButtonAccessible*>(a)) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(a));
      QAccessible::queryAccessibleInterface(w);
    }
  }
}

void ForgetAccessibleItems(HWND window) { ItemsOf().erase(window); }

void SetAccessibleItems(HWND window, const AccessibleItem* items, int count) {
  InstallAccessibility();
  if (!items || count <= 0) {
    ItemsOf().erase(window);
    return;
  }
  std::vector<Item> made;
  made.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const RECT& r = items[i].rect;
    made.push_back({WithoutMnemonic(items[i].name), QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)),
                    items[i].selected != FALSE});
  }
  ItemsOf()[window] = std::move(made);
}

}  // namespace pln::win
