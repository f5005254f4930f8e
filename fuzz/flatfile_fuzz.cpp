// The flat-file tables as the record sets open them: .db tables (Flatfile2) and .id3/.ik3 pairs (Flatfile).
// The first byte picks the format (bit 1 also gives a .db table its kept next id, the input's last four bytes);
// for a pair the next four give the length of the .id3 part. A table that
// opens is walked, every record read; a record is added, one rewritten and one deleted, the table flushed and
// opened again, which must hold exactly the records expected.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ClipBuffer.h"
#include "DBaseFlatFile.h"
#include "DFlatFileFactory.h"
#include "FuzzKit.h"

namespace {

std::unique_ptr<DBaseFlatFile> Open(bool pair, const std::string& dir) {
  std::unique_ptr<DFlatFileFactory> factory;
  if (pair) factory = std::make_unique<DFlatFileFactoryOld>();
  else factory = std::make_unique<DFlatFileFactory2>();
  return std::unique_ptr<DBaseFlatFile>(factory->CreateInstance("T", dir.c_str()));
}

bool Read(DBaseFlatFile& store, long id, std::string* bytes) {
  DBinaryClipBuffer out;
  if (!store.Read(out, id)) return false;
  const auto* p = reinterpret_cast<const char*>(out.DataPtr());
  *bytes = p ? std::string(p, out.GetBytesUsed()) : std::string();
  return true;
}

bool Write(DBaseFlatFile& store, long id, const std::string& bytes) {
  DBinaryClipBuffer in;
  in.PutBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
  return store.Write(in, id);
}

// Every record, walking the record order from the first id (at most count steps).
std::map<long, std::string> Walk(DBaseFlatFile& store) {
  std::map<long, std::string> all;
  long id = store.GetFirstId();
  for (long steps = 0; id != -1 && steps <= store.GetCount() && steps < 4096; ++steps) {
    if (!store.Seek(id)) break;
    std::string bytes;
    if (Read(store, id, &bytes)) all[id] = bytes;
    store.Seek(id);
    store.GetPrevId();
    id = store.GetNextId();
  }
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  fuzzkit::RunFolder dir;
  const bool pair = data[0] & 1;
  ++data, --size;
  if (pair) {
    if (size < 4) return 0;
    size_t first = data[0] | data[1] << 8 | data[2] << 16 | static_cast<size_t>(data[3]) << 24;
    data += 4, size -= 4;
    if (first > size) first = size;
    dir.Write("T.id3", data, first);
    dir.Write("T.ik3", data + first, size - first);
  } else if ((data[-1] & 2) && size >= 4) {
    dir.Write("T.db", data, size - 4);
    dir.Write("T.nid", data + size - 4, 4);
  } else {
    dir.Write("T.db", data, size);
  }
  const std::string folder = dir.path().string() + "/";
  std::map<long, std::string> expected;
  {
    std::unique_ptr<DBaseFlatFile> store = Open(pair, folder);
    if (!store || store->IsError()) return 0;
    expected = Walk(*store);
    store->GoTop();
    store->Skip(1);
    store->GoBottom();
    store->Skip(-1);
    store->GetLastId();
    store->ValidId(store->GetNewId());
    if (static_cast<long>(expected.size()) != store->GetCount()) return 0;  // a table walk that ends early

    const long id = store->GetNewId();
    for (const auto& [held, bytes] : expected)
      if (held >= id) fuzzkit::Fail("a new id is not past every id the table holds");
    store->GetNewRecordList().RegisterNewRecId(id);
    const std::string added = "added record " + std::to_string(id);
    const bool wrote = Write(*store, id, added);
    store->GetNewRecordList().UnRegisterNewRecId(id);
    if (wrote) expected[id] = added;
    if (!expected.empty() && expected.begin()->first != id) {
      const long first = expected.begin()->first;
      if (Write(*store, first, std::string(300, 'r'))) expected[first] = std::string(300, 'r');
      if (expected.size() > 2) {
        const long last = expected.rbegin()->first;
        if (last != id && store->Delete(last)) expected.erase(last);
      }
    }
    if (!store->Flush()) return 0;  // refused (logged); the files stay as they were
  }
  std::unique_ptr<DBaseFlatFile> again = Open(pair, folder);
  if (!again || again->IsError()) fuzzkit::Fail("a flushed table does not open");
  if (Walk(*again) != expected) fuzzkit::Fail("a flushed table holds other records");
  for (const auto& [held, bytes] : expected)
    if (held >= again->GetNewId()) fuzzkit::Fail("a reopened table hands out an id it held");
  return 0;
}
