/*
 * Checks how symbol tables, type code sets and command sets are read from definition text, looked
 * up and released. A parser feeds Extend or AddOne for single tables, while the Load functions
 * read whole files and keep the results in a factory shared by the process. Definition files are
 * opened by plain name from a test folder, and the basic types must be there before a type word
 * can be resolved. Tests that depend on an empty database clear it first, because the shared
 * factory outlives a test. Usage counts decide which tables survive such a clearing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BasicTypes.h"
#include "DSymTable.h"
#include "DefinitionFixtures.h"
#include "Log.h"
#include "ReportKeywords.h"
#include "win32/testsupport.h"

namespace {

// What a symbol should be after reading; its expected position is its index in the list. A
// description the text does not give is expected as "", not null.
struct Expected {
  const char* name;
  int id;
  int type;
  const char* english;
  const char* french;
};

// Reads the text as a table body into t; the result of Extend.
int Read(DSymTable& t, const std::string& text) {
  DParser p(text.c_str(), static_cast<unsigned>(text.size()));
  return t.Extend(p);
}

void ExpectSymbols(const DSymTable& t, const std::vector<Expected>& expected, const std::string& what) {
  // A failed ASSERT leaves just this helper and the calling test goes on. The count is checked
  // first so that the loop pairs the right symbols.
  ASSERT_EQ(t.GetCount(), static_cast<int>(expected.size())) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    DSym* s = t.GetAt(static_cast<int>(i));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetHash(), Hash(expected[i].name)) << what;  // names compare without regard to case
    EXPECT_EQ(s->GetId(), expected[i].id) << what;
    EXPECT_EQ(s->GetCode(), expected[i].type) << what;
    EXPECT_EQ(s->GetPosition(), static_cast<int>(i)) << what;
    EXPECT_STREQ(s->GetDescription(0), expected[i].english) << what;
    EXPECT_STREQ(s->GetDescription(4), expected[i].french) << what;
  }
}

}  // namespace

TEST(DSymTable, TheInstalledBasicTypesAreTheListOfTheHeader) {
  const char* sample = std::getenv("PLENORA_SAMPLE");
  ASSERT_NE(sample, nullptr);
  // The installed type file is looked for in the current folder, so the folder has to be set
  // before the factory loads anything.
  pln::test::ScopedCurrentFolder here(std::string(sample) + "/run");
  ASSERT_TRUE(here.Ok());
  // A factory of its own reads the installed file: the process's factory keeps the first one any test gave it.
  DSymTableFactory factory;
  DSymTable* basic = factory.LoadBasicTypes();
  ASSERT_NE(basic, nullptr);
  ASSERT_EQ(basic->GetCount(), static_cast<int>(std::size(kBasicTypes)));
  for (size_t i = 0; i < std::size(kBasicTypes); ++i) {
    DSym* s = basic->GetAt(static_cast<int>(i));
    EXPECT_EQ(s->GetHash(), Hash(kBasicTypes[i].name));
    EXPECT_EQ(s->GetId(), kBasicTypes[i].code);
    EXPECT_STREQ(s->GetDescription(1), kBasicTypes[i].english);
    EXPECT_STREQ(s->GetDescription(4), kBasicTypes[i].french);
  }
  EXPECT_EQ(basic->Lookup("query")->GetId(), kTcQuery);  // the type word of nested record sets
  EXPECT_EQ(kTcStatic, kDefaultTypeCode);
}

// An entry without a type word gets code 116, and its descriptions may stand on the next line.
// Result 0 means that reading stopped at a bad entry, but the symbols before it stay: with M, N, O
// the unknown type of N ends the reading, M is kept and O is never seen. An unclosed description
// also gives 0, yet its symbol Q stays with an empty text.
TEST(DSymTable, EntriesAreReadByTheDefinitionRules) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  struct Case {
    const char* text;
    int result;
    std::vector<Expected> symbols;
  } cases[] = {
      {"#define A 5 // INTEGER \"Eng\" 'Fr' \"Third\" \"more\"\r\n", 1, {{"A", 5, 16, "Eng", "Fr"}}},
      {"B -6 double \"b\"", 1, {{"B", -6, 18, "b", ""}}},  // without #define; type words ignore case
      {"#define C 7\n#define D 8 STRING", 1, {{"C", 7, 116, "", ""}, {"D", 8, 15, "", ""}}},
      {"#define E 9 \"e\"\n#define F 10", 1, {{"E", 9, 116, "e", ""}, {"F", 10, 116, "", ""}}},
      {"// heading\n   / indented comment\n#define G 1 DATE", 1, {{"G", 1, 17, "", ""}}},
      {"#define H 1 INTEGER\n  \"on the next line\"", 1, {{"H", 1, 16, "on the next line", ""}}},
      {"#define I 4 'x\ny'\n#END rest\n#define J 5", 1, {{"I", 4, 116, "x\ny", ""}}},
      {"#define K 1 NOSUCHTYPE \"k\"\n#define L 2", 0, {}},
      {"#define M 1 PERCENT\n#define N 2 NOSUCH\n#define O 3", 0, {{"M", 1, 20, "", ""}}},
      {"#define P", 0, {}},
      {"#define Q 3 \"unclosed", 0, {{"Q", 3, 116, "", ""}}},
      {"", 1, {}},
      // A comment line or an entry written without #define after an entry that names no type.
      {"#define R 1\n// note\n#define S 2 LONG", 1, {{"R", 1, 116, "", ""}, {"S", 2, 108, "", ""}}},
      {"#define T 1\nU 2 VECTOR", 1, {{"T", 1, 116, "", ""}, {"U", 2, 1, "", ""}}},
  };
  for (const Case& c : cases) {
    // A fresh table for each case, since Extend adds to what is there and positions would go on
    // counting.
    DSymTable t("");
    EXPECT_EQ(Read(t, c.text), c.result) << c.text;
    ExpectSymbols(t, c.symbols, c.text);
  }
}

TEST(DSymTable, EndLineIsConsumedAndReadingStopsThere) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  DSymTable t("");
  std::string text = "#define A 1\n#end of table\nnext";
  DParser p(text.c_str(), static_cast<unsigned>(text.size()));
  EXPECT_EQ(t.Extend(p), 1);
  // The rest of the #end line and its line break are consumed too, so a caller can read the next
  // table from this point.
  EXPECT_EQ(p.GetPtr(p.GetPost()), std::string("next"));
}

TEST(DSymTable, ASingleSlashAfterTheIdThrows) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  DSymTable t("");
  // After an id a lone slash is an error that throws, not a result of 0; at the start of a line it
  // begins a comment.
  EXPECT_THROW(Read(t, "#define A 1 / INTEGER"), DParser::DXParser);
}

TEST(DSymTable, LargeTablesAreReadWhole) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  std::string text;
  for (int i = 0; i < 2500; ++i) text += "#define SYM" + std::to_string(i) + " " + std::to_string(i) + " INTEGER\n";
  DSymTable t("");
  EXPECT_EQ(Read(t, text), 1);
  EXPECT_EQ(t.GetCount(), 2500);
  // Ids and positions run alike here, so a symbol lost or moved on the way would show at the last
  // one.
  EXPECT_EQ(t.Lookup(2499)->GetPosition(), 2499);
}

TEST(DSymTable, FirstDefinitionOfAnIdAndLastOfANameAreFound) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  DSymTable t("");
  // Duplicates are all kept, and the two lookups settle them in opposite ways. Id 5 finds the
  // first symbol, "first", while the name A finds the later one with id 6, "third", because names
  // ignore case.
  EXPECT_EQ(Read(t, "#define A 5 \"first\"\n#define B 5 \"second\"\n#define a 6 \"third\""), 1);
  EXPECT_EQ(t.GetCount(), 3);
  EXPECT_STREQ(t.Lookup(5)->GetDescription(1), "first");
  EXPECT_STREQ(t.Lookup("A")->GetDescription(1), "third");
  EXPECT_EQ(t.Lookup(Hash("b"))->GetPosition(), 1);
  EXPECT_EQ(t.Lookup(7), nullptr);
  EXPECT_EQ(t.Lookup("C"), nullptr);
  EXPECT_EQ(t.GetAt(t.GetCount()), nullptr);
  EXPECT_EQ(t.GetAt(-1), nullptr);
}

TEST(DSymTable, DescriptionsByLanguage) {
  DSym s("X", 1, 0, 116);
  // 17 is the length of the text, quotes and blanks included.
  DParser p("\"en\" \"fr\" \"third\"", 17);
  DSym d(Hash("Y"), 2, 0, 116, p);
  struct Case {
    int language;
    const char* text;
  } cases[] = {{0, "en"}, {1, "en"}, {4, "fr"}, {40, "third"}, {5, "en"}};
  // Languages 0 and 1 give the first text, 4 the second and 40 the third. A language without a
  // text of its own, such as 5, falls back to the first.
  for (const Case& c : cases) EXPECT_STREQ(d.GetDescription(c.language), c.text) << c.language;
  EXPECT_STREQ(s.GetDescription(4), "");
  EXPECT_TRUE(s != d);
  // Name, position and type all differ from those of s; the id alone decides equality.
  DSym same("Z", 1, 3, 18);
  EXPECT_TRUE(s == same);  // equal ids
}

TEST(DSymTable, AddOneReadsTheTailOfADefinition) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  DSymTable t("");
  struct Case {
    const char* tail;
    int type;  // 0: nothing added
  } cases[] = {{"query", kTcQuery}, {"", 116}, {"\"desc\"", 116}, {"  Currency 'c'", 19}, {"nosuch", 0}};
  int id = 1;
  for (const Case& c : cases) {
    // The parser sees only what follows the id in a definition: an optional type word and
    // descriptions. A quote right at the start means there is no type word, so "desc" gets the
    // default 116.
    DParser p(c.tail, static_cast<unsigned>(strlen(c.tail)));
    // The count before the call is also the position the new symbol must get, and it must not
    // change when the type word is unknown.
    int before = t.GetCount();
    DSym* s = t.AddOne("field", id, p);
    if (c.type == 0) {
      EXPECT_EQ(s, nullptr) << c.tail;
      EXPECT_EQ(t.GetCount(), before);
    } else {
      ASSERT_NE(s, nullptr) << c.tail;
      EXPECT_EQ(s->GetCode(), c.type) << c.tail;
      EXPECT_EQ(s->GetPosition(), before);
      EXPECT_EQ(t.Lookup(id), s);
    }
    ++id;
  }
}

TEST(DSymTable, SymbolDatabasesLoadTheirTablesByName) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  dir.Write("ULCTL.CTL",
            "// universal life\r\n"
            "#define ULPROP  header words are skipped\r\n"
            "#define UL_FACE 4001 // CURRENCY \"Face amount\" \"Montant nominal\"\r\n"
            "#define UL_SEX  4002 // CODECOMBO \"SEXCODES. Sex\" \"Sexe\"\r\n"
            "#end\r\n"
            "\r\n"
            "#define ULLIST\r\n"
            "UL_NAME 1 STRING\r\n"
            "#end\r\n");
  // The file was written as ULCTL.CTL, so finding it must not depend on case. Words after the
  // table name on its #define line are passed over, and entries in the table work with or without
  // #define.
  EXPECT_EQ(LoadSymDataBase("ulctl.ctl"), 1);
  DSymTable* prop = LoadSymTable("ulprop");
  ASSERT_NE(prop, nullptr);
  EXPECT_STREQ(prop->GetSymTableName(), "ULPROP");
  EXPECT_TRUE(*prop == Hash("ULPROP"));
  EXPECT_EQ(prop->GetCount(), 2);
  EXPECT_EQ(prop->Lookup(4001)->GetCode(), kTcCurrency);
  // This one use is the manager's: looking a table up takes none for the caller.
  EXPECT_EQ(prop->GetUsageCount(), 1);
  EXPECT_EQ(LoadSymTable("ULLIST")->Lookup("ul_name")->GetCode(), kTcString);

  DSymTable* empty = LoadSymTable("");
  EXPECT_EQ(empty->GetCount(), 0);
  // Unknown names share the one empty table, so its address tells "not found" from a table that is
  // defined but empty.
  EXPECT_EQ(LoadSymTable("NOSUCHTABLE"), empty);

  // A later database with a table of the same name does not shadow the first.
  dir.Write("MORE.CTL", "#define ULPROP\n#define OTHER 1\n#end\n");
  LoadSymDataBase("MORE.CTL");
  EXPECT_EQ(LoadSymTable("ULPROP"), prop);

  ClearSymDatabase();
  // The shared empty table outlives the clearing. prop is not touched any more, since the
  // manager's use was the only one on it.
  EXPECT_EQ(LoadSymTable("ULPROP"), empty);
}

TEST(DSymTable, MalformedOrMissingDatabasesAreRefusedWhole) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  struct Case {
    const char* text;
    const char* message;  // the start of the exception's message
  } cases[] = {
      {"#define GOOD\nA 1\n#end\n#define BAD\nB 2 NOSUCH\n#end\n", "Bad Definition Line 4, Pos 10, in source [X.CTL]"},
      {"#define GOOD\nA 1\n#end\ntext\n", "#define Expected Line 3, Pos 0, in source [X.CTL]"},
      {"#define\n", "Table Name Expected"},
      {"#define T\nA 1 / x\n", "// Expected"},
  };
  for (const Case& c : cases) {
    dir.Write("X.CTL", c.text);
    try {
      LoadSymDataBase("X.CTL");
      ADD_FAILURE() << "no exception: " << c.text;
    } catch (const DParser::DXParser& e) {
      // Comparing only the start lets a case give the kind of error without the place that may
      // follow it.
      EXPECT_EQ(std::string(e.what()).substr(0, strlen(c.message)), c.message) << c.text;
    }
    // GOOD is complete and stands before the fault in the first two cases, yet it is not found
    // afterwards: a file is taken whole or not at all.
    EXPECT_EQ(LoadSymTable("GOOD")->GetCount(), 0) << c.text;  // nothing of the file was kept
  }
  try {
    LoadSymDataBase("NOSUCH.CTL");
    ADD_FAILURE() << "no exception";
  } catch (const DParser::DXParser& e) {
    EXPECT_STREQ(e.what(), "File Not Found: NOSUCH.CTL");
  }
}

TEST(DSymTable, ScrambledDatabasesLoadLikePlainOnes) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  std::string plain = "#define SCR\n#define A 1 DATE\n#end\n";
  // A first byte of 1 marks a scrambled file. The bytes after it are XORed with the key, and the
  // same XOR on loading gives the plain text back.
  std::string scrambled(1, '\x01');
  for (char c : plain) scrambled += static_cast<char>(c ^ DParser::ScrambleKey);
  dir.Write("S.CTL", scrambled);
  LoadSymDataBase("S.CTL");
  EXPECT_EQ(LoadSymTable("SCR")->Lookup(1)->GetCode(), kTcDate);
}

TEST(DSymTable, TypeDatabasesGiveTheCodeSetsOfEnumeratedSymbols) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  // The process's databases as before any was loaded (earlier tests load their own).
  ClearTypeDatabase();
  ClearSymDatabase();
  // Null means that no type database is loaded at all. Once one is, an unknown name gives an empty
  // set instead, as NOSUCHSET does below.
  EXPECT_EQ(LoadTypeCodeSet("SEXCODES"), nullptr);  // no type database yet
  dir.Write("ALLTCC.TCC",
            "#define SEXCODES\n"
            "SEX_MALE 1 \"Male\" \"Homme\"\n"
            "SEX_FEMALE 2 \"Female\" \"Femme\"\n"
            "#end\n");
  dir.Write("ULTCC.TCC", "#define SMOKER\nNONSMOKER 0 \"Non-smoker\"\nSMOKER 1 \"Smoker\"\n#end\n");
  dir.Write("ULCTL.CTL", "#define ULPROP\nUL_SEX 4002 CODECOMBO \"SEXCODES. Sex of the insured\"\n#end\n");
  EXPECT_EQ(LoadTypeDataBase("ALLTCC.TCC"), 1);
  EXPECT_EQ(LoadTypeDataBase("ULTCC.TCC"), 1);
  LoadSymDataBase("ULCTL.CTL");

  DTypeCodeSet* sex = LoadTypeCodeSet("sexcodes");
  ASSERT_NE(sex, nullptr);
  EXPECT_STREQ(sex->GetSetName(), "SEXCODES");
  EXPECT_EQ(sex->GetSymTableHash(), 0u);
  EXPECT_STREQ(sex->Lookup(2)->GetDescription(4), "Femme");
  EXPECT_EQ(LoadTypeCodeSet("SMOKER")->GetCount(), 2);

  DSym* field = LoadSymTable("ULPROP")->Lookup(4002);
  // The set's name is the part of the first description before the full stop, here "SEXCODES".
  EXPECT_EQ(field->GetTypeCodes(), sex);
  // By now the description reads as the set's name alone, and asking again must still find the
  // same set.
  EXPECT_STREQ(field->GetDescription(1), "SEXCODES");
  EXPECT_EQ(field->GetTypeCodes(), sex);
  // The symbol took its use once, although its codes were asked for twice.
  EXPECT_EQ(sex->GetUsageCount(), 2);  // the manager's and the symbol's

  // A set no database defines is an empty set of that name, made once and logged.
  CLog::Init((dir.Path() + "/log.txt").c_str());
  DTypeCodeSet* none = LoadTypeCodeSet("NOSUCHSET");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->GetCount(), 0);
  EXPECT_EQ(LoadTypeCodeSet("NOSUCHSET"), none);
  std::ifstream log(dir.Path() + "/log.txt");
  std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("] Bad Typecode Set NOSUCHSET\n"), std::string::npos) << all;
  // The search starts just after the first match. The set was requested twice, so a second message
  // would be found here.
  EXPECT_EQ(all.find("NOSUCHSET", all.find("NOSUCHSET") + 1), std::string::npos);  // once

  // The symbol keeps its set when the type database goes.
  ClearTypeDatabase();
  EXPECT_EQ(LoadTypeCodeSet("SEXCODES"), nullptr);
  EXPECT_EQ(field->GetTypeCodes()->Lookup(1)->GetId(), 1);
  // The manager's use has gone and the symbol's remains, which is what keeps the set readable
  // here.
  EXPECT_EQ(field->GetTypeCodes()->GetUsageCount(), 1);
}

// A code whose description begins with its own set's name holds that set: clearing the type database still
// frees the set (it kept itself alive, a leak). A holder from outside keeps it, as before.
TEST(DSymTable, ACodeSetNamedByItsOwnCodeIsFreedWithTheTypeDatabase) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  dir.Write("SELF.TCC", "#define SMOKER\nNONSMOKER 0 \"Non-smoker\"\nSMOKER 1 \"Smoker\"\n#end\n");
  ASSERT_EQ(LoadTypeDataBase("SELF.TCC"), 1);
  DTypeCodeSet* smoker = LoadTypeCodeSet("SMOKER");
  ASSERT_NE(smoker, nullptr);
  // Code 1 is described as "Smoker", which names its own set when case is ignored. This call makes
  // the code hold the set, so it must come before the count of 2 is checked.
  EXPECT_EQ(smoker->Lookup(1)->GetTypeCodes(), smoker);
  EXPECT_EQ(smoker->GetUsageCount(), 2);  // the manager's and its own code's
  smoker->Use();                          // a field elsewhere still holding it
  ClearTypeDatabase();
  // Of three uses, clearing gives back the manager's and the code's own, leaving the one taken
  // above.
  EXPECT_EQ(smoker->GetUsageCount(), 1);
  EXPECT_EQ(smoker->Lookup(1)->GetId(), 1);
  smoker->UnUse();
  // UnUse lowers the count but does not free the set, so the last holder deletes it.
  delete smoker;
}

TEST(DSymTable, ReportCommandSetIsFilledFromTheKeywordTable) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  // No file of this name is written to the folder: the set is filled from the program's keyword
  // table.
  DCommandSet* report = LoadCommandSet("report.typ");
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(LoadCommandSet("REPORT.TYP"), report);
  unsigned count = 0;
  const DReportKeyword* k = GetReportKeywords(&count);
  ASSERT_EQ(report->GetCount(), static_cast<int>(count));
  for (unsigned i = 0; i < count; ++i) {
    DSym* s = report->GetAt(static_cast<int>(i));
    EXPECT_EQ(s->GetHash(), Hash(k[i].keyword));
    EXPECT_EQ(s->GetId(), k[i].opcode);
    EXPECT_EQ(s->GetCode(), k[i].kind);
  }
  struct Case {
    const char* name;
    int id, code;
  } cases[] = {{"MIN", -9041, kKeywordFunction}, {"min", -9041, kKeywordFunction},
               {"Text", -6841, kKeywordCommand}, {"while", -9010, kKeywordStatement}};
  for (const Case& c : cases) {
    DSym* s = report->Lookup(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->GetId(), c.id);
    EXPECT_EQ(s->GetCode(), c.code);
    // Hashing ignores case, so "min" and "MIN" must both give the one spelling that UnHash
    // returns.
    EXPECT_STREQ(GetDSymTableFactory().GetKeyword(s), UnHash(Hash(c.name)));
  }
  // Asking for the set twice has added no use.
  EXPECT_EQ(report->GetUsageCount(), 1);
}

TEST(DSymTable, OtherCommandSetsAreReadFromTheirFile) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  EXPECT_EQ(LoadCommandSet("")->GetCount(), 0);
  dir.Write("EXTRA.TYP", "#define GO 1 INTEGER\n#define STOP 2\n");
  DCommandSet* extra = LoadCommandSet("EXTRA.TYP");
  EXPECT_EQ(extra->GetCount(), 2);
  EXPECT_EQ(LoadCommandSet("extra.typ"), extra);
  // A command added by hand goes after the two read from the file, at position 2.
  EXPECT_EQ(extra->AddCommand("PAUSE", 3, 115)->GetPosition(), 2);
  dir.Write("MORE.TYP", "#define RESUME 4 STRING\n#end\n#define IGNORED 5\n");
  EXPECT_EQ(extra->Extend("MORE.TYP"), 1);
  // Extend stops at #end, so RESUME is added and IGNORED is not: 3 + 1 = 4.
  EXPECT_EQ(extra->GetCount(), 4);
  EXPECT_EQ(extra->Lookup("resume")->GetPosition(), 3);
  // A missing command file throws, whereas an unknown table name quietly gives the empty table.
  EXPECT_THROW(LoadCommandSet("MISSING.TYP"), DParser::DXParser);
}

TEST(DSymTable, WithoutBasicTypesTheFactoryThrowsAndTriesAgainLater) {
  DefinitionFolder dir;
  DSymTableFactory factory;  // not yet initialised, as the process's is before its first use
  try {
    factory.LoadSymTable("X");
    ADD_FAILURE() << "no exception";
  } catch (const DParser::DXParser& e) {
    EXPECT_STREQ(e.what(), "File Not Found: BASIC.TYP");
  }
  dir.WriteBasicTypes();
  // The same factory works once the file exists, so a failed start must not be remembered as done.
  EXPECT_EQ(factory.LoadSymTable("X")->GetCount(), 0);
  EXPECT_EQ(factory.LoadBasicTypes()->Lookup("GRID")->GetId(), kTcGrid);
}

TEST(DSymTable, TablesStillUsedSurviveTheClearingOfTheDatabase) {
  DefinitionFolder dir;
  dir.WriteBasicTypes();
  dir.Write("A.CTL", "#define KEPT\nA 1\n#end\n#define DROPPED\nB 2\n#end\n");
  LoadSymDataBase("A.CTL");
  DSymTable* kept = LoadSymTable("KEPT");
  kept->Use();  // as a data manager holds it
  ClearSymDatabase();
  // The manager has given its use back, and the one taken above keeps the table and its symbols
  // alive.
  EXPECT_EQ(kept->GetUsageCount(), 1);
  EXPECT_EQ(kept->Lookup(1)->GetPosition(), 0);
  kept->UnUse();
  delete kept;

  // Dynamic tables are made anew at each call, with no name hash and no use by the manager, so the
  // caller has to delete them.
  DSymTable* dynamic = LoadDynamicSymTable();
  DSymTable* other = LoadDynamicSymTable();
  EXPECT_NE(other, dynamic);
  delete other;
  EXPECT_EQ(dynamic->GetCount(), 0);
  EXPECT_EQ(dynamic->GetSymTableHash(), 0u);
  EXPECT_EQ(dynamic->GetUsageCount(), 0);
  delete dynamic;
}
