// The participant tab offscreen over a new proposal in its view: a company participant, which insureds become
// base insureds, the owner boxes, the province and tax rate of the owners, the risk classes by age, the
// survivor choices on Save, the checks when leaving the page and the saved coverage choices put back.
#include <gtest/gtest.h>

#include "GLFIndivDialog.h"
#include "LFScreens.h"
#include "allsym.h"
#include "lfsym.h"

namespace {

// The lines of the participant list as drawn.
std::vector<std::string> Lines(GLFPartDialogEx& d) {
  HWND list = ::GetDlgItem(d.HWindow, lfsym::ParticipantBeingEdited);
  std::vector<std::string> lines;
  const int n = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    lines.emplace_back(text);
  }
  return lines;
}

class LFPartTab : public LFScreens {
 protected:
  explicit LFPartTab(int language = 0) : LFScreens(language) {}
  std::unique_ptr<GLFPartDialogEx> Open(int coverageKind = 21, bool isNew = false) {
    MakeView(7);
    doc->PokeJulian(lfsym::EffectiveDate, TJulian(kEffective));
    doc->PokeInt(lfsym::CoverageKind, coverageKind);
    doc->savedCoverageKind = coverageKind;
    doc->savedProductLine = doc->PeekInt(lfsym::ProductLine);
    doc->savedPlan = doc->PeekInt(lfsym::Plan);
    return Page(isNew);
  }
  std::unique_ptr<GLFPartDialogEx> Page(bool isNew = false) {
    auto d = MakeDialog<GLFPartDialogEx>("LF_TAB_PARTICIPANT", isNew);
    pln::HeadlessBoxes().Clear();
    return d;
  }
  long Person(int base, int owner, int age, int other = 0, int otherOwner = 0) {
    const long id = AddPerson({.base = base, .other = other, .owner = owner, .otherOwner = otherOwner, .age = age});
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Goto(id);
    set->PokeJulian(lfsym::DateOfBirth, TJulian(CalcBirthdayNearestAge(age, kEffective)));
    set->Flush();
    return id;
  }
  // A participant added on the tab: insured or not, saved.
  void AddInsured(GLFPartDialogEx& d, bool insured) {
    ASSERT_TRUE(d.Press(lfsym::AddParticipant));
    d.PokeInt(lfsym::InsuredChoice, insured ? 1 : 0);
    d.Changed(lfsym::InsuredChoice);
    ASSERT_TRUE(d.Press(lfsym::SaveParticipant));
  }
  int Stored(long index, int field) {
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Rewind();
    for (long i = 0; i <= index; ++i) set->Skip(1);
    return set->PeekInt(field);
  }
  // The list's lines over an adult smoker owner and a juvenile other insured.
  std::vector<std::string> Listed() {
    auto d = Open();
    const long adult = AddPerson({.base = 1, .owner = 1, .age = 40, .sex = 1, .cls = 6});
    const long child = AddPerson({.other = 1, .age = 10, .sex = 2, .cls = 8});
    DRecSet* set = doc->GetLF()->GetIndivs();
    for (const auto& [id, name] : {std::pair{adult, "Roy"}, std::pair{child, "Gagnon"}}) {
      set->Goto(id);
      set->PokeString(lfsym::LastName, name);
      set->Flush();
    }
    d = Page();
    return Lines(*d);
  }
  const LONG kEffective = DateToJulian(15, 6, 2014);
};

class LFPartTabFrench : public LFPartTab {
 protected:
  LFPartTabFrench() : LFPartTab(1) {}
};

}  // namespace

TEST_F(LFPartTab, ACompanyIsThePrimaryOwnerNeverInsured) {
  auto d = Open();
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  EXPECT_EQ(doc->PeekInt(lfsym::InsuredChoice), 1);
  d->PokeInt(lfsym::CompanyChoice, 1);
  d->Changed(lfsym::CompanyChoice);
  EXPECT_EQ(doc->PeekInt(lfsym::ClientKind), 2);
  EXPECT_EQ(doc->PeekInt(lfsym::PrimaryOwner), 1);
  EXPECT_EQ(doc->PeekInt(lfsym::OtherOwner), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::InsuredChoice), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::BaseInsured), 0);
  EXPECT_EQ(d->TabAvailability(lfsym::CompanyName), 0);
  EXPECT_EQ(d->TabAvailability(lfsym::LastName), 2);
  EXPECT_EQ(d->TabAvailability(lfsym::InsuredChoice), 2);
}

TEST_F(LFPartTab, InsuredsBecomeBaseInsuredsUpToTheKindsNumber) {
  struct Case {
    int coverageKind;
    std::vector<int> base;
  };
  const Case cases[] = {{23, {1, 1, 0}}, {21, {1, 0, 0}}};
  auto d = Open();
  for (const Case& c : cases) {
    d.reset();
    doc->GetLF()->GetIndivs()->Zap();
    doc->PokeInt(lfsym::CoverageKind, c.coverageKind);
    doc->savedCoverageKind = c.coverageKind;
    d = Page();
    for (size_t i = 0; i < c.base.size(); ++i) AddInsured(*d, true);
    ASSERT_EQ(doc->GetLF()->GetIndivs()->GetRecordCount(), 3);
    for (size_t i = 0; i < c.base.size(); ++i) {
      EXPECT_EQ(Stored(static_cast<long>(i), lfsym::BaseInsured), c.base[i]) << c.coverageKind << " " << i;
      EXPECT_EQ(Stored(static_cast<long>(i), lfsym::OtherInsured), 1 - c.base[i]) << c.coverageKind << " " << i;
    }
  }
}

TEST_F(LFPartTab, PrimaryAndOtherOwnerExcludeEachOther) {
  auto d = Open();
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  d->PokeInt(lfsym::PrimaryOwner, 1);
  d->PokeInt(lfsym::OtherOwner, 1);
  d->Changed(lfsym::OtherOwner);
  EXPECT_EQ(doc->PeekInt(lfsym::PrimaryOwner), 0);
  d->PokeInt(lfsym::PrimaryOwner, 1);
  d->Changed(lfsym::PrimaryOwner);
  EXPECT_EQ(doc->PeekInt(lfsym::OtherOwner), 0);
}

TEST_F(LFPartTab, FourOtherOwnersGrayTheBoxForAFifth) {
  auto d = Open(23);
  Person(1, 1, 40);
  long first = -1;
  for (int i = 0; i < 4; ++i) {
    const long id = Person(0, 0, 40, 0, 1);
    if (first < 0) first = id;
  }
  d = Page();
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  EXPECT_EQ(d->TabAvailability(lfsym::OtherOwner), 1);
  ASSERT_TRUE(d->Press(lfsym::AbortParticipant));
  d->GetContext(lfsym::ParticipantBeingEdited)->PokeLong(first);
  ASSERT_TRUE(d->Press(lfsym::EditParticipant));
  EXPECT_EQ(d->TabAvailability(lfsym::OtherOwner), 0);
}

TEST_F(LFPartTab, TheTaxRateReachesThePrimaryOwnersOnly) {
  auto d = Open(23);
  const long owner = Person(1, 1, 40);
  const long other = Person(1, 0, 40);
  d = Page();
  d->PokeDouble(lfsym::MarginalTaxRate, 41.5);
  d->Changed(lfsym::MarginalTaxRate);
  DRecSet* set = doc->GetLF()->GetIndivs();
  set->Goto(owner);
  EXPECT_DOUBLE_EQ(set->PeekDouble(lfsym::TaxRate), 41.5);
  set->Goto(other);
  EXPECT_NE(set->PeekDouble(lfsym::TaxRate), 41.5);
}

TEST_F(LFPartTab, TheChildClassIsOfferedByAgeRoleAndProvince) {
  struct Case {
    int base, owner, province, age;
    bool offered;
  };
  const Case cases[] = {{0, 1, 9, 15, true}, {0, 1, 9, 16, false}, {0, 1, 10, 17, true}, {1, 0, 9, 17, true},
                        {1, 0, 9, 18, false}};
  auto d = Open();
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  for (const Case& c : cases) {
    d->PokeInt(lfsym::BaseInsured, c.base);
    d->PokeInt(lfsym::OtherInsured, 0);
    d->PokeInt(lfsym::PrimaryOwner, c.owner);
    doc->GetLF()->GetIndiv()->PokeInt(lfsym::ProvinceOfResidence, c.province);
    d->PokeJulian(lfsym::DateOfBirth, TJulian(CalcBirthdayNearestAge(c.age, kEffective)));
    EXPECT_EQ(d->ClassOffered(8), c.offered) << c.age << " " << c.province;
  }
  EXPECT_FALSE(d->ClassOffered(1));
  EXPECT_FALSE(d->ClassOffered(2));
  EXPECT_TRUE(d->ClassOffered(5));
}

TEST_F(LFPartTab, LeavingThePageChecksTheDateTheOwnerAndTheInsureds) {
  auto d = Open(23);
  struct Case {
    LONG date;
    const char* text;
  };
  const Case cases[] = {
      {static_cast<LONG>(0x80000000), "Vuvedezavidu Effective Date cannot be blank. Please review."},
      {GetSystemJulian() + 10, "Vuvedezavidu Effective Date cannot be in the future. Please review."},
      {kEffective, "None of the participants entered has been designated as the owner of the policy. One must be "
                   "designated as such to continue."},
  };
  for (const Case& c : cases) {
    doc->PokeJulian(lfsym::EffectiveDate, TJulian(c.date));
    pln::HeadlessBoxes().Clear();
    EXPECT_FALSE(d->CanClose());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, c.text);
  }
  doc->PokeJulian(lfsym::EffectiveDate, TJulian(-1));
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(d->CanClose());
  EXPECT_TRUE(Boxes().empty());
  doc->PokeJulian(lfsym::EffectiveDate, TJulian(kEffective));
  Person(1, 1, 40);
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(d->CanClose());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "SH0016 Message");
  Person(1, 0, 41);
  EXPECT_TRUE(d->CanClose());
}

TEST_F(LFPartTab, ANewProposalStartsWithANewParticipant) {
  auto d = Open(21, true);
  EXPECT_TRUE(d->IsEditing());
  EXPECT_TRUE(d->IsAddingNew());
}

TEST_F(LFPartTab, SavedCoverageChoicesArePutBackWhenTheWindowIsMade) {
  MakeView(7);
  doc->PokeJulian(lfsym::EffectiveDate, TJulian(kEffective));
  doc->PokeInt(lfsym::CoverageKind, 23);
  doc->savedCoverageKind = 21;
  doc->savedProductLine = doc->PeekInt(lfsym::ProductLine);
  doc->savedPlan = doc->PeekInt(lfsym::Plan);
  auto d = Page();
  EXPECT_TRUE(d->Restored());
  EXPECT_EQ(doc->PeekInt(lfsym::CoverageKind), 21);
}

TEST_F(LFPartTab, QuebecIsRefusedForAnOwnerUnder18) {
  struct Case {
    int base;
    const char* text;
  };
  const Case cases[] = {
      {1, "Participant Age must be between 18 and 80 inclusive for Owner residing in Quebec. Please review Age Nearest."},
      {0, "Participant Age must be between 18 and 99 inclusive for Owner residing in Quebec. Please review Age Nearest."}};
  auto d = Open();
  for (const Case& c : cases) {
    d.reset();
    doc->GetLF()->GetIndivs()->Zap();
    Person(c.base, 1, 17);
    if (!c.base) Person(1, 0, 40);
    d = Page();
    d->PokeInt(lfsym::Province, 10);
    d->Changed(lfsym::Province);
    ASSERT_EQ(Boxes().size(), 1u) << c.base;
    EXPECT_EQ(Boxes()[0].text, c.text);
    const int fallback = doc->PeekInt(allsym::DefaultProvince);
    EXPECT_EQ(doc->PeekInt(lfsym::Province), fallback == 10 ? 8 : fallback);
  }
}

TEST_F(LFPartTab, ARatedAgeSwitchesTheSurvivorChoicesOffOnSave) {
  auto d = Open();
  const long id = Person(1, 1, 40);
  doc_.reset(doc);
  Rate(id, 101, 3);
  (void)doc_.release();
  for (int choice : {lfsym::SurvivorsInsuranceBenefit, lfsym::Joint10YearTermSurvivorOption,
                     lfsym::Joint20YearTermSurvivorOption})
    doc->PokeInt(choice, 2);
  ASSERT_TRUE(doc->AnyRatedAge());
  d = Page();
  ASSERT_TRUE(d->Press(lfsym::AddParticipant));
  ASSERT_TRUE(d->Press(lfsym::SaveParticipant));
  for (int choice : {lfsym::SurvivorsInsuranceBenefit, lfsym::Joint10YearTermSurvivorOption,
                     lfsym::Joint20YearTermSurvivorOption})
    EXPECT_EQ(doc->PeekInt(choice), 0) << choice;
}

TEST_F(LFPartTab, ADoubleClickOnAListedParticipantEditsItUnlessTheDateBlocksThePage) {
  for (const bool blocked : {false, true}) {
    auto d = Open();
    Person(1, 1, 40);
    const long second = Person(0, 0, 35, 1);
    DRecSet* set = doc->GetLF()->GetIndivs();
    set->Goto(second);
    set->PokeString(lfsym::LastName, "Gagnon");
    set->Flush();
    d = Page();
    if (blocked) d->PokeJulian(lfsym::EffectiveDate, TJulian(-1));
    d->GetContext(lfsym::ParticipantBeingEdited)->PokeLong(second);
    HWND list = ::GetDlgItem(d->HWindow, lfsym::ParticipantBeingEdited);
    ASSERT_NE(list, nullptr);
    ::SendMessageA(d->HWindow, WM_COMMAND, MAKEWPARAM(lfsym::ParticipantBeingEdited, LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(d->IsEditing(), !blocked);
    EXPECT_EQ(doc->editingParticipant, !blocked);
    if (!blocked) {
      EXPECT_EQ(doc->PeekString(lfsym::LastName), "Gagnon");
      EXPECT_EQ(d->AvailabilityTest(*d->GetContext(lfsym::SaveParticipant)), 0);
      EXPECT_EQ(d->AvailabilityTest(*d->GetContext(lfsym::ParticipantBeingEdited)), 1);
    }
  }
}

TEST_F(LFPartTab, TheListNamesEachParticipantsSexAndClass) {
  const std::vector<std::string> lines = Listed();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("P\t"), 0u) << lines[0];
  for (const char* part : {"Roy", "40", "Male", "Preferred smoker"})
    EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
  for (const char* part : {"Gagnon", "10", "Female", "Child"})
    EXPECT_NE(lines[1].find(part), std::string::npos) << part << " in " << lines[1];
  EXPECT_EQ(lines[1].find("Juvenile"), std::string::npos) << lines[1];
}

TEST_F(LFPartTabFrench, TheListNamesEachParticipantsSexAndClassInFrench) {
  const std::vector<std::string> lines = Listed();
  ASSERT_EQ(lines.size(), 2u);
  for (const char* part : {"Roy", "Homme", "Fumeur privil"})
    EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
  for (const char* part : {"Gagnon", "Femme", "enfant"})
    EXPECT_NE(lines[1].find(part), std::string::npos) << part << " in " << lines[1];
}

TEST_F(LFPartTab, AStoredParticipantWithoutItsKindAsEnteredIsEditedByItsKind) {
  struct Case {
    int kind;
    int names, company;
  };
  const Case cases[] = {{1, 0, 2}, {2, 2, 0}};
  for (const Case& c : cases) {
    auto d = Open();
    const long id = AddPerson({.owner = 1, .kind = c.kind, .age = 40});
    d = Page();
    d->GetContext(lfsym::ParticipantBeingEdited)->PokeLong(id);
    ASSERT_TRUE(d->Press(lfsym::EditParticipant));
    EXPECT_EQ(d->AvailabilityTest(*d->GetContext(lfsym::LastName)), c.names) << c.kind;
    EXPECT_EQ(d->AvailabilityTest(*d->GetContext(lfsym::CompanyName)), c.company) << c.kind;
    EXPECT_EQ(doc->PeekInt(lfsym::CompanyChoice), c.kind == 2 ? 1 : 0) << c.kind;
  }
}
