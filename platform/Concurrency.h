#pragma once
// The small concurrency runtime: a worker pool and the parallel patterns built on it.

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace Concurrency {

namespace details {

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

} // namespace details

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
