// The annuity engine adaptor: its construction, the two input roads (non-structured annuities and the structured
// settlement), the input refusals, and the post-calculation step. The writers are in ANWRITERS.cpp.
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "ANDOCUM.h"
#include "ANGuard.h"
#include "AppConfig.h"
#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "GANEngineAdaptor.h"
#include "Log.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"
#include "win32.h"

namespace {

// Registered when the library loads: the document makes its adaptor through it.
GEngineAdaptor* MakeAdaptor(GANDocument* document) { return new (std::nothrow) GANEngineAdaptor(document); }
// The comma expression runs the registration for its side effect and then yields true, so the
// constant exists just to make static initialisation call SetAdaptorFactory. The constructor reads
// it in a void cast so that it counts as used.
const bool kRegistered = (GANDocument::SetAdaptorFactory(&MakeAdaptor), true);

constexpr int kOptionsSubclass = 256;
// Compared with the solved amount of a structured settlement after the calculation. The comparison
// is strict: 24999.99 is a low premium, 25000 is not.
constexpr double kLowPremiumLimit = 25000.0;
// The engine reads at most this many characters of a dump path.
constexpr size_t kMostPathCharacters = 251;

bool IsJointType(int type) {
  return type == antc::ANANNUITYTYPES::JointLife || type == antc::ANANNUITYTYPES::TemporaryJointLife;
}
// A range test, so it relies on the frequency constants being consecutive, with Monthly the lowest
// and Yearly the highest.
bool ValidFrequency(int f) { return f >= antc::ANFREQUENCIES::Monthly && f <= antc::ANFREQUENCIES::Yearly; }


}  // namespace

GANEngineAdaptor::GANEngineAdaptor(GANDocument* document)
    : GEngineAdaptor("anncalc.dll", document, 1, "ANRESLTS", "ANSRSLTS", ansym::EngineSymbol1, ansym::EngineSymbol2,
                     ansym::EngineSymbol3, ansym::EngineSymbol4, ansym::EngineSymbol5) {
  (void)kRegistered;
}

GANEngineAdaptor::~GANEngineAdaptor() = default;

// Null when there is no document or it is of another class. The two calculation steps check this
// before they go on, and the input roads below rely on that check.
GANDocument* GANEngineAdaptor::Doc() const { return dynamic_cast<GANDocument*>(GetDocument()); }

// 1 selects the French texts; any other value, including the 0 given without a document or
// session, selects the English ones.
int GANEngineAdaptor::Language() const {
  GANDocument* doc = Doc();
  GSession* session = doc ? doc->GetSession() : nullptr;
  return session ? session->GetLanguage() : 0;
}

bool GANEngineAdaptor::DumpsWanted() const {
  GANDocument* doc = Doc();
  return doc && doc->IsHeadOffice() && doc->PeekInt(allsym::DebugDumpsOfTheCalculation) != 0;
}

// Ends the configured path with exactly one separator, so that a file name can be appended
// directly. The separator follows the path's own style: "/srv/data" becomes "/srv/data/", and
// "C:\data\\" becomes "C:\data\". An empty result means that no folder can be used, which is also
// what a path made of separators alone gives.
std::string GANEngineAdaptor::DataFolder() {
  CAppConfig* config = CAppConfig::GetInstance();
  std::string folder = config ? config->GetAppPath(CAppConfig::DATAPATH) : "";
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  if (folder.empty()) return folder;
  return folder + (folder.find('/') != std::string::npos ? '/' : '\\');
}

// Accepts a bare file name of at most 64 characters, so the result stays directly inside the data
// folder. The length limit covers folder and name together: "ANNUITY1.SRF" has 12 characters,
// which leaves 239 for the folder with its separator. Callers take an empty string as "write
// nothing".
std::string GANEngineAdaptor::DataFile(const char* name) {
  const std::string file = name ? name : "";
  if (file.empty() || file.size() > 64 || file.find_first_of("/\\") != std::string::npos || file == "." ||
      file == "..")
    return std::string();
  const std::string folder = DataFolder();
  if (folder.empty() || folder.size() + file.size() > kMostPathCharacters) return std::string();
  return folder + file;
}

// Keeps the message in the adaptor and in the document and logs it before the box opens, so the
// reason is already recorded while the box waits for the user.
void GANEngineAdaptor::Fail(const std::string& message) {
  m_sFailure = message;
  if (GANDocument* doc = Doc()) doc->SetCalcFailure(message);
  CLog::Printf("annforms: the annuity is not calculated: %s\n", message.c_str());
  ::MessageBoxA(nullptr, message.c_str(), Language() == 1 ? "Rente" : "Annuity", MB_OK | MB_ICONSTOP);
}

// Translates the caller's table kind to the base class's: 1 becomes 2, 2 becomes 3, and any other
// kind passes unchanged. The conditions test the original value, so a 1 is not shifted twice.
DRecSet* GANEngineAdaptor::OpenPmTable(const char* table, long kind) {
  return GEngineAdaptor::OpenPmTable(table, kind == 1 ? 2 : kind == 2 ? 3 : kind);
}

// ---- Refusals before the engine

std::string GANEngineAdaptor::InputProblem() {
  // The checks run in order and the first problem found is the answer; an empty string lets the
  // calculation go on. Nothing in the proposal is changed, apart from the lives' cursor, which is
  // put back.
  GANDocument* doc = Doc();
  if (!doc || !doc->GetAN()) return "no proposal";
  const bool fr = Language() == 1;
  GANRec& rec = *doc->GetAN();
  const int product = doc->PeekInt(allsym::ProductType);
  // The count matters just while the multiple-premium flag is on; rows left in the list with the
  // flag off do not refuse the proposal.
  if (doc->PeekInt(ansym::MultiplePremiums) != 0 && rec.GetPremiums()->GetRecordCount() > 5)
    return fr ? "Le moteur de rente prend au plus cinq primes; la soumission en a " +
                    std::to_string(rec.GetPremiums()->GetRecordCount()) + "."
              : "The annuity engine takes at most five premiums; the proposal has " +
                    std::to_string(rec.GetPremiums()->GetRecordCount()) + ".";
  auto frequencyProblem = [fr](int f) {
    return fr ? "La fr\351quence de paiement " + std::to_string(f) + " n'est pas mensuelle, trimestrielle, semestrielle ni annuelle."
              : "The payment frequency " + std::to_string(f) + " is not monthly, quarterly, half-yearly or yearly.";
  };
  if (product == 11) {
    DMemRecSet* lives = rec.GetLives();
    // The walk moves the cursor of the proposal's own list of lives, so the position is remembered
    // here and restored before either way out.
    const long keep = lives->GetIndex();
    lives->Rewind();
    std::string problem;
    while (problem.empty() && lives->Skip(1)) {
      DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
      GANRec::ReadSet(*lives, ansym::IncomeRows, incomes);
      incomes.Rewind();
      while (problem.empty() && incomes.Skip(1)) {
        const int f = incomes.PeekInt(ansym::Frequency);
        if (!ValidFrequency(f)) problem = frequencyProblem(f);
      }
    }
    lives->Goto(keep);
    if (!problem.empty()) return problem;
  } else if (doc->PeekInt(ansym::LumpSumsOnly) != 1) {
    // From here on the checks concern the regular income, which is why a proposal of lump sums
    // alone skips them.
    const int f = doc->PeekInt(ansym::Frequency);
    if (!ValidFrequency(f)) return frequencyProblem(f);
    const bool incomeGiven = doc->PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::Entered;
    const double annuity = doc->PeekDouble(ansym::AnnuityAmt);
    // Zero is refused just for an amount the user was to enter; an amount to be solved for may
    // well be 0 at this point.
    if (incomeGiven && annuity == 0.0)
      return fr ? "Le montant de la rente est 0: entrez un revenu ou demandez de le r\351soudre."
                : "The annuity amount is 0: enter an income or ask for it to be solved.";
    const bool premiumGiven = doc->PeekInt(ansym::PremiumAmtType) == antc::ANAMOUNTKINDS::Entered &&
                              doc->PeekInt(ansym::MultiplePremiums) == 0;
    if (premiumGiven && doc->PeekDouble(ansym::PremiumAmt) == 0.0)
      return fr ? "La prime est 0: entrez une prime ou demandez de la r\351soudre."
                : "The premium is 0: enter a premium or ask for it to be solved.";
    const int increase = doc->PeekInt(ansym::NewInc);
    // An increase given as an amount needs a nonzero fixed part to refer to. With an annuity of
    // 1000 and a variable portion of 0.25 the base is 750 and passes; with a portion of 1.0 the
    // base is 0 and the proposal is refused. Under profile 7 with the income solved for, the
    // stored fixed amount is the base instead.
    if (increase >= antc::ANINCREASES::AmountFromJanuary1 && increase <= antc::ANINCREASES::AmountFromADate &&
        doc->PeekInt(ansym::IncreaseUnit) == 2 && annuity != 0.0) {
      const bool onFixed = doc->PeekInt(ansym::VariableAnnuityProfile) == 7 &&
                           doc->PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::SolveFor;
      const double base = onFixed ? doc->PeekDouble(ansym::FixedAmt)
                                  : annuity * (1.0 - doc->PeekDouble(ansym::VariablePortion));
      if (base == 0.0)
        return fr ? "L'augmentation en montant se rapporte \340 une partie fixe de 0."
                  : "The increase by an amount refers to a fixed part of 0.";
    }
  }
  return std::string();
}

// ---- Before the engine

bool GANEngineAdaptor::DoPreCalcProcessing() {
  return GuardedStep("ANENGINE", 190, [this] {
    m_sFailure.clear();
    GANDocument* doc = Doc();
    if (!doc || !doc->GetAN() || !didu) {
      // This case leaves its text in the adaptor without a message box; Fail is kept for a
      // proposal that exists but is refused.
      m_sFailure = "no proposal or no engine input";
      return false;
    }
    // Checked before the base step and before any writer, so a refused proposal puts nothing into
    // the engine's input here.
    const std::string problem = InputProblem();
    if (!problem.empty()) {
      Fail(problem);
      return false;
    }
    GEngineAdaptor::DoPreCalcProcessing();
    DIDU_LoadKeywordFile(didu, "VKIASERF.KWF", 0);
    // The case options' instance is written into, never made, by its writer.
    if (SERFPEEK_NumSubClasses(didu, kOptionsSubclass) < 1) SERFIO_NewSCInstance(didu, kOptionsSubclass);
    doc->SetCPITableDefaults();
    GANRec& rec = *doc->GetAN();
    if (doc->PeekInt(allsym::ProductType) == 11) {
      rec.InitialiseStructuredSet();
      WriteStructuredInput();
    } else {
      rec.InitialiseNonStructuredSet();
      WriteNonStructuredInput();
    }
    // The dump comes after the last writer, so it shows the complete input. A path that cannot be
    // formed is logged and does not stop the calculation.
    if (DumpsWanted()) {
      const std::string path = DataFile("ANNUITY1.SRF");
      if (path.empty())
        CLog::Printf("annforms: no data folder is configured (or its path is too long); ANNUITY1.SRF is not written\n");
      else
        DIDU_CreateDIDUFile(didu, path.c_str(), 3);
    }
    return true;
  });
}

void GANEngineAdaptor::WriteNonStructuredInput() {
  GANDocument* doc = Doc();
  const bool joint = IsJointType(doc->PeekInt(ansym::AnnuityType));
  // The engine finds a contract's lives by the contract's number and prices a default life for a contract
  // without one: every contract (a quotation column, a lump sum) has the annuitants written under its number.
  auto lives = [this, joint](short contract) {
    WritePrimeLife(contract, false);
    if (joint) WriteJointLife(contract, false);
  };
  lives(1);
  WriteContract();
  WriteTableNumber();
  WriteCharges();
  WriteOptions();
  // The number of the last contract counted. The lives of contract 1 are already written above,
  // hence the tests for more than 1. With three columns and two lump sums the columns are
  // contracts 1 to 3 and the lump sums 4 and 5; with lump sums alone, the first of them is
  // contract 1.
  short contracts = 0;
  if (doc->PeekInt(ansym::LumpSumsOnly) != 1) {
    const int columns = doc->SetUpGuarPeriods();
    for (int i = 0; i < columns; ++i) {
      if (++contracts > 1) lives(contracts);
      // The column index starts at 0 while the contract number starts at 1, so the two must not be
      // interchanged.
      WriteGuaranteePeriod(static_cast<short>(i));
      WriteIndexing();
    }
  }
  if (doc->PeekInt(ansym::LumpSums) == 1) {
    DRecSet* lumpSums = doc->GetAN()->GetLumpSums();
    const long keep = lumpSums->GetIndex();
    lumpSums->Rewind();
    // This pass writes just the persons, and for a lump sum that is the prime annuitant without
    // the joint one. The lump sums themselves follow in WriteLumpSums, once the cursor is back
    // where it was.
    while (lumpSums->Skip(1))
      if (++contracts > 1) WritePrimeLife(contracts, false);
    lumpSums->Goto(keep);
    WriteLumpSums(lumpSums);
  }
}

void GANEngineAdaptor::WriteStructuredInput() {
  GANDocument* doc = Doc();
  GANRec& rec = *doc->GetAN();
  DMemRecSet lumpSums(LoadSymTable("ANLUMPSM"), nullptr);
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
  doc->BuildNotesListe();
  RecIterator fields("ANCTL.CTL");
  CTLList* list = fields.GetRecList("ANPAYMNT");
  GANRateCalc* rates = rec.GetRateRoutines();
  m_iMeasuringLife = 1;
  // Contract number, running on across all lives: each income and each lump sum takes the next
  // one. A first life with two incomes and one lump sum uses 1 to 3, and the second life starts at
  // 4.
  short k = 1;
  // Each life's persons are written with their own dates of birth and impairments, which the proposal's fields
  // take while the life is written (a life without its own keeps the proposal's); the proposal's own come back
  // after the last.
  struct KeptPersons {
    GANRec& rec;
    DRec kept;
    explicit KeptPersons(GANRec& r) : rec(r), kept(LoadSymTable("ANLIVE"), nullptr, 0) {
      GANRec::CopyLifePersonFields(rec, kept, false);
    }
    // Runs when the function is left, also by an exception, so a failed writer cannot leave one
    // life's persons in the proposal. The contract, table, charge and option writers at the end
    // therefore run before the proposal's own persons return.
    ~KeptPersons() { GANRec::CopyLifePersonFields(kept, rec, false); }
  } keptPersons(rec);
  DMemRecSet* lives = rec.GetLives();
  lives->Rewind();
  while (lives->Skip(1)) {
    GANRec::CopyCurrent(*lives, *rec.GetTmpLife());
    // The shared persons come from the kept copy because, from the second life on, the proposal's
    // fields hold the previous life's persons.
    GANRec::TakeSharedPersons(keptPersons.kept, *rec.GetTmpLife());
    GANRec::CopyLifePersonFields(*rec.GetTmpLife(), rec, false);
    GANRec::ReadSet(*lives, ansym::IncomeRows, incomes);
    incomes.Rewind();
    while (incomes.Skip(1)) {
      const int f = incomes.PeekInt(ansym::Frequency);
      // One income whose charge differs from the rate for its frequency is enough to set the flag;
      // later rows that agree do not clear it.
      if (incomes.PeekDouble(ansym::AnnuityCharge) != rates->AnnuityCharge(f)) doc->PokeInt(ansym::SsChargeDiffers, 1);
      // WriteIndexing and WriteIncome are given no row, so the income's fields must be in the
      // proposal before they run.
      GTool::CopyFlatList(doc, &incomes, list);
      WritePrimeLife(k, true);
      if (IsJointType(incomes.PeekInt(ansym::AnnuityType))) WriteJointLife(k, true);
      WriteIndexing();
      WriteIncome();
      ++k;
    }
    GANRec::ReadSet(*lives, ansym::LumpSumRows, lumpSums);
    lumpSums.Rewind();
    while (lumpSums.Skip(1)) {
      WritePrimeLife(k, true);
      WriteLumpSum(lumpSums.PeekJulian(ansym::LumpSumDate), lumpSums.PeekInt(ansym::LumpSumAmtKind),
                   lumpSums.PeekDouble(ansym::LumpSumAmt), lumpSums.PeekInt(ansym::LifeContingency));
      ++k;
    }
    // The fee fields of the lives have consecutive ids, so life 3 is stored at PolicyFeeLives1 +
    // 2. The bound keeps a life beyond kMaxLives from writing into whatever id follows.
    if (m_iMeasuringLife >= 1 && m_iMeasuringLife <= GANRec::kMaxLives)
      doc->PokeDouble(ansym::PolicyFeeLives1 + (m_iMeasuringLife - 1), doc->PeekDouble(ansym::PolicyFee));
    ++m_iMeasuringLife;
  }
  RecIterator::KillList(list);
  WriteContract();
  WriteTableNumber();
  WriteCharges();
  WriteOptions();
}

// ---- After the engine

std::string GANEngineAdaptor::EngineErrorText(int code, int language) {
  // The texts are fragments without capital or full stop, because the caller joins them into one
  // sentence, such as "no person is given (2101); a lump sum has no life (2113)."
  const bool fr = language == 1;
  switch (code) {
    case 2101: return fr ? "aucune personne n'est donn\351e" : "no person is given";
    case 2103: return fr ? "un mode de paiement n'est pas valide" : "a payment mode is not valid";
    case 2109: return fr ? "un contrat sur une t\352te n'a pas sa personne" : "a single-life contract has no life";
    case 2110: return fr ? "un contrat r\351versible n'a pas sa premi\350re personne" : "a joint contract has no first life";
    case 2111: return fr ? "un contrat r\351versible n'a pas sa deuxi\350me personne" : "a joint contract has no second life";
    case 2112: return fr ? "une rente certaine n'a pas sa personne" : "a term-certain contract has no life";
    case 2113: return fr ? "un montant forfaitaire n'a pas sa personne" : "a lump sum has no life";
    case 2120: return fr ? "la soumission a trop de contrats" : "the proposal has too many contracts";
    default: return (fr ? "erreur du moteur " : "engine error ") + std::to_string(code);
  }
}

bool GANEngineAdaptor::DoPostCalcProcessing() {
  return GuardedStep("ANENGINE", 149, [this] {
    GANDocument* doc = Doc();
    if (!doc || !didu) return false;
    // The engine reports a bad input only in its error list, and prices a default life then: such a result is
    // no quotation.
    std::string errors;
    DIDU_ErrorListReset(didu);
    LONG date = 0;
    double a = 0.0, b = 0.0;
    // A code of 0 ends the list. The date and the two amounts are required by the call but are not
    // used in the message.
    while (const INT code = DIDU_ErrorListGetNext(didu, &date, &a, &b)) {
      if (!errors.empty()) errors += "; ";
      errors += EngineErrorText(code, Language()) + " (" + std::to_string(code) + ")";
    }
    DIDU_ErrorListReset(didu);
    if (!errors.empty()) {
      Fail((Language() == 1 ? "Le moteur de rente refuse la soumission: " : "The annuity engine refuses the proposal: ") +
           errors + ".");
      return false;
    }
    if (!GEngineAdaptor::DoPostCalcProcessing()) return false;
    if (DumpsWanted()) {
      const std::string path = DataFile("ANNUITY1.SRX");
      if (!path.empty()) DIDU_CreateDIDUFile(didu, path.c_str(), 3);
    }
    // The results answer through the document.
    if (DRecSet* results = GetResultSet()) {
      // The results are placed on their first row before the document gets them, so that a field
      // read through the document finds a current row.
      results->Rewind();
      results->Skip(1);
      doc->PokeDataManager(allsym::ResultsOfTheCalculation, results);
    }
    doc->PokeJulian(allsym::LastCalculationDate, GDocument::GetDate(1));
    doc->PokeString(allsym::LastCalculationTime, GDocument::GetTime(1).c_str());
    doc->PokeJulian(ansym::LastCalculationDateTimeDate, GDocument::GetDate(0));
    doc->PokeString(ansym::LastCalcTimeText, GTool::GetSystemTimeString().c_str());
    doc->PokeString(ansym::SecondTimeStamp, GTool::GetSystemTimeString().c_str());
    doc->SetAQIRejectionFlag();
    const int product = doc->PeekInt(allsym::ProductType);
    const int columns = product != 11 ? doc->GuaranteeCount() : 0;
    // Written as 1 or 0 after each successful calculation, so an earlier answer does not linger. A
    // structured settlement counts as 0 columns and so meets the column condition.
    doc->PokeInt(ansym::UnableToSubmit, doc->UnableToSubmitAPV() && doc->IsHeadOffice() && columns <= 1 ? 1 : 0);
    if (product == 11 && doc->PeekInt(ansym::PremiumAmtType) == antc::ANAMOUNTKINDS::SolveFor) {
      // The fee due is the number of lives times the fee per life: three lives at 100 make 300.
      const double fee = static_cast<double>(doc->GetAN()->GetLives()->GetRecordCount()) *
                         doc->PeekDouble(ansym::LowPremiumFeePerLives);
      if (doc->PeekDouble(ansym::SolveFor1) < kLowPremiumLimit) {
        if (doc->PeekInt(ansym::LowPremiumFee) != 0 && doc->PeekDouble(ansym::LowPremiumFeeAmt) != 0.0) {
          // The fee stands when the calculation already used the right amount. If 200 is stored
          // and 300 is due, 300 is stored and the proposal recalculated; the inner pass then finds
          // them equal. The rerun flag accepts the fee in that pass even if they still differ,
          // which limits the recursion to one level.
          if (doc->PeekDouble(ansym::LowPremiumFeeAmt) == fee || m_bFeeRerun) {
            doc->PokeInt(ansym::LowPremiumFeeMissing, 0);
          } else {
            // The fee enters the charges: the proposal is calculated once more, and that calculation finishes
            // the report data.
            doc->PokeDouble(ansym::LowPremiumFeeAmt, fee);
            m_bFeeRerun = true;
            const bool again = doc->Calculate();
            m_bFeeRerun = false;
            // The inner calculation has been through the schedule and report steps below, so its
            // answer is returned without repeating them.
            return again;
          }
        } else {
          // With the fee switched off or its amount 0, no recalculation follows: the amount is
          // cleared and the missing fee is flagged.
          doc->PokeDouble(ansym::LowPremiumFeeAmt, 0.0);
          doc->PokeInt(ansym::LowPremiumFeeMissing, 1);
        }
      } else {
        doc->PokeInt(ansym::LowPremiumFeeMissing, 0);
      }
    }
    // Depends on the UnableToSubmit value stored above, so this must stay after it.
    if (doc->PeekInt(ansym::FinalQuotation) == 1 || doc->PeekInt(ansym::UnableToSubmit) == 1)
      doc->BuildSchedule(GetResultSet());
    doc->DoReportVariables();
    if (doc->PeekInt(ansym::VariableAnnuityProfile) == 7 &&
        doc->PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::SolveFor) {
      const double premium = doc->PeekDouble(ansym::PremiumAmt);
      // Guards the division. A variable part of 40000 in a premium of 100000 gives portions of 0.4
      // and 0.6; with a premium of 0 the stored portions stay.
      if (premium != 0.0) {
        const double v = doc->PeekDouble(ansym::EngineVariablePart) / premium;
        doc->PokeDouble(ansym::VariablePortion, v);
        doc->PokeDouble(ansym::FixedPortion, 1.0 - v);
      }
    }
    const double unisex = doc->PeekDouble(ansym::EngineUnisexPremium);
    // A result of 0 or less leaves the stored unisex amount as it was, as does profile 1.
    if (unisex > 0.0 && doc->PeekInt(ansym::VariableAnnuityProfile) != 1) doc->PokeDouble(ansym::UnisexPortionAmt, unisex);
    return true;
  });
}
