/*
 * Holds a byte block that is appended to at its end and read from a separate position, with
 * numbers stored little-endian in a fixed width. Appends go through PutBytes, which asks Extend
 * for room when the block is full; reads go through GetBytes, which moves the read position only
 * when all requested bytes are there. The block comes from malloc and realloc, so whoever receives
 * it from TakeData or CloneData releases it with free. A buffer over foreign bytes, or one with a
 * grow-by of 0, keeps its size and refuses appends that do not fit.
 */
#include "Buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>

#include "ByteOrder.h"

// When the allocation fails the buffer simply starts with no room, and a later append tries again
// through Extend.
DBuffer::DBuffer(unsigned size, unsigned growBy) : m_growBy(growBy) {
  if (size) {
    m_data = static_cast<BYTE*>(std::malloc(size));
    if (m_data) m_allocated = size;
  }
}

DBuffer::DBuffer(void* data, unsigned length, int owns)
    : m_data(static_cast<BYTE*>(data)), m_owns(owns), m_allocated(data ? length : 0), m_used(data ? length : 0) {}

// A size of 0 means that the stream itself starts with a 4-byte length, the form Write produces
// with withLength set. The result is all or nothing: a short stream or a failed allocation leaves
// an empty buffer and sets the stream's failbit.
DBuffer::DBuffer(std::istream& in, unsigned size, unsigned growBy) : m_growBy(growBy) {
  uint32_t length = size;
  if (length == 0) {
    BYTE word[4];
    if (!in.read(reinterpret_cast<char*>(word), 4)) return;
    length = pln::ReadLE32(word);
  }
  // Read in steps, so that a length from a damaged stream cannot make one huge allocation.
  constexpr uint32_t kStep = 1u << 16;
  while (m_used < length) {
    // A length of 150000 is read as 65536, 65536 and 18928 bytes, and the block grows only after
    // the step before it has really arrived.
    const uint32_t n = length - m_used < kStep ? length - m_used : kStep;
    if (m_allocated - m_used < n) {
      void* grown = std::realloc(m_data, static_cast<size_t>(m_used) + n);
      if (!grown) break;
      m_data = static_cast<BYTE*>(grown);
      m_allocated = m_used + n;
    }
    if (!in.read(reinterpret_cast<char*>(m_data + m_used), n)) break;
    m_used += n;
  }
  if (m_used != length) {
    Clear();
    in.setstate(std::ios::failbit);
  }
}

// The copy gets a block of exactly the used size, without the spare room of the source. The read
// position is taken over only together with the bytes, since it would point past the end of an
// empty copy.
DBuffer::DBuffer(const DBuffer& other)
    : m_growBy(other.m_growBy), m_readPos(0) {
  if (other.m_used) {
    m_data = static_cast<BYTE*>(std::malloc(other.m_used));
    if (m_data) {
      std::memcpy(m_data, other.m_data, other.m_used);
      m_allocated = m_used = other.m_used;
      m_readPos = other.m_readPos;
    }
  }
}

DBuffer& DBuffer::operator=(const DBuffer& other) {
  if (this == &other) return *this;
  BYTE* copy = nullptr;
  if (other.m_used) {
    copy = static_cast<BYTE*>(std::malloc(other.m_used));
    if (copy) std::memcpy(copy, other.m_data, other.m_used);
  }
  // The copy is made before this call because SetDataPtr frees the old block. It also resets the
  // grow-by and the read position, so both are set again afterwards.
  SetDataPtr(copy, copy ? other.m_used : 0, 1);
  m_growBy = other.m_growBy;
  if (copy) m_readPos = other.m_readPos;
  return *this;
}

DBuffer::~DBuffer() {
  if (m_owns) std::free(m_data);
}

void* DBuffer::CloneData(unsigned) {
  if (!m_data || !m_used) return nullptr;
  void* copy = std::malloc(m_used);
  if (copy) std::memcpy(copy, m_data, m_used);
  return copy;
}

// Gives the block away, or null when the buffer does not own its bytes. If shrinking fails the
// larger block is still valid and is handed out instead.
void* DBuffer::TakeData() {
  if (!m_owns || !m_data) return nullptr;
  BYTE* data = m_data;
  if (m_used < m_allocated && m_used) {
    if (void* shrunk = std::realloc(data, m_used)) data = static_cast<BYTE*>(shrunk);
  }
  // The caller frees the bytes: the buffer keeps no pointer to them.
  m_data = nullptr;
  m_allocated = m_used = m_readPos = 0;
  return data;
}

// The block and its allocated size stay, so refilling the buffer needs no new allocation up to
// that size.
void DBuffer::Clear() {
  m_used = 0;
  m_readPos = 0;
}

bool DBuffer::Write(std::ostream& out, int withLength) const {
  if (withLength) {
    BYTE word[4];
    pln::WriteLE32(word, m_used);
    out.write(reinterpret_cast<const char*>(word), 4);
  }
  if (m_used) out.write(reinterpret_cast<const char*>(m_data), m_used);
  return static_cast<bool>(out);
}

// Growth in whole grow-by steps: at least the steps the request needs, and at least half the block again, so
// that a buffer built by many small appends is copied a logarithmic number of times, not once per step.
bool DBuffer::Extend(unsigned needed) {
  if (m_growBy == 0 || !m_owns) return false;
  constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
  const uint64_t step = m_growBy;
  const uint64_t have = m_data ? m_allocated : 0;
  const uint64_t want = static_cast<uint64_t>(m_used) + needed;
  // Rounds the missing bytes up to whole steps. With steps of 1024 and 10240 bytes allocated, a
  // request for one more byte needs 11264, but half the block again gives 15360, which is the size
  // chosen.
  auto stepsTo = [&](uint64_t bytes) { return bytes > have ? (bytes - have + step - 1) / step * step : 0; };
  uint64_t target = have + std::max<uint64_t>(step, stepsTo(want));
  const uint64_t geometric = have + stepsTo(have + have / 2);
  // The larger size is a mere preference: when it would exceed 32 bits, the smaller target that
  // still meets the request is kept.
  if (geometric > target && geometric <= kMax) target = geometric;
  if (target > kMax) return false;
  void* grown = std::realloc(m_data, static_cast<size_t>(target));
  if (!grown) return false;
  m_data = static_cast<BYTE*>(grown);
  m_allocated = static_cast<uint32_t>(target);
  return true;
}

// Null data reserves n bytes without setting them, for a caller that fills them in place. The sum
// is formed in 64 bits, so a large n cannot wrap round and seem to fit.
bool DBuffer::PutBytes(const void* data, unsigned n) {
  if (n == 0) return true;
  if (static_cast<uint64_t>(m_used) + n > m_allocated && !Extend(n)) return false;
  if (data && n) std::memcpy(m_data + m_used, data, n);
  m_used += n;
  return true;
}

bool DBuffer::PutBytes(const char* text) { return PutBytes(text, text ? static_cast<unsigned>(std::strlen(text)) : 0); }

bool DBuffer::PutBytes(char value) { return PutBytes(&value, 1); }

bool DBuffer::PutBytes(int value) {
  BYTE b[4];
  pln::WriteLE32(b, static_cast<uint32_t>(value));
  return PutBytes(b, 4);
}

// A long is stored as four bytes whatever its width on the platform, so a value outside the 32-bit
// range is refused rather than cut.
bool DBuffer::PutBytes(long value) {
  if (value < INT32_MIN || value > INT32_MAX) return false;
  return PutBytes(static_cast<int>(value));
}

bool DBuffer::PutBytes(double value) {
  BYTE b[8];
  pln::WriteLEDouble(b, value);
  return PutBytes(b, 8);
}

// A null target skips n bytes. On failure neither the target nor the read position changes, which
// the typed forms below rely on.
bool DBuffer::GetBytes(void* data, unsigned n) {
  if (GetBytesLeft() < n) return false;
  if (n && data) std::memcpy(data, m_data + m_readPos, n);
  m_readPos += n;
  return true;
}

bool DBuffer::GetBytes(char& value) { return GetBytes(&value, 1); }

bool DBuffer::GetBytes(int& value) {
  BYTE b[4];
  if (!GetBytes(b, 4)) return false;
  value = static_cast<int32_t>(pln::ReadLE32(b));
  return true;
}

bool DBuffer::GetBytes(long& value) {
  int v;
  if (!GetBytes(v)) return false;
  value = v;
  return true;
}

bool DBuffer::GetBytes(double& value) {
  BYTE b[8];
  if (!GetBytes(b, 8)) return false;
  value = pln::ReadLEDouble(b);
  return true;
}

bool DBuffer::UnGetBytes(unsigned n) {
  if (m_readPos < n) return false;
  m_readPos -= n;
  return true;
}

bool DBuffer::UnPutBytes(unsigned n) {
  if (m_used >= n) {
    m_used -= n;
    // The read position must not lie beyond the used bytes, so it is drawn back when the bytes it
    // had passed are removed.
    if (m_readPos > m_used) m_readPos = m_used;
  }
  return true;
}

bool DBuffer::SetReadPos(unsigned pos) {
  if (pos > m_used) return false;
  m_readPos = pos;
  return true;
}

// Frees the old owned block unless the same pointer is passed in again. The new block counts as
// full and its grow-by is 0, so a caller that wants it to grow must set the block size after this
// call.
void DBuffer::SetDataPtr(void* data, unsigned length, int owns) {
  if (m_owns && m_data != data) std::free(m_data);
  m_data = static_cast<BYTE*>(data);
  m_owns = owns;
  m_allocated = m_used = data ? length : 0;
  m_growBy = 0;
  m_readPos = 0;
}
