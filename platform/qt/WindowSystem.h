#pragma once
// The handle table and the queue of calls for the interface thread: where windows meet the
// other threads. Only the layer's sources include this.
//
// A handle is a number that names one window for the life of the process. It is never given
// to another window, so a send, IsWindow or SetWindowText through a stale handle fails instead
// of reaching whichever window came next. Every record a handle names lives in the table
// until its window is destroyed; a send from another thread waits in the layer's own queue
// (mutex and condition variables, woken through an eventfd) and is released with 0 as soon
// as its window leaves the table.

#include "WindowRecord.h"

#include <vector>

namespace afx_internal {

// A handle that no window has had before.
HWND NewHandle();
// Puts the record in the table under its handle. False when the interface thread cannot be
// woken for other threads' calls.
bool AddToTable(const WindowRecordPtr& record);
// Takes the windows out of the table: no send reaches them any more, every send still
// waiting for one of them returns 0, and their posted messages are dropped.
void RemoveFromTable(const std::vector<WindowRecordPtr>& windows);

} // namespace afx_internal
