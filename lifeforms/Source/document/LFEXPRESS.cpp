// Express to advanced: the one or two lives of the express page made into participants of their own; and the
// percentage extra of a base coverage turned into a rated-age adjustment where the product rates by age.
#include <string>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "LFDOCUM.h"
#include "LFWalk.h"
#include "Log.h"
#include "ZT1RATE.h"
#include "lfsym.h"
#include "liferates/LFData.h"

namespace {

bool Flag(DDataManager* rec, int id) { return rec->PeekInt(id) != 0; }
// Id of the base coverage's record in a participant's ratings, looked up with Goto because the set
// may hold no such record.
constexpr long kBaseCoverage = 101;

// One life of the express page: where each of its values is kept.
struct ExpressLife {
  // Each member is a field id of the document, not a value: PeekInt(life.age) gives the age
  // itself.
  int age, birth, first, last, sex, cls;
};
constexpr ExpressLife kLives[2] = {
    {lfsym::FirstClientsAge, lfsym::FirstClientsBirthDate, lfsym::ClientsFirstName, lfsym::ClientsLastName_16006,
     lfsym::FirstClientsSex, lfsym::FirstClientsClass},
    {lfsym::SecondClientsAge, lfsym::SecondClientsBirthDate, lfsym::SecondClientsFirstName,
     lfsym::SecondClientsLastName, lfsym::SecondClientsSex, lfsym::SecondClientsClass}};

// The rated-age table's reader (the rate library; a test puts its own in place).
const GLFRateCalls kRateFiles = {&RATEIO_Initialize, &RATEIO_Read_Table, &RATEIO_Terminate};
// One pointer shared by every document. It is never null, as SetRateCalls falls back to
// kRateFiles, so ReadRateTable calls through it without a test.
const GLFRateCalls* gRates = &kRateFiles;

}  // namespace

// Only the pointer is kept, so the caller's table must outlive its use; null puts the rate
// library's own calls back.
void GLFDocument::SetRateCalls(const GLFRateCalls* calls) { gRates = calls ? calls : &kRateFiles; }

// Opens the file, reads one cell and closes it again. When the file cannot be opened, value is
// left untouched; once it is open, value starts from 0.0.
bool GLFDocument::ReadRateTable(const char* file, const char* table, int age, int sex, int risk, int group1,
                                double& value) {
  CAppConfig* config = CAppConfig::GetInstance();
  const std::string folder = config ? config->GetAppPath(CAppConfig::RATES) : "";
  // No folder, or one longer than 254 characters, gives a null handle without calling Open and so
  // ends in the same logged failure.
  HRATEFILE handle = folder.empty() || folder.size() > 254 ? nullptr : gRates->Open(folder.c_str(), file, "", 0);
  if (!handle) {
    CLog::Printf("lifeforms: rate file %s%s cannot be opened\n", folder.c_str(), file);
    return false;
  }
  value = 0.0;
  // Read answers 0 for success. The handle is closed before the result is acted on, so a failed
  // read releases it too.
  const bool read =
      gRates->Read(handle, RATEIO_OUT_DOUBLE, table, age, sex, risk, group1, 1, 1, 1, 1, 1, 1, &value) == 0;
  gRates->Close(handle);
  if (!read) CLog::Printf("lifeforms: table %s of %s cannot be read for age %d\n", table, file, age);
  return read;
}

// Copies one life from the document's express fields into the participant record p stands on. Age
// 18 decides the role: a first life aged 17 becomes an other insured and not the owner, while at
// 18 it is both base insured and primary owner.
void GLFDocument::CopyExpressLife(DRecSet* p, bool first, bool fresh) {
  const ExpressLife& life = kLives[first ? 0 : 1];
  const bool adult = PeekInt(life.age) >= 18;
  p->PokeInt(lfsym::BaseInsured, adult ? 1 : 0);
  p->PokeInt(lfsym::PrimaryOwner, first && adult ? 1 : 0);
  p->PokeInt(lfsym::OtherInsured, adult ? 0 : 1);
  p->PokeInt(lfsym::OtherOwner, 0);
  p->PokeInt(lfsym::ClientKind, 1);
  p->PokeInt(lfsym::AgeNearestBirthday, PeekInt(life.age));
  p->PokeJulian(lfsym::DateOfBirth, PeekJulian(life.birth));
  std::string name = PeekString(life.first);
  p->PokeString(lfsym::FirstName, name);
  name = PeekString(life.last);
  p->PokeString(lfsym::LastName, name);
  p->PokeInt(lfsym::Sex, PeekInt(life.sex));
  p->PokeInt(lfsym::Class, PeekInt(life.cls));
  if (first) p->PokeInt(lfsym::ProvinceOfResidence, PeekInt(lfsym::Province));
  // Modes other than 1 and 2 leave the document's setting as it is.
  const int mode = PeekInt(lfsym::HowAgesAreEntered);
  if (mode == 1) PokeInt(lfsym::AgesEnteredByDateOfBirth, 1);
  if (mode == 2) PokeInt(lfsym::AgesEnteredByDateOfBirth, 0);
  // A record just appended gets an empty ratings block; an existing one keeps the ratings it
  // already holds.
  if (fresh) {
    DMemRecSet none(LoadSymTable("LFSUBSTD"), nullptr);
    WriteRatings(p, none);
  }
  p->Flush();
}

// Writes the first life, then the second unless PolicyType is 1, and last puts the set back where
// it stood. It returns true on every path, also when there is no participant set.
bool GLFDocument::ExpressToAdvanced() {
  DRecSet* p = Indivs();
  if (!p) return true;
  const long remembered = p->Valid() ? p->GetIndex() : -1;
  // Decides between updating the first record in place and emptying the set to start anew; it is
  // read before Zap and Append change the count.
  const bool hadInsured = getNbrInsured() >= 1;
  if (hadInsured) {
    p->Rewind();
    p->Skip(1);
  } else {
    p->Zap();
    p->Rewind();
    p->Append();
  }
  CopyExpressLife(p, true, !hadInsured);
  // A title already entered is kept; only an empty one is made from the first life's names.
  if (PeekString(lfsym::ProposalTitle).empty())
    PokeText(lfsym::ProposalTitle, PeekString(lfsym::ClientsFirstName) + " " + PeekString(lfsym::ClientsLastName_16006));
  // Kept so that the second life can be found as the record after this one, wherever the calls in
  // between leave the set.
  const long firstId = p->GetIndex();
  // The express page carries no riders: a participant made here takes the rider defaults, while the riders an
  // insured already holds stay as they are (each change on the page passes here again).
  if (!hadInsured) DefaultRiders(p);
  p->Flush();
  const bool twoInsured = getNbrInsured() >= 2;
  if (PeekInt(lfsym::PolicyType) != 1) {
    bool fresh = true;
    if (twoInsured) {
      p->Goto(firstId);
      // Skip fails when nothing follows the first life, and a record is then appended after all.
      fresh = !p->Skip(1);
    }
    if (fresh) p->Append();
    CopyExpressLife(p, false, fresh);
    if (fresh) DefaultRiders(p);
    p->Flush();
  }
  // The remembered record may be gone after Zap; the set is then rewound instead.
  if (remembered != -1 && p->Goto(remembered)) return true;
  p->Rewind();
  return true;
}

bool GLFDocument::isRiderScreen() const {
  const int chosen = PeekInt(lfsym::CoverageType);
  return chosen == 2 || chosen == 3 || chosen == 4 || chosen == 6;
}

namespace {
// Classes 3 to 5 give profile 2, classes 6 and 7 give 1, and 99 marks a class without a profile.
int ProfileOf(int cls) { return cls >= 3 && cls <= 5 ? 2 : cls == 6 || cls == 7 ? 1 : 99; }
}  // namespace

int GLFDocument::WholeLifeRatedAge(int age, int cls, int sex, int percentage) const {
  // The rate data's adjustment for the extra's death rate (the code k stands for 75 + 25 k % of standard).
  if (!m_pRates) return 0;
  // Code 4 asks for 75 + 25 x 4 = 175 % of standard. The cast cuts the answer toward zero, so 3.9
  // years count as 3.
  return static_cast<int>(m_pRates->GetWLAdjustedAge_PercExtra(75.0 + 25.0 * percentage, m_pRates->GetSex(sex),
                                                                m_pRates->GetProfile(ProfileOf(cls)), age));
}

// Product types 17 and 6 leave for the rate data before the profile test, so a 99 profile is
// passed on there. For the rest, a missing profile or an unreadable table gives 0 years.
int GLFDocument::GetRatedAgeAdjustment(int age, int cls, int sex, int percentage) {
  const int profile = ProfileOf(cls);
  const int type = PeekInt(lfsym::ProductType);
  if (type == 17 || type == 6) return WholeLifeRatedAge(age, cls, sex, percentage);
  // A class with no rating profile of its own has no row in the table: no adjustment.
  if (profile == 99) {
    CLog::Printf("lifeforms: class %d has no rated-age profile; no adjustment\n", cls);
    return 0;
  }
  double value = 0.0;
  if (!ReadRateTable("MISCVKLF.ERF", "RATED_AGE_ADJUSTMENT", age, sex, profile, percentage, value)) return 0;
  return static_cast<int>(value);
}

// Takes the percentage extra off again when CalculateExtraRating finds it switched off. The record
// is changed but not flushed; that is left to the caller.
void GLFDocument::ResetRatedAgeAdjustment(DDataManager* rating) {
  if (!rating) return;
  const int plan = PeekInt(lfsym::Plan);
  if (PeekInt(lfsym::CoverageType) == 24 || plan == 106 || plan == 107) {
    rating->PokeInt(lfsym::RatedAgeAdjustment, 0);
    rating->PokeInt(lfsym::RatedAgeAdjustmentInYears, 0);
    rating->PokeInt(lfsym::RatingField6102, 0);
    return;
  }
  rating->PokeInt(lfsym::PercentageRating1, 0);
  rating->PokeDouble(lfsym::RatingField16149, 0.0);
  rating->PokeInt(lfsym::RatedAgeAdjustment, 0);
  rating->PokeInt(lfsym::RatedAgeAdjustmentInYears, 0);
}

void GLFDocument::CalculateExtraRating(DDataManager* participant, DDataManager* rating) {
  if (!participant || !rating) return;
  if (!Flag(rating, lfsym::PercentageExtraRating)) {
    ResetRatedAgeAdjustment(rating);
    return;
  }
  const int product = PeekInt(lfsym::Product), plan = PeekInt(lfsym::Plan);
  const int choice = rating->PeekInt(lfsym::PercentageExtraChoice);
  // The choice counts quarters: 3 is stored as 0.75.
  const double percent = choice * 0.25;
  // Product 3 rates by age except on the rider screens, where it takes the plain percentage below.
  const bool byAge = PeekInt(lfsym::CoverageType) == 24 || (product == 3 && !isRiderScreen()) || plan == 106 ||
                     plan == 107;
  if (!byAge) {
    rating->PokeDouble(lfsym::RatingField6103, percent);
    rating->PokeInt(lfsym::PercentageRating1, rating->PeekInt(lfsym::PercentageExtraRating));
    rating->PokeDouble(lfsym::RatingField16149, percent);
    return;
  }
  const int years = GetRatedAgeAdjustment(participant->PeekInt(lfsym::AgeNearestBirthday),
                                          participant->PeekInt(lfsym::Class), participant->PeekInt(lfsym::Sex), choice);
  rating->PokeInt(lfsym::RatingField6102, years);
  rating->PokeInt(lfsym::RatedAgeAdjustment, 1);
  rating->PokeInt(lfsym::RatedAgeAdjustmentInYears, years);
  participant->PokeDouble(lfsym::PercentageExtraOfTheBaseCoverage, percent);
  // Product 3 carries the percentage beside the age. Without the survivors benefit the age
  // adjustment is switched off again, though RatingField6102 keeps the years just found.
  if (product == 3) {
    if (PeekInt(lfsym::SurvivorsInsuranceBenefit) == 0) {
      rating->PokeInt(lfsym::RatedAgeAdjustment, 0);
      rating->PokeInt(lfsym::RatedAgeAdjustmentInYears, 0);
    }
    rating->PokeInt(lfsym::PercentageRating1, rating->PeekInt(lfsym::PercentageExtraRating));
    rating->PokeDouble(lfsym::RatingField16149, percent);
  }
}

// Recalculates the extra of each participant marked as base insured; returning true from the walk
// goes on to the next one.
void GLFDocument::UpdateRatedAgeAdjBaseInsured() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  LFWalk(p, [&] {
    if (!Flag(p, lfsym::BaseInsured)) return true;
    // A block that does not read whole is left as it is.
    if (!ReadRatings(p, ratings)) return true;
    if (ratings.Goto(kBaseCoverage) && ratings.Valid()) {
      CalculateExtraRating(p, &ratings);
      // The order carries the change outward: record into the set, set into the participant's
      // field, participant into its own store.
      ratings.Flush();
    }
    WriteRatings(p, ratings);
    p->Flush();
    return true;
  });
}
