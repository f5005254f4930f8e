// propctl's retirement-income-fund family (tools/README.md, "propctl" and "The retirement-income-fund family"):
// the proposal's own lines (sections of the proposal and of its three lists, fields, print, copy, save, dump,
// calculate, the validator's validate, available and typecode, pdf, and the document's operations by call) over a GRFDocument, and the family's registration.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "DDllLoader.h"
#include "DIBCache.h"
#include "DRectReport.h"
#include "DSymTable.h"
#include "Dates.h"
#include "Family.h"
#include "FieldCheck.h"
#include "GRFEngineAdaptor.h"
#include "GRFValidator.h"
#include "ReportCache.h"
#include "ReportOutput.h"
#include "sharedforms/GRuleSet.h"
#include "RFDOCUM.h"
#include "RFScreens.h"
#include "Vector.h"
#include "rfsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"

namespace {

using propctl::Failure;
using propctl::FormatDate;
using propctl::FormatDouble;
using propctl::Integer;
using propctl::ParseValue;
using propctl::Poke;
using propctl::Show;
using propctl::Symbol;
using propctl::Trim;
using propctl::Value;
using propctl::Words;

// Executes propctl script lines over one GRFDocument: Run takes a line, picks the command by its
// first word, and treats what is left as a field assignment. The list pointer list_ is the state
// between lines: a section header sets it, and later assignments go to that list's current row, or
// to the document when it is null. The row is held only as the list's own cursor, so Key and
// EachField put the cursor back after moving it. RFProposal opens the document first, then builds
// this runner and forwards lines to it. Errors leave as exceptions, while a failed field check
// only sets failed_.
class Runner : public IRFValidatorView {
 public:
  explicit Runner(GRFDocument& doc) : doc_(doc), validator_(this) {}
  GRFDocument* GetRFDocument() override { return &doc_; }
  GRFValidator& Validator() { return validator_; }

  // Needs a non-empty text and at least one word, since both are read without a check. Command
  // words are tested before the equals sign, so a line starting with one of them is not read as an
  // assignment.
  void Run(const std::string& text, const std::vector<std::string>& words) {
    if (text.front() == '[') return Header(text);
    const std::string& head = words.front();
    if (head == "call") return Call(words);
    if (head == "print") return Print(words);
    if (head == "copy") return Copy(words);
    // Save gets the raw text after the four letters of the command instead of the split words, so
    // a proposal name keeps its inner spaces.
    if (head == "save") return Save(text.substr(4));
    if (head == "dump") return Dump(words);
    if (head == "calculate") return Calculate();
    if (head == "available") return Available(words);
    if (head == "typecode") return Typecode(words);
    if (head == "validate") return Validate(words);
    if (head == "pdf") return Pdf(words);
    // Only the first equals sign splits the line, so the value may contain more of them: A = b=c
    // sets A from " b=c".
    const size_t eq = text.find('=');
    if (eq == std::string::npos) throw Failure{"not a command or FIELD = VALUE: " + text};
    Field(Symbol(Trim(text.substr(0, eq))), ParseValue(text.substr(eq + 1)));
  }

 private:
  // Asks the document for its record at each use instead of keeping a pointer, so a line that runs
  // after a copy works on whatever record the document holds then.
  GRFRec& Rec() {
    GRFRec* rec = doc_.GetRF();
    if (!rec) throw Failure{"no proposal"};
    return *rec;
  }

  // The list a section or a print key names.
  DRecSet* List(const std::string& name) {
    if (name == "premium" || name == "premiums") return Rec().GetPremiums();
    if (name == "fund" || name == "funds") return Rec().GetFunds();
    if (name == "income" || name == "incomes") return Rec().GetIncomeDetails();
    throw Failure{"no list " + name};
  }

  // Row n (from 1) of the list made current.
  static void GoRow(DRecSet* list, long n, const std::string& name) {
    // The range is checked before the cursor moves, so a refused row number leaves the current row
    // as it was. An empty list refuses every n.
    if (n < 1 || n > list->GetRecordCount()) throw Failure{"no " + name + " " + std::to_string(n)};
    list->GoTop();
    // GoTop already stands on row 1, so row n takes n - 1 skips: row 3 takes two.
    for (long i = 1; i < n; ++i) list->Skip(1);
  }

  // Selects where the following assignments go. For [fund 2] the brackets are cut off and the
  // words are fund and 2. Only [proposal] may stand without a row number.
  void Header(const std::string& text) {
    if (text.back() != ']') throw Failure{"a section header ends with ]"};
    const std::vector<std::string> w = Words(text.substr(1, text.size() - 2));
    long n = 0;
    if (w.size() == 1 && w[0] == "proposal") {
      list_ = nullptr;
      return;
    }
    if (w.size() != 2 || !Integer(w[1], n)) throw Failure{"not a section: " + text};
    DRecSet* list = List(w[0]);
    // A number one past the end creates the row. With two funds, [fund 2] selects, [fund 3]
    // appends, and [fund 4] skips this block and is refused by GoRow. On an empty list, [fund 1]
    // creates the first row.
    if (n == list->GetRecordCount() + 1) {
      // A new row takes the entry defaults of its list.
      list->GoBottom();
      list->Append();
      GRFRec& rec = Rec();
      // The list is recognised by comparing pointers with the record's own lists, so the singular
      // and plural names lead to the same defaults. They are set before the Flush below so that
      // the row is stored with them.
      if (list == rec.GetPremiums()) rec.SetupPremiumDefaults(list);
      if (list == rec.GetFunds()) rec.SetupFundDefaults(nullptr, list);
      if (list == rec.GetIncomeDetails()) rec.SetupIncomeDetailsDefaults(nullptr, list);
      list->Flush();
      rec.SaveProposalRec();
    }
    GoRow(list, n, w[0]);
    // Assigned only once GoRow has succeeded, so a refused header leaves the earlier section
    // selected.
    list_ = list;
    listName_ = w[0];
  }

  void Field(int id, const Value& v) {
    if (!list_) {
      Poke(&doc_, id, v);
      return;
    }
    // The value goes to whichever row the list's cursor stands on, then the row is flushed and the
    // proposal record saved, in that order, for each assignment. A refused Flush stops before the
    // record is saved.
    Poke(list_, id, v);
    if (!list_->Flush()) throw Failure{"the " + listName_ + " cannot be stored"};
    Rec().SaveProposalRec();
  }

  void Print(const std::vector<std::string>& w) {
    for (size_t i = 1; i < w.size(); ++i) {
      const std::vector<std::string> parts = Split(w[i]);
      // Two parts, as in rows.SET, print the whole set here. Three parts, as in rows.SET.FIELD,
      // fall through to Key and print one value of the set's current record.
      if (parts.size() == 2 && parts[0] == "rows") {
        PrintRows(parts[1]);
        continue;
      }
      std::printf("%s=%s\n", w[i].c_str(), Key(w[i]).c_str());
    }
  }

  // Every field of a report set a calculation registered under the symbol, a record at a time:
  // rows.SET.K.FIELD=VALUE (K from 1).
  void PrintRows(const std::string& symbol) {
    // The cast also yields null when nothing is registered under the symbol, so one test covers
    // both a missing set and a manager that is not a record set.
    auto* set = dynamic_cast<DRecSet*>(doc_.PeekDataManager(Symbol(symbol)));
    if (!set) throw Failure{"no rows " + symbol};
    DSymTable* table = set->GetSymTable();
    int k = 0;
    for (bool more = set->GoTop(); more && set->Valid(); more = set->Skip(1)) {
      ++k;
      // Without a symbol table no fields are printed, but the records are still counted.
      for (int i = 0; table && i < table->GetCount(); ++i) {
        const int id = table->GetAt(i)->GetId();
        std::printf("rows.%s.%d.%d=%s\n", symbol.c_str(), k, id, Show(set, id).c_str());
      }
    }
    // The total comes last and is printed for an empty set too, as rows.SET=0.
    std::printf("rows.%s=%d\n", symbol.c_str(), k);
  }

  // Resolves one print key by its number of parts: count.LIST, LIST.N.FIELD, rows.SET.FIELD, or a
  // single symbol read from the document. The row form takes only the singular list names.
  std::string Key(const std::string& key) {
    const std::vector<std::string> parts = Split(key);
    long n = 0;
    if (parts.size() == 2 && parts[0] == "count") return std::to_string(List(parts[1])->GetRecordCount());
    if (parts.size() == 3 && Integer(parts[1], n) && (parts[0] == "premium" || parts[0] == "fund" ||
                                                     parts[0] == "income")) {
      DRecSet* list = List(parts[0]);
      // Remembers the current row, because a print inside a row section must not change which row
      // the next assignment edits. The value -1 means that the list had no valid row to return to.
      const long keep = list->Valid() ? list->GetIndex() : -1;
      GoRow(list, n, parts[0]);
      // The value is taken as text while row n is current; moving the cursor back first would show
      // another row.
      std::string shown = Show(list, Symbol(parts[2]));
      if (keep >= 0) list->Goto(keep);
      return shown;
    }
    if (parts.size() == 3 && parts[0] == "rows") {
      // A field of a report set the calculation registered with the document.
      DDataManager* set = doc_.PeekDataManager(Symbol(parts[1]));
      if (!set) throw Failure{"no rows " + parts[1]};
      return Show(set, Symbol(parts[2]));
    }
    if (parts.size() == 1) return Show(&doc_, Symbol(key));
    throw Failure{"not a print key: " + key};
  }

  // Cuts at each dot and keeps empty parts: fund.2.15 gives fund, 2 and 15, and a key without a
  // dot gives itself as the single part.
  static std::vector<std::string> Split(const std::string& key) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
      const size_t dot = key.find('.', start);
      // At the last part dot is npos, and npos - start is still at least the remaining length, so
      // substr takes the rest of the key.
      parts.push_back(key.substr(start, dot - start));
      if (dot == std::string::npos) return parts;
      start = dot + 1;
    }
  }

  void Copy(const std::vector<std::string>& w) {
    long id = 0;
    if (w.size() != 2 || !Integer(w[1], id)) throw Failure{"copy ID"};
    if (!doc_.CopyProposalRec(id)) throw Failure{"no proposal " + w[1] + " to copy"};
    // Assignments after a copy go to the proposal until a new header selects a row. A failed copy
    // throws earlier and keeps the section.
    list_ = nullptr;
  }

  // An empty name leaves the stored proposal name alone. The name is poked before the record is
  // saved, and the record before the document, so that the save includes it.
  void Save(const std::string& rest) {
    const std::string name = Trim(rest);
    if (!name.empty()) {
      std::string text = name;
      doc_.PokeString(rfsym::ProposalName, text);
    }
    Rec().SaveProposalRec();
    if (!doc_.Save()) throw Failure{propctl::SaveRefused(doc_.GetSession())};
    // The id is read after the save has succeeded, from the record the document holds at that
    // point.
    std::printf("saved=%ld\n", Rec().GetId());
  }

  // The two preparatory dumps run before Dump, and only the result of Dump decides whether the
  // line fails.
  void Dump(const std::vector<std::string>& w) {
    if (w.size() != 2) throw Failure{"dump FILE"};
    GRRifDump dump(w[1].c_str(), &doc_, &Rec());
    dump.DumpCurrentFund();
    dump.DumpGuiValues();
    if (!dump.Dump()) throw Failure{"cannot write " + w[1]};
  }

  // available.SYMBOL=LEVEL: the validator's availability of the field (0 offered, 1 greyed, 2 hidden).
  void Available(const std::vector<std::string>& w) {
    if (w.size() < 2) throw Failure{"available SYMBOL..."};
    for (size_t i = 1; i < w.size(); ++i) {
      const int symbol = Symbol(w[i]);
      DContext c(&doc_, symbol);
      // A symbol for which the context finds no descriptor is not passed to the validator and
      // prints as 0.
      std::printf("available.%d=%d\n", symbol, c.GetSym() ? validator_.AvailabilityTest(c) : 0);
    }
  }
  // typecode.SYMBOL.CODE=1 when the field accepts the code for the proposal, else 0.
  void Typecode(const std::vector<std::string>& w) {
    if (w.size() < 3) throw Failure{"typecode SYMBOL CODE..."};
    const int symbol = Symbol(w[1]);
    DContext c(&doc_, symbol);
    for (size_t i = 2; i < w.size(); ++i) {
      long code = 0;
      if (!Integer(w[i], code)) throw Failure{"not a code: " + w[i]};
      // As with availability, a symbol without a descriptor skips the validator, and here it
      // counts as accepting each code.
      const bool valid = c.GetSym() ? validator_.IsTypecodeValid(c, static_cast<int>(code)) : true;
      std::printf("typecode.%d.%ld=%d\n", symbol, code, valid ? 1 : 0);
    }
  }

  // valid.SYMBOL=CODE for each field named, with message.SYMBOL=TEXT when it fails (a negative code); without
  // fields, the failing fields of the proposal and of each row of its lists (prefixed fund.N. ...). A failing
  // field gives the run status 4.
  void Validate(const std::vector<std::string>& w) {
    for (size_t i = 1; i < w.size(); ++i) {
      const int symbol = Symbol(w[i]);
      DContext c(&doc_, symbol);
      Check(c, symbol, "", true);
    }
    if (w.size() > 1) return;
    // The visit answers true even after a failure, so the sweep reports the failing fields of the
    // whole proposal instead of stopping at the first.
    EachField([&](DContext& c, int symbol, const std::string& prefix) {
      Check(c, symbol, prefix, false);
      return true;
    });
  }
  // With all set, the result is printed for passing fields too; the sweep clears it. The message
  // is fetched through the callback, which PrintFieldCheck calls with the code it needs explained.
  void Check(DContext& c, int symbol, const std::string& prefix, bool all) {
    const bool ok = propctl::PrintFieldCheck(c.GetSym() ? validator_.ValidationTest(c) : 0, symbol, prefix, all,
                                             [&](int code) { return validator_.GetValidationError(c, code); });
    // Sticky: a later field that passes does not clear an earlier failure.
    failed_ = failed_ || !ok;
  }
  // "[LIST.N.]SYMBOL: MESSAGE" of the first field the validator refuses, in the order validate prints them;
  // empty when the proposal passes.
  std::string FirstRefused() {
    std::string found;
    EachField([&](DContext& c, int symbol, const std::string& prefix) {
      const int code = c.GetSym() ? validator_.ValidationTest(c) : 0;
      // Only negative codes refuse; zero and positive codes pass. The text holds at least the
      // symbol and a colon, so found is non-empty even when the message is blank, and the visit
      // stops. A refusal in the second fund reads fund.2.SYMBOL: MESSAGE, with the symbol as a
      // number.
      if (code < 0) found = prefix + std::to_string(symbol) + ": " + validator_.GetValidationError(c, code);
      return found.empty();
    });
    return found;
  }
  // Each field of the proposal, of its line record and of each row of its lists (with the prefix validate
  // prints) until the visit answers false; the lists keep their current rows.
  void EachField(const std::function<bool(DContext&, int, const std::string&)>& visit) {
    auto table = [&](DDataManager* record, const std::string& prefix) {
      return propctl::EachRecordField(record, [&](DContext& c, int symbol) { return visit(c, symbol, prefix); });
    };
    // The proposal and person records come first and carry no prefix. A visit that stops here
    // returns before the cursor of a list has moved.
    if (!table(&Rec(), "") || !table(Rec().GetPersonRec(), "")) return;
    for (const char* name : {"premium", "fund", "income"}) {
      DRecSet* list = List(name);
      // Saved for the same reason as in Key: validate and calculate may run inside a row section.
      const long keep = list->Valid() ? list->GetIndex() : -1;
      bool more = true;
      for (long n = 1; more && n <= list->GetRecordCount(); ++n) {
        GoRow(list, n, name);
        more = table(list, std::string(name) + "." + std::to_string(n) + ".");
      }
      // Put back before the early return below, so a visit that stops in the middle of a list also
      // leaves the section's row current.
      if (keep >= 0) list->Goto(keep);
      if (!more) return;
    }
  }

  // The report template REP<REPORT> of the installation's reports.dat (the French .FRC when the session is in
  // French and the installation has it), built over the proposal and printed by the PDF printer.
  void Pdf(const std::vector<std::string>& w) {
    GSession* session = doc_.GetSession();
    // A document without a session counts as language 0.
    propctl::WriteTemplatePdf(doc_, session && session->GetLanguage(), w, doc_.PeekString(rfsym::ClientName));
  }

 public:
  bool Failed() const { return failed_; }

 private:
  // calculated=1, or calculated=0 and the exception that stops the run (nothing after it is saved). The
  // validator checks the proposal and its lists first: a field it refuses (a code outside its set in a stored
  // or imported proposal) stops the run before the adaptor sees it, its message as the exception.
  void Calculate() {
    // Uses the same sweep as validate, but stops at the first refusal and leaves failed_
    // unchanged; the exception is what reports it.
    const std::string refused = FirstRefused();
    if (!refused.empty()) {
      std::printf("calculated=0\n");
      throw std::runtime_error(refused);
    }
    try {
      doc_.Calculate();
    } catch (const char* text) {
      std::printf("calculated=0\n");
      // A thrown C string is not a std::exception, so its text is wrapped in one for handlers that
      // catch by that type.
      throw std::runtime_error(text);
    } catch (...) {
      std::printf("calculated=0\n");
      // Rethrows the same exception object, so its type and message reach the caller unchanged
      // after calculated=0 is printed.
      throw;
    }
    std::printf("calculated=1\n");
  }

  // ---- call OP ARG...

  static int IntArg(const std::vector<std::string>& w, size_t i) {
    long v = 0;
    if (i >= w.size() || !Integer(w[i], v)) throw Failure{w[1] + ": argument " + std::to_string(i - 1) + " is a number"};
    return static_cast<int>(v);
  }
  static double DoubleArg(const std::vector<std::string>& w, size_t i) {
    if (i >= w.size()) throw Failure{w[1] + ": argument " + std::to_string(i - 1) + " is missing"};
    // Parsed as a field value would be, so an argument that reads as a date or text is refused
    // instead of being converted.
    const Value v = ParseValue(w[i]);
    if (v.kind != Value::Number) throw Failure{w[1] + ": argument " + std::to_string(i - 1) + " is a number"};
    return v.number;
  }
  static LONG DateArg(const std::vector<std::string>& w, size_t i) {
    if (i >= w.size()) throw Failure{w[1] + ": argument " + std::to_string(i - 1) + " is missing"};
    const Value v = ParseValue(w[i]);
    if (v.kind != Value::Date) throw Failure{w[1] + ": argument " + std::to_string(i - 1) + " is a date"};
    return v.date;
  }

  void Answer(const std::string& op, const std::string& value) { std::printf("%s=%s\n", op.c_str(), value.c_str()); }
  // The explicit std::string matters. A bare literal converts to bool in preference to
  // std::string, so this overload would call itself without end. A long or a double is ambiguous
  // between bool and int, so callers turn those into text first.
  void Answer(const std::string& op, bool value) { Answer(op, std::string(value ? "1" : "0")); }
  void Answer(const std::string& op, int value) { Answer(op, std::to_string(value)); }

  // Looks the operation up in three tables by signature, then in a chain of comparisons for those
  // that take other arguments or need their own formatting. Words beyond the ones an operation
  // reads are ignored.
  void Call(const std::vector<std::string>& w) {
    if (w.size() < 2) throw Failure{"call OP ARG..."};
    const std::string& op = w[1];
    GRFDocument& d = doc_;
    using Test = bool (*)(int);
    // Static tests of one integer code, which need no document state. The table can be static
    // because it holds plain function pointers.
    static const std::map<std::string, Test> tests = {
        {"IsARRIF", GRFDocument::IsARRIF},       {"IsALIF", GRFDocument::IsALIF},
        {"IsALRIF", GRFDocument::IsALRIF},       {"IsAPRRIF", GRFDocument::IsAPRRIF},
        {"IsATermFund", GRFDocument::IsATermFund}, {"IsASegregatedFund", GRFDocument::IsASegregatedFund},
        {"IsAMutualFund", GRFDocument::IsAMutualFund}, {"IsADIA", GRFDocument::IsADIA},
        {"IsASavings", GRFDocument::IsASavings}, {"IsAPayout", GRFDocument::IsAPayout}};
    if (auto t = tests.find(op); t != tests.end()) return Answer(op, t->second(IntArg(w, 2)));
    using State = EControl_State (GRFDocument::*)();
    // Pointers to members taking no arguments, applied to the current document. The answer is the
    // numeric value of the control state, not a yes or no.
    static const std::map<std::string, State> states = {
        {"isMinYearClientStatement", &GRFDocument::isMinYearClientStatement},
        {"isMinAnnualUsedYear", &GRFDocument::isMinAnnualUsedYear},
        {"isSumOfPaymentOutDec31", &GRFDocument::isSumOfPaymentOutDec31},
        {"isMaxYearClientStatement", &GRFDocument::isMaxYearClientStatement},
        {"isSumOfTransfersInIssueDate", &GRFDocument::isSumOfTransfersInIssueDate},
        {"isSumOfTransfersOutIssueDate", &GRFDocument::isSumOfTransfersOutIssueDate},
        {"isInvestementIncomeDuringYear", &GRFDocument::isInvestementIncomeDuringYear},
        {"enableFirstIncomeIncome", &GRFDocument::enableFirstIncomeIncome},
        {"UseProratedMinimum", &GRFDocument::UseProratedMinimum}};
    if (auto s = states.find(op); s != states.end()) return Answer(op, static_cast<int>((d.*(s->second))()));
    using Step = std::function<void()>;
    // Built anew on each call because the lambdas capture the local d and this by reference; a
    // static table would keep references to the first call's locals. These steps return nothing
    // and print no answer line.
    const std::map<std::string, Step> steps = {
        {"SetProductDefaults", [&] { d.SetProductDefaults(nullptr); }},
        {"SetSourceOfFundsDefaults", [&] { d.SetSourceOfFundsDefaults(nullptr); }},
        {"SetJurisdictionDefaults", [&] { d.SetJurisdictionDefaults(nullptr); }},
        {"SetGUIDefaults", [&] { d.SetGUIDefaults(nullptr); }},
        {"ResetMaxNbOfFunds", [&] { d.ResetMaxNbOfFunds(); }},
        {"InitializeYYMMDD", [&] { d.InitializeYYMMDD(nullptr); }},
        {"CreateReferenceNumber", [&] { d.CreateReferenceNumber(); }},
        {"UpdateReferenceNumber", [&] { d.UpdateReferenceNumber(); }},
        {"ClearExternalRefNo", [&] { d.ClearExternalRefNo(); }},
        {"SetExternalRefNo", [&] { d.SetExternalRefNo(); }},
        {"LoadFullOwnerName", [&] { d.LoadFullOwnerName(); }},
        {"UpdateFundInfo", [&] { Rec().UpdateFundInfo(nullptr); }},
        {"UpdatePropAgent", [&] { Rec().UpdatePropAgent(); }},
        {"BuildExpressFundsRecSet", [&] { Rec().BuildExpressFundsRecSet(); }},
        {"GetCanSimRate", [&] { d.GetCanSimRate(); }},
        {"UpdateCalcTime", [&] { d.UpdateCalcTime(); }}};
    if (auto s = steps.find(op); s != steps.end()) return s->second();
    if (op == "DefaultPurchaseDate") return Answer(op, FormatDate(d.DefaultPurchaseDate()));
    if (op == "convertDateToYYMMDD") {
      const CYearMonthDay r = d.convertDateToYYMMDD(DateArg(w, 2));
      // The three parts are joined with spaces and not padded, so a result of 2, 3 and 9 prints as
      // 2 3 9.
      return Answer(op, std::to_string(r.year) + " " + std::to_string(r.month) + " " + std::to_string(r.day));
    }
    if (op == "CalcAge") return Answer(op, GRFDocument::CalcAge(DateArg(w, 2), DateArg(w, 3)));
    if (op == "isPreviousCalenderYear") return Answer(op, d.isPreviousCalenderYear());
    if (op == "IsUniqueAFund") return Answer(op, d.IsUniqueAFund(IntArg(w, 2), 0));
    if (op == "IsAllSameFundType") return Answer(op, d.IsAllSameFundType(IntArg(w, 2)));
    if (op == "IsReportAvailable") return Answer(op, d.IsReportAvailable(IntArg(w, 2)));
    if (op == "IncrementAgentRefNo") return Answer(op, std::to_string(Rec().IncrementAgentRefNo()));
    if (op == "InitializeRates") {
      // With a fund row: the rates of that fund of the list; without: of the working fund.
      DRecSet* funds = nullptr;
      if (w.size() > 2) {
        funds = Rec().GetFunds();
        GoRow(funds, IntArg(w, 2), "fund");
      }
      d.InitializeRates(nullptr, funds);
      // Only the list form is stored here: the row is flushed before the proposal record is saved.
      // Without a row number, the branch saves nothing.
      if (funds) {
        funds->Flush();
        Rec().SaveProposalRec();
      }
      return;
    }
    if (op == "GetMinRate") return Answer(op, FormatDouble(d.GetMinRate(DoubleArg(w, 2))));
    if (op == "GetMaxRate") return Answer(op, FormatDouble(d.GetMaxRate(DoubleArg(w, 2))));
    if (op == "GetLowSensitivityRate") return Answer(op, FormatDouble(d.GetLowSensitivityRate()));
    if (op == "GetHighSensitivityRate") return Answer(op, FormatDouble(d.GetHighSensitivityRate()));
    if (op == "GetTotalFundAmount") return Answer(op, FormatDouble(d.GetTotalFundAmount()));
    if (op == "SetPolicyAverageRates")
      return d.SetPolicyAverageRates(DoubleArg(w, 2), DoubleArg(w, 3), DoubleArg(w, 4));
    if (op == "GetInitialProposedRate") return Answer(op, FormatDouble(d.GetInitialProposedRate()));
    if (op == "GetSubsequentProposedRate") return Answer(op, FormatDouble(d.GetSubsequentProposedRate()));
    if (op == "IsRateValid") return Answer(op, d.IsRateValid());
    if (op == "IsCommonRateNewer") return Answer(op, d.IsCommonRateNewer());
    if (op == "ShouldUpdateRates") return Answer(op, d.ShouldUpdateRates());
    if (op == "UpdateDateRates") return Answer(op, d.UpdateDateRates());
    if (op == "IsQuotationPendingRejected") return Answer(op, d.IsQuotationPendingRejected());
    throw Failure{"no operation " + op};
  }

  // Held by reference, so the document must outlive the runner.
  GRFDocument& doc_;
  // Built with this while the runner is still under construction. It must stay declared after
  // doc_, because members are initialised in declaration order and GetRFDocument returns doc_.
  GRFValidator validator_;
  DRecSet* list_ = nullptr;  // the list a row section edits; null in the proposal section
  std::string listName_;
  bool failed_ = false;  // a validate line found a failing field
};

// Owns the document and the runner working on it. The constructor either leaves a proposal record
// open or throws, so the methods can use both pointers without testing them.
class RFProposal : public propctl::Proposal {
 public:
  RFProposal(GSession& session, const propctl::Options& o) : doc_(std::make_unique<GRFDocument>(nullptr, &session)) {
    GRFDocument& doc = *doc_;
    // The rates of the day (and their tables), as the desktop reads them at start-up; the rules' messages
    // from the text module of the run's language.
    GSessionInfo* info = session.GetSessionInfo();
    // The message module and the day's rates are set up before a record is created, imported or
    // loaded. A session without its info, module or control document skips the step concerned.
    if (info && info->m_pResourceModule) GRuleFcts::SetMessageModule(info->m_pResourceModule->GetHandle());
    if (info && info->m_pControlDocument) info->m_pControlDocument->LoadGlobalRates(0, &session);
    if (o.command == "new") {
      if (!doc.CreateProposalRec()) throw Failure{"the new proposal cannot be made"};
    } else if (o.command == "import") {
      // The number 13 is the one the registration below lists in productTypes, so the two must
      // change together.
      if (!doc.ImportProposalRec(o.file.c_str(), 13)) throw Failure{o.file + ": not imported"};
    } else if (o.command == "import-didu") {
      // Refused by name, because otherwise the command would fall into the last branch and be
      // taken for a load by id.
      throw Failure{"the retirement-income-fund family imports no DIDU keyword file"};
    } else if (!doc.LoadProposalRec(o.id)) {
      throw Failure{"no retirement-income-fund proposal " + std::to_string(o.id)};
    }
    // Made last, once the document holds its record.
    runner_ = std::make_unique<Runner>(doc);
  }

  GDocument& Document() override { return *doc_; }
  GRFDocument& RF() { return *doc_; }
  void Run(const std::string& text, const std::vector<std::string>& words) override { runner_->Run(text, words); }
  bool Failed() const override { return runner_->Failed(); }
  // The validator's rule set evaluated whole; the answers that do not pass, of the rules named (all for none).
  std::vector<propctl::RuleAnswer> Rules(const std::vector<std::string>& ids) override {
    GRuleSet* set = runner_->Validator().GetRuleSet();
    if (!set) throw Failure{"no rule set"};
    std::vector<int> wanted;
    for (const std::string& id : ids) {
      long n = 0;
      // The ids are checked before anything is evaluated, so one unknown or non-numeric id fails
      // the request without partial answers.
      if (!Integer(id, n) || set->Find(static_cast<int>(n)) == GRuleSet::kNotFound) throw Failure{"no rule " + id};
      wanted.push_back(static_cast<int>(n));
    }
    // The whole set is evaluated even when only some rules are named; the names just filter the
    // results.
    set->EvaluateSystem();
    std::vector<propctl::RuleAnswer> answers;
    for (const GRuleResults::Result& r : set->GetResults().GetAll()) {
      // An empty wanted list lets each result through. Answers follow the order of the results,
      // not that of the ids, and an id given twice does not repeat its answer.
      if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), r.rule) == wanted.end()) continue;
      answers.push_back({std::to_string(r.rule), static_cast<int>(r.status), r.message});
    }
    return answers;
  }

 private:
  std::unique_ptr<GRFDocument> doc_;
  // Declared after doc_ so that it is destroyed first, while the document it refers to still
  // exists.
  std::unique_ptr<Runner> runner_;
};

// Registration is the side effect of initialising this constant, so it runs during static
// initialisation and should not depend on globals of other source files. The designated fields
// must keep the declaration order of the structure.
const bool kRegistered = propctl::RegisterFamily({
    .name = "rrif",
    .title = "retirement-income-fund",
    .dictionaryHeader = "rfsym.h",
    .typeDatabases = {"RFTCC.TCC"},
    .symbolDatabases = {"RFCTL.CTL"},
    .checkTable = "RFPERSON",
    .productTypes = {13},
    .open = [](GSession& session, const propctl::Options& o) -> std::unique_ptr<propctl::Proposal> {
      return std::make_unique<RFProposal>(session, o);
    },
    .callScopes = {"view.", "sheet."},
    .pageHost = "RRIF_Property",
    .messageModule = [](void* module) { GRuleFcts::SetMessageModule(static_cast<HINSTANCE>(module)); },
    .screens = [](propctl::Proposal& proposal, TModule& module, bool isNew) {
      // The cast is unchecked: the proposal must be one that this family's open function made.
      return MakeRFScreens(static_cast<RFProposal&>(proposal).RF(), module, isNew);
    },
    .ownPdf = true,
});

}  // namespace
