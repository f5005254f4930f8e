// Seeds of the exchange-file harness, written by the families' own writers: a universal-life proposal with two
// participants (a rating with its yearly rows, a child, a name holding "//" and a carriage return) and a life
// proposal with a rated insured and a child. Argument: the seed folder.
#include <fstream>
#include <string>

#include "ClipBuffer.h"
#include "FuzzSession.h"
#include "LFDOCUM.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "famswitch/IEProp.h"
#include "lfsym.h"
#include "ulsym.h"

namespace {

// Packs a whole record set into one block and pokes it into a field of the holder's current
// record. In the calls below, the set's own rows are flushed before it is packed, and the holder
// is flushed after the poke.
template <class Set>
void Store(DDataManager& holder, int field, Set& set) {
  DBlobClipBuffer block(1, 1);
  set.PutAllInClipBuffer(block);
  holder.Poke(field, block);
}

// Binary mode writes the text byte for byte, so a carriage return inside a name is not mixed with
// translated line ends.
void Save(const std::string& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

// Returns 2 on a wrong argument count and 1 when a proposal record cannot be made. Each document
// lives in its own block, so it is gone before the session it points to.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string out = argv[1];
  fuzzkit::SampleSession shared("plenora-nyxel-seeds-XXXXXX", {"ALLTCC.TCC", "ULTCC.TCC", "ULFUND.TCC", "LFTCC.TCC"},
                                {"ALLCTL.CTL", "ULCTL.CTL", "LFCTL.CTL"});
  {
    GULDocument ul(nullptr, shared.session.get());
    if (!ul.CreateProposalRec()) return 1;
    ul.PokeInt(ulsym::ProductType, 4);
    ul.PokeString(allsym::ProposalName, "Jane // Doe\r2");
    DRecSet* people = ul.GetUL()->GetIndivs();
    // The two passes differ: ages 30 and 31, and VariableExtraChosen 0 and 1, each with one yearly
    // row.
    for (int i = 0; i < 2; ++i) {
      people->Append();
      people->PokeInt(ulsym::BaseInsured, 1);
      people->PokeInt(ulsym::Age, 30 + i);
      // Declared inside the loop, so the second participant's blocks start empty instead of
      // repeating the first one's rows.
      DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr), rows(LoadSymTable("ULTRMRATING"), nullptr),
          kids(LoadSymTable("ULMULTIPLECHILD"), nullptr);
      rows.Append();
      rows.PokeInt(ulsym::YearIndex, 1);
      rows.Flush();
      ratings.Append();
      ratings.PokeInt(ulsym::CoverageRated, 114);
      ratings.PokeInt(ulsym::VariableExtraChosen, i);
      // Nesting goes from the inside out: rows into the rating, then ratings and children into the
      // participant, each before the flush of the record that holds them.
      Store(ratings, ulsym::VariableExtraByYear, rows);
      ratings.Flush();
      kids.Append();
      kids.Flush();
      Store(*people, ulsym::Ratings, ratings);
      Store(*people, ulsym::Children, kids);
      people->Flush();
    }
    famswitch::IEPropUL file;
    file.Write(&ul);
    Save(out + "/ul.txt", file.Text());
  }
  {
    GLFDocument life(nullptr, shared.session.get());
    if (!life.CreateProposalRec(7)) return 1;
    life.PokeInt(lfsym::ProductType, 7);
    DRecSet* lives = life.GetLF()->GetIndivs();
    lives->Append();
    lives->PokeInt(lfsym::BaseInsured, 1);
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr), kids(LoadSymTable("LFMULTIPLECHILD"), nullptr);
    ratings.Append();
    ratings.PokeInt(lfsym::RatedCoverageCode, 114);
    ratings.Flush();
    kids.Append();
    kids.Flush();
    // Here the document packs the blocks itself, still before the insured's record is flushed.
    life.WriteRatings(lives, ratings);
    life.WriteChildren(lives, kids);
    lives->Flush();
    famswitch::IEPropLF file;
    file.Write(&life);
    Save(out + "/life.txt", file.Text());
  }
  return 0;
}
