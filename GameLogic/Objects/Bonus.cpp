// Bonus: construction at rest, the proximity test against the local player's vehicle and taking
// the bonus with its effect.
#include "GameLogic/Objects/Bonus.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/BonusCollection.h"
#include "GameLogic/Objects/BonusPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/Player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ai {

namespace {

// Null stands for no usable vehicle, also when the live one is not a physic object: Update then
// takes nothing and ShowEffect works with a zero direction.
const PhysicObj* LocalPlayerPhysicVehicle()
{
    Obj* vehicle = GetLivePlayerVehicle();
    return vehicle && vehicle->IsKindOf(PhysicObj::StaticClass()) ? static_cast<const PhysicObj*>(vehicle) : nullptr;
}

// An object without a prototype counts as a point with radius 0, so only the other side's radius
// decides the reach.
float IntersectionRadiusOf(const PhysicObj& obj)
{
    const auto* prototype = static_cast<const PhysicObjPrototypeInfo*>(obj.GetPrototypeInfo());
    return prototype ? prototype->GetIntersectionRadius() : 0.0f;
}

Quaternion Turn(const CVector& axis, float angle)
{
    Quaternion turn;
    turn.FromAxisAngle(axis, angle);
    return turn;
}

}  // namespace

tkx::Class Bonus::s_class = {"Bonus", sizeof(Bonus), &CannotCreateDirectly, &SimplePhysicObj::StaticClass};

Obj* BonusPrototypeInfo::CreateObject() const
{
    return new Bonus(this);
}

Bonus::Bonus(const BonusPrototypeInfo* prototype) : SimplePhysicObj(prototype)
{
    Deactivate();
    EnableGeoms();
}

Bonus::~Bonus() = default;

Object* Bonus::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const BonusPrototypeInfo* Bonus::GetBonusPrototype() const
{
    return static_cast<const BonusPrototypeInfo*>(GetPrototypeInfo());
}

void Bonus::Update(float dt, int)
{
    // The call that lifts the timer to the interval only adds its time; the test runs in the call
    // after it, whose dt is not counted. With frames of 0.04 s the timer reads 0.04, 0.08 and
    // 0.12, the fourth call tests, and the timer starts again at 0.
    if (m_checkTimer < kCheckInterval) {
        m_checkTimer += dt;
        return;
    }
    // Take ends in Remove and the timer is still written afterwards, so the object has to outlive
    // that call.
    if (const PhysicObj* vehicle = LocalPlayerPhysicVehicle(); vehicle && IsWithinReach(*vehicle))
        Take();
    m_checkTimer = 0.0f;
}

bool Bonus::IsWithinReach(const Obj& vehicle) const
{
    // The cast is unchecked: callers must pass a physic object, as LocalPlayerPhysicVehicle does.
    // The comparison is strict: with radii 1.5 and 3 a ground distance of 4.4 is within reach, 4.5
    // is not.
    const auto& physical = static_cast<const PhysicObj&>(vehicle);
    CVector offset = physical.GetPosition() - GetPosition();
    offset.y = 0.0f;
    return offset.Length() < IntersectionRadiusOf(*this) + IntersectionRadiusOf(physical);
}

void Bonus::Take()
{
    if (m_taken)
        return;
    // Set before anything is paid, so a second call made before the object is gone pays nothing.
    m_taken = true;
    ShowEffect();
    Obj* parent = GetParent();
    if (parent && parent->IsKindOf(BonusCollection::StaticClass())) {
        // A collection's bonus ignores its own BonusType. It is paid before the collection hears
        // of it, so the last one yields kind 10 first and kind 23 after; only then is the parent
        // link cut.
        GiveLocalPlayer(*this, BONUS_UNIQUE);
        static_cast<BonusCollection*>(parent)->OnBonusTaken(GetId());
        SetParent(INVALID_ID, false);
    } else {
        const BonusPrototypeInfo* prototype = GetBonusPrototype();
        GiveLocalPlayer(*this, prototype ? prototype->GetBonusKind() : BONUS_COMMON);
    }
    Remove();
}

// The giver is a plain Obj because both a Bonus and a BonusCollection pay through here; it only
// lends its name to the log.
void Bonus::GiveLocalPlayer(const Obj& giver, int kind)
{
    Player* player = Player::GetLocal();
    if (!player)
        return;
    player->GiveBonus(kind);
    tkx::LogLine(tkx::LOG_INFO, FormatStr("Bonus kind %d by ", kind) + giver.GetName() +
                                    FormatStr(", money %d", player->GetMoney()));
}

void Bonus::ShowEffect() const
{
    const BonusPrototypeInfo* prototype = GetBonusPrototype();
    if (!prototype || !prototype->HasEffect())
        return;
    const CVector point = GetPosition() + CVector(0.0f, kEffectHeight, 0.0f);
    const PhysicObj* vehicle = LocalPlayerPhysicVehicle();
    // Measured from the raised effect point, not from the bonus itself, so a vehicle standing
    // level with the bonus gives a slightly downward direction.
    const CVector direction = vehicle ? (vehicle->GetPosition() - point).Normalized() : CVector(0.0f, 0.0f, 0.0f);
    CreateOrientedEffect(prototype->GetEffect(), point, EffectRotation(direction), true, 1.0f);
}

Quaternion Bonus::EffectRotation(const CVector& direction)
{
    const float yaw = std::atan2(direction.x, direction.z);
    // Rounding can leave a normalised y just beyond 1, where asin gives no number; hence the
    // clamp. A zero direction yields yaw 0 and pitch 0, which leaves the quarter turn alone, while
    // (1, 0, 0) yields a yaw of a quarter turn and pitch 0.
    const float pitch = std::asin(std::clamp(direction.y, -1.0f, 1.0f));
    return Turn(CVector(0.0f, 1.0f, 0.0f), yaw) * Turn(CVector(1.0f, 0.0f, 0.0f), -pitch) *
           Turn(CVector(1.0f, 0.0f, 0.0f), 0.5f * std::numbers::pi_v<float>);
}

}  // namespace ai
