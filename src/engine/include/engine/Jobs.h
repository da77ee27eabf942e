#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Work done off the main thread. A JobGroup queues jobs on the engine's worker thread (one
// thread, started by the first job; jobs run one at a time in the order queued); each job's
// `done` runs later on the thread that collects the group (the main thread), in the order the
// jobs were added, so what the work produced is handed over where engine objects live.
// The work itself must not touch engine objects (game objects, components, the renderer,
// registries): it fills data of its own that its `done` takes over. Only the log may be written
// from it (its lines are written under the log's lock; listeners then run on the worker).
class JobGroup {
 public:
  JobGroup();
  // Cancels the group's jobs that have not started and waits for the one running, if any.
  // No completion runs.
  ~JobGroup();
  JobGroup(const JobGroup&) = delete;
  JobGroup& operator=(const JobGroup&) = delete;

  // `weight` is the job's share of the group's progress (its cost estimated in any unit the
  // group's jobs share).
  void Add(std::function<void()> work, std::function<void()> done = {}, double weight = 1.0);
  // Runs the completions of the jobs whose work has finished, in the order the jobs were
  // added, stopping at the first one still queued or running. Answers how many ran.
  int Collect();
  // Waits for the work of every job, then runs the remaining completions.
  void Finish();
  // The weight of the collected jobs over the weight of all; 1 for an empty group.
  double progress() const;
  // Every job collected (an empty group too).
  bool done() const;
  int size() const;

  struct Job;

 private:
  std::vector<std::unique_ptr<Job>> jobs_;
  size_t next_ = 0;  // first job not collected yet
  double totalWeight_ = 0.0;
  double collectedWeight_ = 0.0;
};

// The worker thread behind every JobGroup.
class Jobs {
 public:
  // Cancels every queued job (a cancelled job's completion never runs; its group counts it as
  // collected) and joins the worker once the running job ends; the next job starts it again.
  // Engine::Shutdown calls it, and so must code about to free what queued work writes into.
  // Not from a job.
  static void Stop();
  // True on the worker thread (for checks that work stays off engine objects).
  static bool OnWorkerThread();
  // Jobs waiting for the worker, not started yet.
  static int Queued();
};

}  // namespace engine
