// The class library's exception base.
#pragma once

#include <exception>
#include <string>

#include "plnexport.h"

class PLN_EXPORT TXBase : public std::exception {
 public:
  explicit TXBase(const std::string& message = std::string());
  TXBase(const TXBase& other);
  TXBase& operator=(const TXBase& other);
  ~TXBase() override;

  const char* what() const noexcept override;
  // A new copy on the heap (the caller deletes it).
  virtual TXBase* Clone() const;
  // Throws a copy of this exception as its own type.
  virtual void Throw();

 protected:
  std::string Message;
};
