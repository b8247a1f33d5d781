// A console of its own for each test, with the variables of a private engine configuration (so
// that no test changes the kernel's), a clipboard double on the kernel, and the console's text
// read back as lines.
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Engine/console/ConsoleImp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace console_test {

class FakeClipboard : public tkx::Kernel::Clipboard {
public:
    CStr GetText() override { return CStr(m_text.c_str()); }
    bool SetText(const char* text) override
    {
        m_text = text ? text : "";
        return true;
    }
    std::string m_text;
};

// Code word of a key with modifier bits.
constexpr int Key(int character, int modifiers = 0)
{
    return character | modifiers;
}

class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() : m_config(new tkx::EngineConfig()), m_console(new tkx::ConsoleImp())
    {
        tkx::g_Kernel->SetClipboard(&m_clipboard);
    }
    ~ConsoleTest() override { tkx::g_Kernel->SetClipboard(nullptr); }

    void RegisterEngineVariables()
    {
        for (tkx::CVar* variable : m_config->GetVariables())
            m_console->RegisterVariable(variable, nullptr);
    }
    void Start(bool withVariables = true)
    {
        if (withVariables)
            RegisterEngineVariables();
        m_console->Init(1024, 768);
    }

    // The console's text from the first written line on, trailing blanks cut.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const CStr& line : m_console->GetText().DumpLines())
            lines.emplace_back(line.c_str());
        return lines;
    }
    std::string Text() const
    {
        std::string text;
        for (const std::string& line : Lines())
            text += line + "\n";
        return text;
    }
    // Executes a line and returns what it printed.
    std::string Execute(const char* line)
    {
        m_console->Clear();
        m_console->ExecuteCommand(line);
        return Text();
    }
    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            m_console->KeyDown(static_cast<unsigned char>(*c));
    }
    std::string EditLine() const { return m_console->GetInput().GetText(); }
    int Caret() const { return m_console->GetInput().GetCaret(); }

    std::unique_ptr<tkx::EngineConfig> m_config;
    ref_ptr<tkx::ConsoleImp> m_console;
    FakeClipboard m_clipboard;
};

}  // namespace console_test
