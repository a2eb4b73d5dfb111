// What assistive technology is told of the layer's controls: static texts as labels with their
// current text, dialog controls named by the label before them, links that can be pressed,
// live texts announced, and the focus rectangle of a link.

#include "AccessibilityTestSupport.h"
#include "WindowTestSupport.h"

#include "platform/Accessibility.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

namespace {

QAccessibleInterface* Accessible(HWND hWnd) {
    return QAccessible::queryAccessibleInterface(GetWindowWidget(hWnd));
}

std::string Name(HWND hWnd) {
    const QAccessibleInterface* iface = Accessible(hWnd);
    return iface != nullptr ? iface->text(QAccessible::Name).toStdString() : "<none>";
}

// The window created just before this one in the same parent.
HWND WindowBefore(HWND hWnd) {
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
}

using AccessibilityTest = OpenTestPage;

} // namespace

TEST_F(AccessibilityTest, StaticTextsAreLabelsWithTheTextTheyShowNow) {
    QAccessibleInterface* status = Accessible(page.m_status);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StaticText);
    EXPECT_TRUE(status->state().readOnly);
    ASSERT_NE(status->textInterface(), nullptr);

    for (const wchar_t* text : {L"25 matching locations found.", L"", L"1 matching location"}) {
        page.m_status.SetWindowText(text);
        const std::string expected = Narrow(CString(text));
        EXPECT_EQ(Name(page.m_status), expected);
        EXPECT_EQ(status->textInterface()->text(0, -1).toStdString(), expected);
        EXPECT_EQ(status->textInterface()->characterCount(), static_cast<int>(expected.size()));
    }
    // Mnemonic marks are not read; a hidden label still has its text.
    EXPECT_EQ(Name(page.GetDlgItem(kHiddenId)->m_hWnd), "<LocationCount>");
    EXPECT_EQ(Name(WindowBefore(page.m_search)), "Place:");
}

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
