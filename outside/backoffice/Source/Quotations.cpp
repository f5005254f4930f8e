/*
 * Reads fixed-layout quotation records, computes the MAC over the fields they name, and keeps each
 * record as a file of its own in one folder. ReadQuotationRecord has to succeed before MessageMac
 * is called, because MessageMac cuts the record at offsets that only the reader has checked. A
 * store is opened before it is used: Open sets the folder and finds the highest sequence number in
 * it, and NextNumber counts on from there. Put, Get and Has build a path only for a number that
 * Safe lets through.
 */
#include "Quotations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "XOVMac.h"

namespace pln::backoffice {

namespace {

// The two-digit MAC item count at 143 ends the fixed part, so the items begin at 145. Each item is
// a five-character position followed by a five-character width.
constexpr size_t kFixed = 145;
constexpr size_t kItemWidth = 10;

// A number field: digits, blanks after them allowed, blanks alone 0.
bool Number(const std::string& text, size_t& value) {
  value = 0;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool digits = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + static_cast<size_t>(text[i] - '0');
    digits = true;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  // Leading blanks are skipped too: " 12  " reads as 12, but "1 2" stops at the second digit and
  // does not read. Callers pass at most five characters, so the value cannot overflow.
  return i == text.size() && (digits || text.find_first_not_of(' ') == std::string::npos);
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Cuts a longer text as well as filling a shorter one, so the fields after it keep their offsets.
std::string Width(const std::string& s, size_t width) {
  std::string out = s.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// A stored quotation's number as a file name: letters, digits and dashes only.
bool Safe(const std::string& number) {
  // Neither a slash nor a dot passes, so the number stays one file name inside the folder. 15 is
  // the width of the number field in a record.
  if (number.empty() || number.size() > 15) return false;
  for (char c : number)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  return true;
}

}  // namespace

bool ReadQuotationRecord(const std::string& record, QuotationRecord& out, std::string& why) {
  // A record refused on its length or counts leaves out empty; one refused on a MAC item leaves
  // the fields read so far.
  out = QuotationRecord{};
  // This has to come first: the substr calls below would throw on a record shorter than their
  // offsets.
  if (record.size() < kFixed) return why = "a quotation record of " + std::to_string(record.size()) + " bytes", false;
  size_t n = 0, aqi = 0, rbg = 0, user = 0;
  if (!Number(record.substr(112, 5), aqi) || !Number(record.substr(117, 5), rbg) ||
      !Number(record.substr(122, 5), user) || !Number(record.substr(143, 2), n))
    return why = "a segment length or MAC count that is not a number", false;
  // With two MAC items and segments of 30, 0 and 5 bytes the record must be 145 + 20 + 30 + 0 + 5
  // = 200 bytes, or 201 when the last is a NUL.
  const size_t declared = kFixed + kItemWidth * n + aqi + rbg + user;
  const bool endsWithNul = record.size() == declared + 1 && record.back() == '\0';
  if (record.size() != declared && !endsWithNul)
    return why = "a quotation record of " + std::to_string(record.size()) + " bytes declaring " +
                 std::to_string(declared), false;
  out.quotenum = Trim(record.substr(0, 15));
  out.producerId = record.substr(15, 6);
  out.lob = record.substr(21, 2);
  out.product = record.substr(23, 2);
  out.submitted = record.substr(26, 17);
  out.validation = record.substr(60, 17);
  out.lastUpdate = record.substr(77, 17);
  out.macCode = Trim(record.substr(127, 16));
  // The AQI segment follows the last MAC item directly.
  out.aqiAt = kFixed + kItemWidth * n;
  out.aqiLength = aqi;
  for (size_t i = 0; i < n; ++i) {
    size_t position = 0, width = 0;
    const std::string item = record.substr(kFixed + kItemWidth * i, kItemWidth);
    // In a 30-byte AQI segment position 25 with width 5 is taken, and position 26 with width 5 is
    // refused. MessageMac relies on this to stay inside the segment.
    if (!Number(item.substr(0, 5), position) || !Number(item.substr(5, 5), width) || position + width > aqi)
      return why = "MAC item " + std::to_string(i + 1) + " outside the AQI segment", false;
    out.macItems.emplace_back(position, width);
  }
  return true;
}

std::string MessageMac(const std::string& record, const QuotationRecord& read, const std::string& reference) {
  std::string input = reference + kXovMacVersion;
  // The fields are joined in the order of the items with nothing between them, so another order
  // gives another MAC.
  for (auto [position, width] : read.macItems) input += record.substr(read.aqiAt + position, width);
  std::string ref = reference;
  char key[kXovMacKeyLength + 1] = {};
  char out[17] = {};
  if (XOVgetKeyMAC(ref.data(), key, kXovMacKeyLength) != kXovMacKeyLength ||
      XOVHashMac(input.data(), static_cast<unsigned>(input.size()), key, kXovMacKeyLength, out) != 1)
    return std::string();
  // An empty result means that the key or the hash could not be made.
  return out;
}

bool QuotationStore::Open(const std::string& folder, std::string& why) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The folder's presence decides, not the error code, so a folder that already exists will do.
  if (!std::filesystem::is_directory(folder)) return why = "the store folder " + folder + " cannot be made", false;
  folder_ = folder;
  last_ = 0;
  // "000000007-02.rec" raises last_ to 7, so the next number is "000000008-01". Other names, such
  // as a left-over ".part" file, do not move the sequence.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // The sequence's own numbers: nine digits, a dash and a two-digit version.
    if (name.size() == 16 && name.compare(12, 4, ".rec") == 0 && name[9] == '-' &&
        name.find_first_not_of("0123456789") == 9 && std::isdigit(static_cast<unsigned char>(name[10])) &&
        std::isdigit(static_cast<unsigned char>(name[11])))
      last_ = std::max(last_, std::stol(name.substr(0, 9)));
  }
  return true;
}

// Each call uses up a number, whether or not a Put follows. last_ changes without a lock here, so
// two threads must not call this at once.
std::string QuotationStore::NextNumber() {
  char number[32];
  std::snprintf(number, sizeof number, "%09ld-01", ++last_);
  return number;
}

std::string QuotationStore::Path(const std::string& number) const { return folder_ + "/" + number + ".rec"; }

bool QuotationStore::Put(const std::string& number, const std::string& record) {
  if (!Safe(number)) return false;
  // Written whole under another name, then put in place: a kill leaves the old record or the new one.
  const std::string path = Path(number), part = path + ".part";
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The bytes are synced before the rename, so the final name is not given to a record still
  // unwritten. A short write counts as a failure, and the next Put of that number truncates the
  // part file left behind.
  const bool whole = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size()) && ::fsync(fd) == 0;
  ::close(fd);
  return whole && std::rename(part.c_str(), path.c_str()) == 0;
}

// When it returns false, record is left as it was.
bool QuotationStore::Get(const std::string& number, std::string& record) const {
  if (!Safe(number)) return false;
  std::ifstream in(Path(number), std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  record = all.str();
  return true;
}

bool QuotationStore::Has(const std::string& number) const { return Safe(number) && std::filesystem::exists(Path(number)); }

std::string QuotationStore::Find(const std::string& number) const {
  if (Has(number)) return number;
  if (number.size() != 9 || number.find_first_not_of("0123456789") != std::string::npos) return std::string();
  // Counting down makes the highest version win even when there are gaps below it.
  for (int version = 99; version >= 1; --version) {
    char candidate[32];
    std::snprintf(candidate, sizeof candidate, "%s-%02d", number.c_str(), version);
    if (Has(candidate)) return candidate;
  }
  return std::string();
}

std::string QuotationStore::NextVersion(const std::string& number) const {
  const std::string latest = Find(number.substr(0, 9));
  // Find can also return a bare nine-digit name kept as such; that has no version to count on
  // from.
  if (latest.size() != 12) return std::string();
  // Offset 10 skips the nine digits and the dash: "000000002-09" gives 9 + 1, and so
  // "000000002-10".
  const int version = std::atoi(latest.c_str() + 10) + 1;
  if (version > 99) return std::string();
  char next[32];
  std::snprintf(next, sizeof next, "%s-%02d", latest.substr(0, 9).c_str(), version);
  return next;
}

std::string ReplyBlock(const QuotationRecord& record, const std::string& number, const std::string& code,
                       const std::string& text) {
  // The number is passed apart from the record's own quotenum, so the two may differ. The seven
  // fields before the code take 76 characters.
  return Width(number, 15) + Width(record.lob, 2) + Width(record.product, 2) + Width(record.submitted, 17) +
         Width(record.producerId, 6) + Width(record.validation, 17) + Width(record.lastUpdate, 17) + Width(code, 6) +
         Width(text, 60);
}

}  // namespace pln::backoffice
