/*
 * Prints a sheet through a queue connection opened afresh for each call: readiness check, then
 * job, then the text as UTF-8, any exception skipping the remaining steps.
 */
#include "console/cups/cups_printer.h"

#include "console/cups/queue_connection.h"
#include "console/printer/sheet_text.h"

namespace console {

void CupsPrinter::check_ready() {
  cups::QueueConnection(name_, instance_, timeouts_).check_ready();
}

Delivery CupsPrinter::submit(std::string_view text) {
  cups::QueueConnection queue(name_, instance_, timeouts_);
  queue.check_ready();
  const int job_id = queue.create_job(title_);
  queue.send_document(job_id, title_, sheet_as_utf8(text));
  return {};
}

}  // namespace console
