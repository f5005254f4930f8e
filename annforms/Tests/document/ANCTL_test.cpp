// The annuity dictionary: every field the annuity line uses, in its table with a type of its kind, its code set
// where it is a choice; every code of the annuity code sets with both texts. The check is also run on a doctored
// dictionary, where it must find the fault.
#include <fstream>
#include <set>
#include <sstream>

#include "ANFixture.h"
#include "ClipBuffer.h"
#include "sharedforms/GProposalRec.h"

namespace {

struct Field {
  int id;
  std::string table, kind, codes;
};

std::vector<Field> Expected() {
  std::vector<Field> fields;
  std::ifstream in(std::string(PLN_TEST_FIXTURES) + "/anfields.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    Field f;
    row >> f.id >> f.table >> f.kind >> f.codes;
    fields.push_back(f);
  }
  return fields;
}

std::string KindOf(int code) {
  switch (code) {
    case 10: case 16: case 102: case 103: case 104: case 108: case 111: case 118: case 124: return "int";
    case 18: case 19: case 20: return "real";
    case 15: return "text";
    case 17: return "date";
    case 1: return "vector";
    case 100: return "blob";
    case 106: case 127: return "records";
    default: return "control";
  }
}

// The fields the dictionary does not hold as expected, one line each.
std::vector<std::string> Mismatches(const std::vector<Field>& fields) {
  std::vector<std::string> bad;
  for (const Field& f : fields) {
    DSymTable* table = LoadSymTable(f.table.c_str());
    DSym* sym = table ? table->Lookup(f.id) : nullptr;
    std::string kind = sym ? KindOf(sym->GetCode()) : "";
    if (kind == "control" && f.kind == "control") kind = f.kind;
    if (sym && sym->GetCode() == 116) kind = f.kind == "int" ? "int" : "control";
    if (!sym || kind != f.kind) {
      bad.push_back(std::to_string(f.id) + " in " + f.table + ": " + (sym ? kind : std::string("missing")));
      continue;
    }
    if (f.codes != "-") {
      DTypeCodeSet* set = sym->GetTypeCodes();
      if (!set || set->GetCount() == 0 || std::string(set->GetSetName()) != f.codes)
        bad.push_back(std::to_string(f.id) + ": no code set " + f.codes);
    }
  }
  return bad;
}

class ANDictionary : public ANFolder {};

TEST_F(ANDictionary, EveryFieldInItsTableWithItsKind) {
  const std::vector<Field> fields = Expected();
  ASSERT_GT(fields.size(), 800u);
  const std::vector<std::string> bad = Mismatches(fields);
  std::string all;
  for (const std::string& b : bad) all += b + "\n";
  EXPECT_TRUE(bad.empty()) << all;
}

TEST_F(ANDictionary, EveryCodeHasBothTexts) {
  const std::pair<const char*, std::vector<int>> sets[] = {
      {"ANFREQUENCIES", {1, 2, 3, 4}},        {"ANANNUITYTYPES", {1, 2, 3, 4, 5}},
      {"ANINCREASES", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, {"ANREDUCTIONS", {1, 2, 3, 4, 5}},
      {"ANSOURCES", {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {"ANPROVINCES", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"ANMORTALITY", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, {"ANINTEGRATION", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"ANPOLICYHOLDERS", {1, 2, 3}},         {"ANGUARKINDS", {1, 2, 3}},
      {"ANCONTINGENCIES", {1, 2, 3}},         {"ANCURRENCIES", {1, 2}},
      {"ANPLANS", {1, 2, 3, 4, 5, 6}},        {"ANVAPROFILES", {1, 2, 3, 4, 5, 6, 7}},
      {"ANSEXES", {1, 2}},                    {"ANAMOUNTKINDS", {0, 2}}};
  for (const auto& [name, values] : sets) {
    DTypeCodeSet* set = LoadTypeCodeSet(name);
    ASSERT_NE(set, nullptr) << name;
    EXPECT_EQ(set->GetCount(), static_cast<int>(values.size())) << name;
    for (int v : values) {
      DSym* code = set->Lookup(v);
      ASSERT_NE(code, nullptr) << name << " " << v;
      const std::string en = code->GetDescription(0), fr = code->GetDescription(4);
      EXPECT_FALSE(en.empty()) << name << " " << v;
      EXPECT_FALSE(fr.empty()) << name << " " << v;
    }
  }
  EXPECT_STREQ(LoadTypeCodeSet("ANMORTALITY")->Lookup(11)->GetDescription(0), "UP94");
  EXPECT_STREQ(LoadTypeCodeSet("ANFREQUENCIES")->Lookup(2)->GetDescription(4), "Trimestrielle");
}

TEST_F(ANDictionary, TheCheckFindsADoctoredField) {
  std::vector<Field> fields = Expected();
  fields.push_back({ansym::PremiumAmt, "ANPREM", "date", "-"});
  fields.push_back({ansym::Frequency, "ANLIVE", "int", "-"});
  fields.push_back({ansym::Frequency, "ANPAYMNT", "int", "ANSOURCES"});
  EXPECT_EQ(Mismatches(fields).size(), 3u);
}
}  // namespace

namespace {

// 36132 is the preferred plan of the annuity line; the e-mail moved to 36133 in 36132's place, so a producer
// stored before keeps the address and reads a plan of 0.
TEST_F(ANDictionary, StoredProducersKeepTheirEmail) {
  LoadSymDataBase((std::string(PLN_TEST_FIXTURES) + "/OLDAGENT.CTL").c_str());
  // The e-mail's id in the old layout is the one the preferred plan has now.
  constexpr int kOldEmail = allsym::PreferredPlan;
  DRec before(LoadSymTable("OLDAGENT"), nullptr, 0);
  ASSERT_NE(before.Lookup(kOldEmail), nullptr);
  before.PokeString(allsym::ProducerNumber, "100245");
  before.PokeString(kOldEmail, "sophie@example.com");
  before.PokeLong(allsym::ProposalCounter, 17);
  DBinaryClipBuffer image(1, 1);
  ASSERT_TRUE(before.PutInClipBuffer(image));
  image.Reset();
  GAgentRec agent;
  agent.GetFromClipBuffer(image);
  EXPECT_EQ(agent.PeekString(allsym::EMail), "sophie@example.com");
  EXPECT_EQ(agent.PeekString(allsym::ProducerNumber), "100245");
  EXPECT_EQ(agent.PeekLong(allsym::ProposalCounter), 17);
  EXPECT_EQ(agent.PeekInt(allsym::PreferredPlan), 0);
  agent.PokeInt(allsym::PreferredPlan, 3);
  DBinaryClipBuffer again(1, 1);
  ASSERT_TRUE(agent.PutInClipBuffer(again));
  again.Reset();
  GAgentRec back;
  EXPECT_TRUE(back.GetFromClipBuffer(again));
  EXPECT_EQ(back.PeekInt(allsym::PreferredPlan), 3);
  EXPECT_EQ(back.PeekString(allsym::EMail), "sophie@example.com");
}
}  // namespace
