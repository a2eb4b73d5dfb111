#pragma once
// The layout kit: keeps a window's controls anchored to its edges as the window is resized.

#include "platform/Wnd.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

enum : UINT {
    ANCHOR_LEFT = 1,
    ANCHOR_TOP = 2,
    ANCHOR_RIGHT = 4,
    ANCHOR_BOTTOM = 8,
    ANCHOR_ALL = ANCHOR_LEFT | ANCHOR_TOP | ANCHOR_RIGHT | ANCHOR_BOTTOM,
};

// A rectangle of the window laid out by its anchor within its parent panel.
class CPanel {
public:
    explicit CPanel(const CString& name, const CRect& rect);
    CPanel(const CPanel&) = delete;
    CPanel& operator=(const CPanel&) = delete;
    virtual ~CPanel() = default;

    // One bit of a pair keeps the size and the distance to that edge; both bits stretch.
    // Without left or right, left is added; without top or bottom, top is added.
    void SetAnchor(UINT anchor);
    UINT GetAnchor() const { return m_anchor; }
    const CString& GetName() const { return m_name; }
    const CRect& GetRect() const { return m_rect; }
    virtual BOOL IsVisible() const { return m_bVisible; }
    virtual void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }

    // Width and height a stretching panel keeps within.
    SIZE m_minSize{10, 10};
    SIZE m_maxSize{100000, 100000};

protected:
    friend class CWndResizer;
    friend class CRootPanel;
    // Places the panel within its parent's new rectangle, then its children within it.
    void Layout(const CRect& parentRect, HDWP& hDwp);
    // Called with the panel's new rectangle; a control's panel moves its control.
    virtual void OnResized(HDWP& hDwp) { (void)hDwp; }
    CPanel* AddChild(std::unique_ptr<CPanel> child);
    CPanel* FindChild(const CString& name) const; // case-insensitive, the whole tree

    CString m_name;
    UINT m_anchor = ANCHOR_LEFT | ANCHOR_TOP;
    CRect m_rect;
    BOOL m_bVisible = TRUE;
    // Distances to the parent's edges when the panel was added.
    RECT m_margins{0, 0, 0, 0};
    std::vector<std::unique_ptr<CPanel>> m_children;
};

// The window's client area.
class CRootPanel : public CPanel {
public:
    CRootPanel() : CPanel(L"_root", CRect()) {}
};

// A control of the window, named by its id in decimal.
class CUIPanel : public CPanel {
public:
    CUIPanel(HWND hParent, UINT uID, const CRect& rect);

protected:
    void OnResized(HDWP& hDwp) override;

private:
    HWND m_hParent;
    UINT m_uID;
};

// The size grip in the bottom right corner; hidden until shown.
class CGripperPanel : public CPanel {
public:
    CGripperPanel(HWND hWnd, const CRect& rect);
    ~CGripperPanel() override;
    BOOL IsVisible() const override;
    void SetVisible(BOOL bVisible) override;
    // The window is going and takes its child, the grip, with it.
    void Release();

protected:
    void OnResized(HDWP& hDwp) override;

private:
    // The size box, a child window of the window; destroyed here when the window outlives
    // the panel.
    HWND m_hGrip = nullptr;
};

class CWndResizer {
public:
    CWndResizer();
    CWndResizer(const CWndResizer&) = delete;
    CWndResizer& operator=(const CWndResizer&) = delete;
    ~CWndResizer();

    // Takes the window's client area as the root and sees its WM_SIZE before the window
    // does; a second call does nothing and returns FALSE.
    BOOL Hook(CWnd* pParent);
    BOOL Hook(HWND hWnd);
    // The panel of a control, created from its current rectangle when there is none yet;
    // null when the window has no such control.
    CPanel* GetPanel(UINT uID);
    // Anchors each listed control that the window has: pairs of control id and anchor.
    void SetAnchors(std::initializer_list<std::pair<UINT, UINT>> anchors);
    // Any panel by name, without regard to case: "_root", "_resizeGrip", or a control's id.
    CPanel* FindPanel(LPCWSTR pszName) const;
    // The least client size the window can be made (its WM_GETMINMAXINFO answer, the frame
    // added), so that its controls never overlap; none ({0, 0}) at first.
    void SetMinimumSize(SIZE clientSize);
    // Keeps the window on its monitor's work area: its size where that fits, otherwise the work
    // area's (in either direction alone), moved inside it; the client size it ends with is then
    // its least size. Call once the window has its first size and its controls their anchors.
    // Where the window manager puts its frame around the window only once it shows (X11), the
    // window is fitted again when its frame changes, frame and all, its least size lowered to
    // what fits; a window that fits stays as it is.
    void FitToWorkArea();
    // Lays the panels out for the window's present size.
    void Layout();

private:
    static LRESULT SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR uIdSubclass, DWORD_PTR dwRefData);
    void Unhook();
    // Moves and shrinks the window so that all of it lies on its monitor's work area, slack
    // pixels in from each edge; FALSE when it already does.
    BOOL MoveIntoWorkArea(LONG slack);
    // How much larger the window is than its client area: its frame; negative when unknown.
    SIZE FrameSize() const;
    void FitFrameToWorkArea();

    HWND m_hWnd = nullptr;
    SIZE m_minClient{0, 0};
    SIZE m_frameFitted{0, 0};
    bool m_bFitted = false;
    CRootPanel m_root;
    CGripperPanel* m_pGrip = nullptr;
};
