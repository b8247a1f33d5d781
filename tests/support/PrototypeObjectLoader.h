// A loader of "Object" elements for tests and benchmarks of object persistence, in place of the
// live world's: it makes the object straight from the element's "Prototype" with its "Name" (and,
// in save mode 1, under its "ObjectId"), then lets the object read the element. Installed as the
// objects' loader while it lives.
#pragma once
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

#include <cstdlib>

namespace test {

class PrototypeObjectLoader final : public ai::IObjectLoader {
public:
    PrototypeObjectLoader() { ai::GetObjServices().objectLoader = this; }
    ~PrototypeObjectLoader()
    {
        if (ai::GetObjServices().objectLoader == this)
            ai::GetObjServices().objectLoader = nullptr;
    }
    PrototypeObjectLoader(const PrototypeObjectLoader&) = delete;
    PrototypeObjectLoader& operator=(const PrototypeObjectLoader&) = delete;

    ai::ObjId LoadObject(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override
    {
        ai::ObjContainer* container = ai::theObjects;
        const char* prototype = element->GetAttribute("Prototype");
        const char* name = element->GetAttribute("Name");
        const char* savedId = element->GetAttribute("ObjectId");
        if (!container || !ai::GetPrototypeManager() || !prototype)
            return ai::INVALID_ID;
        const ai::ObjId wanted =
            container->GetSaveMode() == ai::SAVE_MODE_SAVED_GAME && savedId ? std::atoi(savedId) : ai::INVALID_ID;
        const ai::ObjId id = container->CreateObject(ai::GetPrototypeManager()->GetPrototypeId(CStr(prototype)),
                                                     name ? name : "", ai::INVALID_ID, wanted);
        if (ai::Obj* obj = container->GetEntityByObjId(id))
            obj->LoadFromXml(file, element);
        ++loads;
        return id;
    }

    int loads = 0;
};

}  // namespace test
