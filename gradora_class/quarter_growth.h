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

}  // namespace gradora
