// The participant dialogs' base offscreen on the participant tab's template over a new proposal in its view: a
// new participant's defaults, the add/edit/save/abort cycle and what it mirrors into the document, the risk
// class of a juvenile, availability while idle, the closing checks, help by language, and the field rules.
#include <gtest/gtest.h>

#include "ClipBuffer.h"
#include "GLFIndivDialog.h"
#include "LFScreens.h"
#include "allsym.h"
#include "lfsym.h"

namespace {

// Tests reach participants in two ways: Person writes finished records straight into the stored
// set, while Press, Poke and Changed go through the page. Several tests make the page again after
// adding people, so that it starts over them.
class LFIndiv : public LFScreens {
 protected:
  explicit LFIndiv(int language = 0) : LFScreens(language) {}
  // The date, line and coverage kind are in the document before the page is made, so the page
  // starts from them.
  std::unique_ptr<GLFIndivDialog> Open(int line = 7, int coverageKind = 21) {
    MakeView(line);
    doc->PokeJulian(lfsym::EffectiveDate, TJulian(DateToJulian(15, 6, 2014)));
    doc->PokeInt(lfsym::CoverageKind, coverageKind);
    return Page();
  }
  std::unique_ptr<GLFIndivDialog> Page() {
    auto d = MakeDialog<GLFIndivDialog>("LF_TAB_PARTICIPANT");
    // Drops whatever was shown while the page was being set up, so a test counts only the messages
    // it causes itself.
    pln::HeadlessBoxes().Clear();
    return d;
  }
  // Ages here are by nearest birthday on 15 June 2014, the same date Open stores as the effective
  // date; change one and the age limits in the tables below shift.
  long BirthAtEffective(int age) { return CalcBirthdayNearestAge(age, DateToJulian(15, 6, 2014)); }
  // The birth date is replaced after AddPerson so that the person has exactly this age at the
  // effective date. Flush is needed to store it.
  long Person(int base, int owner, int age, int other = 0) {
    const long id = AddPerson({.base = base, .other = other, .owner = owner, .age = age});
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Goto(id);
    set->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAtEffective(age)));
    set->Flush();
    return id;
  }
  // The proposal's participants gone, for the next case of a table.
  void Zap() { doc->GetLF()->GetIndivs()->Zap(); }
  // Edit and Delete act on the participant named here. The choice is made through the page, so it
  // has to be made again after a new Page().
  void Select(GLFIndivDialog& d, long id) { d.GetContext(lfsym::ParticipantBeingEdited)->PokeLong(id); }
  long Count() { return doc->GetLF()->GetIndivs()->GetRecordCount(); }
  // A base insured owner rated on the base coverage (101) and on a term rider (107).
  long RatedPerson();
  // An other insured of 30 holding the accidental death benefit, without a term rider.
  long OtherWithDeathBenefit() {
    // The amount differs from 10000, the value a cleared benefit goes back to, so a reset can be
    // told from an untouched record.
    const long id = Person(0, 0, 30, 1);
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Goto(id);
    set->PokeInt(lfsym::AccidentalDeathBenefit, 1);
    set->PokeDouble(lfsym::AccidentalDeathAmount, 40000.0);
    set->Flush();
    return id;
  }
};

// One rating of a participant, by its rated coverage, with its extras and a row of variable extra set.
void AddRating(DMemRecSet& ratings, long coverage);

class LFIndivFrench : public LFIndiv {
 protected:
  LFIndivFrench() : LFIndiv(1) {}
};

}  // namespace

TEST_F(LFIndiv, ANewParticipantTakesItsRolesAndNameFromTheOnesAlreadyThere) {
  struct Case {
    int coverageKind, bases;
    bool owner;
    int base, primary, other;
    const char* last;
  };
  // Under kind 21 the first participant is base insured and owner and the next one is an other
  // insured. Under kind 23 a second base is still offered, with three bases the new one gets no
  // role, and with five it is an other insured. The name counts those present plus one: five bases
  // give "Client 6".
  const Case cases[] = {
      {21, 0, false, 1, 1, 0, "Client 1"}, {21, 1, true, 0, 0, 1, "Client 2"}, {23, 1, true, 1, 0, 0, "Client 2"},
      {23, 3, true, 0, 0, 0, "Client 4"},  {23, 5, true, 0, 0, 1, "Client 6"},
  };
  auto d = Open();
  for (const Case& c : cases) {
    // The page goes before its participants do. Each case ends in the middle of an add, which is
    // dropped along with the page.
    d.reset();
    Zap();
    doc->PokeInt(lfsym::CoverageKind, c.coverageKind);
    // At most the first person is an owner, so later ones add to the number of bases without
    // adding owners.
    for (int i = 0; i < c.bases; ++i) Person(1, c.owner && i == 0, 40);
    d = Page();
    ASSERT_TRUE(d->Press(lfsym::AddParticipant));
    EXPECT_EQ(doc->PeekInt(lfsym::BaseInsured), c.base) << c.coverageKind << " " << c.bases;
    EXPECT_EQ(doc->PeekInt(lfsym::PrimaryOwner), c.primary) << c.coverageKind << " " << c.bases;
    EXPECT_EQ(doc->PeekInt(lfsym::OtherInsured), c.other) << c.coverageKind << " " << c.bases;
    EXPECT_EQ(doc->PeekString(lfsym::FirstName), "Valued");
    EXPECT_EQ(doc->PeekString(lfsym::LastName), c.last);
    EXPECT_EQ(doc->PeekInt(lfsym::Sex), 2);
    EXPECT_EQ(doc->PeekInt(lfsym::Class), 5);
    // The default is an age of 30, held as a birth date, so it is checked by working the age out
    // again at the effective date.
    EXPECT_EQ(CalcAgeNearestBirthday(static_cast<LONG>(doc->PeekJulian(lfsym::DateOfBirth)), DateToJulian(15, 6, 2014)), 30);
  }
}

TEST_F(LFIndiv, AddEditSaveAndAbortFollowOneCycleMirroredInTheDocument) {
  auto d = Open();
  EXPECT_FALSE(d->IsEditing());
  // True even before anything is added, so IsAddingNew alone does not say that an add is under
  // way; IsEditing does.
  EXPECT_TRUE(d->IsAddingNew());
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  EXPECT_TRUE(d->IsEditing());
  EXPECT_TRUE(doc->addingParticipant);
  EXPECT_FALSE(doc->editingParticipant);
  // Availability answers 1 for a control that is blocked and 0 for one that can be used: during an
  // add, Add is blocked and Save is open.
  EXPECT_EQ(d->AvailabilityTest(*d->GetContext(lfsym::AddParticipant)), 1);
  EXPECT_EQ(d->AvailabilityTest(*d->GetContext(lfsym::SaveParticipant)), 0);
  // An add that is neither saved nor aborted holds the page open, with one message saying so.
  EXPECT_FALSE(d->ValidateAll());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Press SAVE or ABORT first to close this individual.");
  d->PokeString(lfsym::LastName, "Tremblay");
  ASSERT_TRUE(d->Press(lfsym::SaveParticipant));
  EXPECT_FALSE(d->IsEditing());
  EXPECT_FALSE(doc->addingParticipant);
  // Only Save puts the new participant into the stored set; until then its fields are read from
  // the page and the document.
  ASSERT_EQ(Count(), 1);
  DRecSet* set = doc->GetLF()->GetIndivs();
  set->GoTop();
  EXPECT_EQ(set->PeekString(lfsym::LastName), "Tremblay");
  EXPECT_EQ(set->PeekInt(lfsym::BaseInsured), 1);
  EXPECT_EQ(d->AvailabilityTest(*d->GetContext(lfsym::AddParticipant)), 0);

  // Edit needs a stored participant to be chosen first; the one just saved is the current record
  // of the set.
  Select(*d, set->GetIndex());
  ASSERT_TRUE(d->Press(lfsym::EditParticipant));
  EXPECT_TRUE(d->IsEditing());
  EXPECT_FALSE(d->IsAddingNew());
  EXPECT_TRUE(doc->editingParticipant);
  // The age of 30 comes from the default birth date, which went through the save unchanged.
  EXPECT_EQ(doc->editedParticipantAge, 30);
  d->PokeString(lfsym::LastName, "Gagnon");
  ASSERT_TRUE(d->Press(lfsym::AbortParticipant));
  EXPECT_FALSE(d->IsEditing());
  EXPECT_FALSE(doc->editingParticipant);
  // Goes back to the stored record: the typed "Gagnon" never reached it, and the abort removed no
  // one.
  set->GoTop();
  EXPECT_EQ(set->PeekString(lfsym::LastName), "Tremblay");
  EXPECT_EQ(Count(), 1);
}

TEST_F(LFIndiv, SaveRefusesAnAccidentalDeathAmountOutsideItsRangeAndStoresNothing) {
  struct Case {
    int age;
    double amount;
    const char* message;
  };
  // The upper limit depends on age and the lower one does not: at 30 the amount 350000 is over
  // 300000, at 20 the amount 5000 is under 10000.
  const Case cases[] = {
      {30, 350000.0, "Accidental Death Benefit must be between $10000.00 and $300000.00 inclusive. Please review."},
      {20, 5000.0, "Accidental Death Benefit must be between $10000.00 and $100000.00 inclusive. Please review."},
  };
  auto d = Open();
  for (const Case& c : cases) {
    ASSERT_TRUE(d->Press(lfsym::AddParticipant));
    d->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAtEffective(c.age)));
    d->PokeInt(lfsym::AccidentalDeathBenefit, 1);
    d->PokeDouble(lfsym::AccidentalDeathAmount, c.amount);
    pln::HeadlessBoxes().Clear();
    // Press reports true even when the save is refused, so the refusal shows only in the message
    // and the record count.
    ASSERT_TRUE(d->Press(lfsym::SaveParticipant));
    ASSERT_FALSE(Boxes().empty()) << c.age;
    EXPECT_EQ(Boxes().back().text, c.message);
    EXPECT_EQ(Count(), 0);
    // A refused save ends the add as well, which lets the next case press Add again on the same
    // page.
    EXPECT_FALSE(d->IsEditing());
  }
}

TEST_F(LFIndiv, DeletingAMemberOfAJointTermSwitchesTheJointRiderOff) {
  auto d = Open(7, 23);
  const long a = Person(1, 1, 40);
  Person(1, 0, 42);
  DRecSet* set = doc->GetLF()->GetIndivs();
  // This person is marked as a member of the 20-year rider only. The 10-year rider is on in the
  // document without a mark on him, so deleting him must leave it on.
  set->Goto(a);
  set->PokeInt(lfsym::TakesTheJoint20YearTermRider, 1);
  set->Flush();
  doc->PokeInt(lfsym::Joint20YearTermRider, 1);
  doc->PokeInt(lfsym::Joint10YearTermRider, 1);
  d = Page();
  Select(*d, a);
  ASSERT_TRUE(d->Press(lfsym::DeleteParticipant));
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(doc->PeekInt(lfsym::Joint20YearTermRider), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::Joint10YearTermRider), 1);
}

TEST_F(LFIndiv, AJuvenileTakesTheChildClassUnlessOnlyAnOwner) {
  struct Case {
    int base, owner, age, nonSmoker, cls, rated;
  };
  // Class 8 is the child class. A base insured takes it at 17 and no longer at 18; someone who is
  // only an owner takes it at 15 and no longer at 16. With ParticipantField50641 set, the
  // 17-year-old keeps class 5 but still loses the rated age adjustment.
  const Case cases[] = {
      {0, 1, 16, 0, 5, 1}, {1, 0, 17, 0, 8, 0}, {1, 0, 17, 1, 5, 0}, {1, 0, 18, 0, 5, 1}, {0, 1, 15, 0, 8, 0}};
  auto d = Open();
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  for (const Case& c : cases) {
    d->PokeInt(lfsym::BaseInsured, c.base);
    d->PokeInt(lfsym::OtherInsured, 0);
    d->PokeInt(lfsym::PrimaryOwner, c.owner);
    // Class and adjustment are set anew for each case, because the case before may have changed
    // both.
    d->PokeInt(lfsym::Class, 5);
    d->PokeInt(lfsym::ParticipantField50641, c.nonSmoker);
    d->PokeInt(lfsym::RatedAgeAdjustment, 1);
    // The age is passed in, so the participant's birth date is left alone and plays no part in the
    // cases.
    d->ValidateRiskClass(c.age);
    EXPECT_EQ(doc->PeekInt(lfsym::Class), c.cls) << c.age << " " << c.owner;
    EXPECT_EQ(doc->PeekInt(lfsym::RatedAgeAdjustment), c.rated) << c.age;
  }
}

TEST_F(LFIndiv, TheOwnersWaiverIsOfferedForAnOwnerAged18To50) {
  auto d = Open();
  // Both limits belong to the range, so each is tried with its neighbour: 18 and 50 give 0,
  // offered, while 17 and 51 give 1.
  for (int age : {17, 18, 50, 51}) {
    d.reset();
    Zap();
    Person(1, 1, age);
    d = Page();
    EXPECT_EQ(d->Availability(lfsym::IBWaiver), age >= 18 && age <= 50 ? 0 : 1) << age;
  }
}

TEST_F(LFIndiv, ClosingNeedsAnOwnerThenABaseInsured) {
  auto d = Open();
  EXPECT_FALSE(d->CanClose());
  // With nobody stored both roles are missing, yet one message appears: the owner is checked first
  // and ends the check.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "Owner must be specified.");
  // An owner who is not insured passes the first check and so reaches the second one. The page is
  // not made again, so CanClose has to look at the stored participants at each call.
  Person(0, 1, 40);
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(d->CanClose());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "SH0016 Message");
  Person(1, 0, 40);
  pln::HeadlessBoxes().Clear();
  EXPECT_TRUE(d->CanClose());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LFIndiv, HelpOpensTheLanguagesFileByFullPathAndTheRiskClassNeverAsAPopup) {
  auto d = Open();
  const std::string file = d->HelpFile();
  EXPECT_EQ(file, std::string(CAppConfig::GetInstance()->GetAppPath(CAppConfig::RUNPATH)) + "VOSKENG.HLP");
  // Keeps the comparison above from passing on an empty run path, where the full path would be
  // just the bare name.
  EXPECT_NE(file, "VOSKENG.HLP");
  // The second argument asks for a popup. The risk class is opened as a full topic all the same,
  // while Sex does get its popup.
  d->HelpContext(lfsym::Class, true);
  d->HelpContext(lfsym::Sex, true);
  d->HelpContext(0, false);
  const std::string log = Log();
  // These are WinHelp's command numbers: 1 opens a topic, 8 opens it as a popup and 3 opens the
  // contents.
  EXPECT_NE(log.find("command 1, context " + std::to_string(lfsym::Class)), std::string::npos) << log;
  EXPECT_NE(log.find("command 8, context " + std::to_string(lfsym::Sex)), std::string::npos) << log;
  EXPECT_NE(log.find("command 3, context 0"), std::string::npos) << log;
}

TEST_F(LFIndivFrench, ANewParticipantIsNamedInFrenchAndHelpOpensTheFrenchFile) {
  auto d = Open();
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  EXPECT_EQ(doc->PeekString(lfsym::FirstName), "Client");
  EXPECT_EQ(doc->PeekString(lfsym::LastName), "Eventuel 1");
  const std::string file = d->HelpFile();
  // Compares the last 11 characters, the length of the file name; the folder in front is covered
  // by the English test.
  EXPECT_EQ(file.substr(file.size() - 11), "VOSKFRC.HLP");
}

TEST_F(LFIndiv, FieldChangesKeepRolesBirthDatesAndBenefitsConsistent) {
  auto d = Open();
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  // Poke only stores a value and Changed runs the field's rule, so every step here needs both. The
  // two insured roles exclude each other: setting one clears the other.
  d->PokeInt(lfsym::OtherInsured, 1);
  d->Changed(lfsym::OtherInsured);
  EXPECT_EQ(doc->PeekInt(lfsym::BaseInsured), 0);
  d->PokeInt(lfsym::BaseInsured, 1);
  d->Changed(lfsym::BaseInsured);
  EXPECT_EQ(doc->PeekInt(lfsym::OtherInsured), 0);

  d->PokeInt(lfsym::FirstClientsAge, 45);
  d->Changed(lfsym::FirstClientsAge);
  // A typed age is turned into the birth date that gives it at the effective date.
  EXPECT_EQ(static_cast<LONG>(doc->PeekJulian(lfsym::DateOfBirth)), CalcBirthdayNearestAge(45, DateToJulian(15, 6, 2014)));

  struct Case {
    int age, flag, amount;
    bool kept;
  };
  // The last age allowed still keeps the benefit: 65 for accidental death, 40 for guaranteed
  // insurability. One year more switches the flag off and puts the amount back to 10000.
  const Case cases[] = {
      {65, lfsym::AccidentalDeathBenefit, lfsym::AccidentalDeathAmount, true},
      {66, lfsym::AccidentalDeathBenefit, lfsym::AccidentalDeathAmount, false},
      {40, lfsym::GuaranteedInsurabilityBenefit, lfsym::GuaranteedInsurabilityAmount, true},
      {41, lfsym::GuaranteedInsurabilityBenefit, lfsym::GuaranteedInsurabilityAmount, false},
  };
  for (const Case& c : cases) {
    // Only the birth date is set, not the age field, so the rule has to take the age from the
    // birth date.
    d->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAtEffective(c.age)));
    d->PokeInt(c.flag, 1);
    d->PokeDouble(c.amount, 50000.0);
    d->Changed(c.flag);
    EXPECT_EQ(doc->PeekInt(c.flag), c.kept ? 1 : 0) << c.age;
    EXPECT_EQ(doc->PeekDouble(c.amount), c.kept ? 50000.0 : 10000.0) << c.age;
  }
}

TEST_F(LFIndiv, APickedClientWithoutAProfileTakesTheClassOfItsStatus) {
  auto d = Open();
  DRecSet* clients = doc->GetSession()->GetClients();
  clients->Append();
  clients->PokeString(allsym::FirstName_29001, "Marie");
  clients->PokeString(allsym::LastName_29002, "Roy");
  clients->PokeInt(allsym::Sex, 2);
  // Class 0 stands for a client without a profile, so the class has to come from the smoker
  // status: status 2 gives class 7, with a message that defaults are assumed.
  clients->PokeInt(allsym::Class, 0);
  clients->PokeInt(allsym::SmokerStatus, 2);
  clients->PokeJulian(allsym::BirthDate, TJulian(BirthAtEffective(44)));
  clients->Flush();
  const long client = clients->GetIndex();
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  pln::HeadlessBoxes().Clear();
  // Storing the client's index and then reporting the change is how a pick is made here; the rule
  // copies the client's name and birth date to the participant.
  doc->PokeLong(lfsym::ParticipantField18619, client);
  d->Changed(lfsym::ParticipantField18619);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Client information incomplete, Defaults will be assumed.");
  EXPECT_EQ(doc->PeekInt(lfsym::Class), 7);
  EXPECT_EQ(doc->PeekString(lfsym::LastName), "Roy");
  EXPECT_EQ(doc->PeekInt(lfsym::FirstClientsAge), 44);
}

TEST_F(LFIndiv, ACriticalIllnessRiderWithoutRoomForItsMinimumGoesBackOff) {
  auto d = Open(16);
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  doc->PokeInt(lfsym::Plan, 111);
  d->PokeDouble(lfsym::BasicSumInsured, 2490000.0);
  // The ceiling for plan 111 is 2500000 and the rider's minimum 25000, so a base over 2475000
  // leaves too little room. 2490000 leaves 10000 and is refused; 2000000 leaves 500000, enough for
  // the 60000 typed.
  for (double base : {2490000.0, 2000000.0}) {
    d->PokeDouble(lfsym::BasicSumInsured, base);
    d->PokeInt(lfsym::Ci75, 1);
    d->PokeDouble(lfsym::CI75Amount, 60000.0);
    pln::HeadlessBoxes().Clear();
    d->Changed(lfsym::Ci75);
    const bool refused = base > 2475000.0;
    EXPECT_EQ(doc->PeekInt(lfsym::Ci75), refused ? 0 : 1) << base;
    if (refused) {
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0].text, "Cannot allocate the minimum sum insured.");
      // The typed 60000 is not kept for later: a refused rider has its amount and its return of
      // premium set back to their defaults.
      EXPECT_EQ(doc->PeekDouble(lfsym::CI75Amount), 25000.0);
      EXPECT_EQ(doc->PeekInt(lfsym::CI75ReturnOfPremium), 104);
    } else {
      EXPECT_TRUE(Boxes().empty());
    }
  }
}

TEST_F(LFIndiv, ClearingBenefitsOfTheSetLeavesTheParticipantUnderEditAlone) {
  auto d = Open(7, 23);
  // Stored before the page is made, so there is another participant in the set besides the one
  // about to be added.
  const long other = OtherWithDeathBenefit();
  DRecSet* set = doc->GetLF()->GetIndivs();
  d = Page();
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  d->PokeInt(lfsym::AccidentalDeathBenefit, 1);
  d->PokeDouble(lfsym::AccidentalDeathAmount, 40000.0);
  // Goes through the stored set. The participant being added lives in the page and the document
  // until Save, so its own benefit stays on while the other one is cleared.
  d->DeleteAllInvalidADB_GIB(GLFDocument::kAnyone);
  EXPECT_EQ(doc->PeekInt(lfsym::AccidentalDeathBenefit), 1);
  set->Goto(other);
  EXPECT_EQ(set->PeekInt(lfsym::AccidentalDeathBenefit), 0);
  EXPECT_EQ(set->PeekDouble(lfsym::AccidentalDeathAmount), 10000.0);
}

TEST_F(LFIndiv, SaveWithSaveClientStoresTheClientOnceWithItsStatusAndClass) {
  auto d = Open();
  DRecSet* clients = doc->GetSession()->GetClients();
  const long before = clients->GetRecordCount();
  // The second round saves the same name again. The participant is stored both times, so Count
  // reaches 2, but the client list grows by one only and the user is told that the client exists.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(d->Press(lfsym::AddParticipant));
    d->PokeString(lfsym::FirstName, "Luc");
    d->PokeString(lfsym::LastName, "Roy");
    d->PokeInt(lfsym::Class, 6);
    // Set after Add and before Save in both rounds, so that each save tries to store the client.
    d->SetSaveClient(true);
    pln::HeadlessBoxes().Clear();
    ASSERT_TRUE(d->Press(lfsym::SaveParticipant));
    EXPECT_EQ(Count(), round + 1);
    EXPECT_EQ(clients->GetRecordCount(), before + 1);
    if (round == 1) {
      ASSERT_FALSE(Boxes().empty());
      EXPECT_EQ(Boxes().back().text, "Client Already Exists");
    }
  }
  clients->GoBottom();
  // The status is worked out from the class: class 6 is stored with status 2, next to the class
  // itself.
  EXPECT_EQ(clients->PeekInt(allsym::SmokerStatus), 2);
  EXPECT_EQ(clients->PeekInt(allsym::Class), 6);
}

TEST_F(LFIndiv, AGuardonaBaseAtItsCeilingCountsAsAttained) {
  auto d = Open(16);
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  doc->PokeInt(lfsym::Plan, 115);
  struct Case {
    double base;
    const char* message;
  };
  // The ceiling for plan 115 is 250000, and a base equal to it counts as attained just like one
  // above it. 220000 leaves 30000, which is still under the minimum, so the rider is refused with
  // the other message.
  const Case cases[] = {{250000.0, "The maximum amount of Guardona coverage has already been attained."},
                        {260000.0, "The maximum amount of Guardona coverage has already been attained."},
                        {220000.0, "Cannot allocate the minimum sum insured."}};
  for (const Case& c : cases) {
    d->PokeDouble(lfsym::BasicSumInsured, c.base);
    d->PokeInt(lfsym::Ci75, 1);
    pln::HeadlessBoxes().Clear();
    d->Changed(lfsym::Ci75);
    EXPECT_EQ(doc->PeekInt(lfsym::Ci75), 0) << c.base;
    ASSERT_EQ(Boxes().size(), 1u) << c.base;
    EXPECT_EQ(Boxes()[0].text, c.message) << c.base;
  }
}

TEST_F(LFIndiv, SaveAsksBeforeRemovingWhatTheChangeInvalidatesAndStoresOnlyOnYes) {
  auto d = Open();
  // Both answers start from a new record and a new page, so the deletion made by one cannot be
  // seen by the other.
  for (const int answer : {IDNO, IDYES}) {
    d.reset();
    Zap();
    const long id = Person(1, 1, 40);
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Goto(id);
    set->PokeInt(lfsym::WaiverOnDeathAndDisability, 1);
    set->PokeString(lfsym::LastName, "Roy");
    set->Flush();
    d = Page();
    Select(*d, id);
    ASSERT_TRUE(d->Press(lfsym::EditParticipant));
    d->PokeString(lfsym::LastName, "Gagnon");
    // The answer is queued before Save is pressed, since the question is asked and answered inside
    // that press.
    pln::HeadlessBoxes().Script({answer});
    ASSERT_TRUE(d->Press(lfsym::SaveParticipant));
    ASSERT_FALSE(Boxes().empty());
    // Finding the text at position 0 is a test of how the message begins; what follows it is not
    // compared.
    EXPECT_EQ(Boxes().back().text.rfind("Base Plan and/or Riders and/or Benefits previously selected will be deleted", 0),
              0u);
    // Answering No ends the edit too. The typed name is lost and the record keeps both its old
    // name and its waiver, so the change is stored whole or not at all.
    EXPECT_FALSE(d->IsEditing());
    set->Goto(id);
    EXPECT_EQ(set->PeekString(lfsym::LastName), answer == IDYES ? "Gagnon" : "Roy") << answer;
    EXPECT_EQ(set->PeekInt(lfsym::WaiverOnDeathAndDisability), answer == IDYES ? 0 : 1) << answer;
  }
}

TEST_F(LFIndiv, TheOwnersNamesNameTheProposalAndTheChildrensUnitsNeedCover) {
  auto d = Open();
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  // The title follows the owner's names, so the test first makes sure that the participant being
  // added is the owner.
  ASSERT_EQ(doc->PeekInt(lfsym::PrimaryOwner), 1);
  d->PokeString(lfsym::LastName, "Roy");
  d->Changed(lfsym::LastName);
  d->PokeString(lfsym::FirstName, "Anne");
  d->Changed(lfsym::FirstName);
  EXPECT_EQ(doc->PeekString(lfsym::ProposalTitle), "Anne Roy");
  d->PokeString(lfsym::CompanyName, "Roy Inc.");
  d->Changed(lfsym::CompanyName);
  // A company name takes the place of the person's name in the title; it is not added to it.
  EXPECT_EQ(doc->PeekString(lfsym::ProposalTitle), "Roy Inc.");
  // Without critical-illness cover no unit can be given: the spinner is grayed, never bounded upside down.
  EXPECT_LT(doc->GetMaxChildUnits(doc->GetLF()->GetIndiv()), 1);
  EXPECT_EQ(d->Availability(lfsym::ParticipantField50604), 1);
}

TEST_F(LFIndiv, RidersTheParticipantMayNotHoldGoBackToTheirDefaults) {
  struct Case {
    int flag, base, other, kind, age;
    bool kept;
  };
  // For each rider one case keeps it and the others break one or two of its conditions. The
  // premium waiver stays for a base insured of 30 and goes at 17 and 51; the child rider needs an
  // other insured of kind 1 and goes at 18; the level term goes at 17, at 56 and for someone who
  // is neither kind of insured.
  const Case cases[] = {
      {lfsym::WaiverOfPremium, 1, 0, 1, 30, true},     {lfsym::WaiverOfPremium, 1, 0, 1, 17, false},
      {lfsym::WaiverOfPremium, 1, 0, 1, 51, false},    {lfsym::WaiverOfPremium, 0, 0, 2, 30, false},
      {lfsym::ChildRider, 0, 1, 1, 10, true},          {lfsym::ChildRider, 0, 1, 1, 18, false},
      {lfsym::ChildRider, 1, 0, 1, 10, false},         {lfsym::ChildRider, 0, 1, 2, 10, false},
      {lfsym::LevelTermTo65Rider, 1, 0, 1, 40, true},  {lfsym::LevelTermTo65Rider, 1, 0, 1, 17, false},
      {lfsym::LevelTermTo65Rider, 1, 0, 1, 56, false}, {lfsym::LevelTermTo65Rider, 0, 0, 1, 40, false},
  };
  auto d = Open();
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  for (const Case& c : cases) {
    d->PokeInt(lfsym::BaseInsured, c.base);
    d->PokeInt(lfsym::OtherInsured, c.other);
    d->PokeInt(lfsym::ClientKind, c.kind);
    d->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAtEffective(c.age)));
    d->PokeInt(c.flag, 1);
    // The dependent fields are set to values other than their defaults in every case, so a reset
    // shows and nothing carries over from the case before.
    d->PokeInt(lfsym::IBWaiver, 1);
    d->PokeInt(lfsym::ChildRiderUnits, 7);
    d->PokeDouble(lfsym::ChildRiderAmount, 7000.0);
    d->PokeInt(lfsym::ChildRiderOption, 2);
    d->PokeDouble(lfsym::LevelTermTo65Amount, 80000.0);
    d->Changed(c.flag);
    EXPECT_EQ(doc->PeekInt(c.flag), c.kept ? 1 : 0) << c.flag << " age " << c.age << " kind " << c.kind;
    // A rider that is kept has nothing more to check; the resets below apply only when it is taken
    // away.
    if (c.kept) continue;
    if (c.flag == lfsym::WaiverOfPremium) {
      // The owner's waiver hangs on the premium waiver and goes off together with it.
      EXPECT_EQ(doc->PeekInt(lfsym::IBWaiver), 0) << c.age;
    }
    if (c.flag == lfsym::ChildRider) {
      EXPECT_EQ(doc->PeekInt(lfsym::ChildRiderUnits), 2);
      EXPECT_EQ(doc->PeekDouble(lfsym::ChildRiderAmount), 2000.0);
      EXPECT_EQ(doc->PeekInt(lfsym::ChildRiderOption), 1);
      EXPECT_EQ(doc->PeekInt(lfsym::ChildRiderOptionKept), 1);
    }
    if (c.flag == lfsym::LevelTermTo65Rider) {
      EXPECT_EQ(doc->PeekDouble(lfsym::LevelTermTo65Amount), 10000.0);
    }
  }
  // An other insured who loses his last term rider loses the benefits that hang on it.
  d->PokeInt(lfsym::BaseInsured, 0);
  d->PokeInt(lfsym::OtherInsured, 1);
  // At 60 the level term rider is refused, but accidental death would be allowed up to 65. So the
  // benefit goes because the rider is gone, not because of the age.
  d->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAtEffective(60)));
  d->PokeInt(lfsym::AccidentalDeathBenefit, 1);
  d->PokeDouble(lfsym::AccidentalDeathAmount, 40000.0);
  d->PokeInt(lfsym::LevelTermTo65Rider, 1);
  d->Changed(lfsym::LevelTermTo65Rider);
  EXPECT_EQ(doc->PeekInt(lfsym::AccidentalDeathBenefit), 0);
  EXPECT_EQ(doc->PeekDouble(lfsym::AccidentalDeathAmount), 10000.0);
}

TEST_F(LFIndiv, EditOnTheTermSeriesFocusesItsFirstField) {
  for (int line : {7, 16}) {
    auto d = Open(line);
    const long id = Person(1, 1, 40);
    d = Page();
    // The test puts this control into the page itself, under the id that Edit looks for. For a
    // child window the menu argument carries the id.
    HWND first = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 12, d->HWindow,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(lfsym::ParticipantField49736)),
                                   nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    ::SetFocus(::GetDlgItem(d->HWindow, lfsym::LastName));
    Select(*d, id);
    ASSERT_TRUE(d->Press(lfsym::EditParticipant));
    EXPECT_TRUE(d->IsEditing());
    EXPECT_EQ(::GetFocus() == first, line == 7) << line;
  }
}

namespace {

// A participant dialog on the coverage tab's template that records the buttons its field rules press.
class PressRecorder : public GLFIndivDialog {
 public:
  using GLFIndivDialog::GLFIndivDialog;
  // Ids in the order pressed. The test empties the list before each change, so it holds the
  // presses of that change alone.
  std::vector<int> pressed;
  bool BnClicked(DDialogContext& context) override {
    // Noted before the base class handles the click, so a press counts whatever the handler then
    // returns.
    pressed.push_back(context.GetId());
    return GLFIndivDialog::BnClicked(context);
  }
};

}  // namespace

TEST_F(LFIndiv, AJointTermSwitchedOnOpensItsMemberChoiceAndOffClearsTheOthersBenefits) {
  // Called for the view, date and coverage kind; the page it returns is dropped, because this test
  // needs the coverage tab's template.
  Open(7, 23);
  const long other = OtherWithDeathBenefit();
  DRecSet* set = doc->GetLF()->GetIndivs();
  auto d = MakeDialog<PressRecorder>("LF_TAB_COVERAGE");
  struct Case {
    int rider, button, amount, duration, olderAge;
  };
  const Case cases[] = {
      {lfsym::Joint10YearTermRider, lfsym::SelectTheJoint10YearTermParticipants, lfsym::Joint10YearTermAmountShown,
       lfsym::Joint10YearTermDuration, lfsym::Joint10YearTermOlderAge},
      {lfsym::Joint20YearTermRider, lfsym::SelectTheJoint20YearTermParticipants, lfsym::Joint20YearTermAmountShown,
       lfsym::Joint20YearTermDuration, lfsym::Joint20YearTermOlderAge},
  };
  for (const Case& c : cases) {
    d->pressed.clear();
    // The older member's age is given directly, so no members have to be chosen; an age of 50
    // leads to a duration of 35.
    d->PokeInt(c.olderAge, 50);
    d->PokeDouble(c.amount, 250000.0);
    d->PokeInt(c.rider, 1);
    d->Changed(c.rider);
    // Switching the rider on presses the button for choosing its members, once, and no other
    // button.
    EXPECT_EQ(d->pressed, std::vector<int>{c.button}) << c.rider;
    EXPECT_EQ(doc->PeekInt(c.duration), 35) << c.rider;
    EXPECT_EQ(doc->PeekDouble(c.amount), 250000.0) << c.rider;
    set->Goto(other);
    // Switching on leaves the other insured's benefit alone; only switching off clears it, further
    // down.
    EXPECT_EQ(set->PeekInt(lfsym::AccidentalDeathBenefit), 1) << c.rider;
    d->pressed.clear();
    d->PokeInt(c.rider, 0);
    d->Changed(c.rider);
    EXPECT_TRUE(d->pressed.empty()) << c.rider;
    // Switching off puts the amount back to 100000, which is why 250000 was typed.
    EXPECT_EQ(doc->PeekDouble(c.amount), 100000.0) << c.rider;
    set->Goto(other);
    EXPECT_EQ(set->PeekInt(lfsym::AccidentalDeathBenefit), 0) << c.rider;
    // Gives the benefit back, so that the second rider's case starts from the same state as the
    // first.
    set->PokeInt(lfsym::AccidentalDeathBenefit, 1);
    set->Flush();
  }
}

TEST_F(LFIndiv, ARiderAmountOverThePersonsCriticalIllnessLimitIsCutOrSwitchedOff) {
  struct Case {
    int plan;
    double base, typed;
    const char* message;
    double kept;
    bool on;
  };
  // The room left is the ceiling less the base. Plan 111 with a base of 2000000 leaves 500000, so
  // 600000 is cut to that; a base of 2500000 leaves nothing, so the rider goes off and its amount
  // returns to 25000. Plan 115 with 200000 leaves 50000, so 60000 is cut to 50000.
  const Case cases[] = {
      {111, 1000000.0, 600000.0, nullptr, 600000.0, true},
      {111, 2000000.0, 600000.0, "The total Guardona Coverage cannot exceed $2,500,000 per person.", 500000.0, true},
      {111, 2500000.0, 600000.0, "The total Guardona Coverage cannot exceed $2,500,000 per person.", 25000.0, false},
      {115, 200000.0, 60000.0, "The total Guardona Coverage cannot exceed $250,000 per person.", 50000.0, true},
      // No room left under plan 115's ceiling: the rider typed over it goes off, not the children's rider.
      {115, 250000.0, 60000.0, "The total Guardona Coverage cannot exceed $250,000 per person.", 25000.0, false},
  };
  auto d = Open(16);
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  ASSERT_EQ(doc->PeekInt(lfsym::BaseInsured), 1);
  for (const Case& c : cases) {
    doc->PokeInt(lfsym::Plan, c.plan);
    d->PokeDouble(lfsym::BasicSumInsured, c.base);
    // Switched on in every case, so the check below shows that the adult rider's rule leaves the
    // children's rider alone.
    d->PokeInt(lfsym::GuardonaCriticalIllnessChildRider, 1);
    d->PokeInt(lfsym::Ci75, 1);
    d->PokeDouble(lfsym::CI75Amount, c.typed);
    pln::HeadlessBoxes().Clear();
    d->Changed(lfsym::CI75Amount);
    EXPECT_EQ(doc->PeekDouble(lfsym::CI75Amount), c.kept) << c.plan << " " << c.base;
    EXPECT_EQ(doc->PeekInt(lfsym::Ci75), c.on ? 1 : 0) << c.plan << " " << c.base;
    EXPECT_EQ(doc->PeekInt(lfsym::GuardonaCriticalIllnessChildRider), 1) << c.plan << " " << c.base;
    if (c.message) {
      ASSERT_EQ(Boxes().size(), 1u) << c.plan << " " << c.base;
      EXPECT_EQ(Boxes()[0].text, c.message);
    } else {
      EXPECT_TRUE(Boxes().empty());
    }
  }
  // The children's amount with no room left takes the children's rider off.
  d->PokeInt(lfsym::Ci75, 0);
  // Relies on the last case of the table, plan 115 with a base of 250000, which leaves no room at
  // all.
  d->PokeDouble(lfsym::ChildCIAmount, 60000.0);
  d->Changed(lfsym::ChildCIAmount);
  EXPECT_EQ(doc->PeekDouble(lfsym::ChildCIAmount), 50000.0);
  EXPECT_EQ(doc->PeekInt(lfsym::GuardonaCriticalIllnessChildRider), 0);
}

namespace {

// The extras all differ from what a cleared rating holds, so clearing shows in each one. The
// function returns nothing because ASSERT_TRUE can only be used in a void function; a failure
// leaves this function, not the test.
void AddRating(DMemRecSet& ratings, long coverage) {
  ratings.Append();
  ratings.PokeLong(lfsym::RatedCoverageCode, coverage);
  ratings.PokeInt(lfsym::PermanentFlatExtra, 1);
  ratings.PokeDouble(lfsym::PermanentFlatExtraPer1000, 5.0);
  ratings.PokeInt(lfsym::PercentageExtraRating, 2);
  ratings.PokeInt(lfsym::PercentageExtraChoice, 3);
  ratings.PokeInt(lfsym::PermanentVariableExtra, 1);
  // The variable extra is a small table of its own, kept as one block inside a field of the
  // rating.
  DMemRecSet rows(LoadSymTable("LFPERMVARIABLERATING"), nullptr);
  rows.Append();
  rows.PokeDouble(lfsym::ExtraPer1000, 2.5);
  rows.Flush();
  rows.Rewind();
  DBlobClipBuffer block(1, 1);
  ASSERT_TRUE(rows.PutAllInClipBuffer(block));
  block.Reset();
  ASSERT_TRUE(ratings.Poke(LoadSymTable("LFSUBSTD")->Lookup(lfsym::PermanentVariableExtraRows), block));
  ratings.Flush();
}

// The rows of a rating's permanent variable extra.
long VariableRows(DMemRecSet& ratings) {
  DBlobClipBuffer block(1, 1);
  DMemRecSet rows(LoadSymTable("LFPERMVARIABLERATING"), nullptr);
  // A field that cannot be read and an empty block both count as no rows.
  if (!ratings.Request(lfsym::PermanentVariableExtraRows, block) || block.GetBytesUsed() == 0) return 0;
  // A block that is there but does not unpack gives -1, so it is not mistaken for a rating without
  // rows.
  return rows.GetAllFromClipBuffer(block) ? rows.GetRecordCount() : -1;
}

long LFIndiv::RatedPerson() {
  const long id = Person(1, 1, 40);
  DRecSet* set = doc->GetLF()->GetIndivs();
  // WriteRatings stores into the current record, so the set has to stand on this person first.
  set->Goto(id);
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  AddRating(ratings, 101);
  AddRating(ratings, 107);
  // EXPECT_TRUE and not ASSERT_TRUE, since this function returns a value and an assert would have
  // to leave it without one.
  EXPECT_TRUE(doc->WriteRatings(set, ratings));
  set->Flush();
  return id;
}

}  // namespace

TEST_F(LFIndiv, ASmokersClassOnTheTermSeriesClearsEveryRating) {
  struct Case {
    int line, cls;
    bool cleared;
  };
  const Case cases[] = {{7, 6, true}, {7, 3, true}, {7, 5, false}, {16, 6, false}};
  for (const Case& c : cases) {
    auto d = Open(c.line);
    const long id = RatedPerson();
    d = Page();
    Select(*d, id);
    ASSERT_TRUE(d->Press(lfsym::EditParticipant));
    d->PokeInt(lfsym::Class, c.cls);
    d->Changed(lfsym::Class);
    DRecSet* set = doc->GetLF()->GetIndivs();
    // Save is not pressed: the class rule writes the ratings to the stored participant at once.
    set->Goto(id);
    DMemRecSet stored(LoadSymTable("LFSUBSTD"), nullptr);
    ASSERT_TRUE(doc->ReadRatings(set, stored));
    // Both ratings are still there after clearing; their extras are set back, but the records are
    // not removed.
    ASSERT_EQ(stored.GetRecordCount(), 2);
    for (long code : {101L, 107L}) {
      ASSERT_TRUE(stored.Goto(code)) << code;
      EXPECT_EQ(stored.PeekInt(lfsym::PermanentFlatExtra), c.cleared ? 0 : 1) << c.line << " " << c.cls;
      EXPECT_EQ(stored.PeekDouble(lfsym::PermanentFlatExtraPer1000), c.cleared ? 0.0 : 5.0) << c.line;
      EXPECT_EQ(stored.PeekInt(lfsym::PercentageExtraRating), c.cleared ? 0 : 2) << c.line;
      // The choice goes back to 1, not to 0 like the other fields.
      EXPECT_EQ(stored.PeekInt(lfsym::PercentageExtraChoice), c.cleared ? 1 : 3) << c.line;
    }
  }
}

TEST_F(LFIndiv, APlanChangeDropsTheBaseCoveragesVariableExtraOnly) {
  auto d = Open();
  const long id = RatedPerson();
  d = Page();
  // The participant is chosen but not opened for editing; the plan's rule reaches the stored
  // ratings without that.
  Select(*d, id);
  doc->PokeInt(lfsym::Plan, 108);
  d->Changed(lfsym::Plan);
  DRecSet* set = doc->GetLF()->GetIndivs();
  set->Goto(id);
  DMemRecSet stored(LoadSymTable("LFSUBSTD"), nullptr);
  ASSERT_TRUE(doc->ReadRatings(set, stored));
  ASSERT_TRUE(stored.Goto(101));
  EXPECT_EQ(stored.PeekInt(lfsym::PermanentVariableExtra), 0);
  // The rows go along with the flag, so no old amounts are left for the new plan.
  EXPECT_EQ(VariableRows(stored), 0);
  EXPECT_EQ(stored.PeekInt(lfsym::PermanentFlatExtra), 1);
  // The term rider's rating is not tied to the plan and keeps both its flag and its row.
  ASSERT_TRUE(stored.Goto(107));
  EXPECT_EQ(stored.PeekInt(lfsym::PermanentVariableExtra), 1);
  EXPECT_EQ(VariableRows(stored), 1);
}

// Every person among the installation's stored clients, picked on the participant tab, shows a class the life
// products offer.
TEST_F(LFIndiv, EveryStoredClientPickedShowsItsClass) {
  // Made for the view and its fields only; the test then works on a page of the participant tab's
  // own class.
  Open();
  auto d = MakeDialog<GLFPartDialogEx>("LF_TAB_PARTICIPANT", false);
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  DRecSet* clients = doc->GetSession()->GetClients();
  // The persons are collected first and picked later, so the walk does not depend on where a pick
  // leaves the client set.
  std::vector<std::pair<long, std::string>> persons;
  for (bool more = clients->Rewind() && clients->Skip(1); more; more = clients->Skip(1))
    if (clients->PeekInt(allsym::Sex) != 0)
      persons.emplace_back(clients->GetIndex(), clients->PeekString(allsym::FirstName_29001));
  // Without a lower bound the test would pass on an empty client list, having checked nothing.
  ASSERT_GE(persons.size(), 6u);
  const HWND classes = ::GetDlgItem(d->HWindow, lfsym::Class);
  ASSERT_TRUE(classes);
  for (const auto& [id, name] : persons) {
    pln::HeadlessBoxes().Clear();
    doc->PokeLong(lfsym::ParticipantField18619, id);
    d->Changed(lfsym::ParticipantField18619);
    // No message means that no pick fell back on defaults for missing client information.
    EXPECT_TRUE(Boxes().empty()) << name;
    EXPECT_TRUE(d->ClassOffered(doc->PeekInt(lfsym::Class))) << name << " class " << doc->PeekInt(lfsym::Class);
    // CB_ERR means that nothing is selected. The class can be right in the document while the list
    // shows none, so the control is asked as well.
    EXPECT_NE(::SendMessageA(classes, CB_GETCURSEL, 0, 0), CB_ERR) << name;
  }
}
