#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/Routine.h"
#include "net/HttpPump.h"
#include "net/WaittingUI.h"
#include "platform/HttpClient.h"
#include "services/SceneSingleton.h"

// What the game-server and the payment-center dispatchers share: one request per API path in
// flight, the waiting overlay while a send runs, the HTTP pump, the send and the retries, and
// letting go of everything when the dispatcher dies. Each dispatcher (Derived) keeps its own
// stamping and answers by providing
//   float SendDelay(const Request&)                          seconds to wait before a send
//   platform::WebRequest BuildWebRequest(Request&)          the request as it goes out
//   bool HandleResponse(Request&, const platform::WebResult&)  true when done with, false when
//                                                           a retry may follow
//   bool MayRetry(const Request&)                           whether that retry happens
// Derived calls OpenDispatch() from its OnCreated and CloseDispatch() from its OnDestroy.
template <class Derived, class Request>
class RequestDispatcher : public SceneSingleton<Derived> {
public:
    // The API paths with a request in flight or waiting for a retry.
    static inline std::set<std::string> uniqueAPIs;

    // True (and nothing changes) when a request to the same path is already under way;
    // otherwise the path is taken.
    bool IsUniqued(const Request& request) {
        if (uniqueAPIs.count(request.UniqueKey())) return true;
        uniqueAPIs.insert(request.UniqueKey());
        return false;
    }

    // How many sends this dispatcher has handed to the HTTP client (for diagnostics and tests).
    int sendCount() const { return sendCount_; }

protected:
    void OpenDispatch() {
        HttpPump::Acquire();
        pumping_ = true;
    }

    void CloseDispatch() {
        for (auto id : inFlight_) platform::HttpClient::Shared().Abort(id, false);
        inFlight_.clear();
        // Their routines end with this dispatcher: nothing would ever answer them and free the path.
        for (const auto& r : active_) uniqueAPIs.erase(r->UniqueKey());
        active_.clear();
        if (pumping_) HttpPump::Release();
        pumping_ = false;
    }

    // Sends a request whose path IsUniqued has taken.
    void Dispatch(std::shared_ptr<Request> request) {
        active_.insert(request);
        this->StartRoutine(SendRoutine(std::move(request)));
    }

    static void ShowWaittingUI(const Request& request) {
        WaittingUI::ShowForRequest(request.waitName, request.waitParent, request.waitParentEx, request.waitDesc);
    }

    static void HideWaittingUI(const Request& request) {
        WaittingUI::HideForRequest(request.waitName, request.waitParentEx);
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }

    engine::Routine SendRoutine(std::shared_ptr<Request> r) {
        if (const float delay = self().SendDelay(*r); delay > 0) co_await engine::WaitSeconds{delay};
        r->repeat -= 1;

        auto outcome = std::make_shared<std::optional<platform::WebResult>>();
        auto id = platform::HttpClient::Shared().Send(self().BuildWebRequest(*r),
                                                      [outcome](const platform::WebResult& res) { *outcome = res; });
        ++sendCount_;
        if (id) inFlight_.insert(id);
        ShowWaittingUI(*r);
        // The frame owns the slot; the wait holds a plain pointer to it.
        std::optional<platform::WebResult>* slot = outcome.get();
        co_await engine::WaitUntil{[slot] { return slot->has_value(); }};
        inFlight_.erase(id);

        HideWaittingUI(*r);
        bool done = self().HandleResponse(*r, **outcome);
        if (!done && self().MayRetry(*r)) this->StartRoutine(RetryRoutine(r));
        else active_.erase(r);
    }

    engine::Routine RetryRoutine(std::shared_ptr<Request> r) {
        ShowWaittingUI(*r);
        uniqueAPIs.insert(r->UniqueKey());
        if (r->repeatSpace > 0) co_await engine::WaitSeconds{r->repeatSpace};
        this->StartRoutine(SendRoutine(r));
    }

    std::set<platform::HttpClient::RequestId> inFlight_;
    // Requests sent or waiting for a retry; their paths are released if this dispatcher goes first.
    std::set<std::shared_ptr<Request>> active_;
    bool pumping_ = false;
    int sendCount_ = 0;
};
