#include <cstdlib>
#include <cstring>

#include "ClipBuffer.h"

UINT DClipBufferFactory::CF_XlTable = 0;
UINT DClipBufferFactory::CF_Csv = 0;
UINT DClipBufferFactory::CF_DtBinary = 0;
UINT DClipBufferFactory::CF_DtBlob = 0;

// The formats are registered in a fixed order, so that each gets the same number in every run. The text,
// comma-separated and table buffers register their classes for CF_TEXT, "Csv" and "XlTable" with the factory.
DClipBufferFactory::DClipBufferFactory() {
  CF_XlTable = ::RegisterClipboardFormatA("XlTable");
  CF_Csv = ::RegisterClipboardFormatA("Csv");
  CF_DtBinary = RegisterClipboardFormatA("DtBinary", &DBinaryClipBuffer::Create, &DBinaryClipBuffer::Create2);
  CF_DtBlob = RegisterClipboardFormatA("DtBlob", &DBlobClipBuffer::Create, &DBlobClipBuffer::Create2);
}

UINT DClipBufferFactory::RegisterClipboardFormatA(const char* name, DClipBufferShapeCreator shape,
                                                  DClipBufferBytesCreator bytes) {
  const UINT format = ::RegisterClipboardFormatA(name);
  if (format) m_registrations.push_back({shape, bytes, format});
  return format;
}

UINT DClipBufferFactory::RegisterClipboardFormatA(UINT format, DClipBufferShapeCreator shape,
                                                  DClipBufferBytesCreator bytes) {
  m_registrations.push_back({shape, bytes, format});
  return format;
}

const DClipBufferFactory::Registration* DClipBufferFactory::Find(UINT format) const {
  for (const Registration& r : m_registrations)
    if (r.format == format) return &r;
  return nullptr;
}

bool DClipBufferFactory::ValidClipboardFormat(UINT format) const { return Find(format) != nullptr; }

DClipboardBuffer* DClipBufferFactory::CreateClipBuffer(UINT format, int rows, int cols) const {
  const Registration* r = Find(format);
  if (!r || !r->shape) return nullptr;
  return r->shape(rows > 0 ? static_cast<unsigned>(rows) : 0u, cols > 0 ? static_cast<unsigned>(cols) : 0u);
}

DClipboardBuffer* DClipBufferFactory::CreateClipBuffer(UINT format, void* data, unsigned length) const {
  const Registration* r = Find(format);
  if (!r || !r->bytes) return nullptr;
  return r->bytes(data, length);
}

DDataObject* DClipBufferFactory::Paste(HWND owner, UINT format) const {
  if (!OpenClipboard(owner)) return nullptr;
  HANDLE data = GetClipboardData(format);
  const Registration* r = Find(format);
  if (!data || !r || !r->bytes) {
    CloseClipboard();
    return nullptr;
  }
  DClipboardBuffer* buffer = nullptr;
  const SIZE_T size = GlobalSize(data);
  const void* bytes = GlobalLock(data);
  void* copy = size ? std::malloc(size) : nullptr;
  if (bytes && (copy || size == 0) && size <= UINT32_MAX) {
    if (size) std::memcpy(copy, bytes, size);
    const unsigned length = static_cast<unsigned>(size);
    buffer = r->bytes(copy, length);
    if (buffer) {
      // The buffer was made over the copy; it owns it from here on (its read position stays where its
      // class put it).
      const unsigned pos = buffer->GetReadPos();
      buffer->SetDataPtr(copy, length, 1);
      buffer->SetReadPos(pos);
      copy = nullptr;
    }
  }
  std::free(copy);
  if (bytes) GlobalUnlock(data);
  CloseClipboard();
  return buffer;
}

DClipBufferFactory* GetDClipBufferFactory() {
  static DClipBufferFactory factory;
  return &factory;
}

namespace {
// The factory and its formats exist from the moment the library is loaded.
[[maybe_unused]] DClipBufferFactory* const g_loadedFactory = GetDClipBufferFactory();
}  // namespace
