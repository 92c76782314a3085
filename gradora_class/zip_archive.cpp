#include "gradora_class/zip_archive.h"

#include <zip.h>

#include <memory>

namespace gradora {
namespace {

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

std::string reason(zip_error_t* error) { return zip_error_strerror(error); }

// Each file into the archive; an error text when one could not be added.
std::string add_files(zip_t* archive, const std::vector<CsvFile>& files) {
  for (const CsvFile& file : files) {
    // The text stays where it is until the archive is closed.
    zip_source_t* data = zip_source_buffer(archive, file.text.data(), file.text.size(), 0);
    if (data == nullptr) {
      return reason(zip_get_error(archive));
    }
    if (zip_file_add(archive, file.name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(data);
      return reason(zip_get_error(archive));
    }
  }
  return "";
}

std::string read_whole(zip_source_t* source, ZipBytes& out) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(source, &stat) < 0 || zip_source_open(source) < 0) {
    return reason(zip_source_error(source));
  }
  out.bytes.resize(static_cast<std::size_t>(stat.size));
  const zip_int64_t read = zip_source_read(source, out.bytes.data(), stat.size);
  zip_source_close(source);
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
    return "the archive could not be read back";
  }
  return "";
}

}  // namespace

ZipBytes zip_archive(const std::vector<CsvFile>& files) {
  ZipBytes out;
  zip_error_t error;
  zip_error_init(&error);
  const Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) {
    out.error = reason(&error);
    zip_error_fini(&error);
    return out;
  }
  // The archive is written into the buffer, which must outlive it.
  zip_source_keep(buffer.get());
  zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    zip_source_free(buffer.get());  // the reference the archive did not take
    out.error = reason(&error);
    zip_error_fini(&error);
    return out;
  }
  out.error = add_files(archive, files);
  if (!out.error.empty()) {
    zip_discard(archive);
    return out;
  }
  if (zip_close(archive) < 0) {
    out.error = reason(zip_get_error(archive));
    zip_discard(archive);
    return out;
  }
  out.error = read_whole(buffer.get(), out);
  zip_error_fini(&error);
  return out;
}

}  // namespace gradora
