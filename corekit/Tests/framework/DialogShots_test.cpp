// Screenshots of the framework's dialogs (build/shots), to be looked at: a bound dialog with its values, a
// greyed control and its evaluated caption; the status box; the message dialog.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include "DMessageDialogs.h"
#include "TestControls.h"
#include "owl/framewin.h"

namespace {

QImage Shot(const char* title, const char* file) {
  QDir().mkpath(QString::fromLatin1(PLN_SHOTS_DIR));
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == QString::fromLatin1(title)) {
      QImage image = w->grab().toImage();
      image.save(QString::fromLatin1(PLN_SHOTS_DIR "/") + QString::fromLatin1(file));
      return image;
    }
  return QImage();
}

using Shots = DialogTest;

}  // namespace

TEST_F(Shots, TheBoundDialogShowsItsValues) {
  auto doc = BoundDocument();
  doc->PokeInt(100, 60);
  doc->PokeInt(101, 7);
  doc->PokeInt(103, 1);
  doc->PokeInt(114, 1);
  doc->child.PokeInt(299, 42);
  TestValidator validator;
  DDialog dlg(doc.get(), nullptr, "BOUND_DLG", &validator, module.get());
  ASSERT_TRUE(dlg.Create());
  Pump();
  QImage image = Shot("Case 60", "framework_bound.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(image.width(), 300);
}

TEST_F(Shots, TheStatusAndMessageBoxes) {
  TFrameWindow owner(nullptr, "Owner");
  owner.SetModule(module.get());
  ASSERT_TRUE(owner.Create());
  IStatusDialog status(nullptr, &owner, "STATUS_DLG");
  status.SetField(101, "Scheduled Payment");
  status.SetField(102, "None");
  status.SetField(103, "   1200.00");
  Pump();
  EXPECT_FALSE(Shot("Calculating", "framework_status.png").isNull());
  DMessageDialog box(&owner, "The face amount is below the minimum of 25,000.", nullptr, nullptr);
  ASSERT_TRUE(box.Create());
  Pump();
  EXPECT_FALSE(Shot("Error", "framework_message.png").isNull());
  box.Destroy();
}
