/*
 * Keeps the module set by AfxSetResourceHandle; while none is set, or after it is set to null,
 * resources come from the executable's own module.
 */
#include "Resources.h"

#include <atomic>

namespace {

std::atomic<HINSTANCE> g_hResourceModule{nullptr};

} // namespace

HINSTANCE AfxGetResourceHandle() {
    HINSTANCE h = g_hResourceModule.load();
    return h != nullptr ? h : ProgramResourceModule();
}

void AfxSetResourceHandle(HINSTANCE hInstance) {
    g_hResourceModule.store(hInstance);
}

HINSTANCE AfxGetInstanceHandle() {
    return ProgramResourceModule();
}
