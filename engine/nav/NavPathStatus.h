// What a NavArea path query found.
#pragma once

enum class NavPathStatus {
    // The two points share a strip, or one of them is on no strip: the path is the straight
    // line between them, walked on the floor plane as if there were no area.
    Straight,
    // A route over the area's strips and links.
    Routed,
    // The strips under one of the points are closed, or closed strips and links cut every way.
    Blocked,
};
