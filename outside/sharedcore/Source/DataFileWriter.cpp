/*
 * Collects named sections in memory and lays them out in the framing that the reader checks. Both
 * adding methods pass through add, which refuses what the reader would refuse: bad or repeated
 * names, bodies too long and zero bytes in text. Image builds the file in the order of adding, and
 * Write puts it in place.
 */
#include <cstring>

#include "DataFileFormat.h"
#include "TextScan.h"
#include "sharedcore/DataFileReader.h"
#include "win32/files.h"

using namespace sharedcore;

// A refusal leaves the sections as they were and sets error_; a later success does not clear it.
bool CDataFileWriter::add(const std::string& name, bool binary, std::string body) {
  if (!ValidSectionName(name)) {
    error_ = "bad section name \"" + name + "\"";
    return false;
  }
  if (body.size() > kMaxSectionLength) {
    error_ = "section " + name + " is too long";
    return false;
  }
  if (!binary && body.find('\0') != std::string::npos) {
    error_ = "text section " + name + " holds a zero byte";
    return false;
  }
  std::string key = UpperKey(name);
  for (const Section& s : sections_)
    if (UpperKey(s.name) == key) {
      error_ = "section " + name + " is there already";
      return false;
    }
  sections_.push_back({name, binary, std::move(body)});
  return true;
}

bool CDataFileWriter::AddText(const std::string& name, const std::string& text) { return add(name, false, text); }

bool CDataFileWriter::AddBytes(const std::string& name, const void* bytes, size_t count) {
  if (count && !bytes) {
    error_ = "no bytes for section " + name;
    return false;
  }
  return add(name, true, std::string(static_cast<const char*>(bytes), count));
}

std::string CDataFileWriter::Image() const {
  size_t size = kSignature.size() + 32;
  // The 16 covers a 3-character tag, up to 10 digits, a blank and two newlines.
  for (const Section& s : sections_) size += s.name.size() + s.body.size() + 16;
  std::string out;
  out.reserve(size);
  out += kSignature;
  for (const Section& s : sections_) {
    out += s.binary ? kBytesTag : kTextTag;
    // The length goes ahead of the body, so a body may itself hold newlines or lines that look
    // like headers.
    out += std::to_string(s.body.size());
    out += ' ';
    out += s.name;
    out += '\n';
    out += s.body;
    out += '\n';
  }
  out += kEndTag;
  out += std::to_string(sections_.size());
  out += '\n';
  return out;
}

bool CDataFileWriter::Write(const std::string& path) const {
  return pln::ReplaceFileContents(pln::HostPath(path.c_str()), Image());
}
