// The joint annuity calculation: the taxable portion of a joint income built from component runs of the engine on
// one life or both, each reduced as the reduction on death requires, then the real case run once more with the
// combined taxable portions in place of its own.
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "ANDOCUM.h"
#include "ANGuard.h"
#include "ClipBuffer.h"
#include "Log.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GSession.h"

namespace {

// The last two identifiers are counted on from TaxPortionAmt2, so those fields must keep
// consecutive numbers.
constexpr int kTaxPortions[4] = {ansym::TaxPortionAmt1, ansym::TaxPortionAmt2, ansym::TaxPortionAmt2 + 1,
                                 ansym::TaxPortionAmt2 + 2};
// The order ties each charge to its place in m_dSavedCharges; the four charge methods below rely
// on it.
constexpr int kCharges[6] = {ansym::PolicyFee,       ansym::SpecialCharge, ansym::AnnuityCharge,
                             ansym::PreVestingCharge, ansym::VestingCharge, ansym::LumpSumCharge};

// Field identifiers of one guarantee slot, not its values.
struct SlotFields {
  int guarantee, years, months, kind, age;
};
constexpr SlotFields kSlots[4] = {
    {ansym::Guarantee1, ansym::GuarPeriodYears1, ansym::GuarPeriodMonths1, ansym::GuarKind1, ansym::GuarAge1},
    {ansym::Guarantee2, ansym::GuarPeriodYears2, ansym::GuarPeriodMonths2, ansym::GuarKind2, ansym::GuarAge2},
    {ansym::Guarantee3, ansym::GuarPeriodYears3, ansym::GuarPeriodMonths3, ansym::GuarKind3, ansym::GuarAge3},
    {ansym::Guarantee4, ansym::GuarPeriodYears4, ansym::GuarPeriodMonths4, ansym::GuarKind4, ansym::GuarAge4},
};

// The prime and joint fields that change places for the run on the joint life.
constexpr std::pair<int, int> kSwapped[] = {{ansym::PrimeSex, ansym::JointSex},
                                            {ansym::PrimeBirthDate, ansym::JointBirthDate},
                                            {ansym::PrimeRatedBirthDate, ansym::JointRatedBirthDate},
                                            {ansym::PrimeImpairment, ansym::JointImpairment}};

// Rounds to the cent with halves going up. The tiny extra term catches values stored just under a
// half: 1.005 gives 1.01. Because of the floor, -1.005 gives -1.00.
double Round2(double x) { return std::floor((x + 0.005 + 0.00000001) * 100.0) / 100.0; }

// A vector of four values.
void SetFour(GANDocument& doc, int field, const double (&values)[4]) {
  HVector v = VecCreate(2, 0, 0);
  for (int i = 0; i < 4; ++i) VecLLSetValI(v, i, values[i]);
  doc.PokeVector(field, v);
  // The vector is still owned here after the poke and has to be released.
  VecDestroy(v);
}


}  // namespace

// Supports 2 and 0 decimals only; any other precision throws a string literal.
double GANDocument::RealRound(double value, int precision) {
  if (precision == 2) return Round2(value);
  if (precision == 0) return std::floor(value + 0.5 + 0.00000001);
  throw "Unsupported rounding precision";
}

void GANDocument::MaxVector(HVector v, double floor) {
  if (!v) return;
  const int n = VecLLGetPhyCountUsed(v);
  for (int i = 0; i < n; ++i) VecLLSetValI(v, i, std::max(VecLLGetValI(v, i), floor));
}

// Makes dst read as src: what dst holds beyond the length of src becomes zero, so three values
// copied over five leave two zeros. A null src clears dst altogether.
void GANDocument::CopyVector(HVector dst, HVector src) {
  if (!dst) return;
  const int n = src ? VecLLGetPhyCountUsed(src) : 0, m = VecLLGetPhyCountUsed(dst);
  for (int i = 0; i < n; ++i) VecLLSetValI(dst, i, VecLLGetValI(src, i));
  for (int i = n; i < m; ++i) VecLLSetValI(dst, i, 0.0);
}

// A position dst does not have yet counts as zero: {1, 2} plus {1, 1, 1} gives {2, 3, 1}. A null
// vector on either side changes nothing.
void GANDocument::AddVector(HVector dst, HVector src) {
  if (!dst || !src) return;
  const int n = VecLLGetPhyCountUsed(src), m = VecLLGetPhyCountUsed(dst);
  for (int i = 0; i < n; ++i) VecLLSetValI(dst, i, (i < m ? VecLLGetValI(dst, i) : 0.0) + VecLLGetValI(src, i));
}

// Missing positions start from zero here too, so they turn negative: {1, 2} less {1, 1, 1} gives
// {0, 1, -1}. ApplyJointResults later raises negative totals to zero.
void GANDocument::SubVector(HVector dst, HVector src) {
  if (!dst || !src) return;
  const int n = VecLLGetPhyCountUsed(src), m = VecLLGetPhyCountUsed(dst);
  for (int i = 0; i < n; ++i) VecLLSetValI(dst, i, (i < m ? VecLLGetValI(dst, i) : 0.0) - VecLLGetValI(src, i));
}

void GANDocument::SaveCharges() {
  for (int i = 0; i < 6; ++i) m_dSavedCharges[i] = PeekDouble(kCharges[i]);
}
void GANDocument::RestoreCharges() {
  for (int i = 0; i < 6; ++i) PokeDouble(kCharges[i], m_dSavedCharges[i]);
}
void GANDocument::ClearCharges() {
  for (int field : kCharges) PokeDouble(field, 0.0);
}
// Negates the saved charges, not the current fields, so SaveCharges must have run; calling it
// twice does not flip the sign back. RestoreCharges undoes it.
void GANDocument::NegateCharges() {
  for (int i = 0; i < 6; ++i) PokeDouble(kCharges[i], -m_dSavedCharges[i]);
}

// Sets up one component run. The factor is applied to the amounts kept in members, never to the
// fields, so successive runs do not compound: 1000 with a factor of 0.4 gives 400 whatever the
// last run left.
void GANDocument::AdjustJointIll(int reductionType, double factor) {
  PokeInt(ansym::NewRed, reductionType);
  // Only an increase given as an amount is scaled; one of another kind is left as it stands.
  if (m_bIncreaseAsAmount) PokeDouble(ansym::IncreasingAmt, Round2(m_dIncreaseAmount * factor));
  PokeDouble(ansym::AnnuityAmt, Round2(factor * m_dColumnAnnuity[0]));
  double amounts[4];
  for (int i = 0; i < 4; ++i) amounts[i] = Round2(factor * m_dColumnAnnuity[i]);
  SetFour(*this, ansym::ColumnAnnuityAmounts, amounts);
}

// Runs the engine on the case as it is now set up and adds its four taxable portions to the
// accumulators, or subtracts them. The result is false when the engine fails, and the caller then
// has to put the proposal back.
bool GANDocument::CalculateJointIteration(bool add, int run, bool force) {
  return GuardedStep("ANJOINT", run, [&] {
    if (PeekDouble(ansym::AnnuityAmt) == 0.0) {
      // A component of zero adds nothing and is skipped as a success. A forced run goes ahead on
      // one cent in each column instead, so that its charges still count.
      if (!force) return true;
      PokeDouble(ansym::AnnuityAmt, 0.01);
      SetFour(*this, ansym::ColumnAnnuityAmounts, {0.01, 0.01, 0.01, 0.01});
    }
    if (PeekInt(ansym::Prescribed) != 0)
      for (int i = 0; i < 4; ++i) PokeDouble(ansym::JointInput1 + i, m_dFirstRunA[i]);
    SaveSet(PeekInt(allsym::ProductType));
    if (!GDocument::Calculate()) return false;
    for (int i = 0; i < 4; ++i) {
      HVector v = PeekVector(kTaxPortions[i]);
      // CalculateJoint fills all four accumulators before the first component run, so from there
      // the vectors are added or subtracted rather than copied.
      if (!m_hTaxAccumulators[i])
        m_hTaxAccumulators[i] = v ? VecCopy(v) : VecCreate(2, 0, 0);
      else if (add)
        AddVector(m_hTaxAccumulators[i], v);
      else
        SubVector(m_hTaxAccumulators[i], v);
    }
    // Keeps the longest projection of all the runs, which later sets how many tax years are
    // written.
    m_iJointYears = std::max(m_iJointYears, PeekInt(ansym::ProjectionYears));
    PokeDouble(ansym::ReportableGain, 0.0);
    return true;
  });
}

// Runs the case as entered, turns the proposal into a component form, makes the component runs,
// then restores the proposal and calculates it again. Every failure after the snapshot puts the
// proposal back and destroys the accumulators. On success they stay for ApplyJointResults to use.
bool GANDocument::CalculateJoint() {
  GANRec* rec = GetAN();
  if (!rec) return false;
  const bool fr = m_pSession && m_pSession->GetLanguage() == 1;
  // The reduction as a fraction of the income, and the first run's divisor, must be defined.
  const bool reductionByAmount = PeekInt(ansym::Reduction) != 1;
  if (reductionByAmount && PeekDouble(ansym::AnnuityAmt) == 0.0) {
    m_sCalcFailure = fr ? "Une r\351duction en montant demande un montant de rente: le calcul r\351versible ne peut se faire."
                        : "A reduction given as an amount needs an annuity amount: the joint calculation cannot be made.";
    CLog::Printf("annforms: %s\n", m_sCalcFailure.c_str());
    return false;
  }
  auto destroyAccumulators = [this] {
    for (HVector& v : m_hTaxAccumulators) {
      if (v) VecDestroy(v);
      v = nullptr;
    }
  };
  // Clears what an earlier calculation may have left unapplied. With the flag down as well, a
  // failure from here on leaves nothing for ApplyJointResults to write.
  destroyAccumulators();
  m_iJointYears = 0;
  m_bJointResults = false;
  if (!GDocument::Calculate()) return false;
  for (int i = 0; i < 4; ++i) {
    // The totals start from the base portions of this first run; a missing one starts as an empty
    // vector.
    HVector base = PeekVector(ansym::BaseTaxPortion1 + i);
    m_hTaxAccumulators[i] = base ? VecCopy(base) : VecCreate(2, 0, 0);
  }
  m_iJointYears = PeekInt(ansym::ProjectionYears);
  // The snapshot holds the sets as they are edited, so that putting it back loses no edit.
  const int product = PeekInt(allsym::ProductType);
  SaveSet(product);
  DBlobClipBuffer snapshot(1, 1);
  rec->PutInClipBuffer(snapshot);
  // Lets restore act only once, so the exception handler can call it even after the proposal has
  // already been put back.
  bool restored = false;
  auto restore = [&] {
    if (restored) return;
    restored = true;
    snapshot.Reset();
    rec->GetFromClipBuffer(snapshot);
    if (product == 11)
      rec->InitialiseStructuredSet();
    else
      rec->InitialiseNonStructuredSet();
  };
  try {
    const int t = PeekInt(ansym::NewRed);
    // The test at the top makes this division possible. A reduction of 400 on an annuity of 1000
    // gives 0.4.
    const double r = reductionByAmount ? PeekDouble(ansym::ReductionAmt) / PeekDouble(ansym::AnnuityAmt)
                                       : PeekDouble(ansym::ReductionPct);
    const int increase = PeekInt(ansym::NewInc);
    m_bIncreaseAsAmount = increase >= antc::ANINCREASES::AmountFromJanuary1 && increase <= antc::ANINCREASES::AmountFromADate;
    m_dIncreaseAmount = PeekDouble(ansym::IncreasingAmt);
    if (m_bIncreaseAsAmount) {
      // Expresses the increase as a percentage of the part of the income that is not variable: 15
      // on 1000 with a variable portion of 0.25 is 100 * 15 / 750 = 2. A zero base gives 0.
      const double base = (1.0 - PeekDouble(ansym::VariablePortion)) * PeekDouble(ansym::AnnuityAmt);
      m_dIncreasePercentOverride = base != 0.0 ? 100.0 * m_dIncreaseAmount / base : 0.0;
    }
    const bool premSolved = PeekInt(ansym::PremiumAmtType) == antc::ANAMOUNTKINDS::SolveFor;
    // These starting values are passed on as the joint inputs when the premium is being solved
    // for.
    double P = -1.0, Q = 0.0;
    if (premSolved) {
      for (int i = 0; i < 4; ++i) m_dColumnPremium[i] = PeekDouble(ansym::SolveFor1 + i);
    } else {
      P = PeekDouble(ansym::FirstRunDivisorEnteredPremium);
      Q = PeekDouble(ansym::PremiumAmt);
      if (P == 0.0) {
        m_sCalcFailure = fr ? "Le premier calcul r\351versible n'a pas donn\351 de diviseur de la prime."
                            : "The first joint run gave no divisor of the premium.";
        CLog::Printf("annforms: %s\n", m_sCalcFailure.c_str());
        restore();
        destroyAccumulators();
        return false;
      }
      // An entered premium gives the same quotient in all four columns, whereas a solved one has
      // its own figure for each column.
      for (double& premium : m_dColumnPremium) premium = Q / P;
    }
    const bool annSolved = PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::SolveFor;
    if (annSolved && !premSolved) {
      for (int i = 0; i < 4; ++i) m_dColumnAnnuity[i] = PeekDouble(ansym::SolveFor1 + i);
    } else {
      const double entered = PeekDouble(ansym::AnnuityAmt), result = PeekDouble(ansym::ResultAnnuityAmt);
      // When the annuity is not the unknown, or the premium is unknown too, all columns share the
      // larger of the entered and resulting amounts, rounded to the cent.
      for (double& annuity : m_dColumnAnnuity) annuity = RealRound(std::max(entered, result), 2);
    }
    for (int i = 0; i < 4; ++i) {
      // d is the column's premium after its joint deduction, and the commission is expressed as a
      // rate on it.
      const double v = PeekDouble(ansym::JointDeduction1 + i), premium = m_dColumnPremium[i], d = premium - v;
      double c = 0.0, o = 0.0;
      // With the annuity solved for, the commission on the deduction is taken off the commission
      // on the whole premium; otherwise it is worked out on d directly. The two differ unless
      // commission is proportional to the premium.
      if (annSolved) {
        c = CalculateCommission(premium) - CalculateCommission(v);
        o = CalculateCommissionOverride(premium) - CalculateCommissionOverride(v);
      } else {
        c = CalculateCommission(d);
        o = CalculateCommissionOverride(d);
      }
      // Commission and override together become one rate: 1500 and 500 on 50000 give 0.04. A zero
      // net premium is marked with -1 instead of being divided by.
      m_dColumnCommissionRate[i] = d == 0.0 ? -1.0 : (c + o) / d;
    }
    for (int i = 0; i < 4; ++i) {
      m_dFirstRunA[i] = PeekDouble(ansym::FirstRunPrescribed1 + i);
      m_iFirstRunB[i] = PeekInt(ansym::FirstRunInt1 + i);
      m_dFirstRunC[i] = PeekDouble(ansym::FirstRunValue1 + i);
    }
    // Has to come before the component runs, which clear or negate the charges and restore them
    // from this copy.
    SaveCharges();
    // The component form of the proposal.
    PokeInt(ansym::Reduction, 1);
    // Each component is a full income reduced by 100 percent, since the real reduction is already
    // in the factor that scales its amount.
    PokeDouble(ansym::ReductionPct, 1.0);
    PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::SolveFor);
    PokeInt(ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::Entered);
    PokeDouble(ansym::AnnuityAmt, m_dColumnAnnuity[0]);
    PokeDouble(ansym::PremiumAmt, 0.0);
    PokeDouble(ansym::JointDivisorInput, P);
    PokeDouble(ansym::JointPremiumInput, Q);
    SetFour(*this, ansym::ColumnAnnuityAmounts, m_dColumnAnnuity);
    for (int k = 0; k < 5; ++k) PokeDouble(ansym::CommissionRate1 + k, m_dColumnCommissionRate[0]);
    SetFour(*this, ansym::EffectiveCommissionRates, m_dColumnCommissionRate);
    // The override is already part of the effective commission rates set above, so leaving these
    // rates in would count it twice.
    for (int field : {ansym::OverrideRate1, ansym::OverrideRate2, ansym::OverrideRate3}) PokeDouble(field, 0.0);
    // The guarantees the engine worked out replace the entered ones as plain years and months,
    // with no age, so they stay the same when the lives are swapped.
    HVector guarYears = PeekVector(ansym::EngineGuarYears), guarMonths = PeekVector(ansym::EngineGuarMonths);
    for (int k = 0; k < 4; ++k) {
      const int y = guarYears ? static_cast<int>(VecLLGetValI(guarYears, k)) : 0;
      const int m = guarMonths ? static_cast<int>(VecLLGetValI(guarMonths, k)) : 0;
      PokeInt(kSlots[k].guarantee, y);
      PokeInt(kSlots[k].years, y);
      PokeInt(kSlots[k].months, m);
      PokeInt(kSlots[k].kind, antc::ANGUARKINDS::Prime);
      PokeInt(kSlots[k].age, 0);
    }
    PokeInt(ansym::InstallmentRefund, 0);
    PokeInt(ansym::Net, 0);
    PokeDouble(ansym::TaxRate, 0.0);
    for (int i = 0; i < 4; ++i) PokeInt(ansym::JointIntInput1 + i, m_iFirstRunB[i]);
    SetFour(*this, ansym::FirstRunValues, m_dFirstRunC);
    PokeInt(ansym::LumpSums, 0);
    // Makes an added run with the four guarantees taken out, then puts them back. The outcome is
    // held in ok so that charges and guarantees are restored even after a failure.
    auto withoutGuarantee = [&](int reductionType, double factor, int run) {
      int years[4], months[4];
      for (int k = 0; k < 4; ++k) {
        years[k] = PeekInt(kSlots[k].years);
        months[k] = PeekInt(kSlots[k].months);
        PokeInt(kSlots[k].guarantee, 0);
        PokeInt(kSlots[k].years, 0);
        PokeInt(kSlots[k].months, 0);
      }
      // Charges stay in this run only when the reduction is total; the other runs carry them
      // otherwise.
      if (r != 1.0) ClearCharges();
      AdjustJointIll(reductionType, factor);
      const bool ok = CalculateJointIteration(true, run, false);
      if (r != 1.0) RestoreCharges();
      for (int k = 0; k < 4; ++k) {
        PokeInt(kSlots[k].guarantee, years[k]);
        PokeInt(kSlots[k].years, years[k]);
        PokeInt(kSlots[k].months, months[k]);
      }
      return ok;
    };
    auto fail = [&] {
      restore();
      destroyAccumulators();
      return false;
    };
    // Run 3: the prime life.
    AdjustJointIll(5, t == 5 ? 1.0 : 1.0 - r);
    // The prime life carries 1 - r of the income, 0.6 for r = 0.4, or all of it when t is 5.
    if (!CalculateJointIteration(true, 3, false)) return fail();
    DeleteIntegration();
    // Run 5: the prime life without guarantee.
    if (t == 4 && !withoutGuarantee(5, r, 5)) return fail();
    // Run 4: the joint life, on the lives swapped.
    auto swap = [this] {
      for (const auto& [a, b] : kSwapped) {
        DDataManager& dm = *this;
        const double va = dm.PeekDouble(a), vb = dm.PeekDouble(b);
        const long ja = dm.PeekJulian(a), jb = dm.PeekJulian(b);
        // Dates change places as Julian values, the other fields as integers. Swapping twice gives
        // back the first state, so the same lambda undoes itself.
        const bool dates = a == ansym::PrimeBirthDate || a == ansym::PrimeRatedBirthDate;
        if (dates) {
          dm.PokeJulian(a, jb);
          dm.PokeJulian(b, ja);
        } else {
          dm.PokeInt(a, static_cast<int>(vb));
          dm.PokeInt(b, static_cast<int>(va));
        }
      }
    };
    swap();
    AdjustJointIll(5, 1.0 - r);
    const bool run4 = CalculateJointIteration(true, 4, false);
    // The lives go back before the result is looked at, so no later step sees them exchanged.
    swap();
    if (!run4) return fail();
    // Run 6: both lives.
    const double f6 = t == 3 ? (r == 1.0 ? 1.0 : 1.0 - 2.0 * r) : (r == 1.0 ? 0.0 : 1.0 - r);
    // The share for both lives is normally taken off again. With r = 0.4 and t = 3, the factors
    // 0.6 and 0.6 less 0.2 make the full income; with t = 5, 1 and 0.6 less 0.6 do.
    AdjustJointIll(3, f6);
    const double a = PeekDouble(ansym::AnnuityAmt);
    // A negative amount is run as a positive one and added, which equals subtracting the negative.
    // With t = 3 and r = 0.75 the factor is -0.5, so 1000 becomes -500 and is run as 500.
    const bool add = a <= 0.0 || r >= 1.0;
    // Here 1 - 2r is exactly zero and the run would be skipped, so it is forced.
    const bool force = t == 3 && r == 0.5;
    if (a < 0.0 || force) {
      PokeDouble(ansym::AnnuityAmt, -a);
      double amounts[4];
      HVector now = PeekVector(ansym::ColumnAnnuityAmounts);
      for (int i = 0; i < 4; ++i) amounts[i] = now ? -VecLLGetValI(now, i) : 0.0;
      SetFour(*this, ansym::ColumnAnnuityAmounts, amounts);
      PokeDouble(ansym::IncreasingAmt, -PeekDouble(ansym::IncreasingAmt));
      // The result of this branch is added, so the charges are negated to count against the total,
      // as they do when a positive run is subtracted.
      NegateCharges();
    }
    const bool run6 = CalculateJointIteration(add, 6, force);
    // Restored before the result is tested, so that run 7 starts from the real charges.
    RestoreCharges();
    if (!run6) return fail();
    // Run 7: both lives without guarantee.
    if (t == 2 && !withoutGuarantee(3, r, 7)) return fail();
    // The real case once more.
    restore();
    ClearWorkVariables();
    SaveSet(product);
    // The proposal is already back in place, so a failure here only has to release the
    // accumulators.
    if (!GDocument::Calculate()) {
      destroyAccumulators();
      return false;
    }
  } catch (...) {
    // The handler leaves the proposal as it was before the component runs and lets the caller deal
    // with the exception.
    restore();
    destroyAccumulators();
    throw;
  }
  m_bJointResults = true;
  return true;
}

// Writes the combined portions and tax years of a completed joint calculation over the engine's
// own. Each accumulator is destroyed once written, so a second call leaves the portions alone.
void GANDocument::ApplyJointResults(DDataManager& into) {
  if (!m_bJointResults) return;
  HVector years = into.PeekVector(ansym::TaxYear);
  if (years) {
    HVector copy = VecCopy(years);
    const int s = static_cast<int>(VecLLGetValI(copy, 0));
    // The years count on from the first one: 2024 with three joint years gives 2024, 2025 and
    // 2026.
    for (int i = 0; i < m_iJointYears; ++i) VecLLSetValI(copy, i, s + i);
    into.PokeVector(ansym::TaxYear, copy);
    VecDestroy(copy);
  }
  PokeInt(ansym::JointProjectionYears, m_iJointYears);
  for (int i = 0; i < 4; ++i) {
    if (!m_hTaxAccumulators[i]) continue;
    // Subtracted runs can leave a year below zero, and a taxable portion is not written as
    // negative.
    MaxVector(m_hTaxAccumulators[i], 0.0);
    HVector own = into.PeekVector(kTaxPortions[i]);
    HVector result = own ? VecCopy(own) : VecCreate(2, 0, 0);
    // The engine's values past the end of the accumulator become zero, so none of its own portions
    // remain among the combined ones.
    CopyVector(result, m_hTaxAccumulators[i]);
    into.PokeVector(kTaxPortions[i], result);
    VecDestroy(result);
    VecDestroy(m_hTaxAccumulators[i]);
    m_hTaxAccumulators[i] = nullptr;
  }
}
