// Field availability over a document with fixture participants: each rule row of the six tables, its pokes
// and its fallbacks.
#include "ValidFixture.h"

namespace {

// The fields that decide many rules, cleared before each table so that a row states all it relies on.
const int kCleared[] = {4336, 4470, 4473, 4476, 4467, 4944, 4363, 4358, 4449, 4448, 4361, 4388, 4463, 4464, 4465,
                        4466, 1197, 6671, 5035, 4027, 4031, 4124, 4125, 4126, 4127, 4356, 4362, 4477, 6323, 4431,
                        4390, 5100, 5101, 5686, 4073, 4195, 4192, 5116, 5117, 4052, 4061, 4054, 4063, 4055, 4064,
                        4056, 4065, 4445, 6620, 4508, 5053, 5054, 5052, 5102};

}  // namespace

class ULAvail : public ULValid {
 protected:
  void SetUp() override {
    ULValid::SetUp();
    for (int s : kCleared) Put(s, 0);
    PutDate(4159, TJulian::NoDate);
    PutDate(4310, TJulian::NoDate);
    PutDate(4311, TJulian::NoDate);
  }
  void Run(const std::vector<RuleCase>& cases) {
    int row = 0;
    for (const RuleCase& c : cases) {
      ++row;
      for (auto [s, value] : c.given) Put(s, value);
      EXPECT_EQ(Avail(c.symbol), c.expect) << "symbol " << c.symbol << ", row " << row;
      for (auto [s, value] : c.after) EXPECT_DOUBLE_EQ(Peek(s), value) << "symbol " << c.symbol << " sets " << s;
      for (auto [s, value] : c.given) Put(s, 0);
      for (auto [s, value] : c.after) Put(s, 0);
    }
  }
  // The participant being edited: a person of that age with those roles.
  void Person(int base, int other, int owner, int age) {
    Put(4031, 1);
    Put(4192, 1);
    Put(4124, base);
    Put(4125, other);
    Put(4126, owner);
    if (age >= 0) PutDate(4159, Aged(age));
  }
};

TEST_F(ULAvail, TableAParticipantKindAndExpressFields) {
  Run({{4021, {{4336, 2}, {4470, 21}}, 1}, {4314, {{4336, 3}, {4470, 21}}, 0}, {5684, {{4336, 2}, {4470, 22}}, 0},
       {4032, {{4027, 1}}, 2}, {5610, {}, 0},
       {4125, {{4027, 1}}, 1}, {4125, {}, 0},
       {4159, {{5116, 0}}, 2}, {4159, {{5116, 1}, {4031, 1}}, 0}, {4159, {{5116, 1}, {4336, 3}}, 2},
       {4159, {{5116, 1}, {4336, 2}}, 0}, {4308, {{5117, 0}, {4031, 1}}, 2}, {4308, {{5117, 1}, {4031, 1}}, 0},
       {4168, {{4126, 1}}, 0}, {4547, {}, 1},
       {4186, {{4027, 1}}, 0}, {4542, {}, 2},
       {4187, {{4336, 3}, {4027, 1}}, 2}, {4188, {{4031, 1}}, 0}, {5115, {{4336, 2}}, 0}, {5685, {{4336, 3}}, 1},
       {4309, {{4336, 2}, {4470, 21}}, 1}, {4309, {{4336, 3}, {5118, 2}, {4470, 22}}, 0},
       {4309, {{4336, 3}, {4470, 21}}, 1}, {4309, {{4336, 3}, {4470, 22}}, 2},
       {4311, {{4336, 3}, {5118, 1}, {4470, 22}}, 0}, {4311, {{4336, 3}, {5118, 2}, {4470, 22}}, 2},
       {4310, {{4336, 1}}, 0}, {4310, {{4336, 3}, {5116, 1}}, 0}, {4310, {{4336, 3}}, 2},
       {4076, {}, 1}, {4077, {}, 1},
       {4944, {{1197, 15}, {4944, 1}}, 2, {{4944, 0}}}, {4944, {{4470, 22}, {4449, 2}, {4944, 1}}, 0, {{4944, 1}}},
       {4944, {{4470, 21}, {4944, 1}}, 1, {{4944, 0}}},
       {4944, {{4470, 22}, {4449, 2}, {6671, 4}, {4944, 1}}, 1, {{4944, 0}}},
       {5130, {{4336, 3}}, 1}, {5130, {{4336, 3}, {4126, 1}, {1920, 2}}, 0}, {5130, {{4336, 3}, {4126, 1}}, 1},
       {5130, {{4336, 2}, {1920, 2}}, 0}, {5130, {{4336, 2}}, 1}});
}

TEST_F(ULAvail, TableAExpressBirthDatesAndWaiver) {
  PutDate(4311, Aged(40));
  Run({{4071, {{4470, 22}, {4309, 17}}, 1}, {4071, {{4470, 22}, {4309, 18}}, 0},
       {4071, {{4336, 2}, {4470, 21}}, 1}, {4071, {{4336, 3}, {4470, 21}}, 0}});
  PutDate(4311, TJulian::NoDate);
  Run({{4071, {{4470, 22}, {4309, 17}}, 0}, {4072, {{4308, 17}}, 0}});
  for (auto [age, expect] : std::vector<std::pair<int, int>>{{17, 1}, {18, 0}, {55, 0}, {56, 1}}) {
    PutDate(4310, Aged(age));
    EXPECT_EQ(Avail(4357), expect) << age;
  }
  Run({{4072, {{4308, 17}}, 1}, {4072, {{4308, 18}}, 0}});
}

TEST_F(ULAvail, TableARoleBoxesCountTheStoredParticipants) {
  Put(4470, 22);
  const long first = Add(1, 0, 1, 40);
  EXPECT_EQ(Avail(4124), 0);
  Add(1, 0, 0, 38);
  EXPECT_EQ(Avail(4124), 1);  // two base insureds on a joint policy
  Put(4470, 23);
  EXPECT_EQ(Avail(4124), 0);
  Put(4470, 22);
  // Editing one of them keeps its box available.
  Select(first);
  doc_->SetEditState({false, true, false, false, 40});
  EXPECT_EQ(Avail(4124), 0);
  Put(4027, 1);
  EXPECT_EQ(Avail(4124), 1);
  Put(4027, 0);

  // The primary owner box: its own value, or no owner yet.
  Put(4126, 1);
  EXPECT_EQ(Avail(4126), 0);
  Put(4126, 0);
  EXPECT_EQ(Avail(4126), 1);  // the first participant owns
  p_->Goto(first);
  p_->PokeInt(4126, 0);
  p_->Flush();
  EXPECT_EQ(Avail(4126), 0);

  // Other owners: four at most; the one being edited keeps its box.
  rec_->SetId(-5);
  Put(4339, -5);
  for (int i = 0; i < 3; ++i) {
    Add(0, 0, 0, 50);
    p_->PokeInt(4127, 1);
    p_->Flush();
  }
  EXPECT_EQ(Avail(4127), 0);
  const long fourth = Add(0, 0, 0, 50);
  p_->PokeInt(4127, 1);
  p_->Flush();
  EXPECT_EQ(Avail(4127), 1);
  Put(4339, static_cast<double>(fourth));
  EXPECT_EQ(Avail(4127), 0);
  Put(4027, 1);
  EXPECT_EQ(Avail(4127), 1);
}

TEST_F(ULAvail, TableANonSmokerBoxAndClass) {
  Run({{4073, {{4336, 3}, {4027, 1}, {4073, 1}}, 2, {{4073, 0}}},
       {4030, {{4031, 1}, {4073, 1}}, 1, {{4073, 0}}},
       {4073, {{4336, 2}, {4073, 1}}, 1, {{4073, 0}}}});
  Person(1, 0, 0, 20);
  Put(4073, 1);
  EXPECT_EQ(Avail(4073), 1);
  EXPECT_EQ(Peek(4073), 0);
  Person(1, 0, 0, 10);
  Put(4073, 1);
  EXPECT_EQ(Avail(4073), 0);
  EXPECT_EQ(Peek(4073), 1);

  // The class of a participant that is only a primary owner.
  Person(0, 0, 1, 20);
  Put(4195, 8);
  EXPECT_EQ(Avail(4195), 0);
  EXPECT_EQ(Peek(4195), 5);
  Person(0, 0, 1, 10);
  Put(4073, 0);
  Put(4195, 5);
  EXPECT_EQ(Avail(4195), 1);
  EXPECT_EQ(Peek(4195), 8);
  Put(4073, 1);
  EXPECT_EQ(Avail(4195), 1);
  EXPECT_EQ(Peek(4195), 5);
  // Any other participant.
  Person(1, 0, 0, 17);
  EXPECT_EQ(Avail(4195), 1);
  Person(1, 0, 0, 18);
  EXPECT_EQ(Avail(4195), 0);
  PutDate(4159, TJulian::NoDate);
  EXPECT_EQ(Avail(4195), 0);
  Put(4031, 0);
  EXPECT_EQ(Avail(4195), 1);
  Put(4027, 1);
  EXPECT_EQ(Avail(4195), 2);
}

TEST_F(ULAvail, TableBCoverageAndPaidUpOptions) {
  Run({{4356, {{4356, 1}}, 0, {{4356, 1}}}, {4356, {{4944, 1}, {4356, 1}}, 1, {{4356, 0}}},
       {4356, {{4476, 2}, {4356, 1}}, 1, {{4356, 0}}}, {4356, {{4361, 1}, {4356, 1}}, 0, {{4356, 1}}},
       {4384, {{4449, 4}}, 2}, {6220, {{4449, 3}}, 0},
       {4945, {{4470, 21}}, 2}, {4947, {{4470, 22}, {4944, 1}}, 0}, {4949, {{4470, 22}}, 1},
       {4952, {{4944, 1}}, 1}, {4952, {{4476, 2}}, 1}, {4952, {}, 0},
       {5686, {{4448, 0}}, 1}, {5686, {{4448, 3}}, 1}, {5686, {{4448, 1}}, 0},
       {5101, {{5686, 1}, {4356, 1}}, 1}, {5101, {}, 1}, {5101, {{4356, 1}}, 0},
       {4477, {{6323, 2}}, 2}, {4477, {{6323, 7}, {4362, 1}}, 0}, {4477, {{6323, 8}}, 1},
       {4393, {{4477, 1}}, 2}, {4393, {{4477, 2}, {4362, 1}}, 0}, {4393, {{4477, 2}}, 1},
       {4392, {{4477, 2}}, 2}, {4392, {{4362, 1}}, 0}, {4392, {}, 1},
       {5079, {{5040, 1}}, 1}, {5080, {}, 1}, {5084, {{5042, 1}}, 1}, {5088, {{5043, 0}}, 2},
       {6700, {{6323, 2}}, 2}, {6700, {{6323, 3}, {6700, 1}}, 1, {{6700, 0}}},
       {6701, {{6323, 2}}, 2}, {6708, {{6323, 3}, {6700, 1}}, 0}, {6704, {{6323, 3}}, 1},
       {6750, {{6323, 4}}, 2}, {6750, {{6323, 3}}, 0}});
  // Two insureds of 18 to 54 make the Guardona 65 box available.
  Add(1, 0, 1, 30);
  Add(0, 1, 0, 54);
  Run({{6700, {{6323, 3}}, 0}});
}

TEST_F(ULAvail, TableBEditFlagsAndTheSwitchAge) {
  doc_->SetEditState({true, false, false, false, 0});
  Run({{5079, {{5040, 1}}, 0}, {5083, {}, 1}, {5080, {{5082, 1}}, 0}, {5080, {}, 1},
       {5084, {{5083, 1}, {5040, 1}, {5042, 3}}, 0}, {5084, {{5042, 3}}, 1}, {5084, {}, 2},
       {5088, {{5083, 1}, {5040, 1}, {5043, 3}}, 0}});
  Put(4470, 21);
  const long base = Add(1, 0, 1, 82);
  Put(4448, 0);
  EXPECT_EQ(Avail(4362), 1);
  p_->Goto(base);
  p_->PokeJulian(4159, TJulian(Aged(81)));
  p_->Flush();
  EXPECT_EQ(Avail(4362), 0);
  Put(4448, 1);
  EXPECT_EQ(Avail(4362), 1);
  Put(4448, 3);
  EXPECT_EQ(Avail(4362), 0);
}

TEST_F(ULAvail, TableCPremiumAndPayTo) {
  Run({{4363, {{4473, 4}, {4363, 1}}, 1, {{4363, 0}}}, {4363, {{4473, 1}, {4363, 1}}, 1, {{4363, 1}}},
       {4363, {{4363, 1}}, 0, {{4363, 1}}}, {4363, {{4358, 1}, {4363, 1}}, 1, {{4363, 0}}},
       {4363, {{4944, 1}}, 1}, {4363, {{4473, 5}}, 0},
       {4358, {{4467, 2}}, 1}, {4358, {{4363, 1}}, 1}, {4358, {{4467, 1}}, 0}, {4358, {}, 1},
       {4358, {{4431, 500}}, 0},
       {4359, {}, 0}, {4537, {{4467, 3}}, 0}, {4359, {{4467, 1}}, 1},
       {4432, {{4467, 2}}, 1}, {4501, {}, 1}, {4432, {{4359, 1}}, 0},
       {4035, {{4473, 1}}, 1}, {4035, {{4363, 1}}, 1}, {4035, {{4470, 22}}, 1},
       {4035, {{4470, 21}, {5035, 1}}, 1}, {4035, {{4470, 21}}, 0},
       {4103, {{4473, 5}}, 1}, {4103, {{4363, 1}}, 1}, {4103, {}, 0},
       {4389, {{4473, 8}}, 1}, {4389, {{6671, 4}}, 2}, {4389, {{6671, 1}}, 2},
       {4389, {{4336, 1}, {4101, 1}}, 2}, {4389, {{4336, 1}, {4088, 1}}, 0}, {4389, {{4336, 1}}, 1},
       {4389, {{4336, 3}, {4103, 1}}, 2}, {4389, {{4336, 3}, {4363, 1}}, 1}, {4389, {{4336, 3}, {4473, 5}}, 1},
       {4389, {{4336, 3}, {4035, 1}}, 0}, {4389, {{4336, 3}}, 0}, {4389, {{4336, 4}}, 0},
       {4390, {{4473, 11}}, 1}, {4390, {{6671, 1}}, 1}, {4390, {{4336, 1}, {4088, 1}}, 2},
       {4390, {{4336, 1}, {4101, 1}}, 0}, {4390, {{4336, 1}}, 1}, {4390, {{4336, 3}, {4035, 1}}, 2},
       {4390, {{4336, 3}, {4363, 1}}, 1}, {4390, {{4336, 3}, {4103, 1}}, 0}, {4390, {{4336, 3}, {6671, 2}}, 2},
       {4390, {{4336, 4}}, 0},
       {4471, {{4473, 8}}, 1}, {4471, {{6671, 5}}, 1}, {4471, {{6671, 2}}, 1}, {4471, {}, 0},
       {4436, {{4473, 1}}, 1}, {4436, {}, 0}, {4439, {{4336, 2}}, 0}, {4439, {{4336, 3}}, 0},
       {4439, {{4336, 3}, {4473, 2}}, 1},
       {4397, {}, 1}, {4474, {}, 1}, {4025, {}, 1}, {4559, {}, 1}, {4398, {}, 0}, {4451, {}, 0},
       {4431, {{4336, 3}}, 0}, {4431, {{4336, 1}}, 1}, {4441, {{4386, 100}}, 1}, {4441, {{4386, 10}}, 0},
       {6200, {{6210, 1}}, 0}, {6200, {}, 1}});
}

TEST_F(ULAvail, TableCIncomePeriodAndGoals) {
  Run({{4380, {{4336, 3}, {4102, 1}}, 2}, {4380, {{4336, 3}, {4467, 2}}, 1}, {4380, {{4336, 3}}, 1},
       {4380, {{4336, 3}, {4431, 1000}}, 0}, {4380, {{4336, 3}, {4467, 3}}, 0}, {4380, {{4336, 4}}, 0},
       {4380, {{4336, 1}, {4102, 1}}, 2}, {4380, {{4336, 1}, {4095, 1}}, 1}, {4380, {{4336, 1}}, 1},
       {4380, {{4336, 1}, {4503, 1}, {4034, 1}}, 0},
       {4381, {{4336, 3}, {4034, 1}}, 2}, {4382, {{4336, 3}, {4104, 1}}, 2},
       {4382, {{4336, 3}, {4431, 1000}, {4358, 1}}, 1}, {4383, {{4336, 3}, {4036, 1}}, 2},
       {4383, {{4336, 3}, {4431, 1000}}, 0},
       {4102, {{4336, 3}, {4467, 2}}, 1}, {4102, {{4336, 3}, {4431, 100}}, 0}, {4533, {{4336, 3}}, 1},
       {4102, {{4336, 3}, {4467, 3}}, 0}, {4102, {{4336, 1}, {4095, 1}}, 1}, {4102, {{4336, 1}, {4503, 1}}, 0},
       {4102, {{4336, 1}}, 1},
       {4104, {{4336, 3}, {4358, 1}, {4431, 100}}, 1}, {4534, {{4336, 3}, {4431, 100}}, 0},
       {4034, {{4336, 3}, {4467, 2}}, 1}, {4034, {{4336, 3}}, 1}, {4034, {{4336, 3}, {4431, 100}, {4470, 22}}, 1},
       {4034, {{4336, 3}, {4431, 100}, {4470, 21}}, 0},
       {4023, {{4336, 3}, {4431, 100}, {4470, 21}, {5035, 1}}, 1},
       {4520, {{4336, 1}, {4095, 1}}, 1}, {4521, {{4336, 1}, {4431, 100}}, 0}, {4034, {{4336, 1}}, 1},
       {4036, {{4336, 3}, {4431, 100}, {4470, 21}, {4358, 1}}, 1}, {4036, {{4336, 3}, {4431, 100}, {4470, 21}}, 0},
       {4033, {{4336, 3}}, 0}, {4038, {{4336, 1}, {4095, 1}}, 1}, {4524, {{4336, 1}}, 0},
       {4089, {{4093, 1}}, 1}, {4097, {}, 0}, {4091, {{4089, 1}}, 1}, {4098, {}, 0}, {4093, {{4091, 1}}, 1},
       {4566, {}, 0},
       {4388, {}, 1}, {4388, {{4363, 1}}, 0}, {4463, {{4473, 3}}, 1}, {4500, {{4363, 1}}, 0},
       {4464, {{4388, 1}}, 1}, {4464, {{4388, 2}, {4363, 1}}, 0}, {4464, {{4388, 2}}, 1},
       {4466, {{4388, 4}, {4473, 5}}, 1},
       {4048, {}, 1}, {4048, {{4388, 1}}, 1}, {4048, {{4388, 1}, {4363, 1}, {4463, 3}}, 1},
       {4057, {{4388, 1}, {4363, 1}, {4463, 7}}, 1}, {4048, {{4388, 1}, {4363, 1}, {4463, 2}}, 0},
       {4049, {{4388, 2}, {4363, 1}, {4464, 7}}, 0}, {4060, {{4388, 3}, {4363, 1}}, 1},
       {4052, {{4388, 1}, {4363, 1}, {4470, 21}}, 0}, {4052, {{4388, 1}, {4363, 1}, {4470, 22}}, 1},
       {4054, {{4388, 2}, {4363, 1}, {4470, 21}, {4464, 4}}, 1},
       {4056, {{4388, 4}, {4363, 1}, {4470, 21}, {5035, 1}}, 1},
       {4061, {{4388, 1}, {4363, 1}, {4463, 5}}, 1}, {4061, {{4388, 1}, {4363, 1}}, 0},
       {4372, {{4388, 1}, {4363, 1}}, 0}, {4532, {{4388, 3}, {4363, 1}}, 1},
       {4426, {{4388, 1}, {4363, 1}, {4463, 7}}, 1}, {4459, {{4388, 1}, {4363, 1}, {4463, 2}}, 0},
       {4427, {{4388, 2}, {4363, 1}, {4464, 7}}, 0}, {4462, {{4388, 4}, {4363, 1}, {4466, 1}}, 1}});
}

TEST_F(ULAvail, TheAtChain) {
  // Solve for the premium, four goals of type 0, no Age or Duration boxes: 4376 runs through segments 1 to 8
  // and segment 9 answers.
  Run({{4376, {{4363, 1}, {4388, 4}, {4362, 1}}, 0}, {4376, {{4363, 1}, {4388, 4}}, 1},
       {4376, {{4388, 4}}, 1},  // the solve-for guard at segment 1
       {4376, {{4363, 1}, {4388, 4}, {4477, 2}}, 2},
       {4376, {{4052, 1}}, 2}, {4376, {{4363, 1}, {4463, 5}}, 1}, {4376, {{4363, 1}, {4061, 1}}, 0},
       {4369, {{4063, 1}}, 2}, {4369, {{4363, 1}, {4388, 1}}, 1}, {4369, {{4363, 1}, {4388, 2}, {4464, 6}}, 1},
       {4369, {{4363, 1}, {4388, 2}, {4054, 1}}, 0},
       {4377, {{4054, 1}}, 2}, {4377, {{4363, 1}, {4388, 2}, {4063, 1}}, 0},
       {4370, {{4064, 1}}, 2}, {4370, {{4363, 1}, {4388, 3}, {4055, 1}}, 0},
       {4378, {{4055, 1}}, 2}, {4378, {{4363, 1}, {4388, 3}, {4465, 5}}, 1},
       {4371, {{4065, 1}}, 2}, {4371, {{4363, 1}, {4388, 4}, {4056, 1}}, 0},
       {4379, {{4056, 1}}, 2}, {4379, {{4363, 1}, {4388, 4}, {4065, 1}}, 0},
       {4379, {{4363, 1}, {4388, 3}}, 1},
       {4368, {{4061, 1}}, 2}, {4368, {{4363, 1}, {4463, 6}}, 1}, {4368, {{4363, 1}, {4052, 1}}, 0},
       {4368, {{4363, 1}, {4388, 4}, {4362, 1}}, 0}});
}

TEST_F(ULAvail, TableDButtons) {
  Run({{4361, {{4476, 2}, {4361, 1}}, 1, {{4361, 0}}}, {4361, {{4361, 1}}, 0, {{4361, 1}}},
       {4019, {{4361, 1}}, 0}, {4019, {}, 1}, {4351, {{4473, 9}}, 1}, {4351, {}, 0}, {4016, {{4351, 1}}, 0},
       {4016, {}, 1}, {4018, {{4473, 5}}, 0}, {4018, {}, 1}, {4044, {{4473, 0}}, 0}, {4044, {{4473, 2}}, 1}});
}

// Asking for the annual-income button while the income option is not the grid's empties the grid: the
// screens rely on it to drop rows of an option the advisor left.
TEST_F(ULAvail, IncomeGridButtonEmptiesTheGridWhenTheOptionIsNotTheGrids) {
  auto* grid = dynamic_cast<DRecSet*>(v_->PeekDataManager(4480));
  ASSERT_NE(grid, nullptr);
  grid->Append();
  grid->PokeDouble(4917, 1000.0);
  grid->Flush();
  Put(4467, 2);
  EXPECT_EQ(Avail(4017), 0);
  EXPECT_EQ(grid->GetRecordCount(), 1);
  Put(4467, 1);
  EXPECT_EQ(Avail(4017), 1);
  EXPECT_EQ(grid->GetRecordCount(), 0);
}

TEST_F(ULAvail, TableERidersFollowTheDocumentsRiderRules) {
  Put(4470, 21);
  Add(1, 0, 1, 40);
  for (auto [symbol, kind] : std::vector<std::pair<int, int>>{{4115, 10}, {4123, 11}, {4140, 5}, {4141, 4},
                                                             {5769, 0}, {5770, 1}, {5773, 2}, {5776, 3}}) {
    const bool available =
        doc_->RiderAvailable(static_cast<GULDocument::WhichRider>(kind), -1, doc_->GetAgeBaseInsured()) > 0;
    EXPECT_EQ(Avail(symbol), available ? 0 : 1) << symbol;
  }
  Run({{4160, {{4115, 1}}, 0}, {4160, {}, 1}, {4167, {{4123, 1}}, 0}, {4157, {{4140, 1}}, 0}, {4548, {}, 1},
       {4158, {{4141, 1}}, 0}, {4558, {}, 1}, {5774, {{5773, 1}}, 0}, {5775, {}, 1}, {5777, {{5776, 1}}, 0},
       {4149, {{4120, 1}}, 0}, {4556, {}, 1}, {4042, {{4121, 1}}, 0}, {4552, {}, 1}, {4165, {}, 1},
       {4166, {}, 1}, {4086, {{4143, 1}}, 0}, {4087, {}, 1}, {4184, {}, 1},
       {5836, {{5835, 1}}, 0}, {6755, {}, 1}, {5838, {{5837, 1}}, 0}, {5840, {{5839, 1}}, 0},
       {5842, {{5841, 1}}, 0}, {6001, {{6000, 1}}, 0}, {6005, {{6004, 1}}, 0}, {6008, {{6007, 1}}, 0},
       {6014, {{6013, 1}}, 0}, {6018, {{6017, 1}}, 0}, {6021, {{6020, 1}}, 0}, {6647, {{6651, 1}}, 0},
       {6659, {{6658, 1}}, 0}, {6752, {}, 1},
       {6002, {}, 2}, {5856, {}, 2}, {6101, {{6100, 1}}, 0}, {6105, {}, 1}, {6107, {{6106, 1}}, 0},
       {6764, {}, 1}, {6621, {{6620, 1}}, 0}, {6621, {}, 1}, {4513, {{4509, 1}}, 0}, {4514, {{4506, 1}}, 0},
       {5844, {{5843, 1}}, 0}, {5898, {{5897, 1}}, 0},
       {4511, {{4508, 0}}, 1}, {4541, {{4508, 1}}, 0}, {4511, {{4508, 1}, {6620, 1}}, 1},
       {5846, {{4445, 101}}, 2}, {5852, {{4445, 108}}, 1}, {5849, {{4445, 107}, {4506, 1}}, 0}});
}

TEST_F(ULAvail, TableEChildAndPayorRidersByAge) {
  Put(4470, 21);
  Add(1, 0, 1, 40);
  // The child rider goes when either child benefit is unavailable.
  Person(1, 0, 1, 40);
  Put(4120, 1);
  const bool six = doc_->RiderAvailable(GULDocument::kChildRider, GULDocument::kBaseInsured, true, Aged(40),
                                        doc_->GetJulianFieldFromBase(4159), false, 0);
  const bool seven = doc_->RiderAvailable(GULDocument::kChildBenefit, GULDocument::kBaseInsured, true, Aged(40),
                                          doc_->GetJulianFieldFromBase(4159), false, 0);
  EXPECT_EQ(Avail(4120), six && seven ? 0 : 1);
  EXPECT_EQ(Peek(4120), six && seven ? 1 : 0);

  for (auto [age, expect, kept] : std::vector<std::tuple<int, int, int>>{{17, 1, 0}, {18, 0, 1}, {55, 0, 1},
                                                                         {56, 1, 0}}) {
    Person(1, 0, 1, age);
    Put(4121, 1);
    EXPECT_EQ(Avail(4121), expect) << age;
    EXPECT_EQ(Peek(4121), kept) << age;
  }
  // The payor waiver beside an adult base insured: by kind and the age band.
  Person(1, 0, 1, 30);
  Put(4143, 1);
  EXPECT_EQ(Avail(4143), 0);
  EXPECT_EQ(Peek(4143), 1);
  Person(1, 0, 1, 60);
  EXPECT_EQ(Avail(4143), 1);
  EXPECT_EQ(Peek(4143), 0);
  Person(0, 1, 0, 30);
  Put(4143, 1);
  EXPECT_EQ(Avail(4143), 1);
  EXPECT_EQ(Peek(4143), 0);
  Person(0, 0, 1, 30);
  Put(4192, 2);
  Put(4143, 1);
  EXPECT_EQ(Avail(4143), 1);
  EXPECT_EQ(Peek(4143), 0);
}

TEST_F(ULAvail, TableECriticalIllnessByAgeAndKind) {
  struct Row {
    int symbol, base, other, owner, age, expect;
  };
  const Row rows[] = {{5835, 1, 0, 0, 64, 0}, {5835, 1, 0, 0, 65, 1}, {6000, 0, 1, 0, 17, 1},
                      {5837, 1, 0, 0, 65, 0}, {6020, 1, 0, 0, 66, 1}, {6651, 1, 0, 0, 54, 0},
                      {6658, 1, 0, 0, 55, 1}, {5835, 0, 0, 1, 40, 1}, {6106, 0, 1, 0, 17, 0},
                      {6106, 0, 1, 0, 18, 1}, {6106, 0, 0, 1, 10, 1}, {6100, 1, 0, 0, 17, 1}};
  for (const Row& r : rows) {
    Person(r.base, r.other, r.owner, r.age);
    EXPECT_EQ(Avail(r.symbol), r.expect) << r.symbol << " at " << r.age;
  }
  Person(1, 0, 0, 30);
  EXPECT_EQ(Avail(6100), 1);
  Put(5835, 1);
  EXPECT_EQ(Avail(6100), 0);
  Person(0, 0, 1, 30);
  EXPECT_EQ(Avail(6100), 1);
  Put(4192, 2);
  EXPECT_EQ(Avail(5837), 1);
  EXPECT_EQ(Avail(6106), 1);
}

TEST_F(ULAvail, TableERatingsByCodeAgeAndClass) {
  const long id = Add(1, 0, 1, 30, 1, 5);
  Select(id);
  struct Row {
    int symbol;
    long code;
    int base, risk, age, expect;
  };
  const Row rows[] = {{6620, 118, 1, 5, 30, 0}, {6620, 113, 1, 5, 30, 1}, {6620, 106, 0, 5, 30, 1},
                      {6620, 0, 0, 5, 17, 1},   {6620, 0, 0, 7, 30, 0},   {6620, 0, 0, 8, 30, 0},
                      {6620, 0, 0, 3, 30, 1},   {4506, 130, 0, 3, 30, 0}, {4509, 129, 0, 5, 30, 1},
                      {4506, 0, 0, 5, 30, 0},   {4509, 0, 0, 4, 30, 1},   {4508, 113, 1, 5, 30, 1},
                      {4508, 117, 0, 5, 30, 1}, {4508, 128, 0, 5, 30, 1}, {4508, 0, 0, 5, 17, 1},
                      {4508, 0, 0, 6, 30, 1},   {4508, 0, 0, 5, 30, 0},   {4508, 113, 0, 5, 30, 0},
                      {5843, 102, 0, 5, 30, 0}, {5843, 101, 0, 5, 30, 1}, {5843, 114, 0, 4, 30, 1},
                      {5897, 108, 0, 5, 30, 0}, {5897, 125, 0, 8, 30, 1}, {5897, 101, 0, 5, 30, 1}};
  for (const Row& r : rows) {
    p_->Goto(id);
    p_->PokeInt(4195, r.risk);
    p_->PokeJulian(4159, TJulian(Aged(r.age)));
    p_->Flush();
    v_->PokeLong(4445, r.code);
    Put(4124, r.base);
    Put(6620, 0);
    EXPECT_EQ(Avail(r.symbol), r.expect) << r.symbol << " code " << r.code << " class " << r.risk;
  }
  Put(4445, 0);
  Put(6620, 1);
  EXPECT_EQ(Avail(4508), 1);
}

TEST_F(ULAvail, TableFShelterPaidUpHeadOfficeAndReports) {
  Run({{5034, {}, 1}, {5034, {{5035, 1}, {4449, 2}}, 0},
       {5035, {{4449, 1}}, 1}, {5035, {{4449, 2}, {4944, 1}}, 1}, {5035, {{4449, 2}}, 0},
       {5035, {{4449, 2}, {4356, 1}}, 0}, {5035, {{4449, 2}, {4356, 1}, {5100, 1}, {5053, 1}}, 1},
       {5035, {{4449, 2}, {4356, 1}, {5100, 1}}, 0},
       {5053, {{5035, 1}, {5053, 1}}, 1, {{5053, 0}, {5054, 1}, {5052, 2}}},
       {5053, {{5101, 1}, {4356, 1}, {4470, 21}}, 0}, {5053, {{5101, 1}, {4356, 1}, {4470, 22}}, 1},
       {5053, {{5101, 1}, {4470, 21}}, 1}, {5053, {{4356, 1}, {4470, 21}}, 1},
       {5054, {{5101, 1}}, 1}, {5090, {{5101, 1}, {4356, 1}}, 0}, {5054, {{5100, 1}, {4356, 1}}, 0}, {5054, {}, 1},
       {5055, {{5100, 1}, {4356, 1}}, 0}, {5091, {{5101, 1}, {4356, 1}}, 0}, {5097, {{5100, 1}}, 1},
       {5056, {}, 2}, {5056, {{5053, 1}}, 1}, {5056, {{5101, 1}, {4356, 1}}, 0},
       {5056, {{5098, 1}, {4356, 1}}, 0}, {5095, {{5054, 1}}, 1}, {5095, {{5100, 1}}, 2},
       {5058, {{4944, 1}}, 0}, {5059, {{5102, 1}}, 0}, {5060, {}, 1}, {5094, {{5035, 1}}, 0},
       {5063, {{5035, 1}}, 0}, {5093, {}, 1}, {5096, {{5035, 1}}, 1},
       {5099, {{4356, 1}}, 0}, {5100, {}, 1}, {5102, {{4470, 22}}, 0}, {5102, {{4470, 21}}, 1},
       {5103, {{5102, 1}}, 0}, {5103, {}, 1},
       {5104, {}, 1}, {5104, {{5059, 1}}, 2}, {5104, {{4944, 1}, {5058, 1}}, 0}, {5104, {{4944, 1}}, 1},
       {5105, {{4944, 1}, {5059, 1}}, 0}, {5105, {{5058, 1}}, 2},
       {5644, {}, 1}, {5644, {{5643, 10}}, 0}, {5646, {{5645, 1}}, 0}, {5689, {}, 1}, {5650, {{5647, 2}}, 0},
       {5655, {{5654, 0.5}}, 1}, {5656, {{5654, 1}}, 0}, {5673, {{5654, 9}}, 1}, {5674, {{5654, 10}}, 0},
       {5675, {}, 1}, {5678, {}, 1},
       {1208, {{1197, 12}}, 0}, {1269, {{1197, 5}}, 1}, {1264, {{1197, 12}, {4470, 21}}, 0},
       {1266, {{1197, 12}, {4470, 22}}, 1}, {1265, {{1197, 6}, {4470, 21}}, 1},
       {1339, {{1197, 12}}, 0}, {4938, {{1197, 4}}, 2}});
}

TEST_F(ULAvail, AccountRowsAndCustomRates) {
  auto* rows = dynamic_cast<DRecSet*>(v_->PeekDataManager(5749));
  ASSERT_NE(rows, nullptr);
  DRecSet* funds = doc_->GetFunds();
  funds->Rewind();
  ASSERT_TRUE(funds->Skip(1));
  const int fund = static_cast<int>(funds->GetIndex());
  rows->Zap();
  rows->Append();
  rows->PokeInt(4451, fund);
  rows->PokeDouble(4399, 0.0);
  rows->Flush();
  EXPECT_EQ(Avail(4402), 1);
  rows->PokeDouble(4399, 0.5);
  rows->Flush();
  EXPECT_EQ(Avail(4403), 0);
  Put(6210, 1);
  EXPECT_EQ(Avail(4364), 0);  // the fund does not follow the custom rates
  EXPECT_EQ(Avail(6210), 1);
  EXPECT_EQ(Peek(6210), 0);
  funds->PokeInt(36014, 1);
  funds->Flush();
  Put(6210, 1);
  EXPECT_EQ(Avail(6210), 0);
  EXPECT_EQ(Avail(4400), 1);
  Put(6210, 0);
  EXPECT_EQ(Avail(4401), 0);
  rows->PokeInt(4451, 999);
  rows->Flush();
  Put(6210, 1);
  EXPECT_EQ(Avail(4364), 0);
}

TEST_F(ULAvail, UnknownSymbolsAreAvailable) {
  EXPECT_EQ(Avail(4312), 0);
  EXPECT_EQ(Avail(1188), 0);
  DContext none;
  EXPECT_EQ(v_->AvailabilityTest(none), 0);
}

// A page that routes a rule's poke through its control, which asks the field again: the rule is not re-entered.
TEST_F(ULAvail, APokeDoesNotReenterTheRuleThatMadeIt) {
  struct Page : GULViewSite {
    GULDocument* doc;
    GULValidator* v = nullptr;
    int asked = 0;
    GULDocument* GetULDocument() override { return doc; }
    bool PokeField(int symbol, int value) override {
      doc->PokeInt(symbol, value);
      DContext c(v, symbol);
      asked += 1;
      v->AvailabilityTest(c);
      return true;
    }
  } page;
  page.doc = doc_.get();
  GULValidator v(&page);
  page.v = &v;
  Put(4476, 2);
  Put(4361, 1);
  DContext c(&v, 4361);
  EXPECT_EQ(v.AvailabilityTest(c), 1);
  EXPECT_EQ(page.asked, 1);
  EXPECT_EQ(Peek(4361), 0);
}

// Every field the rules answer is a dictionary symbol, so that a page can ask for it by its control's id.
TEST_F(ULAvail, EveryRuleSymbolIsInTheDictionary) {
  std::vector<int> missing;
  for (int s : ulvalid::AvailabilitySymbols())
    if (!v_->GetContext(s).GetSym()) missing.push_back(s);
  for (int s : ulvalid::TypecodeSymbols())
    if (!v_->GetContext(s).GetSym()) missing.push_back(s);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  EXPECT_GT(ulvalid::AvailabilitySymbols().size(), 370u);
}
