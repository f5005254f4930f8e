// A temporary sample installation with a five-life universal-life proposal carrying every rider family, for the
// universal-life benchmarks.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "AppConfig.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "Dates.h"
#include "Log.h"
#include "BenchInstallation.h"
#include "ULDOCUM.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"
#include "ultc.h"

namespace ulbench {

namespace fs = std::filesystem;

// A temporary installation with the sample dictionaries and session tables, and a five-life proposal. The
// entered variant is the proposal as the participant page leaves it: the product type set and each
// participant's age stored beside the birth date (the adult and child counts read the stored age).
struct Proposal {
  enum Kind { kPlain, kEntered };
  explicit Proposal(Kind kind = kPlain) : install({"src/ULTCC.TCC"}, {"src/ULCTL.CTL"}) {
    doc = std::make_unique<GULDocument>(nullptr, install.session.get());
    doc->CreateProposalRec();
    doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::MultiLife);
    doc->PokeInt(ulsym::MultipleLumivest, 1);
    if (kind == kEntered) doc->PokeInt(ulsym::ProductType, 4);
    DRecSet* p = doc->GetUL()->GetIndivs();
    const LONG today = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    const int ages[5] = {40, 42, 30, 35, 12};
    for (int i = 0; i < 5; ++i) {
      p->Append();
      p->PokeInt(ulsym::BaseInsured, i < 2);
      p->PokeInt(ulsym::OtherInsured, i >= 2);
      p->PokeInt(ulsym::PrimaryOwner, i == 0);
      p->PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Person);
      p->PokeJulian(ulsym::BirthDate, TJulian(CalcBirthdayNearestAge(ages[i], today)));
      if (kind == kEntered) p->PokeInt(ulsym::Age, ages[i]);
      p->PokeInt(ulsym::Sex, 1 + i % 2);
      p->PokeInt(ulsym::RiskClass, ultc::ULRISKCLASSES::NonSmokerClass3);
      p->PokeInt(ulsym::MultipleCoverage, i >= 2);
      for (int flag : {ulsym::WaiverOfAllCosts_5769, ulsym::EnhancedWaiver, ulsym::Rider4141, ulsym::Rider4140, ulsym::ChildRider, ulsym::AccidentalDeathBenefit, ulsym::GuaranteedInsurability, ulsym::Rider5835, ulsym::Rider5837, ulsym::Rider5839, ulsym::Rider5841, ulsym::Rider6000, ulsym::Rider6004, ulsym::Rider6007, ulsym::Rider6013,
                       ulsym::Rider6017, ulsym::Rider6020, ulsym::GuardonaCIChildRider, ulsym::MultipleChildrenCIRider, ulsym::Rider6651, ulsym::Rider6658})
        p->PokeInt(flag, 1);
      p->Flush();
      DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
      for (int row : {101, 102, 107, 113, 118}) {
        doc->AssignID(&ratings, row);
        ratings.PokeInt(ulsym::RatedAgeAdjustmentChosen, 1);
        ratings.PokeInt(ulsym::RatedAgeAdjustment, 2);
        ratings.Flush();
      }
      doc->CopyTo(&ratings, p, ulsym::Ratings);
    }
  }
  ~Proposal() { doc.reset(); }
  bench::Installation install;
  std::unique_ptr<GULDocument> doc;
};

}  // namespace ulbench
