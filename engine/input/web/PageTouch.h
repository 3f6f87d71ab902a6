// The browser's touch and mouse input on the game's canvas, through emscripten's html5 events:
// touch start, move, end and cancel (each finger numbered from 1, as the window numbers them),
// and the mouse as finger 0 with its wheel. Events reach a WindowEventListener in CSS pixels
// (points); PixelsPerPoint() is the canvas's backing pixels per CSS pixel. Every handled event
// stops the page's own scrolling and zooming.
#pragma once
#include <string>
#include <vector>

class WindowEventListener;

class PageTouch {
public:
    // Starts listening on the canvas `target` ("#canvas"); stops when destroyed.
    PageTouch(std::string target, WindowEventListener& listener);
    ~PageTouch();
    PageTouch(const PageTouch&) = delete;
    PageTouch& operator=(const PageTouch&) = delete;

    // canvas.width over the canvas's CSS width (devicePixelRatio is not used: emulation and
    // page zoom change it without changing the canvas).
    [[nodiscard]] float PixelsPerPoint() const;

    // Entry points of the html5 callbacks.
    void OnTouch(int phase, int identifier, float x, float y);
    void OnMouse(int phase, float x, float y);
    void OnWheel(float notches);

    enum Phase { START = 0, MOVE = 1, END = 2 };

private:
    // The small number (from 1) of a browser touch identifier; a new one on START.
    int FingerOf(int identifier, bool start);

    std::string target;
    WindowEventListener& listener;
    std::vector<int> fingers;  // index + 1 is the finger number; -1 is free
    bool mouseDown = false;
};
