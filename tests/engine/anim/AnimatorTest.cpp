// Animator playback through the frame loop: clip events per pass, transitions, speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace {

constexpr float CLIP_LENGTH = 0.28f;
constexpr float SHORT_FRAME = 1.0f / 60.0f;
constexpr float LONG_FRAME = 0.31f;  // longer than the clip

// Writes one letter per event: s(tart) at 0, m(id) at 0.5, e(nd) at 1.
class EventLog : public Component {
public:
    std::string seen;
    void OnStart() { seen += 's'; }
    void OnMid() { seen += 'm'; }
    void OnEnd() { seen += 'e'; }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    Animator* MakeAnimator(std::shared_ptr<const AnimatorController> controller) {
        GameObject* o = scene.CreateObject("model");
        Animator* a = o->AddComponent<Animator>();
        a->SetController(std::move(controller));
        return a;
    }
    EventLog* Listen(Animator* a) {
        EventLog* log = a->GetGameObject()->AddComponent<EventLog>();
        a->ClipEvent("OnStart").Subscribe(log, &EventLog::OnStart);
        a->ClipEvent("OnMid").Subscribe(log, &EventLog::OnMid);
        a->ClipEvent("OnEnd").Subscribe(log, &EventLog::OnEnd);
        return log;
    }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    Engine engine;
    Scene& scene = engine.GetScene();
};

std::shared_ptr<AnimatorController> DigController(bool loop) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("digSpeedMultiplier", 1.0f);
    c->AddState({.name = "Dig",
                 .clip = {.length = CLIP_LENGTH,
                          .loop = loop,
                          .events = {{1.0f, "OnEnd"}, {0.0f, "OnStart"}, {0.5f, "OnMid"}}},
                 .speedParameter = "digSpeedMultiplier"});
    return c;
}

// What playing `cycles` passes from the entry must have raised, in order.
std::string ExpectedEvents(double cycles, bool loop) {
    std::string out;
    const double times[] = {0.0, 0.5, 1.0};
    const char letters[] = {'s', 'm', 'e'};
    const int passes = loop ? static_cast<int>(std::floor(cycles)) + 1 : 1;
    for (int k = 0; k < passes; ++k)
        for (int i = 0; i < 3; ++i)
            if (k + times[i] <= cycles) out += letters[i];
    return out;
}

struct EventCase {
    float speed;
    float dt;
    int frames;
    bool loop;
};

class ClipEventTable : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ClipEventTable, EachEventOncePerPassInTimeOrder) {
    const EventCase& c = GetParam();
    Animator* a = MakeAnimator(DigController(c.loop));
    EventLog* log = Listen(a);
    a->SetFloat("digSpeedMultiplier", c.speed);

    Run(c.frames, c.dt);

    // The totals are chosen away from event instants, so rounding cannot move an event across.
    const double cycles = static_cast<double>(c.speed) * c.frames * c.dt / CLIP_LENGTH;
    EXPECT_EQ(log->seen, ExpectedEvents(cycles, c.loop)) << "cycles " << cycles;
    if (c.loop) {
        EXPECT_EQ(a->GetLoopCount(), static_cast<int64_t>(std::floor(cycles)));
        EXPECT_NEAR(a->GetNormalizedTime(), cycles - std::floor(cycles), 1e-4);
    } else if (cycles >= 1.0) {
        // Held at the end: no more events, however long it keeps running.
        EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 1.0f);
        const std::string before = log->seen;
        Run(3, c.dt);
        EXPECT_EQ(log->seen, before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SpeedsFramesAndLooping, ClipEventTable,
    ::testing::Values(EventCase{0.5f, SHORT_FRAME, 50, true}, EventCase{1.0f, SHORT_FRAME, 50, true},
                      EventCase{5.0f, SHORT_FRAME, 50, true}, EventCase{0.5f, LONG_FRAME, 3, true},
                      EventCase{1.0f, LONG_FRAME, 3, true}, EventCase{5.0f, LONG_FRAME, 3, true},
                      EventCase{0.5f, SHORT_FRAME, 20, true},  // not yet at the end of the first pass
                      EventCase{0.5f, SHORT_FRAME, 50, false}, EventCase{1.0f, SHORT_FRAME, 50, false},
                      EventCase{5.0f, SHORT_FRAME, 50, false}, EventCase{0.5f, LONG_FRAME, 3, false},
                      EventCase{1.0f, LONG_FRAME, 3, false}, EventCase{5.0f, LONG_FRAME, 3, false},
                      EventCase{0.5f, SHORT_FRAME, 20, false}));

// However high the speed, one frame plays a bounded number of passes, so the work
// its listeners do per event stays bounded; the animator keeps playing sensibly afterwards.
TEST_F(AnimatorTest, ARunawaySpeedPlaysAtMostTheCappedPassesPerFrame) {
    for (const float speed : {1.0e4f, 1.0e6f, 1.0e30f, std::numeric_limits<float>::max()}) {
        Animator* a = MakeAnimator(DigController(true));
        EventLog* log = Listen(a);
        a->SetFloat("digSpeedMultiplier", speed);
        Run(3, SHORT_FRAME);
        const auto mids = std::count(log->seen.begin(), log->seen.end(), 'm');
        // A miner's listeners pay, show a text and may throw out loot per event: 64 a frame at most.
        EXPECT_LE(mids, 3 * 64) << speed;
        EXPECT_GE(mids, 3) << speed;
        EXPECT_GE(a->GetNormalizedTime(), 0.0f);
        EXPECT_LT(a->GetNormalizedTime(), 1.0f);
        a->GetGameObject()->SetActive(false);
    }
}

TEST_F(AnimatorTest, EventOnAFrameBoundaryIsRaisedOnce) {
    // Frames of exactly a quarter pass land on every event instant.
    auto c = std::make_shared<AnimatorController>();
    c->AddState({.name = "Loop",
                 .clip = {.length = 1.0f, .events = {{0.0f, "OnStart"}, {0.5f, "OnMid"}, {1.0f, "OnEnd"}}}});
    Animator* a = MakeAnimator(c);
    EventLog* log = Listen(a);
    // An instant is played by the frame that reaches it; the end of a pass and the start of
    // the next are the same instant.
    const char* afterFrame[] = {"s", "sm", "sm", "smes", "smes", "smesm", "smesm", "smesmes"};
    for (const char* expected : afterFrame) {
        Run(1, 0.25f);
        EXPECT_EQ(log->seen, expected);
    }
    EXPECT_EQ(a->GetLoopCount(), 2);
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, SpeedFollowsItsFloatParameterAndTheAnimatorSpeed) {
    Animator* a = MakeAnimator(DigController(true));
    a->SetFloat("digSpeedMultiplier", 0.5f);
    Run(1, 0.1f);
    EXPECT_NEAR(a->GetNormalizedTime(), 0.5 * 0.1 / CLIP_LENGTH, 1e-5);

    a->SetFloat("digSpeedMultiplier", 2.0f);
    a->speed = 0.25f;
    const float before = a->GetNormalizedTime();
    Run(1, 0.1f);
    EXPECT_NEAR(a->GetNormalizedTime() - before, 0.5 * 0.1 / CLIP_LENGTH, 1e-5);
    EXPECT_FLOAT_EQ(a->GetCurrentSpeed(), 0.5f);

    a->SetFloat("digSpeedMultiplier", -3.0f);  // no reverse playback: holds
    const float frozen = a->GetNormalizedTime();
    Run(2, 0.1f);
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), frozen);
}

// Idle loops; "bump" plays Bump from any state and restarts it; Bump returns to Idle at its end.
std::shared_ptr<AnimatorController> BumpController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("bump");
    c->AddTrigger("LevelUp");
    c->AddState({.name = "Idle", .clip = {.length = 1.0f}});
    c->AddState({.name = "Bump", .clip = {.length = 0.5f, .loop = false}});
    c->AddState({.name = "Celebrate", .clip = {.length = 1.0f, .loop = false}});
    c->AddTransition({.to = "Bump", .conditions = {{AnimatorConditionMode::If, "bump"}}});
    c->AddTransition({.from = "Bump", .to = "Idle", .hasExitTime = true});
    c->AddTransition(
        {.from = "Idle", .to = "Celebrate", .conditions = {{AnimatorConditionMode::If, "LevelUp"}}});
    return c;
}

TEST_F(AnimatorTest, TriggerTransitionConsumesTheTrigger) {
    Animator* a = MakeAnimator(BumpController());
    a->SetTrigger("bump");
    EXPECT_TRUE(a->GetBool("bump"));
    Run(1, 0.1f);
    EXPECT_TRUE(a->IsInState("Bump"));
    EXPECT_FALSE(a->GetBool("bump"));
    EXPECT_NEAR(a->GetNormalizedTime(), 0.2f, 1e-5);

    Run(1, 0.1f);  // consumed: it does not restart the state again
    EXPECT_NEAR(a->GetNormalizedTime(), 0.4f, 1e-5);

    a->ResetTrigger("bump");  // reset then set restarts a bump already playing
    a->SetTrigger("bump");
    Run(1, 0.1f);
    EXPECT_NEAR(a->GetNormalizedTime(), 0.2f, 1e-5);

    Run(4, 0.1f);  // to the end, then back through the exit transition
    Run(1, 0.1f);
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatCanUseIt) {
    Animator* a = MakeAnimator(BumpController());
    a->SetTrigger("bump");
    Run(1, 0.1f);
    a->SetTrigger("LevelUp");  // only Idle leads to Celebrate
    Run(2, 0.1f);
    EXPECT_TRUE(a->IsInState("Bump"));
    EXPECT_TRUE(a->GetBool("LevelUp"));
    Run(5, 0.1f);  // Bump ends, Idle is entered, the waiting trigger fires next
    EXPECT_TRUE(a->IsInState("Celebrate"));
    EXPECT_FALSE(a->GetBool("LevelUp"));

    a->SetTrigger("bump");
    a->ResetTrigger("bump");  // cancelled before any update saw it
    Run(1, 0.1f);
    EXPECT_TRUE(a->IsInState("Celebrate"));
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheValue) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("IsWalking");
    c->AddState({.name = "Idle"});
    c->AddState({.name = "Walk"});
    c->AddTransition(
        {.from = "Idle", .to = "Walk", .conditions = {{AnimatorConditionMode::If, "IsWalking"}}});
    c->AddTransition(
        {.from = "Walk", .to = "Idle", .conditions = {{AnimatorConditionMode::IfNot, "IsWalking"}}});
    Animator* a = MakeAnimator(c);
    const int walking = Animator::StringToHash("IsWalking");

    a->SetBool(walking, true);
    Run(2, 0.1f);
    EXPECT_TRUE(a->IsInState("Walk"));
    EXPECT_TRUE(a->GetBool(walking));  // a bool is not consumed
    a->SetBool(walking, false);
    Run(1, 0.1f);
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
}

class ParameterSetter : public Component {
public:
    Animator* target = nullptr;
    void Update() override { target->SetTrigger("bump"); }
};

TEST_F(AnimatorTest, ParametersSetInUpdateTakeEffectInTheSameFrame) {
    Animator* a = MakeAnimator(BumpController());
    // Created after the animator, and still updated before it.
    scene.CreateObject("driver")->AddComponent<ParameterSetter>()->target = a;
    Run(1, 0.1f);
    EXPECT_TRUE(a->IsInState("Bump"));
}

// Counts into storage the test owns, so the count can be read after the listener is gone.
class CountingListener : public Component {
public:
    int* hits = nullptr;
    void OnMid() { ++*hits; }
};

TEST_F(AnimatorTest, DestroyedListenerIsNeverCalled) {
    Animator* a = MakeAnimator(DigController(true));
    EventLog* kept = Listen(a);
    int hits = 0;
    CountingListener* doomed = scene.CreateObject("other")->AddComponent<CountingListener>();
    doomed->hits = &hits;
    a->ClipEvent("OnMid").Subscribe(doomed, &CountingListener::OnMid);
    Run(1, CLIP_LENGTH * 0.6f);
    ASSERT_EQ(hits, 1);

    scene.Destroy(doomed->GetGameObject());
    Run(1, CLIP_LENGTH * 0.1f);  // gone at the end of this frame, before the next mid event
    Run(10, CLIP_LENGTH * 0.5f);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(std::count(kept->seen.begin(), kept->seen.end(), 'm'), 6);
}

class Switcher : public Component {
public:
    Animator* target = nullptr;
    std::string seen;
    void OnMid() {
        seen += 'm';
        target->Play("Other");
    }
    void OnEnd() { seen += 'e'; }
};

TEST_F(AnimatorTest, ListenerThatChangesStateEndsTheOldStatesEvents) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState({.name = "Main", .clip = {.length = 0.1f, .events = {{0.5f, "OnMid"}, {1.0f, "OnEnd"}}}});
    c->AddState({.name = "Other", .clip = {.length = 1.0f}});
    Animator* a = MakeAnimator(c);
    Switcher* s = a->GetGameObject()->AddComponent<Switcher>();
    s->target = a;
    a->ClipEvent("OnMid").Subscribe(s, &Switcher::OnMid);
    a->ClipEvent("OnEnd").Subscribe(s, &Switcher::OnEnd);
    Run(1, 0.3f);  // three passes of Main, but the first mid event leaves it
    EXPECT_EQ(s->seen, "m");
    EXPECT_TRUE(a->IsInState("Other"));
    EXPECT_FLOAT_EQ(a->GetNormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterWarnsAndChangesNothing) {
    Animator* a = MakeAnimator(BumpController());
    Log::Capture log;
    a->SetFloat("bump", 2.0f);
    a->SetTrigger("Hit");
    EXPECT_TRUE(log.Contains("'bump' is a trigger"));
    EXPECT_TRUE(log.Contains("'Hit' does not exist"));
    EXPECT_FALSE(a->GetBool("bump"));
    Run(1, 0.1f);
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, WithoutControllerEverythingIsQuietlyIgnored) {
    GameObject* o = scene.CreateObject("bare");
    Animator* a = o->AddComponent<Animator>();
    Log::Capture log;
    a->SetTrigger("Hit");
    a->SetFloat("digSpeedMultiplier", 3.0f);
    Run(2, 0.1f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FLOAT_EQ(a->GetFloat("digSpeedMultiplier"), 0.0f);
    EXPECT_EQ(a->GetCurrentStateHash(), 0);
}

}  // namespace
