/*
 * Follows a proposal through GULDocument: created, filled from the wizard or the express form,
 * saved, loaded by its id, and cleared. Edits land in working records and grids; Save packs the
 * participants and grids into blocks of the line record, and LoadProposalRec unpacks them or
 * refuses the whole proposal. The id is taken after Save, and the round-trip tests load into a
 * second document so that nothing can come from the first one's memory. Tests of damaged or
 * shorter data alter the stored record itself before loading it. Others check the symbol tables
 * behind all this: unique ids, field kinds, names and texts in two languages.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DLocale.h"
#include "ULFixture.h"
#include "Values.h"
#include "allsym.h"
#include "ulrates/Culrates.h"
#include "alltc.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

class Life : public ULFolder {};

// The blocks are blocks, the grids nested data, and the tables the code reads hold symbols.
TEST_F(Life, TheTablesTheCodeReadsHoldTheirKinds) {
  // 100 is the type code of a block field and 106 that of nested data.
  EXPECT_EQ(LoadSymTable("ULINDIV")->Lookup(ulsym::Ratings)->GetCode(), 100);
  EXPECT_EQ(LoadSymTable("ULCONTRL")->Lookup(ulsym::FundRows)->GetCode(), 106);
  for (const char* name : {"ULICALC", "ULCOVRAG", "SHINVPRO", "ULTRMRATING", "ULRETIREMENT", "ULGRID", "ULRESLTS",
                           "ULSRSLTS"})
    EXPECT_GT(LoadSymTable(name)->GetCount(), 0) << name;
}

// A second entry with an id already in its table would be dropped without a word: each id names one entry.
TEST_F(Life, NoTableHoldsAnIdTwice) {
  for (const char* name : {"ULPROP", "ULPERSON", "ULINDIV", "ULSUBSTD", "ULTRMRATING", "ULMULTIPLECHILD", "ULCOVRAG",
                           "ULFUNDROW", "ULLIST", "ULRETIREMENT", "ULGRID", "ULSTATIC", "ULCONTRL", "ULGUI", "ULICALC",
                           "ULRESLTS", "ULSRSLTS"}) {
    DSymTable* table = LoadSymTable(name);
    ASSERT_GT(table->GetCount(), 0) << name;
    for (int i = 0; i < table->GetCount(); ++i) {
      DSym* sym = table->GetAt(i);
      // Lookup gives one entry per id, so if two entries shared an id, at least one of them would
      // get back a pointer other than its own.
      EXPECT_EQ(table->Lookup(sym->GetId()), sym) << name << " holds " << sym->GetId() << " twice";
    }
  }
}

// The coverage list names each line by poking its code into the coverage-name field and reading the text back.
TEST_F(Life, TheCoverageNameFieldNamesEveryCodeOfTheCoverageList) {
  GULDocument doc(nullptr, Session());
  // These six codes and the run from 0 to 25 make 32, so 32 different names are expected below.
  std::vector<int> codes = {45, 46, 65, 67, 72, 73};
  for (int code = 0; code <= 25; ++code) codes.push_back(code);
  std::set<std::string> names;
  for (int code : codes) {
    ASSERT_TRUE(doc.PokeInt(ulsym::CoverageName, code)) << code;
    const std::string name = doc.PeekString(ulsym::CoverageName);
    EXPECT_FALSE(name.empty()) << code;  // a code without a name shows nothing
    names.insert(name);
  }
  EXPECT_EQ(names.size(), codes.size());  // no two coverages share a name
  ASSERT_TRUE(doc.PokeInt(ulsym::CoverageName, ultc::ULCOVNAMES::Covname8));
  EXPECT_EQ(doc.PeekString(ulsym::CoverageName), "10 Year R & C Term");
  ASSERT_EQ(GetDLocale()->Load(4), 1);  // French
  // The field keeps the code and not the text, so the name changes with the locale without another
  // poke.
  EXPECT_EQ(doc.PeekString(ulsym::CoverageName), "Temporaire 10 ans renouvelable et transformable");
  // The locale does not belong to the document, so English is put back for whatever runs next.
  GetDLocale()->Load(1);
}

// The fields carry French descriptions of their own.
TEST_F(Life, FieldsAreDescribedInFrench) {
  struct Case {
    const char* table;
    int id;
    const char* english;
    const char* french;
  } cases[] = {
      {"ULPERSON", ulsym::EffectiveDate, "Effective date", "Date d'effet"},
      {"ULPERSON", ulsym::SumInsured, "Sum insured", "Capital assur\xe9"},
      {"ULINDIV", ulsym::BaseInsured, "Base insured", "Assur\xe9 de base"},
      {"ULINDIV", ulsym::PrimaryOwner, "Primary owner", "Titulaire principal"},
      {"ULSUBSTD", ulsym::PermanentFlatExtra, "Permanent flat extra", "Surprime fixe permanente"},
      {"ULPROP", ulsym::ProposalName, "Proposal name", "Nom de la proposition"},
  };
  for (const Case& c : cases) {
    DSym* sym = LoadSymTable(c.table)->Lookup(c.id);
    ASSERT_NE(sym, nullptr) << c.id;
    // The argument is a locale number, as for Load: 1 is English and 4 is French.
    EXPECT_STREQ(sym->GetDescription(1), c.english) << c.id;
    EXPECT_STREQ(sym->GetDescription(4), c.french) << c.id;
  }
}

// The participant and child list lines name their fields; sex, class and kind show as text.
TEST_F(Life, TheListTemplatesFindTheirFieldsByName) {
  struct Case {
    const char* table;
    const char* name;
    int id;
  } cases[] = {
      {"ULINDIV", "UL_IS_IFName", ulsym::FirstName},      {"ULINDIV", "UL_IS_ILName", ulsym::LastName},
      {"ULINDIV", "UL_IS_ICompanyName", ulsym::CompanyName}, {"ULINDIV", "UL_II_AgeNB", ulsym::Age},
      {"ULINDIV", "UL_IT_ISex", ulsym::Sex},         {"ULINDIV", "UL_IT_IRiskClass", ulsym::RiskClass},
      {"ULINDIV", "UL_IT_IIndivType", ulsym::IndividualType},   {"ULINDIV", "UL_IB_IOwner", ulsym::PrimaryOwner},
      {"ULINDIV", "UL_IB_IOwnerOther", ulsym::OtherOwner},  {"ULINDIV", "UL_IB_IBaseInsured", ulsym::BaseInsured},
      {"ULINDIV", "UL_IB_NonSmoker18", ulsym::NonSmokerAtAge18},  {"ULMULTIPLECHILD", "UL_IS_CHILDLASTNAME", ulsym::LastName_6151},
      {"ULMULTIPLECHILD", "UL_IS_CHILDFIRSTNAME", ulsym::FirstName_6150}, {"ULMULTIPLECHILD", "UL_II_CHILDDOB", ulsym::BirthDate_6584},
  };
  for (const Case& c : cases) {
    // Looked up by name here and not by id. The names are plain text, so the compiler does not
    // notice when a symbol is renamed and a list line no longer finds its field.
    DSym* sym = LoadSymTable(c.table)->Lookup(c.name);
    ASSERT_NE(sym, nullptr) << c.name;
    EXPECT_EQ(sym->GetId(), c.id) << c.name;
  }
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  DRec* people = doc.GetUL()->GetIndiv();  // the participant being edited
  ASSERT_TRUE(people->PokeInt(ulsym::Sex, alltc::SEXCODES::Female));
  ASSERT_TRUE(people->PokeInt(ulsym::RiskClass, ultc::ULRISKCLASSES::NonSmokerClass3));
  ASSERT_TRUE(people->PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Company));
  EXPECT_EQ(people->PeekString(ulsym::Sex), "Female");
  EXPECT_EQ(people->PeekString(ulsym::RiskClass), "Non-smoker, class 3");
  EXPECT_EQ(people->PeekString(ulsym::IndividualType), "Company");
  // Reading the text leaves the code as it was: non-smoker, class 3 is still 5.
  EXPECT_EQ(people->PeekInt(ulsym::RiskClass), 5);
}

// The captions show the policy type as text; the proposal's coded fields name their codes in both languages.
TEST_F(Life, ProposalCodesShowTheirNames) {
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  struct Case {
    int id, code;
    const char* english;
    const char* french;
  } cases[] = {
      {ulsym::ProductCode, 22, "Joint lives", "Vies conjointes"},
      {ulsym::LivesType, 2, "Multi-life", "Vies multiples"},
      {ulsym::CostOfInsuranceType, 3, "Renewable to 85", "Renouvelable \xe0 85 ans"},
      {ulsym::PremiumFrequency, 4, "Monthly", "Mensuelle"},
      {ulsym::Program, 3, "Regular", "R\xe9gulier"},
      {ulsym::ShelterOptionStored, 1, "Increase and Decrease", "Majoration et r\xe9" "duction"},
      {ulsym::FirstPersonsSex, 2, "Female", "Femme"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(doc.PokeInt(c.id, c.code)) << c.id;
    EXPECT_EQ(doc.PeekInt(c.id), c.code) << c.id;
    EXPECT_EQ(doc.PeekString(c.id), c.english) << c.id;
    ASSERT_EQ(GetDLocale()->Load(4), 1);
    EXPECT_EQ(doc.PeekString(c.id), c.french) << c.id;
    // English must be back before the next pass, which compares the English text first.
    GetDLocale()->Load(1);
  }
}

TEST_F(Life, ClearEmptiesParticipantsAndCoveragesButKeepsTheChildren) {
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  GULRec* rec = doc.GetUL();
  for (int i = 0; i < 3; ++i) AddPerson(rec->GetIndivs(), 1, 0, 1, 0);
  for (int i = 0; i < 2; ++i) {
    rec->GetCoverages()->Append();
    // Flush completes the appended row; the counts below rely on it.
    rec->GetCoverages()->Flush();
  }
  rec->GetCIChildren()->Append();
  rec->GetCIChildren()->Flush();
  ASSERT_TRUE(doc.PokeString(ulsym::ProposalName, "Before"));
  // Clear empties the fields of the proposal as well as the participant and coverage sets, but the
  // children set keeps its row. Code that reuses the record must not take that set to be empty.
  EXPECT_TRUE(rec->Clear());
  EXPECT_EQ(rec->GetIndivs()->GetRecordCount(), 0);
  EXPECT_EQ(rec->GetCoverages()->GetRecordCount(), 0);
  EXPECT_EQ(rec->GetCIChildren()->GetRecordCount(), 1);
  EXPECT_EQ(doc.PeekString(ulsym::ProposalName), "");
  // A participant symbol poked on the document lands in the working participant record.
  EXPECT_TRUE(doc.PokeInt(ulsym::RiskClass, ultc::ULRISKCLASSES::SmokerClass5));
  // The poke finds the working participant record although the participant set was just emptied;
  // SmokerClass5 is code 7.
  EXPECT_EQ(rec->GetIndiv()->PeekInt(ulsym::RiskClass), 7);
}

TEST_F(Life, ADocumentWithoutProposalHasNoRecordAndTheRatesAreRead) {
  GULDocument doc(nullptr, Session());
  EXPECT_EQ(doc.GetUL(), nullptr);
  // No proposal has this id. The failed load must leave the document without a record, not with a
  // half-filled one.
  EXPECT_FALSE(doc.LoadProposalRec(4711));
  EXPECT_EQ(doc.GetUL(), nullptr);
  // Rates and funds come with the document and not with a proposal, so they are there before one
  // is created or loaded.
  ASSERT_NE(doc.GetRates(), nullptr);
  EXPECT_TRUE(doc.GetRates()->IsLoaded());
  EXPECT_EQ(doc.iGetSecondPersLMDirectectlyModfied(), 1);
  EXPECT_GT(doc.GetFunds()->GetRecordCount(), 0);
}

TEST_F(Life, StoreAndLoadRoundTripParticipantsRatingsChildrenAndCoverages) {
  long id = -1;
  {
    // The inner block ends this document's life before the second one loads, so what is read back
    // comes from the store.
    GULDocument doc(nullptr, Session());
    ASSERT_TRUE(doc.CreateProposalRec());
    GULRec* rec = doc.GetUL();
    DRecSet* p = rec->GetIndivs();
    // Emptied first, so that the two participants added next are the only ones.
    p->Zap();
    AddPerson(p, 1, 0, 1, 2440000);
    AddPerson(p, 0, 1, 0, 2450000);
    // The first participant's ratings and children.
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    doc.AssignID(&ratings, 101);
    ratings.PokeInt(ulsym::RatedAgeAdjustment, 4);
    ratings.Flush();
    DMemRecSet children(LoadSymTable("ULMULTIPLECHILD"), nullptr);
    for (long birth : {2455000L, 2456000L}) {
      children.Append();
      children.PokeJulian(ulsym::BirthDate_6584, TJulian(birth));
      children.Flush();
    }
    // CopyTo writes into the row the set stands on, so the set must be on the first participant
    // before the ratings and children are copied.
    ASSERT_TRUE(p->GoTop());
    doc.CopyTo(&ratings, p, ulsym::Ratings);
    doc.CopyTo(&children, p, ulsym::Children);
    rec->GetCoverages()->Append();
    rec->GetCoverages()->PokeInt(ulsym::CoverageRated, 113);
    rec->GetCoverages()->Flush();
    ASSERT_TRUE(doc.Save());
    // Taken after Save, when the proposal is in the store under this id.
    id = rec->GetId();
  }
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.LoadProposalRec(id));
  GULRec* rec = doc.GetUL();
  DRecSet* p = rec->GetIndivs();
  ASSERT_EQ(p->GetRecordCount(), 2);
  ASSERT_TRUE(p->GoTop());
  EXPECT_EQ(static_cast<LONG>(p->PeekJulian(ulsym::BirthDate)), 2440000);
  EXPECT_EQ(p->PeekInt(ulsym::PrimaryOwner), 1);
  ASSERT_TRUE(p->Skip(1));
  EXPECT_EQ(p->PeekInt(ulsym::OtherInsured), 1);
  ASSERT_EQ(rec->GetCoverages()->GetRecordCount(), 1);
  ASSERT_TRUE(rec->GetCoverages()->GoTop());
  EXPECT_EQ(rec->GetCoverages()->PeekInt(ulsym::CoverageRated), 113);
  EXPECT_EQ(rec->GetCIChildren()->GetRecordCount(), 0);  // rebuilt only on request
  // The 4 comes out of the ratings block of the first participant, so this also shows that the
  // block survived the round trip.
  EXPECT_EQ(doc.GetRatedAgeAdjBaseInsured(), 4);
  // Gathers the children kept in the participants' own blocks into one set for the proposal, here
  // the two rows copied to the first participant.
  doc.SetupCIChildren();
  EXPECT_EQ(rec->GetCIChildren()->GetRecordCount(), 2);
  EXPECT_EQ(doc.PeekDataManager(ulsym::CIChildren), rec->GetCIChildren());
  ASSERT_TRUE(rec->GetCIChildren()->GoTop());
  ASSERT_TRUE(p->GoTop());
  // Each gathered child carries the index of the participant it came from, so the index of the
  // first row is what every child must name.
  const long first = p->GetIndex();
  // The body runs before the first Skip, which is right because GoTop has just shown that there is
  // a row.
  do {
    EXPECT_EQ(rec->GetCIChildren()->PeekLong(ulsym::ParticipantHoldingTheChild), first);
  } while (rec->GetCIChildren()->Skip(1));
  EXPECT_EQ(doc.PeekDataManager(ulsym::Participants_1199), p);
}

TEST_F(Life, AnEmptyParticipantSetRoundTrips) {
  long id = -1;
  {
    GULDocument doc(nullptr, Session());
    ASSERT_TRUE(doc.CreateProposalRec());
    // A new proposal has no participant rows yet; the default names stand in fields of the
    // proposal itself.
    ASSERT_EQ(doc.GetUL()->GetIndivs()->GetRecordCount(), 0);
    ASSERT_TRUE(doc.Save());
    id = doc.GetUL()->GetId();
  }
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.LoadProposalRec(id));
  // A block with no participants is a valid one and must not be taken for a block that fails to
  // read.
  EXPECT_EQ(doc.GetUL()->GetIndivs()->GetRecordCount(), 0);
  EXPECT_EQ(doc.PeekString(ulsym::FirstPersonsFirstName), "Valued");
}

TEST_F(Life, AParticipantBlockThatDoesNotReadWholeRefusesTheLoad) {
  long id = -1;
  {
    GULDocument doc(nullptr, Session());
    ASSERT_TRUE(doc.CreateProposalRec());
    AddPerson(doc.GetUL()->GetIndivs(), 1, 0, 1, 2440000);
    ASSERT_TRUE(doc.Save());
    id = doc.GetUL()->GetId();
    // A block that claims three participants but holds one.
    DBlobClipBuffer bad(1, 1);
    DRecSet* p = doc.GetUL()->GetIndivs();
    // The count goes in ahead of the rows, so a reader is promised three participants and runs out
    // of data after one.
    bad.Put(3L);
    p->GoTop();
    p->PutInClipBuffer(bad);
    // The block is poked straight into the line record and stored with WriteProposal, because Save
    // would pack it afresh from the participant set and undo the damage.
    ASSERT_TRUE(doc.GetUL()->GetLineRec()->Poke(ulsym::Participants, bad));
    ASSERT_NE(Session()->WriteProposal(doc.GetUL(), Session()->GetProposals(), ulsym::LineRecord), 0);
  }
  GULDocument doc(nullptr, Session());
  // One bad block refuses the whole proposal: the load gives false, no record is left behind, and
  // the log says so.
  EXPECT_FALSE(doc.LoadProposalRec(id));
  EXPECT_EQ(doc.GetUL(), nullptr);
  EXPECT_NE(Log().find("refused"), std::string::npos);
}

TEST_F(Life, SaveFillsTheHeaderFields) {
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  doc.PokeString(ulsym::FirstPersonsFirstName, "");
  doc.PokeString(ulsym::FirstPersonsLastName, "Tremblay");
  ASSERT_TRUE(doc.Save());
  // The client name is first name, blank, last name, and the blank stays when the first name is
  // empty.
  EXPECT_EQ(doc.PeekString(ulsym::ClientName), " Tremblay");
  EXPECT_EQ(doc.PeekString(ulsym::ClientsLastName), "Tremblay");
  EXPECT_EQ(doc.PeekString(ulsym::ProducersLastName), "Gagnon");
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(ulsym::LastSavedOn)), GetSystemJulian());
}

// The first line holds the three wizard answers, the second the express fields expected from them.
struct WizardCase {
  int premium, paying, income;
  int option, goal, solve, incomeOption, payTo;
};

TEST_F(Life, WizardAnswersBecomeExpressFields) {
  // Answers 2, 3, 1 read as premium option 1, goal 1, no solving for the premium, income option 0
  // and paying option 2. With 3, 4, 4 both the premium option and the goal become 4, and the
  // premium is solved for.
  const WizardCase cases[] = {
      {3, 4, 4, 4, 4, 1, 3, 1},  // the later answer's goal wins
      {1, 2, 0, 0, 1, 0, 0, 1},  {2, 3, 1, 1, 1, 0, 0, 2}, {4, 9, 3, 4, 5, 0, 3, 1},
      {5, 5, 9, 4, 4, 1, 0, 1},
  };
  for (const WizardCase& c : cases) {
    GULDocument doc(nullptr, Session());
    ASSERT_TRUE(doc.CreateProposalRec());
    // The goal and the income option get a known start, so that the result does not hang on the
    // defaults of a new proposal.
    doc.PokeInt(ulsym::FirstGoal, 1);
    doc.PokeInt(ulsym::IncomeOption, ultc::ULINCOMEOPTIONS::SpecifiedAmount);
    doc.PokeInt(ulsym::WizardPremiumAnswer, c.premium);
    doc.PokeInt(ulsym::WizardPayingAnswer, c.paying);
    doc.PokeInt(ulsym::WizardIncomeAnswer, c.income);
    EXPECT_TRUE(doc.WizardToExpress());
    EXPECT_EQ(doc.PeekInt(ulsym::PremiumOption), c.option) << c.premium;
    EXPECT_EQ(doc.PeekInt(ulsym::FirstGoal), c.goal) << c.premium;
    EXPECT_EQ(doc.PeekInt(ulsym::SolveForThePremium), c.solve) << c.premium;
    EXPECT_EQ(doc.PeekInt(ulsym::IncomeOption), c.incomeOption) << c.premium;
    EXPECT_EQ(doc.PeekInt(ulsym::PayingOption), c.payTo) << c.premium;
    // The conversion also leaves at least one participant in the set.
    EXPECT_GE(doc.GetUL()->GetIndivs()->GetRecordCount(), 1);
  }
}

// product and age1 go into the form; participants is the number of rows expected, and owner the
// primary-owner flag of the first.
struct ExpressCase {
  int product, age1;
  long participants;
  int owner;
};

TEST_F(Life, ExpressFormBuildsTheParticipants) {
  // Product 21 makes one participant, 22 and 23 make two. The last two rows test the age limit: at
  // 17 the insured is not the owner, at 18 he is.
  const ExpressCase cases[] = {{21, 40, 1, 1}, {22, 40, 2, 1}, {23, 40, 2, 1}, {21, 17, 1, 0}, {21, 18, 1, 1}};
  for (const ExpressCase& c : cases) {
    GULDocument doc(nullptr, Session());
    ASSERT_TRUE(doc.CreateProposalRec());
    const LONG effective = static_cast<LONG>(doc.PeekJulian(ulsym::EffectiveDate));
    doc.PokeInt(ulsym::ProductCode, c.product);
    doc.PokeInt(ulsym::AgeEntry, 1);
    // The birth date is worked out from the proposal's own effective date, so the age is exact on
    // the 17 and 18 limit.
    doc.PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(BirthAt(c.age1, effective)));
    doc.PokeString(ulsym::FirstPersonsFirstName, "Anne");
    doc.PokeString(ulsym::FirstPersonsLastName, "Roy");
    // Emptied so that ExpressToAdvanced fills in the title, from the first person's first and last
    // name.
    doc.PokeString(ulsym::ProposalTitle, "");
    EXPECT_TRUE(doc.ExpressToAdvanced());
    DRecSet* p = doc.GetUL()->GetIndivs();
    ASSERT_EQ(p->GetRecordCount(), c.participants) << c.product;
    ASSERT_TRUE(p->GoTop());
    EXPECT_EQ(p->PeekInt(ulsym::PrimaryOwner), c.owner) << c.age1;
    EXPECT_EQ(p->PeekInt(ulsym::BaseInsured), 1);
    EXPECT_EQ(p->PeekString(ulsym::LastName), "Roy");
    EXPECT_EQ(p->PeekDouble(ulsym::Indi4182), 100000.0);  // the participant defaults
    EXPECT_EQ(doc.PeekString(ulsym::ProposalTitle), "Anne Roy");
    if (c.participants == 2) {
      ASSERT_TRUE(p->Skip(1));
      // With two lives only the first participant is the primary owner.
      EXPECT_EQ(p->PeekInt(ulsym::PrimaryOwner), 0);
      EXPECT_EQ(p->PeekInt(ulsym::SwitchDurationShown), 2);
    }
  }
}

}  // namespace

namespace {

// The image of every row of a set, field by field as the set writes it.
std::string RowsImage(DRecSet& rows) {
  DBinaryClipBuffer image(1, 1);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in a
  // function that returns a string.
  EXPECT_TRUE(rows.PutAllInClipBuffer(image));
  const auto* bytes = static_cast<const char*>(image.SeeData());
  // The string is built with a byte count, since the image may hold zero bytes that would
  // otherwise end it early. A buffer without data gives an empty string.
  return bytes ? std::string(bytes, image.GetBytesUsed()) : std::string();
}

// Rows of a year-by-year grid, each field of the row set to a value of its own.
void FillRows(DRecSet& rows, int count, int salt) {
  // salt shifts the values so that two grids never hold the same rows, and a block stored under
  // another grid's key shows up as a difference. With salt 2 the first row has year 2, amount
  // 1002, premium type 2, type 0 and first-kind amount 2.
  rows.Zap();
  for (int i = 0; i < count; ++i) {
    rows.Append();
    rows.PokeInt(ulsym::Year, i + 2);
    rows.PokeDouble(ulsym::Amount, 1000.0 * (i + 1) + salt);
    rows.PokeInt(ulsym::PremiumType, (i + salt) % 3);
    rows.PokeInt(ulsym::Type, (i + salt) % 2);
    rows.PokeInt(ulsym::RowLabel, i + 1);
    // Runs from -0.01 to 0.065 and starts over every seven rows, so negative returns are stored as
    // well.
    rows.PokeDouble(ulsym::RowReturn, 0.0125 * (i % 7) - 0.01);
    rows.PokeInt(ulsym::AmountKind, i % 2 + 1);
    rows.PokeDouble(ulsym::FirstKindAmount, 250.0 * i + salt);
    rows.PokeDouble(ulsym::SecondKindAmount, 0.05 + 0.001 * i);
    rows.Flush();
  }
}

}  // namespace

// Every grid the screens edit is kept with the proposal: saved, closed and opened again, each row reads back as
// it was written.
TEST_F(Life, EveryEditedGridIsSavedWithTheProposalAndReadBack) {
  struct Case {
    const char* name;
    int grid, rows;
  };
  // The row counts all differ, so grids that changed places would already fail on their count.
  const Case cases[] = {{"custom rates", ulsym::CustomRateRows, 40},    {"sum insured", ulsym::SumInsuredAdjustments_4482, 59},
                        {"loans", ulsym::VariableLoanRows, 105},                 {"premiums", ulsym::SelectedPremiums, 20},
                        {"deposits", ulsym::AdditionalDeposits_4479, 12},         {"incomes", ulsym::AnnualIncomes, 7}};
  long id = -1;
  std::vector<std::string> written;
  std::string multi;
  {
    GULDocument doc(nullptr, Session());
    ASSERT_TRUE(doc.CreateProposalRec());
    AddPerson(doc.GetUL()->GetIndivs(), 1, 0, 1, 2440000);
    int salt = 0;
    for (const Case& c : cases) {
      // Each grid is the set its screen edits: the one the document publishes under the grid's symbol.
      auto* rows = dynamic_cast<DRecSet*>(doc.PeekDataManager(c.grid));
      ASSERT_NE(rows, nullptr) << c.name;
      // The set reached by symbol and the one from GetGrid must be the same object; otherwise a
      // screen would edit rows that Save does not see.
      ASSERT_EQ(rows, doc.GetGrid(c.grid)) << c.name;
      FillRows(*rows, c.rows, ++salt);
      // Taken before Save, in the order of cases, so that written[k] belongs to cases[k] when the
      // rows are compared after loading.
      written.push_back(RowsImage(*rows));
    }
    // The multiple-coverage adjustments are kept in the insured's participant record.
    DMemRecSet adjustments(LoadSymTable("ULLIST"), nullptr);
    FillRows(adjustments, 30, 9);
    multi = RowsImage(adjustments);
    DRecSet* p = doc.GetUL()->GetIndivs();
    // CopyTo fills the row the set stands on, here the only participant.
    ASSERT_TRUE(p->GoTop());
    doc.CopyTo(&adjustments, p, ulsym::SumInsuredAdjustments_5201);
    ASSERT_TRUE(doc.Save());
    id = doc.GetUL()->GetId();
  }
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.LoadProposalRec(id));
  for (size_t k = 0; k < std::size(cases); ++k) {
    DMemRecSet* rows = doc.GetGrid(cases[k].grid);
    EXPECT_EQ(rows->GetRecordCount(), cases[k].rows) << cases[k].name;
    // Equal images mean that every field of every row came back bit for bit, with no rounding
    // allowed.
    EXPECT_EQ(RowsImage(*rows), written[k]) << cases[k].name;
    EXPECT_EQ(doc.PeekDataManager(cases[k].grid), rows) << cases[k].name;
  }
  DRecSet* p = doc.GetUL()->GetIndivs();
  ASSERT_TRUE(p->GoTop());
  DBlobClipBuffer block(1, 1);
  ASSERT_TRUE(p->Request(ulsym::SumInsuredAdjustments_5201, block));
  // Back to the start of the block before the rows are read from it.
  block.Reset();
  DMemRecSet adjustments(LoadSymTable("ULLIST"), nullptr);
  ASSERT_TRUE(adjustments.GetAllFromClipBuffer(block));
  EXPECT_EQ(adjustments.GetRecordCount(), 30);
  EXPECT_EQ(RowsImage(adjustments), multi);
  // A new proposal in the same document starts with empty grids.
  ASSERT_TRUE(doc.CreateProposalRec());
  for (const Case& c : cases) EXPECT_EQ(doc.GetGrid(c.grid)->GetRecordCount(), 0) << c.name;
}

// A proposal stored before the custom-rate, sum-insured and loan rows were kept has no block for them: it opens
// with those grids empty and every other grid as stored.
TEST_F(Life, AProposalWithoutTheNewerGridBlocksOpensWithThoseGridsEmpty) {
  long id = -1;
  {
    GULDocument doc(nullptr, Session());
    ASSERT_TRUE(doc.CreateProposalRec());
    FillRows(*doc.GetGrid(ulsym::SelectedPremiums), 5, 1);
    FillRows(*doc.GetGrid(ulsym::CustomRateRows), 5, 2);
    ASSERT_TRUE(doc.Save());
    id = doc.GetUL()->GetId();
    // As an older build wrote it: no block under the custom-rate key.
    DBlobClipBuffer none(1, 1);
    // An empty block takes the place of the one Save has just written with five rows.
    ASSERT_TRUE(doc.GetUL()->GetLineRec()->Poke(ulsym::CustomRateRowsKept, none));
    // Stored directly and not through Save, which would pack the five rows still in the grid into
    // the block again.
    ASSERT_NE(Session()->WriteProposal(doc.GetUL(), Session()->GetProposals(), ulsym::LineRecord), 0);
  }
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.LoadProposalRec(id));
  EXPECT_EQ(doc.GetGrid(ulsym::SelectedPremiums)->GetRecordCount(), 5);
  // An empty grid block opens as an empty grid, whereas a participant block that breaks off
  // refuses the load.
  EXPECT_EQ(doc.GetGrid(ulsym::CustomRateRows)->GetRecordCount(), 0);
}

// A proposal stored before the custom-rate, sum-insured and loan blocks were added at the end of its line
// record reads every field it holds; the three grids open empty.
TEST_F(Life, ALineRecordWrittenBeforeTheGridBlocksReadsTheFieldsItHolds) {
  long id = -1;
  {
    GULDocument doc(nullptr, Session());
    ASSERT_TRUE(doc.CreateProposalRec());
    doc.PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
    doc.PokeDouble(ulsym::TotalAverage, 0.0425);
    FillRows(*doc.GetGrid(ulsym::SelectedPremiums), 4, 3);
    ASSERT_TRUE(doc.Save());
    id = doc.GetUL()->GetId();
  }
  // The stored line record without its last three blocks (each the image of an empty grid).
  DRecSet* list = Session()->GetProposals();
  // The proposal is found in two steps: the list row with this id holds the number of the record
  // in the family set, and that record holds the line record.
  ASSERT_TRUE(list->Goto(id));
  DRecSet* family = Session()->GetFamilySet(4);
  ASSERT_TRUE(family->Goto(list->PeekLong(allsym::RecordInTheFamilySet)));
  DBlobClipBuffer line(1, 1);
  ASSERT_TRUE(family->Request(ulsym::LineRecord, line));
  DMemRecSet emptyGrid(LoadSymTable("ULLIST"), nullptr);
  DBlobClipBuffer emptyRows(1, 1);
  // The length of a stored empty grid is measured and not written as a number: the rows go into a
  // blob, and the blob is then written as the line record writes its fields.
  ASSERT_TRUE(emptyGrid.PutAllInClipBuffer(emptyRows));
  DBinaryClipBuffer emptyBlock(1, 1);
  ASSERT_TRUE(emptyRows.PutInClipBuffer(emptyBlock));
  // This cut is right only while the three grids are empty, as they are here, and their blocks
  // stand last in the line record. A field added behind them, or a row in one of them, would make
  // it end in the wrong place.
  const unsigned cut = 3 * emptyBlock.GetBytesUsed();
  // Both numbers are unsigned, so without this check a cut longer than the line would wrap around
  // to a huge length.
  ASSERT_GT(line.GetBytesUsed(), cut);
  DBlobClipBuffer older(1, 1);
  ASSERT_TRUE(older.PutBytes(line.SeeData(), line.GetBytesUsed() - cut));
  ASSERT_TRUE(family->Poke(ulsym::LineRecord, older));
  ASSERT_TRUE(family->Flush());
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.LoadProposalRec(id)) << Log() << " cut " << cut << " of " << line.GetBytesUsed();
  EXPECT_EQ(doc.PeekInt(ulsym::ProductCode), 22);
  // An exact comparison: the double must come back unchanged, since it lies before the cut.
  EXPECT_EQ(doc.PeekDouble(ulsym::TotalAverage), 0.0425);
  EXPECT_EQ(doc.GetGrid(ulsym::SelectedPremiums)->GetRecordCount(), 4);
  EXPECT_EQ(doc.GetGrid(ulsym::CustomRateRows)->GetRecordCount(), 0);
  EXPECT_EQ(doc.GetGrid(ulsym::VariableLoanRows)->GetRecordCount(), 0);
  // One that stops inside a field does not read.
  DBlobClipBuffer cutShort(1, 1);
  // Three bytes more are taken off, so the record ends within a field and not between two. Ending
  // between fields leaves the remaining ones empty; ending within one refuses the load.
  ASSERT_TRUE(cutShort.PutBytes(line.SeeData(), line.GetBytesUsed() - cut - 3));
  // Positioned again, because the load in between may have moved the set.
  ASSERT_TRUE(family->Goto(list->PeekLong(allsym::RecordInTheFamilySet)));
  ASSERT_TRUE(family->Poke(ulsym::LineRecord, cutShort));
  ASSERT_TRUE(family->Flush());
  GULDocument refused(nullptr, Session());
  EXPECT_FALSE(refused.LoadProposalRec(id));
}

// The transit account's rates are rates in the proposal and in the producer's preferences: fractions shown as
// percentages. A value stored while they were typed as amounts reads the same (both keep the same double).
TEST_F(Life, TransitRatesAreRatesInTheProposalAndThePreferences) {
  for (const auto& [table, id] : {std::pair<const char*, int>{"ULPERSON", ulsym::TransitAccountInitialRate}, {"ULPERSON", ulsym::TransitAccountSubsequentRate},
                                  {"SHAGENT", allsym::TransitAccountRateOfTheDay}, {"SHAGENT", allsym::HighestTransitAccountRate}}) {
    DSym* sym = LoadSymTable(table)->Lookup(id);
    ASSERT_NE(sym, nullptr) << id;
    EXPECT_EQ(sym->GetCode(), 20) << table << " " << id;  // PERCENT
  }
  // An amount is written and a rate is read from the same bytes; the exact comparison shows that
  // both types store the double alike, so no stored value needs converting.
  DCurrency before(0.0425);
  DPercent now(0.0);
  DBinaryClipBuffer image(1, 1);
  ASSERT_TRUE(before.PutInClipBuffer(image));
  image.Reset();
  ASSERT_TRUE(now.GetFromClipBuffer(image));
  EXPECT_EQ(static_cast<double>(now), 0.0425);
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  doc.PokeDouble(ulsym::TransitAccountSubsequentRate, 0.0425);
  char text[32] = {};
  ASSERT_TRUE(doc.GetUL()->GetLineRec()->Lookup(ulsym::TransitAccountSubsequentRate));
  DPercent shown(doc.PeekDouble(ulsym::TransitAccountSubsequentRate));
  ASSERT_TRUE(shown.Get(text, sizeof text));
  // 0.0425 must be formatted with a percent sign, as a rate and not as an amount of money.
  EXPECT_NE(std::string(text).find('%'), std::string::npos) << text;
}

// The partner-mode flags read through the document (and so through every screen and check over it) what the
// control document holds.
TEST_F(Life, ThePartnerModeFlagsReadWhatTheControlDocumentHolds) {
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  // The control document belongs to the session and not to the proposal, so the flags are shared
  // by whatever uses that session.
  DDataManager* control = Session()->GetSessionInfo()->m_pControlDocument;
  ASSERT_NE(control, nullptr);
  for (int flag : {allsym::PartnerModeQuorvex, allsym::PartnerModeQGH}) {
    // The 2 shows that the number itself is passed on, not just yes or no.
    for (int value : {1, 0, 2}) {
      ASSERT_TRUE(control->PokeInt(flag, value));
      EXPECT_EQ(doc.PeekInt(flag), value) << flag;
    }
    // Written through the document, the control document holds it.
    ASSERT_TRUE(doc.PokeInt(flag, 1));
    EXPECT_EQ(control->PeekInt(flag), 1) << flag;
    // The control document lives longer than this pass, so the flag is switched off again before
    // the next one is tried.
    control->PokeInt(flag, 0);
  }
}
