#include "console/cups/queue_connection.h"

#include <array>
#include <chrono>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/printer/text_pitch.h"

namespace console::cups {

namespace {

constexpr const char* untitled_job = "VELTRACOR";
constexpr const char* document_name_prefix = "VELTRACOR score sheet";

bool ipp_failed(ipp_status_t status) { return status > IPP_STATUS_OK_CONFLICTING; }

std::string scheduler_address(const std::string& server) {
  return server.starts_with('/') ? server : server + ":" + std::to_string(ippPort());
}

// libcups looks destinations up on connections of its own that wait a
// minute for each answer; a scheduler that takes connections and never
// answers is found out first, on ours, within its time limit.
void expect_an_answer(http_t* http, const std::string& server) {
  Ipp response(cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
  if (response == nullptr && httpError(http) != 0) {
    throw ConsoleError(error::device_timeout,
                       "the print server at " + scheduler_address(server) + " does not answer");
  }
}

// A connection that fails before its time is up found nothing listening
// where the print server would be (no socket, refused, no such host): no
// server is set up or running, which waiting will not mend. One that runs
// out of time is a server that does not answer. (libcups leaves no errno
// that would tell them apart: it closes the socket after the failure.)
bool failed_before_its_time(std::chrono::steady_clock::duration took, int connect_ms) {
  return took < std::chrono::milliseconds(connect_ms) * 9 / 10;
}

Http connect_to_scheduler(const CupsTimeouts& timeouts) {
  // A server name starting with "/" is the scheduler's local socket, which
  // httpConnect2 opens as such.
  const std::string server = cupsServer();
  const auto start = std::chrono::steady_clock::now();
  http_t* http = httpConnect2(server.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              timeouts.connect_ms, nullptr);
  if (http == nullptr &&
      failed_before_its_time(std::chrono::steady_clock::now() - start, timeouts.connect_ms)) {
    throw ConsoleError(error::device_fault,
                       "there is no print server at " + scheduler_address(server) +
                           ": install CUPS and set up a printer, or choose one with "
                           "VELTRACOR_PRINTER",
                       ErrorCause::nothing_set_up);
  }
  if (http == nullptr) {
    throw ConsoleError(error::device_timeout,
                       "the print server at " + scheduler_address(server) + " does not answer");
  }
  Http connection(http);
  httpSetTimeout(http, timeouts.answer_ms / 1000.0, nullptr, nullptr);
  expect_an_answer(http, server);
  return connection;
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

QueueConnection::QueueConnection(const std::string& name, const std::string& instance,
                                 const CupsTimeouts& timeouts)
    : timeouts_(timeouts),
      http_(connect_to_scheduler(timeouts)),
      queue_(name.empty() ? "(default)" : name) {
  dest_.reset(cupsGetNamedDest(http_.get(), name.empty() ? nullptr : name.c_str(),
                               instance.empty() ? nullptr : instance.c_str()));
  if (dest_ == nullptr) {
    if (cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND && httpError(http_.get()) != 0) {
      fail_request("looking up the print queue");
    }
    if (name.empty()) {
      throw ConsoleError(error::device_fault,
                         "there is no default print queue (set up a printer, or choose one "
                         "with lpoptions -d or VELTRACOR_PRINTER)",
                         ErrorCause::nothing_set_up);
    }
    throw ConsoleError(error::device_fault, "print queue " + name + " does not exist");
  }
  queue_ = queue_label(*dest_);
  printer_uri_ = printer_uri(*dest_);
}

ipp_t* QueueConnection::new_request(ipp_op_t operation) const {
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               printer_uri_.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return request;
}

void QueueConnection::fail_request(std::string_view what) {
  const ipp_status_t status = cupsLastError();
  const bool no_answer = status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
                         (status == IPP_STATUS_ERROR_INTERNAL && httpError(http_.get()) != 0);
  throw ConsoleError(
      no_answer ? error::device_timeout : error::device_fault,
      "print queue " + queue_ + ": " + std::string(what) + ": " + cupsLastErrorString());
}

IppPrinterState QueueConnection::printer_state() {
  static constexpr std::array<const char*, 3> wanted = {"printer-state", "printer-state-reasons",
                                                        "printer-is-accepting-jobs"};
  ipp_t* query = new_request(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddStrings(query, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(wanted.size()), nullptr, wanted.data());
  Ipp response(cupsDoRequest(http_.get(), query, "/"));
  IppPrinterState state;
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

namespace {

int integer_member(ipp_t* collection, const char* name) {
  ipp_attribute_t* attr = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
  return attr == nullptr ? 0 : ippGetInteger(attr, 0);
}

}  // namespace

// The queue's default media-col: the paper's width and its side margins,
// in hundredths of millimetres.
double QueueConnection::printable_width_mm() {
  ipp_attribute_t* media = cupsFindDestDefault(http_.get(), dest_.get(), info_.get(), "media-col");
  ipp_t* paper = media == nullptr ? nullptr : ippGetCollection(media, 0);
  ipp_attribute_t* size =
      paper == nullptr ? nullptr : ippFindAttribute(paper, "media-size", IPP_TAG_BEGIN_COLLECTION);
  if (size == nullptr) {
    return 0.0;
  }
  const int width = integer_member(ippGetCollection(size, 0), "x-dimension");
  const int margins =
      integer_member(paper, "media-left-margin") + integer_member(paper, "media-right-margin");
  return (width - margins) / 100.0;
}

int QueueConnection::create_job(const std::string& utf8_title) {
  info_.reset(cupsCopyDestInfo(http_.get(), dest_.get()));
  if (info_ == nullptr) {
    refused(std::string("gave no details about itself: ") + cupsLastErrorString());
  }
  // The text filter sets 10 characters per inch unless asked: on A4 a line
  // of 80 would wrap. Queues without a text filter ignore the option.
  const std::string pitch = std::to_string(characters_per_inch(printable_width_mm()));
  cups_option_t* options = nullptr;
  const int option_count = cupsAddOption("cpi", pitch.c_str(), 0, &options);
  int job_id = 0;
  const ipp_status_t status = cupsCreateDestJob(
      http_.get(), dest_.get(), info_.get(), &job_id,
      utf8_title.empty() ? untitled_job : utf8_title.c_str(), option_count, options);
  cupsFreeOptions(option_count, options);
  if (ipp_failed(status)) {
    refused(std::string("refused the job: ") + cupsLastErrorString());
  }
  return job_id;
}

void QueueConnection::send_document(int job_id, const std::string& utf8_title,
                                    std::string_view utf8_text) {
  const std::string document_name =
      utf8_title.empty() ? document_name_prefix : document_name_prefix + (" " + utf8_title);
  const bool sent =
      cupsStartDestDocument(http_.get(), dest_.get(), info_.get(), job_id, document_name.c_str(),
                            CUPS_FORMAT_TEXT, 0, nullptr, 1) == HTTP_STATUS_CONTINUE &&
      cupsWriteRequestData(http_.get(), utf8_text.data(), utf8_text.size()) ==
          HTTP_STATUS_CONTINUE &&
      !ipp_failed(cupsFinishDestDocument(http_.get(), dest_.get(), info_.get()));
  if (!sent) {
    const std::string why = std::string("did not take the sheet: ") + cupsLastErrorString();
    // The connection may stand in the middle of the broken transfer.
    reconnect();
    cancel_unfinished(job_id);
    refused(why);
  }
}

// A job whose document did not arrive holds nothing to print; left alone it
// would wait on the queue until the scheduler gives up on it.
void QueueConnection::cancel_unfinished(int job_id) {
  cupsCancelDestJob(http_.get(), dest_.get(), job_id);
}

void QueueConnection::refused(const std::string& why) {
  check_ready();
  throw ConsoleError(error::device_fault, "print queue " + queue_ + " " + why);
}

void QueueConnection::reconnect() { http_ = connect_to_scheduler(timeouts_); }

}  // namespace console::cups
