// The configuration file (data\config.cfg) and the text dump of the console.
//
// The configuration is an XML document with one element, config, whose attributes are the
// registered variables by name, each holding the variable's text exactly as it is. Values read
// for names that no variable carries yet are kept, so that a variable registered later still
// gets its saved value; those that no variable carries at the save are written back as they
// were read, after the variables, so that a setting of a part that did not run survives.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/CVar.h"
#include "Core/file/ReplacingFile.h"
#include "Core/ref_ptr.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/console/ConsoleImp.h"

namespace tkx {

namespace {
constexpr const char* kConfigElement = "config";

// The first top-level element named config.
bool FindConfigElement(cmn::XmlFile& document, cmn::XmlNode& node)
{
    for (bool found = document.FirstChild(&node, kConfigElement); found; found = node.NextSibling(&node, kConfigElement))
        if (node.IsType(cmn::XML_ELEMENT))
            return true;
    return false;
}
}  // namespace

bool ConsoleImp::LoadConfig(const char* path)
{
    CStr error;
    ref_ptr<cmn::XmlFile> document(cmn::ReadXmlFile(path, &error));
    if (!document) {
        LogF(LOG_INFO, "Console:: cannot load %s err: %s", path, error.c_str());
        return false;
    }
    ref_ptr<cmn::XmlNode> config(document->CreateNode(cmn::XML_EMPTY));
    if (!FindConfigElement(*document, *config)) {
        LogLine(LOG_INFO, "Config:: cannot find 'config' node");
        return false;
    }
    ref_ptr<cmn::XmlAttribute> attribute(config->CreateAttributeHandle());
    for (bool found = config->FirstAttribute(attribute.get()); found; found = attribute->Next(attribute.get())) {
        const char* name = attribute->GetName();
        const char* value = attribute->GetValue() ? attribute->GetValue() : "";
        if (!FindStoredValue(name))
            m_storedValues.push_back({CStr(name), CStr(value)});
        if (CVar* variable = FindVariable(name))
            variable->SetFromString(value, true);
    }
    return true;
}

bool ConsoleImp::SaveConfig(const char* path)
{
    ref_ptr<cmn::XmlFile> document(g_Kernel->CreateXmlFile());
    ref_ptr<cmn::XmlNode> config(document->CreateNode(cmn::XML_ELEMENT, kConfigElement));
    for (const CVar* variable : m_variables)
        config->SetAttribute(variable->GetName().c_str(), variable->GetS().c_str());
    for (const StoredValue& stored : m_storedValues)
        if (!FindVariable(stored.m_name))
            config->SetAttribute(stored.m_name.c_str(), stored.m_value.c_str());
    document->AppendChild(config.get());
    CStr error;
    if (!WriteXmlFile(path, document.get(), error))
        LogF(LOG_INFO, "Console:: cannot save %s err: %s", path, error.c_str());
    return true;
}

bool ConsoleImp::DumpToFile(const char* path)
{
    if (m_state == STATE_NOT_INITIALISED)
        return false;
    ReplacingFile file(path);
    if (!file.IsOpen())
        return false;
    for (const CStr& line : m_text.DumpLines()) {
        file.File().WriteText(line.c_str());
        file.File().WriteText("\n");
    }
    // A write that did not reach the file is a failure, not a dump.
    return file.Commit() == ReplacingFile::Result::Replaced;
}

}  // namespace tkx
