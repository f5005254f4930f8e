// bulletin: the sample installation's stand-in for the insurer's message viewer, started by the desktop from
// its run folder as "bulletin.exe /ALL_MSG /V34.00". It shows the messages of "bulletin.txt" beside it in a
// window until the window is closed. Any other command line is refused with a message and status 2.
//
// With PLENORA_CLOSE_WHEN_SHOWN set the window closes as soon as it is up (scripted runs and tests); with
// PLENORA_BULLETIN_GRAB set to a file name, the window is saved there as a PNG picture first.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "/ALL_MSG") != 0 || std::strcmp(argv[2], "/V34.00") != 0) {
    std::fprintf(stderr, "bulletin: unknown command line\nusage: bulletin /ALL_MSG /V34.00\n");
    return 2;
  }
  QApplication app(argc, argv);
  char self[4096] = "";
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  QString folder = length > 0 ? QString::fromLocal8Bit(self, static_cast<int>(length)) : QString();
  folder = folder.left(folder.lastIndexOf('/') + 1);
  QFile file(folder + QStringLiteral("bulletin.txt"));
  QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                : QStringLiteral("There are no messages.");

  QWidget window;
  window.setWindowTitle(QStringLiteral("Plenora - All Messages"));
  auto* layout = new QVBoxLayout(&window);
  auto* view = new QPlainTextEdit(text, &window);
  view->setReadOnly(true);
  layout->addWidget(view);
  window.resize(520, 300);
  window.show();
  if (std::getenv("PLENORA_CLOSE_WHEN_SHOWN")) {
    QTimer::singleShot(0, &window, [&window] {
      if (const char* grab = std::getenv("PLENORA_BULLETIN_GRAB")) window.grab().save(QString::fromLocal8Bit(grab));
      window.close();
    });
  }
  return app.exec();
}
