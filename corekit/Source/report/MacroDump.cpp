/*
 * Turns compiled macro bytes into readable lines, one per instruction, each starting with its byte
 * offset. The loop reads a 4-byte opcode and then the operand bytes that this opcode calls for, so
 * a wrong operand size would put the later lines out of step. Sizes are checked before the reads,
 * and code that ends too soon yields a last "?" line with the number of bytes left. With keywords
 * set, an opcode found in the report keyword table also gets its name.
 */
#include "MacroDump.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "DHashTable.h"
#include "DMacroParser.h"
#include "ReportKeywords.h"

namespace {

const char* KeywordOf(int opcode) {
  // Built once, on the first call. emplace keeps the first keyword when two share an opcode.
  static const std::unordered_map<int, const char*> names = [] {
    std::unordered_map<int, const char*> m;
    unsigned count = 0;
    const DReportKeyword* k = GetReportKeywords(&count);
    for (unsigned i = 0; i < count; ++i) m.emplace(k[i].opcode, k[i].keyword);
    return m;
  }();
  auto it = names.find(opcode);
  return it == names.end() ? nullptr : it->second;
}

}  // namespace

std::vector<std::string> DumpMacroCode(const DBuffer& code, bool keywords) {
  return DumpMacroCode(code.GetHead(), code.GetBytesUsed(), keywords);
}

std::vector<std::string> DumpMacroCode(const unsigned char* code, size_t size, bool keywords) {
  std::vector<std::string> lines;
  size_t pc = 0;
  // Joins the bytes low byte first, whatever the host's byte order or alignment. The caller must
  // have checked that 4 bytes remain.
  auto word = [&](size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(code[at]) | static_cast<uint32_t>(code[at + 1]) << 8 |
                                static_cast<uint32_t>(code[at + 2]) << 16 | static_cast<uint32_t>(code[at + 3]) << 24);
  };
  while (pc < size) {
    const size_t at = pc;
    std::string line = std::to_string(at) + ": ";
    // Counts from the start of the instruction and replaces its partial line: an opcode with a
    // 4-byte operand at offset 0 in 6 bytes of code gives "0: ? 6 byte(s)".
    auto cut = [&]() {
      lines.push_back(std::to_string(at) + ": ? " + std::to_string(size - at) + " byte(s)");
      pc = size;
    };
    if (size - pc < 4) {
      cut();
      break;
    }
    const int32_t w = word(pc);
    pc += 4;
    line += std::to_string(w);
    bool complete = true;
    switch (w) {
      case kOpNumber: {
        // Subtracting from size cannot wrap, as pc never passes it. The break leaves only the
        // switch, so complete carries the failure to the check after it.
        if (size - pc < 8) {
          complete = false;
          break;
        }
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(code[pc + i]) << (8 * i);
        double d;
        std::memcpy(&d, &bits, 8);
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, d);
        line += " " + std::string(buf, r.ptr);
        pc += 8;
        break;
      }
      case kOpInteger:
      case kOpObject:
      case kOpJump:
      case kOpCall:
      case kOpIf:
      case kOpWhile:
        if (size - pc < 4) {
          complete = false;
          break;
        }
        line += " " + std::to_string(word(pc));
        pc += 4;
        break;
      case kOpName:
        if (size - pc < 4) {
          complete = false;
          break;
        }
        line += std::string(" ") + UnHash(static_cast<unsigned>(word(pc)));
        pc += 4;
        break;
      case kOpString: {
        if (size - pc < 4) {
          complete = false;
          break;
        }
        const int32_t n = word(pc);
        pc += 4;
        line += " " + std::to_string(n);
        if (n == 0) break;
        if (n < 0 || static_cast<size_t>(n) > size - pc) {
          complete = false;
          break;
        }
        line += " \"";
        // The length n includes a last byte that is not shown, so n = 3 prints two characters.
        for (int32_t i = 0; i + 1 < n; ++i) {
          const unsigned char c = code[pc + static_cast<size_t>(i)];
          if (c == '"') line += "\\\"";
          else if (c == '\\') line += "\\\\";
          else if (c < 32 || c > 126) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            line += hex;
          } else {
            line += static_cast<char>(c);
          }
        }
        line += "\"";
        pc += static_cast<size_t>(n);
        break;
      }
      case kOpForeign:
        if (size - pc < 8) {
          complete = false;
          break;
        }
        line += " " + std::to_string(word(pc)) + " " + std::to_string(word(pc + 4));
        pc += 8;
        break;
      default:
        // A negative opcode without a case above carries one 4-byte operand; other unlisted
        // opcodes stand alone.
        if (w < 0) {
          if (size - pc < 4) {
            complete = false;
            break;
          }
          line += " " + std::to_string(word(pc));
          pc += 4;
          if (keywords)
            if (const char* k = KeywordOf(w)) line += std::string("  #") + k;
        }
        break;
    }
    if (!complete) {
      cut();
      break;
    }
    lines.push_back(line);
  }
  return lines;
}
