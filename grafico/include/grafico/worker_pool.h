// A few threads that run tasks handed to them, and a way for the thread that
// hands them out to wait until a condition the tasks set comes true.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace grafico {

class WorkerPool {
 public:
  /// Throws std::system_error when a thread cannot be started.
  explicit WorkerPool(unsigned workers);
  /// Runs no more queued tasks; waits for the running ones to end.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void submit(std::function<void()> task);
  /// Blocks until `done()` is true; it is checked again after every task
  /// ends, so a task must make it true before it returns.
  void wait_until(const std::function<bool()>& done);

  /// Workers for this machine: one thread fewer than it runs at once (the
  /// caller keeps one busy), at least one and at most `most`.
  static unsigned workers_for_this_machine(unsigned most);

 private:
  void work();
  void stop();

  std::mutex mutex_;
  std::condition_variable task_ready_;
  std::condition_variable task_done_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace grafico
