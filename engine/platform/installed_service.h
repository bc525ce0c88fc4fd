#pragma once
// One process-wide implementation of a platform interface, which the host
// replaces with its own; until then (or after it hands back null) a
// built-in fallback serves, so callers never meet a missing service.

#include <memory>

namespace engine {

template <typename Service, typename Fallback>
class InstalledService {
 public:
  Service& get() const { return *service_; }
  void install(std::unique_ptr<Service> service) {
    service_ = service ? std::move(service) : std::make_unique<Fallback>();
  }

 private:
  std::unique_ptr<Service> service_ = std::make_unique<Fallback>();
};

}  // namespace engine
