#pragma once

#include <algorithm>
#include <cstddef>

namespace gradora {

// Room in `store` (a vector or a string) for `more` elements, the store
// growing by a quarter rather than doubling, so that the class's stores
// keep their unused ends small.
template <class Store>
void make_room_by_a_quarter(Store& store, std::size_t more) {
  const std::size_t needed = store.size() + more;
  if (needed > store.capacity()) {
    store.reserve(std::max(needed, store.capacity() + store.capacity() / 4));
  }
}

// Room for `more` in a store of the run that can never need more than
// `bound` elements (the listing's count): while small it grows by a
// quarter; past a thousand elements it takes all the room it can need at
// once, never touched past its use, so that it is copied no more.
template <class Store>
void make_room_up_to(Store& store, std::size_t more, std::size_t bound) {
  constexpr std::size_t kSmallStore = 1024;
  const std::size_t needed = store.size() + more;
  if (needed > store.capacity() && needed > kSmallStore) {
    store.reserve(std::max(needed, bound));
  }
  make_room_by_a_quarter(store, more);
}

}  // namespace gradora
