/*
 * Forwards a load to AnimatedModel::LoadFromDraft with next actions on, returning its result.
 */
#include "Engine/DraftModel/DraftModelFileReader.h"

#include "Engine/skelModel/AnimatedModel.h"

namespace tkx {

bool DraftModelFileReader::Load(AnimatedModel& model, const char* file)
{
    return model.LoadFromDraft(file, true);
}

}  // namespace tkx
