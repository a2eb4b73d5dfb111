// Pop-up menus over QMenu, and the clipboard.

#include "platform/Platform.h"
#include "WindowRecord.h"

#include <algorithm>
#include <memory>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QProxyStyle>
#include <QTimer>
#include <QWindow>
#include <string>
#include <vector>

using namespace afx_internal;

namespace {

// As the system's menus: the keys reach a greyed item too, and a screen reader reads it as
// unavailable, so that the whole menu can be heard.
class MenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Menu_AllowActiveAndDisabled) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// How long a menu opened from the keyboard waits at most before it starts on its first item.
constexpr int kFirstItemAtLatest = 300;

} // namespace

struct HMENU__ {
    struct Item {
        UINT flags;
        UINT_PTR id;
        std::wstring text;
    };
    std::vector<Item> items;
};

HMENU CreatePopupMenu() {
    return std::make_unique<HMENU__>().release();
}

BOOL DestroyMenu(HMENU hMenu) {
    const std::unique_ptr<HMENU__> owned(hMenu);
    return hMenu != nullptr ? TRUE : FALSE;
}

BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR pszNewItem) {
    if (hMenu == nullptr) {
        return FALSE;
    }
    hMenu->items.push_back({uFlags, uIDNewItem, pszNewItem != nullptr ? pszNewItem : L""});
    return TRUE;
}

int GetMenuItemCount(HMENU hMenu) {
    return hMenu != nullptr ? static_cast<int>(hMenu->items.size()) : -1;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
    if (hMenu == nullptr || hMenu->items.empty() || !IsInterfaceThread()) {
        return 0;
    }
    QWidget* owner = hWnd != nullptr ? GetWindowWidget(hWnd) : nullptr;
    MenuStyle style; // outlives the menu
    QMenu menu(owner);
    menu.setStyle(&style);
    for (const HMENU__::Item& item : hMenu->items) {
        if ((item.flags & MF_SEPARATOR) != 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ToQString(item.text));
        action->setData(QVariant::fromValue<qulonglong>(item.id));
        action->setEnabled((item.flags & MF_GRAYED) == 0);
    }
    // Opened from the keyboard (no mouse button is down), the menu starts on its first item,
    // as the system's does, and a screen reader says it; once the menu has the keyboard, as
    // the window under it is activated again then, which a screen reader would say after it.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        const auto startOnFirstItem = [&menu] {
            const QList<QAction*> actions = menu.actions();
            const auto first = std::find_if(actions.begin(), actions.end(),
                                            [](const QAction* a) { return !a->isSeparator(); });
            if (menu.activeAction() == nullptr && first != actions.end()) {
                menu.setActiveAction(*first);
            }
        };
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &menu,
                         [&menu, startOnFirstItem](const QWindow* window) {
                             if (window != nullptr && window == menu.windowHandle()) {
                                 QTimer::singleShot(0, &menu, startOnFirstItem);
                             }
                         });
        // Where the menu never gets the keyboard's focus window, a moment later all the same.
        QTimer::singleShot(kFirstItemAtLatest, &menu, startOnFirstItem);
    }
    const QAction* chosen = menu.exec(QPoint(x, y));
    if (hWnd != nullptr && !IsWindow(hWnd)) {
        return 0;
    }
    const UINT_PTR nId = chosen != nullptr ? chosen->data().toULongLong() : 0;
    if ((uFlags & TPM_RETURNCMD) != 0) {
        return static_cast<BOOL>(nId);
    }
    if (nId != 0 && hWnd != nullptr) {
        SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nId), 0), 0);
    }
    return nId != 0 ? TRUE : FALSE;
}

BOOL CopyTextToClipboard(const CString& text) {
    if (!IsInterfaceThread() || QGuiApplication::clipboard() == nullptr) {
        return FALSE;
    }
    QGuiApplication::clipboard()->setText(ToQString(text.str()));
    return TRUE;
}
