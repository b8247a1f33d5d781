/*
 * Turns one Item node of a resource list into a checked record that the interface manager later
 * selects by load time. The kernel makes a record by class name through the descriptors here, then
 * LoadFromXml fills it and answers with IsValid. The derived readers take their own attributes
 * first and finish in the base reader.
 */
#include "Game/UiManager/ResourceInfo.h"

#include "Core/Kernel.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Game/GameNames.h"

tkx::Class ResourceInfo::s_class = {"ResourceInfo", sizeof(ResourceInfo), tkx::CreateInstanceOf<ResourceInfo>,
                                    &Object::StaticClass};
tkx::Class WindowResourceInfo::s_class = {"WindowResourceInfo", sizeof(WindowResourceInfo),
                                          tkx::CreateInstanceOf<WindowResourceInfo>, &ResourceInfo::StaticClass};
tkx::Class IcoResourceInfo::s_class = {"IcoResourceInfo", sizeof(IcoResourceInfo),
                                       tkx::CreateInstanceOf<IcoResourceInfo>, &ResourceInfo::StaticClass};

int ResourceInfo::LoadTimeByName(const CStr& name) { return g_LoadTimeNames.IdOf(name); }

bool ResourceInfo::LoadFromXml(tkx::cmn::XmlFile* xmlFile, tkx::cmn::XmlNode* item)
{
    if (!xmlFile || !item)
        return false;
    tkx::cmn::ReadXmlString(file, item, "file");
    CStr loadTime;
    tkx::cmn::ReadXmlString(loadTime, item, "loadType");
    // A missing or empty load time keeps the AT_FIRST_LEVEL_START default.
    if (!loadTime.IsEmpty())
        loadType = LoadTimeByName(loadTime);
    return IsValid();
}

bool ResourceInfo::IsValid() const { return loadType != kUnknownLoadTime && !file.IsEmpty(); }

bool WindowResourceInfo::LoadFromXml(tkx::cmn::XmlFile* xmlFile, tkx::cmn::XmlNode* item)
{
    if (!xmlFile || !item)
        return false;
    tkx::cmn::ReadXmlString(className, item, "class");
    if (const char* show = item->GetAttribute("showImmediate"))
        tkx::ReadBoolWord(show, showImmediate);
    CStr name;
    tkx::cmn::ReadXmlString(name, item, "id");
    id = g_WindowNames.IdOf(name);
    // Has to come last: the base reader ends in the virtual IsValid, which here tests className
    // and id.
    return ResourceInfo::LoadFromXml(xmlFile, item);
}

bool WindowResourceInfo::IsValid() const
{
    return loadType != kUnknownLoadTime && !className.IsEmpty() &&
           tkx::g_Kernel->FindClass(className.c_str()) != nullptr && id != -1;
}

bool IcoResourceInfo::LoadFromXml(tkx::cmn::XmlFile* xmlFile, tkx::cmn::XmlNode* item)
{
    if (!xmlFile || !item)
        return false;
    tkx::cmn::ReadXmlString(level, item, "level");
    return ResourceInfo::LoadFromXml(xmlFile, item);
}

bool IcoResourceInfo::IsValid() const
{
    // The inequality works as an exclusive or. AT_LEVEL_START with level "m1" passes (false !=
    // true) and without a level fails (true != true); AT_APP_START passes only without one.
    return loadType != kUnknownLoadTime && !file.IsEmpty() && level.IsEmpty() != (loadType == AT_LEVEL_START);
}
