// wg_sfx: renders one sound recipe into a WAV file.
//   wg_sfx <recipe.sfx> <out.wav>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/sfx/Render.h"
#include "tools/sfx/WavWriter.h"

// Exits with 2 for a wrong argument count and with 1 when the recipe cannot be read or is
// rejected, or the output cannot be written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wg_sfx <recipe.sfx> <out.wav>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "wg_sfx: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        sfx::Recipe recipe = sfx::ParseRecipe(text.str(), argv[1]);
        sfx::Buffer samples = sfx::Render(recipe);
        // The recipe's channel count goes along with the samples because it decides the layout:
        // with 1, just the buffer's left side is written.
        if (!sfx::WriteWav(argv[2], samples, recipe.channels)) {
            std::fprintf(stderr, "wg_sfx: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const sfx::RecipeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
