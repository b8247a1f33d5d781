// The ware prototypes that may drop from destroyed vehicles: a program-wide list of prototype
// ids, replaced when a level's live world is loaded and written back with it. Each name must be
// a known prototype of a kind of the class "Ware"; a name that is not is reported with a critical
// assertion and left out, a ware that may not drop from enemies is left out silently. The list
// is ordered by the wares' prices, compared as unsigned numbers. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

const tkx::Vector<int>& GetAllowedWaresForDrop();
// Empties the list, then reads the element's "Prototypes" (blank-separated names); a null
// element leaves the list empty.
void LoadAllowedWaresForDrop(const tkx::cmn::XmlNode* element);
// "Prototypes": the names joined with single blanks.
void SaveAllowedWaresForDrop(tkx::cmn::XmlNode* element);

}  // namespace ai
