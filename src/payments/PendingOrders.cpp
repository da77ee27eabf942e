#include "payments/PendingOrders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "net/JsonFields.h"

namespace {

using Json = nlohmann::json;
constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr int kVersion = 1;

// Order ids and product ids are short printable ASCII; anything else is not one of ours.
bool IsPlainText(const std::string& text, bool mayBeEmpty) {
    if (text.empty()) return mayBeEmpty;
    if (text.size() > PendingOrders::kMaxTextLength) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

std::optional<PendingOrders::Road> RoadFrom(const std::string& name) {
    for (auto road : {PendingOrders::Road::PayCenter, PendingOrders::Road::GameServer, PendingOrders::Road::Store})
        if (name == PendingOrders::RoadName(road)) return road;
    return std::nullopt;
}

const char* StateName(PendingOrders::State state) {
    return state == PendingOrders::State::Credited ? "credited" : "pending";
}

// One order of the file, or nothing when it does not hold up.
std::optional<PendingOrders::Order> OrderFrom(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    auto integer = [&](const char* key, auto& out, long long low, long long high) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return true;
        if (!it->is_number_integer()) return false;
        long long v = it->get<long long>();
        if (v < low || v > high) return false;
        out = static_cast<std::remove_reference_t<decltype(out)>>(v);
        return true;
    };
    PendingOrders::Order o;
    std::string road, state;
    if (!text("key", o.key) || !text("road", road) || !text("order", o.order) ||
        !text("app_order_id", o.app_order_id) || !text("product_id", o.product_id) || !text("state", state))
        return std::nullopt;
    if (!integer("commodity_id", o.commodity_id, INT32_MIN, INT32_MAX) ||
        !integer("created", o.created, 0, INT64_MAX) || !integer("settled", o.settled, 0, INT64_MAX))
        return std::nullopt;
    if (auto it = j.find("amount"); it != j.end() && !it->is_null()) {
        if (!it->is_number() || !std::isfinite(it->get<double>())) return std::nullopt;
        o.amount = it->get<double>();
    }
    auto r = RoadFrom(road);
    if (!r || !IsPlainText(o.order, false) || !IsPlainText(o.app_order_id, true) ||
        !IsPlainText(o.product_id, true))
        return std::nullopt;
    o.road = *r;
    if (o.key != PendingOrders::KeyOf(o.road, o.order)) return std::nullopt;
    if (state == "pending") o.state = PendingOrders::State::Pending;
    else if (state == "credited") o.state = PendingOrders::State::Credited;
    else return std::nullopt;
    return o;
}

}  // namespace

PendingOrders& PendingOrders::Journal() {
    static PendingOrders journal;
    return journal;
}

const char* PendingOrders::RoadName(Road road) {
    switch (road) {
        case Road::PayCenter: return "paycenter";
        case Road::GameServer: return "gameserver";
        case Road::Store: return "store";
    }
    return "?";
}

std::string PendingOrders::KeyOf(Road road, std::string_view order) {
    return std::string(RoadName(road)) + ":" + std::string(order);
}

std::optional<std::vector<PendingOrders::Order>> PendingOrders::Parse(std::string_view text, std::string& error,
                                                                     int* dropped) {
    if (dropped) *dropped = 0;
    if (text.size() > kMaxFileBytes) {
        error = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    // Nothing of a journal nests deeper than an order's members.
    const std::string why = engine::CheckJsonLimits(text, engine::JsonLimits{kMaxFileBytes, 3, engine::JsonLimits{}.max_elements});
    if (!why.empty()) {
        error = why.find("nests") != std::string::npos ? "nests deeper than a journal" : why;
        return std::nullopt;
    }
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer() || version->get<long long>() != kVersion) {
        error = "not a journal of version " + std::to_string(kVersion);
        return std::nullopt;
    }
    auto list = j.find("orders");
    if (list == j.end() || !list->is_array()) {
        error = "no list of orders";
        return std::nullopt;
    }
    if (list->size() > kMaxOrders) {
        error = "more than " + std::to_string(kMaxOrders) + " orders";
        return std::nullopt;
    }
    std::vector<Order> out;
    for (const Json& entry : *list) {
        std::optional<Order> o = OrderFrom(entry);
        bool duplicate = o && std::any_of(out.begin(), out.end(), [&](const Order& x) { return x.key == o->key; });
        if (!o || duplicate) {
            if (dropped) ++*dropped;
            continue;
        }
        out.push_back(std::move(*o));
    }
    return out;
}

std::string PendingOrders::ToText(const std::vector<Order>& orders) {
    Json list = Json::array();
    for (const Order& o : orders) {
        list.push_back({{"key", o.key},
                        {"road", RoadName(o.road)},
                        {"order", o.order},
                        {"app_order_id", o.app_order_id},
                        {"product_id", o.product_id},
                        {"commodity_id", o.commodity_id},
                        {"amount", o.amount},
                        {"state", StateName(o.state)},
                        {"created", o.created},
                        {"settled", o.settled}});
    }
    Json j = {{"version", kVersion}, {"orders", std::move(list)}};
    return j.dump(1);
}

void PendingOrders::Open(const std::string& path, std::int64_t now) {
    path_ = path;
    orders_.clear();
    std::optional<std::string> text = engine::Storage::ReadFile(path);
    if (!text) return;  // no journal yet
    std::string error;
    int dropped = 0;
    if (auto orders = Parse(*text, error, &dropped)) {
        orders_ = std::move(*orders);
        if (dropped > 0)
            engine::LogWarning("orders: " + std::to_string(dropped) + " order(s) of " + path +
                               " do not hold up and are dropped");
        Prune(now);
        if (dropped > 0) Write();
        return;
    }
    // Kept for a look by hand rather than overwritten by the next write.
    const std::string aside = path + ".corrupt";
    std::remove(aside.c_str());
    if (std::rename(path.c_str(), aside.c_str()) != 0) engine::Storage::Remove(path);
    engine::LogError("orders: " + path + " is not a journal (" + error + "); kept as " + aside +
                     ", the journal starts empty");
}

void PendingOrders::Close() {
    path_.clear();
    orders_.clear();
}

void PendingOrders::Prune(std::int64_t now) {
    std::size_t before = orders_.size();
    std::erase_if(orders_, [now](const Order& o) {
        if (o.state == State::Credited) return now - o.settled > kCreditedDays * kDay;
        if (now - o.created > kPendingDays * kDay) {
            engine::LogWarning("orders: " + o.key + " got no final answer in " + std::to_string(kPendingDays) +
                               " days and is given up");
            return true;
        }
        return false;
    });
    // The oldest credited orders go first beyond the limit.
    std::vector<std::size_t> credited;
    for (std::size_t i = 0; i < orders_.size(); ++i)
        if (orders_[i].state == State::Credited) credited.push_back(i);
    if (credited.size() > kMaxCredited) {
        std::stable_sort(credited.begin(), credited.end(),
                         [&](std::size_t a, std::size_t b) { return orders_[a].settled < orders_[b].settled; });
        std::vector<std::string> drop;
        for (std::size_t i = 0; i < credited.size() - kMaxCredited; ++i) drop.push_back(orders_[credited[i]].key);
        std::erase_if(orders_, [&](const Order& o) { return std::find(drop.begin(), drop.end(), o.key) != drop.end(); });
    }
    if (orders_.size() != before) Write();
}

bool PendingOrders::Write() {
    if (path_.empty()) return false;
    return engine::Storage::WriteFileAtomic(path_, ToText());
}

PendingOrders::Order* PendingOrders::FindMutable(std::string_view key) {
    for (Order& o : orders_)
        if (o.key == key) return &o;
    return nullptr;
}

const PendingOrders::Order* PendingOrders::Find(std::string_view key) const {
    for (const Order& o : orders_)
        if (o.key == key) return &o;
    return nullptr;
}

bool PendingOrders::IsCredited(std::string_view key) const {
    const Order* o = Find(key);
    return o && o->state == State::Credited;
}

bool PendingOrders::Add(Order order) {
    if (order.order.empty()) return false;
    order.key = KeyOf(order.road, order.order);
    order.state = State::Pending;
    order.settled = 0;
    if (Find(order.key)) return false;
    if (orders_.size() >= kMaxOrders) {
        // Full of orders the servers never answered: the oldest pending one makes room.
        auto oldest = std::min_element(orders_.begin(), orders_.end(), [](const Order& a, const Order& b) {
            return std::make_pair(a.state == State::Pending, a.created) < std::make_pair(b.state == State::Pending, b.created);
        });
        engine::LogWarning("orders: the journal is full; " + oldest->key + " is dropped");
        orders_.erase(oldest);
    }
    orders_.push_back(std::move(order));
    Write();
    return true;
}

bool PendingOrders::MarkCredited(std::string_view key, std::int64_t now) {
    Order* o = FindMutable(key);
    if (o && o->state == State::Credited) return false;
    if (!o) {
        Order added;
        added.key = std::string(key);
        std::size_t colon = added.key.find(':');
        auto road = RoadFrom(added.key.substr(0, colon));
        added.road = road.value_or(Road::PayCenter);
        added.order = colon == std::string::npos ? added.key : added.key.substr(colon + 1);
        added.created = now;
        orders_.push_back(std::move(added));
        o = &orders_.back();
    }
    o->state = State::Credited;
    o->settled = now;
    Prune(now);
    Write();
    return true;
}

bool PendingOrders::Remove(std::string_view key) {
    auto it = std::find_if(orders_.begin(), orders_.end(),
                           [&](const Order& o) { return o.key == key && o.state == State::Pending; });
    if (it == orders_.end()) return false;
    orders_.erase(it);
    Write();
    return true;
}

std::vector<const PendingOrders::Order*> PendingOrders::Pending() const {
    std::vector<const Order*> out;
    for (const Order& o : orders_)
        if (o.state == State::Pending) out.push_back(&o);
    return out;
}

int PendingOrders::PendingCount() const {
    return static_cast<int>(std::count_if(orders_.begin(), orders_.end(),
                                          [](const Order& o) { return o.state == State::Pending; }));
}

double PendingOrders::QueryInterval(int queries) {
    double wait = 5.0;
    for (int i = 0; i < queries && wait < 600.0; ++i) wait *= 2.0;
    return std::min(wait, 600.0);
}
