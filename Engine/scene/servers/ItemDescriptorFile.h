// The small XML descriptor files of the projector, point-light and decal items: a reference
// "file:<path>" names a document whose top element of the kind's name holds the item's
// attributes. Each failure is logged as one line at the info level with the kind's texts.
#pragma once
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"

class DataServer;

struct ItemDescriptorTexts {
    const char* element;          // the top element of the descriptor
    const char* unreadablePrefix;  // before the path and the parser's error
    const char* missingPrefix;     // before the path when the element is absent
};

struct ItemDescriptor {
    CStr path;
    ref_ptr<tkx::cmn::XmlFile> document;
    ref_ptr<tkx::cmn::XmlNode> element;
};

// False, logged, for a reference of another protocol ("protocol is not supported " and its
// number), a file that can't be read or a document without the element.
bool OpenItemDescriptor(DataServer& server, const char* fileSpec, const ItemDescriptorTexts& texts,
                        ItemDescriptor& descriptor);
