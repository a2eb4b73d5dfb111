#pragma once
// Records the accessibility events the program sends, as an AT-SPI listener receives them on
// Linux and a screen reader's event hook on Windows, and reads what a screen reader reads.

#ifdef _WIN32
#include "InputTestSupport.h"

#include <algorithm>
#include <oleacc.h>
#include <string>
#include <vector>

// What a screen reader reads of the window through Active Accessibility: its name, or
// "<none>", and its role.
inline std::string AccessibleName(HWND hWnd) {
    IAccessible* pAccessible = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(hWnd, DWORD(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(&pAccessible)))) {
        return "<none>";
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string result = "<none>";
    if (SUCCEEDED(pAccessible->get_accName(self, &name)) && name != nullptr) {
        result = Narrow(CString(std::wstring(name, ::SysStringLen(name))));
        ::SysFreeString(name);
    }
    pAccessible->Release();
    return result;
}

inline LONG AccessibleRole(HWND hWnd) {
    IAccessible* pAccessible = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(hWnd, DWORD(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(&pAccessible)))) {
        return 0;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    const bool known = SUCCEEDED(pAccessible->get_accRole(self, &role)) && role.vt == VT_I4;
    pAccessible->Release();
    return known ? role.lVal : 0;
}

// What live regions announce, as "alert: " and the region's text.
class CAccessibleEventRecorder {
public:
    CAccessibleEventRecorder() {
        s_pRecorder = this;
        m_hHook =
            ::SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED,
                              nullptr, &Record, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~CAccessibleEventRecorder() {
        ::UnhookWinEvent(m_hHook);
        s_pRecorder = nullptr;
    }
    CAccessibleEventRecorder(const CAccessibleEventRecorder&) = delete;
    CAccessibleEventRecorder& operator=(const CAccessibleEventRecorder&) = delete;

    bool Contains(const std::string& entry) const {
        return std::find(events.begin(), events.end(), entry) != events.end();
    }

    std::vector<std::string> events;

private:
    static void CALLBACK Record(HWINEVENTHOOK, DWORD, HWND hWnd, LONG, LONG, DWORD, DWORD) {
        if (s_pRecorder != nullptr) {
            wchar_t text[512] = L"";
            ::GetWindowTextW(hWnd, text, 512);
            s_pRecorder->events.push_back("alert: " + Narrow(CString(text)));
        }
    }

    static inline CAccessibleEventRecorder* s_pRecorder = nullptr;
    HWINEVENTHOOK m_hHook = nullptr;
};
#else
#include "platform/qt/Accessibility.h"

#include <QAccessible>
#include <string>
#include <vector>

// Every event that tells of a text while it lives, as "text: ...", "name: ..." or
// "alert: ..." with the source's text, and "description of NAME: ..." with the source's name and
// new description.
class CAccessibleEventRecorder {
public:
    CAccessibleEventRecorder() {
        afx_internal::SetAccessibleEventObserverForTesting(
            [this](QAccessibleEvent& event) { Record(&event); });
    }
    ~CAccessibleEventRecorder() { afx_internal::SetAccessibleEventObserverForTesting({}); }
    CAccessibleEventRecorder(const CAccessibleEventRecorder&) = delete;
    CAccessibleEventRecorder& operator=(const CAccessibleEventRecorder&) = delete;

    bool Contains(const std::string& entry) const {
        for (const std::string& e : events) {
            if (e == entry) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> events;

private:
    void Record(QAccessibleEvent* event) {
        if (event->accessibleInterface() == nullptr) {
            return;
        }
        const std::string name =
            event->accessibleInterface()->text(QAccessible::Name).toStdString();
        switch (event->type()) {
        case QAccessible::TextUpdated:
            events.push_back(
                "text: " +
                static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted().toStdString());
            break;
        case QAccessible::NameChanged:
            events.push_back("name: " + name);
            break;
        case QAccessible::Alert:
            events.push_back("alert: " + name);
            break;
        case QAccessible::DescriptionChanged:
            events.push_back(
                "description of " + name + ": " +
                event->accessibleInterface()->text(QAccessible::Description).toStdString());
            break;
        default:
            break;
        }
    }
};
#endif
