// Announcements: what a screen reader should say although the focus stays where it is (a
// search's count, a combo box's new value). Orca speaks changes of a control without the focus
// only when that control is a notification, and speaks the description of the focused control
// when it changes; so an announcement becomes, for a moment, the focused control's
// description.

#include "Accessibility.h"

#include "WindowRecord.h"

#include <algorithm>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

using namespace afx_internal;

namespace {

// The texts announced while the program handles one event (or the keys typed ahead of it),
// said together when it is done; a control's newer text takes the place of its older one.
struct PendingAnnouncement {
    QPointer<QWidget> window;
    std::vector<std::pair<HWND, QString>> texts;
    bool scheduled = false;
};

PendingAnnouncement& Pending() {
    static PendingAnnouncement pending; // the interface thread's alone
    return pending;
}

// Qt's bridge tells AT-SPI of a new description without its text, and Orca, which speaks the
// text the event carries, then says nothing: the event goes out here, text and all, on the
// bridge's own connection to the accessibility bus, so that it names the object as Qt does.
void SendDescriptionToAtSpi(QWidget* widget, const QString& text) {
    if (!QAccessible::isActive()) {
        return;
    }
    const QDBusConnection bus(QStringLiteral("a11y"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (iface == nullptr || !bus.isConnected()) {
        return;
    }
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(iface));
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService()
                << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
    application.endStructure();
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    signal << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(text)) << QVariant::fromValue(application);
    bus.send(signal);
}

// What a control's description was before an announcement took its place.
constexpr const char* kOwnDescription = "telvoriaOwnDescription";

// Gives the widget the description and tells assistive technology of it with its text.
void Describe(QWidget* widget, const QString& text) {
    {
        const AccessibilitySilence silence;
        widget->setAccessibleDescription(text);
    }
    TellDescription(widget, text);
}

// "Maharashtra" and "150 Locations" read as two sentences; a text said twice, once.
QString Sentences(const std::vector<std::pair<HWND, QString>>& texts) {
    QString joined;
    QStringList said;
    for (const auto& entry : texts) {
        const QString& text = entry.second;
        if (said.contains(text)) {
            continue;
        }
        said.append(text);
        if (!joined.isEmpty()) {
            const QChar last = joined.back();
            joined += last == u'.' || last == u'?' || last == u'!' ? u" " : u". ";
        }
        joined += text;
    }
    return joined;
}

void SayPending() {
    PendingAnnouncement& pending = Pending();
    pending.scheduled = false;
    const QString text = Sentences(std::exchange(pending.texts, {}));
    // The control with the focus in the announcing window: a screen reader speaks only of it.
    QWidget* focus = pending.window != nullptr ? pending.window->focusWidget() : nullptr;
    if (text.isEmpty() || focus == nullptr) {
        return;
    }
    // Said once: the control's own description comes back on the next turn, so that reaching
    // the control later does not repeat an old announcement.
    if (!focus->property(kOwnDescription).isValid()) {
        focus->setProperty(kOwnDescription, focus->accessibleDescription());
        QTimer::singleShot(0, focus, [control = QPointer<QWidget>(focus)] {
            if (control != nullptr) {
                const QString own = control->property(kOwnDescription).toString();
                control->setProperty(kOwnDescription, QVariant());
                Describe(control, own);
            }
        });
    }
    Describe(focus, text);
}

} // namespace

BOOL NotifyWinEvent(DWORD event, HWND hWnd, LONG idObject, LONG idChild) {
    const auto record = Lookup(hWnd);
    if (event != EVENT_OBJECT_LIVEREGIONCHANGED || idObject != OBJID_CLIENT ||
        idChild != CHILDID_SELF || !record || record->liveSetting == LiveSetting_Off) {
        return FALSE;
    }
    Announce(hWnd, StripMnemonics(ToQString(record->text)).simplified());
    return TRUE;
}

namespace afx_internal {

namespace {

void IgnoreEvent(QAccessibleEvent*) {}

} // namespace

AccessibilitySilence::AccessibilitySilence()
    : m_previous(QAccessible::installUpdateHandler(&IgnoreEvent)) {}

AccessibilitySilence::~AccessibilitySilence() {
    QAccessible::installUpdateHandler(m_previous);
}

void TellDescription(QWidget* widget, const QString& text) {
    QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
    NotifyAccessibleEventObserver(event);
    SendDescriptionToAtSpi(widget, text);
}

void Announce(HWND hWnd, const QString& text) {
    QWidget* widget = GetWindowWidget(hWnd);
    if (widget == nullptr || !widget->isVisible() || text.isEmpty() || !IsInterfaceThread()) {
        return;
    }
    PendingAnnouncement& pending = Pending();
    if (pending.window != widget->window()) {
        pending.window = widget->window();
        pending.texts.clear();
    }
    const auto same = std::find_if(pending.texts.begin(), pending.texts.end(),
                                   [hWnd](const auto& entry) { return entry.first == hWnd; });
    if (same != pending.texts.end()) {
        same->second = text;
    } else {
        pending.texts.emplace_back(hWnd, text);
    }
    if (!pending.scheduled) {
        pending.scheduled = true;
        QTimer::singleShot(0, qApp, &SayPending);
    }
}

} // namespace afx_internal
