/*
 * Keeps a window's controls placed as its client area is resized. Each control is a panel in a
 * tree under a root panel: a panel takes its margins from its parent's rectangle when added, and
 * each Layout works out its rectangle from the parent's new one by its anchors, parents before
 * children. Controls move in one deferred batch and the size box moves directly. Hook subclasses
 * the window and must come before any panel is made; size changes lay the tree out again,
 * WM_GETMINMAXINFO holds the least client size, and the window's destruction unhooks it.
 */
#include "WndResizer.h"

#include "platform/Platform.h"
#include "platform/Resources.h"

#include <algorithm>

namespace {

// A control's rectangle in its parent's client coordinates.
BOOL GetChildRect(HWND hParent, HWND hChild, CRect& rect) {
    if (!::GetWindowRect(hChild, rect)) {
        return FALSE;
    }
    // ScreenToClient takes one point, so the two corners are converted apart and the rectangle
    // built again.
    POINT topLeft{rect.left, rect.top}, bottomRight{rect.right, rect.bottom};
    if (!::ScreenToClient(hParent, &topLeft) || !::ScreenToClient(hParent, &bottomRight)) {
        return FALSE;
    }
    rect = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    return TRUE;
}

// One axis of a panel: its near and far edge within the parent's [start, end).
void PlaceAxis(bool nearBit, bool farBit, LONG start, LONG end, LONG nearMargin, LONG farMargin,
               LONG size, LONG minSize, LONG maxSize, LONG& first, LONG& last) {
    // Anchored at both edges, the panel stretches with both margins and its length is clamped to
    // [minSize, maxSize]: start 0, end 300, margins 10 and 20 and min 50 give 10 to 280; with end
    // 60 the length 30 rises to 50, giving 10 to 60, past the far margin.
    if (nearBit && farBit) {
        first = start + nearMargin;
        last = std::max(end - farMargin, first);
        last = first + std::clamp(last - first, minSize, maxSize);
    } else if (farBit) {
        last = end - farMargin;
        first = last - size;
    } else {
        first = start + nearMargin;
        last = first + size;
    }
}

// The size box is as wide and high as a vertical scroll bar is wide.
LONG GripSize() {
    return ::GetSystemMetrics(SM_CXVSCROLL);
}

} // namespace

CPanel::CPanel(const CString& name, const CRect& rect) : m_name(name), m_rect(rect) {}

void CPanel::SetAnchor(UINT anchor) {
    // An axis with neither bit falls back to its near edge, and bits outside ANCHOR_ALL are
    // dropped.
    if ((anchor & (ANCHOR_LEFT | ANCHOR_RIGHT)) == 0) {
        anchor |= ANCHOR_LEFT;
    }
    if ((anchor & (ANCHOR_TOP | ANCHOR_BOTTOM)) == 0) {
        anchor |= ANCHOR_TOP;
    }
    m_anchor = anchor & ANCHOR_ALL;
}

CPanel* CPanel::AddChild(std::unique_ptr<CPanel> child) {
    // Margins are measured against this panel's rectangle as it stands, so both rectangles must be
    // in the same coordinates; a child inside its parent has margins of zero or more.
    child->m_margins = {child->m_rect.left - m_rect.left, child->m_rect.top - m_rect.top,
                        m_rect.right - child->m_rect.right, m_rect.bottom - child->m_rect.bottom};
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

// Depth first and ignoring case: a child is tried before its own children, and those before its
// later siblings.
CPanel* CPanel::FindChild(const CString& name) const {
    for (const auto& child : m_children) {
        if (child->m_name.CompareNoCase(name) == 0) {
            return child.get();
        }
        if (CPanel* found = child->FindChild(name)) {
            return found;
        }
    }
    return nullptr;
}

// Sizes come from the rectangle of the previous layout, so an axis not anchored at both edges
// keeps its length; this panel is placed and moved before its children, which are laid out against
// its new rectangle.
void CPanel::Layout(const CRect& parentRect, HDWP& hDwp) {
    CRect rect;
    PlaceAxis(m_anchor & ANCHOR_LEFT, m_anchor & ANCHOR_RIGHT, parentRect.left, parentRect.right,
              m_margins.left, m_margins.right, m_rect.Width(), m_minSize.cx, m_maxSize.cx,
              rect.left, rect.right);
    PlaceAxis(m_anchor & ANCHOR_TOP, m_anchor & ANCHOR_BOTTOM, parentRect.top, parentRect.bottom,
              m_margins.top, m_margins.bottom, m_rect.Height(), m_minSize.cy, m_maxSize.cy,
              rect.top, rect.bottom);
    m_rect = rect;
    OnResized(hDwp);
    for (const auto& child : m_children) {
        child->Layout(m_rect, hDwp);
    }
}

CUIPanel::CUIPanel(HWND hParent, UINT uID, const CRect& rect)
    : CPanel(CString(std::to_wstring(uID)), rect), m_hParent(hParent), m_uID(uID) {}

void CUIPanel::OnResized(HDWP& hDwp) {
    HWND hControl = ::GetDlgItem(m_hParent, static_cast<int>(m_uID));
    // DeferWindowPos may return a different handle, which the calls after it must use.
    if (hControl != nullptr && hDwp != nullptr) {
        hDwp = ::DeferWindowPos(hDwp, hControl, nullptr, m_rect.left, m_rect.top, m_rect.Width(),
                                m_rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

CGripperPanel::CGripperPanel(HWND hWnd, const CRect& rect) : CPanel(L"_resizeGrip", rect) {
    // Created without WS_VISIBLE, so the box stays hidden until SetVisible shows it.
    m_bVisible = FALSE;
    // The system's size box, made hidden.
    m_hGrip = ::CreateWindowExW(
        0, WC_SCROLLBARW, L"", WS_CHILD | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN, rect.left,
        rect.top, rect.Width(), rect.Height(), hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
}

CGripperPanel::~CGripperPanel() {
    if (m_hGrip != nullptr && ::IsWindow(m_hGrip)) {
        ::DestroyWindow(m_hGrip);
    }
}

void CGripperPanel::Release() {
    m_hGrip = nullptr;
}

BOOL CGripperPanel::IsVisible() const {
    return m_bVisible;
}

void CGripperPanel::SetVisible(BOOL bVisible) {
    m_bVisible = bVisible;
    if (m_hGrip != nullptr) {
        ::ShowWindow(m_hGrip, bVisible ? SW_SHOWNA : SW_HIDE);
        // Over the controls in the corner.
        ::SetWindowPos(m_hGrip, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void CGripperPanel::OnResized(HDWP&) {
    if (m_hGrip != nullptr) {
        ::MoveWindow(m_hGrip, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), TRUE);
    }
}

CWndResizer::CWndResizer() = default;

CWndResizer::~CWndResizer() {
    Unhook();
}

BOOL CWndResizer::Hook(CWnd* pParent) {
    return pParent != nullptr ? Hook(pParent->GetSafeHwnd()) : FALSE;
}

BOOL CWndResizer::Hook(HWND hWnd) {
    if (m_hWnd != nullptr || !::IsWindow(hWnd)) {
        return FALSE;
    }
    CRect client;
    ::GetClientRect(hWnd, client);
    // This object is the reference data SubclassProc reads back, so it must outlive the hook.
    if (!::SetWindowSubclass(hWnd, &CWndResizer::SubclassProc, 0,
                             reinterpret_cast<DWORD_PTR>(this))) {
        return FALSE;
    }
    m_hWnd = hWnd;
    m_root.m_rect = client;
    const LONG grip = GripSize();
    // The size box fills the client area's bottom-right square and follows that corner.
    auto gripper = std::make_unique<CGripperPanel>(
        hWnd, CRect(client.right - grip, client.bottom - grip, client.right, client.bottom));
    gripper->SetAnchor(ANCHOR_RIGHT | ANCHOR_BOTTOM);
    m_pGrip = static_cast<CGripperPanel*>(m_root.AddChild(std::move(gripper)));
    return TRUE;
}

void CWndResizer::SetMinimumSize(SIZE clientSize) {
    m_minClient = clientSize;
    // The window takes its new least size now.
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shrinks the window to the work area less slack, then slides it inside: with work 0 to 1920 wide,
// a window from 1800 to 2200 keeps width 400 and moves to 1520. Returns FALSE when nothing would
// change or the monitor is unknown; after a move the least size is 0 until set again.
BOOL CWndResizer::MoveIntoWorkArea(LONG slack) {
    CRect window;
    ::GetWindowRect(m_hWnd, window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return FALSE;
    }
    CRect work(monitor.rcWork);
    work.DeflateRect(slack, slack);
    const LONG width = std::min(window.Width(), work.Width());
    const LONG height = std::min(window.Height(), work.Height());
    const LONG left = std::clamp(window.left, work.left, work.right - width);
    const LONG top = std::clamp(window.top, work.top, work.bottom - height);
    if (CRect(left, top, left + width, top + height) == window) {
        return FALSE;
    }
    // A least size kept from before must not hold the window larger.
    SetMinimumSize({0, 0});
    ::MoveWindow(m_hWnd, left, top, width, height, TRUE);
    return TRUE;
}

SIZE CWndResizer::FrameSize() const {
    CRect window;
    CRect client;
    if (!::GetWindowRect(m_hWnd, window) || !::GetClientRect(m_hWnd, client)) {
        return {-1, -1};
    }
    return {window.Width() - client.Width(), window.Height() - client.Height()};
}

// Records the frame it fitted and holds the current client size as the least, so the window cannot
// be dragged smaller.
void CWndResizer::FitToWorkArea() {
    if (m_hWnd == nullptr) {
        return;
    }
    MoveIntoWorkArea(0);
    m_frameFitted = FrameSize();
    m_bFitted = true;
    CRect client;
    ::GetClientRect(m_hWnd, client);
    SetMinimumSize({client.Width(), client.Height()});
}

void CWndResizer::FitFrameToWorkArea() {
    const SIZE frame = FrameSize();
    // While the window manager takes the window in, Qt may tell for a moment of a window
    // smaller than its client area, or of its frame with the client at the screen's corner
    // (its place in the new frame): nothing to go by until the window's true place follows.
    POINT corner{0, 0};
    if (!m_bFitted || frame.cx < 0 || frame.cy < 0 ||
        (frame.cx == m_frameFitted.cx && frame.cy == m_frameFitted.cy) ||
        !::ClientToScreen(m_hWnd, &corner) || (corner.x == 0 && corner.y == 0)) {
        return;
    }
    // Recorded before moving: the move sends WM_MOVE and WM_SIZE, which come back here and now
    // find the frame unchanged.
    m_frameFitted = frame;
    // Kept because MoveIntoWorkArea sets the least size to 0.
    const SIZE least = m_minClient;
    const LONG slack = frame.cx > 0 || frame.cy > 0 ? GetWindowFrameTolerance(m_hWnd) : 0;
    if (MoveIntoWorkArea(slack)) {
        CRect client;
        ::GetClientRect(m_hWnd, client);
        // The old least size returns, cut to the client area the move left: least 800 by 600 and
        // client 780 by 600 give 780 by 600.
        SetMinimumSize({std::min(least.cx, client.Width()), std::min(least.cy, client.Height())});
    }
}

void CWndResizer::Unhook() {
    if (m_hWnd != nullptr) {
        ::RemoveWindowSubclass(m_hWnd, &CWndResizer::SubclassProc, 0);
        m_hWnd = nullptr;
    }
}

// A new panel goes under the root with the control's current place, its margins measured against
// the client area Hook found; null when unhooked or without such a control.
CPanel* CWndResizer::GetPanel(UINT uID) {
    if (CPanel* panel = FindPanel(std::to_wstring(uID).c_str())) {
        return panel;
    }
    HWND hControl = m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, static_cast<int>(uID)) : nullptr;
    CRect rect;
    if (hControl == nullptr || !GetChildRect(m_hWnd, hControl, rect)) {
        return nullptr;
    }
    return m_root.AddChild(std::make_unique<CUIPanel>(m_hWnd, uID, rect));
}

void CWndResizer::SetAnchors(std::initializer_list<std::pair<UINT, UINT>> anchors) {
    for (const auto& [uID, anchor] : anchors) {
        if (CPanel* pPanel = GetPanel(uID)) {
            pPanel->SetAnchor(anchor);
        }
    }
}

CPanel* CWndResizer::FindPanel(LPCWSTR pszName) const {
    const CString name(pszName);
    if (name.CompareNoCase(m_root.GetName()) == 0) {
        return const_cast<CRootPanel*>(&m_root);
    }
    return m_root.FindChild(name);
}

void CWndResizer::Layout() {
    if (m_hWnd == nullptr) {
        return;
    }
    CRect client;
    ::GetClientRect(m_hWnd, client);
    m_root.m_rect = client;
    HDWP hDwp = ::BeginDeferWindowPos(static_cast<int>(m_root.m_children.size()));
    for (const auto& child : m_root.m_children) {
        child->Layout(m_root.m_rect, hDwp);
    }
    ::EndDeferWindowPos(hDwp);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CWndResizer::SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR dwRefData) {
    auto* pThis = reinterpret_cast<CWndResizer*>(dwRefData);
    // A minimized window is not laid out, so the controls keep their places for its restored size.
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED) {
        pThis->Layout();
        pThis->FitFrameToWorkArea();
    } else if (message == WM_MOVE) {
        const LRESULT result = ::DefSubclassProc(hWnd, message, wParam, lParam);
        pThis->FitFrameToWorkArea();
        return result;
    } else if (message == WM_GETMINMAXINFO && lParam != 0) {
        const LRESULT result = ::DefSubclassProc(hWnd, message, wParam, lParam);
        // The least client size, with the frame the window has around it.
        CRect window;
        CRect client;
        ::GetWindowRect(hWnd, window);
        ::GetClientRect(hWnd, client);
        auto* pInfo = reinterpret_cast<LPMINMAXINFO>(lParam);
        // A least client width of 400, in a window 416 wide around a 400-wide client, allows no
        // track narrower than 416.
        pInfo->ptMinTrackSize.x = std::max<LONG>(
            pInfo->ptMinTrackSize.x, pThis->m_minClient.cx + window.Width() - client.Width());
        pInfo->ptMinTrackSize.y = std::max<LONG>(
            pInfo->ptMinTrackSize.y, pThis->m_minClient.cy + window.Height() - client.Height());
        return result;
    } else if (message == WM_NCDESTROY) {
        // The window goes, and its widget with the grip: let go of both.
        if (pThis->m_pGrip != nullptr) {
            // Released first, so neither SetVisible nor the destructor touches the box the window
            // destroys with itself.
            pThis->m_pGrip->Release();
            pThis->m_pGrip->SetVisible(FALSE);
        }
        const LRESULT result = ::DefSubclassProc(hWnd, message, wParam, lParam);
        // Unhooked after default handling, which leaves the resizer free to be hooked again.
        pThis->Unhook();
        return result;
    }
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}
