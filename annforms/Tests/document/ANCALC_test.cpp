// Rate freshness before an annuity calculation: newer rates of the day, expired rates, batch printing with and
// without "Force new rates", head office, the central database and a submitted proposal, over a control document
// holding the sample's rates of the day, with an engine that only counts its runs.
#include <functional>

#include "ANFixture.h"
#include "sharedforms/GEngineAdaptor.h"
#include "win32/msgbox.h"

namespace {

// Drives the document's Calculate through a table of cases: Check makes a fresh quotation, lets
// the case alter its stamp or flags, calculates once and compares the result, the rate stamp, the
// modified flag and the number of messages. The document gets its engine from the adaptor factory,
// so a test has no engine object to ask; the count is therefore kept at file level and zeroed
// before the call under test.
int gRuns = 0;

class CountingEngine : public GEngineAdaptor {
 public:
  explicit CountingEngine(GANDocument* d)
      : GEngineAdaptor("anncalc.dll", d, 1, "ANRESLTS", "ANSRSLTS", 0, 0, 0, 0, 0) {}
  // Does not call the base class, so a run leaves nothing behind but the count and reports
  // success.
  bool Calculate() override {
    ++gRuns;
    return true;
  }
};

class ANRates : public ANFolder {
 protected:
  // The factory in force is saved in the initializer list, before the body replaces it; the
  // destructor puts it back so that later tests in the process do not get the counting engine.
  ANRates() : real_(GANDocument::GetAdaptorFactory()) {
    GANDocument::SetAdaptorFactory([](GANDocument* d) -> GEngineAdaptor* { return new CountingEngine(d); });
    gRuns = 0;
    pln::HeadlessBoxes().Clear();
  }
  ~ANRates() override { GANDocument::SetAdaptorFactory(real_); }

 public:
  // Public because Check and the case lambdas reach the control document through an ANRates
  // pointer, from outside the class.
  GControlDocument* Ctl() { return Control(); }
  static void BackToToday() { At(2026, 3, 10); }
  // A new quotation on the rates of the day (which the control document has loaded).
  GANDocument* Quote(bool headOffice = false) {
    Session(headOffice);
    // Loaded before the proposal is made, so that the untouched quotation counts as priced on the
    // rates of the day.
    Control()->LoadGlobalRates(1, Session());
    GANDocument* doc = NewProposal(9);
    // Cleared last, so that the flag Check reads comes from Calculate. The cases that poke fields
    // and still expect an unmodified document rely on a poke not setting it.
    doc->SetModifiedFlag(false);
    return doc;
  }
  static long Stamp(GANDocument* doc) { return doc->PeekJulian(ansym::DateRatesProposalWasPriced); }

  GANDocument::AdaptorFactory real_;
};

struct Case {
  const char* name;
  std::function<void(GANDocument*, ANRates*)> change;
  // The first is both the return value and whether the engine runs once or not at all. The three
  // are independent: replaced rates can leave a proposal updated and modified but not calculated.
  bool calculated, updated, modified;
  size_t boxes;  // the rate messages shown
  int answer = 0;  // to the expired-rates message
};

// The proposal priced a day before the rates of the day.
void Older(GANDocument* doc) {
  doc->PokeJulian(ansym::DateRatesProposalWasPriced, doc->PeekJulian(allsym::DateOfTheCurrentRates) - 1);
}

void Check(ANRates* self, const Case& c, bool headOffice) {
  SCOPED_TRACE(c.name);
  GANDocument* doc = self->Quote(headOffice);
  c.change(doc, self);
  // Taken after the change: with rates of day N, an older proposal starts at N - 1 and a refresh
  // shows as a move to N.
  const long before = doc->PeekJulian(ansym::DateRatesProposalWasPriced);
  gRuns = 0;
  pln::HeadlessBoxes().Clear();
  if (c.answer) pln::HeadlessBoxes().Script({c.answer});
  EXPECT_EQ(doc->Calculate(), c.calculated);
  EXPECT_EQ(gRuns, c.calculated ? 1 : 0);
  const long after = doc->PeekJulian(ansym::DateRatesProposalWasPriced);
  // New rates may carry the stamp the proposal already has, as with forced rates: N before and N
  // after is no move, so the second half accepts N as updated. Where no update is expected that
  // half is false, and the stamp must not have moved.
  EXPECT_EQ(after != before || (c.updated && after == doc->PeekJulian(allsym::DateOfTheCurrentRates)), c.updated);
  EXPECT_EQ(doc->IsModified(), c.modified);
  EXPECT_EQ(pln::HeadlessBoxes().Shown().size(), c.boxes);
  pln::HeadlessBoxes().Clear();
  // The cases of a test share one fixture, so the date and both batch flags are put back before
  // the next one.
  ANRates::BackToToday();
  self->Ctl()->PokeInt(allsym::UnattendedMode, 0);
  self->Ctl()->PokeInt(allsym::ForceNewRatesOfBatchPrinting, 0);
}

TEST_F(ANRates, FreshnessForAnAdvisor) {
  const Case cases[] = {
      {"rates of the day", [](GANDocument*, ANRates*) {}, true, false, false, 0},
      {"newer rates of the day", [](GANDocument* d, ANRates*) { Older(d); }, true, true, true, 1},
      {"batch printing keeps the proposal's rates",
       [](GANDocument* d, ANRates* t) {
         Older(d);
         t->Ctl()->PokeInt(allsym::UnattendedMode, 1);
       },
       true, false, false, 0},
      {"batch printing with Force new rates takes them although they are the same",
       [](GANDocument* d, ANRates* t) {
         d->PokeJulian(ansym::EffectiveDate, Date(2026, 1, 5));
         t->Ctl()->PokeInt(allsym::UnattendedMode, 1);
         t->Ctl()->PokeInt(allsym::ForceNewRatesOfBatchPrinting, 1);
       },
       true, true, true, 0},
      {"a submitted proposal keeps its rates and is not calculated on expired ones",
       [](GANDocument* d, ANRates*) {
         Older(d);
         d->PokeInt(allsym::Submitted, 1);
       },
       false, false, false, 1, IDYES},
      {"an expired stamp kept by the user is not calculated",
       [](GANDocument* d, ANRates*) {
         d->PokeString(ansym::TextStampRatesProposalWas, "07:00:00");
         // One day after the rates of the day, the reverse of Older, so the single message is the
         // one about expired rates. IDYES keeps the stamp; IDNO in the next case replaces it.
         d->PokeJulian(ansym::DateRatesProposalWasPriced, d->PeekJulian(allsym::DateOfTheCurrentRates) + 1);
       },
       false, false, false, 1, IDYES},
      {"an expired stamp replaced by the user is marked modified, not calculated",
       [](GANDocument* d, ANRates*) {
         d->PokeString(ansym::TextStampRatesProposalWas, "07:00:00");
         d->PokeJulian(ansym::DateRatesProposalWasPriced, d->PeekJulian(allsym::DateOfTheCurrentRates) + 1);
       },
       false, true, true, 1, IDNO},
      {"the central database's proposal is calculated on its own rates",
       [](GANDocument* d, ANRates*) {
         d->PokeJulian(ansym::DateRatesProposalWasPriced, d->PeekJulian(allsym::DateOfTheCurrentRates) + 1);
         d->PokeInt(ansym::ProposalCameCentralDatabase, 1);
       },
       true, false, false, 0},
      {"the proposal's own head-office flag does not let expired rates through",
       [](GANDocument* d, ANRates*) {
         d->PokeJulian(ansym::DateRatesProposalWasPriced, d->PeekJulian(allsym::DateOfTheCurrentRates) + 1);
         d->PokeInt(ansym::HeadOffice, 1);
       },
       false, false, false, 1, IDYES},
      {"newer rates, then expired ones kept: modified although not calculated",
       [](GANDocument* d, ANRates*) {
         Older(d);
         // The first message comes with the refresh from N - 1 to N; in 2100 those rates have
         // expired too, which gives the second.
         At(2100, 1, 5);
       },
       false, true, true, 2, IDYES},
  };
  for (const Case& c : cases) Check(this, c, false);
}

TEST_F(ANRates, FreshnessForTheHeadOffice) {
  const Case cases[] = {
      {"an expired stamp is calculated after the message",
       [](GANDocument* d, ANRates*) {
         d->PokeString(ansym::TextStampRatesProposalWas, "07:00:00");
         // Same stamp and answer as in the advisor's case; the session's role alone turns the
         // refusal into a run.
         d->PokeJulian(ansym::DateRatesProposalWasPriced, d->PeekJulian(allsym::DateOfTheCurrentRates) + 1);
       },
       true, false, false, 1, IDYES},
      {"the central database's proposal keeps its rates", [](GANDocument* d, ANRates*) {
         Older(d);
         d->PokeInt(ansym::ProposalCameCentralDatabase, 1);
       },
       true, false, false, 0},
  };
  for (const Case& c : cases) Check(this, c, true);
}

// A read-only proposal is not calculated again: its stored results give the report data.
TEST_F(ANRates, AReadOnlyProposalOnlyRebuildsItsReportData) {
  GANDocument* doc = Quote();
  doc->PokeInt(ansym::ReadOnlyProposal, 1);
  // On an ordinary proposal this stamp brings a message, new rates and the modified flag.
  Older(doc);
  EXPECT_TRUE(doc->Calculate());
  EXPECT_EQ(gRuns, 0);
  EXPECT_EQ(doc->PeekDataManager(allsym::ResultsOfTheCalculation), doc->GetAN()->GetResults());
  EXPECT_FALSE(doc->IsModified());
}

}  // namespace
