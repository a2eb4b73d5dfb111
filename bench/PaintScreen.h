// One screen of a code list's rows painted by the list itself, as the list view asks for them:
// 1080 pixels of rows kRowHeight high, kScreenWidth wide, the fourth one selected.
#pragma once

#include "platform/DC.h"
#include "platform/WinApi.h"

inline constexpr int kScreenWidth = 600;
inline constexpr int kScreenHeight = 1080;

template <class List> void PaintScreenOfRows(List& list, CImageDC& dc, int nRowHeight) {
    for (int row = 0; row < kScreenHeight / nRowHeight; ++row) {
        DRAWITEMSTRUCT dis{ODT_LISTVIEW,
                           1000,
                           UINT(row),
                           ODA_DRAWENTIRE,
                           row == 3 ? ODS_SELECTED : 0u,
                           list.m_hWnd,
                           dc.GetSafeHdc(),
                           CRect(0, row * nRowHeight, kScreenWidth, (row + 1) * nRowHeight),
                           0};
        list.DrawItem(&dis);
    }
}
