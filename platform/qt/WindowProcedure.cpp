// How a message reaches a window: the subclass chain, the bound object's procedure or the
// class's built-in handling, and the notifications controls send their parents.

#include "WindowRecord.h"

#include <algorithm>

using namespace afx_internal;

namespace {

// Counts the Dispatch calls running on this thread, nested ones included. DispatchDepth reports
// it, so a caller can tell whether a window procedure is still on the stack.
thread_local int t_dispatchDepth = 0;

// The subclass chain of one message being dispatched, for DefSubclassProc to continue.
struct SubclassFrame {
    HWND hWnd;
    // This is a copy of the record's subclasses taken when dispatch starts. A subclass that is
    // added or removed while the message runs therefore does not shift the entries this message
    // still has to walk.
    std::vector<SubclassEntry> chain;
    // This is the index of the subclass procedure now handling the message. When it equals the
    // chain's size, the window procedure runs instead.
    size_t position;
};
// Holds the frames of the messages being dispatched on this thread, innermost last.
// DefSubclassProc searches it from the end, so a nested send to the same window continues its own
// chain.
thread_local std::vector<SubclassFrame*> t_subclassFrames;

// Uses the bound procedure set through GWLP_WNDPROC when there is one, and otherwise the class's
// DefProc.
LRESULT CallWindowProcedure(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const WNDPROC wndProc = record.wndProc) {
        return wndProc(record.hSelf, message, wParam, lParam);
    }
    return record.DefProc(message, wParam, lParam);
}

// Example with two subclasses: position 0 calls the newest one. Its DefSubclassProc makes the
// position 1, and the next DefSubclassProc makes it 2, which reaches CallWindowProcedure.
LRESULT RunSubclassChain(WindowRecord& record, SubclassFrame& frame, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    if (frame.position < frame.chain.size()) {
        const SubclassEntry entry = frame.chain[frame.position];
        return entry.pfn(frame.hWnd, message, wParam, lParam, entry.uId, entry.dwRefData);
    }
    return CallWindowProcedure(record, message, wParam, lParam);
}

} // namespace

namespace afx_internal {

LRESULT Dispatch(const WindowRecordPtr& record, UINT message, WPARAM wParam, LPARAM lParam) {
    // The guard lowers the count on every exit, even when the procedure throws.
    struct DepthGuard {
        DepthGuard() { ++t_dispatchDepth; }
        ~DepthGuard() { --t_dispatchDepth; }
    } depth;
    if (record->subclasses.empty()) {
        return CallWindowProcedure(*record, message, wParam, lParam);
    }
    // The frame lives on this stack. FrameGuard pops it on every exit, so t_subclassFrames never
    // keeps a pointer to a frame that has gone.
    SubclassFrame frame{record->hSelf, record->subclasses, 0};
    struct FrameGuard {
        explicit FrameGuard(SubclassFrame* f) { t_subclassFrames.push_back(f); }
        ~FrameGuard() { t_subclassFrames.pop_back(); }
    } guard(&frame);
    return RunSubclassChain(*record, frame, message, wParam, lParam);
}

int DispatchDepth() {
    return t_dispatchDepth;
}

// The low word of wParam is the control's id cut to 16 bits, and the high word is the code; lParam
// is the control's handle. Nothing is sent for an unknown or parentless control.
void NotifyParentCommand(HWND hCtl, WORD code) {
    const WindowRecordPtr record = Lookup(hCtl);
    if (!record || record->hParent == nullptr) {
        return;
    }
    SendMessageW(record->hParent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(record->nId), code),
                 reinterpret_cast<LPARAM>(hCtl));
}

// Fills the caller's header before sending, so the parent reads the sender's handle, id and code.
// Returns the parent's answer, or 0 when there is no parent.
LRESULT NotifyParent(HWND hCtl, NMHDR* pHeader, UINT code) {
    const WindowRecordPtr record = Lookup(hCtl);
    if (!record || record->hParent == nullptr) {
        return 0;
    }
    pHeader->hwndFrom = hCtl;
    // Passing through UINT stops a negative id from being sign-extended into the wider field: -1
    // becomes 0xFFFFFFFF, not all ones.
    pHeader->idFrom = static_cast<UINT_PTR>(static_cast<UINT>(record->nId));
    pHeader->code = code;
    return SendMessageW(record->hParent, WM_NOTIFY, pHeader->idFrom,
                        reinterpret_cast<LPARAM>(pHeader));
}

// The parent's answer to the colour message is taken as the brush. It is null when there is no
// parent or the parent answers 0.
HBRUSH QueryControlColour(HWND hCtl, UINT message, HDC hDC) {
    const HWND hParent = GetParent(hCtl);
    const LRESULT result = hParent != nullptr
                               ? SendMessageW(hParent, message, reinterpret_cast<WPARAM>(hDC),
                                              reinterpret_cast<LPARAM>(hCtl))
                               : 0;
    return reinterpret_cast<HBRUSH>(result);
}

} // namespace afx_internal

// ---- Messages ----------------------------------------------------------------------------------

LRESULT DefWindowProcW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowRecordPtr record = Lookup(hWnd);
    // Returns 0 for a handle that names no living window.
    return record ? record->DefProc(message, wParam, lParam) : 0;
}

LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT message, WPARAM wParam,
                        LPARAM lParam) {
    // Returns 0 when there is no previous procedure to call.
    return lpPrevWndFunc != nullptr ? lpPrevWndFunc(hWnd, message, wParam, lParam) : 0;
}

// ---- Subclassing -------------------------------------------------------------------------------

BOOL SetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass,
                       DWORD_PTR dwRefData) {
    const WindowRecordPtr record = Lookup(hWnd);
    // Fails for a window of another thread, for a null procedure and for a window being destroyed.
    if (!record || pfnSubclass == nullptr || record->owner != std::this_thread::get_id() ||
        record->bDestroying) {
        return FALSE;
    }
    for (SubclassEntry& entry : record->subclasses) {
        // A procedure and id pair that is already installed keeps its place and only gets the new
        // reference data.
        if (entry.pfn == pfnSubclass && entry.uId == uIdSubclass) {
            entry.dwRefData = dwRefData;
            return TRUE;
        }
    }
    // Goes in at the front, so the newest subclass sees messages first. A message already in
    // dispatch does not see it, because its frame holds a copy of the chain.
    record->subclasses.insert(record->subclasses.begin(), {pfnSubclass, uIdSubclass, dwRefData});
    return TRUE;
}

BOOL RemoveWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record || record->owner != std::this_thread::get_id()) {
        return FALSE;
    }
    // Returns TRUE only when a matching entry was actually removed.
    return std::erase_if(record->subclasses,
                         [&](const SubclassEntry& entry) {
                             return entry.pfn == pfnSubclass && entry.uId == uIdSubclass;
                         }) > 0
               ? TRUE
               : FALSE;
}

LRESULT DefSubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowRecordPtr record = Lookup(hWnd);
    if (!record) {
        return 0;
    }
    const auto frame = std::find_if(t_subclassFrames.rbegin(), t_subclassFrames.rend(),
                                    [hWnd](const SubclassFrame* f) { return f->hWnd == hWnd; });
    // Outside any dispatch to hWnd on this thread, the message goes straight to the window
    // procedure.
    if (frame == t_subclassFrames.rend()) {
        return CallWindowProcedure(*record, message, wParam, lParam);
    }
    SubclassFrame& current = **frame;
    // The position is raised for this call and lowered on return, so a subclass that calls
    // DefSubclassProc twice reaches the same next entry both times.
    ++current.position;
    struct Restore {
        SubclassFrame& frame;
        ~Restore() { --frame.position; }
    } restore{current};
    return RunSubclassChain(*record, current, message, wParam, lParam);
}
