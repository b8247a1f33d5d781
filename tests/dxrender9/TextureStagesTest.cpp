/*
 * Checks how the device turns its own texture stage, texture coordinate and stream settings into
 * Direct3D 9 calls. A test makes a setting and compares the recorded call texts, order included,
 * with a list it builds through Stage; matrices are missing from those texts, so Sent reads them
 * back from the Direct3D device. Most state calls pass through a cache that drops a value already
 * set, so tests use Poison first when they need every call to show. The log gathers calls until it
 * is cleared, so each comparison covers everything since the last Clear.
 */
#include "RecordingDeviceFixture.h"

#include "Core/math/CMatrix.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using CallTexts = std::vector<std::string>;

// Builds the text the backend records for one stage state call. All three numbers are decimal, so
// enum values must be passed as plain integers.
std::string Stage(int stage, uint32_t type, uint32_t value)
{
    return "SetTextureStageState(" + std::to_string(stage) + "," + std::to_string(type) + "," + std::to_string(value) +
           ")";
}

class TextureStagesTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        // Bringing the device up records calls of its own; they are dropped so that a test's list
        // starts empty.
        ASSERT_TRUE(Bring());
        Calls().Clear();
    }
    // Puts a value no operation uses into the states, so that every state a call sets shows.
    void Poison(int stage, std::initializer_list<D3DTEXTURESTAGESTATETYPE> types)
    {
        for (D3DTEXTURESTAGESTATETYPE type : types)
            m_device->SetTextureStageState(stage, type, 0x7777);
        // The poisoning is recorded as well and would otherwise appear in front of the calls under
        // test. The cache still remembers the poison value.
        Calls().Clear();
    }
    // Asks the Direct3D device rather than the engine for the matrix, so it shows what really
    // arrived. The bytes are copied as they are, which needs CMatrix to have the size and element
    // order of D3DMATRIX.
    CMatrix Sent(D3DTRANSFORMSTATETYPE state)
    {
        D3DMATRIX sent {};
        EXPECT_EQ(D3D_OK, m_device->GetD3DDevice()->GetTransform(state, &sent));
        CMatrix matrix;
        std::memcpy(&matrix, &sent, sizeof matrix);
        return matrix;
    }
};

// What a mode sets, in the order it sets it: operation (op), first and second argument (a1, a2).
struct ModeCase {
    // The number given to SetTextureOp.
    int mode;
    // Pairs in a vector, not a map, because the order of the calls is part of what is checked.
    std::vector<std::pair<char, uint32_t>> states;
};

// Or-ed onto an argument, this makes the stage use one minus the value.
constexpr uint32_t kComplement = D3DTA_COMPLEMENT;

TEST_F(TextureStagesTest, CombinerModesSetTheirStatesInOrderOnEitherChannel)
{
    const char op = 'o', a1 = '1', a2 = '2';
    // Where a mode has two arguments, the operation usually goes between them; mode 24 sends it
    // first. Modes that use one argument or none must leave the others alone, so an extra call
    // fails the comparison.
    const std::vector<ModeCase> modes = {
        {0, {{op, D3DTOP_DISABLE}}},
        {1, {{a1, D3DTA_TEXTURE}, {op, D3DTOP_SELECTARG1}}},
        {2, {{a1, D3DTA_DIFFUSE}, {op, D3DTOP_SELECTARG1}}},
        {3, {{a1, D3DTA_TFACTOR}, {op, D3DTOP_SELECTARG1}}},
        {4, {{a1, D3DTA_TEXTURE}, {op, D3DTOP_MODULATE}, {a2, D3DTA_DIFFUSE}}},
        {5, {{a1, D3DTA_TEXTURE}, {op, D3DTOP_MODULATE2X}, {a2, D3DTA_DIFFUSE}}},
        {6, {{a1, D3DTA_TEXTURE}, {op, D3DTOP_ADDSIGNED}, {a2, D3DTA_DIFFUSE}}},
        {7, {{a1, D3DTA_TEXTURE | kComplement}, {op, D3DTOP_ADDSIGNED}, {a2, D3DTA_DIFFUSE}}},
        {8, {{a1, D3DTA_TEXTURE}, {op, D3DTOP_DOTPRODUCT3}, {a2, D3DTA_TFACTOR}}},
        {9, {{a1, D3DTA_TEXTURE}, {op, D3DTOP_ADD}, {a2, D3DTA_DIFFUSE}}},
        {10, {{a1, D3DTA_CURRENT}, {op, D3DTOP_SELECTARG1}}},
        {11, {{a1, D3DTA_CURRENT | kComplement}, {op, D3DTOP_SELECTARG1}}},
        {12, {{a1, D3DTA_DIFFUSE}, {op, D3DTOP_ADDSIGNED}, {a2, D3DTA_CURRENT | kComplement}}},
        {13, {{a1, D3DTA_DIFFUSE}, {op, D3DTOP_ADD}, {a2, D3DTA_CURRENT | kComplement}}},
        {14, {{a1, D3DTA_TEXTURE | kComplement}, {op, D3DTOP_SELECTARG1}}},
        {15, {{a1, D3DTA_TEXTURE}, {op, D3DTOP_ADD}, {a2, D3DTA_CURRENT}}},
        {16, {{a1, D3DTA_TEXTURE}, {op, D3DTOP_ADDSMOOTH}, {a2, D3DTA_CURRENT}}},
        {17, {{a1, D3DTA_TEXTURE}, {op, D3DTOP_MODULATE}, {a2, D3DTA_CURRENT}}},
        {18, {{a1, D3DTA_TEXTURE}, {op, D3DTOP_MODULATE2X}, {a2, D3DTA_CURRENT}}},
        {19, {{a1, D3DTA_TEXTURE}, {op, D3DTOP_ADDSIGNED}, {a2, D3DTA_CURRENT}}},
        {20, {{a1, D3DTA_DIFFUSE}, {op, D3DTOP_MODULATE}, {a2, D3DTA_CURRENT}}},
        {21, {{a1, D3DTA_DIFFUSE}, {op, D3DTOP_ADD}, {a2, D3DTA_CURRENT}}},
        {22, {{a1, D3DTA_DIFFUSE}, {op, D3DTOP_ADDSMOOTH}, {a2, D3DTA_CURRENT}}},
        {23, {{a1, D3DTA_DIFFUSE}, {op, D3DTOP_MODULATE}, {a2, D3DTA_TFACTOR}}},
        {24, {{op, D3DTOP_BLENDFACTORALPHA}, {a1, D3DTA_CURRENT}, {a2, D3DTA_TEXTURE}}},
        {25, {{a1, D3DTA_CURRENT}, {op, D3DTOP_SUBTRACT}, {a2, D3DTA_TEXTURE}}},
        {26, {{a1, D3DTA_TFACTOR}, {op, D3DTOP_ADDSMOOTH}, {a2, D3DTA_CURRENT}}},
        {27, {{a1, D3DTA_TEXTURE}, {op, D3DTOP_MODULATE}, {a2, D3DTA_TFACTOR}}},
        {28, {{a1, D3DTA_TEXTURE}, {op, D3DTOP_MODULATE2X}, {a2, D3DTA_TFACTOR}}},
    };
    // Modes run from 0 to 28 without gaps, so 29 is the first unknown one, which is tried further
    // down.
    ASSERT_EQ(29u, modes.size());
    // The same table serves both channels: 1 addresses the colour states and 0 the alpha states,
    // and only the state types differ.
    struct Channel {
        int channel;
        D3DTEXTURESTAGESTATETYPE operation, argument1, argument2;
    };
    for (const Channel& channel : {Channel {1, D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2},
                                   Channel {0, D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2}}) {
        for (const ModeCase& mode : modes) {
            SCOPED_TRACE("channel " + std::to_string(channel.channel) + ", mode " + std::to_string(mode.mode));
            // Without this, states shared with the mode before would be dropped by the cache: mode
            // 5 after mode 4 would send just its operation.
            Poison(3, {channel.operation, channel.argument1, channel.argument2});
            m_device->SetTextureOp(3, channel.channel, mode.mode);
            CallTexts expected;
            for (const auto& [which, value] : mode.states) {
                // Turns the table's letter into the state type of the channel being tested.
                const uint32_t type = which == op ? channel.operation : which == a1 ? channel.argument1 : channel.argument2;
                expected.push_back(Stage(3, type, value));
            }
            EXPECT_EQ(expected, Calls().Texts());
            Calls().Clear();
            // Setting the same mode again must send nothing, since the cache already holds each of
            // its values.
            m_device->SetTextureOp(3, channel.channel, mode.mode);
            EXPECT_EQ(CallTexts {}, Calls().Texts());
        }
    }
    // Modes outside the table leave the stage as it is; they do not fall back to disabling it. The
    // log was empty before this loop.
    for (int mode : {29, 40, -1})
        m_device->SetTextureOp(3, 1, mode);
    EXPECT_EQ(CallTexts {}, Calls().Texts());

    // Disabling touches the two operations, colour first, and leaves the arguments alone.
    m_device->DisableTextureStage(0);
    EXPECT_EQ((CallTexts {Stage(0, D3DTSS_COLOROP, D3DTOP_DISABLE), Stage(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE)}),
              Calls().Texts());
}

TEST_F(TextureStagesTest, TransformFlagsAndCoordinateSourcesByKind)
{
    // Matches kinds by position. Kinds 1 to 4 give the coordinate count itself, kinds 5 to 8 the
    // count less four with the projected bit 0x100, so kind 6 gives 0x102. Kind 9 is the projected
    // bit alone, and the unknown 10 and -1 switch the transform off.
    const uint32_t flags[] = {0, 1, 2, 3, 4, 0x101, 0x102, 0x103, 0x104, 0x100, 0, 0};
    const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        Poison(2, {D3DTSS_TEXTURETRANSFORMFLAGS});
        m_device->SetTextureTransformFlags(2, kinds[i]);
        EXPECT_EQ((CallTexts {Stage(2, D3DTSS_TEXTURETRANSFORMFLAGS, flags[i])}), Calls().Texts()) << kinds[i];
    }

    // Kinds 1 to 3 choose a generated coordinate source and ignore the index passed with them.
    // Kinds 0 and 4 send the index unchanged.
    struct IndexCase {
        int kind, index;
        uint32_t value;
    };
    for (const IndexCase& c : {IndexCase {1, 1, D3DTSS_TCI_CAMERASPACENORMAL}, IndexCase {2, 1, 0x20000},
                               IndexCase {3, 1, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR}, IndexCase {0, 5, 5},
                               IndexCase {4, 6, 6}}) {
        Poison(1, {D3DTSS_TEXCOORDINDEX});
        m_device->SetTexCoordIndex(1, c.kind, c.index);
        EXPECT_EQ((CallTexts {Stage(1, D3DTSS_TEXCOORDINDEX, c.value)}), Calls().Texts()) << c.kind;
    }

    Poison(2, {D3DTSS_TEXTURETRANSFORMFLAGS, D3DTSS_TEXCOORDINDEX});
    // The reset stage reads the coordinate set of its own number, so stage 2 gets index 2 and not
    // 0.
    m_device->ResetTexCoords(2);
    EXPECT_EQ((CallTexts {Stage(2, D3DTSS_TEXTURETRANSFORMFLAGS, 0), Stage(2, D3DTSS_TEXCOORDINDEX, 2)}),
              Calls().Texts());
}

TEST_F(TextureStagesTest, PlanarMappingOfTheXzPlane)
{
    // The four nines must leave no trace in the matrix, as the checks on plain below show.
    // Transform 17 is D3DTS_TEXTURE0, which is 16, plus the stage.
    m_device->SetTexGenPlanarXZ(1, 1, 1, 0, 0, 0, true, 9, 9, 9, 9);
    EXPECT_EQ((CallTexts {Stage(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2),
                          Stage(1, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION), "SetTransform(17)"}),
              Calls().Texts());
    // Applies the matrix to a row vector with w of 1, translation in the fourth row. Two columns
    // are enough, as the stage is set to two coordinates.
    const auto map = [&](const CMatrix& m, float x, float y, float z) {
        return std::pair {x * m.m11 + y * m.m21 + z * m.m31 + m.m41, x * m.m12 + y * m.m22 + z * m.m32 + m.m42};
    };
    const CMatrix plain = Sent(D3DTRANSFORMSTATETYPE(D3DTS_TEXTURE0 + 1));
    // The heights differ from point to point, yet u and v follow x and z alone, moved by half a
    // texture.
    for (const CVector& p : {CVector(0, 0, 0), CVector(3, 7, -2), CVector(-1.5f, -4, 0.25f)}) {
        const auto [u, v] = map(plain, p.x, p.y, p.z);
        EXPECT_FLOAT_EQ(p.x + 0.5f, u);
        EXPECT_FLOAT_EQ(p.z + 0.5f, v);
    }

    const float su = 2, sv = 0.5f, cx = 1, cz = 3, a = 0.7f;
    m_device->SetTexGenPlanarXZ(1, su, sv, cx, cz, a, true, 0, 0, 0, 0);
    const auto [u, v] = map(Sent(D3DTRANSFORMSTATETYPE(D3DTS_TEXTURE0 + 1)), 4, 1, -2);
    // The offset from the centre is scaled first and rotated afterwards. Here it is (3, -5),
    // scaled to (6, -2.5); turned by 0.7 and moved by 0.5 this gives u of about 3.48 and v of
    // about -5.28.
    EXPECT_NEAR(0.5f + su * std::cos(a) * (4 - cx) + sv * std::sin(a) * (-2 - cz), u, 1e-5f);
    EXPECT_NEAR(0.5f - su * std::sin(a) * (4 - cx) + sv * std::cos(a) * (-2 - cz), v, 1e-5f);
}

TEST_F(TextureStagesTest, TexGenFromPositionFoldsInTheInverseViewForWorldSpaceMatrices)
{
    const CMatrix view = CMatrix::LookAt(CVector(5, 5, -5), CVector(0, 0, 0), CVector(0, 1, 0));
    m_device->SetViewMatrix(&view);
    // A rotation combined with a shift, so that multiplying in the wrong order gives a different
    // matrix.
    CMatrix projector = CMatrix::RotationX(0.3f);
    projector.m41 = 2;
    m_device->SetTexGenFromPosition3(2, &projector, false);
    // The view matrix set above adds no entry to this list: setting it sends nothing at that
    // moment.
    EXPECT_EQ((CallTexts {Stage(2, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3),
                          Stage(2, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION), "SetTransform(18)"}),
              Calls().Texts());
    // The generated coordinate is a camera space position. With row vectors the inverse view comes
    // first and takes it back to world space, where the projector applies.
    const CMatrix expected = CMatrix::Multiply(view.AffineInverse(), projector);
    const CMatrix sent = Sent(D3DTRANSFORMSTATETYPE(D3DTS_TEXTURE0 + 2));
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.Data()[i], sent.Data()[i], 1e-5f) << i;

    m_device->SetTexGenFromPosition2(2, &projector, true);
    const CMatrix asGiven = Sent(D3DTRANSFORMSTATETYPE(D3DTS_TEXTURE0 + 2));
    // With true the matrix must arrive bit for bit, without the inverse view, so no tolerance is
    // allowed.
    EXPECT_EQ(0, std::memcmp(&projector, &asGiven, sizeof projector));
    // SetTextureMatrix also passes its matrix on unchanged. Stage 7 is transform 16 + 7 = 23.
    m_device->SetTextureMatrix(7, &view);
    EXPECT_EQ("SetTransform(23)", Calls().Texts().back());
    const CMatrix textureMatrix = Sent(D3DTS_TEXTURE7);
    EXPECT_EQ(0, std::memcmp(&view, &textureMatrix, sizeof view));
}

TEST_F(TextureStagesTest, StreamFrequencyKindsGoThroughTheCache)
{
    // The middle argument picks the flag bit joined to the count: kind 2 with 1 gives 0x80000001,
    // kind 1 with 40 gives 0x40000028, and kind 0 sends the plain count. The repeated call is
    // dropped by the cache, and the unknown kinds 3 and -1 send nothing, leaving three calls of
    // six.
    m_device->SetStreamSourceFreq(1, 2, 1);
    m_device->SetStreamSourceFreq(1, 2, 1);
    m_device->SetStreamSourceFreq(0, 1, 40);
    m_device->SetStreamSourceFreq(0, 0, 3);
    m_device->SetStreamSourceFreq(0, 3, 5);
    m_device->SetStreamSourceFreq(0, -1, 5);
    EXPECT_EQ((CallTexts {"SetStreamSourceFreq(1,2147483649)", "SetStreamSourceFreq(0,1073741864)",
                          "SetStreamSourceFreq(0,3)"}),
              Calls().Texts());
}

TEST_F(TextureStagesTest, BumpEnvironmentMatrixIsSentDirectlyAndRemembered)
{
    // The bit pattern of 0.5f; these states carry floats inside integer words, so the values must
    // not be converted.
    const uint32_t half = 0x3F000000;
    m_device->SetBumpEnvMatrix(1, half, 0, 0, half);
    m_device->SetBumpEnvMatrix(1, half, 0, 0, half);
    const CallTexts once = {Stage(1, D3DTSS_BUMPENVMAT00, half), Stage(1, D3DTSS_BUMPENVMAT01, 0),
                            Stage(1, D3DTSS_BUMPENVMAT10, 0), Stage(1, D3DTSS_BUMPENVMAT11, half)};
    CallTexts twice = once;
    // Both calls send all four elements: unlike the other settings here, a repeat is not filtered.
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(twice, Calls().Texts());
    // A cached set of the sent values is skipped; another value goes through.
    Calls().Clear();
    m_device->SetTextureStageState(1, D3DTSS_BUMPENVMAT00, half);
    m_device->SetTextureStageState(1, D3DTSS_BUMPENVMAT11, half);
    m_device->SetTextureStageState(1, D3DTSS_BUMPENVMAT01, half);
    EXPECT_EQ((CallTexts {Stage(1, D3DTSS_BUMPENVMAT01, half)}), Calls().Texts());
}

}  // namespace
