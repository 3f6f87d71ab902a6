// The street crowd on the real play scene, watched frame by frame: never more passers-by than
// the cap allows, and every one that buys takes up its bag, walks to the exit and vanishes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/PlayFixture.h"
#include "game/customers/CrowdManager.h"
#include "game/customers/CustomerLogic.h"

namespace {

// Design data live as long as the tests: the content library is kept per design object.
const Design& Crowded(float spawnInterval, int maxActive) {
    static std::vector<std::unique_ptr<Design>> made;
    made.push_back(std::make_unique<Design>(Design::Defaults()));
    Design& d = *made.back();
    d.crowd.spawnInterval = spawnInterval;
    d.crowd.spawnRandomOffset = spawnInterval * 0.25f;
    d.crowd.maxActiveCustomers = maxActive;
    return d;
}

struct CrowdCase {
    const char* name;
    const Design* design;
    float seconds;     // watched
    bool fillsUp;      // spawns faster than the street empties: the cap is reached
    int fewestBought;  // purchases at least, in that time
};

struct Visit {
    Ref<CustomerLogic> logic;
    bool atCashier = false;
    bool bagEarly = false;  // shown before the cashier was reached
    bool bag = false;
    glm::vec3 last{0.0f};
};

class CrowdTest : public PlayFixture, public testing::WithParamInterface<CrowdCase> {
protected:
    CrowdTest() : PlayFixture(*GetParam().design) { form = PlayScene::Form::StreetCrowd; }

    void Watch() {
        const std::vector<CustomerLogic*> alive = Scene().FindAll<CustomerLogic>();
        const int cap = Crowd().maxActiveCustomers + 1;
        ASSERT_LE(static_cast<int>(alive.size()), cap);
        ASSERT_LE(Crowd().CurrentActiveCustomers(), cap);
        if (static_cast<int>(alive.size()) > most) most = static_cast<int>(alive.size());
        for (CustomerLogic* logic : alive) {
            bool known = false;
            for (const Visit& v : visits) known = known || v.logic.Get() == logic;
            if (!known) visits.push_back({logic});
        }
        const glm::vec3 cashier = Crowd().BuyPosition->GetPosition();
        for (Visit& v : visits) {
            const CustomerLogic* logic = v.logic.Get();
            if (!logic) continue;
            v.last = logic->GetTransform()->GetPosition();
            if (glm::distance(v.last, cashier) <= CustomerLogic::BUY_DISTANCE) v.atCashier = true;
            const bool bag = logic->bagTransform->GetGameObject()->ActiveSelf();
            if (bag && !v.atCashier) v.bagEarly = true;
            v.bag = v.bag || bag;
        }
    }

    static CrowdManager& Crowd() { return CrowdManager::Instance(); }

    std::vector<Visit> visits;
    int most = 0;
};

TEST_P(CrowdTest, TheCrowdKeepsToItsCapAndEveryBuyerLeavesWithItsBag) {
    const CrowdCase& c = GetParam();
    LoadPlay();
    const int frames = static_cast<int>(c.seconds / DT);
    for (int i = 0; i < frames; ++i) {
        ASSERT_NO_FATAL_FAILURE(Watch());
        Step();
    }
    // Everyone who got to the cashier by now finishes the visit.
    std::vector<Ref<CustomerLogic>> buyers;
    for (const Visit& v : visits)
        if (v.atCashier && v.logic) buyers.push_back(v.logic);
    for (int i = 0; i < static_cast<int>(30.0f / DT); ++i) {
        bool left = true;
        for (const Ref<CustomerLogic>& b : buyers) left = left && !b;
        if (left) break;
        ASSERT_NO_FATAL_FAILURE(Watch());
        Step();
    }
    ASSERT_NO_FATAL_FAILURE(Watch());

    if (c.fillsUp) {
        EXPECT_EQ(most, Crowd().maxActiveCustomers + 1);
    }
    int bought = 0, alive = 0;
    const glm::vec3 exit = Crowd().DespawnPosition->GetPosition();
    for (size_t i = 0; i < visits.size(); ++i) {
        const Visit& v = visits[i];
        SCOPED_TRACE("passer-by " + std::to_string(i));
        EXPECT_FALSE(v.bagEarly) << "a bag before the purchase";
        if (v.logic) {
            ++alive;
            continue;
        }
        // Gone: only after buying, with the bag, at the exit.
        EXPECT_TRUE(v.atCashier);
        EXPECT_TRUE(v.bag);
        EXPECT_LE(glm::distance(v.last, exit), CustomerLogic::DESPAWN_DISTANCE + 0.1f);
        ++bought;
    }
    for (const Ref<CustomerLogic>& b : buyers) EXPECT_FALSE(b) << "a buyer still in the street 30 s later";
    EXPECT_GE(bought, c.fewestBought);
    EXPECT_EQ(Crowd().CurrentActiveCustomers(), alive);
    // The run counter saw the same purchases: the gone ones and any still walking out.
    int bags = 0;
    for (const Visit& v : visits) bags += v.bag ? 1 : 0;
    EXPECT_EQ(Stats().CrowdPurchases(), bags);
}

INSTANTIATE_TEST_SUITE_P(Streets, CrowdTest,
                         testing::Values(CrowdCase{"AsDesigned", &Design::Defaults(), 120.0f, false, 10},
                                         CrowdCase{"Busy", &Crowded(0.3f, 2), 60.0f, true, 10},
                                         CrowdCase{"OneAtATime", &Crowded(0.3f, 0), 60.0f, true, 4}),
                         [](const testing::TestParamInfo<CrowdCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
