#pragma once

#include <string>
#include <string_view>

#include "console/cups/cups_handles.h"
#include "console/cups/cups_printer.h"
#include "console/printer/ipp_printer_state.h"

namespace console::cups {

// One connection to the scheduler about one destination. Opening it raises
// 24 when the scheduler does not answer, 25 when there is none (nothing
// listens where it would be) or no such destination; a missing scheduler
// and a missing queue look alike to the destination lookup, so the
// connection is tried first. No scheduler, and no default destination when
// none is named, are 25 with the cause that nothing is set up.
class QueueConnection {
 public:
  QueueConnection(const std::string& name, const std::string& instance,
                  const CupsTimeouts& timeouts);

  IppPrinterState printer_state();
  // Raises what the queue's current state stands for.
  void check_ready() { check_printer_state(printer_state(), queue_); }

  // A job titled `utf8_title` (a default title when it is empty), asking
  // for a text pitch at which a whole line fits the queue's paper.
  int create_job(const std::string& utf8_title);
  // Sends the one document of the job; raises when it is not taken, and
  // then cancels the job, which holds nothing yet.
  void send_document(int job_id, const std::string& utf8_title, std::string_view utf8_text);

 private:
  // The width of the default paper that can be printed on, 0 when the
  // queue does not say.
  double printable_width_mm();
  void cancel_unfinished(int job_id);
  ipp_t* new_request(ipp_op_t operation) const;
  [[noreturn]] void fail_request(std::string_view what);
  // After a refusal: the queue's state names the reason when it can.
  [[noreturn]] void refused(const std::string& why);
  void reconnect();

  CupsTimeouts timeouts_;
  Http http_;
  Dest dest_;
  DestInfo info_;
  std::string queue_;
  std::string printer_uri_;
};

}  // namespace console::cups
