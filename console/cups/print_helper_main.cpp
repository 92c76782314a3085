// veltracor-print: the CUPS and PDF side of the printer, in a process of
// its own so that the programs do not carry libcups, cairo and pango while
// they wait at a menu.
//   veltracor-print check DESTINATION INSTANCE
//   veltracor-print submit DESTINATION INSTANCE [TITLE]
//                                    (the sheet on standard input)
//   veltracor-print check --pdf DIR
//   veltracor-print submit --pdf DIR [TITLE]
//                                    (answers with the file's name)
//   veltracor-print pdf-sheets DIR   (titled sheets on standard input)
//   veltracor-print pdf-document FILE TITLE      (the same)
// An empty DESTINATION is the user's default; TITLE names the job. The
// titled sheets are taken as they come, each written as it arrives. Ends
// with 0, or with the status print_helper_status gives its error and a
// message on standard error.
#include <unistd.h>

#include <cerrno>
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
#include "console/printer/print_helper_status.h"
#include "console/printer/titled_sheets.h"

namespace {

std::string standard_input() {
  return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
}

[[noreturn]] void broken_input() {
  throw console::ConsoleError(console::error::device_fault, "the sheets came in broken");
}

// Hands each sheet of standard input to `take` as soon as the whole of it
// has come, until the end record.
template <class Take>
void take_sheets_from_input(Take&& take) {
  using Next = console::TitledSheetStream::Next;
  console::TitledSheetStream stream;
  console::TitledSheet sheet;
  char buffer[64 * 1024];
  for (;;) {
    switch (stream.take(sheet)) {
      case Next::sheet:
        take(sheet);
        continue;
      case Next::end:
        return;
      case Next::broken:
        broken_input();
      case Next::more_needed:
        break;
    }
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      broken_input();
    }
    if (got == 0) {
      stream.input_ended();
    } else {
      stream.feed({buffer, static_cast<std::size_t>(got)});
    }
  }
}

void write_pdf_sheets(const std::string& folder) {
  console::pdf::SheetFolder files(folder, console::pdf::SheetFolder::Flush::once_at_the_end);
  take_sheets_from_input([&](const console::TitledSheet& sheet) { files.add_sheet(sheet); });
  files.finish();
}

void write_pdf_document(const std::string& path, const std::string& utf8_title) {
  console::pdf::DocumentFile file(path, utf8_title);
  take_sheets_from_input([&](const console::TitledSheet& sheet) { file.add_sheet(sheet); });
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

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTRACOR_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELTRACOR_LEAK_CHECKED 1
#endif

// Gives the PDF libraries' caches back however the request ends, so that a
// leak check at the end sees only real leaks. Only then: cairo's reset of
// its static data asserts now and then that nothing is left alive, and a
// helper that has printed must not crash at its exit.
struct FontCachesReleased {
  ~FontCachesReleased() {
#ifdef VELTRACOR_LEAK_CHECKED
    console::pdf::release_font_caches();
#endif
  }
};

void submit(const char* destination, const char* instance_or_folder, const char* title) {
  const std::unique_ptr<console::PrinterPort> printer =
      printer_named(destination, instance_or_folder);
  if (title != nullptr) {
    printer->set_job_title(title);
  }
  const console::Delivery delivery = printer->submit(standard_input());
  if (!delivery.saved_as.empty()) {
    std::printf("%s\n", delivery.saved_as.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && is(argv[1], "check");
  const bool submitted = (argc == 4 || argc == 5) && is(argv[1], "submit");
  const bool sheets = argc == 3 && is(argv[1], "pdf-sheets");
  const bool document = argc == 4 && is(argv[1], "pdf-document");
  if (!check && !submitted && !sheets && !document) {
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
      submit(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    }
    return std::fflush(stdout) == 0 ? 0 : console::error::device_fault;
  } catch (const console::ConsoleError& e) {
    // The status carries the error and the error output the detail alone,
    // so the program that started the helper raises the same error again.
    std::fprintf(stderr, "%s\n", e.detail().c_str());
    return console::print_helper_status(e);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return console::error::device_fault;
  }
}
