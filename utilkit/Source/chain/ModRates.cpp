#include "ModRates.h"

#include <algorithm>

namespace pln {

EngineRateFiles::EngineRateFiles(const RateReader& reader, const char* folder, const char* const* names, int count)
    : reader_(reader), folder_(folder ? folder : ""), names_(names), count_(std::clamp(count, 0, RateCache::kFiles)) {
  for (int f = 0; f < count_; ++f) {
    if (Keeps()) hostPath_[f] = HostPath((folder_ + names_[f]).c_str());
    Open(f);
  }
}

EngineRateFiles::~EngineRateFiles() { Close(); }

void EngineRateFiles::Open(int f) {
  // The stamp before the open: a change while opening is seen at the next refresh.
  if (Keeps()) {
    stamp_[f] = StampOf(hostPath_[f]);
    settled_[f] = Settled(stamp_[f]);
  }
  handle_[f] = reader_.Open(folder_.c_str(), names_[f], "", 0);
}

INT EngineRateFiles::Read(int f, LPCSTR table, INT age, INT sex, INT risk, INT group1, INT group2, INT group3,
                          INT count, double* out) {
  HRATEFILE h = Handle(f);
  if (!h) return RATEIO_ERR_OPEN;
  if (!Keeps())
    return reader_.Read(h, RATEIO_OUT_DOUBLE, table, age, sex, risk, group1, group2, group3, 1, 1, 1, count, out);
  return reads_.Read(f, h, reader_.Read, RATEIO_OUT_DOUBLE, table, age, sex, risk, group1, group2, group3, 1, 1, 1,
                     count, out);
}

unsigned EngineRateFiles::Refresh() {
  unsigned opened = 0;
  if (!Keeps()) return opened;
  for (int f = 0; f < count_; ++f) {
    // A file written just before it was opened may change again without a new stamp: it is opened again until
    // its stamp has settled.
    if (settled_[f] && StampOf(hostPath_[f]) == stamp_[f]) continue;
    if (handle_[f]) reader_.Close(handle_[f]);
    handle_[f] = nullptr;
    reads_.Forget(f);
    Open(f);
    opened |= 1u << f;
  }
  return opened;
}

void EngineRateFiles::Close(const int* order) {
  for (int i = 0; i < count_; ++i) {
    const int f = order ? order[i] : i;
    if (f < 0 || f >= count_ || !handle_[f]) continue;
    reader_.Close(handle_[f]);
    handle_[f] = nullptr;
  }
}

}  // namespace pln
