// The decoded-rate cache: a read is asked of the file once per request, failures are asked again, each part of
// the request keeps reads apart, and a file's reads can be dropped alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "RateCache.h"
#include "TempFolder.h"

namespace {

// A reader that answers age + position / 100 (+ 1000 per call, so that a copy shows), or fails on table "BAD".
struct FakeFile {
  static inline int calls = 0;
  static INT Read(HRATEFILE, INT kind, LPCSTR table, INT age, INT sex, INT, INT, INT, INT, INT, INT, INT, INT count,
                  LPVOID out) {
    ++calls;
    if (std::string(table) == "BAD") return RATEIO_ERR_TAG;
    for (INT i = 0; i < count; ++i) {
      const double v = 1000.0 * calls + age + sex * 10 + i / 100.0;
      if (kind == RATEIO_OUT_DOUBLE) static_cast<double*>(out)[i] = v;
      if (kind == RATEIO_OUT_FLOAT) static_cast<float*>(out)[i] = static_cast<float>(v);
      if (kind == RATEIO_OUT_BYTE) static_cast<BYTE*>(out)[i] = static_cast<BYTE>(calls);
    }
    return RATEIO_NO_ERROR;
  }
};

HRATEFILE Handle() {
  static char any;
  return reinterpret_cast<HRATEFILE>(&any);
}

TEST(RateCache, TheSameReadIsAnsweredFromTheCopy) {
  FakeFile::calls = 0;
  pln::RateCache cache;
  double a[3] = {}, b[3] = {};
  ASSERT_EQ(cache.Read(0, Handle(), &FakeFile::Read, RATEIO_OUT_DOUBLE, "COI", 40, 1, 1, 1, 1, 1, 1, 1, 1, 3, a), 0);
  ASSERT_EQ(cache.Read(0, Handle(), &FakeFile::Read, RATEIO_OUT_DOUBLE, "COI", 40, 1, 1, 1, 1, 1, 1, 1, 1, 3, b), 0);
  EXPECT_EQ(FakeFile::calls, 1);
  EXPECT_EQ(std::vector<double>(a, a + 3), std::vector<double>(b, b + 3));
  EXPECT_EQ(b[2], 1040.0 + 10 + 0.02);
}

TEST(RateCache, EveryPartOfTheRequestKeepsReadsApart) {
  FakeFile::calls = 0;
  pln::RateCache cache;
  double d[4];
  float f[4];
  BYTE y[4];
  auto read = [&](int file, INT kind, const char* table, INT age, INT sex, INT g6, INT count, void* out) {
    return cache.Read(file, Handle(), &FakeFile::Read, kind, table, age, sex, 1, 1, 1, 1, 1, 1, g6, count, out);
  };
  read(0, RATEIO_OUT_DOUBLE, "COI", 40, 1, 1, 3, d);
  read(1, RATEIO_OUT_DOUBLE, "COI", 40, 1, 1, 3, d);  // another file
  read(0, RATEIO_OUT_FLOAT, "COI", 40, 1, 1, 3, f);   // another kind
  read(0, RATEIO_OUT_BYTE, "COI", 40, 1, 1, 3, y);
  read(0, RATEIO_OUT_DOUBLE, "COJ", 40, 1, 1, 3, d);  // another table
  read(0, RATEIO_OUT_DOUBLE, "COI", 41, 1, 1, 3, d);  // another age
  read(0, RATEIO_OUT_DOUBLE, "COI", 40, 2, 1, 3, d);  // another key
  read(0, RATEIO_OUT_DOUBLE, "COI", 40, 1, 2, 3, d);  // the last key
  read(0, RATEIO_OUT_DOUBLE, "COI", 40, 1, 1, 4, d);  // another count
  EXPECT_EQ(FakeFile::calls, 9);
  EXPECT_EQ(cache.Size(), 9u);
  read(0, RATEIO_OUT_FLOAT, "COI", 40, 1, 1, 3, f);
  EXPECT_EQ(f[1], static_cast<float>(3000.0 + 40 + 10 + 0.01)) << "the float read's own copy";
  EXPECT_EQ(FakeFile::calls, 9);
}

TEST(RateCache, FailedReadsAreAskedAgainAndOneFileCanBeDropped) {
  FakeFile::calls = 0;
  pln::RateCache cache;
  double d[2] = {7, 7};
  EXPECT_EQ(cache.Read(0, Handle(), &FakeFile::Read, RATEIO_OUT_DOUBLE, "BAD", 40, 1, 1, 1, 1, 1, 1, 1, 1, 2, d),
            RATEIO_ERR_TAG);
  EXPECT_EQ(cache.Read(0, Handle(), &FakeFile::Read, RATEIO_OUT_DOUBLE, "BAD", 40, 1, 1, 1, 1, 1, 1, 1, 1, 2, d),
            RATEIO_ERR_TAG);
  EXPECT_EQ(FakeFile::calls, 2);
  EXPECT_EQ(cache.Size(), 0u);
  // No file, no destination or no rates: straight to the reader.
  cache.Read(0, nullptr, &FakeFile::Read, RATEIO_OUT_DOUBLE, "COI", 40, 1, 1, 1, 1, 1, 1, 1, 1, 2, d);
  cache.Read(0, Handle(), &FakeFile::Read, RATEIO_OUT_DOUBLE, "COI", 40, 1, 1, 1, 1, 1, 1, 1, 1, 0, d);
  EXPECT_EQ(FakeFile::calls, 4);
  EXPECT_EQ(cache.Size(), 0u);

  cache.Read(0, Handle(), &FakeFile::Read, RATEIO_OUT_DOUBLE, "COI", 40, 1, 1, 1, 1, 1, 1, 1, 1, 2, d);
  cache.Read(1, Handle(), &FakeFile::Read, RATEIO_OUT_DOUBLE, "COI", 40, 1, 1, 1, 1, 1, 1, 1, 1, 2, d);
  cache.Forget(0);
  EXPECT_EQ(cache.Size(), 1u);
  const int before = FakeFile::calls;
  cache.Read(1, Handle(), &FakeFile::Read, RATEIO_OUT_DOUBLE, "COI", 40, 1, 1, 1, 1, 1, 1, 1, 1, 2, d);
  EXPECT_EQ(FakeFile::calls, before);
  cache.Read(0, Handle(), &FakeFile::Read, RATEIO_OUT_DOUBLE, "COI", 40, 1, 1, 1, 1, 1, 1, 1, 1, 2, d);
  EXPECT_EQ(FakeFile::calls, before + 1);
}

// Reads made again in the order of the last time are found next to each other; a read that differs from the
// one that came next last time (in its name, a key or its count, or after a file was dropped) still gets its own
// rates.
TEST(RateCache, AReadOutOfTheLastOrderGetsItsOwnRates) {
  FakeFile::calls = 0;
  pln::RateCache cache;
  struct Req {
    int file;
    const char* table;
    INT age, count;
  };
  auto read = [&](Req r) {
    std::vector<double> v(static_cast<size_t>(r.count));
    EXPECT_EQ(cache.Read(r.file, Handle(), &FakeFile::Read, RATEIO_OUT_DOUBLE, r.table, r.age, 1, 1, 1, 1, 1, 1, 1,
                         1, r.count, v.data()),
              0);
    return v;
  };
  const Req a{0, "COI", 40, 3}, b{0, "NCPI", 41, 2}, c{1, "ETP", 42, 4};
  const auto va = read(a), vb = read(b), vc = read(c);
  EXPECT_EQ(FakeFile::calls, 3);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(read(a), va);
    EXPECT_EQ(read(b), vb);
    EXPECT_EQ(read(c), vc);
  }
  EXPECT_EQ(FakeFile::calls, 3);
  // After a, each of these differs from b in one part only: each is read from the file, and keeps its rates.
  const Req others[] = {{0, "NCPIX", 41, 2}, {0, "NCP", 41, 2}, {0, "NCPI", 42, 2}, {0, "NCPI", 41, 1}, {1, "NCPI", 41, 2}};
  std::vector<std::vector<double>> kept;
  for (const Req& o : others) {
    EXPECT_EQ(read(a), va);
    const int before = FakeFile::calls;
    kept.push_back(read(o));
    EXPECT_EQ(FakeFile::calls, before + 1) << o.table << " " << o.age << " " << o.count << " " << o.file;
    EXPECT_NE(kept.back()[0], vb[0]);
  }
  for (size_t i = 0; i < std::size(others); ++i) {
    EXPECT_EQ(read(a), va);
    EXPECT_EQ(read(others[i]), kept[i]);
  }
  EXPECT_EQ(read(a), va);
  EXPECT_EQ(read(c), vc);
  EXPECT_EQ(read(b), vb);
  EXPECT_EQ(FakeFile::calls, 3 + static_cast<int>(std::size(others)));
  // Dropping file 0 drops a and b: read again in the same order, they come from the file; c stays.
  cache.Forget(0);
  const int before = FakeFile::calls;
  EXPECT_NE(read(a), va);
  EXPECT_NE(read(b), vb);
  EXPECT_EQ(read(c), vc);
  EXPECT_EQ(FakeFile::calls, before + 2);
}

TEST(RateCache, AStampFollowsSizeAndTime) {
  TempFolder dir;
  const std::string path = dir.path() + "/A.ERF";
  EXPECT_EQ(pln::StampOf(path).size, -1);
  std::ofstream(path) << "abc";
  const pln::FileStamp first = pln::StampOf(path);
  EXPECT_EQ(first.size, 3);
  EXPECT_EQ(pln::StampOf(path), first);
  EXPECT_FALSE(pln::Settled(first)) << "written just now";
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
  const pln::FileStamp older = pln::StampOf(path);
  EXPECT_NE(older, first);
  EXPECT_TRUE(pln::Settled(older));
  EXPECT_TRUE(pln::Settled(pln::StampOf(dir.path() + "/none.ERF")));
}

}  // namespace
