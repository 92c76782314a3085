// ECG: a stand-in for the quiz program, so that the title's hand-off and
// the teacher's score sheets can be tried end to end.

#include <iostream>

#include "console/files/drives.h"
#include "console/host/drive_settings.h"
#include "console/host/posix_file_system.h"
#include "tools/ecg_standin.h"

int main() {
  console::PosixFileSystem file_system;
  console::Drives drives(file_system, console::drive_folders_from_settings());
  return tools::run_ecg_standin(std::cin, std::cout, drives);
}
