// Counts the presses of its object's button and shows the count on the button's label.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TextLabel;

class DemoPressCounter : public Component {
public:
    Ref<TextLabel> label;

    [[nodiscard]] int Count() const { return count; }

    void Start() override;

private:
    void Pressed();
    void Show();
    int count = 0;
};
