// The kinds of value an animator parameter holds.
#pragma once

enum class AnimatorParameterType {
    Float,
    Bool,
    // A bool that a transition clears when it fires on it.
    Trigger,
};
