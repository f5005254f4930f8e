// propctl's life family (tools/README.md, "propctl" and "The life family"): the proposal's own lines (sections
// of the proposal, participants, ratings, children and nested rows, fields, select, available, typecode, validate,
// call, print, save, dump, calculate) over a GLFDocument, and the family's registration.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DSymTable.h"
#include "Dates.h"
#include "Family.h"
#include "FieldCheck.h"
#include "GLFEngineAdaptor.h"
#include "GLFValidator.h"
#include "LFDOCUM.h"
#include "LFScreens.h"
#include "allsym.h"
#include "lfsym.h"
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

// Carries out the life lines of a script one at a time over a single GLFDocument. A bracketed
// header chooses a block, and the FIELD = VALUE lines after it go to the record that block stands
// for; command words work in any block. Between lines the runner keeps only the block, its
// participant number and coverage code, and the row set being filled. Ratings and children are
// read from the participant, changed in memory and written back within a single line. Input that
// cannot be carried out is thrown as a Failure, while a failing validation is only remembered for
// Failed().
class Runner {
 public:
  explicit Runner(GLFDocument& doc) : doc_(doc), site_(&doc), validator_(&site_) {}

  // text must not be empty, and words must hold at least one word unless text is a header, since
  // front() is taken of both without a test. The order of the tests is the grammar: header,
  // command word, row, then assignment.
  void Run(const std::string& text, const std::vector<std::string>& words) {
    if (text.front() == '[') return Header(text);
    const std::string& head = words.front();
    if (head == "select") return Select(words);
    if (head == "available") return Available(words);
    if (head == "typecode") return Typecode(words);
    if (head == "validate") return Validate(words);
    if (head == "call") return Call(words);
    if (head == "print") return Print(words);
    // Save gets the raw text after the four letters of the word, not the split words, so the
    // blanks inside a proposal name survive. This counts on text beginning with the word itself,
    // with no blanks in front.
    if (head == "save") return Save(text.substr(4));
    if (head == "dump") return Dump(words);
    if (head == "calculate") return Calculate();
    if (head == "pdf") return Pdf(words);
    // Inside a rows block, whatever is not a header or a command word is a row, even with an
    // equals sign in it. A row whose first word is, say, print is still taken as the command,
    // because those tests come first.
    if (block_ == kRows) return Row(text);
    // Only the first equals sign divides the line: in X = A=B the field is X and the value text
    // handed to ParseValue is " A=B".
    const size_t eq = text.find('=');
    if (eq == std::string::npos) throw Failure{"not a command or FIELD = VALUE: " + text};
    Field(Symbol(Trim(text.substr(0, eq))), ParseValue(text.substr(eq + 1)));
  }

 private:
  // Where the next FIELD = VALUE line goes. Header sets it and it stays in force until another
  // header, whatever commands stand in between.
  enum Block { kProposal, kParticipant, kRating, kChild, kRows };

  // Asked of the document at each use and not kept in a member, so every user gets the record the
  // document holds at that moment, or a Failure when it holds none.
  GLFRec& Rec() {
    GLFRec* rec = doc_.GetLF();
    if (!rec) throw Failure{"no proposal"};
    return *rec;
  }
  DRecSet* Indivs() { return Rec().GetIndivs(); }

  // Participant n (from 1) made current.
  void GoParticipant(long n) {
    DRecSet* p = Indivs();
    // The range is tested before the set is moved, so a wrong number leaves the current record as
    // it was. An empty set refuses every n.
    if (n < 1 || n > p->GetRecordCount()) throw Failure{"no participant " + std::to_string(n)};
    p->GoTop();
    // n counts positions, not record ids: for n = 3 the set goes to the top and skips twice. The
    // ids used by Goto and GetIndex are a separate numbering.
    for (long i = 1; i < n; ++i) p->Skip(1);
  }
  // Turns the script's pN into the record id that the document's methods take: p2 goes to the
  // second record and returns its GetIndex(). The set is left standing on that participant, which
  // RecordArg depends on.
  long ParticipantId(const std::string& word) {
    long n = 0;
    if (word.size() < 2 || word[0] != 'p' || !Integer(word.substr(1), n)) throw Failure{"not a participant: " + word};
    GoParticipant(n);
    return Indivs()->GetIndex();
  }

  // Fills the given set from the participant the set stands on, so GoParticipant has to come
  // first. participant_ serves only the message here; callers set it beforehand so that the
  // message names the right number.
  void ReadRatings(DMemRecSet& ratings) {
    if (!doc_.ReadRatings(Indivs(), ratings))
      throw Failure{"participant " + std::to_string(participant_) + ": its ratings do not read"};
  }
  void ReadChildren(DMemRecSet& children) {
    if (!doc_.ReadChildren(Indivs(), children))
      throw Failure{"participant " + std::to_string(participant_) + ": its children do not read"};
  }
  // The last step of each change to a participant. Nested lists are first written into the current
  // participant record by WriteRatings or WriteChildren, and this flush then stores that record.
  void Store() {
    if (!Indivs()->Flush()) throw Failure{"participant " + std::to_string(participant_) + " cannot be stored"};
  }

  void Header(const std::string& text) {
    // A lone [ is refused here too, since its last character is not ]. The text therefore has at
    // least two characters when substr takes size - 2 below.
    if (text.back() != ']') throw Failure{"a section header ends with ]"};
    const std::vector<std::string> w = Words(text.substr(1, text.size() - 2));
    if (w.empty()) throw Failure{"an empty section header"};
    long a = 0, b = 0;
    if (w[0] == "proposal" && w.size() == 1) {
      block_ = kProposal;
    } else if (w[0] == "participant" && w.size() == 2 && Integer(w[1], a)) {
      DRecSet* p = Indivs();
      // A number one past the end makes a participant and a number within the set reopens that
      // one. With two participants, 3 appends, 2 edits the second, and 5 fails in GoParticipant
      // because nothing was appended.
      if (a == p->GetRecordCount() + 1) {
        p->Append();
        // A new participant: no ratings or children of the record it was made after, the riders' defaults.
        DMemRecSet none(LoadSymTable("LFSUBSTD"), nullptr);
        doc_.WriteRatings(p, none);
        doc_.WriteChildren(p, none);
        p->PokeInt(lfsym::ClientKind, 1);
        p->Flush();
        doc_.DefaultRiders(p);
      }
      // Run for both cases: it checks the range for an existing participant, and puts the set on
      // the new record after an append.
      GoParticipant(a);
      participant_ = a;
      block_ = kParticipant;
    } else if (w[0] == "rating" && w.size() == 3 && Integer(w[1], a) && Integer(w[2], b)) {
      GoParticipant(a);
      participant_ = a;
      code_ = b;
      DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
      ReadRatings(ratings);
      // A rating's record id is its coverage code, so Goto looks it up by code. Only a missing
      // rating is made; naming the same participant and code again continues with the existing row
      // and its values.
      if (!ratings.Goto(code_)) {
        ratings.Append();
        // The id is set to the code so that the later field lines, the rating print key and the
        // base rating lookup can all find the row with Goto. Left with another id, the row would
        // be missed by them.
        ratings.AssignId(code_);
        ratings.PokeLong(lfsym::RatedCoverageCode, code_);
        ratings.Flush();
        doc_.WriteRatings(Indivs(), ratings);
        Store();
      }
      // Each child header adds a child, even when the same participant was named just before: two
      // [child 1] headers leave two new children. The number is the participant's, so an earlier
      // child cannot be reopened through a header.
      block_ = kRating;
    } else if (w[0] == "child" && w.size() == 2 && Integer(w[1], a)) {
      GoParticipant(a);
      participant_ = a;
      DMemRecSet children(LoadSymTable("LFMULTIPLECHILD"), nullptr);
      ReadChildren(children);
      // The new child goes at the end, and Field finds it again by going to the bottom. A change
      // in where it is added has to be made in both places.
      children.GoBottom();
      children.Append();
      children.Flush();
      doc_.WriteChildren(Indivs(), children);
      Store();
      block_ = kChild;
    } else if (w[0] == "rows" && w.size() == 2) {
      rowsSymbol_ = Symbol(w[1]);
      // The cast gives null both when the document has nothing under the symbol and when what it
      // has is not a record set, so one message covers the two.
      rows_ = dynamic_cast<DRecSet*>(doc_.PeekDataManager(rowsSymbol_));
      if (!rows_) throw Failure{"symbol " + w[1] + " holds no rows"};
      // The rows of the script replace those already there. Zap runs once at the header; each Row
      // call after it only appends, so a second header for the same symbol starts again from
      // empty.
      rows_->Zap();
      block_ = kRows;
    } else {
      throw Failure{"unknown section " + text};
    }
  }

  // Every assignment is a full round trip: find the participant again, read the nested list,
  // change one field, write all of it back and store. It costs a reread per line, but commands
  // between two assignments may move the participant set without harm, because no cursor position
  // is relied on.
  void Field(int id, const Value& v) {
    switch (block_) {
      case kProposal:
        Poke(&doc_, id, v);
        break;
      case kParticipant:
        GoParticipant(participant_);
        Poke(Indivs(), id, v);
        Store();
        break;
      // The order matters: Poke changes the row in memory, Flush puts the row into the memory set,
      // WriteRatings puts the set into the participant and Store flushes the participant. Leaving
      // out a later step loses the change made by the earlier ones.
      case kRating: {
        GoParticipant(participant_);
        DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
        ReadRatings(ratings);
        ratings.Goto(code_);
        Poke(&ratings, id, v);
        ratings.Flush();
        doc_.WriteRatings(Indivs(), ratings);
        Store();
        break;
      }
      case kChild: {
        GoParticipant(participant_);
        DMemRecSet children(LoadSymTable("LFMULTIPLECHILD"), nullptr);
        ReadChildren(children);
        children.GoBottom();
        Poke(&children, id, v);
        children.Flush();
        doc_.WriteChildren(Indivs(), children);
        Store();
        break;
      }
      // Not reached from Run, which hands every such line to Row before it looks for an equals
      // sign; the case keeps the switch complete.
      case kRows:
        break;
    }
  }

  void Row(const std::string& text) {
    rows_->Append();
    propctl::PokeRow(rows_, text);
    rows_->Flush();
  }

  // Participant n copied into the participant being edited, its id in 16000.
  void Select(const std::vector<std::string>& w) {
    long n = 0;
    if (w.size() != 2 || !Integer(w[1], n)) throw Failure{"select N"};
    GoParticipant(n);
    DRecSet* p = Indivs();
    DBinaryClipBuffer image(1, 1);
    p->PutInClipBuffer(image);
    image.Reset();
    DRec* indiv = Rec().GetIndiv();
    indiv->GetFromClipBuffer(image);
    const long id = p->GetIndex();
    // The copy gets the id of its source explicitly after the image is read, and the same id goes
    // into the document's field, so the record and the field agree on who is being edited.
    indiv->SetId(id);
    doc_.PokeLong(lfsym::ParticipantBeingEdited, id);
    // What the document holds about the edited participant besides the record itself. The values
    // are taken from the set's record, so the set must still stand on n; the age is the one at the
    // effective date, worked out from the date of birth.
    doc_.editingParticipant = true;
    doc_.editedWasOtherInsured = p->PeekInt(lfsym::OtherInsured) != 0;
    doc_.editedParticipantAge = doc_.AgeAtEffective(p->PeekJulian(lfsym::DateOfBirth));
  }

  // ---- The validator's questions, as a page asks them (on the participant selected)

  void Available(const std::vector<std::string>& w) {
    if (w.size() < 2) throw Failure{"available SYMBOL..."};
    for (size_t i = 1; i < w.size(); ++i) {
      const int symbol = Symbol(w[i]);
      DContext c = validator_.GetContext(symbol);
      std::printf("available.%d=%d\n", symbol, c.GetSym() ? validator_.AvailabilityTest(c) : 0);
    }
  }
  void Typecode(const std::vector<std::string>& w) {
    if (w.size() < 3) throw Failure{"typecode SYMBOL CODE..."};
    const int symbol = Symbol(w[1]);
    DContext c = validator_.GetContext(symbol);
    for (size_t i = 2; i < w.size(); ++i) {
      long code = 0;
      if (!Integer(w[i], code)) throw Failure{"not a code: " + w[i]};
      // Unlike Available, a context without a symbol counts as a yes here: with no field to
      // restrict the codes, each code asked about is printed as valid.
      const bool valid = c.GetSym() ? validator_.IsTypecodeValid(c, static_cast<int>(code)) : true;
      std::printf("typecode.%d.%ld=%d\n", symbol, code, valid ? 1 : 0);
    }
  }

  // One field: its code, and its message when it fails; a walk of every field prints the failing ones only.
  bool Check(DContext& c, int symbol, const std::string& prefix, bool all) {
    return propctl::PrintFieldCheck(c.GetSym() ? validator_.ValidationTest(c) : 0, symbol, prefix, all,
                                    [&](int code) { return validator_.GetValidationError(c, code); });
  }
  bool CheckTable(DDataManager* record, const std::string& prefix) {
    bool ok = true;
    propctl::EachRecordField(record, [&](DContext& c, int symbol) {
      // Check stands before ok on purpose. Written the other way round, && would stop calling it
      // after the first failure and the remaining failing fields would not be printed.
      ok = Check(c, symbol, prefix, false) && ok;
      return true;
    });
    return ok;
  }
  // `validate [SYMBOL...]`: the fields named, or the proposal's fields and every participant's, each selected in
  // turn (the participant being edited is put back).
  void Validate(const std::vector<std::string>& w) {
    bool ok = true;
    if (w.size() > 1) {
      for (size_t i = 1; i < w.size(); ++i) {
        const int symbol = Symbol(w[i]);
        DContext c = validator_.GetContext(symbol);
        ok = Check(c, symbol, "", true) && ok;
      }
    } else {
      GLFRec& rec = Rec();
      ok = CheckTable(&rec, "") && ok;
      ok = CheckTable(rec.GetPersonRec(), "") && ok;
      DRec* edited = rec.GetIndiv();
      DBinaryClipBuffer kept(1, 1);
      edited->PutInClipBuffer(kept);
      // The record id and the document's selected id are kept beside the image, because Select
      // changes both. After the loop the image is read back first and the ids are set after it, in
      // the order Select uses.
      const long keptId = edited->GetId(), keptSelected = doc_.PeekLong(lfsym::ParticipantBeingEdited);
      const long count = Indivs()->GetRecordCount();
      for (long n = 1; n <= count; ++n) {
        Select({"select", std::to_string(n)});
        // The prefix tells the participants apart in the output: a failing field of the second one
        // is printed under participant.2.
        ok = CheckTable(edited, "participant." + std::to_string(n) + ".") && ok;
      }
      kept.Reset();
      edited->GetFromClipBuffer(kept);
      edited->SetId(keptId);
      doc_.PokeLong(lfsym::ParticipantBeingEdited, keptSelected);
    }
    // Once set, the flag stays: a later validate that passes does not clear an earlier failure.
    failed_ = failed_ || !ok;
  }

 public:
  bool Failed() const { return failed_; }

 private:
  // ---- print

  void Print(const std::vector<std::string>& w) {
    // Each key is worked out before its line is printed, so a key that fails prints nothing
    // itself, while the lines of the keys before it are already out.
    for (size_t i = 1; i < w.size(); ++i) std::printf("%s=%s\n", w[i].c_str(), Key(w[i]).c_str());
  }

  // Keys are told apart by their number of parts and their first word. One that fits no form, or a
  // count of something other than ratings or children, runs through to the Failure at the end.
  std::string Key(const std::string& key) {
    const std::vector<std::string> parts = propctl::SplitKey(key);
    long n = 0, k = 0;
    DRecSet* p = Indivs();
    const long keep = p->Valid() ? p->GetIndex() : -1;
    // Puts the participant set back on the record it stood on, on every way out, including a
    // thrown Failure. The answer string is built before the destructor runs, so moving the set
    // cannot change it. With no valid record at the start the id is -1 and nothing is moved.
    struct Back {
      DRecSet* p;
      long id;
      ~Back() {
        if (id >= 0) p->Goto(id);
      }
    } back{p, keep};
    if (parts.size() == 2 && parts[0] == "count" && parts[1] == "participants")
      return std::to_string(p->GetRecordCount());
    if (parts.size() == 3 && parts[0] == "count" && Integer(parts[2], n)) {
      GoParticipant(n);
      participant_ = n;
      if (parts[1] == "ratings") {
        DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
        ReadRatings(ratings);
        return std::to_string(ratings.GetRecordCount());
      }
      if (parts[1] == "children") {
        DMemRecSet children(LoadSymTable("LFMULTIPLECHILD"), nullptr);
        ReadChildren(children);
        return std::to_string(children.GetRecordCount());
      }
    }
    if (parts.size() == 3 && parts[0] == "participant" && Integer(parts[1], n)) {
      GoParticipant(n);
      if (parts[2] == "id") return std::to_string(p->GetIndex());
      return Show(p, Symbol(parts[2]));
    }
    if (parts.size() == 4 && parts[0] == "rating" && Integer(parts[1], n) && Integer(parts[2], k)) {
      GoParticipant(n);
      participant_ = n;
      DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
      ReadRatings(ratings);
      // For a rating the second number is the coverage code, found by id; for a child, below, it
      // is the position counted from 1. So 101 can be right for a participant with a single
      // rating.
      if (!ratings.Goto(k)) throw Failure{"participant " + parts[1] + " has no rating " + parts[2]};
      return Show(&ratings, Symbol(parts[3]));
    }
    if (parts.size() == 4 && parts[0] == "child" && Integer(parts[1], n) && Integer(parts[2], k)) {
      GoParticipant(n);
      participant_ = n;
      DMemRecSet children(LoadSymTable("LFMULTIPLECHILD"), nullptr);
      ReadChildren(children);
      if (k < 1 || k > children.GetRecordCount())
        throw Failure{"participant " + parts[1] + " has no child " + parts[2]};
      children.GoTop();
      for (long i = 1; i < k; ++i) children.Skip(1);
      return Show(&children, Symbol(parts[3]));
    }
    if (parts.size() == 1) return Show(&doc_, Symbol(key));
    throw Failure{"not a print key: " + key};
  }

  // ---- save, dump, calculate

  void Save(const std::string& rest) {
    const std::string name = Trim(rest);
    // A bare save leaves the proposal's name as it is; only a name on the line replaces it.
    if (!name.empty()) {
      std::string text = name;
      doc_.PokeString(lfsym::ProposalName, text);
    }
    if (!doc_.Save()) throw Failure{propctl::SaveRefused(doc_.GetSession())};
    std::printf("saved=%ld\n", Rec().GetId());
  }

  void Dump(const std::vector<std::string>& w) {
    if (w.size() != 2) throw Failure{"dump FILE"};
    GLifeDump dump(w[1].c_str(), &doc_, &Rec());
    if (!dump.Dump()) throw Failure{"cannot write " + w[1]};
  }

  // The adaptor made once, a calculation by lifecalc, its results read back; calculated=1 or 0, then the engine's
  // error list.
  void Calculate() {
    // The engine is loaded only if no adaptor exists yet, so a second calculate uses the first
    // one's. A load that fails is an answer, not a Failure: the line ends with calculated=0 and no
    // error list, there being no adaptor to take it from. Neither outcome touches failed_.
    if (!doc_.GetEngineAdaptor() && !doc_.LoadEngine()) {
      std::printf("calculated=0\n");
      return;
    }
    GEngineAdaptor* adaptor = doc_.GetEngineAdaptor();
    const bool done = adaptor->Calculate();
    std::printf("calculated=%d\n", done ? 1 : 0);
    propctl::PrintEngineErrors(adaptor->GetDidu());
  }

  // The report template REP<REPORT> of the installation's reports.dat (the French .FRC when the session is in
  // French and the installation has it), built over the proposal and the results of its last calculation (the
  // adaptor's report record: the engine input's instances and the result table LFRESLTS) and printed by the PDF
  // printer.
  void Pdf(const std::vector<std::string>& w) {
    auto* adaptor = dynamic_cast<GLFEngineAdaptor*>(doc_.GetEngineAdaptor());
    // A null adaptor casts to null, so a missing adaptor, one of another type and one without a
    // report record all end in the same message. A calculate line therefore has to come earlier in
    // the run.
    if (!adaptor || !adaptor->GetReportRecord()) throw Failure{"pdf: the proposal has not been calculated"};
    GSession* session = doc_.GetSession();
    propctl::WriteTemplatePdf(doc_, session && session->GetLanguage(), w, doc_.PeekString(lfsym::ProposalName));
  }

  // ---- call OP ARG...

  static long IntArg(const std::vector<std::string>& w, size_t i) { return propctl::IntArgument(w, i); }
  static double DoubleArg(const std::vector<std::string>& w, size_t i) { return propctl::NumberArgument(w, i); }
  static LONG DateArg(const std::vector<std::string>& w, size_t i) { return propctl::DateArgument(w, i); }
  static bool BoolArg(const std::vector<std::string>& w, size_t i) { return IntArg(w, i) != 0; }
  static GLFDocument::WhichRider RiderArg(const std::vector<std::string>& w, size_t i) {
    const long r = IntArg(w, i);
    return static_cast<GLFDocument::WhichRider>(r);
  }
  // A participant argument pN: its record (the participant set standing on it).
  DRecSet* RecordArg(const std::vector<std::string>& w, size_t i) {
    // w[0] is the word call and w[1] the operation, so word i is argument i - 1. A bare call
    // GetClientType asks for word 2 and is told that argument 1 is missing.
    if (i >= w.size()) throw Failure{w[1] + ": argument " + std::to_string(i - 1) + " is missing"};
    ParticipantId(w[i]);
    return Indivs();
  }

  // "OP ARG...=ANSWER": the call as it was written.
  void Answer(const std::string&, const std::string& value) {
    std::printf("%s=%s\n", callLine_.c_str(), value.c_str());
  }
  // Callers wrap literal answers in std::string because a bare "0" would choose this overload: a
  // pointer converts to bool more readily than to a string, and the answer would print as 1. A
  // long has no overload of its own and would be ambiguous.
  void Answer(const std::string& op, bool value) { Answer(op, std::string(value ? "1" : "0")); }
  void Answer(const std::string& op, int value) { Answer(op, std::to_string(value)); }
  void Answer(const std::string& op, double value) { Answer(op, FormatDouble(value)); }

  void Call(const std::vector<std::string>& w) {
    if (w.size() < 2) throw Failure{"call OP ARG..."};
    const std::string op = w[1];
    callLine_ = op;
    // Rebuilt from the words with single blanks, so the answer's key does not depend on how the
    // call was spaced in the script.
    for (size_t i = 2; i < w.size(); ++i) callLine_ += " " + w[i];
    GLFDocument& d = doc_;
    // Operations without arguments, by what they answer.
    using IntOp = std::function<int()>;
    // These tables are built anew for every call because their lambdas refer to this runner's
    // document; made static, they would stay tied to the document of the first call. The tables of
    // member pointers further down name no object and can be static.
    const std::map<std::string, IntOp> ints = {
        {"GetOwnerAge", [&] { return d.GetOwnerAge(); }},
        {"getNbrBaseInsured", [&] { return d.getNbrBaseInsured(); }},
        {"getNbrInsured", [&] { return d.getNbrInsured(); }},
        {"getNbrOwnerOther", [&] { return d.getNbrOwnerOther(); }},
        {"getNbrAdultInsured", [&] { return d.getNbrAdultInsured(); }},
        {"getNbrChildInsured", [&] { return d.getNbrChildInsured(); }},
        {"GetMinNumberOfInsureds", [&] { return d.GetMinNumberOfInsureds(); }},
        {"GetMaxNumberOfInsureds", [&] { return d.GetMaxNumberOfInsureds(); }},
        {"GetMaxNumberOfBaseInsureds", [&] { return d.GetMaxNumberOfBaseInsureds(); }},
        {"GetMaxNumberOfOtherInsureds", [&] { return d.GetMaxNumberOfOtherInsureds(); }},
        {"HowManyBaseInsureds", [&] { return d.HowManyBaseInsureds(); }},
        {"PlanMaturityAge", [&] { return d.PlanMaturityAge(); }},
        {"nBaseInsuredAge", [&] { return d.nBaseInsuredAge(); }},
        {"GetAgeBaseInsured", [&] { return d.GetAgeBaseInsured(); }},
        {"InsAge", [&] { return d.InsAge(); }},
        {"InsAgeForCalcEngine", [&] { return d.InsAgeForCalcEngine(); }},
        {"GetRatedAgeAdjBaseInsured", [&] { return d.GetRatedAgeAdjBaseInsured(); }},
        {"GetJointEqualAge", [&] { return d.GetJointEqualAge(); }},
        {"GetEQAParams", [&] { return d.GetEQAParams(); }},
        {"GetScenarioType", [&] { return static_cast<int>(d.GetScenarioType()); }},
        {"NoRiders", [&] { return d.NoRiders(); }},
        {"NoChildRiders", [&] { return d.NoChildRiders(); }}};
    // The size test separates overloads sharing a name: call InsAge is answered here, while call
    // InsAge p2 goes on to the form taking a participant. A name that has only the plain form,
    // given an argument, ends as "no operation".
    if (auto f = ints.find(op); f != ints.end() && w.size() == 2) return Answer(op, f->second());
    using BoolOp = std::function<bool()>;
    const std::map<std::string, BoolOp> bools = {
        {"AnyBaseInsuredOver65", [&] { return d.AnyBaseInsuredOver65(); }},
        {"IsEnoughBaseInsured", [&] { return d.IsEnoughBaseInsured(); }},
        {"IsEnoughInsured", [&] { return d.IsEnoughInsured(); }},
        {"isTerm", [&] { return d.isTerm(); }},
        {"isWholeLife", [&] { return d.isWholeLife(); }},
        {"isWholeLifeConversion", [&] { return d.isWholeLifeConversion(); }},
        {"BaseInsuredHasBeenEstablished", [&] { return d.BaseInsuredHasBeenEstablished(); }},
        {"OwnerHasBeenEstablished", [&] { return d.OwnerHasBeenEstablished(); }},
        {"OwnerIsAnInsured", [&] { return d.OwnerIsAnInsured(); }},
        {"OwnerIsACompany", [&] { return d.OwnerIsACompany(); }},
        {"IsPersonHasWP", [&] { return d.IsPersonHasWP(); }},
        {"isMaxNumberOfWP", [&] { return d.isMaxNumberOfWP(); }},
        {"IsPersonHasWDD", [&] { return d.IsPersonHasWDD(); }},
        {"IsValidPersonHasWDD", [&] { return d.IsValidPersonHasWDD(); }},
        {"InvalidADBAmt", [&] { return d.InvalidADBAmt(); }},
        {"validADBAmt", [&] { return d.validADBAmt(); }},
        {"AnyRatedAge", [&] { return d.AnyRatedAge(); }},
        {"AnyPercentRatingOnBaseCov", [&] { return d.AnyPercentRatingOnBaseCov(); }},
        {"SetupQueries", [&] { return d.SetupQueries(); }},
        {"SetupProposalRec", [&] { return d.SetupProposalRec(); }},
        {"LoadEngine", [&] { return d.LoadEngine(); }},
        {"ExpressToAdvanced", [&] { return d.ExpressToAdvanced(); }},
        {"isRiderScreen", [&] { return d.isRiderScreen(); }},
        {"IsAnyCIAdultRider", [&] { return d.IsAnyCIAdultRider(); }}};
    if (auto f = bools.find(op); f != bools.end() && w.size() == 2) return Answer(op, f->second());
    using StepOp = std::function<void()>;
    const std::map<std::string, StepOp> steps = {{"ZapIndivsTwo", [&] { d.ZapIndivsTwo(); }},
                                                 {"DeleteAllWDD", [&] { d.DeleteAllWDD(); }},
                                                 {"DeleteSIB", [&] { d.DeleteSIB(); }},
                                                 {"UpdatePartAge", [&] { d.UpdatePartAge(); }},
                                                 {"UpdatePartDOB", [&] { d.UpdatePartDOB(); }},
                                                 {"DeleteCAFInfo", [&] { d.DeleteCAFInfo(); }},
                                                 {"ValidateCIChildPolicy", [&] { d.ValidateCIChildPolicy(); }},
                                                 {"SetupCIChildren", [&] { d.SetupCIChildren(); }},
                                                 {"saveTermRiderJointInfo", [&] { d.saveTermRiderJointInfo(); }},
                                                 {"UpdateRatedAgeAdjBaseInsured", [&] { d.UpdateRatedAgeAdjBaseInsured(); }},
                                                 {"UpdateCIDurations", [&] { d.UpdateCIDurations(); }},
                                                 {"UpdateDuration", [&] { d.UpdateDuration(); }},
                                                 {"DeletePercentExtraRating", [&] { d.DeletePercentExtraRating(); }},
                                                 {"DeleteAnyInvalideRiderBenefits", [&] { d.DeleteAnyInvalideRiderBenefits(); }},
                                                 {"ValidateCIMaxAmt", [&] { d.ValidateCIMaxAmt(); }},
                                                 {"ValidateMaxFAAmt", [&] { d.ValidateMaxFAAmt(); }},
                                                 {"ClearColumnbool", [&] { d.ClearColumnbool(); }}};
    if (auto f = steps.find(op); f != steps.end() && w.size() == 2) {
      f->second();
      // A step returns nothing, so the 1 says only that it ran. The other operations without a
      // result answer in the same way.
      return Answer(op, std::string("1"));
    }
    // Operations of a participant record or id.
    using RecordStep = void (GLFDocument::*)(DRec*);
    static const std::map<std::string, RecordStep> recordSteps = {
        {"DefaultRiders", &GLFDocument::DefaultRiders},
        {"resetCIRider", &GLFDocument::resetCIRider},
        {"resetMultiChildCIRider", &GLFDocument::resetMultiChildCIRider},
        {"deleteTermRider", &GLFDocument::deleteTermRider},
        {"deleteLevel65Rider", &GLFDocument::deleteLevel65Rider},
        {"deleteCIRider", &GLFDocument::deleteCIRider},
        {"deleteChildCIRider", &GLFDocument::deleteChildCIRider},
        {"deleteCIROP", &GLFDocument::deleteCIROP},
        {"deleteCI100NGRider", &GLFDocument::deleteCI100NGRider}};
    if (auto f = recordSteps.find(op); f != recordSteps.end()) {
      DRecSet* p = RecordArg(w, 2);
      // DefaultRiders is in the table only so that its name is recognised. The table's type holds
      // the record form, whereas this direct call with a DRecSet picks the set form; the other
      // steps change the record and need the flush that follows.
      if (op == "DefaultRiders")
        d.DefaultRiders(p);  // the set form: the participant's riders defaulted and stored
      else {
        (d.*(f->second))(p);
        p->Flush();
      }
      return Answer(op, std::string("1"));
    }
    using IdTest = bool (GLFDocument::*)(long);
    static const std::map<std::string, IdTest> idTests = {
        {"IsPersonAnOwner", static_cast<IdTest>(&GLFDocument::IsPersonAnOwner)},
        {"IsPersonAnOwnerOther", &GLFDocument::IsPersonAnOwnerOther},
        {"IsPersonABaseInsured", &GLFDocument::IsPersonABaseInsured},
        {"BaseInsuredOtherThanUsEstablished", &GLFDocument::BaseInsuredOtherThanUsEstablished},
        {"OwnerOtherThanUsEstablished", &GLFDocument::OwnerOtherThanUsEstablished},
        {"IsPersonHasOWP", &GLFDocument::IsPersonHasOWP},
        {"SomebodyElseHasOWP", &GLFDocument::SomebodyElseHasOWP}};
    // The script counts participants by position and these tests take record ids, so ParticipantId
    // translates. It also leaves the set on that participant while the test runs.
    if (auto f = idTests.find(op); f != idTests.end()) return Answer(op, (d.*(f->second))(ParticipantId(w.at(2))));
    if (op == "GetRiskClass") return Answer(op, d.GetRiskClass(ParticipantId(w.at(2))));
    if (op == "GetAge") return Answer(op, d.GetAge(ParticipantId(w.at(2))));
    if (op == "HowManyBaseInsureds") return Answer(op, d.HowManyBaseInsureds(ParticipantId(w.at(2))));
    if (op == "InsAge") return Answer(op, d.InsAge(ParticipantId(w.at(2))));
    if (op == "GetJointEqualAge") return Answer(op, d.GetJointEqualAge(ParticipantId(w.at(2))));
    if (op == "GetRatedAgeAdjBaseInsured") return Answer(op, d.GetRatedAgeAdjBaseInsured(ParticipantId(w.at(2))));
    if (op == "PersonSumInsured") return Answer(op, d.PersonSumInsured(ParticipantId(w.at(2))));
    if (op == "GetClientType") return Answer(op, static_cast<int>(d.GetClientType(RecordArg(w, 2))));
    if (op == "AnyJointRider") return Answer(op, d.AnyJointRider(RecordArg(w, 2)));
    if (op == "GetMaxChildUnits") return Answer(op, d.GetMaxChildUnits(RecordArg(w, 2)));
    if (op == "clearCIRiderJointInfo") {
      d.clearCIRiderJointInfo(RecordArg(w, 2));
      return Answer(op, std::string("1"));
    }
    if (op == "saveCIRiderJointInfo") {
      DRecSet* p = RecordArg(w, 2);
      d.saveCIRiderJointInfo(p, DoubleArg(w, 3), static_cast<int>(IntArg(w, 4)), static_cast<int>(IntArg(w, 5)),
                             static_cast<int>(IntArg(w, 6)));
      return Answer(op, std::string("1"));
    }
    if (op == "saveTermRiderJointInfo") {
      DRecSet* p = RecordArg(w, 2);
      d.saveTermRiderJointInfo(p, DoubleArg(w, 3), static_cast<int>(IntArg(w, 4)));
      return Answer(op, std::string("1"));
    }
    if (op == "CountPersons")
      return Answer(op,
                    d.CountPersons(static_cast<GLFDocument::WhichKind>(IntArg(w, 2)), BoolArg(w, 3), BoolArg(w, 4)));
    if (op == "verifyInsuredRange") return Answer(op, d.verifyInsuredRange(IntArg(w, 2), IntArg(w, 3)));
    if (op == "GetProfile") return Answer(op, d.GetProfile(IntArg(w, 2)));
    if (op == "GetJointEqualAgeSIB") return Answer(op, d.GetJointEqualAgeSIB(IntArg(w, 2)));
    if (op == "isWholeLifeJointEQAAgeValid") return Answer(op, d.isWholeLifeJointEQAAgeValid(IntArg(w, 2)));
    if (op == "IsSIBInvalid") return Answer(op, d.IsSIBInvalid(IntArg(w, 2)));
    if (op == "AnyInvalidInsuredOnJointPolicy") {
      // The participant is optional: with a fourth word the two-argument form is called, otherwise
      // the form that takes the number alone.
      if (w.size() > 3) return Answer(op, d.AnyInvalidInsuredOnJointPolicy(IntArg(w, 2), ParticipantId(w[3])));
      return Answer(op, d.AnyInvalidInsuredOnJointPolicy(IntArg(w, 2)));
    }
    if (op == "IsPlanTypeInvalid") return Answer(op, d.IsPlanTypeInvalid(IntArg(w, 2), IntArg(w, 3)));
    if (op == "ChangeBaseCov") {
      d.ChangeBaseCov(IntArg(w, 2));
      return Answer(op, std::string("1"));
    }
    if (op == "vSetIB_WAIVER") {
      d.vSetIB_WAIVER(BoolArg(w, 2));
      return Answer(op, std::string("1"));
    }
    if (op == "CountRiders") return Answer(op, d.CountRiders(RiderArg(w, 2), ParticipantId(w.at(3))));
    if (op == "RiderMinAmount") return Answer(op, d.RiderMinAmount(RiderArg(w, 2)));
    if (op == "RiderMaxAmount") return Answer(op, d.RiderMaxAmount(RiderArg(w, 2), DateArg(w, 3)));
    if (op == "SIMinAmount") return Answer(op, d.SIMinAmount(IntArg(w, 2)));
    if (op == "SIMaxAmount") return Answer(op, d.SIMaxAmount(IntArg(w, 2)));
    if (op == "RiderAvailable")
      return Answer(op, d.RiderAvailable(RiderArg(w, 2), static_cast<GLFDocument::WhichKind>(IntArg(w, 3)),
                                         DateArg(w, 4), BoolArg(w, 5), static_cast<int>(IntArg(w, 6)), BoolArg(w, 7),
                                         BoolArg(w, 8), BoolArg(w, 9)));
    if (op == "GetRatedAgeAdjustment")
      return Answer(op, d.GetRatedAgeAdjustment(static_cast<int>(IntArg(w, 2)), static_cast<int>(IntArg(w, 3)),
                                                static_cast<int>(IntArg(w, 4)), static_cast<int>(IntArg(w, 5))));
    if (op == "UpdateRatingDuration") {
      d.UpdateRatingDuration(ParticipantId(w.at(2)));
      return Answer(op, std::string("1"));
    }
    // The operations on a participant's base-coverage rating: the rating stored back with the participant.
    if (op == "CalculateExtraRating" || op == "ResetRatedAgeAdjustment") {
      DRecSet* p = RecordArg(w, 2);
      DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
      // 101 is the record id of the base coverage's rating, equal to its coverage code, as Header
      // assigns ids. A list that cannot be read and a list without that row give the same message.
      if (!d.ReadRatings(p, ratings) || !ratings.Goto(101)) throw Failure{op + ": the participant has no base rating"};
      if (op == "CalculateExtraRating") d.CalculateExtraRating(p, &ratings);
      else d.ResetRatedAgeAdjustment(&ratings);
      // The calculation changes the row in the memory set only. Flushing the row, writing the list
      // into the participant and flushing the participant carry it back, in that order.
      ratings.Flush();
      d.WriteRatings(p, ratings);
      p->Flush();
      return Answer(op, std::string("1"));
    }
    // The invalid riders of the participant being edited: the marked riders, then the removal of the marks.
    if (op == "AnyInvalidRidersBenefit") {
      // The flags belong to the document. This operation passes them in to be marked, and
      // DeleteInvalidRidersBenefit is later given the same array, so the question should be asked
      // before the removal.
      int* flags = d.GetInvalidRiderFlags();
      const bool any = d.AnyInvalidRidersBenefit(flags);
      std::string marked;
      for (int r = 0; r < GLFDocument::kRiderCount; ++r)
        if (flags[r]) marked += (marked.empty() ? "" : ",") + std::to_string(r);
      // The verdict, a blank, then the marked indexes counted from 0. With flags 3 and 7 set and a
      // true verdict the answer is "1 3,7"; with no flag set the list is a dash, as in "0 -".
      return Answer(op, std::string(any ? "1 " : "0 ") + (marked.empty() ? "-" : marked));
    }
    if (op == "DeleteInvalidRidersBenefit") return Answer(op, d.DeleteInvalidRidersBenefit(d.GetInvalidRiderFlags()));
    if (op == "deleteADBGIBCoverage") {
      DRecSet* p = RecordArg(w, 2);
      d.deleteADBGIBCoverage(p);
      p->Flush();
      return Answer(op, std::string("1"));
    }
    if (op == "deleteCIRidersOnChildPolicy") {
      DRecSet* p = RecordArg(w, 2);
      const bool removed = d.deleteCIRidersOnChildPolicy(p);
      p->Flush();
      return Answer(op, removed);
    }
    if (op == "IsAnyCIAdultRiderInThisIndiv") return Answer(op, d.IsAnyCIAdultRiderInThisIndiv(RecordArg(w, 2)));
    if (op == "IsColAvailable") return Answer(op, d.IsColAvailable(static_cast<int>(IntArg(w, 2))));
    if (op == "IsReportAvailable") return Answer(op, d.IsReportAvailable(static_cast<int>(IntArg(w, 2))));
    if (op == "SetColumnbool") {
      d.SetColumnbool(static_cast<int>(IntArg(w, 2)));
      return Answer(op, std::string("1"));
    }
    if (op == "adaptor.AbbreviateName") {
      // Room for 25 characters and the closing zero. The function is given no length, so the array
      // has to stay as large as what it writes. It is called on the class, so no engine need be
      // loaded, and a missing name is passed as an empty string.
      char out[26] = {};
      GEngineAdaptor::AbbreviatePersonName(out, w.size() > 2 ? w[2].c_str() : "", w.size() > 3 ? w[3].c_str() : "");
      return Answer(op, std::string(out));
    }
    throw Failure{"no operation " + op};
  }

  // Borrowed: the document has to outlive the runner.
  GLFDocument& doc_;
  // Declared before validator_ because members are built in declaration order and the validator is
  // given this object's address; destruction in reverse then removes the validator first.
  GLFDocumentSite site_;
  GLFValidator validator_;
  bool failed_ = false;  // a validate line found a failing field
  Block block_ = kProposal;
  // Position counted from 1 in the participant set, not a record id; 0 until a line names a
  // participant.
  long participant_ = 0;
  // Coverage code of the rating block, which is also the record id of its row.
  long code_ = 0;
  // Points at a set held by the document, so it is not deleted here. Header sets it before the
  // block becomes kRows.
  DRecSet* rows_ = nullptr;
  int rowsSymbol_ = 0;
  std::string callLine_;
};

// The proposal of a run: the document made, opened or imported as the options say, and its lines.
class LFProposal : public propctl::Proposal {
 public:
  // By the end there is either a document with a proposal in it or a thrown Failure, in which case
  // the document is freed by its unique_ptr. A command other than new, import-didu and import is
  // taken as opening the proposal whose id is in the options.
  LFProposal(GSession& session, const propctl::Options& o) : doc_(std::make_unique<GLFDocument>(nullptr, &session)) {
    GLFDocument& doc = *doc_;
    if (o.command == "new") {
      // The product type as the desktop gives it: the control document's new product type, or --type.
      const int type =
          o.type ? o.type
          : doc.GetSession() && doc.GetSession()->GetSessionInfo() &&
                  doc.GetSession()->GetSessionInfo()->m_pControlDocument
              ? doc.GetSession()->GetSessionInfo()->m_pControlDocument->PeekInt(allsym::ProductTypeOfANewProposal)
              : 0;
      // An explicit type is also put in the preference before the proposal is created; a type read
      // from the control document is not written back.
      if (o.type) doc.SetPreference(allsym::ProductTypeOfANewProposal, o.type);
      if (!doc.CreateProposalRec(type)) throw Failure{"the new proposal cannot be made"};
      doc.PokeInt(lfsym::ProductType, type);
    } else if (o.command == "import-didu") {
      if (!doc.ImportFromDIDU(o.file.c_str())) throw Failure{o.file + ": not imported: " + doc.ImportFailure()};
    } else if (o.command == "import") {
      // An import without a type passes -1, not the 0 by which the options mark its absence.
      if (!doc.ImportProposalRec(o.file.c_str(), o.type ? o.type : -1)) throw Failure{o.file + ": not imported"};
    } else if (!doc.LoadProposalRec(o.id)) {
      throw Failure{"no life proposal " + std::to_string(o.id)};
    }
    runner_ = std::make_unique<Runner>(doc);
  }

  GDocument& Document() override { return *doc_; }
  void Run(const std::string& text, const std::vector<std::string>& words) override { runner_->Run(text, words); }
  bool Failed() const override { return runner_->Failed(); }
  std::vector<propctl::RuleAnswer> Rules(const std::vector<std::string>&) override {
    throw Failure{"the life family has no rule set (its rules are the validator's)"};
  }

 private:
  std::unique_ptr<GLFDocument> doc_;
  // Declared after doc_ so that it is destroyed first: the runner and its validator refer to the
  // document.
  std::unique_ptr<Runner> runner_;
};

// The lambda is called on the spot, so the family registers itself while the program's statics are
// initialised, and the constant exists only to make that happen. Nothing else names this object
// file's contents, so if it were put in a static library the linker could leave it out, and the
// family with it.
const bool kRegistered = propctl::RegisterFamily([] {
  propctl::Family f;
  f.name = "life";
  f.title = "life";
  f.dictionaryHeader = "lfsym.h";
  f.typeDatabases = {"LFTCC.TCC"};
  f.symbolDatabases = {"LFCTL.CTL"};
  f.checkTable = "LFPERSON";
  f.productTypes = {5, 6, 7, 14, 16, 17};
  // A static setting of the validator class, not of one instance, so it can be given before any
  // proposal or Runner exists.
  f.messageModule = [](void* module) { GLFValidator::SetMessageModule(static_cast<HINSTANCE>(module)); };
  f.open = [](GSession& session, const propctl::Options& o) -> std::unique_ptr<propctl::Proposal> {
    return std::make_unique<LFProposal>(session, o);
  };
  f.callScopes = {"view.", "sheet."};
  f.pageHost = "LF_DLG_PROPERTY";
  f.screens = [](propctl::Proposal& proposal, TModule& module, bool isNew) {
    // The cast is unchecked and holds because this family's open makes only LFProposal objects,
    // whose Document() returns their GLFDocument. An open that made another kind of proposal would
    // break it.
    return MakeLFScreens(static_cast<GLFDocument&>(proposal.Document()), module, isNew);
  };
  f.ownPdf = true;
  return f;
}());

}  // namespace
