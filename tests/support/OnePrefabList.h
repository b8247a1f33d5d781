// A prefab list of one named prefab, a single node that the list owns, for tests whose code
// makes its nodes by prefab name through the application.
#pragma once
#include "Engine/scene/IPrefabList.h"
#include "Engine/scene/nodes/SgNode.h"

#include <memory>
#include <utility>

namespace test {

class OnePrefabList final : public IPrefabList {
public:
    OnePrefabList(const char* name, std::unique_ptr<SgNode> node) : m_name(name), m_node(std::move(node)) {}
    int GetPrefabIndex(const CStr& name) const override { return name == m_name ? 0 : -1; }
    int GetPrefabCount() const override { return 1; }
    const CStr& GetPrefabName(int) const override { return m_name; }
    int GetVariantCount(int) const override { return 1; }
    const SgNode* GetVariant(int, int) const override { return m_node.get(); }

private:
    CStr m_name;
    std::unique_ptr<SgNode> m_node;
};

}  // namespace test
