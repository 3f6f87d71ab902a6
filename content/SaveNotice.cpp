/*
 * Rewrites the label and box only when the save problem changes; the first pass always writes,
 * since "no problem" equals the initial text.
 */
#include "content/SaveNotice.h"

#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

void SaveNotice::Update() {
    const std::string problem = Preferences::SaveProblem();
    if (!first && problem == shown) return;
    first = false;
    shown = problem;
    if (label) label->text = problem.empty() ? std::string() : PREFIX + problem;
    if (background) background->color.a = problem.empty() ? 0.0f : 0.85f;
}
