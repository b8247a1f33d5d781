// The queue through which a ModelConfiguration's changed mesh list reaches the render side. The
// animated models server keeps it: a selector queues itself whenever its list is rebuilt (the same
// one may be queued more than once), and the server, while the render side waits, synchronises
// every queued selector and empties the queue. A selector leaves the queue when it is destroyed.
#pragma once

namespace tkx {

class ModelConfiguration;

class IConfigurationQueue {
public:
    virtual void QueueConfiguration(ModelConfiguration* configuration) = 0;
    // Every entry of the selector removed.
    virtual void RemoveConfiguration(ModelConfiguration* configuration) = 0;

protected:
    ~IConfigurationQueue() = default;
};

// The application's animated models server as the queue; null without an application, without
// that server, or with a server that keeps no queue.
IConfigurationQueue* ConfigurationQueue();

}  // namespace tkx
