// Stands in for a shell or a program: writes down that it was run, and
// under which name, in the file VELTRACOR_RUN_LOG names.
#include <cstdio>
#include <cstdlib>

int main(int, char** argv) {
  const char* log = std::getenv("VELTRACOR_RUN_LOG");
  if (log == nullptr) {
    return 2;
  }
  if (std::FILE* out = std::fopen(log, "a")) {
    std::fprintf(out, "%s\n", argv[0]);
    std::fclose(out);
  }
  return 0;
}
