// The chibi skeleton: bones, slots in draw order, the default skin (body meshes, face parts)
// and one skin per animal and gender, plus the animations from the committed source, whose
// compact keys ([time, value..., optional curve]) are written out in the skeleton format.
#include "tools/rig/Rig.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace rig {

namespace {

using nlohmann::json;

// One row of the skeleton table. SetupTransforms uses it to work out where a bone stands, and
// BuildSkeleton writes it out, so both read the same numbers.
struct BoneSpec {
    const char* name;
    // Null marks a bone without a parent. Otherwise the parent's row must come earlier in kBones,
    // because SetupTransforms looks it up with at(), which throws for a bone not yet placed.
    const char* parent;
    // The offset is in units of the parent's own space and the rotation is in degrees,
    // counterclockwise with y up. The head, for example, stands at 0.66 + 0 + 1.0 = 1.66 above the
    // root.
    double x, y, rotation;
};

// Setup pose. Arms hang slightly outwards; every other bone starts unturned.
const BoneSpec kBones[] = {
    {"root", nullptr, 0, 0, 0},        {"hip", "root", 0, 0.66, 0},
    {"torso", "hip", 0, 0, 0},         {"neck", "torso", 0, 0.98, 0},
    {"head", "torso", 0, 1.0, 0},      {"eyes", "head", 0, 1.0, 0},
    {"hat", "head", 0, 1.98, 0},       {"earL", "head", -0.8, 1.95, 0},
    {"earR", "head", 0.8, 1.95, 0},    {"armL", "torso", -0.52, 0.86, -14},
    {"armR", "torso", 0.52, 0.86, 14}, {"legL", "hip", -0.3, 0, 0},
    {"legR", "hip", 0.3, 0, 0},        {"footL", "legL", 0, -0.5, 0},
    {"footR", "legR", 0, -0.5, 0},     {"tail", "hip", 0.5, 0.12, 0},
};

// One drawable place on a bone. The name is the key under which the skins file their attachments,
// so renaming a slot means renaming it in DefaultSkin, AnimalSkin and the animation source too.
struct SlotSpec {
    const char* name;
    const char* bone;
    const char* material;
    // The attachment shown in the setup pose. BuildSkeleton leaves the field out when the text has
    // no characters.
    const char* attachment;
};

// Back to front. The arms come after the face: a raised paw shows in front of the big head.
const SlotSpec kSlots[] = {
    {"Tail", "tail", "attachment", "tail"},  {"LegL", "legL", "body", "leg"},
    {"LegR", "legR", "body", "leg"},         {"Eq_LegL", "legL", "attachment", ""},
    {"Eq_LegR", "legR", "attachment", ""},   {"FootL", "footL", "body", "foot"},
    {"FootR", "footR", "body", "foot"},      {"Eq_FootL", "footL", "attachment", ""},
    {"Eq_FootR", "footR", "attachment", ""}, {"Torso", "torso", "body", "torso"},
    {"Eq_Torso", "torso", "attachment", ""}, {"Eq_Belt", "torso", "attachment", ""},
    {"Eq_Neck", "neck", "attachment", ""},   {"Mane", "head", "attachment", "mane"},
    {"EarL", "earL", "body", "ear"},         {"EarR", "earR", "body", "ear"},
    {"Head", "head", "body", "head"},        {"HeadMark", "head", "attachment", "mark"},
    {"Blush", "eyes", "face", "blush"},      {"EyeL", "eyes", "face", "eye"},
    {"EyeR", "eyes", "face", "eye"},         {"Brows", "eyes", "face", ""},
    {"Mouth", "eyes", "face", "mouth"},      {"ArmL", "armL", "body", "arm"},
    {"ArmR", "armR", "body", "arm"},         {"Eq_ArmL", "armL", "attachment", ""},
    {"Eq_ArmR", "armR", "attachment", ""},   {"Eq_Eyes", "eyes", "attachment", ""},
    {"Eq_Hat", "hat", "attachment", ""},
};

// Bone setup transforms in the skeleton's space, for binding weighted vertices.
struct Affine {
    // A point maps to (a*px + b*py + x, c*px + d*py + y). The defaults form the identity.
    double a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
    // The right-hand transform is applied first, so parent * local takes a point from the child's
    // space through the parent's.
    Affine operator*(const Affine& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,     c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.x + b * o.y + x, c * o.x + d * o.y + y};
    }
    // Divides by the determinant, which must not be zero. Bone transforms hold only a turn and a
    // shift, so theirs is 1 up to rounding.
    Affine Inverse() const {
        const double det = a * d - b * c;
        return {d / det, -b / det, -c / det, a / det, (b * y - d * x) / det, (c * x - a * y) / det};
    }
    std::pair<double, double> Apply(double px, double py) const {
        return {a * px + b * py + x, c * px + d * py + y};
    }
};

// Walks kBones once and multiplies each local transform onto its finished parent. For armL, turned
// by -14 degrees, the point (0, -0.76) near the paw lands at about (-0.70, 0.12) in the torso's
// space, outside the shoulder at -0.52.
std::map<std::string, Affine> SetupTransforms() {
    std::map<std::string, Affine> world;
    for (const BoneSpec& bone : kBones) {
        const double r = bone.rotation * 3.14159265358979 / 180;
        const Affine local{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), bone.x, bone.y};
        world[bone.name] = bone.parent ? world.at(bone.parent) * local : local;
    }
    return world;
}

// Keeps four decimals, so 1/3 becomes 0.3333. At 100 pixels per unit the last digit is a hundredth
// of a pixel.
double Round(double v) {
    return std::round(v * 10000) / 10000;
}

// A grid mesh over a picture frame placed in `bone`'s space; `weight(row)` gives the
// influence of `bone` per row, the rest going to `other` (no other: unweighted).
json GridMesh(const std::string& region, const Frame& frame, int cols, int rows,
              const std::string& bone, const std::string& other,
              const std::function<double(int row)>& weight) {
    const auto world = SetupTransforms();
    // Leads from the space of `bone` into that of `other` by way of the skeleton's space. A
    // weighted vertex needs its position in both spaces so that the two influences agree on one
    // point in the setup pose.
    const Affine toOther = other.empty() ? Affine{} : world.at(other).Inverse() * world.at(bone);
    json uvs = json::array(), vertices = json::array(), triangles = json::array();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Both cols and rows must be at least 2, or these divisions have a zero divisor.
            const double u = double(c) / (cols - 1), v = double(r) / (rows - 1);
            const double x = frame.left + u * frame.width / kPixelsPerUnit;
            // Picture rows run downwards while y points up, hence the minus. The torso's four rows
            // lie at y = 1.08, 0.68, 0.28 and -0.12.
            const double y = frame.top - v * frame.height / kPixelsPerUnit;
            uvs.push_back(Round(u));
            uvs.push_back(Round(v));
            // Unweighted vertices are plain [x, y] pairs. This branch leaves before `weight` is
            // called, so a null function is allowed when there is no other bone.
            if (other.empty()) {
                vertices.push_back({Round(x), Round(y)});
                continue;
            }
            const double w = weight(r);
            json influences = json::array();
            // A weighted vertex is a list of [bone, x, y, weight] entries whose weights add up to
            // 1. An influence of zero is left out, so a row with weight 1 names only `bone` and a
            // row with weight 0 only `other`.
            if (w > 0) influences.push_back({bone, Round(x), Round(y), Round(w)});
            if (w < 1) {
                const auto [ox, oy] = toOther.Apply(x, y);
                influences.push_back({other, Round(ox), Round(oy), Round(1 - w)});
            }
            vertices.push_back(influences);
        }
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < cols; ++c) {
            // The vertices are numbered row by row, so the one below is `cols` further on. With
            // three columns the first cell has the corners 0, 1, 3 and 4.
            const int v00 = r * cols + c, v10 = v00 + 1, v01 = v00 + cols, v11 = v01 + 1;
            // Two triangles per cell, both counterclockwise with y up. The first cell of a
            // three-column grid gives 0, 3, 4 and 4, 1, 0.
            for (int i : {v00, v01, v11, v11, v10, v00})
                triangles.push_back(i);
        }
    }
    return {{"type", "mesh"},
            {"path", region},
            {"uvs", uvs},
            {"vertices", vertices},
            {"triangles", triangles},
            {"hull", cols * rows},
            {"width", frame.width / kPixelsPerUnit},
            {"height", frame.height / kPixelsPerUnit}};
}

// A region attachment whose picture pivot sits at (x, y) of the bone.
json Region(const std::map<std::string, const Picture*>& pictures, const std::string& name,
            double x, double y, double rotation = 0) {
    // A picture that was never drawn stops the whole build here, instead of leaving a skin that
    // names something the atlas lacks.
    auto it = pictures.find(name);
    if (it == pictures.end())
        throw std::runtime_error("the rig refers to missing picture \"" + name + "\"");
    const Picture& p = *it->second;
    const double r = rotation * 3.14159265358979 / 180;
    // The quad is centred on its position: move the centre so the pivot lands on (x, y).
    const double cx = (0.5 - p.pivot[0]) * p.width / kPixelsPerUnit;
    // The pivot is a fraction of the picture, counted upwards in y. A 36 pixel high picture with
    // its pivot at the top, 1.0, gets cy = -0.18: its centre hangs 0.18 units below the pivot.
    const double cy = (0.5 - p.pivot[1]) * p.height / kPixelsPerUnit;
    // The offset from pivot to centre is turned by the same angle as the picture, so the picture
    // swings round its pivot and the pivot stays at (x, y).
    json a = {{"path", name},
              {"x", Round(x + cx * std::cos(r) - cy * std::sin(r))},
              {"y", Round(y + cx * std::sin(r) + cy * std::cos(r))}};
    if (rotation != 0) a["rotation"] = rotation;
    return a;
}

// The shift of an ear from its ear bone, in units, and its turn in degrees, given for the left
// ear. AnimalSkin negates dx and the rotation for the right one.
struct EarPlace {
    double dx, dy, rotation;
};

// Keyed by the lower-case animal name. An animal without an entry gets no ear attachments.
const std::map<std::string, EarPlace> kEarPlaces = {
    {"ape", {-0.5, -0.9, 0}},   {"monkey", {-0.48, -0.85, 0}}, {"bear", {-0.08, 0.02, 8}},
    {"bunny", {0.33, 0.1, 7}},  {"cat", {0.04, 0.02, 10}},     {"tiger", {0.04, 0.02, 10}},
    {"dog", {-0.3, -0.05, -8}}, {"lion", {-0.06, 0.04, 6}},
};

// Suffixes put behind both the attachment name and the picture name: "_closed" makes the
// attachment eye_closed from the picture eyeL_closed. Each suffix needs a picture for either eye,
// and a second pair with the f_ prefix for the female skins.
const char* kEyeKinds[] = {"", "_closed", "_happy", "_sad", "_angry"};
// Used in the same way for mouths. The duck needs its own duck_mouth picture for every suffix.
const char* kMouthKinds[] = {"", "_smile", "_open", "_grit", "_frown", "_o", "_tongue", "_growl"};

// Holds what the animals share. Heads, ears and tails are absent because they differ per animal
// and come from AnimalSkin.
json DefaultSkin(const std::map<std::string, const Picture*>& pictures) {
    json a;
    // The upper two rows follow the torso, the third is shared half and half with the hip, and the
    // bottom row belongs to the hip alone. The body therefore bends at the waist and its lower
    // edge stays with the legs.
    a["Torso"]["torso"] = GridMesh("torso", kTorsoFrame, 3, 4, "torso", "hip", [](int row) {
        return row < 2 ? 1.0 : row == 2 ? 0.5 : 0.0;
    });
    // Only the shoulder row is shared, 0.6 arm and 0.4 torso, which softens the joint when the arm
    // turns. The rows below move rigidly with the arm.
    a["ArmL"]["arm"] = GridMesh("armL", kArmFrame, 2, 4, "armL", "torso",
                                [](int row) { return row == 0 ? 0.6 : 1.0; });
    a["ArmR"]["arm"] = GridMesh("armR", kArmFrame, 2, 4, "armR", "torso",
                                [](int row) { return row == 0 ? 0.6 : 1.0; });
    // Legs have one bone and no blending, so no weight function is needed.
    a["LegL"]["leg"] = GridMesh("legL", kLegFrame, 2, 3, "legL", "", nullptr);
    a["LegR"]["leg"] = GridMesh("legR", kLegFrame, 2, 3, "legR", "", nullptr);
    a["FootL"]["foot"] = Region(pictures, "footL", 0, 0);
    a["FootR"]["foot"] = Region(pictures, "footR", 0, 0);
    for (const char* kind : kEyeKinds) {
        // Left and right eyes use the same attachment names and differ only in slot and picture,
        // so one expression name fits both slots.
        a["EyeL"][std::string("eye") + kind] =
            Region(pictures, std::string("eyeL") + kind, -0.55, 0.05);
        a["EyeR"][std::string("eye") + kind] =
            Region(pictures, std::string("eyeR") + kind, 0.55, 0.05);
    }
    a["Brows"]["brows_angry"] = Region(pictures, "brows_angry", 0, 0.5);
    a["Brows"]["brows_sad"] = Region(pictures, "brows_sad", 0, 0.5);
    for (const char* kind : kMouthKinds)
        a["Mouth"][std::string("mouth") + kind] =
            Region(pictures, std::string("mouth") + kind, 0, -0.44);
    return {{"name", "default"}, {"attachments", a}};
}

// Fills in what one animal and gender adds to the default skin. Where a slot and attachment name
// also occur there, as with the female eyes, the name must stay the same so that animation keys
// fit either skin.
json AnimalSkin(const std::map<std::string, const Picture*>& pictures, const std::string& animal,
                bool female) {
    // Pictures and the special cases below go by the lower-case name, while the skin's own name
    // keeps the original case: "Cat" would read cat_head and become Cat_F or Cat_M.
    std::string lower = animal;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(c));
    json a;
    a["Head"]["head"] = Region(pictures, lower + "_head", 0, kHeadCentreY);
    if (auto ear = kEarPlaces.find(lower); ear != kEarPlaces.end()) {
        const EarPlace& e = ear->second;
        a["EarL"]["ear"] = Region(pictures, lower + "_earL", e.dx, e.dy, e.rotation);
        // Mirrors the left ear. For the cat the left is shifted by 0.04 and turned by 10 degrees,
        // the right by -0.04 and -10.
        a["EarR"]["ear"] = Region(pictures, lower + "_earR", -e.dx, e.dy, -e.rotation);
    }
    // The tail is optional, so it is looked for first. Calling Region straight away would throw
    // for an animal without one.
    if (pictures.count(lower + "_tail"))
        a["Tail"]["tail"] = Region(pictures, lower + "_tail", 0, 0);
    if (lower == "lion") a["Mane"]["mane"] = Region(pictures, "lion_mane", 0, kHeadCentreY);
    if (lower == "duck") {
        // Shares the lion's slot, which comes before Head in kSlots, so this picture is also drawn
        // behind the head.
        a["Mane"]["mane"] = Region(pictures, "duck_mane", 0, 2.2);
        for (const char* side : {"L", "R"})
            a[std::string("Arm") + side]["arm"] = {{"type", "linkedmesh"},
                                                   {"path", std::string("duck_wing") + side},
                                                   {"parent", "arm"},
                                                   {"skin", "default"}};
        // The duck's pictures go under the ordinary mouth names, so mouth keys need no special
        // case for it.
        for (const char* kind : kMouthKinds)
            a["Mouth"][std::string("mouth") + kind] =
                Region(pictures, std::string("duck_mouth") + kind, 0, -0.42);
    }
    if (lower == "tiger") a["HeadMark"]["mark"] = Region(pictures, "tiger_mark", 0, kHeadCentreY);
    if (female) {
        a["Blush"]["blush"] = Region(pictures, "blush", 0, -0.26);
        for (const char* kind : kEyeKinds) {
            a["EyeL"][std::string("eye") + kind] =
                Region(pictures, std::string("f_eyeL") + kind, -0.55, 0.05);
            a["EyeR"][std::string("eye") + kind] =
                Region(pictures, std::string("f_eyeR") + kind, 0.55, 0.05);
        }
    }
    return {{"name", animal + (female ? "_F" : "_M")}, {"attachments", a}};
}

// [time, values..., optional curve] -> {"time", named values, "curve"}; keys are eased
// unless they say otherwise.
json ExpandKey(const json& key, const std::vector<std::string>& names) {
    // at() throws when the key is too short for its values, so a malformed key ends the run
    // instead of producing a half-filled one.
    json out = {{"time", key.at(0)}};
    for (size_t i = 0; i < names.size(); ++i)
        out[names[i]] = key.at(i + 1);
    // Anything after the named values is the curve. With the single name "angle", [0.5, 12] has
    // two elements and gets the default easing, while a third element would be used as it stands.
    out["curve"] = key.size() > names.size() + 1 ? key[names.size() + 1] : json{0.42, 0, 0.58, 1};
    return out;
}

// Turns the compact source into one object per animation. Sections that are missing in the source
// are missing in the result too, since the output arrays come into being with their first key.
json ExpandAnimations(const json& source) {
    json out = json::object();
    for (const auto& [name, animation] : source.items()) {
        if (name.starts_with("//")) continue;  // a comment
        json a = json::object();
        if (animation.contains("duration")) a["duration"] = animation["duration"];
        // Named copies: items() of a temporary would dangle inside the loop.
        const json bones = animation.value("bones", json::object());
        const json slots = animation.value("slots", json::object());
        for (const auto& [bone, timelines] : bones.items()) {
            for (const auto& [kind, keys] : timelines.items()) {
                // Only "rotate" has a single value; every other kind of bone timeline is read as
                // an x and y pair.
                const std::vector<std::string> names = kind == "rotate"
                                                           ? std::vector<std::string>{"angle"}
                                                           : std::vector<std::string>{"x", "y"};
                for (const auto& key : keys)
                    a["bones"][bone][kind].push_back(ExpandKey(key, names));
            }
        }
        for (const auto& [slot, timelines] : slots.items()) {
            // Of a slot's timelines only "attachment" is carried over. Its keys are [time, name]
            // and have no curve.
            const json keys = timelines.value("attachment", json::array());
            for (const auto& key : keys)
                a["slots"][slot]["attachment"].push_back({{"time", key[0]}, {"name", key[1]}});
        }
        // Looping over the temporary directly is fine, since the range-for keeps it alive. Only a
        // temporary behind a further call such as items() would be lost.
        for (const auto& key : animation.value("events", json::array()))
            a["events"].push_back({{"time", key[0]}, {"name", key[1]}});
        out[name] = a;
    }
    return out;
}

}  // namespace

// Assembles the document in the order bones, slots, skins, animations. The order within the bones
// and slots arrays carries meaning: parents before children, and back to front.
json BuildSkeleton(const std::vector<Picture>& characterPictures, const json& animations) {
    // Points into characterPictures without copying, so the map is good only while that vector is
    // unchanged, which holds for the length of this call.
    std::map<std::string, const Picture*> pictures;
    for (const Picture& p : characterPictures)
        pictures[p.name] = &p;
    // The atlas name must match the one main gives to the AtlasSpec for the character pictures.
    json doc = {{"name", "Chibi"}, {"atlas", "Characters/ChibiAtlas"}};
    for (const BoneSpec& bone : kBones) {
        json b = {{"name", bone.name}, {"x", bone.x}, {"y", bone.y}};
        if (bone.parent) b["parent"] = bone.parent;
        if (bone.rotation != 0) b["rotation"] = bone.rotation;
        doc["bones"].push_back(b);
    }
    for (const SlotSpec& slot : kSlots) {
        json s = {{"name", slot.name}, {"bone", slot.bone}, {"material", slot.material}};
        if (*slot.attachment) s["attachment"] = slot.attachment;
        doc["slots"].push_back(s);
    }
    doc["skins"].push_back(DefaultSkin(pictures));
    // Each animal adds two skins, male and then female, behind the default one.
    for (const std::string& animal : AnimalNames()) {
        doc["skins"].push_back(AnimalSkin(pictures, animal, false));
        doc["skins"].push_back(AnimalSkin(pictures, animal, true));
    }
    doc["animations"] = ExpandAnimations(animations);
    return doc;
}

}  // namespace rig
