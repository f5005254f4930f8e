/*
 * Runs a GRuleSet over small in-memory tables and checks the results it keeps after a full
 * evaluation, a field or table change, an aborted edit and a page validation. The fixtures load
 * the symbol tables, then build the document, then the rule set, because each step needs the one
 * before. Rule functions read fields by number and answer a status; the set files it by rule and
 * record and writes 0, 1 or 2 into the record's status field. The later tests do the same for rows
 * held in a blob of an owner record.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "DDocument.h"
#include "DMemRecSet.h"
#include "SessionFixture.h"
#include "owl/window.h"
#include "sharedforms/GRuleSet.h"

namespace {

struct Offscreen {
  // The constructor of a file-scope object runs before the tests do, so the platform is chosen
  // before a window is built. The last argument 0 keeps a value that the environment already has.
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

// A proposal with two watched tables, as the annuity line has them: lives (table 1, status field 590) and
// premiums (table 2, status field 690, single while "multiple premiums" 11 is not 1).
const char kTables[] =
    "#define TSTDOC\nOWNER 10 STRING\nMULTIPLE 11 INTEGER\n#end\n"
    "#define TSTLIVE\nLNAME 501 STRING\nLAGE 502 INTEGER\nLSTATUS 590 INTEGER\n#end\n"
    "#define TSTPREM\nPAMOUNT 601 DOUBLE\nPSTATUS 690 INTEGER\n#end\n";

class TestDocument : public DDocument {
 public:
  // LoadSymTable finds these tables by name, so the control file must be loaded before a document
  // is constructed. Each kind of table appears twice: a working record tied to the document, and a
  // record set holding the list.
  TestDocument()
      : DDocument(nullptr, nullptr, nullptr),
        values(LoadSymTable("TSTDOC"), this, 0),
        life(LoadSymTable("TSTLIVE"), this, 0),
        premium(LoadSymTable("TSTPREM"), this, 0),
        lives(LoadSymTable("TSTLIVE"), nullptr),
        premiums(LoadSymTable("TSTPREM"), nullptr) {}
  DRec values, life, premium;
  DMemRecSet lives, premiums;
};

class TestFcts : public GRuleFcts {
 public:
  using GRuleFcts::GRuleFcts;
  // The field to test comes from the rule's parameter group, here 502, so the function names no
  // field itself. Ages 50 and 80 answer RuleOk, 85 and 90 RuleWarning, 95 RuleError, and 0, an age
  // not filled in, RuleNotApplicable. The message is set before the returns, so a warning and an
  // error carry the same text.
  EnRuleStatus AgeRange(std::string& message, GArray<unsigned long>* p) {
    const int age = PeekInt(static_cast<int>((*p)[0]));
    message = "Age must be at most 80.";
    if (age == 0) return RuleNotApplicable;
    return age > 90 ? RuleError : age > 80 ? RuleWarning : RuleOk;
  }
  EnRuleStatus PremiumPositive(std::string& message, GArray<unsigned long>*) {
    message = "The premium must be above zero.";
    return PeekDouble(601) > 0 ? RuleOk : RuleError;
  }
  EnRuleStatus OwnerRequired(std::string& message, GArray<unsigned long>*) {
    message = "Owner cannot be blank.";
    return PeekString(10).empty() ? RuleError : RuleOk;
  }
};

class TestRuleSet : public GRuleSet {
 public:
  // The three builders are virtual and are called here because a base constructor would not reach
  // the overrides of this class. Tables come first, as each rule is given m_Tables when it is
  // made. The parameter hides the member of the same name, so fcts gets a valid pointer although
  // it is initialised before the member doc.
  explicit TestRuleSet(TestDocument* doc) : GRuleSet(doc, nullptr), fcts(doc), doc(doc) {
    BuildTableContainer();
    BuildRuleContainer();
    BuildFieldContainer();
  }
  // Passes on the answer of AddRuleObject, which is false when the id is already bound.
  bool AddRule(int id, GRule<TestFcts>::Function f) {
    return AddRuleObject(new GRule<TestFcts>(id, &m_Tables, m_pValidator, f, &fcts));
  }

 protected:
  // Only field 11 decides whether the premiums are single or a list, so only its change asks for
  // the tables' state to be worked out again.
  bool ShouldSetTablesState(int field) override { return field == 11; }
  bool IsRuleInUse(const GRuleBase& rule) override { return rule.GetId() != unused; }
  // Answers 1 for a table of which only the working record counts, and 0 for one checked through
  // its list. With field 11 empty or 0, table 2 gives 1; with field 11 at 1 it gives 0. Table 1
  // gives 0 in both cases.
  int TableUsageTest(int table) override { return table == 2 && doc->values.PeekInt(11) != 1 ? 1 : 0; }
  void BuildTableContainer() override {
    // Each entry pairs a table number with its record set, working record and status field; the
    // two zeros say that the table is not nested in another. Table 2 is added before table 1, so a
    // table's number is not its place in the order of adding.
    m_Tables.Add(new GTableEntry(2, &doc->premiums, &doc->premium, "TSTPREM", 0, 0, 690));
    m_Tables.Add(new GTableEntry(1, &doc->lives, &doc->life, "TSTLIVE", 0, 0, 590));
  }
  void BuildRuleContainer() override {
    AddRule(100, &TestFcts::AgeRange);
    // This 502 is what AgeRange receives as its first parameter. The other two rules have their
    // field numbers fixed in their functions, so the numbers given to SetRuleFields must agree
    // with those.
    AddRuleParameterGroup(100, 502, 0);
    AddShownFields(100, 502, 0);
    AddRule(200, &TestFcts::PremiumPositive);
    SetRuleFields(200, 601, 0);
    AddShownFields(200, 601, 0);
    AddRule(300, &TestFcts::OwnerRequired);
    SetRuleFields(300, 10, 0);
    AddShownFields(300, 10, 0);
  }

 public:
  TestFcts fcts;
  // Not owned: the document has to outlive the rule set.
  TestDocument* doc;
  int unused = 0;  // a rule the set takes as not in use
};

class Rules : public DataFolder {
 protected:
  Rules() {
    // The order is fixed: the control file is written, then loaded, and only then can TestDocument
    // look its tables up.
    Write("RULES.CTL", kTables);
    LoadSymDataBase("RULES.CTL");
    doc = std::make_unique<TestDocument>();
    // One life for each outcome of AgeRange: ids[0] passes, ids[1] warns, ids[2] fails. The tests
    // rely on these positions.
    for (int age : {50, 85, 95}) {
      doc->lives.Append();
      doc->lives.PokeInt(502, age);
      doc->lives.Flush();
      ids.push_back(doc->lives.GetId());
    }
    rules = std::make_unique<TestRuleSet>(doc.get());
  }
  // Moves the cursor of lives to the record and leaves it there. The check is an EXPECT because a
  // fatal assertion cannot be used in a function that returns a value.
  int StatusOf(long id) {
    EXPECT_TRUE(doc->lives.Goto(id));
    return doc->lives.PeekInt(590);
  }
  // Members are destroyed in reverse order, so the rule set goes before the document it points to.
  std::unique_ptr<TestDocument> doc;
  std::unique_ptr<TestRuleSet> rules;
  std::vector<long> ids;
};

// Find answers a position, 0 for the first rule and 2 for the third, or 0x7FFFFFFF for an unknown
// id. The second rule offered as 100 is refused and the count stays 3. A rule's table follows from
// its field: 502 lies in TSTLIVE, table 1, while 10 belongs to no entry of the container and gives
// 0.
TEST_F(Rules, RulesAreFoundByIdAndBoundOnce) {
  EXPECT_EQ(rules->Find(100), 0);
  EXPECT_EQ(rules->Find(300), 2);
  EXPECT_EQ(rules->Find(999), 0x7FFFFFFF);
  EXPECT_FALSE(rules->AddRule(100, &TestFcts::OwnerRequired));
  EXPECT_EQ(rules->GetRuleCount(), 3);
  EXPECT_EQ(rules->GetRule(100)->m_iTable, 1);
  EXPECT_EQ(rules->GetRule(300)->m_iTable, 0);
}

TEST_F(Rules, TheSystemEvaluationMarksEveryRecordWithItsWorstResult) {
  // The owner and the working premium are filled in so that rules 200 and 300 pass; whatever is
  // reported afterwards comes from the ages alone.
  doc->values.PokeString(10, "Ann");
  doc->premium.PokeDouble(601, 100.0);
  rules->EvaluateSystem();
  EXPECT_EQ(StatusOf(ids[0]), 0);
  EXPECT_EQ(StatusOf(ids[1]), 1);
  EXPECT_EQ(StatusOf(ids[2]), 2);
  EXPECT_TRUE(rules->HasInvalidRules());
  EXPECT_EQ(rules->GetErrorText(), "Age must be at most 80.");
  EXPECT_TRUE(rules->GetResults().IsRulePresent(100, 0));
  EXPECT_TRUE(rules->GetResults().IsRulePresent(100, 0x7FFFFFFF));
  // Rule 200 was evaluated and passed: a rule that passes leaves no result behind.
  EXPECT_FALSE(rules->GetResults().IsRulePresent(200, 0x7FFFFFFF));
  // The working record was lent to each record and is back as it was.
  EXPECT_EQ(doc->life.PeekInt(502), 0);

  // The red record is deleted: its results go with it.
  ASSERT_TRUE(doc->lives.Goto(ids[2]));
  ASSERT_TRUE(doc->lives.Delete());
  // The rule set is told of the deletion separately, and gets the record's id because its results
  // are filed under it.
  rules->RecordDelete(1, static_cast<int>(ids[2]));
  EXPECT_FALSE(rules->HasInvalidRules());
  // The life of 85 still has its warning. A warning does not make HasInvalidRules true, and its
  // text is returned only because of the argument true.
  EXPECT_EQ(rules->GetErrorText(true), "Age must be at most 80.");
  rules->DelResults(1);
  EXPECT_EQ(rules->GetResults().GetWorst(), 0);
}

// Only the rule of field 10 is evaluated here. The life of 95 would fail rule 100, but table 1 is
// not evaluated, so HasInvalidRules is false once the owner is filled in.
TEST_F(Rules, AFieldChangeColoursTheFieldsThatShowTheRule) {
  rules->FieldChange(10);
  EXPECT_EQ(rules->GetResults().GetFieldStatus(10), 2);
  doc->values.PokeString(10, "Ann");
  rules->EvaluateForFields(10, 0);
  EXPECT_EQ(rules->GetResults().GetFieldStatus(10), 0);
  EXPECT_FALSE(rules->HasInvalidRules());
}

// Follows an edit from lock to abort. The list's results are pushed aside, the working record is
// judged on its own, and the pop puts the list's results back.
TEST_F(Rules, AnEditedRecordIsCheckedAloneAndItsResultsPoppedOnAbort) {
  rules->TableChange(1);
  EXPECT_EQ(rules->GetResults().GetRecordStatus(1, ids[2]), 2);
  // As a list page adds a record: lock the table, keep the results, check the working record.
  rules->LockOnTable(1);
  rules->PushResults();
  // An id of its own keeps the results of the edited record apart from those of the list; the
  // check after the pop looks for 77 to show that nothing of the edit stayed.
  doc->life.SetId(77);
  doc->life.PokeInt(502, 99);
  rules->FieldChange(502);
  EXPECT_EQ(rules->GetResults().GetFieldStatus(502), 2);
  // The status goes to two places, the results and the record's own field 590, and both must
  // follow when the age changes from 99 to 40.
  EXPECT_EQ(doc->life.PeekInt(590), 2);
  doc->life.PokeInt(502, 40);
  rules->FieldChange(502);
  EXPECT_EQ(rules->GetResults().GetFieldStatus(502), 0);
  EXPECT_EQ(doc->life.PeekInt(590), 0);
  // The record is made to fail again so that the abort has a result to drop.
  doc->life.PokeInt(502, 99);
  rules->FieldChange(502);
  // Abort: the edit's results are dropped, the list's results come back.
  rules->UnlockTable();
  rules->PopResults();
  EXPECT_EQ(rules->GetResults().GetRecordStatus(1, 77), 0);
  EXPECT_EQ(rules->GetResults().GetRecordStatus(1, ids[2]), 2);
  EXPECT_EQ(rules->GetLockedTable(), 0);
  rules->PopResults();  // nothing pushed: nothing changes
  EXPECT_EQ(rules->GetResults().GetRecordStatus(1, ids[2]), 2);
}

TEST_F(Rules, ASingleTableChecksItsWorkingRecordUntilTheStateChanges) {
  // Multiple premiums off: the premium rule checks the working premium only.
  rules->FieldChange(601);
  // In the single state the result is filed under the id of the working premium. Its amount was
  // never set and reads as 0, which PremiumPositive refuses.
  EXPECT_EQ(rules->GetResults().GetRecordStatus(2, doc->premium.GetId()), 2);
  EXPECT_EQ(doc->premium.PeekInt(690), 2);
  // On: the premiums' list is checked record by record.
  doc->premiums.Append();
  doc->premiums.PokeDouble(601, 10.0);
  doc->premiums.Flush();
  const long good = doc->premiums.GetId();
  doc->premiums.Append();
  doc->premiums.PokeDouble(601, 0.0);
  doc->premiums.Flush();
  const long bad = doc->premiums.GetId();
  // Field 11 at 1 turns TableUsageTest for table 2 from 1 to 0. The field change lets the set take
  // up the new state, and the table change then evaluates the list: 10.0 passes and 0.0 fails.
  doc->values.PokeInt(11, 1);
  rules->FieldChange(11);
  rules->TableChange(2);
  EXPECT_EQ(rules->GetResults().GetRecordStatus(2, good), 0);
  EXPECT_EQ(rules->GetResults().GetRecordStatus(2, bad), 2);
  ASSERT_TRUE(doc->premiums.Goto(bad));
  EXPECT_EQ(doc->premiums.PeekInt(690), 2);
}

TEST_F(Rules, ARuleNotInUseAnswersNothingAndLosesItsResults) {
  // With nothing filled in, rules 200 and 300 both fail, so there is one result to lose and one
  // that must stay.
  rules->EvaluateSystem();
  ASSERT_TRUE(rules->GetResults().IsRulePresent(300, 0x7FFFFFFF));
  rules->unused = 300;
  // Changing the flag alone removes nothing; the result goes when a change of the rule's field has
  // it evaluated again.
  rules->FieldChange(10);
  EXPECT_FALSE(rules->GetResults().IsRulePresent(300, 0x7FFFFFFF));
  EXPECT_TRUE(rules->GetResults().IsRulePresent(200, 0x7FFFFFFF));
  rules->unused = 0;
  rules->FieldChange(10);
  EXPECT_TRUE(rules->GetResults().IsRulePresent(300, 0x7FFFFFFF));
}

TEST_F(Rules, ValidateScreenEndsInTheNormalMode) {
  rules->ValidateScreen();
  EXPECT_EQ(rules->GetEvaluationMode(), 1);
}

TEST_F(Rules, ValidateScreenEvaluatesThePageThenRefreshesIt) {
  TWindow page(nullptr, "page");
  TWindow premium(&page), owner(&page);
  // A control stands for the field whose number is its Attr.Id, which is how validating the page
  // reaches rules 200 and 300.
  premium.Attr.Id = 601;
  owner.Attr.Id = 10;
  rules->SetPage(&page);
  std::vector<int> modes;
  std::vector<bool> failing;
  // The callback notes the mode and the presence of rule 200 at the moment of the refresh, which
  // the state after ValidateScreen could not show. One entry in each vector also proves that the
  // page is refreshed once.
  rules->SetPageRefresh([&](TWindow& refreshed) {
    EXPECT_EQ(&refreshed, &page);
    modes.push_back(rules->GetEvaluationMode());
    failing.push_back(rules->GetResults().IsRulePresent(200, 0x7FFFFFFF));
  });
  rules->ValidateScreen();
  // The premium's control re-evaluated its rule before the page was refreshed, in the normal mode.
  EXPECT_EQ(modes, std::vector<int>{1});
  EXPECT_EQ(failing, std::vector<bool>{true});
  EXPECT_TRUE(rules->GetResults().IsRulePresent(300, 0x7FFFFFFF));
  // Without a page the callback is not called, so the count stays at 1.
  rules->SetPage(nullptr);
  rules->ValidateScreen();
  EXPECT_EQ(modes.size(), 1u);
}

// A table stored in a blob of each record of another (the annuity line's lump sums of each life of a
// structured settlement): the rows of every owner record are checked and keep their status in the blob.
const char kNestedTables[] =
    "#define TSTNLIVE\nNNAME 801 STRING\nNSUMS 802 BLOB\nNSTATUS 890 INTEGER\n#end\n"
    "#define TSTNLUMP\nNAMOUNT 901 DOUBLE\nNLSTATUS 990 INTEGER\n#end\n";

class NestedDocument : public DDocument {
 public:
  NestedDocument()
      : DDocument(nullptr, nullptr, nullptr),
        life(LoadSymTable("TSTNLIVE"), this, 0),
        lump(LoadSymTable("TSTNLUMP"), this, 0),
        lives(LoadSymTable("TSTNLIVE"), nullptr),
        lumps(LoadSymTable("TSTNLUMP"), nullptr) {}
  DRec life, lump;
  // The set lumps holds the rows a page would be showing; the rows of each life are in that life's
  // blob field 802.
  DMemRecSet lives, lumps;
};

class NestedFcts : public GRuleFcts {
 public:
  using GRuleFcts::GRuleFcts;
  EnRuleStatus AmountPositive(std::string& message, GArray<unsigned long>*) {
    message = "Lump Sum Amount must be greater than $0.00.";
    // Field 801 belongs to the owner and not to the row, so the names collected here tell which
    // life was in the working record at each evaluation.
    seenNames.push_back(PeekString(801));
    return PeekDouble(901) > 0.0 ? RuleOk : RuleError;
  }
  std::vector<std::string> seenNames;
};

class NestedRuleSet : public GRuleSet {
 public:
  explicit NestedRuleSet(NestedDocument* doc) : GRuleSet(doc, nullptr), fcts(doc), doc(doc) {
    BuildTableContainer();
    BuildRuleContainer();
    BuildFieldContainer();
  }

 protected:
  int TableUsageTest(int) override { return 0; }
  void BuildTableContainer() override {
    m_Tables.Add(new GTableEntry(1, &doc->lives, &doc->life, "TSTNLIVE", 0, 0, 890));
    // The 1 and the 802 nest table 3 in table 1: its rows are read from blob field 802 of each
    // life.
    m_Tables.Add(new GTableEntry(3, &doc->lumps, &doc->lump, "TSTNLUMP", 1, 802, 990));
  }
  void BuildRuleContainer() override {
    AddRuleObject(new GRule<NestedFcts>(400, &m_Tables, m_pValidator, &NestedFcts::AmountPositive, &fcts));
    RegisterLists(400, {901}, {}, {}, {901});
  }

 public:
  NestedFcts fcts;
  NestedDocument* doc;
};

class NestedRules : public DataFolder {
 protected:
  NestedRules() {
    Write("NESTED.CTL", kNestedTables);
    LoadSymDataBase("NESTED.CTL");
    doc = std::make_unique<NestedDocument>();
    // Two lives: Ann with lump sums of 10 and 0, Bob with one of 5.
    const std::vector<std::pair<const char*, std::vector<double>>> lives = {{"Ann", {10.0, 0.0}}, {"Bob", {5.0}}};
    for (const auto& [name, amounts] : lives) {
      // A new set for each life, so that Bob's blob does not take over Ann's rows.
      DMemRecSet rows(LoadSymTable("TSTNLUMP"), nullptr);
      for (double a : amounts) {
        rows.Append();
        rows.PokeDouble(901, a);
        rows.Flush();
      }
      doc->lives.Append();
      doc->lives.PokeString(801, name);
      DBlobClipBuffer blob(1, 1);
      rows.PutAllInClipBuffer(blob);
      doc->lives.Poke(802, blob);
      doc->lives.Flush();
    }
    rules = std::make_unique<NestedRuleSet>(doc.get());
  }
  // The status fields of a life's rows as its blob holds them.
  std::vector<int> Statuses(int life) {
    EXPECT_TRUE(doc->lives.GoTop());
    for (int k = 0; k < life; ++k) doc->lives.Skip(1);
    DBlobClipBuffer blob(1, 1);
    doc->lives.Request(802, blob);
    blob.Reset();
    DMemRecSet rows(LoadSymTable("TSTNLUMP"), nullptr);
    std::vector<int> out;
    if (!rows.GetAllFromClipBuffer(blob)) return out;
    for (bool more = rows.GoTop(); more && rows.Valid(); more = rows.Skip(1)) out.push_back(rows.PeekInt(990));
    return out;
  }
  std::unique_ptr<NestedDocument> doc;
  std::unique_ptr<NestedRuleSet> rules;
};

TEST_F(NestedRules, EveryOwnersRowsAreCheckedWithTheOwnerLent) {
  // The row of 77.0 and the name "working" are markers: if the page's own row were judged, or a
  // life not lent, seenNames would differ from Ann, Ann, Bob.
  doc->lumps.Append();
  doc->lumps.PokeDouble(901, 77.0);
  doc->lumps.Flush();
  doc->life.PokeString(801, "working");
  rules->EvaluateSystem();
  // Read back from the blobs, which shows that the statuses were stored there: 10 gives 0, 0 gives
  // 2, and Bob's 5 gives 0.
  EXPECT_EQ(Statuses(0), (std::vector<int>{0, 2}));
  EXPECT_EQ(Statuses(1), (std::vector<int>{0}));
  // Each row was judged with its own life in the life's working record.
  EXPECT_EQ(rules->fcts.seenNames, (std::vector<std::string>{"Ann", "Ann", "Bob"}));
  EXPECT_TRUE(rules->HasInvalidRules());
  // The page's rows and working records are as they were.
  EXPECT_EQ(doc->lumps.GetRecordCount(), 1);
  EXPECT_EQ(doc->life.PeekString(801), "working");
}

}  // namespace
