// The 29 special texts of the system's keyword banks: the syntax words of the DIDU text form and of the
// vector text form. Banks made by tools/kwbank carry them (tools/README.md lists them with examples).
//
// Words that begin with a name character (letter, digit, '-', '_', '.') are recognised only as whole
// tokens, so bank keyword and subclass names must not be one of them; the three punctuation words begin
// with characters outside the name characters, so that "101=5" and "16@" split in the numbered form.
#pragma once

namespace didu {

inline constexpr const char* kSpecialTexts[29] = {
    "BEGIN",        //  1 opens an instance block:       BEGIN Policy 12
    "END",          //  2 ends it:                       END Policy
    "STEP",         //  3 vector quantization 2 (a value holds until the next one)
    "SUM",          //  4 vector quantization 0 (values add up over a period)
    "ANNUAL",       //  5 vector payment mode 1
    "SEMIANNUAL",   //  6 mode 2
    "QUARTERLY",    //  7 mode 3
    "MONTHLY",      //  8 mode 4
    "SEMIMONTHLY",  //  9 mode 5
    "BIWEEKLY",     // 10 mode 6
    "WEEKLY",       // 11 mode 7
    "DAILY",        // 12 mode 8; also the datatype word of a Julian user keyword
    "TRUE",         // 13 reserved
    "FALSE",        // 14 reserved
    "NA",           // 15 no value: a keyword without a vector, a run without a value, a real with no value
    "NODATE",       // 16 no date
    "NONE",         // 17 reserved
    "USERKW",       // 18 opens a user-keyword line:      USERKW Rate_1 REAL = 2.5
    "CHAR",         // 19 user-keyword datatype words ...
    "INTEGER",      // 20
    "STRING",       // 21
    "VECTOR",       // 22
    "BLOB",         // 23
    "REAL",         // 24
    "BOOL",         // 25
    "LONG",         // 26
    "=",            // 27 assignment
    "\"",           // 28 quote
    "@",            // 29 BLOB file marker:               USERKW Data BLOB = 12@ "00012345.BLB"
};

}  // namespace didu
