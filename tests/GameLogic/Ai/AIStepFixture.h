// An owner whose AI runs the test matrix (tests\data\ai\test_matrix.lua): commands, steps and the
// state names of both stacks.
#pragma once
#include "GameLogic/Ai/AIFixture.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace gltest {

class AIStep : public ScriptedMatrix {
protected:
    // The test matrix's commands.
    static constexpr int kMove = 1;
    static constexpr int kAttack = 2;
    static constexpr int kStop = 3;

    AIStep()
    {
        matrix = manager->GetMatrix(kTestMatrix);
        EXPECT_NE(matrix, nullptr);
        owner = NewOwner("truck");
        ai().SetDecisionMatrix(manager->FindMatrix(kTestMatrix));
    }

    ai::AI& ai() { return owner->ai; }
    void Step(int updates = 1)
    {
        for (int i = 0; i < updates; ++i)
            ai().AIAction(owner);
    }
    void Give(int command, const tkx::AIParam& argument = {}) { ai().SetCommand(command, argument, {}, {}); }
    static tkx::AIParam Id(int id) { return tkx::AIParam(id); }
    static tkx::AIParam Position(float x, float y, float z)
    {
        tkx::AIParam position;
        position.SetVector(CVector(x, y, z));
        return position;
    }
    static std::string Name(const ai::MatrixState& state) { return state.m_name.c_str(); }
    // The state names of a stack, bottom first; "?" for a state outside the matrix.
    static std::string Names(const ai::AI::StateStack& stack, const ai::DecisionMatrix* level)
    {
        std::string names;
        for (const ai::AI::StackElement& element : stack) {
            names += names.empty() ? "" : " ";
            const bool known = level && level->IsFittedState(element.m_stateNum);
            names += known ? Name(level->GetState(element.m_stateNum)) : "?";
        }
        return names;
    }
    // The sublevel of the state Move.
    const ai::DecisionMatrix* Sublevel() const { return matrix->GetState(1).m_sublevel.get(); }
    std::string Upper() { return Names(ai().GetStateStack2(), matrix); }
    std::string Lower() { return Names(ai().GetStateStack1(), Sublevel()); }

    // Reads the AI from the text of an "AI" element.
    static void LoadAI(ai::AI& loaded, const std::string& text)
    {
        auto document = test::ParseDocument(text);
        auto element = test::NewHandle(*document);
        ASSERT_TRUE(document->FirstChild(element.get(), "AI")) << text;
        loaded.LoadFromXml(document.get(), element.get());
    }
    void LoadAI(const std::string& text) { LoadAI(ai(), text); }

    ai::DecisionMatrix* matrix = nullptr;
    AIOwner* owner = nullptr;
};

}  // namespace gltest
