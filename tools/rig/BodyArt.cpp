// Parts every animal shares: the body (tinted by the body material) and the face (tinted by
// the face material: fill = teeth or beak, secondary = mouth and blush, outline = pupils).
#include "tools/rig/Art.h"
#include "tools/rig/Rig.h"
#include "tools/rig/Svg.h"

namespace rig {

namespace {

using namespace svg;

// Builds the shared body parts and faces as strings of SVG elements, sorted into palette layers.
// BodyPictures is the entry point: it calls the builders in turn and collects their pictures in
// one vector, in that order. Each builder starts from Make, which sets the name and frame, then
// puts its shapes into the layers it needs and leaves the others empty. The tinted layers are
// drawn in kW; the as-is layer holds details with colours of their own.
const std::string kW = kWhite;

Picture Make(std::string name, int w, int h) {
    Picture p;
    p.name = std::move(name);
    p.width = w;
    p.height = h;
    return p;
}

// Used for both the fill and the outline in Torso, so the two keep the same edge. The numbers are
// fixed pixels and do not follow a change of kTorsoFrame.
const char* kTorsoPath =
    "M28,12 Q29,4 42,4 L88,4 Q101,4 102,12 Q117,58 124,98 Q127,116 108,116 L22,116 "
    "Q3,116 6,98 Q13,58 28,12 Z";

Picture Torso() {
    Picture p = Make("torso", kTorsoFrame.width, kTorsoFrame.height);
    p.layers[kFill] = Path(kTorsoPath, Style(kW));
    p.layers[kSecondary] = Ellipse(65, 80, 34, 29, Style(kW));
    p.layers[kOutline] = Path(kTorsoPath, Style("none", kW, 6));
    return p;
}

// Both arms use the same drawing under different names. The corner radius of 15 is half the width
// of 30, which makes the ends fully round.
Picture Arm(const std::string& name) {
    Picture p = Make(name, kArmFrame.width, kArmFrame.height);
    p.layers[kFill] = Rect(5, 3, 30, 78, 15, Style(kW));
    p.layers[kSecondary] = Ellipse(20, 68, 11, 9, Style(kW, "none", 0, 0.8));
    p.layers[kOutline] = Rect(5, 3, 30, 78, 15, Style("none", kW, 5)) +
                         Path("M12,60 Q20,64 28,60", Style("none", kW, 3));
    return p;
}

Picture Leg(const std::string& name) {
    Picture p = Make(name, kLegFrame.width, kLegFrame.height);
    p.layers[kFill] = Rect(5, 2, 34, 58, 14, Style(kW));
    p.layers[kOutline] = Rect(5, 2, 34, 58, 14, Style("none", kW, 5));
    return p;
}

// Only the secondary patch moves when mirrored: 22 and 40 both lie 9 from the foot's centre at 31.
// The fill, outline and toe lines are the same for both feet.
Picture Foot(const std::string& name, bool mirrored) {
    Picture p = Make(name, kFootWidth, kFootHeight);
    const std::string toes = Path("M24,8 L24,15 M36,8 L36,15", Style("none", kW, 3));
    p.layers[kFill] = Ellipse(31, 20, 27, 14, Style(kW));
    p.layers[kSecondary] = Ellipse(mirrored ? 40 : 22, 24, 9, 6, Style(kW, "none", 0, 0.7));
    p.layers[kOutline] = Ellipse(31, 20, 27, 14, Style("none", kW, 5)) + toes;
    return p;
}

// Eyes: pupils in the outline layer (inked with the outline colour), highlights as is.
constexpr int kEyeW = 54, kEyeH = 64;

// The parameters let the sad eye lower and flatten the pupil: the default spans y 15 to 53,
// Pupil(40, 16) spans 24 to 56. Shine must get the same cy to stay on it.
std::string Pupil(double cy = 34, double ry = 19) {
    return Ellipse(27, cy, 15, ry, Style(kW));
}
std::string Shine(double cy = 34) {
    return Circle(21, cy - 9, 6, Style("#ffffff")) + Circle(32, cy + 8, 3, Style("#ffffff"));
}
// Drawn at the upper left, the outer side of the left eye; mirroring takes them to the outer side
// of the right one.
std::string Lashes() {
    return Path("M14,22 L6,15 M19,17 L14,9", Style("none", kW, 4));
}

// Left-eye picture content; the right eye is its mirror.
struct EyeArt {
    std::string outline, asIs;
};

// Closed and happy eyes are a single curve without highlights, so their asIs is empty. A kind not
// tested here falls through to the open eye.
EyeArt EyeShape(const std::string& kind, bool lashes) {
    const std::string lash = lashes ? Lashes() : "";
    if (kind == "closed") return {Path("M9,36 Q27,44 45,36", Style("none", kW, 5)) + lash, ""};
    if (kind == "happy") return {Path("M9,42 Q27,18 45,42", Style("none", kW, 6)) + lash, ""};
    if (kind == "sad")
        return {Pupil(40, 16) + lash + Path("M8,24 L46,18", Style("none", kW, 4)),
                Shine(40) + Ellipse(40, 58, 4, 5, Style("#8fd3ff", "none", 0, 0.9))};
    if (kind == "angry") {
        // The lid cuts the pupil along a line that falls towards the nose.
        const std::string lid = "<polygon points=\"0,22 54,38 54,64 0,64\"/>";
        // Pupil and highlights go to different layers, so each is clipped on its own under its own
        // id. The lashes are added after the clip: they lie above the lid line and would otherwise
        // be cut away.
        return {Clipped("lidL", lid, Pupil()) + lash, Clipped("lidS", lid, Shine())};
    }
    return {Pupil() + lash, Shine()};
}

// Adds ten pictures, five kinds for two sides. The open eye gets no suffix, so the prefix "f_"
// gives f_eyeL and f_eyeL_closed.
void AddEyes(std::vector<Picture>& out, const std::string& prefix, bool lashes) {
    for (const std::string kind : {"open", "closed", "happy", "sad", "angry"}) {
        const EyeArt art = EyeShape(kind, lashes);
        const std::string suffix = kind == "open" ? "" : "_" + kind;
        for (const bool right : {false, true}) {
            Picture p = Make(prefix + (right ? "eyeR" : "eyeL") + suffix, kEyeW, kEyeH);
            auto side = [&](const std::string& s) {
                if (s.empty()) return s;
                // Ids inside clip paths must stay unique per document only; mirroring reuses them.
                return right ? Mirror(kEyeW, s) : s;
            };
            p.layers[kOutline] = side(art.outline);
            p.layers[kAsIs] = side(art.asIs);
            out.push_back(std::move(p));
        }
    }
}

// One picture holds both brows, mirrored about x 100 (38 and 162, 84 and 116). With y down, the
// angry inner ends drop to 30 and the sad ones rise to 12.
Picture Brows(const std::string& name, bool angry) {
    Picture p = Make(name, 200, 44);
    const std::string d = angry ? "M38,10 L84,30 M162,10 L116,30" : "M38,30 L84,12 M162,30 L116,12";
    p.layers[kOutline] = Path(d, Style("none", kW, 10));
    return p;
}

Picture Blush() {
    Picture p = Make("blush", 270, 44);
    p.layers[kSecondary] = Ellipse(38, 22, 26, 13, Style(kW, "none", 0, 0.5)) +
                           Ellipse(232, 22, 26, 13, Style(kW, "none", 0, 0.5));
    return p;
}

// Mouths of the furry animals: lines in the outline colour, the inside in the face secondary,
// teeth in the face fill (white for them).
void AddMouths(std::vector<Picture>& out) {
    auto line = [](const std::string& d, double w = 5) { return Path(d, Style("none", kW, w)); };
    // The mouths share one frame size and the default pivot, so one can replace another at the
    // same spot.
    auto add = [&](const std::string& name, std::string fill, std::string secondary,
                   std::string outline, std::string asIs = "") {
        Picture p = Make(name, 90, 60);
        p.layers[kFill] = std::move(fill);
        p.layers[kSecondary] = std::move(secondary);
        p.layers[kOutline] = std::move(outline);
        p.layers[kAsIs] = std::move(asIs);
        out.push_back(std::move(p));
    };
    const std::string open = "M22,16 L68,16 Q67,52 45,52 Q23,52 22,16 Z";
    add("mouth", "", "", line("M27,22 Q36,34 45,24 Q54,34 63,22"));
    add("mouth_smile", "", "", line("M24,20 Q45,42 66,20"));
    add("mouth_open", Rect(30, 16, 30, 7, 3, Style(kW)), Path(open, Style(kW)),
        Path(open, Style("none", kW, 5)), Ellipse(45, 45, 12, 5, Style("#ff8fa0")));
    add("mouth_grit", Rect(22, 16, 46, 24, 8, Style(kW)), "",
        Rect(22, 16, 46, 24, 8, Style("none", kW, 5)) +
            line("M37,16 L37,40 M53,16 L53,40 M22,28 L68,28", 3));
    add("mouth_frown", "", "", line("M26,38 Q45,18 64,38"));
    add("mouth_o", "", Ellipse(45, 30, 10, 12, Style(kW)),
        Ellipse(45, 30, 10, 12, Style("none", kW, 4)));
    const std::string tongue = "M37,26 Q37,48 46,48 Q55,48 55,26 Z";
    add("mouth_tongue", "", Path(tongue, Style(kW)),
        line("M20,22 Q45,36 70,22") + Path(tongue, Style("none", kW, 4)) +
            line("M46,30 L46,40", 2));
    // The polygon tags are put together by hand: Style supplies the attributes and the closing
    // "/>" must follow it.
    add("mouth_growl",
        "<polygon points=\"28,16 34,16 31,26\"" + Style(kW) +
            "/><polygon points=\"56,16 62,16 59,26\"" + Style(kW) + "/>",
        Path(open, Style(kW)), Path(open, Style("none", kW, 5)));
}

// The duck's beaks: the beak in the face fill (orange for the duck palettes).
void AddBeaks(std::vector<Picture>& out) {
    const std::string closed = "M14,30 Q55,6 96,30 Q92,52 55,54 Q18,52 14,30 Z";
    const std::string nostrils =
        Ellipse(46, 22, 3, 2, Style(kW)) + Ellipse(64, 22, 3, 2, Style(kW));
    // The beaks repeat the eight names of AddMouths with "duck_" in front; an expression added to
    // one set needs its partner in the other to keep them matched.
    auto beak = [&](const std::string& name, const std::string& seam) {
        Picture p = Make("duck_" + name, 110, 70);
        p.layers[kFill] = Path(closed, Style(kW));
        p.layers[kOutline] =
            Path(closed, Style("none", kW, 5)) + Path(seam, Style("none", kW, 3)) + nostrils;
        out.push_back(std::move(p));
    };
    beak("mouth", "M20,34 Q55,42 90,34");
    beak("mouth_smile", "M18,28 Q55,48 92,28");
    beak("mouth_frown", "M20,40 Q55,28 90,40");
    beak("mouth_grit", "M22,36 L32,31 L42,37 L52,31 L62,37 L72,31 L82,37 L90,33");
    // The gape lowers the lower beak while the upper one stays put. The inside ellipse keeps its
    // top at y 27, behind the upper beak's edge, and its bottom at 39 + gape, where the lower
    // beak's upper edge has its middle. With gape 4 it is centred at y 35 with radius 8, so it
    // spans 27 to 43.
    auto openBeak = [&](const std::string& name, double gape, const std::string& extra) {
        Picture p = Make("duck_" + name, 110, 70);
        const std::string upper = "M14,26 Q55,2 96,26 Q55,36 14,26 Z";
        const std::string lower = "M22," + Num(34 + gape) + " Q55," + Num(60 + gape) + " 88," +
                                  Num(34 + gape) + " Q55," + Num(44 + gape) + " 22," +
                                  Num(34 + gape) + " Z";
        p.layers[kFill] = Path(upper, Style(kW)) + Path(lower, Style(kW));
        p.layers[kSecondary] = Ellipse(55, 33 + gape / 2, 27, 6 + gape / 2, Style(kW)) + extra;
        p.layers[kOutline] =
            Path(upper, Style("none", kW, 5)) + Path(lower, Style("none", kW, 5)) + nostrils;
        out.push_back(std::move(p));
    };
    openBeak("mouth_open", 4, "");
    openBeak("mouth_o", 1, "");
    openBeak("mouth_growl", 7, "");
    openBeak("mouth_tongue", 2, Ellipse(55, 44, 9, 10, Style(kW)));
}

}  // namespace

// Returns 46 pictures: 7 body parts, 20 eyes, 2 pairs of brows, the blush, 8 mouths and 8 beaks.
// Both eye sets and both mouth sets are included; their name prefixes keep them apart.
std::vector<Picture> BodyPictures() {
    std::vector<Picture> out;
    out.push_back(Torso());
    out.push_back(Arm("armL"));
    Picture armR = Arm("armR");
    out.push_back(armR);
    out.push_back(Leg("legL"));
    out.push_back(Leg("legR"));
    out.push_back(Foot("footL", false));
    out.push_back(Foot("footR", true));
    AddEyes(out, "", false);
    AddEyes(out, "f_", true);
    out.push_back(Brows("brows_angry", true));
    out.push_back(Brows("brows_sad", false));
    out.push_back(Blush());
    AddMouths(out);
    AddBeaks(out);
    return out;
}

}  // namespace rig
