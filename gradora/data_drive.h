#pragma once

namespace gradora {

struct GradoraState;

// Menu choice 6: SPECIFY DISK DRIVES, floppy B: or hard disk C:.
void configure_data_drive(GradoraState& g);

}  // namespace gradora
