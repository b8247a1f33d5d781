/*
 * Passes each load on to the model and returns its result.
 */
#include "Engine/skelModel/ModelFileReader.h"

#include "Engine/skelModel/AnimatedModel.h"

namespace tkx {

bool ModelFileReader::Load(AnimatedModel& model, const char* file)
{
    return model.Load(file, true);
}

}  // namespace tkx
