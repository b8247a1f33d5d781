// The sound groups: their tree read from the sound groups file, membership, volumes and 3D
// distances.
#include "sound/CTKXSoundManager.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/math/MathUtil.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "platform/sound/SoundLibrary.h"

#include <algorithm>

namespace tkx {

namespace {

constexpr const char* kFixedGroups[] = {"MUSIC", "SOUND2D", "SOUND3D"};
constexpr const char* kFixedGroupChecks[] = {
    "m_soundGroupVector[ 0 ]->GetName() == \"MUSIC\"",
    "m_soundGroupVector[ 1 ]->GetName() == \"SOUND2D\"",
    "m_soundGroupVector[ 2 ]->GetName() == \"SOUND3D\"",
};

ref_ptr<cmn::XmlNode> EmptyHandle(cmn::XmlFile& document)
{
    return ref_ptr<cmn::XmlNode>(document.CreateNode(cmn::XML_EMPTY));
}

}  // namespace

// Groups register depth first in file order, and the first three must be MUSIC, SOUND2D and
// SOUND3D. A child nested in MUSIC would take id 1 and trip the name check for SOUND2D. These
// checks only assert; the result is false just when the file or its SoundGroups element can't be
// read.
bool CTKXSoundManager::LoadSoundGroups(const char* file)
{
    CStr error;
    ref_ptr<cmn::XmlFile> document(cmn::ReadXmlFile(file, &error));
    if (!document) {
        LogLine(LOG_INFO, CStr("Error initing sound server: ") + error);
        return false;
    }
    ref_ptr<cmn::XmlNode> groups = EmptyHandle(*document);
    if (!document->FirstChild(groups.get(), "SoundGroups")) {
        LogLine(LOG_INFO, "Load SoundServer: cannot find sound groups");
        return false;
    }
    ref_ptr<cmn::XmlNode> element = EmptyHandle(*document);
    for (bool found = groups->FirstChild(element.get(), "group"); found;
         found = element->NextSibling(element.get(), "group"))
        ReadSoundGroup(*document, *element, nullptr);

    Assert(m_soundGroupVector.size() >= 3, "m_soundGroupVector.size() >= 3");
    // Keeps the loop inside the vector when fewer than three groups were read, since execution can
    // go on after a failed Assert.
    const size_t checked = std::min(m_soundGroupVector.size(), std::size(kFixedGroups));
    for (size_t i = 0; i < checked; ++i)
        Assert(m_soundGroupVector[i]->GetName() == kFixedGroups[i], kFixedGroupChecks[i]);
    return true;
}

// A group's own "volume" is absolute; the parent supplies only the defaults.
void CTKXSoundManager::ReadSoundGroup(cmn::XmlFile& document, const cmn::XmlNode& element, const SoundGroup* parent)
{
    SoundGroup* group = new SoundGroup();
    if (parent) {
        group->parentId = parent->id;
        group->volumeFactor = parent->volumeFactor;
        group->minDist = parent->minDist;
        group->maxDist = parent->maxDist;
    }
    cmn::ReadXmlString(group->name, &element, "id");
    // The file gives volume in percent: an inherited factor of 0.5 is offered as 50, and a read 80
    // is stored as 0.8.
    float percent = group->volumeFactor * 100.0f;
    cmn::ReadXmlFloat(percent, &element, "volume");
    group->volumeFactor = percent / 100.0f;
    cmn::ReadXmlFloat(group->minDist, &element, "minDist");
    cmn::ReadXmlFloat(group->maxDist, &element, "maxDist");
    // Runs after both distances are known: minDist 30 with an inherited maxDist of 40 gives 60.
    group->maxDist = std::max(group->maxDist, 2 * group->minDist);

    // The first group of a name wins. Returning here also skips the duplicate's children, and no
    // id is used up.
    if (m_soundGroupsByName.count(group->name)) {
        LogLine(LOG_INFO, "Error: duplicate soundGroup name");
        delete group;
        return;
    }
    // The id is the index in m_soundGroupVector, so it must be taken before push_back, and the
    // group must be registered before its children read it as parentId.
    group->id = static_cast<int>(m_soundGroupVector.size());
    m_soundGroupsByName[group->name] = group;
    m_soundGroupVector.push_back(group);

    ref_ptr<cmn::XmlNode> child = EmptyHandle(document);
    for (bool found = element.FirstChild(child.get(), "group"); found; found = child->NextSibling(child.get(), "group"))
        ReadSoundGroup(document, *child, group);
}

// A valid group counts as inside itself, which lets SetGroupVolume reach the named group along
// with its descendants.
bool CTKXSoundManager::IsGroupInGroup(int groupId, int ancestorId) const
{
    if (!IsGroupId(groupId) || !IsGroupId(ancestorId))
        return false;
    // Parents are registered before their children, so the walk always moves to lower ids.
    for (int id = groupId; id != -1; id = m_soundGroupVector[id]->parentId)
        if (id == ancestorId)
            return true;
    return false;
}

int CTKXSoundManager::GroupVolumeOf(const SoundItem& item) const
{
    return IsGroupId(item.groupId) ? m_soundGroupVector[item.groupId]->volume : 0;
}

// Each group in the subtree applies its own factor straight to the given volume, without
// multiplying in its ancestors' factors. With volume 200, a factor of 0.5 stores 100 and 1.5 is
// clamped from 300 to 255.
bool CTKXSoundManager::SetGroupVolume(int groupId, uint8_t volume)
{
    if (!m_inited || !IsGroupId(groupId))
        return false;
    for (SoundGroup* group : m_soundGroupVector)
        if (IsGroupInGroup(group->id, groupId))
            group->volume = std::clamp(TruncateToInt(volume * group->volumeFactor), 0, 255);
    for (int i = 0; i < static_cast<int>(m_channels.size()); ++i) {
        if (m_channels[i] == -1)
            continue;
        Assert(m_channels[i] >= 0, "m_channels[ i ] >= 0");
        if (const SoundItem* item = ChannelSound(i))
            m_library->setVolume(i, GroupVolumeOf(*item));
    }
    return true;
}

// Answers 0 before initialisation but 255 for an unknown id. SetGroupVolume's clamp keeps the
// values it stores within a byte.
uint8_t CTKXSoundManager::GetGroupVolume(int groupId)
{
    if (!m_inited)
        return 0;
    return IsGroupId(groupId) ? static_cast<uint8_t>(m_soundGroupVector[groupId]->volume) : 255;
}

// An id of -1, which GetGroupIdByName gives for an unknown name, fails quietly, while other
// negative ids assert. On false the output is left untouched.
bool CTKXSoundManager::GetGroupMinDist(int groupId, float* out)
{
    if (!m_inited || groupId == -1)
        return false;
    if (!Assert(groupId >= 0, "groupId >= 0") || !IsGroupId(groupId) || !out)
        return false;
    *out = m_soundGroupVector[groupId]->minDist;
    return true;
}

bool CTKXSoundManager::GetGroupMaxDist(int groupId, float* out)
{
    if (!m_inited || groupId == -1)
        return false;
    if (!Assert(groupId >= 0, "groupId >= 0") || !IsGroupId(groupId) || !out)
        return false;
    *out = m_soundGroupVector[groupId]->maxDist;
    return true;
}

int CTKXSoundManager::GetGroupIdByName(const CStr& name)
{
    const auto found = m_soundGroupsByName.find(name);
    return found == m_soundGroupsByName.end() ? -1 : found->second->id;
}

}  // namespace tkx
