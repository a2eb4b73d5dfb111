#include "Concurrency.h"

#include <deque>
#include <thread>
#include <utility>
#include <vector>

namespace Concurrency::details {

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

} // namespace Concurrency::details
