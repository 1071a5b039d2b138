// The clothing, made from a few templates in many colours and patterns. Pieces on the
// skeleton's atlas (shirts, trousers, shoes) are drawn in their own colours ("as is") with an
// outline layer that takes the wearer's outline colour; hats, eyepieces and accessories are
// whole pictures drawn as they are.
#include <cmath>
#include <functional>

#include "tools/rig/Art.h"
#include "tools/rig/Rig.h"
#include "tools/rig/Svg.h"

namespace rig {

namespace {

using namespace svg;

// Turns tables of colours and patterns into the pictures of two atlases. SkeletalClothing runs its
// shirt, trouser and shoe tables through AddShirt, AddPants and AddShoe, which build layered
// pictures in the frames of the body parts they cover. SpriteClothing calls AddHats, AddEyepieces
// and AddAccessories, which build single-layer pictures through Sprite. The builders append to the
// atlas they are given, and a piece's number in its name comes from its table row or from the
// order of the add calls, so inserting a piece in the middle renumbers those after it.
const std::string kW = kWhite;
const std::string kInk = "#3b2a22";

// Pads to two digits: 3 gives "03" and 12 gives "12".
std::string Index2(int i) {
    return std::string(i < 10 ? "0" : "").append(std::to_string(i));
}

// The pivot is a fraction of the frame with y counted from the bottom, while the drawing itself
// counts y from the top.
Picture Piece(const std::string& name, int w, int h, double px = 0.5, double py = 0.5) {
    Picture p;
    p.name = name;
    p.width = w;
    p.height = h;
    p.pivot = {px, py};
    return p;
}

std::string Fill(const std::string& colour) {
    return Style(colour);
}
// Strokes in white because it is meant for the outline layer, which is tinted later. Ink is the
// counterpart for pictures that are not tinted.
std::string Line(double width) {
    return Style("none", kW, width);
}

// A pattern drawn over a piece, clipped to its shape.
struct Pattern {
    // Stripes, Dots and Checks repeat over an area and come from PatternContent. Heart, Star and
    // Pocket are single motifs that only AddShirt draws; on trousers they would leave the cloth
    // plain.
    enum Kind { None, Stripes, Dots, Heart, Star, Pocket, Checks } kind = None;
    std::string colour;
};

// Returns unclipped shapes covering a w by h area, or an empty string for None and the single
// motifs. The caller has to clip the result to the garment. Small is for sleeves and legs: it
// narrows and tightens stripes and shrinks dots, but leaves checks as they are.
std::string PatternContent(const Pattern& pattern, int w, int h, bool small) {
    std::string out;
    switch (pattern.kind) {
        case Pattern::Stripes:
            // The bars start at x -2 and are 4 wider than the area, so their ends lie outside it
            // and the clip shapes them. Small bars in a 44 high sleeve start at y 8, 24 and 40;
            // the last one falls behind the cuff.
            for (int y = small ? 8 : 12; y < h; y += small ? 16 : 22)
                out += Rect(-2, y, w + 4, small ? 7 : 9, 0, Fill(pattern.colour));
            break;
        case Pattern::Dots:
            // Odd rows start at x 18 instead of 8, half of the 20 pixel step, which staggers the
            // dots.
            for (int y = 10, row = 0; y < h; y += 18, ++row)
                for (int x = (row % 2) ? 18 : 8; x < w; x += 20)
                    out += Circle(x, y, small ? 3.5 : 5, Fill(pattern.colour));
            break;
        case Pattern::Checks:
            // The bars are partly transparent, so the crossings of rows and columns show stronger
            // than the single bars.
            for (int y = 0; y < h; y += 16)
                out += Rect(-2, y, w + 4, 6, 0, Style(pattern.colour, "none", 0, 0.55));
            for (int x = 4; x < w; x += 16)
                out += Rect(x, -2, 6, h + 4, 0, Style(pattern.colour, "none", 0, 0.55));
            break;
        default:
            break;
    }
    return out;
}

// Shares the torso's frame and follows kTorsoPath about 2 pixels further out at the shoulders and
// sides, so that the shirt covers the body there. Change the two paths together.
const char* kShirtPath =
    "M26,10 Q28,2 42,2 L88,2 Q102,2 104,10 Q119,58 126,98 Q129,114 110,114 L20,114 "
    "Q1,114 4,98 Q11,58 26,10 Z";

struct ShirtStyle {
    std::string colour, trim;
    Pattern pattern;
};

// Adds two pictures per shirt, for example Equipment/torso03 and Equipment/arm03. There is one
// sleeve picture, with no left or right in its name.
void AddShirt(AtlasSpec& atlas, int index, const ShirtStyle& s) {
    const int w = kTorsoFrame.width, h = kTorsoFrame.height;
    Picture torso = Piece("Equipment/torso" + Index2(index), w, h);
    std::string front = PatternContent(s.pattern, w, h, false);
    if (s.pattern.kind == Pattern::Heart)
        front += Path("M65,92 C40,74 44,52 58,54 Q63,55 65,62 Q67,55 72,54 C86,52 90,74 65,92 Z",
                      Fill(s.pattern.colour));
    if (s.pattern.kind == Pattern::Star)
        front += "<polygon points=\"65,48 72,64 90,65 76,76 81,93 65,84 49,93 54,76 40,65 58,64\"" +
                 Fill(s.pattern.colour) + "/>";
    if (s.pattern.kind == Pattern::Pocket)
        front += Rect(40, 74, 50, 28, 10, Fill(s.pattern.colour)) +
                 Path("M56,8 L52,40 M74,8 L78,40", Style("none", s.trim, 3)) +
                 Circle(52, 42, 3, Fill(s.trim)) + Circle(78, 42, 3, Fill(s.trim));
    // Later elements cover earlier ones: cloth, then the clipped pattern or motif, then the collar
    // and hem on top so that the pattern does not run over them. The clip shape gets an empty
    // style because only its geometry matters.
    torso.layers[kAsIs] = Path(kShirtPath, Fill(s.colour)) +
                          Clipped("shirt", Path(kShirtPath, ""), front) +
                          Path("M44,3 Q65,22 86,3 Z", Fill(s.trim)) +
                          Rect(4, 104, 122, 10, 5, Style(s.trim, "none", 0, 0.9));
    // The collar curve is left open here, unlike the closed shape in the fill, so no line is drawn
    // straight across the neck.
    torso.layers[kOutline] = Path(kShirtPath, Line(5)) + Path("M44,3 Q65,22 86,3", Line(3));
    atlas.pictures.push_back(torso);

    Picture arm = Piece("Equipment/arm" + Index2(index), kArmFrame.width, kArmFrame.height);
    const std::string sleeve = "M3,14 Q3,1 20,1 Q37,1 37,14 L37,44 L3,44 Z";
    // Only the repeating patterns go on to the sleeve; a shirt with a motif gets plain sleeves.
    // The pattern height is 44, where the sleeve ends, not the full height of the arm frame. The
    // cuff comes last and covers y 37 to 44.
    arm.layers[kAsIs] = Path(sleeve, Fill(s.colour)) +
                        Clipped("sleeve", Path(sleeve, ""),
                                PatternContent(s.pattern.kind == Pattern::Stripes ||
                                                       s.pattern.kind == Pattern::Dots ||
                                                       s.pattern.kind == Pattern::Checks
                                                   ? s.pattern
                                                   : Pattern{},
                                               kArmFrame.width, 44, true)) +
                        Rect(3, 37, 34, 7, 3, Fill(s.trim));
    arm.layers[kOutline] = Path(sleeve, Line(4));
    atlas.pictures.push_back(arm);
}

// The table in SkeletalClothing fills these fields by position, so a new field belongs at the end
// with a default value. Band colours the waistband, the leg hems and the pocket of overalls.
struct PantsStyle {
    std::string colour, band;
    bool longLegs;
    Pattern pattern;
    bool overalls = false;
};

// Adds a belt picture in the torso frame, which covers the hips, and one leg picture. The two
// share colours and pattern so that they read as one garment.
void AddPants(AtlasSpec& atlas, int index, const PantsStyle& s) {
    const int w = kTorsoFrame.width, h = kTorsoFrame.height;
    Picture belt = Piece("Equipment/belt" + Index2(index), w, h);
    const std::string lower =
        "M12,84 L118,84 Q123,100 125,104 Q127,116 108,116 L22,116 Q3,116 5,104 Q7,100 12,84 Z";
    std::string shape = Path(lower, Fill(s.colour));
    std::string outline = Path(lower, Line(5));
    // The bib overlaps the trousers by 2 pixels (it ends at y 86, they start at 84), which leaves
    // no gap; the waistband drawn later hides the seam.
    if (s.overalls) {
        const std::string bib = "M40,44 L90,44 L92,86 L38,86 Z";
        shape += Path(bib, Fill(s.colour)) +
                 Path("M40,46 L30,4 M90,46 L100,4", Style("none", s.colour, 9)) +
                 Rect(52, 54, 26, 18, 4, Style(s.band)) + Circle(44, 50, 4, Fill("#ffd23f")) +
                 Circle(86, 50, 4, Fill("#ffd23f"));
        outline += Path(bib, Line(4));
    }
    // The clip is the lower shape alone, so the bib of overalls stays plain even with a pattern.
    // Of the wide stripes, the bar at y 100 to 109 is the one seen below the waistband, which
    // covers y 84 to 93.
    belt.layers[kAsIs] =
        shape + Clipped("belt", Path(lower, ""), PatternContent(s.pattern, w, h, false)) +
        Rect(10, 84, 110, 9, 3, Fill(s.band)) + Rect(59, 84, 12, 9, 2, Fill("#ffd23f"));
    belt.layers[kOutline] = outline;
    atlas.pictures.push_back(belt);

    Picture leg = Piece("Equipment/leg" + Index2(index), kLegFrame.width, kLegFrame.height);
    // The tube, its pattern and its hem all follow this value. Long legs end at y 52 with the hem
    // from 46, short ones at 28 with the hem from 22.
    const int bottom = s.longLegs ? 52 : 28;
    const std::string tube =
        "M2,0 L42,0 L42," + std::to_string(bottom) + " L2," + std::to_string(bottom) + " Z";
    leg.layers[kAsIs] =
        Path(tube, Fill(s.colour)) +
        Clipped("leg", Path(tube, ""), PatternContent(s.pattern, kLegFrame.width, bottom, true)) +
        Rect(2, bottom - 6, 40, 6, 2, Style(s.band, "none", 0, 0.8));
    // The outline runs down one side, along the hem and up the other, leaving the top open so that
    // no line separates the leg from the hips.
    leg.layers[kOutline] = Path(
        "M2,0 L2," + std::to_string(bottom) + " L42," + std::to_string(bottom) + " L42,0", Line(4));
    atlas.pictures.push_back(leg);
}

// The colours serve different parts by kind. Accent is the laces of a sneaker, the cuff of a boot,
// the two round eyes of a slipper and the button of a sandal, whose colour is its strap.
struct ShoeStyle {
    std::string colour, sole, accent;
    enum Kind { Sneaker, Boot, Slipper, Sandal } kind;
};

void AddShoe(AtlasSpec& atlas, int index, const ShoeStyle& s) {
    Picture foot = Piece("Equipment/foot" + Index2(index), 66, 42);
    std::string body, outline;
    // There is no default case: a new kind needs its own case here, or both strings stay empty and
    // the picture is blank.
    switch (s.kind) {
        case ShoeStyle::Sneaker:
            body = Path("M5,30 Q4,10 22,8 Q36,6 48,14 Q62,20 61,32 Z", Fill(s.colour)) +
                   Rect(3, 28, 60, 10, 5, Fill(s.sole)) +
                   Path("M26,12 L32,20 M34,11 L40,19", Style("none", s.accent, 3));
            // The upper is not closed along the bottom, since the sole's own outline runs there.
            outline = Path("M5,30 Q4,10 22,8 Q36,6 48,14 Q62,20 61,32", Line(4)) +
                      Rect(3, 28, 60, 10, 5, Line(4));
            break;
        case ShoeStyle::Boot:
            body = Path("M8,36 L8,4 L40,4 L42,18 Q62,22 62,36 Z", Fill(s.colour)) +
                   Rect(4, 32, 60, 8, 4, Fill(s.sole)) + Rect(8, 4, 32, 7, 2, Fill(s.accent));
            outline = Path("M8,36 L8,4 L40,4 L42,18 Q62,22 62,36 Z", Line(4));
            break;
        case ShoeStyle::Slipper:
            body = Ellipse(33, 26, 29, 13, Fill(s.colour)) + Circle(22, 17, 8, Fill(s.accent)) +
                   Circle(40, 15, 8, Fill(s.accent)) + Circle(22, 17, 3, Fill(kInk)) +
                   Circle(40, 15, 3, Fill(kInk));
            outline = Ellipse(33, 26, 29, 13, Line(4));
            break;
        case ShoeStyle::Sandal:
            body = Rect(4, 30, 58, 9, 4, Fill(s.sole)) +
                   Path("M12,32 Q33,6 54,32", Style("none", s.colour, 7)) +
                   Circle(33, 18, 5, Fill(s.accent));
            outline = Rect(4, 30, 58, 9, 4, Line(3));
            break;
    }
    foot.layers[kAsIs] = body;
    foot.layers[kOutline] = outline;
    atlas.pictures.push_back(foot);
}

// Sprite pictures carry their own ink.
std::string Ink(double width) {
    return Style("none", kInk, width);
}

// Clearing layered makes this export as one picture, so the content must bring its outline with it
// in fixed ink; no material colours it afterwards.
Picture Sprite(const std::string& name, int w, int h, double px, double py, std::string content) {
    Picture p = Piece(name, w, h, px, py);
    p.layered = false;
    p.layers[kAsIs] = std::move(content);
    return p;
}

void AddHats(AtlasSpec& atlas) {
    int i = 0;
    // Drawn on a 200 x 150 canvas and scaled up to sit snugly over the big head.
    auto add = [&](std::string content) {
        // The scale of 1.3 turns the 200 x 150 canvas into 260 x 195. The pivot at 0.14 lies 27.3
        // pixels above the bottom, which is about y 129 on the drawing canvas, near the lower edge
        // of most hats. New hats should be drawn to sit on that height.
        atlas.pictures.push_back(Sprite("hat" + Index2(i++), 260, 195, 0.5, 0.14,
                                        Group("scale(1.3)", std::move(content))));
    };
    auto cap = [](const std::string& c, const std::string& brim) {
        return Path("M44,116 Q44,40 100,40 Q156,40 156,116 Z", Style(c, kInk, 5)) +
               Path("M96,112 Q150,100 196,120 Q160,132 96,124 Z", Style(brim, kInk, 5)) +
               Circle(100, 40, 7, Style(brim, kInk, 3));
    };
    add(cap("#e8473f", "#ffffff"));
    add(cap("#3f86e8", "#ffd23f"));
    add(cap("#4caf50", "#2e6e32"));
    auto beanie = [](const std::string& c, const std::string& band) {
        return Path("M46,120 Q44,44 100,42 Q156,44 154,120 Z", Style(c, kInk, 5)) +
               Rect(40, 100, 120, 26, 12, Style(band, kInk, 5)) +
               Circle(100, 34, 16, Style(band, kInk, 5));
    };
    add(beanie("#a77bea", "#ffffff"));
    add(beanie("#ff8a3d", "#7a3d14"));
    add(Rect(62, 10, 76, 100, 6, Style("#2b2b33", kInk, 5)) +
        Rect(62, 84, 76, 16, 0, Style("#d94457")) +
        Rect(28, 104, 144, 18, 9, Style("#2b2b33", kInk, 5)));
    add("<polygon points=\"46,124 40,48 72,82 100,34 128,82 160,48 154,124\"" +
        Style("#ffd23f", kInk, 5) + "/>" + Circle(100, 100, 9, Style("#e8473f", kInk, 3)) +
        Circle(68, 104, 6, Style("#49b6f5", kInk, 3)) +
        Circle(132, 104, 6, Style("#4caf50", kInk, 3)));
    add("<polygon points=\"62,126 100,6 138,126\"" + Style("#ff6f7d", kInk, 5) + "/>" +
        Path("M82,64 L118,64 M72,94 L128,94", Style("none", "#ffd23f", 9)) +
        Circle(100, 8, 12, Style("#ffd23f", kInk, 4)));
    add(Group("rotate(-12 100 100)", Ellipse(100, 100, 76, 30, Style("#d94457", kInk, 5)) +
                                         Rect(94, 58, 12, 16, 5, Style("#d94457", kInk, 4))));
    add(Path("M100,96 L40,64 L44,124 Z M100,96 L160,64 L156,124 Z", Style("#ff6fa8", kInk, 5)) +
        Circle(100, 96, 16, Style("#ff3d8a", kInk, 5)));
    {
        std::string petals;
        // Turns the same petal around (100, 88) in steps of 60 degrees. The stalk is drawn before
        // the petals and the yellow centre after them, to cover their inner ends.
        for (int k = 0; k < 6; ++k)
            petals += Group("rotate(" + std::to_string(k * 60) + " 100 88)",
                            Ellipse(100, 62, 16, 24, Style("#ffffff", kInk, 4)));
        add(Path("M100,130 Q96,110 100,96", Style("none", "#3f9140", 6)) + petals +
            Circle(100, 88, 15, Style("#ffd23f", kInk, 4)));
    }
    add(Path("M62,110 Q56,40 100,44 Q144,40 138,110 Z", Style("#b9773a", kInk, 5)) +
        Rect(60, 92, 80, 12, 0, Style("#5c3a1e")) +
        Path("M6,106 Q20,134 100,128 Q180,134 194,106 Q160,118 100,116 Q40,118 6,106 Z",
             Style("#b9773a", kInk, 5)));
    // The last rectangle has no stroke: it paints over the ink where the three puffs meet the
    // band, so they look like one piece.
    add(Rect(58, 84, 84, 40, 6, Style("#ffffff", kInk, 5)) +
        Circle(70, 62, 28, Style("#ffffff", kInk, 5)) +
        Circle(100, 48, 32, Style("#ffffff", kInk, 5)) +
        Circle(130, 62, 28, Style("#ffffff", kInk, 5)) + Rect(60, 80, 80, 14, 0, Style("#ffffff")));
    add(Path("M30,122 Q100,132 170,122 Q140,110 124,96 L108,10 Q80,60 76,98 Q60,112 30,122 Z",
             Style("#573795", kInk, 5)) +
        Rect(74, 92, 54, 12, 4, Style("#ffb238")));
}

// Eyepieces share a 260 x 100 canvas with lenses at about x 75 and 185, both 55 from the middle at
// 130. The single-eye pieces, the monocle and the patch, use the right-hand place.
void AddEyepieces(AtlasSpec& atlas) {
    int i = 0;
    auto add = [&](std::string content) {
        atlas.pictures.push_back(
            Sprite("eyes" + Index2(i++), 260, 100, 0.5, 0.5, std::move(content)));
    };
    const std::string bridge = Path("M108,46 Q130,36 152,46", Ink(6));
    // Lens and frame are separate circles, so the opacity is given to the lens only and the frame
    // stays solid.
    auto round = [&](const std::string& frame, const std::string& lens, double opacity) {
        return Circle(75, 50, 36, Style(lens, "none", 0, opacity)) +
               Circle(185, 50, 36, Style(lens, "none", 0, opacity)) +
               Circle(75, 50, 36, Style("none", frame, 8)) +
               Circle(185, 50, 36, Style("none", frame, 8)) + bridge;
    };
    add(round("#3b2a22", "#bfe8ff", 0.35));
    add(round("#e8473f", "#ffe0e0", 0.3));
    add(Rect(34, 22, 82, 58, 14, Style("#1e1e26", kInk, 6)) +
        Rect(144, 22, 82, 58, 14, Style("#1e1e26", kInk, 6)) + bridge +
        Path("M46,38 L64,30 M156,38 L174,30", Style("none", "#ffffff", 5)));
    // Returns only path data, to be passed to Path. The outline starts and ends at the lower tip
    // (cx, 84), with the notch at (cx, 32), and is symmetrical about cx.
    auto heart = [](double cx) {
        return std::string("M").append(Num(cx)) + ",84 C" + Num(cx - 56) + ",50 " + Num(cx - 40) +
               ",12 " + Num(cx - 16) + ",16 Q" + Num(cx - 4) + ",18 " + Num(cx) + ",32 Q" +
               Num(cx + 4) + ",18 " + Num(cx + 16) + ",16 C" + Num(cx + 40) + ",12 " +
               Num(cx + 56) + ",50 " + Num(cx) + ",84 Z";
    };
    add(Path(heart(75), Style("#ff4f8b", kInk, 5)) + Path(heart(185), Style("#ff4f8b", kInk, 5)) +
        bridge);
    // Ten points, 36 degrees apart, alternate between radius 42 for the tips and 18 for the
    // notches. Starting at minus 90 degrees puts the first tip on top: for cx 75 it is (75, 8),
    // followed by a notch at about (85.6, 35.4). The tag is returned open; the caller must add the
    // style and "/>".
    auto star = [](double cx) {
        std::string pts;
        for (int k = 0; k < 10; ++k) {
            const double a = -3.14159265 / 2 + k * 3.14159265 / 5, r = k % 2 ? 18 : 42;
            pts += Num(cx + r * std::cos(a)) + "," + Num(50 + r * std::sin(a)) + " ";
        }
        return "<polygon points=\"" + pts + "\"";
    };
    add(star(75) + Style("#ffd23f", kInk, 5) + "/>" + star(185) + Style("#ffd23f", kInk, 5) + "/>" +
        bridge);
    add(Circle(185, 50, 36, Style("#e8f6ff", "none", 0, 0.35)) +
        Circle(185, 50, 36, Style("none", "#e0a52a", 7)) +
        Path("M185,86 Q176,96 160,98", Style("none", "#e0a52a", 3)));
    add(Rect(4, 36, 252, 22, 11, Style("#5e6b78", kInk, 4)) +
        Circle(75, 48, 34, Style("#9be7d8", kInk, 9)) +
        Circle(185, 48, 34, Style("#9be7d8", kInk, 9)));
    add(Path("M4,30 L256,60", Style("none", "#1e1e26", 6)) +
        Ellipse(185, 52, 34, 30, Style("#1e1e26", kInk, 4)));
    add(Rect(36, 24, 80, 54, 8, Style("#e8473f", kInk, 6, 0.9)) +
        Rect(144, 24, 80, 54, 8, Style("#3f86e8", kInk, 6, 0.9)) + bridge);
    add(Rect(36, 26, 78, 50, 10, Style("#ffffff", "#1e1e26", 10, 0.25)) +
        Rect(146, 26, 78, 50, 10, Style("#ffffff", "#1e1e26", 10, 0.25)) +
        Path("M114,44 L146,44", Style("none", "#1e1e26", 8)));
}

// The pivot at 0.85 lies 15 pixels below the top of the canvas, close to where the scarves,
// necklaces and collar begin, so the pieces hang down from it.
void AddAccessories(AtlasSpec& atlas) {
    int i = 0;
    auto add = [&](std::string content) {
        atlas.pictures.push_back(
            Sprite("neck" + Index2(i++), 180, 100, 0.5, 0.85, std::move(content)));
    };
    auto bowtie = [](const std::string& c) {
        return Path("M90,34 L44,12 L44,60 Z M90,34 L136,12 L136,60 Z", Style(c, kInk, 5)) +
               Rect(78, 22, 24, 24, 8, Style(c, kInk, 5));
    };
    add(bowtie("#e8473f"));
    add(bowtie("#3f86e8"));
    auto scarf = [](const std::string& c, const std::string& stripe) {
        return Path("M16,10 Q90,40 164,10 L168,30 Q90,60 12,30 Z", Style(c, kInk, 5)) +
               Path("M120,34 L140,92 L112,92 L104,38 Z", Style(c, kInk, 5)) +
               Path("M116,60 L136,58 M120,76 L138,74", Style("none", stripe, 6));
    };
    add(scarf("#d94457", "#ffffff"));
    add(scarf("#3f9140", "#ffd23f"));
    {
        std::string pearls;
        // Eleven pearls hang along half a sine wave: t runs from 0 to 1, the ends are at (30, 14)
        // and (150, 14), and the middle one, k 5, is at (90, 54). Dividing by 10.0 matters, as
        // whole-number division would give 0 for all but the last.
        for (int k = 0; k <= 10; ++k) {
            const double t = k / 10.0, x = 30 + 120 * t, y = 14 + 40 * std::sin(3.14159265 * t);
            pearls += Circle(x, y, 8, Style("#fffaf0", kInk, 3));
        }
        add(pearls);
    }
    add(Path("M14,12 Q90,44 166,12", Style("none", "#e8473f", 12)) +
        Circle(90, 50, 18, Style("#ffd23f", kInk, 5)) +
        Path("M78,54 L102,54", Style("none", kInk, 3)) + Circle(90, 60, 4, Style(kInk)));
    add(Path("M78,10 L102,10 L96,24 L84,24 Z", Style("#3f86e8", kInk, 4)) +
        Path("M84,24 L96,24 L106,84 L90,98 L74,84 Z", Style("#3f86e8", kInk, 4)) +
        Path("M82,44 L104,40 M80,64 L106,60", Style("none", "#ffd23f", 5)));
    add(Path("M60,6 L90,46 L120,6", Style("none", "#49b6f5", 10)) +
        Circle(90, 62, 22, Style("#ffd23f", kInk, 5)) +
        "<polygon points=\"90,48 95,58 106,59 98,66 100,77 90,71 80,77 82,66 74,59 85,58\"" +
        Style("#e08a12") + "/>");
    add(Path("M14,10 L166,10 L90,84 Z", Style("#e8473f", kInk, 5)) +
        Circle(60, 22, 4, Style("#ffffff")) + Circle(90, 30, 4, Style("#ffffff")) +
        Circle(120, 22, 4, Style("#ffffff")) + Circle(90, 54, 4, Style("#ffffff")));
    {
        std::string lei;
        const char* colours[] = {"#ff6f7d", "#ffd23f", "#a77bea", "#49b6f5"};
        // Nine flowers on a curve like that of the pearls, lowest at (90, 56) for k 4. They are 16
        // apart in x with radius 13, so each overlaps the one before. The four colours repeat, and
        // both ends get the first one.
        for (int k = 0; k <= 8; ++k) {
            const double t = k / 8.0, x = 26 + 128 * t, y = 14 + 42 * std::sin(3.14159265 * t);
            lei += Circle(x, y, 13, Style(colours[k % 4], kInk, 3)) +
                   Circle(x, y, 4, Style("#fff6e3"));
        }
        add(lei);
    }
}

}  // namespace

// The last value sets wholePictures, so each piece is exported whole as well as in layers. The
// tables give 54 pictures: two for each of 12 shirts and 10 trousers, and one for each of 10
// shoes.
AtlasSpec SkeletalClothing() {
    AtlasSpec atlas{"Equipment/Chibi_Equipment_Atlas", {}, true};
    const std::vector<ShirtStyle> shirts = {
        {"#e8473f", "#ffffff", {}},
        {"#3f86e8", "#ffffff", {}},
        {"#6cc24a", "#2e6e32", {Pattern::Star, "#ffd23f"}},
        {"#fff6e3", "#1d5c99", {Pattern::Stripes, "#1d5c99"}},
        {"#ffffff", "#d94457", {Pattern::Stripes, "#e8473f"}},
        {"#ffd23f", "#2b2b33", {Pattern::Stripes, "#2b2b33"}},
        {"#9aa3ad", "#5e6b78", {Pattern::Pocket, "#7f8a96"}},
        {"#ff8fb8", "#d94457", {Pattern::Pocket, "#ff6fa8"}},
        {"#a77bea", "#573795", {Pattern::Pocket, "#8a5fd6"}},
        {"#fff0d8", "#e8473f", {Pattern::Heart, "#e8473f"}},
        {"#2b2b33", "#ffd23f", {Pattern::Star, "#ffd23f"}},
        {"#3fb7b0", "#ffffff", {Pattern::Dots, "#ffffff"}},
    };
    // The row number becomes the number in the names, so shirts[2] makes torso02 and arm02. Add
    // new rows at the end to keep the existing numbers on their pieces.
    for (size_t i = 0; i < shirts.size(); ++i)
        AddShirt(atlas, static_cast<int>(i), shirts[i]);
    const std::vector<PantsStyle> pants = {
        {"#e8473f", "#a12c40", false, {}},
        {"#3f86e8", "#1d5c99", false, {}},
        {"#6cc24a", "#2e6e32", false, {Pattern::Dots, "#ffffff"}},
        {"#c9a66b", "#7a5a2e", false, {}},
        {"#4a78c2", "#2a4f8a", true, {}},
        {"#2b2b33", "#5e6b78", true, {}},
        {"#d7e8ff", "#6d8fc7", true, {Pattern::Stripes, "#9bbcf0"}},
        {"#c0392b", "#2b2b33", true, {Pattern::Checks, "#2b2b33"}},
        {"#4a78c2", "#2a4f8a", true, {}, true},
        {"#ff8fb8", "#d94457", false, {Pattern::Stripes, "#ffffff"}, true},
    };
    for (size_t i = 0; i < pants.size(); ++i)
        AddPants(atlas, static_cast<int>(i), pants[i]);
    const std::vector<ShoeStyle> shoes = {
        {"#e8473f", "#ffffff", "#ffffff", ShoeStyle::Sneaker},
        {"#3f86e8", "#ffffff", "#ffd23f", ShoeStyle::Sneaker},
        {"#2b2b33", "#ffffff", "#ffffff", ShoeStyle::Sneaker},
        {"#8a5a2b", "#4a2e16", "#c9a66b", ShoeStyle::Boot},
        {"#ffd23f", "#c98f00", "#ffe98a", ShoeStyle::Boot},
        {"#ff8fb8", "#ffffff", "#ffffff", ShoeStyle::Slipper},
        {"#9aa3ad", "#ffffff", "#ffffff", ShoeStyle::Slipper},
        {"#e07b1c", "#7a3d14", "#ffd23f", ShoeStyle::Sandal},
        {"#6cc24a", "#2e6e32", "#ffffff", ShoeStyle::Sneaker},
        {"#a77bea", "#ffffff", "#ffd23f", ShoeStyle::Boot},
    };
    for (size_t i = 0; i < shoes.size(); ++i)
        AddShoe(atlas, static_cast<int>(i), shoes[i]);
    return atlas;
}

// Needs no extra whole pictures, since sprites are already exported as one picture. It holds 14
// hats, 10 eyepieces and 10 accessories, each group numbered from 00.
AtlasSpec SpriteClothing() {
    AtlasSpec atlas{"Equipment/EquipmentAtlas", {}, false};
    AddHats(atlas);
    AddEyepieces(atlas);
    AddAccessories(atlas);
    return atlas;
}

}  // namespace rig
