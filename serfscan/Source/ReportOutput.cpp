// The report: sections from the description INI, the walk through a section's lines, and one formatted line.
#include "DiduDesc.h"
#include "win32.h"
#include "win32/files.h"

namespace serf {

// Values of the description are read as the private-profile functions give them: section names of at most
// 511 characters, other values of at most 1,022.
std::string ReadKey(const char* descPath, const std::string& section, const std::string& key, size_t room) {
  std::vector<char> buf(room);
  GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buf.data(), DWORD(buf.size()), descPath);
  std::string value(buf.data());
  if (room == 1024 && value.size() > 1022) value.resize(1022);
  return value;
}

// printf text conversions with the values as texts: flags, width and precision are honoured; a conversion past
// the values gives the empty text; "%%" gives "%"; any other conversion is copied as it stands.
std::string FormatLine(const std::string& format, const std::vector<std::string>& values) {
  constexpr size_t kMaxValues = 9;
  const size_t usable = values.size() < kMaxValues ? values.size() : kMaxValues;
  std::string out;
  out.reserve(format.size() + 64);
  size_t next = 0;
  for (size_t i = 0; i < format.size();) {
    if (format[i] != '%') {
      // The text up to the next conversion, as it stands.
      size_t percent = format.find('%', i);
      if (percent == std::string::npos) percent = format.size();
      out.append(format, i, percent - i);
      i = percent;
      continue;
    }
    size_t j = i + 1;
    if (j < format.size() && format[j] == '%') {
      out += '%';
      i = j + 1;
      continue;
    }
    bool left = false;
    while (j < format.size() && (format[j] == '-' || format[j] == '+' || format[j] == ' ' || format[j] == '#' ||
                                 format[j] == '0')) {
      if (format[j] == '-') left = true;
      ++j;
    }
    size_t width = 0;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
      width = width * 10 + size_t(format[j] - '0');
      if (width > 100000) width = 100000;
      ++j;
    }
    bool hasPrecision = false;
    size_t precision = 0;
    if (j < format.size() && format[j] == '.') {
      hasPrecision = true;
      ++j;
      while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
        precision = precision * 10 + size_t(format[j] - '0');
        if (precision > 100000) precision = 100000;
        ++j;
      }
    }
    if (j >= format.size() || format[j] != 's') {
      // Not a text conversion: copied as it stands, up to and with its conversion letter.
      size_t stop = j < format.size() ? j + 1 : format.size();
      out.append(format, i, stop - i);
      i = stop;
      continue;
    }
    std::string_view v = next < usable ? std::string_view(values[next]) : std::string_view();
    ++next;
    if (hasPrecision && v.size() > precision) v = v.substr(0, precision);
    size_t pad = width > v.size() ? width - v.size() : 0;
    if (!left) out.append(pad, ' ');
    out.append(v);
    if (left) out.append(pad, ' ');
    i = j + 1;
  }
  return out;
}

bool CDiduDesc::WriteText(const std::string& text) {
  if (!report_) return false;
  std::fwrite(text.data(), 1, text.size(), report_);
  std::fwrite("\r\n", 1, 2, report_);
  return true;
}

bool CDiduDesc::Generate(const char* reportPath, const char* descPath) {
  if (!reportPath || !descPath) return false;
  if (report_) std::fclose(report_);
  report_ = std::fopen(pln::HostPath(reportPath).c_str(), "wb");
  if (!report_) return false;
  for (int n = 1; !Run().stop; ++n) {
    std::string section = ReadKey(descPath, "ETAT", LineKey(n), 512);
    if (section.empty()) break;
    WriteSection(descPath, section, nullptr);
  }
  std::fclose(report_);
  report_ = nullptr;
  return true;
}

std::string CDiduDesc::WriteSection(const char* descPath, const std::string& section, const char* key) {
  if (key) {
    std::string value = ReadKey(descPath, section, key, 1024);
    return value.empty() ? ReadKey(descPath, section, "DEFAULT", 1024) : value;
  }
  for (int n = 1;; ++n) {
    std::string definition = ReadKey(descPath, section, LineKey(n), 1024);
    if (definition.empty() || !EvaluateLine(descPath, definition.c_str(), section, n)) break;
  }
  return {};
}

bool CDiduDesc::WriteLine(const std::string& format, const std::vector<std::string>& values) {
  WriteText(values.empty() ? format : FormatLine(format, values));
  return true;
}

}  // namespace serf
