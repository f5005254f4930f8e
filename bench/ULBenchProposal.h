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
    doc->PokeInt(4470, 23);
    doc->PokeInt(5035, 1);
    if (kind == kEntered) doc->PokeInt(1197, 4);
    DRecSet* p = doc->GetUL()->GetIndivs();
    const LONG today = static_cast<LONG>(doc->PeekJulian(4341));
    const int ages[5] = {40, 42, 30, 35, 12};
    for (int i = 0; i < 5; ++i) {
      p->Append();
      p->PokeInt(4124, i < 2);
      p->PokeInt(4125, i >= 2);
      p->PokeInt(4126, i == 0);
      p->PokeInt(4192, 1);
      p->PokeJulian(4159, TJulian(CalcBirthdayNearestAge(ages[i], today)));
      if (kind == kEntered) p->PokeInt(4146, ages[i]);
      p->PokeInt(4194, 1 + i % 2);
      p->PokeInt(4195, 5);
      p->PokeInt(5050, i >= 2);
      for (int flag : {5769, 5773, 4141, 4140, 4120, 4115, 4123, 5835, 5837, 5839, 5841, 6000, 6004, 6007, 6013,
                       6017, 6020, 6106, 6100, 6651, 6658})
        p->PokeInt(flag, 1);
      p->Flush();
      DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
      for (int row : {101, 102, 107, 113, 118}) {
        doc->AssignID(&ratings, row);
        ratings.PokeInt(4508, 1);
        ratings.PokeInt(4511, 2);
        ratings.Flush();
      }
      doc->CopyTo(&ratings, p, 4145);
    }
  }
  ~Proposal() { doc.reset(); }
  bench::Installation install;
  std::unique_ptr<GULDocument> doc;
};

}  // namespace ulbench
