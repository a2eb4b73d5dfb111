#pragma once
// The order of a window's children: their z-order, which the keyboard follows too.

#include "WindowRecord.h"

namespace afx_internal {

// Puts the window right after hWndInsertAfter among its parent's children, and its controls
// in the keyboard's order right after those of hWndInsertAfter. Nothing when hWndInsertAfter
// is not a sibling.
void PlaceAfter(const WindowRecordPtr& record, HWND hWndInsertAfter);

} // namespace afx_internal
