// propctl's script language, shared by every family: lines, words, values and the fields of a record printed
// and set by their type (tools/README.md, "propctl").
#pragma once

#include "Didu.h"

#include <istream>
#include <string>
#include <vector>

#include "TJulian.h"
#include "win32.h"

class DDataManager;
class DDocument;

namespace propctl {

// A line that does not read: the run stops with "TOOL: FILE:LINE: text" and status 1.
struct Failure {
  std::string text;
};

struct Line {
  std::string file;
  int number;
  std::string text;
};

std::string Trim(const std::string& s);
bool Integer(const std::string& text, long& out);
// Words of a line; a double-quoted text is one word (its quotes kept).
std::vector<std::string> Words(const std::string& text);
// The line without its comment: '#' outside a text starts one.
std::string StripComment(const std::string& text);
// Every line of a script, numbered from 1.
void ReadScript(std::istream& in, const std::string& name, std::vector<Line>& lines);

// A script value: a number, a date YYYY-MM-DD, nodate or a double-quoted text.
struct Value {
  enum Kind { Number, Date, Text } kind = Number;
  double number = 0;
  LONG date = TJulian::NoDate;
  std::string text;
};
Value ParseValue(const std::string& raw);

std::string FormatDouble(double x);
std::string FormatDate(LONG julian);

// A symbol id of a line (1 to 65535).
int Symbol(const std::string& text);
// The field of the manager (or a record registered with it), printed by its type.
std::string Show(const DDataManager* manager, int id);
// The field set from a script value of the kind its type takes.
void Poke(DDataManager* manager, int id, const Value& v);

// A print key's parts at its dots ("participant.1.16001": participant, 1, 16001).
std::vector<std::string> SplitKey(const std::string& key);
// A row line's FIELD=VALUE words poked into the row.
void PokeRow(DDataManager* row, const std::string& text);
// Argument i of a call line (words from "call"): a whole number, a number, a date; Failure naming the operation
// (word 1) and the argument otherwise.
long IntArgument(const std::vector<std::string>& words, size_t i);
double NumberArgument(const std::vector<std::string>& words, size_t i);
LONG DateArgument(const std::vector<std::string>& words, size_t i);
// engine-error=CODE A B for each entry of an engine store's error list, from its start (nothing for no store).
void PrintEngineErrors(HDIDU store);

// `pdf REPORT FILE`: the template REP<REPORT> of the run folder's reports.dat (the French .FRC when the document's
// session is in French and the installation has it), built over the document and printed by the PDF printer to
// FILE with that title; prints pdf=PAGES. Fails with a line's message.
void WriteTemplatePdf(DDocument& document, bool french, const std::vector<std::string>& words,
                      const std::string& title);

}  // namespace propctl
