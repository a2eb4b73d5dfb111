#pragma once
// The layer's own side of a window: the record behind a window handle. Only the layer's
// sources include this; the program sees HWND as an opaque handle.

#include "GdiObjects.h"
#include "platform/Wnd.h"

#include <atomic>
#include <memory>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class QTimer;

// What CreateWindowExW and the dialog builder pass to a window class.
struct WindowCreateParams {
    std::wstring text;
    DWORD style = 0;
    DWORD exStyle = 0;
    QRect rect; // in the parent's client coordinates, or on the screen for a top-level window
    HWND hParent = nullptr;
    int nId = 0;
};

struct SubclassEntry {
    SUBCLASSPROC pfn;
    UINT_PTR uId;
    DWORD_PTR dwRefData;
};

// What a handle names. Each window class derives from it and supplies the class's widget and
// built-in message handling (DefProc). Records are shared: the handle table owns them while
// the window lives, a message being dispatched keeps its target alive.
struct WindowRecord {
    explicit WindowRecord(const WindowCreateParams& params);
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;
    virtual ~WindowRecord();

    // The class's built-in handling: what Default() and DefWindowProc run.
    virtual LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Runs once the window is in the handle table and may send messages (its WM_CREATE).
    virtual void OnCreated() {}
    // The widget whose coordinates are the window's client coordinates.
    virtual QWidget* ClientWidget() const { return widget; }
    virtual std::wstring GetText() const { return text; }
    virtual void SetText(const std::wstring& newText);
    // The size a move or resize really gives (a combo box keeps its own height).
    virtual QSize AdjustSize(QSize requested) const { return requested; }
    // Called after the style changed through SetWindowLong or ModifyStyle.
    virtual void OnStyleChanged() {}

    // Makes the widget the record's: marks it with the handle, places it, lays it out.
    void AdoptWidget(QWidget* w, const QRect& rect);
    bool IsTopLevel() const { return hParent == nullptr || (style & WS_CHILD) == 0; }

    // Given at construction, so the class's widget can carry it from the start.
    const HWND hSelf;
    QPointer<QWidget> widget;
    HWND hParent;
    std::vector<HWND> children; // z-order, the keyboard's too: creation order until SetWindowPos
    std::thread::id owner;
    int nId;
    DWORD style;
    DWORD exStyle;
    std::wstring text;
    HFONT hFont = nullptr;
    HICON hIconBig = nullptr;
    HICON hIconSmall = nullptr;
    WNDPROC wndProc = nullptr; // GWLP_WNDPROC; null while it is the class's own
    // GWLP_USERDATA, which other threads may read (CWnd::FromHandlePermanent).
    std::atomic<LONG_PTR> userData{0};
    std::vector<SubclassEntry> subclasses; // most recent first
    std::unordered_map<UINT_PTR, QPointer<QTimer>> timers;
    QSize notifiedSize;
    int liveSetting = 0; // LiveSetting_*: how changes of its text are announced
    bool bDestroying = false;
};

using WindowRecordPtr = std::shared_ptr<WindowRecord>;

namespace afx_internal {

// The widget property that carries its window's handle.
inline constexpr const char* kHandleProperty = "telvoriaHwnd";

// Whether this is the QApplication's thread, the one that owns every window.
bool IsInterfaceThread();
// Null when the handle names no living window.
WindowRecordPtr Lookup(HWND hWnd);
// Puts a new record in the table, links it to its parent and tells the thread's creation
// hooks; null when it may not be created (wrong thread, dead parent).
HWND Register(std::shared_ptr<WindowRecord> record);
// Tells the thread's WH_CBT hooks of the new window (HCBT_CREATEWND), before its first message.
void CallCreationHooks(const WindowRecord& record);
// Finishes creation: OnCreated, the first WM_SIZE, and (unless a dialog shows itself later)
// visibility by WS_VISIBLE.
void CompleteCreation(HWND hWnd, bool bApplyVisibility = true);
// Calls the window procedure chain (subclasses, bound object, class) directly.
LRESULT Dispatch(const WindowRecordPtr& record, UINT message, WPARAM wParam, LPARAM lParam);
// Sends WM_WINDOWPOSCHANGED when the window's size differs from the last one announced.
void NotifyResized(HWND hWnd);
// Sends a top-level window WM_MOVE with its client area's new place on the screen.
void NotifyMoved(HWND hWnd);
// Sends WM_SIZE with the window's client size.
void SendSizeMessage(const WindowRecordPtr& record);
// A top-level window without a sizing border keeps the size the program gives it; one with
// a border may take any size within what WM_GETMINMAXINFO answers. Asked again when the
// window is shown, its style changes or SetWindowPos says SWP_FRAMECHANGED.
void ApplySizeLimits(const WindowRecordPtr& record);
// Places the widget at rect (the frame's rectangle for a top-level window), as the window's
// class allows.
void ApplyGeometry(WindowRecord& record, QRect rect);
// The widget a new child of hParent goes into; null for a top-level window.
QWidget* ParentWidgetFor(HWND hParent);
// Depth of window procedures running on this thread; widgets are deleted later when > 0.
int DispatchDepth();
// Sends WM_COMMAND with a notification code from a control to its parent.
void NotifyParentCommand(HWND hCtl, WORD code);
// Sends WM_NOTIFY from a control to its parent; the header's fields are filled in.
LRESULT NotifyParent(HWND hCtl, NMHDR* pHeader, UINT code);
// Asks the control's parent for the control's colours, as a control does before it paints.
HBRUSH QueryControlColour(HWND hCtl, UINT message, HDC hDC);
QString ToQString(const std::wstring& text);
std::wstring FromQString(const QString& text);

// Window classes, by the names CreateWindowExW and templates use.
std::shared_ptr<WindowRecord> MakeStaticWindow(const WindowCreateParams& params);
std::shared_ptr<WindowRecord> MakeEditWindow(const WindowCreateParams& params);
std::shared_ptr<WindowRecord> MakeButtonWindow(const WindowCreateParams& params);
std::shared_ptr<WindowRecord> MakeComboBoxWindow(const WindowCreateParams& params);
std::shared_ptr<WindowRecord> MakeLinkWindow(const WindowCreateParams& params);
std::shared_ptr<WindowRecord> MakeListViewWindow(const WindowCreateParams& params);
std::shared_ptr<WindowRecord> MakeTabControlWindow(const WindowCreateParams& params);
std::shared_ptr<WindowRecord> MakeScrollBarWindow(const WindowCreateParams& params);

} // namespace afx_internal

// Widgets of the layer's windows: each tells its window when its size changed.
template <typename Base> class WindowWidget : public Base {
public:
    template <typename... Args>
    explicit WindowWidget(HWND hWnd, Args&&... args)
        : Base(std::forward<Args>(args)...), m_hWnd(hWnd) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        Base::resizeEvent(event);
        afx_internal::NotifyResized(m_hWnd);
    }
    void moveEvent(QMoveEvent* event) override {
        Base::moveEvent(event);
        afx_internal::NotifyMoved(m_hWnd);
    }

    HWND m_hWnd;
};
