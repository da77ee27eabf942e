/*
 * Runs save jobs on a background thread, one at a time, and hands their reports to whoever calls
 * Deliver. mutex_ guards running_, pending_ and done_, while hasDone_ lets Deliver return without
 * locking when nothing has finished. thread_ is touched outside the lock, so Request, Deliver and
 * Flush belong on one thread.
 */
#include "core/SaveWriter.h"

#include <utility>

SaveWriter::~SaveWriter() { Finish(/*deliver=*/false); }

void SaveWriter::Request(Work work) {
    {
        std::lock_guard lock(mutex_);
        if (running_) {
            // Replaces work still waiting: with A running, requests B then C leave just C to
            // follow A.
            pending_ = std::move(work);
            return;
        }
        running_ = true;
    }
    // The last burst's thread has returned or is returning (clearing running_ was its last step).
    if (thread_.joinable()) thread_.join();
    thread_ = std::thread(&SaveWriter::Run, this, std::move(work));
}

void SaveWriter::Run(Work work) {
    for (;;) {
        Report report = work();
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(report));
        hasDone_.store(true, std::memory_order_release);
        if (!pending_) {
            // Cleared under the lock that found nothing pending, so a concurrent request is either
            // picked up by this loop or starts a new thread.
            running_ = false;
            idle_.notify_all();
            return;
        }
        work = std::move(pending_);
        pending_ = nullptr;
    }
}

void SaveWriter::Deliver() {
    if (!hasDone_.load(std::memory_order_acquire)) return;
    std::vector<Report> reports;
    bool ended = false;
    {
        std::lock_guard lock(mutex_);
        reports.swap(done_);
        hasDone_.store(false, std::memory_order_relaxed);
        ended = !running_;
    }
    if (ended && thread_.joinable()) thread_.join();
    // Outside the lock: a report may ask for the next write.
    for (Report& report : reports)
        if (report) report();
}

void SaveWriter::Flush() { Finish(/*deliver=*/true); }

void SaveWriter::Finish(bool deliver) {
    Work last;
    {
        std::unique_lock lock(mutex_);
        // Taking the waiting work first lets the thread stop after its current job; that work then
        // runs below on the calling thread.
        last = std::move(pending_);
        pending_ = nullptr;
        idle_.wait(lock, [this] { return !running_; });
    }
    if (thread_.joinable()) thread_.join();
    if (last) {
        Report report = last();
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(report));
        hasDone_.store(true, std::memory_order_release);
    }
    if (deliver) Deliver();
}

bool SaveWriter::Busy() const {
    std::lock_guard lock(mutex_);
    return running_ || pending_;
}
