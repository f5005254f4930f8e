// Persistent records (.PS3): a record of the product table made over the file reads it; a record that read
// writes its image back (Save), and a second record over the saved file holds the same image.
#include <cstdint>
#include <memory>
#include <string>

#include "DRec.h"
#include "FuzzKit.h"
#include "RecordKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  recordkit::Init();
  fuzzkit::RunFolder dir;
  dir.Write("ULPROP.PS3", data, size);
  const std::string path = dir / "here";
  std::string image;
  {
    DPersistantRec rec(path.c_str(), LoadSymTable("ULPROP"), nullptr, 0);
    if (rec.GetFileName().empty()) fuzzkit::Fail("the record has no file");
    if (rec.WasRefused()) {
      if (dir.Read("ULPROP.PS3") != std::string(reinterpret_cast<const char*>(data), size))
        fuzzkit::Fail("a refused file was changed");
      return 0;  // kept as found, for repair
    }
    image = recordkit::Image(rec);
    rec.PeekString(10);
    rec.PeekDouble(19);
    if (!rec.Save()) fuzzkit::Fail("a record could not save");
  }
  DPersistantRec again(path.c_str(), LoadSymTable("ULPROP"), nullptr, 0);
  if (again.WasRefused() || recordkit::Image(again) != image) fuzzkit::Fail("a saved record reads back otherwise");
  return 0;
}
