/*
 * Assembles four objects: a main camera with the palette's dark earth colour behind it, a canvas
 * with the title label as its child, and an object carrying the analytics component. The finished
 * scene passes to the caller, who owns it.
 */
#include "content/StartupScene.h"

#include "content/Design.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/extras/AnalyticsInit.h"

std::unique_ptr<Scene> StartupScene::Build(const Design& design) {
    auto scene = std::make_unique<Scene>("Startup");
    Scene::Batch batch(*scene);
    GameObject* cam = scene->CreateObject("Main Camera");
    cam->tag = Camera::MAIN_CAMERA_TAG;
    // Ten units back, so the content at z = 0 lies in front of the camera.
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = design.palette.earthDark;
    GameObject* splash = scene->CreateObject("Splash");
    splash->AddComponent<Canvas>();
    GameObject* title = scene->CreateObject("Title", splash);
    auto* label = title->AddComponent<TextLabel>();
    label->size = {900, 200};
    label->fontSize = 120;
    label->bold = true;
    label->text = "DEEPDIG";
    label->color = design.palette.accent;
    scene->CreateObject("Analytics")->AddComponent<AnalyticsInit>();
    return scene;
}
