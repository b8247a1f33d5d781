// Vehicle: the runtime layer of a saved game. One list of the attributes (VisitRuntimeFields)
// serves the writer and the reader, so that both keep the file's order: ints "%d", counts "%u",
// floats "%.3f", vectors "%.3f %.3f %.3f", flags "1" or "0". An attribute the file lacks leaves
// the member as it is, except the headlights (off when absent). Then the GunPointed element and
// the Wheels element: one WheelInfo record per wheel of the prototype, with the wheel object's
// own object layer when it is present.
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PhysicsRange.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"

#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// One attribute of the runtime element each; written only when the flag says so.
class VehicleRuntimeFields {
public:
    // The value is a reference that is not const because the same call serves both directions: the
    // writer reads it and the reader fills it. The written flag matters to the writer alone.
    virtual void Float(const char* name, float& value, bool written) = 0;
    // An int in the file, kept in a float.
    virtual void WholeFloat(const char* name, float& value, bool written) = 0;
    // Unlike Index and Byte, this has no range, so the reader takes whatever int the file holds.
    virtual void Int(const char* name, int32_t& value, bool written) = 0;
    // Unsigned in the file; a negative number read leaves the value.
    virtual void Count(const char* name, int32_t& value) = 0;
    // An int in the file; one outside 0..255 leaves the value.
    virtual void Byte(const char* name, uint8_t& value) = 0;
    // An int in the file, an index below the count; one outside leaves the value.
    virtual void Index(const char* name, int32_t& value, int32_t count) = 0;
    virtual void Bool(const char* name, bool& value, bool written) = 0;
    virtual void Vector(const char* name, CVector& value, bool written) = 0;
    // There is no written flag here, so an empty text is written too.
    virtual void Text(const char* name, CStr& value) = 0;

protected:
    // The destructor is protected and not virtual, so nobody can delete a visitor through this
    // base. Both visitors live on the stack of the save or load call that uses them.
    ~VehicleRuntimeFields() = default;
};

namespace {

// Gives the written argument a readable name in the list of fields.
constexpr bool kAlways = true;
// A timer at or below this is left out of the file, and reading such a file then leaves the member
// as it was.
constexpr float kWrittenAbove = 0.001f;

// Turns each visited field into an attribute of the runtime element. It receives the members by
// reference but never changes them, and it applies no range check; the limits are enforced on
// reading.
class RuntimeWriter final : public VehicleRuntimeFields {
public:
    explicit RuntimeWriter(XmlNode* runtime) : m_runtime(runtime) {}
    void Float(const char* name, float& value, bool written) override
    {
        if (written)
            Set(name, FormatStr("%.3f", double(value)));
    }
    // The cast cuts the fraction off, so 12.9 is written as "12" and comes back as 12.0.
    void WholeFloat(const char* name, float& value, bool written) override
    {
        if (written)
            Set(name, FormatStr("%d", int(value)));
    }
    void Int(const char* name, int32_t& value, bool written) override
    {
        if (written)
            Set(name, FormatStr("%d", value));
    }
    // Kept signed in memory, the count is cast because "%u" needs an unsigned argument.
    void Count(const char* name, int32_t& value) override { Set(name, FormatStr("%u", uint32_t(value))); }
    void Byte(const char* name, uint8_t& value) override { Set(name, FormatStr("%d", int(value))); }
    // The count is unnamed because the index is written without being compared with it.
    void Index(const char* name, int32_t& value, int32_t) override { Set(name, FormatStr("%d", value)); }
    void Bool(const char* name, bool& value, bool written) override
    {
        if (written)
            Set(name, CStr(value ? "1" : "0"));
    }
    void Vector(const char* name, CVector& value, bool written) override
    {
        if (written)
            Set(name, FormatStr("%.3f %.3f %.3f", double(value.x), double(value.y), double(value.z)));
    }
    void Text(const char* name, CStr& value) override { Set(name, value); }

private:
    // The text is often a temporary from FormatStr. It lives until the calling statement ends,
    // which covers the SetAttribute call.
    void Set(const char* name, const CStr& text) { m_runtime->SetAttribute(name, text.c_str()); }
    // Borrowed from the caller of the save; the element must outlive the writer.
    XmlNode* m_runtime;
};

// Fills the members from the attributes of the runtime element. It ignores the written flags, so
// an attribute that is present is read even where the writer would have left it out. Most results
// of the read helpers are dropped on purpose, since a missing attribute simply leaves the member's
// value.
class RuntimeReader final : public VehicleRuntimeFields {
public:
    explicit RuntimeReader(const XmlNode* runtime) : m_runtime(runtime) {}
    void Float(const char* name, float& value, bool) override { ReadFloatAttribute(value, m_runtime, name); }
    void WholeFloat(const char* name, float& value, bool) override
    {
        // Read into a local int first, so a failed read cannot touch the float.
        int number = 0;
        if (ReadIntAttribute(number, m_runtime, name))
            value = float(number);
    }
    void Int(const char* name, int32_t& value, bool) override { ReadIntAttribute(value, m_runtime, name); }
    void Count(const char* name, int32_t& value) override
    {
        // The local is unsigned to match the reader function; the member changes only after a
        // successful read.
        uint32_t count = 0;
        if (ReadCountAttribute(count, m_runtime, name))
            value = int32_t(count);
    }
    void Byte(const char* name, uint8_t& value) override
    {
        // The number is checked as an int before it is narrowed. Cast straight to uint8_t, 256
        // would become 0 and pass for a valid value.
        int number = 0;
        if (ReadBelow(name, number, 256))
            value = uint8_t(number);
    }
    void Index(const char* name, int32_t& value, int32_t count) override { ReadBelow(name, value, count); }
    void Bool(const char* name, bool& value, bool) override { tkx::cmn::ReadXmlBool(value, m_runtime, name); }
    void Vector(const char* name, CVector& value, bool) override { ReadFiniteVector(value, m_runtime, name); }
    void Text(const char* name, CStr& value) override { tkx::cmn::ReadXmlString(value, m_runtime, name); }

private:
    // The attribute's int when it is in 0..limit-1; one outside is logged and not taken.
    bool ReadBelow(const char* name, int32_t& value, int32_t limit) const
    {
        // The local keeps the caller's value intact on both ways of failing: the attribute that
        // can't be read and the number out of range.
        int number = 0;
        if (!ReadIntAttribute(number, m_runtime, name))
            return false;
        // The limit itself is outside: with 256, as Byte passes it, 255 is taken and 256 is
        // refused.
        if (number < 0 || number >= limit) {
            // The line quotes the attribute's raw text, so the log shows what the file really
            // holds.
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: number out of range: ") + name + "=\"" +
                                             m_runtime->GetAttribute(name) + "\"");
            return false;
        }
        value = number;
        return true;
    }
    const XmlNode* m_runtime;
};

}  // namespace

// The order of the calls is the order of the attributes in the file, and a field added here is
// saved and loaded at once. The names are the file's format: renaming one makes older saves lose
// that value. The headlights come in as a parameter because they are worked out from the light
// states and have no plain flag in the vehicle.
void Vehicle::VisitRuntimeFields(VehicleRuntimeFields& fields, bool& headlights)
{
    fields.Float("TimeAfterDeath", m_damage.timeAfterDeath, kAlways);
    fields.Count("NumBlownParts", m_damage.numBlownParts);
    fields.Float("TimeAfterLastBlow", m_damage.timeAfterLastBlow, kAlways);
    // The condition is evaluated on loading too, but the reader does not look at it, so a vehicle
    // that is not yet dead still takes the value.
    fields.WholeFloat("DeathDamage", m_damage.deathDamage, IsDead());
    // The limit keeps a gear number from the file within the gears there are; one outside is
    // logged and the current gear stays.
    fields.Index("CurrentGear", m_driving.currentGear, kGearCount);
    fields.Float("Throttle", m_driving.throttle, kAlways);
    fields.Float("RealThrottle", m_driving.realThrottle, kAlways);
    fields.Bool("AutoBrake", m_driving.autoBrake, kAlways);
    fields.Bool("HandBrake", m_driving.handBrake, kAlways);
    fields.Float("EngineRPM", m_driving.engineRpm, kAlways);
    // No attribute stands for no controller: INVALID_ID is not written, and on loading the member
    // then keeps what it had.
    fields.Int("NpcMotionControllerId", m_motion.npcMotionControllerId, m_motion.npcMotionControllerId != INVALID_ID);
    fields.Vector("CurrentDestination", m_motion.currentDestination, kAlways);
    fields.Byte("Priority", m_motion.priority);
    fields.Int("PathIndex", m_motion.pathIndex, kAlways);
    fields.Int("StoppageMode", m_combat.stoppageMode, kAlways);
    fields.Int("OnOilMode", m_combat.onOilMode, kAlways);
    fields.Int("InSmokeScreenMode", m_combat.inSmokeScreenMode, kAlways);
    fields.Float("TurboThrottleTime", m_driving.turboThrottleTime, kAlways);
    fields.Float("TurboThrottleValue", m_driving.turboThrottleValue, kAlways);
    fields.Text("TurboThrottlePostEffect", m_driving.turboThrottlePostEffect);
    fields.Bool("GodMode", m_damage.godMode, kAlways);
    fields.Bool("ImmortalMode", m_damage.immortalMode, kAlways);
    fields.Bool("Hidden", m_hidden, kAlways);
    fields.Int("MoveStatus", m_motion.moveStatus, kAlways);
    fields.Int("AttackStatus", m_combat.attackStatus, kAlways);
    fields.Float("CruisingSpeed", m_driving.cruisingSpeed, kAlways);
    fields.Int("Role", m_combat.role, kAlways);
    fields.Int("RecollectionId", m_combat.recollectionId, kAlways);
    fields.Float("TimeFromLastGODP", m_playerDuties.timeFromLastGetOut, kAlways);
    fields.Bool("WasStuck", m_motion.wasStuck, kAlways);
    fields.Vector("PrevPosToCheckStuck", m_motion.prevPosToCheckStuck, kAlways);
    fields.Float("TimeOutToCheckStuck", m_motion.timeOutToCheckStuck, kAlways);
    fields.Float("QuodDamageTimeLeft", m_damage.quodDamageTimeLeft, kAlways);
    fields.Float("QuodDamageCoeff", m_damage.quodDamageCoeff, kAlways);
    // Written only while the flag is off, so the file can hold just "0" from this writer. A file
    // without the attribute leaves the flag as it was before loading.
    fields.Bool("ReactOnDisturbingVehicles", m_motion.reactOnDisturbingVehicles, !m_motion.reactOnDisturbingVehicles);
    // The opposite case of the line above: only a set flag is written, so the attribute is "1"
    // whenever it appears.
    fields.Bool("FriendlyVehicleDisturbing", m_motion.friendlyVehicleDisturbing, m_motion.friendlyVehicleDisturbing);
    fields.Float("TimeOutToResumeHornIfFriendlyVehicleDisturbing", m_motion.timeOutToResumeHorn,
                 m_motion.timeOutToResumeHorn > kWrittenAbove);
    // The value -1 is the one that is not written; 0 is a real count here and goes into the file.
    fields.Int("NumHeadlightFlashesPassedWhenFriendlyVehicleDisturbing", m_motion.headlightFlashesPassed,
               m_motion.headlightFlashesPassed != -1);
    fields.Float("TimeFromLastHeadlightFlash", m_motion.timeFromLastHeadlightFlash,
                 m_motion.timeFromLastHeadlightFlash > kWrittenAbove);
    // This field and the next are written for the player's vehicle alone. The reader takes them
    // for any vehicle whose element has them.
    fields.Vector("PastTakingPos", m_taking.pastTakingPos, m_isPlayerVehicle);
    fields.Bool("AllowInventoryMessage", m_taking.allowInventoryMessage, m_isPlayerVehicle);
    // The same variable is value and condition, so "1" is the only text written, and absence has
    // to mean off.
    fields.Bool("Headlights", headlights, headlights);
    fields.Bool("IgnoreObstacles", m_motion.ignoreObstacles, kAlways);
    fields.Bool("KeepRole", m_combat.keepRole, kAlways);
    fields.Int("SaveRoleId", m_combat.saveRoleId, kAlways);
    fields.Float("ThrowForce", m_driving.throwForce, kAlways);
}

void Vehicle::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    ComplexPhysicObj::SaveRuntimeToXml(file, runtime);
    RuntimeWriter writer(runtime);
    // The light states are boiled down to one flag here, because the field list deals in plain
    // values. The second entry decides for the headlights.
    bool headlights = m_lightStates[1] == LIGHT_HEADLIGHTS_ON;
    VisitRuntimeFields(writer, headlights);
    // The attributes come first, then the child elements, in the same order in which loading asks
    // for them.
    SaveGunPointed(file, runtime);
    SaveWheelRecords(file, runtime);
}

void Vehicle::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    ComplexPhysicObj::LoadRuntimeFromXml(file, runtime);
    RuntimeReader reader(runtime);
    // Starting from false is what makes a missing attribute mean off. Other fields start from the
    // member's present value instead.
    bool headlights = false;
    VisitRuntimeFields(reader, headlights);
    LoadGunPointed(file, runtime);
    // The flag has so far reached only the local variable; this call is what turns the lights on
    // or off.
    SetHeadlights(headlights);
    LoadWheelRecords(file, runtime);
}

void Vehicle::SaveGunPointed(XmlFile* file, XmlNode* runtime) const
{
    // With no guns recorded the element is left out, which loading accepts as nothing to read.
    if (m_combat.gunPointed.empty())
        return;
    ref_ptr<XmlNode> element = NewElement(file, "GunPointed");
    for (const auto& [id, pointed] : m_combat.gunPointed) {
        ref_ptr<XmlNode> gun = NewElement(file, "Gun");
        gun->SetAttribute("Id", FormatStr("%d", id).c_str());
        gun->SetAttribute("Pointed", pointed ? "1" : "0");
        element->AppendChild(gun.get());
    }
    runtime->AppendChild(element.get());
}

void Vehicle::LoadGunPointed(XmlFile* file, XmlNode* runtime)
{
    ref_ptr<XmlNode> element = FirstChildElement(file, runtime, "GunPointed");
    if (element->IsNull())
        return;
    ForEachChildElement(file, element.get(), "Gun", [&](XmlNode* gun) {
        // A gun record without an Id keeps INVALID_ID and is skipped by the test below.
        int id = INVALID_ID;
        ReadIntAttribute(id, gun, "Id");
        if (id == INVALID_ID)
            return;
        // A record that names a gun but lacks the flag counts as not pointed.
        bool pointed = false;
        tkx::cmn::ReadXmlBool(pointed, gun, "Pointed");
        m_combat.gunPointed.emplace(id, pointed);
    });
}

// A record is written for an absent wheel as well, with present "0" and no Wheel child. The Id is
// the position in m_wheels, which loading matches against the wheel list of the prototype.
void Vehicle::SaveWheelRecords(XmlFile* file, XmlNode* runtime) const
{
    ref_ptr<XmlNode> wheels = NewElement(file, "Wheels");
    for (size_t i = 0; i < m_wheels.size(); ++i) {
        const WheelInfo& info = m_wheels[i];
        // Both the flag and the pointer must agree, since the pointer is used below without
        // another test.
        const bool present = info.present && info.wheel;
        ref_ptr<XmlNode> record = NewElement(file, "WheelInfo");
        record->SetAttribute("Id", FormatStr("%d", int(i)).c_str());
        record->SetAttribute("present", present ? "1" : "0");
        if (present) {
            ref_ptr<XmlNode> wheel = NewElement(file, "Wheel");
            info.wheel->SaveToXml(file, wheel.get());
            record->AppendChild(wheel.get());
        }
        wheels->AppendChild(record.get());
    }
    runtime->AppendChild(wheels.get());
}

// The records of the prototype's wheels, absent until a WheelInfo brings its wheel object; a
// record Id outside them is refused.
void Vehicle::LoadWheelRecords(XmlFile* file, XmlNode* runtime)
{
    // Cleared before anything can return, so a runtime element without Wheels, or a vehicle
    // without a prototype, ends with an empty list.
    m_wheels.clear();
    ref_ptr<XmlNode> wheels = FirstChildElement(file, runtime, "Wheels");
    const VehiclePrototypeInfo* prototype = GetVehiclePrototype();
    if (wheels->IsNull() || !prototype)
        return;
    const int count = int(prototype->GetKeys().wheels.size());
    // The list gets its full size before any record is read, so records may come in any order and
    // a wheel without a record still has its entry.
    m_wheels.assign(size_t(count), WheelInfo{});
    IObjectLoader* loader = GetObjServices().objectLoader;
    ForEachChildElement(file, wheels.get(), "WheelInfo", [&](XmlNode* record) {
        // A record without a readable Id keeps 0 and so goes to the first wheel.
        int index = 0;
        ReadIntAttribute(index, record, "Id");
        if (index < 0 || index >= count) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: wheel record ") + FormatStr("%d", index) + " outside the " +
                                             FormatStr("%d", count) + " wheels of " + Describe() + ": skipped");
            return;
        }
        // A record that lacks the flag counts as present, and the Wheel child then decides.
        bool present = true;
        tkx::cmn::ReadXmlBool(present, record, "present");
        ref_ptr<XmlNode> element = FirstChildElement(file, record, "Wheel");
        // Leaving here keeps the default entry for this wheel and goes on to the next record.
        if (!present || element->IsNull() || !loader)
            return;
        // The loader gives an id, which is then looked up in the container. Without a container
        // the wheel is not loaded at all.
        Obj* object = theObjects ? theObjects->GetEntityByObjId(loader->LoadObject(file, element.get())) : nullptr;
        // The kind must be checked before the cast below. By now the loader has already created
        // the object, so one of the wrong kind is removed and not just ignored.
        if (object && !object->IsKindOf(Wheel::StaticClass())) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: wheel record of ") + Describe() + " holds " + object->Describe());
            object->Remove();
            return;
        }
        WheelInfo& info = m_wheels[size_t(index)];
        info.wheel = static_cast<Wheel*>(object);
        // An object that could not be loaded or found leaves the wheel absent, with a null
        // pointer.
        info.present = object != nullptr;
        CVector place;
        // The position is read only to judge it and is then dropped. The mark is set when "Pos" is
        // missing or unreadable, or when the position read is not placeable.
        info.placeLost = !tkx::cmn::ReadXmlVector(place, element.get(), "Pos") || !IsPlaceablePosition(place);
    });
}

}  // namespace ai
