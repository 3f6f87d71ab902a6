// How Rigidbody::AddForce and AddTorque apply their amount.
#pragma once

enum class ForceMode {
    Force,           // over the next physics step: Δv = F·dt/m (Δω = τ·dt/I)
    Acceleration,    // over the next physics step, mass ignored: Δv = a·dt
    Impulse,         // at once: Δv = J/m (Δω = L/I)
    VelocityChange,  // at once, mass ignored: Δv as given
};
