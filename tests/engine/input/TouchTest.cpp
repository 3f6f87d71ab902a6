// Finger lifecycle, event order, tap classification and screen scaling of the touch module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchGuiHook.h"
#include "engine/input/TouchSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/PointerEvent.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

// Each test queues raw input with Touch::Inject or Touch::Feed, and nothing is delivered until
// Frame() steps the engine once. The four listeners then write what was raised into log as the
// event name plus the finger index, so "down0" is the down of finger 0. Touch is reached through
// static calls, so its state is shared between tests and has to be reset around each one.
class TouchTest : public ::testing::Test {
protected:
    // Reset drops listeners, so it has to come before the Record calls. It leaves the GUI hook in
    // place, which is why the hook is cleared separately.
    void SetUp() override {
        Time::Reset();
        Touch::Reset();
        Touch::SetGuiHook(nullptr);
        engine.AddSystem(&touch);
        Record(Touch::OnFingerDown, "down");
        Record(Touch::OnFingerUpdate, "update");
        Record(Touch::OnFingerTap, "tap");
        Record(Touch::OnFingerUp, "up");
    }
    // The listeners capture this fixture and sometimes locals of the test body. Dropping them here
    // keeps the static events from calling into destroyed objects.
    void TearDown() override { Touch::Reset(); }

    // Only the pointer to the name is captured, so pass a string literal or something else that
    // outlives the subscription.
    void Record(Event<Finger&>& e, const char* name) {
        e.Subscribe([this, name](Finger& f) { log.push_back(name + std::to_string(f.Index())); });
    }
    // The log is cleared first, so the result holds this frame's events alone, and anything logged
    // between two calls is lost.
    std::vector<std::string> Frame() {
        log.clear();
        engine.Step(DT);
        return log;
    }

    // Members are destroyed in reverse order, so this must stay declared above engine.
    TouchSystem touch;  // outlives the engine, which still talks to it while shutting down
    Engine engine;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TouchTest, PressAndReleaseBetweenFramesGivesTheWholeTouchInOneFrame) {
    Touch::Inject(0, 100, 100, true);
    Touch::Inject(0, 101, 100, false);
    EXPECT_EQ(Frame(), (Log{"down0", "update0", "tap0", "up0"}));
    EXPECT_EQ(Frame(), Log{});
    EXPECT_TRUE(Touch::Fingers().empty());
}

// Inject with true presses a finger that is up and moves one that is already down. With false it
// lifts it.
TEST_F(TouchTest, HeldFingerIsUpdatedEveryFrameAndTheLiftedOneOnceMoreBeforeItsUp) {
    Touch::Inject(1, 10, 10, true);
    EXPECT_EQ(Frame(), (Log{"down1", "update1"}));
    EXPECT_EQ(Frame(), Log{"update1"});
    Touch::Inject(1, 10, 10, false);
    EXPECT_EQ(Frame(), (Log{"update1", "tap1", "up1"}));
}

// All downs come first, then all updates, taps and ups. Finger 2 is released before finger 1 in
// the queue, yet within each phase finger 1 is still reported first.
TEST_F(TouchTest, PhasesRunAcrossFingersAndEachFingerKeepsItsOrder) {
    Touch::Inject(1, 10, 10, true);
    Frame();
    Touch::Inject(2, 50, 50, true);
    Touch::Inject(2, 50, 50, false);
    Touch::Inject(1, 10, 10, false);
    EXPECT_EQ(Frame(), (Log{"down2", "update1", "update2", "tap1", "tap2", "up1", "up2"}));
}

// Four queued events take two frames: the second press waits until the first touch has had its up,
// so one finger never has two downs in a frame.
TEST_F(TouchTest, PressingAgainInTheSameBatchFinishesTheFirstTouchFirst) {
    for (int i = 0; i < 2; ++i) {
        Touch::Inject(0, 5, 5, true);
        Touch::Inject(0, 5, 5, false);
    }
    const Log touch{"down0", "update0", "tap0", "up0"};
    EXPECT_EQ(Frame(), touch);
    EXPECT_EQ(Frame(), touch);
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(TouchTest, MoveOrReleaseOfAFingerThatIsNotDownIsIgnored) {
    // The move has to go through Feed, because Inject with true would press the finger.
    Touch::Feed(PointerEvent{PointerEvent::Kind::Move, 0, 10, 10});
    Touch::Inject(3, 10, 10, false);
    EXPECT_EQ(Frame(), Log{});
    EXPECT_TRUE(Touch::Fingers().empty());
}

// The age at release is (heldFrames + 1) / 60 s, since the down frame itself counts as zero. 10
// held frames give 11/60, about 0.18 s, and 14 give 0.25 s, one on each side of the 0.2 s limit.
struct Gesture {
    const char* name;
    int heldFrames;      // frames between the down frame and the release frame
    float travelScaled;  // how far it went, in scaled units, before coming back
    // Not simply the opposite of old: a quick drag is neither a tap nor old.
    bool tap;
    bool old;
};

class TouchGestureTest : public TouchTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(TouchGestureTest, ReleaseIsATapOnlyWhenShortAndStill) {
    const Gesture g = GetParam();
    // Scaled units times ScreenScale gives pixels, so the cases don't depend on the screen size in
    // use.
    const float px = g.travelScaled * Touch::ScreenScale();
    Touch::Inject(0, 200, 200, true);
    Frame();
    for (int i = 0; i < g.heldFrames; ++i) {
        // Out and back again: a drag that ends where it began is still a drag.
        Touch::Inject(0, 200 + (i == 0 ? px : 0.0f), 200, true);
        Frame();
    }
    bool sawTap = false, sawOld = false;
    // The flags are read inside the events, while the finger is being lifted. sawTap also stays
    // false when no tap event is raised at all.
    Touch::OnFingerTap.Subscribe([&](Finger& f) { sawTap = f.Tap(); });
    Touch::OnFingerUp.Subscribe([&](Finger& f) { sawOld = f.Old(); });
    Touch::Inject(0, 200, 200, false);
    const Log events = Frame();
    EXPECT_EQ(sawTap, g.tap) << g.name;
    EXPECT_EQ(events, g.tap ? (Log{"update0", "tap0", "up0"}) : (Log{"update0", "up0"})) << g.name;
    EXPECT_EQ(sawOld, g.old) << g.name;
}

// At 60 frames a second a finger lifted in the twelfth frame after its down is 0.2 s old.
INSTANTIATE_TEST_SUITE_P(Gestures, TouchGestureTest,
                         ::testing::Values(Gesture{"quick still", 2, 0.0f, true, false},
                                           Gesture{"quick small wobble", 3, 10.0f, true, false},
                                           Gesture{"quick drag", 3, 25.0f, false, false},
                                           Gesture{"just under the threshold", 10, 0.0f, true, false},
                                           Gesture{"long press", 14, 0.0f, false, true},
                                           Gesture{"long drag", 30, 40.0f, false, true}),
                         [](const auto& info) {
                             // Test names may not contain spaces, so "quick still" becomes
                             // "quick_still".
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST_F(TouchTest, AgeCountsRealTimeEvenWhenTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    Touch::Inject(0, 1, 1, true);
    Frame();
    for (int i = 0; i < 15; ++i) Frame();
    // Stops the test before Fingers()[0] is read from an empty list.
    ASSERT_EQ(Touch::Fingers().size(), 1u);
    EXPECT_NEAR(Touch::Fingers()[0]->Age(), 15 * DT, 1e-4f);
    EXPECT_TRUE(Touch::Fingers()[0]->Old());
    Time::SetTimeScale(1.0f);
}

TEST_F(TouchTest, LiftedFingerStaysListedUntilTheNextTouchStep) {
    struct Probe : Component {
        std::vector<int> seen;
        void Update() override {
            // A lifted finger is recorded as its negated index, which is why the test uses 4:
            // index 0 would look the same either way. Two frames leaving a single -4 means the
            // lifted finger was visible to one update and gone for the other.
            for (Finger* f : Touch::Fingers()) seen.push_back(f->Up() ? -f->Index() : f->Index());
        }
    };
    auto* probe = engine.GetScene().CreateObject("probe")->AddComponent<Probe>();
    Touch::Inject(4, 0, 0, true);
    Touch::Inject(4, 0, 0, false);
    Frame();
    Frame();
    EXPECT_EQ(probe->seen, std::vector<int>{-4});
}

TEST_F(TouchTest, PositionsTrackTheFrame) {
    Touch::Inject(0, 100, 300, true);
    Touch::Inject(0, 110, 300, true);
    Frame();
    // The same pointer is used after later frames, which holds only while the finger stays down.
    Finger* f = Touch::FindFinger(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->StartScreenPosition(), glm::vec2(100, 300));
    EXPECT_EQ(f->ScreenPosition(), glm::vec2(110, 300));
    EXPECT_EQ(f->GetScreenDelta(), glm::vec2(10, 0));  // from the down position in its first frame
    Touch::Inject(0, 110, 250, true);
    Frame();
    EXPECT_EQ(f->LastScreenPosition(), glm::vec2(110, 300));
    EXPECT_EQ(f->GetScreenDelta(), glm::vec2(0, -50));
    // With no new input the delta falls to zero, while the swipe still spans from the down
    // position: (110, 250) - (100, 300) = (10, -50).
    Frame();
    EXPECT_EQ(f->GetScreenDelta(), glm::vec2(0, 0));
    EXPECT_EQ(f->GetScaledSwipe(), glm::vec2(10, -50) / Touch::ScreenScale());
}

struct Screen {
    const char* name;
    glm::vec2 pixels;
    float dpi;
    float density;  // pixels per unit of physical motion
};

class ScaledDeltaTest : public TouchTest, public ::testing::WithParamInterface<Screen> {};

// With dpi 0 the shorter side counts as 360 units: 1080 px gives 3 px per unit, so 30 steps at
// density 2 are 60 px, or 20 units. Landscape uses its 540 px height in the same way. A known dpi
// takes over from the size: 480 gives 3 px per unit, where a width of 2000 px would give about
// 5.6.
TEST_P(ScaledDeltaTest, SamePhysicalMotionGivesTheSameScaledDelta) {
    const Screen sc = GetParam();
    Touch::SetScreen(sc.pixels, 1.0f, sc.dpi);
    Touch::Inject(0, 10, 10, true);
    // The press gets a frame of its own, so the next delta holds the motion alone.
    Frame();
    Touch::Inject(0, glm::vec2(10, 10) + glm::vec2(30, -45) * sc.density, true);
    Frame();
    const glm::vec2 d = Touch::FindFinger(0)->GetScaledDelta();
    // 30 x 45 "physical" steps on a 540-wide phone are 20 x 30 units (540 px = 360 units).
    EXPECT_NEAR(d.x, 20.0f, 1e-3f) << sc.name;
    EXPECT_NEAR(d.y, -30.0f, 1e-3f) << sc.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledDeltaTest,
                         ::testing::Values(Screen{"window", {540, 960}, 0.0f, 1.0f},
                                           Screen{"high density", {1080, 1920}, 0.0f, 2.0f},
                                           Screen{"landscape", {960, 540}, 0.0f, 1.0f},
                                           Screen{"known dpi", {2000, 3000}, 480.0f, 2.0f}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST_F(TouchTest, WindowPointsAreTurnedIntoPixels) {
    // The second argument is pixels per window point: at 2, a fed point (100, 200) becomes pixel
    // (200, 400).
    Touch::SetScreen({1080, 1920}, 2.0f);
    Touch::Feed(PointerEvent{PointerEvent::Kind::Down, 1, 100, 200});
    Touch::Feed(PointerEvent{PointerEvent::Kind::Move, 1, 110, 200});
    Frame();
    Finger* f = Touch::FindFinger(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->StartScreenPosition(), glm::vec2(200, 400));
    EXPECT_EQ(f->ScreenPosition(), glm::vec2(220, 400));
    Touch::Feed(PointerEvent{PointerEvent::Kind::Up, 1, 110, 200});
    EXPECT_EQ(Frame(), (Log{"update1", "tap1", "up1"}));
}

// A GUI that is a single rect, logging when touch consults it.
class RectGui : public TouchGuiHook {
public:
    // Writes into the fixture's own log, so GUI calls and game events show up in one sequence.
    explicit RectGui(std::vector<std::string>& log) : log(log) {}
    bool IsOverGui(glm::vec2 p) override { return p.x < 100 && p.y < 100; }
    void FingerDown(Finger& f) override { log.push_back("gui-down" + std::to_string(f.Index())); }
    void FingerUpdate(Finger& f) override { log.push_back("gui-update" + std::to_string(f.Index())); }
    void FingerUp(Finger& f) override { log.push_back("gui-up" + std::to_string(f.Index())); }
    std::vector<std::string>& log;
};

// A tap has no GUI call of its own. The hook is a local object and Reset doesn't clear it, so it
// must be unset before the test returns.
TEST_F(TouchTest, GuiHearsEachPhaseBeforeTheGame) {
    RectGui gui(log);
    Touch::SetGuiHook(&gui);
    Touch::Inject(0, 50, 50, true);
    Touch::Inject(0, 50, 50, false);
    EXPECT_EQ(Frame(), (Log{"gui-down0", "down0", "gui-update0", "update0", "tap0", "gui-up0", "up0"}));
    Touch::SetGuiHook(nullptr);
}

TEST_F(TouchTest, StartedOverGuiIsFixedAtTheDownWhileIsOverGuiFollowsTheFinger) {
    RectGui gui(log);
    Touch::SetGuiHook(&gui);
    // Four frames give five entries, because in the third frame finger 0 gets its last update and
    // finger 1 its first.
    std::vector<std::pair<bool, bool>> flags;  // (started, over) at each update
    Touch::OnFingerUpdate.Subscribe(
        [&](Finger& f) { flags.emplace_back(f.StartedOverGui(), f.IsOverGui()); });
    Touch::Inject(0, 50, 50, true);
    Frame();
    Touch::Inject(0, 300, 50, true);
    Frame();
    Touch::Inject(0, 300, 50, false);
    Touch::Inject(1, 300, 300, true);
    Frame();
    Touch::Inject(1, 20, 20, true);
    Frame();
    const std::vector<std::pair<bool, bool>> expected{
        {true, true}, {true, false}, {true, false}, {false, false}, {false, true}};
    EXPECT_EQ(flags, expected);
    Touch::SetGuiHook(nullptr);
    // Finger 1 still rests at (20, 20), inside the rect, so the answer comes from the current hook
    // and is false without one.
    EXPECT_FALSE(Touch::FindFinger(1)->IsOverGui());
}

TEST_F(TouchTest, ResetDropsFingersQueueAndListenersButNotTheGuiHook) {
    RectGui gui(log);
    Touch::SetGuiHook(&gui);
    Touch::SetTapThreshold(1.0f);
    Touch::Inject(0, 1, 1, true);
    Frame();
    // Left queued without a frame, so Reset has both a live finger and a pending press to drop.
    Touch::Inject(1, 1, 1, true);
    Touch::Reset();
    log.clear();
    engine.Step(DT);
    // The GUI hook writes to this log too, so an empty log also shows that the hook hears no up
    // for the dropped finger.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Touch::Fingers().empty());
    EXPECT_FLOAT_EQ(Touch::TapThreshold(), Touch::DEFAULT_TAP_THRESHOLD);
    EXPECT_EQ(Touch::GuiHook(), &gui);
    Touch::SetGuiHook(nullptr);
}
}  // namespace

namespace {
// The finger is 96 px right of the centre and 192 px above it, with screen y running downwards. At
// 96 px per unit that is +1 and +2 units, so from a camera at (3, 4) the ray starts at (4, 6) and
// points along +z.
TEST_F(TouchTest, RayGoesFromTheCameraThroughTheFinger) {
    GameObject* camObject = engine.GetScene().CreateObject("camera");
    camObject->GetTransform()->SetPosition({3, 4, -10});
    auto* camera = camObject->AddComponent<Camera>();
    camera->SetScreenSize({540, 960});
    camera->orthographicSize = 5.0f;  // 96 pixels per unit
    Touch::Inject(0, 270 + 96, 480 - 192, true);
    Frame();
    const Ray ray = Touch::FindFinger(0)->GetRay(*camera);
    EXPECT_NEAR(ray.origin.x, 4.0f, 1e-4f);
    EXPECT_NEAR(ray.origin.y, 6.0f, 1e-4f);
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
}
}  // namespace
