// The back office's quotations: a Q001's quotation record read against its lengths and its message MAC checked,
// then kept in the store folder under a number of the office's own sequence; a Q002 answered with a stored record,
// a Q003 replacing one. Each answer is the reply block (and for a Q102 the record after it).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace pln::backoffice {

// The reply codes the office answers with.
inline constexpr const char* kCodeAccepted = "001";
inline constexpr const char* kCodeNotFound = "004";
inline constexpr const char* kCodeBadRecord = "008";
inline constexpr const char* kCodeBadMac = "009";

// The fields of a quotation record the office reads, and where its parts lie.
struct QuotationRecord {
  std::string quotenum, producerId, lob, product, submitted, validation, lastUpdate, macCode;
  size_t aqiAt = 0, aqiLength = 0;
  std::vector<std::pair<size_t, size_t>> macItems;  // position and width in the AQI segment
};

// False, with why, for a record that does not read against the lengths and counts it declares (a NUL after it
// is allowed), or whose MAC items lie outside its AQI segment.
bool ReadQuotationRecord(const std::string& record, QuotationRecord& out, std::string& why);
// The message MAC of a record: over the reference (its 15 characters as sent) and the application version, then
// the AQI fields the MAC items name, keyed by the reference.
std::string MessageMac(const std::string& record, const QuotationRecord& read, const std::string& reference);

class QuotationStore {
 public:
  // The folder the quotations are kept in (made when missing).
  bool Open(const std::string& folder, std::string& why);
  const std::string& Folder() const { return folder_; }
  // A new number of the sequence (nine digits, "-01"), past every base the folder holds.
  std::string NextNumber();
  bool Put(const std::string& number, const std::string& record);
  bool Get(const std::string& number, std::string& record) const;
  bool Has(const std::string& number) const;
  // The number as kept: itself when the store has it, else for a nine-digit base its highest version; empty.
  std::string Find(const std::string& number) const;
  // The next version of a number's base ("000000002-01" gives "000000002-02" when that is its highest); empty
  // when the base has none kept or its versions pass 99.
  std::string NextVersion(const std::string& number) const;

 private:
  std::string Path(const std::string& number) const;
  std::string folder_;
  long last_ = 0;
};

// The reply block: quotation number, line of business, product, submitted date, producer, validation date, last
// update, code, text, each blank-filled over its width (142 characters).
std::string ReplyBlock(const QuotationRecord& record, const std::string& number, const std::string& code,
                       const std::string& text);

}  // namespace pln::backoffice
