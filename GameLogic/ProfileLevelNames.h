// How a profile file spells level names, so that every name reads back as it was written. The
// level elements of "GameObjects" are named after their level; a level whose name is no XML name
// (a blank, a leading digit, '<' ...), or is "Level" itself, gets an element "Level" holding the
// name in its attribute "Name" instead. The "levels" attribute of "AvailableLevels" joins the
// names with blanks; a name holding a list separator (Core/TextConvert.h) is written as a child
// element "Level" with its "Name" instead, after the names of the attribute.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

// The level a level element of "GameObjects" stands for.
CStr LevelOfElement(const tkx::cmn::XmlNode* element);
// The level's element among the children of "GameObjects"; an empty handle when there is none.
ref_ptr<tkx::cmn::XmlNode> FindLevelElement(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* gameObjects,
                                            const CStr& level);
// A new element for the level, appended to "GameObjects".
ref_ptr<tkx::cmn::XmlNode> AppendLevelElement(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* gameObjects,
                                              const CStr& level);

// Writes the list into "AvailableLevels" in place of what it held.
void WriteLevelList(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element, const tkx::Vector<CStr>& levels);
// The list of "AvailableLevels", in place of the list's contents.
void ReadLevelList(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* element, tkx::Vector<CStr>& levels);

}  // namespace ai
