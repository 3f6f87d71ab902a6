// Every designer value of the game, read from content/design.toml (compiled in as the default,
// or a file given with --design). Load() reads and checks the whole file before anything is
// built from it.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "game/foundations/IncrementalEquation.h"

struct Design {
    // Limits on a design file, checked before it is parsed.
    static constexpr size_t MAX_FILE_BYTES = 1024 * 1024;
    static constexpr int MAX_NESTING = 32;  // tables, dotted keys and arrays within each other

    using Curve = Marrowfen::Tools::MoreMaths::IncrementalEquation;

    struct Player {
        double startingMoney = 0;
        Curve xpRequired;
    } player;

    struct Touch {
        float tapThreshold = 0.2f;
        float swipeThreshold = 10.0f;
    } touch;

    struct Gear {
        std::string slot;  // "Head", "Hand" or "Both"
        Color color;
        Color trim;
    };
    struct Workers {
        int maxFarmerLevel = 10;
        float buttonSpamMinInterval = 0.125f;
        bool firstMinerUnlocked = true;
        Curve xpToLevelUp;
        Curve costToBuy;
        Curve speed;
        std::vector<Color> skins;
        std::vector<Gear> gear;
        float hitsToLoot = 5;
        float digClipLength = 1.0f;  // seconds of one swing at speed 1
        float strikeTime = 0.55f;    // normalised time of the strike in the swing
        float rightSideOffsetZ = -0.106f;
    } workers;

    struct Band {
        int lastLayer = 0;  // highest layer index of the band
        std::string name;
        Color rock;
        Color ore;
        Color oreHighlight;
        Color loot;
        double currencyOnFarm = 1;
        double lootReward = 1;
        int lootXp = 1;
        Curve rewardEquation;
    };
    struct Mine {
        int layerCount = 12;
        float layerHeight = 3.0f;
        float firstLayerY = -1.5f;  // world y of layer 0's centre
        float minerX = 3.0f;        // miners stand at ±minerX
        float oreX = 1.7f;          // their ore at ±oreX
        Curve digCost;
        std::vector<Band> bands;
        std::vector<float> digEffectOffset;
    } mine;

    struct Loot {
        float speedX = 2.0f;
        float speedY = 4.0f;
        float flySpeed = 1.5f;
        std::vector<float> offset;
        float lowestFarmableDespawnTimer = 4.0f;
        float extraTimeBetweenLayers = 0.25f;
        float sphereRange = 0.5f;
        float radius = 0.22f;
        float gravityScale = 1.0f;
    } loot;

    // One shop floor of the building, ground floor first.
    struct Shopkeeper {
        int maxLevel = 5;
        bool startUnlocked = false;
        Color apron;
        Curve reward;  // the shop's pay-out by the shopkeeper's level
    };
    struct Floor {
        std::string name;  // the shop sign
        Color wall;
        Color trim;
        Color awning;
        Shopkeeper shopkeeper;
    };
    struct Surface {
        float floorHeight = 3.4f;
        float buildingHalfWidth = 4.2f;
        Curve buildCost;    // by the floor to be built (1 and 2; 0 when none stands)
        Curve upgradeCost;  // by the top shopkeeper's level
        float registerHitsToLoot = 3;
        float payoutEffectLifetime = 1.2f;
        std::vector<Floor> floors;
    } surface;

    struct CrowdModel {
        std::string name;
        float height = 1.0f;  // body scale
        float width = 1.0f;
        std::string hat;  // "none", "cap", "top" or "bun"
        float speed = 1.5f;
    };
    struct Crowd {
        float spawnInterval = 4.0f;
        float spawnRandomOffset = 1.0f;
        float waitTime = 1.2f;
        float randomWaitTimeOffset = 0.3f;
        int maxActiveCustomers = 3;
        float startX = -6.6f;
        float buyX = -1.6f;
        float despawnX = 6.6f;
        std::vector<CrowdModel> models;
        std::vector<Color> colors;
    } crowd;

    // The diner form: customers queue at the ground floor's counter, sit at the tables that
    // builds and shopkeeper levels open, eat and leave; each one served is a work step of the
    // ground floor's shop.
    struct Diner {
        float timeSimulation = 1.0f;
        float spawnInterval = 4.0f;
        float spawnRandomOffset = 1.0f;
        float waitTime = 6.0f;  // seconds of eating
        float randomWaitTimeOffset = 1.0f;
        int totalMaxCustomers = 20;
        float startX = -6.6f;
        float waitX = -3.0f;  // the front of the line; it runs one unit a place along +x
        float despawnX = 6.6f;
        float liftX = 3.75f;
        float tablesMinX = 0.6f;
        float tablesMaxX = 2.9f;
        float customerScale = 1.0f;       // the customers' size against the street's passers-by
        std::vector<int> tablesPerFloor;  // in opening order, ground floor first; ten in all
        // The diner's own prices for the building, when given: its tables open by builds and
        // shopkeeper levels, and its pacing is not the street's. Empty: surface's prices.
        std::optional<Curve> buildCost;
        std::optional<Curve> upgradeCost;
        // Instead of upgradeCost, one upgrade curve per floor, when given: floor f's shopkeeper
        // pays curve f at its level, so the tables a floor's levels open can be paced floor by
        // floor. Empty: one curve for every floor.
        std::vector<Curve> upgradeCostByFloor;
        // The ground floor's pay-out by the number of tables open (0 to 10), when given;
        // otherwise its shopkeeper's reward curve is read at the table count.
        std::optional<Curve> reward;
    } diner;

    struct Fever {
        float feverBuffer = 1.0f;
        float speedMultiplier = 5.0f;
        float feverDuration = 1.0f;
    } fever;

    struct CameraScroll {
        float orthographicSize = 8.0f;
        float minYoffset = 2.8f;
        float maxYoffset = 2.8f;
        float scrollSpeed = 1.0f;
        float scrollSmoothTime = 0.5f;
        float scrollTolerance = 0.05f;
        float velocitySmoothTime = 1.0f;
        float startY = 2.8f;
    } camera;

    struct Hud {
        float comboBuffer = 2.0f;
        float floatingTextLifetime = 0.5f;
        float floatingTextSpeed = 5.0f;
    } hud;

    struct Hints {
        // Seconds of play before the fever hint shows.
        float feverAfter = 60.0f;
    } hints;
    // What the workers earn while the game is closed (the "welcome back" panel).
    struct Away {
        double capSeconds = 7200.0;   // the longest absence that earns
        double rateFactor = 1.0;      // times the rates the workers earn at in play
        double minSeconds = 60.0;     // shorter absences earn nothing and show no panel
        float stampInterval = 10.0f;  // seconds of play between two saves of the clock
    } away;
    // How the play scene fits screens of other shapes than the 9:16 reference.
    struct Layout {
        float maxAspect = 0.75f;        // wider outputs (width over height) show a centred column
        float safeFromAspect = 2.0f;    // screens at least this tall (height over width) get the insets
        float safeTop = 70.0f;          // HUD units kept clear under a notch
        float safeBottom = 60.0f;       // and over the home bar
        float safeSide = 36.0f;         // and at the rounded corners
        float viewHalfWidth = 5.0625f;  // world units the camera always shows either side
    } layout;

    struct Palette {
        Color sky;
        Color skyLow;
        Color grass;
        Color earth;
        Color earthDark;
        Color shaft;
        Color panel;
        Color button;
        Color buttonDisabled;
        Color text;
        Color accent;
        Color xpBar;
        Color fever;
    } palette;

    // Parses and checks TOML text; throws DesignError naming the field on any problem.
    static Design Parse(const std::string& text, const std::string& sourceName);
    static Design LoadFile(const std::string& path);
    // The built-in defaults (content/design.toml as compiled in).
    static const Design& Defaults();
    static const char* DefaultText();
};
