/*
 * Builds small draw lists, turns each into SVG text with SvgFile::Document and searches that text;
 * nothing is rendered. One table pairs drawing steps with fragments the document must contain, the
 * other pairs steps that cannot be written with the words the SvgError must use. A step appends a
 * command and may then adjust it through the reference it gets back, all before Document runs.
 * Every case has a fresh list, so no state such as a clip carries over to the next.
 */
#include "tools/SvgFile.h"

#include "platform/DrawList.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Fully opaque, so a case that leaves its alpha alone expects no opacity attribute.
const Color kRed = Color::Hex(0xFF0000);
} // namespace

// One primitive of each kind the icon uses: the element the renderer's look calls for, with
// the geometry that puts its pixels where the renderer puts them.
TEST(SvgFile, EachPrimitiveBecomesTheElementThatDrawsItLikeTheRenderer) {
    // The fragments are looked for one by one, anywhere in the document. They may start in the
    // middle of an element, and their order is not checked.
    struct Case {
        const char* what;
        std::function<void(DrawList&)> add;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"rounded rectangle",
         [](DrawList& l) {
             // The shape is given by its centre and size, while SVG wants the top left corner: 50
             // - 60 / 2 = 20 and 40 - 20 / 2 = 30.
             l.RoundRect({50, 40}, {60, 20}, 6, kRed);
         },
         {R"x(<rect x="20" y="30" width="60" height="20" rx="6" fill="#ff0000"/>)x"}},
        {"square rectangle, filled as the renderer does without smoothing",
         [](DrawList& l) {
             // A radius of 0 drops the rx attribute and brings in crispEdges; the alpha goes into
             // fill-opacity because the colour is written as six digits.
             l.RoundRect({50, 40}, {60, 20}, 0, kRed.WithAlpha(0.5f));
         },
         {R"x(<rect x="20" y="30" width="60" height="20" fill="#ff0000" fill-opacity="0.5" )x"
          R"x(shape-rendering="crispEdges"/>)x"}},
        {"turned gradient, top to bottom of the shape's own box",
         [](DrawList& l) {
             // The gradient runs down the centre line x = 50 from 40 - 10 = 30 to 40 + 10 = 50, in
             // the coordinates of the unturned shape. The rotation sits on a group around it, so
             // the gradient turns with the rectangle.
             DrawCommand& c = l.RoundRect({50, 40}, {60, 20}, 6, Color::Hex(0x14828F));
             c.colorBottom = Color::Hex(0x2E2A78, 0.5f);
             c.rotation = 30;
         },
         {R"x(<g transform="rotate(30 50 40)">)x",
          R"x(<linearGradient id="g1" gradientUnits="userSpaceOnUse" x1="50" y1="30" x2="50" )x"
          R"x(y2="50">)x",
          R"x(<stop offset="0" stop-color="#14828f"/>)x",
          R"x(<stop offset="1" stop-color="#2e2a78" stop-opacity="0.5"/>)x",
          R"x(rx="6" fill="url(#g1)"/>)x"}},
        {"outline inside the edge, the fill stopping where it starts",
         [](DrawList& l) {
             // SVG centres a stroke on its path, so the path is moved in by half the outline: x 20
             // + 1 = 21, width 60 - 2 = 58, radius 6 - 1 = 5. The fill moves in by the whole
             // outline: 22, 56 and 4. A fill reaching further out would show through the
             // half-transparent stroke.
             DrawCommand& c = l.RoundRect({50, 40}, {60, 20}, 6, Color::White());
             c.outline = 2;
             c.outlineColor = Color{0, 0, 0, 0.5f};
         },
         {R"x(<rect x="22" y="32" width="56" height="16" rx="4" fill="#ffffff"/>)x",
          R"x(<rect x="21" y="31" width="58" height="18" rx="5" fill="none" stroke="#000000" )x"
          R"x(stroke-opacity="0.5" stroke-width="2"/>)x"}},
        {"circle with a drop shadow blurred as the soft edge spreads",
         [](DrawList& l) {
             // The deviation is 3 / sqrt(12) = 0.866, that of an even spread 3 wide. The shadow is
             // a circle of its own, moved down by the drop, and the sharp circle is written
             // without the filter.
             DrawCommand& c = l.Circle({30, 30}, 40, kRed);
             c.shadowDrop = 2;
             c.shadowBlur = 3;
             c.shadowAlpha = 0.22f;
         },
         {R"x(<feGaussianBlur stdDeviation="0.866"/>)x",
          R"x(<circle cx="30" cy="30" r="20" fill="#000014" fill-opacity="0.22" )x"
          R"x(transform="translate(0 2)" filter="url(#f1)"/>)x",
          R"x(<circle cx="30" cy="30" r="20" fill="#ff0000"/>)x"}},
        {"ring, its stroke inside the diameter",
         [](DrawList& l) {
             // A diameter of 40 puts the outer edge at radius 20; a stroke 2 wide centred on
             // radius 19 covers 18 to 20.
             l.Ring({30, 30}, 40, 2, kRed);
         },
         {R"x(<circle cx="30" cy="30" r="19" fill="none" stroke="#ff0000" stroke-width="2"/>)x"}},
        {"line with round caps",
         [](DrawList& l) {
             // Fractions must survive while whole numbers are written without a decimal point.
             l.Line({10, 20}, {40.5f, 60}, 8, kRed);
         },
         {R"x(<line x1="10" y1="20" x2="40.5" y2="60" stroke="#ff0000" stroke-width="8" )x"
          R"x(stroke-linecap="round"/>)x"}},
        {"polygon filled by the non-zero rule",
         [](DrawList& l) {
             const std::array<Vec2, 3> corners{Vec2{0, 0}, Vec2{10, 0}, Vec2{5, 8.25f}};
             l.Polygon(corners, kRed);
         },
         {R"x(<polygon points="0,0 10,0 5,8.25" fill-rule="nonzero" fill="#ff0000"/>)x"}},
        {"text, the capitals' middle on the anchor",
         [](DrawList& l) {
             // SVG places text by its baseline, which here lies 0.365 of the font size below the
             // anchor: 50 + 0.365 * 40 = 64.6. The text also holds the characters that would break
             // the markup if they were not escaped.
             l.Text({100, 50}, "N&<W>", 40, TextAlign::Center, kRed);
         },
         {R"x(<text x="100" y="64.6" font-family="DejaVu Sans" font-weight="bold" )x"
          R"x(font-size="40" text-anchor="middle" fill="#ff0000">N&amp;&lt;W&gt;</text>)x"}},
        {"left-aligned text",
         [](DrawList& l) {
             l.Text({10, 50}, "A", 20, TextAlign::Left, kRed);
         },
         {R"x(<text x="10" y="57.3" )x", R"x(text-anchor="start")x"}},
        {"right-aligned text on two lines",
         [](DrawList& l) {
             // The two baselines lie 23.28 apart, 1.164 times the font size, and their middle is
             // 57.3, where the single line above has its baseline. The block as a whole is centred
             // on the anchor.
             l.Text({90, 50}, "A\nB", 20, TextAlign::Right, kRed);
         },
         {R"x(y="45.66" )x", R"x(y="68.94" )x", R"x(text-anchor="end")x"}},
        {"tint multiplied into the colours",
         [](DrawList& l) {
             // White times 0.5 in red is 127.5, rounded up to 80 in hex. With no shadow to keep in
             // step, the tint's alpha goes straight into the stroke's opacity.
             DrawCommand& c = l.Line({0, 0}, {10, 0}, 2, Color::White());
             c.tint = Color{0.5f, 1, 1, 0.25f};
         },
         {R"x(stroke="#80ffff" stroke-opacity="0.25")x"}},
        {"a translucent tint over a shape and its shadow together",
         [](DrawList& l) {
             // Here the tint's alpha goes on a group around both shapes. Fading each by itself
             // would let the shadow show through the circle, so the shadow keeps its 0.2 and the
             // circle stays opaque inside the group.
             DrawCommand& c = l.Circle({30, 30}, 40, kRed);
             c.shadowAlpha = 0.2f;
             c.tint = Color{1, 1, 1, 0.5f};
         },
         {R"x(<g opacity="0.5">)x", R"x(fill="#000014" fill-opacity="0.2")x",
          R"x(r="20" fill="#ff0000"/>)x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        c.add(list);
        const std::string svg = SvgFile::Document(list, 120, 80);
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(
            svg.rfind(R"x(<?xml version="1.0" encoding="UTF-8"?>)x"
                      "\n"
                      R"x(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="120" )x"
                      R"x(height="80" viewBox="0 0 120 80">)x",
                      0),
            0u);
        for (const std::string& part : c.expected) {
            EXPECT_NE(svg.find(part), std::string::npos) << "no " << part << " in\n" << svg;
        }
    }
}

// Dropping a primitive would ship an icon that silently lacks part of its picture.
TEST(SvgFile, PrimitivesItCannotWriteAreRefusedByName) {
    struct Case {
        const char* what;
        std::function<void(DrawList&)> add;
        const char* named;
    };
    const Case cases[] = {
        {"image",
         [](DrawList& l) {
             l.Image({10, 10}, {8, 8}, "photo");
         },
         "Image"},
        {"particle",
         [](DrawList& l) {
             l.Particle({10, 10}, 4, 0, kRed);
         },
         "Particle"},
        {"clipped circle",
         [](DrawList& l) {
             // The clip is set first so that it applies to the circle after it. A plain circle can
             // be written, so the message has to name the clip as well.
             l.SetClip({0, 0, 50, 50, true});
             l.Circle({10, 10}, 8, kRed);
         },
         "clipped Circle"},
        {"outlined polygon",
         [](DrawList& l) {
             const std::array<Vec2, 3> corners{Vec2{0, 0}, Vec2{10, 0}, Vec2{5, 8}};
             // The same kind of polygon is accepted without an outline; the outline alone makes it
             // unwritable.
             l.Polygon(corners, kRed).outline = 1;
         },
         "outlined Polygon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        // A circle that can be written comes first, so the refusal has to come from a later
        // command, after part of the picture was already acceptable.
        list.Circle({5, 5}, 4, kRed);
        c.add(list);
        try {
            SvgFile::Document(list, 64, 64);
            // Reached only when Document returns instead of throwing.
            ADD_FAILURE() << "written";
        } catch (const SvgError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}
