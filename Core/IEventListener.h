// An event listener receives application events (Engine/ApplicationEvent.h). The application
// is one, the console another; the application hands every event to its focused listener, which
// answers whether it consumed the event.
#pragma once
#include <cstdint>

namespace tkx {

struct ApplicationEvent;

class IEventListener {
public:
    virtual ~IEventListener() = default;
    // Nonzero when the event was consumed.
    virtual int32_t OnEvent(const ApplicationEvent& event) = 0;
};

}  // namespace tkx
