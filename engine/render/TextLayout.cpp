// Line breaking and run splitting of rich text.
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/TextMetrics.h"

// Turns rich text into lines of positioned runs. Build splits the text at each '\n' and hands
// every segment to AddSegment, which picks the line breaks by measuring with PieceWidth and then
// writes the runs through EmitPieces and EndLine. Those steps share the pen position, the font
// size and the run and line vectors, so Build must set the font before any of them runs. Runs hold
// byte offsets into the source text, not copies, so a reader needs that same text. ParseSpriteTag
// accepts one to six digits, which keeps the index within an int; a malformed tag stays plain
// text.
bool TextLayout::ParseSpriteTag(std::string_view s, int& index, size_t& length) {
    constexpr std::string_view OPEN = "<sprite=";
    if (s.substr(0, OPEN.size()) != OPEN) return false;
    size_t i = OPEN.size();
    int value = 0;
    const size_t digitsStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - digitsStart < 6) {
        value = value * 10 + (s[i] - '0');
        ++i;
    }
    if (i == digitsStart || i >= s.size() || s[i] != '>') return false;
    index = value;
    length = i + 1;
    return true;
}

// Empty text yields no lines and zero size, though lineHeight is still set. A trailing '\n' does
// add a line: "a\n" has two, the second without runs.
void TextLayout::Build(TextMetrics& metrics, std::string_view text, float textSize, bool textBold,
                       float wrapWidth) {
    runs.clear();
    lines.clear();
    pixelSize = textSize;
    bold = textBold;
    lineHeight = metrics.LineHeight(pixelSize, bold);
    size = glm::vec2(0.0f);
    if (text.empty()) return;
    size_t begin = 0;
    for (;;) {
        const size_t nl = text.find('\n', begin);
        const size_t end = nl == std::string_view::npos ? text.size() : nl;
        AddSegment(metrics, text, begin, end, wrapWidth);
        if (nl == std::string_view::npos) break;
        begin = nl + 1;
    }
    for (const Line& l : lines) size.x = std::max(size.x, l.width);
    size.y = lineHeight * static_cast<float>(lines.size());
}

// Must split text exactly as EmitPieces does, or a line judged to fit would come out at another
// width.
float TextLayout::PieceWidth(TextMetrics& metrics, std::string_view text, size_t begin, size_t end) {
    float w = 0.0f;
    size_t runStart = begin;
    for (size_t i = begin; i < end;) {
        int sprite;
        size_t len;
        // The view stops at end, so a tag cut off by the end of the piece is not matched across
        // it.
        if (text[i] == '<' && ParseSpriteTag(text.substr(i, end - i), sprite, len)) {
            if (i > runStart) w += metrics.RunWidth(text.substr(runStart, i - runStart), pixelSize, bold);
            w += SPRITE_ADVANCE_EM * pixelSize;
            i += len;
            runStart = i;
        } else {
            ++i;
        }
    }
    if (end > runStart) w += metrics.RunWidth(text.substr(runStart, end - runStart), pixelSize, bold);
    return w;
}

void TextLayout::EmitPieces(TextMetrics& metrics, std::string_view text, size_t begin, size_t end) {
    auto emitText = [&](size_t from, size_t to) {
        // Adjacent tags, or a tag at either end, leave nothing between them and so make no empty
        // run.
        if (to <= from) return;
        Run r;
        r.offset = static_cast<uint32_t>(from);
        r.length = static_cast<uint32_t>(to - from);
        r.x = penX;
        r.width = metrics.RunWidth(text.substr(from, to - from), pixelSize, bold);
        penX += r.width;
        runs.push_back(r);
    };
    size_t runStart = begin;
    for (size_t i = begin; i < end;) {
        int sprite;
        size_t len;
        if (text[i] == '<' && ParseSpriteTag(text.substr(i, end - i), sprite, len)) {
            emitText(runStart, i);
            Run r;
            r.offset = static_cast<uint32_t>(i);
            r.length = static_cast<uint32_t>(len);
            r.sprite = sprite;
            r.x = penX;
            r.width = SPRITE_ADVANCE_EM * pixelSize;
            penX += r.width;
            runs.push_back(r);
            i += len;
            runStart = i;
        } else {
            ++i;
        }
    }
    emitText(runStart, end);
}

// Closes the line emitLine opened: the runs added since firstRun belong to it, and the pen stands
// at its full width.
void TextLayout::EndLine() {
    Line& l = lines.back();
    l.runCount = static_cast<uint32_t>(runs.size()) - l.firstRun;
    l.width = penX;
}

void TextLayout::AddSegment(TextMetrics& metrics, std::string_view text, size_t begin, size_t end,
                            float wrapWidth) {
    auto emitLine = [&](size_t from, size_t to) {
        lines.push_back(Line{static_cast<uint32_t>(runs.size()), 0, 0.0f});
        penX = 0.0f;
        EmitPieces(metrics, text, from, to);
        EndLine();
    };
    if (wrapWidth <= 0.0f) {
        emitLine(begin, end);
        return;
    }
    // Greedy: take words while the line still fits; a word wider than the box gets a line of
    // its own rather than being cut.
    size_t lineStart = begin;
    size_t lineEnd = begin;  // end of the last word taken
    size_t i = begin;
    bool any = false;
    while (i < end) {
        while (i < end && text[i] == ' ') ++i;
        if (i >= end) break;
        const size_t wordStart = i;
        while (i < end && text[i] != ' ') ++i;
        const size_t wordEnd = i;
        // Measures the whole candidate line again, inner spaces included. With words 40 wide,
        // spaces 10 and a wrap width of 100, two words take 90 and fit; a third makes 140, so the
        // first two are emitted and the third starts a new line. Requiring any keeps an overlong
        // first word from emitting an empty line before it.
        if (any && PieceWidth(metrics, text, lineStart, wordEnd) > wrapWidth) {
            emitLine(lineStart, lineEnd);
            // Starting at the word drops the spaces at the break, while spaces leading the segment
            // stay in its first line.
            lineStart = wordStart;
        }
        lineEnd = wordEnd;
        any = true;
    }
    // A segment without words still produces a line, so blank lines keep their height.
    emitLine(lineStart, any ? lineEnd : end);
}

glm::vec2 TextLayout::LineOrigin(size_t line, const Rect& rect, HAlign h, VAlign v) const {
    const float lineWidth = line < lines.size() ? lines[line].width : 0.0f;
    float x = rect.x;
    if (h == HAlign::Center) x += (rect.width - lineWidth) * 0.5f;
    if (h == HAlign::Right) x += rect.width - lineWidth;
    float y = rect.y;
    if (v == VAlign::Middle) y += (rect.height - size.y) * 0.5f;
    if (v == VAlign::Bottom) y += rect.height - size.y;
    return {x, y + lineHeight * static_cast<float>(line)};
}
