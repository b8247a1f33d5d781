/*
 * Holds back calls from the game update and replays them later. The Add methods fill a record and
 * hand it to Queue, which takes the node count; Flush passes the records one by one to Execute,
 * which picks the handler by kind. Object requests look their target up by id at that moment, node
 * requests walk the tree below the node, and the death request calls the script. Flush and Clear
 * both go through ReleaseNode, so a count taken in Queue is given back once.
 */
#include "GameLogic/DataForRenderCollector.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "platform/Thread.h"

#include <utility>

namespace ai {

namespace {

constexpr size_t kInitialWalkRoom = 8;
constexpr int kPlayerDeadResults = 3;

// Indexed by kind less kAddParticles, so the order must follow the Kind enum and not the parameter
// numbers: kind 4 gives 9475 and kind 5 gives 9474.
constexpr int kNodeParams[] = {
    DataForRenderCollector::kEmitAtPointsParam,
    DataForRenderCollector::kParticlePositionsParam,
    DataForRenderCollector::kParticleSizesParam,
    DataForRenderCollector::kParticleAgesParam,
};

void AssertMainThread()
{
    tkx::Assert(platform::CurrentThreadId() == tkx::g_Kernel->GetMainThreadId(),
                "GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId()");
}

// Kinds 4 and 5; together with TakesNumbers it covers the four node kinds.
bool TakesPoints(int kind)
{
    return kind == DataForRenderCollector::kAddParticles || kind == DataForRenderCollector::kMoveParticles;
}

bool TakesNumbers(int kind)
{
    return kind == DataForRenderCollector::kParticleSizes || kind == DataForRenderCollector::kParticleAges;
}

}  // namespace

DataForRenderCollector::~DataForRenderCollector()
{
    Clear();
}

void DataForRenderCollector::AddDecalRequest(ObjId id, const CVector& point1, const CVector& point2,
                                             const CVector& point3, int meshGroup, int decalKind)
{
    AssertMainThread();
    Request request;
    request.kind = kDecal;
    request.id = id;
    request.points[0] = point1;
    request.points[1] = point2;
    request.points[2] = point3;
    request.values[0] = meshGroup;
    request.values[1] = decalKind;
    Queue(std::move(request));
}

void DataForRenderCollector::AddPartRequest(ObjId id, int value1, int value2)
{
    AssertMainThread();
    Request request;
    request.kind = kMeshGroup;
    request.id = id;
    request.values[0] = value1;
    request.values[1] = value2;
    Queue(std::move(request));
}

void DataForRenderCollector::AddPlayerRequest(ObjId id)
{
    Request request;
    request.kind = kPlayerInfoCone;
    request.id = id;
    Queue(std::move(request));
}

void DataForRenderCollector::AddPlayerDeadRequest(float x, float y, float z)
{
    Request request;
    request.kind = kPlayerDead;
    request.points[0] = CVector(x, y, z);
    Queue(std::move(request));
}

void DataForRenderCollector::AddNodeParamRequest(Kind kind, SgNode* node, const tkx::Vector<CVector>& points)
{
    // The list type must fit the kind, since ExecuteNodeWalk picks the list by kind alone; a
    // mismatch is dropped here rather than sending an empty list later.
    if (!tkx::Assert(TakesPoints(kind), "kind == 4 || kind == 5"))
        return;
    Request request;
    request.kind = kind;
    request.node = node;
    request.pointList = points;
    Queue(std::move(request));
}

void DataForRenderCollector::AddNodeParamRequest(Kind kind, SgNode* node, const tkx::Vector<float>& numbers)
{
    if (!tkx::Assert(TakesNumbers(kind), "kind == 6 || kind == 7"))
        return;
    Request request;
    request.kind = kind;
    request.node = node;
    request.numberList = numbers;
    Queue(std::move(request));
}

void DataForRenderCollector::Queue(Request&& request)
{
    // A node that nobody counts belongs to its tree alone: a count of ours would delete it.
    request.counted = request.node && request.node->GetRefCount() > 0;
    // Taken before the record enters the queue and paired with the Release in ReleaseNode.
    if (request.counted)
        request.node->AddRef();
    m_queue.push_back(std::move(request));
}

void DataForRenderCollector::Flush()
{
    // By index, on a record taken out of the array: a request run here may queue more and move
    // the array. The entry left behind still names the node whose count it gives back.
    for (size_t i = 0; i < m_queue.size(); ++i) {
        const Request request = std::move(m_queue[i]);
        Execute(request);
        ReleaseNode(m_queue[i]);
    }
    m_queue.clear();
}

void DataForRenderCollector::Clear()
{
    for (Request& request : m_queue)
        ReleaseNode(request);
    // Swapping with an empty temporary frees the storage, which clear() would keep.
    tkx::Vector<Request>().swap(m_queue);
}

void DataForRenderCollector::ReleaseNode(Request& request)
{
    // The pointer is cleared first, so a second call on the same record does nothing.
    SgNode* node = request.node;
    request.node = nullptr;
    if (node && request.counted)
        node->Release();
}

void DataForRenderCollector::Execute(const Request& request)
{
    switch (request.kind) {
    case kDecal:
    case kMeshGroup:
    case kPlayerInfoCone:
        ExecuteForObject(request);
        break;
    case kPlayerDead:
        ExecutePlayerDead(request);
        break;
    case kAddParticles:
    case kMoveParticles:
    case kParticleSizes:
    case kParticleAges:
        ExecuteNodeWalk(request);
        break;
    default:
        tkx::Assert(false, "0");
        break;
    }
}

void DataForRenderCollector::ExecuteForObject(const Request& request)
{
    // The object may have gone between queueing and flush, so a null here is an ordinary case.
    Obj* obj = theObjects ? theObjects->GetEntityByObjId(request.id) : nullptr;
    if (!obj)
        return;
    // The player is handled before the vehicle part cast below, which the other two kinds need.
    if (request.kind == kPlayerInfoCone) {
        if (IPlayer* player = AsPlayer(obj))
            player->RefreshInfoCone();
        return;
    }
    IVehiclePartRenderData* part = AsVehiclePart(obj);
    if (!part)
        return;
    if (request.kind == kDecal)
        part->PlaceDecal(request.points[0], request.points[1], request.points[2], request.values[0],
                         request.values[1]);
    else
        part->UpdateMeshGroup(request.values[0], request.values[1]);
}

void DataForRenderCollector::ExecutePlayerDead(const Request& request)
{
    ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
    sArgStack stack;
    stack.PushIn().SetVector(request.points[0]);
    // A missing script server takes the same path as a failed call: an error code stands in for
    // the result and its name is logged.
    const int result = scripts ? scripts->CallFunction("PlayerDead", stack, kPlayerDeadResults) : SCRIPT_NOT_INITIALIZED;
    if (result != SCRIPT_OK)
        tkx::LogLine(tkx::LOG_ERROR, scripts ? scripts->GetErrorText(result) : CStr(ScriptServer::GetErrorName(result)));
}

// Sets the parameter on every node below the request's node, but not on that node itself.
void DataForRenderCollector::ExecuteNodeWalk(const Request& request)
{
    // Only the request holds the node: its owner let it go, nothing will show it.
    if (!request.node || (request.counted && request.node->GetRefCount() <= 1))
        return;
    const int param = kNodeParams[request.kind - kAddParticles];
    // The nodes get the address of the request's own vector, which lives until Flush is done with
    // the request.
    const void* value = TakesPoints(request.kind) ? static_cast<const void*>(&request.pointList)
                                                  : static_cast<const void*>(&request.numberList);
    tkx::Vector<Object*>& stack = m_walkStacks[request.kind - kAddParticles];
    if (stack.capacity() < kInitialWalkRoom)
        stack.reserve(kInitialWalkRoom);
    stack.clear();
    stack.push_back(request.node);
    // An explicit stack replaces recursion. For a root with children A and B, where A has a child
    // C, the first round sets A and B and pushes A, and the second sets C.
    while (!stack.empty()) {
        Object* node = stack.back();
        stack.pop_back();
        for (Object* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
            child->SetParam(param, value);
            if (child->GetFirstChild())
                stack.push_back(child);
        }
    }
}

}  // namespace ai
