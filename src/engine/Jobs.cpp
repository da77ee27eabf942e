/*
 * Runs jobs one at a time on a single worker thread and hands their completions back to the thread
 * that collects. JobGroup::Add stores a job and queues a pointer to it, the worker runs its work,
 * and Collect walks the group in the order of adding and calls the completions. One mutex guards
 * the queue and the job states. The thread starts with the first queued job and can start again
 * after a Stop.
 */
#include "engine/Jobs.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

enum class JobState { Queued, Running, Finished, Cancelled };

struct JobGroup::Job {
  std::function<void()> work;
  std::function<void()> done;
  double weight = 1.0;
  JobState state = JobState::Queued;  // guarded by the worker's mutex
};

namespace {

// Borrowed pointers: the group owns the job, so its destructor has to take its entries out of the
// queue.
struct Entry {
  const JobGroup* group;
  JobGroup::Job* job;
};

struct Worker {
  std::mutex m;
  std::condition_variable wake;     // the worker: a job was queued, or stop
  std::condition_variable settled;  // waiters: a job finished
  std::deque<Entry> queue;
  std::thread thread;
  std::thread::id id;
  bool stopping = false;

  ~Worker() { Stop(); }

  void Loop() {
    std::unique_lock lock(m);
    for (;;) {
      wake.wait(lock, [&] { return stopping || !queue.empty(); });
      if (stopping) {
        // SDL keeps per-thread data (its error text, set by a failed decode) that it frees
        // only for threads it made itself.
        SDL_TLSCleanup();
        return;
      }
      JobGroup::Job* job = queue.front().job;
      queue.pop_front();
      job->state = JobState::Running;
      // Released during the work, so other threads can queue jobs or read states meanwhile. The
      // job stays valid because its group's destructor waits for a running one.
      lock.unlock();
      if (job->work) job->work();
      lock.lock();
      job->state = JobState::Finished;
      settled.notify_all();
    }
  }

  // With `m` held.
  void Enqueue(const JobGroup* group, JobGroup::Job* job) {
    if (!thread.joinable()) {
      stopping = false;
      thread = std::thread([this] { Loop(); });
      id = thread.get_id();
    }
    queue.push_back({group, job});
    wake.notify_one();
  }

  void Stop() {
    {
      std::lock_guard lock(m);
      if (!thread.joinable()) return;
      stopping = true;
      for (Entry& e : queue) e.job->state = JobState::Cancelled;
      queue.clear();
      wake.notify_all();
    }
    // Joined without the lock, since the worker needs it to mark its current job finished and to
    // see the stop flag.
    thread.join();
    std::lock_guard lock(m);
    thread = std::thread();
    id = {};
    stopping = false;
    settled.notify_all();
  }
};

Worker& W() {
  static Worker worker;  // joined at exit at the latest
  return worker;
}

bool Pending(JobState s) { return s == JobState::Queued || s == JobState::Running; }

}  // namespace

JobGroup::JobGroup() = default;

JobGroup::~JobGroup() {
  Worker& w = W();
  std::unique_lock lock(w.m);
  std::erase_if(w.queue, [this](const Entry& e) {
    if (e.group != this) return false;
    e.job->state = JobState::Cancelled;
    return true;
  });
  // Waiting for Running is enough: this group's queued jobs were cancelled above, and those before
  // next_ are already settled.
  w.settled.wait(lock, [this] {
    return std::none_of(jobs_.begin() + static_cast<std::ptrdiff_t>(next_), jobs_.end(),
                        [](const std::unique_ptr<Job>& j) { return j->state == JobState::Running; });
  });
}

void JobGroup::Add(std::function<void()> work, std::function<void()> done, double weight) {
  auto job = std::make_unique<Job>();
  job->work = std::move(work);
  job->done = std::move(done);
  job->weight = std::max(0.0, weight);
  totalWeight_ += job->weight;
  Worker& w = W();
  std::lock_guard lock(w.m);
  jobs_.push_back(std::move(job));
  w.Enqueue(this, jobs_.back().get());
}

int JobGroup::Collect() {
  Worker& w = W();
  int ran = 0;
  while (next_ < jobs_.size()) {
    Job& job = *jobs_[next_];
    {
      std::lock_guard lock(w.m);
      // Completions run strictly in the order of adding, so the walk ends at the first job not yet
      // settled.
      if (Pending(job.state)) break;
    }
    // The worker is done with this job: its function objects are released here, on the
    // collecting thread, like everything the work captured.
    std::function<void()> done = std::move(job.done);
    const bool finished = job.state == JobState::Finished;
    job.work = nullptr;
    collectedWeight_ += job.weight;
    // Advanced before done() runs, so a nested Collect does not handle the same job again.
    ++next_;
    if (finished && done) {
      done();  // may add jobs to this group
      ++ran;
    }
  }
  return ran;
}

void JobGroup::Finish() {
  Worker& w = W();
  // Loops because a completion may add more jobs after the wait has ended.
  while (!done()) {
    {
      std::unique_lock lock(w.m);
      w.settled.wait(lock, [this] {
        return std::none_of(jobs_.begin() + static_cast<std::ptrdiff_t>(next_), jobs_.end(),
                            [](const std::unique_ptr<Job>& j) { return Pending(j->state); });
      });
    }
    Collect();
  }
}

double JobGroup::progress() const {
  // Weights 1 and 3 give 0.25 once the first job is collected. Without any weight the result jumps
  // from 0 to 1 when the group is done.
  if (totalWeight_ <= 0.0) return done() ? 1.0 : 0.0;
  return std::min(1.0, collectedWeight_ / totalWeight_);
}

bool JobGroup::done() const { return next_ >= jobs_.size(); }

int JobGroup::size() const { return static_cast<int>(jobs_.size()); }

void Jobs::Stop() { W().Stop(); }

bool Jobs::OnWorkerThread() {
  Worker& w = W();
  std::lock_guard lock(w.m);
  return w.thread.joinable() && std::this_thread::get_id() == w.id;
}

int Jobs::Queued() {
  Worker& w = W();
  std::lock_guard lock(w.m);
  return static_cast<int>(w.queue.size());
}

}  // namespace engine
