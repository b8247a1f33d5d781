/*
 * Sets up the surroundings a World needs and takes them down again. The constructor picks or makes
 * a device, starts the application over it, copies the listed shaders into a temporary folder,
 * makes that the process's current folder and registers the names with the file server. The
 * destructor goes through these steps backwards. The current folder and the file server are shared
 * by the whole process, so two environments alive at once have to be destroyed in reverse order of
 * creation.
 */
#include "support/world/WorldEnvironment.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "dxrender9/CDevice.h"

#include <cstdlib>

namespace test {

namespace {

// The landscape's shaders (the grass's among them), the scene graph's pass effects and shaders,
// the water's, then the road pieces' material.
constexpr const char* kShaders[] = {
    "landscapeSolid_ps11.vs",    "landscapeSolid_ps11.ps",
    "landscapeDetail_ps11.vs",   "landscapeDetail_ps11.ps",   "landscapeCombined_ps20.vs",
    "landscapeCombined_ps20.ps", "landscapeZpass.vs",         "landscapeZpass.ps",       "landscapeCell.vsh",
    "landscapeLight.vsh",        "landscapeLight.psh",        "landscapeLayers.vsh",     "landscapeLayers.psh",
    "landscapeShadowMap.vsh",    "landscapeShadowMap.psh",
    "surf.fx",                   "grassTest_vs11.vs",         "grassTest_ps11.ps",
    "scenePass.fxh",             "modelPass.fxh",             "lightPass.fxh",             "lightReach.fxh",
    "cellVertex.fxh",            "cellPoint.fxh",             "lsProjector.fx",            "roadProjector.fx",
    "objectProjector.fx",        "projectedShadows.fxh",      "shadowShade.fxh",
    "treeProjector.fx",          "roadLight.fx",              "lsLight.fx",              "objectlight.fx",
    "treeLight.fx",              "roadSprite.fx",             "lsSprite.fx",             "shadow.fx",
    "blurShadow.fx",             "lsShadows.fx",              "roadShadows.fx",          "lsDetailedShadows.fx",
    "roadDetailedShadows.fx",    "shadowMap.fx",              "contour.fx",              "grassShadows.vs",
    "grassShadows.ps",
    "waterPatch.vsh",            "waterSurface.vsh",          "waterSurface.psh",        "waterBump.vsh",
    "waterBump.psh",             "waterTest_ps20.vs",         "waterTest_ps20.ps",       "waterTestMed_ps20.vs",
    "waterTestMed_ps20.ps",      "waterTestLow_ps20.vs",      "waterTestLow_ps20.ps",    "waterTest_ps11.vs",
    "waterTest_ps11.asm",        "waterTest_ps14.vs",         "waterTest_ps14.asm",      "water_dumb.vs",
    "water_dumb.ps",             "landscapeDeep_ps20.vs",     "landscapeDeep_ps20.ps",
    "road.fx",                   "wheeltrace.fx",
};

}  // namespace

WorldEnvironment::WorldEnvironment(tkx::CDevice* device, const char* logName) : m_device(device)
{
    if (!m_device) {
        m_recording = std::make_unique<testsupport::RecordingDevice>();
        m_device = m_recording->Get();
    }
    m_application = std::make_unique<testsupport::DeviceApplication>(m_device, logName);
    // Without the variable nothing is copied and HasShaders() is false, but the rest of the
    // environment is still set up.
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    std::error_code error;
    m_previousFolder = std::filesystem::current_path(error);
    std::filesystem::create_directories(m_work.path() / "data" / "shaders");
    m_hasShaders = source != nullptr;
    for (const char* name : kShaders) {
        const std::string relative = std::string("data/shaders/") + name;
        // The copy stands before the && so that it runs for each name even after an earlier one
        // failed; the other way round, the first failure would skip the remaining files. One
        // failed copy leaves m_hasShaders false for good.
        if (source)
            m_hasShaders = std::filesystem::copy_file(std::filesystem::path(source) / relative, m_work.path() / relative,
                                                      error) &&
                           m_hasShaders;
        // The name is kept whether or not the copy worked, so the destructor removes exactly the
        // names that were added.
        m_registered.push_back(relative);
    }
    // The folder changes only after the copying, so a relative source folder still resolves
    // against the folder the process started in. The registered names are relative and resolve
    // from here on.
    std::filesystem::current_path(m_work.path(), error);
    for (const std::string& name : m_registered)
        tkx::g_Kernel->GetFileServer()->AddFile(name.c_str());
}

WorldEnvironment::~WorldEnvironment()
{
    // The names go while the application still exists, since the constructor registered them after
    // it was made.
    for (const std::string& name : m_registered)
        tkx::g_Kernel->GetFileServer()->RemoveFile(name.c_str());
    std::error_code error;
    // Leaves the working folder before m_work is destroyed; Windows does not remove a folder that
    // is still current.
    std::filesystem::current_path(m_previousFolder, error);
    // Members are destroyed in reverse order of declaration, which would drop the two temporary
    // folders before the application. The explicit reset ends the application first, while its
    // device and the folders remain.
    m_application.reset();
}

}  // namespace test
