// Screenshots of the screens under test: a grab is checked as a person would glance at it (not empty, of its
// size, with some ink off its background) and kept under the build's screenshots/ for looking at.
#pragma once

#include <filesystem>
#include <string>

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include "WindowShots.h"

// `width` and `height` are the least the grab must exceed; one pixel in `inkShare` (counted on every other
// pixel of every other row) must differ from the colour of the bottom-right corner.
inline void ExpectShot(const QImage& shot, const std::string& name, int width, int height, int inkShare = 30) {
  ASSERT_FALSE(shot.isNull()) << name;
  EXPECT_GT(shot.width(), width) << name;
  EXPECT_GT(shot.height(), height) << name;
  int ink = 0;
  const QRgb bg = shot.pixel(shot.width() - 2, shot.height() - 2);
  for (int y = 0; y < shot.height(); y += 2)
    for (int x = 0; x < shot.width(); x += 2) ink += shot.pixel(x, y) != bg;
  EXPECT_GT(ink, shot.width() * shot.height() / 4 / inkShare) << name;
  EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, name)) << name;
}
