// Gathers the fixtures whose bounds overlap a box, for the queries to test precisely.
#pragma once
#include <box2d/box2d.h>

#include <vector>

class QueryCollector : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;
};
