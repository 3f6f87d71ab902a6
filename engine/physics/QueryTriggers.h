// Whether a physics query reports trigger colliders as hits.
#pragma once

enum class QueryTriggers {
    Include,
    Ignore,
};
