/*
 * Talks to the CUPS scheduler about one print queue and reports failures as ConsoleError.
 * Construction connects, finds the destination and works out its printer URI, which the state
 * queries then carry. Printing runs create_job, send_document and wait_until_printed in that
 * order, since the first yields the job id and destination details needed later. After a refusal
 * the queue's state is asked first, as it may name a better reason.
 */
#include "console/cups/cups_session.h"

#include <array>
#include <chrono>
#include <thread>

#include "console/console_error.h"
#include "console/error_numbers.h"

namespace console::cups {

namespace {

constexpr const char* job_title = "VELTRACOR";
constexpr const char* document_name = "printed sheet";

// IPP keeps its successes at 0 to 2 and starts its errors at 0x400, so a job accepted with an
// attribute ignored (1) still counts as taken.
bool ipp_failed(ipp_status_t status) { return status > IPP_STATUS_OK_CONFLICTING; }

Http connect_to_scheduler(const CupsTimeouts& timeouts) {
  // A server name starting with "/" is the scheduler's local socket, which
  // httpConnect2 opens as such.
  const std::string server = cupsServer();
  http_t* http = httpConnect2(server.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              timeouts.connect_ms, nullptr);
  if (http == nullptr) {
    const std::string address =
        server.starts_with('/') ? server : server + ":" + std::to_string(ippPort());
    throw ConsoleError(error::device_timeout, "the print scheduler at " + address +
                                                  " does not answer (is cupsd running?)");
  }
  // The connect timeout also bounds later reads and writes: 5000 ms becomes 5.0 s. With no
  // callback to extend the wait, a scheduler that falls silent makes the call fail instead of
  // hanging.
  httpSetTimeout(http, timeouts.connect_ms / 1000.0, nullptr, nullptr);
  return Http(http);
}

std::string queue_label(const cups_dest_t& dest) {
  std::string label = dest.name;
  if (dest.instance != nullptr) {
    label += "/";
    label += dest.instance;
  }
  return label;
}

std::string printer_uri(const cups_dest_t& dest) {
  if (const char* uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options)) {
    return uri;
  }
  std::array<char, HTTP_MAX_URI> uri{};
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri.data(), static_cast<int>(uri.size()), "ipp", nullptr,
                   "localhost", ippPort(), "/printers/%s", dest.name);
  return uri.data();
}

}  // namespace

// The connection is declared before the destination, so it is open when the lookup needs it.
// queue_ starts as the name asked for because fail_request may put it in a message before the
// destination is known.
Session::Session(const std::string& name, const std::string& instance, const CupsTimeouts& timeouts)
    : timeouts_(timeouts),
      http_(connect_to_scheduler(timeouts)),
      queue_(name.empty() ? "(default)" : name) {
  dest_.reset(cupsGetNamedDest(http_.get(), name.empty() ? nullptr : name.c_str(),
                               instance.empty() ? nullptr : instance.c_str()));
  if (dest_ == nullptr) {
    // A null destination has two readings: an error other than not-found together with a
    // connection error means the lookup itself broke; otherwise the queue is missing.
    if (cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND && httpError(http_.get()) != 0) {
      fail_request("looking up the print queue");
    }
    throw ConsoleError(error::device_fault,
                       name.empty() ? "there is no default print queue (choose one with "
                                      "lpoptions -d or VELTRACOR_PRINTER)"
                                    : "print queue " + name + " does not exist");
  }
  queue_ = queue_label(*dest_);
  printer_uri_ = printer_uri(*dest_);
}

// Returned as a bare pointer because cupsDoRequest frees the request it sends; an owner here would
// free it twice.
ipp_t* Session::new_request(ipp_op_t operation) const {
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               printer_uri_.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return request;
}

Ipp Session::request(ipp_t* request_to_send, std::string_view what) {
  Ipp response(cupsDoRequest(http_.get(), request_to_send, "/"));
  if (response == nullptr || ipp_failed(cupsLastError())) {
    fail_request(what);
  }
  return response;
}

void Session::fail_request(std::string_view what) {
  // Read before any other CUPS call can overwrite it. An internal error counts as no answer (24)
  // only together with a connection error; alone it is a device fault (25).
  const ipp_status_t status = cupsLastError();
  const bool no_answer = status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
                         (status == IPP_STATUS_ERROR_INTERNAL && httpError(http_.get()) != 0);
  throw ConsoleError(
      no_answer ? error::device_timeout : error::device_fault,
      "print queue " + queue_ + ": " + std::string(what) + ": " + cupsLastErrorString());
}

IppPrinterState Session::printer_state() {
  static constexpr std::array<const char*, 3> wanted = {"printer-state", "printer-state-reasons",
                                                        "printer-is-accepting-jobs"};
  ipp_t* query = new_request(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddStrings(query, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(wanted.size()), nullptr, wanted.data());
  Ipp response(cupsDoRequest(http_.get(), query, "/"));
  IppPrinterState state;
  // Tested before the general failure check, and without going through request, because a vanished
  // queue is a state to report here and not an error.
  if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
    state.exists = false;
    return state;
  }
  if (response == nullptr || ipp_failed(cupsLastError())) {
    fail_request("asking for its state");
  }
  if (ipp_attribute_t* attr = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM)) {
    state.state = ippGetInteger(attr, 0);
  }
  if (ipp_attribute_t* attr =
          ippFindAttribute(response.get(), "printer-state-reasons", IPP_TAG_KEYWORD)) {
    for (int i = 0; i < ippGetCount(attr); ++i) {
      state.reasons.emplace_back(ippGetString(attr, i, nullptr));
    }
  }
  if (ipp_attribute_t* attr =
          ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN)) {
    state.accepting_jobs = ippGetBoolean(attr, 0) != 0;
  }
  return state;
}

int Session::create_job() {
  // Kept in a member since send_document passes the same details again.
  info_.reset(cupsCopyDestInfo(http_.get(), dest_.get()));
  if (info_ == nullptr) {
    refused(std::string("gave no details about itself: ") + cupsLastErrorString());
  }
  int job_id = 0;
  if (ipp_failed(cupsCreateDestJob(http_.get(), dest_.get(), info_.get(), &job_id, job_title, 0,
                                   nullptr))) {
    refused(std::string("refused the job: ") + cupsLastErrorString());
  }
  return job_id;
}

void Session::send_document(int job_id, std::string_view utf8_text) {
  // The chain stops at the first step that fails. The 1 marks this as the job's last document, so
  // the scheduler expects no more.
  const bool sent =
      cupsStartDestDocument(http_.get(), dest_.get(), info_.get(), job_id, document_name,
                            CUPS_FORMAT_TEXT, 0, nullptr, 1) == HTTP_STATUS_CONTINUE &&
      cupsWriteRequestData(http_.get(), utf8_text.data(), utf8_text.size()) ==
          HTTP_STATUS_CONTINUE &&
      !ipp_failed(cupsFinishDestDocument(http_.get(), dest_.get(), info_.get()));
  if (!sent) {
    // Saved first, because reconnecting and cancelling can replace the last error text.
    const std::string why = std::string("did not take the sheet: ") + cupsLastErrorString();
    // The connection may stand in the middle of the broken transfer.
    reconnect();
    cancel(job_id);
    refused(why);
  }
}

int Session::job_state(int job_id) {
  static constexpr std::array<const char*, 1> wanted = {"job-state"};
  ipp_t* query = new_request(IPP_OP_GET_JOB_ATTRIBUTES);
  ippAddInteger(query, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_id);
  ippAddStrings(query, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(wanted.size()), nullptr, wanted.data());
  const Ipp response = request(query, "asking for the job's state");
  ipp_attribute_t* attr = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
  // An answer without a state counts as pending, so wait_until_printed keeps polling until its
  // deadline.
  return attr == nullptr ? IPP_JSTATE_PENDING : ippGetInteger(attr, 0);
}

// A stopped queue ends the wait at once, with the error its reasons name.
// A printing queue's reasons may still be those its last job left behind
// until the backend has refreshed them, so they decide only when the time
// is up: paper out (27) or off-line (25) rather than no answer (24).
void Session::wait_until_printed(int job_id) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeouts_.job_ms);
  while (true) {
    const int state = job_state(job_id);
    if (state == IPP_JSTATE_COMPLETED) {
      return;
    }
    if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED) {
      refused("did not print job " + std::to_string(job_id));
    }
    const IppPrinterState printer = printer_state();
    // A queue that refuses new jobs still prints the ones it holds.
    const bool held_up = !printer.exists || printer.state == IppPrinterState::stopped;
    // Taken after both queries, so the wait can overrun: with a 10000 ms limit and 500 ms polls, a
    // round ending at 9.9 s sleeps to 10.4 s and asks once more before giving up.
    const bool out_of_time = Clock::now() >= deadline;
    if (held_up || out_of_time) {
      // Cancelled first because both of the next statements can raise. The printer state was read
      // before this, so cancelling cannot alter the reasons reported.
      cancel(job_id);
      check_printer_state(printer, queue_);
      throw ConsoleError(error::device_timeout,
                         "print queue " + queue_ + ": job " + std::to_string(job_id) +
                             " did not finish within " + std::to_string(timeouts_.job_ms) + " ms");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(timeouts_.poll_ms));
  }
}

void Session::cancel(int job_id) {
  // A job that cannot be cancelled any more has ended anyway.
  cupsCancelDestJob(http_.get(), dest_.get(), job_id);
}

void Session::refused(const std::string& why) {
  // Raises by itself when the queue's state explains the refusal; the general device fault below
  // is left for a state that explains nothing.
  check_ready();
  throw ConsoleError(error::device_fault, "print queue " + queue_ + " " + why);
}

// The new connection is made before the assignment closes the old one, so http_ keeps its old
// connection if connecting raises.
void Session::reconnect() { http_ = connect_to_scheduler(timeouts_); }

}  // namespace console::cups
