// A marker for objects set up to face the camera; it has no fields or behaviour of its own.
#pragma once
#include "engine/core/Component.h"

class LookAtCamera : public Component {};
