// The textures report of r_texturesInfo: every image of the texture manager grouped by kind,
// each group sorted by format and then by size, with its estimated memory and the totals.
#include "dxrender9/CDevice.h"

#include "Core/file/ReportFile.h"
#include "dxrender9/DeviceNames.h"

#include <algorithm>

namespace tkx {

namespace {

// Writes a text report of the texture manager's images. The images are first split into lists by
// kind; the report then gives the count of each kind, one sorted table per kind and a grand total.
// The line formatters add each image's estimate to a running total passed by reference, so a
// table's total is complete only after its last line is formatted. The per-kind totals are then
// summed for the closing line.
struct TextureKindNames {
    const char* label;    // in the general stats
    const char* section;  // heads and totals of the kind's table
};

// Indexed by the kind number, so the rows must stay in the order of the TEXKIND values.
constexpr TextureKindNames kTextureKindNames[TexMan::kKindCount] = {
    {"2D textures: ", "2D textures"},
    {"Dynamic 2D textures: ", "2D dynamic textures"},
    {"2D render targets: ", "2D render target textures"},
    {"Cube maps: ", "Cube maps"},
    {"Dynamic cube maps: ", "Dynamic cube maps"},
    {"Cube map render targets: ", "Cube map render targets"},
    {"Volume textures: ", "Volume textures"},
    {"Dynamic volume textures: ", "Dynamic volume textures"},
};

constexpr const char* kPlainTexturesHead = "   Format       Resolution           ApproxSize          Mips     File\n";
// Volume lines carry no mip column, so this head must match FormatVolumeTextureLine and the one
// above FormatTextureLine.
constexpr const char* kVolumeTexturesHead = "   Format       Resolution              ApproxSize          File\n";

// Volumes keep their description in volumeDesc, the other images in desc, so the right one must be
// picked before reading.
uint32_t TextureFormat(const TexMap& image)
{
    return image.IsVolume() ? uint32_t(image.volumeDesc.Format) : uint32_t(image.desc.Format);
}

// Used for sorting only. A cube map counts one face, which does not disturb the order because cube
// maps are listed in tables of their own.
uint32_t TextureTexels(const TexMap& image)
{
    if (image.IsVolume())
        return image.volumeDesc.Width * image.volumeDesc.Height * image.volumeDesc.Depth;
    return image.desc.Width * image.desc.Height;
}

// Format code (signed, so the four-character codes follow the numbered formats), then texels.
bool TextureListedBefore(const TexMap* a, const TexMap* b)
{
    // A8R8G8B8 is 21 and DXT1 is 0x31545844, so the plain format comes first.
    const int32_t formatA = int32_t(TextureFormat(*a));
    const int32_t formatB = int32_t(TextureFormat(*b));
    if (formatA != formatB)
        return formatA < formatB;
    return TextureTexels(*a) < TextureTexels(*b);
}

// Looks at the low two bits alone, so other load flags do not change the name.
const char* MipHandlingName(uint32_t loadFlags)
{
    switch (loadFlags & 3) {
    case 0:
        return "None";
    case 1:
        return "Point";
    default:
        return "Trilinear";
    }
}

// 65536 gives "   65536 (64.00 Kb)", which the callers pad to 22 characters.
CStr FormatTextureEstimate(uint32_t bytes)
{
    return FormatStr("%8d (%5.2f Kb)", int32_t(bytes), float(bytes) / 1024.0f);
}

// Also adds the image's estimate to total. The resolution of a cube map is that of one face while
// the estimate covers six: 256x256 in A8R8G8B8 is listed with 262144 * 6 = 1572864 bytes. The file
// name comes last and unpadded, so a long one shifts no column.
CStr FormatTextureLine(const TexMap& image, uint32_t& total)
{
    const uint32_t bytes = image.GetApproxSize();
    total += bytes;
    const CStr resolution = FormatStr("%dx%d", int(image.desc.Width), int(image.desc.Height));
    return FormatStr("%10s    %9s    %22s    %9s    ", GetFormatName(image.desc.Format), resolution.c_str(),
                     FormatTextureEstimate(bytes).c_str(), MipHandlingName(image.loadFlags)) +
           image.fileName;
}

CStr FormatVolumeTextureLine(const TexMap& image, uint32_t& total)
{
    const uint32_t bytes = image.GetApproxVolumeSize();
    total += bytes;
    const D3DVOLUME_DESC& d = image.volumeDesc;
    const CStr resolution = FormatStr("%dx%dx%d", int(d.Width), int(d.Height), int(d.Depth));
    return FormatStr("%10s    %12s    %22s    ", GetFormatName(d.Format), resolution.c_str(),
                     FormatTextureEstimate(bytes).c_str()) +
           image.fileName;
}

// 1572864 gives "1572864 (1536.00 Kb / 1.50 Mb)".
CStr FormatApproxSize(uint32_t bytes)
{
    return FormatStr("%d (%.2f Kb / %.2f Mb)", int32_t(bytes), float(bytes) / 1024.0f, float(bytes) / 1048576.0f);
}

// The kind's table; returns its total.
uint32_t WriteTextureKind(ReportFile& report, int kind, Vector<const TexMap*>& images)
{
    const TextureKindNames& names = kTextureKindNames[kind];
    const bool volume = kind == TEXKIND_FILE_VOLUME || kind == TEXKIND_DYNAMIC_VOLUME;
    // Sorts the caller's list in place. Images equal in format and texel count keep the order in
    // which the manager lists them.
    std::stable_sort(images.begin(), images.end(), TextureListedBefore);
    const CStr rule = RepeatChar('-', 98) + "\n";
    report.Text("** ").Text(names.section).Text(" (").UInt(uint32_t(images.size())).Text(" entries) **\n");
    report.Text(volume ? kVolumeTexturesHead : kPlainTexturesHead).Text(rule);
    uint32_t total = 0;
    for (const TexMap* image : images)
        report.Text(volume ? FormatVolumeTextureLine(*image, total) : FormatTextureLine(*image, total)).Text("\n");
    if (images.empty())
        report.Text("nothing\n");
    report.Text(rule);
    report.Text("Total ApproxSize for ").Text(names.section).Text(": ").Text(FormatApproxSize(total)).Text("\n");
    report.Text("\n\n");
    return total;
}

}  // namespace

// Returns false if the file cannot be opened, otherwise the result of closing it. Images that
// GroupByKind leaves out, null ones and those with a kind out of range, appear in neither the
// counts nor the totals.
bool CDevice::SaveTexturesInfo(const char* fileName)
{
    CheckRenderThread();
    ReportFile report;
    if (!report.Open(fileName))
        return false;
    report.WriteBanner("Loaded textures info");
    TexMan::KindLists lists;
    m_texMan.GroupByKind(lists);

    report.Text("** General stats **\n");
    for (int kind = 0; kind < TexMan::kKindCount; ++kind)
        report.Text(kTextureKindNames[kind].label).UInt(uint32_t(lists[size_t(kind)].size())).Text("\n");
    report.Text("\n\n");

    uint32_t total = 0;
    for (int kind = 0; kind < TexMan::kKindCount; ++kind)
        total += WriteTextureKind(report, kind, lists[size_t(kind)]);

    report.Text(RepeatChar('-', 71)).Text("\n").Text("\n\n");
    report.Text("Total ApproxSize for all textures: ").Text(FormatApproxSize(total)).Text("\n").Text("\n\n");
    return report.Close();
}

}  // namespace tkx
