/*
 * Measures a grabbed image's ink and saves the image to disk, keeping no state.
 */
#include "WindowShots.h"

#include <QString>
#include <filesystem>
#include <system_error>

namespace pln::test {

int DarkInk(const QImage& shot) {
  int dark = 0;
  // A 100 by 50 shot yields at most 1250.
  for (int y = 0; y < shot.height(); y += 2)
    for (int x = 0; x < shot.width(); x += 2) dark += qGray(shot.pixel(x, y)) < 110;
  return dark;
}

bool SaveShot(const QImage& shot, const std::string& folder, const std::string& name) {
  std::error_code ignored;
  // A failure here does not throw; save then returns false.
  std::filesystem::create_directories(folder, ignored);
  return shot.save(QString::fromStdString(folder + "/" + name + ".png"));
}

}  // namespace pln::test
