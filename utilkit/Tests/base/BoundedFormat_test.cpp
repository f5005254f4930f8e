// The validators' message formatter: each placeholder checked against its value, the result bounded.
#include <gtest/gtest.h>

#include "BoundedFormat.h"

namespace {

using pln::BoundedFormat;

TEST(BoundedFormat, FillsMatchingPlaceholders) {
  // Only the second row needs doubles, so the values are passed in the calls below. In the third
  // call the value 7 has no placeholder and is ignored.
  const struct {
    const char* text;
    std::string expected;
  } cases[] = {
      {"between %d and %d inclusive", "between 1 and 45 inclusive"},
      {"%1.0f to %1.2f at %1.3f%%", "1 to 45.00 at 2.500%"},
      {"no placeholder", "no placeholder"},
  };
  EXPECT_EQ(BoundedFormat(cases[0].text, {1, 45}, "TEST"), cases[0].expected);
  EXPECT_EQ(BoundedFormat(cases[1].text, {1.0, 45.0, 2.5}, "TEST"), cases[1].expected);
  EXPECT_EQ(BoundedFormat(cases[2].text, {7}, "TEST"), cases[2].expected);
}

// A text whose placeholders do not take the values given comes back as it stands.
TEST(BoundedFormat, MismatchedTextsComeBackUnformatted) {
  // The rows cover a missing value, %d given a double, %1.2f given an int, %s given a number, the
  // letter n, and a four-digit width.
  const struct {
    const char* text;
    std::initializer_list<pln::FormatArg> args;
  } cases[] = {
      {"%d and %d", {1}},
      {"bound %d", {999.99}},
      {"bound %1.2f", {5}},
      {"name %s", {3}},
      {"odd %n", {3}},
      {"wide %1234d", {3}},
  };
  for (const auto& row : cases) EXPECT_EQ(BoundedFormat(row.text, row.args, "TEST"), row.text) << row.text;
}

TEST(BoundedFormat, ResultsAreCutAt255Characters) {
  // In full the result would be 250 letters, a space and the 32-character value. The cut at 255
  // keeps only "long" of that value, so the first 252 characters end in " l".
  const std::string text = std::string(250, 'a') + " %s";
  const std::string out = BoundedFormat(text, {"long text to push past the bound"}, "TEST");
  EXPECT_EQ(out.size(), 255u);
  EXPECT_EQ(out.substr(0, 252), std::string(250, 'a') + " l");
  EXPECT_EQ(BoundedFormat(std::string(300, 'b'), {}, "TEST"), std::string(255, 'b'));
}

}  // namespace
