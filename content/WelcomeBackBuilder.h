// The "welcome back" panel of the play scene: what the workers earned while the game was closed
// and the one button that pays it and closes the panel, on a canvas of its own in front of the
// HUD, the settings and the hints, over a shade that keeps the play field from touches while it
// is open.
#pragma once

class ContentLibrary;
class Scene;
class WelcomeBackPanel;
struct Design;

class WelcomeBackBuilder {
public:
    WelcomeBackBuilder(Scene& scene, const Design& design, const ContentLibrary& lib);

    // The "Welcome Back" canvas with its WelcomeBackPanel, set from the design's away section.
    WelcomeBackPanel& Build();

private:
    Scene& scene;
    const Design& design;
};
