// The layout kit: controls follow the edges their anchors name when the window is resized.

#include "ListsTestPage.h"

#include <algorithm>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <QSizeGrip>
#endif

namespace {

CRect ChildRect(HWND hParent, int id) {
    CRect rect;
    ::GetWindowRect(::GetDlgItem(hParent, id), rect);
    POINT a{rect.left, rect.top}, b{rect.right, rect.bottom};
    ::ScreenToClient(hParent, &a);
    ::ScreenToClient(hParent, &b);
    return CRect(a.x, a.y, b.x, b.y);
}

CRect ClientRect(HWND hWnd) {
    CRect rect;
    ::GetClientRect(hWnd, rect);
    return rect;
}

// Grows the window's client area by dx and dy.
void Grow(HWND hWnd, int dx, int dy) {
    CRect window;
    ::GetWindowRect(hWnd, window);
    ::MoveWindow(hWnd, window.left, window.top, window.Width() + dx, window.Height() + dy, TRUE);
}

struct ResizablePage {
    ResizablePage() : page(40) {
        EXPECT_TRUE(page.Create(nullptr));
        EXPECT_TRUE(resizer.Hook(&page));
    }
    ~ResizablePage() { page.DestroyWindow(); }
    CTestPage page;
    CWndResizer resizer;
};

} // namespace

TEST(WndResizer, AnchorsAfterAResize) {
    ResizablePage r;
    const HWND hWnd = r.page.m_hWnd;
    struct Case {
        int id;
        UINT anchor;
        int dLeft, dTop, dRight, dBottom; // how each edge moves when the client grows by 60x40
    } cases[] = {
        {1000, ANCHOR_ALL, 0, 0, 60, 40},                  // stretches both ways
        {5001, ANCHOR_LEFT | ANCHOR_BOTTOM, 0, 40, 0, 40}, // follows the bottom at its left
        {1008, ANCHOR_BOTTOM, 0, 40, 0, 40},               // left is added: the same
        {1007, ANCHOR_RIGHT | ANCHOR_BOTTOM, 60, 40, 60, 40},
        {1006, 0, 0, 0, 0, 0}, // completed to left and top
    };
    std::vector<CRect> before;
    for (const Case& c : cases) {
        CPanel* panel = r.resizer.GetPanel(c.id);
        ASSERT_NE(panel, nullptr) << c.id;
        panel->SetAnchor(c.anchor);
        before.push_back(ChildRect(hWnd, c.id));
    }
    EXPECT_EQ(r.resizer.GetPanel(1008)->GetAnchor(), UINT(ANCHOR_LEFT | ANCHOR_BOTTOM));
    EXPECT_EQ(r.resizer.GetPanel(1006)->GetAnchor(), UINT(ANCHOR_LEFT | ANCHOR_TOP));

    const CRect clientBefore = ClientRect(hWnd);
    Grow(hWnd, 60, 40);
    const CRect clientAfter = ClientRect(hWnd);
    ASSERT_EQ(clientAfter.Width(), clientBefore.Width() + 60);
    ASSERT_EQ(clientAfter.Height(), clientBefore.Height() + 40);

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const CRect after = ChildRect(hWnd, c.id);
        EXPECT_EQ(after.left, before[i].left + c.dLeft) << c.id;
        EXPECT_EQ(after.top, before[i].top + c.dTop) << c.id;
        EXPECT_EQ(after.right, before[i].right + c.dRight) << c.id;
        EXPECT_EQ(after.bottom, before[i].bottom + c.dBottom) << c.id;
    }

    // Shrinking back restores every control's rectangle.
    Grow(hWnd, -60, -40);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ChildRect(hWnd, cases[i].id), before[i]) << cases[i].id;
    }
}

namespace {

// A page whose own WM_SIZE handler notes where the list is when it runs.
class CSizeWatchPage : public CTestPage {
public:
    CSizeWatchPage() : CTestPage(40) {}
    CRect m_listAtOnSize;

protected:
    void OnSize(UINT, int, int) { m_listAtOnSize = ChildRect(m_hWnd, 1000); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSizeWatchPage, CTestPage)
ON_WM_SIZE()
END_MESSAGE_MAP()

} // namespace

TEST(WndResizer, LaysOutBeforeTheWindowsOwnSizeHandler) {
    CSizeWatchPage page;
    ASSERT_TRUE(page.Create(nullptr));
    CWndResizer resizer;
    ASSERT_TRUE(resizer.Hook(&page));
    resizer.GetPanel(1000)->SetAnchor(ANCHOR_ALL);
    const CRect before = ChildRect(page.m_hWnd, 1000);
    Grow(page.m_hWnd, 50, 30);
    EXPECT_EQ(page.m_listAtOnSize.Width(), before.Width() + 50);
    EXPECT_EQ(page.m_listAtOnSize.Height(), before.Height() + 30);
    page.DestroyWindow();
}

TEST(WndResizer, StretchingStopsAtTheSmallestSize) {
    ResizablePage r;
    const HWND hWnd = r.page.m_hWnd;
    r.resizer.GetPanel(1000)->SetAnchor(ANCHOR_ALL);
    const CRect list = ChildRect(hWnd, 1000);
    const LONG rightMargin = ClientRect(hWnd).right - list.right;
    Grow(hWnd, -(list.Width() + 50), 0);
    const CRect after = ChildRect(hWnd, 1000);
    EXPECT_EQ(after.left, list.left);
    // The list keeps its margin until it would be narrower than 10 pixels. (Windows keeps a
    // window with a caption wider than asked here, so there the margin is what stops it.)
    EXPECT_EQ(after.Width(), std::max<LONG>(10, ClientRect(hWnd).right - rightMargin - list.left));
}

TEST(WndResizer, PanelsByIdAndName) {
    ResizablePage r;
    CPanel* list = r.resizer.GetPanel(1000);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(r.resizer.GetPanel(1000), list); // made once
    EXPECT_EQ(r.resizer.FindPanel(L"1000"), list);
    EXPECT_EQ(r.resizer.GetPanel(4242), nullptr); // no such control
    EXPECT_EQ(r.resizer.FindPanel(L"4242"), nullptr);
    ASSERT_NE(r.resizer.FindPanel(L"_ROOT"), nullptr);
    EXPECT_EQ(r.resizer.FindPanel(L"_root")->GetRect(), ClientRect(r.page.m_hWnd));
    EXPECT_FALSE(r.resizer.Hook(&r.page)); // a second attach does nothing
}

TEST(WndResizer, GripSitsInTheCornerHiddenUntilShown) {
    ResizablePage r;
    const HWND hWnd = r.page.m_hWnd;
    CPanel* grip = r.resizer.FindPanel(L"_RESIZEGRIP");
    ASSERT_NE(grip, nullptr);
    EXPECT_FALSE(grip->IsVisible());
    EXPECT_EQ(grip->GetAnchor(), UINT(ANCHOR_RIGHT | ANCHOR_BOTTOM));
    grip->SetVisible(TRUE);
    EXPECT_TRUE(grip->IsVisible());

    Grow(hWnd, 30, 20);
    const CRect client = ClientRect(hWnd);
    EXPECT_EQ(grip->GetRect().right, client.right);
    EXPECT_EQ(grip->GetRect().bottom, client.bottom);
    EXPECT_GT(grip->GetRect().Width(), 0);
}

TEST(WndResizer, TheGripIsTheSystemsSizeBoxInTheCorner) {
    CTestPage page(40);
    ASSERT_TRUE(page.Create(nullptr));
    HWND hGrip = nullptr;
    {
        CWndResizer resizer;
        ASSERT_TRUE(resizer.Hook(&page));
        // A child window after the controls, hidden until shown.
        for (HWND hChild = GetWindow(page, GW_CHILD); hChild != nullptr;
             hChild = GetWindow(hChild, GW_HWNDNEXT)) {
            hGrip = hChild;
        }
        ASSERT_NE(hGrip, nullptr);
#ifdef _WIN32
        wchar_t className[32]{};
        ::GetClassNameW(hGrip, className, 32);
        EXPECT_EQ(::lstrcmpiW(className, WC_SCROLLBARW), 0);
        EXPECT_NE(GetWindowLongW(hGrip, GWL_STYLE) & SBS_SIZEGRIP, 0u);
#else
        EXPECT_NE(qobject_cast<QSizeGrip*>(GetWindowWidget(hGrip)), nullptr);
#endif
        EXPECT_FALSE(IsWindowVisible(hGrip));
        EXPECT_EQ(GetWindowLongW(hGrip, GWL_STYLE) & WS_TABSTOP, 0u);
        resizer.FindPanel(L"_resizeGrip")->SetVisible(TRUE);
        page.ShowWindow(SW_SHOW);
        EXPECT_TRUE(IsWindowVisible(hGrip));

        Grow(page, 30, 20);
        const CRect client = ClientRect(page);
        CRect grip;
        GetWindowRect(hGrip, grip);
        page.ScreenToClient(grip);
        const int size = GetSystemMetrics(SM_CXVSCROLL);
        EXPECT_GT(size, 0);
        EXPECT_EQ(grip,
                  CRect(client.right - size, client.bottom - size, client.right, client.bottom));
    }
    // The kit went before the window: the grip goes with the kit.
    EXPECT_FALSE(IsWindow(hGrip));
    page.DestroyWindow();
}

TEST(WndResizer, LetsGoWhenTheWindowGoes) {
    CWndResizer resizer;
    {
        CTestPage page(40);
        ASSERT_TRUE(page.Create(nullptr));
        ASSERT_TRUE(resizer.Hook(&page));
        resizer.GetPanel(1000)->SetAnchor(ANCHOR_ALL);
        resizer.FindPanel(L"_resizeGrip")->SetVisible(TRUE);
        page.DestroyWindow();
    }
    // The window is gone: the kit no longer knows a window and lays out nothing.
    resizer.Layout();
    EXPECT_EQ(resizer.GetPanel(1001), nullptr);
    EXPECT_FALSE(resizer.FindPanel(L"_resizeGrip")->IsVisible());
}
