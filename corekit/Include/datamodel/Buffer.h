// A growable byte buffer with a read position.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "win32.h"

class PLN_EXPORT DBuffer {
 public:
  // Owning: size bytes allocated (none when that fails), nothing used, growing by growBy (0: cannot grow).
  DBuffer(unsigned size = 0, unsigned growBy = 0);
  // Over existing bytes (malloc'd when owned), all of them used, not growing.
  DBuffer(void* data, unsigned length, int owns);
  // The stream form: a 32-bit little-endian length (read only when size is 0), then the bytes. A stream that
  // ends early leaves the buffer empty and the stream failed.
  DBuffer(std::istream& in, unsigned size, unsigned growBy);
  DBuffer(const DBuffer& other);
  DBuffer& operator=(const DBuffer& other);
  virtual ~DBuffer();

  // A new block (malloc, freed by the caller) with a copy of the used bytes; null when none are used.
  virtual void* CloneData(unsigned unused = 0);
  // Hands the owned bytes, shrunk to the used size, to the caller, who frees them; the buffer is empty
  // afterwards. Null when the buffer does not own its bytes.
  virtual void* TakeData();
  virtual void* SeeData() { return m_data; }
  // Nothing used, read position 0.
  virtual void Clear();

  // Optionally the 4-byte used count, then the used bytes.
  bool Write(std::ostream& out, int withLength) const;

  // Appends n bytes (a null source only reserves them); false when the buffer cannot grow enough.
  bool PutBytes(const void* data, unsigned n);
  bool PutBytes(const char* text);
  bool PutBytes(char value);
  bool PutBytes(int value);
  bool PutBytes(long value);
  bool PutBytes(double value);

  // Reads n bytes at the read position; false, moving nothing, when fewer follow.
  bool GetBytes(void* data, unsigned n);
  bool GetBytes(char& value);
  bool GetBytes(int& value);
  bool GetBytes(long& value);
  bool GetBytes(double& value);

  bool UnGetBytes(unsigned n);
  bool UnPutBytes(unsigned n);
  bool SetReadPos(unsigned pos);
  unsigned GetReadPos() const { return m_readPos; }
  BYTE* GetReadPtr() const { return m_data ? m_data + m_readPos : nullptr; }
  BYTE* GetHead() const { return m_data; }
  BYTE* DataPtr() const { return m_data; }
  BYTE* GetTail() const { return m_data ? m_data + m_used : nullptr; }
  unsigned GetBytesUsed() const { return m_used; }
  unsigned GetBytesAllocated() const { return m_allocated; }
  unsigned GetBytesLeft() const { return m_used - m_readPos; }
  unsigned GetBlockSize() const { return m_growBy; }
  void SetBlockSize(unsigned growBy) { m_growBy = growBy; }
  // Frees owned old bytes, then adopts the new ones: all used, not growing, read position 0.
  void SetDataPtr(void* data, unsigned length, int owns);
  bool OwnsData() const { return m_owns != 0; }

 private:
  bool Extend(unsigned needed);

  BYTE* m_data = nullptr;
  int m_owns = 1;
  uint32_t m_allocated = 0;
  uint32_t m_used = 0;
  uint32_t m_growBy = 0;
  uint32_t m_readPos = 0;
};
