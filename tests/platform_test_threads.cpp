// Messages from other threads: sends run on the interface thread, posts keep their order, and
// destroying a window releases every send waiting for it.

#include "WindowTestSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT kSendMessage = WM_APP;
constexpr UINT kPostedMessage = WM_APP + 1;
constexpr UINT kDoneMessage = WM_APP + 2;
constexpr LRESULT kHandled = 7;

// Only the interface thread touches its members, inside its handlers or between runs.
class CThreadProbe : public CWnd {
public:
    int handled = 0;
    int destroyAfter = -1;
    std::thread::id handlerThread;
    std::vector<WPARAM> posted;
    bool done = false;

    BOOL Create() {
        return CWnd::Create(WC_STATICW, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }

protected:
    LRESULT OnSend(WPARAM, LPARAM) {
        handlerThread = std::this_thread::get_id();
        if (++handled == destroyAfter) {
            DestroyWindow();
        }
        return kHandled;
    }
    LRESULT OnPosted(WPARAM wParam, LPARAM) {
        posted.push_back(wParam);
        return 0;
    }
    LRESULT OnDone(WPARAM, LPARAM) {
        done = true;
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThreadProbe, CWnd)
ON_MESSAGE(kSendMessage, &CThreadProbe::OnSend)
ON_MESSAGE(kPostedMessage, &CThreadProbe::OnPosted)
ON_MESSAGE(kDoneMessage, &CThreadProbe::OnDone)
END_MESSAGE_MAP()

TEST(CrossThread, SendRunsOnTheInterfaceThreadAndReturnsItsResult) {
    CThreadProbe probe;
    ASSERT_TRUE(probe.Create());
    const HWND hWnd = probe;
    std::atomic<bool> finished{false};
    LRESULT result = 0;
    LRESULT unknown = -1;
    std::thread worker([&] {
        result = SendMessageW(hWnd, kSendMessage, 0, 0);
        unknown = SendMessageW(reinterpret_cast<HWND>(&result), kSendMessage, 0, 0);
        finished = true;
        WakeSentMessageWaiters();
    });
    // The interface thread waits for the worker and serves its send meanwhile.
    WaitHandlingSentMessages([&] { return finished.load(); });
    worker.join();
    EXPECT_EQ(result, kHandled);
    EXPECT_EQ(unknown, 0);
    EXPECT_EQ(probe.handled, 1);
    EXPECT_EQ(probe.handlerThread, std::this_thread::get_id());
}

TEST(CrossThread, PostsFromAWorkerArriveInOrderThroughTheEventLoop) {
    CThreadProbe probe;
    ASSERT_TRUE(probe.Create());
    const HWND hWnd = probe;
    LRESULT sent = 0;
    std::thread worker([&] {
        for (WPARAM i = 0; i < 100; ++i) {
            PostMessageW(hWnd, kPostedMessage, i, 0);
        }
        sent = SendMessageW(hWnd, kSendMessage, 0, 0);
        PostMessageW(hWnd, kDoneMessage, 0, 0);
    });
    EXPECT_TRUE(RunUntil([&] { return probe.done; }));
    worker.join();
    EXPECT_EQ(sent, kHandled);
    ASSERT_EQ(probe.posted.size(), 100u);
    for (WPARAM i = 0; i < 100; ++i) {
        EXPECT_EQ(probe.posted[i], i);
    }
}

TEST(CrossThread, AWorkerSetsAndReadsALabel500TimesSynchronously) {
    CStatic label;
    ASSERT_TRUE(label.Create(L"", WS_POPUP, CRect(0, 0, 100, 20), nullptr));
    const HWND hWnd = label;
    std::atomic<bool> finished{false};
    int mismatches = 0;
    std::thread worker([&] {
        for (int i = 0; i < 500; ++i) {
            const std::wstring text = std::to_wstring(i);
            wchar_t read[16] = {};
            if (!SetWindowTextW(hWnd, text.c_str()) || GetWindowTextW(hWnd, read, 16) == 0 ||
                text != read) {
                ++mismatches;
            }
        }
        finished = true;
    });
    EXPECT_TRUE(RunUntil([&] { return finished.load(); }));
    worker.join();
    EXPECT_EQ(mismatches, 0);
    CString text;
    label.GetWindowText(text);
    EXPECT_EQ(text, L"499");
}

TEST(CrossThread, SendsRacingADestroyAllReturnAndNoneArrivesAfterIt) {
    constexpr int kWorkers = 4;
    constexpr int kSendsEach = 1500;
    struct Case {
        const char* name;
        bool destroyInsideHandler;
    };
    for (const Case& c :
         {Case{"destroyed between sends", false}, Case{"destroyed inside a worker's send", true}}) {
        CThreadProbe probe;
        ASSERT_TRUE(probe.Create());
        const HWND hWnd = probe;
        if (c.destroyInsideHandler) {
            probe.destroyAfter = 300;
        }
        std::atomic<int> finished{0};
        std::atomic<int> released{0};
        std::atomic<int> wrong{0};
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w) {
            workers.emplace_back([&] {
                bool gone = false;
                for (int i = 0; i < kSendsEach; ++i) {
                    const LRESULT result = SendMessageW(hWnd, kSendMessage, 0, 0);
                    if (result == 0) {
                        gone = true;
                        ++released;
                    } else if (result != kHandled || gone) {
                        ++wrong; // a send served after one was released
                    }
                }
                ++finished;
                WakeSentMessageWaiters();
            });
        }
        if (!c.destroyInsideHandler) {
            ASSERT_TRUE(RunUntil([&] { return probe.handled >= 300; }));
            probe.DestroyWindow();
        }
        // The interface thread waits for the workers; a send it never serves cannot hold them.
        WaitHandlingSentMessages([&] { return finished.load() == kWorkers; });
        for (std::thread& worker : workers) {
            worker.join();
        }
        EXPECT_FALSE(IsWindow(hWnd)) << c.name;
        EXPECT_EQ(wrong.load(), 0) << c.name;
        EXPECT_GT(released.load(), 0) << c.name;
        EXPECT_EQ(probe.handled + released.load(), kWorkers * kSendsEach) << c.name;
        FlushDeferredDeletes();
    }
}

// The layer's own guarantee: a send waiting for a window that is destroyed returns 0 at once.
// Windows keeps such a send queued until the window's thread takes messages again, which is
// why the interface thread waits for workers while answering sends (WaitHandlingSentMessages).
#ifndef _WIN32
TEST(CrossThread, DestroyReleasesAWorkerTheInterfaceThreadJoins) {
    CThreadProbe probe;
    ASSERT_TRUE(probe.Create());
    const HWND hWnd = probe;
    std::latch started(1);
    LRESULT result = -1;
    std::thread worker([&] {
        started.count_down();
        result = SendMessageW(hWnd, kSendMessage, 0, 0);
    });
    started.wait();
    // Not serving the send, the interface thread destroys the window and joins the worker.
    probe.DestroyWindow();
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(probe.handled, 0);
}
#endif

TEST(Handles, AStaleHandleNeverReachesALaterWindow) {
    // Windows of one class come and go; their records would often land at the same address.
    std::vector<HWND> handles;
    for (int i = 0; i < 50; ++i) {
        CThreadProbe probe;
        ASSERT_TRUE(probe.Create());
        handles.push_back(probe);
        probe.DestroyWindow();
        FlushDeferredDeletes();
    }
    std::vector<HWND> sorted = handles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
        << "a handle was given to a second window";

    CThreadProbe newer;
    ASSERT_TRUE(newer.Create());
    ::SetWindowTextW(newer, L"newer");
    for (const HWND stale : handles) {
        EXPECT_FALSE(IsWindow(stale));
        EXPECT_EQ(SendMessageW(stale, kSendMessage, 0, 0), 0);
        EXPECT_FALSE(PostMessageW(stale, kPostedMessage, 1, 0));
        EXPECT_FALSE(SetWindowTextW(stale, L"stale"));
    }
    EXPECT_EQ(newer.handled, 0);
    CString text;
    newer.GetWindowText(text);
    EXPECT_EQ(Narrow(text), "newer");
}

TEST(CrossThread, AWorkerWritingToAWindowObjectWhileItsWindowGoesIsSafe) {
    // The worker reads the object's handle for every call while the interface thread clears
    // it; ThreadSanitizer watches the handle, the calls must simply stop arriving.
    CStatic label;
    ASSERT_TRUE(label.Create(L"", WS_POPUP, CRect(0, 0, 100, 20), nullptr));
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop) {
            label.SetWindowText(L"worker");
            label.SendMessage(WM_GETTEXTLENGTH);
            ++calls;
            WakeSentMessageWaiters();
        }
    });
    WaitHandlingSentMessages([&] { return calls.load() >= 20; });
    label.DestroyWindow();
    const int atDestroy = calls.load();
    // The interface thread keeps still a while, so the worker's reads of the cleared handle
    // are not ordered after the clearing by anything but the handle itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
    worker.join();
    EXPECT_GT(calls.load(), atDestroy) << "calls to a window that is gone must return at once";
    EXPECT_EQ(label.m_hWnd, nullptr);
    FlushDeferredDeletes();
}

TEST(CrossThread, WaitingOffTheInterfaceThreadOnlyWaits) {
    std::atomic<bool> ready{false};
    std::atomic<bool> waited{false};
    std::thread waiter([&] {
        WaitHandlingSentMessages([&] { return ready.load(); });
        waited = true;
    });
    ready = true;
    WakeSentMessageWaiters();
    waiter.join();
    EXPECT_TRUE(waited.load());
}

} // namespace
