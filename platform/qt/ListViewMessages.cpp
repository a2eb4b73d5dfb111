/*
 * Answers the list-view window messages for the Qt list and reads cell text for it. Handle maps
 * each message onto the row states in m_states, the per-row data in m_data, the column vector, the
 * focus and anchor indices and the scroll range. For any other message it sets handled to false so
 * the caller takes it. Owner-data lists keep states only and ask the parent for text through
 * LVN_GETDISPINFOW in CellText. QueryItemText instead sends LVM_GETITEMTEXTW to the window itself,
 * so whatever answers that message is used. After each call into other code, the loops check that
 * the window still exists.
 */
#include "ListViewWidget.h"

#include <algorithm>
#include <cwchar>
#include <QScrollBar>

using namespace afx_internal;

namespace afx_internal::list_view {

namespace {

// A cell's text is asked with a buffer this long, doubled while the answer fills it.
constexpr size_t kFirstTextChars = 256;
// Upper bound of the growing buffer; text longer than this is cut.
constexpr size_t kMaxTextChars = 65'536;

} // namespace

std::wstring QueryItemText(HWND hWnd, int nItem, int nSubItem) {
    // Sizes run 256, 512, … 65536, so the loop ends after nine tries at most.
    for (size_t size = kFirstTextChars;; size *= 2) {
        std::wstring buffer(size, L'\0');
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = nItem;
        item.iSubItem = nSubItem;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(size);
        SendMessageW(hWnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(static_cast<LONG_PTR>(nItem)),
                     reinterpret_cast<LPARAM>(&item));
        // A handler that cleared the pointer means no text.
        if (item.pszText == nullptr) {
            return {};
        }
        if (item.pszText != buffer.data()) {
            // The answer points at a string of its own instead of filling the buffer.
            return std::wstring(item.pszText, wcsnlen(item.pszText, kMaxTextChars));
        }
        // The terminator, not the result, says how much came: a handler may return anything.
        const size_t length = wcsnlen(buffer.data(), size);
        // Example: with 256 chars, a 10-char answer has length 10 and returns at once; a 255-char
        // answer fills the buffer, so the loop tries 512. At the cap the text is kept at size
        // minus one.
        if (length + 1 < size || size >= kMaxTextChars) {
            buffer.resize(std::min(length, size - 1));
            return buffer;
        }
    }
}

std::wstring ListViewWidget::RowText(int nItem, std::wstring_view separator, bool skipEmpty) {
    const HWND hWnd = m_hWnd;
    std::wstring text;
    bool first = true;
    // Each cell asks anew: an answering handler may change the list under the loop.
    for (int c = 0; c < std::max<int>(1, static_cast<int>(m_columns.size())); ++c) {
        const std::wstring cell = QueryItemText(hWnd, nItem, c);
        // If a handler destroyed the window, the text joined so far is returned.
        if (!IsWindow(hWnd)) {
            break;
        }
        if (skipEmpty && cell.empty()) {
            continue;
        }
        if (!first) {
            text += separator;
        }
        text += cell;
        first = false;
    }
    return text;
}

std::wstring ListViewWidget::CellText(int nItem, int nSubItem) {
    if (!OwnerData()) {
        // A plain list stores text only for the first column, so subitems read empty; nItem
        // indexes m_data directly and must be in range.
        return nSubItem == 0 ? m_data[static_cast<size_t>(nItem)].text : std::wstring();
    }
    wchar_t buffer[kDispInfoChars] = {};
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = nItem;
    info.item.iSubItem = nSubItem;
    info.item.pszText = buffer;
    info.item.cchTextMax = kDispInfoChars;
    NotifyParent(m_hWnd, &info.hdr, LVN_GETDISPINFOW);
    if (info.item.pszText == nullptr) {
        return {};
    }
    // The parent may point the text at its own string instead of filling the buffer.
    const size_t limit = info.item.pszText == buffer ? kDispInfoChars : SIZE_MAX;
    return std::wstring(info.item.pszText, wcsnlen(info.item.pszText, limit));
}

LRESULT ListViewWidget::Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    // Going through LONG_PTR keeps a wParam of -1 as -1.
    const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
    switch (message) {
    case LVM_GETITEMCOUNT:
        return Count();
    case LVM_SETITEMCOUNT: {
        // A negative count becomes 0; a large one is held at kMaxItems.
        const int count = std::clamp(index, 0, kMaxItems);
        if (!OwnerData()) {
            // Only a hint for a plain list: no more room than a reasonable list needs.
            m_states.reserve(static_cast<size_t>(std::min(count, kMaxReserve)));
            m_data.reserve(static_cast<size_t>(std::min(count, kMaxReserve)));
            return TRUE;
        }
        // For owner data the count is the size of m_states; rows added by resize start with state
        // 0.
        m_states.resize(static_cast<size_t>(count));
        ForgetRows(count);
        if (!Valid(m_focus)) {
            m_focus = -1;
        }
        if (!Valid(m_anchor)) {
            m_anchor = -1;
        }
        UpdateScrollRange();
        NotifyRowsChanged();
        return TRUE;
    }
    case LVM_DELETEALLITEMS:
        m_states.clear();
        m_data.clear();
        ForgetRows(0);
        m_focus = -1;
        m_anchor = -1;
        // Scrolls to the top before the range shrinks to nothing.
        verticalScrollBar()->setValue(0);
        UpdateScrollRange();
        NotifyRowsChanged();
        return TRUE;
    case LVM_DELETEITEM:
        // Owner-data lists have no per-row removal; their count is set as a whole by
        // LVM_SETITEMCOUNT.
        if (!Valid(index) || OwnerData()) {
            return FALSE;
        }
        m_states.erase(m_states.begin() + index);
        m_data.erase(m_data.begin() + index);
        ForgetRows(index, index + 1);
        MoveRows(index + 1, -1);
        // Focus and anchor follow their rows: on the deleted row they clear, after it they move up
        // one. Example: deleting row 2 with focus on 5 leaves focus on 4.
        m_focus = m_focus == index ? -1 : m_focus > index ? m_focus - 1 : m_focus;
        m_anchor = m_anchor == index ? -1 : m_anchor > index ? m_anchor - 1 : m_anchor;
        UpdateScrollRange();
        NotifyRowsChanged();
        return TRUE;
    case LVM_INSERTITEMW: {
        const auto* pItem = reinterpret_cast<const LVITEMW*>(lParam);
        if (pItem == nullptr || OwnerData() || Count() >= kMaxItems) {
            return -1;
        }
        // Example: iItem 99 in a list of 3 inserts at 3, the end; a negative iItem inserts at 0.
        const int at = std::clamp(pItem->iItem, 0, Count());
        ItemData item;
        if ((pItem->mask & LVIF_TEXT) != 0 && pItem->pszText != nullptr &&
            pItem->pszText != reinterpret_cast<LPWSTR>(-1)) {
            item.text = pItem->pszText;
        }
        if ((pItem->mask & LVIF_PARAM) != 0) {
            item.lParam = pItem->lParam;
        }
        const UINT state = (pItem->mask & LVIF_STATE) != 0 ? pItem->state & pItem->stateMask : 0;
        // Focus and selection are kept out of the stored state; they are applied below through
        // SetSelected and m_focus, so the single-selection rule holds.
        m_states.insert(m_states.begin() + at, state & ~(LVIS_FOCUSED | LVIS_SELECTED));
        m_data.insert(m_data.begin() + at, std::move(item));
        MoveRows(at, 1);
        // Indices at or after the insertion point move down one row.
        if (m_focus >= at) {
            ++m_focus;
        }
        if (m_anchor >= at) {
            ++m_anchor;
        }
        if ((state & LVIS_SELECTED) != 0) {
            SetSelected(at, true);
        }
        if ((state & LVIS_FOCUSED) != 0) {
            m_focus = at;
        }
        UpdateScrollRange();
        NotifyRowsChanged();
        // Returns the index actually used, which can differ from the one asked for.
        return at;
    }
    case LVM_INSERTCOLUMNW: {
        const auto* pColumn = reinterpret_cast<const LVCOLUMNW*>(lParam);
        if (pColumn == nullptr) {
            return -1;
        }
        const int at = std::clamp(index, 0, static_cast<int>(m_columns.size()));
        // Fields left out of the mask give left alignment, width 0 and empty text; a negative
        // width becomes 0.
        Column column{(pColumn->mask & LVCF_FMT) != 0 ? pColumn->fmt : LVCFMT_LEFT,
                      (pColumn->mask & LVCF_WIDTH) != 0 ? std::max(0, pColumn->cx) : 0,
                      (pColumn->mask & LVCF_TEXT) != 0 && pColumn->pszText != nullptr
                          ? std::wstring(pColumn->pszText)
                          : std::wstring()};
        InsertColumn(at, std::move(column));
        viewport()->update();
        return at;
    }
    case LVM_GETCOLUMNWIDTH:
        return index >= 0 && index < static_cast<int>(m_columns.size())
                   ? m_columns[static_cast<size_t>(index)].cx
                   : 0;
    case LVM_SETCOLUMNWIDTH: {
        if (index < 0 || index >= static_cast<int>(m_columns.size())) {
            return FALSE;
        }
        int cx = static_cast<int>(lParam);
        if (cx < 0) {
            // The automatic widths: what the other columns leave of the client area.
            int others = 0;
            for (size_t c = 0; c < m_columns.size(); ++c) {
                others += c == static_cast<size_t>(index) ? 0 : m_columns[c].cx;
            }
            // Example: a viewport 500 wide with other columns of 120 and 80 gives 300; it never
            // goes below 0.
            cx = std::max(0, viewport()->width() - others);
        }
        m_columns[static_cast<size_t>(index)].cx = cx;
        SyncHeaderSections();
        viewport()->update();
        return TRUE;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = m_listExStyle;
        const auto mask = static_cast<DWORD>(wParam);
        const auto style = static_cast<DWORD>(lParam);
        // A mask of 0 replaces the whole style; otherwise only the masked bits change. The old
        // style is returned.
        m_listExStyle = mask == 0 ? style : (old & ~mask) | (style & mask);
        viewport()->update();
        return static_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return static_cast<LRESULT>(m_listExStyle);
    case LVM_GETNEXTITEM: {
        const UINT flags = static_cast<UINT>(lParam);
        // The search starts after index, so -1 starts at row 0; a row must meet every flag given.
        // Example: LVNI_SELECTED from 3 returns the first selected row from 4 on.
        for (int i = std::max(index + 1, 0); i < Count(); ++i) {
            if ((flags & LVNI_SELECTED) != 0 && (State(i) & LVIS_SELECTED) == 0) {
                continue;
            }
            if ((flags & LVNI_FOCUSED) != 0 && i != m_focus) {
                continue;
            }
            return i;
        }
        return -1;
    }
    case LVM_SETITEMSTATE: {
        const auto* pItem = reinterpret_cast<const LVITEMW*>(lParam);
        // Index -1 stands for every row; any other index must be a valid row.
        if (pItem == nullptr || (index != -1 && !Valid(index))) {
            return FALSE;
        }
        const UINT mask = pItem->stateMask;
        const auto apply = [&](int i) {
            // Focus is not a stored bit, and selection goes through SetSelected; only the other
            // masked bits are written directly.
            const UINT other = mask & ~(LVIS_SELECTED | LVIS_FOCUSED);
            State(i) = (State(i) & ~other) | (pItem->state & other);
            if ((mask & LVIS_SELECTED) != 0) {
                SetSelected(i, (pItem->state & LVIS_SELECTED) != 0);
            }
        };
        if (index == -1) {
            // Selecting every item of a single-selection list selects none but the last.
            for (int i = 0; i < Count(); ++i) {
                apply(i);
            }
        } else {
            // Focusing a row also moves the anchor to it; unfocusing clears focus only if that row
            // held it.
            apply(index);
            if ((mask & LVIS_FOCUSED) != 0) {
                if ((pItem->state & LVIS_FOCUSED) != 0) {
                    m_focus = index;
                    m_anchor = index;
                } else if (m_focus == index) {
                    m_focus = -1;
                }
            }
        }
        viewport()->update();
        return TRUE;
    }
    case LVM_GETITEMSTATE:
        if (!Valid(index)) {
            return 0;
        }
        // The focus bit comes from m_focus, and the result keeps only the bits asked for in
        // lParam.
        return static_cast<LRESULT>((State(index) | (index == m_focus ? LVIS_FOCUSED : 0)) &
                                    static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(m_states.begin(), m_states.end(),
                             [](UINT state) { return (state & LVIS_SELECTED) != 0; });
    case LVM_ENSUREVISIBLE:
        return EnsureVisible(index) ? TRUE : FALSE;
    case LVM_GETTOPINDEX:
        return TopIndex();
    case LVM_GETCOUNTPERPAGE:
        return CountPerPage();
    case LVM_GETITEMRECT: {
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        if (pRect == nullptr || !Valid(index)) {
            return FALSE;
        }
        *pRect = ToRect(RowRect(index));
        return TRUE;
    }
    case WM_COPY:
        CopySelection();
        return 0;
    case WM_CONTEXTMENU:
        // Unanswered by the list's object, the parent is asked, as for any child window.
        return SendMessageW(GetParent(m_hWnd), WM_CONTEXTMENU, wParam, lParam);
    case LVM_GETITEMTEXTW: {
        auto* pItem = reinterpret_cast<LVITEMW*>(lParam);
        if (pItem == nullptr || !Valid(index)) {
            return 0;
        }
        // Text comes through CellText, so an owner-data list asks the parent here too.
        return CopyToBuffer(CellText(index, pItem->iSubItem), pItem->pszText, pItem->cchTextMax);
    }
    default:
        // Left to the caller's default handling.
        handled = false;
        return 0;
    }
}

} // namespace afx_internal::list_view
