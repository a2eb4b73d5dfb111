// The program's dialog templates, found by number. Each page and dialog adds its own here.

#include "platform/DialogTemplate.h"

#include <array>

namespace {

const std::array<const DialogTemplate*, 0> kTemplates{};

} // namespace

std::span<const DialogTemplate* const> ProgramDialogTemplates() {
    return kTemplates;
}
