/*
 * Carries a message as an exception that can be copied or thrown again; a derived type keeps its
 * own type only by overriding Clone and Throw.
 */
#include "owl/except.h"

TXBase::TXBase(const std::string& message) : Message(message) {}
TXBase::TXBase(const TXBase& other) : std::exception(other), Message(other.Message) {}
TXBase& TXBase::operator=(const TXBase& other) {
  Message = other.Message;
  return *this;
}
TXBase::~TXBase() = default;

const char* TXBase::what() const noexcept { return Message.c_str(); }

TXBase* TXBase::Clone() const { return new TXBase(*this); }

void TXBase::Throw() { throw TXBase(*this); }
