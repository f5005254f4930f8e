// The participant page with the session's clients and the sheet's tabs: the list lines and their marks in
// both languages, the tabs that follow the participants with and without the head-office and preview flags,
// a client taken from the picker over the last name, a duplicate client on Save, and a new primary owner who
// is a client with an investor profile.
#include <gtest/gtest.h>

#include "DMessages.h"
#include "Dates.h"
#include "DQueryLists.h"
#include "ULPartFixture.h"
#include "allsym.h"
#include "ulsym.h"
#include "ultc.h"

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
    Indivs()->PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Company);                                                                        \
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
