// Keyword bank files (.KWF): loading a file as a bank of a store, writing a bank back, removing banks.
//
// A file is outside input: it is read whole and parsed with every count, size and offset checked against
// what was read; only a file that parses completely becomes a bank, so a corrupt file leaves the store as
// it was.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

#include <sys/stat.h>
#include <time.h>

#include "DiduStore.h"
#include "Log.h"
#include "win32/files.h"

using namespace didu;

namespace {

constexpr uint16_t kMarker = 60538;
constexpr uint16_t kVersion = 101;
// Bytes of one keyword record as Serialize writes it: 2 for the subclass, 1 for the datatype, 1
// for the enum count, the area, and 8 zero bytes. That leaves 11 for the area, whose bytes 9 and
// 10 hold a vector's initial code.
constexpr size_t kDescriptorSize = 23;
// In the older layout the area begins one byte later, at 5 instead of 4, and Parse passes over
// what follows it.
constexpr size_t kOldDescriptorSize = 28;
constexpr long kMaxFileSize = 64L << 20;

bool IsAbsolute(const std::string& p) {
  return (p.size() > 1 && p[1] == ':') || (!p.empty() && (p[0] == '\\' || p[0] == '/'));
}

enum class ReadResult { Ok, OpenFailed, ReadFailed };

ReadResult ReadWholeFile(const char* path, std::vector<uint8_t>& out) {
  std::FILE* f = std::fopen(pln::HostPath(path).c_str(), "rb");
  if (!f) return ReadResult::OpenFailed;
  ReadResult r = ReadResult::Ok;
  if (std::fseek(f, 0, SEEK_END) != 0) r = ReadResult::ReadFailed;
  long size = r == ReadResult::Ok ? std::ftell(f) : -1;
  if (size < 0 || size > kMaxFileSize || std::fseek(f, 0, SEEK_SET) != 0) r = ReadResult::ReadFailed;
  if (r == ReadResult::Ok) {
    out.resize(size_t(size));
    if (size > 0 && std::fread(out.data(), 1, out.size(), f) != out.size()) r = ReadResult::ReadFailed;
  }
  std::fclose(f);
  return r;
}

// Bounded little-endian reads over the file's bytes; any read past the end fails from then on.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& b) : b_(b) {}
  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  // Moves past n bytes and hands out where they begin. The bound is written as a subtraction
  // because pos_ never exceeds the size, so a large n cannot overflow: with 10 bytes and pos_ at
  // 8, take(4) compares 4 with 2 and fails.
  bool take(size_t n, const uint8_t** p = nullptr) {
    if (!ok_ || n > b_.size() - pos_) return ok_ = false;
    if (p) *p = b_.data() + pos_;
    pos_ += n;
    return true;
  }
  uint8_t u8() {
    const uint8_t* p;
    return take(1, &p) ? p[0] : 0;
  }
  uint16_t u16() {
    const uint8_t* p;
    return take(2, &p) ? uint16_t(p[0] | p[1] << 8) : 0;
  }
  uint32_t u32() {
    const uint8_t* p;
    return take(4, &p) ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24 : 0;
  }
  // A block of n bytes, copied with a terminator behind it.
  bool block(size_t n, std::vector<char>& out) {
    const uint8_t* p;
    if (!take(n, &p)) return false;
    // The added terminator ends a last text that has none in the file, so strlen in SplitTexts
    // stops inside the block.
    out.assign(p, p + n);
    out.push_back('\0');
    return true;
  }

 private:
  const std::vector<uint8_t>& b_;
  size_t pos_ = 0;
  // Once false it stays false, and the number readers then return 0, so Parse can read several
  // fields in a row and check once.
  bool ok_ = true;
};

// The count texts of a block by their terminators, never beyond the block; missing texts are empty.
std::vector<const char*> SplitTexts(const std::vector<char>& block, size_t count) {
  // The pointers lead into the block, so they hold only while its buffer does: moving the vector
  // keeps them, copying it needs CopyParsed.
  std::vector<const char*> texts(count);
  // Leaves out the terminator that Reader::block added. A block AB, 0, C, 0 has size 5 here; for
  // three texts the positions are 0, 3 and 5, so the third is empty.
  size_t size = block.empty() ? 0 : block.size() - 1;
  static const char kEmpty[] = "";
  size_t pos = 0;
  for (size_t i = 0; i < count; ++i) {
    if (pos < size) {
      texts[i] = block.data() + pos;
      pos += std::strlen(texts[i]) + 1;
    } else {
      texts[i] = kEmpty;
    }
  }
  return texts;
}

// The subclass number in the key keeps equal names in different subclasses apart; names match
// without regard to ASCII case. Subclass 12 and name Rate give 12:RATE.
std::string NameKey(INT sc, const char* name) {
  std::string k = std::to_string(sc) + ":";
  for (const char* p = name; *p; ++p) k += (*p >= 'a' && *p <= 'z') ? char(*p - 32) : *p;
  return k;
}

enum class ParseResult { Ok, Truncated, BadVersion, BadRange };

// Parses a whole keyword file into a description.
ParseResult Parse(const std::vector<uint8_t>& bytes, KW_FileInfo& info, uint16_t* versionOut) {
  Reader r(bytes);
  info.base = r.u16();
  info.subclassCount = r.u8();
  info.keywordCount = r.u16();
  info.enumTextCount = r.u16();
  info.magic = r.u32();
  // This word is either the marker, with the version and the first block's size behind it, or, in
  // a file without a marker, that size itself. Version 0 then stands for the older layout.
  uint16_t first = r.u16();
  uint16_t version = 0, s1 = first;
  if (first == kMarker) {
    version = r.u16();
    s1 = r.u16();
  }
  *versionOut = version;
  if (!r.ok()) return ParseResult::Truncated;
  if (version != 0 && version != kVersion) return ParseResult::BadVersion;
  // Subclasses are numbered base + 1 to base + count and have to fit 16 bits: base 65530 with 5
  // subclasses ends at 65535 and passes, with 6 it is refused.
  if (uint32_t(info.base) + info.subclassCount > 0xFFFF) return ParseResult::BadRange;
  r.block(s1, info.blocks[kBlockSubClassNames]);
  r.block(r.u16(), info.blocks[kBlockKeywordNames]);
  r.block(r.u16(), info.blocks[kBlockEnumTexts]);
  uint16_t s4 = r.u16();
  r.block(s4, info.blocks[kBlockSpecialTexts]);
  info.hasBlock[kBlockSpecialTexts] = s4 > 0;
  if (!r.ok()) return ParseResult::Truncated;

  std::vector<const char*> scNames = SplitTexts(info.blocks[kBlockSubClassNames], info.subclassCount);
  info.subclasses.resize(info.subclassCount);
  for (size_t j = 0; j < info.subclassCount; ++j) {
    info.subclasses[j] = {r.u8(), scNames[j], nullptr};
    if (version == 0) r.take(4);
  }
  std::vector<const char*> kwNames = SplitTexts(info.blocks[kBlockKeywordNames], info.keywordCount);
  info.keywords.resize(info.keywordCount);
  size_t descSize = version == 0 ? kOldDescriptorSize : kDescriptorSize;
  for (size_t i = 0; i < info.keywordCount; ++i) {
    const uint8_t* p;
    if (!r.take(descSize, &p)) return ParseResult::Truncated;
    KwDescriptor& d = info.keywords[i];
    d.subclass = uint16_t(p[0] | p[1] << 8);
    d.datatype = p[2];
    d.enumCount = p[3];
    std::memcpy(d.area, p + (version == 0 ? 5 : 4), sizeof d.area);
    d.name = kwNames[i];
    d.enumItems = nullptr;
  }
  size_t items = 0;
  for (const KwDescriptor& d : info.keywords) items += d.enumCount;
  // Sized once, before the descriptors get pointers into it, because growing the vector later
  // would move its items.
  info.enumItemStore.resize(items);
  for (size_t n = 0; n < items; ++n) info.enumItemStore[n] = r.u16();
  size_t at = 0;
  // The items of all keywords lie one after another in keyword order. With enum counts 2, 0 and 3,
  // the first keyword points to item 0, the second keeps null and the third points to item 2.
  for (KwDescriptor& d : info.keywords) {
    if (d.enumCount) d.enumItems = info.enumItemStore.data() + at;
    at += d.enumCount;
  }
  uint16_t s5 = r.u16();
  r.block(s5, info.blocks[kBlockDefaultTexts]);
  info.hasBlock[kBlockDefaultTexts] = s5 > 0;
  if (!r.ok()) return ParseResult::Truncated;

  info.enumTexts = SplitTexts(info.blocks[kBlockEnumTexts], info.enumTextCount);
  info.defaultTexts.assign(info.keywordCount, nullptr);
  // The block has one text for each String keyword, not for each keyword, so next counts
  // separately from i.
  if (s5 > 0) {
    size_t strings = 0;
    for (const KwDescriptor& d : info.keywords) strings += d.datatype == DIDU_DT_STRING;
    std::vector<const char*> defaults = SplitTexts(info.blocks[kBlockDefaultTexts], strings);
    size_t next = 0;
    for (size_t i = 0; i < info.keywordCount; ++i) {
      KwDescriptor& d = info.keywords[i];
      if (d.datatype != DIDU_DT_STRING) continue;
      info.defaultTexts[i] = defaults[next++];
      // The slot length counts the terminator: ABC gives 4, stored as bytes 4 and 0. The cap keeps
      // it positive when AreaI16 reads it back as a signed 16-bit number.
      size_t len = std::strlen(info.defaultTexts[i]) + 1;
      if (len > 0x7FFF) len = 0x7FFF;
      d.area[0] = uint8_t(len);
      d.area[1] = uint8_t(len >> 8);
    }
  }
  auto byName = std::make_shared<std::unordered_map<std::string, uint16_t>>();
  // Keyword numbers begin at 101 for the first descriptor. emplace keeps the entry already there,
  // so of two equal names in a subclass the first one is found.
  for (size_t i = 0; i < info.keywordCount; ++i)
    byName->emplace(NameKey(info.keywords[i].subclass, info.keywords[i].name), uint16_t(101 + i));
  // The index holds its own key texts and numbers, no pointers into the blocks, so copies made by
  // CopyParsed can share it.
  info.keywordByName = std::move(byName);
  return ParseResult::Ok;
}

// A copy of a parsed description whose texts point into the copy's own blocks.
const char* Rebased(const char* p, const std::vector<char>& from, const std::vector<char>& to) {
  std::less<const char*> before;
  // A pointer outside the source block, such as the static empty text from SplitTexts, is valid in
  // any copy and stays as it is. One at offset 12 becomes offset 12 in the new block.
  if (!p || from.empty() || before(p, from.data()) || !before(p, from.data() + from.size())) return p;
  return to.data() + (p - from.data());
}

void CopyParsed(const KW_FileInfo& from, KW_FileInfo& to) {
  // This copies the pointers unchanged, so until the loops below have run they still lead into
  // from.
  to = from;
  for (KwSubClassDef& s : to.subclasses)
    s.name = Rebased(s.name, from.blocks[kBlockSubClassNames], to.blocks[kBlockSubClassNames]);
  const uint16_t* items = from.enumItemStore.data();
  for (KwDescriptor& d : to.keywords) {
    d.name = Rebased(d.name, from.blocks[kBlockKeywordNames], to.blocks[kBlockKeywordNames]);
    if (d.enumItems) d.enumItems = to.enumItemStore.data() + (d.enumItems - items);
  }
  for (const char*& t : to.enumTexts) t = Rebased(t, from.blocks[kBlockEnumTexts], to.blocks[kBlockEnumTexts]);
  for (const char*& t : to.defaultTexts)
    t = Rebased(t, from.blocks[kBlockDefaultTexts], to.blocks[kBlockDefaultTexts]);
}

// ---- Parsed files kept for the process: a new store starts from the parsed copy of a file that has not
// changed on disk (same path, size and modification time) instead of reading and parsing it again.

using Stamp = FileStamp;

uint64_t NextParseSerial() {
  static std::atomic<uint64_t> serial{0};
  return serial.fetch_add(1, std::memory_order_relaxed) + 1;
}

struct ParsedFile {
  Stamp stamp;
  std::shared_ptr<const KW_FileInfo> info;
};

// Reaching this number empties the whole table before the next file is kept; there is no choice by
// age.
constexpr size_t kMaxParsedFiles = 64;

std::mutex g_parsedLock;
std::unordered_map<std::string, ParsedFile>& ParsedFiles() {
  static auto* files = new std::unordered_map<std::string, ParsedFile>;  // lives to the end of the process
  return *files;
}

std::shared_ptr<const KW_FileInfo> FindParsed(const std::string& hostPath, const Stamp& stamp) {
  if (stamp.size < 0) return nullptr;
  std::lock_guard<std::mutex> lock(g_parsedLock);
  auto it = ParsedFiles().find(hostPath);
  // The shared pointer keeps the description alive for the caller after the lock is released, even
  // when KeepParsed clears the table meanwhile.
  return it != ParsedFiles().end() && it->second.stamp == stamp ? it->second.info : nullptr;
}

void KeepParsed(const std::string& hostPath, const Stamp& stamp, const KW_FileInfo& info) {
  if (stamp.size < 0) return;
  try {
    auto copy = std::make_shared<KW_FileInfo>();
    CopyParsed(info, *copy);
    std::lock_guard<std::mutex> lock(g_parsedLock);
    if (ParsedFiles().size() >= kMaxParsedFiles) ParsedFiles().clear();
    ParsedFiles()[hostPath] = ParsedFile{stamp, std::move(copy)};
  } catch (const std::bad_alloc&) {
    // Not kept: the next store reads the file again.
  }
}

void SetSpecialTexts(DIDU* store, const std::vector<char>& block) {
  std::vector<const char*> texts = SplitTexts(block, DIDU_SPECIAL_COUNT);
  // The store gets its own strings, so these texts outlive the bank they came from.
  for (int i = 0; i < DIDU_SPECIAL_COUNT; ++i) store->specialTexts[i] = texts[i];
  store->hasSpecialTexts = true;
}

const std::vector<char>* AnySpecialBlock(const DIDU* store) {
  for (const KW_FileInfo* fi : store->fileInfos)
    if (fi->hasBlock[kBlockSpecialTexts]) return &fi->blocks[kBlockSpecialTexts];
  return nullptr;
}

// Little-endian writer of a bank image.
class Writer {
 public:
  void u8(uint8_t v) { b_.push_back(v); }
  void u16(uint16_t v) {
    u8(uint8_t(v));
    u8(uint8_t(v >> 8));
  }
  void u32(uint32_t v) {
    u16(uint16_t(v));
    u16(uint16_t(v >> 16));
  }
  void bytes(const void* p, size_t n) {
    auto* c = static_cast<const uint8_t*>(p);
    b_.insert(b_.end(), c, c + n);
  }
  // A size word and its texts, each with its terminator; false when the block does not fit the word.
  bool texts(const std::vector<std::string>& t) {
    size_t size = 0;
    for (const std::string& s : t) size += s.size() + 1;
    if (size > 0xFFFF) return false;
    u16(uint16_t(size));
    for (const std::string& s : t) bytes(s.c_str(), s.size() + 1);
    return true;
  }
  const std::vector<uint8_t>& data() const { return b_; }

 private:
  std::vector<uint8_t> b_;
};

// Writes the fields in the order in which Parse reads them, in the layout with marker and version
// whatever layout the bank was read from. After a block that does not fit, ok skips the later
// blocks and the image is unusable; the caller drops it.
bool Serialize(const DIDU* store, const KW_FileInfo& info, bool withSpecial, std::vector<uint8_t>& out) {
  Writer w;
  w.u16(info.base);
  w.u8(info.subclassCount);
  w.u16(info.keywordCount);
  w.u16(info.enumTextCount);
  w.u32(DIDU_TAG);
  w.u16(kMarker);
  w.u16(kVersion);
  std::vector<std::string> t;
  for (const KwSubClassDef& s : info.subclasses) t.emplace_back(s.name ? s.name : "");
  bool ok = w.texts(t);
  t.clear();
  for (const KwDescriptor& d : info.keywords) t.emplace_back(d.name ? d.name : "");
  ok = ok && w.texts(t);
  t.assign(info.enumTexts.begin(), info.enumTexts.end());
  ok = ok && w.texts(t);
  t.clear();
  // Special texts come from the store, not from this bank; without them an empty block is written,
  // which Parse takes as having none.
  if (withSpecial && store->hasSpecialTexts)
    for (const std::string& s : store->specialTexts) t.push_back(s);
  ok = ok && w.texts(t);
  for (const KwSubClassDef& s : info.subclasses) w.u8(s.initialCount);
  for (const KwDescriptor& d : info.keywords) {
    w.u16(d.subclass);
    w.u8(d.datatype);
    w.u8(d.enumCount);
    w.bytes(d.area, sizeof d.area);
    // These eight bytes fill the record to the size Parse expects; Parse reads nothing from them.
    w.u32(0);
    w.u32(0);
  }
  for (const KwDescriptor& d : info.keywords)
    for (int n = 0; n < d.enumCount; ++n) w.u16(d.enumItems[n]);
  t.clear();
  // Only a bank read with default texts writes them: reading a block of texts sets each String keyword's slot
  // length from its text, so empty texts written for a bank without them would cut every slot to one byte.
  if (info.hasBlock[kBlockDefaultTexts]) {
    for (size_t i = 0; i < info.keywordCount; ++i) {
      const KwDescriptor& d = info.keywords[i];
      if (d.datatype != DIDU_DT_STRING) continue;
      // A String keyword without a usable default still gets an empty text, so that later texts
      // stay matched to their keywords.
      bool has = AreaI16(d) > 0 && info.defaultTexts[i];
      t.emplace_back(has ? info.defaultTexts[i] : "");
    }
  }
  ok = ok && w.texts(t);
  out = w.data();
  return ok;
}

// A parsed description becomes the store's next bank.
void AddParsedBank(HDIDU store, LPCSTR path, std::unique_ptr<KW_FileInfo> parsed) {
  if (parsed->magic != DIDU_TAG) Message("Validation fault in KW file - %s", path);
  WORD slot = SERFDISK_CreateKWBank(store);
  if (!slot) {
    Debug("Failed to create KW Bank");
    return;
  }
  KWBank* bank = store->banks[slot - 1];
  SERFDISK_Create_KW_FileInfo(store, bank, 0);
  // Set before the move, which overwrites the count that SERFDISK_Create_KW_FileInfo gave. Moved
  // vectors keep their buffers, so the text pointers stay valid.
  parsed->useCount = 1;
  *bank->info = std::move(*parsed);
  // Texts already set are not replaced. Otherwise the bank's own block comes first; a bank other
  // than the first may take a block from another description.
  if (!store->hasSpecialTexts) {
    const std::vector<char>* block = bank->info->hasBlock[kBlockSpecialTexts] ? &bank->info->blocks[kBlockSpecialTexts]
                                     : slot != 1                              ? AnySpecialBlock(store)
                                                                              : nullptr;
    if (block) SetSpecialTexts(store, *block);
    else Message("Keyword file missing special text - %s", path);
  }
}

}  // namespace

extern "C" {

void DIDU_LoadKeywordFile(HDIDU store, LPCSTR path, INT sc) {
  if (!ValidStore(store)) return;
  if (!path || !*path) {
    Debug("Missing KW filename");
    return;
  }
  std::string full = IsAbsolute(path) ? std::string(path) : store->kwFolder + path;
  if (sc == 0) sc = SERFDISK_IdentifyKWBankFile(store, full.c_str());
  if (sc == 0 || SERFDISK_SubClassToKWBank(store, sc)) return;
  // The read reports failure only by messages, so the number of banks tells whether one was added.
  // A new bank is the last, which makes the count its slot.
  size_t before = store->banks.size();
  SERFDISK_ReadKWBankFile(store, full.c_str(), sc);
  if (store->banks.size() > before) SERFDISK_SetupBank(store, WORD(store->banks.size()));
}

void DIDU_UnloadKeywordFile(HDIDU store, INT sc) { SERFDISK_UnloadKWBank(store, sc); }

void SERFDISK_UnloadKWBank(HDIDU store, INT sc) {
  KWBank* bank = SERFDISK_SubClassToBankRecord(store, sc);
  if (bank) SERFDISK_RemoveBank(bank);
}

WORD SERFDISK_IdentifyKWBankFile(HDIDU, LPCSTR path) {
  std::FILE* f = path ? std::fopen(pln::HostPath(path).c_str(), "rb") : nullptr;
  if (!f) {
    Debug(path ? path : "");
    Debug("Error: Opening File");
    return 0;
  }
  uint8_t head[3];
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n != sizeof head || head[2] == 0) return 0;
  // The first two bytes are the base and the third the subclass count, as in Parse. Bytes E8 03
  // (hex) are base 1000, so the first subclass is 1001.
  return WORD(uint16_t(head[0] | head[1] << 8) + 1);
}

void SERFDISK_ReadKWBankFile(HDIDU store, LPCSTR path, INT sc) {
  if (!ValidStore(store) || !path) return;
  if (sc != 0 && SERFDISK_FindFileInfo(store, sc)) {
    // A range already described: the new bank shares the description and the file is not read.
    WORD slot = SERFDISK_CreateKWBank(store);
    if (!slot) {
      Debug("Failed to create KW Bank");
      return;
    }
    SERFDISK_Create_KW_FileInfo(store, store->banks[slot - 1], sc);
    if (!store->hasSpecialTexts) {
      const std::vector<char>* block = AnySpecialBlock(store);
      if (block) SetSpecialTexts(store, *block);
      else Debug("Loaded banks missing special text");
    }
    return;
  }
  const std::string hostPath = pln::HostPath(path);
  const Stamp stamp = StampOf(hostPath);
  auto parsed = std::make_unique<KW_FileInfo>();
  if (std::shared_ptr<const KW_FileInfo> kept = FindParsed(hostPath, stamp)) {
    // Copied, because the store may change its own description, while the kept one is shared by
    // other stores.
    CopyParsed(*kept, *parsed);
    AddParsedBank(store, path, std::move(parsed));
    return;
  }
  std::vector<uint8_t> bytes;
  switch (ReadWholeFile(path, bytes)) {
    case ReadResult::OpenFailed:
      Message("Error Opening File %s", path);
      return;
    case ReadResult::ReadFailed:
      Debug(path);
      Debug("Error Reading File");
      return;
    case ReadResult::Ok:
      break;
  }
  uint16_t version = 0;
  switch (Parse(bytes, *parsed, &version)) {
    case ParseResult::Ok:
      // Set before the copy is kept, so descriptions copied from it carry the same serial.
      parsed->parseSerial = NextParseSerial();
      break;
    case ParseResult::Truncated:
      Debug(path);
      Debug("Error Reading File");
      return;
    case ParseResult::BadVersion:
      Message("Unknown KW file version %d - %s", version, path);
      return;
    case ParseResult::BadRange:
      Message("Invalid SC range in KW file - %s", path);
      return;
  }
  // Kept as read, before any store sets its subclasses' procedures: only when the stamp taken before the read
  // still holds after it, and is old enough that a later change of the file must show in it (a file written
  // again within the clock's step keeps its time).
  if (Settled(stamp) && StampOf(hostPath) == stamp) KeepParsed(hostPath, stamp, *parsed);
  AddParsedBank(store, path, std::move(parsed));
}

void SERFDISK_WriteKWBankFile(HDIDU store, LPCSTR path, INT sc, INT withSpecialTexts) {
  KWBank* bank = SERFDISK_SubClassToBankRecord(store, sc);
  if (!bank || !path) {
    Debug("bad KWBank");
    return;
  }
  std::vector<uint8_t> image;
  // The image is complete in memory before the file is opened, so a bank that does not fit leaves
  // an existing file untouched.
  if (!Serialize(store, *bank->info, withSpecialTexts != 0, image)) {
    Message("KW bank too large for its file - %s", path);
    return;
  }
  std::FILE* f = std::fopen(pln::HostPath(path).c_str(), "wb");
  if (!f) {
    Debug(path);
    Debug("Error : Creating File");
    return;
  }
  bool ok = std::fwrite(image.data(), 1, image.size(), f) == image.size();
  // fclose comes first in the test so that the file is closed even after a failed write; it also
  // reports errors of data still buffered.
  if (std::fclose(f) != 0 || !ok) {
    Debug(path);
    Debug("Error: Writing File");
  }
}

// The result is a slot counted from 1, with 0 for failure. The caller then attaches a description
// to the bank and sets it up.
WORD SERFDISK_CreateKWBank(HDIDU store) {
  if (!ValidStore(store) || store->banks.size() >= 0xFFFF) return 0;
  auto* bank = new (std::nothrow) KWBank;
  if (!bank) return 0;
  bank->store = store;
  bank->index = WORD(store->banks.size() + 1);
  try {
    store->banks.push_back(bank);
  } catch (const std::bad_alloc&) {
    delete bank;
    return 0;
  }
  return bank->index;
}

// Returns 1 for a new description and 0 when it shares one or the arguments are bad. An earlier
// description of the bank is not released here, so the bank should come without one.
INT SERFDISK_Create_KW_FileInfo(HDIDU store, HKWBANK bank, INT sc) {
  if (!ValidStore(store) || !bank) return 0;
  if (sc != 0) {
    if (KW_FileInfo* shared = SERFDISK_FindFileInfo(store, sc)) {
      bank->info = shared;
      ++shared->useCount;
      return 0;
    }
  }
  auto* info = new KW_FileInfo;
  info->useCount = 1;
  store->fileInfos.push_back(info);
  bank->info = info;
  return 1;
}

void SERFDISK_DestroyAllKWBanks(HDIDU store) {
  if (!ValidStore(store)) return;
  // Going from the back needs no renumbering. The data is freed before the description, because
  // DisposeAt reads the datatypes from it.
  while (!store->banks.empty()) {
    KWBank* bank = store->banks.back();
    if (bank->setUp) SERFDISK_FreeBankData(bank);
    if (bank->info) SERFDISK_Destroy_KW_FileInfo(store, bank);
    store->banks.pop_back();
    delete bank;
  }
  store->currentBank = 0;
}

void SERFDISK_Destroy_KW_FileInfo(HDIDU store, HKWBANK bank) {
  if (!ValidStore(store) || !bank || !bank->info || store->fileInfos.empty()) {
    Debug("Invalid KW_Info");
    return;
  }
  auto it = std::find(store->fileInfos.begin(), store->fileInfos.end(), bank->info);
  if (it == store->fileInfos.end()) {
    Debug("SERFDISK_Destroy_KW_FileInfo : NULPR PrivateKW_Info");
    return;
  }
  KW_FileInfo* info = bank->info;
  bank->info = nullptr;
  // Other banks still use it: only the count goes down, and the last bank deletes it.
  if (info->useCount > 1) {
    --info->useCount;
    return;
  }
  store->fileInfos.erase(it);
  delete info;
}

void SERFDISK_RemoveBank(HKWBANK bank) {
  if (!bank || !ValidStore(bank->store)) return;
  DIDU* store = bank->store;
  if (bank->setUp) SERFDISK_FreeBankData(bank);
  if (bank->info) SERFDISK_Destroy_KW_FileInfo(store, bank);
  WORD slot = bank->index;
  // The current bank stays the same bank after the gap closes: with 3 current, removing 2 makes it
  // 2, and removing 3 leaves none.
  if (store->currentBank == slot) store->currentBank = 0;
  else if (store->currentBank > slot) --store->currentBank;
  store->banks.erase(store->banks.begin() + (slot - 1));
  for (size_t i = slot - 1; i < store->banks.size(); ++i) store->banks[i]->index = WORD(i + 1);
  delete bank;
}

KW_FileInfo* SERFDISK_FindFileInfo(HDIDU store, INT sc) {
  if (!ValidStore(store)) return nullptr;
  for (KW_FileInfo* fi : store->fileInfos)
    if (HoldsSubClass(fi, sc)) return fi;
  return nullptr;
}

const char* SERFDISK_AnySpecialText(HDIDU store) {
  const std::vector<char>* block = ValidStore(store) ? AnySpecialBlock(store) : nullptr;
  // The block's first text, ended by its own terminator. It belongs to the description and is gone
  // when the last bank using that is removed.
  return block ? block->data() : nullptr;
}

}  // extern "C"

namespace didu {

FileStamp StampOf(const std::string& hostPath) {
  struct stat st;
  if (::stat(hostPath.c_str(), &st) != 0) return {};
  return {int64_t(st.st_size), int64_t(st.st_mtim.tv_sec) * 1000000000 + int64_t(st.st_mtim.tv_nsec)};
}

bool Settled(const FileStamp& stamp) {
  struct timespec now;
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  // The file must be at least 3 seconds old: at 1000.5 seconds a time of up to 997.5 passes. A
  // time in the future does not.
  return stamp.modified <= (int64_t(now.tv_sec) - 3) * 1000000000 + now.tv_nsec;
}

}  // namespace didu
