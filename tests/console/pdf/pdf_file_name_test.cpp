#include "console/pdf/pdf_file_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(PdfFileName, TheStemIsIdLastFirstInAscii) {
  const std::pair<const char*, const char*> cases[] = {
      {"1002 DOE, JANE", "1002-DOE-JANE"},
      {"1006 MÜLLER, JOSÉ", "1006-MULLER-JOSE"},
      {"7 STRAßE, ÆSA", "7-STRAssE-AESA"},
      {"12 VAN DER BERG, ANNA-LENA", "12-VANDERBERG-ANNA-LENA"},
      {"13 O'HARA/../X, $(rm)", "13-OHARAX-rm"},
      {"14 ΣIGMA, ", "14-IGMA"},
      {"15 , ", "15"},
      {"16 NOCOMMA", "16-NOCOMMA"},
      {"", ""},
      {"\xC3 \xFF\xFE, \xE2\x82", ""},
  };
  for (const auto& [title, stem] : cases) {
    EXPECT_EQ(console::pdf_file_stem(title), stem) << title;
  }
  // Always short enough for a file name, with room for the additions.
  EXPECT_EQ(console::pdf_file_stem("1 " + std::string(300, 'A') + ", B"),
            "1-" + std::string(198, 'A'));
  EXPECT_EQ(console::pdf_file_stem(std::string(300, 'A')), std::string(200, 'A'));
}

// Letters beyond code page 437 and Latin-1 keep their ASCII letter; a
// part that leaves no letter or digit names nothing, so the I.D. stands
// alone, and no name starts with "-".
TEST(PdfFileName, EveryLatinLetterFoldsAndEmptyPartsAreLeftOut) {
  const std::pair<const char*, const char*> cases[] = {
      {"2008 WAŁĘSA, ŁUKASZ", "2008-WALESA-LUKASZ"},
      {"2009 DVOŘÁK, ŽOFIE", "2009-DVORAK-ZOFIE"},
      {"2010 ERDŐS, ŐRS", "2010-ERDOS-ORS"},
      {"2011 ØSTERGÅRD, ÞÓRA", "2011-OSTERGARD-THORA"},
      {"2012 ΣΩ, ЖЯ", "2012"},
      {"2013 ---, ...", "2013"},
      {"2014 -, ÉVA-", "2014-EVA-"},
      {"- -X, Y", "X-Y"},
      {"-- --, --", ""},
      {"\xED\xA0\x80 \xF7\xBF\xBF\xBF, A", "A"},
  };
  for (const auto& [title, stem] : cases) {
    EXPECT_EQ(console::pdf_file_stem(title), stem) << title;
  }
}

}  // namespace
