// Strip and link bookkeeping and the route search: Dijkstra over the link ends, with the start
// and the goal joined to the ends on their strips. Buildings have a handful of floors, so every
// pair of ends on a strip is an edge and there is no point in a heuristic.
#include "engine/nav/NavArea.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

constexpr float UNREACHED = std::numeric_limits<float>::infinity();
constexpr int SEED = -1;  // previous of a node reached straight from the start
// Ends may sit a rounding error outside their strip when content computes them.
constexpr float EDGE_SLACK = 1e-4f;

// A function-local static is built on first use, so an area can register at any point of start-up.
// Entries stay in enabling order, which decides the area Find returns.
std::vector<NavArea*>& Enabled() {
    static std::vector<NavArea*> areas;
    return areas;
}

bool InRange(float v, float lo, float hi, float slack) { return v >= lo - slack && v <= hi + slack; }

bool OnStripFloor(const NavStrip& s, glm::vec3 p, float slack) {
    return InRange(p.x, s.minX, s.maxX, slack) && InRange(p.z, s.minZ, s.maxZ, slack);
}

}  // namespace

NavArea* NavArea::Find(const Scene& scene) {
    // An area whose object is being destroyed can still be listed until OnDisable or the
    // destructor removes it, so it is skipped here.
    for (NavArea* a : Enabled())
        if (&a->GetScene() == &scene && !a->GetGameObject()->IsDestroying()) return a;
    return nullptr;
}

void NavArea::OnEnable() { Enabled().push_back(this); }

void NavArea::OnDisable() { std::erase(Enabled(), this); }

// Erasing an absent pointer does nothing, so this is harmless after OnDisable and keeps Find from
// meeting a dangling pointer when no OnDisable came first.
NavArea::~NavArea() { std::erase(Enabled(), this); }

int NavArea::AddStrip(const NavStrip& strip) {
    // The comparisons are negated so that a NaN bound is refused too. A range of zero width, with
    // min equal to max, passes.
    if (!(strip.minX <= strip.maxX) || !(strip.minZ <= strip.maxZ) || !std::isfinite(strip.y))
        throw std::invalid_argument("NavArea: strip " + std::to_string(strips.size()) +
                                    " has an empty x or z range");
    strips.push_back(strip);
    // Keeps stripNodes parallel to strips, as AddLink and the search index it by strip id.
    stripNodes.emplace_back();
    return StripCount() - 1;
}

int NavArea::AddLink(const NavLink& link) {
    // The number is the id the link would have received. Every check runs before anything is
    // stored, so a refused link leaves the area unchanged.
    const std::string name = "NavArea: link " + std::to_string(links.size());
    if (link.fromStrip < 0 || link.fromStrip >= StripCount() || link.toStrip < 0 ||
        link.toStrip >= StripCount())
        throw std::invalid_argument(name + " joins a strip that does not exist");
    // With the ends on different strips, two ends of one link are never joined by a strip edge, so
    // CalculatePath can take a leg between them as the link itself.
    if (link.fromStrip == link.toStrip) throw std::invalid_argument(name + " joins a strip to itself");
    const NavStrip& a = strips[static_cast<size_t>(link.fromStrip)];
    const NavStrip& b = strips[static_cast<size_t>(link.toStrip)];
    if (!OnStripFloor(a, link.from, EDGE_SLACK))
        throw std::invalid_argument(name + " starts outside strip " + std::to_string(link.fromStrip));
    if (!OnStripFloor(b, link.to, EDGE_SLACK))
        throw std::invalid_argument(name + " ends outside strip " + std::to_string(link.toStrip));

    // The floor test ignores y, so the heights are overwritten here; otherwise route lengths and
    // corners would use whatever y the caller gave.
    NavLink stored = link;
    stored.from.y = a.y;
    stored.to.y = b.y;
    links.push_back(stored);
    // Two nodes are added per link, so this equals twice the link's id: link 3 gets nodes 6 and 7.
    // StripOf and the search depend on that numbering.
    const int first = static_cast<int>(nodePositions.size());
    nodePositions.push_back(stored.from);
    nodePositions.push_back(stored.to);
    stripNodes[static_cast<size_t>(link.fromStrip)].push_back(first);
    stripNodes[static_cast<size_t>(link.toStrip)].push_back(first + 1);
    return LinkCount() - 1;
}

const NavStrip& NavArea::GetStrip(int strip) const {
    if (strip < 0 || strip >= StripCount())
        throw std::out_of_range("NavArea: no strip " + std::to_string(strip));
    return strips[static_cast<size_t>(strip)];
}

const NavLink& NavArea::GetLink(int link) const {
    if (link < 0 || link >= LinkCount()) throw std::out_of_range("NavArea: no link " + std::to_string(link));
    return links[static_cast<size_t>(link)];
}

void NavArea::SetStripWalkable(int strip, bool walkable) {
    (void)GetStrip(strip);  // range check
    strips[static_cast<size_t>(strip)].walkable = walkable;
}

void NavArea::SetLinkWalkable(int link, bool walkable) {
    (void)GetLink(link);  // range check
    links[static_cast<size_t>(link)].walkable = walkable;
}

bool NavArea::StripContains(int strip, glm::vec3 point) const {
    const NavStrip& s = GetStrip(strip);
    // No slack in x and z, unlike for link ends. The height limit is inclusive: with a tolerance
    // of 0.5, a strip at 3 holds points from 2.5 to 3.5.
    return OnStripFloor(s, point, 0.0f) && std::abs(point.y - s.y) <= heightTolerance;
}

int NavArea::FindStrip(glm::vec3 point) const {
    for (int i = 0; i < StripCount(); ++i)
        if (StripContains(i, point)) return i;
    return -1;
}

int NavArea::StripOf(int node) const {
    // Halving gives the link and the parity gives the end: node 7 is the far end of link 3, so it
    // lies on that link's toStrip.
    const NavLink& l = links[static_cast<size_t>(node / 2)];
    return node % 2 == 0 ? l.fromStrip : l.toStrip;
}

NavPathStatus NavArea::CalculatePath(glm::vec3 from, glm::vec3 to, NavPath& path, int onLink) const {
    // Cleared before the range check, so the path is also empty when this throws.
    path.Clear();
    if (onLink >= LinkCount()) throw std::out_of_range("NavArea: no link " + std::to_string(onLink));

    // Which strips the two points stand on; closed ones count for "on an area" but not for walking.
    bool fromOnArea = onLink >= 0;
    bool toOnArea = false;
    bool goalOpen = false;
    startStrips.clear();
    goalStrip.assign(strips.size(), 0);
    for (int i = 0; i < StripCount(); ++i) {
        const bool open = strips[static_cast<size_t>(i)].walkable;
        // A start on a link is not matched to strips, so startStrips stays empty and the
        // straight-line case cannot arise from a shared strip.
        if (onLink < 0 && StripContains(i, from)) {
            fromOnArea = true;
            if (open) startStrips.push_back(i);
        }
        if (StripContains(i, to)) {
            toOnArea = true;
            if (open) goalStrip[static_cast<size_t>(i)] = 1;
            goalOpen = goalOpen || open;
        }
    }
    // One open strip under both points is enough. A shared strip that is closed does not count, so
    // such a pair goes on to the checks below.
    const bool shared = std::any_of(startStrips.begin(), startStrips.end(),
                                    [&](int s) { return goalStrip[static_cast<size_t>(s)] != 0; });
    if (!fromOnArea || !toOnArea || shared) {
        path.Add(from);
        path.Add(to);
        return NavPathStatus::Straight;
    }
    // Both points are on the area here, so an empty list means that every strip under the start is
    // closed.
    if ((onLink < 0 && startStrips.empty()) || !goalOpen) return NavPathStatus::Blocked;

    // The goal is an extra node just past the link ends: with 3 links they are 0 to 5 and the goal
    // is 6.
    const int goal = static_cast<int>(nodePositions.size());
    cost.assign(nodePositions.size() + 1, UNREACHED);
    previous.assign(nodePositions.size() + 1, SEED);
    open.clear();
    // Records a cheaper way to a node and queues it. An older entry for the same node stays in the
    // heap and is skipped when popped. std::greater puts the smallest cost on top.
    auto reach = [&](int node, float c, int before) {
        if (!(c < cost[static_cast<size_t>(node)])) return;
        cost[static_cast<size_t>(node)] = c;
        previous[static_cast<size_t>(node)] = before;
        open.push_back({c, node});
        std::push_heap(open.begin(), open.end(), std::greater<>());
    };
    // The goal is taken at the strip's own height, so the cost of the last leg matches the corner
    // added at the end.
    auto goalPoint = [&](int strip) { return glm::vec3(to.x, strips[static_cast<size_t>(strip)].y, to.z); };

    if (onLink >= 0) {
        // Partway along a link the only ways on are its two ends, even if it has just closed.
        for (int node : {2 * onLink, 2 * onLink + 1})
            if (Usable(node))
                reach(node, glm::distance(from, nodePositions[static_cast<size_t>(node)]), SEED);
    } else {
        // Only open strips were collected, so their nodes need no Usable check.
        for (int s : startStrips)
            for (int node : stripNodes[static_cast<size_t>(s)])
                reach(node, glm::distance(from, nodePositions[static_cast<size_t>(node)]), SEED);
    }

    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<>());
        const Step step = open.back();
        open.pop_back();
        if (step.cost > cost[static_cast<size_t>(step.node)]) continue;  // superseded entry
        // Lengths are never negative, so once the goal is popped no cheaper route to it remains.
        if (step.node == goal) break;
        const int u = step.node;
        const glm::vec3 at = nodePositions[static_cast<size_t>(u)];
        const int strip = StripOf(u);

        // Flipping the lowest bit gives the link's other end: 6 and 7 map to each other.
        const int across = u ^ 1;
        if (links[static_cast<size_t>(u / 2)].walkable && Usable(across))
            reach(across, step.cost + glm::distance(at, nodePositions[static_cast<size_t>(across)]), u);
        // A node is reached only if its strip is open, and these share that strip, so walkability
        // is not tested again.
        for (int v : stripNodes[static_cast<size_t>(strip)])
            if (v != u) reach(v, step.cost + glm::distance(at, nodePositions[static_cast<size_t>(v)]), u);
        if (goalStrip[static_cast<size_t>(strip)] != 0)
            reach(goal, step.cost + glm::distance(at, goalPoint(strip)), u);
    }
    if (cost[static_cast<size_t>(goal)] == UNREACHED) return NavPathStatus::Blocked;

    route.clear();
    // The goal is only ever reached from a link end, so route gets at least one node and
    // route.back() below is valid.
    for (int n = previous[static_cast<size_t>(goal)]; n != SEED; n = previous[static_cast<size_t>(n)])
        route.push_back(n);
    std::reverse(route.begin(), route.end());

    path.Add(from);
    // Tracks the previous node to label legs. For a start on a strip, route 0, 1, 6, 7 gets links
    // -1, 0, -1, 3.
    int last = SEED;
    for (int n : route) {
        // A leg between the two ends of one link walks that link; so does the first leg of a
        // start partway along one.
        const int link = (last == SEED ? onLink : ((last ^ 1) == n ? n / 2 : -1));
        // A node at the same position as the last corner, such as where two links meet, adds no
        // corner. It still becomes last, so the next leg is labelled correctly.
        const glm::vec3 p = nodePositions[static_cast<size_t>(n)];
        if (p != path.Corners().back().position) path.Add(p, link);
        last = n;
    }
    path.Add(goalPoint(StripOf(route.back())));
    return NavPathStatus::Routed;
}
