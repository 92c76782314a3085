/* The command line's code in a section of its own after the menu's, so
   that none of its pages is mapped while the menu waits. Static
   initialisers (.text.startup) stay with the menu's start, which runs
   them anyway. Of output_file only its own code: its copies of templates
   the menu also calls stay among the menu's. */
SECTIONS
{
  .text.command_line : {
    *libgradora_class_logic.a:*(.text .text.unlikely .text.unlikely.* .text._* .text.cold .text.cold.*)
    *output_file.cpp.o(.text .text.unlikely .text.unlikely.*)
  }
}
INSERT AFTER .text;

/* The few parts of the C++ library that the menu calls, side by side
   before its code: spread among the library's 400 kB they brought in a
   page-fault window each. */
SECTIONS
{
  .text.menu_runtime : {
    *libstdc++.a:string-inst.o(.text .text.*)
    *libstdc++.a:fs_path.o(.text .text.*)
    *libstdc++.a:fs_ops.o(.text .text.*)
    *libstdc++.a:floating_from_chars.o(.text .text.*)
    *libstdc++.a:tree.o(.text .text.*)
    *libstdc++.a:new_op.o(.text .text.*)
    *libstdc++.a:new_opv.o(.text .text.*)
    *libstdc++.a:del_op.o(.text .text.*)
    *libstdc++.a:chrono.o(.text .text.*)
  }
}
INSERT BEFORE .text;

/* The C++ library's tables for writing floating-point numbers (116 kB),
   which the menu never uses, after the read-only data it reads. */
SECTIONS
{
  .rodata.number_writing : {
    *libstdc++.a:floating_to_chars.o(.rodata .rodata.*)
  }
}
INSERT AFTER .rodata;

/* What the menu does not run until a choice is made: the score sheet, its
   printing and running another program, and every function's cold parts
   (error paths, exceptions thrown), after the command line's code. */
SECTIONS
{
  .text.after_the_menu : {
    *libscores.a:printed_sheet.cpp.o(.text .text.unlikely .text.unlikely.*)
    *libgradora_logic.a:score_sheet_screen.cpp.o(.text .text.unlikely .text.unlikely.*)
    *libgradora_logic.a:score_sheets.cpp.o(.text .text.unlikely .text.unlikely.*)
    *libconsole.a:titled_sheets.cpp.o(.text .text.unlikely .text.unlikely.*)
    *libconsole.a:sheet_text.cpp.o(.text .text.unlikely .text.unlikely.*)
    *libconsole_host.a:collected_pdf_printer.cpp.o(.text .text.unlikely .text.unlikely.*)
    *libconsole_host.a:exec_program_runner.cpp.o(.text .text.unlikely .text.unlikely.*)
    *libconsole_host.a:child_process.cpp.o(.text .text.unlikely .text.unlikely.*)
    *libconsole_host.a:device_printer.cpp.o(.text .text.unlikely .text.unlikely.*)
    *libconsole_host.a:file_printer.cpp.o(.text .text.unlikely .text.unlikely.*)
    *(.text.unlikely .text.unlikely.*)
  }
}
INSERT AFTER .text.command_line;
