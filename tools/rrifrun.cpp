// rrifrun: projects a retirement-income-fund plan and writes the projection as CSV.
//
//   rrifrun [-s SHIFT] [-x EXPORT.xml] PLAN.xml OUTPUT.csv
//
// PLAN.xml is a plan in the form of the quality-assurance dump (CRRIF::ExportXML). PLENORA_WINDIR names the
// installation's Windows folder, whose VOSK.INI gives the rates folder (RRIF.dat and ratedist.df); a relative
// folder is taken from the Windows folder. The engine runs with every fund rate shifted by SHIFT (0 when not
// given) and its events are written with Crrifcalc::ExportCSV; -x writes the plan as it was read, with
// CRRIF::ExportXML. A short summary goes to the standard output.
//
// Exit status: 0 done; 1 the plan cannot be read (the field is named); 2 a bad command line; 3 an output file
// cannot be written; 4 the engine failed ("exception TEXT", no CSV written).
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "RRIFPlanXML.h"
#include "rrifcalc.h"
#include "win32.h"
#include "win32/files.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: rrifrun [-s SHIFT] [-x EXPORT.xml] PLAN.xml OUTPUT.csv\n");
  return 2;
}

// The rates folder of VOSK.INI; a relative one is in the Windows folder.
std::string RatesFolder() {
  char buffer[256] = {};
  GetPrivateProfileStringA("V34.00", "Rates", "", buffer, sizeof buffer - 1, "VOSK.INI");
  std::string folder = buffer;
  for (char& ch : folder)
    if (ch == '\\') ch = '/';
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!folder.empty() && folder[0] != '/') folder = pln::WindowsFolder() + "/" + folder;
  return folder;
}

bool ReadWhole(const char* path, std::string& text) {
  std::ifstream in(pln::HostPath(path), std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  double shift = 0;
  const char* exportPath = nullptr;
  int i = 1;
  for (; i < argc && argv[i][0] == '-' && argv[i][1]; ++i) {
    if (std::strcmp(argv[i], "-s") == 0 && i + 1 < argc) {
      char* end = nullptr;
      errno = 0;
      shift = std::strtod(argv[++i], &end);
      if (errno || !*argv[i] || *end || !std::isfinite(shift)) return Usage();
    } else if (std::strcmp(argv[i], "-x") == 0 && i + 1 < argc) {
      exportPath = argv[++i];
    } else {
      return Usage();
    }
  }
  if (argc - i != 2) return Usage();
  const char* planPath = argv[i];
  const char* csvPath = argv[i + 1];

  std::string text, error;
  if (!ReadWhole(planPath, text)) {
    std::fprintf(stderr, "rrifrun: cannot read %s\n", planPath);
    return 1;
  }
  NRRIF::CRRIF plan;
  if (!ReadPlanXML(text, plan, error)) {
    std::fprintf(stderr, "rrifrun: %s: %s\n", planPath, error.c_str());
    return 1;
  }
  if (exportPath && !plan.ExportXML(exportPath)) {
    std::fprintf(stderr, "rrifrun: cannot write %s\n", exportPath);
    return 3;
  }

  Crrifcalc engine(plan, RatesFolder());
  try {
    engine.Calc(shift);
  } catch (const char* what) {
    std::printf("exception %s\n", what);
    return 4;
  } catch (const std::exception& e) {
    std::printf("exception %s\n", e.what());
    return 4;
  }
  if (!engine.ExportCSV(csvPath)) {
    std::fprintf(stderr, "rrifrun: cannot write %s\n", csvPath);
    return 3;
  }

  const CEvent* first = engine.results.front();
  const CEvent* last = engine.results.back();
  double paid = 0;
  for (const CEvent* e : engine.results)
    if (e->isPayment) paid += e->paymentGross;
  std::printf("%s: %zu events from %d/%02d/%02d to %d/%02d/%02d\n", plan.ownerName.c_str(), engine.results.size(),
              first->date.GetYear(), first->date.GetMonth(), first->date.GetDay(), last->date.GetYear(),
              last->date.GetMonth(), last->date.GetDay());
  std::printf("start value %.2f, paid %.2f, end value %.2f, effective CANSIM rate %.6f\n", first->valBefPay, paid,
              last->valAftPay, engine.effectiveCansimRate);
  return 0;
}
