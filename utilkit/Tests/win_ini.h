// A test's own Windows folder with the win.ini it writes; the regional settings start fresh in every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "IntlRecord.h"
#include "TempFolders.h"

class WinIniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.AsWindowsFolder().path();
    pln::ResetRegionalSettings();
  }
  void TearDown() override {
    pln::ResetRegionalSettings();
  }
  void WriteWinIni(const std::string& text) { std::ofstream(dir_ + "/win.ini") << text; }
  std::string ReadWinIni() {
    std::ifstream in(dir_ + "/win.ini");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  pln::test::TempFolder folder_{"plnintl"};
  std::string dir_;
};

// A ring text as a string ("<null>" for null), so that a test can keep it.
inline std::string Text(const char* p) { return p ? p : "<null>"; }

// English (United States) and French (Canada) regional settings.
inline const char* const kEnglishIntl =
    "[intl]\niCountry=1\nsShortDate=M/d/yy\nsLongDate=dddd, MMMM dd, yyyy\nsDecimal=.\nsThousand=,\n"
    "sCurrency=$\niCurrency=0\niNegCurr=0\niMeasure=1\nsList=,\n";
inline const char* const kFrenchIntl =
    "[intl]\niCountry=2\nsShortDate=dd/MM/yyyy\nsLongDate=dddd d MMMM yyyy\nsDecimal=,\nsThousand=\" \"\n"
    "sCurrency=$\niCurrency=3\niNegCurr=8\niMeasure=0\nsList=;\niTime=1\niTLZero=1\ns1159=\ns2359=\n";
