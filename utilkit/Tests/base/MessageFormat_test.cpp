// The formatter of validation messages: conversions checked against their arguments, the result bounded, the
// signature of a text.
#include <gtest/gtest.h>

#include "MessageFormat.h"
#include "win32/msgbox.h"

namespace {

// "%d" takes whole numbers only and "%f" doubles only, with no conversion between them, and the
// number of arguments must match exactly. On a mismatch the call returns false and the output is
// the format itself, unchanged.
TEST(MessageFormat, ConversionsTakeTheirKindsOnly) {
  const struct {
    const char* format;
    std::vector<pln::MessageArg> args;
    bool fits;
    const char* out;
  } cases[] = {
      {"%d/%d/%d and %d", {3, 1, 2027, 90}, true, "3/1/2027 and 90"},
      {"$%1.2f or %1.3f%%", {12.5, 5.25}, true, "$12.50 or 5.250%"},
      {"precisely %s years.", {std::string("10 or 15")}, true, "precisely 10 or 15 years."},
      {"%d", {1.5}, false, "%d"},
      {"%1.2f", {2}, false, "%1.2f"},
      {"%d and %d", {1}, false, "%d and %d"},
      {"%d", {1, 2}, false, "%d"},
      {"no conversions", {}, true, "no conversions"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(pln::FormatRuleMessage(c.format, c.args, out), c.fits) << c.format;
    EXPECT_EQ(out, c.out) << c.format;
  }
}

TEST(MessageFormat, ALongResultIsBoundedAndSaidOnce) {
  pln::HeadlessBoxes().Clear();
  std::string out;
  // Cutting is no failure, so the result is still true. The seven characters of "Names: " and 248
  // of x make 255.
  EXPECT_TRUE(pln::FormatRuleMessage("Names: %s", {std::string(400, 'x')}, out));
  EXPECT_EQ(out, "Names: " + std::string(248, 'x'));
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].caption, "Erreur longueur");
  // The box shows the format and not the cut text.
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].text, "Names: %s");
  // A text that fits shows nothing.
  EXPECT_TRUE(pln::FormatRuleMessage("Names: %s", {std::string(10, 'x')}, out));
  EXPECT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
}

TEST(MessageFormat, Signature) {
  // Each conversion gives one letter, without its width and precision. "%%" gives none, and an
  // unsupported conversion gives a question mark.
  EXPECT_EQ(pln::MessageSignature("Between %d/%d/%d and %1.3f%% of %s"), "dddfs");
  EXPECT_EQ(pln::MessageSignature("100%% sure"), "");
  EXPECT_EQ(pln::MessageSignature("%x"), "?");
}

}  // namespace
