// What a scene node uses of the scene data server its kind belongs to: the numbered parameters
// of the node's server item (user int 1, for one, switches on the wind sway of the drawn
// matrix). Node kinds answer GetServer with their server.
#pragma once

class INodeServer {
public:
    // True when the server handles the id for the item.
    virtual bool GetItemParam(int item, int id, void* out) = 0;
    virtual bool SetItemParam(int item, int id, const void* value) = 0;

protected:
    virtual ~INodeServer() = default;
};
