// A game killed while it writes its journal of orders: the file a next start reads is always a
// whole journal, never torn, with every order either pending or credited as one of the writes
// left it, so a kill neither loses an order nor makes one count as credited before it was.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "HeadlessWorld.h"
#include "engine/Storage.h"
#include "payments/PendingOrders.h"

namespace {

using Road = PendingOrders::Road;

TEST(OrderJournalCrash, KilledWritesLeaveAWholeJournal) {
    engine::testing::HeadlessWorld world;
    const std::string path = engine::Storage::PrivatePath(PendingOrders::kFileName);
    constexpr std::int64_t kNow = 1'800'000'000;

    // The child's progress in memory shared with the parent: how many orders it has credited.
    void* shared = mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    volatile int* credited = static_cast<volatile int*>(shared);

    std::mt19937 rng(20270104);
    // Every write is synced (file and folder), some milliseconds each here.
    std::uniform_int_distribution<int> delayUs(200, 80000);
    int kills = 0, sawProgress = 0;
    for (int round = 0; round < 80; ++round) {
        *credited = -1;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each order enters pending (one write), then is credited (another write).
            PendingOrders journal;
            journal.Open(path, kNow);
            *credited = 0;
            for (int i = 0;; ++i) {
                PendingOrders::Order o;
                o.road = Road::PayCenter;
                o.order = "PC" + std::to_string(round) + "-" + std::to_string(i);
                o.product_id = "gems_100";
                o.created = kNow;
                journal.Add(o);
                journal.MarkCredited(PendingOrders::KeyOf(Road::PayCenter, o.order), kNow);
                *credited = i + 1;
            }
        }
        for (int waited = 0; *credited < 0 && waited < 200000; ++waited) usleep(10);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ++kills;
        const int done = *credited;

        PendingOrders next;
        next.Open(path, kNow);
        ASSERT_FALSE(engine::Storage::Exists(path + ".corrupt")) << "round " << round << ": a torn journal";
        // Every order the child finished crediting is credited; at most the one it was on is
        // still pending, and nothing of this round is credited beyond what it finished.
        int ofRound = 0, pending = 0;
        for (const PendingOrders::Order& o : next.Orders()) {
            if (o.order.rfind("PC" + std::to_string(round) + "-", 0) != 0) continue;
            ++ofRound;
            if (o.state == PendingOrders::State::Pending) ++pending;
        }
        EXPECT_LE(pending, 1) << "round " << round;
        EXPECT_GE(ofRound - pending, std::min(done, static_cast<int>(PendingOrders::kMaxCredited)))
            << "round " << round;
        EXPECT_LE(ofRound - pending, done + 1) << "round " << round;
        if (done > 0) ++sawProgress;
    }
    munmap(shared, sizeof(int));
    EXPECT_EQ(kills, 80);
    EXPECT_GT(sawProgress, 0);  // kills did land among the writes, not only before the first
}

}  // namespace
