// The report tool's object model: the objects read from a keyword-data dump and the report description object
// that owns them, walks the description INI and evaluates its formulas.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TextUtil.h"

namespace serf {

class CDiduDesc;

// One keyword value of the dump, tagged with the class name and instance label of the block it stood in.
class CDiduObject {
 public:
  CDiduObject(std::string className, std::string instance, std::string keyword, int ordinal);
  virtual ~CDiduObject() = default;
  // The base has no value: "NULL" for every index.
  virtual const std::string& GetValue(int index) const;

  const std::string& ClassName() const { return className_; }
  const std::string& Instance() const { return instance_; }
  const std::string& Keyword() const { return keyword_; }
  int Ordinal() const { return ordinal_; }
  // Empty for the base, "CDiduObjectField" or "CDiduObjectVector": evaluators tell a vector from a field by it.
  virtual const std::string& TypeName() const;

  // The class must be equal; the instance is a variable's value, "X" (any) or the label; the keyword "X" or
  // empty (any) or equal.
  bool Matches(const CDiduDesc& desc, std::string_view className, std::string_view instance,
               std::string_view keyword) const;

 private:
  std::string className_, instance_, keyword_;
  int ordinal_;
};

class CDiduObjectField : public CDiduObject {
 public:
  CDiduObjectField(std::string className, std::string instance, std::string keyword, std::string value, int ordinal);
  const std::string& GetValue(int index) const override;  // the value whatever the index
  const std::string& TypeName() const override;

 private:
  std::string value_;
};

class CDiduObjectVector : public CDiduObject {
 public:
  struct Element {
    std::string from, to, value, second;
  };
  using CDiduObject::CDiduObject;
  // 1-based; "NULL" at 0 and past the last element.
  const std::string& GetValue(int index) const override;
  const std::string& GetFromDate(int index) const;
  const std::string& GetToDate(int index) const;
  const std::string& GetSecondValue(int index) const;
  int GetElementCount() const { return int(elements_.size()); }
  int AddElement(std::string from, std::string to, std::string value, std::string second);
  const std::string& TypeName() const override;

 private:
  const Element* At(int index) const;
  std::vector<Element> elements_;
};

bool IsVector(const CDiduObject* object);
// The object as a vector; none when it is not one.
const CDiduObjectVector* AsVector(const CDiduObject* object);

// A kind of rider that the rider finders look for: its keyword, rider type and local-code test.
struct RiderKind {
  enum Test {
    NotRead,      // the local code is not read
    HasCode,      // the local code must have a value
    TermFlags,    // flags 256, 64 and 128 removed, the rest equals the value
    Equals,       // the code equals the value
    BitSet,       // the value's bits are set in the code
    Masks,        // (code AND mask A) and (code AND mask B) are both not 0
  };
  const char* keyword;
  int riderType;
  Test test;
  uint32_t a, b;  // the value, or the two masks
};

// The finder calls of the dispatcher, one working slot and one run-wide counter each (the critical-illness
// keywords one each, "FindCICh"/"FindULCICh" and "FindCIMult"/"FindULCIMult" one per pair, the four
// "FindSIB" keywords one together).
constexpr int kFinderSlots = 30;

// What lasts for the whole run: the case text of the command line, the stop and delete flags and the finders'
// counters (recognitions so far, by finder slot).
struct RunState {
  std::string caseText;
  bool stop = false;       // no further report section starts
  bool deleteReport = false;  // the report file is deleted after the generation
  std::array<int, kFinderSlots> finderCounts{};
};
RunState& Run();

// The report description object: the objects of one dump, and the report generation over a description INI.
// Not derived from: it is destroyed by its own type.
class CDiduDesc final {
 public:
  CDiduDesc();
  CDiduDesc(const CDiduDesc&) = delete;
  CDiduDesc& operator=(const CDiduDesc&) = delete;
  ~CDiduDesc();

  // Reading: one prepared dump line; true when a line kind accepted it.
  virtual bool ParseLine(std::string_view line);
  // The GetValue (index) of the first object, in reading order, that matches; "NULL" when none does.
  virtual const std::string& GetValue(std::string_view className, std::string_view instance, std::string_view keyword,
                                      int index) const;
  virtual CDiduObject* FindObject(std::string_view className, std::string_view instance,
                                  std::string_view keyword) const;
  // Writes the report: false when a path is absent or the report file cannot be created.
  virtual bool Generate(const char* reportPath, const char* descPath);

  // Report sections and lines.
  std::string WriteSection(const char* descPath, const std::string& section, const char* key);
  bool WriteLine(const std::string& format, const std::vector<std::string>& values);
  bool EvaluateLine(const char* descPath, const char* definition, const std::string& section, int n);

  // Paths, variables and argument lists.
  bool GetPathValue(std::string_view path, std::string& out) const;
  CDiduObject* FindPathObject(std::string_view path) const;
  const std::pair<std::string, std::string>* FindVariable(std::string_view name) const;
  const std::string& GetVariable(std::string_view name) const;
  void SetVariable(std::string_view name, std::string_view value);
  void ClearVariables() { variables_.clear(); }
  size_t VariableCount() const { return variables_.size(); }
  static bool IsVariableReference(std::string_view formula);
  bool SplitArguments(std::string_view text);
  static constexpr int kArgumentSlots = 20;
  const std::string& Argument(int slot) const { return args_[size_t(slot)]; }
  int ArgumentCount() const { return argCount_; }

  // Condition, enumeration and number formulas.
  bool EvaluateCondition(const std::string& formula, std::string& out) const;
  bool EvalEVAL(std::string formula, std::string& out);
  bool EvalIF(std::string formula, std::string& out);
  bool EvalIFRetNoDec(std::string formula, std::string& out);
  bool EvalSetDecimal(std::string formula, std::string& out);
  bool EvalSetDecimalEx(std::string formula, std::string& out);
  bool EvalENUM(std::string formula, std::string& out);
  bool EvalAPPLY(std::string formula, std::string& out);
  bool EvalFINDDUR(std::string formula, std::string& out);
  // Date and age formulas.
  bool EvalDIFFDATE(std::string formula, std::string& out);
  bool EvalFINDAGE(std::string formula, std::string& out);

  // Coverage-type and person formulas.
  bool EvalROPSurrender(std::string formula, std::string& out);
  bool EvalRIDERJOINTTYPE(std::string formula, std::string& out);
  bool EvalROPONCITYPE(std::string formula, std::string& out);
  bool EvalULSmokingStatusAt18(std::string formula, std::string& out);
  bool EvalSmokingStatus(std::string formula, std::string& out);
  bool EvalFINDTYPE(std::string formula, std::string& out);
  bool EvalFINDTYPELIFE(std::string formula, std::string& out);
  bool EvalFINDCITYPELIFE(std::string formula, std::string& out);
  bool EvalFindPersUL(std::string formula, std::string& out);
  bool EvalFINDPERS(std::string formula, std::string& out);
  bool EvalFINDJOINTINDIV(std::string formula, std::string& out);

  // Rating and flat-extra formulas.
  bool EvalFINDTEMP1(std::string formula, std::string& out);
  bool EvalFIND1PERM(std::string formula, std::string& out);
  bool EvalFINDPERMPERC(std::string formula, std::string& out);
  bool EvalFINDEXTRADUR(std::string formula, std::string& out);
  bool EvalFINDPERM(std::string formula, std::string& out);
  bool EvalFINDMULTIPLIER(std::string formula, std::string& out1, std::string& out2, std::string& out3);
  bool EvalGetPersonValue(std::string formula, std::string& out);
  // [section->value formula]: the section and the value to look up in it.
  bool ParseTranslationForm(std::string formula, std::string& section, std::string& value);

  // Plan option formulas.
  bool EvalFINDSERIES(std::string formula, std::string& out);
  bool EvalFINDRISK(const char* descPath, std::string formula, std::string& out);
  bool EvalFINDOPTION(std::string formula, std::string& out);
  bool EvalFINDBASEPLAN(std::string formula, std::string& out);
  bool EvalFINDCAFOPT(std::string formula, std::string& out);
  bool EvalFINDSOLVECAF(std::string formula, std::string& out);
  bool EvalFINDCAFDA(std::string formula, std::string& out);
  bool EvalFINDCAFDP(std::string formula, std::string& out);
  bool EvalFINDYEARCAFW(std::string formula, std::string& out);
  bool EvalFINDCAFWDUR(std::string formula, std::string& out);
  bool EvalFINDDBO(std::string formula, std::string& out);
  bool EvalFINDWDD(std::string formula, std::string& out);
  bool EvalFINDCOIOPT(std::string formula, std::string& out);

  // Vector analysis formulas and their list builders.
  bool EvalAnalyseVector(std::string formula, std::string& out);
  bool EvalFINDSP(std::string formula, std::string& out);
  void SpanList(const std::string& path, std::string& out);
  void TermList(const std::string& path, std::string& out);
  void FundList(const std::string& codePath, const std::string& vectorPath, std::string& out);
  void DistributionList(const std::string& path, std::string& out);
  void ChangeList(const std::string& path, std::string& out);
  void YearlyList(const std::string& codePath, const std::string& amountPath, std::string& out);
  void RepaymentList(const std::string& flagPath, const std::string& amountPath, const std::string& yearPath,
                     std::string& out);

  // The rider class formula.
  bool EvalFINDCLASS(const char* descPath, std::string formula, std::string& out);

  // Paired-value formulas.
  bool EvalFINDINDEX(std::string formula, std::string& out);
  bool EvalFINDDOREDATING(std::string formula, std::string& out);
  bool EvalFINDWANT08INC(std::string formula, std::string& out);
  bool EvalFINDSIDECR(std::string formula, std::string& out);
  bool EvalFINDSILIMIT(std::string formula, std::string& out);
  bool EvalFINDJLTDPMT(std::string formula, std::string& out);
  bool EvalFINDLIFEEXP(std::string formula, std::string& out);
  bool EvalFINDFVASSIGN(std::string formula, std::string& out);

  // Finders: true when the formula is the finder's keyword; found is 1 when the result was stored in a variable.
  bool FindRider(const RiderKind& kind, std::string formula, int& slot, int& found);
  bool FindWPRider(std::string formula, int& slot, int& found);
  bool FindClientPerson(std::string formula, int& slot, int& found);
  bool FindPayorPerson(std::string formula, int& slot, int& found);
  bool FindChildPerson(std::string formula, int& slot, int& found);
  bool FindMultiCoverage(std::string formula, int& slot, int& found);
  bool FindIntVector(std::string formula, std::string& out);
  // The "&" arguments of the last split, slot 0 included, trimmed, in order: the first ten.
  std::vector<std::string> VariableArguments() const;
  // The instance labels of a class that are whole numbers from 1 (written without leading zeros), ascending.
  std::vector<int> NumberedLabels(std::string_view className) const;

  // The objects, in reading order.
  size_t ObjectCount() const { return objects_.size(); }
  CDiduObject* Object(size_t i) const { return i < objects_.size() ? objects_[i].get() : nullptr; }
  const std::string& CurrentClassName() const { return curClass_; }
  const std::string& CurrentInstance() const { return curInstance_; }
  int CurrentOrdinal() const { return curOrdinal_; }
  bool InVector() const { return inVector_; }

 private:
  struct Header {
    std::string className, instance;
  };
  struct LineState;
  // A map keyed by texts and looked up by views of them, so that a lookup builds no key.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  template <class T>
  using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;
  // The positions of one class's objects, all of them and by keyword.
  struct ClassIndex {
    std::vector<uint32_t> all;
    TextMap<std::vector<uint32_t>> byKeyword;
  };

  void Append(std::unique_ptr<CDiduObject> object);
  const std::vector<uint32_t>* Candidates(std::string_view className, std::string_view keyword) const;
  // Gives true when a finder's fallback wrote the line: its remaining formulas are not evaluated.
  bool Evaluate(LineState& line, const std::string& formula);
  bool FirstChain(LineState& line, const std::string& formula, bool& written);
  bool WriteText(const std::string& text);

  std::vector<std::unique_ptr<CDiduObject>> objects_;
  std::vector<Header> headers_;
  std::map<std::pair<std::string, std::string>, int> headerCounts_;
  // Positions of the objects by class and by class and keyword, in reading order: a lookup walks only the
  // objects that can match, and still answers the first match.
  TextMap<ClassIndex> byClass_;
  std::string curClass_, curInstance_;
  int curOrdinal_ = 0;
  bool inVector_ = false;
  std::FILE* report_ = nullptr;
  std::vector<std::pair<std::string, std::string>> variables_;
  std::array<std::string, kArgumentSlots> args_;
  int argCount_ = 0;
  // The text the arguments were last split from, and what the split answered: every evaluator of a formula
  // chain splits the same formula to compare its name, and only the split writes the arguments.
  std::string splitText_;
  bool splitKnown_ = false;
  bool splitAnswer_ = false;
};

// A report line: the format's text conversions ("%s" with flags, width and precision) filled with the first 9
// values in order (a conversion past them gives the empty text), "%%" as "%", any other conversion copied as it
// stands.
std::string FormatLine(const std::string& format, const std::vector<std::string>& values);

// A key of a section of the description INI, read with a buffer of room bytes (512 for section names, 1,024 for
// values, of which 1,022 characters are used); empty when it is missing.
std::string ReadKey(const char* descPath, const std::string& section, const std::string& key, size_t room = 1024);

// Reads a dump file whole; none when it cannot be opened.
std::unique_ptr<CDiduDesc> ReadDump(const char* path);
// Reads a dump from memory, line by line as a file is read.
std::unique_ptr<CDiduDesc> ReadDumpText(std::string_view text);

}  // namespace serf
