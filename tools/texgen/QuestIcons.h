// The quest log's status icons under data/if/art/quests (icons_quests.xml names them), A8R8G8B8
// 24 x 24: a green tick in a ring (completed) and an amber ring with a dot (not completed).
// Deterministic.
#pragma once
#include <string>

namespace texgen {

bool WriteQuestIcons(const std::string& dataFolder);

}  // namespace texgen
