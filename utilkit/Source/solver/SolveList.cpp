// The solve list of a case: the goal solves and fill-ins that the element codes of the case block's vectors ask
// for, the list routines of the solve driver and the stored record images.
#include <cstdint>
#include <cstring>
#include <new>

#include "SolverHandle.h"
#include "SolverText.h"

namespace {

using pln::solver::kNone;

// A vector that has elements and a code array, and an element carrying the code.
bool HasCode(HVector v, INT code) {
  // A vector without a code array answers false, so a schedule of plain amounts asks for no solve
  // and no fill-in.
  if (!v || !v->Codes || v->CountUsed <= 0) return false;
  for (INT i = 0; i < v->CountUsed; ++i)
    if (v->Codes[i] == code) return true;
  return false;
}

// Looks at element 0 only, unlike HasCode, because the mix rules depend on how the schedule
// begins.
bool FirstCodeIs(HVector v, INT code) { return v && v->Codes && v->CountUsed > 0 && v->Codes[0] == code; }

// Reads the case block, so the rules see the case's own codes and not those of a trial copy.
HVector Vector(VAVEVI* h, INT object) {
  HVector* row = TrialBlockObjectRow(h->caseBlock, object);
  return row ? *row : nullptr;
}

void SetCopyFlag(VAVEVI* h, INT object) {
  const INT f = TrialCopyFlagOfObject(object);
  if (f >= 0) h->copyFlags[f] = 1;
}

// Records go to the end of the list, so the order of the rules is also their priority:
// FindRecordBySlot answers the first record of a slot, and the driver solves that one.
void Add(VAVEVI* h, INT kind, INT method, INT object, INT code, INT option, INT slot, double value = 0.0) {
  SolveRecord* r = SolveRecordCreate(kind, method, object, code, option, slot);
  if (!r) return;
  r->value = value;
  SolveListAppend(&h->solveList, r);
}

// ---- Goal solves: one rule per code, tried in the order of methods 0 to 3.
struct GoalRule {
  INT object;
  // The position in this array is the method number. For object 0, code 16 stands at position 1,
  // so it gives method 1 and write option kMethodOption[1], which is 0.
  INT codes[4];
  INT slot;
};
constexpr INT kMethodOption[4] = {1, 0, 2, 3};  // add, set, multiply, percentage

// The goal rules are split into several tables so that BuildGoalRules can place the mix and
// payment records between them without disturbing the list order.
constexpr GoalRule kBeforeBaseMix[] = {{0, {9, 16, 7, 8}, 1}, {1, {3, 6, 1, 2}, 4}, {8, {6, 12, 4, 5}, 1}};
constexpr GoalRule kBeforeTermMix[] = {{9, {4, 8, 2, 3}, 2}};
constexpr GoalRule kBeforePayment[] = {{10, {3, 8, 1, 2}, 3}, {11, {3, 11, 1, 2}, 3}};
constexpr GoalRule kAfterPayment[] = {{2, {3, 8, 1, 2}, 6}, {3, {3, 8, 1, 2}, 6}, {4, {3, 7, 1, 2}, 6},
                                      {5, {3, 8, 1, 2}, 6}, {7, {4, 5, 2, 3}, 7}};

template <size_t N>
void ApplyGoalRules(VAVEVI* h, const GoalRule (&rules)[N]) {
  for (const GoalRule& rule : rules) {
    HVector v = Vector(h, rule.object);
    for (INT m = 0; m < 4; ++m) {
      // The loop goes on after a match, so a vector carrying two of the codes gives two records in
      // the same slot.
      if (!HasCode(v, rule.codes[m])) continue;
      Add(h, 1, m, rule.object, rule.codes[m], kMethodOption[m], rule.slot);
      SetCopyFlag(h, rule.object);
    }
  }
}

// ---- Fill-ins
enum : BYTE {
  kPay = 1,     // the payment fill-in flag
  kBenefit = 2, // the death-benefit fill-in flag
  kObj0 = 4,    // copy flags of objects 0, 1, 8, 9, 14
  kObj1 = 8,
  kObj8 = 16,
  kObj9 = 32,
  kObj14 = 64,
};
// kOnOne makes a record for answer 1, none for 0, and reports other answers. kByAnswer lets the
// answer pick the method, so the rule's own method is not used.
enum Ask : BYTE { kNoQuestion, kOnOne, kByAnswer };

struct FillInRule {
  INT object, code;    // found: code in object's vector
  // These take effect as soon as the code is found, even when the help answer then yields no
  // record.
  BYTE flags;          // set when found
  INT key;             // the help question
  Ask ask;
  INT recObject;       // the record, -1 for none
  INT method, recCode, option, slot;
  BYTE recordFlags;    // set when the record is made
  INT error;           // reported for an unexpected answer
};

constexpr INT kReq = 6, kRec = 7, kPure = 8;
// Example: code 11 in object 0 sets the payment flag and copy flag 0, then asks keyword 176;
// answer 1 appends a kind 2 record with method 0 in slot 8. A code may stand in two rows, as 21
// does for object 0, and both rows are then applied. A record in slot 0 also matters to the
// driver, which adds remedy solves only when slots 0, 1 and 2 are empty.
constexpr FillInRule kFillIns[] = {
    {0, 11, kPay | kObj0, 176, kOnOne, 0, 0, 11, 0, 8, kObj0, kRec},
    {0, 4, kPay | kObj0, 176, kOnOne, 0, 2, 4, 2, 8, kObj0, kRec},
    {0, 5, kPay | kObj0, 176, kOnOne, 0, 3, 5, 3, 8, kObj0, kRec},
    {0, 6, kPay | kObj0, 176, kOnOne, 0, 1, 6, 1, 8, kObj0, kRec},
    {0, 20, kPay, 0, kNoQuestion, -1, 0, 0, 0, 0, 0, 0},
    {0, 21, kPay, 0, kNoQuestion, -1, 0, 0, 0, 0, 0, 0},
    {8, 8, kBenefit | kObj0, 180, kOnOne, 8, 0, 8, 0, 8, kObj8, kReq},
    {0, 10, kPay | kObj0, 175, kOnOne, 0, 4, 10, 0, 8, kObj0, kReq},
    {0, 1, kPay | kObj0, 175, kOnOne, 0, 6, 1, 2, 8, kObj0, kReq},
    {0, 2, kPay | kObj0, 175, kOnOne, 0, 7, 2, 3, 8, kObj0, kReq},
    {0, 22, kPay | kObj0, 175, kOnOne, 0, 7, 22, 3, 8, kObj0, kReq},
    {0, 23, kPay | kObj0, 175, kOnOne, 0, 7, 23, 3, 8, kObj0, kReq},
    {0, 3, kPay | kObj0, 175, kOnOne, 0, 5, 3, 1, 8, kObj0, kReq},
    {8, 7, kObj0 | kBenefit, 179, kOnOne, 8, 4, 7, 0, 8, kObj8, kReq},
    {0, 12, kPay | kObj0, 177, kByAnswer, 0, 0, 12, 0, 8, 0, kPure},
    {0, 21, kPay | kObj8, 178, kOnOne, 0, 8, 21, 0, 8, kObj0, kReq},
    {8, 11, kBenefit | kObj0 | kObj8, 182, kOnOne, 8, 8, 11, 0, 8, 0, kReq},
    {8, 9, kBenefit | kObj8, 181, kByAnswer, 8, 0, 9, 0, 8, 0, kPure},
    {8, 15, kBenefit | kPay, 228, kOnOne, 8, 12, 15, 0, 8, kObj8, kRec},
    {9, 5, kBenefit, 229, kOnOne, 9, 12, 5, 0, 8, kObj9, kRec},
    {0, 13, kPay | kObj0, 0, kNoQuestion, 0, 13, 13, 0, 0, 0, 0},
    {0, 18, kPay | kObj0, 0, kNoQuestion, 0, 13, 18, 2, 0, 0, 0},
    {0, 19, kPay | kObj0, 0, kNoQuestion, 0, 13, 19, 1, 0, 0, 0},
    {1, 5, kObj1, 0, kNoQuestion, 1, 13, 5, 0, 0, 0, 0},
    {8, 10, kObj8 | kBenefit, 0, kNoQuestion, 8, 13, 10, 0, 0, 0, 0},
    {14, 4, kObj14, 0, kNoQuestion, 14, 16, 4, 0, 8, 0, 0},
    {8, 13, kObj8, 0, kNoQuestion, 8, 17, 13, 1, 8, 0, 0},
};

// Only sets flags and never clears one, so the marks of several matching rules add up.
void SetFlags(VAVEVI* h, BYTE flags) {
  if (flags & kPay) h->paymentFillIn = 1;
  if (flags & kBenefit) h->deathBenefitFillIn = 1;
  if (flags & kObj0) SetCopyFlag(h, 0);
  if (flags & kObj1) SetCopyFlag(h, 1);
  if (flags & kObj8) SetCopyFlag(h, 8);
  if (flags & kObj9) SetCopyFlag(h, 9);
  if (flags & kObj14) SetCopyFlag(h, 14);
}

// The method a rule's record gets, or -1 for no record.
INT MethodByAnswer(VAVEVI* h, const FillInRule& rule) {
  switch (rule.ask) {
    case kNoQuestion:
      return rule.recObject >= 0 ? rule.method : -1;
    case kOnOne: {
      const INT a = pln::solver::HelpInteger(h, rule.key);
      if (a == 1) return rule.method;
      if (a != 0) ReportSolverError(rule.error);
      return -1;
    }
    case kByAnswer: {
      // Zero means no record and is not an error, so it is sorted out before the switch, whose
      // default reports.
      if (pln::solver::HelpInteger(h, rule.key) == 0) return -1;
      switch (pln::solver::HelpInteger(h, rule.key)) {
        case 1: return 9;
        case 2: return 10;
        case 3: return 11;
        case 4: return 18;
        default: ReportSolverError(rule.error); return -1;
      }
    }
  }
  return -1;
}

// The death-benefit floor: a subclass-10 amount, the engine's consent and a benefit coded 0 or 2.
bool BenefitFloorApplies(VAVEVI* h) {
  // Written as a negated comparison so that a NaN amount is refused along with zero and negative
  // ones.
  if (!(h->subclass10Amount > 0.0)) return false;
  if (pln::solver::HelpBoolean(h, 156) == 0) return false;
  HVector db = h->caseBlock->object8;
  if (!db) return false;
  // Elements without a code array count as plain amounts, so the floor applies to them.
  if (db->CountUsed > 0 && !db->Codes) return true;
  return VecContainsCode(db, 2) != 0;
}

// Builds the number from its bytes, lowest first, so the stored image needs no alignment and reads
// the same on any byte order. Bytes 2, 0, 0, 0 give 2.
int32_t Int32At(const BYTE* p) {
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
double DoubleAt(const BYTE* p) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

}  // namespace

extern "C" {

// The value starts at 0.0, but the trial value and start value begin as kNone, so "not set" can be
// told from a real zero. The record is allocated with new and must be given back through
// SolveListFree.
SolveRecord* SolveRecordCreate(INT kind, INT method, INT solveObject, INT code, INT writeOption, INT slot) {
  auto* r = new (std::nothrow) SolveRecord{};
  if (!r) return nullptr;
  r->kind = kind;
  r->method = method;
  r->solveObject = solveObject;
  r->code = code;
  r->writeOption = writeOption;
  r->value = 0.0;
  r->valueTrial = r->startValue = r->spare1 = r->spare2 = kNone;
  r->slot = slot;
  return r;
}

// The record must not already head a chain that is in the list, since its own next link is left as
// it is.
void SolveListAppend(SolveRecord** list, SolveRecord* record) {
  if (!list || !record) return;
  SolveRecord** link = list;
  while (*link) link = &(*link)->next;
  *link = record;
}

void SolveListFree(SolveRecord* list) {
  while (list) {
    SolveRecord* next = list->next;
    delete list;
    list = next;
  }
}

void BuildGoalRules(HVAVEVI h) {
  if (!pln::solver::Valid(h)) return;
  // This wipes every copy flag, so it has to run before BuildFillInRules and before the driver
  // sets the flag for the benefit floor; run later, it would drop their marks and trials would
  // share the case's vectors.
  for (INT& f : h->copyFlags) f = 0;
  if (!h->caseBlock) return;
  ApplyGoalRules(h, kBeforeBaseMix);
  HVector db = h->caseBlock->object8, term = h->caseBlock->object9;
  // Object 12 has no vector or copy flag of its own, so the flag of object 8 is set instead. The
  // mirrored rule below does the same for object 13 with object 9.
  if (HasCode(db, 1) && FirstCodeIs(term, 6)) {
    Add(h, 1, 1, 12, 1, 0, 1);
    SetCopyFlag(h, 8);
  }
  ApplyGoalRules(h, kBeforeTermMix);
  if (HasCode(term, 1) && FirstCodeIs(db, 2)) {
    Add(h, 1, 1, 13, 1, 0, 2);
    SetCopyFlag(h, 9);
  }
  ApplyGoalRules(h, kBeforePayment);
  const INT payment = h->caseInstance ? SERFIO_GetInteger(h->caseInstance, 101) : 0;
  if (payment == 2 || payment == 3) {
    // Keyword 101 chooses the method: 2 gives method 4 and 3 gives method 5, both in slot 5 with a
    // starting value of -1.0. Other answers add nothing.
    Add(h, 1, payment == 2 ? 4 : 5, 0, 9, 1, 5, -1.0);
    SetCopyFlag(h, 0);
  }
  ApplyGoalRules(h, kAfterPayment);
}

void BuildFillInRules(HVAVEVI h) {
  if (!pln::solver::Valid(h) || !h->caseBlock) return;
  // Method 19 on object 8 is what the driver later searches for to make the benefit schedule a
  // private copy, so no flag is set here.
  if (BenefitFloorApplies(h)) Add(h, 2, 19, 8, 0, 0, 8);
  for (const FillInRule& rule : kFillIns) {
    if (!HasCode(Vector(h, rule.object), rule.code)) continue;
    SetFlags(h, rule.flags);
    const INT method = MethodByAnswer(h, rule);
    if (method < 0) continue;
    Add(h, 2, method, rule.recObject, rule.recCode, rule.option, rule.slot);
    SetFlags(h, rule.recordFlags);
  }
}

INT FindRecordBySlot(SolveRecord* list, INT slot, SolveRecord** cursor) {
  SolveRecord* r = list;
  while (r && r->slot != slot) r = r->next;
  // The cursor becomes null when no record has the slot, so callers can test it instead of the
  // answer.
  if (cursor) *cursor = r;
  return r ? 1 : 0;
}

// Turns matching records, fill-ins included, into goal solves of slot 1, keeping their value and
// write option. The answer is 1 however many matched.
INT ConvertRecords(SolveRecord* list, INT solveObject, INT code, INT newMethod, INT newCode, double startValue) {
  INT matched = 0;
  for (SolveRecord* r = list; r; r = r->next) {
    if (r->solveObject != solveObject || r->code != code) continue;
    r->kind = 1;
    r->slot = 1;
    r->method = static_cast<BYTE>(newMethod);
    r->code = newCode;
    r->startValue = startValue;
    matched = 1;
  }
  return matched;
}

INT StoredRecordLookup(const SolveRecord* record, HVAVEVI h, double* value, double* trial) {
  if (!record || !pln::solver::Valid(h) || !h->caseInstance) return 0;
  LPVOID data = nullptr;
  DWORD size = 0;
  INT owned = 0;
  if (!SERFNAME_Get_BLOB(h->caseInstance, SOLVE_RECORD_STORE, &data, &size, &owned) || !data) return 0;
  // A size that is not a whole number of images rejects the entire store.
  if (size % SOLVE_RECORD_IMAGE_SIZE != 0) return 0;
  const WORD n = static_cast<WORD>(size / SOLVE_RECORD_IMAGE_SIZE);
  const BYTE* image = static_cast<const BYTE*>(data);
  for (WORD i = 0; i < n; ++i, image += SOLVE_RECORD_IMAGE_SIZE) {
    // Kind, object and code must all agree, and the first such image wins. Without a match the
    // outputs stay untouched, which is why SolveOneSlot presets them to kNone.
    if (Int32At(image) != record->kind || Int32At(image + 8) != record->solveObject ||
        Int32At(image + 12) != record->code)
      continue;
    if (value) *value = DoubleAt(image + 24);
    if (trial) *trial = DoubleAt(image + 32);
    return 1;
  }
  return 0;
}

}  // extern "C"
