/*
 * Parses the XML text with pugixml, finds the RRIF element under the root and converts its
 * children into a CRRIF by name. One Fields reader serves the plan and another each fund element;
 * both write to the caller's error string. Conversions are chained with &&, so the first bad field
 * stops the reading and its message is the one kept. The result is built in a local plan and
 * reaches the caller only after the last field has converted.
 */
#include "RRIFPlanXML.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include <pugixml.hpp>

namespace {

// Typed access to the child elements of one parent. Each getter goes through Text, returns false
// after recording the reason, and the numeric, date and boolean ones assign out only on success.
class Fields {
 public:
  Fields(pugi::xml_node parent, std::string where, std::string& error)
      : parent_(parent), where_(std::move(where)), error_(error) {}

  // An element that is present but empty succeeds with an empty string; only an absent one is
  // missing. When a name occurs twice, child() returns the first.
  bool Text(const char* name, std::string& out) {
    pugi::xml_node node = parent_.child(name);
    if (!node) return fail(name, "is missing");
    out.clear();
    // Text may be split over several character and CDATA nodes, so the pieces are joined in
    // document order.
    for (pugi::xml_node c : node.children()) {
      if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
      else if (c.type() == pugi::node_element) return fail(name, "holds an element");
    }
    return true;
  }

  bool Bool(const char* name, bool& out) {
    std::string t;
    if (!Text(name, t)) return false;
    if (t == "true") out = true;
    else if (t == "false") out = false;
    else return fail(name, "is not true or false");
    return true;
  }

  bool Int(const char* name, int& out) {
    std::string t;
    if (!Text(name, t)) return false;
    if (!number(t)) return fail(name, "is not a whole number");
    // strtol sets errno on overflow but does not clear it on success, so a stale value would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    // number() lets a point through, so "12.5" gets this far; strtol stops at the point and *end
    // rejects it. The INT limits matter where long is wider than int.
    if (errno || *end || v < INT_MIN || v > INT_MAX) return fail(name, "is not a whole number");
    out = static_cast<int>(v);
    return true;
  }

  bool Double(const char* name, double& out) {
    std::string t;
    if (!Text(name, t)) return false;
    if (!number(t)) return fail(name, "is not a number");
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // A digit string too large for a double comes back from strtod as infinity and is refused
    // here.
    if (*end || !std::isfinite(v)) return fail(name, "is not a number");
    out = v;
    return true;
  }

  // YYYY/MM/DD, the year padded with blanks to four places; 0/00/00 is no date.
  bool Date(const char* name, CJulian29& out) {
    std::string t;
    if (!Text(name, t)) return false;
    // Only blanks before the year are skipped. With nothing but blanks i becomes npos, no digit is
    // read and the field fails.
    size_t i = t.find_first_not_of(' ');
    int parts[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      size_t start = i;
      long v = 0;
      while (i < t.size() && t[i] >= '0' && t[i] <= '9' && i - start < 5) v = v * 10 + (t[i++] - '0');
      // Each part needs one to five digits; a sixth is left unread and then fails the slash or
      // end-of-text test.
      if (i == start) return fail(name, "is not a date");
      parts[k] = static_cast<int>(v);
      if (k < 2) {
        if (i >= t.size() || t[i] != '/') return fail(name, "is not a date");
        ++i;
      }
    }
    if (i != t.size()) return fail(name, "is not a date");
    if (parts[0] == 0 && parts[1] == 0 && parts[2] == 0) {
      out = CJulian29();
      return true;
    }
    CJulian29 d(parts[0], parts[1], parts[2]);
    // 2023/02/30 splits into three good numbers, so the parts are compared with what the date
    // object reports back.
    if (!d.IsValid() || d.GetYear() != parts[0] || d.GetMonth() != parts[1] || d.GetDay() != parts[2])
      return fail(name, "is not a date");
    out = d;
    return true;
  }

 private:
  // Digits with an optional sign and point, nothing around them (no blanks, no hexadecimal, no exponent).
  static bool number(const std::string& t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
      if (t[i] >= '0' && t[i] <= '9') digits = true;
      else if (t[i] == '.' && !point) point = true;
      else return false;
    }
    // Rejects an empty text, a lone sign and a lone point.
    return digits;
  }

  bool fail(const char* name, const char* why) {
    // Gives, for example, "field termDays of fund 2 is missing"; for plan fields where_ is empty.
    error_ = "field " + std::string(name) + where_ + " " + why;
    return false;
  }

  pugi::xml_node parent_;
  std::string where_;
  // Refers to the caller's string, which must outlive this object.
  std::string& error_;
};

bool readFund(pugi::xml_node node, int number, NRRIF::CFund& f, std::string& error) {
  Fields in(node, " of fund " + std::to_string(number), error);
  return in.Int("id", f.id) && in.Text("name", f.name) && in.Double("initialValue", f.initialValue) &&
         in.Date("initialMaturity", f.initialMaturity) && in.Double("initialRate", f.initialRate) &&
         in.Int("termYears", f.termYears) && in.Int("termMonths", f.termMonths) && in.Int("termDays", f.termDays) &&
         in.Double("ultimateRate", f.ultimateRate) && in.Bool("isDIA", f.isDIA) &&
         in.Double("depletionRate", f.depletionRate) && in.Int("depletionOrder", f.depletionOrder);
}

}  // namespace

bool ReadPlanXML(const std::string& text, NRRIF::CRRIF& plan, std::string& error) {
  pugi::xml_document doc;
  // Element text is kept byte for byte, blanks included; no DTD is read.
  unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata) & ~pugi::parse_doctype;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  if (!parsed) {
    error = std::string("not an XML file: ") + parsed.description() + " at offset " +
            std::to_string(parsed.offset);
    return false;
  }
  pugi::xml_node root = doc.child("Vuvedezavidu");
  if (!root) {
    error = "field Vuvedezavidu is missing";
    return false;
  }
  pugi::xml_node node = root.child("RRIF");
  if (!node) {
    error = "field RRIF is missing";
    return false;
  }
  NRRIF::CRRIF p;
  Fields in(node, "", error);
  bool ok = in.Text("ownerName", p.ownerName) && in.Date("ownerDOB", p.ownerDOB) &&
            in.Bool("useSpouseAge", p.useSpouseAge) && in.Date("spouseDOB", p.spouseDOB) &&
            in.Bool("isExistingPolicy", p.isExistingPolicy) && in.Date("contractDate", p.contractDate) &&
            in.Bool("isQualified", p.isQualified) && in.Int("product", p.product) &&
            in.Int("legislation", p.legislation) && in.Int("fundSource", p.fundSource) && in.Int("plan", p.plan) &&
            in.Int("revenu", p.revenu) && in.Int("depletion", p.depletion) &&
            in.Date("vuvedezaviduDate", p.vuvedezaviduDate) && in.Date("firstPaymentDate", p.firstPaymentDate) &&
            in.Int("frequency", p.frequency) && in.Double("levelAmount", p.levelAmount) &&
            in.Double("annualIndex", p.annualIndex) && in.Bool("prorateMin", p.prorateMin) &&
            in.Double("taxClient", p.taxClient) && in.Bool("taxMin", p.taxMin) &&
            in.Int("taxLegislation", p.taxLegislation) && in.Double("cansimRate", p.cansimRate) &&
            in.Double("totalPremium", p.totalPremium);
  if (!ok) return false;
  int number = 0;
  // Funds keep their document order and are numbered from 1 in messages. A plan without any is
  // accepted.
  for (pugi::xml_node f : node.children("fund")) {
    NRRIF::CFund fund;
    if (!readFund(f, ++number, fund, error)) return false;
    p.funds.push_back(std::move(fund));
  }
  ok = in.Double("annualMin", p.annualMin) && in.Double("annualMax", p.annualMax) &&
       in.Double("annualUsedMin", p.annualUsedMin) && in.Double("currentPaymentOut", p.currentPaymentOut) &&
       in.Double("totalTransferIn", p.totalTransferIn) && in.Double("totalTransferOut", p.totalTransferOut) &&
       in.Double("currentGain", p.currentGain);
  if (!ok) return false;
  plan = std::move(p);
  return true;
}
