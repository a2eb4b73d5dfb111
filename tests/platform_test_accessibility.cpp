// What assistive technology is told of the layer's controls: static texts as labels with their
// current text, dialog controls named by the label before them, links that can be pressed,
// live texts announced through the focused control, combo boxes with their values and items,
// and the focus rectangle of a link.

#include "platform/Platform.h"
#include "WindowTestSupport.h"
#include "WineTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#ifndef _WIN32
#include "AccessibilityTestSupport.h"
#include "platform/qt/Accessibility.h"

#include <QAccessible>
#include <QComboBox>
#include <QImage>
#include <QTimer>
#include <QWidget>
#endif

namespace {

std::string Name(HWND hWnd) {
    return ScreenReaderName(hWnd);
}

#ifndef _WIN32
QAccessibleInterface* Accessible(HWND hWnd) {
    return QAccessible::queryAccessibleInterface(GetWindowWidget(hWnd));
}
#endif

// The window created just before this one in the same parent.
HWND WindowBefore(HWND hWnd) {
#ifdef _WIN32
    return ::GetWindow(hWnd, GW_HWNDPREV);
#else
    QWidget* widget = GetWindowWidget(hWnd);
    HWND before = nullptr;
    for (QObject* child : widget->parentWidget()->children()) {
        if (child == widget) {
            return before;
        }
        if (auto* sibling = qobject_cast<QWidget*>(child); sibling && WindowFromWidget(sibling)) {
            before = WindowFromWidget(sibling);
        }
    }
    return nullptr;
#endif
}

using AccessibilityTest = OpenTestPage;

} // namespace

TEST_F(AccessibilityTest, StaticTextsAreLabelsWithTheTextTheyShowNow) {
#ifndef _WIN32
    // Qt's interface for the label: its role and its text.
    QAccessibleInterface* status = Accessible(page.m_status);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StaticText);
    EXPECT_TRUE(status->state().readOnly);
    ASSERT_NE(status->textInterface(), nullptr);
#endif

    for (const wchar_t* text : {L"25 matching locations found.", L"", L"1 matching location"}) {
        page.m_status.SetWindowText(text);
        const std::string expected = Narrow(CString(text));
        EXPECT_EQ(Name(page.m_status), expected);
#ifndef _WIN32
        EXPECT_EQ(status->textInterface()->text(0, -1).toStdString(), expected);
        EXPECT_EQ(status->textInterface()->characterCount(), static_cast<int>(expected.size()));
#endif
    }
    // Mnemonic marks are not read; a hidden label still has its text.
    EXPECT_EQ(Name(page.GetDlgItem(kHiddenId)->m_hWnd), "<LocationCount>");
    EXPECT_EQ(Name(WindowBefore(page.m_search)), "Place:");
}

// The rest but the last case are the layer's bridge to Qt's accessibility (AT-SPI): on Windows
// Active Accessibility names and announces the system's controls itself.
#ifndef _WIN32
TEST_F(AccessibilityTest, DialogControlsAreNamedByTheStaticTextBeforeThemOrTheCaption) {
    // The edit box follows "&Place:"; the list follows the edit box and the combo box an empty
    // label, so both take the page's caption.
    EXPECT_EQ(Name(page.m_search), "Place:");
    EXPECT_EQ(Name(page.m_list), "Test Page");
    EXPECT_EQ(Name(page.m_combo), "Test Page");

    // The name follows its label's text.
    const HWND hLabel = WindowBefore(page.m_search);
    ::SetWindowTextW(hLabel, L"Place or &STD Code:");
    EXPECT_EQ(Name(page.m_search), "Place or STD Code:");
}

TEST_F(AccessibilityTest, LinksAreLinksNamedByTheirTextAndPressedThroughTheirAction) {
    QAccessibleInterface* link = Accessible(page.m_link);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(Name(page.m_link), "Mail or About");
    QAccessibleActionInterface* actions = link->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // Pressed as Enter presses it, once the caller has its answer.
    page.events.clear();
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(page.events.empty());
    ASSERT_TRUE(RunUntil([&] { return !page.events.empty(); }));
    EXPECT_EQ(page.events, std::vector<std::string>{"NM_CLICK 0 mail mailto:team@example.org"});
}

TEST_F(AccessibilityTest, ALiveLabelAnnouncesEachNewTextAndOthersOnlyTellOfIt) {
    CAccessibleEventRecorder recorder;
    page.m_status.SetWindowText(L"3 matching locations found.");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"text: 3 matching locations found.",
                                                         "name: 3 matching locations found."}));

    ASSERT_TRUE(SetWindowLiveSetting(page.m_status, LiveSetting_Polite));
    struct Case {
        const wchar_t* text;
        std::vector<std::string> events;
    } cases[] = {
        {L"25 matching locations found.",
         {"text: 25 matching locations found.", "name: 25 matching locations found.",
          "alert: 25 matching locations found."}},
        {L"25 matching locations found.", {}}, // the same text again: nothing new to say
        {L"", {"text: ", "name: "}},           // cleared: nothing to announce
        {L"Search text cannot contain both numbers and letters.",
         {"text: Search text cannot contain both numbers and letters.",
          "name: Search text cannot contain both numbers and letters.",
          "alert: Search text cannot contain both numbers and letters."}},
    };
    for (const Case& c : cases) {
        recorder.events.clear();
        page.m_status.SetWindowText(c.text);
        EXPECT_EQ(recorder.events, c.events) << Narrow(CString(c.text));
    }
    EXPECT_FALSE(SetWindowLiveSetting(page.m_status, 7));
    EXPECT_FALSE(SetWindowLiveSetting(nullptr, LiveSetting_Polite));
}

TEST_F(AccessibilityTest, AFocusedLinkIsFramedAroundItsLinkOnly) {
    QWidget* link = GetWindowWidget(page.m_link);
    Activate(page);
    page.m_search.SetFocus();
    const QImage unfocused = link->grab().toImage();
    page.m_link.SetFocus();
    ASSERT_TRUE(link->hasFocus());
    const QImage focused = link->grab().toImage();
    ASSERT_EQ(focused.size(), unfocused.size());

    // The changed pixels lie around the first link, "Mail", and reach from its left to its
    // right edge.
    const int mailWidth = link->fontMetrics().horizontalAdvance(QStringLiteral("Mail"));
    QRect changed;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_LE(changed.left(), 1);
    EXPECT_GE(changed.right(), mailWidth - 2);
    EXPECT_LE(changed.right(), mailWidth + 1);
    EXPECT_GE(changed.height(), link->fontMetrics().height() - 1);
}

namespace {

// Runs the event loop until what was posted so far has run, twice over: an announcement is made
// once the loop comes round, and taken back the turn after.
void Settle() {
    for (int turn = 0; turn < 2; ++turn) {
        bool done = false;
        QTimer::singleShot(0, [&] { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
}

// The announcements a control was given as its description, in order; the description it gets
// back after each is left out, and checked to be what it had.
std::vector<std::string> Announced(const CAccessibleEventRecorder& recorder,
                                   const std::string& control) {
    const std::string prefix = "description of " + control + ": ";
    std::vector<std::string> said;
    bool back = true;
    for (const std::string& event : recorder.events) {
        if (event.rfind(prefix, 0) != 0) {
            continue;
        }
        const std::string text = event.substr(prefix.size());
        if (text.empty()) {
            back = true;
        } else {
            EXPECT_TRUE(back) << "announced over an announcement: " << text;
            said.push_back(text);
            back = false;
        }
    }
    EXPECT_TRUE(back) << "the last announcement stays the description";
    return said;
}

} // namespace

TEST_F(AccessibilityTest, AnAnnouncementIsForAMomentTheDescriptionOfTheFocusedControl) {
    ASSERT_TRUE(SetWindowLiveSetting(page.m_status, LiveSetting_Polite));
    ASSERT_TRUE(SetWindowLiveSetting(page.GetDlgItem(kHiddenId)->m_hWnd, LiveSetting_Polite));
    Activate(page);
    page.m_search.SetFocus();
    ASSERT_TRUE(GetWindowWidget(page.m_search)->hasFocus());
    CAccessibleEventRecorder recorder;
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> announced;
    } cases[] = {
        {"a new count",
         [&] { page.m_status.SetWindowText(L"25 matching locations found."); },
         {"25 matching locations found."}},
        {"the same text again: nothing new to say",
         [&] { page.m_status.SetWindowText(L"25 matching locations found."); },
         {}},
        {"two texts before the loop comes round: the newer alone",
         [&] {
             page.m_status.SetWindowText(L"1 matching locations found.");
             page.m_status.SetWindowText(L"Search text cannot contain both numbers and letters.");
         },
         {"Search text cannot contain both numbers and letters."}},
        {"a hidden label", [&] { page.SetDlgItemText(kHiddenId, L"7 filtered locations"); }, {}},
        {"a live label told to say its text again",
         [&] {
             NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, page.m_status, OBJID_CLIENT,
                            CHILDID_SELF);
         },
         {"Search text cannot contain both numbers and letters."}},
        {"a text cleared", [&] { page.m_status.SetWindowText(L""); }, {}},
    };
    for (const Case& c : cases) {
        recorder.events.clear();
        c.act();
        Settle();
        EXPECT_EQ(Announced(recorder, "Place:"), c.announced) << c.what;
    }
    // Only a live control's text is said again.
    EXPECT_FALSE(
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, page.m_search, OBJID_CLIENT, CHILDID_SELF));
}

TEST_F(AccessibilityTest, AComboBoxReadsItsValueAndItemsAndSaysTheUsersChoice) {
    for (const wchar_t* item : {L"(A-Z)", L"A-B", L"C-D"}) {
        page.m_combo.AddString(item);
    }
    page.m_combo.SetCurSel(0);
    QAccessibleInterface* combo = Accessible(page.m_combo);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->role(), QAccessible::ComboBox);
    EXPECT_EQ(Name(page.m_combo), "Test Page");
    // Orca reads the value from the text; the items are the children of the list it opens.
    ASSERT_NE(combo->textInterface(), nullptr);
    EXPECT_EQ(combo->textInterface()->text(0, -1).toStdString(), "(A-Z)");
    EXPECT_EQ(combo->text(QAccessible::Value).toStdString(), "(A-Z)");
    ASSERT_EQ(combo->childCount(), 1);
    QAccessibleInterface* items = combo->child(0);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(combo->indexOfChild(items), 0);
    std::vector<std::string> names;
    for (int i = 0; i < items->childCount(); ++i) {
        names.push_back(items->child(i)->text(QAccessible::Name).toStdString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"(A-Z)", "A-B", "C-D"}));

    // A choice of the user's is said, then told to the parent.
    Activate(page);
    page.m_combo.SetFocus();
    CAccessibleEventRecorder recorder;
    page.events.clear();
    PressKey(GetWindowWidget(page.m_combo), Qt::Key_Down);
    Settle();
    EXPECT_EQ(page.events, std::vector<std::string>{"CBN_SELCHANGE 1"});
    EXPECT_EQ(Announced(recorder, "Test Page"), std::vector<std::string>{"A-B"});
    EXPECT_EQ(combo->textInterface()->text(0, -1).toStdString(), "A-B");

    // The same item picked twice at once (Qt hands Enter over twice while a screen reader
    // listens) is one choice; picked again later, it is another.
    auto* widget = qobject_cast<QComboBox*>(GetWindowWidget(page.m_combo));
    ASSERT_NE(widget, nullptr);
    page.events.clear();
    widget->setCurrentIndex(2);
    Q_EMIT widget->activated(2);
    Q_EMIT widget->activated(2);
    EXPECT_EQ(page.events, std::vector<std::string>{"CBN_SELCHANGE 2"});
}

#endif

#ifdef _WIN32
namespace {

// What the class library adds on Windows: a live label raises a live region change for each
// text it is given, once it is live and while it is.
std::vector<HWND>* g_pLiveChanges = nullptr;

void CALLBACK RecordLiveChange(HWINEVENTHOOK, DWORD, HWND hWnd, LONG idObject, LONG idChild, DWORD,
                               DWORD) {
    if (g_pLiveChanges != nullptr && idObject == OBJID_CLIENT && idChild == CHILDID_SELF) {
        g_pLiveChanges->push_back(hWnd);
    }
}

} // namespace

TEST_F(AccessibilityTest, ALiveLabelRaisesALiveRegionChangeForEachText) {
    if (UnderWine()) {
        GTEST_SKIP() << "Wine 8's accessibility property services are stubs (E_NOTIMPL)";
    }
    std::vector<HWND> changes;
    g_pLiveChanges = &changes;
    const HWINEVENTHOOK hHook = ::SetWinEventHook(
        EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, &RecordLiveChange,
        ::GetCurrentProcessId(), ::GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hHook, nullptr);
    // A marker after each step: the events before it have all come.
    const HWND hMarker = page.GetDlgItem(kHiddenId)->m_hWnd;
    const auto step = [&](const std::function<void()>& act) {
        changes.clear();
        act();
        ::NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, hMarker, OBJID_CLIENT, CHILDID_SELF);
        EXPECT_TRUE(RunUntil([&] { return !changes.empty() && changes.back() == hMarker; }));
        if (!changes.empty()) {
            changes.pop_back();
        }
        return changes;
    };
    const std::vector<HWND> none;
    const std::vector<HWND> status{page.m_status.m_hWnd};

    EXPECT_EQ(step([&] { page.m_status.SetWindowText(L"3 matching locations found."); }), none);
    ASSERT_TRUE(SetWindowLiveSetting(page.m_status, LiveSetting_Polite));
    EXPECT_EQ(step([&] { page.m_status.SetWindowText(L"25 matching locations found."); }), status);
    EXPECT_EQ(step([&] { page.m_status.SetWindowText(L""); }), none); // nothing to announce
    EXPECT_EQ(step([&] { page.m_status.SetWindowText(L"1 matching location"); }), status);
    ASSERT_TRUE(SetWindowLiveSetting(page.m_status, LiveSetting_Off));
    EXPECT_EQ(step([&] { page.m_status.SetWindowText(L"2 matching locations found."); }), none);
    EXPECT_FALSE(SetWindowLiveSetting(page.m_status, 7));
    EXPECT_FALSE(SetWindowLiveSetting(nullptr, LiveSetting_Polite));

    EXPECT_TRUE(::UnhookWinEvent(hHook));
    g_pLiveChanges = nullptr;
}
#endif

TEST_F(AccessibilityTest, AControlCanBeReadByANameOfItsOwn) {
#ifdef _WIN32
    if (UnderWine()) {
        GTEST_SKIP() << "Wine 8's accessibility property services are stubs (E_NOTIMPL)";
    }
#endif
    const HWND hLabel = WindowBefore(page.m_search);
    ASSERT_TRUE(SetWindowAccessibleName(hLabel, L"Place, or a code"));
    EXPECT_EQ(Name(hLabel), "Place, or a code");
    ASSERT_TRUE(SetWindowAccessibleName(hLabel, nullptr));
    EXPECT_EQ(Name(hLabel), "Place:");
    EXPECT_FALSE(SetWindowAccessibleName(nullptr, L"x"));
}
