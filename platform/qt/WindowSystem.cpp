#include "WindowSystem.h"

#include "Concurrency.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <sys/eventfd.h>
#include <unistd.h>
#include <unordered_map>

using namespace afx_internal;

namespace {

// A send from another thread, on the sender's stack until the interface thread completed it.
struct SentCall {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool done = false;
};

struct PostedMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The handle table and the queue of calls for the interface thread. Everything here is
// guarded by mutex except the notifier, which only the interface thread touches.
struct WindowSystem {
    std::mutex mutex;
    std::unordered_map<HWND, WindowRecordPtr> table;
    std::deque<SentCall*> sent;
    std::deque<PostedMessage> posted;
    std::condition_variable doneCv; // senders wait here for their call to complete
    std::condition_variable pumpCv; // the interface thread waits here in WaitHandlingSentMessages
    std::uint64_t wakeGeneration = 0;
    std::thread::id interfaceThread;
    int eventFd = -1;
    QPointer<QSocketNotifier> notifier;

    // Called with mutex held: the interface thread learns of new work however it waits.
    void WakeLocked() {
        pumpCv.notify_all();
        if (eventFd >= 0) {
            const std::uint64_t one = 1;
            while (::write(eventFd, &one, sizeof one) < 0 && errno == EINTR) {
            }
        }
    }
};

WindowSystem& System() {
    static WindowSystem system;
    return system;
}

void ProcessPending();

// The interface thread's wake-up: an eventfd that a QSocketNotifier watches, so that no
// memory travels through Qt's own queue.
bool EnsurePump() {
    WindowSystem& sys = System();
    if (sys.notifier) {
        return true;
    }
    int fd;
    {
        std::lock_guard lock(sys.mutex);
        if (sys.eventFd < 0) {
            sys.eventFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        }
        sys.interfaceThread = std::this_thread::get_id();
        fd = sys.eventFd;
    }
    if (fd < 0) {
        return false;
    }
    // Owned by the application object, so it goes before the event dispatcher does.
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd] {
        std::uint64_t count;
        while (::read(fd, &count, sizeof count) > 0) {
        }
        ProcessPending();
    });
    sys.notifier = notifier;
    return true;
}

// Handles the oldest send from another thread; false when there was none.
bool ProcessOneSent() {
    WindowSystem& sys = System();
    std::unique_lock lock(sys.mutex);
    if (sys.sent.empty()) {
        return false;
    }
    SentCall* call = sys.sent.front();
    sys.sent.pop_front();
    const auto it = sys.table.find(call->hWnd);
    if (it == sys.table.end()) {
        call->done = true;
        sys.doneCv.notify_all();
        return true;
    }
    const WindowRecordPtr record = it->second;
    lock.unlock();

    LRESULT result = 0;
    struct Completion {
        WindowSystem& sys;
        SentCall* call;
        LRESULT& result;
        // Also when the handler throws: the sender must never be left waiting.
        ~Completion() {
            std::lock_guard lock(sys.mutex);
            call->result = result;
            call->done = true;
            sys.doneCv.notify_all();
        }
    } completion{sys, call, result};
    result = Dispatch(record, call->message, call->wParam, call->lParam);
    return true;
}

void ProcessPending() {
    while (ProcessOneSent()) {
    }
    WindowSystem& sys = System();
    size_t count;
    {
        std::lock_guard lock(sys.mutex);
        count = sys.posted.size();
    }
    // Only what was there: a handler that posts again is served at the next wake-up.
    for (size_t i = 0; i < count; ++i) {
        PostedMessage message;
        WindowRecordPtr record;
        {
            std::lock_guard lock(sys.mutex);
            if (sys.posted.empty()) {
                break;
            }
            message = sys.posted.front();
            sys.posted.pop_front();
            const auto it = sys.table.find(message.hWnd);
            if (it != sys.table.end()) {
                record = it->second;
            }
        }
        if (record) {
            Dispatch(record, message.message, message.wParam, message.lParam);
        }
        while (ProcessOneSent()) {
        }
    }
}

// Agents are waited for on the interface thread while their searches send to its windows. The
// window system is made here, before main, so that it outlives the worker pool's threads,
// which may still be waking its waiters while the program ends.
const bool g_agentsWaitServingSends = [] {
    System();
    Concurrency::details::SetBlockingWait(
        {[](const std::function<bool()>& done, std::chrono::milliseconds timeout) {
             return WaitHandlingSentMessages(done, timeout);
         },
         [] { WakeSentMessageWaiters(); }});
    return true;
}();

} // namespace

// ---- The handle table --------------------------------------------------------------------------

namespace afx_internal {

HWND NewHandle() {
    // Counted from well above the small values some calls give a meaning of their own; a
    // 64-bit count does not run out while a process lives.
    static std::atomic<std::uintptr_t> s_next{0x10000};
    return reinterpret_cast<HWND>(s_next.fetch_add(1, std::memory_order_relaxed));
}

bool AddToTable(const WindowRecordPtr& record) {
    if (!EnsurePump()) {
        return false;
    }
    WindowSystem& sys = System();
    std::lock_guard lock(sys.mutex);
    return sys.table.emplace(record->hSelf, record).second;
}

void RemoveFromTable(const std::vector<WindowRecordPtr>& windows) {
    WindowSystem& sys = System();
    std::lock_guard lock(sys.mutex);
    for (const WindowRecordPtr& r : windows) {
        sys.table.erase(r->hSelf);
    }
    std::erase_if(sys.sent, [&sys](SentCall* call) {
        if (sys.table.contains(call->hWnd)) {
            return false;
        }
        call->result = 0;
        call->done = true;
        return true;
    });
    std::erase_if(sys.posted,
                  [&sys](const PostedMessage& m) { return !sys.table.contains(m.hWnd); });
    sys.doneCv.notify_all();
}

WindowRecordPtr Lookup(HWND hWnd) {
    if (hWnd == nullptr) {
        return nullptr;
    }
    WindowSystem& sys = System();
    std::lock_guard lock(sys.mutex);
    const auto it = sys.table.find(hWnd);
    return it == sys.table.end() ? nullptr : it->second;
}

} // namespace afx_internal

// ---- Messages across threads -------------------------------------------------------------------

LRESULT SendMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowSystem& sys = System();
    std::unique_lock lock(sys.mutex);
    const auto it = sys.table.find(hWnd);
    if (it == sys.table.end()) {
        return 0;
    }
    if (it->second->owner == std::this_thread::get_id()) {
        const WindowRecordPtr record = it->second;
        lock.unlock();
        return Dispatch(record, message, wParam, lParam);
    }
    // Once the process ends the interface thread serves no call any more: a send from another
    // thread fails then, as one to a destroyed window does.
    if (Concurrency::details::ProcessEnding()) {
        return 0;
    }
    SentCall call{hWnd, message, wParam, lParam};
    sys.sent.push_back(&call);
    sys.WakeLocked();
    // Made without the table's mutex held, as the runtime asks; the call may complete meanwhile.
    lock.unlock();
    const Concurrency::details::EndableWait endable(sys.mutex, sys.doneCv);
    lock.lock();
    sys.doneCv.wait(lock, [&call] { return call.done || Concurrency::details::ProcessEnding(); });
    if (!call.done) {
        std::erase(sys.sent, &call);
    }
    const LRESULT result = call.done ? call.result : 0;
    // Before the wait's registration ends, which takes the runtime's lock.
    lock.unlock();
    return result;
}

BOOL PostMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowSystem& sys = System();
    std::lock_guard lock(sys.mutex);
    if (!sys.table.contains(hWnd)) {
        return FALSE;
    }
    sys.posted.push_back({hWnd, message, wParam, lParam});
    sys.WakeLocked();
    return TRUE;
}

void WaitHandlingSentMessages(const std::function<bool()>& done) {
    WaitHandlingSentMessages(done, std::chrono::milliseconds::max());
}

bool WaitHandlingSentMessages(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout) {
    WindowSystem& sys = System();
    bool handles;
    {
        std::lock_guard lock(sys.mutex);
        handles = sys.interfaceThread == std::this_thread::get_id();
    }
    const auto start = std::chrono::steady_clock::now();
    const bool forever = timeout == std::chrono::milliseconds::max();
    for (;;) {
        if (handles) {
            while (ProcessOneSent()) {
            }
        }
        std::unique_lock lock(sys.mutex);
        const std::uint64_t generation = sys.wakeGeneration;
        lock.unlock();
        if (done()) {
            return true;
        }
        lock.lock();
        const auto woken = [&] {
            return sys.wakeGeneration != generation || (handles && !sys.sent.empty());
        };
        if (forever) {
            sys.pumpCv.wait(lock, woken);
        } else if (!sys.pumpCv.wait_until(lock, start + timeout, woken)) {
            lock.unlock();
            return done();
        }
    }
}

void WakeSentMessageWaiters() {
    WindowSystem& sys = System();
    std::lock_guard lock(sys.mutex);
    ++sys.wakeGeneration;
    sys.pumpCv.notify_all();
}

BOOL IsWindow(HWND hWnd) {
    WindowSystem& sys = System();
    std::lock_guard lock(sys.mutex);
    return hWnd != nullptr && sys.table.contains(hWnd) ? TRUE : FALSE;
}
