// The value classes: one typed value each, converting to and from the other types.
#pragma once

#include <string>

#include "DataObject.h"

// A signed 32-bit integer.
class PLN_EXPORT DInt : public DDataObject {
 public:
  DInt(int value = 0) : m_value(value) {}
  explicit DInt(DDataObject& source);
  explicit DInt(DSym* sym);
  DInt(const DInt&) = default;
  DInt& operator=(const DInt&) = default;
  static DDataObject* Create(DSym* sym);

  operator int() const { return m_value; }
  DInt& operator++() { ++m_value; return *this; }
  DInt& operator--() { --m_value; return *this; }

  void* SeeData() override { return &m_value; }
  unsigned GetBytesUsed() override { return sizeof(m_value); }
  int GetVarType() override { return 2; }
  int Style() override { return 2; }
  bool Get(double& value) override;
  bool Get(long& value) override;
  bool Get(int& value) override;
  bool Get(char* text, unsigned size) override;
  bool Put(double value) override;
  bool Put(long value) override;
  bool Put(int value) override;
  bool Put(const char* text) override;
  using DDataObject::Get;
  using DDataObject::Put;
  bool Poke(DDataObject& source) override;
  bool Request(DDataObject& target) override;

 protected:
  int32_t m_value;
};

// An integer kept as 0 or 1.
class PLN_EXPORT DBool : public DInt {
 public:
  DBool(bool value = false) : DInt(value ? 1 : 0) {}
  explicit DBool(DSym* sym);
  static DDataObject* Create(DSym* sym);
  operator bool() const { return m_value != 0; }
  bool Put(double value) override;
  bool Put(long value) override;
  bool Put(int value) override;
  bool Put(const char* text) override;
  using DInt::Get;
  using DInt::Put;
};

// A code of an enumerated field, with the code set that describes the codes (not owned).
class PLN_EXPORT DTypeCode : public DInt {
 public:
  DTypeCode(DSymTable* codes, int value) : DInt(value), m_codes(codes) {}
  DTypeCode(DSymTable* codes, DDataObject& source);
  explicit DTypeCode(DSym* sym);
  DTypeCode(const DTypeCode&) = default;
  DTypeCode& operator=(const DTypeCode&) = default;
  static DDataObject* Create(DSym* sym);

  DSymTable* GetCodeSet() const { return m_codes; }
  // The code's first (English) description; false when the code is not in the set.
  bool Get(char* text, unsigned size) override;
  using DInt::Get;
  using DInt::Put;
  // A text target gets the code's description in the current language; any other target the code.
  bool Request(DDataObject& target) override;

 private:
  DSymTable* m_codes;
};

// A signed 32-bit long.
class PLN_EXPORT DLong : public DDataObject {
 public:
  DLong(long value = 0);
  explicit DLong(DDataObject& source);
  explicit DLong(DSym* sym);
  DLong(const DLong&) = default;
  DLong& operator=(const DLong&) = default;
  static DDataObject* Create(DSym* sym);

  operator int() const { return m_value; }
  operator long() const { return m_value; }
  DLong& operator++() { ++m_value; return *this; }
  DLong& operator--() { --m_value; return *this; }

  void* SeeData() override { return &m_value; }
  unsigned GetBytesUsed() override { return sizeof(m_value); }
  int GetVarType() override { return 3; }
  int Style() override { return 2; }
  bool Get(double& value) override;
  bool Get(long& value) override;
  bool Get(int& value) override;
  bool Get(char* text, unsigned size) override;
  bool Put(double value) override;
  bool Put(long value) override;
  bool Put(int value) override;
  bool Put(const char* text) override;
  using DDataObject::Get;
  using DDataObject::Put;
  bool Poke(DDataObject& source) override;
  bool Request(DDataObject& target) override;

 private:
  int32_t m_value;
};

// An IEEE double; -1e32 is the no-value marker.
class PLN_EXPORT DDouble : public DDataObject {
 public:
  DDouble(double value = 0.0) : m_value(value) {}
  explicit DDouble(DDataObject& source);
  explicit DDouble(DSym* sym);
  DDouble(const DDouble&) = default;
  DDouble& operator=(const DDouble&) = default;
  static DDataObject* Create(DSym* sym);

  operator double() const { return m_value; }

  int GetVarType() override { return 5; }
  int Style() override { return 2; }
  bool Get(TJulian& date) override;
  bool Get(double& value) override;
  bool Get(long& value) override;
  bool Get(int& value) override;
  // The locale's number text with 2 decimals, no grouping.
  bool Get(char* text, unsigned size) override;
  bool Put(TJulian date) override;
  bool Put(double value) override;
  bool Put(long value) override;
  bool Put(int value) override;
  bool Put(const char* text) override;
  using DDataObject::Get;
  using DDataObject::Put;
  bool Poke(DDataObject& source) override;
  // A text target (variant type 30) gets the object's own text, any other target the number.
  bool Request(DDataObject& target) override;

 protected:
  double m_value;
};

// An amount of money.
class PLN_EXPORT DCurrency : public DDouble {
 public:
  DCurrency(double value = 0.0) : DDouble(value) {}
  explicit DCurrency(DDataObject& source) : DDouble(source) {}
  explicit DCurrency(DSym* sym) : DDouble(sym) {}
  static DDataObject* Create(DSym* sym);
  // The locale's currency text: symbol, 2 decimals, grouping; false, with the empty text, for no value.
  bool Get(char* text, unsigned size) override;
  // Reads an amount written with or without the locale's currency symbol, grouping and decimal character;
  // false, with 0 stored, when the text holds no digit.
  bool Put(const char* text) override;
  using DDouble::Get;
  using DDouble::Put;
};

// A fraction shown as a percentage (0.125 is 12.50%).
class PLN_EXPORT DPercent : public DDouble {
 public:
  DPercent(double value = 0.0) : DDouble(value) {}
  explicit DPercent(DDataObject& source) : DDouble(source) {}
  explicit DPercent(DSym* sym) : DDouble(sym) {}
  static DDataObject* Create(DSym* sym);
  bool Get(char* text, unsigned size) override;
  // The leading number; a text ending in '%' is divided by 100.
  bool Put(const char* text) override;
  using DDouble::Get;
  using DDouble::Put;
};

// A date as a day number; 0x80000000 is no date.
class PLN_EXPORT DJulian : public DDataObject {
 public:
  DJulian(TJulian date);
  DJulian();
  explicit DJulian(DDataObject& source);
  explicit DJulian(DSym* sym);
  DJulian(const DJulian&) = default;
  DJulian& operator=(const DJulian&) = default;
  static DDataObject* Create(DSym* sym);

  operator TJulian() const;

  int GetVarType() override { return 3; }
  int Style() override { return 2; }
  bool Get(TJulian& date) override;
  // The short-date text; false for no date.
  bool Get(char* text, unsigned size) override;
  bool Put(TJulian date) override;
  bool Put(const char* text) override;
  using DDataObject::Get;
  using DDataObject::Put;
  bool Poke(DDataObject& source) override;
  bool Request(DDataObject& target) override;

 private:
  int32_t m_day;
};

// A text.
class PLN_EXPORT DString : public DDataObject {
 public:
  DString(const char* text = "") : m_text(text ? text : "") {}
  DString(std::string& text) : m_text(text) {}
  explicit DString(DDataObject& source);
  explicit DString(DSym* sym);
  DString(const DString&) = default;
  DString& operator=(const DString&) = default;
  static DDataObject* Create(DSym* sym);

  operator const char*() const { return m_text.c_str(); }
  operator std::string&() { return m_text; }

  int GetVarType() override { return 30; }
  int Style() override { return 1; }
  // The whole text.
  bool Get(std::string& text) override;
  bool Get(TJulian& date) override;
  bool Get(double& value) override;
  bool Get(long& value) override;
  bool Get(int& value) override;
  bool Get(char* text, unsigned size) override;
  bool Put(TJulian date) override;
  bool Put(double value) override;
  bool Put(long value) override;
  bool Put(int value) override;
  bool Put(const char* text) override;
  using DDataObject::Put;
  bool Poke(DDataObject& source) override;
  bool Request(DDataObject& target) override;

 private:
  std::string m_text;
};

// A vector handle of utilkit's value vectors, not owned.
class PLN_EXPORT DVectorHandle : public DDataObject {
 public:
  DVectorHandle(HVector vector = nullptr) : m_vector(vector) {}
  DVectorHandle(const DVectorHandle&) = default;
  DVectorHandle& operator=(const DVectorHandle&) = default;
  operator HVector() const { return m_vector; }

  int GetVarType() override { return 2; }
  int Style() override { return 4; }
  bool GetVector(HVector& vector) override;
  bool PutVector(HVector vector) override;
  bool Poke(DDataObject& source) override;
  bool Request(DDataObject& target) override;

 protected:
  HVector m_vector;
};

// A vector of its own: copies take their own copy, and each owner destroys only its own.
class PLN_EXPORT DVectorOwner : public DVectorHandle {
 public:
  explicit DVectorOwner(DSym* sym = nullptr);
  DVectorOwner(const DVectorOwner& other);
  DVectorOwner& operator=(const DVectorOwner& other);
  ~DVectorOwner() override;
  static DDataObject* Create(DSym* sym);
  // Destroys the vector it owned and keeps a copy of the new one (nothing for null); true.
  bool PutVector(HVector vector) override;
};

// A pointer to a nested data manager, not owned.
class PLN_EXPORT DDataManagerPtr : public DDataObject {
 public:
  DDataManagerPtr(DDataManager* manager = nullptr) : m_manager(manager) {}
  explicit DDataManagerPtr(DSym* sym);
  DDataManagerPtr(const DDataManagerPtr&) = default;
  DDataManagerPtr& operator=(const DDataManagerPtr&) = default;
  DDataManagerPtr& operator=(DDataManager* manager) {
    m_manager = manager;
    return *this;
  }
  static DDataObject* Create(DSym* sym);
  operator DDataManager*() const { return m_manager; }

  int GetVarType() override { return 3; }
  int Style() override { return 5; }
  bool Get(DDataManager*& manager) override;
  bool Put(DDataManager* manager) override;
  using DDataObject::Get;
  using DDataObject::Put;
  bool Poke(DDataObject& source) override;
  bool Request(DDataObject& target) override;

 protected:
  DDataManager* m_manager;
};
