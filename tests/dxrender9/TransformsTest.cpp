/*
 * Drives the device's world, view, projection and camera matrices and checks both what the getters
 * return and which SetTransform calls reach Direct3D. Setters, pushes and pops change the top of a
 * stack; world and view wait for CommitBeforeDraw(true), while a projection goes out at once.
 * SetUp empties the call log and the frame statistics after bring-up, so expected call lists and
 * counts start from zero in every test. In the recorded texts 256 is the world, 2 the view and 3
 * the projection.
 */
#include "RecordingDeviceFixture.h"

#include "Core/math/CMatrix.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using CallTexts = std::vector<std::string>;

// A tolerance of 0 demands equal elements; the tests pass it where a matrix should come back as a
// plain copy, not as the result of arithmetic.
void ExpectNear(const CMatrix& expected, const CMatrix& actual, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.Data()[i], actual.Data()[i], tolerance) << "element " << i;
}

void ExpectNear(const CVector& expected, const CVector& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

CMatrix Translation(float x, float y, float z)
{
    // Vectors are rows here, so the offset sits in the fourth row and Multiply(a, b) applies a
    // first.
    CMatrix m = CMatrix::Identity();
    m.m41 = x;
    m.m42 = y;
    m.m43 = z;
    return m;
}

// Left-handed perspective projection with the vertical field of view, depth into [0, 1].
CMatrix Perspective(float fieldOfView, float aspect, float nearZ, float farZ)
{
    // The scale is the cotangent of half the angle: 1.2 radians gives 1 / tan(0.6), about 1.462,
    // and an aspect of 4/3 reduces the x scale to about 1.096.
    const float yScale = 1.0f / std::tan(fieldOfView / 2);
    return CMatrix::Perspective(yScale / aspect, yScale, nearZ, farZ);
}

class TransformsTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        Calls().Clear();
        m_device->ResetFrameStatistics();
    }
    CMatrix Sent(D3DTRANSFORMSTATETYPE state)
    {
        D3DMATRIX sent {};
        EXPECT_EQ(D3D_OK, m_device->GetD3DDevice()->GetTransform(state, &sent));
        CMatrix matrix;
        // The two types are copied as raw bytes, which holds only while CMatrix is exactly sixteen
        // floats in the row order of D3DMATRIX.
        std::memcpy(&matrix, &sent, sizeof matrix);
        return matrix;
    }
    uint32_t TransformChanges()
    {
        tkx::FrameStatistics statistics;
        m_device->GetFrameStatistics(&statistics);
        return statistics.transformChanges;
    }
};

TEST_F(TransformsTest, ViewStackStopsAtItsDepthAndAtTheBottom)
{
    const CMatrix a = Translation(1, 0, 0), b = Translation(0, 2, 0), c = Translation(0, 0, 3);
    m_device->SetViewMatrix(&a);
    // These pushes copy a up to entry 62. Then b overwrites entry 62, one more push makes 63 the
    // top, and c overwrites that, so the entries next to the limit can be told apart.
    for (int push = 0; push < 62; ++push)
        m_device->PushViewMatrix();
    m_device->SetViewMatrix(&b);
    m_device->PushViewMatrix();
    m_device->SetViewMatrix(&c);
    // The 64th push: the depth stays 63 and entry 62 (b) replaces the top (c).
    m_device->PushViewMatrix();
    ExpectNear(b, *m_device->GetViewMatrix(), 0.0f);
    m_device->PopViewMatrix();
    ExpectNear(b, *m_device->GetViewMatrix(), 0.0f);
    // Entry 62 is on top now, so 62 pops reach entry 0; the pop after them has nothing below and
    // must leave a in place.
    for (int pop = 0; pop < 62; ++pop)
        m_device->PopViewMatrix();
    ExpectNear(a, *m_device->GetViewMatrix(), 0.0f);
    m_device->PopViewMatrix();
    ExpectNear(a, *m_device->GetViewMatrix(), 0.0f);

    // Pushing a model matrix into the view applies it first.
    const CMatrix model = Translation(5, 0, 0);
    m_device->PushMultiplyViewMatrix(&model);
    ExpectNear(Translation(6, 0, 0), *m_device->GetViewMatrix());
    // The eye is the translation of the inverse view: a view that shifts the world by 1 + 5 = 6
    // along x has its eye at -6. The pop has to bring this derived value back as well.
    ExpectNear(CVector(-6, 0, 0), *m_device->GetEyePosition());
    m_device->PopViewMatrix();
    ExpectNear(CVector(-1, 0, 0), *m_device->GetEyePosition());
    ExpectNear(CVector(1, 0, 0), *m_device->GetViewTranslation());
}

TEST_F(TransformsTest, PopAtTheBottomKeepsTheIdentityAndSendsTheViewAgain)
{
    m_device->CommitBeforeDraw(true);
    // The first commit has already sent world and view. A resend of the view after this point can
    // come only from the pop, although the matrix keeps its value.
    Calls().Clear();
    m_device->PopViewMatrix();
    m_device->CommitBeforeDraw(true);
    EXPECT_EQ((CallTexts {"SetTransform(2)"}), Calls().Texts());
    ExpectNear(CMatrix::Identity(), Sent(D3DTS_VIEW), 0.0f);
}

TEST_F(TransformsTest, WorldThenViewAreSentOnlyBeforeFixedFunctionDrawsAndOnlyWhenChanged)
{
    m_device->CommitBeforeDraw(false);
    EXPECT_EQ(CallTexts {}, Calls().Texts());
    m_device->CommitBeforeDraw(true);
    EXPECT_EQ((CallTexts {"SetTransform(256)", "SetTransform(2)"}), Calls().Texts());
    m_device->CommitBeforeDraw(true);
    EXPECT_EQ(2u, Calls().Size());

    const CMatrix world = Translation(1, 2, 3);
    m_device->SetWorldMatrix(&world);
    // A commit for a shader draw sends nothing and must not clear the pending mark, or the
    // fixed-function commit after it would leave the old world matrix in the device.
    m_device->CommitBeforeDraw(false);
    m_device->CommitBeforeDraw(true);
    EXPECT_EQ((CallTexts {"SetTransform(256)", "SetTransform(2)", "SetTransform(256)"}), Calls().Texts());
    ExpectNear(world, Sent(D3DTS_WORLD), 0.0f);
    m_device->PushWorldMatrix();
    m_device->CommitBeforeDraw(true);
    // Three sends so far plus one for the push, which marks the world as changed even though it
    // copies the same matrix.
    EXPECT_EQ(4u, TransformChanges());
}

TEST_F(TransformsTest, ProjectionIsSentAtOnceAndAPopAtTheBottomSendsItAgain)
{
    const CMatrix projection = Perspective(1.0f, 1.0f, 1.0f, 100.0f);
    m_device->SetProjectionMatrix(&projection);
    m_device->PushProjectionMatrix();
    EXPECT_EQ((CallTexts {"SetTransform(3)"}), Calls().Texts());
    // The push sent nothing. The first pop returns to the bottom entry and the second stays there,
    // yet both send, which makes three calls with the one from SetProjectionMatrix.
    m_device->PopProjectionMatrix();
    m_device->PopProjectionMatrix();
    EXPECT_EQ((CallTexts {"SetTransform(3)", "SetTransform(3)", "SetTransform(3)"}), Calls().Texts());
    ExpectNear(projection, Sent(D3DTS_PROJECTION), 0.0f);
    EXPECT_EQ(3u, TransformChanges());
}

TEST_F(TransformsTest, TotalMatrixIsWorldViewProjectionAndAWorldPushChangesNoDerivedMatrix)
{
    const CMatrix world = CMatrix::Multiply(CMatrix::RotationY(0.4f), Translation(3, 0, 1));
    const CMatrix view = CMatrix::LookAt(CVector(0, 5, -10), CVector(0, 0, 0), CVector(0, 1, 0));
    const CMatrix projection = Perspective(1.2f, 4.0f / 3.0f, 0.5f, 500.0f);
    m_device->SetWorldMatrix(&world);
    m_device->SetProjectionMatrix(&projection);
    m_device->SetViewMatrix(&view);
    const CMatrix total = CMatrix::Multiply(CMatrix::Multiply(world, view), projection);
    ExpectNear(total, *m_device->GetTotalMatrix());

    // The effect world matrix is world * view * inverse(camera). With the camera equal to the view
    // the last two cancel and the world remains.
    m_device->SetCameraMatrix(&view);
    // Taken by value, because the getter returns a pointer and the comparison after the push needs
    // the earlier contents.
    const CMatrix effectWorld = *m_device->GetEffectWorldMatrix();
    ExpectNear(world, effectWorld, 1e-4f);
    m_device->PushWorldMatrix();
    ExpectNear(total, *m_device->GetTotalMatrix());
    ExpectNear(effectWorld, *m_device->GetEffectWorldMatrix(), 0.0f);

    // A pass with another view carries the change into the effect world matrix.
    const CMatrix mirror = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The mirror flips y before the view applies. The camera keeps the plain view, so the two no
    // longer cancel.
    const CMatrix reflected = CMatrix::Multiply(mirror, view);
    m_device->SetViewMatrix(&reflected);
    ExpectNear(CMatrix::Multiply(CMatrix::Multiply(world, reflected), view.AffineInverse()),
               *m_device->GetEffectWorldMatrix(), 1e-4f);
    m_device->PopWorldMatrix();
    ExpectNear(CMatrix::Multiply(CMatrix::Multiply(world, reflected), projection), *m_device->GetTotalMatrix(), 1e-4f);
}

TEST_F(TransformsTest, ScreenHelpersAgreeOnAKnownCamera)
{
    // An offset straight ahead of an identity view lands in the viewport centre.
    float x = 0, y = 0, depth = 0;
    const CVector ahead(0, 0, 1);
    m_device->EyeOffsetToScreen(&x, &y, &depth, &ahead);
    EXPECT_FLOAT_EQ(128.0f, x);
    EXPECT_FLOAT_EQ(128.0f, y);
    EXPECT_FLOAT_EQ(1.0f, depth);

    const CVector eye(4, 3, -8);
    const CMatrix view = CMatrix::LookAt(eye, CVector(0, 1, 0), CVector(0, 1, 0));
    const CMatrix projection = Perspective(1.0f, 1.0f, 1.0f, 100.0f);
    m_device->SetViewMatrix(&view);
    m_device->SetProjectionMatrix(&projection);
    ExpectNear(eye, *m_device->GetEyePosition());
    CVector right, up, forward;
    m_device->GetViewAxes(&right, &up, &forward);
    ExpectNear((CVector(0, 1, 0) - eye).Normalized(), forward);

    const CVector point(1.5f, 2.0f, 0.5f);
    CVector pixel;
    // The point lies about 8.7 units along the view direction, between the near plane at 1 and the
    // far plane at 100, so its depth falls strictly inside 0 to 1.
    m_device->ProjectToViewport(&pixel, &point);
    EXPECT_GT(pixel.z, 0.0f);
    EXPECT_LT(pixel.z, 1.0f);
    CVector direction;
    m_device->ScreenToRay(&direction, pixel.x, pixel.y);
    ExpectNear((point - eye).Normalized(), direction);
    // EyeOffsetToScreen takes an offset from the eye, not a position, so the eye is subtracted to
    // reach the same pixel.
    const CVector offset = point - eye;
    m_device->EyeOffsetToScreen(&x, &y, &depth, &offset);
    EXPECT_NEAR(pixel.x, x, 1e-3f);
    EXPECT_NEAR(pixel.y, y, 1e-3f);
}

TEST_F(TransformsTest, CameraKeepsItsInverseAndResetLeavesItAlone)
{
    const CMatrix camera = CMatrix::LookAt(CVector(10, 2, 3), CVector(0, 0, 0), CVector(0, 1, 0));
    m_device->SetCameraMatrix(&camera);
    const CMatrix view = Translation(0, 0, 7);
    m_device->SetViewMatrix(&view);
    m_device->ResetTransforms();
    ExpectNear(camera, *m_device->GetCameraMatrix(), 0.0f);
    ExpectNear(CVector(10, 2, 3), *m_device->GetCameraPosition());
    ExpectNear(CMatrix::Identity(), *m_device->GetViewMatrix(), 0.0f);
    ExpectNear(CMatrix::Identity(), *m_device->GetInverseViewMatrix(), 0.0f);
    // World and view are pending and go out now; the list also shows that the reset sent no
    // projection.
    m_device->CommitBeforeDraw(true);
    EXPECT_EQ((CallTexts {"SetTransform(256)", "SetTransform(2)"}), Calls().Texts());
}

}  // namespace
