// Helpers of the value-object and clip-buffer tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DLocale.h"
#include "DSymTable.h"
#include "Vector.h"

// A test reading numbers in the English locale (the tests' WIN.INI is the shared one of IntlSettings.cpp).
class EnglishLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GetDLocale()->Load(1), 1); }
};

// The bytes a clip buffer holds.
inline std::vector<unsigned char> Bytes(DClipboardBuffer& b) {
  const auto* p = static_cast<const unsigned char*>(b.SeeData());
  return std::vector<unsigned char>(p, p + b.GetBytesUsed());
}

// A periodic yearly vector of n values first, first + step ... from 1 January 2000.
inline HVector MakeVector(int n, double first, double step) {
  HVector v = VecCreate(0, 0, 0);
  VecLLSetBaseDate(v, 730120);
  for (int i = 0; i < n; ++i) VecLLSetValI(v, i, first + step * i);
  return v;
}

// A symbol with the quoted descriptions of a definition line.
inline DSym* MakeSym(const char* name, int id, int type, const std::string& descriptions) {
  DParser reader(descriptions.c_str(), static_cast<unsigned>(descriptions.size()));
  return new DSym(Hash(name), id, 0, type, reader);
}
