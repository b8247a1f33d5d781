/*
 * Manages the landscape's lifetime and answers a few small questions about view radius, grid size
 * and wave animation. The constructor acquires what outlives a level, such as queries, water patch
 * buffers and shaders, while Unload drops the data of the current level. The destructor runs
 * Unload first and then gives back the constructor's resources. Console, application and device
 * may each be absent, and the steps that need them are then skipped.
 */
#include "Engine/landscape/Landscape.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Profiler.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Core/timer/Timer.h"
#include "Engine/EngineConsole.h"
#include "Engine/level/Level.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/Query.h"
#include "dxrender9/effects/IEffect.h"

#include <cmath>
#include <numbers>

tkx::Class Landscape::s_class = {"Landscape", sizeof(Landscape), tkx::CreateInstanceOf<Landscape>,
                                 &SgNode::StaticClass};

namespace {

constexpr const char* kShoresEffect = "data/shaders/surf.fx";
constexpr uint32_t kSectionHistory = 30;

tkx::ProfilerSection* AddSection(tkx::Profiler& profiler, const char* name)
{
    return profiler.GetSection(profiler.AddSection(name, kSectionHistory));
}

}  // namespace

Landscape::Landscape()
{
    m_lockVis.Init("lockVis", "0", tkx::CVAR_BOOL, tkx::CVAR_NORMAL);
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->RegisterVariable(&m_lockVis, nullptr);
    if (tkx::tkxApplication* application = tkx::APP0) {
        tkx::Profiler& profiler = application->GetProfiler();
        m_updateVisSection = AddSection(profiler, "ls update vis");
        m_renderSection = AddSection(profiler, "ls render");
        m_grassSection = AddSection(profiler, "ls grass");
        m_waterSection = AddSection(profiler, "ls water");
        tkx::Counters& counters = application->GetCounters();
        m_objectsInCells = counters.GetEntry(counters.Register("PhysicObjs in cells", false));
        if (m_objectsInCells) {
            m_objectsInCells->kind = 1;
            m_objectsInCells->value = 0;
        }
    }
    tkx::IDevice* device = Device();
    // Without a device the queries and the shore effect stay null, which the destructor checks
    // for.
    if (!device)
        return;
    for (tkx::Query*& query : m_queries)
        query = device->CreateQuery(D3DQUERYTYPE_OCCLUSION);
    CreateWaterPatchBuffers();
    m_shoresShader = device->LoadEffect(kShoresEffect, true, {});
    // The result of the assertion also guards the call, so a missing effect leaves a null pointer
    // and construction goes on.
    if (tkx::Assert(m_shoresShader != nullptr, "m_shoresShader"))
        m_shoresShader->SelectTechnique(true);
    LoadShaders();
}

Landscape::~Landscape()
{
    Unload();
    for (tkx::Query*& query : m_queries) {
        if (query)
            query->Release();
        query = nullptr;
    }
    ReleaseWaterPatchBuffers();
    // The console was given the address of this member, so it has to let go before the member is
    // destroyed.
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->UnregisterVariable(&m_lockVis);
    if (m_shoresShader)
        m_shoresShader->Release();
    m_shoresShader = nullptr;
    ReleaseShaders();
}

Object* Landscape::Clone() const
{
    tkx::Assert(false, "!\"this class must not be copied\"");
    return nullptr;
}

bool Landscape::Render(int, const CMatrix*, int, int)
{
    tkx::Assert(false, "0");
    return false;
}

tkx::IDevice* Landscape::Device() const
{
    return tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
}

void Landscape::Unload()
{
    // Swapping with an empty temporary frees a vector's storage, whereas clear would keep its
    // capacity. The World pointer is kept, so the landscape can be loaded again.
    ReleaseGrass();
    ReleaseSolidBuffers();
    tkx::Vector<float>().swap(m_heights);
    tkx::Vector<int16_t>().swap(m_waterMap);
    ReleaseShoreGeometry();
    ReleaseWaterResources();
    tkx::Vector<CellBounds>().swap(m_cellBounds);
    tkx::Vector<CellBounds>().swap(m_waterCellBounds);
    DestroyCollisionCells();
    ReleaseDetailTextures();
    ReleaseTileTextures();
    ReleaseBeachWaves();
    tkx::Vector<CVector>().swap(m_normals);
    tkx::Vector<uint8_t>().swap(m_tileMap);
}

int Landscape::GetViewCellRadius(float setting)
{
    // A setting of 0.5 gives 8 cells and 0.3 gives 6.4, cut to 6. Settings below 0 end at 4 and
    // those above 1 at 12.
    const int radius = tkx::TruncateToInt(double(setting) * 8.0 + 4.0);
    return radius < 4 ? 4 : radius > 12 ? 12 : radius;
}

int Landscape::GetCollisionGridSize() const
{
    return m_world ? m_world->GetLevel().m_levelSize * kWaterCellsPerCell : 0;
}

float Landscape::WavePhase(float frequency)
{
    // Zero and negative frequencies, and those above 1000, end up with period 0 and return early,
    // which keeps the modulo below from dividing by zero.
    const int period = frequency > 0.0f ? tkx::TruncateToInt(1000.0 / double(frequency)) : 0;
    if (period < 1)
        return 0.0f;
    const uint32_t now = tkx::g_Kernel->GetTimer()->GetCurrentTime();
    // The remainder is taken in whole milliseconds, before the conversion to float, so a long
    // running time costs no precision. At frequency 0.5 the period is 2000 ms, and time 2500
    // leaves 500, a phase of pi / 2.
    return float(now % uint32_t(period)) * 2.0f * std::numbers::pi_v<float> / float(period);
}

float Landscape::WaveValue(float x, float level, float amplitude, float offset)
{
    // The result swings by amplitude around level: 2 and 0.9 give 1.1 to 2.9. Both x and offset
    // are in radians.
    return level + amplitude * std::sin(x + offset);
}
