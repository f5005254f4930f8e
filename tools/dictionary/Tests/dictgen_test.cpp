#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "fxsym.h"
#include "fxtc.h"
#include "TempFolders.h"

namespace {

namespace fs = std::filesystem;

// The names of the fixture dictionaries, generated at build time: the rule in README.md, case by case.
TEST(DictionaryNames, FollowTheDescriptionsAndTheirRule) {
  struct Case {
    int named, id;
  } cases[] = {
      {fxsym::CreatedOn, 100},          // a repeated id keeps the name of its first table
      {fxsym::ProducersLastName, 101},  // apostrophes dropped
      {fxsym::PremiumOption, 102},      // the code set's name before the description dropped
      {fxsym::HeadOfficeValue, 103},    // a description in capitals lowered after each word's first letter
      {fxsym::YRTAge2ndLife, 104},      // capitals inside a mixed text kept
      {fxsym::CafeRegle, 105},          // accents dropped
      {fxsym::MaleButton, 107},         // a radio button's link: the entry name less its prefixes
      {fxsym::CreatedOn_200, 200},      // a name taken by another id: the id after it
      {fxsym::Gui201, 201},             // a description beginning with a digit: the entry name
      {fxtc::FXOPTIONS::SpecifiedAmount, 0},
      {fxtc::FXOPTIONS::YearByYear, 5},
      {fxtc::FXOPTIONS::YearByYear_6, 6},
      {fxtc::FXCOPIES::Print1, 1},
      {fxtc::FXCOPIES::Print10, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(c.named, c.id);
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A dictionary the session would refuse, or a name the rule cannot make: the generator stops with the file, the
// line where it has one, and the reason, and writes nothing.
TEST(DictionaryNames, AFaultStopsTheGeneratorWithWhereAndWhy) {
  struct Case {
    const char* option;
    const char* file;
    const char* message;
  } cases[] = {
      {"--tcc", "NONAME.TCC", "NONAME.TCC:3: cannot make a name for 2COPIES 2"},
      {"--ctl", "OPEN.CTL", "OPEN.CTL: table FXOPEN has no \"#end\""},
      {"--ctl", "STRAY.CTL", "STRAY.CTL:4: an entry outside a table"},
      {"--tcc", "TWICE.TCC", "the set FXAGAIN is defined twice"},
      {"--ctl", "NOID.CTL", "NOID.CTL:2: expected NAME ID [TYPE]"},
  };
  const pln::test::TempFolder folder("dictgen_test_");
  const fs::path work = fs::path(folder.path()) / "out";
  for (const Case& c : cases) {
    fs::remove_all(work);
    const fs::path err = work.string() + ".err";
    const std::string command = std::string(PLN_PYTHON) + " " + PLN_DICTGEN + " --prefix fx --out " + work.string() +
                                " " + c.option + " " + PLN_DICTIONARY_FIXTURES + "/" + c.file + " 2>" + err.string();
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0) << c.file;
    EXPECT_NE(Slurp(err).find(c.message), std::string::npos) << c.file << ": " << Slurp(err);
    EXPECT_FALSE(fs::exists(work)) << c.file;
    fs::remove(err);
  }
  // The fixture that names well passes the same way, so the cases above fail for their fault alone.
  const std::string good = std::string(PLN_PYTHON) + " " + PLN_DICTGEN + " --prefix fx --out " + work.string() +
                           " --ctl " + PLN_DICTIONARY_FIXTURES + "/NAMES.CTL --tcc " + PLN_DICTIONARY_FIXTURES +
                           "/NAMES.TCC";
  EXPECT_EQ(std::system(good.c_str()), 0);
  EXPECT_NE(Slurp(work / "fxsym.h").find("inline constexpr int CreatedOn_200 = 200;"), std::string::npos);
  fs::remove_all(work);
}

}  // namespace
