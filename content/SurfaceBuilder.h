// The play scene above ground: sky, sun and clouds, the hills, the grass strip, the head frame
// over the shaft and the title.
#pragma once

class ContentLibrary;
class Scene;
struct Design;

class SurfaceBuilder {
public:
    // Every area builder takes the same three; the surface places no template yet.
    SurfaceBuilder(Scene& scene, const Design& design, const ContentLibrary& lib);

    // Everything on one "Surface" object.
    void Build();

private:
    Scene& scene;
    const Design& design;
};
