// The camera of a saved game read from its element: a pose or field of view holding a number
// that is not finite is refused whole, with one error line.
#include "Engine/CameraParams.h"

#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

namespace {

// The last case pairs a valid pose with a bad field of view, and the old origin must survive there
// too, so the pose may not be applied before the field of view has been checked.
TEST(CameraParams, ANumberThatIsNotFiniteLeavesTheCameraAsItWas)
{
    const struct {
        const char* attributes;
        const char* line;
    } cases[] = {
        {"WorldOrigin='nan 2 3' RotYaw='0.5'", "Error: camera pose with a number that is not finite: refused"},
        {"WorldOrigin='1 2 3' RotYaw='nan'", "Error: camera pose with a number that is not finite: refused"},
        {"WorldOrigin='1 2 3' RotRoll='inf'", "Error: camera pose with a number that is not finite: refused"},
        {"WorldOrigin='1 2 3' FovX='nan'", "Error: camera field of view that is not finite: refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        CameraParams camera;
        // These values differ from those in the elements, which lets a partly applied pose show up
        // below.
        camera.WorldOrigin = CVector(4.0f, 5.0f, 6.0f);
        camera.RotYaw = 0.25f;
        auto document = test::ParseDocument(std::string("<Camera ") + c.attributes + "/>");
        auto element = test::NewHandle(*document);
        document->FirstChild(element.get());
        test::LogCapture log;
        EXPECT_FALSE(camera.ReadFromXmlNode(element.get()));
        // Comparing the whole list also fails on a second error line.
        EXPECT_EQ(log.texts(), std::vector<std::string>{c.line});
        EXPECT_FLOAT_EQ(camera.WorldOrigin.x, 4.0f);
        EXPECT_FLOAT_EQ(camera.RotYaw, 0.25f);
        // Nothing here sets FovX, so 120 is the value a new CameraParams starts with.
        EXPECT_FLOAT_EQ(camera.FovX, 120.0f);
    }
    // The same reading with finite numbers must succeed, or refusing everything would pass the
    // cases above.
    CameraParams camera;
    auto document = test::ParseDocument("<Camera WorldOrigin='1 2 3' RotYaw='0.5' FovX='100'/>");
    auto element = test::NewHandle(*document);
    document->FirstChild(element.get());
    EXPECT_TRUE(camera.ReadFromXmlNode(element.get()));
    EXPECT_FLOAT_EQ(camera.WorldOrigin.z, 3.0f);
    EXPECT_FLOAT_EQ(camera.RotYaw, 0.5f);
    EXPECT_FLOAT_EQ(camera.FovX, 100.0f);
}

}  // namespace
