// The row plan of year-by-year column reports and the column commands that turn year vectors into columns.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "DKERNEL.h"
#include "DLocale.h"
#include "DSymTable.h"
#include "MacroValues.h"
#include "Values.h"
#include "Vector.h"

using macro::Int;

namespace {

// Ages are worked in 64 bits: a start age near the int bounds plus the plan's years does not overflow.
bool MultipleOf(long long value, int rule) { return rule != 0 && value % rule == 0; }

// Saturates instead of wrapping, for sums such as year plus start age that may leave the int
// range.
int ClampedInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ToLineBreaks(std::string& text) {
  for (char& c : text)
    if (c == '|') c = '\n';
}

// The first flag, not text.empty(), decides about the separator: after an empty first line the
// text is still empty, yet the next line needs its break.
void AddLine(std::string& text, bool& first, const char* line) {
  if (!first) text += '\n';
  first = false;
  text += line;
}
void AddLine(std::string& text, bool& first, const std::string& line) {
  if (!first) text += '\n';
  first = false;
  text += line;
}

}  // namespace

// Builds the plan in rows that the column commands later walk. An entry above 0 is a year, 0 a
// blank line where a page may break, -1 the label line of a total, -2 its amount, and -3 a blank
// line that does not count as a break. Arguments come off the stack last pushed first, so the pop
// order here is part of the macro interface.
int DMacroKernel::ColReportStart(int totalAges, int totalYears, int keep, int byHeight, int withFirstYear) {
  int rule[12];
  // E6, E5, E4, Y2, E3, E2, E1, Y1, B2, B1, M, S
  for (int& v : rule) v = Int(stack.PopDouble());
  const int E6 = rule[0], E5 = rule[1], E4 = rule[2], Y2 = rule[3], E3 = rule[4], E2 = rule[5], E1 = rule[6];
  const int Y1 = rule[7], B2 = rule[8], B1 = rule[9], M = rule[10], S = rule[11];
  startAge = S;
  firstYear = withFirstYear ? Int(stack.PopDouble()) : 1;
  const int A = Int(stack.PopDouble());
  double height = 0;
  if (byHeight == 0) rowsPerPage = Int(stack.PopDouble());
  else height = stack.PopDouble();

  // The zeros carry meaning: a zero pageStart after the first page means no such page, and
  // trailing zero rows mark the end of the plan.
  std::memset(rows, 0, sizeof rows);
  std::memset(pageStart, 0, sizeof pageStart);
  keepGroups = keep;
  const bool totals = totalAges != 0 || totalYears != 0;
  int n = 0;
  auto append = [this, &n](int entry) {
    if (n < kRows) rows[n++] = entry;
  };
  auto totalDue = [&](int years, long long endAge) {
    return MultipleOf(years, totalYears) || MultipleOf(endAge, totalAges);
  };
  // Years far outside the table add nothing: the plan is at most 120 years.
  if (firstYear < -1000) firstYear = -1000;
  for (int y = firstYear; y <= 120; ++y) {
    // a is the age at the start of year y and e the age at its end: with startAge 40 and firstYear
    // 1, year 1 has a = 40 and e = 41.
    const long long a = static_cast<long long>(startAge) + (y - firstYear), e = a + 1;
    const int d = y - firstYear + 1;
    if (n >= 300 - (totals ? 2 : 0) || a > M) break;
    // Every year up to A gets a row; later years only when Y1 or Y2 selects them. With A = 20 and
    // Y1 = 10, a plan from year 1 lists 1 to 20, then 30, 40 and so on, each after a blank.
    if (y <= A) {
      append(y);
      if (totals && totalDue(y, e)) {
        append(-1);
        append(-2);
        // No blank after year A, since each later block brings its own in front.
        if (y < A) append(0);
      } else if (y < A && (MultipleOf(d, B2) || MultipleOf(e, B1))) {
        append(0);
      }
    } else if (MultipleOf(d, Y1) || MultipleOf(e, Y2)) {
      append(0);
      append(y);
      if (totals && totalDue(d, e)) {
        append(-1);
        append(-2);
      }
    }
  }
  if (totals) {
    int last = 0;
    for (int i = n - 1; i >= 0; --i)
      if (rows[i] != 0) {
        last = rows[i];
        break;
      }
    // Closes the plan with a total unless it already ends in one; blanks are skipped in that
    // check.
    if (last != -2) {
      append(-1);
      append(-2);
    }
  }
  bool firstExtra = true;
  for (int y = firstYear; y <= 120; ++y) {
    const long long a = static_cast<long long>(startAge) + (y - firstYear), e = a + 1;
    if (n >= 300 || a > M) break;
    const bool year = (E1 && y == E1) || (E2 && y == E2) || (E3 && y == E3);
    const bool age = (E4 && e == E4) || (E5 && e == E5) || (E6 && e == E6);
    if (year || age) {
      // Only the first extra year follows a 0. The others follow -3, so that a page break kept to
      // groups does not split the extra years.
      append(firstExtra ? 0 : -3);
      append(y);
      firstExtra = false;
    }
  }
  if (byHeight == 0) {
    if (rowsPerPage <= 0) {
      columnPages = 1;
      if (rowsPerPage < 0) rowsPerPage = 0;
    } else {
      // Rounds up: 45 entries at 20 per page give 44 / 20 + 1 = 3 pages, starting at rows 0, 20
      // and 40.
      columnPages = (n - 1) / rowsPerPage + 1;
      if (columnPages > kPages) columnPages = kPages;
      if (columnPages < 1) columnPages = 1;
    }
    for (int i = 0; i < columnPages; ++i) pageStart[i] = rowsPerPage * i;
  } else if (height == 0) {
    columnPages = 1;
  } else {
    ColHeightFromPage(height, 0);
  }
  return 1;
}

// Repaginates from the zero-based page onward, leaving earlier page starts alone. Without a
// report, a positive line count or an existing page, nothing changes.
int DMacroKernel::ColHeightFromPage(double height, int page) {
  if (page < 0) page = 0;
  const int L = report ? report->GetNumberOfLines(height) : 0;
  if (L <= 0 || page >= kPages || (page > 0 && pageStart[page] <= 0)) return 1;
  rowsPerPage = L;
  // Old starts must go first, because GetColInfo and NumberColumn take any positive start as a
  // real page.
  for (int i = page + 1; i < kPages && pageStart[i] != 0; ++i) pageStart[i] = 0;
  int last = -1;
  for (int i = pageStart[page]; i >= 0 && i < 300; ++i)
    if (rows[i] != 0) last = i;
  int c = 1;
  int s = pageStart[page];
  for (; page + c < kPages; ++c) {
    int next = s + L;
    if (keepGroups) {
      // Looks back from a full page for the nearest blank and starts the next page after it. With
      // s = 0, L = 20 and the last blank at row 17, the next page starts at 18. If no blank is
      // found, the page is simply cut after L rows.
      for (int k = L; k >= 1; --k) {
        const int i = s + k;
        if (i >= 0 && i < kRows && rows[i] == 0) {
          next = s + k + 1;
          break;
        }
      }
    }
    // last is the final non-zero row, so trailing blanks never get a page of their own.
    if (next > last) break;
    pageStart[page + c] = next;
    s = next;
  }
  columnPages = page + c;
  return 1;
}

int DMacroKernel::GetColInfo() {
  const int page = Int(stack.PopDouble());
  const int code = Int(stack.PopDouble());
  // Pages are numbered from 1 here but indexed from 0; zero or negative numbers mean the first
  // page. A page that does not exist answers 0 before the code is even checked.
  int i = page - 1;
  if (i < 0) i = 0;
  if (page > kPages) return 0;
  const int s = pageStart[i];
  if (i > 0 && s <= 0) return 0;
  int lastRow;
  if (i < kPages - 1 && pageStart[i + 1] >= 1) {
    lastRow = pageStart[i + 1] - 1;
  } else {
    // Starting at s - 1 makes the row count of an empty plan come out as 0.
    lastRow = s - 1;
    for (int k = s; k < kRows; ++k)
      if (rows[k] != 0) lastRow = k;
  }
  int firstYearRow = 0, lastYearRow = 0, yearRows = 0;
  for (int k = s; k <= lastRow && k < kRows; ++k) {
    if (rows[k] > 0) {
      if (!firstYearRow) firstYearRow = rows[k];
      lastYearRow = rows[k];
      ++yearRows;
    }
  }
  switch (code) {
    case 1: return firstYearRow ? ClampedInt(static_cast<long long>(firstYearRow) + startAge) : 0;
    case 2: return lastYearRow ? ClampedInt(static_cast<long long>(lastYearRow) + startAge) : 0;
    case 3: return firstYearRow;
    case 4: return lastYearRow;
    case 5: return lastRow - s + 1;
    case 6: return yearRows;
    default: throw DXMacroKernel("Bad Code of GetColInfo %d", nullptr, code);
  }
}

int DMacroKernel::NumberColumn(int withStyle, const char* label, int byPage, int isDate) {
  const int show = Int(stack.PopDouble());
  const int B = Int(stack.PopDouble());
  const int P = Int(stack.PopDouble());
  int flag = 1, decimals = 0;
  // Dates take neither style nor decimals from the stack, so a caller must not push them for a
  // date column.
  if (!isDate) {
    if (withStyle) flag = (static_cast<uint64_t>(macro::Int64(stack.PopDouble())) & 0xFFFF) != 0 ? 1 : 0;
    // Only the low 16 bits count, so -1 becomes 65535 and is then cut to 40.
    decimals = static_cast<int>(static_cast<uint64_t>(macro::Int64(stack.PopDouble())) & 0xFFFF);
    if (decimals > 40) decimals = 40;
  }
  const int banner = byPage ? B : 0;
  // Anything but a symbol reference is printed as plain text, with '|' as the line break.
  if (stack.PeekTag() != kTagReference) {
    Text(textA);
    ToLineBreaks(textA);
    if (show) report->Column(dc, textA.empty() ? "  " : textA.c_str(), lastId, lastIndex, 1, banner);
    lastId = 0;
    return 1;
  }
  DSym* sym = nullptr;
  DDataManager* holder = nullptr;
  if (!stack.PopReference(sym, holder) || !show) return 1;
  lastId = sym->GetId();
  DVectorHandle handle;
  if (!holder->Request(sym, handle) || !static_cast<HVector>(handle)) return 0;
  HVector v = handle;

  // The rows: a page of the plan, or rows r1 to r2.
  int from, to;
  if (byPage) {
    if (P < 1 || P > kPages || (P > 1 && pageStart[P - 1] <= 0)) return 1;
    from = pageStart[P - 1];
    if (P < kPages && pageStart[P] > 0) {
      to = pageStart[P] - 1;
    } else {
      // On the last page the range ends at the last non-zero row. An empty plan leaves to at -1,
      // so the loop below does not run and no column is printed.
      to = -1;
      for (int k = 0; k < 300; ++k)
        if (rows[k] != 0) to = k;
    }
  } else {
    from = P;
    to = B;
    if (from < 0) return 1;
  }
  if (to > 299) to = 299;

  DTypeCodeSet* codes = sym->GetTypeCodes();
  const int language = GetDLocale()->GetLanguage();
  DLocale* locale = GetDLocale();
  std::string& text = textB;
  text.clear();
  bool first = true;
  double sum = 0;
  int done = 0;
  const char* yearText = nullptr;
  double yearValue = 0;
  // Loads year k, counted from 1, into yearText or yearValue. True means a number; a year whose
  // code has a symbol yields text and adds nothing to the sum.
  auto readYear = [&](int k) {
    yearText = nullptr;
    yearValue = 0;
    if (codes) {
      if (DSym* c = codes->Lookup(VecLLGetCodeI(v, k - 1))) {
        yearText = c->GetDescription(language);
        return false;
      }
    }
    yearValue = VecLLGetValI(v, k - 1);
    return true;
  };
  // Adds the years not yet counted, including those without a row: after rows 5 and 10, years 6 to
  // 10 have been added once each. It starts from year 1 on every page, so totals are cumulative,
  // and it leaves year y loaded for printing.
  auto addYears = [&](int y) {
    for (int k = done + 1; k <= y; ++k)
      if (readYear(k)) sum += yearValue;
    if (y > done) done = y;
  };
  for (int row = from; row <= to; ++row) {
    const int entry = rows[row];
    if (entry == -1) {
      if (!label) continue;
      AddLine(text, first, (!*label || *label == ')') ? " " : label);
    } else if (entry == -2) {
      if (!label) continue;
      if (!*label) {
        AddLine(text, first, " ");
      } else if (*label == ')') {
        AddLine(text, first, label);
      } else {
        // A page may open with the amount line before any year was read; the last year above it in
        // the plan then sets how far to add.
        if (sum == 0 && done == 0) {
          int lastYear = 0;
          for (int k = row; k >= 0; --k)
            if (rows[k] > 0) {
              lastYear = rows[k];
              break;
            }
          addYears(lastYear);
        }
        AddLine(text, first, locale->DoubleToString(sum, decimals, flag));
      }
    } else if (entry == 0 || entry == -3) {
      AddLine(text, first, " ");
    } else if (entry > 0) {
      if (done < entry) addYears(entry);
      else readYear(entry);
      if (yearText) {
        AddLine(text, first, std::strcmp(yearText, "!!") == 0 ? " " : yearText);
      } else if (isDate) {
        AddLine(text, first, locale->JulianToString(VecLLGetDateI(v, entry - 1), nullptr).c_str());
      } else {
        AddLine(text, first, locale->DoubleToString(yearValue, decimals, flag));
      }
    }
  }
  if (!text.empty()) report->Column(dc, text.c_str(), lastId, lastIndex, 2, banner);
  lastId = 0;
  return 1;
}

int DMacroKernel::Column() {
  const int show = Int(stack.PopDouble());
  int decimals = static_cast<int>(static_cast<uint64_t>(macro::Int64(stack.PopDouble())) & 0xFFFF);
  if (decimals > 40) decimals = 40;
  const int group = Int(stack.PopDouble());
  const int y2 = Int(stack.PopDouble());
  const int y1 = Int(stack.PopDouble());
  const int format = Int(stack.PopDouble());
  std::string& text = textB;
  text.clear();
  if (stack.PeekTag() != kTagReference) {
    Text(text);
    ToLineBreaks(text);
  } else {
    DSym* sym = nullptr;
    DDataManager* holder = nullptr;
    if (!stack.PopReference(sym, holder) || !show) {
      ClearTag();
      return 1;
    }
    lastId = sym->GetId();
    lastIndex = holder->GetIndex();
    if (sym->GetCode() == 1) {
      DVectorHandle handle;
      if (!holder->Request(sym, handle) || !static_cast<HVector>(handle)) return 0;
      HVector v = handle;
      DLocale* locale = GetDLocale();
      bool first = true;
      // At most 1000 lines.
      const int end = y2 - y1 > 1000 ? y1 + 1000 : y2;
      for (int y = y1; y <= end; ++y) {
        AddLine(text, first, locale->DoubleToString(VecLLGetValI(v, y - 1), decimals, 1));
        // An empty line follows each multiple of group: with group 5, after years 5, 10 and 15.
        // Year 1 is exempt, which matters only when group is 1 or -1.
        if (y != 1 && group != 0 && y % group == 0) AddLine(text, first, "");
      }
    } else {
      // The symbol is no vector, so its reference goes back on the stack for Text to turn into
      // text.
      stack.PushReference(sym, holder);
      Text(text);
      ToLineBreaks(text);
    }
  }
  if (show && !text.empty()) report->Column(dc, text.c_str(), lastId, lastIndex, format, 0);
  ClearTag();
  return 1;
}
