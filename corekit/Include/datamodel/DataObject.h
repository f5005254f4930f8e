// The value interface of the data model and the type-code factory that picks a value class for a symbol.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "win32.h"

class DSym;
class DSymTable;
class DDataManager;
class TJulian;
struct TVector;
typedef TVector* HVector;

// One typed value that converts to and from the other types on demand. Every operation answers with its
// default unless a value class overrides it: Gets and Puts fail, Poke and Request move nothing and succeed.
class PLN_EXPORT DDataObject {
 public:
  DDataObject() = default;
  DDataObject(const DDataObject&) = default;
  DDataObject& operator=(const DDataObject&) = default;
  virtual ~DDataObject();

  virtual bool Dimension(unsigned rows, unsigned cols);
  virtual bool CutNow(HWND owner);
  // A new block (malloc, freed by the caller) with a copy of the GetBytesUsed() bytes at SeeData(); null when
  // there are none.
  virtual void* CloneData(unsigned unused = 0);
  virtual void* TakeData();
  virtual void* SeeData();
  // The OLE variant type of the value (2 short, 3 long, 5 double, 30 text, 71 bytes).
  virtual int GetVarType();
  // Vectors through scalar values: PutVector puts periods 0 to 99 through Put(double); GetVector reads back
  // up to GetRowCount() x GetColCount() values (at most 100) into the caller's existing vector.
  virtual bool GetVector(HVector& vector);
  virtual bool PutVector(HVector vector);
  virtual bool PutBlankRow();
  virtual bool PutColumnDelimiter();
  virtual bool PutRowSeparator();
  virtual bool SkipToNextColumn();
  virtual bool SkipToNextRow();
  virtual bool Reset();
  virtual bool Finish();
  virtual bool Valid();
  virtual bool GetBlob(void* data, unsigned length);
  virtual bool PutBlob(const void* data, unsigned length);

  virtual bool Get(DDataManager*& manager);
  // The text through Get(char*, 255) unless a class gives its whole text.
  virtual bool Get(std::string& text);
  virtual bool Get(TJulian& date);
  virtual bool Get(double& value);
  // `long` carries a 32-bit value throughout the data model; it is a type of its own only to keep the
  // overloads apart.
  virtual bool Get(long& value);
  virtual bool Get(int& value);
  virtual bool Get(char& value);
  // At most size bytes: the text, cut to size - 1 characters, and a zero byte.
  virtual bool Get(char* text, unsigned size);

  virtual bool Put(DDataManager* manager);
  virtual bool Put(std::string& text);
  virtual bool Put(TJulian date);
  virtual bool Put(double value);
  virtual bool Put(long value);
  virtual bool Put(int value);
  virtual bool Put(char value);
  virtual bool Put(const char* text);

  // Take the value of the source / hand this value to the target.
  virtual bool Poke(DDataObject& source);
  virtual bool Request(DDataObject& target);
  virtual bool PutInClipBuffer(DDataObject& buffer);
  virtual bool GetFromClipBuffer(DDataObject& buffer);

  virtual unsigned GetRowCount();
  virtual unsigned GetColCount();
  virtual unsigned GetBytesUsed();
  virtual unsigned GetAttributes();
  virtual bool GetExtendMode();
  virtual bool GetTabularMode();
  virtual bool SetExtendMode(bool on);
  virtual bool SetTabularMode(bool on);
  virtual UINT GetClipboardFormat();
  // 0 no value, 1 text, 2 scalar, 4 vector or byte block, 5 pointer to a nested data manager.
  virtual int Style();
  virtual std::ostream& write(std::ostream& out);
  virtual std::istream& read(std::istream& in);
};

// Makes the value object of a field from its symbol; the caller owns the result.
typedef DDataObject* (*DDataObjectCreator)(DSym* sym);

// Type code -> value class. Later registrations of a code shadow earlier ones.
class PLN_EXPORT DDataObjectFactory {
 public:
  void RegisterDataObjectClass(int code, DDataObjectCreator creator);
  // A new value object for the symbol (not null): the creator of the newest registration of its type code,
  // or a plain DDataObject when the code is not registered (or there is no symbol).
  DDataObject* Make(DSym* sym) const;
  // The creator Make would use for a code; null when the code is not registered.
  DDataObjectCreator Find(int code) const;

 private:
  std::vector<std::pair<int, DDataObjectCreator>> m_registrations;
};

// The process's factory, made on first use with the data model's own classes registered.
PLN_EXPORT DDataObjectFactory* GetDDataObjectFactory();
PLN_EXPORT void RegisterDataObjectClass(int code, DDataObjectCreator creator);
