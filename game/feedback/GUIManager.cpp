// Floating money texts and the finger-down hand-off to the UI's selection.
#include "game/feedback/GUIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Finger.h"
#include "engine/input/Touch.h"
#include "engine/platform/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routines/EndOfFrame.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/foundations/SceneInstance.h"

namespace {
// Looking along the world forward axis, the way the camera sees the canvases.
const glm::quat FACING_CAMERA{1.0f, 0.0f, 0.0f, 0.0f};

// The index fills the upper 32 bits and the generation the lower: index 2 with generation 3 gives
// 0x200000003. The same index with another generation is therefore a different key.
uint64_t KeyOf(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

// A label on the object itself wins over one in its children. The result is null when neither has
// one, so callers test it.
TextLabel* LabelOf(GameObject* text) {
    if (TextLabel* label = text->GetComponent<TextLabel>()) return label;
    return text->GetComponentInChildren<TextLabel>(true);
}
}  // namespace

GUIManager& GUIManager::Instance() { return SceneInstance<GUIManager>::Get("GUIManager"); }

void GUIManager::Start() { Touch::OnFingerDown.Subscribe(this, &GUIManager::OnFingerDown); }

// Pairs with the subscription in Start, so the event stops calling this object once it is
// destroyed.
void GUIManager::OnDestroy() { Touch::OnFingerDown.Unsubscribe(this, &GUIManager::OnFingerDown); }

void GUIManager::OnFingerDown(Finger& finger) {
    if (UiSystem* ui = UiSystem::Current()) ui->SelectAt(finger);
}

// Dereferences floatingText, so callers check it first. The new serial must be in flights before
// FlyTextUp starts, because the rise reads its own serial from there.
GameObject* GUIManager::TakeText(glm::vec3 position, Transform* parent, const std::string& text) {
    GameObject* copy =
        ObjectPool::Take(*floatingText, position, FACING_CAMERA, parent ? parent->GetGameObject() : nullptr);
    if (TextLabel* label = LabelOf(copy)) label->text = std::string(COIN_EMOJI_TEXT) + text;
    // A copy handed out again takes over from the rise that drove its previous use.
    flights[KeyOf(copy->Id())] = ++flightSerial;
    return copy;
}

void GUIManager::SpawnFloatingTextAtShop(const std::string& toDisplay, int shopLayer) {
    if (!floatingText) return;
    const float x = Random::Range(floatingTextMinMaxX.x, floatingTextMinMaxX.y);
    // A shopLayer outside the list makes at() throw; a negative one becomes a huge index and
    // throws too. An empty canvas reference is tolerated: the text then appears at y and z 0,
    // without a parent.
    Transform* canvas = shopWorldCanvases.at(static_cast<size_t>(shopLayer)).Get();
    const glm::vec3 k = canvas ? canvas->GetPosition() : glm::vec3(0.0f);
    GameObject* text = TakeText(glm::vec3(x, k.y, k.z), canvas, toDisplay);
    // A maximum rise of 0 means no limit.
    StartRoutine(FlyTextUp(text, SHOP_TEXT_FADE, 0.0f));
    ObjectPool::Return(text, floatingTextLifetime);
}

void GUIManager::SpawnFloatingTextAtFarmable(BigAmount toDisplay, Transform* canvasObject,
                                             float timeToFloat) {
    if (!floatingText || !canvasObject) return;
    const uint64_t source = KeyOf(canvasObject->GetGameObject()->Id());
    const double now = Time::TimeSinceStart();
    auto previous = merging.end();
    if (farmableTextMergeWindow > 0.0f) {
        // A fast worker (a fever) hits again before its last text has risen clear: the sum
        // reads better than a column of texts.
        auto it = merging.find(source);
        if (it != merging.end()) {
            Merging& m = it->second;
            GameObject* shown = m.text.Get();
            auto flight = flights.find(KeyOf(m.text.Id()));
            // The serial must still match, since the pool may have handed this copy out again for
            // another text.
            if (shown && shown->ActiveInHierarchy() && flight != flights.end() &&
                flight->second == m.serial && now - m.since < static_cast<double>(farmableTextMergeWindow)) {
                // The start time is left alone, so the window runs from the first hit: with 0.3
                // seconds, hits at 0.0 and 0.2 share a text and one at 0.4 starts another.
                m.sum = m.sum + toDisplay;
                if (TextLabel* label = LabelOf(shown)) {
                    label->text = std::string(COIN_EMOJI_TEXT) + m.sum.ToString("F1");
                    // Back to full opacity; the running rise goes on fading from here.
                    label->color.a = 1.0f;
                }
                return;
            }
            // Still this point's own text, but its window has passed, so it is marked for
            // replacement.
            if (shown && shown->ActiveInHierarchy() && flight != flights.end() && flight->second == m.serial)
                previous = it;
        }
    }
    // One text per canvas point: the one still in the air gives way to the new sum.
    if (previous != merging.end()) ObjectPool::Return(previous->second.text.Get());
    const glm::vec3 k = canvasObject->GetPosition();
    GameObject* text = TakeText(glm::vec3(k.x, k.y + FARMABLE_TEXT_RISE, k.z + FARMABLE_TEXT_Z), canvasObject,
                                toDisplay.ToString("F1"));
    if (farmableTextMergeWindow > 0.0f)
        merging[source] = Merging{text, flights[KeyOf(text->Id())], toDisplay, now};
    StartRoutine(FlyTextUp(text, FARMABLE_TEXT_FADE, farmableTextMaxRise));
    ObjectPool::Return(text, timeToFloat);
}

Routine GUIManager::FlyTextUp(Ref<GameObject> objToFly, float speed, float maxRise) {
    const uint64_t key = KeyOf(objToFly.Id());
    const uint64_t serial = flights[key];
    textColor = Color::White();
    // Looked up once: a rise steps every frame for each of the many texts in the air.
    const Ref<TextLabel> label = LabelOf(objToFly.Get());
    if (TextLabel* l = label.Get()) l->color = textColor;
    float risen = 0.0f;
    // The first pass skips the checks and relies on the text existing when the rise begins.
    for (bool first = true;; first = false) {
        GameObject* text = objToFly.Get();
        if (!first) {
            auto it = flights.find(key);
            const bool current = it != flights.end() && it->second == serial;
            if (!text || !text->ActiveInHierarchy() || !current) {
                // Only the current flight removes the entry; erasing a newer flight's serial would
                // end that rise as well.
                if (current) flights.erase(it);
                co_return;
            }
        }
        float step = floatingTextSpeed * Time::DeltaTime();
        // The last step is shortened to land on the limit: with a limit of 2 and 1.95 risen, a
        // step of 0.08 becomes 0.05. Later steps are 0, while the fade carries on.
        if (maxRise > 0.0f) step = std::max(0.0f, std::min(step, maxRise - risen));
        risen += step;
        text->GetTransform()->Translate(glm::vec3(0.0f, step, 0.0f));
        // Reaching zero alpha does not end the loop; the checks above do, once the copy is
        // inactive, gone or reused.
        if (TextLabel* l = label.Get()) l->color.a -= Time::SmoothDeltaTime() * speed;
        co_await EndOfFrame{};
    }
}
