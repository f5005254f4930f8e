// A small document for report-language tests: a record of named values (numbers, texts, a vector, a coded
// vector, a nested record set of people) in a temporary folder holding BASIC.TYP, and a report that records
// every command it receives.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DKERNEL.h"
#include "DLocale.h"
#include "DMacroParser.h"
#include "DMemRecSet.h"
#include "DRec.h"
#include "DReport.h"
#include "DSymTable.h"
#include "DefinitionFixtures.h"
#include "MacroDump.h"
#include "Values.h"
#include "Vector.h"
#include "win32/msgbox.h"

// Records the commands a template sends, one text each.
class RecordingReport : public DReport {
 public:
  explicit RecordingReport(DDataManager* dm) : DReport(dm) {}
  std::vector<std::string> calls;
  std::string text;  // every printed text, with "\n" for NewLine

  // Text and NewLine are the commands that add to text. Centred text and columns go to calls
  // alone, so a test for them has to look there.
  int Text(const char* t, int id, long data) override {
    text += t;
    calls.push_back("Text(" + std::string(t) + "," + std::to_string(id) + "," + std::to_string(data) + ")");
    return 1;
  }
  int CenterText(const char* t, int id, long) override {
    calls.push_back("CenterText(" + std::string(t) + "," + std::to_string(id) + ")");
    return 1;
  }
  int NewLine() override {
    text += "\n";
    calls.push_back("NewLine");
    return 1;
  }
  int Eol() override {
    calls.push_back("Eol");
    return 1;
  }
  // Counted but not recorded: a page break shows in NumPages and leaves no entry in calls.
  int Page() override {
    ++pages;
    return 1;
  }
  int NumPages() override { return pages; }
  int pages = 0;
  int Column(HDC, const char* t, int id, long, int format, int banner) override {
    calls.push_back("Column(" + std::string(t) + "," + std::to_string(id) + "," + std::to_string(format) + "," +
                    std::to_string(banner) + ")");
    return 1;
  }
  int Bitmap(const char* name, double w, double h, int id, int lazy) override {
    calls.push_back("Bitmap(" + std::string(name) + "," + Num(w) + "," + Num(h) + "," + std::to_string(id) + "," +
                    std::to_string(lazy) + ")");
    // Moves the position by a fixed step, whatever the size of the bitmap, so that a template
    // reading XPos or YPos afterwards sees a change: from 3 and 4 to 4 and 4.5.
    x += 1;
    y += 0.5;
    return 1;
  }
  unsigned long Font(const char* face, int points, int) override {
    calls.push_back("Font(" + std::string(face) + "," + std::to_string(points) + ")");
    // The new font is selected at once and its id is 7 whatever the face, so GetFont gives 7 until
    // F selects another.
    font = 7;
    return 7;
  }
  int F(unsigned long id) override {
    calls.push_back("F(" + std::to_string(id) + ")");
    font = id;
    return 1;
  }
  unsigned long GetFont() override { return font; }
  int FColor(unsigned long c) override {
    calls.push_back("FColor(" + std::to_string(c) + ")");
    // Recorded and then passed on to the base class, whose result is returned; the other commands
    // here are answered without it.
    return DReport::FColor(c);
  }
  int GoXY(double gx, double gy) override {
    calls.push_back("GoXY(" + Num(gx) + "," + Num(gy) + ")");
    x = gx;
    y = gy;
    return 1;
  }
  double XPos() override { return x; }
  double YPos() override { return y; }
  int Ellipse(double rx, double ry, int id) override {
    calls.push_back("Ellipse(" + Num(rx) + "," + Num(ry) + "," + std::to_string(id) + ")");
    return 1;
  }
  int SetTab(int type, double tx) override {
    calls.push_back("SetTab(" + std::to_string(type) + "," + Num(tx) + ")");
    return 1;
  }
  int Message(const char* t, const char* caption) override {
    calls.push_back("Message(" + std::string(t) + "," + caption + ")");
    return 1;
  }
  int Play(const char* name) override {
    calls.push_back("Play(" + std::string(name) + ")");
    return 1;
  }
  // The height is cut to a whole number before multiplying: with 10 lines a unit, 2.9 gives 20.
  // linesPerUnit starts at 0, so a test has to set it to get any lines.
  int GetNumberOfLines(double h) override { return linesPerUnit * static_cast<int>(h); }
  // Accepted without being recorded or moving the position, unlike GoXY.
  int Go(double, double) override { return 1; }

  // %g drops trailing zeros and keeps six significant digits, so 2.0 is recorded as "2" and 0.5 as
  // "0.5". Expected texts have to be written that way.
  static std::string Num(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }

  double x = 3, y = 4;
  unsigned long font = 1;
  int linesPerUnit = 0;
};

// The document: a record over a table of typed symbols, with a nested record set "people".
class ReportDocument {
 public:
  ReportDocument() {
    folder.WriteBasicTypes();
    folder.Write("CODES.TCC", "#define CODES\nC_BLANK 7 \"!!\"\nC_PAID 8 \"Paid up\" \"Lib\xE9r\xE9\"\n#end\n");
    // The type files are written first and loaded before the symbols are added, because the type
    // of "coded" refers to CODES.
    LoadTypeDataBase("CODES.TCC");
    table = LoadDynamicSymTable();
    Add("age", 101, "DOUBLE");
    Add("name", 102, "STRING");
    Add("count", 103, "INTEGER");
    Add("values", 104, "VECTOR");
    Add("people", 105, "QUERY");
    Add("coded", 106, "VECTOR \"CODES. Coded values\"");
    Add("caption", 107, "STRING");
    personTable = LoadDynamicSymTable();
    AddTo(personTable, "first", 201, "STRING");
    AddTo(personTable, "years", 202, "DOUBLE");
    // Both tables are filled before the record and the record set are built over them.
    record = std::make_unique<DRec>(table, nullptr, 0);
    people = std::make_unique<DMemRecSet>(personTable, nullptr);
    record->PokeDataManager(Sym("people"), people.get());
    record->PokeDouble(Sym("age"), 45);
    record->PokeString(Sym("name"), "Ann");
    record->PokeInt(Sym("count"), 3);
    HVector v = VecCreate(2, 0, 0);
    // Element 0 holds 100 and element 29 holds 3000.
    for (int i = 0; i < 30; ++i) VecLLSetValI(v, i, 100.0 * (i + 1));
    record->PokeVector(Sym("values"), v);
    VecDestroy(v);
    // Years 1-4 hold 10, 20, 30, 40; year 3 is coded "!!", year 4 "Paid up".
    HVector c = VecCreate(2, 1, 0);
    for (int i = 0; i < 4; ++i) VecLLSetValI(c, i, 10.0 * (i + 1));
    // Elements count from 0, so index 2 is year 3. The codes 7 and 8 are the numbers given in
    // CODES.TCC.
    VecLLSetCodeI(c, 2, 7);
    VecLLSetCodeI(c, 3, 8);
    record->PokeVector(Sym("coded"), c);
    VecDestroy(c);
    AddPerson("Bob", 30);
    AddPerson("Cy", 40);
    // Boxes shown while the types, symbols and values were set up are dropped, so that a test does
    // not find them in Boxes.
    pln::HeadlessBoxes().Clear();
    GetDLocale()->Load(1);
  }

  DSym* Sym(const char* name) { return table->Lookup(name); }
  void AddPerson(const char* first, double years) {
    // The values go into the row that Append starts, and Flush ends it, so the pokes have to stand
    // between the two.
    people->Append();
    people->PokeString(personTable->Lookup("first"), first);
    people->PokeDouble(personTable->Lookup("years"), years);
    people->Flush();
  }

  // Boxes shown since the document was made, as "CAPTION: TEXT".
  static std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const auto& b : pln::HeadlessBoxes().Shown()) out.push_back(b.caption + ": " + b.text);
    return out;
  }

  DefinitionFolder folder;
  DSymTable* table;
  DSymTable* personTable;
  std::unique_ptr<DRec> record;
  std::unique_ptr<DMemRecSet> people;

 private:
  void Add(const char* name, int id, const char* type) { AddTo(table, name, id, type); }
  static void AddTo(DSymTable* t, const char* name, int id, const char* type) {
    DParser p(type, static_cast<unsigned>(std::strlen(type)));
    // ASSERT_NE returns from the function it stands in, which must return void, so it cannot be
    // used in the constructor itself. After a failure the constructor goes on with the next
    // symbol.
    ASSERT_NE(t->AddOne(name, id, p), nullptr) << name;
  }
};

// The byte code as its dump lines without offsets, joined by " | ".
inline std::string Words(const DBuffer& code) {
  std::string out;
  for (const std::string& line : DumpMacroCode(code, false)) {
    if (!out.empty()) out += " | ";
    // Cuts after the first ": ", so a later one inside a text operand is kept.
    out += line.substr(line.find(": ") + 2);
  }
  return out;
}

// Runs text on a kernel over the document's record and answers what the report recorded.
struct RunResult {
  int compiled;
  int ran;
  std::string text;
  std::vector<std::string> calls;
};

inline RunResult RunText(DDataManager* dm, const std::string& text) {
  DMacroKernel kernel(dm);
  RunResult r{};
  r.compiled = kernel.Compile(text.c_str(), static_cast<unsigned>(text.size()));
  RecordingReport report(dm);
  // Runs even if Compile reported a failure. The two results are kept apart so that a test can
  // check either.
  r.ran = kernel.Run(report);
  r.text = report.text;
  r.calls = report.calls;
  // Printed to help explain a failing test. The list is not cleared, so a second run prints the
  // boxes of the first again, and tests can still read them through Boxes.
  for (const std::string& b : ReportDocument::Boxes()) std::fprintf(stderr, "box %s\n", b.c_str());
  return r;
}
