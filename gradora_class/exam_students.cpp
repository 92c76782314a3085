/*
 * Packs one exam's students into a byte store and reads them back. A record has neither a length
 * nor an end mark, so the readers must take score, student and pages in the order they were added.
 * To find where records begin, the store is walked from its start; single records are then read by
 * their place.
 */
#include "gradora_class/exam_students.h"

#include <algorithm>
#include <array>

#include "gradora_class/packed_number.h"

namespace gradora {
namespace {

constexpr std::size_t kMaskBytes = (ScoreRecord::pages + 7) / 8;
// A page's number takes a byte, so up to this many are listed; more
// missed pages are kept as the bits.
constexpr std::size_t kMostListed = kMaskBytes;

bool kept_page(int page) { return page >= 1 && page <= ScoreRecord::pages; }

template <class Bytes>
void put_pages(Bytes& out, const std::vector<int>& pages) {
  // Counts kept pages only, as the count also tells the reader which layout follows. With 100
  // pages the mask takes 13 bytes, so 13 missed pages are listed and 14 become a mask.
  const auto count = static_cast<std::size_t>(std::count_if(pages.begin(), pages.end(), kept_page));
  out.push_back(static_cast<std::uint8_t>(count));
  if (count <= kMostListed) {
    for (const int page : pages) {
      if (kept_page(page)) {
        out.push_back(static_cast<std::uint8_t>(page));
      }
    }
    return;
  }
  std::array<std::uint8_t, kMaskBytes> mask{};
  for (const int page : pages) {
    if (kept_page(page)) {
      // Page 10 is bit 1 of byte 1.
      mask[static_cast<std::size_t>(page - 1) / 8] |=
          static_cast<std::uint8_t>(1u << ((page - 1) % 8));
    }
  }
  out.insert(out.end(), mask.begin(), mask.end());
}

// The pages at `at`, which is left past them.
template <class Iterator>
std::bitset<ScoreRecord::pages> take_pages(Iterator& at) {
  const std::size_t count = *at++;
  std::bitset<ScoreRecord::pages> missed;
  if (count <= kMostListed) {
    for (std::size_t i = 0; i < count; ++i) {
      missed.set(static_cast<std::size_t>(*at++ - 1));
    }
    return missed;
  }
  for (std::size_t byte = 0; byte < kMaskBytes; ++byte, ++at) {
    // The second condition stops at the last page: of 100 pages, byte 12 holds only four.
    for (std::size_t bit = 0; bit < 8 && 8 * byte + bit < ScoreRecord::pages; ++bit) {
      missed[8 * byte + bit] = ((*at >> bit) & 1u) != 0;
    }
  }
  return missed;
}

template <class Iterator>
ExamStudents::Rank take_rank(Iterator& at) {
  // Read in its own statement first, since each read moves `at`.
  const std::int64_t tenths = signed_of_interleaved(take_varying(at));
  return {tenths, static_cast<std::uint32_t>(take_varying(at))};
}

}  // namespace

void ExamStudents::add(std::uint32_t student, std::int64_t tenths,
                       const std::vector<int>& missed_pages) {
  put_varying(bytes_, interleaved_sign(tenths));
  put_varying(bytes_, student);
  put_pages(bytes_, missed_pages);
  ++size_;
}

std::vector<ExamStudents::Place> ExamStudents::places() const {
  std::vector<Place> places;
  places.reserve(size_);
  for (Iterator at = bytes_.cbegin(); at != bytes_.cend();) {
    places.push_back(static_cast<Place>(at - bytes_.cbegin()));
    take_rank(at);
    const std::size_t count = *at++;
    at += static_cast<std::ptrdiff_t>(count <= kMostListed ? count : kMaskBytes);
  }
  return places;
}

ExamStudent ExamStudents::at(Place place) const {
  // The place must come from places(); any other could start inside a record.
  Iterator at = begin_at(place);
  const Rank rank = take_rank(at);
  return {rank.student, rank.tenths, take_pages(at)};
}

ExamStudents::Rank ExamStudents::rank_at(Place place) const {
  Iterator at = begin_at(place);
  return take_rank(at);
}

}  // namespace gradora
