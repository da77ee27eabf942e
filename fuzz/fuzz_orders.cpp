// The journal of paid orders as the game reads it at start: any bytes are refused or read
// into orders that hold up (each key names its road and order), and what is read writes back
// to a text that reads again to the same orders, with nothing dropped.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "payments/PendingOrders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    int dropped = 0;
    auto orders = PendingOrders::Parse(text, error, &dropped);
    if (!orders) {
        if (error.empty()) fuzz::Broken("a refused journal without a reason", text);
        return 0;
    }
    if (orders->size() > PendingOrders::kMaxOrders) fuzz::Broken("more orders than a journal holds", text);
    for (const PendingOrders::Order& o : *orders)
        if (o.key != PendingOrders::KeyOf(o.road, o.order) || o.order.empty())
            fuzz::Broken("an order whose key does not name it", o.key);
    const std::string written = PendingOrders::ToText(*orders);
    int droppedAgain = 0;
    auto again = PendingOrders::Parse(written, error, &droppedAgain);
    if (!again || again->size() != orders->size() || droppedAgain != 0)
        fuzz::Broken("a journal written back does not read again", written);
    for (std::size_t i = 0; i < orders->size(); ++i)
        if ((*again)[i].key != (*orders)[i].key || (*again)[i].state != (*orders)[i].state)
            fuzz::Broken("an order changed through writing", written);
    return 0;
}
