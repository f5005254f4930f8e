// The test engine plntestengine's contract with its callers: products, keyword numbers of its keyword bank
// (TESTENG.KWF, made from fixtures/chain/TESTENG.kwb), help keywords, result tables and error codes.
//
// Projection, year y = 0, 1 ... on the anniversaries d(y) = start + y years while d(y) is before the end (a
// run that ends inside a year still projects that whole year), with P premium, W withdrawal, D death benefit
// and i interest (percent) read at d(y), and the case's initial value, charge, cost per mille and load:
//   charge C(y) = charge + D(y) * cost / 1000
//   base B(y)   = AV(y) + P(y) * (1 - load / 100) - W(y) - C(y)
//   AV(y + 1)   = B(y) * (1 + i(y) / 100), interest credited = B(y) * i(y) / 100
//   cash value  = max(0, AV(y + 1) * (1 - max(0, 10 - y) / 100))
//   death paid  = max(D(y), AV(y + 1))
// The case lapses at the first anniversary whose AV is negative (error 1001 in a full calculation); projecting
// goes on.
#pragma once

// Products (the local code): 10 the base plan, 20 a rider whose parent is the base plan. Other codes are refused.
#define TE_LIBRARY "plntestengine"
#define TE_PRODUCT_BASE 10
#define TE_PRODUCT_RIDER 20

// Subclasses of the bank.
#define TE_SC_CASE 4
#define TE_SC_RESULT 5
#define TE_SC_RESULTSET 7
#define TE_SC_PROGRESS 8
#define TE_SC_AMOUNT 10

// Case keywords (subclass 4).
#define TE_KW_CASE_NUMBER 131      // int: the case's position; a trial projects the case it names
#define TE_KW_START 180            // julian
#define TE_KW_GOAL_END 181         // julian
#define TE_KW_RUN_START 132        // julian
#define TE_KW_RUN_END 133          // julian: a full calculation projects from 180 to 133
#define TE_KW_PREMIUM 183          // vector: Scheduled Payment
#define TE_KW_WITHDRAWAL 185       // vector: Scheduled Withdrawal
#define TE_KW_DEATH_BENEFIT 113    // vector
#define TE_KW_STOP 257             // bool: set by a trial when the solve must stop
#define TE_KW_INITIAL_VALUE 291    // real
#define TE_KW_CHARGE 292           // real: flat annual charge
#define TE_KW_STOP_AFTER 293       // int: a trial sets 257 once this many trials have run (0: never)
#define TE_KW_COST_PER_MILLE 294   // real
#define TE_KW_LOAD 295             // real: premium load, percent
// Result-set keywords (subclass 7).
#define TE_KW_INTEREST 149  // vector: interest rate, percent

// Result keywords (subclass 5): one instance per projection, its user id the engine's serial number.
#define TE_KW_RESULT_SET 289  // int: the result set of the projection (0 for an intermediate trial)
#define TE_KW_RESULT_CASE 290  // int: the case projected

// Items of a result record (table kind 1), with their subclass-5 keywords.
struct TeItem {
  int item;
  int keyword;  // 0: record only
  char kind;    // 'd' date, 'v' vector, 'r' real, 'b' boolean, 'i' integer, 's' text
};
// 1 first date, 2 last date (the anniversary after the last year), 3 premiums, 4 death benefits, 5 first
// premium, 6 total premiums, 7 final value, 8 account values, 9 withdrawals, 10 cash values, 11 deposits,
// 12 withdrawals, 13 total charges, 14 charges, 15 deficiency (-AV), 16 lapsed, 17 a withdrawal exceeded the
// value, 18 the final value is negative, 19 lapse date, 20 first charge, 21 first required premium (first charge
// + load of the first premium), 22 value after one year, 23 goal trial, 24 interest credited, 25 death benefits
// paid, 26 result set, 27 case, 28 plan name.
inline constexpr TeItem kTeItems[] = {
    {1, 105, 'd'},  {2, 106, 'd'},  {3, 245, 'v'},  {4, 239, 'v'},  {5, 168, 'r'},  {6, 179, 'r'},  {7, 169, 'r'},
    {8, 102, 'v'},  {9, 204, 'v'},  {10, 209, 'v'}, {11, 234, 'v'}, {12, 235, 'v'}, {13, 141, 'r'}, {14, 246, 'v'},
    {15, 214, 'v'}, {16, 248, 'b'}, {17, 138, 'b'}, {18, 207, 'b'}, {19, 201, 'd'}, {20, 177, 'r'}, {21, 202, 'r'},
    {22, 273, 'r'}, {23, 0, 'b'},   {24, 233, 'v'}, {25, 194, 'v'}, {26, 289, 'i'}, {27, 290, 'i'}, {28, 0, 's'},
};
#define TE_KW_LAPSED_TOO 154  // bool: the same as 248

// Result tables (ordinal 61): kind 1 one record per projection kept, ids 1 to n in the order made; kind 2 the
// years of the last projection, ids = policy years 1 to n, fields below. -1 is the id of no record.
#define TE_TABLE_RESULTS 1
#define TE_TABLE_YEARS 2
#define TE_YEAR_NUMBER 1      // int
#define TE_YEAR_DATE 2        // date: the anniversary that starts the year
#define TE_YEAR_PREMIUM 3     // real
#define TE_YEAR_WITHDRAWAL 4  // real
#define TE_YEAR_CHARGE 5      // real
#define TE_YEAR_INTEREST 6    // real
#define TE_YEAR_VALUE 7       // real: account value at the year's end
#define TE_YEAR_CASH 8        // real
#define TE_YEAR_DEATH 9       // real
#define TE_YEAR_NEGATIVE 10   // boolean: the value is negative
#define TE_YEAR_LABEL 11      // text: "Year n"

// Help keywords the engine answers besides its product table.
#define TE_HELP_TRIALS 300        // integer: trials run by the module
#define TE_HELP_CALCULATIONS 301  // integer: full calculations run by the module
#define TE_HELP_RECORDS 302       // integer: result records kept
#define TE_HELP_LEVEL 303         // integer: the module's place in its chain (0 = module 0)
#define TE_HELP_PLAN_NAME 151     // text
#define TE_HELP_LAUNCH 156        // date
#define TE_HELP_SCALE 157         // vector: the guaranteed interest scale

// Error codes in the store's error list (date: the anniversary; values: the account value, the year).
#define TE_ERR_NEGATIVE 1001
#define TE_ERR_WITHDRAWAL 1002
