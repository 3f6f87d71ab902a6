#include "engine/pool/ObjectPool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

ObjectPool::ObjectPool() {
    order = -100;  // timed returns come before the other end-of-frame work (the preferences commit)
}

ObjectPool& ObjectPool::Instance() {
    static ObjectPool pool;
    return pool;
}

void ObjectPool::Bind() {
    if (Engine* engine = Engine::Current(); engine && !engine->HasSystem(this)) engine->AddSystem(this);
    Scene* current = Scene::Current();
    if (!current) throw std::logic_error("ObjectPool: no scene is running");
    if (current == scene && holder) return;
    Forget();
    scene = current;
    GameObject* h = current->CreateObject("ObjectPool");
    h->SetActive(false);
    holder = h;
}

void ObjectPool::Forget() {
    scene = nullptr;
    holder.Reset();
    copies.clear();
    freeCopies.clear();
    templates.clear();
    timed.clear();
    sweepAt = MIN_SWEEP_SIZE;
}

ObjectPool::Copy* ObjectPool::Find(const GameObject* object) {
    auto it = copies.find(Key(object->Id()));
    return it == copies.end() ? nullptr : &it->second;
}

GameObject* ObjectPool::TakeFree(const Template& t) {
    auto it = freeCopies.find(&t);
    if (it == freeCopies.end()) return nullptr;
    auto& list = it->second;
    while (!list.empty()) {
        Ref<GameObject> ref = list.back();
        list.pop_back();
        GameObject* o = ref.Get();
        if (!o || o->IsDestroying()) {
            copies.erase(Key(ref.Id()));  // destroyed by someone else: no longer ours
            continue;
        }
        return o;
    }
    return nullptr;
}

GameObject* ObjectPool::MakeCopy(const Template& t, bool parked) {
    // Built under the inactive holder, so nothing in it wakes before it is placed and taken.
    GameObject* o = scene->Instantiate(t, holder.Get());
    TemplateInfo& info = templates[&t];
    info.scale = o->GetTransform()->GetLocalScale();
    info.rotation = o->GetTransform()->GetLocalRotation();
    info.rotationKnown = true;
    Copy& copy = copies[Key(o->Id())];
    copy.source = &t;
    if (parked) Park(o, copy);
    return o;
}

GameObject* ObjectPool::Take(const Template& t, glm::vec3 position, glm::quat rotation, GameObject* parent) {
    ObjectPool& pool = Instance();
    pool.Bind();
    GameObject* o = pool.TakeFree(t);
    if (!o) {
        o = pool.MakeCopy(t, false);
        // Inactive until placed: leaving the inactive holder would otherwise wake it where
        // the template put it.
        o->SetActive(false);
    }
    Copy& copy = *pool.Find(o);
    copy.free = false;
    copy.returnSerial = 0;
    if (!copy.handedOut) {
        copy.handedOut = true;
        ++firstTakes;
    }
    Transform* tr = o->GetTransform();
    tr->SetParent(parent ? parent->GetTransform() : nullptr, false);
    // A copy comes back as the template made it, whatever its last user did to its scale.
    tr->SetLocalScale(pool.templates[&t].scale);
    tr->SetPosition(position);
    tr->SetRotation(rotation);
    o->SetActive(true);
    return o;
}

void ObjectPool::Park(GameObject* object, Copy& copy) {
    copy.free = true;
    copy.returnSerial = 0;
    object->SetActive(false);
    object->GetTransform()->SetParent(holder->GetTransform(), false);
    freeCopies[copy.source].push_back(object);
}

void ObjectPool::Return(GameObject* object) {
    if (!object) return;
    ObjectPool& pool = Instance();
    pool.Bind();
    Copy* copy = pool.Find(object);
    if (!copy) {
        Log::Warning("ObjectPool: " + object->name + " did not come from the pool; destroying it");
        object->GetScene().Destroy(object);
        return;
    }
    if (copy->free) return;
    if (object->IsDestroying()) {
        pool.copies.erase(Key(object->Id()));
        return;
    }
    pool.Park(object, *copy);
}

void ObjectPool::Return(GameObject* object, float seconds) {
    if (!object) return;
    ObjectPool& pool = Instance();
    pool.Bind();
    Copy* copy = pool.Find(object);
    if (!copy) {
        Return(object);  // not ours: the same warning, at once
        return;
    }
    if (copy->free) return;
    copy->returnSerial = pool.nextSerial++;
    pool.timed.push_back({object, copy->returnSerial, Time::TimeSinceStart() + static_cast<double>(seconds)});
}

void ObjectPool::FrameEnd(Scene& s) {
    if (&s != scene) return;
    if (!holder) {
        Forget();
        return;
    }
    const double now = Time::TimeSinceStart();
    // A return's OnDisable may take or return copies, so work on a list of its own (both keep
    // their storage from frame to frame). A return that is not due yet waits without being
    // looked at: whether it was cancelled or its copy is gone only matters once it is due.
    std::vector<TimedReturn>& due = dueScratch;
    due.swap(timed);
    timed.clear();
    for (TimedReturn& r : due) {
        if (now < r.at) {
            timed.push_back(r);
            continue;
        }
        GameObject* o = r.object.Get();
        Copy* copy = o ? Find(o) : nullptr;
        if (!copy || copy->returnSerial != r.serial) continue;  // gone, or cancelled or replaced
        if (o->IsDestroying()) {
            copies.erase(Key(o->Id()));
            continue;
        }
        Park(o, *copy);
    }
    due.clear();
    // Forget copies that someone else destroyed while they were out. Such entries only take
    // room (a new object never has a dead one's key), so the sweep waits until the table has
    // grown well past its size after the last one.
    if (copies.size() < sweepAt) return;
    std::erase_if(copies, [](const auto& entry) {
        const uint64_t key = entry.first;
        return !Object::IsAlive(ObjectId{static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key)});
    });
    sweepAt = std::max(MIN_SWEEP_SIZE, 2 * copies.size());
}

void ObjectPool::SceneUnloading(Scene& s) {
    if (&s == scene) Forget();
}

glm::quat ObjectPool::TemplateRotation(const Template& t) {
    ObjectPool& pool = Instance();
    pool.Bind();
    auto it = pool.templates.find(&t);
    if (it != pool.templates.end() && it->second.rotationKnown) return it->second.rotation;
    // Learn it from a copy built for the purpose; it waits in the pool for the first Take.
    pool.MakeCopy(t, true);
    return pool.templates[&t].rotation;
}

int ObjectPool::FreeCount(const Template& t) {
    ObjectPool& pool = Instance();
    if (pool.scene != Scene::Current() || !pool.holder) return 0;
    auto it = pool.freeCopies.find(&t);
    if (it == pool.freeCopies.end()) return 0;
    int n = 0;
    for (const auto& ref : it->second)
        if (ref && !ref->IsDestroying()) ++n;
    return n;
}

GameObject* ObjectPool::Holder() {
    ObjectPool& pool = Instance();
    return pool.scene == Scene::Current() ? pool.holder.Get() : nullptr;
}
