// The four screens a player sees most (title, level select, a round in play, the end panel),
// drawn by the software renderer on a fixed seed and date and compared pixel for pixel with
// the committed pictures in tests/e2e/baseline. A refactor must leave them identical; a change
// of look made on purpose regenerates them with scripts/update-baselines (which runs this test
// with WG_UPDATE_BASELINE=1) in the same commit.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleEmitter.h"
#include "game/autoplay/WordFinder.h"
#include "game/round/HUDController.h"
#include "tests/e2e/RoundWorld.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A small screen keeps the committed pictures small and the software renderer quick; the
// layout scales from the reference, so everything drawn at full size is drawn here too.
constexpr wg::ScreenSize kScreen{540, 960};

std::filesystem::path BaselineFolder() {
    return std::filesystem::path(WG_SOURCE_DIR) / "tests" / "e2e" / "baseline";
}

bool Updating() {
    const char* update = std::getenv("WG_UPDATE_BASELINE");
    return update && std::string(update) == "1";
}

// Nothing when the two pictures are identical; otherwise what differs, with the drawn picture
// and a map of the differing pixels written next to the test's output for a look.
std::string Differences(const std::string& name, const wg::Image& drawn,
                        const wg::Image& baseline) {
    if (drawn.width != baseline.width || drawn.height != baseline.height) {
        std::ostringstream out;
        out << name << ": drawn " << drawn.width << "x" << drawn.height << ", baseline "
            << baseline.width << "x" << baseline.height;
        return out.str();
    }
    wg::Image map(drawn.width, drawn.height, {0, 0, 0, 255});
    int count = 0, left = drawn.width, top = drawn.height, right = -1, bottom = -1;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            const wg::Rgba8 a = drawn.At(x, y), b = baseline.At(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) continue;
            ++count;
            map.Set(x, y, {255, 0, 255, 255});
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (count == 0) return {};
    const auto folder = wg::test::OutputFolder("baseline-diff");
    wg::SavePng(drawn, folder / (name + "-drawn.png"));
    wg::SavePng(map, folder / (name + "-differences.png"));
    std::ostringstream out;
    out << name << ": " << count << " pixels differ within x " << left << ".." << right << ", y "
        << top << ".." << bottom << " (drawn picture and map in " << folder.string() << ")";
    return out.str();
}

class ScreenBaseline : public RoundWorld {
protected:
    ScreenBaseline() {
        app.Platform().SetSize(kScreen);
        // A fixed date: the daily reward and the daily word follow the calendar.
        using namespace std::chrono;
        previousClock = wg::Clock::SetSource(
            std::make_shared<wg::ManualClockSource>(sys_days{year{2026} / 6 / 15} + hours{10}));
    }
    ~ScreenBaseline() override { wg::Clock::SetSource(previousClock); }

    void Compare(const std::string& name) {
        const wg::Image drawn = ui.Render();
        const auto file = BaselineFolder() / (name + ".png");
        if (Updating()) {
            std::string error;
            std::filesystem::create_directories(file.parent_path());
            ASSERT_TRUE(wg::SavePng(drawn, file, &error)) << error;
            return;
        }
        std::string error;
        const auto baseline = wg::LoadPng(file, &error);
        ASSERT_TRUE(baseline) << file << ": " << error << " (scripts/update-baselines makes it)";
        EXPECT_EQ(Differences(name, drawn, *baseline), "");
    }

    bool ShowsScene(const char* name) {
        return app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == name; }, 20);
    }

    std::shared_ptr<wg::WallClockSource> previousClock;
};

TEST_F(ScreenBaseline, TheFourMainScreensLookAsCommitted) {
    ASSERT_TRUE(ShowsScene("title"));
    app.StepFrames(120);
    Compare("title");

    ASSERT_TRUE(ui.Click("Canvas/PlayAsGuest"));
    ASSERT_TRUE(ShowsScene("levelselect"));
    app.StepFrames(90);
    Compare("levelselect");

    ASSERT_TRUE(ui.Click("Canvas/Carousel/StartGame"));
    ASSERT_TRUE(ShowsScene("game"));
    app.StepFrames(90);
    ASSERT_NE(Board(), nullptr);
    const auto words = FindWordsIn(Board()->SelectedWord(), *StaticData::WORD_HASH);
    ASSERT_FALSE(words.empty());
    // Particle systems seed themselves from the device; the burst of the accepted word is in
    // the picture.
    wg::GameObject* burst = app.Find("Characters/SubmitBurst");
    ASSERT_NE(burst, nullptr);
    burst->GetComponent<wg::ParticleEmitter>()->Seed(1);
    TapLetters(words[0]);
    ASSERT_TRUE(ui.Click("Canvas/Round/Controls/Submit"));
    TapLetters(words.back().substr(0, 2));
    app.StepFrames(20);  // the points in flight
    Compare("game");

    ASSERT_TRUE(app.StepUntil([&] { return Hud()->EndPanelOpen(); }, 90));
    app.StepFrames(60);
    Compare("endpanel");
}

}  // namespace
