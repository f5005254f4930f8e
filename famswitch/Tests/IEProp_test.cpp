// The exchange file: its lines in the tables' order, byte for byte; read back to the same text; the text,
// percent, date and empty-value rules; a doctored text refused whole; the private file of its own.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>

#include "SwitchFixture.h"
#include "famswitch/IEProp.h"

using namespace famswitch;

namespace {

// The numbers the lines carry, in order.
std::vector<long> Numbers(const std::string& text) {
  std::vector<long> out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\r', at);
    const std::string line = text.substr(at, end - at);
    out.push_back(std::stol(line.substr(line.rfind("// ") + 3)));
    at = end + 1;
  }
  return out;
}

void Append(std::vector<long>& out, const char* table) {
  for (const Field& f : ExchangeTable(table)) out.push_back(f.id);
}

// The lines' numbers of a universal-life file with one participant and nothing else, from the tables alone.
std::vector<long> OnePersonNumbers() {
  std::vector<long> n = {1, 1};
  Append(n, "header");
  n.insert(n.end(), {1, 1});
  Append(n, "ul.person");
  n.push_back(1);
  Append(n, "ul.proposal");
  n.push_back(-1);
  Append(n, "ul.individual");
  n.insert(n.end(), {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
  return n;
}

// A value as the test writes it by its kind: the file's own forms, from the tables' letters alone.
std::string Expected(const DDataManager& m, const Field& f) {
  char b[400];
  switch (f.kind) {
    case Kind::Int: return std::to_string(m.PeekInt(f.id));
    case Kind::Long: return std::to_string(m.PeekLong(f.id));
    case Kind::Double: std::snprintf(b, sizeof b, "%f", m.PeekDouble(f.id)); return b;
    case Kind::Percent: std::snprintf(b, sizeof b, "%f%%", m.PeekDouble(f.id) * 100); return b;
    case Kind::Date: return std::to_string(static_cast<long>(static_cast<LONG>(m.PeekJulian(f.id))));
    case Kind::Text: return m.PeekString(f.id).substr(0, 127);  // the texts of the test hold nothing to escape
  }
  return {};
}

// The whole file of a universal-life proposal with one participant and empty lists, generated from a table set.
std::string Generated(GULDocument* d, const std::function<const Table&(const char*)>& table) {
  std::string out;
  auto line = [&](const std::string& v, long n) { out += v + "   // " + std::to_string(n) + "\r"; };
  auto fields = [&](const char* name, const DDataManager& m) {
    for (const Field& f : table(name)) line(Expected(m, f), f.id);
  };
  line("UL // 33.00", 1);
  line("START OF PROP HEADER", 1);
  fields("header", *d);
  line("END OF PROP HEADER", 1);
  line("START OF BLOB PERSON", 1);
  fields("ul.person", *d);
  line("END OF BLOB PERSON", 1);
  fields("ul.proposal", *d);
  DRecSet* people = d->GetUL()->GetIndivs();
  line("1", -1);
  people->GoTop();
  fields("ul.individual", *people);
  for (int i = 0; i < 10; ++i) line("0", -1);  // children, ratings, list; coverages; six side lists
  return out;
}

DRecSet* Side(GULDocument* d, int symbol) { return dynamic_cast<DRecSet*>(d->PeekDataManager(symbol)); }

std::string Line(const std::string& value, long number) { return value + "   // " + std::to_string(number) + "\r"; }

}  // namespace

class Exchange : public SwitchFolder {
 protected:
  std::string WriteUL(GULDocument* d) {
    IEPropUL file;
    EXPECT_TRUE(file.Write(d));
    return file.Text();
  }
  std::string WriteLF(GLFDocument* d) {
    IEPropLF file;
    EXPECT_TRUE(file.Write(d));
    return file.Text();
  }
  // A universal-life proposal with children, ratings (one with its yearly rows), grid rows, coverages and fund rows.
  GULDocument* FullUL() {
    GULDocument* d = NewUL();
    d->PokeString(allsym::ProposalName, "Jane // Doe");
    d->PokeDouble(ulsym::SumInsured, 250000);
    AddUL(d, true, 40);
    AddUL(d, false, 12);
    DRecSet* set = d->GetUL()->GetIndivs();
    set->GoTop();
    DMemRecSet kids(LoadSymTable("ULMULTIPLECHILD"), nullptr);
    for (const char* name : {"Ann", "Bob"}) {
      kids.Append();
      kids.PokeString(ulsym::FirstName_6150, name);
      kids.Flush();
    }
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr), rows(LoadSymTable("ULTRMRATING"), nullptr);
    ratings.Append();
    ratings.PokeInt(ulsym::CoverageRated, 114);
    ratings.PokeInt(ulsym::VariableExtraChosen, 1);
    for (int year : {1, 2}) {
      rows.Append();
      rows.PokeInt(ulsym::YearIndex, year);
      rows.PokeDouble(ulsym::ExtraOfTheYear, 2.5 * year);
      rows.Flush();
    }
    DBlobClipBuffer block(1, 1);
    rows.PutAllInClipBuffer(block);
    ratings.Poke(ulsym::VariableExtraByYear, block);
    ratings.Flush();
    ratings.Append();
    ratings.PokeInt(ulsym::CoverageRated, 101);
    ratings.Flush();
    DBlobClipBuffer kb(1, 1), rb(1, 1);
    kids.PutAllInClipBuffer(kb);
    ratings.PutAllInClipBuffer(rb);
    set->Poke(ulsym::Children, kb);
    set->Poke(ulsym::Ratings, rb);
    set->Flush();
    d->GetUL()->GetCoverages()->Append();
    d->GetUL()->GetCoverages()->Flush();
    if (DRecSet* funds = Side(d, ulsym::FundRows)) {
      funds->Append();
      funds->PokeInt(ulsym::Fund, 3);
      funds->PokeDouble(ulsym::AmountAllocated, 0.5);
      funds->Flush();
    }
    return d;
  }
};

TEST_F(Exchange, OneParticipantWritesEveryTableInOrder) {
  GULDocument* d = NewUL();
  AddUL(d, true, 40);
  // The side lists a new proposal holds are emptied so that each writes a count of 0.
  for (int s : {ulsym::AdditionalDeposits_4479, ulsym::AnnualIncomes, ulsym::SelectedPremiums,
                ulsym::SumInsuredAdjustments_4482, ulsym::FundRows, ulsym::CustomRateRows})
    if (DRecSet* set = Side(d, s)) set->Zap();
  const std::string text = WriteUL(d);
  EXPECT_EQ(Numbers(text), OnePersonNumbers());
  EXPECT_EQ(text.substr(0, 36), "UL // 33.00   // 1\rSTART OF PROP HEA");
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const std::regex line(R"([^\r]*   // -?\d+\r)");
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\r', at) + 1;
    ASSERT_TRUE(std::regex_match(text.substr(at, end - at), line)) << text.substr(at, end - at);
    at = end;
  }
}

TEST_F(Exchange, TheLinesAreThoseTheTablesGenerate) {
  GULDocument* d = NewUL();
  AddUL(d, true, 40);
  d->PokeString(allsym::ProposalName, "Julie Tremblay");
  d->PokeDouble(ulsym::TransitAccountRateShown, 0.0125);
  d->PokeDouble(ulsym::SumInsured, 250000);
  for (int s : {ulsym::AdditionalDeposits_4479, ulsym::AnnualIncomes, ulsym::SelectedPremiums,
                ulsym::SumInsuredAdjustments_4482, ulsym::FundRows, ulsym::CustomRateRows})
    if (DRecSet* set = Side(d, s)) set->Zap();
  const auto committed = [](const char* name) -> const Table& { return ExchangeTable(name); };
  EXPECT_EQ(WriteUL(d), Generated(d, committed));
  // A table doctored (two entries of the proposal table swapped) generates another file.
  Table swapped = ExchangeTable("ul.proposal");
  std::swap(swapped[0], swapped[1]);
  const auto doctored = [&](const char* name) -> const Table& {
    return std::string(name) == "ul.proposal" ? swapped : ExchangeTable(name);
  };
  EXPECT_NE(WriteUL(d), Generated(d, doctored));
}

TEST_F(Exchange, ValuesAreWrittenByTheirKind) {
  GULDocument* d = NewUL();
  d->PokeDouble(ulsym::TransitAccountRateShown, 0.0125);
  d->PokeDouble(ulsym::Amount4396, 25000);
  d->PokeString(allsym::ProposalName, "");
  d->PokeJulian(ulsym::CreatedOn, TJulian());  // no date
  d->PokeInt(ulsym::ProductType, 15);
  const std::string text = WriteUL(d);
  for (const std::string& want : {Line("1.250000%", ulsym::TransitAccountRateShown), Line("25000.000000", ulsym::Amount4396), Line("", ulsym::ProposalName),
                                  Line("-2147483648", ulsym::CreatedOn), Line("15", ulsym::ProductType)})
    EXPECT_NE(text.find("\r" + want), std::string::npos) << want;
  GULDocument* back = NewUL();
  IEPropUL file;
  file.SetText(text);
  ASSERT_TRUE(file.Read(back)) << file.Error();
  EXPECT_DOUBLE_EQ(back->PeekDouble(ulsym::TransitAccountRateShown), 0.0125);
  EXPECT_DOUBLE_EQ(back->PeekDouble(ulsym::Amount4396), 25000);
  EXPECT_EQ(static_cast<LONG>(back->PeekJulian(ulsym::CreatedOn)), TJulian::NoDate);
  EXPECT_EQ(back->PeekInt(ulsym::ProductType), 15);
}

// An id written twice (4374 of the proposal table) is poked twice on reading: the second line wins.
TEST_F(Exchange, ARepeatedFieldTakesItsSecondLine) {
  GULDocument* d = NewUL();
  d->PokeInt(ulsym::GoalValue3, 3);
  std::string text = WriteUL(d);
  const std::string line = Line("3", ulsym::GoalValue3);
  const size_t second = text.find(line, text.find(line) + 1);
  ASSERT_NE(second, std::string::npos);
  text.replace(second, line.size(), Line("5", ulsym::GoalValue3));
  GULDocument* back = NewUL();
  IEPropUL file;
  file.SetText(text);
  ASSERT_TRUE(file.Read(back)) << file.Error();
  EXPECT_EQ(back->PeekInt(ulsym::GoalValue3), 5);
}

TEST_F(Exchange, TextsReadBackUnchanged) {
  struct Case {
    std::string value, written, read;
  };
  const std::string longText(200, 'x');
  const Case cases[] = {
      {"Jane // Doe", "Jane /\\/ Doe", "Jane // Doe"},
      {"a\rb", "a\\rb", "a\rb"},
      {"C:\\data\\", "C:\\\\data\\\\", "C:\\data\\"},
      {"http://x///", "http:/\\/x/\\/\\/", "http://x///"},
      {"ends in blanks  ", "ends in blanks  ", "ends in blanks"},
      {longText, longText.substr(0, 127), longText.substr(0, 127)},
  };
  for (const Case& c : cases) {
    GULDocument* d = NewUL();
    d->PokeString(allsym::ProposalName, c.value.c_str());
    const std::string text = WriteUL(d);
    EXPECT_NE(text.find("\r" + Line(c.written, ulsym::ProposalName)), std::string::npos) << c.value;
    GULDocument* back = NewUL();
    IEPropUL file;
    file.SetText(text);
    ASSERT_TRUE(file.Read(back)) << file.Error();
    EXPECT_EQ(back->PeekString(allsym::ProposalName), c.read);
  }
}

TEST_F(Exchange, AUniversalLifeProposalReadsBackWhole) {
  GULDocument* d = FullUL();
  const std::string text = WriteUL(d);
  GULDocument* back = NewUL();
  IEPropUL file;
  file.SetText(text);
  ASSERT_TRUE(file.Read(back)) << file.Error();
  EXPECT_EQ(WriteUL(back), text);
  EXPECT_EQ(back->PeekString(allsym::ProposalName), "Jane // Doe");
  EXPECT_EQ(back->GetUL()->GetIndivs()->GetRecordCount(), 2);
  // The rating whose variable extra is not chosen writes no rows and reads back none.
  EXPECT_NE(text.find(Line("101", ulsym::CoverageRated)), std::string::npos);
  EXPECT_NE(text.find(Line("0", ulsym::VariableExtraChosen) + Line("0", -1)), std::string::npos);
  EXPECT_NE(text.find(Line("1", ulsym::VariableExtraChosen) + Line("2", -1)), std::string::npos);
}

TEST_F(Exchange, ALifeProposalReadsBackWhole) {
  GLFDocument* d = NewLF(7);
  d->PokeString(allsym::ProposalName, "Life\\one");
  AddLF(d, true, 35, {101, 114});
  AddLF(d, false, 8);
  const std::string text = WriteLF(d);
  EXPECT_EQ(text.rfind("LF // 33.00   // 1\r", 0), 0u);
  GLFDocument* back = NewLF(7);
  IEPropLF file;
  file.SetText(text);
  ASSERT_TRUE(file.Read(back)) << file.Error();
  EXPECT_EQ(WriteLF(back), text);
  EXPECT_EQ(back->PeekString(allsym::ProposalName), "Life\\one");
  EXPECT_EQ(Each(back->GetLF()->GetIndivs(), [](DRecSet& s) { return s.PeekInt(lfsym::AgeNearestBirthday); }),
            (std::vector<int>{35, 8}));
}

TEST_F(Exchange, ADoctoredTextIsRefused) {
  GULDocument* d = FullUL();
  const std::string text = WriteUL(d);
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return t.replace(at, from.size(), to);
  };
  const std::string doctored[] = {
      replaced("UL // 33.00", "LF // 33.00"),                // the other family's file
      replaced("\r40   // 4146\r", "\r4x0   // 4146\r"),       // not a number
      replaced("\r40   // 4146\r", "\r99999999999   // 4146\r"),  // beyond an integer
      replaced("   // 4146\r", "   // 4147\r"),               // another field where 4146 belongs
      replaced("\r2   // -1\r", "\r2000   // -1\r"),          // more records than lines
      replaced("\r2   // -1\r", "\r-1   // -1\r"),            // a negative count
      replaced("250000.000000   // 4438", "nan   // 4438"),    // not a finite amount
      replaced("Jane /\\/ Doe", "Jane // Doe"),               // an unescaped mark
      replaced("START OF BLOB PERSON", "START OF BLOB"),
      text.substr(0, text.size() / 2),                        // cut short
  };
  for (const std::string& t : doctored) {
    GULDocument* back = NewUL();
    IEPropUL file;
    file.SetText(t);
    EXPECT_FALSE(file.Read(back));
    EXPECT_FALSE(file.Error().empty());
  }
  // The untouched text still reads, so each refusal above is the doctoring's.
  IEPropUL file;
  file.SetText(text);
  EXPECT_TRUE(file.Read(NewUL()));
}

TEST_F(Exchange, TheFileIsPrivateNewAndRemoved) {
  namespace fs = std::filesystem;
  const std::string folder = path_ + "/export";
  std::string first;
  {
    IEPropUL a, b;
    ASSERT_TRUE(a.OpenExchangeFile(folder, "../Jane: Doe*"));
    ASSERT_TRUE(b.OpenExchangeFile(folder, "../Jane: Doe*"));
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_EQ(fs::path(a.Path()).parent_path(), fs::path(folder));
    EXPECT_EQ(fs::status(a.Path()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(a.Write(FullUL()));
    ASSERT_TRUE(a.Save());
    a.Keep();
    first = a.Path();
    IEPropUL reader;
    ASSERT_TRUE(reader.OpenForReading(first));
    ASSERT_TRUE(reader.LoadExchangeFile());
    EXPECT_EQ(reader.Text(), a.Text());
  }
  EXPECT_TRUE(fs::exists(first));  // kept
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
  IEPropUL reader;
  ASSERT_TRUE(reader.OpenForReading(first));
  reader.Remove();
  EXPECT_FALSE(fs::exists(first));
  // A link in the folder is not followed, and a folder that cannot be made gives the message.
  fs::create_symlink(path_ + "/log.txt", folder + "/link.tmp");
  EXPECT_FALSE(reader.OpenForReading(folder + "/link.tmp"));
  folder_.write("plain", "a file, not a folder");
  IEPropUL none;
  EXPECT_FALSE(none.OpenExchangeFile(path_ + "/plain/below", "x"));
  EXPECT_EQ(none.Error().rfind("UNABLE TO OPEN FILE ", 0), 0u);
}
