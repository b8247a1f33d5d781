/*
 * Reads the descriptions of levels and checkpoints from XML nodes and manages the textures of a
 * level's pictures. Loading a level fills its texts and lists and loads three of its pictures at
 * once, while image 0 waits until EnsureImage0Texture is called. In the texture handles a negative
 * value means that nothing is held, and both the later loading and the destructor go by that. Each
 * loader returns false and logs a line when a required attribute is empty; the fields read up to
 * then keep their new values.
 */
#include "Game/UiMisc/LevelInfo.h"

#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/WndServices.h"
#include "Game/Application/CTessark3d.h"
#include "Game/music/BlockMusicManager.h"
#include "dxrender9/IDevice.h"

namespace {

// LoadTexture's flags of the pictures loaded with the description and of image 0.
constexpr int kDescriptionImageFlags = 2;
constexpr int kImage0Flags = 4;

using tkx::cmn::ReadXmlString;

// The texture of a named picture, holding one reference; -1 for an empty name or no device, a
// failed load's negative handle otherwise.
int LoadPicture(const CStr& fileName, int flags)
{
    tkx::IDevice* device = StationDevice();
    if (fileName.IsEmpty() || !device)
        return -1;
    // Starts at -1 so that a load which writes no handle still counts as failed.
    int handle = -1;
    device->LoadTexture(&handle, fileName, flags);
    return handle;
}

// With no game or no music manager every name counts as unknown.
bool IsKnownMusicBlock(const CStr& name)
{
    const CTessark3d* game = GetGame();
    const BlockMusicManager* music = game ? game->GetBlockMusic() : nullptr;
    return music && music->HasBlock(name);
}

}  // namespace

LevelInfo::~LevelInfo()
{
    // The wait comes before the releases so that the render thread has caught up before any
    // texture loses its reference.
    tkx::WaitForRenderThread();
    for (int* handle : {&image0Texture, &image1Texture, &image2Texture, &imageDescrTexture})
        if (*handle >= 0)
            ReleaseUiTexture(*handle);
}

bool LevelInfo::LoadFromXml(tkx::cmn::XmlNode* node, tkx::cmn::XmlFile* xml)
{
    if (!node || !xml || node->IsNull()) {
        tkx::LogLine(tkx::LOG_INFO, "Error loading a LevelInfo - invalid node or file");
        return false;
    }
    // The name and the file are the two required attributes. The results of the other reads are
    // ignored, so a missing text or picture name doesn't fail the load.
    ReadXmlString(name, node, "name");
    if (name.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "Error loading a LevelInfo - empty level name");
        return false;
    }
    ReadXmlString(file, node, "file");
    if (file.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "Error loading a LevelInfo - empty file name");
        return false;
    }
    ReadXmlString(fullName, node, "fullName");
    ReadXmlString(diz0, node, "diz0");
    ReadXmlString(diz1, node, "diz1");
    ReadXmlString(image0, node, "image0");
    ReadXmlString(image1, node, "image1");
    ReadXmlString(image2, node, "image2");
    ReadXmlString(imageDescr, node, "imageDescr");
    tkx::cmn::ReadXmlVector(north, node, "north");
    // A word that is no flag word keeps the default.
    tkx::cmn::ReadXmlBool(multiplayer, node, "multiplayer");
    tkx::cmn::ReadXmlBool(gamelevel, node, "gamelevel");
    tkx::SplitParamList(node->GetAttribute("splashes"), splashes);
    tkx::SplitParamList(node->GetAttribute("musicBlocks"), musicBlocks);
    // Block names are checked only while music is enabled. An unknown name is logged but stays in
    // the list, and the level still loads.
    if (CVAR(mus_Enable).GetB())
        for (const CStr& block : musicBlocks)
            if (!IsKnownMusicBlock(block))
                tkx::LogLine(tkx::LOG_ERROR,
                             "Error: invalid music block name: '" + block + "' for level info '" + name + "'");
    // A picture that can't be loaded leaves a negative handle and doesn't change the result.
    image1Texture = LoadPicture(image1, kDescriptionImageFlags);
    image2Texture = LoadPicture(image2, kDescriptionImageFlags);
    imageDescrTexture = LoadPicture(imageDescr, kDescriptionImageFlags);
    return true;
}

// True means there is nothing left to load, so a level without an image 0 name succeeds while
// holding no texture. Callers must still check the handle before drawing.
bool LevelInfo::EnsureImage0Texture()
{
    // A handle already held is kept, so repeated calls load once and take no second reference.
    // After a failed load the handle is still negative, and the next call tries again.
    if (image0.IsEmpty() || image0Texture >= 0)
        return true;
    // Reached only when a load is really due, so calls with nothing to load don't wait for the
    // render thread.
    tkx::WaitForRenderThread();
    image0Texture = LoadPicture(image0, kImage0Flags);
    return image0Texture >= 0;
}

// The id and the level name are required; fullName and diz may be missing. No textures are
// involved, so nothing has to be released afterwards.
bool CheckpointInfo::LoadFromXml(tkx::cmn::XmlNode* node, tkx::cmn::XmlFile* xml)
{
    if (!node || !xml || node->IsNull()) {
        tkx::LogLine(tkx::LOG_INFO, "Error loading a CheckpointInfo - invalid node or file");
        return false;
    }
    ReadXmlString(id, node, "id");
    if (id.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "Error loading a LevelInfo - empty checkpoint name");
        return false;
    }
    ReadXmlString(levelName, node, "levelName");
    if (levelName.IsEmpty()) {
        tkx::LogLine(tkx::LOG_INFO, "Error loading a LevelInfo - empty level name");
        return false;
    }
    ReadXmlString(fullName, node, "fullName");
    ReadXmlString(diz, node, "diz");
    return true;
}
