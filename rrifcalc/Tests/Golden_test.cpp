// The engine against the model's golden files: every fixture plan, three rate shifts, line by line; and the
// plan's XML dump byte for byte.
#include <gtest/gtest.h>

#include "RRIFFixture.h"
#include "RRIFPlanXML.h"

namespace {

// Keeps a last line that has no newline, so a text cut off in mid-row still shows that row in the
// comparison.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    out.push_back(text.substr(start, nl - start));
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

// The order of a directory_iterator is unspecified, so the names are sorted to keep the test order
// the same everywhere. This runs while the tests are registered, before a test body starts.
std::vector<std::string> Plans() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(PLN_TEST_FIXTURES) + "/plans"))
    if (entry.path().extension() == ".xml") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Golden : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(Golden, ProjectionsAndDumpEqualTheModel) {
  const std::string fixtures = PLN_TEST_FIXTURES;
  const std::string name = GetParam();
  NRRIF::CRRIF plan;
  std::string error;
  ASSERT_TRUE(ReadPlanXML(ReadText(fixtures + "/plans/" + name + ".xml"), plan, error)) << error;
  EXPECT_EQ(plan.XMLText(), ReadText(fixtures + "/golden/" + name + ".xml"));
  Crrifcalc engine(plan, SampleRates());
  for (auto [suffix, shift] : {std::pair<const char*, double>{"", 0.0}, {".m", -0.01}, {".p", 0.01}}) {
    // One engine serves the three shifts, so the events of the previous shift have to go before
    // Calc adds the next ones.
    engine.ClearResults();
    engine.Calc(shift);
    std::vector<std::string> want = Lines(ReadText(fixtures + "/golden/" + name + suffix + ".csv"));
    std::vector<std::string> got = Lines(engine.CSVText());
    // Stops at once on an empty golden text instead of reporting the engine's first line as one
    // too many.
    ASSERT_FALSE(want.empty()) << name << suffix;
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
      ASSERT_LT(i, got.size()) << name << suffix << ": the engine ends early";
      ASSERT_LT(i, want.size()) << name << suffix << ": the engine goes on";
      ASSERT_EQ(got[i], want[i]) << name << suffix << " line " << i + 1;
    }
    // Lines() gives the same result with or without a final newline; comparing the whole text
    // catches that difference, which the loop above cannot.
    EXPECT_EQ(engine.CSVText(), ReadText(fixtures + "/golden/" + name + suffix + ".csv"));
  }
}

// The file stem becomes part of the test name, and GoogleTest accepts only letters, digits and
// underscores there, so a new plan file must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Fixtures, Golden, ::testing::ValuesIn(Plans()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The sample plans of scripts/demo project as the model does too.
TEST(Golden, SamplePlansRun) {
  // The plans come from the sample folder but their golden files from the test fixtures, and only
  // the unshifted projection is compared.
  for (const char* name : {"RFRRIF", "RFLIF"}) {
    NRRIF::CRRIF plan;
    std::string error;
    ASSERT_TRUE(ReadPlanXML(ReadText(std::string(PLN_SAMPLE_SRC) + "/" + name + ".xml"), plan, error)) << error;
    Crrifcalc engine(plan, SampleRates());
    engine.Calc(0);
    EXPECT_EQ(engine.CSVText(), ReadText(std::string(PLN_TEST_FIXTURES) + "/golden/" + name + ".csv")) << name;
  }
}
