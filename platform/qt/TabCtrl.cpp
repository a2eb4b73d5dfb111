/*
 * A tab control over Qt. TabControlWindow owns a TabControlWidget that lays a TabStrip across its
 * top and paints the tab frame below it. DefProc maps the TCM_* messages onto the bar. The record
 * keeps its own current index and changes the bar only under a signal blocker, so currentChanged
 * fires only for the user's clicks; OnUserSelect turns those into TCN_SELCHANGING and
 * TCN_SELCHANGE for the parent. LayoutStrip and AdjustRect both use StripHeight, so the laid-out
 * strip and the reported display area agree.
 */
#include "platform/TabCtrl.h"

#include "WindowRecord.h"

#include <algorithm>
#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

using namespace afx_internal;

namespace {

// Between the display area and the control's frame, on the three sides without tabs and
// under the strip.
constexpr int kInset = 4;

// The strip is as high as a tab, with or without tabs, so that the display area of an empty
// control is already the one it will have.
int StripHeight(const QTabBar& bar) {
    if (bar.count() > 0) {
        return bar.sizeHint().height();
    }
    // Measured on a bar of one tab in the same font and style: each style adds its own frame.
    QTabBar probe;
    probe.setStyle(bar.style());
    probe.setFont(bar.font());
    probe.addTab(QStringLiteral("X"));
    return probe.sizeHint().height();
}

class TabControlWidget : public WindowWidget<QWidget> {
public:
    using WindowWidget::WindowWidget;

    void SetStrip(QTabBar* bar) {
        m_bar = bar;
        setFocusProxy(bar);
        LayoutStrip();
    }

    void LayoutStrip() {
        if (m_bar != nullptr) {
            // The strip spans the host's full width at its top, whatever the tabs' total width;
            // scroll buttons handle any overflow.
            m_bar->setGeometry(0, 0, width(), StripHeight(*m_bar));
            update();
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // The strip is laid out before the base handling, so the new size is in place by the time
        // it runs.
        LayoutStrip();
        WindowWidget::resizeEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        if (m_bar == nullptr) {
            return;
        }
        QPainter painter(this);
        QStyleOptionTabWidgetFrame option;
        option.initFrom(this);
        // The strip was laid out at its height; measuring it again would cost every paint.
        const int strip = m_bar->height();
        const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
        // The frame starts overlap pixels above the strip's bottom, so the tabs join its edge. For
        // example, a strip of 30 and an overlap of 2 give a frame from y 28 with height height() -
        // 28.
        option.rect = QRect(0, strip - overlap, width(), height() - strip + overlap);
        option.shape = m_bar->shape();
        option.tabBarSize = m_bar->size();
        option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
    }

private:
    QTabBar* m_bar = nullptr;
};

// A tab's height follows the font; the strip takes the new height with it.
class TabStrip : public QTabBar {
public:
    // The host is the strip's Qt parent and owns it, so m_host outlives the strip.
    explicit TabStrip(TabControlWidget* parent) : QTabBar(parent), m_host(parent) {}

protected:
    void changeEvent(QEvent* event) override {
        QTabBar::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            m_host->LayoutStrip();
        }
    }

private:
    TabControlWidget* m_host;
};

struct TabControlWindow : WindowRecord {
    explicit TabControlWindow(const WindowCreateParams& params) : WindowRecord(params) {
        // Only a child window with a parent gets a parent widget; otherwise the control is a
        // top-level widget.
        QWidget* host =
            (style & WS_CHILD) != 0 && hParent != nullptr ? ParentWidgetFor(hParent) : nullptr;
        auto* w = new TabControlWidget(hSelf, host);
        auto* strip = new TabStrip(w);
        bar = strip;
        // The host paints the frame itself, so the bar's own base line would be drawn twice.
        strip->setDrawBase(false);
        strip->setExpanding(false);
        strip->setUsesScrollButtons(true);
        strip->setFocusPolicy((style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
        w->SetStrip(strip);
        AdoptWidget(w, params.rect);
        const HWND hWnd = hSelf;
        // The lambda captures the handle, not the record, and looks the record up on each signal,
        // so a destroyed window's late signal does nothing.
        QObject::connect(strip, &QTabBar::currentChanged, strip, [hWnd](int index) {
            if (const auto record = std::static_pointer_cast<TabControlWindow>(Lookup(hWnd))) {
                record->OnUserSelect(index);
            }
        });
    }

    // Only the user's choices reach here: the control's own changes block the signal. The
    // strip has moved already; it goes back while the parent may still refuse.
    void OnUserSelect(int chosen) {
        if (!bar || chosen == current) {
            return;
        }
        // The previous tab is restored silently before the parent is asked, so a nonzero answer (a
        // refusal) leaves it in place. The parent's handler may destroy the window or remove tabs,
        // hence the checks that follow.
        SetQuietly(current);
        const HWND hWnd = hSelf;
        NMHDR changing{};
        if (NotifyParent(hWnd, &changing, TCN_SELCHANGING) != 0 || !IsWindow(hWnd) || !bar ||
            chosen >= bar->count()) {
            return;
        }
        SetQuietly(chosen);
        NMHDR changed{};
        NotifyParent(hWnd, &changed, TCN_SELCHANGE);
    }

    void SetQuietly(int index) {
        const QSignalBlocker blocker(bar);
        bar->setCurrentIndex(index);
        // current is reread from the bar, so it follows what the bar actually shows.
        current = bar->currentIndex();
    }

    bool Valid(WPARAM index) const {
        // The signed cast makes a WPARAM of -1 count as negative, so it is invalid.
        return static_cast<LONG_PTR>(index) >= 0 && static_cast<LONG_PTR>(index) < bar->count();
    }

    void Relayout() {
        if (auto* w = dynamic_cast<TabControlWidget*>(widget.data())) {
            w->LayoutStrip();
        }
    }

    LRESULT InsertItem(WPARAM wParam, const TCITEMW* item) {
        const auto index = static_cast<LONG_PTR>(wParam);
        if (item == nullptr || index < 0) {
            return -1;
        }
        // An index past the end appends the tab. For example, with 3 tabs and wParam 10, the tab
        // goes in at index 3, and 3 is returned.
        const int at = static_cast<int>(std::min<LONG_PTR>(index, bar->count()));
        const QString label = (item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr
                                  ? QString::fromWCharArray(item->pszText)
                                  : QString();
        {
            const QSignalBlocker blocker(bar);
            bar->insertTab(at, label);
            // Without TCIF_PARAM, the tab's stored value is 0.
            bar->setTabData(at, QVariant::fromValue<qlonglong>(
                                    (item->mask & TCIF_PARAM) != 0 ? item->lParam : 0));
            // Inserting can move the bar's selection, as the first tab becomes current, so current
            // is reread.
            current = bar->currentIndex();
        }
        // The first tab can change the strip's measured height.
        Relayout();
        return at;
    }

    LRESULT GetItem(WPARAM wParam, TCITEMW* item) const {
        if (item == nullptr || !Valid(wParam)) {
            return FALSE;
        }
        const int index = static_cast<int>(wParam);
        if ((item->mask & TCIF_TEXT) != 0) {
            CopyToBuffer(FromQString(bar->tabText(index)), item->pszText, item->cchTextMax);
        }
        if ((item->mask & TCIF_PARAM) != 0) {
            item->lParam = static_cast<LPARAM>(bar->tabData(index).toLongLong());
        }
        return TRUE;
    }

    void AdjustRect(bool bLarger, RECT& rect) const {
        const int sign = bLarger ? -1 : 1;
        // With bLarger, a display area grows into a window rectangle; otherwise a window rectangle
        // shrinks to its display area. For example, a strip of 24 shrinks (0,0,200,100) to
        // (4,28,196,96).
        const int strip = StripHeight(*bar);
        rect.left += sign * kInset;
        rect.right -= sign * kInset;
        rect.top += sign * (strip + kInset);
        rect.bottom -= sign * kInset;
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The QPointer is null once Qt has deleted the bar; every message then gets the base
        // handling.
        if (!bar) {
            return WindowRecord::DefProc(message, wParam, lParam);
        }
        switch (message) {
        case TCM_GETITEMCOUNT:
            return bar->count();
        case TCM_INSERTITEMW:
            return InsertItem(wParam, reinterpret_cast<const TCITEMW*>(lParam));
        case TCM_GETITEMW:
            return GetItem(wParam, reinterpret_cast<TCITEMW*>(lParam));
        case TCM_DELETEALLITEMS: {
            {
                const QSignalBlocker blocker(bar);
                // Tabs go from the end; with none left, there is no selection.
                while (bar->count() > 0) {
                    bar->removeTab(bar->count() - 1);
                }
                current = -1;
            }
            Relayout();
            return TRUE;
        }
        case TCM_GETCURSEL:
            return current;
        case TCM_SETCURSEL: {
            if (!Valid(wParam)) {
                return -1;
            }
            const int previous = current;
            // This is a program change, so it sends no notification and returns the previous
            // selection.
            SetQuietly(static_cast<int>(wParam));
            return previous;
        }
        case TCM_ADJUSTRECT:
            if (auto* rect = reinterpret_cast<RECT*>(lParam)) {
                AdjustRect(wParam != 0, *rect);
            }
            return 0;
        case TCM_GETITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (rect == nullptr || !Valid(wParam)) {
                return FALSE;
            }
            // Tab rectangles are in the bar's coordinates; its position moves them into the
            // control's client coordinates.
            const QRect tab = bar->tabRect(static_cast<int>(wParam)).translated(bar->pos());
            *rect = ToRect(tab);
            return TRUE;
        }
        default:
            return WindowRecord::DefProc(message, wParam, lParam);
        }
    }

    QPointer<QTabBar> bar;
    int current = -1;
};

} // namespace

namespace afx_internal {

std::shared_ptr<WindowRecord> MakeTabControlWindow(const WindowCreateParams& params) {
    return std::make_shared<TabControlWindow>(params);
}

} // namespace afx_internal
