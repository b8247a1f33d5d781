// SgNodeObj as data: the properties Pos, Rot and ModelFile, and the scale reachable by id only.
#include "Core/AIParam.h"
#include "Core/Log.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PhysicsRange.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/SgNodeObj.h"
#include "GameLogic/Objects/SgNodeObjPrototypeInfo.h"

#include <cmath>

namespace ai {
namespace {

// SetPropertyById and the two getters switch on these ids; ids not listed here go on to Obj.
enum SgNodeObjPropertyId : int32_t {
    PROP_POS = 5,
    PROP_ROT = 6,
    PROP_SCALE = 8,
    PROP_MODEL_FILE = 45,
};

PropertyRegistry& SgNodeObjPropertyRegistry()
{
    // Built on first use, so it exists whenever RegisterProperties or a lookup first asks for it,
    // whatever the order of static initialisation.
    static PropertyRegistry registry;
    return registry;
}

}  // namespace

// PROP_SCALE is left out on purpose of the name and id lists: FindId and FindName do not know it
// from here, while the switches below still handle it.
void SgNodeObj::RegisterProperties()
{
    SgNodeObjPropertyRegistry().Register("Pos", PROP_POS, PK_SAVED_WHEN_CHANGED);
    SgNodeObjPropertyRegistry().Register("Rot", PROP_ROT, PK_SAVED_WHEN_CHANGED);
    SgNodeObjPropertyRegistry().Register("ModelFile", PROP_MODEL_FILE, PK_SAVED_WHEN_CHANGED);
}

void SgNodeObj::GetPropertyNames(tkx::Set<CStr>& names) const
{
    SgNodeObjPropertyRegistry().AddNames(names);
    Obj::GetPropertyNames(names);
}

void SgNodeObj::GetPropertyIds(tkx::Set<int>& ids) const
{
    SgNodeObjPropertyRegistry().AddIds(ids);
    Obj::GetPropertyIds(ids);
}

int SgNodeObj::GetPropertyId(const char* name) const
{
    const int id = SgNodeObjPropertyRegistry().FindId(name);
    // The object's own names win; -1 means not found here and passes the question to Obj.
    return id != -1 ? id : Obj::GetPropertyId(name);
}

CStr SgNodeObj::GetPropertyName(int id) const
{
    CStr name;
    return SgNodeObjPropertyRegistry().FindName(id, name) ? name : Obj::GetPropertyName(id);
}

// True means that the id belongs to this class, not that the value was taken: a refused position,
// rotation or scale is logged, leaves the old value and still gives true.
bool SgNodeObj::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_POS:
        // Checked before the setter, because SetPosition stores what it gets and hands it straight
        // to the node.
        if (IsPlaceablePosition(value.AsVector()))
            SetPosition(value.AsVector());
        else
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid position '") + value.ToString() + "' for " + Describe());
        return true;
    case PROP_ROT:
        if (IsUsableRotation(value.AsQuaternion()))
            SetRotation(value.AsQuaternion());
        else
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid rotation '") + value.ToString() + "' for " + Describe());
        return true;
    case PROP_SCALE:
        if (IsPhysicalScale(value.AsFloat()))
            SetScale(value.AsFloat());
        else
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid scale '") + value.ToString() + "' for " + Describe());
        return true;
    // Goes through SetModelName, so the node is replaced at once. An unknown name is still stored
    // and reads back, though it gives no node.
    case PROP_MODEL_FILE: SetModelName(value.AsString()); return true;
    default: return Obj::SetPropertyById(id, value);
    }
}

// Answers from the stored members, so the values are there even while no node exists.
bool SgNodeObj::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_POS: value.SetVector(m_position); return true;
    case PROP_ROT: value.SetQuaternion(m_rotation); return true;
    case PROP_SCALE: value.SetFloat(m_scale); return true;
    case PROP_MODEL_FILE: value.SetString(m_modelName); return true;
    default: return Obj::GetPropertyByIndex(id, value);
    }
}

// The fixed values repeat the members' initial values in the class. They must stay equal, or an
// untouched object would differ from its defaults and be saved.
bool SgNodeObj::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_POS: value.SetVector(CVector(0.0f, 0.0f, 0.0f)); return true;
    case PROP_ROT: value.SetQuaternion(Quaternion(0.0f, 0.0f, 0.0f, 1.0f)); return true;
    case PROP_SCALE: value.SetFloat(1.0f); return true;
    // The braces limit the local variable to this case; without them the jump to default would
    // cross its initialisation, which C++ forbids.
    case PROP_MODEL_FILE: {
        const SgNodeObjPrototypeInfo* prototype = GetNodePrototype();
        // The default comes from the prototype: an object still using its prototype's model counts
        // as unchanged, and one given another model through SetModelName is saved.
        value.SetString(prototype ? prototype->GetModelFile() : CStr());
        return true;
    }
    default: return Obj::GetDefaultPropertyByIndex(id, value);
    }
}

}  // namespace ai
