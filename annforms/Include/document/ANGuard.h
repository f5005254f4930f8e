// The guard of the annuity calculation's steps: an exception thrown inside is logged with its text under the
// source and line given, then thrown on (nothing here handles it).
#pragma once

#include <exception>

#include "Log.h"

template <class Step> bool GuardedStep(const char* source, int line, Step step) {
  try {
    return step();
  } catch (const char* text) {
    CLog::PrintHeader(source, line);
    CLog::Printf("Caught exception (%s)\n", text ? text : "");
    throw;
  } catch (const CException& e) {
    CLog::PrintHeader(source, line);
    CLog::Printf("Caught exception (%s)\n", e.data);
    throw;
  } catch (const std::exception& e) {
    CLog::PrintHeader(source, line);
    CLog::Printf("Caught exception (%s)\n", e.what());
    throw;
  } catch (...) {
    CLog::PrintHeader(source, line);
    CLog::Printf("Caught unknown exception\n");
    throw;
  }
}
