// Boss02 and its arm as data: their classes, prototype records, object XML, saved state and the
// boss's script methods.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/math/CMatrix.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/ModelActions.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Monsters/Boss02.h"
#include "GameLogic/Objects/Monsters/Boss02Arm.h"
#include "GameLogic/Objects/Monsters/Boss02ArmPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBodyPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// Names may be parted by any of these characters, so both a bracketed list with commas and the
// space-joined list that JoinNames writes can be read.
constexpr const char* kStateLoadSeparators = "(), ;\t";

int ScriptNextState(ScriptContext& context)
{
    static_cast<Boss02*>(context.GetObject(0, "Boss02"))->NextState();
    return 1;
}

int ScriptSetJustMovedContainerToBlock(ScriptContext& context)
{
    static_cast<Boss02*>(context.GetObject(0, "Boss02"))->SetJustMovedContainerToBlock();
    return 1;
}

// The class record of Boss02 below points to this table; the row of nulls marks its end.
const ScriptMethod kBoss02ScriptMethods[] = {
    {"NextState", SCRIPT_METHOD_CONTEXT, {ScriptNextState}, 0, "void", "", "Advances boss to its next state"},
    {"SetJustMovedContainerToBlock", SCRIPT_METHOD_CONTEXT, {ScriptSetJustMovedContainerToBlock}, 0, "void", "",
     "Sets boss to position when he just placed container for block (if he didn't do it earlier)"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

// The "State" children of the element, names as read.
tkx::Vector<Boss02State> ReadStates(XmlFile* file, XmlNode* states)
{
    // The list holds names alone. The ids are filled in by ResolveLoadNames, which the callers'
    // side runs later: ResolveParent for a prototype, Boss02::LoadFromXml for a placed boss.
    tkx::Vector<Boss02State> list;
    ForEachChildElement(file, states, "State", [&list](XmlNode* element) {
        Boss02State state;
        CStr loads;
        // A state without this attribute is still added, with an empty list of loads, so the
        // number of walks matches the number of "State" elements.
        if (tkx::cmn::ReadXmlString(loads, element, "LoadPrototypes"))
            tkx::SplitString(loads.c_str(), state.loadPrototypes, kStateLoadSeparators);
        ReadFiniteVector(state.relPos, element, "RelPos");
        list.push_back(state);
    });
    return list;
}

CStr JoinNames(const tkx::Vector<CStr>& names)
{
    // The space goes in only once there is text, so "a" and "b" give "a b" with none at either
    // end, and an empty list gives an empty string.
    CStr text;
    for (const CStr& name : names) {
        if (!text.IsEmpty())
            text += " ";
        text += name;
    }
    return text;
}

}  // namespace

tkx::Class Boss02::s_class = {"Boss02", sizeof(Boss02), &CannotCreateDirectly, &ComplexPhysicObj::StaticClass, -1,
                              kBoss02ScriptMethods};
tkx::Class Boss02Arm::s_class = {"Boss02Arm", sizeof(Boss02Arm), &CannotCreateDirectly, &BossArm::StaticClass};

// --- Boss02's record

bool Boss02PrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!ComplexPhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    // The list is replaced, not added to, so a second read does not pile up states. With the one
    // appended below, two "State" elements make three states, and a record without "States" still
    // has one.
    if (ref_ptr<XmlNode> states = FirstChildElement(file, node, "States"); states->IsType(tkx::cmn::XML_ELEMENT))
        m_states = ReadStates(file, states.get());
    else
        m_states.clear();
    // The walk back to where the boss was placed.
    m_states.push_back(Boss02State{});
    ReadFloatAttribute(m_speed, node, "Speed");
    tkx::cmn::ReadXmlString(m_containerPrototype, node, "ContainerPrototype");
    return true;
}

void Boss02PrototypeInfo::ResolveLoadNames(Boss02State& state)
{
    // The ids run parallel to the names, one for each in the same order. They are cleared first,
    // so resolving twice does not double them; without a prototype manager each becomes -1.
    const PrototypeManager* prototypes = GetPrototypeManager();
    state.loadPrototypeIds.clear();
    for (const CStr& name : state.loadPrototypes)
        state.loadPrototypeIds.push_back(prototypes ? prototypes->GetPrototypeId(name) : -1);
}

int Boss02PrototypeInfo::ResolveParent()
{
    const int parentId = ComplexPhysicObjPrototypeInfo::ResolveParent();
    // Names are resolved here and not while reading, because a load's or container's prototype may
    // be read later than this record. The base class's result is passed on unchanged.
    for (Boss02State& state : m_states)
        ResolveLoadNames(state);
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_containerPrototypeId = prototypes ? prototypes->GetPrototypeId(m_containerPrototype) : -1;
    return parentId;
}

void Boss02PrototypeInfo::RefreshFromXml(XmlFile* file, XmlNode* node)
{
    ComplexPhysicObjPrototypeInfo::RefreshFromXml(file, node);
    const auto& parts = GetPartPrototypeIds();
    const auto platform = parts.find(BOSS02_PLATFORM);
    // Without a platform part there is no model to take load points from, and both keep the values
    // they had.
    if (!tkx::Assert(platform != parts.end(), "toPartPrototypeId != m_partPrototypeIds.end()"))
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    // Every link from the part's id to its model may be missing: the manager, a record of the
    // right class or the model itself. Each ends in a null model and the return below.
    const auto* part = dynamic_cast<const PhysicBodyPrototypeInfo*>(prototypes ? prototypes->GetPrototypeInfo(platform->second) : nullptr);
    const tkx::AnimatedModel* model = part ? GetItemModel(GetModelItem(part->GetModelFile())) : nullptr;
    if (!model)
        return;
    CMatrix matrix = CMatrix::Identity();
    if (model->GetNodeMatrixByName("LP_LOAD01", matrix, false)) {
        // The fourth row of the matrix is its translation, here the load point's place in the
        // platform's model; the rotation comes from the same matrix. Boss02::Build uses the two to
        // set the container on the platform. If the node is missing, the old values stay and an
        // error is logged.
        m_containerPosition = CVector(matrix.m41, matrix.m42, matrix.m43);
        m_containerRotation.FromMatrix(matrix);
    } else {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: LoadPoint not found: LP_LOAD01 for model '") + part->GetModelFile() + "'");
    }
    // The second load point gives a position alone. It is looked up on its own, so a model may
    // lack one point and still supply the other.
    if (model->GetNodeMatrixByName("LP_LOAD02", matrix, false))
        m_secondLoadPointPosition = CVector(matrix.m41, matrix.m42, matrix.m43);
    else
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: LoadPoint not found: LP_LOAD02 for model '") + part->GetModelFile() + "'");
}

Obj* Boss02PrototypeInfo::CreateObject() const
{
    return new Boss02(this);
}

// --- Boss02's object XML and saved state

void Boss02::LoadFromXml(XmlFile* file, XmlNode* element)
{
    // The base class goes first: the position and rotation read below must be those of the placed
    // boss.
    ComplexPhysicObj::LoadFromXml(file, element);
    if (ref_ptr<XmlNode> states = FirstChildElement(file, element, "States"); states->IsType(tkx::cmn::XML_ELEMENT)) {
        // The object's own list replaces the prototype's and is taken as it stands: positions are
        // in the world already, and no walk home is appended. Its last entry is therefore the one
        // reached without an attack, after which the throw begins.
        m_states = ReadStates(file, states.get());
        for (Boss02State& state : m_states)
            Boss02PrototypeInfo::ResolveLoadNames(state);
    } else {
        const CVector position = GetPosition();
        const Quaternion rotation = GetRotation();
        // The prototype's positions are offsets from the boss, turned with it and made into world
        // positions in place. For an unturned boss at (100, 0, 50), an offset of (0, 0, 20)
        // becomes (100, 0, 70). This may happen once per boss; SaveToXml writes the results, and
        // reading them back takes the branch above, which does not shift them again.
        for (Boss02State& state : m_states)
            state.relPos = position + rotation.Rotate(state.relPos);
    }
    // A container already held is not doubled, which the assertion in AddChild relies on, and a
    // dead boss gets none here.
    if (m_containerId == INVALID_ID && IsAlive())
        CreateContainer(true);
}

void Boss02::SaveToXml(XmlFile* file, XmlNode* element)
{
    ComplexPhysicObj::SaveToXml(file, element);
    if (m_states.empty())
        return;
    ref_ptr<XmlNode> states = NewElement(file, "States");
    for (const Boss02State& state : m_states) {
        ref_ptr<XmlNode> child = NewElement(file, "State");
        // Names are written, not ids; LoadFromXml resolves them again on reading.
        child->SetAttribute("LoadPrototypes", JoinNames(state.loadPrototypes).c_str());
        WriteVectorAttribute(child.get(), "RelPos", state.relPos);
        states->AppendChild(child.get());
    }
    element->AppendChild(states.get());
}

void Boss02::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    ComplexPhysicObj::LoadRuntimeFromXml(file, runtime);
    int numState = m_numState;
    if (ReadIntAttribute(numState, runtime, "NumState")) {
        // The upper limit depends on the number of states, so the list has to be loaded before
        // this runs. With three states the range is -2 to 4; any other number is logged and the
        // current one kept.
        if (numState >= -2 && numState <= StateCount() + 1)
            m_numState = numState;
        else
            tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: Boss02 state %d out of range", numState));
    }
    int moveState = m_moveState;
    if (ReadIntAttribute(moveState, runtime, "MoveState")) {
        // Assigned directly: SetMoveState would restart the actions of platform and arm and, for a
        // standing boss, start an attack or the next step.
        if (moveState == BOSS02_STANDING || moveState == BOSS02_WALKING)
            m_moveState = moveState;
        else
            tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: Boss02 move state %d out of range", moveState));
    }
    // MoveTo works the velocity out once, at the start of a walk, so a boss saved on its way needs
    // it back to go on.
    ReadFiniteVector(m_velocity, runtime, "Velocity");
}

void Boss02::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    ComplexPhysicObj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("NumState", FormatStr("%d", m_numState).c_str());
    runtime->SetAttribute("MoveState", FormatStr("%d", m_moveState).c_str());
    WriteVectorAttribute(runtime, "Velocity", m_velocity);
}

// --- the arm's record

bool Boss02ArmPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!BossArmPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadIntAttribute(m_frameToPickUpContainerForBlock, node, "FrameToPickUpContainerForBlock");
    ReadIntAttribute(m_frameToReleaseContainerForBlock, node, "FrameToReleaseContainerForBlock");
    ReadIntAttribute(m_frameToPickUpContainerForDie, node, "FrameToPickUpContainerForDie");
    ReadIntAttribute(m_frameToReleaseContainerForDie, node, "FrameToReleaseContainerForDie");
    // One string serves both reads. Each id is set only if its own attribute was found, so a
    // missing "ActionForDie" does not pick up the name of the block action.
    CStr action;
    if (tkx::cmn::ReadXmlString(action, node, "ActionForBlock"))
        m_actionForBlock = tkx::GetActionIdByName(action.c_str());
    if (tkx::cmn::ReadXmlString(action, node, "ActionForDie"))
        m_actionForDie = tkx::GetActionIdByName(action.c_str());
    tkx::cmn::ReadXmlString(m_containerPrototype, node, "ContainerPrototype");
    return true;
}

void Boss02ArmPrototypeInfo::RefreshFromXml(XmlFile* file, XmlNode* node)
{
    BossArmPrototypeInfo::RefreshFromXml(file, node);
    tkx::AnimatedModel* model = PartModel();
    if (!model)
        return;
    // These links are set on the model, not on a single arm. -1 means no action follows; the walk
    // action is followed by itself, which makes the loop.
    model->SetNextAction(m_actionForBlock, -1);
    model->SetNextAction(m_actionForDie, -1);
    model->SetNextAction(kBoss02ArmMovingAction, kBoss02ArmMovingAction);
}

int Boss02ArmPrototypeInfo::ResolveParent()
{
    const int parentId = BossArmPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    // An empty name is not looked up and gives -1, so a record may leave the container out.
    m_containerPrototypeId = prototypes && !m_containerPrototype.IsEmpty() ? prototypes->GetPrototypeId(m_containerPrototype) : -1;
    return parentId;
}

Obj* Boss02ArmPrototypeInfo::CreateObject() const
{
    return new Boss02Arm(this);
}

// --- the arm's object XML and saved state

void Boss02Arm::LoadFromXml(XmlFile* file, XmlNode* element)
{
    BossArm::LoadFromXml(file, element);
    bool enabled = true;
    // Only a value that was read and is false turns the effects off; a missing attribute leaves
    // them as they are.
    if (tkx::cmn::ReadXmlBool(enabled, element, "EffectsEnabled") && !enabled)
        DisableEffects();
}

void Boss02Arm::SaveToXml(XmlFile* file, XmlNode* element)
{
    BossArm::SaveToXml(file, element);
    if (!m_effectsEnabled)
        element->SetAttribute("EffectsEnabled", "0");
}

void Boss02Arm::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    BossArm::LoadRuntimeFromXml(file, runtime);
    int state = m_customState;
    if (ReadIntAttribute(state, runtime, "CustomState")) {
        // Set directly, as SetCustomState would log its line and start the action from the
        // beginning. The accepted range is 0 to 3, none to dying.
        if (state >= ARM_CUSTOM_NONE && state <= ARM_CUSTOM_DYING)
            m_customState = state;
        else
            tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: Boss02Arm custom state %d out of range", state));
    }
    // Needed by an arm saved before it took the container: TakeContainer finds it by this id.
    ReadIntAttribute(m_containerId, runtime, "ContainerId");
}

void Boss02Arm::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    BossArm::SaveRuntimeToXml(file, runtime);
    // Both values are written whatever they are, so an arm in no custom state still keeps the id
    // of the container it is to throw later.
    runtime->SetAttribute("CustomState", FormatStr("%d", m_customState).c_str());
    runtime->SetAttribute("ContainerId", FormatStr("%d", m_containerId).c_str());
}

}  // namespace ai
