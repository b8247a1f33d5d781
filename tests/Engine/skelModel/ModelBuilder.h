// Models built in code for the playback, configuration, skinning and drawing tests: nodes,
// animations whose keys start as the rest pose of every node, and meshes.
#pragma once
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/ModelActions.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace modelbuilder {

inline Quaternion ZRotation(float angle)
{
    return Quaternion(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
}

inline std::unique_ptr<tkx::AnimatedModel> NewModel()
{
    return std::make_unique<tkx::AnimatedModel>();
}

inline int AddNode(tkx::AnimatedModel& model, const char* name, int parent, CVector position = {0.0f, 0.0f, 0.0f},
                   Quaternion rotation = {})
{
    tkx::ModelNode node;
    std::strncpy(node.name, name, sizeof node.name - 1);
    node.index = int(model.m_Nodes.size());
    node.parent = parent;
    node.position = position;
    node.rotation = rotation;
    model.m_Nodes.push_back(node);
    return node.index;
}

// frames x (one track per node) keys, each the node's rest pose.
inline tkx::ModelAnimation& AddAnimation(tkx::AnimatedModel& model, const char* name, int frames, int frameTime)
{
    tkx::ModelAnimation animation;
    std::strncpy(animation.name, name, sizeof animation.name - 1);
    animation.frameCount = int16_t(frames);
    animation.frameTime = int16_t(frameTime);
    animation.trackCount = int16_t(model.m_Nodes.size());
    for (int frame = 0; frame < frames; ++frame) {
        for (const tkx::ModelNode& node : model.m_Nodes) {
            tkx::AnimationKey key;
            key.node = int16_t(node.index);
            key.position = node.position;
            key.rotation = node.rotation;
            animation.keys.push_back(key);
        }
    }
    model.m_Animations.push_back(std::move(animation));
    return model.m_Animations.back();
}

inline tkx::AnimationKey& Key(tkx::ModelAnimation& animation, int frame, int track)
{
    return animation.keys[size_t(frame * animation.trackCount + track)];
}

// A mesh of the kind on the node with count vertices of VERTEX_XYZNT1 (32 bytes: position,
// normal, texture coordinates), the texture coordinates (i, 1) so copies can be told apart.
inline tkx::ModelMesh& AddMesh(tkx::AnimatedModel& model, int kind, int node, int count = 3)
{
    tkx::ModelMesh mesh;
    mesh.kind = kind;
    mesh.node = node;
    mesh.index = int(model.m_Meshes.size());
    mesh.vertexFormat = 7;  // VERTEX_XYZNT1
    mesh.vertexStride = 32;
    mesh.vertexCount = mesh.drawVertexCount = count;
    mesh.vertices.assign(size_t(count) * 32, 0);
    for (int i = 0; i < count; ++i) {
        const float uv[2] = {float(i), 1.0f};
        std::memcpy(&mesh.vertices[size_t(i) * 32 + 24], uv, sizeof uv);
    }
    for (int i = 0; i + 2 < count; i += 3)
        for (int j = 0; j < 3; ++j)
            mesh.indices.push_back(uint16_t(i + j));
    mesh.indexCount = int(mesh.indices.size());
    mesh.triangleCount = mesh.indexCount / 3;
    if (kind == tkx::ModelMesh::SKINNED)
        mesh.skinWeights.resize(size_t(count));
    model.m_Meshes.push_back(std::move(mesh));
    return model.m_Meshes.back();
}

// One configuration group of every mesh with the one variant that shows them all.
inline void ShowAllMeshes(tkx::AnimatedModel& model)
{
    tkx::ConfigurationGroup group;
    for (int mesh = 0; mesh < int(model.m_Meshes.size()); ++mesh)
        group.meshes.push_back(mesh);
    group.largest = group.smallest = int32_t(group.meshes.size());
    model.m_ConfigurationGroups.assign(1, group);
    model.GenerateConfigurationVariants();
    model.AssignMeshConfigurationGroups();
    model.CountConfigurations();
}

inline tkx::SkinWeights::Influence Influence(int node, float weight, CVector position, CVector normal)
{
    tkx::SkinWeights::Influence influence;
    influence.node = int16_t(node);
    influence.weight = weight;
    influence.position[0] = position.x, influence.position[1] = position.y, influence.position[2] = position.z;
    influence.normal[0] = normal.x, influence.normal[1] = normal.y, influence.normal[2] = normal.z;
    return influence;
}

inline CVector Translation(const CMatrix& m)
{
    return CVector(m.m41, m.m42, m.m43);
}

}  // namespace modelbuilder
