// The resource-script compiler: reads a script in the .rc form (Windows-1252) with the ids headers it includes
// and the image files it names, and makes every resource in its Win32 binary form, ready to be written as a C++
// source that a library compiles in (PLN_RESOURCES).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pln::rc {

struct Resource {
  uint32_t typeId = 0;   // RT_* number, 0 for a named type
  std::string typeName;  // upper case
  uint32_t nameId = 0;   // used when name is empty
  std::string name;      // upper case
  uint16_t language = 0;
  // Memory flags as a .res file keeps them (MOVEABLE 0x10, PURE 0x20, PRELOAD 0x40, DISCARDABLE 0x1000); Win32
  // ignores them and the library's source does not hold them.
  uint16_t flags = 0x1030;
  std::vector<uint8_t> data;
  // Where the script made it (for messages).
  std::string file;
  int line = 0;
};

// One version string: language and code page block, key, value.
struct VersionString {
  std::string block, key, value;
};

struct Script {
  std::vector<Resource> resources;
  std::vector<VersionString> version;
};

struct Options {
  std::vector<std::string> includeDirs;  // searched after the including file's folder
  std::vector<std::string> defines;      // NAME or NAME=VALUE, as if #define'd first
  // Reads a file; false when it cannot be read. Default: the file system.
  std::function<bool(const std::string& path, std::string& content)> readFile;
};

// Compiles the script. On failure gives "file:line: what is wrong" and false; the script is then left empty.
// deps receives every file read (script, headers, images).
bool Compile(const std::string& path, const Options& options, Script& out, std::string& error,
             std::vector<std::string>* deps = nullptr);

// The constants the compiler knows without the platform's headers (WS_CHILD …), by name.
std::vector<std::pair<std::string, uint32_t>> BuiltinConstants();

// The C++ source of the compiled resources.
std::string WriteSource(const Script& script, const std::string& scriptName);

}  // namespace pln::rc
