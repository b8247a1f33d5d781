// The copies of a saved game on disk: the save folder itself, the copy a save builds beside it
// ("<folder>.new") and the previous copy kept while the new one moves in ("<folder>.old"). A copy
// is whole once it holds currentmap.xml, which a save writes last and in one step; a copy is
// discarded currentmap.xml first, so that one half deleted is never taken for whole. A save that
// was stopped after any of its steps leaves at least one whole copy, and the next load or save
// finds it: the new copy when it is whole, else the save folder, else the old copy.
#pragma once
#include "Core/stringtkx.h"

namespace savedgame {

// Whether the folder holds a whole copy of a save.
bool IsWholeCopy(const CStr& folder);
// Finishes or undoes a save stopped part way: a whole new copy takes the place of the save, a
// save folder that is not whole gets its previous copy back; the leftovers go.
void RecoverCopies(const CStr& folder);
// The folder where a new copy of the save is built, made fresh after a stopped save is
// recovered; empty when it can't be made.
CStr BeginNewCopy(const CStr& folder);
// The new copy takes the place of the save, whose previous copy goes once it is in place; false,
// with the save as it was, when a rename fails.
bool CommitNewCopy(const CStr& folder);
// Deletes a copy, its currentmap.xml first.
void DiscardCopy(const CStr& copy);

}  // namespace savedgame
