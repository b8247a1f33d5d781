// The beach waves: the level's beach-set file (BEACHSETS, else data\Beachsets.xml), root
// "Beachsets", one "Wave" element per wave with the attributes of BeachWave and "texture".
// A term with a fixed value (tcomp, scomp not negative) reads none of its animation attributes.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

#include <bit>

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

constexpr const char* kDefaultBeachSets = "data\\Beachsets.xml";
constexpr int kTextureKind = 2;
constexpr int kMipBias = 7;

// Ties the XML attribute names of one wave term to the BeachWave members they fill. The fields run
// in the order comp, level, amplitude, phase, frequency, and ReadTerm relies on fields[0] being
// the comp value.
struct Term {
    const char* comp;
    const char* level;
    const char* amplitude;
    const char* phase;
    const char* frequency;
    float BeachWave::*fields[5];
};
constexpr Term kTerms[] = {
    {"tcomp", "tlevel", "tamplitude", "tphase", "tfreq",
     {&BeachWave::tcomp, &BeachWave::tlevel, &BeachWave::tamplitude, &BeachWave::tphase, &BeachWave::tfreq}},
    {"scomp", "slevel", "samplitude", "sphase", "sfreq",
     {&BeachWave::scomp, &BeachWave::slevel, &BeachWave::samplitude, &BeachWave::sphase, &BeachWave::sfreq}},
};

void ReadTerm(BeachWave& wave, const XmlNode* node, const Term& term)
{
    tkx::cmn::ReadXmlFloat(wave.*term.fields[0], node, term.comp);
    if (wave.*term.fields[0] >= 0.0f)
        return;
    // Same order as fields[1] to fields[4]: names[2] is the phase and lands in fields[3].
    // Reordering one list without the other would load values into the wrong members.
    const char* names[] = {term.level, term.amplitude, term.phase, term.frequency};
    for (int i = 0; i < 4; ++i)
        tkx::cmn::ReadXmlFloat(wave.*term.fields[i + 1], node, names[i]);
}

// Gives null only when neither the level's own file nor the default one can be read. The caller
// takes the result into a ref_ptr.
XmlFile* ReadBeachSets(const CStr& levelFile)
{
    if (XmlFile* file = tkx::cmn::ReadXmlFile(levelFile.c_str(), nullptr))
        return file;
    return tkx::cmn::ReadXmlFile(kDefaultBeachSets, nullptr);
}

}  // namespace

void Landscape::LoadBeachWaves()
{
    const Level& level = m_world->GetLevel();
    ref_ptr<XmlFile> file(ReadBeachSets(level.MakePath(level.m_beachSets)));
    if (!file) {
        tkx::LogLine(tkx::LOG_INFO, "Error:No Beachset.xml file");
        return;
    }
    ref_ptr<XmlNode> root(file->CreateNode(0));
    if (!file->FirstChild(root.get(), "Beachsets"))
        return;
    tkx::IDevice* device = Device();
    ref_ptr<XmlNode> node(file->CreateNode(0));
    // One node object serves the whole walk: NextSibling writes the next match into the node it
    // starts from, so nothing read from it may be expected to last past the iteration.
    for (bool found = root->FirstChild(node.get(), "Wave"); found; found = node->NextSibling(node.get(), "Wave")) {
        BeachWave wave;
        for (const Term& term : kTerms)
            ReadTerm(wave, node.get(), term);
        CStr texture;
        tkx::cmn::ReadXmlString(texture, node.get(), "texture");
        // A wave whose texture fails to load skips only the sampler settings; it still joins the
        // list below.
        if (device && device->LoadTexture(&wave.texture, texture, kTextureKind) >= 0) {
            device->SetTextureParam(wave.texture, tkx::kAddressU, tkx::kClamp);
            device->SetTextureParam(wave.texture, tkx::kAddressV, tkx::kClamp);
            // The parameter is an int, so the float travels as its raw bits: a bias of 1.0 is
            // passed as 0x3F800000, not as 1.
            device->SetTextureParam(wave.texture, kMipBias, std::bit_cast<int>(CVAR(g_shoresMipBias).GetF()));
        }
        // Waves are appended to what the list already holds, so a reload needs ReleaseBeachWaves
        // first.
        m_beachWaves.push_back(wave);
    }
}

void Landscape::ReleaseBeachWaves()
{
    if (tkx::IDevice* device = Device())
        for (BeachWave& wave : m_beachWaves)
            if (wave.texture >= 0)
                device->ReleaseTexture(wave.texture);
    // Swapping with an empty temporary also gives back the storage, which clear() would keep.
    tkx::Vector<BeachWave>().swap(m_beachWaves);
}
