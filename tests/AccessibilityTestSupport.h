#pragma once
// Records the accessibility events the program sends, as an AT-SPI listener receives them.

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
