// veltracor-print: the CUPS and PDF side of the printer, in a process of
// its own so that the programs do not carry libcups, cairo and pango while
// they wait at a menu.
//   veltracor-print check DESTINATION INSTANCE
//   veltracor-print submit DESTINATION INSTANCE [TITLE]
//                                    (the sheet on standard input)
//   veltracor-print check --pdf DIR
//   veltracor-print submit --pdf DIR [TITLE]
//   veltracor-print pdf-sheets DIR   (titled sheets on standard input)
//   veltracor-print pdf-document FILE TITLE      (the same)
// An empty DESTINATION is the user's default; TITLE names the job. Ends
// with 0, or with the platform's error number and a message on standard
// error.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "console/console_error.h"
#include "console/cups/cups_printer.h"
#include "console/error_numbers.h"
#include "console/pdf/pdf_document.h"
#include "console/pdf/pdf_files.h"
#include "console/pdf/pdf_folder_printer.h"
#include "console/printer/titled_sheets.h"

namespace {

std::string standard_input() {
  return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
}

std::vector<console::TitledSheet> titled_sheets_from_input() {
  std::optional<std::vector<console::TitledSheet>> sheets =
      console::decode_titled_sheets(standard_input());
  if (!sheets) {
    throw console::ConsoleError(console::error::device_fault, "the sheets came in broken");
  }
  return std::move(*sheets);
}

void write_pdf_sheets(const std::string& folder) {
  console::pdf::SheetFolder files(folder, console::pdf::SheetFolder::Flush::once_at_the_end);
  for (const console::TitledSheet& sheet : titled_sheets_from_input()) {
    files.add_sheet(sheet);
  }
  files.finish();
}

void write_pdf_document(const std::string& path, const std::string& utf8_title) {
  console::pdf::DocumentFile file(path, utf8_title);
  for (const console::TitledSheet& sheet : titled_sheets_from_input()) {
    file.add_sheet(sheet);
  }
  file.finish();
}

std::unique_ptr<console::PrinterPort> printer_named(const char* destination,
                                                    const char* instance_or_folder) {
  if (std::strcmp(destination, "--pdf") == 0) {
    return std::make_unique<console::PdfFolderPrinter>(instance_or_folder);
  }
  return std::make_unique<console::CupsPrinter>(destination, instance_or_folder);
}

int usage() {
  std::fprintf(stderr,
               "usage: veltracor-print check DESTINATION INSTANCE\n"
               "       veltracor-print submit DESTINATION INSTANCE [TITLE]\n"
               "       veltracor-print check|submit --pdf DIR [TITLE]\n"
               "       veltracor-print pdf-sheets DIR\n"
               "       veltracor-print pdf-document FILE TITLE\n");
  return console::error::device_fault;
}

bool is(const char* argument, const char* request) { return std::strcmp(argument, request) == 0; }

// Gives the PDF libraries' caches back however the request ends.
struct FontCachesReleased {
  ~FontCachesReleased() { console::pdf::release_font_caches(); }
};

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && is(argv[1], "check");
  const bool submit = (argc == 4 || argc == 5) && is(argv[1], "submit");
  const bool sheets = argc == 3 && is(argv[1], "pdf-sheets");
  const bool document = argc == 4 && is(argv[1], "pdf-document");
  if (!check && !submit && !sheets && !document) {
    return usage();
  }
  try {
    const FontCachesReleased released;
    if (sheets) {
      write_pdf_sheets(argv[2]);
    } else if (document) {
      write_pdf_document(argv[2], argv[3]);
    } else if (check) {
      printer_named(argv[2], argv[3])->check_ready();
    } else {
      const std::unique_ptr<console::PrinterPort> printer = printer_named(argv[2], argv[3]);
      if (argc == 5) {
        printer->set_job_title(argv[4]);
      }
      printer->submit(standard_input());
    }
    return 0;
  } catch (const console::ConsoleError& e) {
    // The status is the number and the error output the detail alone, so
    // the program that started the helper raises the same error again.
    std::fprintf(stderr, "%s\n", e.detail().c_str());
    return e.number();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return console::error::device_fault;
  }
}
