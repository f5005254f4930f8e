// The conversions of the proposal's codes into the engine's.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RFConvert.h"

// Runs each converter over codes it must map and codes it must refuse. A refusal is a thrown text,
// not a return value.
TEST(Conversions, EachCodeAndItsFailure) {
  struct Case {
    int (*convert)(int);
    std::vector<std::pair<int, int>> known;
    std::vector<int> unknown;
    const char* failure;
  };
  // The two place tables number differently: Jurisdiction turns 7 into 9, while Province needs 8
  // for 9 and sends 14 back to 8. They can't stand in for each other.
  const Case cases[] = {
      {rfconvert::FundSource, {{1, 4}, {2, 1}, {4, 5}, {5, 3}, {6, 2}, {7, 0}, {10, 7}, {11, 6}}, {3, 8, 9, 0},
       "Failed to convert fund source"},
      {rfconvert::Plan, {{1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 3}, {9, 3}, {10, 2}, {12, 2}}, {0, 13},
       "Failed to convert plan"},
      {rfconvert::IncomeType, {{1, 0}, {4, 3}, {5, 2}, {8, 1}}, {2, 0}, "Failed to convert income type"},
      {rfconvert::WithdrawalOrder, {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}}, {0, 6}, "Failed to convert withdrawal order"},
      {rfconvert::Frequency, {{0, 3}, {1, 0}, {2, 2}, {3, 1}}, {4, -1}, "Failed to convert frequency"},
      {rfconvert::Jurisdiction, {{0, 0}, {1, 1}, {6, 6}, {7, 9}, {8, 10}, {9, 11}, {10, 12}, {11, 14}}, {12, 13},
       "Failed to convert jurisdiction"},
      {rfconvert::Province, {{1, 1}, {7, 7}, {8, 9}, {9, 10}, {10, 11}, {11, 12}, {12, 13}, {14, 8}}, {13, 0, 15},
       "Failed to convert province"},
  };
  for (const Case& c : cases) {
    for (auto [from, to] : c.known) EXPECT_EQ(c.convert(from), to) << c.failure << " " << from;
    for (int v : c.unknown) {
      try {
        c.convert(v);
        // Reached only when the converter returned for an unknown code; the failure is recorded
        // and the remaining codes still run.
        ADD_FAILURE() << c.failure << " " << v;
      } catch (const char* text) {
        // Compares the characters, not the pointers.
        EXPECT_STREQ(text, c.failure);
      }
    }
  }
}
