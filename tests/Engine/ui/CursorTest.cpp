/*
 * Checks how a cursor holds its texture: when it takes and gives back references, what a failed
 * load leaves behind, and what the demo script sets. The tests run on a device that counts each
 * texture reference call and then passes it on. That count and the manager's reference count are
 * read together, because a release followed by a new reference would leave the second unchanged
 * while the first gives it away. Cursors give their textures back through explicit ReleaseTexture
 * calls at the end of each test.
 */
#include "Engine/ui/Cursor.h"

#include "dxrender9/TextureFixture.h"
#include "tools/texgen/DemoTextures.h"

#include <cstdlib>

namespace {

// Counts the texture reference calls the cursors make.
class CountingDevice final : public tkx::CDevice {
public:
    int AddRefTexture(tkx::TexHandle handle) override
    {
        // Taking and releasing go into one counter, so a needless pair shows up as 2 and not as 0.
        ++touches;
        return CDevice::AddRefTexture(handle);
    }
    int ReleaseTexture(tkx::TexHandle& handle) override
    {
        ++touches;
        return CDevice::ReleaseTexture(handle);
    }
    int touches = 0;
};

class CursorTest : public TextureTest {
protected:
    void SetUp() override
    {
        // Puts the counting device in the place of the fixture's own. The adapter profile is set
        // first, before Create and Init3D run.
        SetAdapterProfileOverride(&m_profile);
        m_counting = new CountingDevice;
        m_device = m_counting;
        m_device->AddRef();
        m_device->EnableThreadSafeGuard(false);
        ASSERT_TRUE(m_device->Create() && m_device->Init3D());
    }
    static void ExpectVector(float x, float y, const CVector2& v)
    {
        EXPECT_FLOAT_EQ(x, v.x);
        EXPECT_FLOAT_EQ(y, v.y);
    }
    int References(tkx::TexHandle handle)
    {
        // A texture that the manager no longer has counts as 0 references, so a full release can
        // be checked by the old handle.
        const tkx::TexEntry* entry = Manager().Entry(handle);
        return entry ? entry->refCount : 0;
    }
    CStr Face(const std::string& name) { return CStr(WriteArgbDds(name, 8, {0xFFFFFFFFu}).c_str()); }

    // The same object as the fixture's m_device, kept under its own type to reach the counter.
    CountingDevice* m_counting = nullptr;
};

TEST_F(CursorTest, AssignmentTouchesReferencesOnlyForAnotherTexture)
{
    tkx::Cursor a(m_device), b(m_device), c(m_device);
    ASSERT_TRUE(a.Set(Face("arrow.dds"), {32, 32}, {1, 2}));
    const tkx::TexHandle arrow = a.GetTexture();
    ASSERT_GE(arrow, 0);
    EXPECT_EQ(1, References(arrow));

    // Assigned to itself or to a cursor of the same texture (the device gives each load a
    // handle of its own, so only a copy shares one), a cursor touches no reference.
    m_counting->touches = 0;
    // With a plain release and take, the only reference would drop to 0 here and the texture could
    // be lost before it is taken again.
    a = a;
    EXPECT_EQ(arrow, a.GetTexture());
    b = a;
    // b had no texture, so there is one call that takes a reference and none that releases.
    EXPECT_EQ(1, m_counting->touches);
    EXPECT_EQ(2, References(arrow));
    b = a;
    EXPECT_TRUE(b == a);
    // The handles are equal now, so the second assignment adds no call.
    EXPECT_EQ(1, m_counting->touches);
    EXPECT_EQ(2, References(arrow));

    // Another texture: the old one is released, the new one referenced once more.
    c.Set(Face("hand.dds"), {24, 24}, {0, 0});
    const tkx::TexHandle hand = c.GetTexture();
    ASSERT_NE(arrow, hand);
    c = a;
    EXPECT_EQ(0, References(hand));
    // a, b and c hold one reference each.
    EXPECT_EQ(3, References(arrow));
    ExpectVector(1, 2, c.GetSpot());

    // Copy construction takes a reference of its own, the fourth.
    const tkx::Cursor copy(a);
    EXPECT_EQ(4, References(arrow));
    // Each of the four cursors gives up its own reference, which brings the count from 4 to 0.
    for (tkx::Cursor* cursor : {&a, &b, &c, const_cast<tkx::Cursor*>(&copy)})
        cursor->ReleaseTexture();
    EXPECT_EQ(0, References(arrow));
}

TEST_F(CursorTest, AMissingScriptLeavesTheCursorAsItWas)
{
    tkx::Cursor cursor(m_device);
    cursor.Set(Face("arrow.dds"), {32, 32}, {1, 2});
    // Kept for comparison: the failed load must leave the cursor equal to this copy.
    const tkx::Cursor before(cursor);
    const std::string path = m_folder / "none.cursor";
    test::LogCapture log;
    EXPECT_FALSE(cursor.Load(CStr(path.c_str())));
    EXPECT_TRUE(Logged(log, "Cannot load cursor script " + path));
    EXPECT_TRUE(cursor == before);
    cursor.ReleaseTexture();
    const_cast<tkx::Cursor&>(before).ReleaseTexture();
}

TEST_F(CursorTest, TheDemoScriptLoadsItsFaceSizeAndHotSpot)
{
    // The script is read from the source tree, so the test fails at once when the variable is not
    // set.
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    ASSERT_NE(nullptr, source);
    // The face is generated and put in an archive under the path that the script's texture must
    // resolve to; only the script is a loose file.
    ArchivedData data(m_folder, {{"data/cursors/default.dds", texgen::MakeCursorDds()}});
    tkx::Cursor cursor(m_device);
    ASSERT_TRUE(cursor.Load(CStr((std::string(source) + "/data/cursors/default.cursor").c_str())));
    ASSERT_GE(cursor.GetTexture(), 0);
    CStr name;
    ASSERT_TRUE(m_device->GetTextureName(cursor.GetTexture(), name));
    EXPECT_STREQ("data/cursors/default.dds", name.c_str());
    int width = 0, height = 0;
    m_device->GetTextureSize(cursor.GetTexture(), &width, &height);
    EXPECT_EQ(32, width);
    EXPECT_EQ(32, height);
    // Clamped on both axes, so the edges of the face do not take in texels from the opposite side.
    EXPECT_EQ(D3DTADDRESS_CLAMP, Manager().Entry(cursor.GetTexture())->addressU);
    EXPECT_EQ(D3DTADDRESS_CLAMP, Manager().Entry(cursor.GetTexture())->addressV);
    ExpectVector(32, 32, cursor.GetSize());
    ExpectVector(1, 1, cursor.GetSpot());
    cursor.ReleaseTexture();
}

}  // namespace
