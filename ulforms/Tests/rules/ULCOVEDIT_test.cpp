// The coverage editor over a proposal without a window: what a change of one coverage field does to the others,
// the waivers' minimums, the large amount at risk and the closing refusals.
#include <utility>
#include <vector>

#include "GULCoverageEditor.h"
#include "ValidFixture.h"

namespace {

using Fields = std::vector<std::pair<int, double>>;

class CoverageEditor : public ULValid {
 protected:
  void SetUp() override {
    ULValid::SetUp();
    if (HasFatalFailure()) return;
    doc_->PokeInt(4470, 21);
    doc_->SetLivesKind(1);
    base_ = Add(1, 0, 1, 40);
    Set(base_, 4146, 40);  // its stored age
    rec_->PokeInt(4146, 40);  // the participant being edited
  }
  void PutAll(const Fields& fields) {
    for (const auto& [symbol, value] : fields) Put(symbol, value);
  }
  // The fields that differ from the expected values, as "symbol=value".
  std::vector<std::string> Differing(const Fields& expected) {
    std::vector<std::string> out;
    for (const auto& [symbol, value] : expected)
      if (Peek(symbol) != value) out.push_back(std::to_string(symbol) + "=" + std::to_string(Peek(symbol)));
    return out;
  }
  long base_ = 0;
};

struct ChangeCase {
  const char* name;
  Fields before;
  int changed;
  Fields after;
};

TEST_F(CoverageEditor, AChangeOfOneFieldSetsTheOthers) {
  const ChangeCase cases[] = {
      {"level death benefit clears its options",
       {{4448, 1}, {4362, 1}, {4944, 1}, {5098, 1}, {4356, 1}, {5686, 1}, {5035, 1}, {4449, 1}},
       4449,
       {{4448, 0}, {4362, 0}, {4944, 0}, {5098, 0}, {4356, 0}, {5686, 0}, {5035, 0}}},
      {"another death benefit moves the goals off 4",
       {{4463, 4}, {4464, 3}, {4448, 1}, {4944, 1}, {5035, 1}, {4449, 3}},
       4449,
       {{4463, 5}, {4464, 3}, {4448, 0}, {4944, 0}, {5035, 0}}},
      {"paid-up takes a level cost to 100",
       {{4945, 20}, {4448, 0}, {4362, 1}, {4356, 1}, {5035, 1}, {4944, 1}},
       4944,
       {{4945, 100}, {4448, 1}, {4362, 0}, {4356, 0}, {5035, 0}}},
      {"a no-decrease duration gives its age", {{5095, 10}}, 5095, {{5056, 50}}},
      {"a no-decrease duration of 100", {{5095, 100}}, 5095, {{5056, 100}}},
      {"a no-decrease age gives its duration", {{5056, 45}}, 5056, {{5095, 5}}},
      {"a no-decrease age next year is two years", {{5056, 41}}, 5056, {{5095, 2}}},
      {"no decrease by age", {{6345, 1}}, 6345, {{5052, 1}, {5053, 1}, {5054, 0}}},
      {"no decrease by duration", {{6345, 2}}, 6345, {{5052, 2}, {5053, 1}, {5054, 0}}},
      {"the page's sum-insured option", {{6352, 2}}, 6352, {{4476, 2}}},
      {"a multi-life count", {{6322, 3}}, 6322, {{4360, 1}, {4475, 3}}},
      {"the multiple coverage's switch by duration", {{6354, 2}}, 6354, {{5047, 2}, {5053, 0}, {5054, 1}}},
      {"the multiple coverage's switch by age", {{6354, 1}}, 6354, {{5047, 1}, {5053, 1}, {5054, 0}}},
      {"a return of premium", {{6751, 1}}, 6751, {{6002, 105}}},
      {"no return of premium", {{6758, 0}}, 6758, {{5856, 104}}},
      {"a term rider runs to 85", {{4157, 0}}, 4140, {{4157, 45}}},
      {"a critical-illness rider runs to 75", {{5904, 0}}, 5835, {{5904, 35}}},
      {"child units", {{4149, 3}}, 4149, {{4202, 3 * GULCoverageEditor::kChildUnitAmount}}},
      {"a waiver below its minimum", {{4472, 2}, {5774, 500}}, 5773, {{5774, 900}}},
      {"a waiver above its minimum", {{4472, 2}, {5774, 1000}}, 5773, {{5774, 1000}}},
      {"the death-and-disability waiver", {{4472, 4}, {5777, 100}}, 5776, {{5777, 1500}}},
  };
  for (const ChangeCase& c : cases) {
    PutAll(c.before);
    GULCoverageEditor(*doc_).Change(c.changed);
    EXPECT_EQ(Differing(c.after), std::vector<std::string>{}) << c.name;
  }
}

TEST_F(CoverageEditor, TheCriticalIllnessYearsGoIntoTheEditedRecord) {
  Put(6003, 0);
  GULCoverageEditor(*doc_).Change(6000);
  EXPECT_EQ(rec_->PeekInt(6003), 35);
  EXPECT_EQ(Peek(6003), 35);
}

TEST_F(CoverageEditor, ShelterElevraWithASolvedSumInsuredIsRefusedWithAMessage) {
  struct Case {
    int sumOption;
    int shelter;
    size_t messages;
  };
  for (const Case& c : {Case{2, 0, 1}, Case{1, 1, 0}}) {
    Put(4476, c.sumOption);
    Put(4356, 1);
    GULCoverageFields fields(*doc_);
    GULCoverageEditor(fields).Change(4356);
    EXPECT_EQ(Peek(4356), c.shelter) << c.sumOption;
    EXPECT_EQ(fields.Said().size(), c.messages) << c.sumOption;
    if (c.messages) {
      EXPECT_EQ(fields.Said()[0], v_->MessageText(5535));
    }
  }
}

TEST_F(CoverageEditor, AFieldWithoutARuleChangesNothing) {
  PutAll({{4157, 7}, {5056, 60}, {4476, 1}});
  GULCoverageEditor(*doc_).Change(4187);
  EXPECT_EQ(Differing({{4157, 7}, {5056, 60}, {4476, 1}}), std::vector<std::string>{});
  EXPECT_FALSE(GULCoverageEditor(*doc_).PageChange(4187));
}

TEST_F(CoverageEditor, TheCheckFindsADoctoredField) {
  Put(5095, 10);
  GULCoverageEditor(*doc_).Change(5095);
  Put(5056, 51);  // not what the rule gives
  EXPECT_EQ(Differing({{5056, 50}}), std::vector<std::string>{"5056=51.000000"});
}

TEST_F(CoverageEditor, ProductChoicesAndTypes) {
  for (int choice = 1; choice <= 7; ++choice)
    EXPECT_EQ(GULCoverageEditor::ChoiceOfType(GULCoverageEditor::TypeOfChoice(choice)), choice);
  EXPECT_EQ(GULCoverageEditor::TypeOfChoice(2), 15);
  EXPECT_EQ(GULCoverageEditor::TypeOfChoice(8), 0);
  EXPECT_EQ(GULCoverageEditor::ChoiceOfType(12), 0);
}

TEST_F(CoverageEditor, TheLargeAmountAtRisk) {
  struct Case {
    double base, term;
    int solve;
    bool large;
  };
  for (const Case& c : {Case{6000000, 0, 0, true}, Case{3000000, 2500000, 0, true}, Case{3000000, 1000000, 0, false},
                        Case{6000000, 0, 1, false}}) {
    Put(4438, c.base);
    Put(4476, c.solve);
    Set(base_, 4140, c.term > 0);
    Set(base_, 4181, c.term);
    EXPECT_EQ(GULCoverageEditor(*doc_).LargeAmountAtRisk(), c.large) << c.base << " " << c.term;
  }
}

TEST_F(CoverageEditor, ClosingNeedsEnoughInsureds) {
  EXPECT_FALSE(GULCoverageEditor(*doc_).CloseRefusal());
  p_->Zap();
  const GULCoverageEditor::Refusal none = GULCoverageEditor(*doc_).CloseRefusal();
  EXPECT_FALSE(none) << "a single-life policy closes without insureds";
  doc_->PokeInt(4470, 23);
  const GULCoverageEditor::Refusal noOwner = GULCoverageEditor(*doc_).CloseRefusal();
  EXPECT_EQ(noOwner.text, 4727);
  EXPECT_EQ(noOwner.caption, 4728);
  Add(0, 0, 1, 40);
  const GULCoverageEditor::Refusal noInsured = GULCoverageEditor(*doc_).CloseRefusal();
  EXPECT_EQ(noInsured.text, 4725);
  EXPECT_EQ(noInsured.caption, 1250);
}

}  // namespace
