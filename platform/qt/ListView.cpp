/*
 * Builds the window record for a list view control: a ListViewWidget, placed under the parent's
 * widget for child windows. Its window procedure lets the widget handle messages first,
 * re-measures rows on position or size changes and passes font changes on. Anything the widget
 * leaves unhandled falls back to the base record's behaviour.
 */
#include "platform/ListView.h"

#include "ListViewWidget.h"

#include <memory>

using namespace afx_internal;
using afx_internal::list_view::ListViewWidget;

namespace {

struct ListViewWindow : WindowRecord {
    explicit ListViewWindow(const WindowCreateParams& params) : WindowRecord(params) {
        // A host widget is found only for a WS_CHILD window with a parent; otherwise the list
        // starts with no Qt parent.
        QWidget* host = (params.style & WS_CHILD) != 0 && params.hParent != nullptr
                            ? ParentWidgetFor(params.hParent)
                            : nullptr;
        auto* w = new ListViewWidget(hSelf, host, style);
        w->SetStyle(style, exStyle);
        view = w;
        AdoptWidget(w, params.rect);
    }

    // Once the list is deleted, the QPointer is null and the record's own widget answers instead.
    QWidget* ClientWidget() const override { return view ? view->viewport() : widget.data(); }

    // The list asks its row height once it exists; its parent already knows it.
    void OnCreated() override {
        if (view) {
            view->Measure();
        }
    }

    void OnStyleChanged() override {
        if (view) {
            view->SetStyle(style, exStyle);
        }
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (!view) {
            return WindowRecord::DefProc(message, wParam, lParam);
        }
        switch (message) {
        case WM_WINDOWPOSCHANGED:
            // A size change notice makes the list ask its row height again.
            view->Measure();
            return WindowRecord::DefProc(message, wParam, lParam);
        case WM_SETFONT: {
            const LRESULT result = WindowRecord::DefProc(message, wParam, lParam);
            // view is checked again after the base procedure runs, since the QPointer goes null if
            // the widget was deleted meanwhile.
            if (view) {
                view->FontChanged();
            }
            return result;
        }
        default: {
            bool handled = false;
            // Handle sets handled; only messages it leaves unhandled reach the base procedure.
            const LRESULT result = view->Handle(message, wParam, lParam, handled);
            return handled ? result : WindowRecord::DefProc(message, wParam, lParam);
        }
        }
    }

    QPointer<ListViewWidget> view;
};

} // namespace

std::shared_ptr<WindowRecord> afx_internal::MakeListViewWindow(const WindowCreateParams& params) {
    return std::make_shared<ListViewWindow>(params);
}
