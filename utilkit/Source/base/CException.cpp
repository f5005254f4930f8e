// The exception record and the unhandled-exception filter that throws it.
#include <cstdio>
#include <cstring>

#include "Log.h"

namespace {

// One known exception code with the number, name and description to report for it. The name array
// fits the longest entry exactly: "NONCONTINUABLE_EXCEPTION" has 24 characters plus the
// terminator. A longer name or text than the arrays hold does not compile, so enlarge the array
// along with the entry.
struct ExceptionRow {
  DWORD code;
  INT number;
  char name[25];
  char text[255];
};

// Searched in order; the row with code 0 closes the table.
const ExceptionRow kExceptions[] = {
    {EXCEPTION_ACCESS_VIOLATION, -2, "ACCESS_VIOLATION",
     "The thread tried to read from or write to a virtual address for which it does not have the appropriate "
     "access."},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, -1, "ARRAY_BOUNDS_EXCEEDED",
     "The thread tried to access an array element that is out of bounds and the underlying hardware supports "
     "bounds checking."},
    {EXCEPTION_BREAKPOINT, -1, "BREAKPOINT", "A breakpoint was encountered."},
    {EXCEPTION_DATATYPE_MISALIGNMENT, -2, "DATATYPE_MISALIGNMENT",
     "The thread tried to read or write data that is misaligned on hardware that does not provide alignment. For "
     "example, 16-bit values must be aligned on 2-byte boundaries; 32-bit values on 4-byte boundaries, and so on."},
    {EXCEPTION_FLT_DENORMAL_OPERAND, -2, "FLT_DENORMAL_OPERAND",
     "One of the operands in a floating-point operation is denormal. A denormal value is one that is too small to "
     "represent as a standard floating-point value."},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, -1, "FLT_DIVIDE_BY_ZERO",
     "The thread tried to divide a floating-point value by a floating-point divisor of zero."},
    {EXCEPTION_FLT_INEXACT_RESULT, -2, "FLT_INEXACT_RESULT",
     "The result of a floating-point operation cannot be represented exactly as a decimal fraction."},
    {EXCEPTION_FLT_INVALID_OPERATION, -2, "FLT_INVALID_OPERATION",
     "This exception represents any floating-point exception not included in this list."},
    {EXCEPTION_FLT_OVERFLOW, -2, "FLT_OVERFLOW",
     "The exponent of a floating-point operation is greater than the magnitude allowed by the corresponding type."},
    {EXCEPTION_FLT_STACK_CHECK, -2, "FLT_STACK_CHECK",
     "The stack overflowed or underflowed as the result of a floating-point operation."},
    {EXCEPTION_FLT_UNDERFLOW, -2, "FLT_UNDERFLOW",
     "The exponent of a floating-point operation is less than the magnitude allowed by the corresponding type."},
    {EXCEPTION_ILLEGAL_INSTRUCTION, -1, "ILLEGAL_INSTRUCTION", "The thread tried to execute an invalid instruction."},
    {EXCEPTION_IN_PAGE_ERROR, -2, "IN_PAGE_ERROR",
     "The thread tried to access a page that was not present, and the system was unable to load the page. For "
     "example, this exception might occur if a network connection is lost while running a program over the "
     "network."},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, -1, "INT_DIVIDE_BY_ZERO",
     "The thread tried to divide an integer value by an integer divisor of zero."},
    {EXCEPTION_INT_OVERFLOW, -2, "INT_OVERFLOW",
     "The result of an integer operation caused a carry out of the most significant bit of the result."},
    {EXCEPTION_INVALID_DISPOSITION, -2, "INVALID_DISPOSITION",
     "An exception handler returned an invalid disposition to the exception dispatcher. Programmers using a "
     "high-level language such as C should never encounter this exception."},
    {EXCEPTION_NONCONTINUABLE_EXCEPTION, -2, "NONCONTINUABLE_EXCEPTION",
     "The thread tried to continue execution after a noncontinuable exception occurred."},
    {EXCEPTION_PRIV_INSTRUCTION, -2, "PRIV_INSTRUCTION",
     "The thread tried to execute an instruction whose operation is not allowed in the current machine mode."},
    {EXCEPTION_SINGLE_STEP, -2, "SINGLE_STEP",
     "A trace trap or other single-instruction mechanism signaled that one instruction has been executed."},
    {EXCEPTION_STACK_OVERFLOW, -2, "STACK_OVERFLOW", "The thread used up its stack."},
    {0, -2, "", ""},
};

}  // namespace

// Clears the text arrays completely, not just their first character. The filter below relies on
// this: it copies at most one byte less than each array holds and lets the zeros already there end
// the text.
CException::CException() : number(0), reservedNumber(0), dataLength(0) {
  std::memset(name, 0, sizeof name);
  std::memset(reservedText, 0, sizeof reservedText);
  std::memset(module, 0, sizeof module);
  std::memset(data, 0, sizeof data);
}

CException::~CException() = default;

// Turns a system exception into a thrown CException. It looks the code up in the table, copies the
// row into the record and leaves by the throw, so no LONG is ever returned and the caller needs a
// handler for CException. The reserved fields keep the zeros of the constructor.
extern "C" LONG _VoskUnhandledExceptionFilter(EXCEPTION_POINTERS* pointers) {
  // Missing pointers count as code 0. The search then stops at the closing row, and the record
  // thrown has number -2, an empty name and no description.
  DWORD code = pointers && pointers->ExceptionRecord ? pointers->ExceptionRecord->ExceptionCode : 0;
  const ExceptionRow* row = kExceptions;
  while (row->code != 0 && row->code != code) ++row;

  CException e;
  // A code not in the table also ends on the closing row and so gets its number, -2.
  e.number = row->number;
  std::strncpy(e.name, row->name, sizeof e.name - 1);
  // Without this, an unlisted code would be thrown with an empty name. It is written in
  // hexadecimal, padded to eight digits: 0x1234 becomes "0x00001234". The description stays empty.
  // Code 0 is excluded because it means that no record was given.
  if (row->code == 0 && code != 0)
    std::snprintf(e.name, sizeof e.name, "0x%08X", static_cast<unsigned>(code));  // a code the table lacks
  std::strncpy(e.module, "KERNEL", sizeof e.module - 1);
  size_t n = std::strlen(row->text);
  // Keeps the last byte of data free for the terminator. A longer description is cut, and
  // dataLength gives the length after the cut, without the terminator.
  if (n > sizeof e.data - 1) n = sizeof e.data - 1;
  std::memcpy(e.data, row->text, n);
  e.dataLength = static_cast<INT>(n);
  // Throwing copies the local record, so a handler may catch it by reference after this function's
  // frame is gone.
  throw e;
}
