// Doubles for the tests of the small node kinds: a data server that records the records the
// nodes hand it (as text) and answers the item parameters a test gives it, and an application
// over one such server per kind, with a current world for the nodes.
#pragma once
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/FakeServers.h"
#include "support/HeadlessApplication.h"
#include "support/SceneWorldDouble.h"

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nodekinds {

class RecordingNodeServer final : public servertest::FakeDataServer {
public:
    explicit RecordingNodeServer(std::vector<const char*> ids = {"first", "second"})
    {
        for (const char* id : ids)
            Add(id);
    }
    // A new item, found by name from now on.
    void Add(const char* id)
    {
        AddRuntimeItem(id);
        RebuildNameIndex();
    }
    int RenderItem(int item, const void* record) override
    {
        rendered.push_back({item, record});
        if (onRender)
            onRender(record);
        return 0;
    }
    bool SetItemParam(int item, int id, const void* value) override
    {
        calls.push_back("set " + std::to_string(item) + " " + std::to_string(id));
        return FakeDataServer::SetItemParam(item, id, value);
    }
    bool GetItemParam(int item, int id, void* out) override
    {
        const auto answer = answers.find(id);
        if (answer != answers.end()) {
            answer->second(item, out);
            return true;
        }
        return FakeDataServer::GetItemParam(item, id, out);
    }
    void AttachNode(SgNode* node) override { calls.push_back("attach " + std::to_string(node->GetServerItem())); }
    void DetachNode(SgNode*) override { calls.push_back("detach"); }

    // Answers the item parameter by writing what the function writes.
    void Answer(int id, std::function<void(int item, void* out)> answer) { answers[id] = std::move(answer); }
    template <class T> void AnswerValue(int id, T value)
    {
        Answer(id, [value](int, void* out) { std::memcpy(out, &value, sizeof value); });
    }

    std::vector<std::pair<int, const void*>> rendered;
    std::function<void(const void*)> onRender;
    std::vector<std::string> calls;
    std::map<int, std::function<void(int, void*)>> answers;
};

class NodeKindsApplication final : public testsupport::HeadlessApplication {
public:
    NodeKindsApplication() : HeadlessApplication("Skidrail.log")
    {
        for (ServerKind kind : {kAnimatedModelsServer, kLightsServer, kSpritesServer, kLinesServer, kParticlesServer,
                                kProjectorsServer, kDecalsServer})
            m_dataServers[kind] = &servers[kind];
    }
    ~NodeKindsApplication() override
    {
        for (DataServer*& server : m_dataServers)
            server = nullptr;
    }
    RecordingNodeServer& Server(ServerKind kind) { return servers[kind]; }
    // The server of the kind until the application ends or the next call.
    void UseServer(ServerKind kind, DataServer* server) { m_dataServers[kind] = server; }

    std::map<int, RecordingNodeServer> servers;
};

}  // namespace nodekinds
