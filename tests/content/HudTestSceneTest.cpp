// The HUD test scene end to end: money and experience earned and spent through the real
// components move the balance, combo and level bar; a finger on the level-up button levels up;
// and the scene renders to out/hud.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Design.h"
#include "content/HudTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/png/PngBackend.h"
#include "engine/render/sdl/FontNotFoundError.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/player/PlayerXP.h"
#include "game/ui/LootComboUI.h"
#include "game/ui/MoneyUI.h"
#include "tests/support/SceneLookup.h"

namespace {

class HudTestSceneTest : public testing::Test {
protected:
    static constexpr float DT = 0.25f;  // the 2 s combo buffer is eight frames

    void SetUp() override {
        Time::Reset();
        Touch::Reset();
        Preferences::UseMemory();
        engine.AddSystem(&touch);
        engine.LoadScene(HudTestScene::Build(Design::Defaults()));
        engine.Step(DT);
    }
    void TearDown() override {
        engine.RemoveSystem(&touch);
        Touch::Reset();
        Preferences::UseMemory();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(DT);
    }
    [[nodiscard]] GameObject& Object(const char* name) { return ObjectNamed(engine.GetScene(), name); }
    [[nodiscard]] const std::string& Text(const char* name) {
        return Object(name).GetComponent<TextLabel>()->text;
    }
    [[nodiscard]] float Fill() { return Object(HudTestScene::XP_FILL).GetComponent<Image>()->fillAmount; }
    [[nodiscard]] bool ButtonShown() { return Object(HudTestScene::LEVEL_UP_BUTTON).ActiveSelf(); }

    // What an ore hit does: the wallet and the balance counter at once.
    static void OreHit(double amount) {
        Player::Instance().Money().AddMoney(BigAmount(amount));
        MoneyUI::Instance().AddToDisplayedBalance(BigAmount(amount));
    }
    // What a collected loot piece does on arrival: the wallet, the combo and experience.
    static void LootArrives(double amount, int xp) {
        Player::Instance().Money().AddMoney(BigAmount(amount));
        LootComboUI::Instance().AddValue(BigAmount(amount));
        Player::Instance().XP().GetXP(xp);
    }
    // A finger down and up on the middle of an object's widget.
    void Tap(const char* name) {
        const glm::vec2 at = Object(name).GetComponent<Image>()->ScreenRect().Center();
        Touch::Inject(0, at, true);
        engine.Step(DT);
        Touch::Inject(0, at, false);
        engine.Step(DT);
    }

    UiSystem ui;  // the touch module's GUI hook while it lives
    TouchSystem touch;
    Engine engine;
};

TEST_F(HudTestSceneTest, CountersFollowEarningsAndSpendings) {
    // A first start: the starting money, level 1, an empty bar, no button.
    EXPECT_EQ(Text(HudTestScene::BALANCE), "<sprite=0>5.0");
    EXPECT_EQ(Text(HudTestScene::COMBO), "");
    EXPECT_EQ(Text(HudTestScene::LEVEL), "Level 1");
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(ButtonShown());

    OreHit(7.0);
    EXPECT_EQ(Text(HudTestScene::BALANCE), "<sprite=0>12.0");

    // Level 1 needs 8 experience.
    LootArrives(5.0, 5);
    EXPECT_EQ(Text(HudTestScene::COMBO), "+5.0");
    EXPECT_EQ(Text(HudTestScene::BALANCE), "<sprite=0>12.0");
    EXPECT_FLOAT_EQ(Fill(), 5.0f / 8.0f);
    Steps(7);
    EXPECT_EQ(Text(HudTestScene::COMBO), "+5.0");
    Steps(1);
    EXPECT_EQ(Text(HudTestScene::BALANCE), "<sprite=0>17.0");
    EXPECT_EQ(Text(HudTestScene::COMBO), "");

    PlayerMoney& money = Player::Instance().Money();
    ASSERT_TRUE(money.HasMoney(BigAmount(10.0)));
    money.UseMoney(BigAmount(10.0));
    EXPECT_EQ(Text(HudTestScene::BALANCE), "<sprite=0>7.0");

    // A spend beyond the shown balance while a combo is open drops the combo.
    LootArrives(2000.0, 1);
    EXPECT_EQ(Text(HudTestScene::COMBO), "+2K");
    money.UseMoney(BigAmount(1500.0));
    EXPECT_EQ(Text(HudTestScene::BALANCE), "<sprite=0>507.0");
    EXPECT_EQ(Text(HudTestScene::COMBO), "+0.0");
    Steps(1);
    EXPECT_EQ(Text(HudTestScene::COMBO), "");
    EXPECT_EQ(Text(HudTestScene::BALANCE), "<sprite=0>507.0");

    // 6 of 8: two more fill the bar and show the button; the label waits for the level-up.
    LootArrives(1.0, 3);
    EXPECT_TRUE(ButtonShown());
    EXPECT_FLOAT_EQ(Fill(), 9.0f / 8.0f);
    EXPECT_EQ(Player::Instance().XP().CurrentXP(), 8);
    EXPECT_EQ(Text(HudTestScene::LEVEL), "Level 1");

    Tap(HudTestScene::LEVEL_UP_BUTTON);
    EXPECT_EQ(Text(HudTestScene::LEVEL), "Level 2");
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(Player::Instance().XP().Level(), 1);
    EXPECT_EQ(Preferences::GetInt(PlayerXP::PLAYER_LEVEL_KEY, -1), 1);
}

TEST_F(HudTestSceneTest, RestartShowsTheSavedState) {
    OreHit(1234.0);
    LootArrives(0.0, 3);
    engine.LoadScene(HudTestScene::Build(Design::Defaults()));
    engine.Step(DT);
    EXPECT_EQ(Text(HudTestScene::BALANCE), "<sprite=0>1.23K");
    EXPECT_EQ(Text(HudTestScene::LEVEL), "Level 1");
    EXPECT_FLOAT_EQ(Fill(), 3.0f / 8.0f);
}

TEST_F(HudTestSceneTest, RendersToPng) {
    std::unique_ptr<PngBackend> png;
    try {
        png = std::make_unique<PngBackend>(540, 960);
    } catch (const FontNotFoundError& e) {
        GTEST_SKIP() << e.what();
    }
    RenderSystem render(png.get());
    render.AddLayer(&ui);
    engine.AddSystem(&render);

    OreHit(12345.0);
    LootArrives(250.0, 6);
    LootArrives(250.0, 3);  // due: the button shows
    Steps(1);
    const std::filesystem::path out = std::filesystem::path(DEEPDIG_SOURCE_DIR) / "out" / "hud.png";
    std::filesystem::create_directories(out.parent_path());
    png->WritePng(out.string());

    // The bar is drawn full, in the bar colour, towards its right end.
    const PngImage image = png->Capture();
    const Rect bar = Object(HudTestScene::XP_FILL).GetComponent<Image>()->ScreenRect();
    const uint8_t* pixel =
        image.At(static_cast<int>(bar.x + bar.width * 0.9f), static_cast<int>(bar.Center().y));
    const Color barColor = Design::Defaults().palette.xpBar;
    EXPECT_NEAR(pixel[0], Color::ToByte(barColor.r), 2);
    EXPECT_NEAR(pixel[1], Color::ToByte(barColor.g), 2);
    EXPECT_NEAR(pixel[2], Color::ToByte(barColor.b), 2);

    engine.RemoveSystem(&render);
    render.RemoveLayer(&ui);
}

}  // namespace
