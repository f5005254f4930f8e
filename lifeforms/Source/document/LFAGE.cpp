// Ages: plan maturity, the base insured's age and rated-age adjustment, the insurance age for the screens and
// the engine, the joint equivalent age through the calculator, the joint-plan and survivor-benefit age checks,
// and the refresh of the participants' ages, birth dates and children.
#include "DSymTable.h"
#include "Dates.h"
#include "LFDOCUM.h"
#include "lfsym.h"
#include "LFWalk.h"
#include "calchub/calchub.h"
#include "sharedforms/CProductValidation.h"

namespace {

// These wrappers take and give a plain void* handle, so that the calculator's functions fit the
// GLFEqaCalls table and can be replaced together through SetEqaCalls.
void* EqaInitialize(const char* path, int lastToDie, int paidUp) { return ::EQAInitialize(path, lastToDie, paidUp); }
int EqaInitInsureds(void* h, int n) { return ::EQAInitInsureds(static_cast<HEQA>(h), n); }
int EqaAdd(void* h, int i, int age, int rated, int sex, int profile) {
  return ::EQAAddInsured(static_cast<HEQA>(h), i, age, rated, sex, profile);
}
int EqaCalculate(void* h, int method, int selector, const void* data) {
  return ::EQACalculate(static_cast<HEQA>(h), method, selector, data);
}
void EqaDeinitialize(void* h) { ::EQADeinitialize(static_cast<HEQA>(h)); }

const GLFEqaCalls kCalchub = {EqaInitialize, EqaInitInsureds, EqaAdd, EqaCalculate, EqaDeinitialize};
// One table serves all documents of the process: a change through SetEqaCalls reaches each of
// them, and passing null brings the calculator's own functions back.
const GLFEqaCalls* gEqa = &kCalchub;

bool Flag(DDataManager* rec, int id) { return rec->PeekInt(id) != 0; }
// ReadRatings gives each rating row its coverage code as id, which is why Goto with this code
// finds the base coverage's row.
constexpr long kBaseCoverage = 101;

}  // namespace

void GLFDocument::SetEqaCalls(const GLFEqaCalls* calls) { gEqa = calls ? calls : &kCalchub; }
const GLFEqaCalls* GLFDocument::GetEqaCalls() { return gEqa; }

// Plans without a case, such as 105 or 125, mature at 100.
int GLFDocument::PlanMaturityAge() const {
  switch (PeekInt(lfsym::Plan)) {
    case 108: case 109: return 85;
    case 110: case 124: return 65;
    case 111: case 112: case 115: return 75;
    default: return 100;
  }
}

// The selector handed to the calculator's Calculate: plan 127 gives 6, while a plan not named
// here, such as 110, gives 0.
int GLFDocument::GetEQAParams() const {
  const int plan = PeekInt(lfsym::Plan);
  if (plan == 105) return 3;
  if (plan == 106) return 4;
  if (plan == 108 || plan == 109) return 5;
  if (plan >= 125 && plan <= 132) return 6;
  return 0;
}

// Turns a stored class into the calculator's profile. Product types 17 and 6 shift it by two, so
// class 5 becomes 3. For other types 3 to 5 fold into 2, and 6 and 7 into 1, so class 5 becomes 2;
// the remaining codes pass unchanged.
int GLFDocument::GetProfile(int classCode) const {
  const int type = PeekInt(lfsym::ProductType);
  if (type == 17 || type == 6) return classCode - 2;
  if (classCode >= 3 && classCode <= 5) return 2;
  if (classCode == 6 || classCode == 7) return 1;
  return classCode;
}

// The years come from the participant's rating row for the base coverage. They are 0 when the
// ratings do not read or the row is absent and, if flagged is set, also when the row's
// RatedAgeAdjustment is off.
int GLFDocument::BaseRatingYears(DRec* participant, bool flagged) {
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  if (!ReadRatings(participant, ratings) || !ratings.Goto(kBaseCoverage) || !ratings.Valid()) return 0;
  if (flagged && !Flag(&ratings, lfsym::RatedAgeAdjustment)) return 0;
  return ratings.PeekInt(lfsym::RatedAgeAdjustmentInYears);
}

// The first base insured found decides and ends the walk; with none the age is 0. Rated years are
// not included, so InsAge adds them itself.
int GLFDocument::nBaseInsuredAge() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  int age = 0;
  LFWalkStored(p, [&] {
    if (LFStoredInt(p, lfsym::BaseInsured) == 0) return true;
    age = AgeAtEffective(LFStoredDate(p, lfsym::DateOfBirth));
    return false;
  });
  return age;
}

int GLFDocument::GetRatedAgeAdjBaseInsured(DRec* participant) {
  return participant && Flag(participant, lfsym::BaseInsured) ? BaseRatingYears(participant, false) : 0;
}

int GLFDocument::GetRatedAgeAdjBaseInsured() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  int years = 0;
  LFWalk(p, [&] {
    if (!Flag(p, lfsym::BaseInsured)) return true;
    years = BaseRatingYears(p, false);
    return false;
  });
  return years;
}

// Finds the stored participant by id and leaves the test to the overload above, so an unknown id
// and a participant who is not a base insured both give 0.
int GLFDocument::GetRatedAgeAdjBaseInsured(long id) {
  DRecSet* p = Indivs();
  int years = 0;
  LFWalk(p, [&] {
    if (p->GetIndex() != id) return true;
    years = GetRatedAgeAdjBaseInsured(p);
    return false;
  });
  return years;
}

bool GLFDocument::AnyRatedAge() {
  DRecSet* p = Indivs();
  bool any = false;
  // The lambda returns the negated result of the assignment, so the walk ends at the first base
  // insured with rated years and any keeps true.
  LFWalk(p, [&] { return !(any = Flag(p, lfsym::BaseInsured) && BaseRatingYears(p, false) != 0); });
  return any;
}

bool GLFDocument::AnyPercentRatingOnBaseCov() {
  DRecSet* p = Indivs();
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  bool any = false;
  LFWalk(p, [&] {
    // A participant who is no base insured, or has no readable rating on the base coverage, is
    // passed over and the walk goes on.
    if (!Flag(p, lfsym::BaseInsured) || !ReadRatings(p, ratings) || !ratings.Goto(kBaseCoverage)) return true;
    return !(any = Flag(&ratings, lfsym::PercentageRating1) || Flag(&ratings, lfsym::PercentageRating2));
  });
  return any;
}

// Kind 21 insures one life: its age plus the rated years, so 40 with 3 years gives 43. The age
// comes from the document's own birth date if its BaseInsured is set, otherwise from the stored
// base insured. Other kinds use the joint equivalent age when there are several base insureds, and
// the plain age without rated years when there are not.
int GLFDocument::InsAge() {
  const int kind = PeekInt(lfsym::CoverageKind);
  const int edited = AgeAtEffective(PeekJulian(lfsym::DateOfBirth));
  if (kind == 21) {
    const int adjustment = GetRatedAgeAdjBaseInsured();
    return (PeekInt(lfsym::BaseInsured) != 0 ? edited : nBaseInsuredAge()) + adjustment;
  }
  return HowManyBaseInsureds() > 1 ? GetJointEqualAge() : edited;
}

int GLFDocument::InsAge(long id) {
  if (PeekInt(lfsym::CoverageKind) == 21) return InsAge();
  return HowManyBaseInsureds(id) > 1 ? GetJointEqualAge(id) : AgeAtEffective(PeekJulian(lfsym::DateOfBirth));
}

int GLFDocument::InsAgeForCalcEngine() {
  DRecSet* p = Indivs();
  const int plan = PeekInt(lfsym::Plan);
  if (PeekInt(lfsym::CoverageKind) == 21) {
    int age = 0;
    LFWalk(p, [&] {
      if (!Flag(p, lfsym::BaseInsured)) return true;
      age = AgeAtEffective(p->PeekJulian(lfsym::DateOfBirth)) + BaseRatingYears(p, false);
      return false;
    });
    return age;
  }
  // These plans go by the oldest base insured, measured after the rated years are added: 50 with
  // none and 45 with 8 give 53, not 50. No base insured gives 0.
  if (plan == 108 || plan == 109 || plan == 124) {
    int oldest = 0;
    LFWalk(p, [&] {
      if (Flag(p, lfsym::BaseInsured)) {
        const int age = AgeAtEffective(p->PeekJulian(lfsym::DateOfBirth)) + BaseRatingYears(p, false);
        if (age > oldest) oldest = age;
      }
      return true;
    });
    return oldest;
  }
  return InsAge();
}

int GLFDocument::GetJointEqualAge() { return JointEqualAge(false, -1); }

int GLFDocument::GetJointEqualAge(long id) { return JointEqualAge(true, id); }

// With an edited participant, it comes first (when it is a base insured, the only case in which it is announced)
// and the stored participant of its id is left out.
int GLFDocument::JointEqualAge(bool edited, long id) {
  DRecSet* p = Indivs();
  const int type = PeekInt(lfsym::ProductType);
  // Types 17 and 6 go to the calculator even with a single base insured; for other types fewer
  // than two gives 0 before a handle is opened.
  if (HowManyBaseInsureds() < 2 && type != 17 && type != 6) return 0;
  const bool editedIsBase = edited && PeekInt(lfsym::BaseInsured) != 0;
  // The calculator is told the number of insureds before they are added, so this count has to
  // agree with the AddInsured calls below.
  const int count = edited ? HowManyBaseInsureds(id) : HowManyBaseInsureds();
  const int editedYears = edited ? GetRatedAgeAdjBaseInsured(id) : 0;
  void* h = gEqa->Initialize("", PeekInt(lfsym::CoverageKind) == 23 ? 1 : 0, 0);
  gEqa->InitInsureds(h, count);
  int index = 0;
  // The index advances only when an insured is really added, which keeps the positions consecutive
  // from 0 whether or not the edited participant takes the first one.
  if (editedIsBase)
    gEqa->AddInsured(h, index++, AgeAtEffective(PeekJulian(lfsym::DateOfBirth)), editedYears, PeekInt(lfsym::Sex),
                     GetProfile(PeekInt(lfsym::Class)));
  LFWalk(p, [&] {
    if ((edited && p->GetIndex() == id) || !Flag(p, lfsym::BaseInsured)) return true;
    gEqa->AddInsured(h, index++, AgeAtEffective(p->PeekJulian(lfsym::DateOfBirth)), BaseRatingYears(p, true),
                     p->PeekInt(lfsym::Sex), GetProfile(p->PeekInt(lfsym::Class)));
    return true;
  });
  const int age = gEqa->Calculate(h, 1, GetEQAParams(), m_pRates);
  // The handle is released after the calculation, so the age is held in a local until then.
  gEqa->Deinitialize(h);
  return age;
}

// Works for exactly two participants carrying riderFlag; one or three give 0. The calculation is
// always last-to-die, and rated years are passed as 0.
int GLFDocument::GetJointEqualAgeSIB(int riderFlag) {
  DRecSet* p = Indivs();
  const int plan = PeekInt(lfsym::Plan);
  void* h = gEqa->Initialize("", 1, 0);
  gEqa->InitInsureds(h, 2);
  int added = 0;
  LFWalk(p, [&] {
    if (!Flag(p, riderFlag)) return true;
    if (added == 2) {
      ++added;  // a third member: no age
      return false;
    }
    const int cls = p->PeekInt(lfsym::Class);
    // The plan decides here: 108 and 109 shift the class by two, and the others fold it as
    // GetProfile does for its ordinary types.
    const int profile = plan == 108 || plan == 109 ? cls - 2 : cls >= 3 && cls <= 5 ? 2 : cls == 6 || cls == 7 ? 1 : cls;
    gEqa->AddInsured(h, added++, AgeAtEffective(p->PeekJulian(lfsym::DateOfBirth)), 0, p->PeekInt(lfsym::Sex), profile);
    return true;
  });
  const int age = added == 2 ? gEqa->Calculate(h, 1, GetEQAParams(), m_pRates) : 0;
  gEqa->Deinitialize(h);
  return age;
}

// The limit applies to policy types 2 and 3 with product types 17 and 6. Other combinations pass,
// and so does an age for which getMinMax returns false.
bool GLFDocument::isWholeLifeJointEQAAgeValid(int jointAge) {
  const int shown = PeekInt(lfsym::PolicyType), type = PeekInt(lfsym::ProductType);
  if ((shown != 2 && shown != 3) || (type != 17 && type != 6)) return true;
  int low = 0, high = 0;
  if (!CProductValidation::getMinMax(PeekInt(lfsym::Plan), PeekInt(lfsym::ProvinceOfResidence), low, high))
    return true;
  return jointAge <= high;
}

// True rules the benefit out. Rated years on a base insured or an age outside 35 to 70 do so for
// each plan; plan 106, or a benefit value of 1, lowers the top to 65. On plan 125 an age of 68 is
// accepted with value 2 and refused with value 1.
bool GLFDocument::IsSIBInvalid(int age) {
  if (AnyRatedAge() || age < 35 || age > 70) return true;
  const int plan = PeekInt(lfsym::Plan);
  if (plan == 106) return age > 65;
  return age > 65 && PeekInt(lfsym::SurvivorsInsuranceBenefit) == 1;
}

void GLFDocument::DeleteSIB() { PokeInt(lfsym::SurvivorsInsuranceBenefit, 0); }

// Tests the stored base insureds by plain age, for the plan the caller passes.
bool GLFDocument::AnyInvalidInsuredOnJointPolicy(int plan) {
  if (plan != 106) return false;
  DRecSet* p = Indivs();
  bool any = false;
  LFWalk(p, [&] {
    return !(any = Flag(p, lfsym::BaseInsured) && AgeAtEffective(p->PeekJulian(lfsym::DateOfBirth)) > 65);
  });
  return any;
}

// Tests the participant being edited, with the plan and birth date from the document and the rated
// years from the stored participant of this id. On plan 106 an age of 63 with 3 years makes 66 and
// gives true.
bool GLFDocument::AnyInvalidInsuredOnJointPolicy(int, long id) {
  if (PeekInt(lfsym::BaseInsured) == 0) return false;
  DRecSet* p = Indivs();
  int years = 0;
  LFWalk(p, [&] {
    if (p->GetIndex() != id) return true;
    years = BaseRatingYears(p, false);
    return false;
  });
  return PeekInt(lfsym::Plan) == 106 && AgeAtEffective(PeekJulian(lfsym::DateOfBirth)) + years > 65;
}

void GLFDocument::UpdatePartAge() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  const LONG effective = PeekJulian(lfsym::EffectiveDate);
  DMemRecSet children(LoadSymTable("LFMULTIPLECHILD"), nullptr);
  DMemRecSet kept(LoadSymTable("LFMULTIPLECHILD"), nullptr);
  LFWalk(p, [&] {
    p->PokeInt(lfsym::AgeNearestBirthday, AgeAtEffective(p->PeekJulian(lfsym::DateOfBirth)));
    kept.Zap();
    int youngest = -1;
    if (ReadChildren(p, children)) {
      for (bool more = children.GoTop(); more && children.Valid(); more = children.Skip(1)) {
        const LONG birth = children.PeekJulian(lfsym::BirthDateOfTheChild);
        const int age = CalcAgeNearestBirthday(birth, effective);
        // Children over 17 or born after the effective date are not copied to kept, and since kept
        // replaces the participant's block below, they leave the record.
        if (age > 17 || birth > effective) continue;
        DBinaryClipBuffer one(1, 1);
        children.PutInClipBuffer(one);
        one.Reset();
        kept.Append();
        kept.GetFromClipBuffer(one);
        kept.PokeInt(lfsym::AgeOfTheChild, age);
        kept.Flush();
        if (youngest < 0 || age < youngest) youngest = age;
      }
    }
    WriteChildren(p, kept);
    // The term runs until the youngest kept child is 21: children of 4 and 9 give 17, and no child
    // gives the full 21.
    p->PokeInt(lfsym::MultipleChildrenTerm, youngest < 0 ? 21 : 21 - youngest);
    p->Flush();
    return true;
  });
}

// Goes the other way from UpdatePartAge: the stored age is the source, and the birth date reckoned
// from it and the effective date overwrites the one held before.
void GLFDocument::UpdatePartDOB() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  const LONG effective = PeekJulian(lfsym::EffectiveDate);
  LFWalk(p, [&] {
    p->PokeJulian(lfsym::DateOfBirth, TJulian(CalcBirthdayNearestAge(p->PeekInt(lfsym::AgeNearestBirthday), effective)));
    p->Flush();
    return true;
  });
}
