// datafile: makes a data file (AN.dat, RRIF.dat, ratedist.df ...) from readable section sources.
//
//   datafile OUTPUT SOURCE...
//
// A source is read line by line: "[[NAME]]" starts a text section of that name, and the lines after it, up to
// the next section or the end of the source, are its text as they stand (the readers skip their "//" comment
// lines and empty lines). A line that begins with "#" is a comment of the source and is left out; so is the
// blank end of a section. Before the first section only comments and blank lines may stand. The sections of
// every source are written in order into one file; a name used twice is refused. On any fault the output is
// not written and the status is 1.
#include <cstdio>
#include <fstream>
#include <string>

#include "sharedcore/DataFileReader.h"

namespace {

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

bool readSource(const char* path, CDataFileWriter& writer) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "datafile: cannot read %s\n", path);
    return false;
  }
  std::string name, body, line;
  bool inSection = false;
  int number = 0;
  auto finish = [&]() {
    if (!inSection) return true;
    size_t end = body.size();
    while (end > 0) {
      size_t start = body.rfind('\n', end - 1 > 0 ? end - 2 : 0);
      start = (start == std::string::npos || start >= end - 1) ? 0 : start + 1;
      if (!blank(body.substr(start, end - start))) break;
      end = start;
    }
    body.erase(end);
    if (!writer.AddText(name, body)) {
      std::fprintf(stderr, "datafile: %s: %s\n", path, writer.GetError().c_str());
      return false;
    }
    return true;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    if (line.size() > 4 && line.compare(0, 2, "[[") == 0 && line.compare(line.size() - 2, 2, "]]") == 0) {
      if (!finish()) return false;
      name = line.substr(2, line.size() - 4);
      body.clear();
      inSection = true;
      continue;
    }
    if (!inSection) {
      if (blank(line)) continue;
      std::fprintf(stderr, "datafile: %s:%d: text before the first section\n", path, number);
      return false;
    }
    body += line;
    body += '\n';
  }
  return finish();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: datafile OUTPUT SOURCE...\n");
    return 2;
  }
  CDataFileWriter writer;
  for (int i = 2; i < argc; ++i)
    if (!readSource(argv[i], writer)) return 1;
  if (!writer.Write(argv[1])) {
    std::fprintf(stderr, "datafile: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
