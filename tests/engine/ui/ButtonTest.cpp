// Which button a finger presses, when a press becomes a click, and what counts as over the UI.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/Finger.h"

namespace {
using ButtonTest = UiFixture;

TEST_F(ButtonTest, TapOnAButtonClicksItOnce) {
    Canvas* canvas = MakeCanvas("hud");
    Button* b = MakeButton(canvas, "b", {0, 0});
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks[b], 1);
    // Further frames without a finger must not repeat the click.
    Step(3);
    EXPECT_EQ(clicks[b], 1);
    Tap(Screen({150, 0}));  // beside it
    EXPECT_EQ(clicks[b], 1);
}

TEST_F(ButtonTest, PressGoesToTheFrontMostButtonUnderTheFinger) {
    // The numbers are sort orders, so despite its name this canvas starts out in front.
    Canvas* back = MakeCanvas("back", 5);
    Canvas* front = MakeCanvas("front", 0);
    Button* low = MakeButton(back, "low", {0, 0});
    Button* earlier = MakeButton(front, "earlier", {40, 0});
    Button* later = MakeButton(front, "later", {80, 0});
    // Only the back canvas, with the higher sort order, is under (-80, 0).
    Tap(Screen({-80, 0}));
    // (30, 0) lies in all three: the canvas with the higher sort order is in front.
    Tap(Screen({30, 0}));
    // Both taps went to this button, the second one although two other buttons lie under the same
    // point.
    EXPECT_EQ(clicks[low], 2);
    // Takes effect for the next tap, with no need to build the canvas again.
    back->sortOrder = -1;
    Tap(Screen({30, 0}));  // now the front canvas' buttons; of those, the later sibling
    EXPECT_EQ(clicks[later], 1);
    EXPECT_EQ(clicks[earlier], 0);
    Tap(Screen({-40, 0}));  // left of `later`: the earlier sibling
    EXPECT_EQ(clicks[earlier], 1);
    // Unchanged since the sort order was lowered: a press goes to one button and is not passed on
    // to those behind it.
    EXPECT_EQ(clicks[low], 2);
}

TEST_F(ButtonTest, ChildWidgetsPressTheirButtonAndPlainWidgetsInFrontBlockIt) {
    Canvas* canvas = MakeCanvas("hud");
    Button* b = MakeButton(canvas, "b", {0, 0}, {400, 200});
    // A child of the button's object, so a touch that lands on the image counts as a press of the
    // button above it in the hierarchy.
    auto* icon = GetScene().CreateObject("icon", b->GetGameObject())->AddComponent<Image>();
    icon->size = {50, 50};
    icon->offset = {-100, 0};
    auto* label = GetScene().CreateObject("label", b->GetGameObject())->AddComponent<TextLabel>();
    label->text = "<sprite=0>12";
    label->Stretch();
    Tap(Screen({-100, 0}));  // on the icon
    Tap(Screen({50, 0}));    // on the label, which lets touches through
    EXPECT_EQ(clicks[b], 2);
    // A child of the canvas and not of the button, created later and so in front. It takes the
    // touch but has no button among its parents, so the press ends there.
    auto* cover = GetScene().CreateObject("cover", canvas->GetGameObject())->AddComponent<Image>();
    cover->size = {100, 100};
    cover->offset = {100, 0};
    Tap(Screen({100, 0}));
    EXPECT_EQ(clicks[b], 2);
    EXPECT_TRUE(ui.IsOverGui(Screen({100, 0})));
    // The hit test names the image itself, which shows that the tap was blocked and did not miss.
    EXPECT_EQ(ui.HitTest(Screen({100, 0})).widget, cover);
}

TEST_F(ButtonTest, ClickOnlyWhenLiftedOnTheButtonThatTookThePress) {
    Canvas* canvas = MakeCanvas("hud");
    Button* a = MakeButton(canvas, "a", {-200, 0});
    Button* b = MakeButton(canvas, "b", {200, 0});
    struct Stroke {
        const char* name;
        std::vector<glm::vec2> path;  // down at the first point, lifted at the last
        int clicksA, clicksB;
    };
    const glm::vec2 onA = Screen({-200, 0}), onB = Screen({200, 0}), away = Screen({0, 600});
    const std::vector<Stroke> strokes{
        {"held and lifted on it", {onA, onA, onA}, 1, 0},
        {"dragged off", {onA, away}, 0, 0},
        {"dragged off and back", {onA, away, onA + glm::vec2(20, 5)}, 1, 0},
        {"pressed elsewhere, lifted on it", {away, onA}, 0, 0},
        {"pressed on one, lifted on the other", {onA, onB}, 0, 0},
    };
    for (const Stroke& s : strokes) {
        // The counts start again for each stroke, so the expected numbers are per stroke.
        clicks[a] = clicks[b] = 0;
        for (size_t i = 0; i < s.path.size(); ++i) {
            // The finger is down at every point but the last, where it is lifted at the given
            // position. For {onA, away} that means down on the first button in one frame and up
            // away from it in the next. As the stroke ends with a lift, the next one starts as a
            // new press.
            Touch::Inject(0, s.path[i], i + 1 < s.path.size());
            Step();
        }
        EXPECT_EQ(clicks[a], s.clicksA) << s.name;
        EXPECT_EQ(clicks[b], s.clicksB) << s.name;
    }
}

TEST_F(ButtonTest, UnavailableButtonsTakeNoPress) {
    Canvas* canvas = MakeCanvas("hud");
    struct Case {
        const char* name;
        void (*disable)(Button&);
        // Whether the spot still counts as over the UI although the button takes no press.
        bool stillOverGui;
    };
    // Switching off the button's behaviour leaves its widget in place, so the spot stays covered.
    // Deactivating its object or the canvas removes the widget from hit testing as well.
    const std::vector<Case> cases{
        {"not interactable", [](Button& b) { b.interactable = false; }, true},
        {"object inactive", [](Button& b) { b.GetGameObject()->SetActive(false); }, false},
        {"button disabled", [](Button& b) { b.SetEnabled(false); }, true},
        {"canvas inactive", [](Button& b) { b.GetGameObject()->Parent()->SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        Button* b = MakeButton(canvas, c.name, {0, 0});
        c.disable(*b);
        Tap(Screen({0, 0}));
        EXPECT_EQ(clicks[b], 0) << c.name;
        EXPECT_EQ(ui.IsOverGui(Screen({0, 0})), c.stillOverGui) << c.name;
        // Undoes the case that switched off the canvas, which is the parent of the button; it
        // changes nothing after the others.
        canvas->GetGameObject()->SetActive(true);
        // The buttons all sit on the same spot, so one left behind would still cover it in the
        // next case. The frame below completes the destruction.
        GetScene().Destroy(b->GetGameObject());
        Step();
    }
}

TEST_F(ButtonTest, GreyedButtonInFrontLetsThePressThroughToTheOneBehind) {
    Canvas* canvas = MakeCanvas("hud");
    Button* behind = MakeButton(canvas, "behind", {0, 0});
    // The later sibling at the same place, so it is in front. Unlike a plain image there, a button
    // that is not interactable does not stop the press.
    Button* front = MakeButton(canvas, "front", {0, 0});
    front->interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks[behind], 1);
    EXPECT_EQ(clicks[front], 0);
}

TEST_F(ButtonTest, LosingInteractabilityWhileHeldCancelsTheClick) {
    Canvas* canvas = MakeCanvas("hud");
    Button* b = MakeButton(canvas, "b", {0, 0});
    Touch::Inject(0, Screen({0, 0}), true);
    Step();
    EXPECT_TRUE(b->IsPressed());
    // Changed between press and lift, so having been interactable when the press began is not
    // enough for a click.
    b->interactable = false;
    Touch::Inject(0, Screen({0, 0}), false);
    Step();
    EXPECT_EQ(clicks[b], 0);
    EXPECT_FALSE(b->IsPressed());
}

TEST_F(ButtonTest, PressedWhileTheFingerIsOnIt) {
    Canvas* canvas = MakeCanvas("hud");
    Button* b = MakeButton(canvas, "b", {0, 0});
    std::vector<bool> seen;
    // One unbroken touch that moves on, off and back on. The pressed state follows the finger at
    // each frame, and the lift after the loop ends it.
    for (glm::vec2 p : {Screen({0, 0}), Screen({0, 300}), Screen({10, 10})}) {
        Touch::Inject(0, p, true);
        Step();
        seen.push_back(b->IsPressed());
    }
    Touch::Inject(0, Screen({10, 10}), false);
    Step();
    seen.push_back(b->IsPressed());
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ButtonTest, FingerFlagsTellWhetherItIsOverTheUi) {
    Canvas* canvas = MakeCanvas("hud");
    MakeButton(canvas, "b", {0, 0});
    auto* floating = GetScene().CreateObject("text", canvas->GetGameObject())->AddComponent<TextLabel>();
    floating->text = "+5";
    floating->offset = {0, 400};
    // An entry is added per finger and update, so a frame with two fingers adds two.
    std::vector<std::pair<bool, bool>> flags;  // (started over, over now) per update
    Touch::OnFingerUpdate.Subscribe(
        [&](Finger& f) { flags.emplace_back(f.StartedOverGui(), f.IsOverGui()); });
    for (glm::vec2 p : {Screen({0, 0}), Screen({0, 400}), Screen({300, 300})}) {
        Touch::Inject(0, p, true);
        Step();
    }
    Touch::Inject(0, Screen({300, 300}), false);
    // Injected together with the lift of finger 0, so the next frame reports both fingers.
    Touch::Inject(1, Screen({0, 400}), true);  // down on the label only
    Step();
    // Finger 0 began on the button, so its first flag stays true to the end, through the update in
    // which it is lifted. Its second flag turns false at (0, 400), because a label alone does not
    // count as UI. Finger 1 begins on that label and so has neither flag.
    const std::vector<std::pair<bool, bool>> expected{
        {true, true}, {true, false}, {true, false}, {true, false}, {false, false}};
    EXPECT_EQ(flags, expected);
}

TEST_F(ButtonTest, ClickHandlersRunBeforeTheGameHearsTheFingerUp) {
    Canvas* canvas = MakeCanvas("hud");
    Button* b = MakeButton(canvas, "b", {0, 0});
    std::vector<std::string> order;
    b->OnClick.Subscribe([&] { order.push_back("click"); });
    Touch::OnFingerUp.Subscribe([&](Finger&) { order.push_back("up"); });
    Tap(Screen({0, 0}));
    // Both come from the same lift, and the order lets a handler for the finger see what the click
    // has already changed.
    EXPECT_EQ(order, (std::vector<std::string>{"click", "up"}));
}
}  // namespace

namespace {
// The drawn scale of a button over a press, a release beside it and a click.
TEST_F(ButtonTest, AHeldButtonShrinksThenSpringsPastItsSizeAndAClickPops) {
    Canvas* canvas = MakeCanvas("hud");
    Button* b = MakeButton(canvas, "b", {0, 0});
    EXPECT_FLOAT_EQ(b->DisplayScale(), 1.0f);
    // Records the scale after each of 40 frames. That this is long enough to settle is checked by
    // comparing the last value with 1.
    auto scalesUntilSettled = [&] {
        std::vector<float> seen;
        for (int i = 0; i < 40; ++i) {
            Step();
            seen.push_back(b->DisplayScale());
        }
        return seen;
    };
    Touch::Inject(0, Screen({0, 0}), true);
    Step(2);
    // Two frames are enough to reach the held scale exactly.
    EXPECT_FLOAT_EQ(b->DisplayScale(), b->pressedScale);
    // Lifted beside it: no click, a spring back that passes the button's own size once.
    Touch::Inject(0, Screen({400, 0}), true);
    // No frame has run since the finger moved away, so the samples below catch the spring from its
    // start.
    Touch::Inject(0, Screen({400, 0}), false);
    std::vector<float> spring = scalesUntilSettled();
    EXPECT_EQ(clicks[b], 0);
    EXPECT_GT(*std::max_element(spring.begin(), spring.end()), 1.0f);
    // The way back never dips below the held scale it started from.
    EXPECT_GE(*std::min_element(spring.begin(), spring.end()), b->pressedScale);
    EXPECT_FLOAT_EQ(spring.back(), 1.0f);
    // A click pops it further than the spring alone.
    Tap(Screen({0, 0}));
    std::vector<float> pop = scalesUntilSettled();
    EXPECT_EQ(clicks[b], 1);
    // Compared with the peak of the plain spring and not with a fixed number, so the check holds
    // for any pressed scale.
    EXPECT_GT(*std::max_element(pop.begin(), pop.end()), *std::max_element(spring.begin(), spring.end()));
    EXPECT_FLOAT_EQ(pop.back(), 1.0f);
}
}  // namespace
