// The keyword store's records and the operations its parts share: the store's parts inside utilkit, and the
// record views and tools that walk a bank's description (its subclasses and keywords by name and type).
#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "BUF.h"
#include "CalcErrs.h"
#include "Didu.h"
#include "VectorText.h"

#define DIDU_SPECIAL_COUNT 29
#define DIDU_MAX_INSTANCES 255
#define DIDU_INSTANCE_STEP 6
#define DIDU_KW_BASE 100
#define DIDU_NOCODE 32767

// One keyword of a bank as its file describes it.
struct KwDescriptor {
  uint16_t subclass;
  uint8_t datatype;
  uint8_t enumCount;
  uint8_t area[11];            // default area: descriptor bytes 4-14 as in the file
  const char* name;            // into the keyword-name block
  const uint16_t* enumItems;   // enumCount items: low byte text number, high byte value
};

struct KwSubClassDef {
  uint8_t initialCount;
  const char* name;
  DIDU_USERPROC userProc;
};

// The description of one bank file, shared by the banks whose subclass range it holds.
struct KW_FileInfo {
  uint16_t base = 0;
  uint8_t subclassCount = 0;
  uint16_t keywordCount = 0;
  uint16_t enumTextCount = 0;
  uint32_t magic = 0;
  // Set by each parse of a bank file and kept by its copies: two descriptions with one serial are alike.
  uint64_t parseSerial = 0;
  std::vector<KwSubClassDef> subclasses;    // [j - 1] is subclass base + j
  std::vector<KwDescriptor> keywords;       // [i - 1] is keyword 100 + i
  std::vector<const char*> enumTexts;       // [n - 1] is text n
  std::vector<const char*> defaultTexts;    // per keyword: the String default text, else null
  // What the description owns.
  uint16_t useCount = 0;
  std::vector<char> blocks[5];              // subclass names, keyword names, enumeration, special, default texts
  bool hasBlock[5] = {};
  std::vector<uint16_t> enumItemStore;
  // "<subclass>:<NAME>" -> keyword number; shared by the copies of one parsed file (null: no names).
  std::shared_ptr<const std::unordered_map<std::string, uint16_t>> keywordByName;
};

enum KwBlock { kBlockSubClassNames, kBlockKeywordNames, kBlockEnumTexts, kBlockSpecialTexts, kBlockDefaultTexts };

struct UserKeyword;

// One instance; its handle is its address, stable for the instance's life.
struct SCInstance {
  uint8_t* data;
  UserKeyword* userKeywords;
  LONG userId;
  KWBank* bank;
  uint16_t subclass;
  uint16_t position;
};

struct SubClassEntry {
  uint16_t count = 0;
  uint16_t capacity = 0;
  uint32_t dataSize = 0;
  std::vector<SCInstance*> instances;  // [p - 1] is position p
  std::vector<uint16_t> keywords;      // the subclass's keyword numbers, ascending
};

struct KWBank {
  KW_FileInfo* info = nullptr;
  std::vector<uint32_t> kwOffsets;      // [i - 1]: slot offset of keyword 100 + i in its subclass's data block
  std::vector<SubClassEntry> entries;   // [j - 1]: subclass base + j
  std::vector<uint16_t> active;         // [j - 1]: active position, 0 = none
  bool setUp = false;                   // the tables above exist
  DIDU* store = nullptr;
  uint16_t index = 0;                   // own slot in the bank table (from 1)
};

struct DIDU {
  HCALCERRS errorList = nullptr;
  LONG baseDate = 0;
  HWND owner = nullptr;
  std::vector<KWBank*> banks;           // [s - 1] is bank slot s
  uint16_t currentBank = 0;
  std::string kwFolder;                 // folder of the first keyword file, with its last separator
  uint32_t tag = 0;
  HBUF textBuffer = nullptr;
  bool hasSpecialTexts = false;
  std::string specialTexts[DIDU_SPECIAL_COUNT];  // [n - 1] is special text n
  WORD vecMode = 0;
  WORD vecLength = 0;
  std::vector<KW_FileInfo*> fileInfos;  // [s - 1] is file-info slot s
  // Initial vectors made lately and what they were made of: one made again of the same is a copy.
  struct MadeVector {
    LONG date;
    INT code, kind, lengthHint;
    uint64_t value;  // the bits of the value
    WORD mode, length;
    HVector vector;
  };
  std::vector<MadeVector> madeVectors;
};

// A Vector keyword's value slot.
struct DiduVecSlot {
  HVector vector;
  uint16_t owned;
};

struct UserKeyword {
  char name[65];                // 64 characters and a terminator
  uint16_t owned;
  uint32_t tag;
  int32_t type;
  union {
    int16_t i;
    char c;
    int32_t l;
    double r;
    char* s;
    HVector v;
    struct {
      void* data;
      uint32_t length;
    } blob;
  } value;
  char* blobFile;               // full path of the side file
  bool blobFileCreated;         // this store made the side file (only then may it delete it)
  UserKeyword* next;
};

namespace didu {

inline bool ValidStore(const DIDU* s) { return s && s->tag == DIDU_TAG; }
// The descriptor of keyword kw of a bank's description, or null.
inline const KwDescriptor* Descriptor(const KW_FileInfo* info, INT kw) {
  if (!info || kw <= DIDU_KW_BASE || kw > DIDU_KW_BASE + info->keywordCount) return nullptr;
  return &info->keywords[kw - DIDU_KW_BASE - 1];
}
inline bool HoldsSubClass(const KW_FileInfo* info, INT sc) {
  return info && sc > info->base && sc <= info->base + info->subclassCount;
}
// Slot size and alignment of a datatype in a data block (0 for unknown types).
uint32_t SlotSize(INT datatype);
uint32_t SlotAlign(INT datatype);
// The instance at a position (1-based) of a subclass of a set-up bank, or null.
SCInstance* InstanceAt(const KWBank* bank, INT sc, INT position);
SubClassEntry* Entry(KWBank* bank, INT sc);

// Shows a formatted text in the "Debug Message" box (bounded formatting into the shared message text).
void Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Case-insensitive equality of two texts.
bool SameText(const char* a, const char* b);
// A heap copy (new[]) of the text; null text gives "".
char* Copy(const char* text);

// Descriptor default areas.
int16_t AreaI16(const KwDescriptor& d);
int32_t AreaI32(const KwDescriptor& d);
double AreaReal(const KwDescriptor& d, int offset);
uint8_t VectorOption(const KwDescriptor& d);
double VectorInitialValue(const KwDescriptor& d);
int16_t VectorInitialCode(const KwDescriptor& d);

// Whole decimal numbers: true when the text converts entirely.
bool WholeLong(const char* text, LONG* out);

// The vector text form's view of a keyword of a bank (kw 0: a vector that belongs to no bank keyword).
class BankKeyword final : public VectorTextKeyword {
 public:
  BankKeyword(DIDU* store, KWBank* bank, INT kw) : store_(store), bank_(bank), kw_(kw) {}
  LPCSTR SpecialText(INT number) const override;
  INT SpecialTextToIndex(LPCSTR text) const override;
  LPCSTR EnumValueToText(INT value) const override;
  INT EnumTextToValue(LPCSTR text) const override;
  INT ForcedVectorLength() const override;
  HVector MakeDefaultVector(LONG day, INT code, INT kind, double value, INT lengthHint) const override;

 private:
  DIDU* store_;
  KWBank* bank_;
  INT kw_;
};

// The text form of a keyword's vector as a new[] text ("" when none results), and a vector from a text.
char* VectorText(DIDU* store, KWBank* bank, INT kw, HVector v);
HVector TextVector(const char* text, DIDU* store, KWBank* bank, INT kw);

// Disposes the instance at a valid position of a subclass of this bank and closes the gap.
void DisposeAt(KWBank* bank, INT sc, INT position);
// A new last instance of a subclass of a set-up bank with a zeroed data block, its keywords not given their
// initial values (DIDU_NewInstance gives them); null, with the message, when there is no room.
SCInstance* NewBareInstance(KWBank* bank, INT sc);

// A file's size and modification time; size -1 when the file cannot be seen.
struct FileStamp {
  int64_t size = -1;
  int64_t modified = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& hostPath);
// The stamp is old enough that a later change of the file must show in it (a file written again within the
// clock's step keeps its time).
bool Settled(const FileStamp& stamp);

}  // namespace didu

extern "C" {
// ---- store model
PLN_EXPORT WORD SERFDISK_SubClassToKWBank(HDIDU store, INT sc);
PLN_EXPORT HKWBANK SERFDISK_SubClassToBankRecord(HDIDU store, INT sc);
PLN_EXPORT HSCINSTANCE DIDU_NewInstance(HKWBANK bank, INT sc);
PLN_EXPORT void DIDU_DisposeInstance(HDIDU store, INT sc, INT position);
PLN_EXPORT INT DIDU_InitKeywordValue(HDIDU store, const KW_FileInfo* info, INT kw, LPVOID slot);
PLN_EXPORT void SERFDISK_SetupBank(HDIDU store, WORD bankSlot);
PLN_EXPORT void SERFDISK_FreeBankData(HKWBANK bank);
PLN_EXPORT LPSTR DIDU_DupString(LPCSTR text);
// Special text n (1-29) of the store; "" when the store has none.
PLN_EXPORT LPCSTR DIDU_SpecialText(HDIDU store, INT n);

// ---- utilities
PLN_EXPORT INT SERFUTIL_LocateKW(HSCINSTANCE instance, INT kw, HDIDU store, INT mode, LPVOID* slot);
PLN_EXPORT INT SERFUTIL_ResolveInstance(HDIDU* store, INT kw, HSCINSTANCE* instance, HKWBANK* bank, INT* sc,
                                        INT* position);
PLN_EXPORT void SERFUTIL_CallUserProc(INT kw, INT phase, HDIDU store, HSCINSTANCE instance, HKWBANK bank,
                                      LPVOID slot);
PLN_EXPORT HVector SERFUTIL_MakeDefaultVector(HDIDU store, LONG date, INT code, INT kind, double value,
                                              INT lengthHint);
PLN_EXPORT void SERFUTIL_LayoutSubClasses(const KW_FileInfo* info, SubClassEntry* entries, uint32_t* kwOffsets);
PLN_EXPORT INT SERFUTIL_EnumTextToValue(HKWBANK bank, INT kw, LPCSTR text);
PLN_EXPORT LPCSTR SERFUTIL_EnumValueToText(HKWBANK bank, INT kw, INT value);
PLN_EXPORT INT SERFUTIL_SpecialTextToIndex(HDIDU store, LPCSTR text);
PLN_EXPORT void SERFUTIL_ReportError(LPCSTR text);
PLN_EXPORT INT SERFIO_ValidSubClass(INT sc, const KW_FileInfo* info);
PLN_EXPORT INT SERFIO_ValidSCInstance(HKWBANK bank, INT position, INT sc);
PLN_EXPORT HDIDU SERFIO_ValidInstance(HSCINSTANCE instance, LPCSTR caller);

// ---- typed access
PLN_EXPORT LPSTR SERFIO_ConvertToString(HDIDU store, INT datatype, LPVOID slot);
PLN_EXPORT INT SERFIO_ConvertFromString(INT datatype, HSCINSTANCE instance, LPCSTR text, LPVOID slot, INT kw);

// ---- user keywords
PLN_EXPORT void SERFNAME_DestroyUserList(UserKeyword** head, HSCINSTANCE instance);
PLN_EXPORT void SERFNAME_DestroyInstanceKeyWords(HDIDU store, INT sc, INT position);

// ---- bank files
PLN_EXPORT void SERFDISK_Destroy_KW_FileInfo(HDIDU store, HKWBANK bank);
PLN_EXPORT void SERFDISK_RemoveBank(HKWBANK bank);
PLN_EXPORT KW_FileInfo* SERFDISK_FindFileInfo(HDIDU store, INT sc);
PLN_EXPORT const char* SERFDISK_AnySpecialText(HDIDU store);

// ---- text files
PLN_EXPORT void DIDU_CreateDIDUFileCore(LPCSTR path, INT mode, HDIDU store, INT sc, INT position, LONG userId);
PLN_EXPORT HSCINSTANCE DIDU_ReadDIDUFileCore(HDIDU store, LPCSTR path, INT sc, INT ordinal, LONG userId);
PLN_EXPORT INT DIDU_ParseShort(LPCSTR text, INT* value);
PLN_EXPORT INT DIDU_ParseLong(LPCSTR text, LONG* value);
PLN_EXPORT INT DIDU_ParseReal(LPCSTR text, double* value);
}
