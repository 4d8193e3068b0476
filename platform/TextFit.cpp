#include "platform/TextFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Where a line may break: after a space, or before a letter of a script with no spaces.
bool BreakBefore(std::string_view text, std::size_t i) {
    if (i == 0 || i >= text.size()) {
        return false;
    }
    if (text[i - 1] == ' ') {
        return true;
    }
    // Lead bytes of U+3000 and above (CJK, kana; Hangul uses spaces anyway).
    const auto b = static_cast<unsigned char>(text[i]);
    return b >= 0xE3 && b < 0xF0;
}

float WidestOf(std::string_view text, float px, ITextMeasure& measure, int& lines) {
    float widest = 0;
    lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, measure.LineWidth(text.substr(start, end - start), px));
        ++lines;
        start = end + 1;
    }
    return widest;
}

// Greedy: each line takes as many words as fit in `box`.
std::string Wrap(std::string_view text, float px, float box, ITextMeasure& measure) {
    std::string out;
    std::size_t lineStart = 0;
    std::size_t lastBreak = std::string_view::npos;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i < text.size() && !BreakBefore(text, i)) {
            continue;
        }
        std::string_view candidate = text.substr(lineStart, i - lineStart);
        while (!candidate.empty() && candidate.back() == ' ') {
            candidate.remove_suffix(1);
        }
        if (measure.LineWidth(candidate, px) > box && lastBreak != std::string_view::npos) {
            std::string_view line = text.substr(lineStart, lastBreak - lineStart);
            while (!line.empty() && line.back() == ' ') {
                line.remove_suffix(1);
            }
            out.append(line);
            out.push_back('\n');
            lineStart = lastBreak;
        }
        lastBreak = i;
    }
    out.append(text.substr(lineStart));
    return out;
}
} // namespace

TextFit::Result TextFit::Fit(std::string_view text, float fontPixels, float boxPixels,
                             ITextMeasure& measure, int maxLines) {
    Result result;
    result.text = std::string(text);
    result.width = WidestOf(text, fontPixels, measure, result.lines);
    if (boxPixels <= 0 || result.width <= boxPixels || text.find('\n') != std::string::npos) {
        return result;
    }
    // Whole pixel sizes, as the renderer draws them, from the size asked for down.
    const int from = static_cast<int>(std::floor(fontPixels));
    const int to = std::max(1, static_cast<int>(std::ceil(fontPixels * kMinScale)));
    for (int px = std::max(from, 1); px >= to; --px) {
        const float size = px == from ? fontPixels : static_cast<float>(px);
        std::string wrapped = Wrap(text, size, boxPixels, measure);
        int lines = 0;
        const float width = WidestOf(wrapped, size, measure, lines);
        result = {std::move(wrapped), size / fontPixels, width, lines};
        if (lines <= maxLines && width <= boxPixels) {
            break;
        }
    }
    return result;
}
