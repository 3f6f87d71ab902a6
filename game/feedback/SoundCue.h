// The game's sounds, by what they accompany. The values are the mixer's clip ids.
#pragma once

enum class SoundCue : int {
    Strike,        // a miner's pick hits the rock
    GemLanded,     // a loot piece comes to rest in the tray
    GemCollected,  // a finger sweeps a piece up
    ComboPaid,     // the combo closes and goes to the balance
    Purchase,      // a miner or a shopkeeper bought or upgraded, a floor built
    LevelUp,       // the player's or a miner's level rises
    Dig,           // a new layer is dug
    Fever,         // the fever starts
    Music,         // the quiet background loop
};
