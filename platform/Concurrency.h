#pragma once
// The small concurrency runtime: a worker pool, the parallel patterns built on it, agents,
// events and the two message blocks the program uses. Every wait blocks; nothing spins.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace Concurrency {

// Time-outs are in milliseconds.
inline constexpr unsigned int COOPERATIVE_TIMEOUT_INFINITE = static_cast<unsigned int>(-1);
// What a timed wait returns when the time-out passed first.
inline constexpr size_t COOPERATIVE_WAIT_TIMEOUT = static_cast<size_t>(-1);

// Thrown out of a wait of the runtime that would block once the process is ending: exit() was
// called while agents were still waiting for work (Qt calls it when its display connection
// breaks). The agent's body unwinds, its worker thread ends, and the program can end too.
class process_ending : public std::exception {
public:
    const char* what() const noexcept override;
};

namespace details {

// True from the moment the process ends with the worker pool still running: when the pool is
// destroyed among the program's static objects.
bool ProcessEnding();

// A wait on one of the runtime's condition variables, known to the runtime while it lasts, so
// that the end of the process can wake it. Made before the wait's mutex is locked; the wait's
// condition must include ProcessEnding().
class EndableWait {
public:
    EndableWait(std::mutex& mutex, std::condition_variable& wake);
    ~EndableWait();
    EndableWait(const EndableWait&) = delete;
    EndableWait& operator=(const EndableWait&) = delete;

private:
    std::mutex& m_mutex;
    std::condition_variable& m_wake;
    friend void EndWaits();
};

// How a thread waits for an agent: plainly by default. The window layer installs a wait that,
// on the interface thread, keeps serving the window calls of other threads meanwhile, since
// the agent may itself be waiting in one of them. wait returns done() once it holds or the
// time-out passed; wake tells waiters that what done() reads may have changed.
struct BlockingWait {
    bool (*wait)(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    void (*wake)();
};
void SetBlockingWait(BlockingWait blockingWait);
BlockingWait CurrentBlockingWait();

// Worker threads that wait for work; a new one is started whenever every worker is busy,
// so a long-running task (an agent's body) never starves the others.
class WorkerPool {
public:
    static WorkerPool& Default();
    void Submit(std::function<void()> task);
    ~WorkerPool();

private:
    WorkerPool() = default;
    struct State;
    std::shared_ptr<State> m_state;
    std::once_flag m_started;
};

// A group of tasks that the caller waits for. A task that has not started when another
// throws is skipped; the first exception is thrown to the waiter after all have stopped.
class TaskGroup {
public:
    explicit TaskGroup(size_t nTasks);
    // Runs task index on a worker, unless the waiter reaches it first.
    void Run(size_t index, std::function<void()> task);
    // Runs task index on the calling thread, then runs any task no worker has begun, waits
    // for the rest and rethrows the first exception.
    void RunAndWait(size_t index, std::function<void()> task);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

inline std::chrono::steady_clock::time_point Deadline(unsigned int timeout) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
}

// A value that any thread may set and read; a reader blocks until one exists. Either every
// offer replaces the value, or only the first one is kept.
template <typename T> class ValueBlock {
public:
    ValueBlock(const ValueBlock&) = delete;
    ValueBlock& operator=(const ValueBlock&) = delete;

    // What send() does: false when the value is kept and already set.
    bool offer(const T& value) {
        std::lock_guard lock(m_mutex);
        if (m_bKeepFirst && m_value) {
            return false;
        }
        m_value = value;
        // Notified under the lock: a receiver may destroy the block as soon as it has the value.
        m_hasValue.notify_all();
        return true;
    }

    bool has_value() const {
        std::lock_guard lock(m_mutex);
        return m_value.has_value();
    }

    // A copy of the value, waiting until there is one.
    T value() const { return *value(COOPERATIVE_TIMEOUT_INFINITE); }

    // A copy of the value, or nothing when none came within the time-out. Throws
    // process_ending instead of waiting while the process ends.
    std::optional<T> value(unsigned int timeout) const {
        const EndableWait endable(m_mutex, m_hasValue);
        std::unique_lock lock(m_mutex);
        const auto ready = [this] { return m_value.has_value() || ProcessEnding(); };
        if (timeout == COOPERATIVE_TIMEOUT_INFINITE) {
            m_hasValue.wait(lock, ready);
        } else if (!m_hasValue.wait_until(lock, Deadline(timeout), ready)) {
            return std::nullopt;
        }
        if (!m_value) {
            throw process_ending();
        }
        return m_value;
    }

protected:
    explicit ValueBlock(bool bKeepFirst) : m_bKeepFirst(bKeepFirst) {}
    ~ValueBlock() = default;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_hasValue;
    std::optional<T> m_value;
    const bool m_bKeepFirst;
};

} // namespace details

// ---- Message blocks ----------------------------------------------------------------------------

// Holds the newest value sent; receiving copies it and leaves it in place.
template <typename T> class overwrite_buffer : public details::ValueBlock<T> {
public:
    overwrite_buffer() : details::ValueBlock<T>(false) {}
};

// Holds the first value sent and refuses every later one.
template <typename T> class single_assignment : public details::ValueBlock<T> {
public:
    single_assignment() : details::ValueBlock<T>(true) {}
};

// The value is converted to the block's type, so send(buffer, L"text") works as it reads.
template <typename T>
bool send(details::ValueBlock<T>& target, const std::type_identity_t<T>& value) {
    return target.offer(value);
}

// Waits until the block holds a value and returns a copy of it.
template <typename T> T receive(details::ValueBlock<T>& source) {
    return source.value();
}

// As receive, or nothing when no value came within timeout milliseconds.
template <typename T>
std::optional<T> receive(details::ValueBlock<T>& source, unsigned int timeout) {
    return source.value(timeout);
}

// ---- Events ------------------------------------------------------------------------------------

// A manual-reset event: once set it releases every waiter until it is reset.
class event {
public:
    event() = default;
    event(const event&) = delete;
    event& operator=(const event&) = delete;

    void set();
    void reset();
    // 0 when the event is set, COOPERATIVE_WAIT_TIMEOUT when timeout milliseconds passed first.
    // Throws process_ending instead of waiting while the process ends.
    size_t wait(unsigned int timeout = COOPERATIVE_TIMEOUT_INFINITE);

private:
    std::mutex m_mutex;
    std::condition_variable m_set;
    bool m_bSet = false;
};

// ---- Agents ------------------------------------------------------------------------------------

enum agent_status { agent_created, agent_runnable, agent_started, agent_done };

// A body that runs on a worker thread of the default pool, from start() until done() or until
// run() returns. The owner must wait for it before destroying it.
class agent {
public:
    agent();
    virtual ~agent();
    agent(const agent&) = delete;
    agent& operator=(const agent&) = delete;

    // Schedules run(); false when the agent was started before.
    bool start();
    agent_status status() const;

    // Waits until the agent is done and returns its status; after a time-out, the status it
    // has then. On the interface thread the wait keeps handling the window sends of other
    // threads, since an agent may be waiting in one of them.
    static agent_status wait(agent* pAgent, unsigned int timeout = COOPERATIVE_TIMEOUT_INFINITE);

protected:
    virtual void run() = 0;
    // Marks the agent done and releases its waiters; the owner may destroy the agent at once,
    // so run() must not touch it afterwards. False when it was done already.
    bool done();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Runs the three functions and returns when all have finished: the first two are scheduled on
// the pool, the third runs on the calling thread.
template <typename F1, typename F2, typename F3>
void parallel_invoke(const F1& f1, const F2& f2, const F3& f3) {
    details::TaskGroup group(3);
    group.Run(0, [&f1] { f1(); });
    group.Run(1, [&f2] { f2(); });
    group.RunAndWait(2, [&f3] { f3(); });
}

} // namespace Concurrency
