// The fixture of the sound manager tests: a manager over the recording library, a sound groups
// file written into a temporary folder, and the log and assertions captured.
#pragma once
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "sound/ISoundManager.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/sound/RecordingSoundLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace test {

// Ids follow this order, from MUSIC 0 to IDLE 4. Volumes are percentages, and the values left out
// in ENGINE and IDLE let the tests see what is inherited.
constexpr const char* kGroups = R"(<SoundGroups>
  <group id="MUSIC"/>
  <group id="SOUND2D"/>
  <group id="SOUND3D" minDist="5" maxDist="400">
    <group id="ENGINE" volume="80" maxDist="80">
      <group id="IDLE" volume="50" minDist="50"/>
    </group>
  </group>
</SoundGroups>)";

// Tests call Make for an unstarted manager or Started for a running one, then read the recorded
// calls, the log and the assertions.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recording library is one shared instance, so calls, files and channels left by an
        // earlier test must go first.
        RecordingSoundLibrary::Instance().Reset();
        fake().files = {{"click.wav", {}}, {"music_a.ogg", {60000, false}}, {"music_b.ogg", {60000, false}},
                        {"music_c.ogg", {60000, false}}};
    }
    void TearDown() override
    {
        // Null when a test made no manager or released it itself.
        if (m_manager)
            m_manager->Release();
    }

    static RecordingSoundLibrary& fake() { return RecordingSoundLibrary::Instance(); }

    tkx::ISoundManager& Make(const platform::SoundLibrary* table = RecordingSoundLibrary::Table())
    {
        m_manager = tkx::CreateSoundManager(table);
        // The fixture holds this reference, so a single Release destroys the manager. A test that
        // makes another must release the first, as the pointer is overwritten.
        m_manager->AddRef();
        return *m_manager;
    }
    // A started manager with the groups file (the fixture's unless given).
    tkx::ISoundManager& Started(const char* groups = kGroups, int maxChannels = 32)
    {
        Make();
        EXPECT_TRUE(m_manager->Init(22050, 16, maxChannels, m_folder.Write("SoundGroups.xml", groups).c_str()));
        // Drops the calls made by Init, so a test sees only its own.
        fake().TakeCalls();
        return *m_manager;
    }
    bool Logged(const std::string& text) const
    {
        const auto texts = m_log.texts();
        // Part of a line is enough here, while Asserted compares the whole text of the expression.
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    bool Asserted(const std::string& text) const
    {
        const auto& texts = m_asserts.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    TempFolder m_folder;
    LogCapture m_log;
    AssertRecorder m_asserts;
    tkx::ISoundManager* m_manager = nullptr;
};

}  // namespace test
