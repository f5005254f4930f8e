// A temporary sample installation with a five-participant life proposal (ratings and children on each), for the
// life benchmarks.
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
#include "BenchInstallation.h"
#include "LFDOCUM.h"
#include "Log.h"
#include "lfsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"

namespace lfbench {

namespace fs = std::filesystem;

// Builds one saved proposal in its constructor, so that the setup is finished before a benchmark
// uses the document. The installation comes up first, since the document is made over its session.
// Each participant is then appended, given ratings and children gathered in memory sets, and
// flushed. The save comes last, and the id is taken after it.
struct Proposal {
  Proposal() : install({"src/LFTCC.TCC"}, {"src/LFCTL.CTL"}) {
    doc = std::make_unique<GLFDocument>(nullptr, install.session.get());
    doc->CreateProposalRec(16);
    doc->PokeInt(lfsym::ProductType, 16);
    doc->PokeInt(lfsym::CoverageKind, 23);
    DRecSet* p = doc->GetLF()->GetIndivs();
    const LONG today = GetSystemJulian();
    const int ages[5] = {40, 42, 30, 35, 12};
    for (int i = 0; i < 5; ++i) {
      p->Append();
      // Participants 0 and 1 (ages 40 and 42) are base insureds, 2 to 4 (30, 35 and 12) other
      // insureds; the first is also the primary owner.
      p->PokeInt(lfsym::BaseInsured, i < 2);
      p->PokeInt(lfsym::OtherInsured, i >= 2);
      p->PokeInt(lfsym::PrimaryOwner, i == 0);
      p->PokeInt(lfsym::ClientKind, 1);
      // Worked back from the age and today's date, so the ages hold whatever day the benchmark
      // runs.
      p->PokeJulian(lfsym::DateOfBirth, TJulian(CalcBirthdayNearestAge(ages[i], today)));
      p->PokeInt(lfsym::AgeNearestBirthday, ages[i]);
      DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
      for (long code : {101L, 102L, 107L, 113L, 135L}) {
        ratings.Append();
        ratings.PokeLong(lfsym::RatedCoverageCode, code);
        ratings.PokeInt(lfsym::RatedAgeAdjustmentInYears, 2);
        ratings.Flush();
      }
      // Written while the participant's record is still open, ahead of its Flush below.
      doc->WriteRatings(p, ratings);
      DMemRecSet children(LoadSymTable("LFMULTIPLECHILD"), nullptr);
      for (int k = 0; k < 3; ++k) {
        children.Append();
        children.PokeJulian(lfsym::BirthDateOfTheChild, TJulian(CalcBirthdayNearestAge(3 + k, today)));
        children.Flush();
      }
      doc->WriteChildren(p, children);
      p->Flush();
    }
    std::string name = "Bench";
    doc->PokeString(lfsym::ProposalName, name);
    doc->Save();
    id = doc->GetLF()->GetId();
  }
  // The document goes before the installation whose session it was given.
  ~Proposal() { doc.reset(); }
  bench::Installation install;
  std::unique_ptr<GLFDocument> doc;
  long id = -1;
};

}  // namespace lfbench
