/*
 * Loads named blocks from a container on first request and keeps them until the cache is
 * destroyed, so the pointers it gives must not be freed by callers.
 */
#include "CCache.h"

#include <utility>

CCache::CCache(std::string container) : m_reader(std::move(container)) {}

CCache::~CCache() {
  for (auto& entry : m_blocks) delete[] entry.second.data;
}

// "forms\list.txt" becomes "LIST.TXT", so equal file names in different folders share one entry.
std::string CCache::Key(const std::string& name) {
  const size_t cut = name.find_last_of("\\/");
  std::string key = cut == std::string::npos ? name : name.substr(cut + 1);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

void* CCache::GetFile(const std::string& name) {
  std::string key = Key(name);
  auto found = m_blocks.find(key);
  if (found != m_blocks.end()) return found->second.data;
  Block block{nullptr, 0};
  block.data = m_reader.GetData(key, &block.length);
  if (!block.data) block.length = 0;
  // A miss is stored too, as null with length 0, so the container is asked once per name.
  m_blocks.emplace(std::move(key), block);
  return block.data;
}

size_t CCache::GetFileSize(const std::string& name) const {
  auto found = m_blocks.find(Key(name));
  return found == m_blocks.end() ? 0 : found->second.length;
}
