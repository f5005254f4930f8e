#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CCache.h"
#include "DefinitionFixtures.h"

namespace {

// The cache as the image and report caches see it.
class Cache : public CCache {
 public:
  using CCache::CCache;
  using CCache::GetFile;
  using CCache::GetFileSize;
};

const char kBitmap[] = "BM\x06\0\0\0\xff\0";

}  // namespace

TEST(CCache, NamesFindTheirBlockOnceWhateverTheirFolderAndCase) {
  DefinitionFolder dir;
  CDataFileWriter writer;
  ASSERT_TRUE(writer.AddBytes("LOGO.BMP", kBitmap, sizeof kBitmap - 1));
  ASSERT_TRUE(writer.AddText("COVER.RPT", "@PAGE\n"));
  ASSERT_TRUE(writer.Write(dir.Path() + "/images.dat"));

  Cache cache(dir.Path() + "/images.dat");
  void* logo = cache.GetFile("C:\\dir\\logo.bmp");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(std::memcmp(logo, kBitmap, sizeof kBitmap - 1), 0);
  EXPECT_EQ(cache.GetFileSize("logo.bmp"), sizeof kBitmap - 1);
  // The same block, not another copy.
  EXPECT_EQ(cache.GetFile("LOGO.BMP"), logo);
  EXPECT_EQ(cache.GetFile("reports/Logo.Bmp"), logo);
  EXPECT_STREQ(static_cast<const char*>(cache.GetFile("cover.rpt")), "@PAGE\n");

  // A name the container lacks is null, and stays null.
  EXPECT_EQ(cache.GetFile("x\\missing.bmp"), nullptr);
  EXPECT_EQ(cache.GetFile("MISSING.BMP"), nullptr);
  EXPECT_EQ(cache.GetFileSize("MISSING.BMP"), 0u);
  EXPECT_EQ(cache.GetFileSize("never asked"), 0u);

  // Without a readable container every name is null.
  Cache none(dir.Path() + "/absent.dat");
  EXPECT_EQ(none.GetFile("LOGO.BMP"), nullptr);
}
