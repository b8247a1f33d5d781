/*
 * Loads the town loops into one list per interior and plays a random entry of the list asked for.
 * Init fills the lists through the sound manager, so playing before it finds them empty and starts
 * nothing. Both play methods go through Play, which stops the old loop first; m_channel carries
 * the playing channel between calls, with -1 for none.
 */
#include "Game/music/TownMusicManager.h"

#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Game/music/ApplicationSound.h"
#include "Game/music/Sound2D.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "sound/ISoundManager.h"

using namespace tkx;
using namespace tkx::cmn;

void TownMusicManager::Init()
{
    // Cleared before the music setting is read, so a repeated Init with music off leaves no old
    // sounds.
    m_shopSounds.clear();
    m_workshopSounds.clear();
    if (!CVAR(mus_Enable).GetB())
        return;
    const CStr& path = CVAR(snd_pathToTownAmbient).GetS();
    CStr error;
    ref_ptr<XmlFile> document(ReadXmlFile(path.c_str(), &error));
    if (!document) {
        LogLine(LOG_ERROR, CStr("Error: reading file: ") + path + error);
        return;
    }
    ref_ptr<XmlNode> root(document->CreateNode(XML_EMPTY));
    ISoundManager* sound = ApplicationSound();
    if (!document->FirstChild(root.get(), "TownAmbience") || !sound)
        return;
    ai::ForEachChildElement(document.get(), root.get(), "Sound", [&](XmlNode* element) {
        CStr file, type;
        ReadXmlString(file, element, "path");
        ReadXmlString(type, element, "type");
        const int id = sound->CreateSound(file.c_str(), kSound2D, kSound2DGroup, kMaxPlaybacks, kPriority);
        // A sound of another type is in neither list and so is not picked.
        if (type == CStr("shop"))
            m_shopSounds.push_back(id);
        else if (type == CStr("workshop"))
            m_workshopSounds.push_back(id);
    });
}

int TownMusicManager::PlayShopAmbience()
{
    return Play(m_shopSounds);
}

int TownMusicManager::PlayWorkshopAmbience()
{
    return Play(m_workshopSounds);
}

int TownMusicManager::Play(const Vector<int>& sounds)
{
    if (!CVAR(mus_Enable).GetB())
        return -1;
    Stop();
    ISoundManager* sound = ApplicationSound();
    // The empty test also keeps the remainder from dividing by zero. With 3 sounds the index is 0
    // to 2.
    if (!sounds.empty() && sound)
        m_channel = sound->PlaySound(sounds[Rand() % sounds.size()], true);
    return m_channel;
}

void TownMusicManager::Stop()
{
    ISoundManager* sound = ApplicationSound();
    if (!CVAR(mus_Enable).GetB() || m_channel == -1 || !sound)
        return;
    sound->StopChannel(m_channel);
    // Forgetting the channel makes a second Stop do nothing.
    m_channel = -1;
}
