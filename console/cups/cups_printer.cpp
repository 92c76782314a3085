#include "console/cups/cups_printer.h"

#include "console/cups/cups_session.h"
#include "console/printer/sheet_text.h"

namespace console {

void CupsPrinter::check_ready() { cups::Session(name_, instance_, timeouts_).check_ready(); }

void CupsPrinter::submit(std::string_view text) {
  cups::Session session(name_, instance_, timeouts_);
  session.check_ready();
  const int job_id = session.create_job(title_);
  session.send_document(job_id, title_, sheet_as_utf8(text));
}

}  // namespace console
