// The express dialog offscreen over a new proposal: the maps of policy type, coverage choice, plan and product,
// ages and birth dates, availability, the list filters, the OK defaults, the persons read back from the
// participants, clients picked, saved or refused, and the ratings a class change clears.
#include <gtest/gtest.h>

#include "LFScreens.h"
#include "allsym.h"
#include "lfsym.h"
#include "owl/win/dlgtemplate.h"

namespace {

class LFExpress : public LFScreens {
 protected:
  explicit LFExpress(int language = 0) : LFScreens(language) {}
  std::unique_ptr<GLFExpressDialogEx> Open(int line = 7) {
    MakeView(line);
    doc->PokeInt(lfsym::ProductLine, line);
    return MakeDialog<GLFExpressDialogEx>("LF_QQ");
  }
  // A value as the control gives it, then the dialog's handling of the change.
  static void Change(GLFExpressDialogEx& d, int id, int value) {
    if (!d.PokeInt(id, value)) d.GetDocument()->PokeInt(id, value);
    d.Changed(id);
  }
  static void ChangeDate(GLFExpressDialogEx& d, int id, long date) {
    if (!d.PokeJulian(id, TJulian(date))) d.GetDocument()->PokeJulian(id, TJulian(date));
    d.Changed(id);
  }
  long AddClient(const char* last, const char* first, int sex, long birth, int cls, int smoker) {
    DRecSet* clients = session_->GetClients();
    clients->Append();
    clients->PokeString(allsym::LastName_29002, last);
    clients->PokeString(allsym::FirstName_29001, first);
    clients->PokeInt(allsym::Sex, sex);
    clients->PokeJulian(allsym::BirthDate, TJulian(birth));
    clients->PokeInt(allsym::Class, cls);
    clients->PokeInt(allsym::SmokerStatus, smoker);
    clients->Flush();
    return clients->GetIndex();
  }
  int ClientCount() {
    DRecSet* clients = session_->GetClients();
    int n = 0;
    for (bool more = clients->GoTop(); more && clients->Valid(); more = clients->Skip(1)) ++n;
    return n;
  }
};

}  // namespace

TEST(LFExpressMaps, CoverageChoicePlanAndProductBothWays) {
  struct Case {
    int choice, plan, back;
  };
  for (const Case c : {Case{10, 106, 10}, Case{11, 107, 11}, Case{12, 109, 12}, Case{13, 108, 13}, Case{14, 111, 14},
                       Case{15, 112, 15}, Case{17, 114, 17}, Case{18, 115, 18}, Case{19, 110, 19}, Case{21, 124, 21},
                       Case{16, 0, 0}, Case{20, 0, 0}}) {
    EXPECT_EQ(GLFExpressDialogEx::PlanOfChoice(c.choice, 7), c.plan) << c.choice;
    if (c.plan) {
      EXPECT_EQ(GLFExpressDialogEx::ChoiceOfPlan(c.plan), c.back) << c.plan;
    }
  }
  EXPECT_EQ(GLFExpressDialogEx::PlanOfChoice(24, 6), 125);
  EXPECT_EQ(GLFExpressDialogEx::PlanOfChoice(24, 17), 0);
  for (int plan : {125, 128, 129, 130, 131, 132}) EXPECT_EQ(GLFExpressDialogEx::ChoiceOfPlan(plan), 24) << plan;
  EXPECT_EQ(GLFExpressDialogEx::ChoiceOfPlan(113), 0);
  const int lines[][2] = {{4, 1}, {15, 2}, {7, 3}, {14, 4}, {6, 5}, {16, 6}, {17, 7}, {5, 0}};
  for (const auto& l : lines) EXPECT_EQ(GLFExpressDialogEx::ProductOfLine(l[0]), l[1]) << l[0];
}

TEST_F(LFExpress, ThePolicyTypeAndCoverageChoiceReachTheProposalAndComeBackOnOpening) {
  auto d = Open(7);
  Change(*d, lfsym::PolicyType, 2);
  EXPECT_EQ(doc->PeekInt(lfsym::CoverageKind), 23);
  Change(*d, lfsym::CoverageType, 13);
  EXPECT_EQ(doc->PeekInt(lfsym::Plan), 108);
  EXPECT_EQ(doc->savedPlan, 108);
  EXPECT_EQ(doc->savedCoverageKind, 23);
  Change(*d, lfsym::PolicyType, 1);
  EXPECT_EQ(doc->PeekInt(lfsym::CoverageKind), 21);
  d->Destroy();
  // A proposal of plan 107 opens on coverage choice 11; its line gives the product.
  doc->PokeInt(lfsym::Plan, 107);
  doc->PokeInt(lfsym::CoverageKind, 24);
  d = MakeDialog<GLFExpressDialogEx>("LF_QQ");
  EXPECT_EQ(doc->PeekInt(lfsym::CoverageType), 11);
  EXPECT_EQ(doc->PeekInt(lfsym::PolicyType), 3);
  EXPECT_EQ(doc->PeekInt(lfsym::Product), 3);
}

TEST_F(LFExpress, AgesAndBirthDatesFollowEachOtherAtTheEffectiveDate) {
  auto d = Open(7);
  ChangeDate(*d, lfsym::EffectiveDate, DateToJulian(15, 6, 2014));
  Change(*d, lfsym::FirstClientsAge, 40);
  EXPECT_EQ(static_cast<LONG>(doc->PeekJulian(lfsym::FirstClientsBirthDate)), DateToJulian(1, 5, 1974));
  // 40 years and more than 183 days before: 41.
  ChangeDate(*d, lfsym::FirstClientsBirthDate, DateToJulian(15, 6, 1974) - 190);
  EXPECT_EQ(doc->PeekInt(lfsym::FirstClientsAge), 41);
  Change(*d, lfsym::SecondClientsAge, 30);
  EXPECT_EQ(static_cast<LONG>(doc->PeekJulian(lfsym::SecondClientsBirthDate)), DateToJulian(1, 5, 1984));
  // A later effective date makes both older.
  ChangeDate(*d, lfsym::EffectiveDate, DateToJulian(15, 6, 2024));
  EXPECT_EQ(doc->PeekInt(lfsym::FirstClientsAge), 51);
  EXPECT_EQ(doc->PeekInt(lfsym::SecondClientsAge), 40);
}

TEST_F(LFExpress, AvailabilityByEntryModePolicyTypeProductAndChoice) {
  auto d = Open(7);
  struct Case {
    int id, byBirth, policyType, product, choice, answer;
  };
  const Case cases[] = {
      {lfsym::FirstClientsAge, 1, 1, 3, 12, 2},          {lfsym::FirstClientsAge, 2, 1, 3, 12, 0},
      {lfsym::FirstClientsBirthDate, 1, 1, 3, 12, 0},    {lfsym::FirstClientsBirthDate, 2, 1, 3, 12, 2},
      {lfsym::SecondClientsLastName, 2, 1, 3, 12, 1},    {lfsym::SecondClientsLastName, 2, 2, 3, 12, 0},
      {lfsym::SecondClientsAge, 1, 2, 3, 12, 2},         {lfsym::SecondClientsAge, 2, 2, 3, 12, 0},
      {lfsym::SecondClientsBirthDate, 1, 2, 3, 12, 0},   {lfsym::SecondClientsBirthDate, 1, 1, 3, 12, 1},
      {lfsym::Plan, 2, 1, 7, 24, 0},                     {lfsym::Plan, 2, 1, 3, 12, 2},
      {lfsym::RiderToAnExistingCriticalIllnessPolicy, 2, 1, 6, 14, 0},
      {lfsym::RiderToAnExistingCriticalIllnessPolicy, 2, 1, 3, 12, 1},
      {lfsym::GuardonaEnhanced, 2, 1, 6, 14, 0},         {lfsym::GuardonaEnhanced, 2, 1, 6, 16, 2},
      {lfsym::ReturnOfPremiumOnDeath, 2, 1, 6, 16, 0},   {lfsym::ReturnOfPremiumOnDeath, 2, 1, 3, 12, 2},
  };
  for (const Case& c : cases) {
    doc->PokeInt(lfsym::HowAgesAreEntered, c.byBirth);
    doc->PokeInt(lfsym::PolicyType, c.policyType);
    doc->PokeInt(lfsym::Product, c.product);
    doc->PokeInt(lfsym::CoverageType, c.choice);
    EXPECT_EQ(d->Availability(c.id), c.answer) << c.id << " " << c.byBirth << c.policyType << c.product << c.choice;
  }
  // The return-of-premium boxes are cleared when hidden, surrender also on a rider to a T10/20 policy.
  doc->PokeInt(lfsym::CoverageType, 14);
  doc->PokeInt(lfsym::SecondClientShown, 2);
  doc->PokeInt(lfsym::ReturnOfPremiumOnSurrender, 1);
  doc->PokeInt(lfsym::ReturnOfPremiumOnDeath, 1);
  EXPECT_EQ(d->Availability(lfsym::ReturnOfPremiumOnSurrender), 2);
  EXPECT_EQ(doc->PeekInt(lfsym::ReturnOfPremiumOnSurrender), 0);
  EXPECT_EQ(d->Availability(lfsym::ReturnOfPremiumOnDeath), 0);
  EXPECT_EQ(doc->PeekInt(lfsym::ReturnOfPremiumOnDeath), 1);
}

TEST_F(LFExpress, AWholeLifeProposalForcesANewPolicyAndHidesTheSituation) {
  auto d = Open(17);
  doc->PokeInt(lfsym::ProductType, 17);
  doc->PokeInt(lfsym::SecondClientShown, 3);
  ASSERT_TRUE(doc->isWholeLife());
  for (int id : {lfsym::NewPolicy, lfsym::RiderToAnExistingT1020Policy, lfsym::RiderToAnExistingCriticalIllnessPolicy,
                 lfsym::ExpressPolicyNumber})
    EXPECT_EQ(d->Availability(id), 2) << id;
  EXPECT_EQ(doc->PeekInt(lfsym::SecondClientShown), 1);
}

TEST_F(LFExpress, TheListsOfferWhatTheProductLineAllows) {
  auto d = Open(7);
  struct Case {
    int line, id, code;
    bool offered;
  };
  const Case cases[] = {
      {7, lfsym::CoverageType, 12, true},  {7, lfsym::CoverageType, 14, false}, {16, lfsym::CoverageType, 21, true},
      {16, lfsym::CoverageType, 12, false}, {17, lfsym::CoverageType, 24, true}, {6, lfsym::CoverageType, 12, false},
      {6, lfsym::CoverageType, 24, true},  {14, lfsym::CoverageType, 19, true}, {14, lfsym::CoverageType, 24, false},
      {5, lfsym::CoverageType, 24, false},
      {7, lfsym::PolicyType, 2, true},     {6, lfsym::PolicyType, 2, false},    {17, lfsym::PolicyType, 3, true},
      {7, lfsym::PolicyType, 3, false},    {6, lfsym::PolicyType, 1, true},     {16, lfsym::FirstClientsClass, 5, true},
      {16, lfsym::FirstClientsClass, 3, false}, {7, lfsym::SecondClientsClass, 3, true},
      {7, lfsym::SecondClientsClass, 2, false},
  };
  for (const Case& c : cases) {
    doc->PokeInt(lfsym::ProductLine, c.line);
    doc->PokeInt(lfsym::Plan, 111);
    EXPECT_EQ(d->Offered(c.id, c.code), c.offered) << c.line << " " << c.id << " " << c.code;
  }
  // On line 16 a joint policy needs plan 124.
  doc->PokeInt(lfsym::ProductLine, 16);
  doc->PokeInt(lfsym::Plan, 124);
  EXPECT_TRUE(d->Offered(lfsym::PolicyType, 2));
}

TEST_F(LFExpress, OkSetsThePlanReportsColumnsAndProductTypeOfTheChoice) {
  auto d = Open(7);
  struct Case {
    int choice, plan;
    long reports, columns;
    int type;
  };
  const Case cases[] = {{12, 109, 146, 25, 7}, {13, 108, 146, 25, 7}, {14, 111, 312, 49, 16},
                        {15, 112, 312, 49, 16}, {17, 114, 312, 49, 16}, {21, 124, 312, 49, 5}, {16, 777, 1, 2, 5}};
  for (const Case& c : cases) {
    doc->PokeInt(lfsym::Plan, 777);
    doc->PokeLong(lfsym::ChosenReports, 1);
    doc->PokeLong(lfsym::ChosenColumns, 2);
    doc->PokeInt(lfsym::ProductType, 5);
    doc->PokeInt(lfsym::CoverageType, c.choice);
    d->ApplyChoiceDefaults();
    EXPECT_EQ(doc->PeekInt(lfsym::Plan), c.plan) << c.choice;
    EXPECT_EQ(doc->PeekLong(lfsym::ChosenReports), c.reports) << c.choice;
    EXPECT_EQ(doc->PeekLong(lfsym::ChosenColumns), c.columns) << c.choice;
    EXPECT_EQ(doc->PeekInt(lfsym::ProductType), c.type) << c.choice;
  }
}

TEST_F(LFExpress, ThePersonsShownAreTheParticipantsAfterEachChange) {
  auto d = Open(7);
  doc->PokeString(lfsym::ClientsLastName_16006, "Tremblay");
  doc->PokeString(lfsym::ClientsFirstName, "Marie");
  Change(*d, lfsym::FirstClientsSex, 2);
  Change(*d, lfsym::FirstClientsAge, 45);
  ASSERT_GE(doc->getNbrInsured(), 1);
  DRecSet* set = doc->GetLF()->GetIndivs();
  set->Rewind();
  ASSERT_TRUE(set->Skip(1));
  EXPECT_EQ(set->PeekInt(lfsym::Sex), 2);
  EXPECT_EQ(doc->PeekInt(lfsym::FirstClientsSex), set->PeekInt(lfsym::Sex));
  EXPECT_EQ(doc->PeekInt(lfsym::FirstClientsAge), set->PeekInt(lfsym::AgeNearestBirthday));
  EXPECT_EQ(doc->PeekInt(lfsym::FirstClientsClass), set->PeekInt(lfsym::Class));
}

TEST_F(LFExpress, AClassChangeOutsideFiveAndSevenClearsThatPersonsRatings) {
  auto d = Open(7);
  Change(*d, lfsym::FirstClientsAge, 45);
  ASSERT_GE(doc->getNbrInsured(), 1);
  DRecSet* set = doc->GetLF()->GetIndivs();
  set->Rewind();
  ASSERT_TRUE(set->Skip(1));
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  ratings.Append();
  ratings.AssignId(101);
  ratings.PokeInt(lfsym::PercentageExtraChoice, 4);
  ratings.PokeInt(lfsym::PermanentFlatExtra, 1);
  ratings.PokeDouble(lfsym::PermanentFlatExtraPer1000, 5.0);
  ratings.Flush();
  ASSERT_TRUE(doc->WriteRatings(set, ratings));
  set->Flush();
  auto rating = [&](int field) {
    set->Rewind();
    set->Skip(1);
    DMemRecSet read(LoadSymTable("LFSUBSTD"), nullptr);
    EXPECT_TRUE(doc->ReadRatings(set, read));
    read.GoTop();
    return read.PeekDouble(field);
  };
  Change(*d, lfsym::FirstClientsClass, 7);
  EXPECT_EQ(rating(lfsym::PercentageExtraChoice), 4);
  Change(*d, lfsym::FirstClientsClass, 3);
  EXPECT_EQ(rating(lfsym::PercentageExtraChoice), 1);
  EXPECT_EQ(rating(lfsym::PermanentFlatExtra), 0);
  EXPECT_EQ(rating(lfsym::PermanentFlatExtraPer1000), 0.0);
}

TEST_F(LFExpress, APickedClientFillsThePersonAndANameWithAnAtSignStaysAsTyped) {
  auto d = Open(7);
  ChangeDate(*d, lfsym::EffectiveDate, DateToJulian(15, 6, 2014));
  const long full = AddClient("O'Neil@Text('X')", "Anne@if(1,'a','b')", 2, DateToJulian(10, 3, 1980), 6, 2);
  const long bare = AddClient("Roy", "Luc", 1, DateToJulian(10, 3, 1970), 0, 2);
  d->PickClient(1, full);
  EXPECT_EQ(doc->PeekString(lfsym::ClientsLastName_16006), "O'Neil@Text('X')");
  EXPECT_EQ(doc->PeekString(lfsym::ClientsFirstName), "Anne@if(1,'a','b')");
  EXPECT_EQ(doc->PeekInt(lfsym::FirstClientsClass), 6);
  EXPECT_EQ(doc->PeekInt(lfsym::FirstClientsAge), 34);
  EXPECT_TRUE(Boxes().empty());
  // A client without a class: the user is told, and the smoker status gives the class.
  d->PickClient(2, bare);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Client information incomplete, Defaults will be assumed.");
  EXPECT_EQ(doc->PeekInt(lfsym::SecondClientsClass), 7);
  EXPECT_EQ(doc->PeekString(lfsym::SecondClientsLastName), "Roy");
  EXPECT_EQ(doc->PeekInt(lfsym::SecondClientsAge), 44);
}

// Stored clients fill the pickers, but a new proposal names none of them: the first client is not taken for
// the prospect.
TEST_F(LFExpress, TheClientPickersStartWithNoClientChosen) {
  MakeView(7);
  doc->PokeInt(lfsym::ProductLine, 7);
  AddClient("Tremblay", "Marc", 1, DateToJulian(1, 1, 1960), 5, 1);
  auto d = MakeDialog<GLFExpressDialogEx>("LF_QQ");
  for (int id : {lfsym::FirstClientPicked, lfsym::SecondClientPicked}) {
    HWND box = ::GetDlgItem(d->HWindow, id);
    ASSERT_NE(box, nullptr) << id;
    EXPECT_GT(::SendMessageA(box, CB_GETCOUNT, 0, 0), 0) << id;
    EXPECT_EQ(::SendMessageA(box, CB_GETCURSEL, 0, 0), CB_ERR) << id;
  }
  EXPECT_NE(doc->PeekString(lfsym::ClientsLastName_16006), "Tremblay");
}

// The Rating button rates the persons typed on the dialog: they become the participants first.
TEST_F(LFExpress, TheRatingButtonRatesThePersonTypedHere) {
  auto d = Open(7);
  ChangeDate(*d, lfsym::EffectiveDate, DateToJulian(15, 6, 2014));
  Change(*d, lfsym::CoverageType, 12);
  // Typed, not yet taken into the participants.
  doc->PokeString(lfsym::ClientsLastName_16006, "Gagnon");
  doc->PokeString(lfsym::ClientsFirstName, "Sophie");
  doc->PokeInt(lfsym::FirstClientsAge, 40);
  d->TransferAllToControls();
  std::string listed;
  pln::win::ScriptDialog([&](HWND rating) {
    char line[128] = {};
    if (::SendDlgItemMessageA(rating, 16000, LB_GETCOUNT, 0, 0) > 0)
      ::SendDlgItemMessageA(rating, 16000, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
    listed = line;
    ::SendMessageA(rating, WM_COMMAND, IDCANCEL, 0);
  });
  ::SendMessageA(d->HWindow, WM_COMMAND, MAKEWPARAM(lfsym::Rating, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(d->HWindow, lfsym::Rating)));
  EXPECT_EQ(listed, "Sophie Gagnon (40)");
  EXPECT_EQ(doc->PeekString(lfsym::ClientsLastName_16006), "Gagnon");
}

TEST_F(LFExpress, SaveClientOnExitStoresNewPersonsAndRefusesStoredOnes) {
  auto d = Open(7);
  control_->PokeInt(allsym::SaveClientOnExit, 1);
  doc->PokeInt(lfsym::CoverageKind, 23);
  doc->PokeString(lfsym::ClientsLastName_16006, "Gagnon");
  doc->PokeString(lfsym::ClientsFirstName, "Sophie");
  doc->PokeInt(lfsym::FirstClientsSex, 2);
  doc->PokeInt(lfsym::FirstClientsClass, 4);
  doc->PokeJulian(lfsym::FirstClientsBirthDate, TJulian(DateToJulian(1, 2, 1980)));
  doc->PokeString(lfsym::SecondClientsLastName, "Gagnon");
  doc->PokeString(lfsym::SecondClientsFirstName, "Marc");
  doc->PokeInt(lfsym::SecondClientsSex, 1);
  doc->PokeInt(lfsym::SecondClientsClass, 7);
  doc->PokeJulian(lfsym::SecondClientsBirthDate, TJulian(DateToJulian(1, 2, 1978)));
  const int before = ClientCount();
  d->SaveClients();
  EXPECT_EQ(ClientCount(), before + 2);
  EXPECT_TRUE(Boxes().empty());
  const long first = session_->DoesClientExist("Gagnon", "Sophie", 2, DateToJulian(1, 2, 1980));
  ASSERT_GE(first, 0);
  DRecSet* clients = session_->GetClients();
  ASSERT_TRUE(clients->Goto(first));
  EXPECT_EQ(clients->PeekInt(allsym::SmokerStatus), 1);
  EXPECT_EQ(clients->PeekInt(allsym::Class), 4);
  // Both stored now: the first is reported and the second still checked.
  d->SaveClients();
  EXPECT_EQ(ClientCount(), before + 2);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].text, "Client Already Exists");
  EXPECT_EQ(Boxes()[1].text, "Joint client Already Exists");
  // Without the box checked nothing is stored.
  control_->PokeInt(allsym::SaveClientOnExit, 0);
  doc->PokeString(lfsym::ClientsFirstName, "Julie");
  d->SaveClients();
  EXPECT_EQ(ClientCount(), before + 2);
}

namespace {

// The express dialog refuses what a product's rules refuse, each with its rule's message in the session's
// language, and stays open: a face amount under the plan's minimum, an age outside its issue ages; a class the
// line does not offer is not in the class list (its rule offers no message: the list is the refusal).
class LFRefusals : public LFExpress {
 protected:
  explicit LFRefusals(int language = 0) : LFExpress(language), language(language) {}
  int language;
  void Check() {
  struct Case {
    int line, plan, field;
    double value;
    const char* english;
    const char* french;
  };
  const Case cases[] = {
      {7, 109, lfsym::BasicSumInsured, 1000, "Sum Insured Amount must be at least $ 50000. Please review.",
       "Le capital assur\xE9 doit \xEAtre d'au moins 50000 $. Veuillez v\xE9rifier."},
      {16, 124, lfsym::BasicSumInsured, 10, "Sum Insured Amount must be at least $ 25000. Please review.",
       "Le capital assur\xE9 doit \xEAtre d'au moins 25000 $. Veuillez v\xE9rifier."},
      {7, 109, lfsym::FirstClientsAge, 85, "Participant Age must be between 18 and 70 inclusive. Please review.",
       "L'\xE2ge du participant doit \xEAtre entre 18 et 70 inclusivement. Veuillez v\xE9rifier."},
      {14, 110, lfsym::FirstClientsAge, 70,
       "Participant Age must be between 18 and 65 inclusive. Please review or close the Express mode and use the "
       "Comprehensive mode.",
       "L'\xE2ge du participant doit \xEAtre entre 18 et 65 inclusivement. Veuillez v\xE9rifier ou fermer le mode "
       "Express et utiliser le mode d\xE9taill\xE9."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + " " + std::to_string(c.field));
    auto d = Open(c.line);
    GLFDocument* doc = dynamic_cast<GLFDocument*>(d->GetDocument());
    ASSERT_NE(doc, nullptr);
    doc->PokeInt(lfsym::Plan, c.plan);
    d->TransferAllToControls();
    ASSERT_TRUE(d->CanClose()) << "the defaults pass";
    pln::HeadlessBoxes().Clear();
    if (c.field == lfsym::BasicSumInsured) {
      if (!d->PokeDouble(c.field, c.value)) doc->PokeDouble(c.field, c.value);
    } else if (!d->PokeInt(c.field, static_cast<int>(c.value))) {
      doc->PokeInt(c.field, static_cast<int>(c.value));
    }
    d->Changed(c.field);
    EXPECT_FALSE(d->CanClose());
    const auto& boxes = pln::HeadlessBoxes().Shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, language ? c.french : c.english);
    d->Destroy();
  }
  // Classes: Term Series offers no preferred-plus class 2, Guardona no class 3; the list of each person lacks it.
  for (const auto& [line, cls] : {std::pair{7, 2}, std::pair{16, 3}}) {
    auto d = Open(line);
    for (int id : {lfsym::FirstClientsClass, lfsym::SecondClientsClass}) {
      EXPECT_FALSE(d->Offered(id, cls)) << line << " " << id;
      HWND list = ::GetDlgItem(d->HWindow, id);
      ASSERT_NE(list, nullptr) << id;
      const int n = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
      bool standard = false;
      for (int i = 0; i < n; ++i) {
        const int code = static_cast<int>(::SendMessageA(list, CB_GETITEMDATA, i, 0));
        EXPECT_NE(code, cls) << line << " " << id;
        standard = standard || code == 5;
      }
      EXPECT_TRUE(standard) << "the standard class is offered: " << line << " " << id;
    }
    d->Destroy();
  }
  }
};

class FrenchLFRefusals : public LFRefusals {
 protected:
  FrenchLFRefusals() : LFRefusals(1) {}
};

}  // namespace

TEST_F(LFRefusals, TheExpressDialogRefusesWhatTheProductsRulesRefuseWithTheRulesMessage) { Check(); }
TEST_F(FrenchLFRefusals, TheExpressDialogRefusesWhatTheProductsRulesRefuseWithTheRulesMessageInFrench) { Check(); }

// A whole-life proposal stored as a rider to an existing policy opens its express dialog as a new policy, each
// button showing its value (the buttons the availability sets report their changes, and the availability passes
// those changes run set nothing again).
TEST_F(LFExpress, AWholeLifeProposalStoredAsARiderOpensShownAsANewPolicy) {
  MakeView(17);
  doc->PokeInt(lfsym::ProductLine, 17);
  doc->PokeInt(lfsym::ProductType, 17);
  doc->PokeInt(lfsym::NewPolicy, 0);
  doc->PokeInt(lfsym::RiderToAnExistingT1020Policy, 1);
  ASSERT_TRUE(doc->isWholeLife());
  auto d = MakeDialog<GLFExpressDialogEx>("LF_QQ");
  d->ShowWindow(SW_SHOW);
  app.PumpWaitingMessages();
  EXPECT_EQ(d->PeekInt(lfsym::NewPolicy), 1);
  EXPECT_EQ(d->PeekInt(lfsym::RiderToAnExistingT1020Policy), 0);
  EXPECT_EQ(::IsDlgButtonChecked(d->HWindow, lfsym::NewPolicy), BST_CHECKED);
  EXPECT_EQ(::IsDlgButtonChecked(d->HWindow, lfsym::RiderToAnExistingT1020Policy), BST_UNCHECKED);
}

TEST_F(LFExpress, EveryControlOfTheTemplateIsMadeOrLeftToTheDialog) {
  for (int line : {6, 7, 14, 16, 17}) {
    auto d = Open(line);
    for (int type : {1, 2, 3, 4}) Change(*d, lfsym::PolicyType, type);
    for (int choice : {2, 3, 4, 6, 10, 11, 12, 13, 14, 15, 17, 18, 19, 21, 24}) Change(*d, lfsym::CoverageType, choice);
    for (int id : {lfsym::ParticipantField18600, lfsym::ParticipantField18601, lfsym::NewPolicy,
                   lfsym::RiderToAnExistingT1020Policy, lfsym::RiderToAnExistingCriticalIllnessPolicy})
      Change(*d, id, 1);
    d->Destroy();
    doc->PokeInt(lfsym::PolicyType, 2);
    d = MakeDialog<GLFExpressDialogEx>("LF_QQ");
    d->Destroy();
  }
  EXPECT_EQ(Log().find("Make() failed"), std::string::npos) << Log();
}
