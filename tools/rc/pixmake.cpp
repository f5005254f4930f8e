// pixmake: makes a BMP, ICO or CUR file from a readable image source (the source form is in PixelMap.h).
//   pixmake SOURCE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "PixelMap.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pixmake SOURCE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s:0: cannot read\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string image, error;
  if (!pln::pix::MakeImage(text.str(), image, error)) {
    std::fprintf(stderr, "%s:%s\n", argv[1], error.substr(5).c_str());
    return 1;
  }
  std::string temp = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << image;
    if (!out.flush()) {
      std::fprintf(stderr, "%s: cannot write\n", argv[2]);
      return 1;
    }
  }
  if (std::rename(temp.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
