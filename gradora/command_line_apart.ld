/* The command line's code in a section of its own after the menu's, so
   that none of its pages is mapped while the menu waits. */
SECTIONS
{
  .text.command_line : {
    *libgradora_command_line.a:*(.text .text.*)
    *output_file.cpp.o(.text .text.*)
  }
}
INSERT AFTER .text;
