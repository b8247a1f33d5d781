// A game logic with the real profile manager for the profile tests, run in a temporary working
// folder (so the default "data\profiles" lies below it) with an application that records the
// events posted, and helpers that write and read profile files there.
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "support/AssertRecorder.h"
#include "support/CVarOverride.h"
#include "support/EventRecordingApplication.h"
#include "support/LogCapture.h"
#include "support/ProfileGameLogic.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace profilefixture {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A profile file with the name and the elements given.
inline std::string ProfileText(const std::string& name, const std::string& body = "")
{
    return "<Profile Name=\"" + name + "\">" + body + "</Profile>";
}

inline std::string Param(const std::string& id, const std::string& type, const std::string& value)
{
    return "<Param Id=\"" + id + "\"><Value GAIParam_Type=\"" + type + "\" GAIParam_Value=\"" + value +
           "\"/></Param>";
}

class ProfileTest : public ::testing::Test {
protected:
    ProfileTest()
    {
        testlog::Open();
        asserts.clear();
        application.TakeEvents();
    }

    ai::ProfileManager& manager() const { return *ai::GetProfileManager(); }
    // A profile file in a sub-folder of data/profiles.
    void WriteProfile(const std::string& subFolder, const std::string& text) const
    {
        folder.Write("data/profiles/" + subFolder + "/profile.xml", text);
    }
    std::string ProfileFile(const std::string& subFolder) const
    {
        return ReadFile(folder.path() / "data/profiles" / subFolder / "profile.xml");
    }
    // The attribute of the element reached from the root "Profile" of the sub-folder's file
    // through the child elements named; "(none)" when something is missing.
    std::string Attribute(const std::string& subFolder, const std::vector<std::string>& path,
                          const char* attribute) const
    {
        const std::string file = (folder.path() / "data/profiles" / subFolder / "profile.xml").string();
        ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile(file.c_str(), nullptr));
        if (!document)
            return "(none)";
        ref_ptr<tkx::cmn::XmlNode> node(document->CreateNode(tkx::cmn::XML_EMPTY));
        bool found = document->FirstChild(node.get(), "Profile");
        for (const std::string& name : path)
            found = found && node->FirstChild(node.get(), name.c_str());
        const char* value = found ? node->GetAttribute(attribute) : nullptr;
        return value ? value : "(none)";
    }
    // The value text of the parameter in the sub-folder's file.
    std::string ParamValue(const std::string& subFolder, const std::string& id) const
    {
        const std::string file = (folder.path() / "data/profiles" / subFolder / "profile.xml").string();
        ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile(file.c_str(), nullptr));
        if (!document)
            return "(none)";
        ref_ptr<tkx::cmn::XmlNode> node(document->CreateNode(tkx::cmn::XML_EMPTY));
        if (!document->FirstChild(node.get(), "Profile") || !node->FirstChild(node.get(), "Params"))
            return "(none)";
        for (bool found = node->FirstChild(node.get(), "Param"); found; found = node->NextSibling(node.get(), "Param"))
            if (const char* text = node->GetAttribute("Id"); text && id == text) {
                const char* value = node->FirstChild(node.get(), "Value") ? node->GetAttribute("GAIParam_Value") : nullptr;
                return value ? value : "(none)";
            }
        return "(none)";
    }
    // The types of the events posted since the last call.
    std::vector<int> EventTypes()
    {
        std::vector<int> types;
        for (const auto& event : application.TakeEvents())
            types.push_back(std::get<0>(event));
        return types;
    }
    static bool Contains(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    test::TempFolder folder;
    // Made in the test's own folder, where it opens the log.
    test::EventRecordingApplication application;
    test::WorkingFolder working{folder.path()};
    test::CVarOverride lastProfile{CVAR(profile), ""};
    test::AssertRecorder asserts;
    test::ProfileGameLogic game;
    std::unique_ptr<ai::GameLogic>& logic = game.logic;
};

}  // namespace profilefixture
