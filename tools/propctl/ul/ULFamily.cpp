// propctl's universal-life family (tools/README.md, "propctl" and "ulprop"): the proposal's own lines (sections,
// fields, select, available, typecode, validate, gridtype, call, print, save, dump, calculate) over a
// GULDocument, and the family's registration.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "DDllLoader.h"
#include "DFlatFileFactory.h"
#include "DLocale.h"
#include "DSymTable.h"
#include "GulcalcAdaptor.h"
#include "Dates.h"
#include "FieldCheck.h"
#include "GULGridValidator.h"
#include "GULValidator.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "sharedforms/GEngineAdaptor.h"
#include "Vector.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"
#include "win32/msgbox.h"
#include "Family.h"
#include "ULScreenCalls.h"

namespace {

using propctl::Failure;
using propctl::FormatDouble;
using propctl::Integer;
using propctl::ParseValue;
using propctl::Poke;
using propctl::Show;
using propctl::Symbol;
using propctl::Trim;
using propctl::Value;
using propctl::Words;

// Interprets a proposal's lines one at a time. A section header sets block_, participant_, row_ or
// rows_, and the plain lines after it go to that target until the next header. Commands run in
// whatever section is open. Most work goes through the document's one participant set and its
// single current row, so methods move that row before they read or write. An unusable line throws
// Failure; a failing field met by validate is only remembered in failed_.
class Runner {
 public:
  Runner(GULDocument& doc, GSession& session)
      : doc_(doc), session_(session), site_(&doc), validator_(&site_), grids_(&doc) {}

  // Whether a validate command found a failing field.
  bool Failed() const { return failed_; }

  // A line of the family, comment stripped; words are empty for a section header.
  void Run(const std::string& text, const std::vector<std::string>& words) {
    // The header test comes first because words is empty for a header, so words.front() below
    // would have no element to return. The text itself must not be empty either.
    if (text.front() == '[') return Header(text);
    const std::string& head = words.front();
    // Command words are matched before rows and fields. Inside a rows section, a line whose first
    // word is one of these therefore runs as the command and is not stored as a row.
    if (head == "select") return Select(words);
    if (head == "available") return Available(words);
    if (head == "typecode") return Typecode(words);
    if (head == "validate") return Validate(words);
    if (head == "gridtype") return GridType(words);
    if (head == "call") return Call(words);
    if (head == "print") return Print(words);
    // Save gets the raw text after the four letters of its word instead of the split words, so a
    // proposal name with blanks in it stays in one piece.
    if (head == "save") return Save(text.substr(4));
    if (head == "dump") return Dump(words);
    if (head == "calculate") return Calculate();
    // In a rows section whatever is not a command is a row, even with an equals sign in it.
    // Another header is needed before field lines work again.
    if (block_ == Rows) return Row(text);
    // The first equals sign divides the line, so a value may contain more of them: "12=a=b" pokes
    // "a=b" into symbol 12.
    const size_t eq = text.find('=');
    if (eq == std::string::npos) throw Failure{"not a command or FIELD = VALUE: " + text};
    Field(Symbol(Trim(text.substr(0, eq))), ParseValue(text.substr(eq + 1)));
  }

 private:
  // What a plain line is applied to. Field switches on it, except for Rows, which Run hands to
  // Row.
  enum Block { Proposal, Participant, Rating, Child, Rows };

  // The set has one current row, shared by every method here and by the document, so no method
  // should expect it to stay where an earlier line left it.
  DRecSet* Indivs() { return doc_.GetUL()->GetIndivs(); }

  // Participant n (from 1) made current; false past the last.
  void GoParticipant(long n) {
    DRecSet* p = Indivs();
    // A number outside 1 to the record count throws, so callers can rely on the right row being
    // current once this returns. An empty set refuses every number.
    if (n < 1 || n > p->GetRecordCount()) throw Failure{"no participant " + std::to_string(n)};
    p->GoTop();
    // Participants are counted by position, not by record id: for n = 3 the cursor goes to the top
    // and skips twice.
    for (long i = 1; i < n; ++i) p->Skip(1);
  }
  // Takes a word such as "p2", makes the second participant current and returns its record id,
  // which need not be 2. Some callers want just the move and drop the id.
  long ParticipantArg(const std::string& word) {
    long n = 0;
    if (word.size() < 2 || word[0] != 'p' || !Integer(word.substr(1), n)) throw Failure{"not a participant: " + word};
    GoParticipant(n);
    return Indivs()->GetIndex();
  }

  void Header(const std::string& text) {
    // Run has already seen the opening bracket, so a text that also ends in the closing one has at
    // least two characters and the size() - 2 below cannot wrap. "[rows 4482]" leaves "rows 4482".
    if (text.back() != ']') throw Failure{"a section header ends with ]"};
    const std::vector<std::string> w = Words(text.substr(1, text.size() - 2));
    if (w.empty()) throw Failure{"an empty section header"};
    long a = 0, b = 0;
    if (w[0] == "proposal" && w.size() == 1) {
      block_ = Proposal;
    } else if (w[0] == "participant" && w.size() == 2 && Integer(w[1], a)) {
      // A number one past the end adds a participant with default riders. With two participants,
      // "[participant 3]" appends, "[participant 2]" reopens the second, and "[participant 4]" is
      // refused by GoParticipant.
      DRecSet* p = Indivs();
      if (a == p->GetRecordCount() + 1) {
        p->Append();
        p->Flush();
        doc_.DefaultRiders(p);
      }
      GoParticipant(a);
      participant_ = a;
      block_ = Participant;
    } else if (w[0] == "rating" && w.size() == 3 && Integer(w[1], a) && Integer(w[2], b)) {
      GoParticipant(a);
      // Set before the block is read because ReadBlock names participant_ in its failure text.
      participant_ = a;
      row_ = static_cast<int>(b);
      // The ratings live as a block inside the participant's row. This set is a temporary copy of
      // it; what later field lines need is just participant_ and row_, from which they read the
      // block again.
      DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
      ReadRatings(ratings);
      // The second number of the header is the row's id, which ReadRatings takes from the coverage
      // code, not its position. A row already there is left alone; otherwise AssignID is called
      // with the number and the block is stored at once, so that the field lines can find it.
      if (!ratings.Goto(row_)) {
        doc_.AssignID(&ratings, row_);
        WriteBack(ratings, ulsym::Ratings);
      }
      block_ = Rating;
    } else if (w[0] == "child" && w.size() == 2 && Integer(w[1], a)) {
      // Each child header adds a new child, even when it repeats the same participant number. The
      // field lines after it go to the last child in the block, so a child's fields must all come
      // before the next child header.
      GoParticipant(a);
      participant_ = a;
      DMemRecSet children(LoadSymTable("ULMULTIPLECHILD"), nullptr);
      ReadBlock(children, ulsym::Children);
      children.GoBottom();
      children.Append();
      children.Flush();
      WriteBack(children, ulsym::Children);
      block_ = Child;
    } else if (w[0] == "rows" && w.size() == 2) {
      rowsSymbol_ = Symbol(w[1]);
      // The cast gives null both when the symbol has no data manager and when its manager is not a
      // record set, so one test covers the two cases.
      rows_ = dynamic_cast<DRecSet*>(doc_.PeekDataManager(rowsSymbol_));
      if (!rows_) throw Failure{"symbol " + w[1] + " holds no rows"};
      // Fund rows already exist and are overwritten in place, one per line. The other row sets are
      // emptied here, so a header with no rows under it leaves such a set empty.
      keepRows_ = rowsSymbol_ == ulsym::FundRows;
      if (keepRows_)
        rows_->Rewind();
      else
        rows_->Zap();
      block_ = Rows;
    } else {
      throw Failure{"unknown section " + text};
    }
  }

  // Reads from the current participant row, so the caller must call GoParticipant first.
  void ReadBlock(DMemRecSet& set, int symbol) {
    DBlobClipBuffer block(1, 1);
    Indivs()->Request(symbol, block);
    block.Reset();
    // A participant without the block yields zero bytes. That is no failure: the set simply stays
    // empty, and the caller can append to it.
    if (block.GetBytesUsed() && !set.GetAllFromClipBuffer(block))
      throw Failure{"participant " + std::to_string(participant_) + ": its block " + std::to_string(symbol) +
                    " does not read"};
  }
  void ReadRatings(DMemRecSet& ratings) {
    ReadBlock(ratings, ulsym::Ratings);
    // Gives each row its CoverageRated value as id, so that Goto can search by coverage: "[rating
    // 1 3]" means participant 1's row with coverage code 3. The ids are worked out afresh on every
    // read.
    for (bool more = ratings.GoTop(); more && ratings.Valid(); more = ratings.Skip(1))
      ratings.AssignId(ratings.PeekInt(ulsym::CoverageRated));
  }
  // Stores the whole block into the current participant row under the given symbol. The
  // participant it was read from must still be current, or the block lands in another one.
  void WriteBack(DMemRecSet& set, int symbol) { doc_.CopyTo(&set, Indivs(), symbol); }

  // Sets one field in the open section. For a rating or a child the whole block is read, changed
  // and written back on each line, so no unsaved copy is left between lines and a command in
  // between sees the fields set so far.
  void Field(int id, const Value& v) {
    switch (block_) {
      case Proposal:
        Poke(&doc_, id, v);
        break;
      case Participant:
        // Made current again on each line because commands between two field lines move the
        // cursor: "print participant.2.id" leaves participant 2 current while the section may
        // still be participant 1's.
        GoParticipant(participant_);
        Poke(Indivs(), id, v);
        Indivs()->Flush();
        break;
      case Rating: {
        GoParticipant(participant_);
        DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
        ReadRatings(ratings);
        // Finds the row that the rating header found or added, by the same id.
        ratings.Goto(row_);
        Poke(&ratings, id, v);
        ratings.Flush();
        WriteBack(ratings, ulsym::Ratings);
        break;
      }
      case Child: {
        GoParticipant(participant_);
        DMemRecSet children(LoadSymTable("ULMULTIPLECHILD"), nullptr);
        ReadBlock(children, ulsym::Children);
        // The child being filled is the last one, as the child header appended it at the end.
        children.GoBottom();
        Poke(&children, id, v);
        children.Flush();
        WriteBack(children, ulsym::Children);
        break;
      }
      // Not reached from Run, which sends the lines of a rows section to Row before it looks for a
      // field.
      case Rows:
        break;
    }
  }

  void Row(const std::string& text) {
    if (keepRows_) {
      // The skip comes before the write, so Rewind in Header has to leave the cursor ahead of the
      // first row. With three fund rows a fourth line fails here, while two lines leave the third
      // row untouched.
      if (!rows_->Skip(1)) throw Failure{"no more rows at " + std::to_string(rowsSymbol_)};
    } else {
      rows_->Append();
    }
    propctl::PokeRow(rows_, text);
    rows_->Flush();
  }

  // Makes participant n the one being edited: its row is copied into the document's
  // single-participant record, and the document is told its id. Validate uses this too, since the
  // fields of a participant are checked in that record and not in the set.
  void Select(const std::vector<std::string>& w) {
    long n = 0;
    if (w.size() != 2 || !Integer(w[1], n)) throw Failure{"select N"};
    GoParticipant(n);
    DRecSet* p = Indivs();
    // The copy goes through a byte image, written by the set and read by the record. Reset stands
    // between the two, as it does in ReadBlock.
    DBinaryClipBuffer image(1, 1);
    p->PutInClipBuffer(image);
    image.Reset();
    DRec* indiv = doc_.GetUL()->GetIndiv();
    indiv->GetFromClipBuffer(image);
    const long id = p->GetIndex();
    // Set after the image is loaded, so this is the id the record ends up with. The same id goes
    // to the document and to both edited-participant fields, which must agree.
    indiv->SetId(id);
    doc_.setRecID(static_cast<int>(id));
    doc_.PokeLong(ulsym::ParticipantEdited, id);
    doc_.PokeLong(ulsym::ParticipantEditedShown, id);
    // The participant page's editing state: an existing participant, its roles when editing began.
    GULDocument::EditState state;
    state.editing = true;
    // These are taken from the set's current row, so the cursor must still be on participant n at
    // this point.
    state.notBase = p->PeekInt(ulsym::BaseInsured) == 0;
    state.otherOwner = p->PeekInt(ulsym::OtherOwner) != 0;
    state.startAge = doc_.AgeAtEffective(static_cast<LONG>(p->PeekJulian(ulsym::BirthDate)));
    doc_.SetEditState(state);
  }

  // ---- The grids' symbols and columns go to the grid validator, with the type of the grid they belong to
  // unless a gridtype line set one.
  static bool IsGridSymbol(int symbol) {
    // Holds grids and also single columns such as PremiumType and AmountKind. Membership decides
    // which validator answers and which one words the message, so a new grid symbol belongs here,
    // in GridTypeOf if the default does not suit, and in the list at the end of Validate if a full
    // check should cover it.
    static const int kGrids[] = {ulsym::SumInsuredAdjustments_4482, ulsym::MultipleCoverageSumInsuredAdjustments, ulsym::SelectedPremiums, ulsym::AnnualIncomes, ulsym::AdditionalDeposits_4479, ulsym::RetirementAmount, ulsym::CustomRateRows, ulsym::VariableLoanRows, ulsym::Age_4305, ulsym::PremiumType, ulsym::Type, ulsym::AmountKind};
    return std::find(std::begin(kGrids), std::end(kGrids), symbol) != std::end(kGrids);
  }
  static GULGridValidator::gridtype GridTypeOf(int symbol) {
    switch (symbol) {
      case ulsym::SumInsuredAdjustments_4482: return GULGridValidator::kSumInsured;
      case ulsym::SelectedPremiums: return GULGridValidator::kSelectedPremium;
      case ulsym::AnnualIncomes: return GULGridValidator::kAnnualIncome;
      case ulsym::VariableLoanRows: return GULGridValidator::kLoan;
      // The default also takes the plain columns, the custom rate rows and the multiple-coverage
      // adjustments. A column can belong to several grids, so testing it as part of another one
      // needs a gridtype line first.
      default: return GULGridValidator::kAddDeposit;
    }
  }
  void GridType(const std::vector<std::string>& w) {
    long type = 0;
    // The range check guards the cast in For, which turns the stored number into a gridtype
    // without looking at it again.
    if (w.size() != 2 || !Integer(w[1], type) || type < 0 || type > 4) throw Failure{"gridtype 0..4"};
    // Stays in force for the rest of the run and overrides GridTypeOf for every grid symbol,
    // including the grids that a full validate goes through. No line returns it to the automatic
    // choice.
    gridType_ = static_cast<int>(type);
  }
  // The validator that answers a symbol, made ready for it.
  DValidator& For(int symbol) {
    if (!IsGridSymbol(symbol)) return validator_;
    // grids_ is one shared object, so its type is set again on each request. Whatever is asked of
    // it next, a message included, is answered for this type.
    grids_.SetGridType(gridType_ >= 0 ? static_cast<GULGridValidator::gridtype>(gridType_) : GridTypeOf(symbol));
    return grids_;
  }
  DContext ContextOf(int symbol) {
    // The main validator is asked first. Only a grid symbol it does not know is looked up further,
    // in ULGRID and then ULLIST, and the first table that has it wins.
    DContext c = validator_.GetContext(symbol);
    if (c.GetSym() || !IsGridSymbol(symbol)) return c;
    for (const char* table : {"ULGRID", "ULLIST"})
      if (DSymTable* fields = LoadSymTable(table))
        if (DSym* sym = fields->Lookup(symbol)) return DContext(&grids_, sym);
    // Still without a symbol here. Callers test GetSym() before they put a question to a
    // validator.
    return c;
  }

  // ---- The validator's three questions, as a page asks them
  void Available(const std::vector<std::string>& w) {
    if (w.size() < 2) throw Failure{"available SYMBOL..."};
    for (size_t i = 1; i < w.size(); ++i) {
      const int symbol = Symbol(w[i]);
      DContext c = ContextOf(symbol);
      // A symbol without a usable context prints 0 and does not stop the line, so the remaining
      // symbols are still answered.
      std::printf("available.%d=%d\n", symbol, c.Valid() || c.GetSym() ? For(symbol).AvailabilityTest(c) : 0);
    }
  }
  void Typecode(const std::vector<std::string>& w) {
    if (w.size() < 3) throw Failure{"typecode SYMBOL CODE..."};
    const int symbol = Symbol(w[1]);
    DContext c = ContextOf(symbol);
    for (size_t i = 2; i < w.size(); ++i) {
      long code = 0;
      if (!Integer(w[i], code)) throw Failure{"not a code: " + w[i]};
      // Without a symbol there is nothing to restrict the code, so the answer is 1, unlike
      // available, which answers 0 in that case. "typecode 4305 1 2" prints two lines, one for
      // each code.
      const bool valid = c.GetSym() ? For(symbol).IsTypecodeValid(c, static_cast<int>(code)) : true;
      std::printf("typecode.%d.%ld=%d\n", symbol, code, valid ? 1 : 0);
    }
  }
  std::string MessageOf(int symbol, DContext& c, int code) {
    // Does not set the grid type; it relies on For having done so for the same symbol just before,
    // as Check does.
    if (IsGridSymbol(symbol)) return grids_.GetValidationError(c, code);
    return validator_.GetValidationError(c, code);
  }
  // One field: its code, and its message when it fails; all fields of a table print the failing ones only.
  bool Check(DContext& c, int symbol, const std::string& prefix, bool all) {
    // A context without a symbol counts as code 0. The message is fetched through the callback, so
    // it is worded from the context and the code of this very test.
    return propctl::PrintFieldCheck(c.GetSym() ? For(symbol).ValidationTest(c) : 0, symbol, prefix, all,
                                    [&](int code) { return MessageOf(symbol, c, code); });
  }
  bool CheckTable(DDataManager* record, const std::string& prefix) {
    bool ok = true;
    propctl::EachRecordField(record, [&](DContext& c, int symbol) {
      // Check stands left of && on purpose: with ok first, the first failing field would keep all
      // later ones from being tested and printed. Validate follows the same order.
      ok = Check(c, symbol, prefix, false) && ok;
      return true;
    });
    return ok;
  }
  void Validate(const std::vector<std::string>& w) {
    bool ok = true;
    // With symbols named, each one is reported whether it passes or not. Without any, the whole
    // proposal is gone through and just the failing fields are printed.
    if (w.size() > 1) {
      for (size_t i = 1; i < w.size(); ++i) {
        const int symbol = Symbol(w[i]);
        DContext c = ContextOf(symbol);
        ok = Check(c, symbol, "", true) && ok;
      }
    } else {
      // The proposal (header and line record), every participant selected in turn, then the fund rows.
      GULRec* rec = doc_.GetUL();
      ok = CheckTable(rec, "") && ok;
      ok = CheckTable(rec->GetLineRec(), "") && ok;
      DRecSet* p = Indivs();
      const long count = p->GetRecordCount();
      // Select replaces the edit state for each participant, so it is kept here and put back after
      // the loop. The last participant stays the selected one.
      const GULDocument::EditState kept = doc_.GetEditState();
      for (long n = 1; n <= count; ++n) {
        // Select takes split words as from an input line, so a line "select n" is put together for
        // it. The check then reads the record Select has filled, with messages under
        // "participant.1.", "participant.2." and so on.
        Select({"select", std::to_string(n)});
        ok = CheckTable(rec->GetIndiv(), "participant." + std::to_string(n) + ".") && ok;
      }
      doc_.SetEditState(kept);
      if (auto* rows = dynamic_cast<DRecSet*>(doc_.PeekDataManager(ulsym::FundRows))) {
        // Rows are numbered from 1 by position in the printed prefix, not by record id.
        long k = 0;
        for (bool more = rows->GoTop(); more && rows->Valid(); more = rows->Skip(1))
          ok = CheckTable(rows, "row." + std::to_string(++k) + ".") && ok;
      }
      // Every grid, as its dialog checks it on OK.
      for (int grid : {ulsym::SumInsuredAdjustments_4482, ulsym::MultipleCoverageSumInsuredAdjustments, ulsym::SelectedPremiums, ulsym::AnnualIncomes, ulsym::AdditionalDeposits_4479, ulsym::CustomRateRows, ulsym::VariableLoanRows}) {
        DContext c = ContextOf(grid);
        ok = Check(c, grid, "grid.", false) && ok;
      }
    }
    // Set but never cleared, so one failing validate marks the whole run, even if a later one
    // passes.
    if (!ok) failed_ = true;
  }

  // Runs one document operation and prints it as "OP ARGS=answer", followed by any further results
  // after a blank. Operations that take arguments have their own branch; those without are in the
  // table at the end. Those with no result of their own answer 1.
  void Call(const std::vector<std::string>& w) {
    if (w.size() < 2) throw Failure{"call OP ARG..."};
    const std::string& op = w[1];
    std::vector<std::string> args(w.begin() + 2, w.end());
    // Must come before args[i] or num(i) in a branch, since neither checks that the argument is
    // there.
    auto need = [&](size_t n) {
      if (args.size() != n) throw Failure{op + " takes " + std::to_string(n) + " arguments"};
    };
    auto num = [&](size_t i) {
      long v = 0;
      if (!Integer(args[i], v)) throw Failure{"not a whole number: " + args[i]};
      return v;
    };
    std::string answer, outputs;
    auto b = [](bool x) { return std::string(x ? "1" : "0"); };
    auto i = [](long x) { return std::to_string(x); };
    if (op == "adaptor.SetRequirementFlags") {
      // The engine adaptor's requirement chart: its answer, then the ten flags.
      need(3);
      const Value amount = ParseValue(args[1]);
      if (amount.kind != Value::Number) throw Failure{"not an amount: " + args[1]};
      // The engine is loaded on first use and then found on the document, here as in Calculate, so
      // a second call does not load it again.
      if (!doc_.GetEngineAdaptor() && !doc_.LoadEngine()) throw Failure{"the engine adaptor cannot be made"};
      auto* adaptor = dynamic_cast<GulcalcAdaptor*>(doc_.GetEngineAdaptor());
      if (!adaptor) throw Failure{"the engine adaptor cannot be made"};
      HVector flags = VecCreate(2, 0, 0);
      answer = b(adaptor->SetRequirementFlags(static_cast<int>(num(0)), amount.number, num(2) != 0, flags));
      // The flags are printed as ten digits, 1 for any nonzero value, with a blank between them.
      // They have to be copied into the text before the vector is destroyed.
      for (int k = 0; k < 10; ++k) outputs += (k ? " " : "") + std::string(VecLLGetValI(flags, k) != 0 ? "1" : "0");
      VecDestroy(flags);
    } else if (op == "GetAge") need(1), answer = i(doc_.GetAge(ParticipantArg(args[0])));
    else if (op == "GetRiskClass") need(1), answer = i(doc_.GetRiskClass(ParticipantArg(args[0])));
    else if (op == "IsPersonABaseInsured") need(1), answer = b(doc_.IsPersonABaseInsured(ParticipantArg(args[0])));
    else if (op == "IsPersonAOtherInsured") need(1), answer = b(doc_.IsPersonAOtherInsured(ParticipantArg(args[0])));
    else if (op == "IsPersonAOwnerOther") need(1), answer = b(doc_.IsPersonAOwnerOther(ParticipantArg(args[0])));
    else if (op == "OwnerOtherThanUsEstablished") need(1), answer = b(doc_.OwnerOtherThanUsEstablished(ParticipantArg(args[0])));
    else if (op == "GetClientType") {
      need(1);
      // Called for the move alone: it makes the named participant current, and GetClientType is
      // then handed the set itself. The other operations that pass Indivs() depend on the same
      // step.
      ParticipantArg(args[0]);
      answer = i(doc_.GetClientType(Indivs()));
    } else if (op == "DefaultRiders") {
      need(1);
      ParticipantArg(args[0]);
      doc_.DefaultRiders(Indivs());
      answer = "1";
    } else if (op == "CountPersons") {
      need(3);
      answer = i(doc_.CountPersons(static_cast<GULDocument::WhichKind>(num(0)), num(1) != 0, num(2) != 0));
    } else if (op == "CountVariablePremiumsType") {
      need(2);
      doc_.CountVariablePremiumsType(static_cast<int>(num(0)), static_cast<int>(num(1)));
      answer = "1";
      // Read after the count has run; the count itself returns nothing that is printed.
      outputs = i(doc_.GetVarPremSolveForCount());
    } else if (op == "GetDefaultRate") {
      need(1);
      // Both start at zero, so the output is defined even if the call leaves one of them unset.
      double first = 0, second = 0;
      doc_.GetDefaultRate(static_cast<int>(num(0)), &first, &second);
      answer = "1";
      outputs = FormatDouble(first) + " " + FormatDouble(second);
    } else if (op == "RiderAvailable" && args.size() == 3) {
      // Three arguments select this form, which asks about one participant; any other number goes
      // to the six-argument form below. "-1" is passed on as the id itself and moves no
      // participant.
      const long id = args[0] == "-1" ? -1 : ParticipantArg(args[0]);
      answer = i(doc_.RiderAvailable(static_cast<GULDocument::WhichRider>(num(1)), static_cast<int>(id),
                                     static_cast<int>(num(2))));
    } else if (op == "RiderAvailable") {
      // The by-kind form: rider, kind, first flag, birth, second birth, second flag.
      need(6);
      auto date = [&](size_t k) {
        const Value v = ParseValue(args[k]);
        if (v.kind != Value::Date) throw Failure{"not a date: " + args[k]};
        return static_cast<long>(v.date);
      };
      answer = b(doc_.RiderAvailable(static_cast<GULDocument::WhichRider>(num(0)),
                                     static_cast<GULDocument::WhichKind>(num(1)), num(2) != 0, date(3), date(4),
                                     num(5) != 0, 0));
    } else if (op == "LEDurCalc") {
      need(0);
      int shortest = 0, longest = 0;
      answer = i(doc_.LEDurCalc(shortest, longest));
      outputs = i(shortest) + " " + i(longest);
    } else if (op == "MakeTDVector") {
      need(0);
      answer = b(doc_.MakeTDVector());
      // The document holds the vector, so its count, its governing entry and its elements are read
      // once MakeTDVector has run. A count of 2 gives four numbers: the count, the governing value
      // and the two elements.
      outputs = i(doc_.GetTDCount()) + " " + i(doc_.GetTDGoverning());
      for (int k = 0; k < doc_.GetTDCount(); ++k) outputs += " " + i(doc_.GetTDVector()[k]);
    } else if (op == "TDDurCalc") {
      need(2);
      answer = i(doc_.TDDurCalc(static_cast<int>(num(0)), static_cast<int>(num(1))));
    } else if (op == "GetSingleAgeFromDurationEx") {
      need(2);
      answer = i(doc_.GetSingleAgeFromDurationEx(static_cast<int>(num(0)), static_cast<int>(num(1))));
    } else if (op == "GetDurationFromSingleAgeEx") {
      need(2);
      answer = i(doc_.GetDurationFromSingleAgeEx(static_cast<int>(num(0)), static_cast<int>(num(1))));
    } else if (op == "GetSingleAgeFromDuration") {
      need(3);
      answer = i(doc_.GetSingleAgeFromDuration(static_cast<int>(num(0)), static_cast<int>(num(1)), num(2) != 0));
    } else if (op == "GetDurationFromSingleAge") {
      need(3);
      answer = i(doc_.GetDurationFromSingleAge(static_cast<int>(num(0)), static_cast<int>(num(1)), num(2) != 0));
    } else if (op == "GetJointAgeFromDuration") {
      need(4);
      answer = i(doc_.GetJointAgeFromDuration(static_cast<int>(num(0)), static_cast<int>(num(1)), num(2) != 0,
                                              num(3) != 0));
    } else if (op == "GetDurationFromJointAge") {
      need(4);
      answer = i(doc_.GetDurationFromJointAge(static_cast<int>(num(0)), static_cast<int>(num(1)), num(2) != 0,
                                              num(3) != 0));
    } else if (op == "SetDefaultPremiumDuration") {
      need(1);
      doc_.SetDefaultPremiumDuration(static_cast<int>(num(0)));
      answer = "1";
    } else if (op == "IsColAvailable") {
      need(1);
      answer = b(doc_.IsColAvailable(static_cast<int>(num(0))));
    } else if (op == "IsReportAvailable") {
      need(1);
      answer = b(doc_.IsReportAvailable(static_cast<int>(num(0))));
    } else if (op == "GetFundFromInvestorProfile") {
      need(1);
      answer = i(doc_.GetFundFromInvestorProfile(static_cast<int>(num(0))));
    } else if (op == "SetSaveClientOnExit" || op == "SetExpressToAdvanced") {
      need(1);
      if (op == "SetSaveClientOnExit") doc_.SetSaveClientOnExit(num(0) != 0);
      else doc_.SetExpressToAdvanced(num(0) != 0);
      answer = "1";
      // The answer is a fixed 1; the second number is read back from the document and shows the
      // setting as it now stands.
      outputs = b(op == "SetSaveClientOnExit" ? doc_.SaveClientOnExit() : doc_.isExpressToAdvanced());
    } else if (op == "PersonSumInsured") {
      need(1);
      answer = FormatDouble(doc_.PersonSumInsured(ParticipantArg(args[0])));
    } else if (op == "RiderMinAmount") {
      need(1);
      answer = FormatDouble(doc_.RiderMinAmount(static_cast<GULDocument::WhichRider>(num(0))));
    } else if (op == "RiderMaxAmount") {
      need(1);
      answer = FormatDouble(doc_.RiderMaxAmount(static_cast<GULDocument::WhichRider>(num(0)), 0));
    } else if (op == "RiderMaxAmountEx") {
      need(2);
      const long id = ParticipantArg(args[0]);
      answer = FormatDouble(doc_.RiderMaxAmountEx(static_cast<int>(id), static_cast<GULDocument::WhichRider>(num(1)), 0));
    } else if (op == "verifyInsuredRange") {
      need(2);
      answer = b(doc_.verifyInsuredRange(static_cast<int>(num(0)), static_cast<int>(num(1))));
    } else if (op == "GetMaxChildUnits") {
      need(1);
      ParticipantArg(args[0]);
      answer = i(doc_.GetMaxChildUnits(Indivs()));
    } else if (op == "saveCIRiderJointInfo") {
      need(4);
      ParticipantArg(args[0]);
      const Value amount = ParseValue(args[1]);
      doc_.saveCIRiderJointInfo(Indivs(), amount.number, static_cast<int>(num(2)), static_cast<int>(num(3)));
      answer = "1";
    } else if (op == "clearCIRiderJointInfo") {
      need(1);
      ParticipantArg(args[0]);
      doc_.clearCIRiderJointInfo(Indivs());
      answer = "1";
    } else if (op == "ResetLoanInterestRepaymentDefaults") {
      need(1);
      doc_.ResetLoanInterestRepaymentDefaults(static_cast<int>(num(0)));
      answer = "1";
    } else if (op == "Manage250Rule") {
      need(3);
      doc_.Manage250Rule(num(0) != 0, num(1) != 0, num(2) != 0);
      answer = "1";
    } else if (op == "GetReports") {
      need(1);
      doc_.GetReports(static_cast<int>(num(0)));
      answer = "1";
    } else {
      // Everything left takes no arguments. The count is checked before the name, so an unknown
      // operation given arguments is reported for its argument count.
      need(0);
      // The lambdas in the table capture nothing, so they convert to plain function pointers and
      // the table can be static. Results are widened to long, which also turns a bool into 0 or 1.
      struct Op {
        const char* name;
        long (*run)(GULDocument&);
      };
      static const Op ops[] = {
          {"GetAgeBaseInsured", [](GULDocument& d) -> long { return d.GetAgeBaseInsured(); }},
          {"GetInsuredAge", [](GULDocument& d) -> long { return d.GetInsuredAge(); }},
          {"GetOwnerAge", [](GULDocument& d) -> long { return d.GetOwnerAge(); }},
          {"GetRatedAgeAdjBaseInsured", [](GULDocument& d) -> long { return d.GetRatedAgeAdjBaseInsured(); }},
          {"GetRatedAgeAdjOtherCoverage", [](GULDocument& d) -> long { return d.GetRatedAgeAdjOtherCoverage(); }},
          {"GetRatedUpAgeBaseInsured", [](GULDocument& d) -> long { return d.GetRatedUpAgeBaseInsured(); }},
          {"OldestInsuredAgeRated", [](GULDocument& d) -> long { return d.OldestInsuredAgeRated(); }},
          {"GetJointEqualAge", [](GULDocument& d) -> long { return d.GetJointEqualAge(); }},
          {"GetJointExpressEqualAge", [](GULDocument& d) -> long { return d.GetJointExpressEqualAge(); }},
          {"HowManyBaseInsureds", [](GULDocument& d) -> long { return d.HowManyBaseInsureds(); }},
          {"GetNbrMultiLumivest", [](GULDocument& d) -> long { return d.GetNbrMultiLumivest(); }},
          {"GetMinNumberOfInsureds", [](GULDocument& d) -> long { return d.GetMinNumberOfInsureds(); }},
          {"GetMaxNumberOfInsureds", [](GULDocument& d) -> long { return d.GetMaxNumberOfInsureds(); }},
          {"GetMaxNumberOfOthers", [](GULDocument& d) -> long { return d.GetMaxNumberOfOthers(); }},
          {"OwnerHasBeenEstablished", [](GULDocument& d) -> long { return d.OwnerHasBeenEstablished(); }},
          {"BaseInsuredHasBeenEstablished", [](GULDocument& d) -> long { return d.BaseInsuredHasBeenEstablished(); }},
          {"OwnerIsAnInsured", [](GULDocument& d) -> long { return d.OwnerIsAnInsured(); }},
          {"OwnerIsACompany", [](GULDocument& d) -> long { return d.OwnerIsACompany(); }},
          {"PayorWaiverExists", [](GULDocument& d) -> long { return d.PayorWaiverExists(); }},
          {"SufficientInsuredsEntered", [](GULDocument& d) -> long { return d.SufficientInsuredsEntered(); }},
          {"MaximumInsuredsEntered", [](GULDocument& d) -> long { return d.MaximumInsuredsEntered(); }},
          {"GetScenarioType", [](GULDocument& d) -> long { return d.GetScenarioType(); }},
          {"PremiumAmountSpecified", [](GULDocument& d) -> long { return d.PremiumAmountSpecified(); }},
          {"PremGridTypeCodeSpecified", [](GULDocument& d) -> long { return d.PremGridTypeCodeSpecified(); }},
          {"WizardToExpress", [](GULDocument& d) -> long { return d.WizardToExpress(); }},
          {"ExpressToAdvanced", [](GULDocument& d) -> long { return d.ExpressToAdvanced(); }},
          {"SetupQueries", [](GULDocument& d) -> long { return d.SetupQueries(); }},
          {"UpdatePartAge", [](GULDocument& d) -> long { d.UpdatePartAge(); return 1; }},
          {"UpdatePartDOB", [](GULDocument& d) -> long { d.UpdatePartDOB(); return 1; }},
          {"SetFunds", [](GULDocument& d) -> long { d.SetFunds(); return 1; }},
          {"SetupCIChildren", [](GULDocument& d) -> long { d.SetupCIChildren(); return 1; }},
          {"ResetPremiumsType", [](GULDocument& d) -> long { d.ResetPremiumsType(); return 1; }},
          {"ResetAddDepositType", [](GULDocument& d) -> long { d.ResetAddDepositType(); return 1; }},
          {"ResetIncomeType", [](GULDocument& d) -> long { d.ResetIncomeType(); return 1; }},
          {"ComputeNeeds", [](GULDocument& d) -> long { d.ComputeNeeds(); return 1; }},
          {"GetAmountFromPremiumGrid", [](GULDocument&) -> long { return 0; }},
          {"CalcAgeItems", [](GULDocument& d) -> long { d.CalcAgeItems(); return 1; }},
          {"CopyQQVar", [](GULDocument& d) -> long { return d.CopyQQVar(); }},
          {"UpdateReportFlags", [](GULDocument& d) -> long { d.UpdateReportFlags(); return 1; }},
          {"GetInvestorProfileInfo", [](GULDocument& d) -> long { return d.GetInvestorProfileInfo(); }},
          {"UpdateRiders", [](GULDocument& d) -> long { d.UpdateRiders(); return 1; }},
          {"InvalidADBAmt", [](GULDocument& d) -> long { return d.InvalidADBAmt(); }},
          {"CorrectTermYears", [](GULDocument& d) -> long { return d.CorrectTermYears(); }},
          {"getBaseInsuredAge", [](GULDocument& d) -> long { return d.getBaseInsuredAge(); }},
          {"getNbrInsured", [](GULDocument& d) -> long { return d.getNbrInsured(); }},
          {"getNbrBaseInsured", [](GULDocument& d) -> long { return d.getNbrBaseInsured(); }},
          {"getNbrAdultInsured", [](GULDocument& d) -> long { return d.getNbrAdultInsured(); }},
          {"getNbrChildInsured", [](GULDocument& d) -> long { return d.getNbrChildInsured(); }},
          {"getNbrOwnerOther", [](GULDocument& d) -> long { return d.getNbrOwnerOther(); }},
          {"IsEnoughInsured", [](GULDocument& d) -> long { return d.IsEnoughInsured(); }},
          {"IsEnoughBaseInsured", [](GULDocument& d) -> long { return d.IsEnoughBaseInsured(); }},
          {"getCurrentIndivRatedAge", [](GULDocument& d) -> long { return d.getCurrentIndivRatedAge(); }},
          {"ValidateCIMaxAmt", [](GULDocument& d) -> long { d.ValidateCIMaxAmt(); return 1; }},
          {"ValidateMaxFAAmt", [](GULDocument& d) -> long { d.ValidateMaxFAAmt(); return 1; }},
          {"dumpIndivs", [](GULDocument& d) -> long { d.dumpIndivs(); return 1; }},
          {"isILP", [](GULDocument& d) -> long { return d.isILP(); }},
          {"isAccountElevra", [](GULDocument& d) -> long { return d.isAccountElevra(); }},
          {"isSingleDeposit", [](GULDocument& d) -> long { return d.isSingleDeposit(); }},
          {"DefaultIllustConcept_FundMaximizer", [](GULDocument& d) -> long { d.DefaultIllustConcept_FundMaximizer(); return 1; }},
          {"DefaultIllustConcept_QuickPay", [](GULDocument& d) -> long { d.DefaultIllustConcept_QuickPay(); return 1; }},
          {"DefaultIllustConcept_RegIllust", [](GULDocument& d) -> long { d.DefaultIllustConcept_RegIllust(); return 1; }},
          {"DefaultInvestmentLoanProgram_SingleDeposit", [](GULDocument& d) -> long { d.DefaultInvestmentLoanProgram_SingleDeposit(); return 1; }},
          {"DefaultInvestmentLoanProgram_QuickDeposit", [](GULDocument& d) -> long { d.DefaultInvestmentLoanProgram_QuickDeposit(); return 1; }},
          {"SetupShelterElevraOptions", [](GULDocument& d) -> long { d.SetupShelterElevraOptions(); return 1; }},
      };
      const Op* found = nullptr;
      for (const Op& o : ops)
        if (op == o.name) found = &o;
      if (!found) throw Failure{"unknown operation " + op};
      answer = i(found->run(doc_));
      // This result is an amount and would lose its fraction in the table's long, so its entry
      // only makes the name known and the real answer replaces the 0 here.
      if (op == "GetAmountFromPremiumGrid") answer = FormatDouble(doc_.GetAmountFromPremiumGrid());
    }
    // The operation and its arguments are repeated before the equals sign, so two calls of one
    // operation can be told apart in the output.
    std::string line = op;
    for (const std::string& a : args) line += " " + a;
    std::printf("%s=%s%s%s\n", line.c_str(), answer.c_str(), outputs.empty() ? "" : " ", outputs.c_str());
  }

  void Print(const std::vector<std::string>& w) {
    if (w.size() < 2) throw Failure{"print KEY..."};
    for (size_t k = 1; k < w.size(); ++k) PrintKey(w[k]);
  }

  // The number of dotted parts and the first part choose the source: "4305" is a field of the
  // document, "participant.2.id" one of a participant, "rating.1.3.SYMBOL" one of participant 1's
  // rating with coverage code 3, and "rows.SYMBOL" a whole set. Numbers that do not parse fall
  // through to the unknown key.
  void PrintKey(const std::string& key) {
    std::vector<std::string> parts;
    std::stringstream in(key);
    for (std::string part; std::getline(in, part, '.');) parts.push_back(part);
    long a = 0, b = 0;
    if (parts.size() == 1) {
        std::printf("%s=%s\n", key.c_str(), Show(&doc_, Symbol(parts[0])).c_str());
    } else if (parts.size() == 2 && parts[0] == "count" && parts[1] == "participants") {
      std::printf("%s=%ld\n", key.c_str(), Indivs()->GetRecordCount());
    } else if (parts.size() == 3 && parts[0] == "participant" && Integer(parts[1], a)) {
      GoParticipant(a);
      // "id" is not a symbol: it stands for the record id, the number ParticipantArg returns, and
      // so is caught before Symbol sees it.
      const std::string value = parts[2] == "id" ? std::to_string(Indivs()->GetIndex()) : Show(Indivs(), Symbol(parts[2]));
      std::printf("%s=%s\n", key.c_str(), value.c_str());
    } else if (parts.size() == 4 && parts[0] == "rating" && Integer(parts[1], a) && Integer(parts[2], b)) {
      GoParticipant(a);
      participant_ = a;
      DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
      ReadRatings(ratings);
      // Printing works on a copy of the block and never writes it back. A missing row is a failure
      // here, whereas the rating section header would add it.
      if (!ratings.Goto(b)) throw Failure{"participant " + parts[1] + " has no rating row " + parts[2]};
      std::printf("%s=%s\n", key.c_str(), Show(&ratings, Symbol(parts[3])).c_str());
    } else if (parts.size() == 2 && parts[0] == "rows") {
      auto* rows = dynamic_cast<DRecSet*>(doc_.PeekDataManager(Symbol(parts[1])));
      if (!rows) throw Failure{"symbol " + parts[1] + " holds no rows"};
      DSymTable* table = rows->GetSymTable();
      // Counts rows from 1. Each field gets its own line, such as "rows.SYMBOL.2.ID=value" for the
      // second row, with the columns in the order of the set's symbol table; a set without a table
      // prints nothing.
      int k = 1;
      for (bool more = rows->GoTop(); more && rows->Valid(); more = rows->Skip(1), ++k)
        for (int f = 0; table && f < table->GetCount(); ++f) {
          const int id = table->GetAt(f)->GetId();
          std::printf("%s.%d.%d=%s\n", key.c_str(), k, id, Show(rows, id).c_str());
        }
    } else {
      throw Failure{"unknown key " + key};
    }
  }

  void Save(const std::string& rest) {
    const std::string name = Trim(rest);
    // The name is optional: a bare "save" keeps the name the proposal has. A given one is poked
    // before Save runs, so it is part of what is stored.
    if (!name.empty()) {
      std::string text = name;
      doc_.PokeString(ulsym::ProposalName, text);
    }
    if (!doc_.Save()) throw Failure{propctl::SaveRefused(doc_.GetSession())};
    // The id is read after saving, so it is the one the record carries once stored, and the one to
    // open the proposal by.
    std::printf("saved=%ld\n", doc_.GetUL()->GetId());
  }

  // The engine adaptor made once, then a calculation: calculated=1 or 0, then one line per engine error.
  void Calculate() {
    if (!doc_.GetEngineAdaptor() && !doc_.LoadEngine()) throw Failure{"the engine adaptor cannot be made"};
    GEngineAdaptor* adaptor = doc_.GetEngineAdaptor();
    bool calculated = false;
    try {
      calculated = adaptor->Calculate();
    } catch (...) {
      // Any exception from the engine counts as "not calculated" and goes no further, so the error
      // list below is still printed. The outcome does not touch failed_.
      calculated = false;
    }
    std::printf("calculated=%d\n", calculated ? 1 : 0);
    HDIDU store = adaptor->GetDidu();
    // The list is read through a position kept in the store, so it is set back to the start before
    // the loop. A code of 0 ends the list.
    DIDU_ErrorListReset(store);
    LONG date = 0;
    double a = 0, b = 0;
    while (const INT code = DIDU_ErrorListGetNext(store, &date, &a, &b))
      std::printf("engine-error=%d %g %g\n", code, a, b);
  }

  void Dump(const std::vector<std::string>& w) {
    // The file name is a single word, so a path with blanks is refused here.
    if (w.size() != 2) throw Failure{"dump FILE"};
    GULDump dump(w[1].c_str(), &doc_, doc_.GetUL());
    if (!dump.Dump()) throw Failure{"cannot write " + w[1]};
  }

  // Held by reference, not owned: the document must outlive the runner, which ULProposal ensures
  // by the order of its members.
  GULDocument& doc_;
  GSession& session_;
  Block block_ = Proposal;
  // A position counted from 1, as in the section header, not a record id. 0 until a line names a
  // participant.
  long participant_ = 0;
  int row_ = 0;
  // Points at a set the document holds. It is not deleted here, and is used only in a rows
  // section, after Header has found it non-null.
  DRecSet* rows_ = nullptr;
  int rowsSymbol_ = 0;
  bool keepRows_ = false;
  // Declared ahead of validator_ because members are built in this order and the validator's
  // constructor is given the address of site_.
  GULDocumentSite site_;
  GULValidator validator_;
  GULGridValidator grids_;
  // -1 means that no gridtype line has been read, and For then picks the type from the symbol.
  int gridType_ = -1;
  bool failed_ = false;
};

// The proposal of a run: the document made, opened or imported as the options say, and its lines.
class ULProposal : public propctl::Proposal {
 public:
  // Preferences are set first, so they are in place when the proposal is created, imported or
  // loaded. A step that fails throws out of the constructor, and doc_ is released by its
  // unique_ptr.
  ULProposal(GSession& session, const propctl::Options& o) : doc_(std::make_unique<GULDocument>(nullptr, &session)) {
    GULDocument& doc = *doc_;
    // Type 0 means none was given, and the stored preference is left as it is.
    if (o.type) doc.SetPreference(allsym::ProductTypeOfANewProposal, o.type);
    if (!o.lives.empty()) {
      // All the choices are written, not just the wanted one, so none from an earlier run
      // survives: "joint" sets joint to 1 and multi and single to 0.
      doc.SetPreference(allsym::LivesChoiceRemembered, 1);
      doc.SetPreference(allsym::MultiLifeRemembered, o.lives == "multi");
      doc.SetPreference(allsym::JointLivesRemembered, o.lives == "joint");
      doc.SetPreference(allsym::SingleLifeRemembered, o.lives == "single");
    }
    if (o.command == "new") {
      if (!doc.CreateProposalRec()) throw Failure{"the new proposal cannot be made"};
    } else if (o.command == "import-didu") {
      if (!doc.ImportFromDIDU(o.file.c_str())) throw Failure{o.file + ": not imported"};
    } else if (o.command == "import") {
      if (!doc.ImportProposalRec(o.file.c_str(), 0)) throw Failure{o.file + ": not imported"};
    } else if (!doc.LoadProposalRec(o.id)) {
      // Reached for any command other than the three above, since they all work on a stored
      // proposal found by its id.
      throw Failure{"no universal-life proposal " + std::to_string(o.id)};
    }
    // Made last, so no line can run against a document that has not been filled.
    runner_ = std::make_unique<Runner>(doc, session);
  }

  GULDocument& UL() { return *doc_; }
  GDocument& Document() override { return *doc_; }
  void Run(const std::string& text, const std::vector<std::string>& words) override { runner_->Run(text, words); }
  bool Failed() const override { return runner_->Failed(); }
  std::vector<propctl::RuleAnswer> Rules(const std::vector<std::string>&) override {
    // Rules always throws, so a request for a rule set gets this explanation and not an empty
    // list.
    throw Failure{"the universal-life family has no rule set: its rules are the validator's (validate, available, "
                  "typecode)"};
  }

 private:
  // Declared before runner_ so that it is destroyed after it; the runner and its validators hold
  // references and pointers to this document.
  std::unique_ptr<GULDocument> doc_;
  std::unique_ptr<Runner> runner_;
};

// Registers while the program's static objects are initialised, so no call from main is needed.
// The designated names must stay in the order of the struct's members, as C++ requires.
const bool kRegistered = propctl::RegisterFamily({
    .name = "ul",
    .title = "universal-life",
    .dictionaryHeader = "ulsym.h",
    .typeDatabases = {"ULTCC.TCC", "ULFUND.TCC"},
    .symbolDatabases = {"ULCTL.CTL"},
    .checkTable = "ULPERSON",
    .productTypes = {4, 12, 15},
    .open = [](GSession& session, const propctl::Options& o) -> std::unique_ptr<propctl::Proposal> {
      return std::make_unique<ULProposal>(session, o);
    },
    .callScopes = {"view.", "sheet.", "part."},
    .pageHost = "UL_DLG_PROPERTY",
    .messageModule = [](void* module) { GULValidator::SetMessageModule(static_cast<HINSTANCE>(module)); },
    .screens = [](propctl::Proposal& proposal, TModule& module, bool isNew) {
      // The cast is unchecked. It holds because the proposals of this family are made by the open
      // function above, which returns a ULProposal.
      return MakeULScreens(static_cast<ULProposal&>(proposal).UL(), module, isNew);
    },
});

}  // namespace
