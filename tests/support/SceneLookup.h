// Finding the objects and components of a built scene by name, for tests that drive a whole
// scene. A missing one throws with its name, so the test fails saying what was not there.
#pragma once
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

inline GameObject& ObjectNamed(Scene& scene, const char* name) {
    GameObject* o = scene.FindByName(name);
    if (!o) throw std::runtime_error(std::string("no object ") + name);
    return *o;
}

template <class T>
T& ComponentOn(Scene& scene, const char* name) {
    T* c = ObjectNamed(scene, name).GetComponent<T>();
    if (!c) throw std::runtime_error(std::string("no such component on ") + name);
    return *c;
}
