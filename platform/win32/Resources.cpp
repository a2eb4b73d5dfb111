/*
 * Program resources are read from the running executable's own module.
 */
#include "platform/Resources.h"

HMODULE ProgramResourceModule() {
    return GetModuleHandleW(nullptr);
}
