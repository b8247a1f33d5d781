// What the game logic asks of a level trigger (the game class Trigger, made from the prototype
// "trigger"): to read its definition from a "trigger" element of a level's triggers files and to
// start. The trigger class implements it; the game logic's triggers reader and the container's
// save without triggers (save mode 2) know a trigger by it.
#pragma once

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class Obj;

class ITriggerDefinition {
public:
    virtual void LoadDefinition(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) = 0;
    // A trigger without script text switches itself off; any other is made ready.
    virtual void Start() = 0;

protected:
    ~ITriggerDefinition() = default;
};

// The object as a trigger, or null when it is none.
ITriggerDefinition* AsTrigger(Obj* obj);

}  // namespace ai
