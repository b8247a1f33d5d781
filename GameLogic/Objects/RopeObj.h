// A RopeObj is a rope strung between two posts: its model is placed at the first post's tie point,
// turned towards the second and stretched along its local z to span the two. A post is a game
// object named by its object name or a scene node found by a path of node names from the scene
// graph's root. The rope itself does not simulate and its geoms stay out of collision.
//
// A breakable post (BreakableObject.h) keeps the rope's id and breaks it when it breaks or is
// destroyed: the rope leaves a jointed object of the prototype "brokenRope" in rope mode
// (JointedObj.h), made from the prototype's BrokenModel with the same placement and stretch and
// pinned to the tie points that still hold, and removes itself. As data (RopeObjData.cpp) the
// posts are Post elements of the object's element.
#pragma once
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"

class SgNode;

namespace ai {

class RopeObjPrototypeInfo;

struct RopePost {
    // The object post's name; empty for a scene-node post.
    CStr serverObjName;
    // The scene-node post's path of node names from the root.
    tkx::Vector<CStr> nodesNameHierarchy;
    // Resolved by BuildRope: the object post (checked on use) and the post's node.
    ObjId objectId = INVALID_ID;
    SgNode* node = nullptr;
    // Kept with the rope, not used by it.
    CStr lpName;
    // Where the rope is tied at this post, in world space.
    CVector tiePos {0.0f, 0.0f, 0.0f};
};

class RopeObj : public SimplePhysicObj {
public:
    // Stands still with its geoms out of collision.
    explicit RopeObj(const RopeObjPrototypeInfo* prototype);

    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    // The posts only when there are exactly two.
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    // SimplePhysicObj's, then BuildRope.
    void PostBuild() override;
    // The object's origin, not the body's model origin.
    void GetPositionOut(CVector& out) const override;

    // Resolves the posts and places the node; a rope with wrong posts or without a usable model
    // logs an error line and removes itself. Nothing without a node or two posts.
    void BuildRope();
    // The broken rope takes the rope's place, pinned at the tie points whose posts still hold (the
    // breaking post's too with keepTied); nothing without BrokenModel, node or two posts.
    void Break(ObjId breakingId, bool keepTied);

    void AddPost(const RopePost& post) { m_posts.push_back(post); }
    const tkx::Vector<RopePost>& GetPosts() const { return m_posts; }
    float GetStretch() const { return m_stretch; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const RopeObjPrototypeInfo* GetRopePrototype() const;
    SgNode* GetRopeNode() const;
    bool ResolvePost(RopePost& post);
    void Fail(const char* what);

    tkx::Vector<RopePost> m_posts;
    float m_stretch = 1.0f;
};

}  // namespace ai
