/*
 * Moves an annuity proposal between its stored form, where lives, premiums, incomes, lump sums and
 * results are packed into blobs, and the record sets and single records it is worked on in. Each
 * life carries blobs of its own lump sums and incomes, so a life is read before its rows and
 * written after them. Products 8 to 10 go through one current life, premium and payment, while
 * product 11 leaves its lives as a set. The Initialise methods unpack and the Save methods pack,
 * and both use the same member sets, so a save writes whatever those sets hold at that moment.
 */
#include "GANRec.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "ClipBuffer.h"
#include "DSymTable.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"

namespace {

constexpr const char* kDictionary = "ANCTL.CTL";
constexpr long kNoDate = TJulian::NoDate;

}  // namespace

GANRec::GANRec(DDataManager* owner, void* annuityData)
    : GProposalRec("ANPROP", "ANPERSON", owner),
      m_Control(LoadSymTable("ANCONTRL"), this, 0),
      m_Static(LoadSymTable("ANSTATIC"), this, 0),
      m_Life(LoadSymTable("ANLIVE"), this, 0),
      m_Premium(LoadSymTable("ANPREM"), this, 0),
      m_Payment(LoadSymTable("ANPAYMNT"), this, 0),
      m_TmpSave(LoadSymTable("ANTMPSV"), this, 0),
      m_LumpSum(LoadSymTable("ANLUMPSM"), this, 0),
      m_Result(LoadSymTable("ANRESLTS"), this, 0),
      m_Lives(LoadSymTable("ANLIVE"), nullptr),
      m_Premiums(LoadSymTable("ANPREM"), nullptr),
      m_Payments(LoadSymTable("ANPAYMNT"), nullptr),
      m_LumpSums(LoadSymTable("ANLUMPSM"), nullptr),
      m_Results(LoadSymTable("ANRESLTS"), nullptr),
      m_VariableRates(LoadSymTable("ANVARRATE"), this),
      m_RateRoutines(annuityData) {
  // The producer's fields and preferences answer through the record.
  RegisterDataManager(GetAgentRec());
  GTool::ResetFlatStructure(this, "ANPROP", kDictionary);
  // The field receives the address of the member set, so work done through the field and through
  // m_VariableRates reaches the same rows.
  PokeDataManager(ansym::VariableRateRows, &m_VariableRates);
}

// Pairs with the registration in the constructor, so the agent record must still be reachable when
// this record goes.
GANRec::~GANRec() { UnRegisterDataManager(GetAgentRec()); }

int GANRec::IsContrl(int id) const { return m_Control.Lookup(id) ? 1 : 0; }
int GANRec::IsStatic(int id) const { return m_Static.Lookup(id) ? 1 : 0; }

// ---- Sets and blobs

const int GANRec::kLifePersonFields[10] = {ansym::PrimeBirthDate,      ansym::JointBirthDate, ansym::PrimeRatedBirthDate,
                                           ansym::JointRatedBirthDate, ansym::PrimeAgeYears,  ansym::PrimeAgeMonths,
                                           ansym::JointAgeYears,       ansym::JointAgeMonths, ansym::PrimeImpairment,
                                           ansym::JointImpairment};

bool GANRec::IsLifePersonField(int id) {
  return std::find(std::begin(kLifePersonFields), std::end(kLifePersonFields), id) != std::end(kLifePersonFields);
}

// With ages false, six of the ten fields are copied: the four birth dates and the two impairments.
// The ages in years and months then stay as they are in the target.
void GANRec::CopyLifePersonFields(DDataManager& from, DDataManager& into, bool ages) {
  for (int id : kLifePersonFields) {
    const bool date = id == ansym::PrimeBirthDate || id == ansym::JointBirthDate || id == ansym::PrimeRatedBirthDate ||
                      id == ansym::JointRatedBirthDate;
    const bool age = id == ansym::PrimeAgeYears || id == ansym::PrimeAgeMonths || id == ansym::JointAgeYears ||
                     id == ansym::JointAgeMonths;
    // Dates need the Julian calls and everything else is an int. An impairment is neither date nor
    // age, so it passes whatever the ages flag says.
    if (date)
      into.PokeJulian(id, from.PeekJulian(id));
    else if (ages || !age)
      into.PokeInt(id, from.PeekInt(id));
  }
}

// The prime birth date alone decides: a life that has one keeps all its own values, and a life
// without one has its dates and impairments overwritten from the proposal. The answer tells the
// caller whether the row changed and needs a flush.
bool GANRec::TakeSharedPersons(DDataManager& proposal, DDataManager& life) {
  if (life.PeekJulian(ansym::PrimeBirthDate) != TJulian::NoDate) return false;
  CopyLifePersonFields(proposal, life, false);
  return true;
}

namespace {

constexpr int kNestedStyle = 5;  // a field that holds a nested table and writes no bytes in an image

// The fields of a life record written before its persons' own fields were added: the positions before the first.
int FormerLifeFields(DSymTable* table) {
  // Positions count from zero, so the position of the first added field is also the number of
  // fields before it. If it stood at position 40, the former image would be fields 0 to 39. The
  // answer is -1 when the table or the symbol is missing.
  DSym* first = table ? table->Lookup(ansym::PrimeBirthDate) : nullptr;
  return first ? first->GetPosition() : -1;
}

// Reads one record's image of the first `fields` positions into the probe.
bool ReadFormerImage(DRec& probe, int fields, DDataObject& rows) {
  for (int i = 0; i < fields; ++i) {
    DDataObject* f = probe.GetAt(i);
    // Trying to read a nested field would consume bytes that belong to the next one and shift the
    // rest of the record.
    if (!f || f->Style() == kNestedStyle) continue;
    if (!f->GetFromClipBuffer(rows)) return false;
  }
  return true;
}

// Whether the whole blob reads as its count of images of `fields` positions each (every field when negative).
bool ReadsWhole(DRec& probe, int fields, DBlobClipBuffer& rows) {
  // The probe is overwritten by each image and is of no use afterwards except as scratch. The
  // buffer is left at the point where reading stopped, so callers reset it before reading again.
  rows.Reset();
  long count = 0;
  // The blob opens with its record count. A negative one cannot come from a real set and is
  // refused before the loop.
  if (!rows.Get(count) || count < 0) return false;
  for (long i = 0; i < count; ++i)
    if (!(fields < 0 ? probe.GetFromClipBuffer(rows) : ReadFormerImage(probe, fields, rows))) return false;
  // Leftover bytes mean the records were longer than the layout being tried, so a layout that
  // merely reads without error is still refused.
  return rows.GetBytesLeft() == 0;
}

// Lives in the former image, each record read with its other fields at their defaults.
bool ReadFormerLives(DRecSet& set, DBlobClipBuffer& rows) {
  DSymTable* table = set.GetSymTable();
  const int fields = FormerLifeFields(table);
  if (fields <= 0) return false;
  DRec probe(table, nullptr, 0);
  // The whole blob is proved against the former layout before the set is emptied, so a blob of
  // another shape leaves the set untouched.
  if (!ReadsWhole(probe, fields, rows)) return false;
  rows.Reset();
  long count = 0;
  // This read steps over the count that ReadsWhole has already checked, leaving the buffer at the
  // first image.
  rows.Get(count);
  if (!set.Zap()) return false;
  for (long i = 0; i < count; ++i) {
    // The reset comes before each image because the image does not cover the fields added later;
    // they would otherwise have no defined starting value.
    GTool::ResetFlatStructure(&probe, "ANLIVE", kDictionary);
    if (!ReadFormerImage(probe, fields, rows)) return false;
    // The probe is written out in the full present layout and read back into the appended row.
    // This is the step that turns a former record into a current one.
    DBinaryClipBuffer image(1, 1);
    if (!probe.PutInClipBuffer(image) || !set.Append()) return false;
    image.Reset();
    if (!set.GetFromClipBuffer(image) || !set.Flush()) return false;
  }
  return true;
}

}  // namespace

// Fills the set from a blob of the owner, which may be the proposal, a life or the person record.
// On a failed read the set is emptied and the answer is false, so old rows never pass for the
// stored ones.
bool GANRec::ReadSet(DDataManager& owner, int blob, DRecSet& set) {
  DBlobClipBuffer rows(1, 1);
  owner.Request(blob, rows);
  rows.Reset();
  // An empty blob is not an error: it stands for a set without rows.
  if (rows.GetBytesUsed() == 0) return set.Zap();
  // The special path is for lives whose table holds the person fields after at least one other
  // field; other blobs go straight to the plain read.
  const bool lives = blob == ansym::LivesRows && FormerLifeFields(set.GetSymTable()) > 0;
  bool read = false;
  if (lives) {
    DRec probe(set.GetSymTable(), nullptr, 0);
    // The present layout is tried first and the former one is used when that fails, so a blob that
    // fits both, such as one with a count of zero, is taken as current.
    read = !ReadsWhole(probe, -1, rows) && ReadFormerLives(set, rows);
    rows.Reset();
  }
  // When the former read succeeded the set is already filled, and reading the blob again in the
  // present layout would undo that.
  if (!read && !set.GetAllFromClipBuffer(rows)) {
    set.Zap();
    return false;
  }
  if (lives) {
    // Lives stored without a prime birth date take the persons of the proposal here, whichever
    // layout they came from. The final rewind leaves the set before its first row, where a Skip(1)
    // loop expects it.
    set.Rewind();
    while (set.Skip(1))
      if (TakeSharedPersons(owner, set)) set.Flush();
    set.Rewind();
  }
  return true;
}

bool GANRec::WriteSet(DDataManager& owner, int blob, DRecSet& set) {
  DBlobClipBuffer rows(1, 1);
  // The blob is poked after the whole set has been packed, so a failed packing leaves the stored
  // blob as it was.
  return set.PutAllInClipBuffer(rows) && owner.Poke(blob, rows);
}

bool GANRec::CopyCurrent(DRecSet& set, DRec& into) {
  // The copy travels as a clip image, so the record must have the same table as the set, and the
  // set must stand on a row. The reset moves the image back to its start for reading.
  DBinaryClipBuffer image(1, 1);
  if (!set.PutInClipBuffer(image)) return false;
  image.Reset();
  return into.GetFromClipBuffer(image);
}

// Changes the source record too: it takes the index of the new row as its id, and does so before
// its image is taken.
void GANRec::AppendCopy(DRecSet& set, DRec& record) {
  set.Append();
  record.AssignId(set.GetIndex());
  DBinaryClipBuffer image(1, 1);
  record.PutInClipBuffer(image);
  image.Reset();
  set.GetFromClipBuffer(image);
  set.Flush();
}

// Answers with the first problem found, or an empty text when all the blobs read whole and keep to
// the limits. Everything is read into local sets, so the working sets of the record stay as they
// are.
std::string GANRec::CheckBlobs() {
  const int product = PeekInt(allsym::ProductType);
  DMemRecSet lives(m_Lives.GetSymTable(), nullptr), premiums(m_Premiums.GetSymTable(), nullptr),
      results(m_Results.GetSymTable(), nullptr);
  if (!ReadSet(*this, ansym::ResultRows, results)) return "its result set does not read whole";
  if (!ReadSet(*this, ansym::PremiumRows, premiums)) return "its premiums do not read whole";
  if (!ReadSet(*this, ansym::LivesRows, lives)) return "its lives do not read whole";
  DMemRecSet years(m_VariableRates.GetSymTable(), nullptr);
  // The kept grid lives on the person record, not on the proposal. Its limit holds for every
  // product, while the limits on lives, incomes and lump sums are for product 11.
  if (!ReadSet(*GetPersonRec(), ansym::VariableRateRowsKept, years)) return "its returns grid does not read whole";
  if (years.GetRecordCount() > kGridYears) return "its returns grid holds more than 100 years";
  if (product == 11 && lives.GetRecordCount() > kMaxLives) return "it holds more than five sets of lives";
  DMemRecSet lumps(m_LumpSums.GetSymTable(), nullptr), incomes(m_Payments.GetSymTable(), nullptr);
  lives.Rewind();
  // Lump sums and incomes are blobs inside each life, so they can be read when the set stands on
  // that life. A count equal to a limit passes; one more is refused.
  while (lives.Skip(1)) {
    if (!ReadSet(lives, ansym::LumpSumRows, lumps)) return "the lump sums of a life do not read whole";
    if (!ReadSet(lives, ansym::IncomeRows, incomes)) return "the incomes of a life do not read whole";
    if (product == 11 && incomes.GetRecordCount() > kMaxIncomes) return "a life holds more than ten incomes";
    if (product == 11 && lumps.GetRecordCount() > kMaxLumpSums) return "a life holds more than twenty lump sums";
  }
  return std::string();
}

// ---- Unpacking and packing

void GANRec::InitialiseStructures(int productType) {
  // Products outside 8 to 11 unpack nothing, but the check of the grid below still runs for them.
  if (productType >= 8 && productType <= 10) InitialiseNonStructuredSet();
  if (productType == 11) InitialiseStructuredSet();
  // A proposal kept without the returns grid's rows (one stored before they were kept): the grid is filled again
  // from the stored allocations and settings when it next opens, rather than shown (and accepted) as years of
  // nothing.
  if (m_VariableRates.GetRecordCount() == 0 && DRec::PeekInt(ansym::GridInitialised) != 0)
    DRec::PokeInt(ansym::GridInitialised, 0);
}

void GANRec::InitialiseStructuresForEdit(int productType) {
  // The premium must be unpacked before the set is emptied: InitialisePremiums has by then copied
  // the single row into m_Premium. Nothing is lost, because SavePremiums builds that row again
  // from m_Premium.
  InitialiseStructures(productType);
  if (productType >= 8 && productType <= 11 && DRec::PeekInt(ansym::MultiplePremiums) == 0 &&
      m_Premiums.GetRecordCount() == 1)
    m_Premiums.Zap();
}

void GANRec::SaveStructures(int productType) {
  // The product type must be the one used for unpacking, since each branch packs from different
  // members. Any product outside 8 to 11 writes nothing.
  if (productType >= 8 && productType <= 10) SaveNonStructuredSet();
  if (productType == 11) SaveStructuredSet();
}

void GANRec::InitialiseResults() {
  ReadSet(*this, ansym::ResultRows, m_Results);
  // The first row is the one used. Without a row the image stays empty and m_Result keeps what it
  // held.
  m_Results.Rewind();
  DBinaryClipBuffer image(1, 1);
  if (m_Results.Skip(1)) m_Results.PutInClipBuffer(image);
  image.Reset();
  if (image.GetBytesUsed() != 0) m_Result.GetFromClipBuffer(image);
}

void GANRec::SaveResults() {
  // Emptying first keeps the set at one row however often the results are saved.
  m_Results.Zap();
  AppendCopy(m_Results, m_Result);
  WriteSet(*this, ansym::ResultRows, m_Results);
}

void GANRec::InitialiseNonStructuredSet() {
  InitialiseResults();
  InitialisePremiums();
  // The life has to be in m_Life before the next reads, because its lump sums and incomes come out
  // of blobs that m_Life carries.
  ReadSet(*this, ansym::LivesRows, m_Lives);
  m_Lives.Rewind();
  if (m_Lives.Skip(1))
    CopyCurrent(m_Lives, m_Life);
  else
    SetupLifeDefaults(m_Life);
  ReadSet(m_Life, ansym::LumpSumRows, m_LumpSums);
  ReadSet(m_Life, ansym::IncomeRows, m_Payments);
  // The first stored income becomes the working payment. The defaults depend on whether m_Life is
  // joint, another reason to settle the life first.
  m_Payments.Rewind();
  if (m_Payments.Skip(1))
    CopyCurrent(m_Payments, m_Payment);
  else
    SetupAnnuityIncomeDefaults(m_Payment, m_Life);
  // Comes last because it may overwrite unisex amounts that were just loaded into the premium and
  // the payment.
  InitializeUnisexPortion();
}

void GANRec::InitialiseStructuredSet() {
  // No current life or payment is chosen here: the lump sums and incomes stay packed inside the
  // rows of m_Lives.
  InitialiseResults();
  InitialisePremiums();
  ReadSet(*this, ansym::LivesRows, m_Lives);
}

// Packs from the inside out: lump sums and incomes go into blobs of m_Life, then m_Life goes into
// the set of lives, then that set goes into the proposal. Storing the life earlier would leave out
// its rows.
void GANRec::SaveNonStructuredSet() {
  SavePremiums();
  WriteSet(m_Life, ansym::LumpSumRows, m_LumpSums);
  // The proposal's refund options are its one income's: the stored income carries them for the readers of incomes.
  for (int id : {ansym::InstallmentRefund, ansym::LifeCashRefund}) m_Payment.PokeInt(id, DRec::PeekInt(id));
  m_Payments.Zap();
  // A life with lump sums only stores an empty set of incomes, even though m_Payment still holds
  // values.
  if (m_Life.PeekInt(ansym::LumpSumsOnly) == 0) AppendCopy(m_Payments, m_Payment);
  WriteSet(m_Life, ansym::IncomeRows, m_Payments);
  // The one life's persons are the proposal's: the stored life carries them for the readers of lives.
  CopyLifePersonFields(*this, m_Life, false);
  m_Lives.Zap();
  // The image of m_Life is taken here, so every change to it, including both blobs and the
  // persons, must already be made.
  AppendCopy(m_Lives, m_Life);
  WriteSet(*this, ansym::LivesRows, m_Lives);
  KeepVariableRates();
}

void GANRec::SaveStructuredSet() {
  // Neither m_LumpSums nor m_Payments is written here, so edits to them must have been packed into
  // their life's row before this call.
  SavePremiums();
  WriteSet(*this, ansym::LivesRows, m_Lives);
  KeepVariableRates();
}

bool GANRec::KeepVariableRates() { return WriteSet(*GetPersonRec(), ansym::VariableRateRowsKept, m_VariableRates); }

// Replaces the working grid with the rows kept on the person record. Where nothing was kept the
// answer is true and the grid stays as it is.
bool GANRec::TakeKeptVariableRates() {
  DBlobClipBuffer rows(1, 1);
  GetPersonRec()->Request(ansym::VariableRateRowsKept, rows);
  if (rows.GetBytesUsed() == 0) return true;
  // The rows are tried in a scratch set first, because a failed ReadSet empties its target. Rows
  // that do not read, or too many years, therefore leave the working grid alone.
  DMemRecSet years(m_VariableRates.GetSymTable(), nullptr);
  if (!ReadSet(*GetPersonRec(), ansym::VariableRateRowsKept, years) || years.GetRecordCount() > kGridYears)
    return false;
  return ReadSet(*GetPersonRec(), ansym::VariableRateRowsKept, m_VariableRates);
}

void GANRec::InitialisePremiums() {
  ReadSet(*this, ansym::PremiumRows, m_Premiums);
  // With several premiums m_Premium is a summary of the set, and its total is remembered in
  // m_dTmpPremiumSum.
  if (DRec::PeekInt(ansym::MultiplePremiums) != 0) {
    MapPremiumValuesToMultiplePremiums();
    m_dTmpPremiumSum = m_Premium.PeekDouble(ansym::PremiumAmt);
    return;
  }
  m_Premiums.Rewind();
  // The defaults go in first, so a proposal without a stored premium does not keep values from an
  // earlier load.
  SetupPremiumDefaults(nullptr);
  if (m_Premiums.Skip(1)) CopyCurrent(m_Premiums, m_Premium);
}

void GANRec::SavePremiums() {
  // A single premium is kept in m_Premium and the set is rebuilt from it. With several, the set
  // itself is the source and the summary in m_Premium is not stored as a row.
  if (DRec::PeekInt(ansym::MultiplePremiums) == 0) {
    m_Premiums.Zap();
    AppendCopy(m_Premiums, m_Premium);
  }
  WriteSet(*this, ansym::PremiumRows, m_Premiums);
}

// Sums the amounts and takes the date of the last row in set order, which need not be the latest
// date. Rows of 10,000 and 5,000 give 15,000 with the second row's date. Without rows the sums are
// 0 and the date is kNoDate, replacing today's date from the defaults.
void GANRec::MapPremiumValuesToMultiplePremiums() {
  SetupPremiumDefaults(nullptr);
  const long keep = m_Premiums.GetIndex();
  m_Premiums.Rewind();
  long last = kNoDate;
  double amount = 0.0, unisex = 0.0;
  while (m_Premiums.Skip(1)) {
    last = m_Premiums.PeekJulian(ansym::PremiumDate);
    amount += m_Premiums.PeekDouble(ansym::PremiumAmt);
    unisex += m_Premiums.PeekDouble(ansym::UnisexPortionAmt);
  }
  m_Premium.PokeDouble(ansym::PremiumAmt, amount);
  m_Premium.PokeDouble(ansym::UnisexPortionAmt, unisex);
  m_Premium.PokeJulian(ansym::PremiumDate, last);
  // Puts the set back on the row it stood on, since the loop has moved it to the end.
  m_Premiums.Goto(keep);
}

// ---- Rows

void GANRec::ResetLife(DRec* life) { GTool::ResetFlatStructure(life, "ANLIVE", kDictionary); }
void GANRec::ResetPremium(DRec* premium) { GTool::ResetFlatStructure(premium, "ANPREM", kDictionary); }
void GANRec::ResetLumpSum(DRec* lumpSum) { GTool::ResetFlatStructure(lumpSum, "ANLUMPSM", kDictionary); }
void GANRec::ResetPayment(DRec* payment) { GTool::ResetFlatStructure(payment, "ANPAYMNT", kDictionary); }

void GANRec::SetupLifeDefaults(DRec& life) {
  // The reset covers the whole life, so it must come before the values poked below.
  ResetLife(&life);
  life.PokeDouble(ansym::PolicyFee, m_RateRoutines.m_dPolicyFees[0]);
  life.PokeInt(ansym::PrimeSex, antc::ANSEXES::Female);
  life.PokeInt(ansym::JointSex, antc::ANSEXES::Male);
  life.PokeInt(ansym::LifeNewFlag, 0);
  life.PokeInt(ansym::Joint, 0);
  life.PokeInt(ansym::BackOfficeRejectionFlagLife, 0);
}

void GANRec::SetupPremiumDefaults(DRec* premium) {
  // A null premium means the record's own m_Premium.
  DRec& row = premium ? *premium : m_Premium;
  ResetPremium(&row);
  row.PokeJulian(ansym::PremiumDate, GetSystemJulian());
  row.PokeInt(ansym::PremiumTableNumber, m_RateRoutines.m_iContractTableNumber);
  row.PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::Entered);
}

void GANRec::SetupLumpSumDefaults(DRec& lumpSum) {
  ResetLumpSum(&lumpSum);
  lumpSum.PokeInt(ansym::LumpSumAmtKind, antc::ANAMOUNTKINDS::Entered);
  // A lump sum starts without a date, while a premium starts with today's.
  lumpSum.PokeJulian(ansym::LumpSumDate, kNoDate);
  lumpSum.PokeDouble(ansym::LumpSumAmt, PeekDouble(allsym::PreferredLumpSumAmount));
  lumpSum.PokeInt(ansym::LifeContingency, antc::ANCONTINGENCIES::Certain);
}

// Reads the joint flag of the life, so the life must be set up first. Besides the payment it also
// sets two fields of the proposal, at the end.
void GANRec::SetupAnnuityIncomeDefaults(DRec& payment, DRec& life) {
  ResetPayment(&payment);
  payment.PokeInt(ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::Entered);
  payment.PokeDouble(ansym::AnnuityAmt, PeekDouble(allsym::PreferredAnnuityAmount));
  payment.PokeDouble(ansym::AnnuityUnisexPortion, 0.0);
  payment.PokeJulian(ansym::AnnuityCommDate, AdjustIfFeb29(AdjustJulianByModPeriods(GetSystemJulian(), 1, 4)));
  payment.PokeInt(ansym::Frequency, PeekInt(allsym::PreferredPaymentFrequency));
  payment.PokeInt(ansym::GuarPeriodYears1, 0);
  for (int kind : {ansym::GuarKind1, ansym::GuarKind2, ansym::GuarKind3, ansym::GuarKind4})
    payment.PokeInt(kind, antc::ANGUARKINDS::Prime);
  const int preferred = PeekInt(allsym::PreferredAnnuityType);
  int type = preferred;
  // A preference for joint life can be met when the life is joint; otherwise the income starts as
  // term certain.
  if (preferred == antc::ANANNUITYTYPES::JointLife)
    type = life.PeekInt(ansym::Joint) ? antc::ANANNUITYTYPES::JointLife : antc::ANANNUITYTYPES::TermCertain;
  payment.PokeInt(ansym::AnnuityType, type);
  payment.PokeInt(ansym::NewInc, PeekInt(allsym::PreferredIncreaseType));
  const bool joint = type == antc::ANANNUITYTYPES::JointLife || type == antc::ANANNUITYTYPES::TemporaryJointLife;
  // The preferred reduction counts for the two joint types. Others get None, and their percentage
  // and amount are cleared below.
  const int reduction = joint ? PeekInt(allsym::PreferredReductionType) : antc::ANREDUCTIONS::None;
  payment.PokeInt(ansym::NewRed, reduction);
  if (reduction == antc::ANREDUCTIONS::None) {
    payment.PokeDouble(ansym::ReductionPct, 0.0);
    payment.PokeDouble(ansym::ReductionAmt, 0.0);
  } else {
    payment.PokeInt(ansym::Reduction, antc::ANREDUCTIONFORMS::Percentage);
    payment.PokeDouble(ansym::ReductionPct, PeekDouble(allsym::PreferredReductionPercentage));
    payment.PokeDouble(ansym::ReductionAmt, 0.0);
  }
  GSession* session = GetSession();
  // Session, session info and control document are each tested before use, so defaults can be set
  // up without a session.
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  const std::string timing = info && info->m_pControlDocument ? info->m_pControlDocument->PeekString(allsym::Immediate) : "";
  payment.PokeString(ansym::AnnuityTimingText, timing.c_str());
  payment.PokeDouble(ansym::AnnuityCharge, m_RateRoutines.AnnuityCharge(antc::ANFREQUENCIES::Monthly));
  // These two go to the proposal, not to the payment passed in.
  PokeInt(ansym::TermType, antc::ANTERMTYPES::YearsAndMonths);
  PokeInt(ansym::IntegrationType, antc::ANINTEGRATION::None);
}

void GANRec::InitializeUnisexPortion() {
  GSession* session = GetSession();
  const bool headOffice = session && session->IsHeadOffice();
  // For product 8 outside head office, three provinces make the whole premium and annuity unisex
  // and Quebec makes none of it so. In other provinces the loaded amounts stand.
  if (PeekInt(allsym::ProductType) == 8 && !headOffice) {
    switch (PeekInt(ansym::Province)) {
      case antc::ANPROVINCES::BritishColumbia:
      case antc::ANPROVINCES::Saskatchewan:
      case antc::ANPROVINCES::Manitoba:
        PokeDouble(ansym::UnisexPortionAmt, PeekDouble(ansym::PremiumAmt));
        PokeDouble(ansym::AnnuityUnisexPortion, PeekDouble(ansym::AnnuityAmt));
        break;
      case antc::ANPROVINCES::Quebec:
        PokeDouble(ansym::UnisexPortionAmt, 0.0);
        PokeDouble(ansym::AnnuityUnisexPortion, 0.0);
        break;
      default:
        break;
    }
  }
  // Runs for every product and after the provinces, so the source wins: a Manitoba premium of
  // 10,000 is first set as fully unisex and then put to 0 when the source is Rrif.
  switch (PeekInt(ansym::Source)) {
    case antc::ANSOURCES::Rrsp:
    case antc::ANSOURCES::Lif:
    case antc::ANSOURCES::Rrif:
      PokeDouble(ansym::UnisexPortionAmt, 0.0);
      PokeDouble(ansym::AnnuityUnisexPortion, 0.0);
      break;
    default:
      break;
  }
}

long GANRec::AdjustIfFeb29(long julian) {
  // Julian values are day numbers, so one less than 29 February is 28 February.
  return GetMonthNumFromJulian(julian) == 2 && GetDayFromJulian(julian) == 29 ? julian - 1 : julian;
}

// ---- Producer

long GANRec::IncrementAgentRefNo() {
  GSession* session = GetSession();
  GAgentRec* agent = GetAgentRec();
  if (!session || agent->GetId() < 0) return -1;
  // The count comes from the session rather than from the agent record in hand, whose own value
  // may be behind.
  const long stored = session->GetAgentRefNo(agent->GetId(), allsym::ProposalCounter);
  if (stored < 0) return -1;
  agent->PokeLong(allsym::ProposalCounter, stored + 1);
  return session->StoreAgent(agent) ? stored + 1 : -1;
}

void GANRec::UpdatePropAgent() {
  GAgentRec* agent = GetAgentRec();
  const std::pair<int, int> texts[] = {{allsym::FirstName, ansym::ProducerFirstNameProposal},
                                       {allsym::LastName, ansym::ProducerLastNameProposal},
                                       {allsym::MiddleName, ansym::ProducerMiddleNameProposal},
                                       {allsym::BusinessPhone, ansym::ProducerBusinessPhoneProposal},
                                       {allsym::Fax, ansym::ProducerFaxProposal},
                                       {allsym::Branch, ansym::AgentBranch}};
  // The proposal gets its own copy of the producer's details, so it must be called again after the
  // agent record changes.
  for (const auto& [from, to] : texts) DRec::PokeString(to, agent->PeekString(from).c_str());
  const std::string number = agent->PeekString(allsym::ProducerNumber);
  long value = 0;
  // Reads the leading digits and stops at the first other character: "12345-6" gives 12345 and
  // "A12" gives 0. The size test ends the loop after nine significant digits, so the value stays
  // at or below 999,999,999 and fits a 32-bit long.
  for (char c : number) {
    if (c < '0' || c > '9' || value > 99999999) break;
    value = value * 10 + (c - '0');
  }
  DRec::PokeLong(ansym::ProducerNumberProposal, value);
}
