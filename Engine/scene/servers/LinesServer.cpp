/*
 * Draws four fixed ground shapes as coloured line segments through the application object.
 * Activation appends one item without payload per shape name, and the item's index is then used
 * directly as its SightShape. A batch opens with kBeginBatch, which sets untextured vertex-colour
 * stages and pushes a blend mode, and closes with kEndBatch, which pops it; the shapes drawn in
 * between rely on those states. The load and parameter calls do nothing.
 */
#include "Engine/scene/servers/LinesServer.h"

#include "Engine/DeviceValues.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/NodeRenderRecords.h"
#include "Engine/scene/servers/SightShapes.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"

using namespace tkx;

namespace linesserver {

constexpr const char* kShapeNames[LinesServer::kShapeCount] = {"LSI_CIRCLE", "LSI_SIGHT", "LSI_FLOWER", "LSI_ARROW"};
constexpr double kNoPhase = -1.0;

// Height 0 stands in for the ground while no scene landscape exists.
float SceneGround(float x, float z)
{
    ISceneLandscape* landscape = GetSceneLandscape();
    return landscape ? landscape->GetHeightClamped(x, z, -1, 1) : 0.0f;
}

}  // namespace linesserver

DataServer* CreateLinesServer(IDevice* device)
{
    return new LinesServer(device);
}

LinesServer::LinesServer(IDevice* device) : m_device(device) {}

LinesServer::~LinesServer()
{
    m_active = false;
}

bool LinesServer::Activate()
{
    DataServer::Activate();
    // Append order fixes the item numbers: on a first activation "LSI_ARROW" comes fourth and gets
    // index 3, which is kArrow.
    for (const char* name : linesserver::kShapeNames)
        AppendItem(nullptr, CStr(), CStr(), CStr(name));
    RebuildNameIndex();
    return true;
}

bool LinesServer::Deactivate()
{
    m_active = false;
    return true;
}

int LinesServer::LoadItem(const char*, const CStr&)
{
    return 0;
}

bool LinesServer::GetItemParam(int, int, void*)
{
    return false;
}

bool LinesServer::SetItemParam(int, int, const void*)
{
    return false;
}

void LinesServer::ReadItems(DescriptorList&) {}

int LinesServer::RenderItem(int item, const void* parameters)
{
    if (!m_device)
        return 0;
    // Each begin must be matched by an end, since the blend mode pushed here is popped only there.
    if (item == kBeginBatch) {
        m_device->SetTextureOp(0, kColourChannel, kSelectVertexColour);
        m_device->SetTextureOp(0, kAlphaChannel, kStageOff);
        m_device->SetTextureOp(1, kColourChannel, kStageOff);
        m_device->SetTextureOp(1, kAlphaChannel, kStageOff);
        m_device->SetTexture(0, -1, linesserver::kNoPhase);
        m_device->PushAndSetBlendMode(kBlendOff);
        return 0;
    }
    if (item == kEndBatch) {
        m_device->PopBlendMode();
        return 0;
    }
    // Items that a repeated Activate appends have indices from 4 up and draw nothing.
    if (item < 0 || item >= kShapeCount || !parameters)
        return 0;
    // A copy, so that flattening the matrix below leaves the caller's record untouched.
    auto record = *static_cast<const LinesRenderRecord*>(parameters);
    if (item != kArrow) {
        const CVector centre(record.matrix.m41, record.matrix.m42, record.matrix.m43);
        record.matrix = CMatrix::Identity();
        record.matrix.m41 = centre.x, record.matrix.m42 = centre.y, record.matrix.m43 = centre.z;
    }
    m_device->PushWorldMatrix();
    m_device->SetWorldMatrix(&record.matrix);
    // Tested inside the push and pop, so the world matrix stack stays balanced without an
    // application.
    if (APP0)
        for (const SightLine& line :
             BuildSightShape(SightShape(item), float(record.size), record.matrix, linesserver::SceneGround))
            APP0->DrawLine(line.a, line.b, record.color);
    m_device->PopWorldMatrix();
    return 0;
}
