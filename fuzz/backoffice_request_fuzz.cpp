// Requests as the back-office simulator reads them: read against their lengths, answered by a back office with a
// user and a scripted reply; what reads is written back to the same bytes, and every reply it makes reads. The
// first block read as a quotation record: refused with why, or its MAC items and segment inside it.
#include <cstddef>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BackOffice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  pln::backoffice::WireMessage request;
  std::string why;
  const bool read = pln::backoffice::ReadWire(bytes.data(), bytes.size(), request, why);
  if (read) {
    if (pln::backoffice::WriteWire(request) != bytes) std::abort();
  } else if (why.empty()) {
    std::abort();
  }
  if (read && !request.blocks.empty()) {
    const std::string& block = request.blocks[0].data;
    pln::backoffice::QuotationRecord record;
    std::string refused;
    if (pln::backoffice::ReadQuotationRecord(block, record, refused)) {
      if (record.aqiAt + record.aqiLength > block.size()) std::abort();
      for (auto [position, width] : record.macItems)
        if (position + width > record.aqiLength) std::abort();
      // Sixteen digits, or none for a reference that gives no key.
      const size_t mac = pln::backoffice::MessageMac(block, record, request.Reference()).size();
      if (mac != 16 && mac != 0) std::abort();
    } else if (refused.empty()) {
      std::abort();
    }
  }
  pln::backoffice::BackOffice office;
  office.ScriptLine("user advisor1 secret TOKEN001", ".", why);
  office.ScriptLine("reply Q001 \"one\" \"two\"", ".", why);
  std::map<std::string, pln::backoffice::TypeSettings> types;
  types["Q001"] = {"Q", "XOV.REQUEST", "XOV.REPLY", "S", "Y"};
  types["S001"] = {"Q", "XOV.REQUEST", "XOV.REPLY", "S", "N"};
  office.SetTypes(types);
  const pln::backoffice::Outcome out = office.Handle(bytes, "20300101 10:00:00");
  if (out.reply) {
    pln::backoffice::WireMessage reply;
    if (!pln::backoffice::ReadWire(out.replyBytes.data(), out.replyBytes.size(), reply, why)) std::abort();
  }
  // The office's password and token never reach its log; the request's own user id and reference are logged as
  // they came, so text there is the sender's, not a leak.
  std::string own = read ? request.User() + " " + request.Reference() : "";
  for (char& c : own) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* secret : {"secret", "token001"}) {
    std::string logged = out.logLine;
    for (char& c : logged) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (logged.find(secret) != std::string::npos && own.find(secret) == std::string::npos) std::abort();
  }
  return 0;
}
