#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Runs file writes one at a time on a thread beside the main one, so a synced write never
// stalls a frame, and hands what each write has to say back to the main thread.
//
// A write asked for while one is running waits as the one pending write; a newer request
// replaces it (the last state wins), so a burst of requests costs at most two writes. The
// thread lives for a burst: it starts with the first request and ends when nothing is pending,
// so an idle game holds no thread, and a process forked while idle (after Flush) inherits no
// writer it could not join. Everything but the work itself runs on the main thread.
class SaveWriter {
public:
    // What a finished write has to say (log lines, a problem); run on the main thread.
    using Report = std::function<void()>;
    // One write; runs on the writer thread (or on the main thread in Flush).
    using Work = std::function<Report()>;

    SaveWriter() = default;
    // Finishes the running and the pending write; their reports are dropped.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Starts `work` on the writer thread, or keeps it as the pending write while one runs.
    void Request(Work work);
    // Runs the reports of the writes finished since the last call, oldest first. Cheap when
    // there are none (one atomic load), so it can run every frame.
    void Deliver();
    // Waits for the running write, runs the pending one on this thread, then delivers.
    void Flush();
    // A write is running or pending.
    bool Busy() const;

private:
    void Run(Work work);
    void Finish(bool deliver);

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::thread thread_;
    bool running_ = false;  // the thread is writing or about to take the pending write
    Work pending_;
    std::vector<Report> done_;
    std::atomic<bool> hasDone_{false};
};
