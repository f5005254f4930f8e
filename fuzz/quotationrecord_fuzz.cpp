// Quotation records and reply blocks as the quotation steps receive them (the first byte chooses): a record is
// refused with nothing kept, or read within its length, and then built again into a record of the same lengths
// that reads again to the same lengths and USER segment; a reply block's fields never exceed their widths.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Step.h"

namespace {

class FuzzStep : public CStep {
 public:
  int getStepCode() override { return 0; }
  bool isStepCode(int code) override { return code == 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int length = static_cast<int>(bytes.size());
  FuzzStep step;
  if (data[0] & 1) {
    step.readReplyBlock(bytes.data(), length);
    const std::pair<const char*, size_t> fields[] = {{step.quotenum, 15}, {step.producerLob, 2}, {step.productCode, 2},
                                                     {step.submittedDate, 17}, {step.producerId, 6},
                                                     {step.validationDate, 17}, {step.lastUpdateDate, 17},
                                                     {step.replyCode, 6}, {step.replyText, 60}};
    for (auto [field, width] : fields)
      if (std::strlen(field) > width) std::abort();
    return 0;
  }
  if (!step.readQuotationRecord(bytes.data(), length)) {
    if (step.userSegment || step.aqiSegment || step.macItems || step.quotenum[0]) std::abort();
    return 0;
  }
  const int declared = CStep::kRecordFixedLength + 10 * std::atoi(step.macItemCountText) + step.aqiLength +
                       step.rbgLength + step.userLength;
  if (declared > length) std::abort();
  const LONGVOID rebuilt = step.buildQuotationRecord();
  const std::unique_ptr<char[]> own(rebuilt.data);
  if (!rebuilt.data || rebuilt.length != declared) std::abort();
  FuzzStep again;
  if (!again.readQuotationRecord(rebuilt.data, rebuilt.length)) std::abort();
  if (again.aqiLength != step.aqiLength || again.rbgLength != step.rbgLength || again.userLength != step.userLength ||
      std::memcmp(again.userSegment ? again.userSegment : "", step.userSegment ? step.userSegment : "",
                  static_cast<size_t>(step.userLength)) != 0)
    std::abort();
  return 0;
}
