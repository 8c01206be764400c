// A few threads that run the tasks handed to them, in the order given; each
// task's result comes back through a future of its own.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace grafico {

class WorkerPool {
 public:
  /// Throws std::system_error when a thread cannot be started.
  explicit WorkerPool(unsigned workers);
  /// Runs no more queued tasks (their futures get a broken promise); waits
  /// for the running ones to end.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// Queues `task`; the future holds what it returns, or what it threw.
  template <class Task>
  auto submit(Task task) -> std::future<decltype(task())> {
    using Result = decltype(task());
    // Shared, for std::function copies what it holds.
    auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(task));
    std::future<Result> result = packaged->get_future();
    enqueue([packaged] { (*packaged)(); });
    return result;
  }

  /// Workers for this machine: one thread fewer than the processors the
  /// calling thread may run on (the caller keeps one busy), two on two, at
  /// least one and at most `most`.
  static unsigned workers_for_this_machine(unsigned most);

 private:
  void enqueue(std::function<void()> task);
  void work();
  void stop();

  std::mutex mutex_;
  std::condition_variable task_ready_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace grafico
