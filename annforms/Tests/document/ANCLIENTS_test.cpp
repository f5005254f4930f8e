// The annuitants stored as clients: only new ones, grouped; an annuitant that cannot make a client is told.
#include "ANFixture.h"
#include "win32/msgbox.h"

#include <algorithm>

namespace {

// Fills in a prime and sometimes a joint annuitant, calls SaveClientInformation and then looks at
// the session's client table and the messages shown. The save depends on a flag in the control
// document, which New sets and a successful save clears. Annuitants and clients use different sex
// codes, so the tests poke one set and search with the other.
class ANClients : public ANFolder {
 protected:
  GANDocument* New(int language = 0) {
    Session(false, language);
    GANDocument* doc = NewProposal(9);
    // Without this flag SaveClientInformation stores nothing and still returns true, as the
    // repeated call in the first test shows.
    Control()->PokeInt(allsym::SaveClientOnExit, 1);
    pln::HeadlessBoxes().Clear();
    return doc;
  }
  static void Prime(GANDocument* doc, const char* first, const char* last, long birth, int sex) {
    doc->PokeString(ansym::PrimeFirstName, first);
    doc->PokeString(ansym::PrimeLastName, last);
    doc->PokeJulian(ansym::PrimeBirthDate, birth);
    doc->PokeInt(ansym::PrimeSex, sex);
  }
  static void Joint(GANDocument* doc, const char* first, const char* last, long birth, int sex) {
    doc->PokeInt(ansym::Joint, 1);
    doc->PokeString(ansym::JointFirstName, first);
    doc->PokeString(ansym::JointLastName, last);
    doc->PokeJulian(ansym::JointBirthDate, birth);
    doc->PokeInt(ansym::JointSex, sex);
  }
  // Gives a record number from 0 up, or a negative value when no client matches. The last name
  // comes before the first, unlike in Prime and Joint.
  long Client(const char* last, const char* first, int clientSex, long birth) {
    return Session()->DoesClientExist(last, first, clientSex, birth);
  }
  // Joins the texts in the order shown, one per line, so that one comparison covers wording,
  // number and order; no message gives an empty string.
  static std::string Boxes() {
    std::string all;
    for (const auto& box : pln::HeadlessBoxes().Shown()) all += box.text + "\n";
    return all;
  }
};

// The sample's clients: Marc Tremblay (male, 1970-03-15) and Julie Tremblay (female, 1972-08-22), one household.
// Only the annuitants not stored yet are added; each stored one is told by its own message.
TEST_F(ANClients, OnlyTheNewAnnuitantsAreAdded) {
  struct Annuitant {
    const char *first, *last;
    long birth;
    int sex;
  };
  // Marc and Julie must agree with the sample in name, sex and birth date, since the search uses
  // them all.
  const Annuitant marc{"Marc", "Tremblay", Date(1970, 3, 15), antc::ANSEXES::Male},
      julie{"Julie", "Tremblay", Date(1972, 8, 22), antc::ANSEXES::Female},
      anne{"Anne", "Roy", Date(1968, 1, 2), antc::ANSEXES::Female}, paul{"Paul", "Roy", Date(1960, 5, 1), antc::ANSEXES::Male};
  struct Case {
    const char* what;
    Annuitant prime, joint;
    long added;
    const char* boxes;
  } cases[] = {{"the prime exists", marc, anne, 1, "Client Already Exists\n"},
               {"the joint exists", paul, julie, 1, "Joint client Already Exists\n"},
               {"both exist", marc, julie, 0, "Client Already Exists\nJoint client Already Exists\n"}};
  for (const Case& c : cases) {
    GANDocument* doc = New();
    Prime(doc, c.prime.first, c.prime.last, c.prime.birth, c.prime.sex);
    Joint(doc, c.joint.first, c.joint.last, c.joint.birth, c.joint.sex);
    // Read again for each case, so that a client added by an earlier one is not counted: with Marc
    // stored and Anne new, the count must go from n to n + 1.
    const long before = Session()->GetClients()->GetRecordCount();
    // True even when both exist and nothing is added: an annuitant already stored is not a
    // failure.
    EXPECT_TRUE(doc->SaveClientInformation()) << c.what;
    EXPECT_EQ(Session()->GetClients()->GetRecordCount(), before + c.added) << c.what;
    for (const Annuitant& who : {c.prime, c.joint})  // each one a client now
      EXPECT_GE(Client(who.last, who.first,
                       who.sex == antc::ANSEXES::Female ? alltc::SEXCODES::Female : alltc::SEXCODES::Male, who.birth),
                0)
          << c.what << " " << who.first;
    EXPECT_EQ(Boxes(), c.boxes) << c.what;
    EXPECT_EQ(Control()->PeekInt(allsym::SaveClientOnExit), 0);
    // Cleared: a second call stores nothing.
    EXPECT_TRUE(doc->SaveClientInformation());
    // The flag is 0 by now, so the count stays where the first call left it.
    EXPECT_EQ(Session()->GetClients()->GetRecordCount(), before + c.added) << c.what;
  }
}

TEST_F(ANClients, BothNewAreGrouped) {
  GANDocument* doc = New();
  Prime(doc, "Paul", "Roy", Date(1960, 5, 1), antc::ANSEXES::Male);
  Joint(doc, "Anne", "Roy", Date(1962, 1, 2), antc::ANSEXES::Female);
  EXPECT_TRUE(doc->SaveClientInformation());
  const long paul = Client("Roy", "Paul", alltc::SEXCODES::Male, Date(1960, 5, 1));
  const long anne = Client("Roy", "Anne", alltc::SEXCODES::Female, Date(1962, 1, 2));
  // Stops the test here, so that a negative number is not used to look up a group.
  ASSERT_GE(paul, 0);
  ASSERT_GE(anne, 0);
  const std::vector<long> group = Session()->GetClientGroup(paul);
  EXPECT_NE(std::find(group.begin(), group.end(), anne), group.end());
  EXPECT_EQ(Boxes(), "");
}

TEST_F(ANClients, AnAnnuitantWithoutNameOrBirthDateIsToldNotStored) {
  GANDocument* doc = New(1);
  Prime(doc, "", "Roy", Date(1960, 5, 1), antc::ANSEXES::Male);
  // The prime lacks a first name and the joint a birth date, so each fails for its own reason and
  // two messages are due.
  Joint(doc, "Anne", "Roy", TJulian::NoDate, antc::ANSEXES::Female);
  const long before = Session()->GetClients()->GetRecordCount();
  EXPECT_FALSE(doc->SaveClientInformation());
  EXPECT_EQ(Session()->GetClients()->GetRecordCount(), before);
  EXPECT_EQ(pln::HeadlessBoxes().Shown().size(), 2u);
  // The fragment stops before the accented ending of the French word, so the comparison does not
  // depend on its encoding.
  EXPECT_NE(Boxes().find("n'est pas enregistr"), std::string::npos) << Boxes();
}

TEST_F(ANClients, TheExistingClientMessageInFrench) {
  GANDocument* doc = New(1);
  Prime(doc, "Marc", "Tremblay", Date(1970, 3, 15), antc::ANSEXES::Male);
  EXPECT_TRUE(doc->SaveClientInformation());
  // The accented letters are single bytes, E9 and E0. The hex escapes end where they should
  // because neither j nor a backslash is a hex digit; a letter from a to f there would be read as
  // part of the number.
  EXPECT_EQ(Boxes(), "Ce client existe d\xE9j\xE0\n");
}
}  // namespace
