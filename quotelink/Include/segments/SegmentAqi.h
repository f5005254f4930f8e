// The AQI segment: the annuity quotation as one fixed-width text laid out by the AQI field table and filled from
// the connected proposal (repeated over its premiums, lives, and each life's payments and lump sums), the MAC over
// the fields the back office checks, and single fields read back out of a received text.
#pragma once

#include <string>

#include "AqiParam.h"
#include "XovSegment.h"
#include "ansym.h"

// The symbol ids whose AQI fields the quotation MAC covers, in order; a 0 ends the list (the last entry is
// always 0). The desktop fills it at start-up.
extern "C" PLN_EXPORT int tbMacCode[16];

// The fields the MAC covers as this system chooses them (the README says why): product type, effective date, the
// first premium's and the first income's amounts.
inline constexpr int kMacSymbols[] = {ansym::ProductType, ansym::EffectiveDate, ansym::PremiumAmtType,
                                      ansym::AnnuityAmtKind};

class PLN_EXPORT CSegmentAqi : public CXovSegment {
 public:
  explicit CSegmentAqi(CANPropMngr* access);
  ~CSegmentAqi() override;
  CSegmentAqi(const CSegmentAqi&) = delete;
  CSegmentAqi& operator=(const CSegmentAqi&) = delete;

  // The text of the connected proposal (14671 characters, NUL-ended; its room is 20000); the segment owns it
  // until the next build.
  char* BuildSegment();
  // The MAC (16 characters) of the prefix and the tbMacCode fields of the last built text, keyed by the reference
  // number; null when no tbMacCode symbol has a row, nothing was built or the reference is too short for a key.
  char* ComputeMac(const char* prefix, const char* reference);
  // The first slot of the symbol's first row copied out of an AQI text (process-wide buffer); empty when the text
  // ends before the field does, null for a symbol without a row.
  char* GetFieldText(const char* text, int symbol);

  // The field writers, shared with the other fixed-width segments: true when they wrote. The slot is
  // (parent - 1) x groupCount + group; exactly `width` characters of the formatted value go into the text.
  static bool PutChar(CXovSegment& seg, int row, char* text, int parent, int group, char value);
  static bool PutText(CXovSegment& seg, int row, char* text, int parent, int group, char* value);
  static bool PutString(CXovSegment& seg, int row, char* text, int parent, int group, std::string value,
                        bool force);
  static bool PutInt(CXovSegment& seg, int row, char* text, int parent, int group, long value, bool force);
  static bool PutDouble(CXovSegment& seg, int row, char* text, int parent, int group, double value, bool force);
  static bool PutFormatText(CXovSegment& seg, int row, char* text, int parent, int group);
  // Rates kept as fractions shown as percentages: x 100 for the symbols that hold them.
  static void ScaleToPercent(const SegRow& row, double& value);
  // By the row's kind, from the access's field reference (symbol 0: the row's own symbol).
  static bool ConvertByKind(CXovSegment& seg, int row, int symbol, char* text, int parent, int group, bool force);

  // The masks of every row with a blank format, each appended as a text (a mask is cut at the table's mask text)
  // from the start of the text; the template's length.
  static size_t LayTemplate(const CSegParam& table, char* text, size_t room);

  bool SelectFirstOfGroup(int table) { return SelectFirstOfGroup(*m_pAccess, table); }
  // The first record of the table's kind (13158 premiums, 13157 lives, 13160 payments, 13159 lump sums), and the
  // next; false for any other table.
  static bool SelectFirstOfGroup(CANPropMngr& access, int table);
  static bool Advance(CANPropMngr& access, int table);
  // The conversion letter of a printf format ('d' for d and ld, 'f', 's', 'c'); 0 for none or several.
  static char FormatLetter(const char* format, bool* isLong = nullptr);
  void FillFields(char* text, int firstRow);
  bool ConvertField(int row, int parent, char* text, int group);

  // The lives state of the lives run (process-wide; starts again at every build).
  struct LivesState {
    int life = 0;
    int slot = 0;
    bool jointPending = false;
  };
  static LivesState& Lives();

 private:
  // The code conversions (AqiConvert.cpp) and the lives, integration dates, guarantees and yearly amounts
  // (AqiLives.cpp).
  bool ConvertCode(int row, int parent, char* text, int group);
  bool ConvertLife(int row, int symbol, char* text, int group, bool joint);
  bool ConvertIntegrationDate(int row, char* text);
  bool ConvertGuarantee(int row, char* text, int parent, int group);
  bool ConvertGuaranteedPeriod(int row, char* text, int parent, int group);
  bool ConvertYearlyAmounts(int row, char* text);
  // A value of the results record's vector at a position (0.0 without one).
  double ResultValue(int vector, int position);
  // Where a life's value is read: the life row when its table holds the symbol, else the proposal for the first
  // life (null for the others).
  DDataManager* LifeSource(int symbol, bool firstLife);
  // Where a value of the kind's current row is read: the row when its table holds the symbol, else the proposal
  // (null without a set).
  DDataManager* Row(int kind, int symbol);
  int ProductType() const;
  DDataManager* Proposal() const;
  DRecSet* Current(int kind);
};
