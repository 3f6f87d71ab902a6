// The line across the top of the screen that says progress is not being saved (a full disk, a
// file another program holds): "Progress cannot be saved: <reason>" for as long as commits fail,
// nothing once one succeeds. Its background box, if any, shows only with the text.
#pragma once
#include <string>

#include "engine/core/Component.h"

class TextLabel;
class Image;

class SaveNotice : public Component {
public:
    static constexpr const char* PREFIX = "Progress cannot be saved: ";

    TextLabel* label = nullptr;
    Image* background = nullptr;

    void Start() override { Update(); }
    void Update() override;

private:
    std::string shown;
    bool first = true;
};
