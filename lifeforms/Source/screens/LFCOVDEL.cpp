// The coverage tab's clean-up: a coverage line deleted with what hangs on it, the base coverage taken away, the
// base insureds chosen again, the riders and benefits a product does not allow, the critical-illness riders,
// and the ratings the product, coverage or risk class no longer allow. Each operation leaves the page showing
// the participant it showed on entry.
#include "DQueryLists.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GLFCoverage.h"
#include "LFOneOf.h"
#include "lfsym.h"
#include "sharedforms/CProductValidation.h"

using namespace lfsym;

namespace {

// A critical-illness rider and its return-of-premium choice.
struct RiderRop {
  int rider, rop;
};
// Searched by DeleteCIRiderRop, so a rider missing here keeps its return-of-premium code when it
// is deleted. The two access riders have no row; AccessReset clears those.
constexpr RiderRop kRiderRops[] = {
    {CI10Enhanced, CI10EnhancedReturnOfPremium},   {CI75Enhanced, CI75EnhancedReturnOfPremium},
    {CI100Enhanced, CI100EnhancedReturnOfPremium}, {Ci10, CI10ReturnOfPremium},
    {Ci75, CI75ReturnOfPremium},                   {Ci100, CI100ReturnOfPremium},
    {CriticalIllnessRider21, CriticalIllnessRider21ReturnOfPremium},
    {Ci65, CI65ReturnOfPremium},
    {CriticalIllnessRider13, CriticalIllnessRider13ReturnOfPremium},
    {CI65Enhanced, CI65EnhancedReturnOfPremium},   {JointCI65, JointCI65ReturnOfPremium},
    {JointCI65Enhanced, JointCI65EnhancedReturnOfPremium},
};

// The resting value of a return-of-premium field is 104, not 0: it is the code RopCode gives when
// neither box is ticked.
constexpr int kNoRop = 104;

// Clears the fields in the record it is given and stores nothing. The caller follows with
// StoreParticipant when p is the page's record, or with Flush when it is the set.
void AccessReset(DDataManager* p) {
  p->PokeInt(CI100AccessRiderEnhanced, 0);
  p->PokeInt(CI100AccessRiderEnhancedReturnOfPremium, kNoRop);
  p->PokeInt(CI100AccessRider, 0);
  p->PokeInt(CI100AccessRiderReturnOfPremium, kNoRop);
}

// The ratings of the set's current participant through a temporary set: changed by the visitor, written back
// and stored when it answers true.
template <class Visit>
void EachParticipantRatings(GLFDocument* doc, DRecSet* set, Visit&& visit) {
  // The walk moves the set, so its position is noted here and restored at the end. A negative
  // index means there was no current record, and the set is then left rewound.
  const long at = set->GetIndex();
  for (bool more = set->Rewind() && set->Skip(1); more; more = set->Skip(1)) {
    // A new temporary set on each pass keeps one participant's ratings out of the next one's.
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    if (!doc->ReadRatings(set, ratings)) continue;
    // When the visitor answers false, its changes go with the temporary set and the stored ratings
    // stay as they were.
    if (!visit(set, ratings)) continue;
    doc->WriteRatings(set, ratings);
    set->Flush();
  }
  set->Rewind();
  if (at >= 0) set->Goto(at);
}

}  // namespace

// Removes the selected line if its kind is 1 to 6 or 23. For another kind, such as 12, or when
// getItemData fails, nothing is deleted and the page is just reloaded.
void GLFCoverageDialogEx::deleteCoverage() {
  // Noted first, because deleteOtherCoverage loads other participants into participantRec on its
  // way through the set.
  const long at = participantRec ? participantRec->GetId() : -1;
  int kind = 0, participant = 0, symbol = 0;
  if (coverageList && getItemData(&kind, &participant, &symbol) && ((kind >= 1 && kind <= 6) || kind == 23))
    deleteOtherCoverage(participant, symbol);
  Reload(at);
  TransferAllToControls();
}

// The symbol decides who is touched. A joint symbol concerns whoever holds it with a value other
// than 0, no matter which participant was passed, so a joint rider shared by three people leaves
// all three in one call. Another symbol concerns just the participant passed.
void GLFCoverageDialogEx::deleteOtherCoverage(long participant, int symbol) {
  GLFDocument* doc = Doc();
  if (!doc || !participantSet || !participantRec) return;
  const LONG effective = static_cast<LONG>(PeekJulian(EffectiveDate));
  const int coverageKind = PeekInt(CoverageKind);
  for (bool more = participantSet->Rewind() && participantSet->Skip(1); more; more = participantSet->Skip(1)) {
    const long id = participantSet->GetIndex();
    bool concerned = false;
    switch (symbol) {
      case JointCI65: case JointCI65Enhanced:
        // The joint choice is poked through the page, not the participant, so it goes off even on
        // a pass whose participant is not concerned. Repeating it changes nothing further.
        PokeInt(JointCI65Chosen, 0);
        concerned = participantSet->PeekInt(symbol) != 0;
        break;
      case TakesTheJoint10YearTermRider:
        PokeInt(Joint10YearTermRider, 0);
        concerned = participantSet->PeekInt(symbol) != 0;
        break;
      case TakesTheJoint20YearTermRider:
        PokeInt(Joint20YearTermRider, 0);
        concerned = participantSet->PeekInt(symbol) != 0;
        break;
      default: concerned = id == participant; break;
    }
    if (!concerned) continue;
    CopyImage(participantSet, participantRec);
    participantRec->AssignId(id);
    // These three are switched off through the page. The other symbols are fields of the
    // participant and may have a return-of-premium code to reset as well.
    if (OneOf(symbol, {SurvivorsInsuranceBenefit, Joint10YearTermSurvivorOption, Joint20YearTermSurvivorOption})) {
      PokeInt(symbol, 0);
    } else {
      participantRec->PokeInt(symbol, 0);
      DeleteCIRiderRop(symbol);
    }
    // The benefits the participant keeps once the coverage is gone.
    const int age = CalcAgeNearestBirthday(static_cast<LONG>(participantRec->PeekJulian(DateOfBirth)), effective);
    const int kind = doc->GetClientType(participantRec);
    if (kind == GLFDocument::kAnyone) {
      // No role: the benefits stay on a joint policy only.
      if (coverageKind != 23 || PeekDouble(BasicSumInsured) < 10000) {
        // Reached unless the coverage kind is 23 and the sum insured is at least 10000: kind 23
        // with 10000 keeps both benefits, while kind 23 with 9999 or kind 21 with 50000 loses
        // them.
        participantRec->PokeInt(AccidentalDeathBenefit, 0);
        participantRec->PokeInt(GuaranteedInsurabilityBenefit, 0);
      }
    } else {
      CheckADB(kind, age);
      CheckGIB(kind, age);
    }
    StoreParticipant();
    // The store may leave the set elsewhere; going back to the id lets the next Skip(1) continue
    // from this participant, so that nobody is missed or visited twice.
    participantSet->Goto(id);
  }
}

// A symbol that is not in the table changes nothing, so the caller can pass term riders and
// benefits too.
void GLFCoverageDialogEx::DeleteCIRiderRop(int symbol) {
  if (!participantRec) return;
  for (const RiderRop& r : kRiderRops)
    if (r.rider == symbol) participantRec->PokeInt(r.rop, kNoRop);
}

// The number of base insureds that policy type and product admit. Type 2 gives 2 for product 3 or
// 6 and 5 otherwise; type 3 gives 2 for product 5 or 7 and 5 otherwise. An unset type gives 0
// unless the product is 5, and with 0 nobody is chosen.
int GLFCoverageDialogEx::BaseInsuredLimit() {
  const int type = PeekInt(PolicyType), product = PeekInt(Product);
  switch (type) {
    case 1: return 1;
    case 2: return product == 3 || product == 6 ? 2 : 5;
    case 3: return product == 5 || product == 7 ? 2 : 5;
    default: return product == 5 ? 2 : 0;
  }
}

// Hands out the base insured role again in the order of the set: those who pass the tests become
// base until the limit is reached, the rest become other insureds. With type 2 and product 3 the
// limit is 2, so a third suitable participant ends as an other insured.
void GLFCoverageDialogEx::setDefaultBaseInsured() {
  GLFDocument* doc = Doc();
  if (!doc || !participantSet || !participantRec) return;
  const long at = participantRec->GetId();
  ClearParticipantList();
  int chosen = 0;
  const int limit = BaseInsuredLimit(), type = PeekInt(PolicyType), product = PeekInt(Product);
  const int productType = PeekInt(ProductType), plan = PeekInt(Plan), province = PeekInt(Province);
  for (bool more = participantSet->Rewind() && participantSet->Skip(1); more; more = participantSet->Skip(1)) {
    // A participant with neither role is passed over and keeps both flags at 0.
    if (participantSet->PeekInt(BaseInsured) == 0 && participantSet->PeekInt(OtherInsured) == 0) continue;
    const long id = participantSet->GetIndex();
    CopyImage(participantSet, participantRec);
    participantRec->AssignId(id);
    const int age = participantRec->PeekInt(AgeNearestBirthday);
    bool base = false;
    // The order of the tests matters. The limit comes first; type 1 then takes the first insured
    // without an age check; product types 17 and 6 accept an adult without asking validePolicy.
    // The rest must pass it, and products 7 and 5 still refuse anyone under 18, so a person of 16
    // stays an other insured there.
    if (chosen >= limit) base = false;
    else if (type == 1) base = true;
    else if ((productType == 17 || productType == 6) && age >= 18) base = true;
    else if (!CProductValidation::validePolicy(plan, province, age)) base = false;
    else base = (product == 7 || product == 5) ? age >= 18 : true;
    // The flags are written as opposites, so a participant who loses the base role still passes
    // the role test above the next time this method runs.
    participantRec->PokeInt(BaseInsured, base ? 1 : 0);
    participantRec->PokeInt(OtherInsured, base ? 0 : 1);
    if (base && chosen < kMaxParticipants) participantIds[chosen++] = static_cast<int>(id);
    participantCount = chosen;
    StoreParticipant();
    participantSet->Goto(id);
  }
  participantCount = chosen;
  // For types 2 and 3, a joint equal age above 80 undoes the choice just made: the base coverage
  // is deleted, the controls listed below go through HideTest and the list of base insureds is
  // emptied. At exactly 80 the choice stands. An age of 101 has the same effect but gives no
  // message.
  if ((type == 2 || type == 3) && doc->GetJointEqualAge() > 80) {
    const int age = doc->GetJointEqualAge();
    deleteBaseCoverage();
    refreshList();
    for (int id : {PolicyType, Plan, Product, SurvivorsInsuranceBenefitLabel, SurvivorsInsuranceBenefit, CoverageType,
                   CoverageParticipant, SelectTheBaseInsureds, ChooseTheBaseInsured, Rating, CoverageLines,
                   EditParticipant, DeleteParticipant, BaseInsuredButton})
      HideTest(id);
    if (age != 101) SayJointAge();
    ClearParticipantList();
  }
  Reload(at);
}

// Fields poked through p belong to the participant; those poked without it go through the page and
// are repeated on later passes with the same result. A product without a case clears nothing,
// though the participants are still stored.
void GLFCoverageDialogEx::deleteRiderAndBenefit(int product) {
  GLFDocument* doc = Doc();
  if (!doc || !participantSet || !participantRec) return;
  const long at = participantRec->GetId();
  DRec* p = participantRec;
  for (bool more = participantSet->Rewind() && participantSet->Skip(1); more; more = participantSet->Skip(1)) {
    const long id = participantSet->GetIndex();
    CopyImage(participantSet, p);
    p->AssignId(id);
    switch (product) {
      case 1:
        p->PokeInt(LevelTermTo65Rider, 0);
        doc->deleteADBGIBCoverage(p);
        AccessReset(p);
        break;
      case 2:
        doc->deleteCIRider(p);
        AccessReset(p);
        p->PokeInt(GuardonaCriticalIllnessChildRider, 0);
        PokeInt(ReturnOfPremiumOnDeath, 0);
        PokeInt(ReturnOfPremiumOnSurrender, 0);
        doc->deleteADBGIBCoverage(p);
        PokeInt(JointCI65Chosen, 0);
        break;
      // DeleteRatedAge, called in this case, walks the same set as this loop. The loop can go on
      // afterwards because that method puts the set back where it found it.
      case 3:
        AccessReset(p);
        // ProductChanged runs mapTo before this method, so CoverageKind already agrees with the
        // policy type when it is tested here.
        if (PeekInt(CoverageKind) == 21) PokeInt(SurvivorsInsuranceBenefit, 0);
        p->PokeInt(LevelTermTo65Rider, 0);
        PokeInt(ReturnOfPremiumOnDeath, 0);
        PokeInt(ReturnOfPremiumOnSurrender, 0);
        // Also clears the participant loaded here, so that storing it keeps the removal.
        DeleteRatedAge();
        doc->deleteADBGIBCoverage(p);
        break;
      case 4:
        PokeInt(SurvivorsInsuranceBenefit, 0);
        doc->deleteTermRider(p);
        doc->deleteCIRider(p);
        AccessReset(p);
        doc->deleteCIROP(p);
        PokeInt(JointCI65Chosen, 0);
        p->PokeInt(GuardonaCriticalIllnessChildRider, 0);
        PokeInt(ReturnOfPremiumOnSurrender, 0);
        PokeInt(ReturnOfPremiumOnDeath, 0);
        doc->deleteADBGIBCoverage(p);
        break;
      case 5:
        AccessReset(p);
        p->PokeInt(LevelTermTo65Rider, 0);
        p->PokeInt(GuardonaCriticalIllnessChildRider, 0);
        PokeInt(ReturnOfPremiumOnDeath, 0);
        PokeInt(ReturnOfPremiumOnSurrender, 0);
        doc->deleteADBGIBCoverage(p);
        break;
      // Unlike the cases above, this one calls neither AccessReset nor deleteCIRider.
      case 6:
        PokeInt(SurvivorsInsuranceBenefit, 0);
        doc->deleteTermRider(p);
        p->PokeInt(LevelTermTo65Rider, 0);
        p->PokeInt(ChildRider, 0);
        p->PokeInt(AccidentalDeathBenefit, 0);
        p->PokeInt(GuaranteedInsurabilityBenefit, 0);
        doc->deleteADBGIBCoverage(p);
        break;
      default: break;
    }
    StoreParticipant();
    participantSet->Goto(id);
  }
  Reload(at);
}

// Works on the set itself instead of the page's record, hence Flush in place of StoreParticipant.
// With false just the two access riders go. With true AccessReset is not called, so for choice 18
// BnClicked makes both calls.
void GLFCoverageDialogEx::deleteCIRiders(bool all) {
  GLFDocument* doc = Doc();
  if (!doc || !participantSet) return;
  const long at = participantSet->GetIndex();
  for (bool more = participantSet->Rewind() && participantSet->Skip(1); more; more = participantSet->Skip(1)) {
    if (all) {
      doc->deleteCIRider(participantSet);
      participantSet->PokeInt(MultipleChildrenCriticalIllnessRider, 0);
      participantSet->PokeInt(GuardonaCriticalIllnessChildRider, 0);
      // A 0 would not do here: KnownRop takes it for an unknown code, logs it and replaces it with
      // 104.
      participantSet->PokeInt(ChildCIReturnOfPremiumCode, kNoRop);
      participantSet->PokeInt(WaiverOfPremium, 0);
      participantSet->PokeInt(WaiverOnDeathAndDisability, 0);
    } else {
      AccessReset(participantSet);
    }
    participantSet->Flush();
  }
  participantSet->Rewind();
  if (at >= 0) participantSet->Goto(at);
}

void GLFCoverageDialogEx::DeleteRatedAge() {
  GLFDocument* doc = Doc();
  if (!doc || !participantSet) return;
  EachParticipantRatings(doc, participantSet, [](DRecSet*, DMemRecSet& ratings) {
    const long at = ratings.GetIndex();
    if (ratings.GetRecordCount() > 0)
      for (bool more = ratings.Rewind() && ratings.Skip(1); more; more = ratings.Skip(1)) {
        ratings.PokeInt(RatedAgeAdjustment, 0);
        ratings.PokeInt(RatedAgeAdjustmentInYears, 0);
        ratings.Flush();
      }
    ratings.Rewind();
    // If the former position cannot be found again the answer is false, and this participant's
    // ratings are not written back.
    if (at >= 0 && !ratings.Goto(at)) return false;
    ratings.Flush();
    return true;
  });
  // The page's own participant follows the set: a later store of it must not bring the adjustment back.
  if (participantRec && participantRec->GetId() >= 0) {
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    const long at = participantSet->GetIndex();
    participantSet->Rewind();
    // The set already holds the cleared ratings, so they are read from there and put into
    // participantRec, which is not stored here. A participant who is not in the set is left as is.
    if (participantSet->Goto(participantRec->GetId()) && doc->ReadRatings(participantSet, ratings))
      doc->WriteRatings(participantRec, ratings);
    participantSet->Rewind();
    if (at >= 0) participantSet->Goto(at);
  }
}

// Brings the current rating record back to its unrated values without storing it; the caller
// flushes.
void GLFCoverageDialogEx::ResetRating(DMemRecSet& r) {
  for (int s : {PermanentFlatExtra, TemporaryFlatExtra, PercentageRating1, PercentageRating2, RatedAgeAdjustment,
                PermanentMultiplierExtra, PermanentVariableExtra, TemporaryFlatExtraDuration, PercentageRating2Duration,
                RatedAgeAdjustmentInYears, PercentageExtraRating})
    r.PokeInt(s, 0);
  for (int s : {PermanentFlatExtraPer1000, TemporaryFlatExtraPer1000, RatingField16149, PercentageRating2Value})
    r.PokeDouble(s, 0.0);
  // The neutral choice is 1, not 0, as in the percentage branch of deleteRating.
  r.PokeInt(PercentageExtraChoice, 1);
}

// ProductChanged passes true, at a moment when Product is the new product but CoverageType still
// holds the earlier choice. ChoiceChanged passes false once the new choice is in place. The tests
// in the loop are independent, so one record can meet several of them.
void GLFCoverageDialogEx::deleteRating(bool percentage) {
  GLFDocument* doc = Doc();
  if (!doc || !participantSet) return;
  const int product = PeekInt(Product), choice = PeekInt(CoverageType);
  EachParticipantRatings(doc, participantSet, [&](DRecSet* participant, DMemRecSet& ratings) {
    // A participant without ratings is passed over.
    if (ratings.GetRecordCount() == 0) return false;
    const long at = ratings.GetIndex();
    const bool highRisk = OneOf(participant->PeekInt(Class), {3, 4, 6});
    for (bool more = ratings.Rewind() && ratings.Skip(1); more; more = ratings.Skip(1)) {
      // The code compared below is the index of the rating record, not one of its fields.
      const long code = ratings.GetIndex();
      // Product 6 loses this extra for choices 15, 17 and 22 alone; products 1, 4, 5 and 7 lose it
      // whatever the choice. Products 2 and 3 keep it.
      if (code == 101 && ((product == 6 && OneOf(choice, {15, 17, 22})) || OneOf(product, {4, 7, 5, 1}))) {
        ratings.PokeInt(PermanentVariableExtra, 0);
        ratings.Flush();
      }
      if (percentage && code == 101 && ratings.PeekInt(PercentageExtraRating) != 0) {
        ratings.PokeInt(RatedAgeAdjustment, 0);
        ratings.PokeInt(RatedAgeAdjustmentInYears, 0);
        ratings.PokeInt(PercentageRating1, 0);
        ratings.PokeDouble(RatingField16149, 0.0);
        ratings.PokeInt(PercentageExtraRating, 0);
        ratings.PokeInt(PercentageExtraChoice, 1);
        ratings.Flush();
      }
      // Classes 3, 4 and 6 lose the whole rating of codes 107 and 108 under any product, but that
      // of 101 only under product 3. Code 104, below, loses just its multiplier.
      if (highRisk && ((code == 101 && product == 3) || code == 107 || code == 108)) {
        ResetRating(ratings);
        ratings.Flush();
      }
      if (highRisk && product == 3 && code == 104) {
        ratings.PokeInt(PermanentMultiplierExtra, 0);
        ratings.Flush();
      }
    }
    ratings.Rewind();
    if (at >= 0 && ratings.Goto(at)) ratings.Flush();
    // True even when no record matched, so a participant with ratings is written back in either
    // case.
    return true;
  });
}

void GLFCoverageDialogEx::DisableRating() {
  GLFDocument* doc = Doc();
  if (!doc || !participantSet || PeekInt(ProductLine) != 16) return;
  EachParticipantRatings(doc, participantSet, [](DRecSet* participant, DMemRecSet& ratings) {
    if (!OneOf(participant->PeekInt(Class), {3, 4, 6})) return false;
    // Zap empties the temporary set, so what is written back is an empty set, not records full of
    // zeros.
    ratings.Zap();
    ratings.Flush();
    return true;
  });
}
