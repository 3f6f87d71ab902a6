// The dig button: shows the next dig price, is pressable only while affordable, spends the
// price and digs. DigManager and FarmManager show and hide it; Instance() finds it hidden too.
// The press is bound to DigFurther by the scene.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Button;
class TextLabel;

class DigButton : public Component {
public:
    [[nodiscard]] static DigButton& Instance();

    void Start() override;

    void UpdateButtonUI();
    void ShowButton();
    void HideButton();
    // Bound to the button's press.
    void DigFurther();
    // The first active label named "Price Text" in this subtree.
    TextLabel* GetPricetTextRef();

private:
    Button* FetchButton();

    Ref<Button> button;
    Ref<TextLabel> priceText;
};
