// Rate-table files (.ERF): one file holds many named tables; a rate is addressed by table name, age, sex, risk
// class and six group dimensions, and one read copies a run of consecutive rates of one cell. Every error is
// shown at once in the "Debug Message" box.
#pragma once

#include "win32.h"

// Error codes (the position of the error's text).
#define RATEIO_NO_ERROR 0
#define RATEIO_ERR_OPEN 1
#define RATEIO_ERR_MEMORY 4
#define RATEIO_ERR_TAG 6
#define RATEIO_ERR_SEEK 8
#define RATEIO_ERR_READ 9
#define RATEIO_ERR_WRITE 10
#define RATEIO_ERR_AGE 11
#define RATEIO_ERR_SEX 12
#define RATEIO_ERR_RISK 13
#define RATEIO_ERR_GROUP1 14  // groups 2 to 6 follow
#define RATEIO_ERR_OFFSET 20
#define RATEIO_ERR_PASSWORD 21
#define RATEIO_ERR_MASK 23
#define RATEIO_ERR_STARTAGE 26
#define RATEIO_ERR_ENDAGE 27
#define RATEIO_ERR_DATATYPE 29
#define RATEIO_ERR_PACKBYTES 30
#define RATEIO_ERR_NUMRATES 34
#define RATEIO_ERROR_COUNT 40

// Output kinds of RATEIO_Read_Table.
#define RATEIO_OUT_FLOAT 0
#define RATEIO_OUT_DOUBLE 1
#define RATEIO_OUT_BYTE 2

// Section and key of the main INI file that hold the rate-file password used when a caller passes none
// (empty when absent, the engines' own password).
#define RATEIO_PASSWORD_SECTION "V34.00"
#define RATEIO_PASSWORD_KEY "RatesPassword"

typedef struct tagRateFile* HRATEFILE;

extern "C" {

// Opens folder + fileName (the folder ends with its backslash; at most 254 characters in all) in an open mode
// (0 read, 1 write exclusive at the end, 2 write, 3 create then read) and reads its table definitions. A null
// or empty password stands for the configured one. Null, after the error's box, when the file cannot be used.
PLN_EXPORT HRATEFILE RATEIO_Initialize(LPCSTR folder, LPCSTR fileName, LPCSTR password, INT mode);
// Reads count rates of the cell (age, sex, risk, groups 1-6) of the named table into out as floats (kind 0),
// doubles (1) or bytes (2, each value truncated toward zero, its low eight bits). 0 when read, else the error
// code (after its box); a failed read leaves out untouched. Any other kind writes nothing and answers 29.
PLN_EXPORT INT RATEIO_Read_Table(HRATEFILE file, INT kind, LPCSTR table, INT age, INT sex, INT risk, INT group1,
                                 INT group2, INT group3, INT group4, INT group5, INT group6, INT count, LPVOID out);
// Closes the file and frees the handle; null is ignored.
PLN_EXPORT void RATEIO_Terminate(HRATEFILE file);

}  // extern "C"
