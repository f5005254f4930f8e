// The proposal exchange file and the product-family switch: a five-participant universal-life and life
// proposal (ratings, yearly rating rows and children on each) written and read back, and converted either way.
#include <benchmark/benchmark.h>

#include "BenchInstallation.h"
#include "ClipBuffer.h"
#include "LFDOCUM.h"
#include "ULDOCUM.h"
#include "famswitch/IEProp.h"
#include "famswitch/PNyxel.h"
#include "lfsym.h"
#include "ulsym.h"

namespace {

// One age per participant, used for both proposals; the first two participants are also marked as
// base insured.
constexpr int kAges[5] = {40, 42, 30, 35, 12};

// Writes a whole record set into one blob and pokes it into a field of the holder's current
// record. The set must be complete beforehand, since records added later are not in the blob.
template <class Set>
void Store(DDataManager& holder, int field, Set& set) {
  DBlobClipBuffer block(1, 1);
  set.PutAllInClipBuffer(block);
  holder.Poke(field, block);
}

// Fills both documents from the inside out: inner sets are finished first, stored in the parent's
// current record, and the parent is flushed last. The universal-life side carries 5 × 3 = 15
// ratings and 5 × 3 × 5 = 75 yearly rows.
struct Proposals {
  Proposals()
      : install({"src/ULTCC.TCC", "src/ULFUND.TCC", "src/LFTCC.TCC"}, {"src/ULCTL.CTL", "src/LFCTL.CTL"}),
        ul(nullptr, install.session.get()),
        life(nullptr, install.session.get()) {
    ul.CreateProposalRec();
    ul.PokeInt(ulsym::ProductType, 4);
    DRecSet* people = ul.GetUL()->GetIndivs();
    for (int i = 0; i < 5; ++i) {
      people->Append();
      people->PokeInt(ulsym::BaseInsured, i < 2);
      people->PokeInt(ulsym::Age, kAges[i]);
      DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr), rows(LoadSymTable("ULTRMRATING"), nullptr),
          children(LoadSymTable("ULMULTIPLECHILD"), nullptr);
      // The five yearly rows are built once per participant, and the same set is stored in all
      // three ratings below.
      for (int year = 1; year <= 5; ++year) {
        rows.Append();
        rows.PokeInt(ulsym::YearIndex, year);
        rows.Flush();
      }
      for (int code : {101, 114, 106}) {
        ratings.Append();
        ratings.PokeInt(ulsym::CoverageRated, code);
        ratings.PokeInt(ulsym::VariableExtraChosen, 1);
        // Stored between Append and Flush, so the blob belongs to the rating being written.
        Store(ratings, ulsym::VariableExtraByYear, rows);
        ratings.Flush();
      }
      for (int k = 0; k < 3; ++k) {
        children.Append();
        children.Flush();
      }
      // Poked before people->Flush so that both blobs are written with this participant.
      Store(*people, ulsym::Ratings, ratings);
      Store(*people, ulsym::Children, children);
      people->Flush();
    }
    life.CreateProposalRec(7);
    life.PokeInt(lfsym::ProductType, 7);
    DRecSet* lives = life.GetLF()->GetIndivs();
    for (int i = 0; i < 5; ++i) {
      lives->Append();
      lives->PokeInt(lfsym::BaseInsured, i < 2);
      lives->PokeInt(lfsym::AgeNearestBirthday, kAges[i]);
      DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr), children(LoadSymTable("LFMULTIPLECHILD"), nullptr);
      for (int code : {101, 104, 114}) {
        ratings.Append();
        ratings.PokeInt(lfsym::RatedCoverageCode, code);
        ratings.Flush();
      }
      for (int k = 0; k < 3; ++k) {
        children.Append();
        children.Flush();
      }
      // The life document stores its nested sets through its own methods rather than Store, again
      // before the participant is flushed.
      life.WriteRatings(lives, ratings);
      life.WriteChildren(lives, children);
      lives->Flush();
    }
  }
  // A new file object per call, so no text carries over from an earlier write. The string is
  // returned by value and outlives it.
  std::string ULText() {
    famswitch::IEPropUL file;
    file.Write(&ul);
    return file.Text();
  }
  std::string LifeText() {
    famswitch::IEPropLF file;
    file.Write(&life);
    return file.Text();
  }
  // Declared first because both documents are constructed with its session; it is also destroyed
  // last, after they are gone.
  bench::Installation install;
  GULDocument ul;
  GLFDocument life;
};

void BM_WriteUniversalLife(benchmark::State& state) {
  Proposals p;
  for (auto _ : state) benchmark::DoNotOptimize(p.ULText());
}
BENCHMARK(BM_WriteUniversalLife)->Unit(benchmark::kMillisecond);

void BM_WriteLife(benchmark::State& state) {
  Proposals p;
  for (auto _ : state) benchmark::DoNotOptimize(p.LifeText());
}
BENCHMARK(BM_WriteLife)->Unit(benchmark::kMillisecond);

// The text is prepared outside the loop, so the timing covers SetText and Read. The target is
// reused, so from the second iteration on Read meets a document that was already read into.
void BM_ReadUniversalLife(benchmark::State& state) {
  Proposals p;
  const std::string text = p.ULText();
  GULDocument target(nullptr, p.install.session.get());
  for (auto _ : state) {
    famswitch::IEPropUL file;
    file.SetText(text);
    benchmark::DoNotOptimize(file.Read(&target));
  }
}
BENCHMARK(BM_ReadUniversalLife)->Unit(benchmark::kMillisecond);

void BM_ReadLife(benchmark::State& state) {
  Proposals p;
  const std::string text = p.LifeText();
  GLFDocument target(nullptr, p.install.session.get());
  for (auto _ : state) {
    famswitch::IEPropLF file;
    file.SetText(text);
    benchmark::DoNotOptimize(file.Read(&target));
  }
}
BENCHMARK(BM_ReadLife)->Unit(benchmark::kMillisecond);

// Each iteration starts from a new proposal record, and making it is part of the measured time.
// Product 7 is the one the sample life proposal uses.
void BM_ConvertToLife(benchmark::State& state) {
  Proposals p;
  const std::string text = p.ULText();
  GLFDocument target(nullptr, p.install.session.get());
  std::string error;
  for (auto _ : state) {
    target.CreateProposalRec(7);
    benchmark::DoNotOptimize(famswitch::PNyxel().ConvertToLife(p.install.session.get(), &target, 7, text, error));
  }
}
BENCHMARK(BM_ConvertToLife)->Unit(benchmark::kMillisecond);

// The mirror case, with product 4 as in the sample universal-life proposal. Note the argument
// order: here the target comes before the session, while ConvertToLife takes the session first.
void BM_ConvertToUniversalLife(benchmark::State& state) {
  Proposals p;
  const std::string text = p.LifeText();
  GULDocument target(nullptr, p.install.session.get());
  std::string error;
  for (auto _ : state) {
    target.CreateProposalRec();
    benchmark::DoNotOptimize(
        famswitch::PNyxel().ConvertToUniversalLife(&target, p.install.session.get(), 4, text, error));
  }
}
BENCHMARK(BM_ConvertToUniversalLife)->Unit(benchmark::kMillisecond);

}  // namespace
