// The rule functions' registrations and texts: the registrations (order, watched fields, groups, single
// parameters, shown fields) against the table of Tests/fixtures/ruletable.txt, also shown failing on a doctored
// row; every rule text of both languages with the same placeholders, formatted with values of their kinds.
#include <fstream>
#include <sstream>

#include "ANFixture.h"
#include "DDllLoader.h"
#include "GANRuleSet.h"
#include "MessageFormat.h"
#include "win32.h"

namespace {

// One line of the table. Table() fills either singles or groups: singles when the parameter column
// says each, groups when it lists fields in parentheses.
struct Row {
  int id;
  std::string function;
  std::vector<int> watched, shown, singles;
  std::vector<std::vector<int>> groups;
};

// A lone dash and a lone semicolon carry no number, so "-" gives an empty vector and "12 ; 15"
// gives {12, 15}. Any other word goes to std::stoi, which throws if it does not start with a
// number.
std::vector<int> Ints(const std::string& text) {
  std::vector<int> out;
  std::stringstream in(text);
  for (std::string w; in >> w;)
    if (w != "-" && w != ";") out.push_back(std::stoi(w));
  return out;
}

std::vector<Row> Table() {
  std::vector<Row> rows;
  // A file that cannot be opened yields no rows and no error here; the size check in the first
  // test reports it.
  std::ifstream in(std::string(PLN_TEST_FIXTURES) + "/ruletable.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cols;
    std::stringstream row(line);
    for (std::string col; std::getline(row, col, '|');) cols.push_back(col);
    Row r;
    r.id = std::stoi(cols.at(0));
    std::stringstream(cols.at(1)) >> r.function;
    r.watched = Ints(cols.at(2));
    r.shown = Ints(cols.at(3));
    const std::string params = cols.at(4);
    if (params.find("each") != std::string::npos) {
      r.singles = Ints(params.substr(params.find("each") + 4));
    } else {
      // Each opening parenthesis starts a group that ends at the next closing one: (3 4) (5)
      // becomes {{3, 4}, {5}}.
      for (size_t open = params.find('('); open != std::string::npos; open = params.find('(', open + 1))
        r.groups.push_back(Ints(params.substr(open + 1, params.find(')', open) - open - 1)));
    }
    rows.push_back(r);
  }
  return rows;
}

// What the set registered that the table does not say, one line each; the registered rules keep the table's order.
std::vector<std::string> Differences(GANRuleSet& set, const std::vector<Row>& table) {
  std::vector<std::string> out;
  // The search for a rule starts after the last matched row, so order counts. With table ids 10,
  // 20, 30 and registrations 20, 10, 30, rule 10 is reported out of its order; next then stays put
  // and 30 still matches.
  size_t next = 0;
  for (int at = 0; at < set.GetRuleCount(); ++at) {
    GRuleBase* rule = nullptr;
    // GetRule takes an id, not a position, so the rule at this position is found by asking for
    // each table id where it stands.
    for (const Row& r : table)
      if (set.Find(r.id) == at) rule = set.GetRule(r.id);
    if (!rule) {
      out.push_back("rule at " + std::to_string(at) + " is not in the table");
      continue;
    }
    size_t k = next;
    while (k < table.size() && table[k].id != rule->GetId()) ++k;
    if (k == table.size()) {
      out.push_back(std::to_string(rule->GetId()) + " out of its order");
      continue;
    }
    next = k + 1;
    const Row& r = table[k];
    std::vector<std::vector<int>> groups;
    for (const auto& g : rule->m_Groups) groups.emplace_back(g.Items().begin(), g.Items().end());
    if (rule->m_Fields != r.watched) out.push_back(std::to_string(r.id) + " watched");
    if (rule->m_Shown != r.shown) out.push_back(std::to_string(r.id) + " shown");
    if (rule->m_Singles != r.singles) out.push_back(std::to_string(r.id) + " singles");
    if (groups != r.groups) out.push_back(std::to_string(r.id) + " groups");
  }
  return out;
}

class ANRuleTable : public ANFolder {};

TEST_F(ANRuleTable, RegistrationsFollowTheTable) {
  GANDocument* doc = NewProposal(9);
  GANRuleSet set(doc, nullptr);
  const std::vector<Row> table = Table();
  // Differences walks the registered rules only, so equal counts of 102 are needed as well to show
  // that no table row lacks a registration.
  ASSERT_EQ(table.size(), 102u);
  EXPECT_EQ(set.GetRuleCount(), 102);
  EXPECT_EQ(Differences(set, table), std::vector<std::string>{});
}

TEST_F(ANRuleTable, ADoctoredRowIsFound) {
  GANDocument* doc = NewProposal(9);
  GANRuleSet set(doc, nullptr);
  std::vector<Row> table = Table();
  for (Row& r : table)
    if (r.id == GANRuleSet::kDateRequired) r.singles.pop_back();
  for (Row& r : table)
    if (r.id == GANRuleSet::kSpouseBirthDateRequired) r.groups[1][0] = 1;
  // Registration order decides the order of the findings, not the order of the edits above: 14133,
  // whose group was changed second, comes out first.
  EXPECT_EQ(Differences(set, table), (std::vector<std::string>{"14133 groups", "14069 singles"}));
}

TEST_F(ANRuleTable, EveryRuleTextHasOnePlaceholderSignatureInBothLanguages) {
  DDllLoader english("uitext"), french("uitextfr");
  ASSERT_TRUE(english.GetHandle() && french.GetHandle());
  auto text = [](const DDllLoader& module, int id) {
    char buffer[1024] = "";
    LoadStringA(module.GetHandle(), static_cast<UINT>(id), buffer, sizeof buffer);
    return std::string(buffer);
  };
  int checked = 0, signatures = 0;
  for (const Row& r : Table()) {
    const std::string en = text(english, r.id), fr = text(french, r.id);
    ASSERT_FALSE(en.empty()) << r.id;
    ASSERT_FALSE(fr.empty()) << r.id;
    const std::string signature = pln::MessageSignature(en);
    EXPECT_EQ(pln::MessageSignature(fr), signature) << r.id;
    // Counted before the skip, so all 102 texts have their signatures compared; the closing bound
    // lets at most six of them go unformatted.
    ++signatures;
    // A text with a percent sign that is no conversion is shown as stored, never formatted.
    if (signature.find('?') != std::string::npos) continue;
    std::vector<pln::MessageArg> args;
    for (char kind : signature) {
      if (kind == 'd') args.emplace_back(7);
      if (kind == 'f') args.emplace_back(1.5);
      if (kind == 's') args.emplace_back(std::string("x"));
    }
    std::string out;
    EXPECT_TRUE(pln::FormatRuleMessage(en, args, out)) << r.id;
    EXPECT_TRUE(pln::FormatRuleMessage(fr, args, out)) << r.id;
    ++checked;
  }
  EXPECT_EQ(signatures, 102);
  EXPECT_GT(checked, 95);
}

}  // namespace
