// Stencil shadow volumes, the second shadow technique for animated models. A frame queues up
// to 100 casters (a world matrix and a mesh whose face table the volumes read); Render builds
// each caster's volume (ShadowVolume.h) along the light into one shared position buffer and
// counts the volumes into the stencil buffer with the depth-pass method (front faces add one,
// back faces take one away: in one pass with two-sided stencil, else in two); Darken then lays
// a black full-screen quad, with the alpha of the shadow colour, over every pixel whose stencil
// value is not zero, and empties the caster list. The stencil buffer must hold 0 where no
// volume lies when Render starts; clearing it is the frame's business.
//
// The animated-models server feeds the manager (AnimatedModelsServer::RenderShadowVolumes); it
// owns one once one is given to it. Everything runs on the render side. g_twoSidedStencil
// allows the one-pass count where the device has two-sided stencil; g_stencilShadowsDebug
// builds the volumes and draws nothing. The times of Render and Darken go to the profiler
// sections "sv1" and "sv2" when the application has them.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "Engine/scene/shadows/ShadowVolume.h"

#include <array>
#include <cstdint>

namespace tkx {
class ModelMesh;
class ProfilerSection;
}  // namespace tkx

class ShadowManager : public tkx::KernelHeap {
public:
    static constexpr int kMaxCasters = 100;
    static constexpr int kEdgeCapacity = 5000;
    static constexpr int kVertexCapacity = 100000;
    // No caster is built once the frame's volumes hold more positions than this.
    static constexpr int kBuildLimit = 85000;
    static constexpr uint32_t kDefaultShadowColor = 0x77000000;
    static constexpr const char* kOverlayName = "Shadow";

    ShadowManager();
    ~ShadowManager();
    ShadowManager(const ShadowManager&) = delete;
    ShadowManager& operator=(const ShadowManager&) = delete;

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    // Only the alpha byte is used.
    void SetShadowColor(uint32_t argb) { m_shadowColor = argb; }
    // The world direction the light travels.
    void SetLightDirection(const CVector& direction) { m_lightDirection = direction; }

    // Makes the full-screen quad anew with the current shadow alpha; none when the device
    // cannot make or fill it (Darken then only empties the list).
    void RecreateOverlay();
    // Queues a caster for this frame; ignored once kMaxCasters are queued.
    void AddCaster(const CMatrix& world, const tkx::ModelMesh& mesh);
    // Builds the queued casters' volumes and counts them into the stencil buffer, and adds the
    // lines "# of sv = " and "tris in svs = " to the frame's statistics; nothing while disabled.
    void Render();
    // Darkens where the stencil is set and empties the caster list; nothing while disabled.
    void Darken();
    // Gives back the overlay quad; the destructor does too.
    void Release();

    int GetCasterCount() const { return m_casterCount; }
    // The positions the last Render built, over all casters.
    int GetVolumeVertexCount() const { return m_volumeVertexCount; }
    const ShadowVolume& GetVolume(int caster) const { return m_volumes[size_t(caster)]; }
    int GetOverlay() const { return m_overlay; }

private:
    // Builds the volumes in caster order until the limit; returns the casters whose volumes
    // were built and sets how far the queue was taken.
    int BuildVolumes(int& reached);
    // Draws the volumes of the first casters into the stencil buffer; returns the triangles.
    int CountVolumes(int casters);

    bool m_enabled = false;
    uint32_t m_shadowColor = kDefaultShadowColor;
    CVector m_lightDirection{0.0f, -1.0f, 0.0f};
    std::array<ShadowVolume, kMaxCasters> m_volumes{};
    std::array<CVector, kMaxCasters> m_objectLights{};
    std::array<CMatrix, kMaxCasters> m_casterMatrices{};
    int m_casterCount = 0;
    tkx::Vector<ShadowEdge> m_edges;
    tkx::Vector<CVector> m_volumeVertices;
    int m_volumeVertexCount = 0;
    int m_overlay = -1;
    tkx::ProfilerSection* m_buildSection = nullptr;
    tkx::ProfilerSection* m_drawSection = nullptr;
};
