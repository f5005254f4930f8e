/*
 * Turns a contract record and its funds into an indented XML document and saves it. XMLText builds
 * the whole document in memory, one formatted line at a time, with small helpers for dates, flags
 * and text that needs escaping. ExportXML hands over the finished text in a single call, so
 * nothing is written while the document is still being put together. The elements come in a fixed
 * order, and the fund blocks follow the order of the fund list.
 */
#include "RRIF.h"

#include <cstdarg>
#include <cstdio>

#include "win32/files.h"

namespace NRRIF {

// Copies go member by member, here and for CRRIF below.
CFund::CFund() = default;
CFund::CFund(const CFund& other) = default;
CFund& CFund::operator=(const CFund& other) = default;
CFund::~CFund() = default;

CRRIF::CRRIF() = default;
CRRIF::CRRIF(const CRRIF& other) = default;
CRRIF& CRRIF::operator=(const CRRIF& other) = default;
CRRIF::~CRRIF() = default;

namespace {

// The attribute lets the compiler check the arguments against the format, which is the second
// parameter. It stands on a declaration of its own because GCC doesn't accept it in this place on
// a definition.
void line(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Appends one formatted line and its line break. A formatting error adds nothing, not even the
// break.
void line(std::string& out, const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof buffer) {
    out.append(buffer, static_cast<size_t>(n));
  } else {
    std::string big(static_cast<size_t>(n) + 1, '\0');
    // The first vsnprintf has used up the argument list, so it must be started again before the
    // second pass.
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    out.append(big.data(), static_cast<size_t>(n));
  }
  out += '\n';
}

const char* boolText(bool b) { return b ? "true" : "false"; }

// Element text with the XML special characters escaped (a carriage return too, which a reader would fold).
std::string escaped(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  // Every character is looked at once, so the ampersands of the inserted entities are not escaped
  // again. Other bytes pass unchanged, whatever their encoding.
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

// Month and day are padded with zeros, the year with spaces to four places: March 5, 2024 becomes
// 2024/03/05.
void date(std::string& out, const char* indent, const char* tag, const CJulian29& d) {
  line(out, "%s<%s>%4d/%.2d/%.2d</%s>", indent, tag, d.GetYear(), d.GetMonth(), d.GetDay(), tag);
}

}  // namespace

// Ages and totals of a run are not part of the document, which holds just the fields of this
// record. No XML declaration is written. The decimal point of the numbers follows the C locale of
// the process, a point unless the program changes it.
std::string CRRIF::XMLText() const {
  const char* in4 = "    ";
  const char* in6 = "      ";
  std::string out;
  // A rough size that saves reallocations; the text may grow beyond it.
  out.reserve(2048 + funds.size() * 512);
  line(out, "<Vuvedezavidu>");
  line(out, "  <RRIF>");
  // The escaped copy is a temporary that lives until the end of the full statement, so its
  // characters stay valid throughout the call.
  line(out, "%s<ownerName>%s</ownerName>", in4, escaped(ownerName).c_str());
  date(out, in4, "ownerDOB", ownerDOB);
  out += '\n';
  line(out, "%s<useSpouseAge>%s</useSpouseAge>", in4, boolText(useSpouseAge));
  date(out, in4, "spouseDOB", spouseDOB);
  out += '\n';
  line(out, "%s<isExistingPolicy>%s</isExistingPolicy>", in4, boolText(isExistingPolicy));
  date(out, in4, "contractDate", contractDate);
  line(out, "%s<isQualified>%s</isQualified>", in4, boolText(isQualified));
  line(out, "%s<product>%d</product>", in4, product);
  line(out, "%s<legislation>%d</legislation>", in4, legislation);
  line(out, "%s<fundSource>%d</fundSource>", in4, fundSource);
  line(out, "%s<plan>%d</plan>", in4, plan);
  out += '\n';
  line(out, "%s<revenu>%d</revenu>", in4, revenu);
  line(out, "%s<depletion>%d</depletion>", in4, depletion);
  date(out, in4, "vuvedezaviduDate", vuvedezaviduDate);
  date(out, in4, "firstPaymentDate", firstPaymentDate);
  line(out, "%s<frequency>%d</frequency>", in4, frequency);
  out += '\n';
  line(out, "%s<levelAmount>%.2f</levelAmount>", in4, levelAmount);
  // %f keeps six decimals, so a rate of 0.0525 is written as 0.052500 and further digits are lost.
  line(out, "%s<annualIndex>%f</annualIndex>", in4, annualIndex);
  line(out, "%s<prorateMin>%s</prorateMin>", in4, boolText(prorateMin));
  line(out, "%s<taxClient>%f</taxClient>", in4, taxClient);
  line(out, "%s<taxMin>%s</taxMin>", in4, boolText(taxMin));
  line(out, "%s<taxLegislation>%d</taxLegislation>", in4, taxLegislation);
  line(out, "%s<cansimRate>%f</cansimRate>", in4, cansimRate);
  out += '\n';
  line(out, "%s<totalPremium>%.2f</totalPremium>", in4, totalPremium);
  out += '\n';
  // An empty list leaves no fund element at all, not an empty one.
  for (const CFund& f : funds) {
    line(out, "%s<fund>", in4);
    line(out, "%s<id>%d</id>", in6, f.id);
    line(out, "%s<name>%s</name>", in6, escaped(f.name).c_str());
    line(out, "%s<initialValue>%.2f</initialValue>", in6, f.initialValue);
    date(out, in6, "initialMaturity", f.initialMaturity);
    line(out, "%s<initialRate>%f</initialRate>", in6, f.initialRate);
    line(out, "%s<termYears>%d</termYears>", in6, f.termYears);
    line(out, "%s<termMonths>%d</termMonths>", in6, f.termMonths);
    line(out, "%s<termDays>%d</termDays>", in6, f.termDays);
    line(out, "%s<ultimateRate>%f</ultimateRate>", in6, f.ultimateRate);
    line(out, "%s<isDIA>%s</isDIA>", in6, boolText(f.isDIA));
    line(out, "%s<depletionRate>%f</depletionRate>", in6, f.depletionRate);
    line(out, "%s<depletionOrder>%d</depletionOrder>", in6, f.depletionOrder);
    line(out, "%s</fund>", in4);
  }
  out += '\n';
  // These amounts keep six decimals, unlike the level amount and the premium, which are rounded to
  // the cent.
  line(out, "%s<annualMin>%f</annualMin>", in4, annualMin);
  line(out, "%s<annualMax>%f</annualMax>", in4, annualMax);
  line(out, "%s<annualUsedMin>%f</annualUsedMin>", in4, annualUsedMin);
  out += '\n';
  line(out, "%s<currentPaymentOut>%f</currentPaymentOut>", in4, currentPaymentOut);
  out += '\n';
  line(out, "%s<totalTransferIn>%f</totalTransferIn>", in4, totalTransferIn);
  line(out, "%s<totalTransferOut>%f</totalTransferOut>", in4, totalTransferOut);
  out += '\n';
  line(out, "%s<currentGain>%f</currentGain>", in4, currentGain);
  line(out, "  </RRIF>");
  line(out, "</Vuvedezavidu>");
  return out;
}

// The result is that of the file replacement.
bool CRRIF::ExportXML(const std::string& path) const {
  return pln::ReplaceFileContents(pln::HostPath(path.c_str()), XMLText());
}

}  // namespace NRRIF
