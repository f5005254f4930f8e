/*
 * Checks how the element codes of a case's vectors become a linked list of solve records, how that
 * list is searched and converted, and how stored record images supply values. SolveListTest
 * attaches a block of its own and a new case to a solver handle; FillInRulesTest adds a scripted
 * module, since fill-in rules depend on help answers. A table row refills the block, runs one
 * builder, and compares the list in order, flattened by Records(), along with the copy flags. Each
 * test frees the handle's list and nulls the pointer before the next build, because TearDown frees
 * whatever the handle still holds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ScriptedModule.h"
#include "SolveRecord.h"
#include "SolverFixture.h"
#include "Vavevi.h"

using namespace solverfix;

namespace {

// What a rule made, without the fields the rules leave at their defaults.
struct Made {
  // The order matters, as the tables fill it by position: {1, 5, 0, 9, 1, 5, -1.0} is kind 1,
  // method 5, object 0, code 9, write option 1, slot 5, value -1. Rows that omit the last number
  // expect a value of 0.
  INT kind, method, object, code, option, slot;
  double value = 0.0;
  bool operator==(const Made&) const = default;
};
// Lets a failed comparison print the records' fields instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Made& m) {
  return o << "{" << m.kind << "," << m.method << "," << m.object << "," << m.code << "," << m.option << ",slot "
           << m.slot << "," << m.value << "}";
}

// Flattens the list in link order, so comparing the result also checks the order in which rules
// added records. Fields left out of Made are checked here for every record: the four doubles must
// be -1e32 and the two spare integers 0.
std::vector<Made> Records(const SolveRecord* list) {
  std::vector<Made> made;
  for (const SolveRecord* r = list; r; r = r->next) {
    made.push_back({r->kind, r->method, r->solveObject, r->code, r->writeOption, r->slot, r->value});
    EXPECT_EQ(r->valueTrial, -1e32);
    EXPECT_EQ(r->startValue, -1e32);
    EXPECT_EQ(r->spare1, -1e32);
    EXPECT_EQ(r->spare2, -1e32);
    EXPECT_EQ(r->spare3, 0);
    EXPECT_EQ(r->spare4, 0);
  }
  return made;
}

class SolveListTest : public SolverStore {
 protected:
  void SetUp() override {
    SolverStore::SetUp();
    // The base SetUp has to run first, because the handle is opened on store_. block_ is a member
    // of the fixture, so the handle only borrows it.
    handle_ = VAVEVI_Initialize(nullptr, store_, nullptr);
    handle_->caseInstance = NewCase();
    handle_->caseBlock = &block_;
  }
  void TearDown() override {
    SolveListFree(handle_->solveList);
    handle_->solveList = nullptr;
    // Detached before the handle is terminated, so that VAVEVI_Terminate cannot reach a block the
    // fixture owns. The store goes last because the handle was opened on it.
    handle_->caseBlock = nullptr;
    VAVEVI_Terminate(handle_);
    SolverStore::TearDown();
  }
  // A vector of the case block with these element codes.
  HVector Coded(std::vector<int> codes) {
    // Each amount is 100; only the codes differ between rows, one yearly element per code.
    return Keep(Annual(J(1, 1, 2020), std::vector<double>(codes.size(), 100.0), codes));
  }
  std::vector<int> Flags() const { return {handle_->copyFlags, handle_->copyFlags + TRIAL_COPY_FLAG_COUNT}; }

  TrialBlock block_{};
  HVAVEVI handle_ = nullptr;
};

std::vector<int> FlagsOf(std::initializer_list<int> set) {
  std::vector<int> f(TRIAL_COPY_FLAG_COUNT, 0);
  for (int i : set) f[i] = 1;
  return f;
}

// A code gives one record however often it occurs, and records follow the order of the rules, not
// of the elements: {0, 9, 9, 16} gives one record for 9 and one for 16, and {8, 7} gives 7 before
// 8. The mixes need two vectors at once: object8 with code 1 pairs with a leading 6 in object9,
// and {0, 6} there gives nothing.
TEST_F(SolveListTest, GoalRulesFollowTheElementCodes) {
  struct Case {
    const char* what;
    // Pointers to members let a row name the block fields it fills; fields it does not name stay
    // null.
    std::vector<std::pair<HVector TrialBlock::*, std::vector<int>>> vectors;
    int keyword101;
    std::vector<Made> expected;
    std::vector<int> flags;
  } cases[] = {
      {"codes 0, 9, 9, 16: add then set",
       {{&TrialBlock::object0, {0, 9, 9, 16}}},
       0,
       {{1, 0, 0, 9, 1, 1}, {1, 1, 0, 16, 0, 1}},
       FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT})},
      {"codes 7 and 8: multiply and percentage",
       {{&TrialBlock::object0, {8, 7}}},
       0,
       {{1, 2, 0, 7, 2, 1}, {1, 3, 0, 8, 3, 1}},
       FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT})},
      {"keyword 101 = 3: a rate payment solve starting at -1",
       {},
       3,
       {{1, 5, 0, 9, 1, 5, -1.0}},
       FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT})},
      {"keyword 101 = 2: a duration payment solve", {}, 2, {{1, 4, 0, 9, 1, 5, -1.0}}, FlagsOf({0})},
      {"keyword 101 = 1: nothing", {}, 1, {}, FlagsOf({})},
      {"base mix",
       {{&TrialBlock::object8, {0, 1}}, {&TrialBlock::object9, {6, 0}}},
       0,
       {{1, 1, 12, 1, 0, 1}},
       FlagsOf({TRIAL_FLAG_DEATH_BENEFIT})},
      {"base mix needs the term rider's first code to be 6",
       {{&TrialBlock::object8, {0, 1}}, {&TrialBlock::object9, {0, 6}}},
       0,
       {},
       FlagsOf({})},
      {"term mix and a term-rider solve",
       {{&TrialBlock::object8, {2}}, {&TrialBlock::object9, {1, 8}}},
       0,
       {{1, 1, 9, 8, 0, 2}, {1, 1, 13, 1, 0, 2}},
       FlagsOf({TRIAL_FLAG_TERM_RIDER})},
      {"the table's order across objects",
       {{&TrialBlock::object7, {5}},
        {&TrialBlock::object2, {8}},
        {&TrialBlock::object11, {11}},
        {&TrialBlock::object10, {1}},
        {&TrialBlock::object1, {3}},
        {&TrialBlock::object4, {7}}},
       2,
       {{1, 0, 1, 3, 1, 4},
        {1, 2, 10, 1, 2, 3},
        {1, 1, 11, 11, 0, 3},
        {1, 4, 0, 9, 1, 5, -1.0},
        {1, 1, 2, 8, 0, 6},
        {1, 1, 4, 7, 0, 6},
        {1, 1, 7, 5, 0, 7}},
       FlagsOf({TRIAL_FLAG_LUMP_SUM_PAYMENT, TRIAL_FLAG_DIVIDEND_RATE, TRIAL_FLAG_INTEREST_RATE,
                TRIAL_FLAG_SCHEDULED_PAYMENT, TRIAL_FLAG_SCHEDULED_WITHDRAWAL, TRIAL_FLAG_SCHEDULED_LOAN,
                TRIAL_FLAG_LUMP_SUM_REPAYMENT})},
      {"scheduled repayments have no goal solve", {{&TrialBlock::object6, {3, 4, 5}}}, 0, {}, FlagsOf({})},
  };
  for (const Case& c : cases) {
    block_ = TrialBlock{};
    for (auto& [field, codes] : c.vectors) block_.*field = Coded(codes);
    block_.object3 = Keep(Annual(J(1, 1, 2020), {1, 2, 3}));  // no code array: never matches
    SERFIO_PutInteger(handle_->caseInstance, 101, c.keyword101);
    // Raised beforehand, so the comparison also proves that the builder clears the flags no rule
    // uses.
    for (INT& f : handle_->copyFlags) f = 1;
    BuildGoalRules(handle_);
    EXPECT_EQ(Records(handle_->solveList), c.expected) << c.what;
    EXPECT_EQ(Flags(), c.flags) << c.what;
    SolveListFree(handle_->solveList);
    handle_->solveList = nullptr;
  }
  EXPECT_TRUE(fixture::Boxes().empty());
}

// Fill-in rules ask module 0.
class FillInRulesTest : public SolveListTest {
 protected:
  void SetUp() override {
    SolveListTest::SetUp();
    // The handle keeps a pointer into module_, which outlives it: TearDown terminates the handle
    // before the fixture's members are destroyed.
    handle_->chain = &module_.chain;
  }
  ScriptedModule module_;
};

// Each code asks its own help keyword, and the answer picks the method: for code 12, keyword 177
// answered 4 gives method 18 and 2 gives method 10. An answer of 0, which an unscripted keyword
// also gets, makes no record and no error; an unknown one, such as 7, makes no record but reports
// an error. In all these cases the copy flags and the payment fill-in mark are still set.
TEST_F(FillInRulesTest, FillInsFollowTheCodesAndTheEnginesAnswers) {
  using Errors = std::vector<std::string>;
  const Errors rec = {"ERROR : ZVAVEVI", "Rec Prem Help Fillin Unknown"};
  const Errors pure = {"ERROR : ZVAVEVI", "Pure Prem Help Fillin Unknown"};
  struct Case {
    const char* what;
    std::vector<std::pair<HVector TrialBlock::*, std::vector<int>>> vectors;
    std::map<INT, INT> answers;  // help integers
    double amount;               // the subclass-10 amount
    std::vector<Made> expected;
    std::vector<int> flags;
    INT paymentFillIn, benefitFillIn;
    Errors boxes;
  } cases[] = {
      {"recommended premium", {{&TrialBlock::object0, {0, 11}}}, {{176, 1}}, 0, {{2, 0, 0, 11, 0, 8}},
       FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT}), 1, 0, {}},
      {"answer 0: flags but no record", {{&TrialBlock::object0, {11}}}, {{176, 0}}, 0, {},
       FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT}), 1, 0, {}},
      {"answer 5: the error", {{&TrialBlock::object0, {11}}}, {{176, 5}}, 0, {},
       FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT}), 1, 0, rec},
      {"pure premium by answer 4", {{&TrialBlock::object0, {12}}}, {{177, 4}}, 0, {{2, 18, 0, 12, 0, 8}},
       FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT}), 1, 0, {}},
      {"pure premium by answer 2", {{&TrialBlock::object0, {12}}}, {{177, 2}}, 0, {{2, 10, 0, 12, 0, 8}},
       FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT}), 1, 0, {}},
      {"pure premium answered 7", {{&TrialBlock::object0, {12}}}, {{177, 7}}, 0, {},
       FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT}), 1, 0, pure},
      {"pure premium unanswered", {{&TrialBlock::object0, {12}}}, {}, 0, {},
       FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT}), 1, 0, {}},
      {"code 21: two rules", {{&TrialBlock::object0, {21}}}, {{178, 1}}, 0, {{2, 8, 0, 21, 0, 8}},
       FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT, TRIAL_FLAG_DEATH_BENEFIT}), 1, 0, {}},
      {"required premium on the death benefit", {{&TrialBlock::object8, {8}}}, {{180, 1}}, 0,
       {{2, 0, 8, 8, 0, 8}}, FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT, TRIAL_FLAG_DEATH_BENEFIT}), 0, 1, {}},
      {"the rules' order: code 11 before code 1", {{&TrialBlock::object0, {1, 11}}}, {{175, 1}, {176, 1}}, 0,
       {{2, 0, 0, 11, 0, 8}, {2, 6, 0, 1, 2, 8}}, FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT}), 1, 0, {}},
      {"inner goal seeks in slot 0 and the option switch year",
       {{&TrialBlock::object0, {13}}, {&TrialBlock::object1, {5}}, {&TrialBlock::object14, {4}}}, {}, 0,
       {{2, 13, 0, 13, 0, 0}, {2, 13, 1, 5, 0, 0}, {2, 16, 14, 4, 0, 8}},
       FlagsOf({TRIAL_FLAG_SCHEDULED_PAYMENT, TRIAL_FLAG_LUMP_SUM_PAYMENT, TRIAL_FLAG_DEATH_BENEFIT_OPTION}), 1, 0,
       {}},
      {"term rider level", {{&TrialBlock::object9, {5}}}, {{229, 1}}, 0, {{2, 12, 9, 5, 0, 8}},
       FlagsOf({TRIAL_FLAG_TERM_RIDER}), 0, 1, {}},
      {"death-benefit floor on a benefit coded 2", {{&TrialBlock::object8, {0, 2}}}, {}, 250, {{2, 19, 8, 0, 0, 8}},
       FlagsOf({}), 0, 0, {}},
      {"no floor on a benefit coded 0 only", {{&TrialBlock::object8, {0, 0}}}, {}, 250, {}, FlagsOf({}), 0, 0, {}},
      {"no floor without an amount", {{&TrialBlock::object8, {2}}}, {}, 0, {}, FlagsOf({}), 0, 0, {}},
  };
  // The death-benefit floor rows depend on this answer as well as on a nonzero amount.
  module_.booleans[156] = 1;
  for (const Case& c : cases) {
    block_ = TrialBlock{};
    for (auto& [field, codes] : c.vectors) block_.*field = Coded(codes);
    // Replaces the whole map, so a keyword answered in an earlier row falls back to 0.
    module_.integers = c.answers;
    handle_->subclass10Amount = c.amount;
    handle_->paymentFillIn = handle_->deathBenefitFillIn = 0;
    for (INT& f : handle_->copyFlags) f = 0;
    BuildFillInRules(handle_);
    EXPECT_EQ(Records(handle_->solveList), c.expected) << c.what;
    EXPECT_EQ(Flags(), c.flags) << c.what;
    EXPECT_EQ(handle_->paymentFillIn, c.paymentFillIn) << c.what;
    EXPECT_EQ(handle_->deathBenefitFillIn, c.benefitFillIn) << c.what;
    // Rows after an error row expect no boxes, so this relies on each call handing over only those
    // shown since the last.
    EXPECT_EQ(fixture::Boxes(), c.boxes) << c.what;
    SolveListFree(handle_->solveList);
    handle_->solveList = nullptr;
  }
}

TEST_F(FillInRulesTest, TheFloorCountsABenefitWithoutCodesAsCodedZero) {
  module_.booleans[156] = 1;
  handle_->subclass10Amount = 250;
  // This vector has no code array. It still gets the floor record, with code 0, whereas the row
  // with explicit codes {0, 0} gets none, so the two kinds of vector must be told apart.
  block_.object8 = Keep(Annual(J(1, 1, 2020), {100000}));
  BuildFillInRules(handle_);
  EXPECT_EQ(Records(handle_->solveList), (std::vector<Made>{{2, 19, 8, 0, 0, 8}}));
  SolveListFree(handle_->solveList);
  handle_->solveList = nullptr;
  module_.booleans[156] = 0;
  BuildFillInRules(handle_);
  EXPECT_EQ(handle_->solveList, nullptr) << "the engine does not ask for the floor";
}

TEST_F(SolveListTest, RecordsAreFoundBySlotAndConverted) {
  SolveRecord* list = nullptr;
  SolveListAppend(&list, SolveRecordCreate(2, 0, 0, 11, 0, 8));
  SolveListAppend(&list, SolveRecordCreate(1, 0, 0, 9, 1, 1));
  SolveListAppend(&list, SolveRecordCreate(1, 1, 0, 16, 0, 1));
  SolveListAppend(&list, SolveRecordCreate(2, 4, 0, 10, 0, 8));
  SolveRecord* cursor = nullptr;
  // The first record of the slot in list order is taken: slot 1 gives the second element, not the
  // third. A slot without records returns 0 and sets the cursor to null rather than leaving the
  // previous hit.
  EXPECT_EQ(FindRecordBySlot(list, 1, &cursor), 1);
  EXPECT_EQ(cursor, list->next);
  EXPECT_EQ(FindRecordBySlot(list, 8, &cursor), 1);
  EXPECT_EQ(cursor, list);
  EXPECT_EQ(FindRecordBySlot(list, 3, &cursor), 0);
  EXPECT_EQ(cursor, nullptr);

  // No record has code 7, so nothing is converted.
  EXPECT_EQ(ConvertRecords(list, 0, 7, 2, 7, 0.0), 0);
  // The record of object 0 with code 11 turns from a fill-in (kind 2, slot 8) into a goal solve
  // (kind 1, slot 1) with code 16 and a start of 250. The method 257 + 1 = 258 keeps only its low
  // byte, 2.
  EXPECT_EQ(ConvertRecords(list, 0, 11, 257 + 1, 16, 250.0), 1) << "the method is taken as a byte";
  EXPECT_EQ((Made{list->kind, list->method, list->solveObject, list->code, list->writeOption, list->slot}),
            (Made{1, 2, 0, 16, 0, 1}));
  EXPECT_EQ(list->startValue, 250.0);
  SolveListFree(list);
}

// Images as an outside component stores them: little-endian, 80 bytes each.
std::vector<uint8_t> Images(std::vector<std::tuple<int, int, int, int, double, double>> images) {
  std::vector<uint8_t> b;
  for (auto [kind, method, object, code, value, trial] : images) {
    for (int v : {kind, method, object, code, 0, 0}) {
      auto i = fixture::I32(v);
      b.insert(b.end(), i.begin(), i.end());
    }
    auto r = Real(value);
    b.insert(b.end(), r.begin(), r.end());
    r = Real(trial);
    b.insert(b.end(), r.begin(), r.end());
    // Six integers and two reals take 24 + 16 = 40 bytes; the other 40 are filled with a nonzero
    // pattern, so a lookup that read them would not find zeros by luck.
    b.resize(b.size() + 40, 0xEE);
  }
  return b;
}

// Kind, object and code must agree, but not the method: the record has method 0, and the image
// with method 9 still matches. A blob of 161 bytes is refused as a whole, although its first 80
// bytes would match.
TEST_F(SolveListTest, StoredImagesGiveTheValuesOfTheFirstMatch) {
  SolveRecord* record = SolveRecordCreate(2, 0, 0, 13, 0, 0);
  struct Case {
    const char* what;
    std::vector<uint8_t> blob;
    INT found;
    double value, trial;
  } cases[] = {
      {"two images, the second matches", Images({{2, 0, 1, 13, 1, 2}, {2, 9, 0, 13, 120.5, 60}}), 1, 120.5, 60},
      {"two matches: the first", Images({{2, 0, 0, 13, 7, 8}, {2, 0, 0, 13, 9, 10}}), 1, 7, 8},
      {"kind differs", Images({{1, 0, 0, 13, 7, 8}}), 0, 0, 0},
      {"code differs", Images({{2, 0, 0, 12, 7, 8}}), 0, 0, 0},
      {"not a whole number of images", [] {
         auto b = Images({{2, 0, 0, 13, 7, 8}, {2, 0, 0, 13, 7, 8}});
         b.push_back(0);
         return b;
       }(), 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Removes the previous row's images, so only the current blob can be found.
    SERFNAME_DestroyKeyWord(handle_->caseInstance, SOLVE_RECORD_STORE, 0);
    SERFNAME_BLOB_Create(handle_->caseInstance, SOLVE_RECORD_STORE, const_cast<uint8_t*>(c.blob.data()),
                         static_cast<DWORD>(c.blob.size()));
    // Both start at 0, and the rows without a match expect 0 afterwards, so a failed lookup must
    // not leave an image's numbers behind.
    double value = 0, trial = 0;
    EXPECT_EQ(StoredRecordLookup(record, handle_, &value, &trial), c.found) << c.what;
    EXPECT_EQ(value, c.value) << c.what;
    EXPECT_EQ(trial, c.trial) << c.what;
  }
  SERFNAME_DestroyKeyWord(handle_->caseInstance, SOLVE_RECORD_STORE, 0);
  double value = 0, trial = 0;
  EXPECT_EQ(StoredRecordLookup(record, handle_, &value, &trial), 0) << "no stored images";
  // A null record is a permitted argument and simply finds nothing.
  EXPECT_EQ(StoredRecordLookup(nullptr, handle_, &value, &trial), 0);
  EXPECT_TRUE(fixture::Boxes().empty());
  SolveListFree(record);
}

// The lookup runs on a second store filled only from the file, so a match proves that the bytes
// came through it. The record sought (kind 2, object 8, code 10) passes over the first image and
// takes 250000 and 1200 from the second.
TEST_F(SolveListTest, StoredImagesSurviveAKeywordFile) {
  const std::vector<uint8_t> blob = Images({{1, 1, 0, 16, 1500.25, 3.5}, {2, 13, 8, 10, 250000, 1200}});
  SERFNAME_BLOB_Create(handle_->caseInstance, SOLVE_RECORD_STORE, const_cast<uint8_t*>(blob.data()),
                       static_cast<DWORD>(blob.size()));
  const std::string path = dir_ / "case.SRF";
  DIDU_CreateDIDUFile(store_, path.c_str(), 3);
  HDIDU other = DIDU_Initialize(nullptr, J(1, 1, 2020), (dir_.path() + "/").c_str());
  DIDU_ReadDIDUFile(other, path.c_str());
  // Asserted, because the next steps take the first case of the store that was read.
  ASSERT_EQ(SERFPEEK_NumSubClasses(other, kCase), 1);
  HVAVEVI reader = VAVEVI_Initialize(nullptr, other, nullptr);
  reader->caseInstance = SERFIO_OrdinaltoSCInstance(other, kCase, 1);
  SolveRecord* fill = SolveRecordCreate(2, 13, 8, 10, 0, 0);
  double value = 0, trial = 0;
  EXPECT_EQ(StoredRecordLookup(fill, reader, &value, &trial), 1);
  EXPECT_EQ(value, 250000);
  EXPECT_EQ(trial, 1200);
  EXPECT_TRUE(fixture::Boxes().empty());
  SolveListFree(fill);
  // The reader was opened on the second store, so it is closed before that store.
  VAVEVI_Terminate(reader);
  DIDU_Terminate(other);
}

}  // namespace
