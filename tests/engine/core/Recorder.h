// A component that writes every lifecycle call it receives into a shared log as "label.Hook",
// so a test can compare the whole sequence of calls at once.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

using CallLog = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(CallLog& log, std::string label) : log(log), label(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    CallLog& log;
    std::string label;

private:
    void Note(const char* hook) { log.push_back(label + "." + hook); }
};

// Takes the log's content and leaves it empty, so each step of a test checks only its own calls.
inline CallLog Drain(CallLog& log) { return std::exchange(log, {}); }
