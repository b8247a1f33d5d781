// The AI manager is the one registry of the AI machinery: the AI functions (natives that decision
// matrices name as state, signal and parameter functions, registered by the object classes), the
// decision matrices (loaded from Lua files by name, once, and kept until the manager goes) and
// the names "S0".."S15" of the external signal slots. The game logic makes it by class name at
// its start, publishes it to scripts as "g_AIManager" and makes it the current AI manager
// (GetCurrentAIManager, GameManagers.h), through which AIs and matrices reach it. Prototypes ask
// it for the matrix their "DecisionMatrix" key names (GetMatrix, then FindMatrix for the index
// that AI::SetDecisionMatrix takes).
//
// A matrix file is loaded by the script function ReadMatrix (data\scripts\ai\ReadMatrix.lua),
// which returns the DecisionMatrix the file built. Scripts get new matrices with
// g_AIManager:CreateNewDecisionMatrix() and other matrices with g_AIManager:LoadMatrix(name).
#pragma once
#include "Core/AIParam.h"
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "GameLogic/GameManagers.h"

namespace ai {

class DecisionMatrix;
class Obj;

class AIManager : public Object, public IAIManager {
public:
    AIManager();
    // Releases every matrix it holds; stops being the current AI manager.
    ~AIManager() override;
    // The manager is never copied: asserts "0" and gives an empty one.
    Object* Clone() const override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

    // The current AI manager when it is one of this class.
    static AIManager* Instance();

    // A repeated name keeps its index and takes the new function; a null function answers an
    // empty value.
    int RegisterFunction(const char* name, AIFunction function) override;
    // Exact match, first wins; AI_NONE when absent.
    int FindFunction(const char* name) const;
    // The function's value for the owner; empty for an index outside the list.
    tkx::AIParam CallFunction(int index, Obj* owner) const;

    // Stores the matrix (or none) under the name, in the entry of that name when there is one.
    void RegisterMatrix(const char* name, DecisionMatrix* matrix);
    // AI_NONE when absent.
    int FindMatrix(const char* name) const;
    // The matrix of that entry; none for an index outside the list.
    DecisionMatrix* GetMatrixAt(int index) const;
    // The matrix remembered under the file name, loaded on the first request; none when the file
    // failed (it is not tried again).
    DecisionMatrix* GetMatrix(const char* fileName);
    // Runs ReadMatrix on the file; none after an error line.
    DecisionMatrix* LoadMatrix(const char* fileName);
    // A new empty matrix, kept until the manager goes; none when its class is not registered.
    DecisionMatrix* CreateNewDecisionMatrix();

    // Slot 0..15 of the name "S0".."S15"; AI_NONE for any other name.
    int FindExternSignal(const char* name) const;

    // The frame step and update kind of the game logic's current update.
    void SetFrameStep(float dt, int updateKind) override;
    float GetFrameStep() const { return m_frameStep; }
    int GetUpdateKind() const { return m_updateKind; }

    // Diagnostics: the functions as log lines at info level; functions, matrix names and matrices
    // on standard output.
    void Dump() const;
    void Print() const;

private:
    struct MatrixEntry {
        DecisionMatrix* m_matrix;
        CStr m_name;
    };
    struct RegisteredFunction {
        AIFunction m_function;
        CStr m_name;
    };

    // Keeps the matrix alive until the manager goes.
    void Keep(DecisionMatrix* matrix);

    tkx::Vector<MatrixEntry> m_Matrix;
    tkx::Vector<RegisteredFunction> m_Functions;
    tkx::Vector<CStr> m_ExternNames;
    // One count on every matrix the manager made or stored, so that neither scripts nor a
    // replaced entry can free a matrix an AI still reads.
    tkx::Vector<ref_ptr<DecisionMatrix>> m_keptMatrices;
    float m_frameStep = 0.0f;
    int m_updateKind = 0;
};

}  // namespace ai
