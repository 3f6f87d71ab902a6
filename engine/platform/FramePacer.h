// Chooses the rate of a window's frame loop that may draw less when nothing asks for more:
// the full rate while a finger is on the screen, for a moment after the last input (a fling
// still coasting, a button's press animation) and while the view scrolls; a calm rate when
// the screen only shows the game going about its business (figures walking, a wheel turning),
// which those still move smoothly at. Every frame costs the GPU and the display pipeline the
// same whether anything changed or not, and an idle game is left on screen for hours.
//
//     FramePacer pacer(60, 30);
//     for (;;) { Step(); pacer.Frame(now, touching, viewSpeed); limiter.SetRate(pacer.Rate()); ... }
#pragma once

class FramePacer {
public:
    // The full rate this long after the last input or fast scroll: long enough for what a
    // touch sets going (coins flying to the counter, a panel sliding in) to finish smoothly.
    static constexpr double HOLD_SECONDS = 2.0;
    // View motion, in screen pixels a second, that keeps the full rate: a scroll coasting to a
    // stop judders visibly at the calm rate long before it looks still.
    static constexpr float FAST_PIXELS_PER_SECOND = 20.0f;

    // calmRate <= 0 or >= fullRate: always the full rate.
    FramePacer(double fullRate, double calmRate);

    // Once a frame: the time in seconds, whether there was input this frame or a finger is
    // down, and how fast the view moves in screen pixels a second.
    void Frame(double now, bool input, float viewPixelsPerSecond);

    [[nodiscard]] bool Calm() const { return calm; }
    // Frames per second for the next frame.
    [[nodiscard]] double Rate() const { return calm ? calmRate : fullRate; }

private:
    double fullRate;
    double calmRate;
    double lastBusy = 0.0;
    bool started = false;
    bool calm = false;
};
