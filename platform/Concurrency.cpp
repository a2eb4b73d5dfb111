#include "Concurrency.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <thread>
#include <utility>
#include <vector>

namespace Concurrency {

const char* process_ending::what() const noexcept {
    return "the process is ending";
}

} // namespace Concurrency

namespace Concurrency::details {

namespace {

// The waits in progress, for the end of the process. Made before main and never destroyed
// before the worker pool, whose end uses them.
struct Waits {
    std::atomic<bool> ending{false};
    std::mutex mutex;
    std::vector<EndableWait*> waiting;
};
Waits g_waits;

} // namespace

bool ProcessEnding() {
    return g_waits.ending.load(std::memory_order_acquire);
}

EndableWait::EndableWait(std::mutex& mutex, std::condition_variable& wake)
    : m_mutex(mutex), m_wake(wake) {
    std::lock_guard lock(g_waits.mutex);
    g_waits.waiting.push_back(this);
}

EndableWait::~EndableWait() {
    std::lock_guard lock(g_waits.mutex);
    std::erase(g_waits.waiting, this);
}

// Every wait in progress sees the end: notified under its own mutex, so that a waiter that
// checked its condition before the flag was set is already asleep and wakes. A waiter never
// takes the list's mutex while it holds its own, so the two are always taken in this order.
void EndWaits() {
    g_waits.ending.store(true, std::memory_order_release);
    std::lock_guard lock(g_waits.mutex);
    for (EndableWait* wait : g_waits.waiting) {
        std::lock_guard waitLock(wait->m_mutex);
        wait->m_wake.notify_all();
    }
}

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    std::vector<std::thread> threads;
    size_t idle = 0;
    bool stopping = false;

    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            ++idle;
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            --idle;
            if (queue.empty()) {
                return; // stopping, and nothing left to do
            }
            std::function<void()> task = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
    }
};

WorkerPool& WorkerPool::Default() {
    static WorkerPool pool;
    return pool;
}

void WorkerPool::Submit(std::function<void()> task) {
    std::call_once(m_started, [this] { m_state = std::make_shared<State>(); });
    State& s = *m_state;
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(task));
    if (s.idle < s.queue.size()) {
        s.threads.emplace_back([state = m_state] { state->Work(); });
    }
    s.wake.notify_one();
}

WorkerPool::~WorkerPool() {
    if (!m_state) {
        return;
    }
    // Destroyed as the process ends, perhaps by exit() from inside the event loop while the
    // typing-delay agents still wait for work that will never come: their waits end first, so
    // that their threads can be joined.
    EndWaits();
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
        m_state->wake.notify_all();
    }
    for (std::thread& t : m_state->threads) {
        t.join();
    }
}

struct TaskGroup::State {
    enum class Status { Waiting, Running, Done };
    std::mutex mutex;
    std::condition_variable done;
    std::vector<Status> status;
    std::vector<std::function<void()>> tasks;
    std::exception_ptr error;

    // Runs task i unless it was claimed already, or skips it once another task has thrown.
    void RunTask(size_t i) {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex);
            if (status[i] != Status::Waiting) {
                return;
            }
            status[i] = error ? Status::Done : Status::Running;
            if (status[i] == Status::Done) {
                done.notify_all();
                return;
            }
            task = std::move(tasks[i]);
        }
        std::exception_ptr thrown;
        try {
            task();
        } catch (...) {
            thrown = std::current_exception();
        }
        task = nullptr; // the task's captures go before the waiter is released
        std::lock_guard lock(mutex);
        // Moved, not copied: the waiter must hold the only reference to what it rethrows.
        if (thrown && !error) {
            error = std::move(thrown);
        }
        thrown = nullptr;
        status[i] = Status::Done;
        done.notify_all();
    }
};

TaskGroup::TaskGroup(size_t nTasks) : m_state(std::make_shared<State>()) {
    m_state->status.assign(nTasks, State::Status::Waiting);
    m_state->tasks.resize(nTasks);
}

void TaskGroup::Run(size_t index, std::function<void()> task) {
    m_state->tasks[index] = std::move(task);
    WorkerPool::Default().Submit([state = m_state, index] { state->RunTask(index); });
}

void TaskGroup::RunAndWait(size_t index, std::function<void()> task) {
    State& s = *m_state;
    {
        std::lock_guard lock(s.mutex);
        s.tasks[index] = std::move(task);
    }
    s.RunTask(index);
    for (size_t i = 0; i < s.status.size(); ++i) {
        s.RunTask(i);
    }
    std::unique_lock lock(s.mutex);
    s.done.wait(lock, [&s] {
        for (auto st : s.status) {
            if (st != State::Status::Done) {
                return false;
            }
        }
        return true;
    });
    if (s.error) {
        std::rethrow_exception(std::exchange(s.error, nullptr));
    }
}

namespace {

// The plain wait: every wake releases every waiter to look at what it waits for again.
struct PlainWait {
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t generation = 0;
};

// Made before main, so that it outlives the worker pool's threads, which may still be waking
// its waiters while the program ends.
PlainWait g_plain;

PlainWait& Plain() {
    return g_plain;
}

bool WaitPlainly(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    PlainWait& plain = Plain();
    const auto start = std::chrono::steady_clock::now();
    const bool forever = timeout == std::chrono::milliseconds::max();
    std::unique_lock lock(plain.mutex);
    for (;;) {
        const std::uint64_t generation = plain.generation;
        lock.unlock();
        if (done()) {
            return true;
        }
        lock.lock();
        const auto woken = [&] { return plain.generation != generation; };
        if (forever) {
            plain.changed.wait(lock, woken);
        } else if (!plain.changed.wait_until(lock, start + timeout, woken)) {
            lock.unlock();
            return done();
        }
    }
}

void WakePlainly() {
    PlainWait& plain = Plain();
    std::lock_guard lock(plain.mutex);
    ++plain.generation;
    plain.changed.notify_all();
}

// Constant-initialized, so that another file's start-up code may set it in any order.
std::mutex g_blockingWaitMutex;
BlockingWait g_blockingWait{&WaitPlainly, &WakePlainly};

} // namespace

void SetBlockingWait(BlockingWait blockingWait) {
    std::lock_guard lock(g_blockingWaitMutex);
    g_blockingWait = blockingWait;
}

BlockingWait CurrentBlockingWait() {
    std::lock_guard lock(g_blockingWaitMutex);
    return g_blockingWait;
}

} // namespace Concurrency::details

namespace Concurrency {

void event::set() {
    std::lock_guard lock(m_mutex);
    m_bSet = true;
    // Notified under the lock: a released waiter may destroy the event right away.
    m_set.notify_all();
}

void event::reset() {
    std::lock_guard lock(m_mutex);
    m_bSet = false;
}

size_t event::wait(unsigned int timeout) {
    const details::EndableWait endable(m_mutex, m_set);
    std::unique_lock lock(m_mutex);
    const auto released = [this] { return m_bSet || details::ProcessEnding(); };
    if (timeout == COOPERATIVE_TIMEOUT_INFINITE) {
        m_set.wait(lock, released);
    } else if (!m_set.wait_until(lock, details::Deadline(timeout), released)) {
        return COOPERATIVE_WAIT_TIMEOUT;
    }
    if (!m_bSet) {
        throw process_ending();
    }
    return 0;
}

// Shared by the agent and the worker running it, so that the worker can finish its part after
// the owner, released by done(), has destroyed the agent.
struct agent::State {
    mutable std::mutex mutex;
    agent_status status = agent_created;

    agent_status Status() const {
        std::lock_guard lock(mutex);
        return status;
    }

    bool MarkDone() {
        {
            std::lock_guard lock(mutex);
            if (status == agent_done) {
                return false;
            }
            status = agent_done;
        }
        details::CurrentBlockingWait().wake();
        return true;
    }
};

agent::agent() : m_state(std::make_shared<State>()) {}

agent::~agent() = default;

bool agent::start() {
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->status != agent_created) {
            return false;
        }
        m_state->status = agent_runnable;
    }
    details::WorkerPool::Default().Submit([this, state = m_state] {
        {
            std::lock_guard lock(state->mutex);
            if (state->status == agent_done) {
                return;
            }
            state->status = agent_started;
        }
        try {
            run();
        } catch (const process_ending&) {
            // The body waited while the process ends; it is done with it.
        }
        // Only the shared state from here on: after done() the agent may be gone. A body that
        // returned without done() must still release its waiters.
        state->MarkDone();
    });
    return true;
}

agent_status agent::status() const {
    return m_state->Status();
}

bool agent::done() {
    const std::shared_ptr<State> state = m_state;
    return state->MarkDone();
}

agent_status agent::wait(agent* pAgent, unsigned int timeout) {
    const std::shared_ptr<State> state = pAgent->m_state;
    const auto limit = timeout == COOPERATIVE_TIMEOUT_INFINITE ? std::chrono::milliseconds::max()
                                                               : std::chrono::milliseconds(timeout);
    details::CurrentBlockingWait().wait([&state] { return state->Status() == agent_done; }, limit);
    return state->Status();
}

} // namespace Concurrency
