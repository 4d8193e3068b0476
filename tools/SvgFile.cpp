/*
 * Turns a draw list into SVG text and saves it. Document passes the commands in list order to one
 * Writer, which appends elements to `body`, and to `defs` the gradients and filters that those
 * elements refer to by id; the two are then joined with defs first. Shapes go through AddShape,
 * which layers shadow, fill and outline and lets Place group them for rotation or shared opacity,
 * while lines and text have paths of their own. A primitive that cannot be expressed throws
 * SvgError before the output file is opened.
 */
#include "tools/SvgFile.h"

#include "platform/DrawList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

namespace {
// Where DrawCommand puts a text's capitals: their middle on the anchor, 0.73 of the em tall.
constexpr float kCapHeight = 0.73f;
// DejaVu Sans's ascent and descent over its em, the line skip SDL_ttf reports for it.
constexpr float kLineSkip = 1.164f;
// ShapeRaster's shadows: this blue-black, under every raised shape.
constexpr Color kShade{0, 0, 0.08f, 1};
// The renderer draws nothing thinner than this.
constexpr float kSmallest = 0.25f;

std::string Number(float value) {
    // Large enough for any finite float: the longest has 39 digits, and a sign, the point and
    // three decimals bring it to 44 characters.
    char buffer[48];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // Zeros are cut only behind a point: 2.500 becomes 2.5 and 100.000 becomes 100.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // A tiny negative such as -0.0001 prints as -0.000, is trimmed to -0 and ends up as 0. A
    // failed conversion leaves the text empty and gives 0 as well.
    return text == "-0" || text.empty() ? "0" : text;
}

std::string Hex(Color c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (const float v : {c.r, c.g, c.b}) {
        // Clamped first so that the digit lookups stay in range. The blue 0.08 of kShade gives
        // 0.08 * 255 = 20.4, rounded to 20 and written as 14.
        const auto byte = static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// Serves both attribute values and text content. The double quote is replaced because Tag encloses
// values in double quotes; bytes outside these four cases pass unchanged, so UTF-8 text stays
// UTF-8.
std::string Escape(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

// Used for error messages only. The switch has no default, and the last return covers a value
// outside the enumeration.
const char* KindName(DrawKind kind) {
    switch (kind) {
    case DrawKind::RoundRect:
        return "RoundRect";
    case DrawKind::Circle:
        return "Circle";
    case DrawKind::Ring:
        return "Ring";
    case DrawKind::Line:
        return "Line";
    case DrawKind::Polygon:
        return "Polygon";
    case DrawKind::Text:
        return "Text";
    case DrawKind::Image:
        return "Image";
    case DrawKind::Particle:
        return "Particle";
    }
    return "unknown";
}

// An element's opening tag, attribute by attribute.
class Tag {
public:
    // The tag stays open, without its closing bracket, so that attributes can be appended until
    // Empty or Around returns the finished element. Neither of those changes the tag itself.
    explicit Tag(std::string_view name) : text("<" + std::string(name)) {}
    Tag& operator()(std::string_view name, std::string_view value) {
        text += ' ';
        text += name;
        text += "=\"";
        text += Escape(value);
        text += '"';
        return *this;
    }
    Tag& operator()(std::string_view name, float value) { return (*this)(name, Number(value)); }
    // An opacity, left out when it is whole.
    Tag& Opacity(std::string_view name, float value) {
        return value < 1 ? (*this)(name, std::max(value, 0.0f)) : *this;
    }
    std::string Empty() const { return text + "/>\n"; }
    std::string Around(std::string_view content) const {
        // The element's name is what lies between the bracket and the first space. A tag without
        // attributes, such as defs, has no space, and substr then takes the rest of the text.
        const std::size_t space = text.find(' ');
        return text + ">" + std::string(content) + "</" + text.substr(1, space - 1) + ">\n";
    }

private:
    std::string text;
};

// A linear ramp of width w (the renderer's soft edge) is a hard edge smoothed by a box of
// width w, whose standard deviation is w / sqrt(12): a Gaussian of the same spread.
float Deviation(float edgeWidth) {
    // A soft edge 6 pixels wide gives 6 / 3.464, a deviation of about 1.73.
    return edgeWidth / std::sqrt(12.0f);
}

// Collects the SVG text of one document. Commands must be added in drawing order, since SVG paints
// later elements over earlier ones and `body` only grows at its end.
class Writer {
public:
    explicit Writer(const DrawList& list) : list(list) {}

    void Add(const DrawCommand& c) {
        // Refused before any text is appended, rather than drawn without its clip.
        if (c.clip.on) {
            throw SvgError(std::string("cannot write a clipped ") + KindName(c.kind) +
                           " primitive");
        }
        switch (c.kind) {
        case DrawKind::RoundRect:
        case DrawKind::Circle:
        case DrawKind::Ring:
        case DrawKind::Polygon:
            AddShape(c);
            break;
        case DrawKind::Line:
            AddLine(c);
            break;
        case DrawKind::Text:
            AddText(c);
            break;
        case DrawKind::Image:
        case DrawKind::Particle:
            throw SvgError(std::string("cannot write ") + KindName(c.kind) + " primitives");
        }
    }

    std::string defs, body;

private:
    static float Radius(const DrawCommand& c) {
        // Half the shorter side is the largest radius that fits: a 40 x 20 RoundRect with radius
        // 15 gets 10. Other kinds take this largest radius outright, which makes a square box a
        // full circle.
        const float most = std::min(c.size.x, c.size.y) / 2;
        return c.kind == DrawKind::RoundRect ? std::clamp(c.radius, 0.0f, most) : most;
    }

    // Square, unturned and sharp: the renderer fills it without anti-aliasing or shadow.
    static bool PlainRect(const DrawCommand& c) {
        return c.kind == DrawKind::RoundRect && c.radius <= 0 && c.outline <= 0 && c.feather <= 1 &&
               c.rotation == 0;
    }

    // The shape shrunk by `inset` on every side, as its distance field's level set.
    Tag Shape(const DrawCommand& c, float inset) const {
        // The inset is not applied to a polygon. That holds together because AddShape refuses
        // polygons with an outline, the one case that would need shrinking.
        if (c.kind == DrawKind::Polygon) {
            std::string points;
            for (const Vec2 p : list.PointsOf(c)) {
                points += (points.empty() ? "" : " ") + Number(p.x) + "," + Number(p.y);
            }
            Tag tag("polygon");
            tag("points", points)("fill-rule", "nonzero");
            return tag;
        }
        const float w = c.size.x - 2 * inset;
        const float h = c.size.y - 2 * inset;
        // The corner radius shrinks with the sides, which keeps the inner edge parallel to the
        // outer one: 100 x 60 with radius 10 and inset 4 becomes 92 x 52 with radius 6.
        const float radius = std::max(0.0f, Radius(c) - inset);
        // A Circle or Ring whose box is not square falls through to the rect, whose corners of
        // half the shorter side make it a pill.
        if (c.kind != DrawKind::RoundRect && w == h) {
            Tag tag("circle");
            tag("cx", c.center.x)("cy", c.center.y)("r", w / 2);
            return tag;
        }
        Tag tag("rect");
        tag("x", c.center.x - w / 2)("y", c.center.y - h / 2)("width", w)("height", h);
        if (radius > 0) {
            tag("rx", radius);
        }
        return tag;
    }

    // Gradients and filters share one counter, so an id occurs once in the document whatever its
    // prefix.
    std::string NextId(char prefix) { return prefix + std::to_string(++ids); }

    // A fill from `top` to `bottom` down the shape's box, in its own (turned) space.
    void Fill(Tag& tag, const DrawCommand& c, Color top, Color bottom, float alpha) {
        // Without a gradient the bottom colour is ignored.
        if (!c.Gradient()) {
            tag("fill", Hex(top)).Opacity("fill-opacity", top.a * alpha);
            return;
        }
        const std::string id = NextId('g');
        auto stop = [&](float offset, Color color) {
            Tag s("stop");
            s("offset", offset)("stop-color", Hex(color)).Opacity("stop-opacity", color.a * alpha);
            return s.Empty();
        };
        Tag gradient("linearGradient");
        // The ramp spans the outer box even when the fill is inset by an outline: in a box 100
        // high with an outline of 10, the fill starts a tenth of the way down the ramp.
        gradient("id", id)("gradientUnits", "userSpaceOnUse")("x1", c.center.x)(
            "y1", c.center.y - c.size.y / 2)("x2", c.center.x)("y2", c.center.y + c.size.y / 2);
        defs += gradient.Around("\n" + stop(0, top) + stop(1, bottom));
        tag("fill", "url(#" + id + ")");
    }

    // A Gaussian blur with room around the shape's box for its tails.
    std::string Blur(const DrawCommand& c, float deviation) {
        const std::string id = NextId('f');
        // A filter cuts off what lies outside its region. Three deviations hold nearly all of a
        // Gaussian: for 1.73 the margin is 5.2 + 1, rounded up to 7.
        const float margin = std::ceil(3 * deviation + 1);
        Tag filter("filter");
        // The filter names sRGB because SVG filters work in linear RGB by default, which would
        // change the blended colours.
        filter("id", id)("filterUnits", "userSpaceOnUse")("x", c.center.x - c.size.x / 2 - margin)(
            "y", c.center.y - c.size.y / 2 - margin)("width", c.size.x + 2 * margin)(
            "height", c.size.y + 2 * margin)("color-interpolation-filters", "sRGB");
        Tag blur("feGaussianBlur");
        blur("stdDeviation", deviation);
        defs += filter.Around("\n" + blur.Empty());
        return "url(#" + id + ")";
    }

    // Rotation about the centre, and the tint's alpha over parts that the renderer composes
    // into one picture first (a translucent tile must not show its own shadow through).
    void Place(const DrawCommand& c, const std::string& parts, float groupAlpha, Vec2 pivot) {
        // With no turn and full opacity a group would change nothing, so the parts go in bare.
        if (c.rotation == 0 && groupAlpha >= 1) {
            body += parts;
            return;
        }
        Tag group("g");
        if (c.rotation != 0) {
            group("transform", "rotate(" + Number(c.rotation) + " " + Number(pivot.x) + " " +
                                   Number(pivot.y) + ")");
        }
        group.Opacity("opacity", groupAlpha);
        body += group.Around("\n" + parts);
    }

    void AddShape(const DrawCommand& c) {
        if (c.size.x < kSmallest || c.size.y < kSmallest) {
            return;
        }
        const bool ring = c.kind == DrawKind::Ring;
        // A ring consists of its band alone, so the band is kept at least half a pixel wide.
        const float outline = ring ? std::max(c.outline, 0.5f) : c.outline;
        if (c.kind == DrawKind::Polygon && outline > 0) {
            throw SvgError("cannot write an outlined Polygon primitive");
        }
        const bool plain = PlainRect(c);
        const bool shadow = c.shadowAlpha > 0 && !plain;
        // Counts the overlapping or adjoining pieces: one for a shadow, two for a fill with an
        // outline, one for a fill or a ring alone. With more than one, the tint's alpha goes on
        // the group and the pieces use 1; a single piece carries it itself. A shadowed, outlined
        // tile has three pieces, so a tint alpha of 0.5 becomes a group opacity of 0.5.
        const int partCount = (shadow ? 1 : 0) + (!ring && outline > 0 ? 2 : 1);
        const float groupAlpha = partCount > 1 ? c.tint.a : 1;
        const float alpha = partCount > 1 ? 1 : c.tint.a;
        // The alpha is set to 1 here because groupAlpha or alpha already carries it; keeping it
        // would apply it twice.
        const Color tint{c.tint.r, c.tint.g, c.tint.b, 1};

        std::string parts;
        if (shadow) {
            Tag copy = Shape(c, 0);
            // The shadow is the whole outer shape, blurred. Its filter region is in the element's
            // own coordinates, so the translate moves the region along with the shape and the drop
            // needs no extra margin.
            copy("fill", Hex(kShade * tint))("fill-opacity", c.shadowAlpha)(
                "transform", "translate(0 " + Number(c.shadowDrop) +
                                 ")")("filter", Blur(c, Deviation(std::max(c.shadowBlur, 0.5f))));
            parts += copy.Empty();
        }
        std::string shape;
        // SVG centres a stroke on its path, so callers pass half the outline as inset. With an
        // outline of 4 the path lies 2 inside the edge and the band covers 0 to 4, never reaching
        // outside the shape.
        auto stroke = [&](float inset) {
            Tag band = Shape(c, inset);
            const Color line = c.outlineColor * tint;
            band("fill", "none")("stroke", Hex(line))
                .Opacity("stroke-opacity", line.a * alpha)("stroke-width", outline);
            shape += band.Empty();
        };
        if (ring) {
            stroke(outline / 2);
        } else {
            // The outline lies inside the edge and the fill stops where it starts, so a
            // translucent outline shows what is behind the shape, not its fill.
            if (c.size.x > 2 * outline && c.size.y > 2 * outline) {
                // Reached only if something remains between the outlines: a shape 18 wide with an
                // outline of 10 is all outline.
                Tag fill = Shape(c, outline);
                Fill(fill, c, c.color * tint, c.colorBottom * tint, alpha);
                if (plain) {
                    fill("shape-rendering", "crispEdges");
                }
                shape += fill.Empty();
            }
            if (outline > 0) {
                stroke(outline / 2);
            }
        }
        // Only the fill and outline are softened here, as the shadow in `parts` has its own blur.
        // An edge of up to one pixel is left to the viewer's anti-aliasing.
        if (c.feather > 1) {
            Tag soft("g");
            soft("filter", Blur(c, Deviation(c.feather)));
            shape = soft.Around("\n" + shape);
        }
        Place(c, parts + shape, groupAlpha, c.center);
    }

    void AddLine(const DrawCommand& c) {
        const float thickness = c.size.y;
        if (thickness < kSmallest) {
            return;
        }
        // The tint goes in with its alpha, since a line is a single element and needs no group.
        const Color color = c.color * c.tint;
        Tag line("line");
        line("x1", c.from.x)("y1", c.from.y)("x2", c.to.x)("y2", c.to.y)("stroke", Hex(color))
            .Opacity("stroke-opacity", color.a)("stroke-width", thickness)("stroke-linecap",
                                                                           "round");
        body += line.Empty();
    }

    void AddText(const DrawCommand& c) {
        // At least one pixel, so that the font size and the line spacing stay positive.
        const float em = std::max(c.fontPixels, 1.0f);
        const Color color = c.color * c.tint;
        const char* anchor = c.align == TextAlign::Left    ? "start"
                             : c.align == TextAlign::Right ? "end"
                                                           : "middle";
        const auto lines = static_cast<float>(std::count(c.text.begin(), c.text.end(), '\n') + 1);
        const float skip = kLineSkip * em;
        // Centres the block of lines on the anchor: three lines with an em of 10 have a skip of
        // 11.64 and sit at -11.64, 0 and 11.64.
        float lineY = -skip * (lines - 1) / 2;
        std::string parts;
        std::size_t start = 0;
        // The comparison includes the end, so the empty line after a final newline gets its turn
        // too, matching the count above. Without a further newline `end` is the text's size and
        // the next start passes it, which ends the loop.
        while (start <= c.text.size()) {
            const std::size_t end = std::min(c.text.find('\n', start), c.text.size());
            const std::string_view line = c.text.substr(start, end - start);
            if (!line.empty()) {
                Tag text("text");
                // SVG places text by its baseline, so half the capitals' height is added to bring
                // their middle onto the line: 3.65 for an em of 10.
                text("x", c.center.x)("y", c.center.y + lineY + kCapHeight * em / 2)(
                    "font-family", "DejaVu Sans")("font-weight", "bold")("font-size", em)(
                    "text-anchor", anchor)("fill", Hex(color))
                    .Opacity("fill-opacity", color.a);
                // Without this attribute SVG collapses runs of spaces and drops those at the ends.
                if (line.find(' ') != std::string_view::npos) {
                    text("xml:space", "preserve");
                }
                parts += text.Around(Escape(line));
            }
            // Advances for empty lines too, which write no element but keep their height.
            lineY += skip;
            start = end + 1;
        }
        // The group opacity is 1 because the tint is already in the colour of the lines.
        Place(c, parts, 1, c.center);
    }

    // A reference, so the list must outlive the Writer; Shape looks up polygon points in it.
    const DrawList& list;
    int ids = 0;
};
} // namespace

std::string SvgFile::Document(const DrawList& list, float width, float height) {
    Writer writer(list);
    for (const DrawCommand& c : list.Commands()) {
        writer.Add(c);
    }
    Tag svg("svg");
    svg("xmlns", "http://www.w3.org/2000/svg")("version", "1.1")("width", width)("height", height)(
        "viewBox", "0 0 " + Number(width) + " " + Number(height));
    std::string content = "\n";
    // Written only when something refers to it, so a list of plain fills has no empty defs
    // element.
    if (!writer.defs.empty()) {
        content += Tag("defs").Around("\n" + writer.defs);
    }
    content += writer.body;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svg.Around(content);
}

bool SvgFile::Write(const std::filesystem::path& path, const DrawList& list, float width,
                    float height) {
    // Built before the file is opened, so an SvgError leaves an existing file untouched.
    const std::string document = Document(list, width, height);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(document.data(), static_cast<std::streamsize>(document.size()));
    // Closed before the test, so that an error in writing out the last buffered bytes counts as a
    // failure.
    file.close();
    return !file.fail();
}
