// The three points of the collector tube that ParticleAttractor draws particles through: the
// tube's mouth, its midway point and the bucket at its end.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Transform;

class TubeCollector : public Component {
public:
    // The scene's tube; throws "TubeCollector is missing!" when there is none.
    [[nodiscard]] static TubeCollector& Instance();

    Ref<Transform> startPosition;
    Ref<Transform> midwayPoint;
    Ref<Transform> endPoint;
};
