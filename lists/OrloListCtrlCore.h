#pragma once
// What every code list and every lookup page share: the list keeps its page's row height
// whatever font it gets, and the page answers the height and colours its labels.

#include "platform/Dialog.h"
#include "platform/ListView.h"

#include <map>
#include <unordered_map>

// How a text of a row is painted to stand out from the row's gradient: its colour's shade, and
// whether it needs a ground of the gradient's darkest colour behind it.
struct RowTextLook {
    COLORREF shade;
    bool ground;
};

class COrloListCtrlCore : public CListCtrl {
public:
    COrloListCtrlCore() = default;

    // What decides a row text's look: its colour, the row's kind (by its gradient's peak) and
    // height, and the lines of the row the text takes.
    struct TextLookKey {
        COLORREF colour;
        COLORREF rowPeak;
        LONG top;
        LONG bottom;
        LONG rowHeight;
        auto operator<=>(const TextLookKey&) const = default;
    };
    // The look kept for the key, or the one work() gives, kept from then on.
    template <typename Work> RowTextLook LookOf(const TextLookKey& key, Work&& work) {
        const auto it = m_looks.find(key);
        return it != m_looks.end() ? it->second : m_looks.emplace(key, work()).first->second;
    }

    // The whole texts that the last painting of row nItem cut, one a line; empty when it cut
    // none. A cut name shows whole as the row's tooltip.
    CString CutTexts(int nItem) const;
    // Called as a text of row nItem is painted cut.
    void NoteCutText(UINT nItem, const CString& text);

protected:
    // Many rows are replaced with the list's drawing held: a list view that redrew after each
    // of a thousand inserted rows would keep the window from answering for seconds. The list
    // is drawn whole once the rows are in.
    class RedrawHeld {
    public:
        explicit RedrawHeld(HWND hList) : m_hList(hList) {
            ::SendMessageW(m_hList, WM_SETREDRAW, FALSE, 0);
        }
        ~RedrawHeld() {
            ::SendMessageW(m_hList, WM_SETREDRAW, TRUE, 0);
            ::InvalidateRect(m_hList, nullptr, TRUE);
        }
        RedrawHeld(const RedrawHeld&) = delete;
        RedrawHeld& operator=(const RedrawHeld&) = delete;

    private:
        HWND m_hList;
    };

    // What row nItem shows, as one text; empty when the row has no record.
    virtual CString RowText(int nItem) const;
    // Row nItem's code alone, as dialled ("020", "0091", "MH-04"); empty when it has none.
    virtual CString CodeText(int nItem) const;

    // A new font makes the list view ask its parent for the row height again.
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    // The rows carry no item text of their own: screen readers and copying get RowText.
    LRESULT OnGetItemText(WPARAM wParam, LPARAM lParam);
    // Runs a function on the thread that owns the list; see SetRecords.
    LRESULT OnRunOnOwner(WPARAM wParam, LPARAM lParam);
    // A right-click or the Menu key on the rows: Copy (the rows, as Ctrl+C copies them) and
    // Copy Code (the selected rows' codes alone, one a line).
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
#ifdef _WIN32
    // Windows' list view copies nothing itself: Ctrl+C and the menu's Copy put the selected
    // rows on the clipboard, one a line, and Ctrl+A selects every row, as on Linux.
    LRESULT OnCopy(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
#endif

    // A row is painted anew, or the rows are replaced: what was cut is painted again.
    void ForgetCutTexts(UINT nItem) { m_cutTexts.erase(nItem); }
    void ForgetCutTexts() { m_cutTexts.clear(); }

    DECLARE_MESSAGE_MAP()

private:
    std::unordered_map<UINT, CString> m_cutTexts;
    // A handful: a few colours and lines in three kinds of row.
    std::map<TextLookKey, RowTextLook> m_looks;
};

// Sent to a code list with the address of a std::function<void()> to run on its thread.
inline constexpr UINT WM_ORLO_RUNONOWNER = WM_APP + 0x0A11;

class COrloPage : public CPropertyPage {
public:
    explicit COrloPage(UINT nIDTemplate);
    explicit COrloPage(const DialogTemplate& dialogTemplate);

    // The page's search: every page has its own.
    void OnOK() override = 0;
    // The status label (IDC_STATUS) announces each new text to screen readers; the list shows
    // a row's cut texts whole as its tooltip.
    BOOL OnInitDialog() override;

protected:
    // The search box's change notification, in every page's map: a change searches.
    void OnSearchTextChange() { OnOK(); }

    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasureItemStruct);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // The list's tooltip for a row: what its painting cut.
    void OnGetInfoTip(NMHDR* pHeader, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

    // The list whose rows are m_nRowHeight pixels high; 0 for none.
    int m_nListCtrlId = 0;
    int m_nRowHeight = 0;
    // Controls whose text has a colour of its own.
    std::unordered_map<int, COLORREF> m_textColours;
};
