// What the tests of every engine share: a Windows folder of the test's own (its main INI file written by
// WriteMainIni), the headless message boxes emptied before the test, and the engine made on a chain bound to the
// test program's own entry points (ProgramEngine), released after the test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ProgramEngine.h"
#include "TempFolders.h"
#include "win32/msgbox.h"

namespace pln::test {

class EngineFixture : public ::testing::Test {
 protected:
  explicit EngineFixture(const std::string& prefix) : folder_(prefix), dir_(folder_.path()) {}
  void SetUp() override {
    folder_.AsWindowsFolder();
    pln::HeadlessBoxes().Clear();
  }
  void TearDown() override { engine_.Release(); }

  void WriteMainIni(const std::string& lines) { std::ofstream(dir_ + "/vosk.ini") << "[V34.00]\n" << lines; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void Release() { engine_.Release(); }
  ModChain& Chain() { return engine_.Chain(); }

  // The boxes shown so far, one text each (with its caption: "CAPTION | TEXT").
  static std::vector<std::string> ShownBoxes(bool captions) {
    std::vector<std::string> texts;
    for (const auto& b : pln::HeadlessBoxes().Shown()) texts.push_back(captions ? b.caption + " | " + b.text : b.text);
    return texts;
  }

  TempFolder folder_;
  std::string dir_;
  ProgramEngine engine_;
  ModChain& chain_ = engine_.Chain();
};

}  // namespace pln::test
