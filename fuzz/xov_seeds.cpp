// Writes the seeds of the back-office reply and message-file harnesses with msgkit's own writers:
// xov_seeds <seeds folder>.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "MessageMngr.h"

namespace {

// Fills a seeds folder with two wire replies joined from text pieces, a copy of the settings
// fixture and one message file. A single header record serves both the replies and the message
// file, so it is filled before either. Put makes the parent folders first, since an ofstream
// creates a file but no folder.
void Put(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xov_seeds <seeds folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  xov::HeaderRecord h{};
  std::strcpy(h.applId, "PLENORA");
  std::strcpy(h.appVers, "1.00");
  std::strcpy(h.type, "Q101");
  std::strcpy(h.refNum, "REF-1");
  h.mac = 1;
  // Eight blanks and three pieces of eight characters give a token of 32.
  const std::string token = std::string(8, ' ') + "11111111" "22222222" "advisor1";
  const std::string header = xov::WireHeader(h, "advisor1");
  // The descriptors give block B 5 bytes and block F 4 bytes with a 9-character name, so
  // "firstfile" splits into "first" and "file".
  Put(root / "xovwire" / "two_blocks.msg", token + header + "002" "0000005B000" "0000004F009QUOTE.TXT" "firstfile");
  Put(root / "xovwire" / "no_blocks.msg", token + header + "000");
  std::ifstream settings(PLN_MSGKIT_FIXTURES "/windows/mi_xov.ini", std::ios::binary);
  Put(root / "xovsettings" / "mi_xov.ini", std::string(std::istreambuf_iterator<char>(settings), {}));
  const std::string file = (root / "xovmessagefile" / "quote.anp").string();
  std::filesystem::create_directories(root / "xovmessagefile");
  std::filesystem::remove(file);
  if (!xov::WriteMessageFile(file.c_str(), h, {{'B', "AQI segment", 11}, {'F', "/tmp/QUOTE.TXT", 14}})) return 1;
  return 0;
}
