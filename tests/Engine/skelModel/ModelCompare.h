// Field-by-field comparison of two loaded models, for the tests that read one model from two
// files: everything a tagged model file carries, the device buffers of rigid and static meshes
// read back from the device included. The file names, the draft component lists and the
// device resources of the skins are not compared.
#pragma once
#include "Engine/skelModel/AnimatedModel.h"
#include "dxrender9/IDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace modelcompare {

// Compares two models part by part; ExpectSameModel is the entry point and calls a helper for each
// part. The helpers check sizes with ASSERT before they index both models with one counter, and
// use EXPECT for the values so that one run shows as many differences as possible.
// VertexBufferBytes fetches what the device holds, so that the buffers are compared as well as the
// copies in memory.
inline std::vector<uint8_t> VertexBufferBytes(tkx::IDevice& device, const tkx::ModelMesh& mesh)
{
    // Both factors are widened first, so the product is not computed in int.
    const size_t bytes = size_t(mesh.vertexCount) * size_t(mesh.vertexStride);
    // A mesh without a buffer gives an empty result. Two such meshes compare equal, and so would
    // one without a buffer and one whose lock failed, which is why ExpectSameMesh also compares
    // whether the handles are valid.
    if (mesh.vertexBuffer.handle < 0 || bytes == 0)
        return {};
    const auto* data = static_cast<const uint8_t*>(device.LockVbPoolField(mesh.vertexBuffer));
    // The bytes are copied while the buffer is locked, since the pointer must not be used after
    // the unlock.
    std::vector<uint8_t> copy = data ? std::vector<uint8_t>(data, data + bytes) : std::vector<uint8_t>();
    device.UnlockVbPoolField(mesh.vertexBuffer);
    return copy;
}

inline void ExpectSameNodes(const tkx::AnimatedModel& a, const tkx::AnimatedModel& b)
{
    ASSERT_EQ(a.m_Nodes.size(), b.m_Nodes.size());
    ASSERT_EQ(a.m_BindMatrices.size(), b.m_BindMatrices.size());
    for (size_t k = 0; k < a.m_Nodes.size(); ++k) {
        const tkx::ModelNode& x = a.m_Nodes[k];
        const tkx::ModelNode& y = b.m_Nodes[k];
        // The whole array is compared, so bytes behind the terminator count too. Animation names
        // are compared as strings instead.
        EXPECT_EQ(0, std::memcmp(x.name, y.name, sizeof x.name)) << "node " << k;
        EXPECT_EQ(x.index, y.index) << "node " << k;
        EXPECT_EQ(x.parent, y.parent) << "node " << k;
        EXPECT_EQ(0, std::memcmp(&x.position, &y.position, sizeof x.position)) << "node " << k;
        EXPECT_EQ(0, std::memcmp(&x.rotation, &y.rotation, sizeof x.rotation)) << "node " << k;
        // Reads the matrix as sixteen floats in a row, which relies on its entries lying one after
        // another from m11 on.
        const float* p = &a.m_BindMatrices[k].m11;
        const float* q = &b.m_BindMatrices[k].m11;
        // The bind matrices are the one part compared with a tolerance, 1e-6 for each entry;
        // everything else must match exactly. A NaN fails the test, because no comparison with it
        // is true.
        for (int i = 0; i < 16; ++i)
            EXPECT_LE(std::fabs(p[i] - q[i]), 1e-6f) << "bind matrix of node " << k << " entry " << i;
    }
}

inline void ExpectSameMesh(tkx::IDevice* device, const tkx::ModelMesh& x, const tkx::ModelMesh& y)
{
    EXPECT_EQ(0, std::memcmp(x.name, y.name, sizeof x.name));
    EXPECT_EQ(x.kind, y.kind);
    EXPECT_EQ(x.node, y.node);
    EXPECT_EQ(x.index, y.index);
    EXPECT_EQ(x.configurationGroup, y.configurationGroup);
    EXPECT_EQ(x.material, y.material);
    EXPECT_EQ(x.vertexStride, y.vertexStride);
    EXPECT_EQ(x.vertexFormat, y.vertexFormat);
    EXPECT_EQ(x.vertexCount, y.vertexCount);
    EXPECT_EQ(x.drawVertexCount, y.drawVertexCount);
    EXPECT_EQ(x.triangleCount, y.triangleCount);
    EXPECT_EQ(x.indexCount, y.indexCount);
    // Vector equality covers the length as well, so a buffer that disagrees with vertexCount in
    // only one of the models is caught here.
    EXPECT_EQ(x.vertices, y.vertices);
    EXPECT_EQ(x.sourceVertices, y.sourceVertices);
    EXPECT_EQ(x.indices, y.indices);
    ASSERT_EQ(x.skinWeights.size(), y.skinWeights.size());
    for (size_t v = 0; v < x.skinWeights.size(); ++v) {
        const tkx::SkinWeights& p = x.skinWeights[v];
        const tkx::SkinWeights& q = y.skinWeights[v];
        ASSERT_EQ(p.count, q.count) << "vertex " << v;
        // Only the first count influences are compared; whatever the unused slots behind them hold
        // is ignored.
        for (int i = 0; i < p.count; ++i) {
            EXPECT_EQ(p.influences[i].node, q.influences[i].node) << "vertex " << v;
            EXPECT_EQ(p.influences[i].weight, q.influences[i].weight) << "vertex " << v;
            // 12 bytes are the three floats of a vector.
            EXPECT_EQ(0, std::memcmp(p.influences[i].position, q.influences[i].position, 12)) << "vertex " << v;
            EXPECT_EQ(0, std::memcmp(p.influences[i].normal, q.influences[i].normal, 12)) << "vertex " << v;
        }
    }
    // Handles are numbers given out by the device and differ between models that own separate
    // buffers, so only their presence is compared: 3 and 8 match, -1 and 8 do not.
    EXPECT_EQ(x.vertexBuffer.handle >= 0, y.vertexBuffer.handle >= 0);
    EXPECT_EQ(x.indexBuffer.handle >= 0, y.indexBuffer.handle >= 0);
    // Without a device the check stops at the copies in memory. Index buffers are not read back in
    // either case; their contents are covered by the indices above.
    if (device) {
        EXPECT_EQ(VertexBufferBytes(*device, x), VertexBufferBytes(*device, y));
    }
}

inline void ExpectSameAnimations(const tkx::AnimatedModel& a, const tkx::AnimatedModel& b)
{
    EXPECT_EQ(a.m_ActionAnimations, b.m_ActionAnimations);
    ASSERT_EQ(a.m_Animations.size(), b.m_Animations.size());
    for (size_t i = 0; i < a.m_Animations.size(); ++i) {
        const tkx::ModelAnimation& x = a.m_Animations[i];
        const tkx::ModelAnimation& y = b.m_Animations[i];
        SCOPED_TRACE("animation " + std::to_string(i));
        EXPECT_EQ(tkx::FixedName(x.name), tkx::FixedName(y.name));
        EXPECT_EQ(x.trackCount, y.trackCount);
        EXPECT_EQ(x.frameCount, y.frameCount);
        EXPECT_EQ(x.frameTime, y.frameTime);
        EXPECT_EQ(x.next, y.next);
        EXPECT_EQ(x.actionId, y.actionId);
        ASSERT_EQ(x.reparents.size(), y.reparents.size());
        for (size_t r = 0; r < x.reparents.size(); ++r) {
            EXPECT_EQ(x.reparents[r].node, y.reparents[r].node);
            EXPECT_EQ(x.reparents[r].flags, y.reparents[r].flags);
            EXPECT_EQ(x.reparents[r].newParent, y.reparents[r].newParent);
        }
        ASSERT_EQ(x.keys.size(), y.keys.size());
        for (size_t k = 0; k < x.keys.size(); ++k) {
            EXPECT_EQ(x.keys[k].node, y.keys[k].node) << "key " << k;
            // Comparing bytes is stricter than ==: 0.0 and -0.0 differ, while two NaNs with the
            // same bits are equal.
            EXPECT_EQ(0, std::memcmp(&x.keys[k].position, &y.keys[k].position, sizeof(CVector))) << "key " << k;
            EXPECT_EQ(0, std::memcmp(&x.keys[k].rotation, &y.keys[k].rotation, sizeof(Quaternion))) << "key " << k;
        }
    }
}

inline void ExpectSameMaterial(const tkx::MeshMaterial& x, const tkx::MeshMaterial& y)
{
    EXPECT_EQ(0, std::memcmp(&x.colours, &y.colours, sizeof x.colours));
    // Of the passes only the effect name of PLAIN is compared, so a difference in another pass
    // goes unnoticed here.
    EXPECT_EQ(x.passes[tkx::MaterialPass::PLAIN].effectName, y.passes[tkx::MaterialPass::PLAIN].effectName);
    ASSERT_EQ(x.bindings.size(), y.bindings.size());
    for (size_t i = 0; i < x.bindings.size(); ++i) {
        EXPECT_EQ(x.bindings[i].kind, y.bindings[i].kind);
        EXPECT_EQ(x.bindings[i].texCoords, y.bindings[i].texCoords);
        EXPECT_EQ(x.bindings[i].textureName, y.bindings[i].textureName);
    }
    ASSERT_EQ(x.shaderParams.size(), y.shaderParams.size());
    for (size_t i = 0; i < x.shaderParams.size(); ++i) {
        EXPECT_EQ(x.shaderParams[i].name, y.shaderParams[i].name);
        EXPECT_EQ(x.shaderParams[i].id, y.shaderParams[i].id);
        EXPECT_EQ(x.shaderParams[i].kind, y.shaderParams[i].kind);
        // The whole value array is compared whatever the kind of the parameter, so entries that a
        // kind does not use must match too.
        EXPECT_EQ(0, std::memcmp(x.shaderParams[i].value, y.shaderParams[i].value, sizeof x.shaderParams[i].value));
    }
}

inline void ExpectSamePhysics(const tkx::AnimatedModel& a, const tkx::AnimatedModel& b)
{
    ASSERT_EQ(a.m_CollisionVertices.size(), b.m_CollisionVertices.size());
    for (size_t i = 0; i < a.m_CollisionVertices.size(); ++i)
        EXPECT_EQ(0, std::memcmp(&a.m_CollisionVertices[i], &b.m_CollisionVertices[i], sizeof(CVector)));
    ASSERT_EQ(a.m_CollisionTriangles.size(), b.m_CollisionTriangles.size());
    for (size_t i = 0; i < a.m_CollisionTriangles.size(); ++i)
        EXPECT_EQ(0, std::memcmp(&a.m_CollisionTriangles[i], &b.m_CollisionTriangles[i], sizeof(tkx::CollisionTriangle)));
    ASSERT_EQ(a.m_PhysicShapes.size(), b.m_PhysicShapes.size());
    for (size_t i = 0; i < a.m_PhysicShapes.size(); ++i)
        EXPECT_EQ(0, std::memcmp(&a.m_PhysicShapes[i], &b.m_PhysicShapes[i], sizeof(tkx::PhysicShape)));
    ASSERT_EQ(a.m_NodeShapes.size(), b.m_NodeShapes.size());
    for (size_t i = 0; i < a.m_NodeShapes.size(); ++i)
        EXPECT_EQ(0, std::memcmp(&a.m_NodeShapes[i], &b.m_NodeShapes[i], sizeof(tkx::NodeShape)));
    ASSERT_EQ(a.m_JointLimits.size(), b.m_JointLimits.size());
    // Both containers are walked in step and only the end of the first is tested, which the size
    // check above makes valid. The walk also relies on equal keys coming in the same order in
    // both.
    for (auto x = a.m_JointLimits.begin(), y = b.m_JointLimits.begin(); x != a.m_JointLimits.end(); ++x, ++y) {
        EXPECT_EQ(x->first, y->first);
        EXPECT_EQ(0, std::memcmp(&x->second, &y->second, sizeof(tkx::NodeJointLimits)));
    }
    EXPECT_EQ(a.m_NoPhysicsData, b.m_NoPhysicsData);
}

inline void ExpectSameGroups(const tkx::AnimatedModel& a, const tkx::AnimatedModel& b)
{
    ASSERT_EQ(a.m_ConfigurationGroups.size(), b.m_ConfigurationGroups.size());
    for (size_t g = 0; g < a.m_ConfigurationGroups.size(); ++g) {
        const tkx::ConfigurationGroup& x = a.m_ConfigurationGroups[g];
        const tkx::ConfigurationGroup& y = b.m_ConfigurationGroups[g];
        EXPECT_EQ(x.name, y.name) << "group " << g;
        EXPECT_EQ(x.meshes, y.meshes) << "group " << g;
        EXPECT_EQ(x.largest, y.largest) << "group " << g;
        EXPECT_EQ(x.smallest, y.smallest) << "group " << g;
        // The order of the variants matters as well as their contents, because a choice is an
        // index into this list.
        EXPECT_EQ(x.variants, y.variants) << "group " << g;
    }
    EXPECT_EQ(a.m_ConfigurationCount, b.m_ConfigurationCount);
}

// The device, when given, reads back the vertex buffers of both models.
inline void ExpectSameModel(const tkx::AnimatedModel& a, const tkx::AnimatedModel& b, tkx::IDevice* device)
{
    ExpectSameNodes(a, b);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.m_HeaderMeshCounts[i], b.m_HeaderMeshCounts[i]) << "mesh kind slot " << i;
    ASSERT_EQ(a.m_Meshes.size(), b.m_Meshes.size());
    for (size_t i = 0; i < a.m_Meshes.size(); ++i) {
        SCOPED_TRACE("mesh " + std::to_string(i));
        // A failed ASSERT inside the helper leaves only the helper, so the remaining meshes are
        // still compared.
        ExpectSameMesh(device, a.m_Meshes[i], b.m_Meshes[i]);
        // Each mesh must point at the skin table of its own model. A pointer left on another
        // model's table would show the same contents but fail here.
        EXPECT_EQ(a.m_Meshes[i].skins, &a.m_Skins);
        EXPECT_EQ(b.m_Meshes[i].skins, &b.m_Skins);
    }
    ExpectSameAnimations(a, b);
    ASSERT_EQ(a.m_Skins.size(), b.m_Skins.size());
    for (size_t r = 0; r < a.m_Skins.size(); ++r) {
        // Rows may differ in length from one another, so each pair is checked before its materials
        // are indexed.
        ASSERT_EQ(a.m_Skins[r].size(), b.m_Skins[r].size()) << "row " << r;
        for (size_t m = 0; m < a.m_Skins[r].size(); ++m) {
            SCOPED_TRACE("row " + std::to_string(r) + " material " + std::to_string(m));
            ExpectSameMaterial(a.m_Skins[r][m], b.m_Skins[r][m]);
        }
    }
    ExpectSamePhysics(a, b);
    ExpectSameGroups(a, b);
    EXPECT_EQ(0, std::memcmp(&a.m_BoundsMin, &b.m_BoundsMin, sizeof(CVector)));
    EXPECT_EQ(0, std::memcmp(&a.m_BoundsMax, &b.m_BoundsMax, sizeof(CVector)));
}

}  // namespace modelcompare
