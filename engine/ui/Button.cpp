#include "engine/ui/Button.h"

void Button::Click() {
    if (interactable && IsActiveAndEnabled()) OnClick.Raise();
}
