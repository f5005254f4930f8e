/*
 * Writes values into text and comma-separated clip buffers, reads them back, and sends them
 * through the clipboard. Writing puts the delimiter before the next value, a tab or comma within a
 * row and a line feed once the columns are full, so a finished row has no trailing delimiter.
 * Reading moves one position forward through the bytes, and each value normally takes its stopping
 * character with it, so the order of the reads in a test matters. The fixture loads the English
 * locale first, because numbers and dates are written by its rules.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Dates.h"
#include "TJulian.h"
#include "TextClipBuffer.h"
#include "ValueFixtures.h"
#include "Values.h"
#include "XlClipBuffer.h"

namespace {

// Takes the length from the buffer, so a closing zero byte is part of the result.
std::string Held(DClipboardBuffer& b) {
  const auto* p = static_cast<const char*>(b.SeeData());
  return std::string(p, b.GetBytesUsed());
}

using TextBuffer = EnglishLocaleTest;

}  // namespace

TEST_F(TextBuffer, ValuesAreLaidOutInColumnsAndRows) {
  // The second argument is the number of columns. The first does not limit the rows: the fourth
  // value starts a second one.
  DTextClipBuffer three(1, 3);
  for (int i = 1; i <= 4; ++i) ASSERT_TRUE(three.Put(i));
  EXPECT_EQ(three.GetText(), "1\t2\t3\n4");
  ASSERT_TRUE(three.Finish());
  // A second Finish adds nothing: seven characters and one zero byte make the 8 bytes compared
  // below.
  ASSERT_TRUE(three.Finish());
  EXPECT_EQ(Held(three), std::string("1\t2\t3\n4\0", 8));
  EXPECT_EQ(three.GetRowCount(), 1u);

  DTextClipBuffer one(1, 1);
  for (const char* v : {"a", "b", "c"}) ASSERT_TRUE(one.Put(v));
  EXPECT_EQ(one.GetText(), "a\nb\nc");
  EXPECT_EQ(one.GetRowCount(), 2u);  // the rows reached

  DTextClipBuffer blank(1, 3);
  // A blank row is closed with its line feed at once, unlike a row filled by values.
  ASSERT_TRUE(blank.PutBlankRow());
  EXPECT_EQ(blank.GetText(), "\t\t\n");

  DCsvClipBuffer csv(1, 2);
  ASSERT_TRUE(csv.Put("a"));
  ASSERT_TRUE(csv.Put("b"));
  ASSERT_TRUE(csv.Put("c"));
  EXPECT_EQ(csv.GetText(), "a,b\nc");
  EXPECT_EQ(csv.GetClipboardFormat(), DClipBufferFactory::CF_Csv);
  EXPECT_EQ(three.GetClipboardFormat(), CF_TEXT);
  EXPECT_EQ(csv.GetVarType(), 30);
  EXPECT_EQ(csv.Style(), 1);
}

TEST_F(TextBuffer, EachTypeIsWrittenAsItsText) {
  const std::string date = JulianToShortDate(1, 1, 730120, 1);
  struct Case {
    const char* what;
    // A function for each row, because the argument's type picks the overload of Put when the test
    // is compiled.
    bool (*put)(DTextClipBuffer&);
    bool ok;
    std::string text;
  } cases[] = {
      {"zero", [](DTextClipBuffer& b) { return b.Put(0.0); }, true, "0"},
      {"double", [](DTextClipBuffer& b) { return b.Put(1234.56); }, true, "1235"},
      {"no value", [](DTextClipBuffer& b) { return b.Put(-1e32); }, true, ""},
      {"long", [](DTextClipBuffer& b) { return b.Put(-7L); }, true, "-7"},
      {"date", [](DTextClipBuffer& b) { return b.Put(TJulian(730120)); }, true, date},
      {"no date", [](DTextClipBuffer& b) { return b.Put(TJulian()); }, false, ""},
      {"character", [](DTextClipBuffer& b) { return b.Put('x'); }, true, "x"},
      {"null text", [](DTextClipBuffer& b) { return b.Put(static_cast<const char*>(nullptr)); }, true, ""},
  };
  // -1e32 stands for no value and is accepted as an empty text, while a missing date is refused.
  // Both leave the buffer empty, so the result has to be checked as well as the text.
  for (const Case& c : cases) {
    DTextClipBuffer b(1, 1);
    EXPECT_EQ(c.put(b), c.ok) << c.what;
    EXPECT_EQ(b.GetText(), c.text) << c.what;
  }
  // A character follows without a delimiter; without tabular mode no value gets one.
  DTextClipBuffer b(1, 2);
  ASSERT_TRUE(b.Put("ab"));
  ASSERT_TRUE(b.Put('c'));
  ASSERT_TRUE(b.Put(5));
  ASSERT_TRUE(b.SetTabularMode(false));
  // "abc" and 5 already fill both columns, so in tabular mode 6 would have gone to a new row.
  ASSERT_TRUE(b.Put(6));
  EXPECT_EQ(b.GetText(), "abc\t56");
  // Value objects hand themselves over as text.
  DTextClipBuffer values(1, 3);
  // The value object writes two decimals, whereas Put with a bare double rounded 1234.56 to 1235
  // above.
  DDouble d(1.5);
  DInt i(3);
  DString s("x y");
  for (DDataObject* v : std::initializer_list<DDataObject*>{&d, &i, &s}) ASSERT_TRUE(v->Request(values));
  EXPECT_EQ(values.GetText(), "1.50\t3\tx y");
}

TEST_F(TextBuffer, ValuesAreReadBackUpToTheirStoppingCharacter) {
  char text[] = "12\t7\nabcdef\tx\r\n";
  DTextClipBuffer b(text, sizeof text);  // with the text's zero byte
  int a = 0, c = 0;
  ASSERT_TRUE(b.Get(a));
  ASSERT_TRUE(b.Get(c));
  EXPECT_EQ(a, 12);
  EXPECT_EQ(c, 7);
  char small[4];
  // Three characters and the closing zero fit. The read still goes past "def" and the tab, so the
  // next one starts at "x".
  ASSERT_TRUE(b.Get(small, sizeof small));
  EXPECT_STREQ(small, "abc");  // the rest of the value passed over
  std::string s;
  ASSERT_TRUE(b.Get(s));
  EXPECT_EQ(s, "x");
  ASSERT_TRUE(b.Get(s));  // between the carriage return and the line feed
  EXPECT_EQ(s, "");
  ASSERT_TRUE(b.Get(s));  // up to the zero byte
  EXPECT_EQ(s, "");
  EXPECT_FALSE(b.Get(s));

  // A last value without a stopping character is read whole; reading on fails.
  char bare[] = {'4', '2', '\t', '9', '.', '5'};
  DTextClipBuffer unterminated(bare, sizeof bare);
  double x = 0;
  ASSERT_TRUE(unterminated.Get(x));
  ASSERT_TRUE(unterminated.Get(x));
  EXPECT_EQ(x, 9.5);
  EXPECT_FALSE(unterminated.Get(x));

  // The comma-separated buffer also stops at commas; the text buffer does not.
  char mixed[] = "a,b\tc";
  DCsvClipBuffer csv(mixed, sizeof mixed);
  DTextClipBuffer tabs(mixed, sizeof mixed);
  for (const char* want : {"a", "b", "c"}) {
    ASSERT_TRUE(csv.Get(s));
    EXPECT_EQ(s, want);
  }
  ASSERT_TRUE(tabs.Get(s));
  EXPECT_EQ(s, "a,b");
  char one[1];
  // With room for the closing zero only, the read passes "c" but not the zero byte after it. Had
  // it taken that too, the next Get would fail instead of giving an empty text.
  ASSERT_TRUE(tabs.Get(one, 1));  // one character passed over
  ASSERT_TRUE(tabs.Get(s));
  EXPECT_EQ(s, "");  // the zero byte
  TJulian date;
  char dateText[64];
  std::snprintf(dateText, sizeof dateText, "%s", JulianToShortDate(1, 1, 730120, 1));
  // The buffer is given all 64 bytes, but the value ends at the zero byte that snprintf wrote.
  DTextClipBuffer dates(dateText, sizeof dateText);
  ASSERT_TRUE(dates.Get(date));
  EXPECT_EQ(static_cast<LONG>(date), 730120);
}

TEST_F(TextBuffer, SkipsPassOverColumnsAndRows) {
  char text[] = "a\tb\nc,d";
  DTextClipBuffer b(text, sizeof text);
  std::string s;
  ASSERT_TRUE(b.SkipToNextColumn());
  ASSERT_TRUE(b.SkipToNextColumn());  // stops before the line feed
  ASSERT_TRUE(b.Get(s));
  EXPECT_EQ(s, "");
  // A failed skip leaves the position where it was, so "c,d" can still be read.
  EXPECT_FALSE(b.SkipToNextColumn());  // no tab before the end
  ASSERT_TRUE(b.Get(s));
  EXPECT_EQ(s, "c,d");
  EXPECT_FALSE(b.SkipToNextRow());

  DCsvClipBuffer csv(text, sizeof text);
  ASSERT_TRUE(csv.SkipToNextRow());
  ASSERT_TRUE(csv.SkipToNextColumn());
  ASSERT_TRUE(csv.Get(s));
  EXPECT_EQ(s, "d");
}

TEST_F(TextBuffer, TheFormatsComeFromTheFactoryAndTheClipboard) {
  DClipBufferFactory* factory = GetDClipBufferFactory();
  std::unique_ptr<DClipboardBuffer> text(factory->CreateClipBuffer(CF_TEXT, 1, 2));
  std::unique_ptr<DClipboardBuffer> csv(factory->CreateClipBuffer(DClipBufferFactory::CF_Csv, 1, 2));
  std::unique_ptr<DClipboardBuffer> table(factory->CreateClipBuffer(DClipBufferFactory::CF_XlTable, 1, 2));
  ASSERT_NE(dynamic_cast<DTextClipBuffer*>(text.get()), nullptr);
  ASSERT_NE(dynamic_cast<DCsvClipBuffer*>(csv.get()), nullptr);
  ASSERT_NE(dynamic_cast<DXlClipBuffer*>(table.get()), nullptr);

  for (DClipboardBuffer* b : {text.get(), csv.get(), table.get()}) {
    ASSERT_TRUE(b->Put(42));
    ASSERT_TRUE(b->Put("ab"));
    // Each buffer goes out under its own format and is pasted by that same format, so the number
    // and the text must survive all three layouts.
    ASSERT_TRUE(b->CutNow(nullptr));
    std::unique_ptr<DDataObject> pasted(factory->Paste(nullptr, b->GetClipboardFormat()));
    ASSERT_NE(pasted, nullptr);
    int n = 0;
    std::string s;
    ASSERT_TRUE(pasted->Get(n));
    ASSERT_TRUE(pasted->Get(s));
    EXPECT_EQ(n, 42);
    EXPECT_EQ(s, "ab");
  }
}
