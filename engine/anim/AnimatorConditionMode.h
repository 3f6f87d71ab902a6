// How a transition condition tests its parameter.
#pragma once

enum class AnimatorConditionMode {
    If,       // a bool is true, or a trigger is set
    IfNot,    // a bool is false
    Greater,  // a float is greater than the threshold
    Less,     // a float is less than the threshold
};
