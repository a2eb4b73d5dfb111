// The scroll bar class, as far as the program uses it: the size box, the grip in a resizable
// window's bottom right corner (SBS_SIZEGRIP), over Qt's size grip. Scroll bars themselves
// come with the controls that scroll.

#include "WindowRecord.h"

#include <QApplication>
#include <QSizeGrip>
#include <QStyle>

using namespace afx_internal;

namespace {

struct SizeBoxWindow : WindowRecord {
    explicit SizeBoxWindow(const WindowCreateParams& params) : WindowRecord(params) {
        // Dragged, it resizes the top-level window it lies in.
        auto* grip = new QSizeGrip(ParentWidgetFor(params.hParent));
        grip->setFocusPolicy(Qt::NoFocus);
        AdoptWidget(grip, params.rect);
    }
};

} // namespace

namespace afx_internal {

std::shared_ptr<WindowRecord> MakeScrollBarWindow(const WindowCreateParams& params) {
    if ((params.style & SBS_SIZEGRIP) == 0 || (params.style & WS_CHILD) == 0 ||
        params.hParent == nullptr) {
        return nullptr;
    }
    return std::make_shared<SizeBoxWindow>(params);
}

} // namespace afx_internal

int GetSystemMetrics(int nIndex) {
    const QStyle* style = QApplication::style();
    switch (nIndex) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVSCROLL:
        return style != nullptr ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    default:
        return 0;
    }
}
