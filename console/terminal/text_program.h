#pragma once

#include <functional>

namespace console {

class Console;
class PrinterPort;

// Runs a text-screen program on the terminal it was started from: the
// terminal taken over, the host's clock, files and programs, the drive
// folders of the settings. The last screen is left readable when the
// program ends; an interrupt gives the terminal back and ends the process
// as its signal would. Returns the program's status.
int run_text_program(PrinterPort& printer, const std::function<int(Console&)>& program);

}  // namespace console
