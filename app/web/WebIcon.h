// The home-screen icon, drawn by the game's own renderer: a gold coin over the mine's earth
// with a pick across it, in the design's colours. The page turns it into the manifest's PNGs.
#pragma once

class RenderBackend;
struct Design;

class WebIcon {
public:
    // Draws one size x size frame of the icon with `backend`.
    static void Draw(RenderBackend& backend, int size, const Design& design);
};
