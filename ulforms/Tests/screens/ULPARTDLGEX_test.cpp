// The advanced participant page deciding who is a base insured on single, joint and multi-life proposals; the
// next default client number read from the stored participants; an RCA proposal without a company owner kept
// on the page.
#include <gtest/gtest.h>

#include <algorithm>

#include "ULPartFixture.h"
#include "ulsym.h"

namespace {

class Kinds : public Parts {
 protected:
  // A stored person with its stored age, as the page saves one.
  long Person(int base, int other, int owner, int age, const char* last = "Tremblay") {
    AddPerson(Indivs(), base, other, owner, BirthAt(age, Effective()));
    Indivs()->PokeInt(ulsym::Person, 1);
    Indivs()->PokeInt(ulsym::Age, age);
    Indivs()->PokeString(ulsym::FirstName, "Marie");
    Indivs()->PokeString(ulsym::LastName, last);
    Indivs()->Flush();
    return Indivs()->GetIndex();
  }
  bool Base(long id) { return Get(id, ulsym::BaseInsured) == 1 && Get(id, ulsym::OtherInsured) == 0; }
  bool Other(long id) { return Get(id, ulsym::BaseInsured) == 0 && Get(id, ulsym::OtherInsured) == 1; }
  int Get(long id, int symbol) {
    EXPECT_TRUE(Indivs()->Goto(id));
    return Indivs()->PeekInt(symbol);
  }
};

}  // namespace

// With fewer base insureds than the policy type needs, the page walks the participants in order and makes base
// insureds of the first ones it may: any insured for single life, adults only for joint and multi-life (a
// 17-year-old stays an other insured), until the minimum is reached.
TEST_F(Kinds, TheFirstInsuredsBecomeBaseInsuredsByThePolicyType) {
  const struct {
    int type, setting;
    bool childBase, secondAdultBase;
  } cases[] = {{21, 1, false, false}, {22, 3, false, true}, {23, 2, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    MakeView();
    const long first = Person(0, 1, 1, 40), child = Person(0, 1, 0, 17), second = Person(0, 1, 0, 50),
               third = Person(0, 1, 0, 60), gone = Person(1, 0, 0, 30);
    Open(false, c.type, c.setting);
    page->PokeLong(ulsym::ParticipantEdited, gone);
    Press(ulsym::DeleteParticipant);
    ASSERT_EQ(Indivs()->GetRecordCount(), 4);
    EXPECT_TRUE(Base(first));
    EXPECT_EQ(Base(child), c.childBase);
    EXPECT_TRUE(Other(child));
    EXPECT_EQ(Base(second), c.secondAdultBase);
    EXPECT_TRUE(Other(third));
    EXPECT_EQ(doc->getNbrBaseInsured(), c.type == 21 ? 1 : 2);
    CloseAll();
  }
}

// On Save the "Insured" box decides the kind: a new insured is a base insured while the policy type's minimum
// is not reached, else an other insured; a base insured being edited stays one; a participant left with no
// role is refused.
TEST_F(Kinds, SavedInsuredsFillTheBaseInsuredsFirstAndAnEditedBaseStaysOne) {
  const struct {
    int type, setting, bases;
  } cases[] = {{21, 1, 1}, {22, 3, 2}, {23, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    MakeView();
    Open(false, c.type, c.setting);
    std::vector<long> saved;
    for (int i = 0; i < 3; ++i) {
      Press(ulsym::AddParticipant);
      page->PokeInt(ulsym::FirstPersonsAge, 40 + i);
      Change(ulsym::FirstPersonsAge);
      ASSERT_EQ(page->PeekInt(ulsym::Insured), 1);
      ASSERT_TRUE(Press(ulsym::SaveParticipant)) << i;
      ASSERT_FALSE(page->m_bEditing) << i << " " << (Boxes().empty() ? "" : Boxes()[0].text);
      for (bool more = Indivs()->GoTop(); more && Indivs()->Valid(); more = Indivs()->Skip(1))
        if (std::find(saved.begin(), saved.end(), Indivs()->GetIndex()) == saved.end()) {
          saved.push_back(Indivs()->GetIndex());
          break;
        }
      ASSERT_EQ(saved.size(), static_cast<size_t>(i + 1));
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Base(saved[i]), i < c.bases) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Other(saved[i]), i >= c.bases) << i;
    // Every base insured is counted already: the one edited keeps its place.
    page->PokeLong(ulsym::ParticipantEdited, saved[0]);
    Press(ulsym::EditParticipant);
    page->PokeString(ulsym::LastName, "Gagnon");
    EXPECT_TRUE(Press(ulsym::SaveParticipant));
    EXPECT_TRUE(Base(saved[0]));
    // With the box off the participant would have no role at all: refused, still in edit, stored as it was.
    page->PokeLong(ulsym::ParticipantEdited, saved[2]);
    Press(ulsym::EditParticipant);
    page->PokeInt(ulsym::Insured, 0);
    Change(ulsym::Insured);
    Press(ulsym::SaveParticipant);
    EXPECT_TRUE(page->m_bEditing);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().text.rfind("UL0079", 0), 0u) << Boxes().back().text;
    EXPECT_TRUE(Other(saved[2]));
    CloseAll();
  }
}

// The default last name counts on from the number after the first blank of the last stored participant's last
// name; any other name gives the participant count plus one.
TEST_F(Kinds, TheNextDefaultNameFollowsTheStoredParticipants) {
  const struct {
    const char* last;
    const char* next;
  } cases[] = {{"Client 3", "Client 4"}, {"Smith", "Client 3"}, {"Client x7", "Client 3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    MakeView();
    Person(1, 0, 1, 40, "Gagnon");
    Person(0, 1, 0, 42, c.last);
    Open(false);
    Press(ulsym::AddParticipant);
    EXPECT_EQ(page->PeekString(ulsym::LastName), c.next);
    Press(ulsym::ParticipantButton4010);
    Press(ulsym::AddParticipant);  // and on by one with each new participant
    EXPECT_NE(page->PeekString(ulsym::LastName), c.next);
    CloseAll();
  }
}

// An RCA proposal cannot leave the page until a company owns it.
TEST_F(Kinds, AnRcaProposalWithAPersonAsOwnerCannotBeClosed) {
  MakeView(15);
  Person(1, 0, 1, 40);
  Open(false);
  EXPECT_FALSE(page->CanClose());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text.rfind("UL0133", 0), 0u) << Boxes()[0].text;
  EXPECT_EQ(doc->PeekInt(ulsym::ProductType), 15);
}
