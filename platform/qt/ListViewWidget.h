#pragma once
// The list view's widget, shared by the files that each build one side of it:
//   ListViewWidget.cpp    styles, row geometry and scrolling
//   ListViewPaint.cpp     painting the rows, or asking the parent to draw them; their tooltips
//   ListViewHeader.cpp    the column header
//   ListViewSelection.cpp selection, keys, the mouse, copying
//   ListViewTypeAhead.cpp  typing the start of a row's text moves to that row
//   ListViewContextMenu.cpp right-click and the Menu key ask for a context menu
//   ListViewMessages.cpp  the LVM_* messages and the rows' texts
//   ListViewAccessible.cpp the list and its rows for assistive technology
//   ListView.cpp          the window class and CListCtrl
// Only the layer's list view sources include this.

#include "WindowRecord.h"

#include <algorithm>
#include <climits>
#include <map>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QElapsedTimer>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QHeaderView;
class QHelpEvent;

namespace afx_internal::list_view {

struct Column {
    int fmt;
    int cx;
    std::wstring text;
};

// What a plain list keeps of an item besides its state; an owner-data list keeps nothing.
struct ItemData {
    LPARAM lParam = 0;
    std::wstring text;
};

// Bounds on what a count from the program can cost: 4 bytes a row of an owner-data list.
constexpr int kMaxItems = 10'000'000;
constexpr int kMaxReserve = 65'536;
constexpr int kDispInfoChars = 260;
constexpr int kInfoTipChars = 1024;
constexpr int kCellPadding = 6;

Qt::Alignment ColumnAlignment(int fmt);

// A cell's text as the window answers LVM_GETITEMTEXTW: sent, not looked up, so that the
// object bound to the list (and a derived class's message map) answers before the class does.
std::wstring QueryItemText(HWND hWnd, int nItem, int nSubItem);

class ColumnModel;
class ListAccessible;

class ListViewWidget : public WindowWidget<QAbstractScrollArea> {
public:
    ListViewWidget(HWND hWnd, QWidget* parent, DWORD style);
    ~ListViewWidget() override;
    ListViewWidget(const ListViewWidget&) = delete;
    ListViewWidget& operator=(const ListViewWidget&) = delete;

    void SetStyle(DWORD style, DWORD exStyle);

    bool OwnerDraw() const { return (m_style & LVS_OWNERDRAWFIXED) != 0; }
    bool OwnerData() const { return (m_style & LVS_OWNERDATA) != 0; }
    bool SingleSelection() const { return (m_style & LVS_SINGLESEL) != 0; }
    int Count() const { return static_cast<int>(m_states.size()); }
    UINT& State(int nItem) { return m_states[static_cast<size_t>(nItem)]; }
    UINT StateOf(int nItem) const { return m_states[static_cast<size_t>(nItem)]; }
    bool Valid(int nItem) const { return nItem >= 0 && nItem < Count(); }
    int FocusItem() const { return m_focus; }
    // The row that shows the keyboard's place while the list has the focus: the current row,
    // or with none the first row, where Down begins; -1 without the focus or rows.
    int FramedItem() const {
        return !hasFocus() || Count() == 0 ? -1 : Valid(m_focus) ? m_focus : 0;
    }

    // ---- Geometry and scrolling (ListViewWidget.cpp) -----------------------------------------

    int TopIndex() const;
    // Rows start below the header, which sits in the client area as a report view's does.
    int HeaderHeight() const;
    int CountPerPage() const;
    int DefaultRowHeight() const;
    // An owner-drawn list's row height is its parent's answer.
    void Measure();
    void FontChanged();
    QRect RowRect(int nItem) const;
    int ItemAt(QPoint point) const;
    bool InView(int nItem) const;
    // Rows inserted one by one would each resize the scroll bar, and a resized bar posts events
    // of its own: the range catches up once, when something needs it or the loop comes round.
    void UpdateScrollRange();
    void SyncScrollRange() const;
    bool EnsureVisible(int nItem);

    // ---- Selection (ListViewSelection.cpp) ---------------------------------------------------

    void SetSelected(int nItem, bool selected);
    void SelectRange(int from, int to);
    void ClearSelection();
    // Moves the focus as a click or a key does, selecting by the modifiers.
    void MoveFocus(int nItem, Qt::KeyboardModifiers modifiers, bool toggle);
    void SelectAll();
    // The selected rows, one a line with no newline after the last, cells apart by a tab:
    // what a spreadsheet or a text field takes as rows and columns. Nothing selected copies
    // nothing.
    void CopySelection();

    // ---- Typing to a row (ListViewTypeAhead.cpp) --------------------------------------------

    // Adds the typed text to the letters typed so far (begun anew after a pause) and moves to
    // the first row, from the focused one on, whose text begins with them; false when the
    // text is no printable letter.
    bool TypeAhead(const QString& typed);

    // ---- Context menu (ListViewContextMenu.cpp) ---------------------------------------------

    // Sends WM_CONTEXTMENU with the screen point, or (-1, -1) when the keyboard asked.
    void RequestContextMenu(const QPoint* pScreenPoint);

    // ---- Texts and messages (ListViewMessages.cpp) -------------------------------------------

    // The one way to a row's text: its cells in column order, each asked of the window with
    // LVM_GETITEMTEXTW, joined by the separator (empty cells left out when skipEmpty).
    std::wstring RowText(int nItem, std::wstring_view separator, bool skipEmpty);
    // The class's own answer for a cell: the item's text, or LVN_GETDISPINFO for owner data.
    std::wstring CellText(int nItem, int nSubItem);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    // ---- Assistive technology: a table of cells, built when first asked for -----------------
    // (ListViewAccessible.cpp)
    int ColumnCount() const { return std::max<int>(1, static_cast<int>(m_columns.size())); }
    QRect CellRect(int nItem, int nColumn) const;
    // The column at x in the viewport, -1 past the last.
    int ColumnAt(int x) const;
    // The column's heading when the list shows a header.
    QString ColumnHeading(int nColumn) const;
    QAccessibleInterface* CellInterface(int nItem, int nColumn);
    // A cell's text, asked of the window as RowText asks.
    std::wstring AskCellText(int nItem, int nColumn) const {
        return QueryItemText(m_hWnd, nItem, nColumn);
    }
    // Forgets the interfaces of rows from..to-1; the cache deletes them.
    void ForgetRows(int from, int to = INT_MAX);
    // Rows from `from` on moved by delta: their interfaces go with them.
    void MoveRows(int from, int delta);
    void SetAccessible(ListAccessible* pAccessible) { m_accessible = pAccessible; }
    // Nothing is built for assistive technology unless one listens.
    void NotifyFocusMoved();
    void NotifySelectionChanged();
    // After rows came or went: an empty list tells that it has no rows.
    void NotifyRowsChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int, int) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DrawRow(QPainter& painter, int nItem, QRect row);
    // The tooltip of the row under the pointer: with LVS_EX_INFOTIP what the parent answers
    // to LVN_GETINFOTIPW, with LVS_EX_LABELTIP the whole text of a cell that shows cut.
    void ShowTip(const QHelpEvent& help);

    // ---- The header (ListViewHeader.cpp) ------------------------------------------------------

    // The header is a child of the viewport, so a click on it never reaches the rows; it has
    // a model of the columns only, and its sections follow the columns' widths both ways.
    void CreateHeader();
    // The height a section of the current font needs, whether or not there are columns yet.
    void LayoutHeader();
    void SyncHeaderSections();
    // Inserts a column, announced to the header when there is one.
    void InsertColumn(int at, Column column);

    DWORD m_style = 0;
    DWORD m_listExStyle = 0;
    std::vector<Column> m_columns;
    QHeaderView* m_header = nullptr;      // owned by the viewport; none until a style asks for it
    ColumnModel* m_columnModel = nullptr; // owned by the header
    bool m_syncingHeader = false;
    // The cells' interfaces built so far, by row and column; the cache owns them.
    std::map<std::pair<int, int>, QAccessible::Id> m_cellIds;
    ListAccessible* m_accessible = nullptr; // the list's own, owned by the cache
    bool m_bToldEmpty = true;               // what assistive technology last heard
    std::vector<UINT> m_states;   // per item: LVIS_SELECTED and the like, the focus kept apart
    std::vector<ItemData> m_data; // as many as m_states for a plain list, none for owner data
    int m_rowHeight = 16;
    mutable bool m_rangePending = false;
    int m_focus = -1;
    int m_anchor = -1;
    QString m_typed;            // the letters typed so far to find a row
    QElapsedTimer m_sinceTyped; // since the last of them
};

// Installs the factory that gives list views their interfaces, once.
void InstallListAccessibleFactory();

} // namespace afx_internal::list_view
