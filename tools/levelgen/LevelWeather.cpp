/*
 * Builds the whole XML tree in memory from two name tables, weathers outside and times of day
 * inside, and touches the disk only in the final write.
 */
#include "tools/levelgen/LevelWeather.h"

#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/Weather/Weather.h"

#include <cstdio>

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace levelgen {

bool WriteWeatherDetail(const std::string& path)
{
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root(document->CreateNode(tkx::cmn::XML_ELEMENT, "Weather"));
    document->AppendChild(root.get());
    for (const char* name : kLevelWeathers) {
        ref_ptr<XmlNode> item(document->CreateNode(tkx::cmn::XML_ELEMENT, "WeatherItem"));
        root->AppendChild(item.get());
        item->SetAttribute("name", name);
        for (const char* time : Weather::kTimeOfDayNames) {
            ref_ptr<XmlNode> clouds(document->CreateNode(tkx::cmn::XML_ELEMENT, "ColorType"));
            item->AppendChild(clouds.get());
            clouds->SetAttribute("name", time);
            // The file name depends on the time of day alone, so all weathers share one set: a
            // time called "noon" would give clouds_noon.tga under both "clear" and "storm".
            clouds->SetAttribute("CloudsTexture", (CStr("clouds_") + time + ".tga").c_str());
        }
    }
    CStr error;
    if (tkx::WriteXmlFile(path.c_str(), document.get(), error))
        return true;
    // The caller learns only that the write failed; the reason goes to stderr here.
    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
    return false;
}

}  // namespace levelgen
