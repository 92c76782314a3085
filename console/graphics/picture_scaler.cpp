/*
 * Enlarges the four-colour picture to any window size with sharp pixels, blending only where an
 * output pixel falls across the border of two source pixels. scale_taps works out, for one axis,
 * which sources each output pixel takes and in what proportion. scale_picture applies the column
 * taps through ScaledRows and then the row taps, repainting only output rows that draw on the
 * changed source rows. changed_rows finds that span by comparing two memories.
 */
#include "console/graphics/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace console {
namespace {

// Mixes each colour byte on its own: 0 and 255 at weight 128 give 255 * 128 >> 8 = 127. The top
// byte of a mixed pixel is set to 0xFF.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weight_256) {
  if (weight_256 == 0 || a == b) {
    return a;
  }
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const auto ca = static_cast<int>((a >> shift) & 0xFF);
    const auto cb = static_cast<int>((b >> shift) & 0xFF);
    out |= static_cast<std::uint32_t>((ca * (256 - weight_256) + cb * weight_256) >> 8) << shift;
  }
  return out;
}

std::size_t row_start(int y) {
  return (y % 2 == 0 ? 0 : odd_rows_offset) + static_cast<std::size_t>(y / 2) * bytes_per_pixel_row;
}

// One pixel row enlarged and smoothed across, kept while the rows below
// use it again.
class ScaledRows {
 public:
  // Keeps references to the memory and colours, so both must outlive this object.
  ScaledRows(const DisplayMemory& memory, const std::array<std::uint32_t, 4>& colours, int width_px)
      : memory_(memory), colours_(colours), columns_(scale_taps(screen_width_px, width_px)) {
    for (auto& row : rows_) {
      row.pixels.resize(static_cast<std::size_t>(width_px));
    }
  }

  const std::uint32_t* row(int y) {
    for (Kept& kept : rows_) {
      if (kept.y == y) {
        return kept.pixels.data();
      }
    }
    // The two slots are refilled in turn. scale_picture asks for rows in ascending order, at most
    // two neighbours at a time, so loading the second row does not overwrite the first while its
    // pointer is in use.
    Kept& kept = rows_[next_];
    next_ = 1 - next_;
    kept.y = y;
    make(y, kept.pixels.data());
    return kept.pixels.data();
  }

 private:
  struct Kept {
    // -1 matches no source row, so an unfilled slot is not taken for a kept one.
    int y = -1;
    std::vector<std::uint32_t> pixels;
  };

  void make(int y, std::uint32_t* out) const {
    const auto bytes = memory_.bytes();
    const std::size_t start = row_start(y);
    std::array<std::uint32_t, screen_width_px> source{};
    for (int x = 0; x < screen_width_px; ++x) {
      const std::uint8_t byte = bytes[start + static_cast<std::size_t>(x / 4)];
      source[static_cast<std::size_t>(x)] = colours_[(byte >> (6 - 2 * (x % 4))) & 3];
    }
    for (std::size_t x = 0; x < columns_.size(); ++x) {
      const ScaleTap& tap = columns_[x];
      out[x] = blend(source[static_cast<std::size_t>(tap.first)],
                     source[static_cast<std::size_t>(tap.second)], tap.weight_256);
    }
  }

  const DisplayMemory& memory_;
  const std::array<std::uint32_t, 4>& colours_;
  std::vector<ScaleTap> columns_;
  std::array<Kept, 2> rows_;
  std::size_t next_ = 0;
};

}  // namespace

std::vector<ScaleTap> scale_taps(int in_px, int out_px) {
  std::vector<ScaleTap> taps;
  if (in_px <= 0 || out_px <= 0) {
    return taps;
  }
  // Rounded up, so the whole-number enlargement is at least as large as the output: 320 to 800
  // gives 3, that is 960.
  const int multiple = std::max(1, (out_px + in_px - 1) / in_px);
  const long enlarged_px = static_cast<long>(in_px) * multiple;
  taps.reserve(static_cast<std::size_t>(out_px));
  for (int o = 0; o < out_px; ++o) {
    // Maps the centre of the output pixel onto the enlarged picture. For 320 to 800, o = 1 gives u
    // = 1.3: enlarged pixels 1 and 2 both come from source 0, so nothing is blended. o = 2 gives u
    // = 2.5: pixels 2 and 3 come from sources 0 and 1, so the weight is 128.
    const double u = std::max(0.0, (o + 0.5) * static_cast<double>(enlarged_px) / out_px - 0.5);
    const long e0 = std::min(static_cast<long>(u), enlarged_px - 1);
    const long e1 = std::min(e0 + 1, enlarged_px - 1);
    const int first = static_cast<int>(e0 / multiple);
    const int second = static_cast<int>(e1 / multiple);
    const int weight = first == second ? 0 : static_cast<int>(std::lround((u - e0) * 256));
    // An unblended pixel names its one source twice, so equal taps repeat.
    taps.push_back({first, weight == 0 ? first : second, weight});
  }
  return taps;
}

RowSpan scale_picture(const DisplayMemory& memory, const std::array<std::uint32_t, 4>& colours,
                      int width_px, int height_px, std::uint32_t* pixels, int pitch_px,
                      RowSpan changed) {
  const std::vector<ScaleTap> rows = scale_taps(screen_height_px, height_px);
  ScaledRows scaled(memory, colours, width_px);
  const auto row_bytes = static_cast<std::size_t>(width_px) * sizeof(std::uint32_t);
  // Starts as an empty span with first at the far end, so the first painted row sets both bounds.
  RowSpan painted{height_px, 0};
  for (int y = 0; y < height_px; ++y) {
    const ScaleTap& tap = rows[static_cast<std::size_t>(y)];
    // changed.end is exclusive. A row is painted if either of its two source rows changed, since a
    // blend depends on both.
    if (tap.second < changed.first || tap.first >= changed.end) {
      continue;
    }
    std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * pitch_px;
    painted = {std::min(painted.first, y), y + 1};
    // Most rows repeat the one above: copied, not made again.
    if (y > painted.first && tap == rows[static_cast<std::size_t>(y - 1)]) {
      // The first painted row is not copied, because the row above it was skipped in this call.
      // Below it, equal taps pass the same skip test, so the row copied here has just been
      // painted.
      std::memcpy(out, out - pitch_px, row_bytes);
      continue;
    }
    const std::uint32_t* first = scaled.row(tap.first);
    if (tap.weight_256 == 0) {
      std::memcpy(out, first, row_bytes);
      continue;
    }
    const std::uint32_t* second = scaled.row(tap.second);
    for (int x = 0; x < width_px; ++x) {
      out[x] = blend(first[x], second[x], tap.weight_256);
    }
  }
  return painted.first < painted.end ? painted : RowSpan{};
}

// Gives one span from the first to the last differing row, including equal rows between: changes
// in rows 10 and 50 give 10 to 51, end exclusive. Bytes outside the 80 of each pixel row are not
// compared.
RowSpan changed_rows(const DisplayMemory& before, const DisplayMemory& after) {
  RowSpan changed{screen_height_px, 0};
  const auto a = before.bytes();
  const auto b = after.bytes();
  for (int y = 0; y < screen_height_px; ++y) {
    const std::size_t start = row_start(y);
    if (std::memcmp(a.data() + start, b.data() + start, bytes_per_pixel_row) != 0) {
      changed = {std::min(changed.first, y), y + 1};
    }
  }
  return changed.first < changed.end ? changed : RowSpan{};
}

}  // namespace console
