// A temporary folder of definition and source files for one test, made current for the test's process
// (every test case runs in its own process), and removed with its files afterwards.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "BasicTypes.h"
#include "TempFolders.h"

class DefinitionFolder {
 public:
  DefinitionFolder() {
    path_ = folder_.path();
    char cwd[4096];
    old_ = ::getcwd(cwd, sizeof cwd) ? cwd : "/";
    EXPECT_EQ(::chdir(path_.c_str()), 0);
  }
  ~DefinitionFolder() {
    if (::chdir(old_.c_str()) != 0) std::perror("chdir");
  }
  // Writes the file (bytes as given) and answers its name.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
    return name;
  }
  const std::string& Path() const { return path_; }
  // BASIC.TYP with every basic type, as installed.
  void WriteBasicTypes() const {
    std::string text;
    for (const DBasicType& t : kBasicTypes)
      text += std::string("#define ") + t.name + " " + std::to_string(t.code) + " \"" + t.english + "\"\r\n";
    Write("BASIC.TYP", text);
  }
  // The folder as the Windows folder of the built sample installation (its rates, plain regional settings), for
  // the tools run over the sample; answers the environment that points a command at it.
  std::string WriteSampleWindows(const std::string& sample) const {
    Write("vosk.ini", "[V34.00]\nRates=" + sample + "/rates/\n");
    Write("win.ini", "[intl]\nsDecimal=.\nsThousand=,\nsShortDate=M/d/yyyy\n");
    return "QT_QPA_PLATFORM=offscreen PLENORA_WINDIR='" + path_ + "' ";
  }

 private:
  pln::test::TempFolder folder_{"plnsym"};
  std::string path_;
  std::string old_;
};
