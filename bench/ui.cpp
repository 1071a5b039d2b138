// Cost of the UI each frame on a busy screen: 300 elements (panels, tiles, buttons, icons from
// the UI atlas) and 40 labels with rich text, on one canvas at 1080 x 1920.
//   UiFrameUnchanged:    layout pass + draw list of the canvas when nothing changed
//   UiFrameOneLabelEdit: the same with one label's text changed each frame (one text layout)
//   UiSoftwareRender:    SDL's software renderer filling the off-screen target from that list
//   TextLayout:          laying out one label of 24 characters from scratch
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuild.h"

namespace {

using namespace wg;

constexpr ScreenSize kScreen{1080, 1920};

// 300 elements: 10 panels of 26 tiles, 20 buttons with labels, 20 icons; 20 more labels.
void BuildBusyScreen(Scene&) {
    GameObject& canvas = ui::CreateCanvas("Canvas");
    const char* tiles[] = {"tile_standard", "tile_disabled", "tile_slot"};
    int elements = 0;
    for (int p = 0; p < 10; ++p) {
        ui::ImageDef panel;
        panel.sprite = "panel";
        panel.rect = ui::RectDef::Centered({0, 860.0f - p * 180}, {1000, 170});
        GameObject& row =
            ui::CreateImage(canvas, "Panel" + std::to_string(p), panel).GetGameObject();
        ++elements;
        for (int t = 0; t < 26 && elements < 260; ++t, ++elements) {
            ui::ImageDef tile;
            tile.sprite = tiles[t % 3];
            tile.rect = ui::RectDef::Anchored({0, 0.5f}, {20.0f + t * 37, 0}, {34, 34});
            ui::CreateImage(row, "Tile" + std::to_string(t), tile);
        }
    }
    for (int b = 0; b < 20; ++b, elements += 2) {
        ui::ButtonDef button;
        button.rect =
            ui::RectDef::Centered({-400.0f + (b % 5) * 200, -700.0f - (b / 5) * 60}, {180, 50});
        button.label.text = "<uppercase>button <color=#ffcc62>" + std::to_string(b);
        button.label.fontSize = 28;
        ui::CreateButton(canvas, "Button" + std::to_string(b), button);
    }
    for (int i = 0; i < 20; ++i) {
        ui::ImageDef icon;
        icon.sprite = i % 2 ? "icon_coin" : "icon_star";
        icon.rect = ui::RectDef::Anchored({0, 1}, {30.0f + i * 50, -30}, {44, 44});
        ui::CreateImage(canvas, "Icon" + std::to_string(i), icon);
        ui::LabelDef label;
        label.rect =
            ui::RectDef::Anchored({0, 0}, {30.0f + (i % 4) * 260, 40.0f + (i / 4) * 40}, {250, 40});
        label.text = "Score <size=70%>" + std::to_string(i * 125) + "</size>";
        label.fontSize = 32;
        ui::CreateLabel(canvas, "Label" + std::to_string(i), label);
    }
}

struct BusyApp {
    BusyApp() {
        Log::SetMinimumLevel(LogLevel::Warning);
        ui::EventSystem::Install(app.GetEngine());
        app.Scenes().Register("busy", BuildBusyScreen);
        app.LoadScene("busy");
        app.StepFrames(2);
        canvas = app.Find("Canvas")->GetComponent<ui::Canvas>();
    }
    harness::HeadlessApp app;
    ui::Canvas* canvas = nullptr;
};

// What the UI costs in a frame: the layout pass (the event system's LateFrame) and the canvas's
// part of the draw list.
void UiFrame(BusyApp& busy, DrawList& list) {
    busy.canvas->Layout(kScreen);
    list.Reset();
    DrawContext context{list, {}, nullptr, {0, 0, kScreen.x, kScreen.y}, kScreen};
    busy.canvas->Submit(context);
}

void UiFrameUnchanged(benchmark::State& state) {
    BusyApp busy;
    DrawList list;
    for (auto _ : state) {
        UiFrame(busy, list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["triangles"] = static_cast<double>(list.TriangleCount());
}
BENCHMARK(UiFrameUnchanged)->Unit(benchmark::kMicrosecond);

void UiFrameOneLabelEdit(benchmark::State& state) {
    BusyApp busy;
    DrawList list;
    auto* label = busy.app.Find("Canvas/Label7")->GetComponent<ui::Label>();
    int n = 0;
    for (auto _ : state) {
        label->SetText("Score <size=70%>" + std::to_string(++n % 1000) + "</size>");
        UiFrame(busy, list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
}
BENCHMARK(UiFrameOneLabelEdit)->Unit(benchmark::kMicrosecond);

void UiSoftwareRender(benchmark::State& state) {
    BusyApp busy;
    DrawList list;
    RenderSystem::BuildDrawList(busy.app.GetEngine(), kScreen, list);
    auto renderer = SdlRenderer::Offscreen(kScreen);
    for (auto _ : state) {
        renderer->Render(list);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(UiSoftwareRender)->Unit(benchmark::kMillisecond);

void TextLayoutFromScratch(benchmark::State& state) {
    auto font = Font::Get("");
    const RichText text =
        ParseRichText("<uppercase>garden</uppercase> <color=#ffcc62>+130</color>");
    TextLayoutSettings settings;
    settings.rect = {-300, -50, 600, 100};
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutText(text, *font, settings).quads.data());
}
BENCHMARK(TextLayoutFromScratch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
