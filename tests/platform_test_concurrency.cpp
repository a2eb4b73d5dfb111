// The concurrency runtime: events, message blocks and agents, and how agents share the pool.

#include "platform/Concurrency.h"
#include "platform/Controls.h"
#include "platform/CString.h"
#include "platform/Wnd.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Concurrency::COOPERATIVE_TIMEOUT_INFINITE;
using Concurrency::COOPERATIVE_WAIT_TIMEOUT;

// Long enough for a blocked thread to have returned if it wrongly could.
constexpr auto kSettle = 100ms;
// A wait that must end early; reaching it means the release never came.
constexpr unsigned int kPatienceMs = 10000;

TEST(Event, SetResetAndTimedWaits) {
    struct Case {
        const char* name;
        std::string steps; // 's' set, 'r' reset, in order, before the waits
        unsigned int timeout;
        size_t expected;
    };
    const Case cases[] = {
        {"new event times out", "", 60, COOPERATIVE_WAIT_TIMEOUT},
        {"new event, zero time-out", "", 0, COOPERATIVE_WAIT_TIMEOUT},
        {"set event is signalled", "s", 60, 0},
        {"set event, zero time-out", "s", 0, 0},
        {"set event, no time-out", "s", COOPERATIVE_TIMEOUT_INFINITE, 0},
        {"set twice", "ss", 60, 0},
        {"reset after set times out", "sr", 60, COOPERATIVE_WAIT_TIMEOUT},
        {"set again after reset", "srs", 60, 0},
        {"reset of a new event", "r", 60, COOPERATIVE_WAIT_TIMEOUT},
    };
    for (const Case& c : cases) {
        Concurrency::event e;
        for (char step : c.steps) {
            step == 's' ? e.set() : e.reset();
        }
        // Manual reset: a wait consumes nothing, the second sees what the first saw.
        for (int i = 0; i < 2; ++i) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(e.wait(c.timeout), c.expected) << c.name << ", wait " << i;
            if (c.expected == COOPERATIVE_WAIT_TIMEOUT) {
                EXPECT_GE(std::chrono::steady_clock::now() - start,
                          std::chrono::milliseconds(c.timeout))
                    << c.name << ": timed out early";
            }
        }
    }
}

TEST(Event, OneSetFromAnotherThreadReleasesEveryWaiter) {
    Concurrency::event e;
    std::atomic<int> released{0};
    std::vector<size_t> results(4, 99);
    std::vector<std::thread> waiters;
    for (size_t i = 0; i < results.size(); ++i) {
        // Half wait without a time-out, half with one far longer than the test.
        const unsigned int timeout = i % 2 ? kPatienceMs : COOPERATIVE_TIMEOUT_INFINITE;
        waiters.emplace_back([&, i, timeout] {
            results[i] = e.wait(timeout);
            ++released;
        });
    }
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(released.load(), 0);
    std::thread setter([&] { e.set(); });
    setter.join();
    for (std::thread& waiter : waiters) {
        waiter.join();
    }
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i], 0u) << "waiter " << i;
    }
}

TEST(MessageBlocks, OverwriteBufferKeepsTheLastValueAndReceiveLeavesIt) {
    Concurrency::overwrite_buffer<CString> buffer;
    EXPECT_FALSE(buffer.has_value());
    EXPECT_FALSE(Concurrency::receive(buffer, 20).has_value());
    for (const wchar_t* text : {L"d", L"de", L"del"}) {
        EXPECT_TRUE(Concurrency::send(buffer, text));
    }
    EXPECT_TRUE(buffer.has_value());
    EXPECT_EQ(Concurrency::receive(buffer), L"del");
    EXPECT_EQ(Concurrency::receive(buffer), L"del"); // still there
    EXPECT_TRUE(Concurrency::send(buffer, L""));
    EXPECT_EQ(Concurrency::receive(buffer, 20), CString(L""));
}

TEST(MessageBlocks, SingleAssignmentKeepsTheFirstValue) {
    Concurrency::single_assignment<bool> stop;
    EXPECT_FALSE(stop.has_value());
    EXPECT_TRUE(Concurrency::send(stop, false));
    EXPECT_FALSE(Concurrency::send(stop, true));
    EXPECT_TRUE(stop.has_value());
    EXPECT_FALSE(Concurrency::receive(stop));
    EXPECT_FALSE(Concurrency::receive(stop));
}

// A receive on an empty block waits for the first send, from another thread.
template <typename TBlock> void ExpectReceiveWaitsForSend(const char* name) {
    TBlock block;
    std::atomic<bool> received{false};
    int value = 0;
    int timedValue = 0;
    std::thread receiver([&] {
        value = Concurrency::receive(block);
        timedValue = Concurrency::receive(block, kPatienceMs).value_or(-1);
        received = true;
    });
    std::this_thread::sleep_for(kSettle);
    EXPECT_FALSE(received.load()) << name;
    EXPECT_TRUE(Concurrency::send(block, 7)) << name;
    receiver.join();
    EXPECT_EQ(value, 7) << name;
    EXPECT_EQ(timedValue, 7) << name;
}

TEST(MessageBlocks, ReceiveWaitsForASendFromAnotherThread) {
    ExpectReceiveWaitsForSend<Concurrency::overwrite_buffer<int>>("overwrite_buffer");
    ExpectReceiveWaitsForSend<Concurrency::single_assignment<int>>("single_assignment");
}

TEST(MessageBlocks, ManySendersOneWinnerForSingleAssignment) {
    Concurrency::single_assignment<int> block;
    std::atomic<int> accepted{0};
    std::vector<std::thread> senders;
    for (int i = 1; i <= 4; ++i) {
        senders.emplace_back([&, i] {
            for (int n = 0; n < 100; ++n) {
                accepted += Concurrency::send(block, i * 1000 + n) ? 1 : 0;
            }
        });
    }
    const int first = Concurrency::receive(block);
    for (std::thread& sender : senders) {
        sender.join();
    }
    EXPECT_EQ(accepted.load(), 1);
    EXPECT_EQ(Concurrency::receive(block), first);
}

// Records where and whether its body ran; the body may block or talk to windows.
class CProbeAgent : public Concurrency::agent {
public:
    std::function<void()> m_body;
    bool m_bCallDone = true;
    std::thread::id m_runThread;
    bool m_bRan = false;

protected:
    void run() override {
        m_runThread = std::this_thread::get_id();
        m_bRan = true;
        if (m_body) {
            m_body();
        }
        if (m_bCallDone) {
            done();
        }
    }
};

TEST(Agent, RunsOnAWorkerAndWaitReturnsOnceDone) {
    struct Case {
        const char* name;
        bool callDone;
        unsigned int timeout;
    };
    const Case cases[] = {
        {"calls done", true, COOPERATIVE_TIMEOUT_INFINITE},
        {"calls done, timed wait", true, kPatienceMs},
        {"returns without done", false, COOPERATIVE_TIMEOUT_INFINITE},
        {"returns without done, timed wait", false, kPatienceMs},
    };
    for (const Case& c : cases) {
        // Destroyed the moment wait returns, as owners do: the worker must be done with it.
        for (int i = 0; i < 50; ++i) {
            auto pAgent = std::make_unique<CProbeAgent>();
            pAgent->m_bCallDone = c.callDone;
            ASSERT_EQ(pAgent->status(), Concurrency::agent_created) << c.name;
            ASSERT_TRUE(pAgent->start()) << c.name;
            EXPECT_FALSE(pAgent->start()) << c.name;
            ASSERT_EQ(Concurrency::agent::wait(pAgent.get(), c.timeout), Concurrency::agent_done)
                << c.name;
            // Plain reads only: asking the status would order the worker's last steps before
            // the destruction and hide a worker that still touches the agent.
            const bool bRan = pAgent->m_bRan;
            const std::thread::id runThread = pAgent->m_runThread;
            pAgent.reset();
            EXPECT_TRUE(bRan) << c.name;
            EXPECT_NE(runThread, std::this_thread::get_id()) << c.name;
        }
    }
}

TEST(Agent, TimedWaitEndsWhileTheAgentStillRuns) {
    Concurrency::event release;
    CProbeAgent agent;
    agent.m_body = [&] { release.wait(); };
    ASSERT_TRUE(agent.start());
    const auto start = std::chrono::steady_clock::now();
    const Concurrency::agent_status status = Concurrency::agent::wait(&agent, 60);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms);
    EXPECT_TRUE(status == Concurrency::agent_runnable || status == Concurrency::agent_started)
        << status;
    release.set();
    EXPECT_EQ(Concurrency::agent::wait(&agent), Concurrency::agent_done);
    EXPECT_EQ(agent.status(), Concurrency::agent_done);
}

TEST(Agent, WaitOnTheInterfaceThreadServesTheAgentsWindowSends) {
    // The agent sets a label's text before it is done; a wait that did not handle the send
    // would never (or, timed, not before its time-out) see it done.
    for (unsigned int timeout : {COOPERATIVE_TIMEOUT_INFINITE, kPatienceMs}) {
        CStatic label;
        ASSERT_TRUE(label.Create(L"", WS_POPUP, CRect(0, 0, 100, 20), nullptr));
        const HWND hWnd = label;
        BOOL bSet = FALSE;
        CProbeAgent agent;
        agent.m_body = [&] {
            for (int i = 0; i < 20; ++i) {
                bSet = SetWindowTextW(hWnd, std::to_wstring(i).c_str());
            }
        };
        ASSERT_TRUE(agent.start());
        EXPECT_EQ(Concurrency::agent::wait(&agent, timeout), Concurrency::agent_done) << timeout;
        EXPECT_TRUE(bSet) << timeout;
        CString text;
        label.GetWindowText(text);
        EXPECT_EQ(text, L"19") << timeout;
        // Keeps a failed case from leaving the agent blocked in a send.
        label.DestroyWindow();
        Concurrency::agent::wait(&agent);
    }
}

#ifndef _WIN32 // a death test by fork and SIGALRM
// exit() while agents still wait, as Qt calls it from inside the event loop when its display
// connection breaks: one for an event nobody sets, one for a value nobody sends, one in a send
// to a window whose thread, the one calling exit(), serves nothing any more. The program ends
// with exit's status instead of joining them for ever.
TEST(AgentDeathTest, ExitEndsTheProgramWhileAgentsStillWait) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::alarm(60); // a program that hangs fails with SIGALRM instead of hanging the suite
            CStatic label;
            label.Create(L"", WS_POPUP, CRect(0, 0, 100, 20), nullptr);
            const HWND hWnd = label;
            Concurrency::event never;
            Concurrency::single_assignment<int> nothing;
            std::latch running(3);
            CProbeAgent forEvent;
            CProbeAgent forValue;
            CProbeAgent inSend;
            forEvent.m_body = [&] {
                running.count_down();
                never.wait();
            };
            forValue.m_body = [&] {
                running.count_down();
                Concurrency::receive(nothing);
            };
            inSend.m_body = [&] {
                running.count_down();
                SetWindowTextW(hWnd, L"never shown");
                never.wait(kPatienceMs);
            };
            for (CProbeAgent* pAgent : {&forEvent, &forValue, &inSend}) {
                pAgent->start();
            }
            running.wait();
            std::this_thread::sleep_for(kSettle); // into their waits, most likely
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}
#endif

TEST(Agent, TwoAgentsBlockedForeverStillLetParallelInvokeRun) {
    // The two typing-delay agents hold their workers for the program's life; the start-up
    // load must still get workers of its own.
    Concurrency::event release;
    // An event each rather than a std::latch: under mingw-w64's libstdc++ 12, which has no
    // futex to wait on, a latch's wait was seen to sleep on after both had counted down.
    Concurrency::event running[2];
    CProbeAgent first;
    CProbeAgent second;
    CProbeAgent* agents[] = {&first, &second};
    for (size_t i = 0; i < 2; ++i) {
        agents[i]->m_body = [&, i] {
            running[i].set();
            release.wait();
        };
        ASSERT_TRUE(agents[i]->start());
    }
    running[0].wait();
    running[1].wait();
    // The calling thread runs its own task and waits for the other two to start on workers: a
    // pool short of workers would leave them to the caller after the time-out.
    Concurrency::event startedA;
    Concurrency::event startedB;
    bool bBothOnWorkers = false;
    Concurrency::parallel_invoke([&] { startedA.set(); }, [&] { startedB.set(); },
                                 [&] {
                                     bBothOnWorkers = startedA.wait(kPatienceMs) == 0 &&
                                                      startedB.wait(kPatienceMs) == 0;
                                 });
    EXPECT_TRUE(bBothOnWorkers);
    EXPECT_EQ(first.status(), Concurrency::agent_started);
    EXPECT_EQ(second.status(), Concurrency::agent_started);
    release.set();
    EXPECT_EQ(Concurrency::agent::wait(&first), Concurrency::agent_done);
    EXPECT_EQ(Concurrency::agent::wait(&second), Concurrency::agent_done);
}

} // namespace
