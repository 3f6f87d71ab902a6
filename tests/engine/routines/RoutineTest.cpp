// Frame routines: where in the frame each wait resumes, scaled time, and every way a routine
// ends (return, stop, deactivation, destruction, exception).
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/routines/EndOfFrame.h"
#include "engine/routines/NextFrame.h"
#include "engine/routines/Routine.h"
#include "engine/routines/WaitSeconds.h"

namespace {

using CallLog = std::vector<std::string>;

// Picks the awaitable inside WaitOnce, so a table of cases can name a wait as plain data.
enum class Wait { NextFrame, EndOfFrame, ZeroSeconds };

// Marks in its destructor that the routine frame holding it has been destroyed.
struct FrameSentinel {
    // Points at a flag in the test, which must outlive the routine.
    bool* destroyed;
    ~FrameSentinel() { *destroyed = true; }
};

// Writes its callbacks and the steps of most of its routines to one shared log, so the order of
// entries is the order of events within a frame. Frames counts in steps instead.
class Runner : public Component {
public:
    explicit Runner(CallLog& log) : log(log) {}
    void Update() override {
        log.push_back("Update");
        if (!startInUpdate) return;
        // Cleared before the start, so later updates do not start the routine again.
        startInUpdate = false;
        StartRoutine(WaitOnce(wait));
    }
    void LateUpdate() override { log.push_back("LateUpdate"); }

    Routine WaitOnce(Wait kind) {
        log.push_back("first");
        if (kind == Wait::NextFrame)
            co_await NextFrame{};
        else if (kind == Wait::EndOfFrame)
            co_await EndOfFrame{};
        else
            co_await WaitSeconds{0.0f};
        log.push_back("resumed");
    }

    // Adds one before each wait and one more after the last, so a full run leaves steps at count +
    // 1. The first step already happens inside StartRoutine: Frames(3) stands at 1 before any
    // frame has run and at 4 after three.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++steps;
            co_await NextFrame{};
        }
        ++steps;
    }

    Routine Seconds(float seconds, bool* frameDestroyed) {
        // Lives in the routine's own frame, so its destructor runs when the body finishes and also
        // when the routine is stopped in the middle of the wait.
        FrameSentinel sentinel{frameDestroyed};
        co_await WaitSeconds{seconds};
        log.push_back("after");
    }

    Routine StopsItself() {
        log.push_back("a");
        co_await NextFrame{};
        // The handle is stored by the test after StartRoutine returns, so it is still empty during
        // the first step. The wait above gives the test time to set it.
        StopRoutine(self);
        log.push_back("b");  // the current step still runs to its next wait
        co_await NextFrame{};
        log.push_back("c");
    }

    // With 0 the exception leaves the first step, inside StartRoutine. With 2 it comes from the
    // second frame stepped after the start.
    Routine Throws(int framesFirst) {
        for (int i = 0; i < framesFirst; ++i) co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }

    CallLog& log;
    bool startInUpdate = false;
    Wait wait = Wait::NextFrame;
    RoutineHandle self;
    int steps = 0;
};

// Writes "Render" in the render step, so the log shows where end-of-frame routines resume.
class RenderMarker : public EngineSystem {
public:
    explicit RenderMarker(CallLog& log) : log(log) {}
    void Render(Scene& /*scene*/) override { log.push_back("Render"); }
    CallLog& log;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is shared by all tests, so a time scale set by an earlier one would otherwise carry
        // over.
        Time::Reset();
        engine.AddSystem(&marker);
        runner = scene.CreateObject("runner")->AddComponent<Runner>(log);
    }
    void Step(float dt = 0.1f) { engine.Step(dt); }
    // Hands over the log and leaves it empty, so the next check sees only what was written since.
    CallLog Take() { return std::exchange(log, {}); }

    CallLog log;
    // The order of these members matters. The marker and the runner refer to the log, and the
    // engine holds a pointer to the marker; as members are destroyed in reverse, the engine goes
    // before both.
    RenderMarker marker{log};
    Engine engine;
    Scene& scene = engine.GetScene();
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, EachWaitResumesAtItsPlaceInTheFrame) {
    struct Case {
        const char* name;
        Wait wait;
        bool startInUpdate;
        CallLog expected;  // over two frames
    };
    const CallLog plain{"Update", "LateUpdate", "Render"};
    // A next-frame wait begun between frames resumes in the very next Step, after Update and
    // before LateUpdate. Begun inside Update, it must not resume in that same frame. An
    // end-of-frame wait resumes after Render of the current frame in either case, and a wait of
    // zero seconds behaves like a next-frame wait.
    const Case cases[] = {
        {"next frame",
         Wait::NextFrame,
         false,
         {"Update", "resumed", "LateUpdate", "Render", "Update", "LateUpdate", "Render"}},
        {"end of frame",
         Wait::EndOfFrame,
         false,
         {"Update", "LateUpdate", "Render", "resumed", "Update", "LateUpdate", "Render"}},
        {"zero seconds",
         Wait::ZeroSeconds,
         false,
         {"Update", "resumed", "LateUpdate", "Render", "Update", "LateUpdate", "Render"}},
        {"next frame from Update",
         Wait::NextFrame,
         true,
         {"Update", "first", "LateUpdate", "Render", "Update", "resumed", "LateUpdate", "Render"}},
        {"end of frame from Update",
         Wait::EndOfFrame,
         true,
         {"Update", "first", "LateUpdate", "Render", "resumed", "Update", "LateUpdate", "Render"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runner* r = scene.CreateObject(c.name)->AddComponent<Runner>(log);
        runner->SetEnabled(false);  // only r writes to the log
        // One frame with the new runner already in place; its log entries are thrown away, so the
        // expected log covers exactly the two frames below.
        Step();
        Take();
        if (c.startInUpdate) {
            r->wait = c.wait;
            r->startInUpdate = true;
        } else {
            r->StartRoutine(r->WaitOnce(c.wait));
            EXPECT_EQ(Take(), CallLog{"first"});  // the first step runs at once
        }
        Step();
        Step();
        EXPECT_EQ(Take(), c.expected);
        EXPECT_EQ(r->RunningRoutines(), 0);
        // Destruction is completed by the following frame, whose log is dropped too, so the old
        // runner does not write into the next case.
        scene.Destroy(r->GetGameObject());
        Step();
        Take();
    }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    runner->StartRoutine(runner->Frames(3));
    EXPECT_EQ(runner->steps, 1);
    EXPECT_EQ(runner->RunningRoutines(), 1);
    for (int frame = 1; frame <= 4; ++frame) {
        Step();
        // The count goes 2, 3, 4 and then stays at 4, as the routine has ended by the fourth
        // frame.
        EXPECT_EQ(runner->steps, std::min(frame + 1, 4));
    }
    EXPECT_EQ(runner->RunningRoutines(), 0);
}

TEST_F(RoutineTest, WaitSecondsCountsScaledClampedTime) {
    struct Case {
        float seconds;
        float dt;
        float timeScale;
        int resumeFrame;
    };
    // A wait ends in the first frame whose summed time reaches it: 0.25 s at 0.1 s a frame is
    // short at 0.2 and done at 0.3, the third frame. At half speed a frame adds 0.05 s, so one
    // second takes 20. Exact sums such as 5 * 0.1 must not slip a frame through rounding.
    const Case cases[] = {
        {0.5f, 0.1f, 1.0f, 5},          {0.25f, 0.1f, 1.0f, 3},
        {1.0f, 1.0f / 60.0f, 1.0f, 60}, {1.0f, 0.1f, 0.5f, 20},  // slowed time
        {1.0f, 1.0f, 1.0f, 3},  // a long frame counts as the maximum delta time (1/3 s)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << "s at dt " << c.dt << " x" << c.timeScale);
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        bool destroyed = false;
        runner->StartRoutine(runner->Seconds(c.seconds, &destroyed));
        int frame = 0;
        // The frame limit turns a wait that never ends into a failed check and not a hang.
        while (!destroyed && frame < 1000) {
            Step(c.dt);
            ++frame;
        }
        EXPECT_EQ(frame, c.resumeFrame);
        const CallLog seen = Take();
        // The sentinel also fires for a routine that is stopped, so the log entry is what shows
        // that the wait really finished.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "after"), 1);
    }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsWaitSecondsButNotNextFrame) {
    bool destroyed = false;
    runner->StartRoutine(runner->Seconds(0.1f, &destroyed));
    runner->StartRoutine(runner->Frames(5));
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 50; ++i) Step(0.1f);
    EXPECT_FALSE(destroyed);
    // Five waits and the final step, though no scaled time has passed.
    EXPECT_EQ(runner->steps, 6);
    Time::SetTimeScale(1.0f);
    // A single frame of 0.1 s is the whole wait, so the 50 frames at scale zero must not have
    // reset or lengthened it.
    Step(0.1f);
    EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, StopByHandleEndsOnlyThatRoutine) {
    bool destroyed = false;
    RoutineHandle seconds = runner->StartRoutine(runner->Seconds(1.0f, &destroyed));
    RoutineHandle frames = runner->StartRoutine(runner->Frames(10));
    Runner* other = scene.CreateObject("other")->AddComponent<Runner>(log);
    other->StopRoutine(seconds);  // a handle only stops its owner's routine
    EXPECT_EQ(runner->RunningRoutines(), 2);

    runner->StopRoutine(seconds);
    EXPECT_TRUE(destroyed);  // its frame (and locals) are gone at once
    EXPECT_FALSE(RoutineScheduler::IsRunning(seconds));
    EXPECT_TRUE(RoutineScheduler::IsRunning(frames));
    runner->StopRoutine(seconds);  // stopping twice, or an empty handle, is harmless
    runner->StopRoutine(RoutineHandle{});
    // Twenty default frames make two seconds, well past the one-second wait, so the stopped
    // routine would have logged "after" if it were still alive.
    for (int i = 0; i < 20; ++i) Step();
    const CallLog seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "after"), 0);
    EXPECT_EQ(runner->steps, 11);
}

TEST_F(RoutineTest, RoutineCanStopItself) {
    runner->SetEnabled(false);
    Runner* r = scene.CreateObject("self")->AddComponent<Runner>(log);
    // StartRoutine runs the first step, which logs "a", before the handle is assigned. The step
    // after the first wait is the one that reads it.
    r->self = r->StartRoutine(r->StopsItself());
    Step();
    Step();
    Step();
    // Keeps the one-letter entries, which come from the routine; the entries of the frame
    // callbacks are longer.
    CallLog steps;
    for (const auto& line : Take())
        if (line.size() == 1) steps.push_back(line);
    EXPECT_EQ(steps, (CallLog{"a", "b"}));
    EXPECT_EQ(r->RunningRoutines(), 0);
}

TEST_F(RoutineTest, RoutineEndsWhenItsComponentStopsBeingActiveAndEnabled) {
    struct Case {
        const char* name;
        void (*act)(Scene&, Runner&);
        bool destroys;
    };
    const Case cases[] = {
        {"object deactivated", [](Scene&, Runner& r) { r.GetGameObject()->SetActive(false); }, false},
        {"parent deactivated", [](Scene&, Runner& r) { r.GetGameObject()->Parent()->SetActive(false); },
         false},
        {"component disabled", [](Scene&, Runner& r) { r.SetEnabled(false); }, false},
        {"object destroyed", [](Scene& s, Runner& r) { s.Destroy(r.GetGameObject()); }, true},
        {"component destroyed", [](Scene& s, Runner& r) { s.Destroy(&r); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = scene.CreateObject("parent");
        Runner* r = scene.CreateObject("r", parent)->AddComponent<Runner>(log);
        // The object may be gone after the action, so the test asks this reference before it
        // touches the raw pointer again.
        Ref<Runner> ref = r;
        bool destroyed = false;
        r->StartRoutine(r->Seconds(0.3f, &destroyed));
        // Uses up 0.1 s of the 0.3 s wait, so the routine is still suspended when the action hits
        // it.
        Step();
        c.act(scene, *r);
        EXPECT_EQ(destroyed, !c.destroys);  // deactivation ends it now, destruction at frame end
        Step();
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(static_cast<bool>(ref), !c.destroys);
        // Switching everything back on must not revive the ended routine. The ten frames below add
        // a full second, enough for the old wait to have finished.
        if (ref) {
            EXPECT_EQ(r->RunningRoutines(), 0);
            parent->SetActive(true);
            r->GetGameObject()->SetActive(true);
            r->SetEnabled(true);
        }
        for (int i = 0; i < 10; ++i) Step();
        for (const auto& line : Take()) EXPECT_NE(line, "after");
        scene.Destroy(parent);
        Step();
    }
}

TEST_F(RoutineTest, InactiveComponentCannotStartARoutine) {
    runner->GetGameObject()->SetActive(false);
    // The start is refused as a whole: the handle is empty and even the first step, which normally
    // runs at once, does not happen.
    RoutineHandle h = runner->StartRoutine(runner->Frames(3));
    EXPECT_TRUE(h.IsEmpty());
    EXPECT_EQ(runner->steps, 0);
    EXPECT_EQ(runner->RunningRoutines(), 0);
}

TEST_F(RoutineTest, ExceptionsPropagateToTheCaller) {
    // The first step runs inside StartRoutine, so its exception reaches the caller directly and
    // the failed routine is not left registered.
    EXPECT_THROW(runner->StartRoutine(runner->Throws(0)), std::runtime_error);
    EXPECT_EQ(runner->RunningRoutines(), 0);

    runner->StartRoutine(runner->Throws(2));
    runner->StartRoutine(runner->Frames(5));
    Step();
    // The first resume moves on to the second wait and the second one throws, out of Engine::Step.
    // The failed routine is removed and the counting one is left.
    EXPECT_THROW(Step(), std::runtime_error);
    EXPECT_EQ(runner->RunningRoutines(), 1);
    // The others carry on.
    for (int i = 0; i < 5; ++i) Step();
    // Frames(5) ends at 6 and cannot go higher, so the result is the same whether or not it was
    // resumed in the frame that threw.
    EXPECT_EQ(runner->steps, 6);
    EXPECT_EQ(runner->RunningRoutines(), 0);
}

}  // namespace
