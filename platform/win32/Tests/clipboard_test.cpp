/*
 * Checks the clipboard from both sides: through the Windows calls a program makes and through the
 * back end that holds the bytes. Text goes in as a global memory block and is held as a byte
 * string, so the tests compare handles, block text and stored bytes. The clipboard's state
 * outlives a single call, so the tests that open it close it again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win32.h"
#include "win32/clipboard.h"

namespace {

// The extra byte is for the terminator. The block is not freed by the tests, since a successful
// SetClipboardData hands it to the clipboard.
HGLOBAL textBlock(const char* text) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
  std::strcpy(static_cast<char*>(GlobalLock(h)), text);
  GlobalUnlock(h);
  return h;
}

// Copies the text while the block is locked, because the pointer is good only until the unlock.
std::string blockText(HANDLE h) {
  std::string s(static_cast<const char*>(GlobalLock(h)));
  GlobalUnlock(h);
  return s;
}

TEST(Clipboard, TextRoundTripInProcess) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  HGLOBAL h = textBlock("line one\r\nline two");
  EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
  EXPECT_TRUE(CloseClipboard());

  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // not open
  EXPECT_EQ(GetLastError(), 1418u);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE got = GetClipboardData(CF_TEXT);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(blockText(got), "line one\r\nline two");
  std::string held;
  EXPECT_TRUE(pln::InProcessClipboardData().Get(CF_TEXT, held));
  // Eight letters and blanks, two line-end bytes and eight more make 18, and the terminator makes
  // 19.
  EXPECT_EQ(held, std::string("line one\r\nline two", 19));  // with the terminator
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_FALSE(EmptyClipboard());
}

TEST(Clipboard, OneOwnerAtATime) {
  // Made-up handles: the test needs two different values, not real windows.
  HWND a = reinterpret_cast<HWND>(0x10), b = reinterpret_cast<HWND>(0x20);
  ASSERT_TRUE(OpenClipboard(a));
  // The same window may open it again, and a single close then frees it for the other one.
  EXPECT_TRUE(OpenClipboard(a));
  EXPECT_FALSE(OpenClipboard(b));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(OpenClipboard(b));
  EXPECT_TRUE(CloseClipboard());
}

TEST(Clipboard, RegisteredFormats) {
  UINT csv = RegisterClipboardFormatA("Csv");
  UINT blob = RegisterClipboardFormatA("DtBlob");
  // Windows numbers registered formats from 0xC000 up, clear of the predefined ones such as
  // CF_TEXT.
  EXPECT_GE(csv, 0xC000u);
  EXPECT_NE(csv, blob);
  EXPECT_EQ(RegisterClipboardFormatA("CSV"), csv);
  EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
  EXPECT_EQ(RegisterClipboardFormatA(nullptr), 0u);
  EXPECT_EQ(pln::ClipboardFormatName(blob), "DtBlob");
  EXPECT_EQ(pln::ClipboardFormatName(CF_TEXT), "");
}

// Another back end (a display's clipboard) takes the data; what it holds is what the program reads.
class OutsideClipboard : public pln::InProcessClipboard {};

TEST(Clipboard, InstalledBackEndHoldsTheData) {
  OutsideClipboard outside;
  pln::InstallClipboard(&outside);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL h = textBlock("ours");
  SetClipboardData(CF_TEXT, h);
  std::string held;
  EXPECT_TRUE(outside.Get(CF_TEXT, held));
  EXPECT_FALSE(pln::InProcessClipboardData().Has(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_TEXT), h);  // unchanged: the same block
  // Six letters and the terminator make the 7 bytes. The changed bytes must now win over the block
  // set earlier.
  outside.Put(CF_TEXT, std::string("theirs", 7));  // changed by another program
  HANDLE got = GetClipboardData(CF_TEXT);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(blockText(got), "theirs");
  EmptyClipboard();
  CloseClipboard();
  // The back end is a local object, so it has to be taken out before the test returns.
  pln::InstallClipboard(nullptr);
  EXPECT_EQ(pln::CurrentClipboard(), &pln::InProcessClipboardData());
}

}  // namespace
