// The faces of windows for tests and tools (owl/win/faces.h).
#include "owl/win/faces.h"

#include <QPixmap>
#include <QWidget>

#include "wnd.h"

namespace pln::win {

QWidget* WindowFace(HWND window) {
  Wnd* w = FromHandle(window);
  return w ? w->face.data() : nullptr;
}

QImage GrabWindow(HWND window) {
  QWidget* face = WindowFace(window);
  return face ? face->grab().toImage() : QImage();
}

bool GrabWindowToPng(HWND window, const char* file) {
  QWidget* face = WindowFace(window);
  return face && file && face->grab().save(QString::fromUtf8(file), "PNG");
}

}  // namespace pln::win
