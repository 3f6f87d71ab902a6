/*
 * Steps touch input on unscaled time, so tap timing ignores time scaling.
 */
#include "engine/input/TouchSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Touch.h"

void TouchSystem::Input(Scene& /*scene*/) { Touch::Process(Time::UnscaledDeltaTime()); }
