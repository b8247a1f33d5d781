/*
 * Checks how the device stores user clip planes and when it passes them to the recording backend.
 * Planes are set and enabled on the device, but their coefficients go out when a draw is
 * committed, and the commit's flag picks the world form or the clip-space form. The device keeps
 * both forms, and the second depends on the camera and projection matrices. The fixture brings the
 * device up, commits once and clears the call log, so the tests can compare exact call lists.
 */
#include "RecordingDeviceFixture.h"

#include "Core/math/CMatrix.h"

#include <bit>
#include <cmath>
#include <string>
#include <vector>

namespace {

using CallTexts = std::vector<std::string>;

std::string ClipPlaneCall(int index, const float* plane)
{
    std::string text = "SetClipPlane(" + std::to_string(index);
    for (int i = 0; i < 4; ++i)
        text += "," + std::to_string(std::bit_cast<uint32_t>(plane[i]));
    return text + ")";
}

class ClipPlanesTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        m_device->CommitBeforeDraw(true);
        // Clearing comes last because bring-up and the first commit may record calls, which would
        // upset the exact lists below.
        Calls().Clear();
    }
};

TEST_F(ClipPlanesTest, PlaneIsStoredAsNormalAndNegatedDistance)
{
    m_device->SetClipPlane(0, 0, 1, 0, 5);
    const float* plane = m_device->GetWorldClipPlane(0);
    // The distance 5 is stored as -5, so height 6 gives 6 - 5 = 1 and height 4 gives 4 - 5 = -1.
    EXPECT_EQ((std::vector<float>{0, 1, 0, -5}), std::vector<float>(plane, plane + 4));
    // A point at height 6 is on the kept side, one at height 4 is not.
    EXPECT_GT(plane[1] * 6 + plane[3], 0.0f);
    EXPECT_LT(plane[1] * 4 + plane[3], 0.0f);
    EXPECT_EQ(CallTexts {}, Calls().Texts());
}

TEST_F(ClipPlanesTest, EnableSetsTheMaskThroughTheCache)
{
    // Bit n stands for plane n. Enabling 2 gives 4, repeating it or disabling the idle plane 4
    // sends nothing, enabling 0 gives 5, and disabling 2 leaves 1.
    m_device->EnableClipPlane(2, true);
    m_device->EnableClipPlane(2, true);
    m_device->EnableClipPlane(4, false);
    m_device->EnableClipPlane(0, true);
    m_device->EnableClipPlane(2, false);
    EXPECT_EQ((CallTexts {"SetRenderState(152,4)", "SetRenderState(152,5)", "SetRenderState(152,1)"}),
              Calls().Texts());
}

TEST_F(ClipPlanesTest, EnabledPlanesAreSentBeforeEachDrawInTheFormItNeeds)
{
    // The camera is tilted and away from the origin, so the two forms of a plane differ. The
    // inequality check further down depends on that.
    const CMatrix camera = CMatrix::LookAt(CVector(0, 10, -5), CVector(0, 0, 0), CVector(0, 1, 0));
    m_device->SetCameraMatrix(&camera);
    for (int index = 0; index < 6; ++index)
        m_device->SetClipPlane(index, 0, 1, 0, float(index));
    m_device->EnableClipPlane(2, true);
    Calls().Clear();
    // True asks for the world plane and false for the clip-space plane. The repeated false commit
    // must send the plane again, so enabled planes are not filtered as unchanged.
    m_device->CommitBeforeDraw(true);
    m_device->CommitBeforeDraw(false);
    m_device->CommitBeforeDraw(false);
    const CallTexts expected = {ClipPlaneCall(2, m_device->GetWorldClipPlane(2)),
                                ClipPlaneCall(2, m_device->GetClipSpacePlane(2)),
                                ClipPlaneCall(2, m_device->GetClipSpacePlane(2))};
    EXPECT_EQ(expected, Calls().Texts());
    EXPECT_NE(expected[0], expected[1]);
    m_device->EnableClipPlane(2, false);
    Calls().Clear();
    m_device->CommitBeforeDraw(true);
    EXPECT_EQ(CallTexts {}, Calls().Texts());
}

TEST_F(ClipPlanesTest, ClipSpacePlanesFollowCameraAndProjection)
{
    m_device->SetClipPlane(1, 0.6f, 0.8f, 0, 2);
    const CMatrix camera = CMatrix::LookAt(CVector(3, 4, -10), CVector(0, 0, 0), CVector(0, 1, 0));
    CMatrix projection {};
    projection.m11 = 1.5f;
    projection.m22 = 2.0f;
    projection.m33 = 1.01f;
    projection.m34 = 1.0f;
    projection.m43 = -0.101f;
    m_device->SetCameraMatrix(&camera);
    const float before = m_device->GetClipSpacePlane(1)[0];
    Calls().Clear();
    m_device->SetProjectionMatrix(&projection);
    // A new projection recomputes the stored plane but sends nothing; sending is left to the next
    // commit.
    EXPECT_EQ(0u, Calls().Count("SetClipPlane"));
    EXPECT_NE(before, m_device->GetClipSpacePlane(1)[0]);

    // The clip-space plane measures a point in clip space as the world plane measures it in the
    // world: both sides of a x + b y + c z + w = 0 agree.
    const CMatrix toClip = CMatrix::Multiply(camera, projection);
    const float world[4] = {1.0f, 2.0f, 3.0f, 1.0f};
    float clip[4];
    // The point is a row vector multiplied from the left, so row r of the matrix starts at element
    // 4 * r.
    for (int column = 0; column < 4; ++column)
        clip[column] = world[0] * toClip.Data()[column] + world[1] * toClip.Data()[4 + column] +
                       world[2] * toClip.Data()[8 + column] + world[3] * toClip.Data()[12 + column];
    const float* worldPlane = m_device->GetWorldClipPlane(1);
    const float* clipPlane = m_device->GetClipSpacePlane(1);
    // For this point the world side is 0.6 * 1 + 0.8 * 2 - 2 = 0.2, and the clip side must match
    // it within rounding.
    float worldSide = 0, clipSide = 0;
    for (int i = 0; i < 4; ++i) {
        worldSide += worldPlane[i] * world[i];
        clipSide += clipPlane[i] * clip[i];
    }
    EXPECT_NEAR(worldSide, clipSide, 1e-4f);

    // Pushing and popping the projection recomputes them as well.
    m_device->PushProjectionMatrix();
    const CMatrix flat = CMatrix::Identity();
    m_device->SetProjectionMatrix(&flat);
    const float flatValue = m_device->GetClipSpacePlane(1)[0];
    m_device->PopProjectionMatrix();
    EXPECT_NE(flatValue, m_device->GetClipSpacePlane(1)[0]);
    EXPECT_FLOAT_EQ(clipPlane[0], m_device->GetClipSpacePlane(1)[0]);
}

TEST_F(ClipPlanesTest, AdapterWithoutUserClipPlanesSendsNothing)
{
    m_device->Release();
    // The capability is changed between Release and Bring so that the new device starts without
    // clip planes.
    m_profile.caps.MaxUserClipPlanes = 0;
    ASSERT_TRUE(Bring());
    EXPECT_EQ(0, m_device->GetMaxUserClipPlanes());
    m_device->SetClipPlane(0, 0, 1, 0, 5);
    m_device->EnableClipPlane(0, true);
    Calls().Clear();
    m_device->CommitBeforeDraw(true);
    m_device->CommitBeforeDraw(false);
    EXPECT_EQ(0u, Calls().Count("SetClipPlane"));
}

TEST_F(ClipPlanesTest, IndexOutsideTheSixPlanesAssertsAndChangesNothing)
{
    test::AssertRecorder asserts;
    m_device->SetClipPlane(6, 1, 0, 0, 1);
    m_device->SetClipPlane(-1, 1, 0, 0, 1);
    m_device->EnableClipPlane(6, true);
    // Index 40 also exceeds the width of a 32-bit mask, where a shift would be undefined, so the
    // range check has to come before any shift.
    m_device->EnableClipPlane(40, true);
    EXPECT_EQ(4u, asserts.texts().size());
    EXPECT_EQ(CallTexts {}, Calls().Texts());
    EXPECT_EQ(0u, m_device->GetCachedRenderState(D3DRS_CLIPPLANEENABLE));
}

}  // namespace
