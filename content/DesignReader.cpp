/*
 * Turns nodes of a parsed TOML table into typed C++ values, with exceptions as the only way a
 * failure is reported. Value reads go through Node, which throws when the key is absent, so an
 * optional field has to be tested with Has first. Section and Sections hand out child readers that
 * carry the path down, which lets an error deep in the tree name its full location. A reader keeps
 * just a pointer to its table, so the parsed document must outlive every reader made from it.
 */
#include "content/DesignReader.h"

#include <cmath>
#include <cstdio>

using Marrowfen::Tools::MoreMaths::IncrementalEquation;

// Never returns. Callers rely on that: they dereference a pointer or optional straight after the
// check, and Number leaves v unset on its failing branch.
void DesignReader::Fail(const std::string& key, const std::string& expected) const {
    throw DesignError("design data: " + PathOf(key) + ": expected " + expected);
}

const toml::node& DesignReader::Node(const std::string& key) const {
    const toml::node* n = table->get(key);
    if (!n) Fail(key, "a value (the field is missing)");
    return *n;
}

DesignReader DesignReader::Section(const std::string& key) const {
    const toml::table* t = Node(key).as_table();
    if (!t) Fail(key, "a table");
    return DesignReader(*t, PathOf(key));
}

std::vector<DesignReader> DesignReader::Sections(const std::string& key) const {
    const toml::array* a = Node(key).as_array();
    if (!a) Fail(key, "an array of tables");
    std::vector<DesignReader> out;
    for (size_t i = 0; i < a->size(); ++i) {
        const toml::table* t = (*a)[i].as_table();
        // The index becomes part of the child's path: key "bands" under "mine" gives
        // "mine.bands[2]" for the third entry. This path is already complete, so the error below
        // is thrown directly; Fail would put the reader's path in front again.
        std::string p = PathOf(key) + "[" + std::to_string(i) + "]";
        if (!t) throw DesignError("design data: " + p + ": expected a table");
        out.emplace_back(*t, p);
    }
    return out;
}

double DesignReader::Number(const std::string& key) const {
    const toml::node& n = Node(key);
    double v;
    // value_exact does not convert between types, so a whole number written as 5 misses here and
    // is picked up by the integer branch.
    if (auto d = n.value_exact<double>())
        v = *d;
    else if (auto i = n.value_exact<int64_t>())
        v = static_cast<double>(*i);
    else
        Fail(key, "a number");
    // TOML allows inf and nan. The ranged overload depends on this check, because NaN compares
    // false against both bounds and would pass.
    if (!std::isfinite(v)) Fail(key, "a finite number");
    return v;
}

double DesignReader::Number(const std::string& key, double min, double max) const {
    double v = Number(key);
    if (v < min || v > max) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "a number from %g to %g (found %g)", min, max, v);
        Fail(key, buf);
    }
    return v;
}

int DesignReader::Int(const std::string& key, int min, int max) const {
    // A float is refused even when it is whole, such as 5.0.
    auto i = Node(key).value_exact<int64_t>();
    if (!i) Fail(key, "a whole number");
    // Compared as 64-bit, before the cast, so a huge value is rejected rather than wrapped into
    // range.
    if (*i < min || *i > max)
        Fail(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(*i);
}

bool DesignReader::Bool(const std::string& key) const {
    auto b = Node(key).value_exact<bool>();
    if (!b) Fail(key, "true or false");
    return *b;
}

std::string DesignReader::String(const std::string& key) const {
    auto s = Node(key).value_exact<std::string>();
    if (!s) Fail(key, "a string");
    return *s;
}

Color DesignReader::ColorValue(const std::string& key) const {
    std::string s = String(key);
    Color c;
    if (!Color::TryParseHex(s, c))
        Fail(key, "a colour like \"#rrggbb\" or \"#rrggbbaa\" (found \"" + s + "\")");
    return c;
}

std::vector<double> DesignReader::Numbers(const std::string& key, size_t count) const {
    // The length must match exactly; integers and floats may be mixed.
    const toml::array* a = Node(key).as_array();
    if (!a || a->size() != count) Fail(key, "an array of " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (size_t i = 0; i < a->size(); ++i) {
        const toml::node& n = (*a)[i];
        if (auto d = n.value_exact<double>())
            out.push_back(*d);
        else if (auto v = n.value_exact<int64_t>())
            out.push_back(static_cast<double>(*v));
        else
            Fail(key, "an array of " + std::to_string(count) + " numbers");
        if (!std::isfinite(out.back())) Fail(key, "finite numbers");
    }
    return out;
}

IncrementalEquation DesignReader::Curve(const std::string& key) const { return Section(key).ThisCurve(); }

std::vector<IncrementalEquation> DesignReader::Curves(const std::string& key) const {
    std::vector<IncrementalEquation> out;
    for (const DesignReader& c : Sections(key)) out.push_back(c.ThisCurve());
    return out;
}

IncrementalEquation DesignReader::ThisCurve() const {
    const DesignReader& c = *this;
    IncrementalEquation eq;
    std::string type = c.String("type");
    if (type == "linear")
        eq.equationType = IncrementalEquation::GraphType::Linear;
    else if (type == "exponential")
        eq.equationType = IncrementalEquation::GraphType::Exponential;
    else
        c.Fail("type", "\"linear\" or \"exponential\"");
    eq.valueAtLevelA = c.Number("valueAtLevelA");
    eq.valueAtLevelB = c.Number("valueAtLevelB");
    // An omitted levelA counts as 0 and an omitted levelB as 199, and the checks below see these
    // defaults: a linear curve with levelA = 199 and no levelB is refused.
    eq.levelA = c.Has("levelA") ? c.Int("levelA", -1000000, 1000000) : 0;
    eq.levelB = c.Has("levelB") ? c.Int("levelB", -1000000, 1000000) : 199;
    eq.maxAtLevelB = c.Has("maxAtLevelB") ? c.Bool("maxAtLevelB") : false;
    if (eq.equationType == IncrementalEquation::GraphType::Linear && eq.levelA == eq.levelB)
        c.Fail("levelB", "a level other than levelA");
    if (eq.equationType == IncrementalEquation::GraphType::Exponential) {
        // A geometric curve multiplies from level to level, so it cannot start from or reach zero.
        if (eq.valueAtLevelA <= 0 || eq.valueAtLevelB <= 0)
            c.Fail("valueAtLevelA", "positive values for a geometric curve");
        if (eq.levelB == 0) c.Fail("levelB", "a level other than 0");
    }
    return eq;
}

void DesignReader::CheckCurve(const std::string& key, const IncrementalEquation& curve, int lastLevel,
                              double max, bool whole) const {
    // lastLevel is included: 10 tests eleven levels. The first bad level ends the loop by
    // throwing.
    for (int level = 0; level <= lastLevel; ++level) {
        const double v = curve.GetDoubleValueAtLevel(level);
        // The order matters: the integer value is asked for only once v is known to be finite and
        // within max.
        const bool good =
            std::isfinite(v) && v > 0.0 && v <= max && (!whole || curve.GetIntValueAtLevel(level) >= 1);
        if (good) continue;
        char buf[256];
        std::snprintf(buf, sizeof buf,
                      "a curve above 0 and at most %g at every level from 0 to %d, the levels the game reads "
                      "(level %d gives %g)",
                      max, lastLevel, level, v);
        Fail(key, buf);
    }
}
