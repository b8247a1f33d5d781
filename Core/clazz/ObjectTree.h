// Trees of Objects stored in XML, the format of scene prefabs and interface dialogs. Each object
// is a "Node" element with its "name" and "class" (a registered class, created by name) and the
// attributes its class adds; its child "Node" elements are its children in order:
//
//     <Node name="street" class="SgNode">
//         <Node name="lamp1" extern="data\prefabs\lamps.xml:lamp" />
//     </Node>
//
// "extern" pulls the object from the "Node" of that name directly under the "Prefabs" root of a
// prefab file; the local element is then read over it, so it can rename the object and add
// attributes and children. Writing always produces full elements, never "extern".
//
// Object::ReadFromXmlNode, PostReadFromXmlNode and WriteToXmlNode (Core/Object.h) carry the
// format; the two functions below make one child. Every failure is logged and answered with
// null; objects attached before a failure stay in the tree.
#pragma once

class Object;

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

// Creates (or loads through "extern") the child that the element describes, reads it and
// attaches it to the parent; null on failure.
Object* ChildNodeFromXmlNode(Object* parent, tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
// Loads the child named by a reference "prefab file path:node name" and attaches it to the
// parent; null on failure.
Object* ChildNodeFromXmlFile(Object* parent, const char* reference);
