#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lumtar::dials {

// The bits of `x` as a key, +0 and -0 alike (memcpy: the browser build's
// library has no std::bit_cast; compilers make both one move).
inline std::uint64_t ExactKeyBits(double x) {
  if (x == 0) x = 0.0;
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// Values kept per exact parameter (a declination, a day): the lines of one
// construction sample the same parameters (the grid and its halvings), so
// what does not depend on the line is computed once per parameter. Open
// addressing on the parameter's bits, grown to stay at most half full;
// +0 and -0 are one key. The table holds only the keys and the places of
// the values, so that a probe stays within a small piece of memory. A
// reference returned by Get holds until the next call of Get.
template <typename V>
class ExactKeyCache {
 public:
  // The values of `key`, computed by `make(key)` the first time.
  template <typename Make>
  const V& Get(double key, const Make& make) {
    const std::uint64_t bits = ExactKeyBits(key);
    {
      const Slot& slot = Find(bits);
      if (slot.place != 0) return values_[slot.place - 1];
    }
    if (2 * (values_.size() + 1) > slots_.size()) {
      std::vector<Slot> old(2 * slots_.size());
      old.swap(slots_);
      for (const Slot& s : old)
        if (s.place != 0) Find(s.key) = s;
    }
    Slot& slot = Find(bits);
    values_.push_back(make(key));
    slot.key = bits;
    slot.place = static_cast<std::uint32_t>(values_.size());
    return values_.back();
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t place = 0;  // 1 + index into values_, 0 when free
  };
  Slot& Find(std::uint64_t key) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>(
                        (key ^ (key >> 29)) * 0x9E3779B97F4A7C15u >> 20) &
                    mask;
    while (slots_[i].place != 0 && slots_[i].key != key) i = (i + 1) & mask;
    return slots_[i];
  }
  std::vector<Slot> slots_ = std::vector<Slot>(1024);
  std::vector<V> values_;
};

}  // namespace lumtar::dials
