// The application's section of a saved game: the engine's camera and cinematic nodes, then the
// node "Player" with the game camera and the game and control modes. The paused flag is written
// for the record only; a loaded game keeps the pause it had.
#include "Core/Kernel.h"
#include "Core/NumberText.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Game/Application/CTessark3d.h"

#include <initializer_list>

namespace {

constexpr const char* kPlayerNode = "Player";
// The text of the assertion for a node that could not be created, attached or found.
constexpr const char* kMissingNode = "0 != m_ptr";

// The values with the decimals, separated by blanks.
CStr FixedList(std::initializer_list<float> values, int decimals)
{
    CStr text;
    for (const float value : values)
        text += (text.IsEmpty() ? CStr() : CStr(" ")) + tkx::FormatFixed(value, decimals);
    return text;
}

}  // namespace

// The base class writes its part first, and if that fails no "Player" node is made. If attaching
// the node fails, what the base has written stays in the parent, so a caller must treat false as
// an incomplete section.
bool CTessark3d::SaveCameraToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent)
{
    if (!tkxApplication::SaveCameraToXml(file, parent))
        return false;
    ref_ptr<tkx::cmn::XmlNode> player(file->CreateNode(tkx::cmn::XML_ELEMENT, kPlayerNode));
    if (!player || !parent->AppendChild(player.get())) {
        tkx::Assert(false, kMissingNode);
        return false;
    }
    SaveCameraState(player.get(), m_gameCamera);
    tkx::cmn::WriteXmlAttrInt(player.get(), "CurGameMode", m_gameMode);
    tkx::cmn::WriteXmlAttrInt(player.get(), "CurControlMode", m_controlMode);
    tkx::cmn::WriteXmlAttrInt(player.get(), "Paused", m_paused ? 1 : 0);
    return true;
}

bool CTessark3d::LoadCameraFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent)
{
    if (!tkxApplication::LoadCameraFromXml(file, parent))
        return false;
    // An empty node is created for FirstChild to fill with the "Player" child it finds.
    ref_ptr<tkx::cmn::XmlNode> player(file->CreateNode(tkx::cmn::XML_EMPTY));
    if (!player || !parent->FirstChild(player.get(), kPlayerNode)) {
        tkx::Assert(false, kMissingNode);
        return false;
    }
    LoadCameraState(player.get(), m_gameCamera);
    // Both start from the current modes, so a mode that the reads below do not write stays as it
    // is.
    int gameMode = m_gameMode;
    int controlMode = m_controlMode;
    tkx::cmn::ReadXmlInt(gameMode, player.get(), "CurGameMode");
    tkx::cmn::ReadXmlInt(controlMode, player.get(), "CurControlMode");
    // Called after the camera state is in place, and through SetGameMode so that the change is
    // announced. A stored control mode of -1 is resolved there against the game mode.
    SetGameMode(gameMode, controlMode);
    return true;
}

// Writes the camera mode, the look-at point, the rotation and the desired distance. The look-back
// flags and the current distance are not part of the saved state.
void CTessark3d::SaveCameraState(tkx::cmn::XmlNode* node, const GameCameraState& camera)
{
    const CVector& at = camera.gameLookAt;
    const Quaternion& rotation = camera.lastObjQuat;
    tkx::cmn::WriteXmlAttrInt(node, "CameraMode", camera.cameraMode);
    node->SetAttribute("GameLookAt", FixedList({at.x, at.y, at.z}, 3).c_str());
    // The order is x, y, z, w. Four decimals are used instead of three because the components of a
    // unit quaternion never exceed 1 in size.
    node->SetAttribute("LastObjQuat", FixedList({rotation.x, rotation.y, rotation.z, rotation.w}, 4).c_str());
    node->SetAttribute("DesiredDistance", tkx::FormatFixed(camera.desiredDistance, 3).c_str());
}

void CTessark3d::LoadCameraState(const tkx::cmn::XmlNode* node, GameCameraState& camera)
{
    // The attribute names must match those in SaveCameraState, letter for letter; a name changed
    // in both places would still cut off the games saved before.
    tkx::cmn::ReadXmlInt(camera.cameraMode, node, "CameraMode");
    tkx::cmn::ReadXmlVector(camera.gameLookAt, node, "GameLookAt");
    tkx::cmn::ReadXmlQuaternion(camera.lastObjQuat, node, "LastObjQuat");
    tkx::cmn::ReadXmlFloat(camera.desiredDistance, node, "DesiredDistance");
}
