// Seeds of the life proposal harness, written with the document's own block writers: the participants' and the
// coverages' blocks of a single-life term proposal with one rated insured and an owner, and of a Guardona
// proposal whose insured has a variable extra and children. Arguments: the run folder and the seed folder.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "lfsym.h"

namespace {

// The length is passed with the pointer, so zero bytes inside the block are kept, and the string
// owns its copy after the buffer is gone.
std::string Bytes(DRecSet& set) {
  DBlobClipBuffer block(1, 1);
  set.PutAllInClipBuffer(block);
  block.Reset();
  return std::string(reinterpret_cast<const char*>(block.DataPtr()), block.GetBytesUsed());
}

// Only the participants' length is stored, low byte first, because the coverages' block is
// whatever follows it. A participants' block of 300 bytes gives 2C 01 00 00, and the harness
// splits the input at byte 304.
void Write(const std::string& file, DRecSet& people, DRecSet& lines) {
  const std::string p = Bytes(people), c = Bytes(lines);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const uint32_t n = static_cast<uint32_t>(p.size());
  const char length[4] = {char(n & 0xff), char(n >> 8 & 0xff), char(n >> 16 & 0xff), char(n >> 24 & 0xff)};
  out.write(length, 4);
  out << p << c;
}

// The new row is left unflushed so that the caller can add riders and blocks to it; the caller
// must flush it before adding the next person. The birth date is worked out from the age at a
// fixed day, 1 June 2026, so the two fields agree and the seeds do not change with the day they
// are made.
void Person(DMemRecSet& set, int base, int owner, int age, int sex, int cls) {
  set.Append();
  set.PokeInt(lfsym::BaseInsured, base);
  set.PokeInt(lfsym::PrimaryOwner, owner);
  set.PokeInt(lfsym::ClientKind, 1);
  set.PokeInt(lfsym::AgeNearestBirthday, age);
  set.PokeJulian(lfsym::DateOfBirth, TJulian(CalcBirthdayNearestAge(age, DateToJulian(1, 6, 2026))));
  set.PokeInt(lfsym::Sex, sex);
  set.PokeInt(lfsym::Class, cls);
}

// Builds a table of its own and stores its whole image in one field of the holder's current row.
// It has to run before that row is flushed, and fill may call Block again for a table inside the
// table.
template <class Fill>
void Block(DMemRecSet& holder, int field, const char* table, Fill fill) {
  DMemRecSet rows(LoadSymTable(table), nullptr);
  fill(rows);
  DBlobClipBuffer block(1, 1);
  rows.PutAllInClipBuffer(block);
  holder.Poke(field, block);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: lifeproposal_seeds RUNFOLDER SEEDFOLDER\n");
    return 1;
  }
  // The working folder has already changed here, so a relative seed folder is taken from the run
  // folder.
  const std::string out = argv[2];
  LoadTypeDataBase("ALLTCC.TCC");
  LoadTypeDataBase("LFTCC.TCC");
  LoadSymDataBase("ALLCTL.CTL");
  LoadSymDataBase("LFCTL.CTL");
  {
    DMemRecSet people(LoadSymTable("LFINDIV"), nullptr), lines(LoadSymTable("LFCOVRAG"), nullptr);
    Person(people, 1, 0, 45, 1, 5);
    people.PokeInt(lfsym::Term10, 1);
    people.PokeDouble(lfsym::Term10Amount, 250000.0);
    Block(people, lfsym::Ratings, "LFSUBSTD", [](DMemRecSet& r) {
      r.Append();
      r.PokeLong(lfsym::RatedCoverageCode, 101);
      r.PokeInt(lfsym::RatedAgeAdjustment, 1);
      r.PokeInt(lfsym::RatedAgeAdjustmentInYears, 3);
      r.Flush();
    });
    people.Flush();
    // The owner is a second participant who is not insured, while the Guardona proposal below has
    // one person in both roles.
    Person(people, 0, 1, 50, 2, 6);
    people.Flush();
    lines.Append();
    lines.PokeInt(lfsym::Coverage, 109);
    lines.PokeDouble(lfsym::Amount, 100000.0);
    lines.Flush();
    Write(out + "/term.bin", people, lines);
  }
  {
    DMemRecSet people(LoadSymTable("LFINDIV"), nullptr), lines(LoadSymTable("LFCOVRAG"), nullptr);
    Person(people, 1, 1, 38, 2, 4);
    people.PokeInt(lfsym::Ci75, 1);
    people.PokeDouble(lfsym::CI75Amount, 50000.0);
    people.PokeInt(lfsym::MultipleChildrenCriticalIllnessRider, 1);
    Block(people, lfsym::Ratings, "LFSUBSTD", [](DMemRecSet& r) {
      r.Append();
      r.PokeLong(lfsym::RatedCoverageCode, 124);
      r.PokeInt(lfsym::PermanentVariableExtra, 1);
      // The third level of nesting: participant, rating, extra rows. The three rows hold 2.5, 3.5
      // and 4.5 for durations 0, 1 and 2.
      Block(r, lfsym::PermanentVariableExtraRows, "LFPERMVARIABLERATING", [](DMemRecSet& rows) {
        for (int k = 0; k < 3; ++k) {
          rows.Append();
          rows.PokeInt(lfsym::Duration, k);
          rows.PokeDouble(lfsym::ExtraPer1000, 2.5 + k);
          rows.Flush();
        }
      });
      r.Flush();
    });
    Block(people, lfsym::Children, "LFMULTIPLECHILD", [](DMemRecSet& c) {
      for (int age : {4, 9}) {
        c.Append();
        c.PokeJulian(lfsym::BirthDateOfTheChild, TJulian(CalcBirthdayNearestAge(age, DateToJulian(1, 6, 2026))));
        c.Flush();
      }
    });
    people.Flush();
    // No row was added to lines, so this seed carries the coverages' block of an empty set.
    Write(out + "/guardona.bin", people, lines);
  }
  return 0;
}
