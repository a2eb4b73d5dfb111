#pragma once
// The major and minor numbers of the program's file version, from its version information.

#include "platform/WinTypes.h"

#include <optional>

struct ProgramVersion {
    BYTE major; // each cut to its low 8 bits
    BYTE minor;
};

// Nothing when the version information cannot be read.
std::optional<ProgramVersion> ReadProgramVersion();
