/*
 * Reads the fund catalogue from an XML file into a record set. PopulateFunds first checks each
 * fund into a local list with the helpers Text, Number and Flag, and only then appends them all,
 * so one bad entry leaves the set empty rather than half filled.
 */
#include "sharedforms/XMLFile.h"

#include <cmath>
#include <cstdlib>

#include "AppConfig.h"
#include "DMemRecSet.h"
#include "Log.h"
#include "msxml/msxml.h"

namespace {

bool Text(IXMLDOMNode* fund, const char* name, std::string& text) {
  IXMLDOMNodePtr node;
  if (fund->selectSingleNode(name, &node) != S_OK || !node) return false;
  return node->get_text(&text) == S_OK;
}

// The whole text must be a finite number: "5x" is refused because parsing stops at the "x". Empty
// text also ends at the terminator, hence its separate test.
bool Number(IXMLDOMNode* fund, const char* name, double& value) {
  std::string text;
  if (!Text(fund, name, text)) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(value);
}

// An optional 0/1 flag of a fund: absent is 0; present, it must read 0 or 1.
bool Flag(IXMLDOMNode* fund, const char* name, int& flag) {
  std::string text;
  flag = 0;
  if (!Text(fund, name, text)) return true;
  if (text != "0" && text != "1") return false;
  flag = text == "1";
  return true;
}

}  // namespace

XMLFile::XMLFile(int language, std::string file) : m_iLanguage(language), m_file(std::move(file)) {
  if (m_file.empty()) {
    // Without a configuration the name stays relative, just "funds.xml". The folder is joined as
    // it stands, so it has to end with a separator.
    if (CAppConfig* config = CAppConfig::GetInstance()) m_file = config->GetAppPath(CAppConfig::RATES);
    m_file += "funds.xml";
  }
}

XMLFile::~XMLFile() = default;

bool XMLFile::PopulateFunds(DMemRecSet* funds) {
  if (!funds) return false;
  // The old funds go before anything is read, so on a later failure the caller has an empty set,
  // not the previous catalogue.
  funds->Zap();
  IXMLDOMDocument2Ptr document;
  if (FAILED(document.CreateInstance("Msxml2.DOMDocument.3.0"))) return false;
  VARIANT_BOOL loaded = VARIANT_FALSE;
  document->load(m_file.c_str(), &loaded);
  IXMLDOMNodeListPtr list;
  LONG count = 0;
  if (loaded != VARIANT_TRUE || document->selectNodes("//Fund", &list) != S_OK || list->get_length(&count) != S_OK) {
    CLog::PrintHeader("Source\\XMLFile", __LINE__);
    CLog::Printf("The fund catalogue %s does not read\n", m_file.c_str());
    return false;
  }
  // Every fund is read before the set takes any: a damaged catalogue gives no funds.
  struct Fund {
    long code;
    double kind, rate2, min, max, rate3;
    int monthly, custom;  // takes the monthly deductions; follows the custom rates
    std::string name;
  };
  std::vector<Fund> read;
  for (LONG i = 0; i < count; ++i) {
    IXMLDOMNodePtr node;
    if (list->get_item(i, &node) != S_OK || !node) return false;
    Fund f{};
    // Read as a double so that the range can be tested before the conversion to long.
    double code = 0;
    // The kind is stored as an integer: one past the integers' range does not read.
    if (!Number(node, "Code", code) || code < 0 || code > 0x7FFFFFFF || !Number(node, "Kind", f.kind) ||
        !(f.kind > -2147483649.0 && f.kind < 2147483648.0) ||
        !Number(node, "Rate2", f.rate2) || !Number(node, "Min", f.min) || !Number(node, "Max", f.max) ||
        !Number(node, "Rate3", f.rate3) || !Flag(node, "MonthlyDeduction", f.monthly) ||
        !Flag(node, "CustomRates", f.custom) || !Text(node, m_iLanguage ? "NameFr" : "Name", f.name)) {
      CLog::PrintHeader("Source\\XMLFile", __LINE__);
      CLog::Printf("Fund %ld of %s is refused\n", static_cast<long>(i), m_file.c_str());
      return false;
    }
    // The fraction is dropped before duplicates are looked for, so codes 12 and 12.7 clash and the
    // catalogue is refused.
    f.code = static_cast<long>(code);
    for (const Fund& other : read)
      if (other.code == f.code) return false;
    read.push_back(f);
  }
  for (const Fund& f : read) {
    funds->Append();
    funds->AssignId(f.code);
    // The cast drops the fraction, which is why the check above admits values strictly between
    // -2147483649 and 2147483648: 2147483647.5 still becomes 2147483647.
    funds->PokeInt(36006, static_cast<int>(f.kind));
    funds->PokeString(36007, f.name.c_str());
    funds->PokeDouble(36010, f.rate2);
    funds->PokeDouble(36011, f.min);
    funds->PokeDouble(36012, f.max);
    funds->PokeDouble(36017, f.rate3);
    funds->PokeInt(36013, f.monthly);
    funds->PokeInt(36014, f.custom);
    funds->Flush();
  }
  return true;
}
