/*
 * Describes the game's sounds as lists of short synthesized tones and turns them into clips for
 * the mixer. Load walks over the cues, asks Recipe for the tones of each, renders them at the
 * mixer's sample rate and stores the clip under the cue's number. Recipe writes most effects out
 * directly and leaves runs of notes to Arpeggio and the background loop to Music. Delays count
 * from the start of the clip, so tones in one list may overlap.
 */
#include "content/SoundBank.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/ToneSynth.h"

namespace {
using W = ToneRecipe::Wave;

// Notes a step apart, each `length` long, from `start` seconds on.
void Arpeggio(std::vector<ToneRecipe>& out, std::initializer_list<float> hz, float start, float step,
              float length, W wave, float volume) {
    // Step and length are independent, so notes ring into each other when length is larger: four
    // notes with step 0.06 and length 0.18 start at 0 to 0.18 and end at 0.36.
    float t = start;
    for (float f : hz) {
        out.push_back({.wave = wave,
                       .startHz = f,
                       .endHz = f,
                       .delay = t,
                       .seconds = length,
                       .decay = 4.0f,
                       .volume = volume});
        t += step;
    }
}

std::vector<ToneRecipe> Music() {
    std::vector<ToneRecipe> m;
    // A minor pentatonic, two bars of eight soft notes over a slow bass.
    const float melody[] = {440.0f, 523.3f, 587.3f, 659.3f, 587.3f, 523.3f, 440.0f, 392.0f,
                            440.0f, 523.3f, 659.3f, 784.0f, 659.3f, 587.3f, 523.3f, 440.0f};
    // Sixteen notes half a second apart: the last starts at 7.5 and ends at 7.98.
    for (int i = 0; i < 16; ++i)
        m.push_back({.wave = W::Sine,
                     .startHz = melody[i],
                     .endHz = melody[i],
                     .delay = 0.5f * i,
                     .seconds = 0.48f,
                     .attack = 0.04f,
                     .decay = 3.0f,
                     .volume = 0.10f});
    const float bass[] = {110.0f, 87.3f, 98.0f, 110.0f};
    // Four notes two seconds apart, one under every four melody notes; the last ends at 7.95,
    // close to the melody's end.
    for (int i = 0; i < 4; ++i)
        m.push_back({.wave = W::Triangle,
                     .startHz = bass[i],
                     .endHz = bass[i],
                     .delay = 2.0f * i,
                     .seconds = 1.95f,
                     .attack = 0.2f,
                     .decay = 1.5f,
                     .volume = 0.12f});
    // Silence to the loop's end, so the clip lasts exactly MUSIC_SECONDS.
    m.push_back({.delay = SoundBank::MUSIC_SECONDS - 0.01f, .seconds = 0.01f, .volume = 0.0f});
    return m;
}
}  // namespace

// A cue without a case here yields an empty list, so a new cue needs its own entry.
std::vector<ToneRecipe> SoundBank::Recipe(SoundCue cue) {
    std::vector<ToneRecipe> r;
    switch (cue) {
        case SoundCue::Strike:
            // A burst of noise gives the click, and a tone falling an octave from 900 to 450 gives
            // it body.
            r = {{.wave = W::Noise, .seconds = 0.05f, .attack = 0.001f, .decay = 8.0f, .volume = 0.25f},
                 {.wave = W::Triangle,
                  .startHz = 900,
                  .endHz = 450,
                  .seconds = 0.06f,
                  .attack = 0.001f,
                  .decay = 6.0f,
                  .volume = 0.2f}};
            break;
        case SoundCue::GemLanded:
            r = {{.startHz = 1500,
                  .endHz = 1400,
                  .seconds = 0.09f,
                  .attack = 0.001f,
                  .decay = 6.0f,
                  .volume = 0.2f},
                 {.startHz = 2250,
                  .endHz = 2250,
                  .delay = 0.015f,
                  .seconds = 0.07f,
                  .decay = 6.0f,
                  .volume = 0.1f}};
            break;
        case SoundCue::GemCollected:
            r = {{.startHz = 880, .endHz = 1320, .seconds = 0.1f, .decay = 4.0f, .volume = 0.25f},
                 {.startHz = 1760,
                  .endHz = 1980,
                  .delay = 0.04f,
                  .seconds = 0.1f,
                  .decay = 4.0f,
                  .volume = 0.12f}};
            break;
        case SoundCue::ComboPaid:
            Arpeggio(r, {1046.5f, 1318.5f, 1568.0f, 2093.0f}, 0.0f, 0.06f, 0.18f, W::Triangle, 0.22f);
            break;
        case SoundCue::Purchase:
            // The higher note starts at 0.06, just before the first ends at 0.07, so the two join
            // without a gap.
            r = {{.wave = W::Square,
                  .startHz = 660,
                  .endHz = 660,
                  .seconds = 0.07f,
                  .decay = 2.0f,
                  .volume = 0.15f},
                 {.wave = W::Square,
                  .startHz = 990,
                  .endHz = 990,
                  .delay = 0.06f,
                  .seconds = 0.14f,
                  .decay = 4.0f,
                  .volume = 0.15f}};
            break;
        case SoundCue::LevelUp:
            Arpeggio(r, {523.3f, 659.3f, 784.0f, 1046.5f}, 0.0f, 0.1f, 0.3f, W::Triangle, 0.25f);
            // The same run an octave higher and much quieter, in step with the first, to brighten
            // it.
            Arpeggio(r, {1046.5f, 1318.5f, 1568.0f, 2093.0f}, 0.0f, 0.1f, 0.3f, W::Sine, 0.08f);
            break;
        case SoundCue::Dig:
            // The falling tone outlasts the noise by 0.05 seconds, so the sound ends on the low
            // note.
            r = {{.wave = W::Noise, .seconds = 0.5f, .attack = 0.01f, .decay = 3.0f, .volume = 0.3f},
                 {.startHz = 130,
                  .endHz = 45,
                  .seconds = 0.55f,
                  .attack = 0.01f,
                  .decay = 2.0f,
                  .volume = 0.5f}};
            break;
        case SoundCue::Fever:
            // Both tones triple in pitch over the same time, so they stay an octave apart all the
            // way up.
            r = {{.wave = W::Square,
                  .startHz = 300,
                  .endHz = 900,
                  .seconds = 0.35f,
                  .attack = 0.02f,
                  .decay = 2.0f,
                  .volume = 0.12f},
                 {.wave = W::Triangle,
                  .startHz = 600,
                  .endHz = 1800,
                  .seconds = 0.35f,
                  .attack = 0.02f,
                  .decay = 2.0f,
                  .volume = 0.15f}};
            break;
        case SoundCue::Music:
            r = Music();
            break;
    }
    return r;
}

void SoundBank::Load(Mixer& mixer) {
    // The clip's slot is the cue's integer value, so playback has to use the same numbering.
    for (SoundCue cue : ALL)
        mixer.SetClip(static_cast<int>(cue), ToneSynth::Render(Recipe(cue), mixer.SampleRate()));
}
