// Keys as messages: the hooks that see each key before its window does, the key state they
// read, and accelerator tables; and the hooks that hear of each window made.
//
// Qt delivers a key to the focus widget and, while no one takes it, to its parents in turn;
// the hooks hear of it once, at its first delivery, as the MSG a Windows message loop would
// have retrieved for the window behind that widget.

#include "WindowRecord.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace afx_internal;

struct HHOOK__ {
    int idHook;
    HOOKPROC pfn;
    DWORD dwThreadId;
};

struct HACCEL__ {
    std::vector<ACCEL> entries;
};

namespace {

// Every hook set, the newest last; a hook is named by its entry's address while it is set.
struct HookList {
    std::mutex mutex;
    std::vector<std::unique_ptr<HHOOK__>> hooks;
};

HookList& Hooks() {
    static HookList list;
    return list;
}

// The hook after hHook in calling order (newest first) of the same kind and thread; with
// hHook null, the first. Null at the end, and after a hook that was removed meanwhile.
HHOOK NextHook(HHOOK hHook, int idHook, DWORD dwThreadId, HOOKPROC* pProc) {
    HookList& list = Hooks();
    const std::lock_guard lock(list.mutex);
    auto it = list.hooks.rbegin();
    if (hHook != nullptr) {
        it = std::find_if(list.hooks.rbegin(), list.hooks.rend(),
                          [hHook](const auto& hook) { return hook.get() == hHook; });
        if (it == list.hooks.rend()) {
            return nullptr;
        }
        ++it;
    }
    for (; it != list.hooks.rend(); ++it) {
        if ((*it)->idHook == idHook && (*it)->dwThreadId == dwThreadId) {
            *pProc = (*it)->pfn;
            return it->get();
        }
    }
    return nullptr;
}

// The hook running on this thread, for CallNextHookEx, which may be given no handle (Windows
// ignores it).
thread_local HHOOK t_hRunning = nullptr;

// Calls the hook after hAfter (null: the first) of that kind.
LRESULT RunHooks(HHOOK hAfter, int idHook, int nCode, WPARAM wParam, LPARAM lParam) {
    HOOKPROC pfn = nullptr;
    const HHOOK hNext = NextHook(hAfter, idHook, GetCurrentThreadId(), &pfn);
    if (hNext == nullptr) {
        return 0;
    }
    const HHOOK hOuter = std::exchange(t_hRunning, hNext);
    const LRESULT result = pfn(nCode, wParam, lParam);
    t_hRunning = hOuter;
    return result;
}

bool HasHook(int idHook) {
    HOOKPROC pfn = nullptr;
    return NextHook(nullptr, idHook, GetCurrentThreadId(), &pfn) != nullptr;
}

int VirtualKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return key; // the same codes as the upper-case characters
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return VK_F1 + (key - Qt::Key_F1);
    }
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Shift+Tab, as X11 reports it
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Menu:
        return VK_APPS;
    default:
        return 0;
    }
}

// The modifiers of the key message last retrieved; until the first, what Qt knows.
struct KeyState {
    bool bKnown = false;
    Qt::KeyboardModifiers modifiers;
};

KeyState& LastKeyState() {
    static KeyState state; // the interface thread's alone
    return state;
}

// Turns the keys of the thread's windows into messages for the WH_GETMESSAGE hooks. Set up
// with the first such hook; it stays, and costs a look at the hook list per key.
class KeyMessageFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !IsFirstDelivery(widget)) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        KeyState& state = LastKeyState();
        state.bKnown = true;
        state.modifiers = key->modifiers();
        const int vk = VirtualKey(key->key());
        const HWND hWnd = WindowFromWidget(widget);
        if (vk == 0 || hWnd == nullptr || !HasHook(WH_GETMESSAGE)) {
            return false;
        }
        const bool bDown = event->type() == QEvent::KeyPress;
        const bool bSystem = (key->modifiers() & Qt::AltModifier) != 0;
        // The repeat count, and the key's previous and new state in bits 30 and 31.
        LPARAM lParam = 1;
        if (bSystem) {
            lParam |= LPARAM{1} << 29;
        }
        if (!bDown || key->isAutoRepeat()) {
            lParam |= LPARAM{1} << 30;
        }
        if (!bDown) {
            lParam |= LPARAM{1} << 31;
        }
        MSG msg{hWnd,
                bDown ? (bSystem ? WM_SYSKEYDOWN : WM_KEYDOWN) : (bSystem ? WM_SYSKEYUP : WM_KEYUP),
                static_cast<WPARAM>(vk), lParam};
        RunHooks(nullptr, WH_GETMESSAGE, HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&msg));
        return msg.message == WM_NULL;
    }

private:
    // The focus widget, or the window when nothing in it has the focus; not a parent the key
    // goes on to.
    static bool IsFirstDelivery(const QWidget* widget) {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? widget == focus : widget->isWindow();
    }
};

void EnsureKeyMessageFilter() {
    static QPointer<KeyMessageFilter> filter; // the interface thread's alone
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr || filter != nullptr) {
        return;
    }
    filter = new KeyMessageFilter(app); // the application owns it
    app->installEventFilter(filter);
}

} // namespace

namespace afx_internal {

void CallCreationHooks(const WindowRecord& record) {
    if (!HasHook(WH_CBT)) {
        return;
    }
    const QRect rect = record.widget ? record.widget->geometry() : QRect();
    CREATESTRUCTW create{nullptr,
                         nullptr,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(record.nId)),
                         record.hParent,
                         rect.height(),
                         rect.width(),
                         rect.y(),
                         rect.x(),
                         static_cast<LONG>(record.style),
                         record.text.c_str(),
                         nullptr,
                         record.exStyle};
    CBT_CREATEWNDW cbt{&create, nullptr};
    RunHooks(nullptr, WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(record.hSelf),
             reinterpret_cast<LPARAM>(&cbt));
}

} // namespace afx_internal

DWORD GetCurrentThreadId() {
    return static_cast<DWORD>(::gettid());
}

HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE hMod, DWORD dwThreadId) {
    if ((idHook != WH_GETMESSAGE && idHook != WH_CBT) || lpfn == nullptr || hMod != nullptr ||
        dwThreadId != GetCurrentThreadId()) {
        return nullptr;
    }
    if (idHook == WH_GETMESSAGE && IsInterfaceThread()) {
        EnsureKeyMessageFilter();
    }
    HookList& list = Hooks();
    const std::lock_guard lock(list.mutex);
    list.hooks.push_back(std::make_unique<HHOOK__>(HHOOK__{idHook, lpfn, dwThreadId}));
    return list.hooks.back().get();
}

BOOL UnhookWindowsHookEx(HHOOK hHook) {
    HookList& list = Hooks();
    const std::lock_guard lock(list.mutex);
    return std::erase_if(list.hooks, [hHook](const auto& hook) { return hook.get() == hHook; }) > 0
               ? TRUE
               : FALSE;
}

LRESULT CallNextHookEx(HHOOK hHook, int nCode, WPARAM wParam, LPARAM lParam) {
    const HHOOK hFrom = hHook != nullptr ? hHook : t_hRunning;
    int idHook = 0;
    {
        HookList& list = Hooks();
        const std::lock_guard lock(list.mutex);
        const auto it = std::find_if(list.hooks.begin(), list.hooks.end(),
                                     [hFrom](const auto& hook) { return hook.get() == hFrom; });
        if (it == list.hooks.end()) {
            return 0;
        }
        idHook = (*it)->idHook;
    }
    return RunHooks(hFrom, idHook, nCode, wParam, lParam);
}

SHORT GetKeyState(int nVirtKey) {
    const KeyState& state = LastKeyState();
    const Qt::KeyboardModifiers modifiers =
        state.bKnown ? state.modifiers : QGuiApplication::keyboardModifiers();
    Qt::KeyboardModifier modifier = Qt::NoModifier;
    switch (nVirtKey) {
    case VK_SHIFT:
        modifier = Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        modifier = Qt::ControlModifier;
        break;
    case VK_MENU:
        modifier = Qt::AltModifier;
        break;
    default:
        return 0;
    }
    return (modifiers & modifier) != 0 ? static_cast<SHORT>(0x8000) : 0;
}

HACCEL CreateAcceleratorTableW(LPACCEL pAccel, int cAccel) {
    if (pAccel == nullptr || cAccel <= 0 ||
        std::any_of(pAccel, pAccel + cAccel,
                    [](const ACCEL& a) { return !(a.fVirt & FVIRTKEY); })) {
        return nullptr;
    }
    // The handle owns the table until DestroyAcceleratorTable.
    return std::make_unique<HACCEL__>(HACCEL__{std::vector<ACCEL>(pAccel, pAccel + cAccel)})
        .release();
}

BOOL DestroyAcceleratorTable(HACCEL hAccel) {
    const std::unique_ptr<HACCEL__> owned(hAccel);
    return owned ? TRUE : FALSE;
}

int TranslateAcceleratorW(HWND hWnd, HACCEL hAccTable, MSG* pMsg) {
    if (hAccTable == nullptr || pMsg == nullptr || !IsWindow(hWnd) ||
        (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    BYTE down = 0;
    for (const auto& [vk, flag] :
         {std::pair{VK_SHIFT, FSHIFT}, std::pair{VK_CONTROL, FCONTROL}, std::pair{VK_MENU, FALT}}) {
        if ((GetKeyState(vk) & 0x8000) != 0) {
            down |= flag;
        }
    }
    for (const ACCEL& entry : hAccTable->entries) {
        if (entry.key == pMsg->wParam && (entry.fVirt & (FSHIFT | FCONTROL | FALT)) == down) {
            SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
            return TRUE;
        }
    }
    return FALSE;
}
