/*
 * Runs the value classes through their conversions: text in and out, one value class to another,
 * type codes to descriptions, and vectors to cells and copies. Get and Put work with plain C++
 * values, while Request pushes a value into another object and Poke pulls one from it; the two
 * directions can differ for the same pair of classes. Many cases start from a recognisable value,
 * so that a refused conversion shows whether the target was kept or cleared. The factory tests
 * then check which class a symbol's type code produces, including in the factory that the whole
 * process shares.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ClipBuffer.h"
#include "DLocale.h"
#include "DSymTable.h"
#include "TJulian.h"
#include "Values.h"
#include "ValueFixtures.h"
#include "Vector.h"

namespace {

// Locale 1 is loaded before each test, since the currency texts and the descriptions depend on the
// current locale. Tests that need French load 4 themselves.
class ValueObjects : public EnglishLocaleTest {};

std::string TextOf(DDataObject& value) {
  std::string text = "<none>";
  if (!value.Get(text)) return "<failed>";
  return text;
}

// The result of Get is ignored, so -99 coming back means that nothing was written.
double NumberOf(DDataObject& value) {
  double d = -99.0;
  value.Get(d);
  return d;
}

}  // namespace

// Texts read by each value class: the result and the value held afterwards.
TEST_F(ValueObjects, TextsReadIntoValues) {
  struct Case {
    const char* what;
    std::function<DDataObject*()> make;
    const char* text;
    bool ok;
    double value;
  };
  // Failed rows expect 0 although their objects start at 5 or 3: a refused text clears the value.
  // The classes differ on a text without a number, which DInt refuses and DLong accepts as 0.
  // Reading stops at the first character that does not fit, so "2.5e1x" gives 25. A percentage is
  // held as a fraction: "12.5%" and "0.125" both give 0.125.
  const Case cases[] = {
      {"int letters", [] { return new DInt(5); }, "abc", false, 0},
      {"int leading number", [] { return new DInt(5); }, "12x", true, 12},
      {"int signed", [] { return new DInt; }, " -40", true, -40},
      {"int out of range", [] { return new DInt(5); }, "99999999999", false, 0},
      {"bool", [] { return new DBool; }, "3", true, 1},
      {"long", [] { return new DLong(5L); }, "77abc", true, 77},
      {"long without number", [] { return new DLong(5L); }, "x", true, 0},
      {"double", [] { return new DDouble; }, "2.5e1x", true, 25},
      {"percent with sign", [] { return new DPercent; }, "12.5%", true, 0.125},
      {"percent as fraction", [] { return new DPercent; }, "0.125", true, 0.125},
      {"currency grouped", [] { return new DCurrency(3.0); }, "  -1,234.50", true, -1234.5},
      {"currency empty", [] { return new DCurrency(3.0); }, "", false, 0},
      {"currency symbol first", [] { return new DCurrency; }, "$1,234.50", true, 1234.5},
      {"currency symbol then sign", [] { return new DCurrency; }, "$-5.00", true, -5},
      {"currency sign then symbol", [] { return new DCurrency; }, "-$ 7.25", true, -7.25},
      {"currency without digits", [] { return new DCurrency(3.0); }, "$abc", false, 0},
      {"currency sign alone", [] { return new DCurrency(3.0); }, "-", false, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<DDataObject> v(c.make());
    EXPECT_EQ(v->Put(c.text), c.ok) << c.what;
    EXPECT_DOUBLE_EQ(NumberOf(*v), c.value) << c.what;
  }
}

// Texts written by each value class.
TEST_F(ValueObjects, ValuesWrittenAsText) {
  struct Case {
    const char* what;
    std::function<DDataObject*()> make;
    const char* text;
  };
  // A missing value is not treated alike: DDouble writes an empty text for -1e32, DCurrency
  // refuses to write at all.
  const Case cases[] = {
      {"int", [] { return new DInt(-42); }, "-42"},
      {"long", [] { return new DLong(123456L); }, "123456"},
      {"double", [] { return new DDouble(1234.567); }, "1234.57"},
      {"double without value", [] { return new DDouble(-1e32); }, ""},
      {"currency", [] { return new DCurrency(1234.5); }, "$1,234.50"},
      {"currency without value", [] { return new DCurrency(-1e32); }, "<failed>"},
      {"percent", [] { return new DPercent(0.125); }, "12.50%"},
      {"string", [] { return new DString("plain"); }, "plain"},
      {"date without date", [] { return new DJulian; }, "<failed>"},
      {"date (WIN.INI year-first, style 1 numeric month)", [] { return new DJulian(TJulian(730120)); },
       "2000-1-01"},
      {"string of the double 0", [] {
         // DString has its own form for a double: zero becomes "0.0", while other values get two
         // decimals, as in the next row. The initial "x" proves that the text was replaced.
         auto* s = new DString("x");
         s->Put(0.0);
         return s;
       }, "0.0"},
      {"string of a double", [] {
         auto* s = new DString("x");
         s->Put(2.345);
         return s;
       }, "2.35"},
      {"string of a no-date", [] {
         // A refused Put leaves the string as it was, unlike the numeric classes, which fall to 0
         // on a refused text.
         auto* s = new DString("kept");
         EXPECT_FALSE(s->Put(TJulian()));
         return s;
       }, "kept"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<DDataObject> v(c.make());
    EXPECT_EQ(TextOf(*v), c.text) << c.what;
  }
}

// The currency text each locale writes reads back as the amount.
TEST_F(ValueObjects, CurrencyReadsItsOwnText) {
  for (int locale : {1, 4}) {
    // Reading follows the locale loaded at that moment, so writing and reading back must happen
    // under the same one. Locale 4 groups with blanks, uses a decimal comma and puts the symbol
    // last.
    ASSERT_EQ(GetDLocale()->Load(locale), 1);
    DCurrency amount(1234567.5);
    const std::string text = TextOf(amount);
    EXPECT_EQ(text, locale == 1 ? "$1,234,567.50" : "1 234 567,50$");
    DCurrency back;
    EXPECT_TRUE(back.Put(text.c_str())) << text;
    EXPECT_DOUBLE_EQ(static_cast<double>(back), 1234567.5) << text;
  }
}

// Each of the four places of the symbol, as the desktop sets them for English (0) and French (3), is written so
// and read back.
TEST_F(ValueObjects, CurrencySymbolTakesEachOfItsFourPlaces) {
  ASSERT_EQ(GetDLocale()->Load(4), 1);
  // The index is the format number: even ones put the symbol first and odd ones last, and from 2
  // on a blank separates it from the amount.
  const char* const expected[] = {"$1 234,50", "1 234,50$", "$ 1 234,50", "1 234,50 $"};
  for (int format = 0; format < 4; ++format) {
    GetDLocale()->SetCurrencyFormat(format);
    DCurrency amount(1234.5);
    const std::string text = TextOf(amount);
    EXPECT_EQ(text, expected[format]) << format;
    DCurrency back;
    EXPECT_TRUE(back.Put(text.c_str())) << text;
    EXPECT_DOUBLE_EQ(static_cast<double>(back), 1234.5) << text;
  }
  GetDLocale()->Load(1);
}

// Values handed from one class to another through Request and Poke.
TEST_F(ValueObjects, ValuesMoveBetweenClasses) {
  DInt fromDouble;
  // The fraction is cut off, not rounded: 2.999999 becomes 2.
  ASSERT_TRUE(DDouble(2.999999).Request(fromDouble));
  EXPECT_EQ(static_cast<int>(fromDouble), 2);

  int out = 5;
  // 3e10 is beyond the largest int, 2147483647. Both ways out refuse it and leave the target
  // untouched.
  DDouble big(3e10);
  EXPECT_FALSE(big.Get(out));
  EXPECT_EQ(out, 5);
  DInt refused(8);
  EXPECT_FALSE(big.Request(refused));
  EXPECT_EQ(static_cast<int>(refused), 8);

  DInt fromText;
  ASSERT_TRUE(DString("42abc").Request(fromText));
  EXPECT_EQ(static_cast<int>(fromText), 42);

  DString textOfDouble;
  ASSERT_TRUE(DDouble(1.5).Request(textOfDouble));
  EXPECT_STREQ(static_cast<const char*>(textOfDouble), "1.50");
  DString textOfCurrency;
  ASSERT_TRUE(DCurrency(-5.0).Request(textOfCurrency));
  EXPECT_STREQ(static_cast<const char*>(textOfCurrency), "$-5.00");

  // Poke is called on the receiver and Request on the source, so this is the same hand-over seen
  // from the other end.
  DDouble fromInt;
  DInt seven(7);
  ASSERT_TRUE(fromInt.Poke(seven));
  EXPECT_EQ(static_cast<double>(fromInt), 7.0);

  DBool flag;
  // Any nonzero number counts as true and reads back as 1, so the -3 is lost.
  ASSERT_TRUE(DLong(-3L).Request(flag));
  EXPECT_TRUE(static_cast<bool>(flag));
  EXPECT_EQ(NumberOf(flag), 1.0);

  DJulian date;
  EXPECT_FALSE(DDouble(730120.7).Request(date));  // a date takes no double
  DDouble day(730120.7);
  // The same pair works when the date does the pulling, and the part of a day is dropped: 730120.7
  // becomes 730120.
  ASSERT_TRUE(date.Poke(day));
  EXPECT_EQ(static_cast<LONG>(static_cast<TJulian>(date)), 730120);
  DDouble dayNumber;
  ASSERT_TRUE(date.Request(dayNumber));
  EXPECT_EQ(static_cast<double>(dayNumber), 730120.0);

  // Dates read back from their short-date text, from a date or a string.
  DJulian dateOfText;
  // This is the text DJulian itself writes, with a one-digit month, and it is accepted although
  // the short-date picture asks for two digits.
  ASSERT_TRUE(dateOfText.Put("2000-1-01"));
  EXPECT_EQ(static_cast<LONG>(static_cast<TJulian>(dateOfText)), 730120);
  DJulian fromString;
  DString dateText("2000-02-29");
  ASSERT_TRUE(fromString.Poke(dateText));
  // 29 February is 31 + 28 = 59 days after 1 January 2000, whose number is 730120.
  EXPECT_EQ(static_cast<LONG>(static_cast<TJulian>(fromString)), 730120 + 59);
}

// A code names its description: in the current language for a text target, the code for any other.
TEST_F(ValueObjects, TypeCodesGiveTheirDescriptions) {
  DTypeCodeSet colours(std::string("COLOURS"));
  // The quoted descriptions stand in language order, English then French, and the second argument
  // is the code that a DTypeCode looks up.
  colours.Add(MakeSym("RED", 1, 116, "\"Red\" \"Rouge\""));
  colours.Add(MakeSym("BLUE", 2, 116, "\"Blue\" \"Bleu\""));
  DTypeCode code(&colours, 2);
  EXPECT_EQ(TextOf(code), "Blue");

  DString text;
  ASSERT_TRUE(code.Request(text));
  EXPECT_STREQ(static_cast<const char*>(text), "Blue");
  // The description is chosen at each Request, so the existing object follows a change of locale.
  ASSERT_EQ(GetDLocale()->Load(4), 1);
  ASSERT_TRUE(code.Request(text));
  EXPECT_STREQ(static_cast<const char*>(text), "Bleu");
  EXPECT_EQ(TextOf(code), "Blue");  // the text out is always the first description

  DInt number;
  ASSERT_TRUE(code.Request(number));
  EXPECT_EQ(static_cast<int>(number), 2);

  // No symbol has code 9. Both the text out and the hand-over fail, and the target keeps its
  // contents.
  DTypeCode unknown(&colours, 9);
  EXPECT_EQ(TextOf(unknown), "<failed>");
  DString untouched("same");
  EXPECT_FALSE(unknown.Request(untouched));
  EXPECT_STREQ(static_cast<const char*>(untouched), "same");
}

// The factory serves a code by its newest registration; an unknown code gets a plain value that holds
// nothing.
TEST_F(ValueObjects, FactoryMakesTheNewestRegistrationOfACode) {
  // A factory of the test's own keeps these registrations out of the one the process shares.
  DDataObjectFactory factory;
  factory.RegisterDataObjectClass(50, &DInt::Create);
  factory.RegisterDataObjectClass(51, &DDouble::Create);
  factory.RegisterDataObjectClass(50, &DString::Create);
  std::unique_ptr<DSym> sym50(new DSym("F50", 1, 0, 50));
  std::unique_ptr<DSym> sym51(new DSym("F51", 2, 0, 51));
  std::unique_ptr<DSym> sym52(new DSym("F52", 3, 0, 52));
  std::unique_ptr<DDataObject> a(factory.Make(sym50.get()));
  std::unique_ptr<DDataObject> b(factory.Make(sym51.get()));
  std::unique_ptr<DDataObject> c(factory.Make(sym52.get()));
  EXPECT_NE(dynamic_cast<DString*>(a.get()), nullptr);
  EXPECT_NE(dynamic_cast<DDouble*>(b.get()), nullptr);
  // typeid is needed here: a dynamic_cast to the base class would succeed for every value class.
  // Callers get an object even for an unknown code or a null symbol, so a null check does not
  // reveal a missing registration.
  EXPECT_EQ(typeid(*c), typeid(DDataObject));
  std::unique_ptr<DDataObject> none(factory.Make(nullptr));
  EXPECT_EQ(typeid(*none), typeid(DDataObject));
}

TEST_F(ValueObjects, GlobalFactoryKnowsTheDataModelCodes) {
  struct Case {
    int code;
    std::function<bool(DDataObject*)> is;
  };
  // The typeid rows demand exactly the named class, while the dynamic_cast rows would also accept
  // one derived from it. Several codes may share a class, as 16, 116 and 124 share DInt.
  const Case cases[] = {
      {1, [](DDataObject* o) { return dynamic_cast<DVectorOwner*>(o) != nullptr; }},
      {10, [](DDataObject* o) { return dynamic_cast<DBool*>(o) != nullptr; }},
      {102, [](DDataObject* o) { return dynamic_cast<DBool*>(o) != nullptr; }},
      {15, [](DDataObject* o) { return typeid(*o) == typeid(DString); }},
      {121, [](DDataObject* o) { return typeid(*o) == typeid(DString); }},
      {16, [](DDataObject* o) { return typeid(*o) == typeid(DInt); }},
      {116, [](DDataObject* o) { return typeid(*o) == typeid(DInt); }},
      {124, [](DDataObject* o) { return typeid(*o) == typeid(DInt); }},
      {17, [](DDataObject* o) { return typeid(*o) == typeid(DJulian); }},
      {18, [](DDataObject* o) { return typeid(*o) == typeid(DDouble); }},
      {19, [](DDataObject* o) { return typeid(*o) == typeid(DCurrency); }},
      {20, [](DDataObject* o) { return typeid(*o) == typeid(DPercent); }},
      {100, [](DDataObject* o) { return typeid(*o) == typeid(DBlobClipBuffer); }},
      {146, [](DDataObject* o) { return typeid(*o) == typeid(DBlobClipBuffer); }},
      {103, [](DDataObject* o) { return typeid(*o) == typeid(DTypeCode); }},
      {125, [](DDataObject* o) { return typeid(*o) == typeid(DTypeCode); }},
      {106, [](DDataObject* o) { return typeid(*o) == typeid(DDataManagerPtr); }},
      {108, [](DDataObject* o) { return typeid(*o) == typeid(DLong); }},
      {113, [](DDataObject* o) { return typeid(*o) == typeid(DDataObject); }},
  };
  for (const Case& c : cases) {
    // Only the last argument changes between rows, so the type code alone decides the class.
    DSym sym("FIELD", 1, 0, c.code);
    std::unique_ptr<DDataObject> o(GetDDataObjectFactory()->Make(&sym));
    EXPECT_TRUE(c.is(o.get())) << c.code;
  }

  // A later registration shadows the data model's own class; registering that class again gives the code
  // back to it (the process's factory is every later test's too).
  RegisterDataObjectClass(18, &DCurrency::Create);
  DSym sym("FIELD", 1, 0, 18);
  std::unique_ptr<DDataObject> o(GetDDataObjectFactory()->Make(&sym));
  EXPECT_EQ(typeid(*o), typeid(DCurrency));
  // The checks before this line do not stop the test when they fail, so the code is given back in
  // any case. The listener that restores other state at each test's start does not cover this
  // factory.
  RegisterDataObjectClass(18, &DDouble::Create);
  std::unique_ptr<DDataObject> back(GetDDataObjectFactory()->Make(&sym));
  EXPECT_EQ(typeid(*back), typeid(DDouble));
}

TEST_F(ValueObjects, APlainValueHoldsNothing) {
  DSym sym("UNTYPED", 1, 0, 113);
  std::unique_ptr<DDataObject> plain(GetDDataObjectFactory()->Make(&sym));
  int i = 3;
  EXPECT_FALSE(plain->Get(i));
  EXPECT_FALSE(plain->Put(4));
  EXPECT_FALSE(plain->Put("x"));
  DInt target(6);
  // Request and Poke report success though nothing moves: the target keeps its 6. A true result
  // from a plain value is therefore no sign that a value arrived, unlike Get and Put, which
  // refuse.
  EXPECT_TRUE(plain->Request(target));
  EXPECT_TRUE(plain->Poke(target));
  EXPECT_EQ(static_cast<int>(target), 6);
  EXPECT_EQ(plain->Style(), 0);
  DBinaryClipBuffer record;
  EXPECT_TRUE(plain->PutInClipBuffer(record));
  EXPECT_EQ(record.GetBytesUsed(), 0u);
}

// A vector through a scalar: a single value keeps the last period; a buffer of 100 cells gives all 100 back.
TEST_F(ValueObjects, VectorsThroughScalarsReadBackWhatWasWritten) {
  // The values run from 10 to 109, so the single DInt below ends up with 109.
  HVector v = MakeVector(100, 10.0, 1.0);
  DInt last;
  ASSERT_TRUE(last.PutVector(v));
  EXPECT_EQ(static_cast<int>(last), 109);
  EXPECT_FALSE(last.PutVector(nullptr));

  DClipboardBuffer cells(10, 10);
  ASSERT_TRUE(cells.PutVector(v));
  // 100 cells of 8 bytes each, one double for every period.
  EXPECT_EQ(cells.GetBytesUsed(), 800u);
  HVector back = VecCreate(0, 0, 0);
  // The receiving vector gets the same base date that MakeVector uses, so both start on 1 January
  // 2000.
  VecLLSetBaseDate(back, 730120);
  // Reading starts at the beginning of the buffer only after this Reset, which has to come between
  // writing and reading.
  ASSERT_TRUE(cells.Reset());
  ASSERT_TRUE(cells.GetVector(back));
  ASSERT_EQ(VecLLGetPhyCountUsed(back), 100);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(VecLLGetValI(back, i), 10.0 + i) << i;

  HVector none = nullptr;
  EXPECT_FALSE(cells.GetVector(none));
  VecDestroy(back);
  VecDestroy(v);
}

// Each vector owner destroys only its own copy; a plain handle only points.
TEST_F(ValueObjects, VectorOwnersKeepTheirOwnCopies) {
  HVector v = MakeVector(5, 1.0, 1.0);
  DVectorHandle handle(v);
  DVectorOwner owner;
  ASSERT_TRUE(owner.Poke(handle));
  // Poke copied the vector: the handles differ while the contents are equal.
  EXPECT_NE(static_cast<HVector>(owner), v);
  EXPECT_EQ(VecEqual(static_cast<HVector>(owner), v), 1);
  DVectorOwner copied(owner);
  DVectorOwner assigned;
  assigned = owner;
  // Copying and assigning must each make a new vector. If two owners held the same handle, both
  // would destroy it at the end of the test.
  EXPECT_NE(static_cast<HVector>(copied), static_cast<HVector>(owner));
  EXPECT_NE(static_cast<HVector>(assigned), static_cast<HVector>(owner));
  EXPECT_EQ(VecEqual(static_cast<HVector>(assigned), v), 1);
  // Destroying the old vector before copying the new one would go wrong here, as they are the
  // same.
  ASSERT_TRUE(owner.PutVector(static_cast<HVector>(owner)));  // its own vector: kept
  EXPECT_EQ(VecEqual(static_cast<HVector>(owner), v), 1);

  DVectorHandle peek;
  ASSERT_TRUE(owner.Request(peek));
  // The plain handle receives the owner's own vector and not a copy, so it is good only while the
  // owner keeps that vector.
  EXPECT_EQ(static_cast<HVector>(peek), static_cast<HVector>(owner));

  // A vector read from a record is a copy made for the hand-over: an owner takes its own, a plain handle
  // cannot keep it.
  DBinaryClipBuffer record;
  ASSERT_TRUE(record.PutVector(v));
  // Starts out pointing at v, so the null below shows that a failed read also drops the earlier
  // pointer. It does not destroy v, which stays the test's to release.
  DVectorHandle pointing(v);
  EXPECT_FALSE(pointing.GetFromClipBuffer(record));
  EXPECT_EQ(static_cast<HVector>(pointing), nullptr);
  VecDestroy(v);
}
