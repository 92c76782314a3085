// veltracor-print: the CUPS and PDF side of the printer, in a process of
// its own so that the programs do not carry libcups, cairo and pango while
// they wait at a menu.
//   veltracor-print check DESTINATION INSTANCE
//   veltracor-print submit DESTINATION INSTANCE [TITLE]
//                                    (the sheet on standard input)
//   veltracor-print check --pdf DIR
//   veltracor-print submit --pdf DIR [TITLE]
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
#include "console/pdf/pdf_folder_printer.h"

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::strcmp(argv[1], "check") == 0;
  const bool submit = (argc == 4 || argc == 5) && std::strcmp(argv[1], "submit") == 0;
  if (!check && !submit) {
    std::fprintf(stderr,
                 "usage: veltracor-print check DESTINATION INSTANCE\n"
                 "       veltracor-print submit DESTINATION INSTANCE [TITLE]\n");
    return console::error::device_fault;
  }
  try {
    const std::unique_ptr<console::PrinterPort> printer =
        std::strcmp(argv[2], "--pdf") == 0
            ? std::unique_ptr<console::PrinterPort>(new console::PdfFolderPrinter(argv[3]))
            : std::unique_ptr<console::PrinterPort>(new console::CupsPrinter(argv[2], argv[3]));
    if (check) {
      printer->check_ready();
    } else {
      if (argc == 5) {
        printer->set_job_title(argv[4]);
      }
      const std::string sheet{std::istreambuf_iterator<char>(std::cin),
                              std::istreambuf_iterator<char>()};
      printer->submit(sheet);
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
