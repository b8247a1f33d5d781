// Lightning: the branching tree, the pieces and points of a bolt, the damage spread over the
// lifetime, the hit search on a vehicle's parts, and the launcher's targets on its own side.
#include "ProjectileWorldFixture.h"

#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Guns/ThunderboltPrototypeInfo.h"
#include "support/BelongRelations.h"

#include <cmath>
#include <string>

using projectileworld::ProjectileWorld;

namespace {

// The records differ on purpose: coarseBolt has longer pieces, flash has no lifetime and a piece
// length below the accepted minimum, blindGun has no action distance and emptyGun no bullet
// prototype.
const std::string kLightning =
    "<Item Class='Thunderbolt' Name='bolt' FlyTime='2' Damage='100' AverageSegmentLength='0.1'/>"
    "<Item Class='Thunderbolt' Name='coarseBolt' FlyTime='2' Damage='100' AverageSegmentLength='0.5'/>"
    "<Item Class='Thunderbolt' Name='flash' FlyTime='0' Damage='40' AverageSegmentLength='0.001'/>"
    "<Item Class='ThunderboltLauncher' Name='lightningGun' ModelFile='hauler_cannon' BulletPrototype='bolt' "
    "  ActionDist='50' FiringRate='60' ChargeSize='4' Durability='100' IgnoreStopAnglesWhenFire='1'/>"
    "<Item Class='ThunderboltLauncher' Name='blindGun' ModelFile='hauler_cannon' BulletPrototype='bolt' "
    "  Durability='100' IgnoreStopAnglesWhenFire='1'/>"
    "<Item Class='ThunderboltLauncher' Name='emptyGun' ModelFile='hauler_cannon' ActionDist='50' "
    "  Durability='100' IgnoreStopAnglesWhenFire='1'/>";

// The fourth row of the fire matrix holds its translation, which is the position of the first
// barrel.
CVector Muzzle(const ai::Gun& gun)
{
    const CMatrix matrix = gun.GetFireMatrix(0);
    return CVector(matrix.m41, matrix.m42, matrix.m43);
}

class Lightning : public ProjectileWorld {
protected:
    void SetUp() override
    {
        log = LoadGuns(kLightning);
        // The launcher's choice of enemies depends on the relations between belongs, so the
        // fixture puts its own table into the services. The services hold a pointer to this
        // member, not a copy.
        ai::GetObjServices().relations = &relations;
    }

    // Fixed targets from a fixed start.
    static tkx::Vector<ai::ThunderboltBolt> Tree(ai::Thunderbolt& bolt, const CVector& start,
                                                  std::initializer_list<CVector> points)
    {
        // The nodes get a position and no object, so the ends of the resulting bolts stay where
        // the test put them.
        ai::ThunderboltNode from;
        from.position = start;
        tkx::Vector<ai::ThunderboltNode> targets;
        for (const CVector& point : points) {
            ai::ThunderboltNode node;
            node.position = point;
            targets.push_back(node);
        }
        return bolt.BuildBolts(from, targets);
    }
    // A target that is no vehicle and records the damage it receives. It is placed before it is
    // built, and the container holds it afterwards.
    bulletworld::Target* CrateAt(const CVector& position)
    {
        auto* target = new bulletworld::Target(crate);
        container->AddObject(target);
        target->SetPosition(position);
        target->BuildIfNeeded();
        target->PostBuildIfNeeded();
        return target;
    }

    test::BelongRelations relations;
    std::string log;
};

TEST_F(Lightning, ATreeBranchesHalfwayAlongALongMeanOffset)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    auto* bolt = New<ai::Thunderbolt>("bolt");
    const CVector p(5.0f, 1.0f, 5.0f);
    tkx::Vector<ai::ThunderboltBolt> bolts =
        Tree(*bolt, p, {p + CVector(20.0f, 0.0f, 5.0f), p + CVector(20.0f, 0.0f, -5.0f), p + CVector(20.0f, 0.0f, 0.0f)});
    // The order of the bolts matters to the checks below: the trunk comes first, then the branches
    // that start at its end.
    ASSERT_GE(bolts.size(), 3u);
    EXPECT_NEAR((bolts[0].GetFrom().GetPosition() - p).Length(), 0.0f, 1e-4f);
    const CVector branch = bolts[0].GetTo().GetPosition();
    // The three offsets average (20, 0, 0), and half of that puts the branch point 10 along x.
    EXPECT_NEAR((branch - (p + CVector(10.0f, 0.0f, 0.0f))).Length(), 0.0f, 1e-4f);
    EXPECT_TRUE(bolts[0].GetTo().isBranchPoint);
    // The trunk is 10 long with pieces of 0.1, which makes 100.
    EXPECT_EQ(bolts[0].GetPieces(), 100);
    // The target at +z alone on one side of the vertical plane along the offset.
    EXPECT_NEAR((bolts[1].GetFrom().GetPosition() - branch).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR((bolts[1].GetTo().GetPosition() - (p + CVector(20.0f, 0.0f, 5.0f))).Length(), 0.0f, 1e-4f);

    // Targets this close get no trunk, just a direct bolt each. The length is sqrt(0.64 + 0.09),
    // about 0.854, and 8.54 pieces are cut down to 8.
    tkx::Vector<ai::ThunderboltBolt> near = Tree(*bolt, p, {p + CVector(0.8f, 0.0f, 0.3f), p + CVector(0.8f, 0.0f, -0.3f)});
    ASSERT_EQ(near.size(), 2u);
    EXPECT_FALSE(near[0].GetTo().isBranchPoint);
    EXPECT_EQ(near[0].GetPieces(), 8);
}

TEST_F(Lightning, ABoltOfTenPiecesHasElevenJitteredPoints)
{
    auto* bolt = New<ai::Thunderbolt>("coarseBolt");
    const CVector p(5.0f, 1.0f, 5.0f);
    // A length of 5.25 over pieces of 0.5 gives 10.5, cut down to 10, so the real pieces are 0.525
    // long.
    const CVector q = p + CVector(0.0f, 0.0f, 5.25f);
    tkx::Vector<ai::ThunderboltBolt> bolts = Tree(*bolt, p, {q});
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_EQ(bolts[0].GetPieces(), 10);
    tkx::Vector<CVector> points;
    bolts[0].MakePoints(points);
    // Ten pieces need eleven points, both ends included.
    ASSERT_EQ(points.size(), 11u);
    EXPECT_NEAR((points.front() - p).Length(), 0.0f, 1e-5f);
    EXPECT_NEAR((points.back() - q).Length(), 0.0f, 1e-5f);
    // The two ends are skipped because they must be exact. Inner points may stray from the
    // straight line by at most one piece length, 0.525, on x and on z.
    for (size_t i = 1; i < 10; ++i) {
        const CVector straight = p + (q - p) * (float(i) / 10.0f);
        EXPECT_LE(std::fabs(points[i].x - straight.x), 0.525f + 1e-4f) << i;
        EXPECT_LE(std::fabs(points[i].z - straight.z), 0.525f + 1e-4f) << i;
    }
    // Closer than a piece: no pieces, one point, no stroke.
    tkx::Vector<ai::ThunderboltBolt> stub = Tree(*bolt, p, {p + CVector(0.0f, 0.0f, 0.3f)});
    // 0.3 over 0.5 is less than one piece and rounds down to 0.
    EXPECT_EQ(stub[0].GetPieces(), 0);
    stub[0].MakePoints(points);
    // The list still held eleven points from the bolt before, so a size of 1 also shows that
    // MakePoints replaces the contents and does not append.
    EXPECT_EQ(points.size(), 1u);
}

// 100 over 2 s: 2.5 in a frame of 0.05 s, to each target; the last frame counts and removes the
// bolt; a target that goes takes no more and keeps its bolt's end.
TEST_F(Lightning, DamageIsSpreadOverTheLifetime)
{
    auto* gun = Mounted<ai::ThunderboltLauncher>("lightningGun");
    auto* bolt = New<ai::Thunderbolt>("bolt");
    bolt->SetSource(gun->GetId(), true);
    bulletworld::Target* a = CrateAt(gun->GetFirePoint() + CVector(-10.0f, 0.0f, 3.0f));
    bulletworld::Target* b = CrateAt(gun->GetFirePoint() + CVector(-10.0f, 0.0f, 0.02f));
    // Both crates go into one SetTargets call; each then receives the full share of a frame, not
    // half of it.
    tkx::Vector<ai::ObjId> ids;
    ids.push_back(a->GetId());
    ids.push_back(b->GetId());
    bolt->SetTargets(ids);
    bolt->Update(0.05f, 0);
    ASSERT_EQ(a->damages.size(), 1u);
    ASSERT_EQ(b->damages.size(), 1u);
    const ai::DamageInfo& first = a->damages[0];
    EXPECT_FLOAT_EQ(first.damage, 2.5f);
    EXPECT_EQ(first.damageType, ai::DT_ENERGY);
    // For a target that is no vehicle, the source is the launcher itself, and part name and
    // direction stay empty. A vehicle is handled differently: there the source is the launcher's
    // owner.
    EXPECT_EQ(first.source, gun->GetId());
    EXPECT_EQ(first.second, bolt->GetId());
    EXPECT_EQ(first.weaponPrototypeId, bolt->GetPrototypeId());
    EXPECT_FALSE(first.hurtsFriends);
    EXPECT_TRUE(first.partName.IsEmpty());
    EXPECT_FLOAT_EQ(first.direction.Length(), 0.0f);

    // Copied before the removal, because the stroke's end is compared with this place once the
    // crate is gone.
    const CVector lastOfB = b->GetPosition();
    b->Remove();
    // Frames of 1/16 s until the life is up: the last one still deals its whole share.
    float lived = 0.05f;
    // Before the last of the 32 frames the bolt has lived 0.05 + 31/16 = 1.9875 s, just under its
    // 2 s, so it is still there to be updated.
    for (int frame = 0; frame < 32; ++frame) {
        ASSERT_FALSE(bolt->GetFlags() & ai::OF_REMOVED) << frame;
        bolt->Update(0.0625f, 0);
        lived += 0.0625f;
    }
    EXPECT_TRUE(bolt->GetFlags() & ai::OF_REMOVED);
    // One hit from the first update and one from each of the 32 frames.
    EXPECT_EQ(a->damages.size(), 33u);
    EXPECT_EQ(b->damages.size(), 1u);
    float total = 0.0f;
    for (const ai::DamageInfo& damage : a->damages)
        total += damage.damage;
    // The last frame is not shortened to the lifetime: 2.05 s at 50 per second come to 102.5,
    // slightly more than the configured 100.
    EXPECT_NEAR(total, 50.0f * lived, 1e-3f);
    // The stroke still answers to the id of the removed crate, and its end stays at the crate's
    // last position.
    for (ai::ThunderboltBolt& stroke : bolt->GetBolts())
        if (stroke.Follows(b->GetId()))
            EXPECT_NEAR((stroke.GetTo().GetPosition() - lastOfB).Length(), 0.0f, 1e-4f);
}

TEST_F(Lightning, ABoltWithoutLifetimeDealsItsWholeDamageOnce)
{
    auto* bolt = New<ai::Thunderbolt>("flash");
    bulletworld::Target* a = CrateAt(CVector(60.0f, 5.0f, 60.0f));
    tkx::Vector<ai::ObjId> ids(1, a->GetId());
    bolt->SetTargets(ids);
    // With a lifetime of 0 there is no rate to spread the damage by: the first update deals all 40
    // whatever the frame length, and the bolt goes.
    bolt->Update(0.05f, 0);
    ASSERT_EQ(a->damages.size(), 1u);
    EXPECT_FLOAT_EQ(a->damages[0].damage, 40.0f);
    EXPECT_TRUE(bolt->GetFlags() & ai::OF_REMOVED);
    // The record asks for 0.001 but 0.01 is in force. The floor limits the number of pieces: a
    // bolt 10 long gets 1000 of them instead of 10000.
    EXPECT_FLOAT_EQ(Prototype<ai::ThunderboltPrototypeInfo>("flash").GetAverageSegmentLength(), 0.01f);
}

TEST_F(Lightning, AVehicleIsStruckOnThePartNearestTheMuzzleByTheLaunchersOwner)
{
    auto* gun = Mounted<ai::ThunderboltLauncher>("lightningGun");
    // Below and beside the shooter: the bolt to the origin comes down through its parts.
    ai::Vehicle* target = NewHauler(hauler->GetPosition() + CVector(-4.0f, -3.0f, 0.0f));
    auto* bolt = New<ai::Thunderbolt>("bolt");
    bolt->SetSource(gun->GetId(), true);
    bolt->SetTargets(tkx::Vector<ai::ObjId>(1, target->GetId()));
    // MakeDamage just works out the damage record; nothing is dealt to the vehicle here.
    const ai::DamageInfo damage = bolt->MakeDamage(*target, 2.5f);
    EXPECT_EQ(damage.source, hauler->GetId());
    EXPECT_FALSE(damage.partName.IsEmpty());
    const CVector from = gun->GetFirePoint();
    const CVector to = target->GetPosition();
    // The direction is the whole vector from the muzzle to the vehicle's origin, not a unit
    // vector.
    EXPECT_NEAR((damage.direction - (to - from)).Length(), 0.0f, 1e-3f);
    // The point lies on the segment, short of the target's origin, with a unit normal.
    const CVector along = damage.hitPoint - from;
    // The cross product divided by the segment's length is the distance of the hit point from the
    // line through muzzle and origin.
    EXPECT_NEAR(along.Cross(to - from).Length() / (to - from).Length(), 0.0f, 1e-2f);
    EXPECT_LT(along.Length(), (to - from).Length());
    EXPECT_NEAR(damage.secondDirection.Length(), 1.0f, 1e-3f);
    // No part the segment meets is nearer the muzzle, and it meets more than one.
    int met = 0;
    // Repeats the search part by part as an independent check: each part's own contact is compared
    // with the chosen hit point.
    for (const auto& [name, part] : target->GetParts()) {
        tkx::Vector<ai::Geom*> geoms;
        for (int i = 0; i < part->GetNumGeoms(); ++i)
            geoms.push_back(part->GetGeom(i));
        dContact contact {};
        // A negative result means the segment meets none of this part's geoms, and the contact
        // then holds nothing to compare.
        if (ai::DynamicScene::FindNearestGeomOnSegment(from, to, geoms, &contact) < 0)
            continue;
        ++met;
        const CVector point(float(contact.geom.pos[0]), float(contact.geom.pos[1]), float(contact.geom.pos[2]));
        EXPECT_GE((point - from).Length() + 1e-4f, along.Length()) << name.c_str();
    }
    // With a single part on the segment, picking the nearest would prove nothing, so at least two
    // are required.
    EXPECT_GE(met, 2);
}

// The bolt ends at the vehicle's origin; a segment from level with it passes between the parts.
TEST_F(Lightning, ABoltMeetingNoPartNamesThePartNearestItsEnd)
{
    auto* gun = Mounted<ai::ThunderboltLauncher>("lightningGun");
    // The same height as the shooter, unlike the test above, so that the segment runs between the
    // parts.
    ai::Vehicle* target = NewHauler(hauler->GetPosition() + CVector(-12.0f, 0.0f, 0.0f));
    target->SetBelong(2);
    auto* bolt = New<ai::Thunderbolt>("bolt");
    bolt->SetSource(gun->GetId(), true);
    bolt->SetTargets(tkx::Vector<ai::ObjId>(1, target->GetId()));
    const CVector from = gun->GetFirePoint();
    const CVector to = target->GetPosition();
    CStr nearestPart;
    float nearest = 0.0f;
    for (const auto& [name, part] : target->GetParts()) {
        tkx::Vector<ai::Geom*> geoms;
        for (int i = 0; i < part->GetNumGeoms(); ++i)
            geoms.push_back(part->GetGeom(i));
        dContact contact {};
        // Guards the premise of the test: if the segment met a part, the fallback below would not
        // be the case under test.
        ASSERT_LT(ai::DynamicScene::FindNearestGeomOnSegment(from, to, geoms, &contact), 0) << name.c_str();
        const float distance = (part->GetPosition() - to).LengthSq();
        // Squared distances are enough to find the smallest. The empty name lets the first part
        // in, and on a tie the earlier part stays.
        if (nearestPart.IsEmpty() || distance < nearest) {
            nearestPart = name;
            nearest = distance;
        }
    }
    const ai::DamageInfo damage = bolt->MakeDamage(*target, 40.0f);
    EXPECT_EQ(damage.partName, nearestPart);
    // With no contact to report, the hit point is the end of the bolt, the vehicle's origin.
    EXPECT_NEAR((damage.hitPoint - to).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR((damage.direction - (to - from)).Length(), 0.0f, 1e-3f);
    // The damage is then really dealt, to show that a record made without a contact still costs
    // the vehicle health.
    const int health = target->GetIntHealth();
    target->TakeDamage(damage);
    EXPECT_LT(target->GetIntHealth(), health);
}

TEST_F(Lightning, TheLauncherStrikesEnemiesInRangeOnItsOwnSideOnly)
{
    auto* gun = Mounted<ai::ThunderboltLauncher>("lightningGun");
    const CVector centre = hauler->GetPosition();
    // The first barrel stands off the centre plane to the side the normal (-z, 0, x) of the
    // vehicle's direction points to.
    const CVector d = hauler->GetDirection();
    // For a vehicle facing (0, 0, 1) the normal is (-1, 0, 0). A muzzle 1 to the left, at x = -1,
    // gives a gunSide of 1 and keeps that direction; one at x = +1 gives -1 and flips it.
    const CVector normal = CVector(-d.z, 0.0f, d.x).Normalized();
    const float gunSide = normal.Dot(Muzzle(*gun) - centre);
    // A muzzle on the centre plane would have no side, and the positions below would mean nothing.
    ASSERT_GT(std::fabs(gunSide), 0.01f);
    const CVector own = normal * (gunSide > 0.0f ? 1.0f : -1.0f);
    // Just this vehicle meets every condition. The others fail one each: the wrong side, straight
    // ahead on the plane, 60 away with an action distance of 50, or a belong that is no enemy.
    // Neutral and friendly stand about 21.5 away on the gun's side, so range does not rule them
    // out.
    ai::Vehicle* enemy = NewHauler(centre + own * 20.0f);
    enemy->SetBelong(2);
    ai::Vehicle* across = NewHauler(centre - own * 20.0f);
    across->SetBelong(2);
    ai::Vehicle* ahead = NewHauler(centre + d * 20.0f);
    ahead->SetBelong(2);
    ai::Vehicle* far = NewHauler(centre + own * 60.0f);
    far->SetBelong(2);
    ai::Vehicle* neutral = NewHauler(centre + own * 20.0f + d * 8.0f);
    neutral->SetBelong(3);
    ai::Vehicle* friendly = NewHauler(centre + own * 20.0f - d * 8.0f);
    friendly->SetBelong(4);
    ASSERT_EQ(hauler->GetBelong(), 1);
    // The check comes first, since the target list is read as it stands after CanFire.
    ASSERT_TRUE(gun->CanFire());
    ASSERT_EQ(gun->GetTargets().size(), 1u);
    EXPECT_EQ(gun->GetTargets()[0], enemy->GetId());
    // The friendly vehicle was created last, so a bolt made by the shot comes after its id.
    const ai::ObjId mark = container->GetEntityByObjId(friendly->GetId())->GetId();
    ASSERT_TRUE(gun->SetFiring(true));
    const std::vector<ai::Thunderbolt*> bolts = MadeAfter<ai::Thunderbolt>(mark, 256);
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_EQ(bolts[0]->GetBelong(), gun->GetBelong());
    // A single target gives a single stroke without a branch, and it starts at the barrel.
    ASSERT_EQ(bolts[0]->GetBolts().size(), 1u);
    EXPECT_NEAR((bolts[0]->GetBolts()[0].GetFrom().GetPosition() - Muzzle(*gun)).Length(),
                0.0f, 1e-3f);

    // Only enemies across: the check passes, the shot spends a shell and makes no bolt.
    enemy->Remove();
    // Carries out the pending removal before the gun looks for targets again.
    container->ApplyPendingChanges();
    // Lets enough time pass for the gun to be ready after its first shot. The shells are counted
    // after this update, so the difference of 1 comes from the second shot alone.
    gun->Update(2.0f, 0);
    const uint32_t shells = gun->GetShellsInCurrentCharge();
    // CanFire accepts an enemy in range on either side, while the target list keeps just the gun's
    // own side. That is how it can be true with an empty list.
    ASSERT_TRUE(gun->CanFire());
    EXPECT_TRUE(gun->GetTargets().empty());
    const ai::ObjId before = bolts[0]->GetId();
    EXPECT_TRUE(gun->SetFiring(true));
    EXPECT_EQ(gun->GetShellsInCurrentCharge(), shells - 1);
    EXPECT_TRUE(MadeAfter<ai::Thunderbolt>(before, 256).empty());
}

TEST_F(Lightning, WithoutActionDistanceOrThunderboltNothingIsStruck)
{
    auto* blind = Mounted<ai::ThunderboltLauncher>("blindGun");
    EXPECT_FLOAT_EQ(blind->GetActionDistance(), 0.0f);
    EXPECT_EQ(blind->GetDamageType(), ai::DT_ENERGY);
    // The enemy stands about 0.7 away, yet an action distance of 0 reaches nobody.
    NewHauler(hauler->GetPosition() + CVector(0.5f, 0.0f, 0.5f))->SetBelong(2);
    EXPECT_FALSE(blind->CanFire());

    auto* empty = Mounted<ai::ThunderboltLauncher>("emptyGun");
    // One enemy on each side, so the launcher has a target whichever side its barrel is on.
    ai::Vehicle* enemy = NewHauler(hauler->GetPosition() + CVector(-20.0f, 0.0f, 0.0f));
    enemy->SetBelong(2);
    NewHauler(hauler->GetPosition() + CVector(20.0f, 0.0f, 0.0f))->SetBelong(2);
    ASSERT_TRUE(empty->CanFire());
    // With a target at hand, the lack of a bolt below can come from the missing bullet prototype
    // alone.
    ASSERT_FALSE(empty->GetTargets().empty());
    const ai::ObjId mark = enemy->GetId();
    empty->Fire();
    EXPECT_TRUE(MadeAfter<ai::Thunderbolt>(mark, 256).empty());
}

}  // namespace
