// What makes each animal recognisable: head shape and muzzle, ears, tail, the lion's mane, the
// tiger's stripes, the duck's tuft and wings. Body parts take the body material (secondary =
// muzzle, inner ears); tails, manes and marks the attachment material (secondary = mane,
// stripes, tail tips).
#include "tools/rig/Art.h"
#include "tools/rig/Rig.h"
#include "tools/rig/Svg.h"

namespace rig {

namespace {

using namespace svg;

// Has to stay above kTriangleNose: that constant calls Style(kW) during static initialisation,
// which runs top to bottom within a file, so a later definition would be read before it is
// constructed.
const std::string kW = kWhite;

// The pivot is a fraction of the picture's size, px from the left and py up from the bottom, while
// path coordinates run down from the top. Tail's 0.05, 0.25 on 140 by 140 is 7 across and 35 up,
// so about (7,105), right where the tail strokes begin at "M8,106".
Picture Make(std::string name, int w, int h, double px = 0.5, double py = 0.5) {
    Picture p;
    p.name = std::move(name);
    p.width = w;
    p.height = h;
    p.pivot = {px, py};
    return p;
}

// Everything outside `shapes` within `border` pixels: an outline that never covers the fill.
std::string OutsideOutline(const std::string& id, int w, int h, const std::string& shapes,
                           double border) {
    // The white rectangle lets everything through and the black shapes cut themselves out. A
    // stroke is centred on its edge, so it is drawn at twice `border` and loses its inner half to
    // the mask: border 3 gives a stroke of 6, of which the outer 3 remain.
    return "<defs><mask id=\"" + id + "\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"><rect width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"#fff\"/>" +
           "<g fill=\"#000\" stroke=\"none\">" + shapes + "</g></mask></defs><g mask=\"url(#" + id +
           ")\" fill=\"#fff\" stroke=\"#fff\" stroke-width=\"" + Num(2 * border) +
           "\" stroke-linejoin=\"round\">" + shapes + "</g>";
}

// A thick stroke as a shape: the fill is the stroke, the outline a ring around it.
void StrokeShape(Picture& p, Layer fillLayer, const std::string& d, double width) {
    // The ring is a wider stroke with a narrower one masked out of it. For width 20 the fill
    // reaches 10 from the centre line and the ring runs from 9 to 14: one pixel of overlap so no
    // gap shows between the two, and four outside. The mask id is fixed, so call this once per
    // picture; the layers are appended to, so a caller can add shapes afterwards.
    p.layers[fillLayer] += Path(d, Style("none", kW, width));
    p.layers[kOutline] +=
        "<defs><mask id=\"ring\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"" +
        std::to_string(p.width) + "\" height=\"" + std::to_string(p.height) +
        "\"><rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>" +
        Path(d, Style("none", "#000", width - 2)) + "</mask></defs><g mask=\"url(#ring)\">" +
        Path(d, Style("none", kW, width + 8)) + "</g>";
}

// Filled by position in Heads(), so the order of the fields matters. The shape is bare path data
// because Head() draws it twice in different styles; the other strings are finished SVG elements,
// and an empty one adds nothing.
struct HeadStyle {
    std::string shape;  // the head's outline path, or empty for the round head
    std::string muzzle;
    std::string nose;
    std::string extraOutline;  // whiskers, freckles
    std::string extraSecondary;
};

// The three head shapes are symmetric about x = 145: each point at x has a partner at 290 - x,
// such as 14 and 276. Noses, muzzles and whiskers are centred on the same axis, so a shape moved
// off it no longer lines up with them.
const std::string kRoundHead =
    "M145,16 C222,16 276,62 276,128 C276,196 220,240 145,240 C70,240 14,196 14,128 C14,62 68,16 "
    "145,16 Z";
const std::string kCatHead =
    "M145,20 C220,20 270,62 274,120 L288,150 L270,158 C258,208 208,238 145,238 C82,238 32,208 "
    "20,158 L2,150 L16,120 C20,62 70,20 145,20 Z";
const std::string kDuckHead =
    "M145,10 C220,10 272,60 272,130 C272,200 218,242 145,242 C72,242 18,200 18,130 C18,60 70,10 "
    "145,10 Z";

std::string Whiskers() {
    return Path("M58,168 L14,160 M58,180 L16,186 M232,168 L276,160 M232,180 L274,186",
                Style("none", kW, 3));
}

// One path gives both the fill and its contour, so the two can't drift apart. The nose goes into
// the outline layer to take the outline's colour, and extraSecondary follows the muzzle so that it
// is painted over it.
Picture Head(const std::string& animal, const HeadStyle& style) {
    Picture p = Make(animal + "_head", kHeadWidth, kHeadHeight);
    const std::string shape = style.shape.empty() ? kRoundHead : style.shape;
    p.layers[kFill] = Path(shape, Style(kW));
    p.layers[kSecondary] = style.muzzle + style.extraSecondary;
    p.layers[kOutline] = Path(shape, Style("none", kW, 6)) + style.nose + style.extraOutline;
    return p;
}

const std::string kTriangleNose =
    Path("M131,158 Q145,151 159,158 Q153,170 145,170 Q137,170 131,158 Z", Style(kW));

// Entries differ mostly in muzzle and nose. The ape and the monkey have a heart-shaped face as the
// muzzle and two small nostrils on either side of x = 145 instead of a nose.
std::vector<Picture> Heads() {
    std::vector<Picture> out;
    out.push_back(Head(
        "ape", {"",
                Path("M145,96 C122,64 62,72 64,126 C66,172 96,222 145,222 C194,222 224,172 226,126 "
                     "C228,72 168,64 145,96 Z",
                     Style(kW)),
                Ellipse(136, 165, 4, 3, Style(kW)) + Ellipse(154, 165, 4, 3, Style(kW)), "", ""}));
    out.push_back(Head("bear", {"", Ellipse(145, 176, 56, 38, Style(kW)),
                                Ellipse(145, 160, 17, 11, Style(kW)), "", ""}));
    out.push_back(Head(
        "bunny", {"", Ellipse(145, 180, 40, 28, Style(kW)),
                  Path("M136,160 Q145,155 154,160 Q150,168 145,168 Q140,168 136,160 Z", Style(kW)),
                  "", ""}));
    out.push_back(Head(
        "cat", {kCatHead, Ellipse(145, 180, 44, 29, Style(kW)), kTriangleNose, Whiskers(), ""}));
    // The extra ellipse is a patch around x = 200, on one side of the face only, so this head is
    // deliberately not symmetric.
    out.push_back(
        Head("dog", {"", Ellipse(145, 178, 54, 36, Style(kW)), Ellipse(145, 160, 20, 13, Style(kW)),
                     "", Ellipse(200, 126, 38, 34, Style(kW, "none", 0, 0.9))}));
    // No muzzle or nose here: the duck's beaks are separate mouth pictures from BodyPictures().
    // The two faint ellipses are cheeks, mirrored at 64 and 226.
    out.push_back(Head("duck", {kDuckHead, "", "", "",
                                Ellipse(64, 172, 22, 14, Style(kW, "none", 0, 0.6)) +
                                    Ellipse(226, 172, 22, 14, Style(kW, "none", 0, 0.6))}));
    out.push_back(
        Head("lion", {"", Ellipse(145, 180, 52, 34, Style(kW)), kTriangleNose, Whiskers(), ""}));
    out.push_back(
        Head("monkey",
             {"",
              Path("M145,100 C118,60 56,70 58,128 C60,176 94,226 145,226 C196,226 230,176 232,128 "
                   "C234,70 172,60 145,100 Z",
                   Style(kW)),
              Ellipse(137, 166, 4, 3, Style(kW)) + Ellipse(153, 166, 4, 3, Style(kW)), "", ""}));
    out.push_back(Head(
        "tiger", {kCatHead, Ellipse(145, 180, 50, 31, Style(kW)), kTriangleNose, Whiskers(), ""}));
    return out;
}

// Ears: the left ear's picture; the right one is its mirror. The pivot is the ear's root.
struct EarStyle {
    // The paths are bare data for the left ear in a w by h box, since AddEars applies the styles
    // and the mirroring.
    int w, h;
    // The root of an upright ear is near the bottom, so py is small (cat 0.12); the dog's ear
    // hangs from its top, hence 0.92.
    double px, py;
    std::string fill, inner;
};

// Mirroring the drawing moves its root as well, so the right ear's pivot becomes 1 - px. For the
// cat, 0.55 of 96 is 52.8 from the left, and 0.45 is 43.2, the same distance from the right edge.
// Without this the right ear would turn about the wrong point.
void AddEars(std::vector<Picture>& out, const std::string& animal, const EarStyle& s) {
    for (const bool right : {false, true}) {
        Picture p =
            Make(animal + (right ? "_earR" : "_earL"), s.w, s.h, right ? 1 - s.px : s.px, s.py);
        auto side = [&](const std::string& c) { return right ? Mirror(s.w, c) : c; };
        p.layers[kFill] = side(Path(s.fill, Style(kW)));
        p.layers[kSecondary] = side(Path(s.inner, Style(kW)));
        p.layers[kOutline] = side(Path(s.fill, Style("none", kW, 6)));
        out.push_back(std::move(p));
    }
}

// A circle as path data, because EarStyle holds paths. It takes two half arcs, as an SVG arc that
// ends where it starts draws nothing: Circ(35, 35, 28) starts at 7,35, goes 56 right to 63,35 and
// comes back.
std::string Circ(double cx, double cy, double r) {
    return std::string("M").append(Num(cx - r)) + "," + Num(cy) + " a" + Num(r) + "," + Num(r) +
           " 0 1,0 " + Num(2 * r) + ",0 a" + Num(r) + "," + Num(r) + " 0 1,0 " + Num(-2 * r) +
           ",0 Z";
}

std::vector<Picture> Ears() {
    std::vector<Picture> out;
    const std::string pointy = "M12,92 L30,14 Q36,2 46,12 L86,74 Q52,98 12,92 Z";
    const std::string pointyInner = "M26,80 L37,30 L68,72 Q46,84 26,80 Z";
    AddEars(out, "ape", {70, 70, 0.75, 0.45, Circ(35, 35, 28), Circ(38, 36, 15)});
    AddEars(out, "bear", {84, 84, 0.6, 0.25, Circ(42, 42, 36), Circ(44, 46, 19)});
    AddEars(out, "bunny",
            {70, 170, 0.55, 0.06,
             "M35,6 C62,6 66,60 62,110 C58,150 50,166 35,166 C20,166 12,150 8,110 C4,60 8,6 35,6 Z",
             "M35,30 C48,30 50,70 48,110 C46,138 42,150 35,150 C28,150 24,138 22,110 C20,70 22,30 "
             "35,30 Z"});
    AddEars(out, "cat", {96, 100, 0.55, 0.12, pointy, pointyInner});
    AddEars(out, "dog",
            {84, 150, 0.6, 0.92,
             "M34,6 Q74,0 78,44 Q84,106 60,136 Q42,150 26,132 Q4,96 10,44 Q12,10 34,6 Z",
             "M36,30 Q60,28 62,56 Q66,100 50,118 Q40,126 32,116 Q20,94 22,58 Q24,32 36,30 Z"});
    AddEars(out, "lion", {64, 64, 0.6, 0.2, Circ(32, 32, 26), Circ(33, 35, 13)});
    AddEars(out, "monkey", {90, 90, 0.78, 0.5, Circ(45, 45, 38), Circ(49, 46, 22)});
    AddEars(out, "tiger", {96, 100, 0.55, 0.12, pointy, pointyInner});
    return out;
}

// The animal's name selects the drawing, and a name without a branch gives a picture with empty
// layers. The ape has no branch, and AnimalPictures() doesn't ask for its tail.
Picture Tail(const std::string& animal) {
    Picture p = Make(animal + "_tail", 140, 140, 0.05, 0.25);
    if (animal == "cat" || animal == "tiger") {
        const std::string d = "M8,106 Q70,118 96,76 Q112,46 96,18";
        StrokeShape(p, kFill, d, 20);
        // Dashes along the tail's own path at its full width of 20 make bands across it: 9 of
        // stripe, then 13 of gap, so one every 22 pixels.
        if (animal == "tiger")
            p.layers[kSecondary] =
                "<path d=\"" + d +
                "\" fill=\"none\" stroke=\"#fff\" stroke-width=\"20\" stroke-dasharray=\"9 13\"/>";
    } else if (animal == "lion") {
        const std::string d = "M8,106 Q70,116 92,70 Q102,48 100,34";
        StrokeShape(p, kFill, d, 12);
        const std::string tuft = Ellipse(100, 28, 18, 22, Style(kW));
        p.layers[kSecondary] = tuft;
        // Appended, because StrokeShape has already put the tail's ring in this layer and an
        // assignment would erase it.
        p.layers[kOutline] += Ellipse(100, 28, 18, 22, Style("none", kW, 5));
    } else if (animal == "monkey") {
        StrokeShape(p, kFill, "M8,108 Q84,118 104,66 Q116,24 84,18 Q60,18 66,42", 15);
    } else if (animal == "dog") {
        StrokeShape(p, kFill, "M8,104 Q44,96 58,52", 22);
    } else if (animal == "bunny") {
        // Only the secondary layer is filled, so the whole puff takes the secondary colour; the
        // bear's otherwise similar stub uses the fill layer.
        p.layers[kSecondary] = Circle(30, 100, 26, Style(kW));
        p.layers[kOutline] = Circle(30, 100, 26, Style("none", kW, 5));
    } else if (animal == "bear") {
        p.layers[kFill] = Circle(22, 104, 18, Style(kW));
        p.layers[kOutline] = Circle(22, 104, 18, Style("none", kW, 5));
    } else if (animal == "duck") {
        std::string feathers;
        // Three feathers fan out at -40, -15 and 10 degrees about (14,104). Each ellipse spans x
        // 12 to 76 before it is turned, so the near ends stay together at the root.
        for (int i = 0; i < 3; ++i)
            feathers += Group("rotate(" + std::to_string(-40 + 25 * i) + " 14 104)",
                              Ellipse(44, 104, 32, 12, Style(kW)));
        p.layers[kFill] = feathers;
        p.layers[kOutline] = OutsideOutline("tailRing", p.width, p.height, feathers, 3);
        // Turned by -15 like the middle feather, this ellipse spans x 48 to 76 and so colours just
        // that feather's tip.
        p.layers[kSecondary] = Group("rotate(-15 14 104)", Ellipse(62, 104, 14, 8, Style(kW)));
    }
    return p;
}

// The circles carry an empty style so that they inherit the colour of the group around them: white
// in the fill, black inside OutsideOutline's mask.
Picture LionMane() {
    Picture p = Make("lion_mane", 380, 350);
    std::string tufts = Circle(190, 175, 150, "");
    // Multiplying before dividing keeps the integer angles spread over the full turn: 0, 22, 45,
    // 67 up to 337. Stepping by 360 / 16 = 22 would end at 330 and leave a wider gap before the
    // first tuft. The tufts reach 135 + 36 = 171 from the centre at (190,175), so with the 3 pixel
    // outline they just fit the height of 350.
    for (int i = 0; i < 16; ++i)
        tufts +=
            Group("rotate(" + std::to_string(i * 360 / 16) + " 190 175)", Circle(190, 40, 36, ""));
    p.layers[kSecondary] = "<g fill=\"#fff\">" + tufts + "</g>";
    p.layers[kOutline] = OutsideOutline("maneRing", p.width, p.height, tufts, 3);
    return p;
}

// The three curls are a single path from (60,76), so they share one mask and no ring is drawn
// across them where they meet. They fill the secondary layer, as the lion's mane does.
Picture DuckTuft() {
    Picture p = Make("duck_mane", 120, 80, 0.5, 0.1);
    const std::string curls = "M60,76 Q50,30 26,20 M60,76 Q62,24 76,8 M60,76 Q74,40 100,34";
    StrokeShape(p, kSecondary, curls, 12);
    return p;
}

// Drawn in a picture of the head's size so that it uses the head's coordinates and lies over it
// without an offset. The stroke of 6 gives the two open curves on the forehead their thickness.
Picture TigerMarks() {
    Picture p = Make("tiger_mark", kHeadWidth, kHeadHeight);
    p.layers[kSecondary] =
        Path("M145,22 L137,58 L153,58 Z M116,28 Q118,52 128,64 M174,28 Q172,52 162,64",
             Style(kW, kW, 6)) +
        Path(
            "M16,120 L56,128 L18,138 Z M274,120 L234,128 L272,138 Z M22,158 L50,160 L26,170 Z "
            "M268,158 L240,160 L264,170 Z",
            Style(kW));
    return p;
}

// Built like the ears, but with the pivot left at the centre, which mirroring doesn't move. The
// secondary layer repeats the wing's lower edge from y = 56 down, so a change to the feather tips
// has to be made in both paths.
void AddWings(std::vector<Picture>& out) {
    const std::string wing =
        "M6,6 Q36,0 36,22 L36,70 Q31,84 24,74 Q18,84 12,72 Q6,82 4,64 Q2,40 6,6 Z";
    for (const bool right : {false, true}) {
        Picture p = Make(right ? "duck_wingR" : "duck_wingL", kArmFrame.width, kArmFrame.height);
        auto side = [&](const std::string& c) { return right ? Mirror(kArmFrame.width, c) : c; };
        p.layers[kFill] = side(Path(wing, Style(kW)));
        p.layers[kSecondary] = side(Path("M8,56 Q14,70 12,72 Q18,84 24,74 Q31,84 36,70 L36,56 Z",
                                         Style(kW, "none", 0, 0.8)));
        p.layers[kOutline] = side(Path(wing, Style("none", kW, 5)));
        out.push_back(std::move(p));
    }
}

}  // namespace

// These names are capitalised while the picture names start in lower case ("Cat" but "cat_head"),
// so code that joins the two must convert. The list is built on the first call and lives until the
// program ends, so the reference stays valid.
const std::vector<std::string>& AnimalNames() {
    static const std::vector<std::string> names = {"Ape",  "Bear", "Bunny",  "Cat",  "Dog",
                                                   "Duck", "Lion", "Monkey", "Tiger"};
    return names;
}

// The order here becomes the order of the sprites in the atlas table.
std::vector<Picture> AnimalPictures() {
    std::vector<Picture> out = Heads();
    for (auto& ear : Ears())
        out.push_back(std::move(ear));
    // The ape is left out because Tail() has no drawing for it.
    for (const char* animal : {"bear", "bunny", "cat", "dog", "duck", "lion", "monkey", "tiger"})
        out.push_back(Tail(animal));
    out.push_back(LionMane());
    out.push_back(DuckTuft());
    out.push_back(TigerMarks());
    AddWings(out);
    return out;
}

}  // namespace rig
