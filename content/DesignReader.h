// Typed, path-checked reads from a parsed design file. Every failed read throws a DesignError
// naming the field's full path and what was expected, so a bad file is refused before anything
// starts.
#pragma once
#include <toml++/toml.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "game/foundations/IncrementalEquation.h"

class DesignError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DesignReader {
public:
    DesignReader(const toml::table& table, std::string path) : table(&table), path(std::move(path)) {}

    [[nodiscard]] DesignReader Section(const std::string& key) const;
    [[nodiscard]] std::vector<DesignReader> Sections(const std::string& key) const;  // array of tables
    [[nodiscard]] bool Has(const std::string& key) const { return table->contains(key); }

    [[nodiscard]] double Number(const std::string& key) const;
    [[nodiscard]] double Number(const std::string& key, double min, double max) const;
    [[nodiscard]] float Float(const std::string& key) const { return static_cast<float>(Number(key)); }
    [[nodiscard]] float Float(const std::string& key, double min, double max) const {
        return static_cast<float>(Number(key, min, max));
    }
    [[nodiscard]] int Int(const std::string& key, int min, int max) const;
    [[nodiscard]] bool Bool(const std::string& key) const;
    [[nodiscard]] std::string String(const std::string& key) const;
    [[nodiscard]] Color ColorValue(const std::string& key) const;
    [[nodiscard]] std::vector<double> Numbers(const std::string& key, size_t count) const;
    [[nodiscard]] Marrowfen::Tools::MoreMaths::IncrementalEquation Curve(const std::string& key) const;
    // An array of curves, each an inline table as Curve reads.
    [[nodiscard]] std::vector<Marrowfen::Tools::MoreMaths::IncrementalEquation> Curves(
        const std::string& key) const;
    // Refuses a curve (read from `key`) that is not finite, above 0 and at most `max` at every
    // level from 0 to lastLevel: the levels the game reads it at. A whole-number curve (an
    // experience threshold) must also give at least 1 once rounded up.
    void CheckCurve(const std::string& key, const Marrowfen::Tools::MoreMaths::IncrementalEquation& curve,
                    int lastLevel, double max, bool whole = false) const;

    [[nodiscard]] std::string PathOf(const std::string& key) const {
        return path.empty() ? key : path + "." + key;
    }
    [[noreturn]] void Fail(const std::string& key, const std::string& expected) const;

private:
    [[nodiscard]] const toml::node& Node(const std::string& key) const;
    // The curve this table describes.
    [[nodiscard]] Marrowfen::Tools::MoreMaths::IncrementalEquation ThisCurve() const;

    const toml::table* table;
    std::string path;
};
