// plnrc: compiles a resource script into a C++ source of the library's resources.
//   plnrc [-I folder]... [-D NAME[=VALUE]]... [-d depfile] SCRIPT.rc OUTPUT.cpp
// On a fault it prints "file:line: what is wrong", writes nothing and ends with status 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ResourceScript.h"

namespace {

// Writes to a sibling ".tmp" file and renames it over path as the last step, so a write that fails
// partway leaves an existing output as it was.
bool writeFile(const std::string& path, const std::string& text) {
  std::string temp = path + ".tmp";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    // Flushing here brings out write errors, such as a full disk, while the rename can still be
    // skipped.
    if (!out.flush()) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

int usage() {
  std::fprintf(stderr, "usage: plnrc [-I folder]... [-D NAME[=VALUE]]... [-d depfile] SCRIPT.rc OUTPUT.cpp\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  pln::rc::Options options;
  std::string depfile;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given as the last argument has no value, so it falls through to the '-' branch and
    // ends in usage; so does a joined form such as -Ifolder.
    if ((a == "-I" || a == "-D" || a == "-d") && i + 1 < argc) {
      std::string v = argv[++i];
      if (a == "-I") options.includeDirs.push_back(v);
      else if (a == "-D") options.defines.push_back(v);
      else depfile = v;
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) return usage();
  pln::rc::Script script;
  std::string error;
  std::vector<std::string> deps;
  if (!pln::rc::Compile(files[0], options, script, error, &deps)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Keeps what follows the last '/': "res/app.rc" gives "app.rc", and a path without one stays
  // whole.
  std::string name = files[0].substr(files[0].rfind('/') == std::string::npos ? 0 : files[0].rfind('/') + 1);
  if (!writeFile(files[1], pln::rc::WriteSource(script, name))) {
    std::fprintf(stderr, "%s: cannot write\n", files[1].c_str());
    return 1;
  }
  if (!depfile.empty()) {
    // Builds one make rule, such as "out.cpp: app.rc app.h".
    std::string d = files[1] + ":";
    for (const std::string& p : deps) d += " " + p;
    if (!writeFile(depfile, d + "\n")) {
      std::fprintf(stderr, "%s: cannot write\n", depfile.c_str());
      return 1;
    }
  }
  return 0;
}
