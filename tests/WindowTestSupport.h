#pragma once
// A page of every control kind, built from a template of its own, for the window layer's tests.

#include "InputTestSupport.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/ListView.h"
#include "platform/Wnd.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

inline constexpr int kListId = 1000;
inline constexpr int kEditId = 1001;
inline constexpr int kComboId = 1002;
inline constexpr int kHiddenId = 1004;
inline constexpr int kCheckId = 1005;
inline constexpr int kStatusId = 1006;
inline constexpr int kLinkId = 5001;

inline constexpr DialogItemTemplate kTestPageItems[] = {
    {WC_STATICW, -1, L"&Place:", 7, 9, 62, 8, SS_LEFT},
    {WC_EDITW, kEditId, L"", 84, 7, 96, 15, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {WC_LISTVIEWW, kListId, L"", 7, 30, 289, 120,
     WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_ALIGNLEFT | LVS_NOCOLUMNHEADER},
    {WC_STATICW, kStatusId, L"", 186, 9, 102, 8, SS_LEFT},
    {WC_COMBOBOXW, kComboId, L"", 84, 156, 98, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {WC_BUTTONW, kCheckId, L"Show 2-digit codes", 190, 156, 76, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {WC_LINK, kLinkId, L"<a href=\"mailto:team@example.org\" id=\"mail\">Mail</a> or <a>About</a>",
     7, 172, 120, 10, WS_TABSTOP},
    {WC_STATICW, kHiddenId, L"<LocationCount>", 190, 172, 66, 8, SS_LEFT, 0, WS_VISIBLE},
};

inline constexpr DialogTemplate kTestPageTemplate{0,
                                                  WS_CHILD | DS_CONTROL | DS_SETFONT,
                                                  0,
                                                  0,
                                                  303,
                                                  190,
                                                  L"Test Page",
                                                  L"MS Shell Dlg",
                                                  8,
                                                  kTestPageItems};

// Remembers every row it was asked to draw.
class CRecordingList : public CListCtrl {
public:
    struct Draw {
        UINT ctlType;
        UINT ctlId;
        UINT itemId;
        UINT itemState;
        HWND hwndItem;
        bool hasContext; // a device context that GDI calls take
        CRect rcItem;
    };
    std::vector<Draw> draws;

    void DrawItem(LPDRAWITEMSTRUCT pDrawItemStruct) override;
};

class CTestPage : public CPropertyPage {
public:
    explicit CTestPage(const DialogTemplate& dialogTemplate = kTestPageTemplate)
        : CPropertyPage(dialogTemplate) {}

    CEdit m_search;
    CRecordingList m_list;
    CStatic m_status;
    CComboBox m_combo;
    CButton m_check;
    CLinkCtrl m_link;

    std::vector<std::string> events;
    int m_nRowHeight = 40;
    int m_nMeasured = 0;
    COLORREF m_statusColour = RGB(94, 38, 5);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSearchChange();
    void OnComboChange();
    void OnCheckClicked();
    void OnLinkClick(NMHDR* pHeader, LRESULT* pResult);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasureItemStruct);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};

#ifndef _WIN32
#include <QWidget>

// A key press and release sent to the widget itself, for the cases of Qt's own delivery.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {});
// A left click at a point of the widget.
void Click(QWidget* widget, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
#endif

// A test with the test page open and shown for its whole run.
class OpenTestPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(page.Create(nullptr));
        page.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        page.DestroyWindow();
        FlushDeferredDeletes();
    }

    CTestPage page;
};
