/*
 * Defines two status icons as colour functions of the texel position and passes them to
 * WriteArgbIcons, which encodes and writes them. Both share the ring and differ in colour and in
 * the mark inside it.
 */
#include "tools/texgen/QuestIcons.h"

#include "tools/texgen/UiTextures.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace texgen {

namespace {

constexpr uint32_t kQuestIconClear = 0x00000000u;
constexpr int kQuestIconSize = 24;

// 11.5 is the middle of texels 0 to 23, which keeps the ring symmetric; it must follow
// kQuestIconSize.
double QuestIconRadius(int x, int y) { return std::hypot(x - 11.5, y - 11.5); }

bool InQuestRing(int x, int y) { return QuestIconRadius(x, y) < 11 && QuestIconRadius(x, y) >= 9; }

// A tick from the lower left over the bottom to the upper right.
bool InQuestTick(int x, int y)
{
    // Both strokes are three texels tall and meet at (10, 16); the long one ends at (17, 9).
    const bool down = x >= 6 && x <= 10 && std::abs((y - 12) - (x - 6)) < 2;
    const bool up = x >= 10 && x <= 17 && std::abs((y - 16) + (x - 10)) < 2;
    return down || up;
}

}  // namespace

bool WriteQuestIcons(const std::string& dataFolder)
{
    const std::vector<ArgbIcon> icons = {
        {"completed", kQuestIconSize, kQuestIconSize,
         [](int x, int y) { return InQuestRing(x, y) || InQuestTick(x, y) ? 0xFF60D060u : kQuestIconClear; }},
        {"noncompleted", kQuestIconSize, kQuestIconSize,
         [](int x, int y) { return InQuestRing(x, y) || QuestIconRadius(x, y) < 3 ? 0xFFF0B030u : kQuestIconClear; }},
    };
    return WriteArgbIcons((std::filesystem::path(dataFolder) / "if" / "art" / "quests").string(), icons);
}

}  // namespace texgen
