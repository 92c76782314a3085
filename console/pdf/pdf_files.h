#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/host/file_descriptor.h"
#include "console/host/whole_file_writer.h"
#include "console/pdf/pdf_document.h"
#include "console/printer/titled_sheets.h"

namespace console::pdf {

// Every file is written whole (console/host's WholeFileWriter), so a
// failure leaves nothing. A folder that is missing or
// cannot be written is ConsoleError 25, one that is full 61. Each begins
// with its constructor, takes sheets as they come and ends with finish;
// the paper and the font are found once, by the constructor.

// Raises what keeps `folder` from taking files now.
void check_folder(const std::string& folder);

// Sheets as files of their own in a folder, each named after its job's
// title ("ID-LAST-FIRST.pdf"; the I.D. alone when the names leave no
// letter; "screen-YYYYMMDD-HHMMSS.pdf" for a screen or an untitled job)
// and numbered rather than written over an existing file. Each file is
// brought to stable storage as it is written, or for a whole class all at
// once by finish: one flush of the folder's file system rather than one a
// file (which would cost more than the sheet), and only when that many
// files make it worth flushing whatever else the file system holds.
class SheetFolder {
 public:
  enum class Flush { each_file, once_at_the_end };

  SheetFolder(std::string folder, Flush flush);
  // Returns the name the file was given.
  std::string add_sheet(const TitledSheet& sheet);
  void finish();

 private:
  std::string folder_;
  Flush flush_;
  Typesetting typesetting_;
  FileDescriptor folder_fd_;
};

// The sheets as one document at `path`, each from a page of its own; an
// existing file there is replaced when the document is whole (a link
// written through, a FIFO or a device written directly).
class DocumentFile {
 public:
  DocumentFile(const std::string& path, const std::string& utf8_title);
  ~DocumentFile();
  void add_sheet(const TitledSheet& sheet);
  void finish();

 private:
  Typesetting typesetting_;
  WholeFileWriter file_;
  std::optional<Document> document_;
};

}  // namespace console::pdf
