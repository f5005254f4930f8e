// datpack: packs files into a data-file container, and lists a container as the image and report caches
// read it.
//   datpack OUTPUT.dat FILE...   each file becomes a block named by its bare name in capitals; a readable image
//                                source (NAME.pix, see tools/rc/PixelMap.h) becomes the bitmap file it
//                                describes, named NAME with .BMP
//   datpack -l CONTAINER.dat     one line a block: NAME SIZE, and for a .BMP block WIDTH HEIGHT BITCOUNT
//                                OFFSET (where the pixel bits start in the DIB) or "damaged"
// Bad input (an unreadable file, two files of one name, a malformed source) is reported and no container is
// written.
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "DIBCache.h"
#include "PixelMap.h"
#include "sharedcore/DataFileReader.h"

namespace {

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && Upper(s.substr(s.size() - tail.size())) == Upper(tail);
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "datpack: %s\n", what.c_str());
  return 1;
}

int Pack(const std::string& output, int count, char** files) {
  CDataFileWriter writer;
  std::map<std::string, std::string> from;  // block name -> the file it came from
  for (int i = 0; i < count; ++i) {
    const std::string file = files[i];
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot read " + file + "; nothing written");
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return Fail("cannot read " + file + "; nothing written");
    std::string body = bytes.str();
    std::string name = file.substr(file.find_last_of("/\\") + 1);
    if (EndsWith(name, ".pix")) {
      std::string image, error, kind;
      if (!pln::pix::MakeImage(body, image, error, &kind)) return Fail(file + ": " + error + "; nothing written");
      if (kind != "bitmap") return Fail(file + ": describes a " + kind + ", not a bitmap; nothing written");
      name = name.substr(0, name.size() - 4);
      if (!EndsWith(name, ".BMP")) name += ".BMP";
      body = std::move(image);
    }
    name = Upper(name);
    if (auto [it, fresh] = from.emplace(name, file); !fresh)
      return Fail(it->second + " and " + file + " would both be " + name + "; nothing written");
    bool text = !EndsWith(name, ".BMP") && body.find('\0') == std::string::npos;
    bool added = text ? writer.AddText(name, body) : writer.AddBytes(name, body.data(), body.size());
    if (!added) return Fail(file + ": " + writer.GetError() + "; nothing written");
  }
  if (!writer.Write(output)) return Fail("cannot write " + output + ": " + writer.GetError());
  return 0;
}

int List(const std::string& container) {
  CDataFileReader reader(container);
  if (!reader.IsValid()) return Fail(reader.GetError());
  CDIBCache images(container);
  for (const std::string& name : reader.GetSectionNames()) {
    size_t size = 0;
    std::unique_ptr<char[]> block(reader.GetData(name, &size));
    std::printf("%s %zu", Upper(name).c_str(), size);
    if (EndsWith(name, ".BMP")) {
      const BITMAPINFO* dib = images.GetDIB(name);
      int w = 0, h = 0, bits = 0;
      if (dib && CheckPackedDib(reinterpret_cast<const BYTE*>(dib), images.GetDIBSize(name), &w, &h, &bits))
        std::printf(" %d %d %d %zu", w, h, bits, DibBitsOffset(&dib->bmiHeader));
      else
        std::printf(" damaged");
    }
    std::printf("\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "-l") return List(argv[2]);
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: datpack OUTPUT.dat FILE...\n       datpack -l CONTAINER.dat\n");
    return 2;
  }
  return Pack(argv[1], argc - 2, argv + 2);
}
