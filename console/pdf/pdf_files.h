#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/printer/pdf_page_layout.h"
#include "console/printer/titled_sheets.h"

namespace console::pdf {

// Every file is written under a temporary name in its folder and renamed
// when whole, so a failure leaves nothing. A folder that is missing or
// cannot be written is ConsoleError 25, one that is full 61.

// Raises what keeps `folder` from taking files now.
void check_folder(const std::string& folder);

// One sheet as a file of its own in `folder`, named after its job's
// title ("ID-LAST-FIRST.pdf", "screen-YYYYMMDD-HHMMSS.pdf" for a screen
// or an untitled job) and numbered rather than written over an existing
// file. Returns the name it was given.
std::string write_sheet_file(const std::string& folder, const TitledSheet& sheet);

// The sheets as one document at `path`, each from a page of its own; an
// existing file there is replaced.
void write_document_file(const std::string& path, const std::string& utf8_title,
                         const std::vector<TitledSheet>& sheets);

}  // namespace console::pdf
