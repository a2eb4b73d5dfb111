#pragma once
// The typing-delay agent: waits for a pause in typing, lets the page search off the interface
// thread and hands the result to the page's list.

#include "platform/Concurrency.h"

#include <vector>

// TPage supplies Search(const TString&, std::vector<TRecord>&), which appends the matches;
// TList supplies SetRecords(const std::vector<TRecord>&), which returns once the rows show them.
// Both are called on the agent's thread, Search first.
template <typename TPage, typename TRecord, typename TList, typename TString>
class DelayAgent : public Concurrency::agent {
public:
    // A search starts once the text has not changed for this long.
    static constexpr unsigned int QUIET_PERIOD_MS = 400;

    DelayAgent() = default;

    ~DelayAgent() override { Stop(); }

    void Start(TPage* pPage, TList* pList) {
        m_pPage = pPage;
        m_pList = pList;
        start();
    }

    // Every change of the search text, and every Enter. The text goes in before the events
    // are set, so it is in place whenever the agent reads it.
    void Feed(const TString& text) {
        Concurrency::send(m_textBuffer, text);
        m_workEvent.set();
        m_typingEvent.set();
    }

    // Stops the agent and waits for it. A running search and its row replacement finish
    // first; the quiet period is not cut short, so this may take up to QUIET_PERIOD_MS. The
    // owning page calls it before its list and labels go; calling it again does nothing more.
    void Stop() {
        if (status() == Concurrency::agent_created) {
            return;
        }
        Concurrency::send(m_stop, true);
        m_workEvent.set();
        Concurrency::agent::wait(this);
    }

    Concurrency::event m_workEvent;
    Concurrency::event m_typingEvent;
    Concurrency::single_assignment<bool> m_stop;
    TPage* m_pPage = nullptr;
    TList* m_pList = nullptr;
    std::vector<TRecord> m_results; // the agent's thread only
    Concurrency::overwrite_buffer<TString> m_textBuffer;

protected:
    void run() override {
        for (;;) {
            m_workEvent.wait();
            if (m_stop.has_value()) {
                done();
                return;
            }
            // Every change sets the typing event again and so restarts the quiet period.
            for (;;) {
                const size_t waited = m_typingEvent.wait(QUIET_PERIOD_MS);
                if (m_stop.has_value()) {
                    done();
                    return;
                }
                if (waited == Concurrency::COOPERATIVE_WAIT_TIMEOUT) {
                    break;
                }
                m_typingEvent.reset();
            }
            // Reset before the text is read: a change after the read sets the event again and
            // brings another search, so none is lost.
            m_workEvent.reset();
            m_results.clear();
            const TString text = Concurrency::receive(m_textBuffer);
            m_pPage->Search(text, m_results);
            m_pList->SetRecords(m_results);
        }
    }
};
