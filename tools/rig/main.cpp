// wg_rig <animations.json> <output root>
// Draws the character art and the clothing, packs them into their atlases and writes the chibi
// skeleton beside them. A failure prints one line and exits non-zero.
#include <cstdio>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/rig/Art.h"
#include "tools/rig/AtlasWriter.h"
#include "tools/rig/Rig.h"

int main(int argc, char** argv) {
    // Wrong usage exits with 2, a failure during the work with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: wg_rig <animations.json> <output root>\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string(argv[1]) + " cannot be read");
        nlohmann::json animations;
        try {
            // The last two arguments make the parser throw on errors and skip comments in the
            // file.
            animations = nlohmann::json::parse(in, nullptr, true, true);
        } catch (const nlohmann::json::exception& e) {
            // Thrown again with the path in front, since the parser's message does not name the
            // file.
            throw std::runtime_error(std::string(argv[1]) + ": " + e.what());
        }
        const std::filesystem::path root = argv[2];

        rig::AtlasSpec character{"Characters/ChibiAtlas", rig::BodyPictures(), false};
        // Body and animal pictures share one list because BuildSkeleton looks up both kinds in it.
        for (auto& p : rig::AnimalPictures())
            character.pictures.push_back(std::move(p));
        rig::WriteAtlas(character, root);
        rig::WriteAtlas(rig::SkeletalClothing(), root);
        rig::WriteAtlas(rig::SpriteClothing(), root);

        const nlohmann::json skeleton = rig::BuildSkeleton(character.pictures, animations);
        const std::filesystem::path file = root / "Characters" / "Chibi.json";
        // Written under a temporary name and renamed at the end, so a failed write leaves an
        // existing skeleton untouched.
        const std::filesystem::path temp = file.string() + ".tmp";
        {
            // The stream lives in its own block so that it is flushed and closed before the
            // rename.
            std::ofstream out(temp);
            out << skeleton.dump() << "\n";
            if (!out) throw std::runtime_error("cannot write " + file.string());
        }
        std::filesystem::rename(temp, file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wg_rig: %s\n", e.what());
        return 1;
    }
    return 0;
}
