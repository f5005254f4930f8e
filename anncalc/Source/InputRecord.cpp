// The annuity engine's input record: the case header, rates and options, the contracts with their result groups
// and order of calculation, the contract being calculated, its lives and its extras.
#include "InputRecord.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "AnInputKeywords.h"
#include "Dates.h"
#include "Log.h"
#include "Vector.h"

namespace NAN {

namespace {

// Fills the value slots of an error entry that has fewer than two values to report.
constexpr double kNoValue = -1e32;

// ---- Reads that a missing instance answers quietly with the keyword's zero.

HSCINSTANCE InstanceAt(HDIDU store, INT sc, INT position) {
  // Positions count from 1. A null store or a position out of range gives null, which the readers
  // below turn into zero, an empty text or no date, so callers need no check of their own.
  if (!store || position < 1 || position > SERFPEEK_NumSubClasses(store, sc)) return nullptr;
  return SERFIO_OrdinaltoSCInstance(store, sc, position);
}
INT IntOf(HSCINSTANCE i, INT kw) { return i ? SERFIO_GetInteger(i, kw) : 0; }
INT BoolOf(HSCINSTANCE i, INT kw) { return i && SERFIO_GetBoolType(i, kw) ? 1 : 0; }
LONG DateOf(HSCINSTANCE i, INT kw) { return i ? SERFIO_GetJulian(i, kw) : DIDU_NODATE; }
double RealOf(HSCINSTANCE i, INT kw) {
  double v = 0.0;
  if (i) SERFIO_GetRealNum(i, kw, &v);
  return v;
}
HVector VectorOf(HSCINSTANCE i, INT kw) { return i ? SERFIO_GetVector(i, kw) : nullptr; }

// Text that doesn't fit is cut to size - 1 characters and is still terminated, so size must be at
// least 1. The string from the store is handed back only after it has been copied.
void TextOf(HSCINSTANCE i, INT kw, char* out, size_t size) {
  out[0] = '\0';
  if (!i) return;
  LPSTR text = SERFIO_GetString(i, kw);
  if (!text) return;
  const size_t n = std::strlen(text);
  const size_t kept = n < size ? n : size - 1;
  std::memcpy(out, text, kept);
  out[kept] = '\0';
  SERFIO_FreeString(i, text);
}

// The value and code in force over period p of a vector, in the given payment mode from its own base date.
void ValueCode(HVector v, INT mode, INT p, double* value, INT* code) {
  *value = 0.0;
  *code = 0;
  if (v) VecGetValCodeP(v, VecGetBaseDate(v), mode, p, value, code);
}
double ValueAt(HVector v, INT p) {
  double value;
  INT code;
  ValueCode(v, 1, p, &value, &code);
  return value;
}
// A vector with one element or none counts as not given; callers use this to tell real entries
// from a placeholder.
bool Several(HVector v) { return v && VecLLGetPhyCountUsed(v) > 1; }
double Element(HVector v, INT i) { return v ? VecLLGetValI(v, i) : 0.0; }

void SplitDate(LONG date, INT* year, INT* month, INT* day) {
  *year = GetYearFromJulian(date);
  *month = GetMonthNumFromJulian(date);
  *day = GetDayFromJulian(date);
}

void AddError(HDIDU store, INT code, double a = kNoValue, double b = kNoValue) {
  DIDU_AddToErrorList(store, code, DIDU_NODATE, a, b);
}

bool LumpSumKind(int kind) { return kind == 5 || kind == 6 || kind == 9; }

// The first person from position `after` + 1 on who belongs to contract k; 0 when there is none.
INT PersonOf(HDIDU store, INT k, INT after = 0) {
  // People are matched by the contract number they carry, not by their position. ReadLives passes
  // the first match as `after` to find the second life of a joint contract.
  const INT persons = SERFPEEK_NumSubClasses(store, kw::kPersonSC);
  for (INT s = after + 1; s <= persons; ++s)
    if (IntOf(InstanceAt(store, kw::kPersonSC, s), kw::kPersonContract) == k) return s;
  return 0;
}

INT LastPersonOf(HDIDU store, INT k) {
  for (INT s = SERFPEEK_NumSubClasses(store, kw::kPersonSC); s >= 1; --s)
    if (IntOf(InstanceAt(store, kw::kPersonSC, s), kw::kPersonContract) == k) return s;
  return 0;
}

// ---- Result groups of a structured settlement

struct GroupPerson {
  // The keys by which ReadInput decides that two structured contracts belong to the same result
  // group.
  INT sexCode;
  LONG birthDate;
  INT secondCode;
  char name[kTextBytes];
};

void PersonKeys(HDIDU store, INT position, GroupPerson* out) {
  HSCINSTANCE p = InstanceAt(store, kw::kPersonSC, position);
  out->sexCode = IntOf(p, kw::kSexCode);
  out->birthDate = DateOf(p, kw::kBirthDate);
  out->secondCode = IntOf(p, kw::kSecondPersonCode);
  TextOf(p, kw::kPersonName, out->name, sizeof out->name);
}

// Class and score of a structured contract by its kind and term.
void ClassAndScore(int kind, int termYears, int* cls, int* score) {
  *cls = 9;
  *score = 0;
  // The tests without a term must come before the general ones for kinds 1 and 8. Kind 1 with no
  // term is class 1, score 100; with 10 term years it falls through to class 4, score 60. An
  // unlisted kind stays in class 9 with score 0.
  if (kind == 1 && termYears == 0) *cls = 1, *score = 100;
  else if (kind == 8 && termYears == 0) *cls = 2, *score = 90;
  else if (kind == 3) *cls = 3, *score = 70;
  else if (kind == 1) *cls = 4, *score = 60;
  else if (kind == 8) *cls = 5, *score = 50;
  else if (kind == 5) *cls = 6, *score = 40;
  else if (kind == 9) *cls = 7, *score = 35;
  else if (kind == 6) *cls = 8, *score = 30;
}

// Higher modes mean more payments a year and win ties between contracts of equal score.
int ModeScore(int mode) {
  switch (mode) {
    case 4: return 40;
    case 3: return 30;
    case 2: return 20;
    case 1: return 10;
    default: return 1;
  }
}

// A refund outranks no guarantee but ranks below a guarantee of one month, since its fixed values
// are under 1. The refund flags are tested first, so they hide any guarantee period; otherwise 10
// years measure 120.
double GuaranteeMeasure(const CaseContracts& c, int i) {
  if (c.installmentRefund[i]) return 0.5;
  if (c.lifeCashRefund[i]) return 0.3;
  if (c.guaranteeDG[i]) return 0.2;
  return c.guaranteeYears[i] * 12.0 + c.guaranteeMonthsOf[i];
}

void StructuredOrder(CANCalcContext& cx) {
  CaseContracts& c = cx.contracts;
  const int n = c.contractCount;
  int place = 0;
  for (int first = 1; first <= n;) {
    int last = first;
    while (last < n && c.group[last + 1] == c.group[first]) ++last;
    // The group's leading contract.
    int leader = 0;
    // Starting below every real score and mode makes the first contract of the run always enter
    // the comparison.
    int bestScore = -1, bestMode = -1;
    double bestMeasure = 0.0;
    for (int i = first; i <= last; ++i) {
      int cls, score;
      ClassAndScore(static_cast<int>(c.kind[i]), c.termYears[i], &cls, &score);
      const int mode = ModeScore(c.paymentMode[i]);
      const double measure = GuaranteeMeasure(c, i);
      // Candidates are compared by score, then payment mode, then guarantee measure. A better
      // value at one level clears the levels below it, so an earlier contract's measure can't
      // count against the new best.
      if (score > bestScore) {
        bestScore = score;
        bestMode = -1;
        bestMeasure = 0.0;
        leader = 0;
      }
      if (score != bestScore) continue;
      if (mode > bestMode) {
        bestMode = mode;
        bestMeasure = 0.0;
        leader = 0;
      }
      if (mode != bestMode) continue;
      // The first contract without a guarantee takes the lead, and later only a strictly greater
      // measure replaces it. Measures of 0, 120 and 120 make the second contract the leader, and
      // the third doesn't displace it.
      if (leader == 0 && measure < 0.01 && bestMeasure < 0.01) {
        leader = i;
      } else if (measure > bestMeasure) {
        leader = i;
        bestMeasure = measure;
      }
    }
    if (leader == 0) leader = first;
    // The leader first, then the others by ascending class, each class in contract order.
    c.order[++place] = leader;
    // ClassAndScore gives each contract exactly one class from 1 to 9, so every contract of the
    // run gets one place and the leader isn't listed twice.
    for (int cls = 1; cls <= 9; ++cls) {
      for (int i = first; i <= last; ++i) {
        int ci, score;
        ClassAndScore(static_cast<int>(c.kind[i]), c.termYears[i], &ci, &score);
        if (i != leader && ci == cls) c.order[++place] = i;
      }
    }
    // The range check keeps the group number within the groupLeader array before it is used as an
    // index.
    const int g = static_cast<int>(c.group[first]);
    if (g >= 1 && g <= kMaxGroups) c.groupLeader[g] = leader;
    first = last + 1;
  }
  // The contract that takes the premium is calculated last, whatever its group. Order 3, 1, 2 with
  // first premium contract 1 becomes 3, 2, 1.
  if (c.firstPremiumContract) {
    int at = 0;
    for (int p = 1; p <= place; ++p)
      if (static_cast<int>(c.order[p]) == c.firstPremiumContract) at = p;
    if (at) {
      for (int p = at; p < place; ++p) c.order[p] = c.order[p + 1];
      c.order[place] = c.firstPremiumContract;
    }
  }
  for (int g = 1; g <= kMaxGroups; ++g)
    c.groupLeaderIsFirstPremium[g] = c.groupLeader[g] != 0 && c.groupLeader[g] == c.firstPremiumContract;
  if (!c.firstPremiumContract) c.noPremiumContract = 1;
}

void PlainOrder(CANCalcContext& cx) {
  CaseContracts& c = cx.contracts;
  const int n = c.contractCount;
  int place = 0;
  // Appends the contracts of the wanted kinds in contract order, so the sequence of calls below
  // sets the priority. A kind that none of the calls names gets no place.
  auto take = [&](auto wanted) {
    for (int i = 1; i <= n; ++i)
      if (wanted(static_cast<int>(c.kind[i]))) c.order[++place] = i;
  };
  take([](int k) { return k == 1; });
  take([](int k) { return k == 8; });
  take([](int k) { return k == 3; });
  take([](int k) { return LumpSumKind(k); });
  // Closes the gap and puts the contract last; one that isn't in the order is left alone.
  auto moveToEnd = [&](int contract) {
    int at = 0;
    for (int p = 1; p <= place; ++p)
      if (static_cast<int>(c.order[p]) == contract) at = p;
    if (!at) return;
    for (int p = at; p < place; ++p) c.order[p] = c.order[p + 1];
    c.order[place] = contract;
  };
  // With registered funds the order changes only for a premium shared by several contracts. Kinds
  // 3, 5, 1 first give the order 3, 1, 2; with premium list 1, 3 and first premium contract 1,
  // moving 1 and then 3 to the end leaves 2, 1, 3.
  if (c.firstPremiumContract && (!cx.header.registeredFunds || c.multiContractPremium)) {
    bool listed = false;
    for (int j = 0; j < c.premiumListCount; ++j) listed = listed || c.premiumList[j] == c.firstPremiumContract;
    if (c.premiumListCount > 1 && listed) {
      for (int j = 0; j < c.premiumListCount; ++j) moveToEnd(c.premiumList[j]);
    } else {
      moveToEnd(c.firstPremiumContract);
    }
  }
  if (!c.firstPremiumContract) c.noPremiumContract = 1;
}

}  // namespace

// Rounds halves upwards. The tiny addend lifts amounts that binary storage holds just below the
// half: 2.675 becomes 2.68. A negative half also goes up, so -2.5 at precision 0 gives -2. Any
// precision but 0 and 2 throws a string literal, so a handler must catch const char*.
double RoundAmount(double x, int precision) {
  if (precision == 2) return std::floor((x + 0.005 + 0.00000001) * 100) / 100;
  if (precision == 0) return std::floor(x + 0.5 + 0.00000001);
  throw "Unsupported rounding precision";
}

// Accepts a bare file name only: not empty, not too long, not a dot entry, and without separators,
// colons or control characters. The name is appended directly to the data folder, so that folder
// must already end in a separator. `out` is empty whenever the result is false.
bool DataFilePath(const CANCalcContext& cx, const char* name, size_t maxChars, char* out, size_t size) {
  out[0] = '\0';
  const size_t n = std::strlen(name);
  bool plain = n > 0 && n <= maxChars && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
  // The cast keeps bytes above 127 from turning negative where char is signed, which would reject
  // accented letters as control characters.
  for (const char* p = name; plain && *p; ++p)
    plain = *p != '\\' && *p != '/' && *p != ':' && static_cast<unsigned char>(*p) >= 32;
  if (!plain) {
    CLog::PrintHeader(__FILE__, __LINE__);
    CLog::Printf("anncalc: \"%.300s\" is not a plain file name of the data folder; not used\n", name);
    return false;
  }
  // snprintf returns the length it needed, so a result of size or more means the path was cut; it
  // is cleared rather than used shortened.
  const int w = std::snprintf(out, size, "%s%s", cx.dataFolder, name);
  if (w < 0 || static_cast<size_t>(w) >= size) {
    out[0] = '\0';
    return false;
  }
  return true;
}

// ---- Case set-up

void ReadCaseHeader(CANCalcContext& cx, HDIDU store) {
  // Has to run before ReadInput and ReadLives, which use the registered funds flag and the
  // calculation date read here.
  HSCINSTANCE h = InstanceAt(store, kw::kCaseSC, 1);
  CaseHeader& c = cx.header;
  c.calculationDate = DateOf(h, kw::kCalculationDate);
  TextOf(h, kw::kInputOverride, c.inputOverride, sizeof c.inputOverride);
  c.taxProvince = IntOf(h, kw::kTaxProvince);
  c.prescribed = BoolOf(h, kw::kPrescribed);
  c.registeredFunds = BoolOf(h, kw::kRegisteredFunds);
}

void ReadSolveInstance(CANCalcContext& cx, HDIDU store) {
  HSCINSTANCE s = InstanceAt(store, kw::kSolveSC, 1);
  // Without a solve instance the table is 9; an instance that lacks the vector gives 0 instead.
  cx.rates.contractTable = s ? ValueAt(VectorOf(s, kw::kContractTable), 0) : 9.0;
  cx.rates.contractTableCopy = cx.rates.contractTable;
}

void ReadCaseRates(CANCalcContext& cx, HDIDU store) {
  HSCINSTANCE r = InstanceAt(store, kw::kRatesSC, 1);
  // Without a rates instance the rates already in the context stay as they are.
  if (!r) return;
  CaseRates& c = cx.rates;
  // The loops add j to a keyword, so the keywords of each such series must keep consecutive
  // numbers.
  for (int j = 0; j < 5; ++j) c.policyFees[j] = RealOf(r, kw::kPolicyFee + j);
  c.specialCharge = RealOf(r, kw::kSpecialCharge);
  c.preVestingCharge = RealOf(r, kw::kPreVestingCharge);
  c.vestingCharge = RealOf(r, kw::kVestingCharge);
  c.lumpSumCharge = RealOf(r, kw::kLumpSumCharge);
  for (int j = 0; j < 5; ++j) c.commissionRates[j] = RealOf(r, kw::kCommissionRate1 + j);
  for (int j = 0; j < 4; ++j) c.commissionYears[j] = RealOf(r, kw::kCommissionYears1 + j);
  c.overrideRates[0] = RealOf(r, kw::kOverrideRate1);
  c.overrideRates[1] = RealOf(r, kw::kOverrideRate2);
  c.overrideRates[2] = RealOf(r, kw::kOverrideRate3);
  c.overrideYears[0] = RealOf(r, kw::kOverrideYears1);
  c.overrideYears[1] = RealOf(r, kw::kOverrideYears2);
  for (int j = 0; j < 4; ++j) c.interestRates[j] = RealOf(r, kw::kInterestRate1 + j);
  for (int j = 0; j < 3; ++j) c.interestYears[j] = IntOf(r, kw::kInterestYears1 + j);
  c.deathBenefitRate = RealOf(r, kw::kDeathBenefitRate);
  c.mortalityTable = IntOf(r, kw::kMortalityTable);
  HVector shortTerm = VectorOf(r, kw::kShortTermRates);
  // The yearly tables are filled from index 1 in both the vector and the array; slot 0 is not
  // read.
  for (int y = 1; y <= kShortTermYears; ++y) c.shortTermRates[y] = Element(shortTerm, y);
  HVector partial = VectorOf(r, kw::kPartialCpi);
  HVector full = VectorOf(r, kw::kFullCpi);
  for (int y = 1; y <= kCpiYears; ++y) {
    c.partialCpi[y] = Element(partial, y);
    c.fullCpi[y] = Element(full, y);
  }
  c.lifeCashRefundRate = RealOf(r, kw::kLifeCashRefundRate);
  c.rate370 = RealOf(r, kw::kRate370);
  c.headOfficeCommission = RealOf(r, kw::kHeadOfficeCommission);
  c.rate388 = RealOf(r, kw::kRate388);
  c.headOfficeOverride = RealOf(r, kw::kHeadOfficeOverride);
  c.expenseMargin = RealOf(r, kw::kExpenseMargin);
  c.ltcTableRate = RealOf(r, kw::kLtcTableRate);
  c.ltcFirstYears = IntOf(r, kw::kLtcFirstYears);
  c.commutedValue = IntOf(r, kw::kCommutedValue) != 0;
}

// ---- Every trial

void ReadCaseOptions(CANCalcContext& cx, HDIDU store) {
  CaseOptions& o = cx.options;
  cx.taxYearCount = 0;
  HSCINSTANCE h = InstanceAt(store, kw::kOptionsSC, 1);
  // Without an options instance only the dump settings and the tax year count are cleared; the
  // other options keep their previous values.
  if (!h) {
    o.dumpInput = o.dumpResults = 0;
    o.dumpPath[0] = '\0';
    return;
  }
  o.dumpInput = BoolOf(h, kw::kDumpInput);
  o.dumpResults = BoolOf(h, kw::kDumpResults);
  TextOf(h, kw::kDumpPath, o.dumpPath, sizeof o.dumpPath);
  o.bridge = BoolOf(h, kw::kBridge);
  if (o.bridge) {
    o.bridgeStart = DateOf(h, kw::kBridgeStart);
    SplitDate(o.bridgeStart, &o.bridgeYear, &o.bridgeMonth, &o.bridgeDay);
    o.bridgeAmount = RealOf(h, kw::kBridgeAmount);
  } else {
    // ComputeExpectedTerm looks at the amount, not at the bridge flag, so zeroing it is what stops
    // an old bridge start date from being used.
    o.bridgeAmount = 0.0;
  }
  for (int j = 0; j < 3; ++j) {
    o.integrationAges[j] = IntOf(h, kw::kIntegrationAge1 + j);
    o.integrationAmounts[j] = RealOf(h, kw::kIntegrationAmount1 + j);
  }
  o.structured = BoolOf(h, kw::kStructured);
  o.productType10 = BoolOf(h, kw::kProductType10);
  o.sourceOfFunds = IntOf(h, kw::kSourceOfFunds);
  o.reportableGain = RealOf(h, kw::kReportableGain);
  o.casePremium = RealOf(h, kw::kCasePremium);
  o.noCasePremium = o.casePremium < 1.0;
  o.flag120 = BoolOf(h, kw::kFlag120);
  o.headOffice = BoolOf(h, kw::kHeadOffice);
  o.registeredPlanKind = IntOf(h, kw::kRegisteredPlanKind);
  o.net = BoolOf(h, kw::kNet);
  o.taxRate = RealOf(h, kw::kTaxRate);
  o.writeTaxFile = BoolOf(h, kw::kWriteTaxFile);
  o.allTaxationYears = BoolOf(h, kw::kAllTaxationYears);
  // The extra 4 characters in the limit make room for the extension added to the name. A name that
  // DataFilePath refuses skips the dump, and the reading has already finished by then.
  if (o.dumpInput && o.dumpPath[0]) {
    char name[kTextBytes + 8];
    std::snprintf(name, sizeof name, "%s.SRF", o.dumpPath);
    char path[2 * kTextBytes];
    if (DataFilePath(cx, name, kDumpPathChars + 4, path, sizeof path)) DIDU_CreateDIDUFile(store, path, 3);
  }
}

void ReadJointInputs(CANCalcContext& cx, HDIDU store) {
  HSCINSTANCE h = InstanceAt(store, kw::kOptionsSC, 1);
  CaseOptions& o = cx.options;
  // An input of 0 counts as given; only -1 makes ComputeExpectedTerm work out the term itself.
  for (int j = 0; j < 4; ++j) o.jointInputs[j] = RealOf(h, kw::kJointInput1 + j);
  o.jointDivisor = RealOf(h, kw::kJointDivisor);
  o.jointPremium = RealOf(h, kw::kJointPremium);
  HVector first = VectorOf(h, kw::kFirstRunValues);
  HVector rates = VectorOf(h, kw::kCommissionRates);
  HVector amounts = VectorOf(h, kw::kAnnuityAmounts);
  for (int j = 0; j < 4; ++j) {
    o.firstRunValues[j] = Element(first, j);
    o.commissionRates[j] = Element(rates, j);
    o.annuityAmounts[j] = Element(amounts, j);
  }
}

// Relies on ReadCaseHeader and ReadCaseOptions having run, since the registered funds and
// structured flags steer it. Too many contracts give false before anything in the context is
// changed.
bool ReadInput(CANCalcContext& cx, HDIDU store) {
  CaseContracts& c = cx.contracts;
  const INT count = SERFPEEK_NumSubClasses(store, kw::kContractSC);
  if (count > kMaxContracts) {
    AddError(store, kErrorTooManyContracts, count, kMaxContracts);
    return false;
  }
  // The multi-contract flag is not read from the store here, so it must be carried over the reset;
  // PlainOrder needs it afterwards.
  const INT multi = c.multiContractPremium;
  c = CaseContracts{};
  c.multiContractPremium = multi;
  c.contractCount = count;
  c.amountMarkerKind = 1;
  const bool structured = cx.options.structured != 0;
  GroupPerson groups[kMaxGroups + 1] = {};
  for (INT i = 1; i <= count; ++i) {
    // A contract and its extras are paired by position alone, and missing extras read as zeros.
    HSCINSTANCE k = InstanceAt(store, kw::kContractSC, i);
    HSCINSTANCE x = InstanceAt(store, kw::kExtrasSC, i);
    const INT kind = IntOf(k, kw::kContractKind);
    c.kind[i] = kind;
    c.guaranteeYears[i] = IntOf(k, kw::kGuaranteeYears);
    c.guaranteeMonthsOf[i] = IntOf(k, kw::kGuaranteeMonths);
    c.paymentMode[i] = IntOf(k, kw::kPaymentMode);
    c.termYears[i] = IntOf(x, kw::kTermYears);
    c.installmentRefund[i] = BoolOf(x, kw::kInstallmentRefund);
    c.lifeCashRefund[i] = BoolOf(x, kw::kLifeCashRefund);
    c.guaranteeDG[i] = BoolOf(x, kw::kGuaranteeDG);

    double amount;
    INT code;
    ValueCode(VectorOf(k, kw::kPayments), 1, 0, &amount, &code);
    // The first contract that qualifies stays the first premium contract, while the marker kind is
    // overwritten by each later contract with code 2 or 3. Code 2 names a premium contract only
    // when the funds are not registered.
    if (code == 3) {
      c.amountMarkerKind = 3;
      if (!c.firstPremiumContract) c.firstPremiumContract = i;
    } else if (code == 2) {
      c.amountMarkerKind = (kind == 5 || kind == 6 || kind == 9) ? 3 : 2;
      if (!cx.header.registeredFunds && !c.firstPremiumContract) c.firstPremiumContract = i;
    }
    // Kind 9 stays in this list although LumpSumKind includes it, so the test can't be replaced by
    // that function.
    if (!structured && kind != 5 && kind != 6) c.premiumList[c.premiumListCount++] = static_cast<int16_t>(i);

    // The contract's result group.
    if (!structured) {
      c.group[i] = 1;
      continue;
    }
    const INT personAt = PersonOf(store, i);
    GroupPerson person;
    // A contract without a person of its own borrows the keys of the last person in the store;
    // with no persons at all the keys are zero and the name is empty.
    PersonKeys(store, personAt ? personAt : SERFPEEK_NumSubClasses(store, kw::kPersonSC), &person);
    INT g = 0;
    if (i > 1) {
      for (INT j = 1; j <= c.groupCount && !g; ++j) {
        const GroupPerson& gp = groups[j];
        // The codes and the birth date must be equal, but the name need only occur inside the
        // group's name, so an empty name matches any group that has equal keys.
        if (gp.sexCode == person.sexCode && gp.birthDate == person.birthDate && gp.secondCode == person.secondCode &&
            std::strstr(gp.name, person.name))
          g = j;
      }
    }
    // The codes and birth date come from the contract's first person, the name from its last. On a
    // joint contract these are two different people.
    if (!g && c.groupCount < kMaxGroups) {
      g = ++c.groupCount;
      groups[g].sexCode = person.sexCode;
      groups[g].birthDate = person.birthDate;
      groups[g].secondCode = person.secondCode;
      const INT last = LastPersonOf(store, i);
      GroupPerson named;
      PersonKeys(store, last ? last : 1, &named);
      std::memcpy(groups[g].name, named.name, sizeof named.name);
    }
    // Once every group is taken, a contract that matches none joins the last group.
    if (!g) g = kMaxGroups;
    c.group[i] = g;
  }
  if (!structured) c.groupCount = count > 0 ? 1 : 0;

  // One contract of another kind clears the flag; a case without contracts keeps it set.
  c.lumpSumsOnly = 1;
  for (INT i = 1; i <= count; ++i)
    if (!LumpSumKind(static_cast<int>(c.kind[i]))) c.lumpSumsOnly = 0;

  if (structured) {
    StructuredOrder(cx);
    c.groupCount = count > 0 ? static_cast<INT>(c.group[count]) : 0;
  } else {
    PlainOrder(cx);
  }
  return true;
}

// ---- Per contract

void LoadContract(CANCalcContext& cx, HDIDU store, int k) {
  CurrentContract& c = cx.contract;
  // Cleared on every load because the branch for other kinds doesn't set them, and a previous lump
  // sum would otherwise carry over.
  c.lumpSumAmount = 0.0;
  c.lifeContingentLumpSum = 0;
  c.lumpSumPayoutDate = 0;
  if (SERFPEEK_NumSubClasses(store, kw::kContractSC) > 0) {
    HSCINSTANCE h = InstanceAt(store, kw::kContractSC, k);
    c.kind = IntOf(h, kw::kContractKind);
    HVector payments = VectorOf(h, kw::kPayments);
    double value;
    INT code;
    ValueCode(payments, 1, 0, &value, &code);
    // The date to which the payments vector is anchored serves as the premium date.
    c.premiumDate = payments ? VecGetBaseDate(payments) : DIDU_NODATE;
    SplitDate(c.premiumDate, &c.premiumYear, &c.premiumMonth, &c.premiumDay);
    c.commencement = DateOf(h, kw::kCommencement);
    SplitDate(c.commencement, &c.commencementYear, &c.commencementMonth, &c.commencementDay);
    if (LumpSumKind(c.kind)) {
      c.lifeContingentLumpSum = c.kind == 6;
      c.lumpSumPayoutDate = c.commencement;
      c.lumpSumAmount = c.premium = value;
      c.premiumGiven = code == 2;
      c.guaranteeYears = c.guaranteeMonths = 0;
    } else {
      c.unisexPremium = 0.0;
      // The code decides what the single stored amount means. Code 2 is a premium; code 3 is a
      // premium only when the funds are not registered; anything else is an income, and the old
      // premium is left untouched.
      if (code == 2 || (code == 3 && !cx.header.registeredFunds)) {
        c.premiumGiven = 1;
        c.premium = value;
      } else {
        c.premiumGiven = 0;
        c.income = value;
      }
      // A second element in the payments vector holds the unisex premium, read with mode 8 at
      // period 1.
      if (Several(payments)) {
        double unisex;
        INT unisexCode;
        ValueCode(payments, 8, 1, &unisex, &unisexCode);
        c.unisexPremium = unisex;
      }
      c.paymentMode = IntOf(h, kw::kPaymentMode);
      // A mode out of range is reported and replaced by 4, monthly. This protects the table lookup
      // below and the division by paymentsPerYear, which would be zero for mode 0.
      if (c.paymentMode < 1 || c.paymentMode > 4) {
        AddError(store, kErrorPaymentMode, c.paymentMode, 4.0);
        c.paymentMode = 4;
      }
      static const INT kPerYear[] = {0, 1, 2, 4, 12};
      c.paymentsPerYear = kPerYear[c.paymentMode];
      std::memset(c.paymentMonths, 0, sizeof c.paymentMonths);
      const INT step = 12 / c.paymentsPerYear;
      const INT start = c.commencementMonth >= 1 && c.commencementMonth <= 12 ? c.commencementMonth : 1;
      // Marks months 1 to 12, wrapping past December. Mode 3 starting in May has 4 payments in
      // steps of 3, so it marks months 5, 8, 11 and 2.
      for (INT j = 0; j < c.paymentsPerYear; ++j) c.paymentMonths[(start - 1 + j * step) % 12 + 1] = 1;
      c.guaranteeYears = IntOf(h, kw::kGuaranteeYears);
      c.guaranteeMonths = IntOf(h, kw::kGuaranteeMonths);
    }
  }
  const double months = c.guaranteeYears * 12.0 + c.guaranteeMonths;
  // A structured case files the guarantee under the loaded position. Otherwise only position 1 is
  // filed, under the current contract number. Both indexes are checked against the row count.
  if (cx.options.structured) {
    if (k >= 0 && k < kContractRows) c.guaranteeMonthsBy[k] = months;
  } else if (k == 1 && cx.currentContractNumber >= 0 && cx.currentContractNumber < kContractRows) {
    c.guaranteeMonthsBy[cx.currentContractNumber] = months;
  }
}

namespace {

// Stands in for a missing person so that the calculation can go on after the error: age 45, with a
// birth date 45 years before the calculation date to match.
void DefaultLife(const CANCalcContext& cx, Life& life) {
  life = Life{};
  life.age = 45;
  life.sexCode = 1;
  life.secondPersonCode = 1;
  life.birthDate = AdjustJulianByModPeriods(cx.header.calculationDate, -45, 1);
  SplitDate(life.birthDate, &life.birthYear, &life.birthMonth, &life.birthDay);
}

void ReadPerson(CANCalcContext& cx, HSCINSTANCE p, Life& life) {
  life = Life{};
  life.sexCode = IntOf(p, kw::kSexCode);
  life.secondPersonCode = IntOf(p, kw::kSecondPersonCode);
  TextOf(p, kw::kPersonName, life.name, sizeof life.name);
  life.birthDate = DateOf(p, kw::kBirthDate);
  SplitDate(life.birthDate, &life.birthYear, &life.birthMonth, &life.birthDay);
  life.age = CalcAgeLastBirthday(life.birthDate, cx.header.calculationDate);
  // Only people read from the store move these bounds; a default life doesn't. ReadLives resets
  // them first to 100 and 0.
  if (life.age < cx.youngestAge) cx.youngestAge = life.age;
  if (life.age > cx.oldestAge) cx.oldestAge = life.age;
  HVector rated = VectorOf(p, kw::kRatedBirthDate);
  if (Several(rated)) {
    double month, year;
    INT day, yearCode;
    // Element 0 carries the rated month as its value and the day as its code; element 1 carries
    // the year.
    ValueCode(rated, 1, 0, &month, &day);
    ValueCode(rated, 1, 1, &year, &yearCode);
    life.ratingKind = 1;
    life.ratedMonth = static_cast<INT>(month);
    life.ratedDay = day;
    life.ratedYear = static_cast<INT>(year);
  }
  // Read after the rated birth date, so it wins when both are given. The rated year is counted
  // back from the calculation date: 70 years from 2024 give 1954, with a fraction of a year
  // dropped. The code supplies the month. BirthYear uses ratedYear for either kind.
  HVector byYears = VectorOf(p, kw::kRatingYears);
  if (Several(byYears)) {
    double years;
    INT code;
    ValueCode(byYears, 1, 0, &years, &code);
    life.ratingKind = 2;
    life.ratingYears = years;
    life.ratingCode = code;
    life.ratedYear =
        GetYearFromJulian(AdjustJulianByModPeriods(cx.header.calculationDate, -static_cast<LONG>(years), 1));
    life.ratedMonth = code;
    life.ratedDay = 1;
  }
  HVector rateUp = VectorOf(p, kw::kAgeRateUp);
  if (Several(rateUp)) life.rateUp = static_cast<INT>(ValueAt(rateUp, 0));
}

}  // namespace

// Needs LoadContract first, because the contract kind decides whether a second life is read and
// which error is reported.
void ReadLives(CANCalcContext& cx, HDIDU store, int k) {
  cx.youngestAge = 100;
  cx.oldestAge = 0;
  // The second life is filled only for kind 8, so its old rating must be cleared here.
  cx.lives[0].ratingKind = cx.lives[1].ratingKind = 0;
  const int kind = cx.contract.kind;
  INT first = 0;
  if (SERFPEEK_NumSubClasses(store, kw::kPersonSC) < 1) {
    AddError(store, kErrorNoPerson);
    // Changes the store itself: an empty person is added so that there is an instance to read, and
    // its zero values become the first life.
    SERFIO_NewSCInstance(store, kw::kPersonSC);
    first = 1;
    ReadPerson(cx, InstanceAt(store, kw::kPersonSC, 1), cx.lives[0]);
  } else {
    first = PersonOf(store, k);
    if (first) {
      ReadPerson(cx, InstanceAt(store, kw::kPersonSC, first), cx.lives[0]);
    } else {
      const INT code = kind == 8 ? kErrorNoFirstJointLife
                       : kind == 3 ? kErrorNoTermCertainLife
                       : LumpSumKind(kind) ? kErrorNoLumpSumLife
                                           : kErrorNoFirstLife;
      AddError(store, code);
      DefaultLife(cx, cx.lives[0]);
    }
  }
  if (kind == 8) {
    // The search starts behind the first life, so one person can't serve as both. If the first
    // life was a default, the second becomes one too without a search.
    const INT second = first ? PersonOf(store, k, first) : 0;
    if (second) {
      ReadPerson(cx, InstanceAt(store, kw::kPersonSC, second), cx.lives[1]);
    } else {
      AddError(store, kErrorNoSecondLife);
      DefaultLife(cx, cx.lives[1]);
    }
  }
}

// Builds on LoadContract: it uses the kind and the premiumGiven flag set there and then overwrites
// the premium and income. Without any extras instance the contract keeps the amounts LoadContract
// gave it.
void ReadContractExtras(CANCalcContext& cx, HDIDU store, int k) {
  if (SERFPEEK_NumSubClasses(store, kw::kExtrasSC) < 1) return;
  HSCINSTANCE h = InstanceAt(store, kw::kExtrasSC, k);
  ContractExtras& x = cx.extras;
  CurrentContract& c = cx.contract;
  for (int j = 0; j < kPremiumSlots; ++j) {
    x.premiumDates[j] = DateOf(h, kw::kPremiumDate1 + j);
    x.premiumTables[j] = IntOf(h, kw::kPremiumTable1 + j);
    x.premiumAmounts[j] = RealOf(h, kw::kPremiumAmount1 + j);
    x.unisexPortions[j] = RealOf(h, kw::kUnisexPortion1 + j);
  }
  x.baseTableRate = 1.0;

  // Every premium grows at its table rate to the latest premium date.
  LONG latest = x.premiumDates[0];
  // Slot 0's date counts even when its amount is zero; the other slots count only with a positive
  // amount.
  for (int j = 1; j < kPremiumSlots; ++j)
    if (x.premiumAmounts[j] > 0.0 && x.premiumDates[j] > latest) latest = x.premiumDates[j];
  double premium = 0.0, unisex = 0.0;
  for (int j = 0; j < kPremiumSlots; ++j) {
    if (!(x.premiumAmounts[j] > 0.0)) continue;
    double factor = 1.0;
    if (x.premiumDates[j] < latest) {
      // Table 1 means 1 % a year and each further table adds a fortieth of a percent, so table 41
      // means 2 %.
      const double r = ((x.premiumTables[j] - 1.0) / 40.0 + x.baseTableRate) / 100.0;
      // Leap days are taken out so that a full year is exactly 365 days: 731 days with one leap
      // day give an exponent of 2.
      const double days =
          static_cast<double>(latest - x.premiumDates[j]) - NumLeapDaysBetweenJulians(x.premiumDates[j], latest);
      factor = std::pow(1.0 + r, days / 365.0);
    }
    premium += (x.premiumAmounts[j] - x.unisexPortions[j]) * factor;
    unisex += x.unisexPortions[j] * factor;
  }
  // Each part is rounded to cents before the two are added, so the total always equals the sum of
  // the stored parts. Without a given premium, slot 0 holds the income.
  c.premium = RoundAmount(premium, 2);
  c.unisexPremium = RoundAmount(unisex, 2);
  if (c.premiumGiven) c.premium += c.unisexPremium;
  else c.income = x.premiumAmounts[0];

  const CaseContracts& cc = cx.contracts;
  const bool firstPremium = k == cc.firstPremiumContract;
  if (cx.options.structured) {
    // An amount under 0.1 means the first premium hasn't been kept yet. It is taken here because
    // the lines below replace c.premium.
    if (firstPremium && c.firstPremium < 0.1) c.firstPremium = c.premium;
    if (firstPremium) {
      if (cc.amountMarkerKind == 1) c.lumpSumAmount = c.premium = x.premiumAmounts[0];
      else c.premium = c.lumpSumAmount = c.income = cx.options.casePremium;
    } else if (LumpSumKind(c.kind)) {
      c.lumpSumAmount = c.premium = x.premiumAmounts[0];
    }
  } else {
    if (firstPremium && c.firstPremium < 0.1) {
      // On the first pass the premium already carried is deducted, and the rest is kept as the
      // first premium. Later passes take the amount of slot 0 as it stands.
      if (c.premiumGiven) c.firstPremium = c.premium = c.premium - cx.carriedPremium;
      else c.lumpSumAmount = c.premium = x.premiumAmounts[0];
    } else if (firstPremium || LumpSumKind(c.kind)) {
      c.lumpSumAmount = c.premium = x.premiumAmounts[0];
    }
  }

  x.indexationKind = IntOf(h, kw::kIndexationKind);
  x.indexationStart = IntOf(h, kw::kIndexationStart);
  x.reductionForm = IntOf(h, kw::kReductionForm);
  x.reductionKind = IntOf(h, kw::kReductionKind);
  x.firstIncrease = DateOf(h, kw::kFirstIncrease);
  SplitDate(x.firstIncrease, &x.firstIncreaseYear, &x.firstIncreaseMonth, &x.firstIncreaseDay);
  x.increaseRate = RealOf(h, kw::kIncreaseRate) / 100.0;
  // Stored as a fraction, 40 becoming 0.4; ComputeExpectedTerm relies on this when it weights by R
  // and 1 - R.
  x.reductionOnDeath = RealOf(h, kw::kReductionOnDeath) / 100.0;
  x.annuityCharge = RealOf(h, kw::kAnnuityCharge);
  // A nonzero term in years or months is what makes ComputeExpectedTerm treat the contract as
  // having a certain period.
  x.termYears = IntOf(h, kw::kTermYears);
  x.termMonths = IntOf(h, kw::kTermMonths);
  x.compoundIndexation = IntOf(h, kw::kCompoundIndexation) != 0;
  x.installmentRefund = BoolOf(h, kw::kInstallmentRefund);
  x.lifeCashRefund = BoolOf(h, kw::kLifeCashRefund);
  x.guaranteeBounds[0] = IntOf(h, kw::kGuaranteeBound1);
  x.guaranteeBounds[1] = IntOf(h, kw::kGuaranteeBound2);
  x.incomeUnisexPortion = RealOf(h, kw::kIncomeUnisexPortion);
  x.variable = BoolOf(h, kw::kVariable);
  x.variablePortion = RealOf(h, kw::kVariablePortion);
  x.assumedInterest = RealOf(h, kw::kAssumedInterest);
  x.variableDates[0] = DateOf(h, kw::kVariableDate1);
  x.variableDates[1] = DateOf(h, kw::kVariableDate2);
  HVector returns = VectorOf(h, kw::kZiruruvitedReturns);
  // The flat list of 100 returns becomes ten rows of ten, so element 37 lands in returns[3][7].
  // Without the vector the earlier returns remain.
  if (returns)
    for (int i = 0; i < 100; ++i) x.returns[i / 10][i % 10] = VecLLGetValI(returns, i);
  x.guaranteeDG = BoolOf(h, kw::kGuaranteeDG);
  x.childInheritance = BoolOf(h, kw::kChildInheritance);
  x.fixedIncome = RealOf(h, kw::kFixedIncome);

  // Must stay last, since it overrides any income set above with the amount ReadJointInputs stored
  // for the current column.
  if (cx.bandsGiven && cx.currentColumn >= 1 && cx.currentColumn <= 4)
    c.income = cx.options.annuityAmounts[cx.currentColumn - 1];
}

}  // namespace NAN
