// A proposal on the sample installation with its validator (no window) and the English text module.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "ClipBuffer.h"
#include "GULValidator.h"
#include "ULFixture.h"
#include "ulsym.h"
#include "win32.h"

class ULValid : public ULProposal {
 protected:
  void SetUp() override {
    ULProposal::SetUp();
    static HMODULE ui = LoadLibraryA("uitext.DLL");
    ASSERT_NE(ui, nullptr);
    GULValidator::SetMessageModule(ui);
    site_ = std::make_unique<GULDocumentSite>(doc_.get());
    v_ = std::make_unique<GULValidator>(site_.get());
    rec_ = doc_->GetUL()->GetIndiv();
  }
  void TearDown() override {
    v_.reset();
    site_.reset();
  }

  // A field by symbol id, written into whichever record holds it.
  void Put(int symbol, double value) {
    DContext c(v_.get(), symbol);
    ASSERT_TRUE(c.Valid()) << "symbol " << symbol << " is in no record";
    c.PokeDouble(value);
  }
  void PutDate(int symbol, long date) { DContext(v_.get(), symbol).PokeJulian(TJulian(date)); }
  double Peek(int symbol) { return v_->PeekDouble(symbol); }
  int Avail(int symbol) {
    DContext c = v_->GetContext(symbol);
    return v_->AvailabilityTest(c);
  }
  bool Code(int symbol, int code) {
    DContext c = v_->GetContext(symbol);
    return v_->IsTypecodeValid(c, code);
  }
  int Test(int symbol) {
    DContext c = v_->GetContext(symbol);
    return v_->ValidationTest(c);
  }
  std::string Message(int symbol, int code) {
    DContext c = v_->GetContext(symbol);
    return v_->GetValidationError(c, code);
  }
  // The participant being edited: copied into the individual record, its id remembered.
  void Select(long id) {
    ASSERT_TRUE(p_->Goto(id));
    DBinaryClipBuffer clip(1, 1);
    p_->PutInClipBuffer(clip);
    clip.Reset();
    rec_->GetFromClipBuffer(clip);
    rec_->SetId(id);
    doc_->setRecID(static_cast<int>(id));
    Put(ulsym::ParticipantEdited, static_cast<double>(id));
  }

  std::unique_ptr<GULDocumentSite> site_;
  std::unique_ptr<GULValidator> v_;
  DRec* rec_ = nullptr;
};

// One row of a rule table: the fields given, the answer and the fields the rule must leave.
struct RuleCase {
  int symbol;
  std::vector<std::pair<int, double>> given;
  int expect;
  std::vector<std::pair<int, double>> after = {};
};
