// The participant pages offscreen over a real proposal in its view and a comprehensive sheet: the new
// proposal's participant in edit, the editing cycle, the next client number, the joint-equal-age refusal,
// closing, deleting, the field rules, the ratings reset, the advanced page's insured kinds and tabs.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "ClipBuffer.h"
#include "DControls.h"
#include "DLocale.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GULPartDialog.h"
#include "TPropertyTab.h"
#include "ULPartFixture.h"
#include "ULScreens.h"
#include "allsym.h"
#include "owl/win/faces.h"
#include "alltc.h"
#include "ulsym.h"
#include "ultc.h"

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

int Ink(const QImage& shot) {
  int dark = 0;
  for (int y = 0; y < shot.height(); y += 2)
    for (int x = 0; x < shot.width(); x += 2) dark += qGray(shot.pixel(x, y)) < 110;
  return dark;
}

void Shoot(HWND window, const std::string& name) {
  const QImage shot = pln::win::GrabWindow(window);
  EXPECT_GT(shot.width(), 300);
  EXPECT_GT(shot.height(), 200);
  EXPECT_GT(Ink(shot), 100) << name;
  std::filesystem::create_directories(PLN_SHOTS_DIR);
  EXPECT_TRUE(shot.save(QString::fromStdString(std::string(PLN_SHOTS_DIR) + "/" + name + ".png")));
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
