/*
 * Keeps the current ads service in one function-local static shared pointer, null until SetService
 * stores one; Service lends it out.
 */
#include "platform/AdsService.h"

namespace platform {

namespace {
std::shared_ptr<AdsService>& Current() {
    static std::shared_ptr<AdsService> service;
    return service;
}
}  // namespace

AdsService* Ads::Service() { return Current().get(); }
void Ads::SetService(std::shared_ptr<AdsService> service) { Current() = std::move(service); }

}  // namespace platform
