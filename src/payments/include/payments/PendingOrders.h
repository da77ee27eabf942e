#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The journal of paid orders, kept in the data folder (orders.json) so that no paid order is
// lost to a slow answer, a closed game or a crash. An order enters when the server's launch
// answer names it (or the store reports a transaction) and stays pending until the server says
// it was paid, when it is credited once and remembered as credited, or that it failed for
// good, when it leaves. Crediting is idempotent by the order's key across restarts: a key the
// journal holds as credited is never credited again.
//
// The journal holds what identifies an order and what it buys, never card data, signatures or
// keys. Amounts credited come from the shop's own offer for `product_id`, never from the file,
// so a file edited by hand can name orders but not make them pay.
//
// Writes replace the whole file atomically (written, synced, renamed), as the save does.
class PendingOrders {
public:
    enum class Road { PayCenter, GameServer, Store };
    enum class State { Pending, Credited };

    struct Order {
        std::string key;  // road name, ":", order (see KeyOf)
        Road road = Road::PayCenter;
        std::string order;         // the payment center's order_no, the game server's order_id, the store's transaction
        std::string app_order_id;  // the game's own order id, for logs and support
        std::string product_id;    // the shop offer it buys
        std::int32_t commodity_id = 0;
        double amount = 0;  // the price, for support
        State state = State::Pending;
        std::int64_t created = 0;  // device clock, Unix seconds
        std::int64_t settled = 0;  // when it was credited
    };

    // Limits of what a journal file may hold; a file beyond them is refused as a whole.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    static constexpr std::size_t kMaxOrders = 400;
    static constexpr std::size_t kMaxTextLength = 128;
    // Credited orders are remembered this long (and at most kMaxCredited of them), pending
    // orders that never got a final answer are given up after kPendingDays.
    static constexpr std::int64_t kCreditedDays = 60;
    static constexpr std::size_t kMaxCredited = 200;
    static constexpr std::int64_t kPendingDays = 14;
    static constexpr const char* kFileName = "orders.json";

    // The process-wide journal.
    static PendingOrders& Journal();

    static std::string KeyOf(Road road, std::string_view order);
    static const char* RoadName(Road road);

    // Reads the file at `path` (a missing file is an empty journal). A file that is not a
    // journal is kept aside as `path`.corrupt and the journal starts empty; single orders that
    // do not hold up are dropped with a log line. Old credited and given-up orders are pruned
    // against `now`.
    void Open(const std::string& path, std::int64_t now);
    // Forgets everything and writes nowhere (tests, the end of a run).
    void Close();
    bool IsOpen() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    // Adds a pending order; an order already known (pending or credited) is left as it is.
    // False when nothing was added.
    bool Add(Order order);
    const Order* Find(std::string_view key) const;
    bool IsCredited(std::string_view key) const;
    // Marks the order credited (adding it when the journal did not hold it) and writes.
    // False when it was already credited.
    bool MarkCredited(std::string_view key, std::int64_t now);
    // An order that failed for good leaves the journal. False when it was not pending.
    bool Remove(std::string_view key);

    const std::vector<Order>& Orders() const { return orders_; }
    std::vector<const Order*> Pending() const;
    int PendingCount() const;

    // The text of a journal and its reading. Parse refuses a text that is not a journal
    // (nullopt, `error` set) and drops single orders that do not hold up (`dropped` counts them).
    std::string ToText() const { return ToText(orders_); }
    static std::string ToText(const std::vector<Order>& orders);
    static std::optional<std::vector<Order>> Parse(std::string_view text, std::string& error, int* dropped = nullptr);

    // The wait before the next background query of an order that has been asked `queries`
    // times without a final answer: 5 s, doubling, at most 10 minutes.
    static double QueryInterval(int queries);

private:
    Order* FindMutable(std::string_view key);
    void Prune(std::int64_t now);
    bool Write();

    std::string path_;
    std::vector<Order> orders_;
};
