// The walkable area of a scene: floor strips at their heights joined by stairs, and the
// shortest-route query agents plan with. One per scene; agents find it through the scene.
//
// Strips and links are in world coordinates; the area's own transform does not move them. A
// point stands on a strip when it lies inside the strip's x and z ranges (edges included) and
// within heightTolerance of its height. Strips meet only through links, even where they touch
// or overlap. Routes are shortest by length: across a strip in a straight line (a strip is a
// rectangle, so nothing stands in the way), along a link as its 3D segment. Ids are the
// indices AddStrip and AddLink return, in order from 0.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavPathStatus.h"
#include "engine/nav/NavStrip.h"

class Scene;

class NavArea : public Component {
public:
    // How far above or below a strip's height a point still stands on it.
    float heightTolerance = 0.5f;

    // The first active and enabled area of the scene (in the order they were enabled), or
    // nullptr.
    [[nodiscard]] static NavArea* Find(const Scene& scene);

    // Returns the strip's id. Throws std::invalid_argument when a range is empty or reversed.
    int AddStrip(const NavStrip& strip);
    // Returns the link's id. Throws std::invalid_argument unless both strips exist, differ,
    // and hold their end of the link in x and z.
    int AddLink(const NavLink& link);

    [[nodiscard]] int StripCount() const { return static_cast<int>(strips.size()); }
    [[nodiscard]] int LinkCount() const { return static_cast<int>(links.size()); }
    // Out-of-range ids throw std::out_of_range here and below.
    [[nodiscard]] const NavStrip& GetStrip(int strip) const;
    [[nodiscard]] const NavLink& GetLink(int link) const;

    // Opening and closing floors and stairs at run time; the next query sees the change.
    void SetStripWalkable(int strip, bool walkable);
    [[nodiscard]] bool IsStripWalkable(int strip) const { return GetStrip(strip).walkable; }
    void SetLinkWalkable(int link, bool walkable);
    [[nodiscard]] bool IsLinkWalkable(int link) const { return GetLink(link).walkable; }

    [[nodiscard]] bool StripContains(int strip, glm::vec3 point) const;
    // The first strip, open or closed, that point stands on; -1 when none.
    [[nodiscard]] int FindStrip(glm::vec3 point) const;

    // Fills path from `from` to `to`. Straight: the two points as given. Routed: from, the
    // ends of each link taken, then `to` at the height of the strip it stands on. Blocked:
    // path is left empty. onLink names the link `from` is partway along (an agent on the
    // stairs, no longer on any strip): the search then starts from both of its ends.
    NavPathStatus CalculatePath(glm::vec3 from, glm::vec3 to, NavPath& path, int onLink = -1) const;

    // Each time the area becomes active and enabled: agents of its scene find it from now on.
    void OnEnable() override;
    // Each time it stops being active and enabled: agents walk straight again.
    void OnDisable() override;
    ~NavArea() override;

private:
    struct Step {
        float cost;
        int node;
        bool operator>(const Step& other) const { return cost > other.cost; }
    };

    // Each link has two nodes, 2 * link at its start and 2 * link + 1 at its end; these are
    // the corners a route may turn at.
    [[nodiscard]] int StripOf(int node) const;
    [[nodiscard]] bool Usable(int node) const { return strips[static_cast<size_t>(StripOf(node))].walkable; }

    std::vector<NavStrip> strips;
    std::vector<NavLink> links;
    std::vector<glm::vec3> nodePositions;      // link ends at their strips' heights
    std::vector<std::vector<int>> stripNodes;  // the nodes on each strip

    // Query scratch, kept so repeated queries reuse their memory; queries are not reentrant.
    mutable std::vector<float> cost;
    mutable std::vector<int> previous;
    mutable std::vector<Step> open;
    mutable std::vector<int> startStrips;
    mutable std::vector<char> goalStrip;
    mutable std::vector<int> route;
};
