// propctl's annuity family (tools/README.md, "The annuity family"): the proposal's own lines (row blocks,
// fields, call, print, save, dump, export, the validator's validate, available and typecode, the list rows'
// rowtext, the rule set's rule and rules, and the quotation exchange's lines) over a GANDocument, and the family's
// registration.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fstream>
#include <iterator>

#include "ANDOCUM.h"
#include "ANScreens.h"
#include "AppConfig.h"
#include "CANPropMngr.h"
#include "DKERNEL.h"
#include "DReport.h"
#include "GANRuleSet.h"
#include "GANView.h"
#include "GANValidator.h"
#include "ClipBuffer.h"
#include "DIBCache.h"
#include "DRectReport.h"
#include "Didu.h"
#include "ReportCache.h"
#include "ReportOutput.h"
#include "sharedforms/GEngineAdaptor.h"
#include "DRec.h"
#include "DSymTable.h"
#include "Family.h"
#include "FieldCheck.h"
#include "allsym.h"
#include "ansym.h"
#include "SegmentAqi.h"
#include "SegmentRbg.h"
#include "SegmentUser.h"
#include "DDllLoader.h"
#include "DataMngr.h"
#include "ErrorMngr.h"
#include "MessageMngr.h"
#include "QuoteModule.h"
#include "QuoteRoad.h"
#include "StepMngr.h"
#include "WinMngr.h"
#include "owl/win/dlgtemplate.h"
#include "VoskModel.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GDump.h"
#include "sharedforms/GSession.h"

namespace {

using propctl::Failure;
using propctl::FormatDate;
using propctl::FormatDouble;
using propctl::Integer;
using propctl::ParseValue;
using propctl::Show;
using propctl::Symbol;
using propctl::Trim;
using propctl::Value;
using propctl::Words;

// The blocks of a proposal opened into the records they hold.
class ANDump : public GDump {
 protected:
  // An id that is not a key of the map answers false and leaves table as the caller passed it. A
  // new kind of nested blob has to be entered here with the name of its symbol table before a dump
  // can open it into rows.
  bool GetBlobName(int id, std::string& table) override {
    static const std::map<int, const char*> sets = {{ansym::LivesRows, "ANLIVE"},     {ansym::PremiumRows, "ANPREM"},
                                                    {ansym::ResultRows, "ANRESLTS"},  {ansym::LumpSumRows, "ANLUMPSM"},
                                                    {ansym::IncomeRows, "ANPAYMNT"}};
    const auto found = sets.find(id);
    if (found == sets.end()) return false;
    table = found->second;
    return true;
  }
};

// A row of a set: the set made current on row n (from 1); with defaults, n = count + 1 appends one given them.
void GoRow(DRecSet& set, long n, const char* what, const std::function<void(DRecSet&)>& defaults = nullptr) {
  // Appending is allowed for exactly one place, the row after the last, and when the caller gives
  // a defaults function. With 2 rows, n = 3 appends, while n = 4 falls through to the range check
  // and fails. Callers that just want to read leave defaults out, so they can never grow the set.
  if (defaults && n == set.GetRecordCount() + 1) {
    set.GoBottom();
    set.Append();
    defaults(set);
    set.Flush();
  }
  // The count is read again here, after a possible append, so a row just added passes the test. An
  // empty set refuses every n unless n = 1 came with defaults.
  if (n < 1 || n > set.GetRecordCount()) throw Failure{std::string("no ") + what + " " + std::to_string(n)};
  // Row n is a position in the set's own order, not a record id: from the top, n = 3 takes two
  // skips. The set stays on that row, and callers depend on this side effect, since they go on to
  // read, poke or flush the current row.
  set.GoTop();
  for (long k = 1; k < n; ++k) set.Skip(1);
}

// A report that keeps what a list-row template draws: its texts in order and its last text colour.
class RowReport : public DReport {
 public:
  explicit RowReport(DDataManager* dm) : DReport(dm) {}
  // A null text still adds an empty entry, so the count and order of the collected texts match the
  // template's draws and the joined row keeps its columns.
  int Text(const char* text, int, long) override {
    texts.emplace_back(text ? text : "");
    return 1;
  }
  // Each call overwrites the one before, so the value left after the run is the last colour drawn.
  // A template that sets none leaves 0.
  int FColor(unsigned long colour) override {
    this->colour = colour;
    return 1;
  }
  std::vector<std::string> texts;
  unsigned long colour = 0;
};

// The desktop's bus answers the quotation exchange relies on: the session (607); a new annuity proposal for an
// opened quotation (609: the product type's number, or the AQI's product letter R, N, C or S, in the data) and its
// showing (610: the document becomes the one the lines act on); the resource module (600), the main window (602)
// and the active window (611) have none in the tool, so quotelink's own texts speak. It stands in for the
// quotation window manager too: the dialogs' lines (520 to 526) are printed as line.ID=TEXT, the reply dialog is
// there (501), the communication box is shown and taken away (528, 529) and the system-error box (508) printed
// as box=TITLE|MESSAGE|DETAIL and answered OK.
class ToolDesktop : public CVoskModel {
 public:
  // The desktop hands itself to SetNotification, so that it can answer requests sent over the bus.
  // The session is borrowed and has to outlive the desktop.
  explicit ToolDesktop(GSession* session) : session_(session) { SetNotification(this); }
  // The reply starts with message id 0 and no data, and a request that no branch handles goes back
  // that way. Callers here test for id 1, so 0 counts as a refusal. Setting continueFlag to 0
  // marks the request as dealt with.
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    const int id = m->getMessageId();
    // This test has to stay ahead of the branches below, which would otherwise print or answer the
    // same ids. It returns with continueFlag untouched. It takes in all of 520 to 529, a little
    // more than the desktop itself answers.
    if (windows_ && (id == 501 || id == 508 || (id >= 520 && id <= 529))) return reply;  // the window manager's
    // Without a submit function, which LeaveWindows supplies, 608 matches no later branch either
    // and goes back with id 0.
    if (id == 608 && submit_) {
      // The desktop's list of proposals: the current one, submitted through the road.
      submit_();
      reply.setAt(m->getMessageFrom(), this, 1, 0, nullptr);
      continueFlag = 0;
    } else if (id == 600 && boxes_) {
      // During a step line, the run's resource library (its language's), as the desktop answers: the boxes and
      // the dialogs' words in the run's language.
      GSessionInfo* info = session_->GetSessionInfo();
      // A session without info, or info without a resource module, gives id 0 and a null handle,
      // yet the request still ends here because continueFlag is cleared in both cases.
      DDllLoader* resources = info ? info->m_pResourceModule : nullptr;
      reply.setAt(m->getMessageFrom(), this, resources ? 1 : 0, 0, resources ? resources->GetHandle() : nullptr);
      continueFlag = 0;
    } else if (id == 600 || id == 602 || id == 607 || id == 611 || id == 501 || id == 528 || id == 529) {
      // The reply says 1 for all of these ids, but just 607 carries data. For the others the null
      // data is the answer: the request was understood and there is no such object.
      reply.setAt(m->getMessageFrom(), this, 1, 0, id == 607 ? session_ : nullptr);
      continueFlag = 0;
    } else if (id == 508 && m->getData()) {
      // The system-error box as the window manager would show it: its title, message and detail, then OK.
      const auto* box = static_cast<const SysErrorBox*>(m->getData());
      // The precisions cap how many characters are read from each field of the box, so a text that
      // fills its field without a terminating zero does not run on into what follows.
      std::printf("box=%.255s|%.255s|%.256s\n", box->title, box->message, box->detail);
      std::fflush(stdout);
      // The button is carried in the pointer's own value, so the receiver has to convert the
      // pointer back to a number and must not follow it.
      reply.setAt(m->getMessageFrom(), this, 1, 0, reinterpret_cast<void*>(static_cast<intptr_t>(IDOK)));
      continueFlag = 0;
    } else if (id >= 520 && id <= 526) {
      // A request with null data prints no line but is still answered with 1, so the sender goes
      // on as if the text had been shown.
      if (m->getData()) std::printf("line.%d=%s\n", id, static_cast<const char*>(m->getData()));
      std::fflush(stdout);
      reply.setAt(m->getMessageFrom(), this, 1, 0, nullptr);
      continueFlag = 0;
    } else if (id == 609) {
      const auto* text = static_cast<const char*>(m->getData());
      static const std::string letters = "RNCS";
      // Just a text of exactly one character is looked up as a letter. R gives 8, N gives 9, C
      // gives 10 and S gives 11, from the position in the string. Anything else is read as a
      // number, so "10" gives 10, while "R1", an empty text and a null one all give 0 and are
      // refused below.
      const size_t letter = text && text[0] && !text[1] ? letters.find(text[0]) : std::string::npos;
      const int product = letter != std::string::npos ? 8 + static_cast<int>(letter) : text ? std::atoi(text) : 0;
      if (product < 8 || product > 11) {
        std::fprintf(stderr, "Problème avec le type de produit--Document1--\n");
        // A refused product type is answered with id 1 and null data, whereas a proposal that
        // could not be made leaves id 0. A sender of 609 therefore has to test both the id and the
        // data, as OpenUser does.
        reply.setAt(m->getMessageFrom(), this, 1, 0, nullptr);
      } else if (GANDocument* made = NewProposal(product)) {
        // The pointer is converted to GDocument before it becomes a void pointer, because the
        // receivers cast it back to GDocument. Passing the GANDocument pointer directly would be
        // wrong if the base did not sit at the same address.
        reply.setAt(m->getMessageFrom(), this, 1, 0, static_cast<GDocument*>(made));
      }
      continueFlag = 0;
    } else if (id == 610) {
      auto* doc = dynamic_cast<GANDocument*>(static_cast<GDocument*>(m->getData()));
      // Just a document made by this desktop is accepted. Since made_ is never emptied, the
      // pointer kept in shown_ stays valid as long as the desktop lives, which is what lets the
      // runner go on using it after the request.
      const auto made = std::find_if(made_.begin(), made_.end(), [&](const auto& d) { return d.get() == doc; });
      if (doc && made != made_.end()) {
        // As the desktop shows it: the working records from the sets read.
        doc->GetAN()->InitialiseStructures(doc->PeekInt(allsym::ProductType));
        // The document becomes the shown one after its working records have been set up, so
        // whoever picks it up through Shown finds them filled.
        shown_ = doc;
        reply.setAt(m->getMessageFrom(), this, 1, 0, nullptr);
      }
    }
    return reply;
  }
  // The document 610 showed last, or null; the desktop keeps it.
  GANDocument* Shown() const { return shown_; }
  // Whether 600 answers the run's resource library (during a step line) or none.
  void AnswerResources(bool on) { boxes_ = on; }
  // The quotation window manager is there: its ids are left to it; 608 runs the submit given.
  void LeaveWindows(std::function<void()> submit) {
    // Nothing switches this back, so from the first road line on the window ids belong to the
    // window manager for the rest of the run, for step lines as well.
    windows_ = true;
    submit_ = std::move(submit);
  }

 private:
  // As the desktop makes one for 609: the product type, the control document's producer, status 3.
  GANDocument* NewProposal(int product) {
    // The document is held by a unique_ptr until it is complete. A failed CreateProposalRec
    // therefore destroys it and leaves made_ as it was.
    auto doc = std::make_unique<GANDocument>(nullptr, session_);
    if (!doc->CreateProposalRec(product)) return nullptr;
    // The record has to exist before anything is poked into it, so these assignments come after
    // CreateProposalRec. The producer is read through the document and written into the annuity
    // record.
    doc->PokeInt(allsym::ProductType, product);
    doc->GetAN()->PokeLong(ansym::ProducerOfTheProposal, doc->PeekLong(allsym::CurrentProducer));
    doc->PokeInt(ansym::GuaranteeBasis, 3);
    made_.push_back(std::move(doc));
    return made_.back().get();
  }
  // Of these members just made_ owns anything: every document opened for a quotation stays there
  // until the desktop goes. shown_ points into it, and session_ belongs to the caller.
  GSession* session_;
  std::vector<std::unique_ptr<GANDocument>> made_;
  GANDocument* shown_ = nullptr;
  bool boxes_ = false;
  bool windows_ = false;
  std::function<void()> submit_;
};

// Runs the proposal's lines one at a time and carries state between them: the current document,
// the block and row that a FIELD = VALUE line writes to, and the record access. Lines with a known
// head go to their own method and the rest are taken as assignments. The managers of the quotation
// exchange are built on first use, each layer calling the one below it. The current document can
// change when a quotation is opened, so code here should use doc_ afresh and not keep a copy
// across lines.
class Runner : public IANValidatorView {
 public:
  Runner(GANDocument& doc, bool admin) : doc_(&doc), admin_(admin) {}
  // The document the lines act on (an opened quotation once open-user has made one).
  GANDocument& Current() { return *doc_; }
  // The validator asks its view for the document through this call, so it gets whichever document
  // is current at that moment.
  GANDocument* GetANDocument() override { return doc_; }
  // The validator of the current document (made again when a quotation replaced the document).
  GANValidator& Validator() {
    // The validator is kept between lines and dropped when doc_ no longer is the document it was
    // made for. It receives this object as its view, so the runner has to stay at the same address
    // while the validator lives.
    if (!validator_ || validatorDoc_ != doc_) {
      validator_ = std::make_unique<GANValidator>(this);
      validatorDoc_ = doc_;
    }
    return *validator_;
  }
  bool Failed() const { return failed_; }

  // Failure is not caught here and reaches the caller unchanged. A thrown message text is turned
  // into a standard exception carrying the same words, so the caller does not need a handler for
  // character pointers.
  void Run(const std::string& text, const std::vector<std::string>& words) {
    try {
      Line(text, words);
    } catch (const char* what) {
      // The product data's failures are its message texts.
      throw std::runtime_error(what);
    }
  }

 private:
  // Tells Field where the next assignment goes. Premium, LumpSum and Life are rows of the
  // proposal's own sets, while Income and LifeLumpSum are rows stored in a blob of one life and
  // take the route through rows_.
  enum Block { Proposal, Premium, LumpSum, Life, Income, LifeLumpSum };

  GANRec& Rec() { return *doc_->GetAN(); }
  int Product() { return doc_->PeekInt(allsym::ProductType); }

  void Line(const std::string& text, const std::vector<std::string>& words) {
    // The text must not be empty and words must hold at least one entry, because front is taken of
    // both without a test.
    if (text.front() == '[') return Header(text);
    const std::string& head = words.front();
    // This has to come before the general call test, which would take an access operation for a
    // document operation and report it as unknown.
    if (head == "call" && words.size() >= 2 && words[1].rfind("access.", 0) == 0) return Access(words);
    if (head == "call") return Call(words);
    if (head == "quote") return Quote(words);
    if (head == "print") return Print(words);
    // The name is cut from the raw text after the four letters of "save", not from the words, so
    // spaces inside a proposal name are kept.
    if (head == "save") return Save(text.substr(4));
    if (head == "dump") return Dump(words);
    if (head == "export") return Export(words);
    if (head == "available") return Available(words);
    if (head == "typecode") return Typecode(words);
    if (head == "validate") return Validate(words);
    if (head == "rowtext") return RowText(words);
    if (head == "calculate") return Calculate();
    if (head == "pdf") return Pdf(words);
    if (head == "layout") return Layout(words);
    // The line is split at its first equals sign, so a value may hold more of them: NAME = a=b
    // stores a=b. Since the commands are tested earlier, a field whose name equals a command word
    // cannot be assigned through this road.
    const size_t eq = text.find('=');
    if (eq == std::string::npos) throw Failure{"not a command or FIELD = VALUE: " + text};
    Field(Symbol(Trim(text.substr(0, eq))), ParseValue(text.substr(eq + 1)));
  }

  // "L.N" of a nested row.
  static bool Pair(const std::string& text, long& a, long& b) {
    // "2.3" gives a = 2 and b = 3. A text without a dot is refused before a or b is touched, but a
    // can already be set when the second half fails, so the outputs count just when the answer is
    // true.
    const size_t dot = text.find('.');
    return dot != std::string::npos && Integer(text.substr(0, dot), a) && Integer(text.substr(dot + 1), b);
  }

  void Header(const std::string& text) {
    if (text.back() != ']') throw Failure{"a section header ends with ]"};
    // The brackets are dropped before the words are split, so "[lumpsum 2.1]" gives the two words
    // lumpsum and 2.1. The form with a dot is tried before the plain number, and that is how one
    // keyword serves both kinds of lump sum.
    const std::vector<std::string> w = Words(text.substr(1, text.size() - 2));
    long a = 0, b = 0;
    if (w.size() == 1 && w[0] == "proposal") {
      block_ = Proposal;
    } else if (w.size() == 2 && w[0] == "premium" && Integer(w[1], a)) {
      // The row is found or appended before row_ and block_ change. If GoRow throws, the
      // assignments that follow still go to the block that was open before this header. The lump
      // sum and life headers keep the same order.
      GoRow(*Rec().GetPremiums(), a, "premium", [this](DRecSet& row) { Rec().SetupPremiumDefaults(&row); });
      row_ = a;
      block_ = Premium;
    } else if (w.size() == 2 && w[0] == "lumpsum" && Pair(w[1], a, b)) {
      Nested(a, b, ansym::LumpSumRows);
      block_ = LifeLumpSum;
    } else if (w.size() == 2 && w[0] == "lumpsum" && Integer(w[1], a)) {
      // For product 11 the lump sums hang under a life, so a plain row number is refused here, and
      // the nested form is in turn refused for the other products in Nested.
      if (Product() == 11) throw Failure{"a structured settlement's lump sums are [lumpsum L.N]"};
      GoRow(*Rec().GetLumpSums(), a, "lump sum", [this](DRecSet& row) { Rec().SetupLumpSumDefaults(row); });
      row_ = a;
      block_ = LumpSum;
    } else if (w.size() == 2 && w[0] == "life" && Integer(w[1], a)) {
      if (Product() != 11) throw Failure{"lives are rows of a structured settlement (product 11)"};
      GoRow(*Rec().GetLives(), a, "life", [this](DRecSet& row) { Rec().SetupLifeDefaults(row); });
      life_ = a;
      block_ = Life;
    } else if (w.size() == 2 && w[0] == "income" && Pair(w[1], a, b)) {
      Nested(a, b, ansym::IncomeRows);
      block_ = Income;
    } else {
      throw Failure{"unknown section " + text};
    }
  }

  // Life a's set in the blob, read into rows_; row b made current (appended with its defaults when new).
  void Nested(long a, long b, int blob) {
    if (Product() != 11) throw Failure{"nested rows belong to a structured settlement (product 11)"};
    DMemRecSet* lives = Rec().GetLives();
    // No defaults are passed, so the life has to exist already; a nested header never creates one.
    // This also makes the life current, which both ReadSet and the income defaults below rely on.
    GoRow(*lives, a, "life");
    life_ = a;
    blob_ = blob;
    // The blob's rows are unpacked into a set of their own, whose symbol table must match the kind
    // of blob. Any set held from an earlier nested header is released here.
    rows_ = std::make_unique<DMemRecSet>(LoadSymTable(blob == ansym::IncomeRows ? "ANPAYMNT" : "ANLUMPSM"), nullptr);
    if (!GANRec::ReadSet(*lives, blob, *rows_)) throw Failure{"life " + std::to_string(a) + ": its rows do not read"};
    // A new income takes its defaults from the life as well as from the proposal, so lives must
    // still stand on life a when the function runs. Lump sum defaults need just the new row.
    GoRow(*rows_, b, blob == ansym::IncomeRows ? "income" : "lump sum", [this, lives](DRecSet& row) {
      if (blob_ == ansym::IncomeRows)
        Rec().SetupAnnuityIncomeDefaults(row, *lives);
      else
        Rec().SetupLumpSumDefaults(row);
    });
    row_ = b;
    // The set is written back at once, so that a header that appended a row stores it in the life
    // even when no assignment follows.
    WriteNested();
  }
  void WriteNested() {
    DMemRecSet* lives = Rec().GetLives();
    // Other lines, such as a print of another life, move the current row of the lives set. It is
    // put back on life_ first, because WriteSet puts the rows into the current row and would
    // otherwise overwrite another life's blob.
    GoRow(*lives, life_, "life");
    GANRec::WriteSet(*lives, blob_, *rows_);
    lives->Flush();
  }

  void Field(int id, const Value& v) {
    switch (block_) {
      case Proposal:
        propctl::Poke(doc_, id, v);
        return;
      case Premium:
      case LumpSum:
      case Life: {
        DRecSet& set = block_ == Premium ? *Rec().GetPremiums() : block_ == LumpSum ? *Rec().GetLumpSums() : *Rec().GetLives();
        // The row is looked up again for every assignment, because lines in between may have moved
        // the set. No defaults are given, so a row that has gone missing since the header is an
        // error and is not recreated.
        GoRow(set, block_ == Life ? life_ : row_, "row");
        propctl::Poke(&set, id, v);
        set.Flush();
        return;
      }
      case Income:
      case LifeLumpSum:
        // rows_ is set whenever one of these two blocks is open, since Header changes the block
        // after Nested has succeeded. The value goes into the unpacked row first, then WriteNested
        // packs the whole set into the life again.
        GoRow(*rows_, row_, "row");
        propctl::Poke(rows_.get(), id, v);
        rows_->Flush();
        WriteNested();
        return;
    }
  }

  // A life's nested set read for printing.
  std::unique_ptr<DMemRecSet> NestedOf(long life, int blob) {
    // The result is a separate copy owned by the caller: changes to it reach the life just when
    // the caller writes it back with WriteSet. The call also leaves the lives set standing on the
    // given life.
    auto set = std::make_unique<DMemRecSet>(LoadSymTable(blob == ansym::IncomeRows ? "ANPAYMNT" : "ANLUMPSM"), nullptr);
    DMemRecSet* lives = Rec().GetLives();
    GoRow(*lives, life, "life");
    if (!GANRec::ReadSet(*lives, blob, *set)) throw Failure{"life " + std::to_string(life) + ": its rows do not read"};
    return set;
  }

  void Print(const std::vector<std::string>& w) {
    if (w.size() < 2) throw Failure{"print KEY..."};
    // Each key is resolved and printed on its own, so an unknown key in the middle of the line
    // fails after the ones before it have been printed.
    for (size_t k = 1; k < w.size(); ++k) std::printf("%s=%s\n", w[k].c_str(), Key(w[k]).c_str());
  }

  std::string Key(const std::string& key) {
    std::vector<std::string> p;
    std::stringstream in(key);
    // The number of parts between dots decides the meaning. One part is a field of the document,
    // "premium.2.F" is field F of the second premium, and "income.2.1.F" is field F of the first
    // income of life 2. "lumpsum" takes three parts for a row of the proposal and four for a row
    // of a life.
    for (std::string part; std::getline(in, part, '.');) p.push_back(part);
    long a = 0, b = 0;
    // Reading a key moves the set's current row, as every use of GoRow does. No defaults are
    // passed, so printing a row past the end fails and adds nothing.
    auto row = [](DRecSet& set, long n, const char* what, const std::string& field) {
      GoRow(set, n, what);
      return Show(&set, Symbol(field));
    };
    if (p.size() == 1) return Show(doc_, Symbol(p[0]));
    // A count of an unknown name is not answered here and ends at the failure at the bottom of the
    // method.
    if (p.size() == 2 && p[0] == "count") {
      if (p[1] == "premiums") return std::to_string(Rec().GetPremiums()->GetRecordCount());
      if (p[1] == "lumpsums") return std::to_string(Rec().GetLumpSums()->GetRecordCount());
      if (p[1] == "lives") return std::to_string(Rec().GetLives()->GetRecordCount());
    }
    if (p.size() == 3 && p[0] == "count" && Integer(p[2], a) && (p[1] == "incomes" || p[1] == "lumpsums"))
      return std::to_string(NestedOf(a, p[1] == "incomes" ? ansym::IncomeRows : ansym::LumpSumRows)->GetRecordCount());
    if (p.size() == 3 && Integer(p[1], a)) {
      if (p[0] == "premium") return row(*Rec().GetPremiums(), a, "premium", p[2]);
      if (p[0] == "lumpsum") return row(*Rec().GetLumpSums(), a, "lump sum", p[2]);
      if (p[0] == "life") return row(*Rec().GetLives(), a, "life", p[2]);
    }
    if (p.size() == 4 && Integer(p[1], a) && Integer(p[2], b) && (p[0] == "income" || p[0] == "lumpsum")) {
      std::unique_ptr<DMemRecSet> set = NestedOf(a, p[0] == "income" ? ansym::IncomeRows : ansym::LumpSumRows);
      return row(*set, b, p[0] == "income" ? "income" : "lump sum", p[3]);
    }
    throw Failure{"unknown key " + key};
  }

  // What the sheet's OK does before the proposal is stored or dumped.
  void Pack() { Rec().SaveStructures(Product()); }

  void Save(const std::string& rest) {
    const std::string name = Trim(rest);
    // With no name after the command the stored name is left alone, so a proposal can be saved
    // again without repeating it.
    if (!name.empty()) doc_->PokeString(allsym::ProposalName, name.c_str());
    Pack();
    // Pack has run by now, so the record that is stored carries what SaveStructures wrote from the
    // working records. The id is printed after the save, when a new proposal has received one.
    if (!doc_->Save()) throw Failure{propctl::SaveRefused(doc_->GetSession())};
    std::printf("saved=%ld\n", Rec().GetId());
  }

  void Dump(const std::vector<std::string>& w) {
    if (w.size() != 2) throw Failure{"dump FILE"};
    Pack();
    ANDump dump;
    // Two records go into one file under their own labels: the annuity record first, then the
    // document. Nothing is written until both have been collected.
    dump.DumpRecord(&Rec(), "proposal");
    dump.DumpRegisteredRecord(doc_, "document");
    if (!dump.Write(w[1])) throw Failure{"cannot write " + w[1]};
  }

  // The saved proposal written as an exchange file by the session.
  void Export(const std::vector<std::string>& w) {
    if (w.size() != 2) throw Failure{"export FILE"};
    // The session is given a record id and not the document, so a proposal without an id,
    // recognised by a negative number, cannot be exported.
    if (Rec().GetId() < 0) throw Failure{"save the proposal before exporting it"};
    GSession* session = doc_->GetSession();
    if (!session || !session->ExportProposal(Rec().GetId(), w[1])) throw Failure{"cannot export to " + w[1]};
    std::printf("exported=%s\n", w[1].c_str());
  }

  // available.SYMBOL=LEVEL: the validator's availability (0 enabled, 1 grayed, 2 hidden), read-only floor
  // included.
  void Available(const std::vector<std::string>& w) {
    if (w.size() < 2) throw Failure{"available SYMBOL..."};
    for (size_t i = 1; i < w.size(); ++i) {
      const int symbol = Symbol(w[i]);
      // A context is made for each symbol on the current document. The printed key is the symbol's
      // number, even when the line gave its name.
      DContext c(doc_, symbol);
      std::printf("available.%d=%d\n", symbol, Validator().AvailabilityTest(c));
    }
  }
  // typecode.SYMBOL.CODE=1 when the control's code list offers the code, else 0.
  void Typecode(const std::vector<std::string>& w) {
    if (w.size() < 3) throw Failure{"typecode SYMBOL CODE..."};
    const int symbol = Symbol(w[1]);
    for (size_t i = 2; i < w.size(); ++i) {
      long code = 0;
      // Each code is checked when its turn comes, so the answers for the codes before a bad one
      // have already been printed.
      if (!Integer(w[i], code)) throw Failure{"not a code: " + w[i]};
      std::printf("typecode.%d.%ld=%d\n", symbol, code, Validator().IsTypecodeValid(symbol, static_cast<int>(code)) ? 1 : 0);
    }
  }
  // valid.SYMBOL=CODE for each field named, with message.SYMBOL=TEXT when it is negative; without fields, the
  // failing fields of the proposal. A failing field gives the run status 4.
  void Validate(const std::vector<std::string>& w) {
    // Fields named on the line are reported whether they pass or not, which is what the last
    // argument true asks for. The sweep over whole records below passes false, so that it reports
    // the failing ones alone.
    for (size_t i = 1; i < w.size(); ++i) {
      const int symbol = Symbol(w[i]);
      DContext c(doc_, symbol);
      Check(c, symbol, true);
    }
    if (w.size() > 1) return;
    // The sweep covers the annuity record and then the person record, and passes over a record or
    // symbol table that is null. Every context is still made on the document, so the field is
    // found through it by its id.
    for (DDataManager* record : {static_cast<DDataManager*>(&Rec()), static_cast<DDataManager*>(Rec().GetPersonRec())}) {
      const DSymTable* fields = record ? record->GetSymTable() : nullptr;
      for (int i = 0; fields && i < fields->GetCount(); ++i) {
        DContext c(doc_, fields->GetAt(i)->GetId());
        Check(c, fields->GetAt(i)->GetId(), false);
      }
    }
  }
  void Check(DContext& c, int symbol, bool all) {
    // A symbol the context cannot resolve is not validated at all and counts as code 0. The
    // function passed last fetches the message for a code, so the text is looked up when the
    // printing asks for it.
    const bool ok = propctl::PrintFieldCheck(c.GetSym() ? Validator().ValidationTest(c) : 0, symbol, "", all,
                                             [&](int code) { return Validator().GetValidationError(c, code); });
    // The flag is set once and never cleared, so a single failing field marks the whole run,
    // whatever later validate lines find.
    failed_ = failed_ || !ok;
  }

  // rowtext KIND N (N = L.N for a structured settlement's lump sums and incomes): the list row's template run
  // over the row, the working records packed first.
  void RowText(const std::vector<std::string>& w) {
    if (w.size() != 3) throw Failure{"rowtext KIND N"};
    const std::string& kind = w[1];
    // The templates read the stored rows, so the working records are packed before the row is
    // looked up.
    Pack();
    const char* tmpl = nullptr;
    DRecSet* set = nullptr;
    std::unique_ptr<DMemRecSet> nested;
    long a = 0, b = 0;
    if (kind == "life" || kind == "premium" || kind == "sspremium" || kind == "lumpsum") {
      if (!Integer(w[2], a)) throw Failure{"rowtext " + kind + " N"};
      // "premium" and "sspremium" differ in the template alone: the set chosen below is the
      // premiums for both.
      tmpl = kind == "life" ? doc_->GetLifeTemplate() : kind == "premium" ? doc_->GetPremiumTemplate()
             : kind == "sspremium" ? doc_->GetSSPremiumTemplate() : doc_->GetLumpSumTemplate();
      set = kind == "life" ? static_cast<DRecSet*>(Rec().GetLives()) : kind == "lumpsum"
            ? static_cast<DRecSet*>(Rec().GetLumpSums()) : static_cast<DRecSet*>(Rec().GetPremiums());
      GoRow(*set, a, kind.c_str());
    } else if (kind == "sslumpsum" || kind == "ssincome") {
      if (!Pair(w[2], a, b)) throw Failure{"rowtext " + kind + " L.N"};
      const bool income = kind == "ssincome";
      tmpl = income ? doc_->GetSSIncomeTemplate() : doc_->GetSSLumpSumTemplate();
      // The unique_ptr keeps the unpacked rows alive while set, the kernel and the report use them
      // as plain pointers. It therefore has to be declared outside this branch.
      nested = NestedOf(a, income ? ansym::IncomeRows : ansym::LumpSumRows);
      set = nested.get();
      GoRow(*set, b, kind.c_str());
    } else {
      throw Failure{"rowtext life|premium|sspremium|lumpsum|sslumpsum|ssincome N"};
    }
    // The kernel and the report are both bound to the set, whose current row is the one GoRow has
    // just chosen. Nothing between here and Run may move it, or the texts would come from another
    // row.
    DMacroKernel kernel(set);
    if (!kernel.Compile(tmpl, static_cast<unsigned>(std::strlen(tmpl)))) throw Failure{"the " + kind + " template does not compile"};
    RowReport report(set);
    kernel.Run(report);
    std::string joined;
    // The texts are joined with a tab between them and none in front: A, B and C give A, tab, B,
    // tab, C. An empty text shows up as two tabs in a row.
    for (size_t i = 0; i < report.texts.size(); ++i) joined += (i ? "\t" : "") + report.texts[i];
    std::printf("rowtext.%s.%s=%s\n", kind.c_str(), w[2].c_str(), joined.c_str());
    std::printf("rowcolour.%s.%s=%lu\n", kind.c_str(), w[2].c_str(), report.colour);
  }

  // ---- calculate, pdf

  // The adaptor made once, a calculation by anncalc, its results read back: calculated=1 or 0, why it was not
  // (failure=TEXT), a column without a solution (solve-failure=TEXT), then the engine's error list.
  void Calculate() {
    Pack();
    bool done = false;
    // A thrown message text is caught here and not left to Run, so that calculated=0 is printed
    // before the error travels on. A null text becomes an empty one, because a standard exception
    // cannot be built from a null pointer.
    try {
      done = doc_->Calculate();
    } catch (const char* what) {
      std::printf("calculated=0\n");
      throw std::runtime_error(what ? what : "");
    }
    std::printf("calculated=%d\n", done ? 1 : 0);
    // The two reasons exclude each other. failure is printed when the calculation did not take
    // place, and solve-failure when it did but left a column without a solution.
    if (!done && !doc_->GetCalcFailure().empty()) std::printf("failure=%s\n", doc_->GetCalcFailure().c_str());
    if (done) {
      const std::string unsolved = doc_->GetSolveFailure();
      if (!unsolved.empty()) std::printf("solve-failure=%s\n", unsolved.c_str());
    }
    // The engine's errors are printed after both outcomes. The adaptor may be null, for instance
    // when nothing was loaded, and then a null list is passed on.
    GEngineAdaptor* adaptor = doc_->GetEngineAdaptor();
    propctl::PrintEngineErrors(adaptor ? adaptor->GetDidu() : nullptr);
  }

  // The report REPORT built over the document and printed by the PDF printer: a report id (its template, the
  // structured settlement's REP70 or REP71 or else "<id>", as ".FRC" in a French run when the installation has
  // it, else as ".RPT", from the run folder's reports) or a template file.
  void Pdf(const std::vector<std::string>& w) {
    if (w.size() != 3) throw Failure{"pdf REPORT FILE"};
    DRectReport built(doc_);
    const std::string source = Build(w[1], built);
    const ReportOutputResult written = WriteReportPdf(built, w[2], doc_->PeekString(allsym::ClientName));
    // The file is checked before the run: a result that was not written is reported with the
    // file's name, and one that was written but whose report stopped is reported with the
    // template's name.
    if (!written.written) throw Failure{"cannot write " + w[2] + (written.error.empty() ? "" : ": " + written.error)};
    if (!written.ran) throw Failure{"the report " + source + " stopped: " + written.error};
    std::printf("pdf=%d\n", written.pages);
  }

  // The same report's pages and items (ReportLayoutText, the items' hit ids among them) written to FILE.
  void Layout(const std::vector<std::string>& w) {
    if (w.size() != 3) throw Failure{"layout REPORT FILE"};
    DRectReport built(doc_);
    const std::string source = Build(w[1], built);
    bool ran = false;
    std::string error;
    // Both the answer and ran have to be true, and either one alone stops the line before a layout
    // file is created.
    if (!BuildReportForPrinter(built, ran, error) || !ran) throw Failure{"the report " + source + " stopped: " + error};
    const std::string text = ReportLayoutText(built);
    // The file is opened in binary mode so that its bytes equal the text exactly, without line
    // ends being changed on Windows.
    std::ofstream out(w[2], std::ios::binary);
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size()))) throw Failure{"cannot write " + w[2]};
    DPagedRect* pages = built.GetPages();
    std::printf("layout=%d\n", pages ? pages->NumPages() : 0);
  }

  // The report REPORT (as pdf finds it) compiled over the document; answers the template's name.
  std::string Build(const std::string& report, DRectReport& built) {
    const std::string run = CAppConfig::GetInstance()->GetAppPath(CAppConfig::RUNPATH);
    // Both caches are shared by the whole process and set up once, with the run folder known at
    // that moment. Later reports in the same run find them ready and keep their contents.
    if (!CReportCache::GetInstance()) CReportCache::Init(run);
    if (!CDIBCache::GetInstance()) CDIBCache::Init(run);
    CReportCache* cache = CReportCache::GetInstance();
    long id = 0;
    std::string source, text;
    // A positive number is a report id; everything else is taken as a file path. "0" and "-5" are
    // therefore looked for as files, and a template file whose name is a plain number needs a path
    // in front, such as ./12.
    if (Integer(report, id) && id > 0) {
      // An id that has a settlement template uses that name; the others use their own digits. Id
      // 12 without such a template, for example, gives 12.RPT.
      const std::string settlement = GANView::SettlementTemplate(id);
      const std::string name = settlement.empty() ? std::to_string(id) : settlement;
      source = name + ".RPT";
      GSession* session = doc_->GetSession();
      const std::string french = name + ".FRC";
      // The French template is chosen when the session's language is not 0 and the cache holds the
      // file, so a report without a translation falls back to the .RPT name set above.
      if (session && session->GetLanguage() && cache && cache->GetReport(french)) source = french;
      if (!cache || !cache->GetReport(source)) throw Failure{"no report " + source + " in " + run + "reports.dat"};
    } else {
      std::ifstream in(report, std::ios::binary);
      if (!in) throw Failure{"no report id or template file " + report};
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      source = report;
    }
    doc_->SetProfile(source.c_str());
    // The two sources compile differently. A report from the cache leaves text empty and is
    // compiled by name, while a template file has been read into text and is compiled from those
    // characters.
    const int compiled = text.empty() ? built.Compile(source.c_str())
                                      : built.PlugCompile(text.c_str(), static_cast<unsigned>(text.size()));
    if (!compiled) throw Failure{"the report " + source + " does not compile"};
    return source;
  }

  // ---- quote: the proposal connected as a quotation request connects it (the sets packed, the access bound).
  CANPropMngr& Connected() {
    // The access is made on first use and then kept, with its position, until something resets
    // access_. Packing happens at that moment alone, so a caller that needs later changes packed
    // has to reset it first, as Quote does.
    if (!access_) {
      Pack();
      access_ = std::make_unique<CANPropMngr>(doc_);
    }
    return *access_;
  }
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path};
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static constexpr const char* kQuoteUsage = "quote aqi|rbg|user|open-user FILE | quote field SYMBOL FILE | quote mac PREFIX REFERENCE | quote data ID [SUBID] [TEXT] | quote reply REFERENCE NUMBER CODE | quote stored REFERENCE | quote step OP ARG... | quote road FUNCTION ARG... | quote choose PATH";

  void Quote(const std::vector<std::string>& w) {
    // step, road and choose are handled before the access is reset. They do their own packing
    // where they need it and leave an access kept by earlier call access lines in place, unless
    // the current document changes.
    if (w.size() >= 3 && w[1] == "step") return Step(w);
    if (w.size() >= 3 && w[1] == "road") return Road(w);
    if (w.size() == 3 && w[1] == "choose") {
      // The next file dialog answers the path ("" cancels), as a screen's choose line does.
      pln::win::ScriptFileDialog(w[2] == "\"\"" ? "" : w[2].c_str());
      return;
    }
    if (w.size() < 2) throw Failure{kQuoteUsage};
    // Every quote line connects afresh: what the lines before it changed is packed first.
    access_.reset();
    // The segment keeps working on the access it is given, so access_ must not be reset until the
    // branches below have finished with it.
    CSegmentAqi segment(&Connected());
    if (w[1] == "aqi" && w.size() == 3) {
      const std::string text = segment.BuildSegment();
      std::ofstream out(w[2], std::ios::binary);
      if (!(out << text)) throw Failure{"cannot write " + w[2]};
      std::printf("aqi.length=%zu\n", text.size());
    } else if ((w[1] == "rbg" || w[1] == "user") && w.size() == 3) {
      Manager();  // the USER segment's header: the data manager's application id and version
      CSegmentRbg rbg(&Connected());
      CSegmentUser user(&Connected());
      const char* built = w[1] == "rbg" ? rbg.buildRbgSegment() : user.buildUserSegment();
      if (!built) throw Failure{"the " + w[1] + " segment cannot be built (see the log)"};
      // The built text is copied before use, since the pointer comes from the segment object. Its
      // length is taken from the terminating zero.
      const std::string text = built;
      std::ofstream out(w[2], std::ios::binary);
      if (!(out << text)) throw Failure{"cannot write " + w[2]};
      std::printf("%s.length=%zu\n", w[1].c_str(), text.size());
    } else if (w[1] == "data" && w.size() >= 3 && w.size() <= 5) {
      // A bus request to the data manager with the proposal connected.
      long id = 0, sub = 0;
      // The sub id is checked when the line has one and stays 0 otherwise. The text is the fifth
      // word and may stand in double quotes, which are removed below.
      if (!Integer(w[2], id) || (w.size() >= 4 && !Integer(w[3], sub))) throw Failure{"quote data ID [SUBID] [TEXT]"};
      std::string text = w.size() == 5 ? Trim(w[4]) : std::string();
      if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
      Pack();
      CDataMngr& manager = Manager();
      // 410 connects the current document to the data manager for the request, and the matching
      // 411 at the end of the branch takes it away again. The request in between would otherwise
      // have no proposal to work on.
      CVoskModel::sendNotification(EventMessage(&manager, nullptr, 410, 0, static_cast<GDocument*>(doc_)));
      // The request gets a pointer to the local text, or null when the line had none. The string
      // lives to the end of the branch, so a reply that points into it can still be printed.
      const EventMessage reply = CVoskModel::sendNotification(
          EventMessage(&manager, nullptr, static_cast<int>(id), static_cast<int>(sub), w.size() == 5 ? text.data() : nullptr));
      // The ids whose reply data is a character string. The data of an id that is not listed is
      // never read as text, because its type is not known here, so an id belongs in this set just
      // when its data really is a string.
      static const std::set<long> texts = {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 316,
                                           317, 318, 319, 322, 323, 324, 326, 328, 351, 356, 400};
      std::string answer;
      // For 315 the pointer's own value is the number, so it is converted and not followed. A
      // pointer value of 7 prints as 7.
      if (id == 315)
        answer = std::to_string(reinterpret_cast<intptr_t>(reply.getData()));
      else if (texts.count(id) && reply.getData())
        answer = static_cast<const char*>(reply.getData());
      std::printf("data.%ld=%d %d %s\n", id, reply.getMessageId(), reply.getMessageSubId(), answer.c_str());
      CVoskModel::sendNotification(EventMessage(&manager, nullptr, 411, 0, nullptr));
    } else if (w[1] == "open-user" && (w.size() == 3 || w.size() == 4)) {
      OpenUser(ReadText(w[2]), w.size() == 4 ? w[3] : std::string());
    } else if (w[1] == "reply" && w.size() == 5) {
      // A quotation reply on the session's stored proposals.
      QuoteReplyStruct r{};
      // Each field is cut to its size and ends with a zero, so a word longer than the field is
      // shortened. The structure was cleared first, which leaves everything not set here at zero.
      std::snprintf(r.reference, sizeof r.reference, "%s", w[2].c_str());
      std::snprintf(r.quotation, sizeof r.quotation, "%s", w[3].c_str());
      std::snprintf(r.status, sizeof r.status, "%s", w[4].c_str());
      const EventMessage reply = CVoskModel::sendNotification(EventMessage(&Manager(), nullptr, 361, 0, &r));
      std::printf("reply=%d\n", reply.getMessageId());
      // The answer is ignored on purpose of the line's form: the reply has been printed already,
      // and a reference with no stored proposal just adds no stored lines. The stored line, in
      // contrast, treats that case as a failure.
      PrintStored(w[2]);
    } else if (w[1] == "stored" && w.size() == 3) {
      // "-": the current document's reference.
      const std::string reference = w[2] == "-" ? doc_->PeekString(ansym::ReferenceNumber) : w[2];
      if (!PrintStored(reference)) throw Failure{"no stored proposal has the reference " + reference};
    } else if (w[1] == "field" && w.size() == 4) {
      const std::string text = ReadText(w[3]);
      const char* field = segment.GetFieldText(text.c_str(), Symbol(w[2]));
      if (!field) throw Failure{"no AQI field carries " + w[2]};
      std::printf("field.%s=%s\n", w[2].c_str(), field);
    } else if (w[1] == "mac" && w.size() == 4) {
      segment.BuildSegment();
      const char* mac = segment.ComputeMac(w[2].c_str(), w[3].c_str());
      std::printf("mac=%s\n", mac ? mac : "none");
    } else {
      throw Failure{kQuoteUsage};
    }
    // The access made for this line is dropped, so a later call access line connects and packs
    // again.
    access_.reset();
  }

  // quote step OP ARG...: a step manager operation by its name, over the tool's message manager and the link;
  // "step.OP=1|0" and "lastError=TEXT". A reference "-" is the current document's 1343, and the document passed
  // is the current one; a save connects it; a document an open fills becomes the current one.
  void Step(const std::vector<std::string>& w) {
    const std::string& op = w[2];
    const std::vector<std::string> a(w.begin() + 3, w.end());
    // This call also makes the desktop, which the lines below use without a test.
    CStepMngr& steps = StepManager();
    // A flag left off the line counts as false, so optional trailing arguments need no special
    // case. Any word other than 0 or 1 stops the line.
    auto flag = [&](size_t i) {
      if (a.size() <= i) return false;
      if (a[i] != "0" && a[i] != "1") throw Failure{"quote step " + op + ": a flag is 0 or 1"};
      return a[i] == "1";
    };
    auto need = [&](size_t least, size_t most) {
      if (a.size() < least || a.size() > most) throw Failure{"quote step " + op + " takes " + std::to_string(least) +
                                                            (most > least ? " to " + std::to_string(most) : "") +
                                                            " arguments"};
    };
    auto reference = [&](const std::string& text) {
      return text == "-" ? doc_->PeekString(ansym::ReferenceNumber) : text;
    };
    auto index = [&](const std::string& text) {
      long n = 0;
      if (!Integer(text, n)) throw Failure{"quote step " + op + ": " + text + " is no position"};
      return static_cast<int>(n);
    };
    bool done = false;
    GANDocument* shown = desktop_->Shown();
    // The destructor turns the resource answer off again however the method ends, including by an
    // exception from one of the checks. Without that, 600 would go on answering with the run's
    // library on later lines.
    struct Resources {
      explicit Resources(ToolDesktop& d) : desktop(d) { desktop.AnswerResources(true); }
      ~Resources() { desktop.AnswerResources(false); }
      ToolDesktop& desktop;
    } resources(*desktop_);
    if (op == "logOn" || op == "logOff" || op == "submitAllProposal" || op == "killAllProposal" ||
        op == "receiveQuotationReply" || op == "receiveQuotationReplies") {
      need(0, 0);
      done = op == "logOn" ? steps.logOn() : op == "logOff" ? steps.logOff()
           : op == "submitAllProposal" ? steps.submitAllProposal() : op == "killAllProposal" ? steps.killAllProposal()
           : op == "receiveQuotationReply" ? steps.receiveQuotationReply() : steps.receiveQuotationReplies();
    } else if (op == "registerProposalToSubmit") {
      need(1, 1);
      done = steps.registerProposalToSubmit(reference(a[0]).c_str());
    } else if (op == "submitProposal") {
      // A position of the list, or a reference and the current document, to a file when the flag says so.
      need(1, 2);
      long n = 0;
      // A single whole number means a position in the list. A reference made of digits alone
      // therefore needs the flag as well: "123" is position 123, while "123 0" is the reference
      // 123 submitted with the current document.
      if (a.size() == 1 && Integer(a[0], n)) {
        done = steps.submitProposal(static_cast<int>(n));
      } else {
        Pack();
        done = steps.submitProposal(reference(a[0]).c_str(), static_cast<GDocument*>(doc_), flag(1));
      }
    } else if (op == "killProposal") {
      need(1, 1);
      done = steps.killProposal(index(a[0]));
    } else if (op == "openQuotation") {
      need(1, 3);
      done = steps.openQuotation(a[0].c_str(), flag(1), flag(2));
    } else if (op == "saveQuotation") {
      need(1, 2);
      Pack();
      // The document is connected for the save and released right after it. The outcome is kept in
      // done, so the release happens whether the save succeeded or not.
      CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 410, 0, static_cast<GDocument*>(doc_)));
      done = steps.saveQuotation(a[0].c_str(), flag(1));
      CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 411, 0, nullptr));
    } else {
      throw Failure{"quote step logOn|logOff|registerProposalToSubmit REF|submitAllProposal|submitProposal N|"
                    "submitProposal REF [TOFILE]|killProposal N|killAllProposal|receiveQuotationReply|"
                    "receiveQuotationReplies|openQuotation NUMBER [FROMFILE [VIEWONLY]]|saveQuotation NUMBER [TOFILE]"};
    }
    // The last error is printed on success too, so the two output lines come for every operation
    // that returns.
    std::printf("step.%s=%d\nlastError=%s\n", op.c_str(), done ? 1 : 0, steps.getLastError());
    // The current document changes just when the operation made the desktop show another one. The
    // access goes first because it is bound to the old document. The validator needs no reset,
    // since it compares documents itself.
    if (desktop_->Shown() != shown && desktop_->Shown()) {
      access_.reset();
      doc_ = desktop_->Shown();
    }
  }

  // quote road FUNCTION ARG...: an exported function of the quotation road with the real window manager, its
  // dialogs driven by the screen lines that follow; "road.FUNCTION=RESULT". A reference or document "-" is the
  // current document; SubmitProposals is the desktop's Submit Proposals command (523), its list the current one.
  void Road(const std::vector<std::string>& w) {
    const std::string& f = w[2];
    const std::vector<std::string> a(w.begin() + 3, w.end());
    // The window manager comes first, and with it the managers below it and the desktop. After
    // this the dialogs' ids are no longer answered by the desktop.
    Windows();
    struct Resources {
      explicit Resources(ToolDesktop& d) : desktop(d) { desktop.AnswerResources(true); }
      ~Resources() { desktop.AnswerResources(false); }
      ToolDesktop& desktop;
    } resources(*desktop_);
    auto need = [&](size_t n) {
      if (a.size() != n) throw Failure{"quote road " + f + " takes " + std::to_string(n) + " argument(s)"};
    };
    // Naming the document also packs it, so every function that takes one works on stored rows
    // that match the working records.
    auto document = [&](const std::string& text) {
      if (text != "-") throw Failure{"quote road " + f + ": the document is - (the current one)"};
      Pack();
      return doc_;
    };
    auto flag = [&](const std::string& text) {
      if (text != "0" && text != "1") throw Failure{"quote road " + f + ": a flag is 0 or 1"};
      return static_cast<unsigned char>(text == "1");
    };
    GANDocument* shown = desktop_->Shown();
    std::string result;
    std::string reference;
    if (f == "Logon" || f == "isReceiveSubmitQuotationReply") {
      need(0);
      result = (f == "Logon" ? Logon() : isReceiveSubmitQuotationReply()) ? "1" : "0";
#ifdef PLN_QUOTE_TEST_ROAD
    } else if (f == "SubmitProposalTest") {
      need(0);
      result = SubmitProposalTest() ? "1" : "0";
#endif
    } else if (f == "RegisterAndSubmitProposal" || f == "RegisterAndSubmitProposalToFile") {
      need(2);
      // The reference is copied into a string that outlives the call, because the road's functions
      // take a pointer to characters they may write to.
      reference = a[0] == "-" ? doc_->PeekString(ansym::ReferenceNumber) : a[0];
      GANDocument* d = document(a[1]);
      const bool done = f == "RegisterAndSubmitProposal" ? RegisterAndSubmitProposal(reference.data(), d)
                                                         : RegisterAndSubmitProposalToFile(reference.data(), d);
      result = done ? "1" : "0";
    } else if (f == "ReceiveSubmitQuotationReply") {
      need(0);
      result = std::to_string(ReceiveSubmitQuotationReply());
    } else if (f == "OpenQuotation" || f == "OpenQuotationToFile") {
      need(1);
      result = std::to_string(f == "OpenQuotation" ? OpenQuotation(flag(a[0])) : OpenQuotationToFile(flag(a[0])));
    } else if (f == "SaveQuotation" || f == "SaveQuotationToFile") {
      need(1);
      GANDocument* d = document(a[0]);
      result = std::to_string(f == "SaveQuotation" ? SaveQuotation(d) : SaveQuotationToFile(d));
    } else if (f == "getLastReplyError") {
      need(0);
      result = getLastReplyError();
    } else if (f == "SubmitProposals") {
      need(0);
      // The result is the message id of the reply to 523, as a number, and not a true or false
      // value.
      result = std::to_string(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 523, 0, nullptr)).getMessageId());
    } else {
      throw Failure{"quote road Logon|RegisterAndSubmitProposal[ToFile] REF -|SubmitProposalTest|"
                    "isReceiveSubmitQuotationReply|ReceiveSubmitQuotationReply|OpenQuotation[ToFile] 0|1|"
                    "SaveQuotation[ToFile] -|getLastReplyError|SubmitProposals"};
    }
    std::printf("road.%s=%s\n", f.c_str(), result.c_str());
    std::fflush(stdout);
    // As after a step, an opened quotation becomes the current document, and the access to the old
    // one is dropped before doc_ moves.
    if (desktop_->Shown() != shown && desktop_->Shown()) {
      access_.reset();
      doc_ = desktop_->Shown();
    }
  }

  // The session's stored proposal of a reference: its 1345-1347 as stored.SYMBOL=VALUE lines; false without one.
  bool PrintStored(const std::string& reference) {
    // A separate access over the session's stored proposals is used, so the search does not move
    // the one held in access_.
    CANPropMngr stored(doc_->GetSession());
    if (!stored.findProposal(reference)) return false;
    for (const int symbol : {allsym::State, allsym::Submitted, ansym::BackOfficeQuotationReference})
      std::printf("stored.%d=%s\n", symbol, peekRefString(stored.getFieldRef(symbol)).c_str());
    return true;
  }

  // A quotation's USER segment opened as the desktop opens one: the segment checked (412), a new annuity document
  // of the segment's product asked of the desktop (609), connected, the segment read into it (364), then shown
  // (610); the lines that follow act on it. A refusal is told as the desktop's box tells it (in the run's
  // language) and leaves the run on the document it had.
  void OpenUser(const std::string& segment, std::string mac) {
    // The product type's field blob: its length code, "I", then "01197=" and the value.
    const size_t at = segment.find("I01197=");
    // The three characters in front of the tag hold the length, so a tag found closer than that to
    // the start cannot carry one. That case, like a missing tag, gives -1.
    const long length = at != std::string::npos && at >= 3 ? CSegmentUser::decodeNumber(segment.substr(at - 3, 3)) : -1;
    // The length counts "01197=", six characters, plus the value. The value starts seven
    // characters after the tag's I, so a length of 8 gives a value of 2 characters. A length of 6
    // or less leaves the product empty; the desktop reads that as 0 and refuses it.
    std::string product = length > 6 ? segment.substr(at + 7, static_cast<size_t>(length) - 6) : std::string();
    // The managers are made before the first request is sent, since the data manager and the
    // desktop are what answer it.
    CDataMngr& manager = Manager();
    // The refusal is printed and then thrown, so no statement after it runs. Every use comes
    // before doc_ is assigned, which is how the run stays on its former document.
    auto refuse = [&](UINT message) {
      std::printf("open-user=0\n");
      throw Failure{QuoteText(15401) + ": " + QuoteText(message)};
    };
    // A length and a pointer, in this order, is the record the requests 412 and 364 receive. It
    // points into the caller's segment, so it is valid during this call alone.
    struct {
      int length;
      char* data;
    } record{static_cast<int>(segment.size()), const_cast<char*>(segment.c_str())};
    if (CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 412, 0, &record)).getMessageId() != 1) refuse(15408);
    const EventMessage made = CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 609, 0, product.data()));
    auto* opened = static_cast<GDocument*>(made.getData());
    // Both tests are needed: a refused product type comes back with id 1 but without a document.
    if (made.getMessageId() != 1 || !opened) refuse(15402);
    // The MAC the quotation came with, as the reply hands it over.
    if (!mac.empty()) CVoskModel::sendNotification(EventMessage(&manager, nullptr, 345, 0, mac.data()));
    // The new document, not the current one, is connected here, so the segment is read into it
    // while the current proposal stays untouched.
    CVoskModel::sendNotification(EventMessage(&manager, nullptr, 410, 0, opened));
    const int read = CVoskModel::sendNotification(EventMessage(&manager, nullptr, 364, 0, &record)).getMessageId();
    // The document has to be released before refuse, which throws; otherwise the data manager
    // would stay connected to a document that is never shown.
    if (read != 1) {
      CVoskModel::sendNotification(EventMessage(&manager, nullptr, 411, 0, nullptr));
      refuse(15402);
    }
    CVoskModel::sendNotification(EventMessage(&manager, nullptr, 352, 0, nullptr));
    const int shown = CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 610, 0, opened)).getMessageId();
    // The release comes before the result is tested, so it happens for both outcomes.
    CVoskModel::sendNotification(EventMessage(&manager, nullptr, 411, 0, nullptr));
    if (shown != 1 || !desktop_->Shown()) refuse(15402);
    std::printf("open-user=1\n");
    access_.reset();
    doc_ = desktop_->Shown();
  }

  // call access.OP: the record access's operations on the connected proposal (kept from line to line).
  void Access(const std::vector<std::string>& w) {
    // The first seven characters are "access.", so "access.first" leaves first. Line has already
    // checked that prefix.
    const std::string op = w[1].substr(7);
    const std::vector<std::string> a(w.begin() + 2, w.end());
    auto need = [&](size_t n) {
      if (a.size() != n) throw Failure{w[1] + " takes " + std::to_string(n) + " arguments"};
    };
    // This comes before Connected, which would bind the access to the proposal. Once bound to the
    // stored proposals it stays so, and the operations that follow use it, until a line resets it.
    if (op == "session") {
      // The access bound to the session's stored proposals instead.
      access_ = std::make_unique<CANPropMngr>(doc_->GetSession());
      std::printf("%s=1\n", w[1].c_str());
      return;
    }
    CANPropMngr& access = Connected();
    auto kind = [&](size_t k) { return static_cast<int>(Number(a[k])); };
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    std::string answer;
    if (op == "first") {
      need(1), answer = flag(access.firstRecord(kind(0)));
    } else if (op == "next") {
      need(1), answer = flag(access.nextRecord(kind(0)));
    } else if (op == "add") {
      need(1), answer = flag(access.addRecord(kind(0)));
    } else if (op == "save") {
      need(1), answer = flag(access.saveRecord(kind(0)));
    } else if (op == "reset") {
      need(1), answer = flag(access.resetRecord(kind(0)));
    } else if (op == "find") {
      need(1), answer = flag(access.findProposal(a[0]));
    } else if (op == "flush") {
      need(1);
      // The flush goes straight to the set of the given kind. No set for that kind answers 0, the
      // same as a flush that failed.
      DRecSet* set = access.getRecordSet(kind(0));
      answer = flag(set && set->Flush());
    } else if (op == "kind") {
      need(0), answer = std::to_string(access.getCurrentKind());
    } else if (op == "select") {
      need(1), access.setCurrentKind(kind(0)), answer = "1";
    } else if (op == "peek") {
      need(1), answer = peekRefString(access.getFieldRef(Symbol(a[0])));
    } else if (op == "poke") {
      // call access.poke SYMBOL MODE VALUE: by the value's kind (a date, a number, a text).
      need(3);
      const int symbol = Symbol(a[0]);
      const int mode = kind(1);
      const Value v = ParseValue(a[2]);
      // The kind of the parsed value picks the call, so the same word written as a date, a number
      // or a text reaches the field in a different way. The reference that comes back tells where
      // the field was found.
      FieldRefStruct ref;
      if (v.kind == Value::Date)
        ref = access.pokeJulian(symbol, mode, v.date);
      else if (v.kind == Value::Number)
        ref = access.pokeDouble(symbol, mode, v.number);
      else
        ref = access.pokeString(symbol, mode, v.text);
      answer = ref.document ? "document" : ref.record ? "record" : ref.recordSet ? "set" : "none";
    } else {
      throw Failure{"unknown operation " + w[1]};
    }
    // The operation and its arguments are repeated in front of the answer, so each output line can
    // be matched to its input: "call access.first 1" prints access.first 1=1 when there is a
    // record.
    std::string line = w[1];
    for (const std::string& arg : a) line += " " + arg;
    std::printf("%s=%s\n", line.c_str(), answer.c_str());
  }

  // ---- call
  static long Date(const std::string& word) {
    const Value v = ParseValue(word);
    if (v.kind == Value::Date) return v.date;
    // A plain number is accepted as the date's own long value, with any fraction cut off, so a
    // date can be given in either form.
    if (v.kind == Value::Number) return static_cast<long>(v.number);
    throw Failure{"not a date: " + word};
  }
  static long Number(const std::string& word) {
    long n = 0;
    if (!Integer(word, n)) throw Failure{"not a number: " + word};
    return n;
  }
  static double Real(const std::string& word) {
    const Value v = ParseValue(word);
    if (v.kind != Value::Number) throw Failure{"not a number: " + word};
    return v.number;
  }

  void Call(const std::vector<std::string>& w) {
    if (w.size() < 2) throw Failure{"call OP ARG..."};
    const std::string& op = w[1];
    const std::vector<std::string> a(w.begin() + 2, w.end());
    auto need = [&](size_t n) {
      if (a.size() != n) throw Failure{op + " takes " + std::to_string(n) + " arguments"};
    };
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    std::string answer, outputs;
    GANRateCalc* rates = doc_->GetRateRoutines();
    using Op = std::function<void()>;
    // The map is built anew for every call line, because its functions capture this call's
    // arguments, answer and outputs by reference. Making it static would leave them referring to
    // variables of a call that has ended. Each function checks its argument count before it reads
    // an argument.
    const std::map<std::string, Op> ops = {
        {"CalcAge", [&] { need(2); int y = 0, m = 0; answer = flag(GANDocument::CalcAge(Date(a[0]), Date(a[1]), &y, &m)); outputs = std::to_string(y) + " " + std::to_string(m); }},
        {"CalcAgeHigh", [&] { need(2); answer = std::to_string(GANDocument::CalcAgeHigh(Date(a[0]), Date(a[1]))); }},
        {"CalcGuarPeriod", [&] { need(3); int y = 0, m = 0; answer = std::to_string(GANDocument::CalcGuarPeriod(static_cast<int>(Number(a[0])), Date(a[1]), Date(a[2]), y, m)); outputs = std::to_string(y) + " " + std::to_string(m); }},
        {"CalcAttainedAge", [&] { need(4); int y = 0, m = 0; answer = flag(GANDocument::CalcAttainedAge(static_cast<int>(Number(a[0])), Date(a[1]), Date(a[2]), Date(a[3]), y, m)); outputs = std::to_string(y) + " " + std::to_string(m); }},
        {"Younger", [&] { need(3); answer = FormatDate(doc_->Younger(Date(a[0]), Date(a[1]), Date(a[2]))); }},
        {"Older", [&] { need(3); answer = FormatDate(doc_->Older(Date(a[0]), Date(a[1]), Date(a[2]))); }},
        {"SingleOlderThan85", [&] { need(1); answer = flag(doc_->SingleOlderThan85(Date(a[0]))); }},
        {"NumANPeriod", [&] { need(1); answer = std::to_string(doc_->NumANPeriod(static_cast<int>(Number(a[0])))); }},
        {"CalcEndDate", [&] { need(4); answer = FormatDate(doc_->CalcEndDate(Date(a[0]), static_cast<int>(Number(a[1])), static_cast<int>(Number(a[2])), static_cast<int>(Number(a[3])))); }},
        {"CheckEndOfMonth", [&] { need(4); answer = FormatDate(doc_->CheckEndOfMonth(Date(a[0]), static_cast<int>(Number(a[1])), static_cast<int>(Number(a[2])), static_cast<int>(Number(a[3])))); }},
        {"SubFreqFromDate", [&] { need(2); answer = FormatDate(doc_->SubFreqFromDate(Date(a[0]), static_cast<int>(Number(a[1])))); }},
        {"GetLastPremiumDate", [&] { need(0); answer = FormatDate(doc_->GetLastPremiumDate()); }},
        {"GetSource", [&] { need(1); answer = std::to_string(doc_->GetSource(static_cast<int>(Number(a[0])))); }},
        {"isAllLumpSumTC", [&] { need(0); answer = flag(doc_->isAllLumpSumTC()); }},
        {"isSpecialTC", [&] { need(0); answer = flag(doc_->isSpecialTC()); }},
        {"CreateGuarPer", [&] { need(5); doc_->CreateGuarPer(static_cast<int>(Number(a[0])), static_cast<int>(Number(a[1])), static_cast<int>(Number(a[2])), static_cast<int>(Number(a[3])), static_cast<int>(Number(a[4]))); answer = "1"; }},
        {"AdjustIfFeb29", [&] { need(1); answer = FormatDate(GANRec::AdjustIfFeb29(Date(a[0]))); }},
        {"IncrementAgentRefNo", [&] { need(0); answer = std::to_string(Rec().IncrementAgentRefNo()); }},
        {"UpdatePropAgent", [&] { need(0); Rec().UpdatePropAgent(); answer = "1"; }},
        {"InitializeUnisexPortion", [&] { need(0); Rec().InitializeUnisexPortion(); answer = "1"; }},
        {"MapPremiumValuesToMultiplePremiums", [&] { need(0); Rec().MapPremiumValuesToMultiplePremiums(); answer = "1"; }},
        {"SaveStructures", [&] { need(0); Pack(); answer = "1"; }},
        {"InitialiseStructures", [&] { need(0); Rec().InitialiseStructures(Product()); answer = "1"; }},
        {"InitialiseStructuresForEdit", [&] { need(0); Rec().InitialiseStructuresForEdit(Product()); answer = "1"; }},
        {"SetupQueries", [&] { need(0); answer = flag(doc_->SetupQueries()); }},
        {"ExpressToAdvanced", [&] { need(0); answer = flag(doc_->ExpressToAdvanced()); }},
        {"UnloadEngine", [&] { need(0); doc_->UnloadEngine(); answer = "1"; }},
        {"CreateReferenceNumber", [&] { need(0); doc_->CreateReferenceNumber(); answer = "1"; }},
        {"UpdateReferenceNumber", [&] { need(0); doc_->UpdateReferenceNumber(); answer = "1"; }},
        {"ClearExternalRefNo", [&] { need(0); doc_->ClearExternalRefNo(); answer = "1"; }},
        {"SetExternalRefNo", [&] { need(0); answer = flag(doc_->SetExternalRefNo()); }},
        {"UnableToSubmitAPV", [&] { need(0); answer = flag(doc_->UnableToSubmitAPV()); }},
        {"ResetFinalQuote", [&] { need(0); doc_->ResetFinalQuote(); answer = "1"; }},
        {"SetRateMacCode", [&] { need(0); doc_->SetRateMacCode(); answer = "1"; }},
        {"rates.CalcInterestRate", [&] { need(1); answer = FormatDouble(GANRateCalc::CalcInterestRate(static_cast<int>(Number(a[0])))); }},
        {"rates.CalcContractTableNumber", [&] { need(1); answer = std::to_string(GANRateCalc::CalcContractTableNumber(Real(a[0]))); }},
        {"rates.LoadRates", [&] { need(1); rates->LoadRates(static_cast<int>(Number(a[0])), 0, doc_); answer = "1"; }},
        {"rates.LoadNewPolicyFees", [&] { need(1); rates->LoadNewPolicyFees(static_cast<int>(Number(a[0])), doc_); answer = "1"; }},
        {"rates.AnnuityCharge", [&] { need(1); answer = FormatDouble(rates->AnnuityCharge(static_cast<int>(Number(a[0])))); }},
        {"rates.PolicyFee", [&] { need(1); const long k = Number(a[0]); if (k < 0 || k > 15) throw Failure{"policy fee 0 to 15"}; answer = FormatDouble(rates->m_dPolicyFees[k]); }},
        {"rates.ContractTableNumber", [&] { need(0); answer = std::to_string(rates->m_iContractTableNumber); }},
        {"rates.InterestRate", [&] { need(0); answer = FormatDouble(rates->m_dInterestRate); }},
    };
    // The document's operations of no argument that answer nothing, and those that answer a number.
    using Void = void (GANDocument::*)();
    // These entries are member pointers and capture nothing, so one static map serves every call.
    // The lookup below checks that no argument was given and answers 1 after the operation.
    static const std::map<std::string, Void> plain = {
        {"DeleteJoint", &GANDocument::DeleteJoint}, {"DeletePayee", &GANDocument::DeletePayee},
        {"DeleteOwner", &GANDocument::DeleteOwner}, {"DeleteRBG", &GANDocument::DeleteRBG},
        {"DeleteBridge", &GANDocument::DeleteBridge}, {"DeleteIntegration", &GANDocument::DeleteIntegration},
        {"DeleteIntegCqpp", &GANDocument::DeleteIntegCqpp}, {"DeleteIntegOas", &GANDocument::DeleteIntegOas},
        {"DeleteIntegOther", &GANDocument::DeleteIntegOther}, {"DeleteReduction", &GANDocument::DeleteReduction},
        {"DeleteIncreasing", &GANDocument::DeleteIncreasing}, {"DeleteTemporaryAnnuity", &GANDocument::DeleteTemporaryAnnuity},
        {"DeleteLumpsums", &GANDocument::DeleteLumpsums}, {"DeleteGuarantee1", &GANDocument::DeleteGuarantee1},
        {"DeleteGuarantee2", &GANDocument::DeleteGuarantee2}, {"DeleteGuarantee3", &GANDocument::DeleteGuarantee3},
        {"DeleteGuarantee4", &GANDocument::DeleteGuarantee4}, {"DeleteGuarantees", &GANDocument::DeleteGuarantees},
        {"UpdateGuarantee1", &GANDocument::UpdateGuarantee1}, {"UpdateGuarantee2", &GANDocument::UpdateGuarantee2},
        {"UpdateGuarantee3", &GANDocument::UpdateGuarantee3}, {"UpdateGuarantee4", &GANDocument::UpdateGuarantee4},
        {"UpdateGuarantees", &GANDocument::UpdateGuarantees}, {"CompressGuarantees", &GANDocument::CompressGuarantees},
        {"UpdateAllIncreasingVariables", &GANDocument::UpdateAllIncreasingVariables},
        {"UpdateGroupedIncreasingVariables", &GANDocument::UpdateGroupedIncreasingVariables},
        {"UpdateGroupedReductionVariables", &GANDocument::UpdateGroupedReductionVariables},
        {"UpdateOwner", &GANDocument::UpdateOwner}, {"UpdateCurrency", &GANDocument::UpdateCurrency},
        {"UpdateSpouseBirthDate", &GANDocument::UpdateSpouseBirthDate}, {"UpdateTerm", &GANDocument::UpdateTerm},
        {"CommissionRatesDefault", &GANDocument::CommissionRatesDefault},
        {"UpdateCommissions", &GANDocument::UpdateCommissions}, {"UpdateLowPremiumFee", &GANDocument::UpdateLowPremiumFee},
        {"UpdateContractTableNumberValid", &GANDocument::UpdateContractTableNumberValid},
        {"ResetPremiumTableNumbers", &GANDocument::ResetPremiumTableNumbers}, {"SetHOFields", &GANDocument::SetHOFields},
        {"ResetVestPreVestCharges", &GANDocument::ResetVestPreVestCharges},
        {"ResetLumpSumCharges", &GANDocument::ResetLumpSumCharges}, {"ResetCurICARates", &GANDocument::ResetCurICARates},
        {"ResetCalcICARates", &GANDocument::ResetCalcICARates}, {"ResetCurCPIRates", &GANDocument::ResetCurCPIRates},
        {"ResetCalcCPIRates", &GANDocument::ResetCalcCPIRates},
        {"MakeRoomForVariableAnnuity", &GANDocument::MakeRoomForVariableAnnuity},
        {"CPIRatesSetUp", &GANDocument::CPIRatesSetUp}, {"SetCPITableDefaults", &GANDocument::SetCPITableDefaults}, {"ExistenceOfImmediate", &GANDocument::ExistenceOfImmediate},
        {"ExistenceOfLumpSums", &GANDocument::ExistenceOfLumpSums}, {"SetAQIRejectionFlag", &GANDocument::SetAQIRejectionFlag},
        {"Vest_PreVestDefaults", &GANDocument::Vest_PreVestDefaults}, {"ChargesDefault", &GANDocument::ChargesDefault}, {"UpdateSpecialTC", &GANDocument::UpdateSpecialTC},
        {"SetCommutedValue", &GANDocument::SetCommutedValue},
        {"DeleteVariableAnnuity", &GANDocument::DeleteVariableAnnuity}, {"SyncCustomPerf", &GANDocument::SyncCustomPerf},
        {"CalcVariableAnnuityFirstIncreaseDate", &GANDocument::CalcVariableAnnuityFirstIncreaseDate}};
    using Predicate = bool (GANDocument::*)() const;
    static const std::map<std::string, Predicate> predicates = {
        {"isTermCertain", &GANDocument::isTermCertain}, {"isPremiumSolve", &GANDocument::isPremiumSolve},
        {"isAnnuitySolve", &GANDocument::isAnnuitySolve}, {"isPerf", &GANDocument::isPerf},
        {"isCustomPerf", &GANDocument::isCustomPerf}, {"isCustomPerfPercent", &GANDocument::isCustomPerfPercent},
        {"isCustomPerfAmount", &GANDocument::isCustomPerfAmount}};
    // A row argument: life.N (the lives set's row N) or income.L.N (life L's income N), copied into the proposal's
    // work record of its kind (the life's is the one whose incomes and lump sums the operations read), or null for
    // none. What the operation writes goes back into the row by keep().
    long lifeRow = 0, incomeRow = 0;
    // Filled by record when the argument is an income, and left null for a life. keep uses this to
    // decide which way the row goes back.
    std::unique_ptr<DMemRecSet> incomes;
    // The record returned belongs to the annuity record and is shared between calls, so the caller
    // must not delete it. lifeRow and incomeRow are set on the way, and keep depends on them. The
    // word null gives a null pointer, which keep then ignores.
    auto record = [&](const std::string& word) -> DRec* {
      if (word == "null") return nullptr;
      DMemRecSet& lives = *Rec().GetLives();
      if (word.rfind("life.", 0) == 0 && Integer(word.substr(5), lifeRow)) {
        GoRow(lives, lifeRow, "life");
        DRec* life = Rec().GetTmpLife();
        // The operation works on a copy, so what it changes stays out of the row until keep is
        // called. Operations that just compute an index never call keep, and the row remains as it
        // was.
        if (!GANRec::CopyCurrent(lives, *life)) throw Failure{"life " + std::to_string(lifeRow) + " does not copy"};
        return life;
      }
      if (word.rfind("income.", 0) != 0 || !Pair(word.substr(7), lifeRow, incomeRow)) throw Failure{"not a record: " + word};
      incomes = NestedOf(lifeRow, ansym::IncomeRows);
      GoRow(*incomes, incomeRow, "income");
      DRec* income = Rec().GetTmpPaymnt();
      if (!GANRec::CopyCurrent(*incomes, *income)) throw Failure{"income " + word.substr(7) + " does not copy"};
      return income;
    };
    auto keep = [&](DRec* row) {
      if (!row) return;
      auto back = [row](DRecSet& into) {
        // The copied image replaces the whole row, its id included, so the row's own id is noted
        // first and assigned again afterwards. Without that the row would carry the work record's
        // id.
        const long id = into.GetIndex();
        DBinaryClipBuffer image(1, 1);
        row->PutInClipBuffer(image);
        image.Reset();
        into.GetFromClipBuffer(image);
        into.AssignId(id);
        into.Flush();
      };
      DMemRecSet& lives = *Rec().GetLives();
      // An income travels back in two steps: into its row of the unpacked set, then that whole set
      // into the life's blob. The life is made current before the second step, because WriteSet
      // writes into the current row.
      if (incomes) {
        GoRow(*incomes, incomeRow, "income");
        back(*incomes);
        GoRow(lives, lifeRow, "life");
        GANRec::WriteSet(lives, ansym::IncomeRows, *incomes);
        lives.Flush();
        return;
      }
      GoRow(lives, lifeRow, "life");
      back(lives);
    };
    // A second map of the same kind, placed after record and keep because its functions use them.
    // Where an operation changes a row, the order is record, operation, keep.
    const std::map<std::string, Op> more = {
        {"IsImmediate", [&] { need(0); answer = flag(doc_->IsImmediate()); }},
        {"GetLumpSumCount", [&] { need(0); answer = std::to_string(doc_->GetLumpSumCount()); }},
        {"SetUpGuarPeriods", [&] { need(0); answer = std::to_string(doc_->SetUpGuarPeriods()); }},
        {"GetPartialCPIRate", [&] { need(1); answer = FormatDouble(doc_->GetPartialCPIRate(static_cast<int>(Number(a[0])))); }},
        {"GetFullCPIRate", [&] { need(1); answer = FormatDouble(doc_->GetFullCPIRate(static_cast<int>(Number(a[0])))); }},
        {"GuaranteeCount", [&] { need(0); answer = std::to_string(doc_->GuaranteeCount()); }},
        {"FindFreeGuarId", [&] { need(0); answer = std::to_string(doc_->FindFreeGuarId()); }},
        {"CalculateCommission", [&] { need(1); answer = FormatDouble(doc_->CalculateCommission(Real(a[0]))); }},
        {"CalculateCommissionOverride", [&] { need(1); answer = FormatDouble(doc_->CalculateCommissionOverride(Real(a[0]))); }},
        {"CommissionRatesSetUp", [&] { need(1); doc_->CommissionRatesSetUp(static_cast<int>(Number(a[0]))); answer = "1"; }},
        {"PolicyFeeDefault", [&] { need(1); DRec* r = record(a[0]); doc_->PolicyFeeDefault(r); keep(r); answer = "1"; }},
        {"PrimePolicyFeeIndex", [&] { need(1); answer = std::to_string(doc_->PrimePolicyFeeIndex(record(a[0]))); }},
        {"JointPolicyFeeIndex", [&] { need(1); answer = std::to_string(doc_->JointPolicyFeeIndex(record(a[0]))); }},
        {"AnnuityChargeDefault", [&] { need(1); DRec* r = record(a[0]); doc_->AnnuityChargeDefault(r); keep(r); answer = "1"; }},
        {"ResetRates", [&] { need(1); doc_->ResetRates(static_cast<int>(Number(a[0]))); answer = "1"; }},
        {"ResetHOFields", [&] { need(1); doc_->ResetHOFields(static_cast<int>(Number(a[0]))); answer = "1"; }},
        {"ResetAllICARates", [&] { need(1); doc_->ResetAllICARates(Number(a[0]) != 0); answer = "1"; }},
        {"ResetAllCPIRates", [&] { need(1); doc_->ResetAllCPIRates(Number(a[0]) != 0); answer = "1"; }},
        {"GetMortalityTable", [&] { need(1); answer = doc_->GetMortalityTable(static_cast<int>(Number(a[0]))); }},
        {"MapMortalityTableWithTCC", [&] { need(1); doc_->MapMortalityTableWithTCC(a[0]); answer = "1"; }},
        {"MortalityTableDefault", [&] { need(1); doc_->MortalityTableDefault(static_cast<int>(Number(a[0]))); answer = "1"; }},
        {"IsUnisexTableSelected", [&] { need(0); answer = std::to_string(doc_->IsUnisexTableSelected()); }},
        {"RateUpAgeDefault", [&] { need(1); DRec* r = record(a[0]); doc_->RateUpAgeDefault(r); keep(r); answer = "1"; }},
        {"IntegratedAgeAmountDefault", [&] { need(1); doc_->IntegratedAgeAmountDefault(Number(a[0]) != 0); answer = "1"; }},
        {"UpdateIntegrationAge", [&] { need(0); doc_->UpdateIntegrationAge(); answer = "1"; }},
        {"UpdateImpairedDateOfBirth", [&] { need(3); doc_->UpdateImpairedDateOfBirth(Symbol(a[0]), Symbol(a[1]), static_cast<int>(Number(a[2]))); answer = "1"; }},
        {"UpdateIncreasingAmtAfterRed", [&] { need(0); doc_->UpdateIncreasingAmtAfterRed(); answer = "1"; }},
        {"SaveClientInformation", [&] { need(0); answer = flag(doc_->SaveClientInformation()); }},
        {"WriteResults", [&] { need(0); doc_->WriteResults(); answer = doc_->QAFilePath(); }},
        {"IsReportAvailable", [&] { need(1); answer = flag(doc_->IsReportAvailable(static_cast<int>(Number(a[0])))); }},
        {"GetLifeTemplate", [&] { need(0); answer = doc_->GetLifeTemplate(); }},
        {"GetPremiumTemplate", [&] { need(0); answer = doc_->GetPremiumTemplate(); }},
        {"GetSSPremiumTemplate", [&] { need(0); answer = doc_->GetSSPremiumTemplate(); }},
        {"GetLumpSumTemplate", [&] { need(0); answer = doc_->GetLumpSumTemplate(); }},
        {"GetSSLumpSumTemplate", [&] { need(0); answer = doc_->GetSSLumpSumTemplate(); }},
        {"GetSSIncomeTemplate", [&] { need(0); answer = doc_->GetSSIncomeTemplate(); }},
        {"MapPensionPlan", [&] { need(1); answer = std::to_string(GANDocument::MapPensionPlan(static_cast<int>(Number(a[0])))); }},
        // The calculation road: rates, defaults, checks, limits, report data.
        {"LoadEngine", [&] { need(0); answer = flag(doc_->LoadEngine()); }},
        {"UpdateRates", [&] { need(1); answer = flag(doc_->UpdateRates(static_cast<int>(Number(a[0])))); }},
        {"IsCommonRateNewer", [&] { need(0); answer = flag(doc_->IsCommonRateNewer()); }},
        {"ShouldUpdateStructRate", [&] { need(0); answer = flag(doc_->ShouldUpdateStructRate()); }},
        {"IsQuotationPendingRejected", [&] { need(0); answer = flag(doc_->IsQuotationPendingRejected()); }},
        {"ShouldUpdateRates", [&] { need(0); answer = flag(doc_->ShouldUpdateRates()); }},
        {"IsRateValid", [&] { need(0); answer = flag(doc_->IsRateValid()); }},
        {"IsJointRoad", [&] { need(0); answer = flag(doc_->IsJointRoad()); }},
        {"SetUpICALC", [&] { need(0); doc_->SetUpICALC(); answer = "1"; }},
        {"ClearWorkVariables", [&] { need(0); doc_->ClearWorkVariables(); answer = "1"; }},
        {"GetSolveFailure", [&] { need(0); answer = doc_->GetSolveFailure(); }},
        {"RealRound", [&] { need(2); answer = FormatDouble(GANDocument::RealRound(Real(a[0]), static_cast<int>(Number(a[1])))); }},
        {"GetReports", [&] { need(1); doc_->GetReports(static_cast<int>(Number(a[0]))); answer = "1"; }},
        {"GetVersion", [&] { need(1); doc_->GetVersion(static_cast<int>(Number(a[0]))); answer = "1"; }},
        {"GetProposalParameters", [&] { need(1); doc_->GetProposalParameters(static_cast<int>(Number(a[0]))); answer = "1"; }},
        {"GetStandardDefaults", [&] { need(1); doc_->GetStandardDefaults(static_cast<int>(Number(a[0]))); answer = "1"; }},
        {"SetOtherBlankValues", [&] { need(0); doc_->SetOtherBlankValues(); answer = "1"; }},
        {"GetProducerDefaults", [&] { need(1); doc_->GetProducerDefaults(static_cast<int>(Number(a[0]))); answer = "1"; }},
        {"GetFundsDefaults", [&] { need(1); doc_->GetFundsDefaults(static_cast<int>(Number(a[0]))); answer = "1"; }},
        {"GetAnnuityBasicDefaults", [&] { need(1); doc_->GetAnnuityBasicDefaults(static_cast<int>(Number(a[0]))); answer = "1"; }},
        {"GetSolveForDefaults", [&] { need(0); doc_->GetSolveForDefaults(); answer = "1"; }},
        {"GetGuaranteesDefaults", [&] { need(0); doc_->GetGuaranteesDefaults(); answer = "1"; }},
        {"GetIncreasingDefaults", [&] { need(0); doc_->GetIncreasingDefaults(); answer = "1"; }},
        {"GetReductionDefaults", [&] { need(0); doc_->GetReductionDefaults(); answer = "1"; }},
        {"GetIntegrationDefaults", [&] { need(0); doc_->GetIntegrationDefaults(); answer = "1"; }},
        {"CheckPremiums", [&] { need(0); std::string m; int n = 0; doc_->CheckPremiums(m, n); answer = std::to_string(n); outputs = m; }},
        {"CheckNonStruct", [&] { need(0); std::string m; int n = 0; doc_->CheckNonStruct(m, n); answer = std::to_string(n); outputs = m; }},
        {"CalcGuarLimit", [&] { need(0); doc_->CalcGuarLimit(); answer = "1"; }},
        {"CalcMinTerm", [&] { need(0); int y = 0, m = 0, g = 0; doc_->CalcMinTerm(0, 0, 0, 0, &y, &m, &g); answer = "1"; outputs = std::to_string(y) + " " + std::to_string(m) + " " + std::to_string(g); }},
        {"CalcMaxTerm", [&] { need(0); int y = 0, m = 0, g = 0; doc_->CalcMaxTerm(&y, &m, &g); answer = "1"; outputs = std::to_string(y) + " " + std::to_string(m) + " " + std::to_string(g); }},
        {"GetInitialDate", [&] { need(4); answer = FormatDate(GANDocument::GetInitialDate(Date(a[0]), static_cast<int>(Number(a[1])), static_cast<int>(Number(a[2])), static_cast<int>(Number(a[3])))); }},
        {"SubYearsToJulian", [&] { need(2); answer = FormatDate(GANDocument::SubYearsToJulian(Date(a[0]), static_cast<int>(Number(a[1])))); }},
        {"DoReportVariables", [&] { need(0); doc_->DoReportVariables(); answer = "1"; }},
        {"LocateSolveFor", [&] { need(0); doc_->LocateSolveFor(); answer = "1"; }},
        {"CalcIntgEndDates", [&] { need(0); doc_->CalcIntgEndDates(); answer = "1"; }},
        {"CalcCqppOthEndDate", [&] { need(2); answer = FormatDate(doc_->CalcCqppOthEndDate(Real(a[0]), static_cast<int>(Number(a[1])))); }},
        {"GetCPITerm", [&] { need(0); answer = std::to_string(doc_->GetCPITerm()); }},
        {"IsIndexingAllowed", [&] { need(0); answer = flag(doc_->IsIndexingAllowed()); }},
        {"BuildNotesListe", [&] { need(0); doc_->BuildNotesListe(); answer = "1"; }},
    };
    // The maps are searched in the order plain, predicates, more and ops, and the first hit wins.
    // A name entered twice would therefore run from the earlier map.
    if (const auto p = plain.find(op); p != plain.end()) {
      need(0);
      (doc_->*(p->second))();
      answer = "1";
    } else if (const auto q = predicates.find(op); q != predicates.end()) {
      need(0);
      answer = flag((doc_->*(q->second))());
    } else if (const auto m = more.find(op); m != more.end()) {
      m->second();
    } else {
      const auto found = ops.find(op);
      if (found == ops.end()) throw Failure{"unknown operation " + op};
      found->second();
    }
    std::string line = op;
    for (const std::string& arg : a) line += " " + arg;
    // Values returned through reference parameters follow the answer after a space. CalcAge with
    // an answer of 1, 65 years and 3 months ends in =1 65 3.
    std::printf("%s=%s%s%s\n", line.c_str(), answer.c_str(), outputs.empty() ? "" : " ", outputs.c_str());
  }

  // Not owned: it points either to the document the runner was built with or to one kept by the
  // desktop after a quotation was opened.
  GANDocument* doc_;
  std::unique_ptr<GANValidator> validator_;
  // Compared with doc_ to notice a change of document; it is never followed.
  GANDocument* validatorDoc_ = nullptr;
  bool failed_ = false;  // a validate line found a failing field
  Block block_ = Proposal;
  // Row numbers count from 1 and are kept as numbers, not as positions held by a set, because each
  // use looks the row up again. life_ serves both the life block and the life that owns a nested
  // row.
  long row_ = 0, life_ = 0;
  // Tells which blob of the life rows_ was read from, and so where WriteNested puts it back.
  int blob_ = 0;
  std::unique_ptr<DMemRecSet> rows_;
  std::unique_ptr<CANPropMngr> access_;
  // The data manager and the desktop's answers, made at the first quote line that needs them.
  CDataMngr& Manager() {
    // Both objects are made together, so desktop_ is set whenever this method has returned. They
    // take the session of the document that is current at the first use.
    if (!manager_) {
      manager_ = std::make_unique<CDataMngr>(doc_->GetSession());
      desktop_ = std::make_unique<ToolDesktop>(doc_->GetSession());
    }
    return *manager_;
  }
  // The step and message managers, made at the first step line (the administrator's right given by --admin).
  CStepMngr& StepManager() {
    // The data manager and the desktop come first, so that they are there when the step manager
    // sends its requests. Administrator mode is set once, at creation.
    Manager();
    if (!steps_) {
      messages_ = std::make_unique<CMessageMngr>();
      steps_ = std::make_unique<CStepMngr>();
      if (admin_) steps_->setOnAdminMode();
    }
    return *steps_;
  }
  // The quotation window manager, made at the first road line after the step and message managers; the tool's
  // desktop leaves the window ids to it and answers 608 by submitting the current document.
  CWinMngr& Windows() {
    // The step and message managers have to exist before the window manager, and this call makes
    // whatever is still missing.
    StepManager();
    if (!windows_) {
      windows_ = std::make_unique<CWinMngr>();
      // The function holds the runner and not a document, so a submit asked for later acts on
      // whichever document is current then. It packs first, as the submitting lines do.
      desktop_->LeaveWindows([this] {
        Pack();
        std::string reference = doc_->PeekString(ansym::ReferenceNumber);
        RegisterAndSubmitProposal(reference.data(), doc_);
      });
    }
    return *windows_;
  }
  // The managers are declared in the order they are made, and members are destroyed in reverse:
  // the window manager goes first, then the step and message managers, the desktop and last the
  // data manager.
  std::unique_ptr<CDataMngr> manager_;
  std::unique_ptr<ToolDesktop> desktop_;
  bool admin_ = false;
  std::unique_ptr<CMessageMngr> messages_;
  std::unique_ptr<CStepMngr> steps_;
  std::unique_ptr<CWinMngr> windows_;
};

// Makes or loads the document for the run's command and then hands every line to a Runner over it.
// It owns both objects. After a quotation is opened the runner acts on another document, so the
// methods here that concern the current proposal ask the runner and do not use doc_.
class ANProposal : public propctl::Proposal {
 public:
  ANProposal(GSession& session, const propctl::Options& o) : doc_(std::make_unique<GANDocument>(nullptr, &session)) {
    GANDocument& doc = *doc_;
    // The quotation MAC's fields, as the desktop fills them at start-up.
    if (tbMacCode[0] == 0) std::copy(std::begin(kMacSymbols), std::end(kMacSymbols), tbMacCode);
    // The rates of the day (integration amounts, tables and rates of the day), as the desktop reads them at start-up.
    GSessionInfo* info = session.GetSessionInfo();
    // The rates are read before any proposal is made or loaded, so the steps below find them in
    // place. A session without info or control document goes on without them.
    if (info && info->m_pControlDocument) info->m_pControlDocument->LoadGlobalRates(0, &session);
    try {
      if (o.command == "new") {
        // As the desktop: the chosen type made, then stored in 1197.
        const int type = o.type ? o.type : doc.PeekInt(allsym::ProductTypeOfANewProposal);
        // A run that names no type passes -1 here, while type holds the number read earlier from
        // the document. That number is stored after the record exists.
        if (!doc.CreateProposalRec(o.type ? o.type : -1)) throw Failure{"the new proposal cannot be made"};
        doc.PokeInt(allsym::ProductType, type);
        // The producer: the control document's current one.
        doc.GetAN()->PokeLong(ansym::ProducerOfTheProposal, doc.PeekLong(allsym::CurrentProducer));
        // The agent is loaded after the producer has been poked into the record, so that it can
        // follow the producer just set.
        doc.GetAN()->LoadAgent();
      } else if (o.command == "open") {
        // The document's own reason is preferred, and the general text with the id is used when it
        // gives none.
        if (!doc.LoadProposalRec(o.id))
          throw Failure{doc.GetLoadFailure().empty() ? "no annuity proposal " + std::to_string(o.id) : doc.GetLoadFailure()};
        doc.GetAN()->LoadAgent();
      } else if (o.command == "import") {
        // The shape of the new record follows the product type, which the run names.
        if (!o.type) throw Failure{"an annuity import names its product type (--type 8|9|10|11)"};
        if (!doc.ImportProposalRec(o.file.c_str(), o.type)) throw Failure{o.file + ": not imported"};
      } else {
        throw Failure{"the annuity family has no " + o.command};
      }
    } catch (const char* what) {
      // The product data's failure: said as a line's exception is, and the run stops.
      std::printf("exception=%s\n", what);
      // The line is pushed out before Failure ends the run. The Failures thrown inside the block
      // are of another type and pass this handler without printing an exception line.
      std::fflush(stdout);
      throw Failure{std::string("stopped by the exception ") + what};
    }
    // The runner is made last, so a proposal that could not be made or loaded never gets one; the
    // constructor has thrown by then.
    runner_ = std::make_unique<Runner>(doc, o.admin);
  }
  GDocument& Document() override { return runner_->Current(); }
  void Run(const std::string& text, const std::vector<std::string>& words) override { runner_->Run(text, words); }
  bool Failed() const override { return runner_->Failed(); }
  // rule ID...: each rule evaluated once per parameter group or single parameter, in its order, on the working
  // records; rules: the whole set evaluated as the pages do, the kept results and the rows' status fields.
  std::vector<propctl::RuleAnswer> Rules(const std::vector<std::string>& ids) override {
    // The rule set comes from the runner's validator, so it belongs to the current document, also
    // after a quotation has replaced the first one.
    GANRuleSet* set = runner_->Validator().GetANRuleSet();
    if (!set) throw Failure{"no rule set"};
    std::vector<propctl::RuleAnswer> answers;
    // Without ids the whole set runs, and two things come out: the kept results as the returned
    // answers, and the rows' status fields printed directly. With ids just the answers are
    // returned.
    if (ids.empty()) {
      set->EvaluateSystem();
      for (const GRuleResults::Result& r : set->GetResults().GetAll())
        answers.push_back({std::to_string(r.rule), static_cast<int>(r.status), r.message});
      GTableEntries& tables = set->GetTableEntries();
      const bool structured = runner_->Current().PeekInt(allsym::ProductType) == 11;
      for (int i = 0; i < tables.GetCount(); ++i) {
        GTableEntry* t = tables.GetAt(i);
        DRecSet* rows = t->GetRecSet();
        // Tables with no rows attached or no status field have nothing to print and are passed
        // over.
        if (!rows || !t->GetStatusField()) continue;
        // A structured settlement's lump sums and incomes: status.TABLE.LIFE.ROW from each life's rows.
        GTableEntry* owner = t->IsNested() ? tables.FindByField(t->GetOwnerField()) : nullptr;
        if (structured && owner && owner->GetRecSet()) {
          DRecSet* lives = owner->GetRecSet();
          // The position is noted and restored after the walk, because the working code shares
          // this set and expects its current row unchanged.
          const long where = lives->GetIndex();
          long life = 0;
          for (bool more = lives->GoTop(); more && lives->Valid(); more = lives->Skip(1)) {
            ++life;
            DMemRecSet nested(LoadSymTable(t->GetName().c_str()), nullptr);
            // A life whose rows do not read is skipped but has already been counted, so the lives
            // after it keep their numbers. If life 1 does not read, the lines of the next one
            // still say life 2.
            if (!GANRec::ReadSet(*lives, t->GetOwnerField(), nested)) continue;
            long n = 0;
            // The row number starts again at 1 for each life, which makes status.TABLE.2.1 the
            // first row of life 2.
            for (bool row = nested.GoTop(); row && nested.Valid(); row = nested.Skip(1))
              std::printf("status.%d.%ld.%ld=%d\n", t->GetId(), life, ++n, nested.PeekInt(t->GetStatusField()));
          }
          lives->Goto(where);
          continue;
        }
        // The same care for flat tables: the walk moves the current row, and Goto puts it back.
        const long where = rows->GetIndex();
        long n = 0;
        for (bool more = rows->GoTop(); more && rows->Valid(); more = rows->Skip(1))
          std::printf("status.%d.%ld=%d\n", t->GetId(), ++n, rows->PeekInt(t->GetStatusField()));
        rows->Goto(where);
      }
      return answers;
    }
    for (const std::string& id : ids) {
      long n = 0;
      // Each id is checked as its turn comes, and one that is no number or not in the set stops
      // the call, so the answers gathered for earlier ids are not returned.
      if (!Integer(id, n) || set->Find(static_cast<int>(n)) == GRuleSet::kNotFound) throw Failure{"no rule " + id};
      // One rule can give several answers, one for each parameter group. They all carry the same
      // id and stand in the order they were evaluated.
      for (const GANRuleSet::Answer& a : set->EvaluateRule(static_cast<int>(n))) answers.push_back({id, a.status, a.message});
    }
    return answers;
  }

  // Gives the document this proposal was built with, whichever one the lines act on now; the
  // screens are made over it.
  GANDocument& AN() { return *doc_; }

 private:
  // The document is declared before the runner, so it is destroyed after it, and the runner's
  // pointer stays valid to the end.
  std::unique_ptr<GANDocument> doc_;
  std::unique_ptr<Runner> runner_;
};

// The registration runs while the program's static objects are set up, before main, and the
// constant exists so that there is something to initialise. The screens function casts the
// proposal without a check, which holds because the open function above it creates no other type.
const bool kRegistered = propctl::RegisterFamily({
    .name = "annuity",
    .title = "annuity",
    .dictionaryHeader = "ansym.h",
    .typeDatabases = {"ANTCC.TCC"},
    .symbolDatabases = {"ANCTL.CTL"},
    .checkTable = "ANPROP",
    .productTypes = {8, 9, 10, 11},
    .open = [](GSession& session, const propctl::Options& o) -> std::unique_ptr<propctl::Proposal> {
      return std::make_unique<ANProposal>(session, o);
    },
    .callScopes = {"view.", "sheet.", "page."},
    .pageHost = "ANN_Property",
    .messageModule = [](void* module) { GRuleFcts::SetMessageModule(static_cast<HINSTANCE>(module)); },
    .screens = [](propctl::Proposal& proposal, TModule& module, bool isNew) {
      return MakeANScreens(static_cast<ANProposal&>(proposal).AN(), module, isNew);
    },
    .ownPdf = true,
    .dialogLines = {"quote step", "quote road"},
});

}  // namespace
