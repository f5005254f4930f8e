// The participant choice lists offscreen over a proposal's participants: who is listed by kind, role and age,
// the ids the plain list hands back, the two members a joint list needs, and the members, joint ages and
// durations the joint lists write.
#include <gtest/gtest.h>

#include "GLFIndivDialog.h"
#include "LFScreens.h"
#include "lfsym.h"

namespace {

class LFPartList : public LFScreens {
 protected:
  void SetUp() override {
    MakeView(7);
    doc->PokeJulian(lfsym::EffectiveDate, TJulian(Effective()));
    host_ = MakeDialog<GLFProposalDialog>("LF_TAB_HEADOFFICE");
  }
  static LONG Effective() { return DateToJulian(15, 6, 2014); }
  long Person(int age, int base = 1, int other = 0, int kind = 1) {
    const long id = AddPerson({.base = base, .other = other, .kind = kind, .age = age});
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Goto(id);
    set->PokeJulian(lfsym::DateOfBirth, TJulian(CalcBirthdayNearestAge(age, Effective())));
    set->Flush();
    return id;
  }
  template <class List, class... Args>
  std::unique_ptr<List> Open(Args&&... args) {
    auto d = std::make_unique<List>(doc, host_.get(), "LF_DLG_PARTICIPANTLIST", std::forward<Args>(args)...);
    d->SetModule(module.get());
    EXPECT_TRUE(d->Create());
    pln::HeadlessBoxes().Clear();
    return d;
  }
  static std::vector<long> Ids(DMemRecSet& set) {
    std::vector<long> ids;
    set.Rewind();
    while (set.Skip(1)) ids.push_back(set.GetIndex());
    return ids;
  }
  int Field(long id, int field) {
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Goto(id);
    return set->PeekInt(field);
  }
  std::unique_ptr<GLFProposalDialog> host_;
};

}  // namespace

TEST_F(LFPartList, OnlyInsuredPersonsOfAnAllowedAgeAreListed) {
  const long a40 = Person(40), a55 = Person(55, 0, 1), a67 = Person(67);
  Person(17);
  Person(40, 0, 0);        // neither base nor other insured
  Person(40, 0, 0, 2);     // a company
  const long a81 = Person(81);
  int ids[8] = {}, count = 8;
  auto plain = Open<GLFPartListDialogEx>(ids, &count);
  EXPECT_EQ(Ids(plain->Listed()), (std::vector<long>{a40, a55, a67}));
  auto ci = Open<GLFCIJointPartListDialogEx>();
  EXPECT_EQ(Ids(ci->Listed()), (std::vector<long>{a40}));
  auto term10 = Open<GLFTermJointPartListDialogEx>(lfsym::SelectTheJoint10YearTermParticipants);
  EXPECT_EQ(Ids(term10->Listed()), (std::vector<long>{a40, a55, a67}));
  auto term20 = Open<GLFTermJointPartListDialogEx>(lfsym::SelectTheJoint20YearTermParticipants);
  EXPECT_EQ(Ids(term20->Listed()), (std::vector<long>{a40, a55}));
  (void)a81;
}

TEST_F(LFPartList, ThePlainListHandsBackTheSelectedIdsInListOrderWithinItsRoom) {
  const long a = Person(30), b = Person(35), c = Person(45);
  struct Case {
    std::vector<int> rows;
    int room;
    std::vector<int> ids;
    int count;
  };
  const Case cases[] = {{{2, 0}, 8, {int(a), int(c)}, 2}, {{}, 8, {}, 0}, {{0, 1, 2}, 2, {int(a), int(b)}, 3}};
  for (const Case& k : cases) {
    int ids[8] = {-7, -7, -7, -7, -7, -7, -7, -7}, count = k.room;
    auto d = Open<GLFPartListDialogEx>(ids, &count);
    d->SelectRows(k.rows);
    EXPECT_TRUE(d->CanClose());
    EXPECT_EQ(count, k.count);
    for (size_t i = 0; i < k.ids.size(); ++i) EXPECT_EQ(ids[i], k.ids[i]) << i;
    EXPECT_EQ(ids[k.ids.size()], -7);
  }
}

TEST_F(LFPartList, AJointListNeedsExactlyTwoMembersOrSwitchesItsRiderOff) {
  Person(30);
  Person(35);
  Person(45);
  struct Case {
    std::vector<int> rows;
    const char* text;
  };
  const Case cases[] = {
      {{0}, "The minimum number of Base Insured has not been entered. Please change the Policy Type for Single Life "
            "and review participant entries."},
      {{0, 1, 2}, "Maximum Number of Participant Exceed for a "},
  };
  for (const Case& c : cases) {
    doc->PokeInt(lfsym::JointCI65Chosen, 1);
    auto d = Open<GLFCIJointPartListDialogEx>();
    d->SelectRows(c.rows);
    EXPECT_TRUE(d->CanClose());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text.rfind(c.text, 0), 0u) << Boxes()[0].text;
    EXPECT_EQ(doc->PeekInt(lfsym::JointCI65Chosen), 0);
  }
}

TEST_F(LFPartList, TheJointCriticalIllnessMembersTakeTheOlderAgesDuration) {
  const long a = Person(40), b = Person(50), c = Person(45);
  auto d = Open<GLFCIJointPartListDialogEx>();
  d->SelectRows({0, 1});
  EXPECT_TRUE(d->CanClose());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(doc->PeekInt(lfsym::JointCriticalIllnessAge), 50);
  for (long id : {a, b}) {
    EXPECT_EQ(Field(id, lfsym::JointCI65) + Field(id, lfsym::JointCI65Enhanced), 1) << id;
    EXPECT_EQ(Field(id, lfsym::JointCI65Duration), 15) << id;
    EXPECT_EQ(Field(id, lfsym::JointCI65EnhancedDuration), 15) << id;
  }
  EXPECT_EQ(Field(c, lfsym::JointCI65) + Field(c, lfsym::JointCI65Enhanced), 0);
}

TEST_F(LFPartList, JointTermMembersEmptyTheOtherTermAndTakeTheirDurations) {
  const long a = Person(40), b = Person(50), c = Person(45);
  DRecSet* set = doc->GetLF()->GetIndivs();
  set->Goto(c);
  set->PokeInt(lfsym::TakesTheJoint10YearTermRider, 1);
  set->Flush();
  doc->PokeInt(lfsym::Joint20YearTermRider, 1);
  auto d = Open<GLFTermJointPartListDialogEx>(lfsym::SelectTheJoint20YearTermParticipants);
  d->SelectRows({0, 1});
  EXPECT_TRUE(d->CanClose());
  EXPECT_EQ(Field(c, lfsym::TakesTheJoint10YearTermRider), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::Joint20YearTermOlderAge), 50);
  for (long id : {a, b}) {
    EXPECT_EQ(Field(id, lfsym::TakesTheJoint20YearTermRider), 1) << id;
    EXPECT_EQ(Field(id, lfsym::Joint20YearTermOfTheParticipant), 35) << id;
  }
}

TEST_F(LFPartList, EachJointTermMemberIsAgedByItsOwnBirthDate) {
  const long a = Person(40), b = Person(50);
  // The participant the pages have in hand is much older than both members.
  doc->GetLF()->GetIndiv()->PokeJulian(lfsym::DateOfBirth, TJulian(CalcBirthdayNearestAge(60, Effective())));
  doc->PokeInt(lfsym::Joint10YearTermRider, 1);
  doc->PokeInt(lfsym::Joint10YearTermDuration, 77);
  auto d = Open<GLFTermJointPartListDialogEx>(lfsym::SelectTheJoint10YearTermParticipants);
  d->SelectRows({0, 1});
  EXPECT_TRUE(d->CanClose());
  EXPECT_EQ(doc->PeekInt(lfsym::Joint10YearTermOlderAge), 50);
  for (long id : {a, b}) EXPECT_EQ(Field(id, lfsym::Joint10YearTermOfTheParticipant), 35) << id;
  EXPECT_EQ(doc->PeekInt(lfsym::Joint10YearTermDuration), 77);
}

TEST_F(LFPartList, AListHoldsAtMost255Participants) {
  for (int i = 0; i < GLFPartListDialogEx::kMaxRows + 3; ++i) Person(40);
  int ids[GLFPartListDialogEx::kMaxRows] = {}, count = GLFPartListDialogEx::kMaxRows;
  auto d = Open<GLFPartListDialogEx>(ids, &count);
  EXPECT_EQ(d->Listed().GetRecordCount(), GLFPartListDialogEx::kMaxRows);
  std::vector<int> all;
  for (int i = 0; i < GLFPartListDialogEx::kMaxRows; ++i) all.push_back(i);
  d->SelectRows(all);
  EXPECT_TRUE(d->CanClose());
  EXPECT_EQ(count, GLFPartListDialogEx::kMaxRows);
}
