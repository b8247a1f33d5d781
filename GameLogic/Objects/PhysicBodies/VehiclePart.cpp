// VehiclePart: construction, the durability and price values with their hooks, the modifiers,
// the value rating and the debug view of the critical spots.
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

#include "Core/Assert.h"
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgDecalsNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "GameLogic/SkinColorer.h"
#include "GameLogic/Utils.h"
#include "Physics/Geom.h"

#include <cmath>
#include <new>
#include <ode/ode.h>

namespace ai {

tkx::Class VehiclePart::s_class = {"VehiclePart", sizeof(VehiclePart), &CannotCreateDirectly,
                                   &PhysicBody::StaticClass};

namespace {

// The radius of the mass record of a part: only its total is read, the owner's mass comes from
// the totals of its parts.
constexpr float kPartMassRadius = 1.0f;

// In the default rounding mode a half goes to the even integer: 100.5 gives 100, 101.5 gives 102.
float RoundedDurability(const VehiclePartPrototypeInfo* prototype)
{
    return std::nearbyint(prototype->GetDurability());
}

}  // namespace

// The durability's arguments are value, minimum, maximum and rate, so a part starts full between 0
// and the rounded prototype value, with no change over time.
VehiclePart::VehiclePart(const VehiclePartPrototypeInfo* prototype)
    : PhysicBody(prototype),
      m_price(float(uint32_t(prototype->GetPrice()))),
      m_durability(RoundedDurability(prototype), 0.0f, RoundedDurability(prototype), 0.0f),
      m_blowEffect(prototype->GetBlowEffect())
{
    // The parts' shapes and mass are their prototype's; a prototype not refreshed against its
    // model has no shapes, and the part keeps the body's empty collider.
    if (!prototype->GetDescriptions().empty())
        RebuildGeomsFrom(prototype->GetDescriptions());
    dMassSetSphereTotal(&m_mass, prototype->GetMass(), kPartMassRadius);
    if (prototype->HasStartDurability())
        m_durability.Value().Set(prototype->GetStartDurability());
    // Installed after the start durability is stored; earlier, that store would run
    // OnDurabilityChanged while m_groups is still empty.
    InstallDurabilityHooks();
    for (int i = 0; i < VehiclePartPrototypeInfo::kDamageTypeCount; ++i)
        m_durCoeffs[i] = prototype->GetDurCoeff(i);
    // Each breakable group starts at full health, without a lingering effect.
    for (const float maximum : prototype->GetGroupsHealth())
        m_groups.push_back({maximum, maximum, nullptr});
}

VehiclePart::~VehiclePart()
{
    SceneGraph* graph = GetSceneGraph();
    if (graph && m_waterEffect)
        graph->RemoveNode(&m_waterEffect);
    // Nodes under the part's node go with it; loaded ones not attached yet go here.
    for (GroupState& group : m_groups)
        if (group.effect && !group.effect->GetParentNode())
            delete group.effect;
    for (auto& [kind, node] : m_decalNodes)
        if (!node->GetParentNode())
            delete node;
}

// A contact's flag lasts for one call: the first call after it keeps the splash and clears the
// flag, and a second call with no new contact removes the node.
void VehiclePart::ReleaseIdleWaterEffect()
{
    SceneGraph* graph = GetSceneGraph();
    if (!m_waterEffectActive && m_waterEffect && graph)
        graph->RemoveNode(&m_waterEffect);
    // The pointer is dropped even when there is no scene graph to remove the node from.
    if (!m_waterEffectActive)
        m_waterEffect = nullptr;
    m_waterEffectActive = false;
}

Object* VehiclePart::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

// Must run again after each StoreUnhooked on the durability, since the rebuilt value has no hooks.
// The first hook can refuse a modifier; the second hears of a value already stored.
void VehiclePart::InstallDurabilityHooks()
{
    m_durability.BeforeModify(BoundedValue::VALUE).Install(this, &VehiclePart::CanChangeDurability);
    m_durability.OnSet(BoundedValue::VALUE).Install(this, &VehiclePart::OnDurabilityChanged);
}

void VehiclePart::StoreUnhooked(RatedValue& value, float stored)
{
    // Bounds and rate are copied out first, because the destructor ends the old value's life. The
    // new one is built in the same storage, so the member stays at its address.
    const float min = value.GetMin(), max = value.GetMax(), rate = value.GetRate();
    value.~RatedValue();
    new (&value) RatedValue(stored, min, max, rate);
}

const VehiclePartPrototypeInfo* VehiclePart::GetPartPrototype() const
{
    // The cast rests on the constructor, which accepts only this prototype type. The methods here
    // that use the result test it for null first.
    return static_cast<const VehiclePartPrototypeInfo*>(GetPrototypeInfo());
}

bool VehiclePart::CanChangeDurability(const Modifier*, float*)
{
    const VehiclePartPrototypeInfo* prototype = GetPartPrototype();
    // Without a prototype no change is refused. The modifier and the proposed value play no part
    // in the answer.
    return prototype && !prototype->IsDamageable();
}

bool VehiclePart::ApplyModifier(const Modifier& modifier)
{
    // The base gets the first chance, and a modifier it takes never reaches the names below. False
    // at the end means that no level knew the property.
    if (PhysicBody::ApplyModifier(modifier))
        return true;
    const CStr& name = modifier.GetPropertyName();
    if (name == "price") {
        const VehiclePartPrototypeInfo* prototype = GetPartPrototype();
        m_price.ApplyModifier(modifier, prototype ? float(uint32_t(prototype->GetPrice())) : 0.0f);
        return true;
    }
    if (name == "dur") {
        // The maximum is read at this moment, so a maximum changed earlier gives a different back
        // value from the prototype's.
        m_durability.Value().ApplyModifier(modifier, m_durability.GetMax());
        return true;
    }
    return false;
}

int VehiclePart::GetSchwarzScaled(const PriceCoeffProvider* provider) const
{
    const float ratio = GetDurabilityRatio(m_durability.GetValue(), m_durability.GetMax());
    // Coefficient 0.8, ratio 0.5 and price 1000 give 400; with a price of 1 the product 0.4 is
    // raised to 1.
    return RoundToPositiveInt(GetPriceCoeff(provider) * ratio * m_price.Get());
}

void VehiclePart::OnAffixesApplied()
{
    // Set is used instead of a modifier because CanChangeDurability is asked about modifiers only;
    // OnDurabilityChanged still runs and repairs the groups if the value rose.
    m_durability.Value().Set(m_durability.GetMax());
}

int VehiclePart::GetRepairPrice() const
{
    const float max = m_durability.GetMax();
    if (max < 0.001f)
        return 0;
    const VehiclePartPrototypeInfo* prototype = GetPartPrototype();
    const float coefficient = prototype ? prototype->GetRepairCoef() : 1.0f;
    // With maximum 200, value 150 and coefficient 0.5, the missing 50 costs 25. Without a
    // prototype the coefficient is 1 and the price 50.
    return RoundNonNegative((max - m_durability.GetValue()) * coefficient);
}

int VehiclePart::GetCriticalSpotKind(int index) const
{
    const VehiclePartPrototypeInfo* prototype = GetPartPrototype();
    if (!prototype || index < 0 || size_t(index) >= prototype->GetCriticalSpotKinds().size())
        return 0;
    return prototype->GetCriticalSpotKinds()[size_t(index)];
}

void VehiclePart::ApplySkinColor(const CustomSkinInfo& skin)
{
    const VehiclePartPrototypeInfo* prototype = GetPartPrototype();
    int row = -1;
    // The row is an output of the colourer and is shown only when it reports success, so the
    // initial -1 is not passed on after a failure and the present skin stays.
    if (prototype && SkinColorer::ApplyCustomSkin(GetNode(), skin, prototype->GetSkinMasks(), row))
        SetSkin(row, true);
}

void VehiclePart::GetSkinColorInfo(int row, CustomSkinInfo& skin)
{
    if (const VehiclePartPrototypeInfo* prototype = GetPartPrototype())
        SkinColorer::ReadCustomSkin(GetNode(), row, prototype->GetSkinMasks(), skin);
}

void VehiclePart::DrawCriticalSpots(IDebugPrimitives& draw) const
{
    const SgAnimatedModelNode* node = GetNode();
    const VehiclePartPrototypeInfo* prototype = GetPartPrototype();
    // A part without a node is still drawn; only a node that exists and was not rendered in this
    // frame stops the drawing.
    if ((node && !WasRenderedThisFrame(*node)) || !prototype)
        return;
    const CVector position = GetPosition();
    dQuaternion rotation;
    phys::ToLibraryQuaternion(GetRotation(), rotation);
    // The spot geoms belong to the prototype, so parts made from the same one share them. Each
    // draw must therefore set the pose anew, and afterwards the geoms keep the pose of the last
    // part drawn.
    for (const Geom* spot : prototype->GetCriticalSpots()) {
        phys::GeomSetPosition(spot->GetGeom(), position.x, position.y, position.z);
        phys::GeomSetQuaternion(spot->GetGeom(), rotation);
        DrawDebugGeom(draw, spot->GetGeom());
    }
}

}  // namespace ai
