/*
 * Turns UTF-8 into positioned glyphs. LayoutText decodes the text, splits it at line feeds, has
 * WrapParagraph break each paragraph into lines, then places the glyphs by anchor. FitText repeats
 * that whole layout at different pixel sizes and judges each with FitsBox, which relies on the
 * line widths, height and brokeWord flag LayoutText recorded. No state is kept between calls.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <iterator>

#include "platform/ui/Font.h"

namespace hi {
namespace {

// Indexed by the enum's value, so the order must match TextAnchor. LayoutText also relies on rows
// of three: MiddleRight is 5, giving row 1 and column 2.
constexpr const char* kAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Width of `line` without its trailing spaces.
float LineWidth(const Font& font, const std::u32string& line, float px) {
    // Trailing spaces are left out so that they neither force a wrap nor shift centred and
    // right-aligned lines.
    std::size_t end = line.size();
    while (end > 0 && IsSpace(line[end - 1])) --end;
    float w = 0;
    for (std::size_t i = 0; i < end; ++i) {
        w += font.Advance(line[i], px);
        if (i + 1 < end) w += font.Kerning(line[i], line[i + 1], px);
    }
    return w;
}

// Breaks one paragraph (no line feeds) into lines no wider than `maxWidth` where it can:
// at spaces, and inside a word only when the word alone is too wide.
void WrapParagraph(const Font& font, const std::u32string& para, float px, float maxWidth, bool wrap,
                   std::vector<std::u32string>& lines, bool& brokeWord) {
    // An unwrapped paragraph stays one line, even when empty.
    if (!wrap || maxWidth <= 0) {
        lines.push_back(para);
        return;
    }
    std::u32string line;
    std::size_t i = 0;
    while (i < para.size()) {
        // Each turn takes a run of spaces and the word after it. The spaces stay if the word joins
        // the line and are dropped if it starts a new one.
        std::size_t spaceEnd = i;
        while (spaceEnd < para.size() && IsSpace(para[spaceEnd])) ++spaceEnd;
        std::size_t wordEnd = spaceEnd;
        while (wordEnd < para.size() && !IsSpace(para[wordEnd])) ++wordEnd;
        std::u32string candidate = line + para.substr(i, wordEnd - i);
        // An empty line takes its first word even if too wide, so no blank line is pushed before
        // it; the loop below cuts it.
        if (line.empty() || LineWidth(font, candidate, px) <= maxWidth) {
            line = std::move(candidate);
        } else {
            lines.push_back(line);
            line = para.substr(spaceEnd, wordEnd - spaceEnd);
        }
        // A word wider than the whole line is cut where it overflows.
        while (LineWidth(font, line, px) > maxWidth && line.size() > 1) {
            // Starting at one character guarantees progress even in a box narrower than a glyph.
            // With 10-pixel letters and a width of 25, "abcde" becomes "ab", "cd" and "e".
            std::size_t fit = 1;
            while (fit < line.size() && LineWidth(font, line.substr(0, fit + 1), px) <= maxWidth) ++fit;
            lines.push_back(line.substr(0, fit));
            line.erase(0, fit);
            brokeWord = true;
        }
        i = wordEnd;
    }
    // Pushed even when empty, so a blank line in the text keeps its height.
    lines.push_back(line);
}

}  // namespace

bool TextAnchorFromName(std::string_view name, TextAnchor& out) {
    for (std::size_t i = 0; i < std::size(kAnchorNames); ++i)
        if (name == kAnchorNames[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    return false;
}

const char* TextAnchorName(TextAnchor a) {
    return kAnchorNames[static_cast<int>(a)];
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow, and -1 marks a byte
        // that cannot lead. For E2 82 AC that is 2, and the value grows from 0x2 to 0x82 to
        // 0x20AC.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= s.size()) {
                ok = false;
                break;
            }
            auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c >> 6) != 0x2)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // ok is tested first because extra may be -1, which must not index kMin.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after a broken lead byte is
            // still decoded: E2 41 gives U+FFFD and "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

TextLayoutResult LayoutText(const Font& font, std::string_view utf8, const TextLayoutParams& p) {
    TextLayoutResult r;
    r.pixelSize = p.pixelSize;
    std::u32string text = DecodeUtf8(utf8);
    std::erase(text, U'\r');
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find(U'\n', start);
        std::u32string para =
            text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        WrapParagraph(font, para, p.pixelSize, p.box.x, p.wrap, r.lines, r.brokeWord);
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }

    float lineHeight = font.LineHeight(p.pixelSize) * p.lineSpacing;
    float ascent = font.Ascent(p.pixelSize);
    int n = static_cast<int>(r.lines.size());
    // Line spacing counts only between lines: three lines of height 20 at spacing 1.5 take 20 + 2
    // * 30 = 80.
    r.height = font.LineHeight(p.pixelSize) + (n - 1) * lineHeight;
    int column = static_cast<int>(p.alignment) % 3;
    int row = static_cast<int>(p.alignment) / 3;
    // Negative when the text is taller than the box: middle rows then overflow at both ends, lower
    // rows at the top.
    float top = row == 0 ? 0 : row == 1 ? (p.box.y - r.height) * 0.5f : p.box.y - r.height;
    for (int li = 0; li < n; ++li) {
        const std::u32string& line = r.lines[static_cast<std::size_t>(li)];
        float width = LineWidth(font, line, p.pixelSize);
        r.lineWidths.push_back(width);
        float x = column == 0 ? 0 : column == 1 ? (p.box.x - width) * 0.5f : p.box.x - width;
        float baseline = top + li * lineHeight + ascent;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Spaces give no glyph but still move the pen below.
            if (!IsSpace(line[i])) r.glyphs.push_back({line[i], {x, baseline}, li});
            x += font.Advance(line[i], p.pixelSize);
            if (i + 1 < line.size()) x += font.Kerning(line[i], line[i + 1], p.pixelSize);
        }
    }
    return r;
}

bool FitsBox(const TextLayoutResult& r, Vec2 box) {
    // Half a pixel of slack: widths are sums of fractional advances.
    constexpr float kSlack = 0.5f;
    // A cut word counts as not fitting even when the lines do fit, which makes FitText try smaller
    // sizes first.
    if (r.brokeWord || r.height > box.y + kSlack) return false;
    return std::all_of(r.lineWidths.begin(), r.lineWidths.end(),
                       [&](float w) { return w <= box.x + kSlack; });
}

TextLayoutResult FitText(const Font& font, std::string_view utf8, const TextLayoutParams& p,
                         float minPixelSize) {
    TextLayoutParams q = p;
    int hi = std::max(1, static_cast<int>(p.pixelSize));
    // A minimum above the starting size is pulled down to it, leaving a single size to try.
    int lo = std::clamp(static_cast<int>(minPixelSize), 1, hi);
    q.pixelSize = static_cast<float>(hi);
    TextLayoutResult best = LayoutText(font, utf8, q);
    if (FitsBox(best, p.box) || lo == hi) return best;
    // Larger sizes fit less, so the largest size that fits is found by halving.
    q.pixelSize = static_cast<float>(lo);
    best = LayoutText(font, utf8, q);
    // Nothing smaller is allowed, so this layout is returned although it does not fit.
    if (!FitsBox(best, p.box)) return best;
    --hi;
    // best is always the layout at lo, which fits, and sizes above hi are ruled out. Rounding mid
    // up keeps the loop moving: with 10 and 11 it tries 11, where rounding down would repeat 10
    // forever. If 23 is the largest fit between 10 and 40, the tries are 25, 17, 21, 23 and 24.
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        q.pixelSize = static_cast<float>(mid);
        TextLayoutResult r = LayoutText(font, utf8, q);
        if (FitsBox(r, p.box)) {
            lo = mid;
            best = std::move(r);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace hi
