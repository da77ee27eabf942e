#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/SceneSingleton.h"

// Asks the servers in the background for the state of every order the journal holds as
// pending, through the same signed requests the panels send (the payment center's order
// query, the game server's commit), and settles what they answer: a paid order is credited
// once, one that failed for good leaves the journal. Every order is asked at start and at
// every resume, then again after a growing interval (PendingOrders::QueryInterval).
//
// It never competes with a payment the player is making: its requests go under keys of their
// own for the dispatchers' one-request-per-path rule (one background query per road at a
// time), so a panel's commit or query to the same path still goes out; both answers settle
// through the journal, which credits an order once whichever comes first.
class OrderQueries : public SceneSingleton<OrderQueries> {
public:
    // Seconds a query may go unanswered before the order is simply asked again later.
    static constexpr double kAnswerLimit = 60.0;

    // Every pending order is due now.
    void AskAllNow();
    int queriesSent() const { return sent_; }
    // The clock the schedule runs on (wall seconds); tests may replace it.
    std::function<double()> clock;

protected:
    void OnCreated() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Slot {
        std::string key;
        double due = 0;
        int queries = 0;
        std::uint32_t inFlight = 0;  // the serial of the query under way, 0 for none
        double sentAt = 0;
    };
    double Now() const;
    void Send(Slot& slot);
    void Answered(const std::string& key, std::uint32_t serial, int answer);
    Slot* SlotOf(const std::string& key);

    std::vector<Slot> slots_;
    double nextLook_ = 0;
    bool started_ = false;  // orders found at the first look are asked at once
    std::uint32_t serial_ = 0;
    int sent_ = 0;
};
