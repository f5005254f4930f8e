// Mouse clicks through the window system, as a real display gives them to Qt: quick presses at one place, with
// or without the double click Qt makes of the second (a real mouse's clicks get one, the X test extension's
// clicks do not).
#pragma once

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace pln::test {

class MouseClicks {
 public:
  enum Kind { kPresses, kQtDoubleClick };
  // Clicks at `at` in the face's own coordinates; pump delivers the window layer's queued input.
  MouseClicks(QWidget* face, QPoint at, void (*pump)(), Kind kind = kPresses)
      : window(face->window()->windowHandle()), place(face->mapTo(face->window(), at)), pump(pump), kind(kind) {}
  bool Ready() const { return window != nullptr; }

  // `count` quick clicks (1 to 3), `offset` from the place; a run starts well after the last one.
  void Click(int count, QPoint offset = {}) {
    QTest::lastMouseTimestamp += 2000;
    const QPoint at = place + offset;
    for (int i = 0; i < count; ++i) {
      if (kind == kQtDoubleClick && i == 1) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);  // its first press is this run's first click
      } else if (kind == kQtDoubleClick && i == 0 && count > 1) {
        continue;
      } else {
        Press(at);
      }
      // An edit times its triple click from the double click's arrival: a slow pump still sees the next press
      // as the third.
      QStyleHints* hints = QGuiApplication::styleHints();
      const int interval = hints->mouseDoubleClickInterval();
      if (i == 1) hints->setMouseDoubleClickInterval(60000);
      pump();
      hints->setMouseDoubleClickInterval(interval);
    }
  }

 private:
  void Press(QPoint at) {
    const QPointF local(at), global(window->mapToGlobal(at));
    QTest::lastMouseTimestamp += 40;
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                        QTest::lastMouseTimestamp);
    QTest::lastMouseTimestamp += 20;
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                        QTest::lastMouseTimestamp);
  }

  QWindow* window;
  QPoint place;
  void (*pump)();
  Kind kind;
};

}  // namespace pln::test
