// sessionmake: makes the session tables of a data folder (the flat-file database the shared screens library
// keeps: producers, clients, report catalogue, column catalogue and sets) and its global settings
// (SHCONFIG.PS3) from a readable source.
//
//   sessionmake RUNFOLDER DEFINITIONS SOURCE DATAFOLDER
//
// RUNFOLDER holds BASIC.TYP; DEFINITIONS is the shared table file (ALLCTL.CTL). The source is read line by
// line; "#" starts a comment line, blank lines are skipped:
//
//   [TABLE ID]        a record of that table with that record id ("[SHCONFIG]" the global settings)
//   SYMBOL = VALUE    a field by its symbol id: integers, numbers, texts as they stand, dates yyyymmdd;
//                     a block of "SHID" rows (the columns of a column set) as a list of column ids
//
// A symbol the table does not have, a value that does not read or a record id used twice is refused: no file
// is written and the status is 1. The tables replace those of the folder whole.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DBaseFlatFile.h"
#include "DFlatFileFactory.h"
#include "DMemRecSet.h"
#include "DRec.h"
#include "DSymTable.h"
#include "sharedforms/GRates.h"

namespace {

struct Record {
  std::string table;
  long id = -1;
  std::vector<std::pair<int, std::string>> fields;
  int line = 0;
};

bool Fail(const std::string& why) {
  std::fprintf(stderr, "sessionmake: %s\n", why.c_str());
  return false;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

bool Parse(const std::string& file, std::vector<Record>& records) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail("cannot read " + file);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']') return Fail(file + ":" + std::to_string(n) + ": bad record header");
      std::istringstream words(line.substr(1, line.size() - 2));
      Record r;
      r.line = n;
      words >> r.table;
      if (!(words >> r.id)) r.id = 0;
      records.push_back(r);
      continue;
    }
    const size_t eq = line.find('=');
    if (records.empty() || eq == std::string::npos)
      return Fail(file + ":" + std::to_string(n) + ": a field outside a record or without '='");
    char* end = nullptr;
    const std::string key = Trim(line.substr(0, eq));
    const long id = std::strtol(key.c_str(), &end, 10);
    if (key.empty() || *end) return Fail(file + ":" + std::to_string(n) + ": bad symbol id " + key);
    records.back().fields.emplace_back(static_cast<int>(id), Trim(line.substr(eq + 1)));
  }
  return true;
}

bool Number(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0';
}

// Pokes one field by its type.
bool Put(DRec& rec, int id, const std::string& text) {
  DSym* sym = rec.Lookup(id);
  if (!sym) return Fail("table " + std::string(rec.GetSymTable()->GetSymTableName()) + " has no symbol " + std::to_string(id));
  double number = 0;
  switch (sym->GetCode()) {
    case 15: case 121: return rec.PokeString(sym, text.c_str());
    case 17: {
      const TJulian date = Number(text, number) ? GRateTools::FromYmd(static_cast<long>(number)) : TJulian();
      if (date == TJulian::NoDate) return Fail("bad date " + text);
      return rec.PokeJulian(sym, date);
    }
    case 100: {
      // The columns of a column set: SHID rows.
      DMemRecSet rows(LoadSymTable("SHID"), nullptr);
      std::istringstream ids(text);
      std::string item;
      while (std::getline(ids, item, ',')) {
        if (!Number(Trim(item), number)) return Fail("bad column id " + item);
        rows.Append();
        rows.PokeLong(1187, static_cast<long>(number));
        rows.Flush();
      }
      DBlobClipBuffer block;
      return rows.PutAllInClipBuffer(block) && rec.Poke(sym, block);
    }
    case 18: case 19: case 20:
      if (!Number(text, number)) return Fail("bad number " + text);
      return rec.PokeDouble(sym, number);
    default:
      if (!Number(text, number) || number != static_cast<long>(number)) return Fail("bad integer " + text);
      return rec.PokeLong(sym, static_cast<long>(number));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: sessionmake RUNFOLDER DEFINITIONS SOURCE DATAFOLDER\n");
    return 2;
  }
  const std::string definitions = std::filesystem::absolute(argv[2]).string();
  const std::string source = std::filesystem::absolute(argv[3]).string();
  const std::filesystem::path data = std::filesystem::absolute(argv[4]);
  std::vector<Record> records;
  if (!Parse(source, records)) return 1;
  if (::chdir(argv[1]) != 0) return Fail(std::string("no folder ") + argv[1]), 1;
  try {
    LoadSymDataBase(definitions.c_str());
  } catch (...) {
    return Fail(definitions + " does not read"), 1;
  }

  // Every record is made in memory first, by table.
  std::map<std::string, std::unique_ptr<DMemRecSet>> tables;
  std::unique_ptr<DRec> config;
  for (const Record& r : records) {
    DSymTable* table = LoadSymTable(r.table.c_str());
    if (!table || table->GetCount() == 0) return Fail("no table " + r.table), 1;
    DRec* target = nullptr;
    if (r.table == "SHCONFIG") {
      if (config) return Fail("SHCONFIG twice"), 1;
      config = std::make_unique<DRec>(table, nullptr, 0);
      target = config.get();
    } else {
      auto& set = tables[r.table];
      if (!set) set = std::make_unique<DMemRecSet>(table, nullptr);
      if (set->RecordExists(r.id)) return Fail(r.table + " record " + std::to_string(r.id) + " twice"), 1;
      set->Append();
      if (!set->AssignId(r.id)) return Fail("record id " + std::to_string(r.id) + " of " + r.table), 1;
      target = set.get();
    }
    for (const auto& [id, text] : r.fields)
      if (!Put(*target, id, text)) return Fail(source + ":" + std::to_string(r.line) + ": record " + r.table), 1;
    if (auto* set = dynamic_cast<DMemRecSet*>(target)) set->Flush();
  }

  // Then written: each table whole into its store, the settings as their image.
  std::filesystem::create_directories(data);
  DFlatFileFactory2 factory;
  const std::string folder = data.string() + "/";
  for (auto& [name, set] : tables) {
    std::filesystem::remove(folder + name + ".db");
    std::unique_ptr<DBaseFlatFile> store(factory.CreateInstance(name.c_str(), folder.c_str()));
    for (bool more = set->GoTop(); more && set->Valid(); more = set->Skip(1)) {
      DBinaryClipBuffer image;
      set->PutInClipBuffer(image);
      store->GetNewRecordList().RegisterNewRecId(set->GetId());
      if (!store->Write(image, set->GetId())) return Fail("cannot write " + name), 1;
      store->GetNewRecordList().UnRegisterNewRecId(set->GetId());
    }
    if (!store->Flush()) return Fail("cannot write " + name), 1;
  }
  if (config) {
    DBinaryClipBuffer image;
    config->PutInClipBuffer(image);
    std::ofstream out(folder + "SHCONFIG.PS3", std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(image.SeeData()), image.GetBytesUsed());
    if (!out.flush()) return Fail("cannot write SHCONFIG.PS3"), 1;
  }
  return 0;
}
