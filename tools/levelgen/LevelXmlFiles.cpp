#include "tools/levelgen/LevelXmlFiles.h"

#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/landscape/TileSetFile.h"

#include <cstdio>

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace levelgen {

namespace {

// A slow swell that runs up the beach and a second, faster ripple with a fixed spread.
struct WaveRecord {
    float tlevel, tamplitude, tphase, tfreq;
    float slevel, samplitude, sphase, sfreq;
    float scomp;  // negative: animated
};
constexpr WaveRecord kWaves[] = {
    {0.1f, 0.25f, 0.0f, 0.2f, 2.0f, 0.9f, 0.15f, 0.2f, -1.0f},
    {0.3f, 0.2f, 1.57f, 0.15f, 0.0f, 0.0f, 0.0f, 0.0f, 2.5f},
};

ref_ptr<XmlNode> AppendElement(XmlFile& document, XmlNode* parent, const char* name)
{
    ref_ptr<XmlNode> element(document.CreateNode(tkx::cmn::XML_ELEMENT, name));
    if (parent)
        parent->AppendChild(element.get());
    else
        document.AppendChild(element.get());
    return element;
}

bool Save(const std::string& path, XmlFile* document)
{
    CStr error;
    if (tkx::WriteXmlFile(path.c_str(), document, error))
        return true;
    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
    return false;
}

}  // namespace

bool WriteBeachSets(const std::string& path)
{
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = AppendElement(*document, nullptr, "Beachsets");
    for (const WaveRecord& record : kWaves) {
        ref_ptr<XmlNode> wave = AppendElement(*document, root.get(), "Wave");
        using tkx::cmn::WriteXmlAttrFloat;
        WriteXmlAttrFloat(wave.get(), "tlevel", record.tlevel);
        WriteXmlAttrFloat(wave.get(), "tamplitude", record.tamplitude);
        WriteXmlAttrFloat(wave.get(), "tphase", record.tphase);
        WriteXmlAttrFloat(wave.get(), "tfreq", record.tfreq);
        if (record.scomp >= 0.0f) {
            WriteXmlAttrFloat(wave.get(), "scomp", record.scomp);
        } else {
            WriteXmlAttrFloat(wave.get(), "slevel", record.slevel);
            WriteXmlAttrFloat(wave.get(), "samplitude", record.samplitude);
            WriteXmlAttrFloat(wave.get(), "sphase", record.sphase);
            WriteXmlAttrFloat(wave.get(), "sfreq", record.sfreq);
        }
        wave->SetAttribute("texture", kWaveTexture);
    }
    return Save(path, document.get());
}

bool WriteEmptyWorld(const std::string& path)
{
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root = AppendElement(*document, nullptr, "World");
    root->SetAttribute("LastId", "0");
    return Save(path, document.get());
}

bool WriteTileInfo(const std::string& path, const std::vector<LandTypeEntry>& types)
{
    tkx::Vector<TileSetEntry> entries;
    for (const LandTypeEntry& entry : types)
        entries.push_back({entry.name.c_str(), entry.file.c_str(), 0});
    CStr error;
    if (WriteTileSet(path.c_str(), entries, error))
        return true;
    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
    return false;
}

}  // namespace levelgen
