// The USER segment: the whole annuity proposal as framed blobs (a three-digit base-80 length code, a type
// character, the data), the fields of each record in the order of the annuity symbol file, the tables nested in
// their owners; checked and read back into a document when a quotation is opened.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "XovSegment.h"

class RecIterator;

class PLN_EXPORT CSegmentUser : public CXovSegment {
 public:
  // The longest blob data a length code frames, and the longest segment a message carries.
  static constexpr unsigned kMaxBlob = 80u * 80u * 80u - 1u;
  static constexpr size_t kMaxSegment = 99999;
  static constexpr size_t kHeader = 17;

  explicit CSegmentUser(CANPropMngr* access);
  ~CSegmentUser() override;
  CSegmentUser(const CSegmentUser&) = delete;
  CSegmentUser& operator=(const CSegmentUser&) = delete;

  // The connected proposal's text: the header (application id, version, ten spaces) and the object ANPROP; null
  // (logged) when an object outgrows its length code or the text the message's 99999 characters.
  char* buildUserSegment();
  // The blobs of one object (name and kind), empty when it has no content.
  std::string buildObject(const char* name, int kind);
  // The field blob's data: "%05d=" and the value text by the type letter; empty for no blob.
  std::string getStringValue(int symbol, char type);
  static std::string makeBlob(const std::string& data, char type);
  static std::string encodeNumber(unsigned number);
  // The number of a three-character code; -1 when a character is no digit of the code.
  static long decodeNumber(const std::string& code);
  static char isValidType(char type);
  static bool isRecordKind(int kind);

  // Whether the text begins as a USER segment of this application (or of the system's own files).
  static bool checkUserSegment(const char* text);
  // Reads a whole segment into the connected document. The segment is checked whole first: every blob within
  // the text, every field one of its record's fields in the annuity symbol file with a value of its type, every
  // table where its owner keeps one; a segment that fails is refused (logged) and the document is left as it
  // was. The tables it brings are emptied before they are read.
  bool readUserSegment(const char* text);

  // The first blob of the text: its type, data and the rest; 'Z' (nothing taken) when no whole valid blob stands
  // there.
  static char takeBlob(std::string_view& text, std::string& data);

 private:
  // Reads (apply) or only checks (!apply) the content of an object of a kind.
  bool readObject(std::string_view content, int kind, bool apply);
  // Writes one field (fields null), or checks it against its record's fields.
  bool readField(char type, const std::string& data, int kind, const std::map<int, char>* fields);

  std::unique_ptr<RecIterator> m_pIterator;
};
