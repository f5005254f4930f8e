/*
 * Checks the Base64 functions against known pairs, by round trips over every byte value, and on
 * text with odd layout or faults.
 */
#include <gtest/gtest.h>

#include <string>

#include "sharedcore/Base64.h"

TEST(Base64, StandardVectors) {
  struct Case {
    std::string bytes, text;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    EXPECT_EQ(base64_encode(c.bytes.data(), c.bytes.size()), c.text) << c.bytes;
    EXPECT_EQ(base64_decode(c.text), c.bytes) << c.text;
  }
}

TEST(Base64, EveryByteRoundTrips) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  // Dropping 0 to 4 of the 256 bytes leaves 1, 0, 2, 1 and 0 bytes in the last group, so each
  // padding form comes up.
  for (size_t n = 0; n <= 4; ++n) {  // every length of the last group
    std::string bytes = all.substr(n);
    std::string text = base64_encode(bytes.data(), bytes.size());
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(base64_decode(text), bytes) << n;
  }
}

TEST(Base64, ToleratesLayoutRefusesOtherText) {
  struct Case {
    std::string text;
    bool ok;
    std::string bytes;
  } cases[] = {
      {"Zm9v\r\nYmFy\n", true, "foobar"}, {" Zm8", true, "fo"},   {"Zg", true, "f"},
      {"Zm9v!", false, ""},               {"Zg==Zg", false, ""}, {"Zm9vY", false, ""},
  };
  for (const Case& c : cases) {
    // Starts non-empty to show that decoding replaces old content, also when it refuses the text.
    std::string out = "stale";
    EXPECT_EQ(base64_decode(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out, c.bytes) << c.text;
    // This overload gives no success flag; refused text reads as empty.
    EXPECT_EQ(base64_decode(c.text), c.bytes) << c.text;
  }
}
