// Point and circle queries through a camera ray: masks, triggers, the ray's z range, scale.
#include "PhysicsFixture.h"

namespace {

// Checks ray and circle queries against a small fixed scene: three pieces of radius 0.3 on two
// layers, one of them a trigger, above a wide floor on the default layer. SetUp builds the scene
// and runs one frame; the tests then mostly send rays along +z from z = -10 and compare the names
// of the objects hit. A miss is turned into an empty string, so hits and misses can stand in one
// table. Later tests change a layer, add a collider or alter a scale to see when a query notices.
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Without gravity the pieces stay where they were put, so the coordinates used in the
        // tests still hold after a frame has run.
        Physics::SetGravity(glm::vec3(0.0f));
        lootable = Layers::Add("Lootable");
        still = Layers::Add("NonInteractive");
        Piece("Loot", {0, 0}, lootable, false);
        Piece("Falling", {1, 0}, still, false);
        Piece("Sensor", {0, 1}, lootable, true);
        Block("Floor", {0, -1}, {10, 0.5f})->layer = Layers::DEFAULT;
        Frames(1);
    }
    GameObject* Piece(const std::string& name, glm::vec2 at, int layer, bool trigger) {
        GameObject* o = Ball(name, at, 0.3f, trigger);
        o->layer = layer;
        return o;
    }
    static Ray Through(glm::vec2 at) { return Ray{glm::vec3(at, -10.0f), glm::vec3(0, 0, 1)}; }
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(h.collider->GetGameObject()->name);
        // The tests compare whole lists, so sorting keeps them independent of the order in which a
        // query returns its hits.
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string RayHit(glm::vec2 at, LayerMask mask, QueryTriggers triggers = QueryTriggers::Include) {
        RaycastHit hit;
        if (!Physics::Raycast(Through(at), 100.0f, mask, &hit, triggers)) return "";
        return hit.collider->GetGameObject()->name;
    }

    int lootable = 0;
    int still = 0;
};

TEST_F(QueryTest, RaycastSeesOnlyTheMasksLayers) {
    struct Case {
        glm::vec2 at;
        LayerMask mask;
        std::string expected;
    };
    const LayerMask loot = LayerMask::Of(lootable);
    // The point (1.2, 0.1) lies about 0.22 from Falling's centre, inside its radius of 0.3, so
    // this row hits without aiming at the centre.
    const Case cases[] = {
        {{0, 0}, loot, "Loot"},
        {{1, 0}, loot, ""},
        {{1, 0}, LayerMask::Of(still), "Falling"},
        {{1.2f, 0.1f}, LayerMask::Everything(), "Falling"},
        {{0, -1}, loot, ""},
        {{0, -1}, LayerMask::Of(Layers::DEFAULT), "Floor"},
        {{0, 0}, LayerMask::Nothing(), ""},
        {{3, 3}, LayerMask::Everything(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RayHit(c.at, c.mask), c.expected) << c.at.x << "," << c.at.y << " mask " << c.mask.value;
}

TEST_F(QueryTest, SphereCastFindsEveryColliderOfTheMaskWithinTheRadius) {
    // From here the edges of Loot and Falling are about 0.28 away and Sensor's about 0.56, so
    // radius 1 reaches all three and radius 0.05 reaches none.
    const Ray ray = Through({0.5f, 0.3f});
    EXPECT_EQ(Names(Physics::SphereCastAll(ray, 1.0f, 100.0f, LayerMask::Of(lootable))),
              (std::vector<std::string>{"Loot", "Sensor"}));
    EXPECT_EQ(
        Names(Physics::SphereCastAll(ray, 1.0f, 100.0f, LayerMask::Of(lootable), QueryTriggers::Ignore)),
        (std::vector<std::string>{"Loot"}));
    EXPECT_EQ(Names(Physics::SphereCastAll(ray, 1.0f, 100.0f, Layers::GetMask("Lootable", "NonInteractive"))),
              (std::vector<std::string>{"Falling", "Loot", "Sensor"}));
    EXPECT_TRUE(Physics::SphereCastAll(ray, 0.05f, 100.0f, LayerMask::Everything()).empty());
    // Just out of reach of Falling (centre 1,0 radius 0.3) from 1.5,0: gap 0.2.
    EXPECT_TRUE(Physics::SphereCastAll(Through({1.5f, 0}), 0.19f, 100.0f, LayerMask::Everything()).empty());
    EXPECT_EQ(Physics::SphereCastAll(Through({1.5f, 0}), 0.21f, 100.0f, LayerMask::Everything()).size(), 1u);
}

TEST_F(QueryTest, TriggersCountAsHitsUnlessAskedOtherwise) {
    EXPECT_EQ(RayHit({0, 1}, LayerMask::Everything()), "Sensor");
    EXPECT_EQ(RayHit({0, 1}, LayerMask::Everything(), QueryTriggers::Ignore), "");
}

TEST_F(QueryTest, ALayerChangeCountsForQueriesAtOnce) {
    // What a sweep does to a piece it collects: later sweeps in the same frame miss it.
    auto hits = Physics::SphereCastAll(Through({0, 0}), 0.1f, 100.0f, LayerMask::Of(lootable));
    // Must stop the test on an empty result, because the next line indexes the first hit.
    ASSERT_EQ(hits.size(), 1u);
    hits[0].collider->GetGameObject()->layer = still;
    EXPECT_TRUE(Physics::SphereCastAll(Through({0, 0}), 0.1f, 100.0f, LayerMask::Of(lootable)).empty());
}

TEST_F(QueryTest, HitsLieAlongTheRayWithinItsReach) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Through({0, 0}), 100.0f, LayerMask::Everything(), &hit));
    // The ray runs from z = -10 to the piece at z = 0, so the reach of 9 tried below ends one unit
    // short.
    EXPECT_FLOAT_EQ(hit.distance, 10.0f);
    EXPECT_EQ(hit.point, glm::vec3(0, 0, 0));
    EXPECT_EQ(hit.rigidbody, hit.collider->GetComponent<Rigidbody>());
    EXPECT_FALSE(Physics::Raycast(Through({0, 0}), 9.0f, LayerMask::Everything(), &hit))
        << "beyond maxDistance";
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 5}, {0, 0, 1}}, 100.0f, LayerMask::Everything())) << "behind";

    // The nearest plane wins where colliders stack up along z.
    GameObject* front = Here().CreateObject("Front");
    // Six units from the ray's start, against ten for Loot at the same x and y. No frame runs
    // before the query, so the new collider has to be found without waiting for a step.
    front->GetTransform()->SetPosition({0, 0, -4});
    front->AddComponent<CircleCollider>()->isTrigger = true;  // a trigger, so Loot is not pushed away
    ASSERT_TRUE(Physics::Raycast(Through({0, 0}), 100.0f, LayerMask::Everything(), &hit));
    EXPECT_EQ(hit.collider->GetGameObject(), front);
    EXPECT_FLOAT_EQ(hit.distance, 6.0f);
}

TEST_F(QueryTest, CollidersTakeTheirObjectsScale) {
    GameObject* parent = Here().CreateObject("Parent");
    parent->GetTransform()->SetPosition({5, 5, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* child = Here().CreateObject("Child", parent);
    auto* circle = child->AddComponent<CircleCollider>();
    circle->radius = 0.5f;
    // The parent's scale of 2 applies to both values: the offset becomes 1 and the radius becomes
    // 1, so the circle spans x from 5 to 7. The points 6.9 and 7.1 lie on either side of that
    // edge.
    circle->offset = {0.5f, 0};  // centre at 6,5 after scaling
    Frames(1);
    EXPECT_EQ(RayHit({6.9f, 5}, LayerMask::Everything()), "Child");
    EXPECT_EQ(RayHit({7.1f, 5}, LayerMask::Everything()), "");
    // Hit now and missed after the rescale below, which shows that the old shape is gone.
    EXPECT_EQ(RayHit({6.1f, 5}, LayerMask::Everything()), "Child");

    // Scale changed at run time reaches the shape at the next step: centre 5.5,5, radius 0.5.
    parent->GetTransform()->SetLocalScale({1, 1, 1});
    Frames(1);
    EXPECT_EQ(RayHit({6.1f, 5}, LayerMask::Everything()), "");
    EXPECT_EQ(RayHit({5.9f, 5}, LayerMask::Everything()), "Child");
}

}  // namespace
