#pragma once

#include "console/files/drives.h"

namespace console {

// VELTRACOR_DRIVE_B and VELTRACOR_DRIVE_C (console_settings.h), with their
// defaults for an unset or empty setting: for B: the user's USB stick (RemovableVolume), else
// the folder named (NamedDriveFolder); for C: the current folder. A setting that names no folder
// raises 68 with a message naming the variable; only B:, whose diskette may be out, may name a
// folder that is missing.
DriveFolders drive_folders_from_settings();

// The same settings for a run that reads one volume of drive B: from its
// start to its end (PinnedVolume).
DriveFolders drive_folders_for_one_run();

}  // namespace console
