// The UI server's named sounds: preloaded 2D sounds of the schema, played by name.
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/GfxServer.h"
#include "sound/ISoundManager.h"

namespace tkx {

namespace {

// Keeps the sounds of the interface in m_sounds, each entry holding the id the sound manager gave
// it. LoadSoundsFromXml empties the map and refills it, PlaySound looks a name up and starts it,
// and ClearSounds hands the ids back. The manager is fetched through APP0 on every call, so each
// of these copes with there being none.
constexpr int kSoundType = 0;
constexpr int kSound2DGroup = 1;
constexpr int kMaxPlaybacks = 4;
constexpr int kPriority = 255;

ISoundManager* SoundManager()
{
    return APP0 ? APP0->GetSoundManager() : nullptr;
}

}  // namespace

// Bad items are logged and skipped, and the result is still true; only a null argument gives
// false. Without a manager every item that reaches CreateSound's place counts as not loadable, so
// the map stays empty.
bool GfxServer::LoadSoundsFromXml(cmn::XmlFile* file, cmn::XmlNode* sounds)
{
    if (!file || !sounds)
        return false;
    ClearSounds();
    ISoundManager* manager = SoundManager();
    ref_ptr<cmn::XmlNode> item(file->CreateNode(cmn::XML_EMPTY));
    for (bool found = sounds->FirstChild(item.get(), "SoundInfo"); found;
         found = item->NextSibling(item.get(), "SoundInfo")) {
        CStr name, soundFile;
        cmn::ReadXmlString(name, item.get(), "Name");
        if (name.Length() == 0) {
            LogLine(LOG_WARNING, "GfxServer::LoadSoundsFromXml error - empty sound mame");
            continue;
        }
        // The first loaded sound keeps the name. The test comes before CreateSound, so a duplicate
        // never creates an id that no entry would hold. An item that failed to load doesn't block
        // a later one of the same name.
        if (m_sounds.count(name)) {
            LogLine(LOG_WARNING, CStr("GfxServer::LoadSoundsFromXml error - sound with name ") + name +
                                     " already exists. Second sound would be ignored");
            continue;
        }
        cmn::ReadXmlString(soundFile, item.get(), "File");
        if (soundFile.Length() == 0) {
            LogLine(LOG_WARNING, CStr("GfxServer::LoadSoundsFromXml error - sound file name is empty for sound ") + name);
            continue;
        }
        const int sound =
            manager ? manager->CreateSound(soundFile.c_str(), kSoundType, kSound2DGroup, kMaxPlaybacks, kPriority) : -1;
        if (sound == -1) {
            LogLine(LOG_WARNING, CStr("GfxServer::LoadSoundsFromXml error - cannot load sound from file ") + soundFile);
            continue;
        }
        auto info = std::make_unique<SoundInfo>();
        info->name = name;
        info->file = soundFile;
        info->sound = sound;
        cmn::ReadXmlBool(info->looped, item.get(), "Looped");
        m_sounds[name] = std::move(info);
    }
    return true;
}

int GfxServer::PlaySound(const CStr& name, const bool* looped)
{
    ISoundManager* manager = SoundManager();
    if (!manager || !CVAR(snd_Enable).GetB())
        return -1;
    const auto found = m_sounds.find(name);
    if (found == m_sounds.end() || !found->second || found->second->sound == -1)
        return -1;
    // A non-null looped overrides the stored flag, so a pointer to false plays a looping sound
    // once.
    return manager->PlaySound(found->second->sound, looped ? *looped : found->second->looped);
}

void GfxServer::ClearSounds()
{
    ISoundManager* manager = SoundManager();
    // The ids live only in these entries, so they are given back before the map is cleared.
    for (auto& [name, info] : m_sounds)
        if (manager && info && info->sound != -1)
            manager->DeleteSound(info->sound);
    m_sounds.clear();
}

}  // namespace tkx
