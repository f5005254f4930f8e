// The trial block: the input of one trial projection that the goal-seek solver hands to module 0's trial entry
// point (ordinal 24). Its layout is shared with the engine libraries: fields keep this order and these widths.
// Dates are day numbers; vectors are null when absent. The engine reads the block and never frees or replaces
// its vectors.
#pragma once

#include "Vector.h"
#include "win32.h"

struct TrialBlock {
  LONG startDate;       // the projection's start (case keyword 180)
  LONG fromDate;        // first date of the span over which fill-ins count policy years
  LONG endDate;         // the projection's end
  INT reserved;         // 0
  INT kw131;            // integer keyword 131 of the case
  LONG runStart;        // start of the span the trial runs
  LONG runEnd;          // end of that span
  INT goalMode;         // set for a goal trial
  INT solving;          // set while a solve runs
  INT resultSet;        // result set of the results; 0 for an intermediate trial
  LONG dayBeforeStart;  // startDate - 1 when built
  HVector object0;      // Scheduled Payment (case keyword 183)
  HVector object1;      // Lump Sum Payment (165)
  HVector object2;      // Scheduled Withdrawal (185)
  HVector object3;      // Lump Sum Withdrawal (167)
  HVector object4;      // Scheduled Loan (182)
  HVector object5;      // Lump Sum Loan (164)
  INT kw189;
  HVector object6;  // Scheduled Repayment (184)
  HVector object7;  // Lump Sum Repayment (166)
  INT kw190;
  HVector scenario148;  // keyword 148 of the result-set instance
  HVector object11;     // Interest Rate (149 of the result-set instance)
  HVector scenario121;
  HVector object10;  // Dividend Rate (122 of the result-set instance)
  HVector scenario136;
  HVector scenario137;
  HVector object8;   // Death Benefit (113)
  HVector object14;  // Death Benefit Option (114)
  HVector object9;   // Term Rider (208)
  LONG date126;
  HVector scenario170;
  INT kw103;
  INT kw218;
  LONG date206;
  double kw158;
  HVector vector197;
};
