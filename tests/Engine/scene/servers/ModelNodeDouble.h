// Doubles for the services of the animated models server to its nodes: a model node that keeps
// the node parameters the server reads and writes (recording every skin and configuration it is
// given), effect nodes that log their restarts and parent deletions, and the prefab list the
// effects are made from, as handles of the application's prefab kind.
#pragma once
#include "Core/stringtkx.h"
#include "Engine/scene/IPrefabList.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/servers/NodeEffectList.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelConfiguration.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace modelnodetest {

// An animated model node: attached to the server as it is made, detached as it goes.
class ModelNodeDouble final : public SgNode {
public:
    ModelNodeDouble(AnimatedModelsServer& server, int item, bool answersImpostors = true)
        : m_server(server), m_answersImpostors(answersImpostors)
    {
        SetServerItem(item);
        m_server.AttachNode(this);
    }
    ~ModelNodeDouble() override { m_server.DetachNode(this); }

    INodeServer* GetServer() override { return &m_server; }
    bool SetParam(int id, const void* value) override
    {
        switch (id) {
        case model_node::kInstance:
            instance = *static_cast<tkx::AnimatedModelInstance* const*>(value);
            return true;
        case model_node::kEffectList:
            effects = *static_cast<NodeEffectList* const*>(value);
            return true;
        case model_node::kSkin:
            skins.push_back(*static_cast<const int32_t*>(value));
            return true;
        case model_node::kConfiguration:
            configurations.push_back(*static_cast<const int32_t*>(value));
            return true;
        case model_node::kFrozen:
            frozen = *static_cast<const int32_t*>(value);
            return true;
        case model_node::kUseImpostors:
            if (!m_answersImpostors)
                return false;
            impostors = *static_cast<const int32_t*>(value);
            return true;
        default:
            return SgNode::SetParam(id, value);
        }
    }
    bool GetParam(int id, void* value) override
    {
        switch (id) {
        case SgNode::kServerItemParam:
            *static_cast<int32_t*>(value) = GetServerItem();
            return true;
        case model_node::kInstance:
            *static_cast<tkx::AnimatedModelInstance**>(value) = instance;
            return true;
        case model_node::kEffectList:
            *static_cast<NodeEffectList**>(value) = effects;
            return true;
        case model_node::kSkin:
            *static_cast<int32_t*>(value) = skins.empty() ? 0 : skins.back();
            return true;
        case model_node::kConfiguration:
            *static_cast<tkx::ModelConfiguration**>(value) = &configuration;
            return true;
        case model_node::kSuppressedNodes:
            *static_cast<const tkx::Set<int32_t>**>(value) = suppressed.empty() ? nullptr : &suppressed;
            return true;
        case model_node::kFrozen:
            *static_cast<int32_t*>(value) = frozen;
            return true;
        case model_node::kUseImpostors:
            if (!m_answersImpostors)
                return false;
            *static_cast<int32_t*>(value) = impostors;
            return true;
        default:
            return SgNode::GetParam(id, value);
        }
    }

    // The item parameters of the node's own item.
    bool Set(int id, int32_t action)
    {
        const NodeActionRequest request{this, action};
        return m_server.SetItemParam(GetServerItem(), id, &request);
    }
    bool SetActions(const tkx::Vector<int32_t>& actions)
    {
        const NodeActionsRequest request{this, &actions};
        return m_server.SetItemParam(GetServerItem(), model_item::kActionsEffects, &request);
    }
    void Animate(int milliseconds)
    {
        m_server.AnimateNode(GetServerItem(), {this, milliseconds}, 1);
    }
    // The scene nodes of the current effect pairs, in list order.
    std::vector<SgNode*> EffectNodes() const
    {
        std::vector<SgNode*> nodes;
        if (effects)
            for (const NodeEffectList::Pair& pair : effects->GetPairs())
                nodes.push_back(pair.node);
        return nodes;
    }

    tkx::AnimatedModelInstance* instance = nullptr;
    NodeEffectList* effects = nullptr;
    tkx::ModelConfiguration configuration;
    std::vector<int32_t> skins;           // every skin set, in order
    std::vector<int32_t> configurations;  // every configuration number set, in order
    tkx::Set<int32_t> suppressed;
    int32_t frozen = 0;
    int32_t impostors = 1;

private:
    AnimatedModelsServer& m_server;
    bool m_answersImpostors;
};

// An effect node; its copies log to the same lines as "<what> <name>".
class EffectNodeDouble final : public SgNode {
public:
    explicit EffectNodeDouble(std::vector<std::string>& log, const char* name) : m_log(&log) { SetName(name); }
    Object* Clone() const override { return new EffectNodeDouble(*this); }
    void Restart() override { m_log->push_back(std::string("restart ") + GetName().c_str()); }
    void OnParentDeleted() override { m_log->push_back(std::string("parent deleted ") + GetName().c_str()); }
    bool IsFree() override { return free; }

    bool free = false;

private:
    std::vector<std::string>* m_log;
};

// Prefabs of one variant each: an effect node with one child.
class EffectPrefabs final : public IPrefabList {
public:
    explicit EffectPrefabs(std::vector<std::string>& log) : m_log(log) {}
    void Add(const char* name)
    {
        m_names.emplace_back(name);
        auto effect = std::make_unique<EffectNodeDouble>(m_log, name);
        effect->AddChild(new EffectNodeDouble(m_log, (std::string(name) + "/child").c_str()));
        m_variants.push_back(std::move(effect));
    }
    int GetPrefabIndex(const CStr& name) const override
    {
        for (size_t i = 0; i < m_names.size(); ++i)
            if (std::strcmp(m_names[i].c_str(), name.c_str()) == 0)
                return int(i);
        return -1;
    }
    int GetPrefabCount() const override { return int(m_names.size()); }
    const CStr& GetPrefabName(int index) const override { return m_names.at(size_t(index)); }
    int GetVariantCount(int) const override { return 1; }
    const SgNode* GetVariant(int index, int) const override { return m_variants.at(size_t(index)).get(); }

private:
    std::vector<std::string>& m_log;
    std::vector<CStr> m_names;
    std::vector<std::unique_ptr<EffectNodeDouble>> m_variants;
};

}  // namespace modelnodetest
