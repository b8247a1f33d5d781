// The script methods of the AI manager (g_AIManager:CreateNewDecisionMatrix(),
// g_AIManager:LoadMatrix(fileName)) and of decision matrices (matrix:AddState(...) and the other
// building operations of DecisionMatrix.h). Each table is ended by a record whose name is null.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

extern const ScriptMethod g_aiManagerScriptMethods[];
extern const ScriptMethod g_decisionMatrixScriptMethods[];

}  // namespace ai
