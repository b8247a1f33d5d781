// The smallest sound-groups file a sound manager starts from without an assertion: the three
// groups every manager needs, in their fixed order.
#pragma once

namespace test {

constexpr const char* kFixedSoundGroups = R"(<SoundGroups>
  <group id="MUSIC"/>
  <group id="SOUND2D"/>
  <group id="SOUND3D"/>
</SoundGroups>)";

}  // namespace test
