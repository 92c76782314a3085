// PDF documents as the print helper writes them, read back with poppler's
// tools: the text as pdftotext finds it, the drawings as pdftoppm paints
// them at one pixel a point.
#include "console/pdf/pdf_document.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "console/host/file_descriptor.h"
#include "console/pdf/item_analysis_drawing.h"
#include "tests/fakes/temp_folder.h"

namespace {

// The font caches given back at the end, as the helper does, so that a
// leak check sees only real leaks.
class FontCachesReleased : public ::testing::Environment {
 public:
  void TearDown() override { console::pdf::release_font_caches(); }
};
const ::testing::Environment* const kReleased =
    ::testing::AddGlobalTestEnvironment(new FontCachesReleased);

using console::ItemAnalysisChart;
using console::pdf::Document;
using console::pdf::Typesetting;

constexpr console::pdf::Paper kA4{595, 842};

struct Rgb {
  int r, g, b;
};

// A page painted at 72 pixels an inch: one pixel a point.
class Picture {
 public:
  explicit Picture(const std::string& ppm) {
    int max = 0;
    int used = 0;
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width_, &height_, &max, &used) != 3) {
      return;
    }
    pixels_ = ppm.substr(static_cast<std::size_t>(used) + 1);
  }
  bool whole() const { return pixels_.size() == static_cast<std::size_t>(width_ * height_ * 3); }
  Rgb at(double x, double y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)) * 3;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(pixels_[i + k]); };
    return {byte(0), byte(1), byte(2)};
  }

 private:
  int width_ = 0, height_ = 0;
  std::string pixels_;
};

bool near(const Rgb& seen, const Rgb& meant) {
  return std::abs(seen.r - meant.r) <= 6 && std::abs(seen.g - meant.g) <= 6 &&
         std::abs(seen.b - meant.b) <= 6;
}

std::string text_of(const Rgb& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class PdfDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v pdftotext >/dev/null && command -v pdftoppm >/dev/null") != 0) {
      GTEST_SKIP() << "poppler-utils is not installed";
    }
  }

  // Writes a document of what `fill` adds; false when it could not.
  template <typename Fill>
  bool write(Fill&& fill) {
    const console::FileDescriptor file(
        ::open(pdf().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    Document document(typesetting, file.get(), "TEST");
    fill(document);
    return document.finish() == 0;
  }

  std::string page_text(int page) {
    const std::string out = (folder.path() / "page.txt").string();
    const std::string command = "pdftotext -layout -f " + std::to_string(page) + " -l " +
                                std::to_string(page) + " " + pdf() + " " + out;
    return std::system(command.c_str()) == 0 ? read(out) : "";
  }

  Picture page_picture(int page) {
    const std::string prefix = (folder.path() / "page").string();
    const std::string command = "pdftoppm -r 72 -singlefile -f " + std::to_string(page) + " -l " +
                                std::to_string(page) + " " + pdf() + " " + prefix;
    return Picture(std::system(command.c_str()) == 0 ? read(prefix + ".ppm") : "");
  }

  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string pdf() const { return (folder.path() / "test.pdf").string(); }

  test::TempFolder folder;
  Typesetting typesetting{kA4};
};

// The font has the letters that code page 437 lacks.
TEST_F(PdfDocumentTest, ASheetKeepsEveryLetterOfItsText) {
  ASSERT_TRUE(write([](Document& d) { d.add_sheet("NAME : WAŁĘSA, ŁUKASZ\nΣΩ ЖЯ ŐŰ\n"); }));
  const std::string text = page_text(1);
  EXPECT_NE(text.find("NAME : WAŁĘSA, ŁUKASZ"), std::string::npos) << text;
  EXPECT_NE(text.find("ΣΩ ЖЯ ŐŰ"), std::string::npos) << text;
}

const Rgb kWhite{255, 255, 255};
const Rgb kBar{89, 115, 158};
const Rgb kInk{0, 0, 0};
const Rgb kHard{252, 230, 184};
const Rgb kEasy{204, 230, 250};
const Rgb kReview{251, 217, 213};

// The drawings' page follows the report's text: the bars at their
// heights, the bands of the item map shaded, each page a point at its p
// and D, and the labels searchable.
TEST_F(PdfDocumentTest, TheItemAnalysisIsDrawnOnAPageOfItsOwn) {
  const ItemAnalysisChart chart{
      {0, 0, 0, 1, 0, 2, 5, 0, 10, 3}, {{7, 45, -12}, {19, 75, 60}}, true};
  ASSERT_TRUE(write([&](Document& d) {
    d.add_sheet("THE REPORT\n");
    d.add_chart("ITEM ANALYSIS ECG BASICS 1", chart);
  }));
  EXPECT_NE(page_text(1).find("THE REPORT"), std::string::npos);
  const std::string text = page_text(2);
  for (const char* words :
       {"ITEM ANALYSIS ECG BASICS 1", "STUDENTS IN EACH BAND OF 10 %", "HARD: p BELOW 0.30",
        "EASY: p ABOVE 0.90", "REVIEW: D BELOW 0.20", "90-100", "80-89.9", "ITEM MAP",
        "p: THE SHARE OF THE STUDENTS WHO DID NOT MISS THE PAGE", "-1.00"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << " not in:\n" << text;
  }
  const Picture picture = page_picture(2);
  ASSERT_TRUE(picture.whole());
  const auto page = console::pdf::item_analysis_page(kA4, typesetting.layout());
  const auto& bars = page.histogram;
  const double slot = bars.width / 10;
  const auto bar_at = [&](int band, double height_share) {
    return picture.at(bars.left + slot * (band + 0.5), bars.top + bars.height * (1 - height_share));
  };
  struct Sample {
    const char* where;
    Rgb seen;
    Rgb meant;
  };
  const Sample samples[] = {
      {"the fullest band, halfway up", bar_at(8, 0.5), kBar},
      {"the fullest band, near its top", bar_at(8, 0.97), kBar},
      {"an empty band", bar_at(0, 0.03 + 0.05), kWhite},
      {"half the fullest, below its top", bar_at(6, 0.45), kBar},
      {"half the fullest, above its top", bar_at(6, 0.55), kWhite},
      {"hard", picture.at(map_x(page, 15), map_y(page, 80)), kHard},
      {"easy", picture.at(map_x(page, 95), map_y(page, 70)), kEasy},
      {"review", picture.at(map_x(page, 50), map_y(page, -60)), kReview},
      {"none of the bands", picture.at(map_x(page, 50), map_y(page, 40)), kWhite},
      {"page 7", picture.at(map_x(page, 45), map_y(page, -12)), kInk},
      {"page 19", picture.at(map_x(page, 75), map_y(page, 60)), kInk},
  };
  for (const Sample& s : samples) {
    EXPECT_TRUE(near(s.seen, s.meant))
        << s.where << ": " << text_of(s.seen) << " where " << text_of(s.meant) << " is meant";
  }
  // Nothing joins one page's point to the next: between page 7's label
  // and page 19's point there is no ink.
  const double x0 = map_x(page, 45) + 4, y0 = map_y(page, -12) - 4;
  const double x1 = map_x(page, 75), y1 = map_y(page, 60);
  for (double t = 0.2; t <= 0.8; t += 0.02) {
    const Rgb seen = picture.at(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    EXPECT_FALSE(seen.r < 180 && seen.g < 180 && seen.b < 180) << "ink at " << t;
  }
}

// With too few students for D, the map shows p alone: no review band and
// no D axis, the pages on one line, and it says why.
TEST_F(PdfDocumentTest, WithoutAMeaningfulDThePagesStandByTheirPAlone) {
  const ItemAnalysisChart chart{{0, 0, 0, 0, 0, 0, 1, 0, 2, 0}, {{4, 67, 100}}, false};
  ASSERT_TRUE(write([&](Document& d) { d.add_chart("ITEM ANALYSIS SMALL", chart); }));
  const std::string text = page_text(1);
  EXPECT_NE(text.find("D IS NOT MEANINGFUL"), std::string::npos) << text;
  EXPECT_EQ(text.find("REVIEW"), std::string::npos) << text;
  EXPECT_EQ(text.find("-1.00"), std::string::npos) << text;
  const Picture picture = page_picture(1);
  ASSERT_TRUE(picture.whole());
  const auto page = console::pdf::item_analysis_page(kA4, typesetting.layout());
  const double middle = page.item_map.top + page.item_map.height / 2;
  EXPECT_TRUE(near(picture.at(map_x(page, 67), middle), kInk));
  EXPECT_TRUE(near(picture.at(map_x(page, 67), map_y(page, 100) + 3), kWhite));
  EXPECT_TRUE(near(picture.at(map_x(page, 50), map_y(page, -60)), kWhite));
}

// Figures no report makes (a negative count, shares beyond 0 and 1) are
// drawn at the edge rather than off the page.
TEST_F(PdfDocumentTest, FiguresOutsideTheAxesStayOnThem) {
  const ItemAnalysisChart chart{
      {-5, 0, 0, 0, 0, 0, 0, 0, 0, 2'000'000'000}, {{1, 250, -300}, {2, -40, 400}}, true};
  ASSERT_TRUE(write([&](Document& d) { d.add_chart("ODD", chart); }));
  const auto page = console::pdf::item_analysis_page(kA4, typesetting.layout());
  const Picture picture = page_picture(1);
  ASSERT_TRUE(picture.whole());
  const console::pdf::Box& map = page.item_map;
  EXPECT_TRUE(near(picture.at(map.left + map.width - 1, map.top + map.height - 1), kInk));
  EXPECT_TRUE(near(picture.at(map.left + 1, map.top + 1), kInk));
  EXPECT_TRUE(near(
      picture.at(page.histogram.left + page.histogram.width * 0.95, page.histogram.top + 2), kBar));
}

// A full disk fails the document with its errno, and the helper still
// ends cleanly: nothing of the failed document is left in use when the
// font caches are given back.
TEST(PdfDocument, AFailedWriteGivesItsErrnoAndTheHelperStillEndsCleanly) {
  EXPECT_EXIT(
      {
        const console::FileDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
        int failure = 0;
        {
          const Typesetting typesetting{kA4};
          Document document(typesetting, full.get(), "FULL");
          document.add_sheet("NAME : DOE, JANE\n");
          failure = document.finish();
        }
        console::pdf::release_font_caches();
        std::exit(failure == ENOSPC ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
