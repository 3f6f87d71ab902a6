// Floating money texts: every ore hit and every shop reward shows the amount with the coin icon,
// rising from the spot and fading, made from a pooled text template and returned after a set
// lifetime. Also hands every finger-down to the UI's selection, which is how the world-space
// worker buttons hear a held finger. Expects the UI system to be running for the selection.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Color.h"
#include "engine/routines/Routine.h"
#include "game/foundations/BigAmount.h"

class Camera;
class Finger;
class GameObject;
class Transform;
struct Template;

class GUIManager : public Component {
public:
    // The rich-text tag of the coin icon, in front of every floating text.
    static constexpr const char* COIN_EMOJI_TEXT = "<sprite=0>";
    // Fade speeds (alpha per second) of shop and ore texts.
    static constexpr float SHOP_TEXT_FADE = 0.5f;
    static constexpr float FARMABLE_TEXT_FADE = 1.0f;
    // Where an ore text appears relative to its canvas point: up and toward the camera.
    static constexpr float FARMABLE_TEXT_RISE = 3.0f;
    static constexpr float FARMABLE_TEXT_Z = -1.26f;

    // The scene's manager; throws "GUIManager is missing!" when there is none.
    [[nodiscard]] static GUIManager& Instance();

    // A rich-text TextLabel, used for every floating text.
    const Template* floatingText = nullptr;
    // Seconds a shop text lives.
    float floatingTextLifetime = 0.5f;
    // Rising speed of every floating text, world units per second.
    float floatingTextSpeed = 5.0f;
    // (min, max) world x at which shop texts appear.
    glm::vec2 floatingTextMinMaxX{0.0f, 0.0f};
    // One world-space canvas per shop floor, by shopkeeper ID.
    std::vector<Ref<Transform>> shopWorldCanvases;
    // The colour a text starts rising with; reset to white by the first text.
    Color textColor = Color::White();
    // World units an ore text may rise above where it appeared; it stays there while it fades,
    // below the panels of the layer above. 0 leaves the rise unbounded.
    float farmableTextMaxRise = 0.0f;
    // Seconds within which a new hit of the same canvas point adds its money to the text that
    // point shows already, instead of stacking a text on top of it. 0 gives every hit its own.
    float farmableTextMergeWindow = 0.0f;
    // Part of the scene set-up; nothing reads these.
    glm::vec2 floatingTextMinMaxY{0.0f, 0.0f};
    Ref<Transform> overlayCanvas;
    LayerMask buyUpgradeButtonLayer;
    Ref<Camera> main;

    // A shop reward, already formatted ("F1"), over the shop floor's canvas.
    void SpawnFloatingTextAtShop(const std::string& toDisplay, int shopLayer);
    // An ore hit's money over the worker panel's canvas point, living timeToFloat seconds.
    void SpawnFloatingTextAtFarmable(BigAmount toDisplay, Transform* canvasObject, float timeToFloat);

    // Subscribes to the finger down event.
    void Start() override;
    void OnDestroy() override;

    void OnFingerDown(Finger& finger);

private:
    Routine FlyTextUp(Ref<GameObject> objToFly, float speed, float maxRise);
    GameObject* TakeText(glm::vec3 position, Transform* parent, const std::string& text);

    // The latest hand-out of each text copy, by object id: a rise that is no longer the
    // latest one for its copy (returned and handed out again before its next step) ends.
    std::unordered_map<uint64_t, uint64_t> flights;
    uint64_t flightSerial = 0;

    // The text an ore canvas point shows now, while hits may still be added to it.
    struct Merging {
        Ref<GameObject> text;
        uint64_t serial = 0;
        BigAmount sum;
        double since = 0.0;
    };
    // By the canvas point's object id.
    std::unordered_map<uint64_t, Merging> merging;
};
