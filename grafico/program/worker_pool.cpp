#include "grafico/worker_pool.h"

#include <algorithm>
#include <utility>

#include "platform/platform.h"

namespace grafico {

WorkerPool::WorkerPool(unsigned workers) {
  threads_.reserve(workers);
  try {
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  } catch (...) {
    // The threads started must end before their objects go.
    stop();
    throw;
  }
}

WorkerPool::~WorkerPool() { stop(); }

void WorkerPool::stop() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    dropped.swap(tasks_);
  }
  task_ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
  // Destroyed out of the lock: each gives its future a broken promise.
  dropped.clear();
}

void WorkerPool::enqueue(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  task_ready_.notify_one();
}

unsigned WorkerPool::workers_for_this_machine(unsigned most) {
  // Under taskset or a container's cpuset the process may use fewer
  // processors than the machine has: more workers would only wait.
  unsigned threads = platform::usable_processors();
  // On two the caller, mostly waiting, leaves room for a second worker.
  return std::clamp(threads > 2 ? threads - 1 : threads, 1u, std::max(most, 1u));
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      task_ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Run out of the lock, so that other workers can take tasks meanwhile.
    task();
  }
}

}  // namespace grafico
