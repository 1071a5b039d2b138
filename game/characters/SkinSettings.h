#pragma once
// The registry of the animal skins and their colour palettes, and the routines that push a
// palette into the character materials and the creator's swatches. Static for the process.
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

class SkinSettings {
public:
    class ColorPalette {
    public:
        ColorPalette(const std::string& baseColor, const std::string& outlineColor,
                     const std::array<std::string, 4>& hexColors);

        wg::Color baseColor;
        wg::Color outlineColor;
        // 0 body secondary, 1 face fill, 2 face secondary, 3 attachment secondary.
        std::array<wg::Color, 4> otherColors;

        const wg::Color& Fill() const { return baseColor; }
        const wg::Color& Outline() const { return outlineColor; }

        // (fill, outline, secondary), a new array each call.
        std::array<wg::Color, 3> GetBodyColors() const;
        std::array<wg::Color, 3> GetFaceColors() const;
        std::array<wg::Color, 3> GetAttachmentColors() const;
    };
    using PaletteSet = std::array<ColorPalette, 4>;

    static inline bool isEstablished = false;
    static inline std::vector<std::string> ALL_SKINS;
    // Both genders of an animal share one palette array; the duck has one per gender.
    static inline std::map<std::string, std::shared_ptr<PaletteSet>> PALETTE_DICT;

    static void Init(const std::vector<std::string>& skinNames);
    static void CreateColorPalettes();
    // Colours of palette `index` of `skinName` into the material's "_Color", "_ColorOutline"
    // and "_ColorSecondary": attachment colours when the name has 'A' at position 6, body
    // colours for 'B', face colours otherwise.
    static void SetColors(wg::Material& mat, const std::string& skinName, int index);
    // The same with the body colours always (the creator's palette swatches).
    static void SetPaletteImageColors(wg::Material& mat, const std::string& skinName, int index);
    static wg::Color ConvertHexToColor(const std::string& hex);

    // In-place Fisher-Yates shuffle with the registry's own generator, or with `generator`.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(list, rng);
    }
    template <typename T>
    static void Shuffle(std::vector<T>& list, std::mt19937& generator) {
        size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<size_t> pick(0, n - 1);
            const size_t k = pick(generator);
            --n;
            std::swap(list[k], list[n]);
        }
    }
    static std::mt19937& Generator() { return rng; }

    // Forgets the registry (tests start from a clean process state).
    static void ResetForTests();

private:
    static void AddToPaletteDict(const std::string& skinName, bool bothGenders,
                                 std::shared_ptr<PaletteSet> palettes);
    static void Apply(wg::Material& mat, const std::array<wg::Color, 3>& colors);
    static const ColorPalette* FindPalette(const std::string& skinName, int index);
    static inline std::mt19937 rng{std::random_device{}()};
};
