/*
 * Reads XML files and passes their content straight to the objects that keep it, so no state stays
 * here between calls. A loader asks ReadDataRoot for the parsed file, stops when there is no root
 * element, and hands document and element on together. Triggers take a longer way: the name is
 * first resolved to an existing or newly created object, which then loads its definition and is
 * started.
 */
#include "GameLogic/GameLogicFiles.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Base/TriggerDefinition.h"
#include "GameLogic/Utils.h"

#include <algorithm>

namespace ai {

namespace {

using tkx::cmn::XmlNode;

// The trigger of that name, made from the prototype "trigger" when no object has the name; null
// after an error line.
ITriggerDefinition* TriggerNamed(const CStr& name, bool liveWorldRestored)
{
    // Looking the name up before creating anything keeps one object per trigger name, so a second
    // element with the same name lands in the same trigger.
    if (Obj* existing = theObjects->GetEntityByObjName(name.c_str())) {
        ITriggerDefinition* trigger = AsTrigger(existing);
        if (!trigger)
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: trigger ") + name + " names an object that is not a trigger: " +
                                             existing->Describe());
        else if (theObjects->GetSaveMode() == SAVE_MODE_LEVEL && !liveWorldRestored)
            tkx::LogLine(tkx::LOG_ERROR, CStr("Attempting to load trigger ") + name +
                                             ", but a trigger with this name already exists!");
        return trigger;
    }
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototypeId = prototypes ? prototypes->GetPrototypeId(CStr("trigger")) : -1;
    // Without a prototype manager the prototype id is -1 and creation is still tried; the check
    // below reports whatever did not become a trigger.
    const ObjId id = theObjects->CreateNewObject(prototypeId, name.c_str(), INVALID_ID, -1);
    ITriggerDefinition* trigger = AsTrigger(theObjects->GetEntityByObjId(id));
    if (!trigger)
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: cannot create trigger ") + name);
    return trigger;
}

}  // namespace

void LoadProperties(const CStr& path)
{
    const DataRoot file = ReadDataRoot(path, ParseErrorBrackets::Spaced, "Properties", "Properties");
    if (file.root)
        g_GlobalProperties.Load(file.document.get(), file.root.get());
}

void LoadTriggers(const CStr& path, bool liveWorldRestored)
{
    if (!theObjects)
        return;
    const DataRoot file = ReadDataRoot(path, ParseErrorBrackets::Tight, "triggers", "triggers");
    if (!file.root)
        return;
    ForEachChildElement(file.document.get(), file.root.get(), "trigger", [&](XmlNode* element) {
        CStr name;
        tkx::cmn::ReadXmlString(name, element, "Name");
        if (name.IsEmpty()) {
            tkx::LogLine(tkx::LOG_ERROR, "Error: empty trigger name");
            // This return leaves the lambda, not LoadTriggers, so the elements that follow are
            // still read.
            return;
        }
        if (ITriggerDefinition* trigger = TriggerNamed(name, liveWorldRestored)) {
            trigger->LoadDefinition(file.document.get(), element);
            // Start comes once the definition is in place, and runs for a reloaded trigger as well
            // as for a new one.
            trigger->Start();
        }
    });
}

void LoadModelNames(const CStr& path)
{
    PrototypeManager* prototypes = GetPrototypeManager();
    if (!prototypes)
        return;
    const DataRoot file = ReadDataRoot(path, ParseErrorBrackets::Spaced, "ModelNames", "models");
    if (!file.root)
        return;
    ForEachChildElement(file.document.get(), file.root.get(), "Item", [&](XmlNode* item) {
        CStr id, value;
        tkx::cmn::ReadXmlString(id, item, "id");
        tkx::cmn::ReadXmlString(value, item, "value");
        prototypes->SetLocalizedName(id, value);
        // A negative form is raised to 0: a locForm of -2 is stored as 0, while 3 stays 3.
        prototypes->SetLocForm(id, std::max(0, ParseDecimalInt(item->GetAttribute("locForm"))));
    });
}

}  // namespace ai
