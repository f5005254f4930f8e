// The participant pages offscreen over a real proposal in its view and a comprehensive sheet: the new
// proposal's participant in edit, the editing cycle, the next client number, the joint-equal-age refusal,
// closing, deleting, the field rules, the ratings reset, the advanced page's insured kinds and tabs.
// The participant page with the session's clients and the sheet's tabs: the list lines and their marks in
// both languages, the tabs that follow the participants with and without the head-office and preview flags,
// a client taken from the picker over the last name, a duplicate client on Save, and a new primary owner who
// is a client with an investor profile.

#include <gtest/gtest.h>
#include <QImage>
#include <QWidget>
#include <filesystem>

#include "allsym.h"
#include "alltc.h"
#include "ClipBuffer.h"
#include "Dates.h"
#include "DControls.h"
#include "DLocale.h"
#include "DMessages.h"
#include "DQueryLists.h"
#include "DSymTable.h"
#include "GULPartDialog.h"
#include "owl/win/faces.h"
#include "TPropertyTab.h"
#include "ULPartFixture.h"
#include "ULScreens.h"
#include "ulsym.h"
#include "ultc.h"
#include "WindowShots.h"

namespace {

void ExpectNewParticipant(GULPartDialogEx* page, const char* first, const char* last) {
  EXPECT_TRUE(page->m_bEditing && page->m_bAdding);
  EXPECT_EQ(page->PeekString(ulsym::FirstName), first);
  EXPECT_EQ(page->PeekString(ulsym::LastName), last);
  EXPECT_EQ(page->PeekInt(ulsym::BaseInsured), 1);
  EXPECT_EQ(page->PeekInt(ulsym::OtherInsured), 0);
  EXPECT_EQ(page->PeekInt(ulsym::PrimaryOwner), 1);
  EXPECT_EQ(page->PeekInt(ulsym::IndividualType), 1);
  EXPECT_EQ(page->PeekInt(ulsym::FirstPersonsAge), 30);
  EXPECT_EQ(page->PeekInt(ulsym::Sex), 2);
  EXPECT_EQ(page->PeekInt(ulsym::RiskClass), 5);
  EXPECT_EQ(page->PeekInt(ulsym::Insured), 1);  // the insured box mapped
  EXPECT_EQ(page->PeekInt(ulsym::Company_6300), 0);
}

TEST_F(Parts, ANewProposalOpensWithItsParticipantInEdit) {
  Open(true);
  ExpectNewParticipant(page, "Valued", "Client 1");
  EXPECT_TRUE(doc->IsNewParticipant());
  EXPECT_FALSE(page->m_bNewProposalEx);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(TabEnabled(i)) << i;
}

TEST_F(FrenchParts, ANewProposalOpensWithItsParticipantInEditInFrench) {
  Open(true);
  ExpectNewParticipant(page, "Client", "Eventuel 1");
}

TEST(PartNumbers, TheNextClientNumberReadsTheDigitsAfterTheFirstBlank) {
  const struct {
    const char* name;
    long count;
    int next;
  } cases[] = {{"Client 3", 5, 4},  {"Eventuel 12", 1, 13}, {"Smith", 5, 6},          {"", 0, 1},
               {"Client abc", 2, 3}, {"Client 3x", 1, 2},   {"Client 99999999999", 2, 3}, {"Client 2147483647", 4, 5},
               {"Client -4", 3, 4},  {"Client 0", 7, 1}};
  for (const auto& c : cases) EXPECT_EQ(GULPartDialog::NextClientNumber(c.name, c.count), c.next) << c.name;
}

TEST_F(Parts, SaveStoresTheParticipantAndASecondOneIsAnOtherInsured) {
  Open(true);
  EXPECT_TRUE(Press(ulsym::SaveParticipant));
  EXPECT_FALSE(page->m_bEditing) << (Boxes().empty() ? "" : Boxes()[0].text);
  ASSERT_EQ(Indivs()->GetRecordCount(), 1);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(TabEnabled(i)) << i;
  EXPECT_TRUE(doc->OwnerHasBeenEstablished());
  Press(ulsym::AddParticipant);
  EXPECT_TRUE(page->m_bEditing);
  EXPECT_EQ(page->PeekString(ulsym::LastName), "Client 2");
  EXPECT_EQ(page->PeekInt(ulsym::BaseInsured), 0);
  EXPECT_EQ(page->PeekInt(ulsym::OtherInsured), 1);
  EXPECT_EQ(page->PeekInt(ulsym::PrimaryOwner), 0);
  Press(ulsym::ParticipantButton4010);  // Abort: nothing stored, back to the selected participant
  EXPECT_FALSE(page->m_bEditing || doc->IsNewParticipant());
  EXPECT_EQ(Indivs()->GetRecordCount(), 1);
  EXPECT_EQ(page->PeekInt(ulsym::OtherInsured), 1);  // the edit area reset to an other insured
}

TEST_F(Parts, AddAndAbortLeaveTheStoredParticipantAsItWas) {
  // The set stands on the stored participant (as after a look-up), the new proposal's page adds one at once.
  MakeView(4, true);
  AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
  const long stored = Indivs()->GetIndex();
  ASSERT_TRUE(Indivs()->Goto(stored));
  Open(true);
  EXPECT_TRUE(page->m_bAdding);
  Press(ulsym::ParticipantButton4010);
  ASSERT_EQ(Indivs()->GetRecordCount(), 1);
  ASSERT_TRUE(Indivs()->Goto(stored));
  EXPECT_EQ(Indivs()->PeekInt(ulsym::BaseInsured), 1);
  EXPECT_EQ(Indivs()->PeekInt(ulsym::OtherInsured), 0);
  EXPECT_EQ(Indivs()->PeekInt(ulsym::PrimaryOwner), 1);
  EXPECT_TRUE(doc->BaseInsuredHasBeenEstablished());
}

TEST_F(Parts, DeleteDisablesTheTabsAndLowersTheMultipleCoverageCount) {
  Open(true);
  page->PokeInt(ulsym::MultipleCoverage, 1);
  Press(ulsym::SaveParticipant);
  ASSERT_EQ(Indivs()->GetRecordCount(), 1);
  doc->PokeInt(ulsym::MultipleCoverageHolders, 2);
  page->PokeLong(ulsym::ParticipantEdited, Indivs()->GetFirstRecId());
  Press(ulsym::DeleteParticipant);
  EXPECT_EQ(Indivs()->GetRecordCount(), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::MultipleCoverageHolders), 1);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(TabEnabled(i)) << i;
}

// Saving an edited participant other than the first writes into that participant only.
TEST_F(Parts, SavingTheSecondParticipantLeavesTheFirstAsItWas) {
  MakeView();
  AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
  Indivs()->PokeString(ulsym::FirstName, "Anne");
  Indivs()->PokeString(ulsym::LastName, "Smith");
  Indivs()->Flush();
  const long first = Indivs()->GetIndex();
  AddPerson(Indivs(), 0, 1, 0, BirthAt(35, Effective()));
  Indivs()->PokeString(ulsym::FirstName, "Bob");
  Indivs()->PokeString(ulsym::LastName, "Smith");
  Indivs()->Flush();
  const long second = Indivs()->GetIndex();
  ASSERT_NE(first, second);
  Open(false);
  page->PokeLong(ulsym::ParticipantEdited, second);
  Press(ulsym::EditParticipant);
  ASSERT_TRUE(page->m_bEditing);
  EXPECT_EQ(page->PeekString(ulsym::FirstName), "Bob");
  page->PokeString(ulsym::FirstName, "Robert");
  Press(ulsym::SaveParticipant);
  EXPECT_FALSE(page->m_bEditing) << (Boxes().empty() ? "" : Boxes()[0].text);
  ASSERT_EQ(Indivs()->GetRecordCount(), 2);
  ASSERT_TRUE(Indivs()->Goto(first));
  EXPECT_EQ(Indivs()->PeekString(ulsym::FirstName), "Anne");
  EXPECT_EQ(Indivs()->PeekInt(ulsym::BaseInsured), 1);
  ASSERT_TRUE(Indivs()->Goto(second));
  EXPECT_EQ(Indivs()->PeekString(ulsym::FirstName), "Robert");
  EXPECT_EQ(Indivs()->PeekInt(ulsym::OtherInsured), 1);
}

TEST_F(Parts, EditWithNoSelectionOnlyMovesTheFocus) {
  MakeView();
  AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
  Open(false);
  page->PokeLong(ulsym::ParticipantEdited, -1);
  Press(ulsym::EditParticipant);
  EXPECT_FALSE(page->m_bEditing || doc->IsParticipantEdit());
  page->PokeLong(ulsym::ParticipantEdited, Indivs()->GetFirstRecId());
  Press(ulsym::EditParticipant);
  EXPECT_TRUE(page->m_bEditing && doc->IsParticipantEdit());
  EXPECT_EQ(page->PeekInt(ulsym::FirstPersonsAge), 40);
}

TEST_F(Parts, TheJointEqualAgeRefusalLeavesTheSetAsItWas) {
  const struct {
    int age;
    bool stored;
  } cases[] = {{40, true}, {79, false}};
  for (const auto& c : cases) {
    MakeView();
    AddPerson(Indivs(), 1, 0, 1, BirthAt(c.age, Effective()));
    Open(false, 22, 3);
    const LONG birthBefore = static_cast<LONG>(doc->PeekJulian(ulsym::FirstPersonsBirthDate));
    Press(ulsym::AddParticipant);
    page->PokeInt(ulsym::FirstPersonsAge, c.age);
    Change(ulsym::FirstPersonsAge);
    EXPECT_EQ(Press(ulsym::SaveParticipant), c.stored) << c.age;
    EXPECT_EQ(page->m_bEditing, !c.stored);
    EXPECT_EQ(Indivs()->GetRecordCount(), c.stored ? 2 : 1);
    if (c.stored) {
      EXPECT_EQ(static_cast<LONG>(doc->PeekJulian(ulsym::FirstPersonsBirthDate)), AdjustJulianByModPeriods(Effective(), -doc->GetJointEqualAge(), 1));
      EXPECT_TRUE(Boxes().empty()) << Boxes()[0].text;
    } else {
      EXPECT_EQ(static_cast<LONG>(doc->PeekJulian(ulsym::FirstPersonsBirthDate)), birthBefore);
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0].text.rfind("UL0005", 0), 0u) << Boxes()[0].text;
      EXPECT_EQ(Boxes()[0].caption.rfind("UL0004", 0), 0u);
    }
    CloseSheet();
    view->Destroy();
    view = nullptr;
  }
}

// The page shows the effective date under the process's own locale and hands it back unchanged.
#define PLN_EFFECTIVE_DATE_ROUND_TRIP(Fixture)                                            \
  TEST_F(Fixture, TheEffectiveDateShownIsTheDateKept) {                                   \
    Open(false);                                                                           \
    for (LONG day : {DateToJulian(15, 1, 2021), DateToJulian(31, 12, 1999)}) {             \
      doc->PokeJulian(ulsym::EffectiveDate, TJulian(day));                                                 \
      page->TransferAllToControls();                                                       \
      char text[40] = "";                                                                  \
      GetWindowTextA(GetDlgItem(page->HWindow, ulsym::EffectiveDate), text, sizeof text);                  \
      EXPECT_NE(std::string(text).find(std::to_string(GetYearFromJulian(day))), std::string::npos) << text; \
      page->TransferAllFromControls();                                                     \
      EXPECT_EQ(Effective(), day) << text;                                                 \
    }                                                                                      \
  }
PLN_EFFECTIVE_DATE_ROUND_TRIP(Parts)
PLN_EFFECTIVE_DATE_ROUND_TRIP(FrenchParts)

TEST_F(Parts, ClosingWhileEditingAndWithAFutureEffectiveDate) {
  Open(true);
  EXPECT_FALSE(page->ValidateAll());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text.rfind("UL0001", 0), 0u);
  pln::HeadlessBoxes().Clear();
  doc->PokeJulian(ulsym::EffectiveDate, TJulian(AdjustJulianByModPeriods(GetSystemJulian(), 1, 1)));
  EXPECT_FALSE(page->CanClose());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text.rfind("UL0121", 0), 0u);
}

TEST_F(Parts, TheChildRuleFromADateOfBirthAndBack) {
  Open(true);
  const struct {
    int age, nonSmoker18, cls;
  } cases[] = {{17, 0, 8}, {17, 1, 5}, {40, 0, 5}};
  for (const auto& c : cases) {
    page->PokeInt(ulsym::RiskClass, ultc::ULRISKCLASSES::Child);
    page->PokeInt(ulsym::NonSmokerAtAge18, c.nonSmoker18);
    page->PokeJulian(ulsym::BirthDate, TJulian(BirthAt(c.age, Effective())));
    Change(ulsym::BirthDate);
    EXPECT_EQ(page->PeekInt(ulsym::FirstPersonsAge), c.age);
    EXPECT_EQ(page->PeekInt(ulsym::RiskClass), c.cls) << c.age << " " << c.nonSmoker18;
  }
  EXPECT_EQ(page->PeekInt(ulsym::NonSmokerAtAge18), 0);  // an adult leaving class 8 loses the box
}

TEST_F(Parts, CompanyAndInsuredSwitches) {
  Open(true);
  page->PokeInt(ulsym::Company, 1);
  Change(ulsym::Company);
  EXPECT_EQ(page->PeekInt(ulsym::BaseInsured), 0);
  EXPECT_EQ(page->PeekInt(ulsym::OtherInsured), 0);
  EXPECT_EQ(page->PeekInt(ulsym::OtherOwner), 0);
  EXPECT_EQ(page->PeekInt(ulsym::PrimaryOwner), 1);
  page->PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Company);
  page->PokeInt(ulsym::BaseInsured, 1);
  Change(ulsym::BaseInsured);
  EXPECT_EQ(page->PeekInt(ulsym::IndividualType), 1);
  EXPECT_EQ(page->PeekInt(ulsym::Person), 1);
  EXPECT_EQ(page->PeekInt(ulsym::Company), 0);
  // The company box of the advanced page maps to the individual type and drops the insured roles.
  page->PokeInt(ulsym::Company_6300, 1);
  Change(ulsym::Company_6300);
  EXPECT_EQ(page->PeekInt(ulsym::IndividualType), 2);
  EXPECT_EQ(page->PeekInt(ulsym::BaseInsured) + page->PeekInt(ulsym::OtherInsured), 0);
}

TEST_F(Parts, TheCompanyBoxShowsTheCompanyNameInPlaceOfThePersonsFields) {
  Open(true);
  auto shown = [&](int id) { return IsWindowVisible(page->GetDlgItem(id)) != FALSE; };
  for (int company : {1, 0}) {
    page->PokeInt(ulsym::Company_6300, company);
    Change(ulsym::Company_6300);
    page->HideTestAll();
    EXPECT_EQ(page->PeekInt(ulsym::IndividualType), company ? 2 : 1);
    // The kind's radio pair follows the individual type; the fields follow the pair.
    EXPECT_EQ(page->PeekInt(ulsym::Company), company);
    EXPECT_EQ(page->PeekInt(ulsym::Person), 1 - company);
    EXPECT_EQ(shown(ulsym::CompanyName), company == 1) << company;
    for (int id : {ulsym::FirstName, ulsym::LastName, ulsym::Sex, ulsym::SexLabel}) EXPECT_EQ(shown(id), company == 0) << id << " " << company;
  }
}

TEST_F(Parts, TheClassChangeResetsTheRatingsOfTheEditedParticipantOnly) {
  Open(true);
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), doc);
  for (int code : {101, 118}) {
    ratings.Append();
    ratings.PokeInt(ulsym::CoverageRated, code);
    ratings.PokeInt(ulsym::PermanentFlatExtraChosen, 1);
    ratings.PokeDouble(ulsym::PermanentFlatExtra, 5.0);
    ratings.Flush();
  }
  DBlobClipBuffer block(1, 1);
  ratings.PutAllInClipBuffer(block);
  block.Reset();
  doc->GetUL()->GetIndiv()->Poke(ulsym::Ratings, block);
  page->PokeInt(ulsym::RiskClass, ultc::ULRISKCLASSES::NonSmokerClass1);
  Change(ulsym::RiskClass);
  EXPECT_EQ(Indivs()->GetRecordCount(), 0);  // nothing written into the set while adding
  DBlobClipBuffer back(1, 1);
  ASSERT_TRUE(doc->GetUL()->GetIndiv()->Request(ulsym::Ratings, back));
  back.Reset();
  DMemRecSet after(LoadSymTable("ULSUBSTD"), doc);
  ASSERT_TRUE(after.GetAllFromClipBuffer(back));
  int seen = 0;
  for (bool more = after.GoTop(); more && after.Valid(); more = after.Skip(1), ++seen) {
    const bool kept = after.PeekInt(ulsym::CoverageRated) == 118;
    EXPECT_EQ(after.PeekInt(ulsym::PermanentFlatExtraChosen), kept ? 1 : 0);
    EXPECT_DOUBLE_EQ(after.PeekDouble(ulsym::PermanentFlatExtra), kept ? 5.0 : 0.0);
  }
  EXPECT_EQ(seen, 2);
}

TEST_F(Parts, TheTaxRateIsCopiedToEveryPrimaryOwner) {
  MakeView();
  AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
  AddPerson(Indivs(), 0, 1, 0, BirthAt(40, Effective()));
  Open(false);
  page->PokeDouble(ulsym::TaxRateShown, 42.5);
  Change(ulsym::TaxRateShown);
  int owners = 0;
  for (bool more = Indivs()->GoTop(); more && Indivs()->Valid(); more = Indivs()->Skip(1)) {
    const bool owner = Indivs()->PeekInt(ulsym::PrimaryOwner) != 0;
    owners += owner;
    EXPECT_DOUBLE_EQ(Indivs()->PeekDouble(ulsym::MarginalTaxRate_4168), owner ? 42.5 : 0.0);
  }
  EXPECT_EQ(owners, 1);
}

TEST_F(Parts, AJointProposalClosedWithOneInsuredBecomesSingleLife) {
  MakeView();
  AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
  Open(false, 22, 3);
  EXPECT_TRUE(page->CanClose()) << (Boxes().empty() ? "" : Boxes()[0].text);
  EXPECT_EQ(doc->PeekInt(ulsym::ProductCode), 21);
  EXPECT_EQ(doc->PeekInt(ulsym::LivesType), 1);
  EXPECT_EQ(doc->GetLivesKind(), 1);
}

// In a joint proposal a second participant aged 17 is saved as an other insured, never as the second base
// insured; one aged 18 becomes the second base insured.
TEST_F(Parts, AJointProposalsMinorSecondLifeIsAnOtherInsured) {
  for (int age : {17, 18}) {
    MakeView();
    AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
    Indivs()->PokeInt(ulsym::Age, 40);
    Indivs()->Flush();
    doc->PokeInt(ulsym::FormOfTheProposal, 3);  // the comprehensive form: an other insured of any age
    Open(false, 22, 3);
    EXPECT_TRUE(Press(ulsym::AddParticipant));
    ASSERT_TRUE(page->m_bEditing);
    page->PokeInt(ulsym::AgeEntry, 1);
    page->PokeJulian(ulsym::BirthDate, TJulian(BirthAt(age, Effective())));
    page->PokeString(ulsym::FirstName, "Sam");
    page->PokeString(ulsym::LastName, "Lee");
    page->TransferAllToControls();
    EXPECT_TRUE(Press(ulsym::SaveParticipant));
    EXPECT_FALSE(page->m_bEditing) << age << " " << (Boxes().empty() ? "" : Boxes()[0].text);
    ASSERT_EQ(Indivs()->GetRecordCount(), 2) << age;
    Indivs()->Rewind();
    ASSERT_TRUE(Indivs()->Skip(1));
    EXPECT_EQ(Indivs()->PeekInt(ulsym::BaseInsured), 1) << age;
    ASSERT_TRUE(Indivs()->Skip(1));
    EXPECT_EQ(Indivs()->PeekInt(ulsym::BaseInsured), age >= 18 ? 1 : 0) << age;
    EXPECT_EQ(Indivs()->PeekInt(ulsym::OtherInsured), age >= 18 ? 0 : 1) << age;
    CloseAll();
  }
}

TEST_F(Parts, AnOwnerChangeAsksWhetherToKeepTheAllocation) {
  for (const int answer : {1, 2}) {
    MakeView();
    AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
    Open(false);
    doc->GetUL()->GetInvest()->PokeInt(allsym::ProfileToBeAsked, 1);
    page->PokeLong(ulsym::ParticipantEdited, Indivs()->GetFirstRecId());
    Press(ulsym::EditParticipant);
    page->PokeString(ulsym::FirstName, "Marie");  // a person's first name is asked for
    page->PokeString(ulsym::LastName, "Tremblay");
    std::string caption;
    std::function<void()> answerWhenAsked = [&] {
      const char* title = Language() ? "Avertissement" : "Warning";
      HWND box = FindWindowA(nullptr, title);
      if (!box) return WhenShown(answerWhenAsked);
      caption = title;
      SendMessageA(box, WM_COMMAND, answer, 0);
    };
    WhenShown(answerWhenAsked);
    EXPECT_TRUE(Press(ulsym::SaveParticipant));
    EXPECT_EQ(caption, Language() ? "Avertissement" : "Warning") << (Boxes().empty() ? std::string() : Boxes()[0].text);
    // Yes keeps the allocation; No takes the new owner's profile and clears the mark.
    EXPECT_EQ(doc->GetUL()->GetInvest()->PeekInt(allsym::ProfileToBeAsked), answer == 1 ? 1 : 0) << answer;
    EXPECT_EQ(page->m_sOwnerName, answer == 1 ? " " : std::string("Marie Tremblay")) << answer;
    CloseSheet();
    view->Destroy();
    view = nullptr;
  }
}

TEST_F(Parts, TheQuebecOwnerUnder18IsRefusedWithTheProducersProvince) {
  const struct {
    int insured;
    const char* text;
  } cases[] = {{0, "between 18 and 99"}, {1, "between 18 and 80"}};
  for (const auto& c : cases) {
    MakeView();
    AddPerson(Indivs(), c.insured, 0, 1, BirthAt(16, Effective()));
    Open(false);
    page->PokeInt(ulsym::ProvinceShown, alltc::PROVINCES::Quebec);
    Change(ulsym::ProvinceShown);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find(c.text), std::string::npos) << Boxes()[0].text;
    EXPECT_EQ(Boxes()[0].text.rfind("UL0051", 0), 0u);
    EXPECT_NE(page->PeekInt(ulsym::ProvinceShown), 10);
    EXPECT_EQ(doc->PeekInt(ulsym::Province), page->PeekInt(ulsym::ProvinceShown));
    CloseSheet();
    view->Destroy();
    view = nullptr;
  }
}

// ---- screenshots

int Ink(const QImage& shot) { return pln::test::DarkInk(shot); }

void Shoot(HWND window, const std::string& name) {
  const QImage shot = pln::win::GrabWindow(window);
  EXPECT_GT(shot.width(), 300);
  EXPECT_GT(shot.height(), 200);
  EXPECT_GT(Ink(shot), 100) << name;
  EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, name));
}

}  // namespace

// Idle, editing a person and editing a company, each in English and French.
#define PLN_PART_SHOTS(Fixture, tag)                                        \
  TEST_F(Fixture, ScreenshotsOfThePage) {                                   \
    Open(true);                                                             \
    app.PumpWaitingMessages();                                              \
    Shoot(sheet->HWindow, std::string("ulpart_") + tag + "_person");       \
    page->PokeInt(ulsym::Company_6300, 1);                                                 \
    Change(ulsym::Company_6300);                                                           \
    page->PokeString(ulsym::CompanyName, "Acme Holdings");                                \
    page->HideTestAll();                                                    \
    app.PumpWaitingMessages();                                              \
    Shoot(sheet->HWindow, std::string("ulpart_") + tag + "_company");      \
    Press(ulsym::ParticipantButton4010);                                                            \
    page->HideTestAll();                                                    \
    app.PumpWaitingMessages();                                              \
    Shoot(sheet->HWindow, std::string("ulpart_") + tag + "_idle");         \
  }
PLN_PART_SHOTS(Parts, "en")
PLN_PART_SHOTS(FrenchParts, "fr")

TEST_F(Parts, TheEntryModeBoxAndTheAgeLabelFollowTheFieldInUse) {
  auto shown = [&](int id) { return IsWindowVisible(page->GetDlgItem(id)) != FALSE; };
  auto checked = [&] { return IsDlgButtonChecked(page->HWindow, ulsym::BirthDateEntered) == BST_CHECKED; };
  // The date of birth is in use: the box is ticked, the date shown, the age and its label hidden; and back.
  auto expectBirth = [&](bool birth, const char* at) {
    EXPECT_EQ(checked(), birth) << at;
    EXPECT_EQ(page->PeekInt(ulsym::AgeByDateOfBirth), birth ? 1 : 0) << at;
    EXPECT_EQ(page->PeekInt(ulsym::AgeNearest), birth ? 0 : 1) << at;
    EXPECT_EQ(shown(ulsym::BirthDate), birth) << at;
    EXPECT_EQ(shown(ulsym::FirstPersonsAge), !birth) << at;
    EXPECT_EQ(shown(ulsym::AgeLabel), !birth) << at;
  };
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    MakeView();
    doc->PokeInt(ulsym::AgeEntry, mode);
    AddPerson(Indivs(), 1, 0, 1, BirthAt(40, Effective()));
    Indivs()->PokeInt(ulsym::Person, 1);  // a person, as the page stores one
    Indivs()->Flush();
    Open(false);
    page->PokeLong(ulsym::ParticipantEdited, Indivs()->GetFirstRecId());
    Press(ulsym::EditParticipant);
    expectBirth(mode == 1, "edit");
    // The box clicked: the other field comes into use.
    page->PokeInt(ulsym::BirthDateEntered, mode == 1 ? 0 : 1);
    Change(ulsym::BirthDateEntered);
    page->HideTestAll();
    EXPECT_EQ(doc->PeekInt(ulsym::AgeEntry), mode == 1 ? 2 : 1);
    expectBirth(mode != 1, "clicked");
    // A company has neither an age nor its label.
    page->PokeInt(ulsym::Company_6300, 1);
    Change(ulsym::Company_6300);
    page->HideTestAll();
    EXPECT_FALSE(shown(ulsym::FirstPersonsAge) || shown(ulsym::AgeLabel) || shown(ulsym::BirthDate));
    Press(ulsym::ParticipantButton4010);
    CloseSheet();
    view->Destroy();
    view = nullptr;
  }
  // A new participant takes the producer's entry mode, the date of birth unless the age nearest is chosen.
  Open(true);
  expectBirth(page->PeekInt(allsym::HowAgesAreEntered) != 2, "new");
}

TEST_F(Parts, AnRcaProposalKeepsItsProductOnlyWithACompanyOwnerAndItsInsureds) {
  for (bool companyOwner : {true, false}) {
    SCOPED_TRACE(companyOwner);
    MakeView(15);
    AddPerson(Indivs(), 1, 0, companyOwner ? 0 : 1, BirthAt(40, Effective()));
    Indivs()->PokeInt(ulsym::Person, 1);
    Indivs()->PokeString(ulsym::FirstName, "Marie");
    Indivs()->PokeString(ulsym::LastName, "Tremblay");
    Indivs()->Flush();
    const long person = Indivs()->GetIndex();
    if (companyOwner) {
      AddPerson(Indivs(), 0, 0, 1, BirthAt(40, Effective()));
      Indivs()->PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Company);
      Indivs()->PokeInt(ulsym::Company, 1);
      Indivs()->PokeString(ulsym::CompanyName, "Acme");
      Indivs()->Flush();
    }
    Open(false);
    page->PokeLong(ulsym::ParticipantEdited, person);
    Press(ulsym::EditParticipant);
    ASSERT_TRUE(page->m_bEditing);
    EXPECT_TRUE(Press(ulsym::SaveParticipant));
    EXPECT_FALSE(page->m_bEditing) << (Boxes().empty() ? "" : Boxes()[0].text);
    char caption[160] = {};
    GetWindowTextA(sheet->HWindow, caption, sizeof caption);
    if (companyOwner) {
      EXPECT_EQ(doc->PeekInt(ulsym::ProductType), 15);
    } else {
      // The ordinary product, and the sheet's caption names it.
      EXPECT_EQ(doc->PeekInt(ulsym::ProductType), 4);
      EXPECT_EQ(doc->PeekInt(ulsym::ProductChoice), 1);
      EXPECT_EQ(doc->PeekInt(ulsym::CoverageSection), 7);
      EXPECT_EQ(std::string(caption).rfind("Lumivest ", 0), 0u) << caption;
    }
    CloseSheet();
    view->Destroy();
    view = nullptr;
  }
}

namespace {

class Clients : public Parts {
 protected:
  explicit Clients(int language = 0) : Parts(language) {}

  // A stored client of the session; a profile result above 0 gives it an investor profile with its answers.
  long AddClient(const char* first, const char* last, int sex, long birth, int cls, int smoker, int profile = 0) {
    DRecSet* c = Session(Language())->GetClients();
    c->Append();
    c->PokeString(allsym::FirstName_29001, first);
    c->PokeString(allsym::LastName_29002, last);
    c->PokeInt(allsym::Sex, sex);
    c->PokeInt(allsym::SmokerStatus, smoker);
    c->PokeInt(allsym::Class, cls);
    c->PokeJulian(allsym::BirthDate, TJulian(birth));
    if (profile > 0) {
      for (int i = 0; i < 15; ++i) c->PokeInt(allsym::ProfileAnswer1 + i, 1 + i % 4);
      c->PokeInt(allsym::HasAnInvestorProfile, 1);
      c->PokeInt(allsym::ProfileResult, profile);
    }
    c->Flush();
    return c->GetIndex();
  }
  long ClientCount() { return session_->GetClients()->GetRecordCount(); }
  HWND Item(int id) { return page->GetDlgItem(id); }
  DEditQueryComboBox* Picker() {
    DDialogContext* c = page->GetContext(ulsym::ULISILNameClientPickerShownOverTheLastName);
    return c ? dynamic_cast<DEditQueryComboBox*>(c->GetControlObject()) : nullptr;
  }
  std::string Text(int id) {
    char text[256] = {};
    GetWindowTextA(Item(id), text, sizeof text);
    return text;
  }
  bool Shown(HWND w) { return w && IsWindowVisible(w) != FALSE; }
  // Chooses the client in the picker as a user does: the list opened from the last name, an item chosen, the
  // list closed.
  void Pick(long client) {
    HWND combo = Item(ulsym::ULISILNameClientPickerShownOverTheLastName);
    SendMessageA(Item(ulsym::LastName), WM_KEYDOWN, VK_DOWN, 1);
    const int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    int at = -1;
    for (int i = 0; i < n; ++i)
      if (SendMessageA(combo, CB_GETITEMDATA, i, 0) == client) at = i;
    ASSERT_GE(at, 0) << client;
    SendMessageA(combo, CB_SETCURSEL, at, 0);
    SendMessageA(page->HWindow, WM_COMMAND, MAKEWPARAM(ulsym::ULISILNameClientPickerShownOverTheLastName, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    SendMessageA(page->HWindow, WM_COMMAND, MAKEWPARAM(ulsym::ULISILNameClientPickerShownOverTheLastName, CBN_CLOSEUP), reinterpret_cast<LPARAM>(combo));
    app.PumpWaitingMessages();
  }
  // Types a person's identity into the edit area, each field's change handled as its control reports it.
  void Type(const char* first, const char* last, int sex, long birth) {
    page->PokeString(ulsym::FirstName, first);
    Change(ulsym::FirstName);
    page->PokeString(ulsym::LastName, last);
    Change(ulsym::LastName);
    page->PokeInt(ulsym::Sex, sex);
    page->PokeJulian(ulsym::BirthDate, TJulian(birth));
    Change(ulsym::BirthDate);
  }
};

class FrenchClients : public Clients {
 protected:
  FrenchClients() : Clients(1) {}
};

}  // namespace

// ---- the list lines

// The primary owner is marked 'P', an other owner 'O' ('A' in French); a child shows "Child" or "Child, NS-18"
// ("enfant", "enfant, NF-18") in place of its class, a company its name's characters 0 to 20; a name that
// reads like the report language shows as typed.
#define PLN_LIST_MARKS(Fixture, otherMark, childText, childNsText)                                    \
  TEST_F(Fixture, TheListMarksTheOwnersAndTheChildren) {                                               \
    MakeView();                                                                                        \
    const struct {                                                                                     \
      int base, other, owner, otherOwner, age, nonSmoker18;                                            \
      const char *first, *last;                                                                        \
    } people[] = {{1, 0, 1, 0, 40, 0, "Marie", "Tremblay"},                                            \
                  {0, 0, 0, 1, 45, 0, "Jean", "@Goto('END')"},                                         \
                  {0, 1, 0, 0, 10, 1, "Lea", "Tremblay"},                                              \
                  {0, 1, 0, 0, 12, 0, "Paul", "Tremblay"}};                                            \
    for (const auto& p : people) {                                                                     \
      AddPerson(Indivs(), p.base, p.other, p.owner, BirthAt(p.age, Effective()));                      \
      Indivs()->PokeInt(ulsym::OtherOwner, p.otherOwner);                                                           \
      Indivs()->PokeInt(ulsym::Person, 1);                                                                      \
      Indivs()->PokeInt(ulsym::Age, p.age);                                                                  \
      Indivs()->PokeInt(ulsym::NonSmokerAtAge18, p.nonSmoker18);                                                          \
      Indivs()->PokeString(ulsym::FirstName, p.first);                                                             \
      Indivs()->PokeString(ulsym::LastName, p.last);                                                              \
      Indivs()->Flush();                                                                               \
    }                                                                                                  \
    AddPerson(Indivs(), 0, 0, 0, BirthAt(50, Effective()));                                            \
    Indivs()->PokeInt(ulsym::IndividualType, 2);                                                                        \
    Indivs()->PokeInt(ulsym::Company, 1);                                                                        \
    Indivs()->PokeString(ulsym::CompanyName, "Acme Holdings International");                                         \
    Indivs()->Flush();                                                                                 \
    Open(false);                                                                                       \
    const std::vector<std::string> lines = Lines();                                                    \
    ASSERT_EQ(lines.size(), 5u);                                                                       \
    EXPECT_EQ(lines[0].substr(0, 1), "P") << lines[0];                                                 \
    EXPECT_EQ(lines[1].substr(0, 1), otherMark) << lines[1];                                           \
    for (int i : {2, 3, 4}) EXPECT_EQ(lines[i].substr(0, 1), " ") << lines[i];                         \
    EXPECT_NE(lines[0].find("Marie Tremblay"), std::string::npos) << lines[0];                         \
    EXPECT_NE(lines[1].find("Jean @Goto('END')"), std::string::npos) << lines[1];                      \
    EXPECT_NE(lines[1].find("45"), std::string::npos) << lines[1];                                     \
    EXPECT_NE(lines[2].find(childNsText), std::string::npos) << lines[2];                              \
    EXPECT_NE(lines[3].find(childText), std::string::npos) << lines[3];                                \
    EXPECT_EQ(lines[3].find(childNsText), std::string::npos) << lines[3];                              \
    for (int i : {0, 1}) EXPECT_EQ(lines[i].find(childText), std::string::npos) << lines[i];           \
    EXPECT_NE(lines[4].find("Acme Holdings Interna"), std::string::npos) << lines[4];                  \
    EXPECT_EQ(lines[4].find("Acme Holdings Internat"), std::string::npos) << lines[4];                 \
  }
PLN_LIST_MARKS(Clients, "O", "Child", "Child, NS-18")
PLN_LIST_MARKS(FrenchClients, "A", "enfant", "enfant, NF-18")

// ---- the tabs

// Tabs 1 to 4 follow the insureds as participants are saved and deleted; the head-office page (tab 5) follows
// them too with the head-office or the preview flag, and keeps its own state without either.
TEST_F(Clients, TheTabsFollowTheParticipantsAndTheHeadOfficePageFollowsWithItsFlags) {
  const struct {
    const char* headOffice;
    bool office, preview, follows;
  } cases[] = {{"UL_13_HeadOffice", true, false, true},
               {"UL_14_HOP", false, true, true},
               {"UL_14_HOP", false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.headOffice) + (c.office ? " office" : "") + (c.preview ? " preview" : ""));
    info_.m_bHeadOffice = c.office;
    info_.m_bHOPreview = c.preview;
    Open(true, 21, 1, c.headOffice);
    ASSERT_EQ(sheet->GetTabControl()->GetEntryCount(), 6);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(TabEnabled(i)) << i;
    EXPECT_TRUE(Press(ulsym::SaveParticipant));
    ASSERT_EQ(Indivs()->GetRecordCount(), 1);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(TabEnabled(i)) << i;
    EXPECT_EQ(TabEnabled(5), c.follows);
    // Without a flag the page leaves the head-office tab as it stands, whichever state that is.
    if (!c.follows) sheet->GetTabControl()->EnableTab(5, true);
    page->PokeLong(ulsym::ParticipantEdited, Indivs()->GetFirstRecId());
    Press(ulsym::DeleteParticipant);
    EXPECT_EQ(Indivs()->GetRecordCount(), 0);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(TabEnabled(i)) << i;
    EXPECT_EQ(TabEnabled(5), !c.follows);
    CloseAll();
  }
}

// ---- the clients picker over the last name

// The picker stands over the last name: the name field is shown with the picker's drop button at its right
// edge while the list is closed; Down in the name opens the list; a company has neither.
TEST_F(Clients, ThePickerShowsTheLastNameWithItsDropButton) {
  MakeView(4, true);
  AddClient("Marie", "Tremblay", 2, BirthAt(40, Effective()), 5, 0);
  Open(true);
  DEditQueryComboBox* picker = Picker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetCompanionId(), ulsym::LastName);
  ASSERT_NE(picker->GetDropButton(), nullptr);
  HWND button = picker->GetDropButton()->HWindow;
  EXPECT_TRUE(Shown(Item(ulsym::LastName)));
  EXPECT_FALSE(Shown(Item(ulsym::ULISILNameClientPickerShownOverTheLastName)));
  EXPECT_TRUE(Shown(button));
  RECT name{}, drop{};
  GetWindowRect(Item(ulsym::LastName), &name);
  GetWindowRect(button, &drop);
  EXPECT_EQ(drop.top, name.top);
  EXPECT_GT(drop.left, name.right - 2);
  EXPECT_LT(drop.left, name.right + 4);
  EXPECT_EQ(Text(ulsym::LastName), "Client 1");
  EXPECT_EQ(SendMessageA(Item(ulsym::ULISILNameClientPickerShownOverTheLastName), CB_GETCOUNT, 0, 0), ClientCount());
  // Down in the name opens the list in its place.
  SendMessageA(Item(ulsym::LastName), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_TRUE(Shown(Item(ulsym::ULISILNameClientPickerShownOverTheLastName)));
  EXPECT_FALSE(Shown(Item(ulsym::LastName)));
  EXPECT_EQ(SendMessageA(Item(ulsym::ULISILNameClientPickerShownOverTheLastName), CB_GETDROPPEDSTATE, 0, 0), TRUE);
  SendMessageA(Item(ulsym::ULISILNameClientPickerShownOverTheLastName), CB_SHOWDROPDOWN, FALSE, 0);
  SendMessageA(page->HWindow, WM_COMMAND, MAKEWPARAM(ulsym::ULISILNameClientPickerShownOverTheLastName, CBN_CLOSEUP), reinterpret_cast<LPARAM>(Item(ulsym::ULISILNameClientPickerShownOverTheLastName)));
  app.PumpWaitingMessages();
  EXPECT_TRUE(Shown(Item(ulsym::LastName)));
  EXPECT_FALSE(Shown(Item(ulsym::ULISILNameClientPickerShownOverTheLastName)));
  // "Company" clicked: the company name in place of the names, no picker, no drop button; and back.
  for (const bool company : {true, false}) {
    SCOPED_TRACE(company);
    SendMessageA(Item(ulsym::Company_6300), BM_CLICK, 0, 0);
    app.PumpWaitingMessages();
    EXPECT_EQ(page->PeekInt(ulsym::IndividualType), company ? 2 : 1);
    EXPECT_EQ(Shown(Item(ulsym::CompanyName)), company);
    EXPECT_EQ(Shown(Item(ulsym::LastName)), !company);
    EXPECT_FALSE(Shown(Item(ulsym::ULISILNameClientPickerShownOverTheLastName)));
    EXPECT_EQ(Shown(button), !company);
  }
  // A stored company chosen in the list has no drop button either; a person has it back.
  EXPECT_TRUE(Press(ulsym::SaveParticipant));
  const long owner = Indivs()->GetFirstRecId();
  Press(ulsym::AddParticipant);
  EXPECT_TRUE(Press(ulsym::SaveParticipant));
  const long insured = Indivs()->GetLastRecId();
  page->PokeLong(ulsym::ParticipantEdited, owner);
  Press(ulsym::EditParticipant);
  SendMessageA(Item(ulsym::Company_6300), BM_CLICK, 0, 0);
  app.PumpWaitingMessages();
  page->PokeString(ulsym::CompanyName, "Acme");
  EXPECT_TRUE(Press(ulsym::SaveParticipant));
  ASSERT_FALSE(page->m_bEditing) << (Boxes().empty() ? "" : Boxes()[0].text);
  for (const bool company : {false, true}) {
    page->PokeLong(ulsym::ParticipantEdited, company ? owner : insured);
    Change(ulsym::ParticipantEdited);
    EXPECT_EQ(page->PeekInt(ulsym::Company_6300), company ? 1 : 0);
    EXPECT_EQ(Shown(button), !company) << company;
  }
}

// A client taken from the picker fills the identity; an incomplete one (class 0) is taken with a class assumed
// from its smoker status, after the message.
TEST_F(Clients, AClientTakenFromThePickerFillsTheIdentity) {
  const struct {
    int cls, smoker, taken;
    bool told;
  } cases[] = {{0, 2, 7, true}, {0, 1, 5, true}, {0, 0, 5, true}, {3, 2, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cls) + " " + std::to_string(c.smoker));
    MakeView(4, true);
    const long birth = BirthAt(52, Effective());
    const long client = AddClient("Marie", ("Tremblay" + std::to_string(c.cls) + std::to_string(c.smoker)).c_str(), 1,
                                  birth, c.cls, c.smoker);
    Open(true);
    page->PokeInt(ulsym::SaveClientOnExit, 1);
    Pick(client);
    EXPECT_EQ(page->PeekInt(ulsym::RiskClass), c.taken);
    EXPECT_EQ(page->PeekString(ulsym::FirstName), "Marie");
    EXPECT_EQ(page->PeekString(ulsym::LastName), "Tremblay" + std::to_string(c.cls) + std::to_string(c.smoker));
    EXPECT_EQ(Text(ulsym::LastName), page->PeekString(ulsym::LastName));  // the name field is back, showing the client
    EXPECT_TRUE(Shown(Item(ulsym::LastName)));
    EXPECT_EQ(page->PeekInt(ulsym::Sex), 1);
    EXPECT_EQ(static_cast<LONG>(page->PeekJulian(ulsym::BirthDate)), birth);
    EXPECT_EQ(page->PeekInt(ulsym::FirstPersonsAge), 52);
    EXPECT_EQ(page->PeekInt(ulsym::SaveClientOnExit), 0);
    if (c.told) {
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0].text, "Client information incomplete, Defaults will be assumed.");
      EXPECT_EQ(Boxes()[0].caption, "");
    } else {
      EXPECT_TRUE(Boxes().empty()) << Boxes()[0].text;
    }
    // Saved, the participant keeps what was taken.
    EXPECT_TRUE(Press(ulsym::SaveParticipant));
    ASSERT_EQ(Indivs()->GetRecordCount(), 1);
    Indivs()->Goto(Indivs()->GetFirstRecId());
    EXPECT_EQ(Indivs()->PeekInt(ulsym::RiskClass), c.taken);
    EXPECT_EQ(static_cast<LONG>(Indivs()->PeekJulian(ulsym::BirthDate)), birth);
    CloseAll();
  }
}

// "Save Client on Exit" stores a new client; one of the same names (in any case), sex and date of birth is
// not stored again and the user is told.
TEST_F(Clients, SaveClientOnExitStoresANewClientOnly) {
  MakeView(4, true);
  const long birth = BirthAt(40, Effective());
  const struct {
    const char* last;
    long birth;
    bool duplicate;
  } cases[] = {{"TREMBLAY", birth, true}, {"Tremblay", AdjustJulianByModPeriods(birth, -1, 1), false}};
  AddClient("Marie", "Tremblay", 2, birth, 5, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duplicate);
    const long before = ClientCount();
    if (!view) MakeView(4, true);
    Open(true);
    Type("Marie", c.last, 2, c.birth);
    page->PokeInt(ulsym::SaveClientOnExit, 1);
    Change(ulsym::SaveClientOnExit);
    EXPECT_TRUE(Press(ulsym::SaveParticipant));
    EXPECT_FALSE(page->m_bEditing);
    EXPECT_EQ(page->PeekInt(ulsym::SaveClientOnExit), 0);
    if (c.duplicate) {
      EXPECT_EQ(ClientCount(), before);
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0].text, "Client Already Exists");
    } else {
      EXPECT_TRUE(Boxes().empty()) << Boxes()[0].text;
      ASSERT_EQ(ClientCount(), before + 1);
      const long stored = session_->DoesClientExist("Tremblay", "Marie", 2, c.birth);
      ASSERT_GE(stored, 0);
      DRecSet* clients = session_->GetClients();
      ASSERT_TRUE(clients->Goto(stored));
      EXPECT_EQ(clients->PeekInt(allsym::Class), 5);
      EXPECT_FALSE(session_->GetClientGroup(stored).empty());
      // The picker lists the new client at once.
      EXPECT_EQ(SendMessageA(Item(ulsym::ULISILNameClientPickerShownOverTheLastName), CB_GETCOUNT, 0, 0), ClientCount());
    }
    CloseAll();
  }
}

// A new primary owner who is a stored client: with an investor profile, the proposal takes it and the
// account goes whole to the profile's fund; without one, the producer's allocation stays.
TEST_F(Clients, ANewPrimaryOwnerWhoIsAClientWithAProfileTakesItsFund) {
  for (const int profile : {3, 0}) {
    SCOPED_TRACE(profile);
    MakeView(4, true);
    const long birth = BirthAt(45, Effective());
    AddClient("Marie", profile ? "Tremblay" : "Gagnon", 2, birth, 5, 0, profile);
    Open(true);
    Type("marie", profile ? "tremblay" : "gagnon", 2, birth);
    EXPECT_TRUE(Press(ulsym::SaveParticipant));
    ASSERT_EQ(Indivs()->GetRecordCount(), 1);
    auto* rows = dynamic_cast<DRecSet*>(doc->PeekDataManager(ulsym::FundRows));
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(rows->Goto(0));
    DRec* answers = doc->GetUL()->GetInvest();
    Indivs()->Goto(Indivs()->GetFirstRecId());
    if (profile) {
      EXPECT_EQ(rows->PeekInt(ulsym::Fund), doc->GetFundFromInvestorProfile(profile));
      EXPECT_NE(rows->PeekInt(ulsym::Fund), 999);
      EXPECT_DOUBLE_EQ(rows->PeekDouble(ulsym::Allocation), 1.0);
      for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(answers->PeekInt(ulsym::InvestorProfileValue1 + i), 1 + i % 4) << i;
        EXPECT_EQ(Indivs()->PeekInt(ulsym::InvestorProfileValue1 + i), 1 + i % 4) << i;
      }
      EXPECT_EQ(Indivs()->PeekInt(ulsym::InvestorProfileValue16), 1);
      EXPECT_EQ(Indivs()->PeekInt(ulsym::Rider6096), profile);
    } else {
      EXPECT_NE(rows->PeekInt(ulsym::Fund), doc->GetFundFromInvestorProfile(3));
      EXPECT_EQ(Indivs()->PeekInt(ulsym::InvestorProfileValue16), 0);
    }
    EXPECT_EQ(answers->PeekInt(allsym::ProfileToBeAsked), 0);
    CloseAll();
  }
}

// Abort of a company being added: the boxes and the picker show the person's defaults the edit area holds
// again, or the participant selected in the list.
TEST_F(Clients, AbortGivesUpTheCompanyBoxWithTheCompany) {
  MakeView(4, true);
  Open(true);
  HWND button = Picker()->GetDropButton()->HWindow;
  SendMessageA(Item(ulsym::Company_6300), BM_CLICK, 0, 0);
  app.PumpWaitingMessages();
  ASSERT_EQ(page->PeekInt(ulsym::Company_6300), 1);
  ASSERT_FALSE(Shown(button));
  Press(ulsym::ParticipantButton4010);
  EXPECT_FALSE(page->m_bEditing);
  EXPECT_EQ(page->PeekInt(ulsym::IndividualType), 1);
  EXPECT_EQ(page->PeekInt(ulsym::Person), 1);
  EXPECT_EQ(page->PeekInt(ulsym::Company), 0);
  EXPECT_EQ(page->PeekInt(ulsym::Company_6300), 0);
  EXPECT_EQ(IsDlgButtonChecked(page->HWindow, ulsym::Company_6300), BST_UNCHECKED);
  EXPECT_TRUE(Shown(button));
  EXPECT_FALSE(IsWindowEnabled(button));  // grayed with the picker while no participant is edited
  EXPECT_TRUE(Shown(Item(ulsym::LastName)));
  EXPECT_FALSE(Shown(Item(ulsym::CompanyName)));
}
