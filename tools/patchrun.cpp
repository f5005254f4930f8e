// patchrun: the sample installation's stand-in for the insurer's updater, started by the desktop from its run
// folder.
//
//   patchrun /f[<run folder>VoskFile.df] /k[34.00/RATESINT]    rate of the day (from the internet)
//   patchrun /f[<run folder>VoskFile.df] /k[34.00/RATESDISK]   rate of the day (from a disk)
//   patchrun /f[<run folder>VoskFile.df] /k[34.00/FIXINT]      system update (from the internet)
//   patchrun /f[<run folder>VoskFile.df] /k[34.00/FIXDISK]     system update (from a disk)
//
// A rate update leaves the run folder's "ratedist.upd" as "ratedist.tmp" in the installation's rates folder
// (RATES of VOSK.INI's [V34.00]), where the desktop checks and installs it. A system update installs nothing:
// this stand-in has none to offer. Any other command line is refused with a message and status 2.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "win32.h"
#include "win32/files.h"

namespace {

int Refuse(const std::string& why) {
  std::fprintf(stderr,
               "patchrun: %s\nusage: patchrun /f[<run folder>VoskFile.df] /k[34.00/RATESINT|RATESDISK|FIXINT|FIXDISK]\n",
               why.c_str());
  return 2;
}

// The text between "<prefix>[" and the closing "]" of the argument; false when it is not of that form.
bool Bracketed(const char* argument, const char* prefix, std::string& inside) {
  const size_t n = std::strlen(prefix);
  const size_t length = std::strlen(argument);
  if (length < n + 2 || std::strncmp(argument, prefix, n) != 0 || argument[n] != '[' || argument[length - 1] != ']')
    return false;
  inside.assign(argument + n + 1, length - n - 2);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Refuse("two arguments are expected");
  std::string list, key;
  if (!Bracketed(argv[1], "/f", list) || list.empty()) return Refuse(std::string("not a list file: ") + argv[1]);
  if (!Bracketed(argv[2], "/k", key)) return Refuse(std::string("not a key: ") + argv[2]);
  const size_t slash = key.find('/');
  if (slash == std::string::npos || key.substr(0, slash) != "34.00")
    return Refuse("this updater serves version 34.00 only: " + key);
  const std::string kind = key.substr(slash + 1);
  if (kind == "FIXINT" || kind == "FIXDISK") {
    std::printf("patchrun: no system update is offered; nothing installed\n");
    return 0;
  }
  if (kind != "RATESINT" && kind != "RATESDISK") return Refuse("unknown update: " + kind);

  // The new rate of the day lies beside the list file, in the run folder.
  const std::string host = pln::HostPath(list.c_str());
  const std::string folder = host.substr(0, host.rfind('/') + 1);
  std::ifstream in(folder + "ratedist.upd", std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "patchrun: no rate of the day to offer in %s\n", folder.c_str());
    return 1;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  char rates[1024] = "";
  GetPrivateProfileStringA("V34.00", "RATES", "", rates, sizeof rates, "VOSK.INI");
  if (!rates[0]) {
    std::fprintf(stderr, "patchrun: VOSK.INI names no rates folder\n");
    return 1;
  }
  std::string target = pln::HostPath(rates);
  if (target.back() != '/') target += '/';
  if (!pln::ReplaceFileContents(target + "ratedist.tmp", bytes.str())) {
    std::fprintf(stderr, "patchrun: cannot write %sratedist.tmp\n", target.c_str());
    return 1;
  }
  return 0;
}
