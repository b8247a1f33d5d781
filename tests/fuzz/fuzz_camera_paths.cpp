// A camera path file (the input) loaded into the application's cinematic; every path it names is
// played from its first, second and last stored points, a few frames each, and stopped.
#include "FuzzFiles.h"

#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/scoped_ptr.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/CameraParams.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/tkxapp.h"

#include <vector>

namespace {

constexpr int kFrames = 8;
constexpr float kFrameSeconds = 0.25f;
constexpr float kPlaySeconds = 1.5f;

// The names of the "Path" elements, read as the cinematic reads the file.
std::vector<CStr> PathNames(const std::string& path)
{
    std::vector<CStr> names;
    scoped_ptr<tkx::IFile> in(tkx::g_Kernel->GetFileServer()->CreateFile());
    if (!in->Open(path.c_str(), tkx::FILE_READ))
        return names;
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    const bool parsed = file->Load(in.get());
    in->Close();
    ref_ptr<tkx::cmn::XmlNode> root(file->CreateNode(tkx::cmn::XML_EMPTY));
    ref_ptr<tkx::cmn::XmlNode> element(file->CreateNode(tkx::cmn::XML_EMPTY));
    if (!parsed || !file->FirstChild(root.get(), "Paths"))
        return names;
    for (bool found = root->FirstChild(element.get(), "Path"); found; found = element->NextSibling(element.get(), "Path"))
        if (const char* name = element->GetAttribute("Name"))
            names.push_back(CStr(name));
    return names;
}

void Play(Cinematic& cinematic, const CStr& name, int firstPoint)
{
    if (!cinematic.SelectPath(name))
        return;
    cinematic.PlayFromPoint(kPlaySeconds, firstPoint);
    CameraParams camera;
    if (cinematic.Start())
        for (int frame = 0; frame < kFrames; ++frame)
            cinematic.Update(camera, kFrameSeconds);
    cinematic.LoadDefaults();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartFileRun();
    const std::string path = fuzz::WriteInputFile(data, size, "camera_paths.xml");
    Cinematic& cinematic = *tkx::APP0->GetCinematic();
    if (!cinematic.LoadFromFile(path.c_str()))
        return 0;
    for (const CStr& name : PathNames(path)) {
        const int last = cinematic.FindPath(name).GetStoredCount();
        for (const int firstPoint : {1, 2, last})
            Play(cinematic, name, firstPoint);
    }
    return 0;
}
