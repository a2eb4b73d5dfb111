// The typing-delay agent, fed as a page feeds it, searching through a fake page into a fake list.

#include "agent/DelayAgent.h"
#include "platform/CString.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Far longer than the quiet period: a pause, or time for a search that should not come to show.
constexpr auto kPause = 900ms;
// Quick typing, well inside the quiet period.
constexpr auto kKeystroke = 100ms;
// How long a result that must come may take on a loaded machine.
constexpr auto kPatience = 10s;

// Every Search and SetRecords in the order they happened.
class CCallLog {
public:
    struct Call {
        char kind; // 'S' search entered, 'R' rows set
        std::wstring text;
        size_t nRecords; // entering Search: the result list it got; SetRecords: the rows
        std::thread::id thread;
    };

    void Add(char kind, const CString& text, size_t nRecords) {
        std::lock_guard lock(m_mutex);
        m_calls.push_back({kind, std::wstring(text.view()), nRecords, std::this_thread::get_id()});
        m_changed.notify_all();
    }

    // False when fewer than n calls came in time.
    bool WaitFor(size_t n) const {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kPatience, [&] { return m_calls.size() >= n; });
    }

    std::vector<Call> Calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Call> m_calls;
};

// Lets the agent's thread through, or holds it until the test opens it.
class CGate {
public:
    void Close() {
        std::lock_guard lock(m_mutex);
        m_bOpen = false;
    }
    void Open() {
        std::lock_guard lock(m_mutex);
        m_bOpen = true;
        m_changed.notify_all();
    }
    void Pass() {
        std::unique_lock lock(m_mutex);
        ++m_nArrived;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_bOpen; });
    }
    bool WaitForArrival() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kPatience, [this] { return m_nArrived > 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bOpen = true;
    int m_nArrived = 0;
};

// Finds the text itself and the text with "!", so the rows show what was searched.
class CFakePage {
public:
    explicit CFakePage(CCallLog& log) : m_log(log) {}

    void Search(const CString& text, std::vector<CString>& results) {
        m_log.Add('S', text, results.size());
        m_gate.Pass();
        results.push_back(text);
        CString marked = text;
        marked += L"!";
        results.push_back(marked);
    }

    CGate m_gate;

private:
    CCallLog& m_log;
};

class CFakeList {
public:
    explicit CFakeList(CCallLog& log) : m_log(log) {}

    void SetRecords(const std::vector<CString>& records) {
        m_gate.Pass();
        m_log.Add('R', records.empty() ? CString(L"<none>") : records.front(), records.size());
    }

    CGate m_gate;

private:
    CCallLog& m_log;
};

using CTestAgent = DelayAgent<CFakePage, CString, CFakeList, CString>;

// One agent, started, with its own page, list and log.
class CAgentRig {
public:
    explicit CAgentRig(bool bStart = true) {
        m_agent.emplace();
        if (bStart) {
            m_agent->Start(&m_page, &m_list);
        }
    }

    // A failed test must not leave the agent held, or stopping it would never return.
    ~CAgentRig() {
        m_page.m_gate.Open();
        m_list.m_gate.Open();
    }

    // What the page's OnOK does on every change and on Enter.
    void Type(const wchar_t* text) { m_agent->Feed(text); }

    void Stop() { m_agent.reset(); }

    // The log holds exactly a search and its rows for each text, in order, all on one thread
    // that is not the test's.
    void ExpectSearches(const std::vector<std::wstring>& texts, const char* name) const {
        const std::vector<CCallLog::Call> calls = m_log.Calls();
        ASSERT_EQ(calls.size(), 2 * texts.size()) << name;
        for (size_t i = 0; i < calls.size(); ++i) {
            const CCallLog::Call& call = calls[i];
            const bool bSearch = i % 2 == 0;
            EXPECT_EQ(call.kind, bSearch ? 'S' : 'R') << name << ", call " << i;
            EXPECT_EQ(call.text, texts[i / 2]) << name << ", call " << i;
            // A search gets an emptied result list and the list gets what it found.
            EXPECT_EQ(call.nRecords, bSearch ? 0u : 2u) << name << ", call " << i;
            EXPECT_EQ(call.thread, calls[0].thread) << name << ", call " << i;
        }
        if (!calls.empty()) {
            EXPECT_NE(calls[0].thread, std::this_thread::get_id()) << name;
        }
    }

    // The agent goes first: it uses the page, the list and the log.
    CCallLog m_log;
    CFakePage m_page{m_log};
    CFakeList m_list{m_log};
    std::optional<CTestAgent> m_agent;
};

TEST(DelayAgent, SearchesOnceThePauseInTypingIsLongEnough) {
    struct Key {
        std::chrono::milliseconds gapBefore;
        const wchar_t* text;
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::vector<std::wstring> searched;
    };
    const Case cases[] = {
        {"quick typing, one search with the last text",
         {{0ms, L"d"}, {kKeystroke, L"de"}, {kKeystroke, L"del"}},
         {L"del"}},
        {"a pause after each change, a search each",
         {{0ms, L"a"}, {kPause, L"ab"}, {kPause, L"abc"}},
         {L"a", L"ab", L"abc"}},
        {"quick, then a pause, then quick",
         {{0ms, L"m"}, {kKeystroke, L"mu"}, {kPause, L"mum"}, {kKeystroke, L"mumb"}},
         {L"mu", L"mumb"}},
        {"Enter with the same text searches again",
         {{0ms, L"91"}, {kPause, L"91"}},
         {L"91", L"91"}},
        {"emptied box searches the empty text", {{0ms, L"x"}, {kPause, L""}}, {L"x", L""}},
    };
    for (const Case& c : cases) {
        CAgentRig rig;
        for (const Key& key : c.keys) {
            std::this_thread::sleep_for(key.gapBefore);
            rig.Type(key.text);
        }
        EXPECT_TRUE(rig.m_log.WaitFor(2 * c.searched.size())) << c.name;
        std::this_thread::sleep_for(kPause); // room for a search too many
        rig.ExpectSearches(c.searched, c.name);
    }
}

TEST(DelayAgent, TextTypedDuringASearchIsSearchedAfterItsRowsAreSet) {
    CAgentRig rig;
    rig.m_page.m_gate.Close();
    rig.Type(L"ah");
    ASSERT_TRUE(rig.m_page.m_gate.WaitForArrival());
    rig.Type(L"ahm");
    rig.Type(L"ahme");
    std::this_thread::sleep_for(kPause);
    EXPECT_EQ(rig.m_log.Calls().size(), 1u); // the search still runs; nothing starts beside it
    rig.m_page.m_gate.Open();
    EXPECT_TRUE(rig.m_log.WaitFor(4));
    std::this_thread::sleep_for(kPause);
    rig.ExpectSearches({L"ah", L"ahme"}, "typed during a search");
}

TEST(DelayAgent, StoppingBeforeASearchStartsNone) {
    struct Case {
        const char* name;
        bool start;
        bool type;
    };
    const Case cases[] = {
        {"never started", false, false},
        {"idle", true, false},
        {"in the quiet period", true, true},
    };
    for (const Case& c : cases) {
        CAgentRig rig(c.start);
        if (c.type) {
            rig.Type(L"pune");
        }
        rig.Stop();
        EXPECT_TRUE(rig.m_log.Calls().empty()) << c.name;
    }
}

TEST(DelayAgent, StoppingDuringASearchWaitsForItsRows) {
    struct Case {
        const char* name;
        bool holdSearch; // else the rows are held
    };
    for (const Case& c : {Case{"held in Search", true}, Case{"held in SetRecords", false}}) {
        CAgentRig rig;
        CGate& gate = c.holdSearch ? rig.m_page.m_gate : rig.m_list.m_gate;
        gate.Close();
        rig.Type(L"goa");
        ASSERT_TRUE(gate.WaitForArrival()) << c.name;
        std::atomic<bool> bStopped{false};
        size_t nCallsWhenStopped = 0;
        // Off the test thread, so that the test can release the search meanwhile.
        std::thread stopper([&] {
            rig.Stop();
            nCallsWhenStopped = rig.m_log.Calls().size();
            bStopped = true;
        });
        std::this_thread::sleep_for(kPause);
        EXPECT_FALSE(bStopped.load()) << c.name;
        gate.Open();
        stopper.join();
        EXPECT_EQ(nCallsWhenStopped, 2u) << c.name;
        rig.ExpectSearches({L"goa"}, c.name);
    }
}

} // namespace
