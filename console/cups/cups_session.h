#pragma once

#include <string>
#include <string_view>

#include "console/cups/cups_handles.h"
#include "console/cups/cups_printer.h"
#include "console/printer/ipp_printer_state.h"

namespace console::cups {

// One conversation with the scheduler about one destination. Opening it
// raises 24 when the scheduler does not answer (a missing scheduler and a
// missing queue look alike to the destination lookup, so the connection is
// tried first) and 25 when there is no such destination.
class Session {
 public:
  Session(const std::string& name, const std::string& instance, const CupsTimeouts& timeouts);

  IppPrinterState printer_state();
  // Raises what the queue's current state stands for.
  void check_ready() { check_printer_state(printer_state(), queue_); }

  int create_job();
  // Sends the one document of the job; raises when it is not taken.
  void send_document(int job_id, std::string_view utf8_text);
  // Returns when the job has printed; cancels it and raises otherwise.
  void wait_until_printed(int job_id);
  void cancel(int job_id);

 private:
  int job_state(int job_id);
  ipp_t* new_request(ipp_op_t operation) const;
  Ipp request(ipp_t* request_to_send, std::string_view what);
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
