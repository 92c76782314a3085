/*
 * Copies the notes set aside to a stream in pieces of at most 64 KiB, never as one string.
 */
#include "gradora_class/held_back_notes.h"

#include <algorithm>
#include <cstdint>

namespace gradora {

void HeldBackNotes::tell(std::ostream& out) const {
  constexpr std::uint64_t kPiece = 64 * 1024;
  for (std::uint64_t at = 0; at < bytes_->size(); at += kPiece) {
    out << bytes_->read(at, static_cast<std::size_t>(std::min(kPiece, bytes_->size() - at)));
  }
}

}  // namespace gradora
