#pragma once
// The code list of a lookup page: it keeps a copy of the records it shows, one per row, and
// has its page paint every row.

#include "OrloListCtrlCore.h"

#include <concepts>
#include <functional>
#include <vector>

// Fills the row rectangle with the card gradient: edge colour at the top, peak colour a
// quarter of the way down, edge colour again at the bottom. The bands start at x = 0, the
// list's left edge, whatever rect.left is.
void FillRowGradient(CDC* pDC, CRect rect, COLORREF peak, COLORREF edge);

// The background every row painter starts with: moves rcItem's left edge 10 pixels right
// (the texts start there) and fills the row, all but its top and bottom pixel line, in the
// colours of its state: selected, odd or even.
void PaintRowBackground(LPDRAWITEMSTRUCT pDIS);

// The colour the row's background has at line y of the list's client area.
COLORREF RowBackgroundAt(const DRAWITEMSTRUCT& dis, int y);

// The frame that shows the list's focus on its current row: dashes inside the row's card, dark
// enough to stand out 3:1 from the gradient of every kind of row.
void DrawRowFocusFrame(CDC* pDC, const CRect& row);

// The room a text that is cut leaves before the next column of its line.
inline constexpr LONG kRowColumnGap = 8;

// Draws one text of a row with the context's font, in the shade of its colour nearest to it,
// darker or lighter, that stands out at least 4.5:1 from the part of the row's gradient behind
// its letters (the colour itself where it does already), on selected and unselected rows alike.
// Where no shade does (the second line of a selected row, whose gradient runs from light to
// dark), it is drawn light on a ground of the gradient's darkest colour. A text that does not
// fit its rectangle (cut with an ellipsis or clipped) is noted with the row's list, which shows
// it whole as the row's tooltip. Every page's painter draws its texts through here.
void DrawRowText(CDC* pDC, const DRAWITEMSTRUCT& dis, const CString& text, CRect rect, UINT nFormat,
                 COLORREF colour);

template <typename Page, typename Record> class COrloListCtrl : public COrloListCtrlCore {
public:
    struct RowPaintInfo {
        LPDRAWITEMSTRUCT pDIS;
        Record record;
    };
    using PaintRowFn = void (Page::*)(RowPaintInfo*);

    // Shows exactly these records, replacing every row. Any thread may call it: the copy is
    // made on the caller's thread, the rows are replaced on the list's own, the caller waiting.
    void SetRecords(const std::vector<Record>& records) {
        std::vector<Record> copy(records);
        const std::function<void()> replace = [this, &copy] {
            const RedrawHeld held(m_hWnd);
            SendMessage(LVM_DELETEALLITEMS);
            ForgetCutTexts();
            m_records = std::move(copy);
            SetItemCount(static_cast<int>(m_records.size())); // room for the rows at once
            for (size_t i = 0; i < m_records.size(); ++i) {
                InsertRow(static_cast<int>(i));
            }
        };
        ::SendMessageW(m_hWnd, WM_ORLO_RUNONOWNER, 0, reinterpret_cast<LPARAM>(&replace));
    }

    void ClearRecords() {
        SendMessage(LVM_DELETEALLITEMS);
        ForgetCutTexts();
        m_records.clear();
    }

    void AddRecord(const Record& record) {
        InsertRow(static_cast<int>(m_records.size()));
        m_records.push_back(record);
    }

    void DrawItem(LPDRAWITEMSTRUCT pDIS) override {
        if (m_pPage == nullptr || m_pfnPaintRow == nullptr || pDIS == nullptr ||
            pDIS->itemID >= m_records.size()) {
            return;
        }
        const CRect row(pDIS->rcItem); // the painter moves its left edge
        ForgetCutTexts(pDIS->itemID);
        RowPaintInfo info{pDIS, m_records[pDIS->itemID]};
        (m_pPage->*m_pfnPaintRow)(&info);
        // The list has the focus and this is its current row: a keyboard user sees where it is.
        if (pDIS->itemState & ODS_FOCUS) {
            DrawRowFocusFrame(CDC::FromHandle(pDIS->hDC), row);
        }
    }

    Page* m_pPage = nullptr;
    PaintRowFn m_pfnPaintRow = nullptr;
    std::vector<Record> m_records;

protected:
    // The page's text for the row's record, when the page has one.
    CString RowText(int nItem) const override {
        return AskPage(nItem, [](const Page& page, const Record& record) {
            if constexpr (requires {
                              { page.RowText(record) } -> std::convertible_to<CString>;
                          }) {
                return CString(page.RowText(record));
            }
            return CString();
        });
    }

    CString CodeText(int nItem) const override {
        return AskPage(nItem, [](const Page& page, const Record& record) {
            if constexpr (requires {
                              { page.CodeText(record) } -> std::convertible_to<CString>;
                          }) {
                return CString(page.CodeText(record));
            }
            return CString();
        });
    }

private:
    // What the page answers for row nItem's record; empty for a row without one.
    template <typename Ask> CString AskPage(int nItem, Ask ask) const {
        if (m_pPage == nullptr || nItem < 0 || static_cast<size_t>(nItem) >= m_records.size()) {
            return CString();
        }
        return ask(*m_pPage, m_records[static_cast<size_t>(nItem)]);
    }

    // Rows carry no text and no data: the record of row i is m_records[i].
    void InsertRow(int nIndex) { InsertItem(LVIF_TEXT, nIndex, L"", 0, 0, 0, 0); }
};
