/*
 * Resolves a file reference to a path, parses the XML there and positions a node on the expected
 * element, stopping at the first step that fails.
 */
#include "Engine/scene/servers/ItemDescriptorFile.h"

#include "Core/Log.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/scene/servers/DataServer.h"

using namespace tkx;
using namespace tkx::cmn;

// After a false result the descriptor may be partly filled, for instance with the path alone, so
// its element is meaningful only after true.
bool OpenItemDescriptor(DataServer& server, const char* fileSpec, const ItemDescriptorTexts& texts,
                        ItemDescriptor& descriptor)
{
    if (!server.FileReferencePath(fileSpec, descriptor.path))
        return false;
    CStr error;
    descriptor.document = ReadXmlFile(descriptor.path.c_str(), &error);
    if (!descriptor.document) {
        LogLine(LOG_INFO, CStr(texts.unreadablePrefix) + descriptor.path + " err: " + error);
        return false;
    }
    // FirstChild works on an existing node, so an empty one is created for it to place on the
    // element.
    descriptor.element = descriptor.document->CreateNode(XML_EMPTY);
    if (!descriptor.document->FirstChild(descriptor.element.get(), texts.element)) {
        LogLine(LOG_INFO, CStr(texts.missingPrefix) + descriptor.path);
        return false;
    }
    return true;
}
