// A process killed while it flushes a .db table leaves the old table or the new one, whole.
#include <chrono>
#include <csignal>

#include <sys/wait.h>

#include "Flatfile2.h"
#include "FlatFileTestKit.h"

using namespace flattest;

namespace {

constexpr long kRecords = 300;
constexpr size_t kRecordSize = 20000;  // noise: stored as it is, so the file is about 6 MB

std::string generation(long id, unsigned g) { return recordBytes(kRecordSize, g * 100000 + static_cast<unsigned>(id), true); }

// Which generation from a to b the whole table holds; -1 when it is damaged, mixed or of another generation. A
// flush killed after its change was recorded is finished by the next process that changes the folder, so a table
// read as generation a may next hold any later generation up to b.
int wholeGeneration(const std::string& dir, unsigned a, unsigned b) {
  Flatfile2 store("Clients", dir.c_str());
  if (store.IsError() || store.GetCount() != kRecords) return -1;
  const std::string first = read(store, 0);
  unsigned g = ~0u;
  for (unsigned c = a; c <= b && g == ~0u; ++c)
    if (first == generation(0, c)) g = c;
  if (g == ~0u) return -1;
  for (long id = 0; id < kRecords; ++id)
    if (read(store, id) != generation(id, g)) return -1;
  return static_cast<int>(g);
}

}  // namespace

TEST(FlatFileCrash, KilledFlushLeavesTheOldOrTheNewTable) {
  TableFolder folder;
  const std::string dir = folder.dir();
  std::chrono::steady_clock::duration flushTime;
  {
    Flatfile2 store("Clients", dir.c_str());
    for (long id = 0; id < kRecords; ++id) ASSERT_EQ(append(store, generation(id, 0)), id);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(store.Flush());
    flushTime = std::chrono::steady_clock::now() - start;
  }
  std::mt19937 gen(5);
  unsigned current = 0;
  int killedMidway = 0;
  for (unsigned round = 1; round <= 8; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      Flatfile2 store("Clients", dir.c_str());
      for (long id = 0; id < kRecords; ++id) write(store, id, generation(id, round));
      const char go = 'g';
      if (::write(ready[1], &go, 1) != 1) ::_exit(2);
      store.Flush();
      ::_exit(0);
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    // Anywhere from the start of the flush to well past its usual end.
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(flushTime * 2.5).count();
    ::usleep(static_cast<useconds_t>(gen() % (delay + 1)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const int found = wholeGeneration(dir, current, round);
    ASSERT_GE(found, 0) << "round " << round;
    if (WIFSIGNALED(status) && found == static_cast<int>(current)) ++killedMidway;
    current = static_cast<unsigned>(found);
  }
  RecordProperty("killed_before_the_new_table_was_in_place", killedMidway);
}
