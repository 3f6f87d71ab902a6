/*
 * Checks how an orthographic camera maps between world units and screen pixels, which camera a
 * scene treats as its main one, and how the visible area adapts to the shape of the screen. The
 * mapping tests place a camera through a shared helper, give it a screen size and compare points
 * converted by hand or converted there and back. The screen size is set before any conversion,
 * because the scale comes from it and the camera's half height. The last test repeats one camera
 * setup over several screen shapes.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {

// Compares each axis on its own; `what` tells the several calls within one test apart in the
// output.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// The camera is attached to an object created in `scene`, so the scene has to stay alive for as
// long as the returned pointer is used.
Camera* MakeCamera(Scene& scene, const char* name, glm::vec3 position, const char* tag = "Untagged") {
    GameObject* o = scene.CreateObject(name);
    o->tag = tag;
    o->GetTransform()->SetPosition(position);
    return o->AddComponent<Camera>();
}

}  // namespace

TEST(CameraTest, ProjectsTheViewOntoTheScreenTopLeftYDown) {
    Scene scene;
    Camera* cam = MakeCamera(scene, "cam", {0, 0, -10});
    cam->orthographicSize = 5;
    // A half height of 5 shows 10 units over 960 pixels, which gives the 96.
    cam->SetScreenSize({540, 960});  // 96 pixels per unit
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    // Screen z is the distance in front of the camera. The left edge lies at 270 / 96 = 2.8125
    // units from the centre. The point (1, 1, -10) lands at 270 + 96 = 366 and 480 - 96 = 384,
    // with depth 0 because it is level with the camera.
    const Case cases[] = {
        {{0, 0, 0}, {270, 480, 10}},   // centre, 10 in front
        {{0, 5, 0}, {270, 0, 10}},     // top edge
        {{0, -5, 2}, {270, 960, 12}},  // bottom edge, farther
        {{-2.8125f, 0, 0}, {0, 480, 10}}, {{1, 1, -10}, {366, 384, 0}},
    };
    for (const Case& c : cases) ExpectNear(cam->WorldToScreen(c.world), c.screen, 1e-3f, "world to screen");
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 96.0f);
}

TEST(CameraTest, ScreenAndWorldRoundTrip) {
    struct Case {
        glm::vec3 position;
        float angleZ;  // degrees
        float size;
        glm::vec2 screen;
    };
    // The turned cameras matter most here: with no rotation, a mistake in the order of turning and
    // moving would not show.
    const Case cases[] = {
        {{0, 0, -10}, 0, 5, {540, 960}},
        {{3.5f, -42, -10}, 0, 7.25f, {1080, 1920}},
        {{-1, 2, -3}, 30, 4, {600, 800}},
        {{0, 0, 0}, -90, 1, {100, 100}},
    };
    const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -2.25f, 4}, {-7, 9, 0.5f}};
    for (const Case& c : cases) {
        Scene scene;
        Camera* cam = MakeCamera(scene, "cam", c.position);
        cam->GetTransform()->SetEulerAngles({0, 0, c.angleZ});
        cam->orthographicSize = c.size;
        cam->SetScreenSize(c.screen);
        for (const glm::vec3& p : points) {
            ExpectNear(cam->ScreenToWorld(cam->WorldToScreen(p)), p, 1e-3f, "world -> screen -> world");
        }
        // Starting from a screen point with depth 5 also checks that the depth survives the trip
        // through world space.
        const glm::vec3 s{12, 34, 5};
        ExpectNear(cam->WorldToScreen(cam->ScreenToWorld(s)), s, 1e-3f, "screen -> world -> screen");
    }
}

TEST(CameraTest, RayStartsOnTheNearPlaneAndRunsAlongPlusZ) {
    Scene scene;
    Camera* cam = MakeCamera(scene, "cam", {2, 3, -10});
    cam->orthographicSize = 5;
    cam->nearClipPlane = 0.5f;
    cam->SetScreenSize({540, 960});
    // At 96 pixels per unit the offsets are +1 and -2, which takes the camera's (2, 3) to (3, 1).
    // The near plane lies at z = -10 + 0.5 = -9.5.
    const Ray ray = cam->ScreenPointToRay({270 + 96, 480 + 192});  // one unit right, two down
    ExpectNear(ray.origin, {3, 1, -9.5f}, 1e-4f, "origin");
    ExpectNear(ray.direction, {0, 0, 1}, 1e-6f, "direction");
    ExpectNear(ray.GetPoint(9.5f), {3, 1, 0}, 1e-4f, "hits the z = 0 plane under the finger");
}

TEST(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    Scene scene;
    Camera* first = MakeCamera(scene, "first", {});
    // Created second, so being picked over `first` must come from the tag and not from the order
    // of creation.
    Camera* tagged = MakeCamera(scene, "tagged", {}, Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::Main(scene), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), first) << "a disabled main camera is passed over";
    // Enabled again so that the inactive object is the only reason left for passing this camera
    // over.
    tagged->SetEnabled(true);
    tagged->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(scene), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Scene empty;
    EXPECT_EQ(Camera::Main(empty), nullptr);
}

namespace {
struct FitCase {
    glm::vec2 screen;
    float halfHeight;
};

class CameraFit : public testing::TestWithParam<FitCase> {};

TEST_P(CameraFit, ShowsAtLeastTheMinimumWidthAndNoMoreThanTheMaximum) {
    Scene scene("Fit");
    auto* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 9.0f;
    // At the designed 540 by 960, a half height of 9 gives a half width of 9 * 540 / 960 = 5.0625,
    // exactly this minimum.
    camera->minHalfWidth = 5.0625f;
    camera->maxHalfWidth = 7.0f;
    camera->SetScreenSize(GetParam().screen);
    EXPECT_NEAR(camera->ViewHalfHeight(), GetParam().halfHeight, 1e-4f);
    // The scale must follow the adapted half height, not the 9 set above, or widths would be wrong
    // on the other shapes.
    EXPECT_NEAR(camera->PixelsPerUnit(), GetParam().screen.y / (2.0f * GetParam().halfHeight), 1e-3f);
}

// At 1080 by 2340 a half height of 9 would show only about 4.15 units to each side, so it grows to
// 5.0625 * 2340 / 1080, about 10.97. At 1280 by 720 it would show 16, so it shrinks to 7 * 720 /
// 1280 = 3.9375.
INSTANTIATE_TEST_SUITE_P(Shapes, CameraFit,
                         testing::Values(FitCase{{540, 960}, 9.0f},                     // as designed
                                         FitCase{{1080, 2340}, 5.0625f * 2340 / 1080},  // taller: more depth
                                         FitCase{{1080, 2520}, 5.0625f * 2520 / 1080},
                                         FitCase{{1536, 2048}, 9.0f},                // 3:4 sees 6.75 across
                                         FitCase{{1280, 720}, 7.0f * 720 / 1280}));  // capped at the art
}  // namespace
