// The calculation of the goal-seek solver: for each case, build its solves, solve the slots in order, run the
// trial of result set 1 and those of the further result sets.
//
// A trial never changes the keyword store's vectors: every vector a case may write is a private copy in each
// trial block. The solved values reach the store once, after the trial of result set 1: the schedules that trial
// ran with are laid over the case's own vectors, so the case's schedules hold the solved and filled-in amounts
// (as plain amounts, code 0) and the engine, its adaptor and later passes read them there.
#include "SolveDriver.h"

#include "FillIns.h"
#include "Remedies.h"
#include "SlotSolve.h"
#include "SolverHandle.h"
#include "SolverText.h"
#include "SolverTrialBlock.h"
#include "TrialCallbacks.h"

using pln::solver::kNone;

namespace {

// The case keywords of the trial-block rows the solver may write, by solve object.
struct CaseRow {
  INT object;
  INT keyword;
};
constexpr CaseRow kCaseRows[] = {{0, 183}, {1, 165}, {2, 185}, {3, 167}, {4, 182}, {5, 164},
                                 {6, 184}, {7, 166}, {8, 113}, {14, 114}, {9, 208}};

bool AnyFillIn(const SolveRecord* list, INT object, INT method) {
  for (const SolveRecord* r = list; r != nullptr; r = r->next)
    if (r->kind == 2 && r->solveObject == object && r->method == method) return true;
  return false;
}

void Progress(VAVEVI* h, INT value) {
  if (h->progressInstance != nullptr) SERFIO_PutInteger(h->progressInstance, 271, value);
}

// Solves the slot of the current record; every record of the slot receives the result.
void SolveOneSlot(VAVEVI* h, SolveRecord* r, INT slot, bool deathAndRiderSolving, bool adjustSlotFlag) {
  Progress(h, slot);
  if (h->progressWindow) ShowSolveObjects(h->solveList, h->progressWindow, r);
  const bool solving =
      r->kind == 0 || (r->kind == 1 && deathAndRiderSolving && (r->solveObject == 8 || r->solveObject == 9));
  h->slotFlag = solving ? 1 : 0;
  h->caseBlock->solving = solving ? 1 : 0;
  if (adjustSlotFlag) {
    if (slot == 1 || slot == 2)
      h->slotFlag = (r->solveObject == 0 ? !h->deathBenefitFillIn : !h->paymentFillIn) ? 1 : 0;
    else if (slot == 4 || slot == 5)
      h->slotFlag = 1;
  }
  h->goalTrial = 1;
  double stored = kNone, storedTrial = kNone;
  const double given = StoredRecordLookup(r, h, &stored, &storedTrial) ? stored : kNone;
  const double value = SolveSlot(h, given);
  for (SolveRecord* s = h->solveList; s != nullptr; s = s->next) {
    if (s->slot != slot) continue;
    s->value = value;
    s->valueTrial = h->achieved;
  }
  h->goalTrial = h->goalPass;
  h->caseBlock->solving = 0;
  TrialSetInput(h, r->value);
}

void SolveCaseBody(VAVEVI* h, INT resultSets, bool adjustSlotFlag, bool deathAndRiderSolving);

// A failure inside a trial (an engine's exception) leaves the solve: the case's work and its trial block are
// given back first, then the failure goes on to the caller.
void SolveCase(VAVEVI* h, INT resultSets, bool adjustSlotFlag, bool deathAndRiderSolving) {
  try {
    SolveCaseBody(h, resultSets, adjustSlotFlag, deathAndRiderSolving);
  } catch (...) {
    h->closingTrials = 0;
    if (h->target != nullptr) TargetDestroy(h->target);
    h->target = nullptr;
    TrialBlock* trial = h->trialBlock;
    h->trialBlock = nullptr;
    if (trial != nullptr && trial != h->caseBlock) TrialBlockFree(h, trial);
    ReleaseCase(h);
    throw;
  }
}

void SolveCaseBody(VAVEVI* h, INT resultSets, bool adjustSlotFlag, bool deathAndRiderSolving) {
  ++h->caseOrdinal;
  h->closingTrials = 0;
  h->firstResultSet = 1;
  h->caseInstance = h->store != nullptr ? SERFIO_OrdinaltoSCInstance(h->store, 4, h->caseOrdinal) : nullptr;
  h->caseVector = h->caseInstance != nullptr ? SERFIO_GetVector(h->caseInstance, 197) : nullptr;
  h->trialEnd = TrialEndMemo{};
  h->caseBlock = TrialBlockBuild(h->store, h->caseOrdinal);
  if (h->caseBlock == nullptr) return;
  BuildGoalRules(h);
  BuildFillInRules(h);
  h->currentSolve = nullptr;
  // The death-benefit floor writes into the trial's benefit schedule: that schedule is the trial's own copy.
  if (AnyFillIn(h->solveList, 8, 19)) h->copyFlags[TRIAL_FLAG_DEATH_BENEFIT] = 1;
  if ((h->paymentFillIn || h->deathBenefitFillIn) &&
      (pln::solver::HelpInteger(h, 183) != 0 || pln::solver::HelpInteger(h, 184) != 0)) {
    SolveRecord* any = nullptr;
    if (!FindRecordBySlot(h->solveList, 0, &any) && !FindRecordBySlot(h->solveList, 1, &any) &&
        !FindRecordBySlot(h->solveList, 2, &any))
      AddRemedySolves(h);
  }
  if (pln::solver::HelpInteger(h, 205) != 0) AddDurationRemedy(h);
  BuildYearTable(h);

  bool solved = false;
  for (INT slot = 0; slot <= 8 && h->solveList != nullptr; ++slot) {
    SolveRecord* r = nullptr;
    FindRecordBySlot(h->solveList, slot, &r);
    h->currentSolve = r;
    h->slot1 = r != nullptr && slot == 1 ? 1 : 0;
    if (r == nullptr || r->kind == 2 || h->stop) continue;
    SolveOneSlot(h, r, slot, deathAndRiderSolving, adjustSlotFlag);
    solved = true;
  }
  Progress(h, 100);
  h->goalTrial = h->goalPass;
  if (!solved) {
    TrialSetInput(h, kNone);
    if (h->progressWindow) ShowSolveObjects(h->solveList, h->progressWindow, nullptr);
  }
  h->closingTrials = 1;
  if (!h->stop) {
    TrialRun(h);
    if (!h->stop) WriteSolvedSchedules(h);
  }
  ReleaseCase(h);
  if (resultSets >= 2 && !h->goalPass && h->trialBlock != nullptr) {
    h->firstResultSet = 0;
    for (INT set = 2; set <= resultSets && !h->stop; ++set) {
      TrialBlockRerun(h, h->store, h->trialBlock, set);
      TrialRun(h);
    }
  }
  h->closingTrials = 0;
  if (h->trialBlock != nullptr) TrialBlockFree(h, h->trialBlock);
  h->trialBlock = nullptr;
}

}  // namespace

extern "C" {

void ReleaseCase(HVAVEVI h) {
  SolveListFree(h->solveList);
  h->solveList = nullptr;
  h->currentSolve = nullptr;
  FreeYearTable(h->yearTable);
  h->yearTable = nullptr;
  TrialBlock* c = h->caseBlock;
  if (c != nullptr) {
    if (h->ownsPayment && c->object0 != nullptr) VecDestroy(c->object0);
    if (h->ownsDeathBenefit && c->object8 != nullptr) VecDestroy(c->object8);
    TrialBlockFree(h, c);
  }
  h->ownsPayment = h->ownsDeathBenefit = 0;
  h->caseBlock = nullptr;
}

void WriteSolvedSchedules(HVAVEVI h) {
  TrialBlock* t = h->trialBlock;
  if (t == nullptr || h->caseInstance == nullptr) return;
  const INT* owned = TrialBlockOwned(t);
  for (const CaseRow& row : kCaseRows) {
    if (owned == nullptr || !owned[TrialCopyFlagOfObject(row.object)]) continue;
    HVector solved = *TrialBlockObjectRow(t, row.object);
    HVector own = nullptr;
    SERFUTIL_NilVector(h->caseInstance, row.keyword, &own);
    if (solved != nullptr && own != nullptr && own != solved) VecOverlay(own, solved);
  }
}

void InstallSolveParts(HVAVEVI h) {
  h->evaluateFillIn = EvaluateFillIn;
  h->durationWriter = ApplyDuration;
}

void SolveCases(HVAVEVI h) {
  InstallSolveParts(h);
  const INT resultSets = h->store != nullptr ? SERFPEEK_NumSubClasses(h->store, 7) : 0;
  const INT cases = h->store != nullptr ? SERFPEEK_NumSubClasses(h->store, 4) : 0;
  h->caseOrdinal = 0;
  h->durationMarking = 0;
  const bool adjustSlotFlag = pln::solver::HelpBoolean(h, 117) != 0;
  h->goalPass = pln::solver::HelpBoolean(h, 224) != 0 ? 1 : 0;
  h->subclass10Amount = 0.0;
  if (h->store != nullptr && SERFPEEK_NumSubClasses(h->store, 10) > 0) {
    if (HSCINSTANCE amount = SERFIO_OrdinaltoSCInstance(h->store, 10, 1))
      SERFIO_GetRealNum(amount, 274, &h->subclass10Amount);
  }
  const bool deathAndRiderSolving = pln::solver::HelpBoolean(h, 227) != 0;
  while (!h->stop && h->caseOrdinal < cases) SolveCase(h, resultSets, adjustSlotFlag, deathAndRiderSolving);
}

}  // extern "C"
