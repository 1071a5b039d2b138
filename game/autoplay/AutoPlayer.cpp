/*
 * Plays the game unattended by finding its buttons and queueing pointer events on them. OnFrame
 * drives everything: it times the frame, counts reward labels, sends an outstanding release,
 * checks for a stall, closes adverts and then hands over to one Play method chosen by the active
 * scene's name. Wait spaces the actions out by moving the time before which those methods are not
 * called. In the game scene PlanRound prepares the words, PlanNextAttempt turns one of them into a
 * list of steps, and PlayRound performs one step per call until FinishRound books the result.
 * After the last round End quits, and a signed-in run first compares the profile with the cloud.
 */
#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/core/Current.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "game/autoplay/OverlayButtons.h"
#include "game/autoplay/WordFinder.h"
#include "game/characters/SkeletonTools.h"
#include "game/core/ModalLayer.h"
#include "game/core/Modes.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/SceneNames.h"
#include "game/menus/Interstitial.h"
#include "game/persistence/CirrusCloudSave.h"
#include "game/progression/DailyReward.h"
#include "game/round/GameSelectController.h"
#include "game/round/HUDController.h"
#include "game/round/Hint.h"
#include "game/round/RoundMissedWords.h"
#include "game/round/RoundTexts.h"
#include "game/round/ScoreController.h"
#include "game/round/Submission.h"
#include "game/round/TileController.h"
#include "game/signin/CirrusAuth.h"
#include "game/startup/SceneController.h"
#include "services/gameservices/GameServicesClient.h"

namespace {

// A scrambled handful of the start word's letters that the dictionary does not know.
std::string NonWord(const std::string& start) {
    // Each try shuffles all the letters from the back, then cuts the result short. Without a
    // dictionary the first scramble is accepted, since nothing can contradict it.
    for (int tries = 0; tries < 20; ++tries) {
        std::string letters = start;
        for (size_t i = letters.size(); i > 1; --i) {
            std::swap(letters[i - 1],
                      letters[static_cast<size_t>(wg::Random::Range(0, static_cast<int>(i)))]);
        }
        // The upper bound of the integer Range is exclusive, as the shuffle's indexing above
        // relies on, so a seven-letter start word gives three to six letters.
        letters.resize(static_cast<size_t>(wg::Random::Range(3, static_cast<int>(start.size()))));
        if (!StaticData::WORD_HASH || !StaticData::WORD_HASH->contains(letters)) return letters;
    }
    // Twenty scrambles were all real words: fall back to the first two letters, which are not
    // looked up.
    return start.substr(0, 2);
}

// "1 hint", "2 hints".
std::string Counted(long long count, const std::string& one, const std::string& many = "") {
    // An empty plural means one plus "s": 0 gives "0 words" and 1 gives "1 word". "invalid tries"
    // has to be passed in full because adding an "s" would misspell it.
    return std::to_string(count) + " " + (count == 1 ? one : many.empty() ? one + "s" : many);
}

}  // namespace

// Score, coins and experience belong to this round alone, while the level is the profile's as it
// stood when FinishRound filled the summary.
std::string AutoPlayer::Describe(const Summary& s) {
    return "round " + std::to_string(s.round) + " " + RoundTexts::ModeTitle(s.mode) +
           ": start word " + ToUpperAscii(s.startWord) + ", " + Counted(s.wordsFound, "word") +
           " found (" + Counted(s.invalidTries, "invalid try", "invalid tries") + ", " +
           Counted(s.hintsUsed, "hint") + "), score " + std::to_string(s.score) + ", coins " +
           std::to_string(s.coins) + ", experience " + std::to_string(s.experience) + ", level " +
           std::to_string(s.level);
}

// Reads the coins off the labels that show them. A label counts if its object's name contains
// "CoinsPrefab" and its text is a plus sign with something after it, so "+50" adds 50. Whether the
// sum goes to the daily or the reward coins was settled by the last Tap made under a reward popup.
void AutoPlayer::CountRewardCredits() {
    static constexpr std::string_view kCounted = " (counted)";
    for (const auto& root : wg::SceneManager::Current().ActiveScene().Roots()) {
        for (wg::ui::Label* label : root->GetComponentsInChildren<wg::ui::Label>()) {
            wg::GameObject& object = label->GetGameObject();
            const std::string& name = object.Name();
            const std::string& text = label->text;
            if (name.find("CoinsPrefab") == std::string::npos ||
                name.find(kCounted) != std::string::npos || text.size() < 2 || text[0] != '+')
                continue;
            (creditIsDaily ? ledger.dailyCoins : ledger.rewardCoins) +=
                std::atoll(text.c_str() + 1);
            // The mark in the name keeps a label from being added again: OnFrame comes here every
            // frame of the watch, and a label can stay up for many of them.
            object.SetName(name + std::string(kCounted));
        }
    }
}

// The visit keeps its own count of store coins and prizes. They are filled into a copy, so asking
// repeatedly never adds them twice.
AutoPlayer::Ledger AutoPlayer::Totals() const {
    Ledger totals = ledger;
    totals.storeCoins = visit.StoreCoins();
    totals.prizes = visit.Prizes();
    return totals;
}

// One log line: a fixed prefix followed by a JSON object that sets the run's ledger beside the
// profile, so the two can be compared.
std::string AutoPlayer::DescribeTotals() const {
    const Ledger totals = Totals();
    // Owned items become a list of "type:item" strings; type 2, item 5 is written as "2:5". An
    // entry brings its own comma unless it is the first.
    std::string equipment;
    for (int type = 0; type < PlayerData::NUM_EQUIPMENT_TYPES; ++type) {
        for (int item = 0; item < SkeletonTools::equipmentCounts[static_cast<size_t>(type)];
             ++item) {
            if (!PlayerData::IsEquipmentUnlocked(type, item)) continue;
            equipment += (equipment.empty() ? "\"" : ",\"") + std::to_string(type) + ":" +
                         std::to_string(item) + "\"";
        }
    }
    std::string skins;
    for (const std::string& skin : PlayerData::UNLOCKED_SKINS)
        skins += (skins.empty() ? "\"" : ",\"") + skin + "\"";
    return "autoplay totals {\"rounds\":" + std::to_string(rounds.size()) +
           ",\"experience\":" + std::to_string(totals.experience) +
           ",\"roundCoins\":" + std::to_string(totals.roundCoins) +
           ",\"rewardCoins\":" + std::to_string(totals.rewardCoins) +
           ",\"dailyCoins\":" + std::to_string(totals.dailyCoins) +
           ",\"hintCoins\":" + std::to_string(totals.hintCoins) +
           ",\"storeCoins\":" + std::to_string(totals.storeCoins) +
           ",\"prizes\":" + std::to_string(totals.prizes) + ",\"profile\":{\"id\":\"" +
           PlayerData::ID + "\",\"coins\":" + std::to_string(PlayerData::GetCoinTotal()) +
           ",\"experience\":" + std::to_string(PlayerData::GetXPTotal()) +
           ",\"level\":" + std::to_string(PlayerData::PLAYER_LEVEL) + ",\"skins\":[" + skins +
           "],\"equipment\":[" + equipment + "]}}";
}

// The plan, the ledger and the timers live in this object and must carry on from scene to scene.
void AutoPlayer::OnCreate() {
    wg::MarkSurvivesSceneLoad(GetGameObject());
}

// Does not block: it only sets the game time before which OnFrame starts no new action. A later
// call replaces the earlier time, it does not add to it.
void AutoPlayer::Wait(float minSeconds, float maxSeconds) {
    nextActionAt = wg::Time::GameTime() + wg::Random::Range(minSeconds, maxSeconds);
}

// Returns false if there is nothing to press: no element, an inactive one, no canvas or no event
// system. Callers can therefore pass a search result straight in. True means that the press was
// queued, not that a button answered it.
bool AutoPlayer::Tap(wg::GameObject* element) {
    if (!element || !element->ActiveInHierarchy()) return false;
    // A reward pays out as its popup closes, in a status bar's animation a moment later.
    if (IsModalUp(Modal::Reward)) {
        // Opens a four-second window in which OnFrame counts coin labels. The kind of reward has
        // to be settled now, while the popup is still there to be searched for; both the
        // persistent and the active scene may hold it.
        creditWatchUntil = wg::Time::GameTime() + 4;
        creditIsDaily = false;
        wg::SceneManager& scenes = wg::SceneManager::Current();
        for (const wg::Scene* scene : {&scenes.PersistentScene(), &scenes.ActiveScene()})
            for (const auto& root : scene->Roots())
                creditIsDaily = creditIsDaily || root->GetComponentInChildren<DailyReward>();
    }
    wg::ui::Canvas* canvas = wg::ui::Canvas::Of(*element);
    wg::ui::EventSystem* events = wg::ui::EventSystem::Current();
    if (!canvas || !events) return false;
    const wg::Rect& r = element->GetTransform().rect;
    // The rectangle is in the element's own space, so its middle is taken there and then mapped: x
    // -50 with width 100 gives 0 before the canvas transform is applied.
    const wg::Vec2 centre =
        canvas->ElementToScreen(*element).Apply({r.x + r.width / 2, r.y + r.height / 2});
    // Down now and up in the next frame, as a finger would.
    events->Queue({wg::PointerEvent::Type::Down, 0, centre});
    // Kept for OnFrame, which queues it on its next call and does nothing else in that frame.
    pendingUp = wg::PointerEvent{wg::PointerEvent::Type::Up, 0, centre};
    return true;
}

// Looks at buttons of the active scene only, by a case-sensitive part of the object's name. The
// first match wins, so a fragment should fit just one button of the scene.
wg::GameObject* AutoPlayer::FindInScene(std::string_view nameFragment) const {
    for (const auto& root : wg::SceneManager::Current().ActiveScene().Roots()) {
        for (wg::ui::Button* button : root->GetComponentsInChildren<wg::ui::Button>()) {
            wg::GameObject& object = button->GetGameObject();
            if (object.Name().find(nameFragment) != std::string::npos) return &object;
        }
    }
    return nullptr;
}

void AutoPlayer::OnFrame() {
    const auto now = std::chrono::steady_clock::now();
    // A default time point means that no frame came before, so the first call adds no sample.
    // Frame times use the real clock, not game time.
    if (lastFrame != std::chrono::steady_clock::time_point{}) {
        frameTimes.Add(std::chrono::duration<double, std::milli>(now - lastFrame).count());
    }
    lastFrame = now;
    // Stands before the test for finished so that a reward still being paid out after the last
    // round is counted too.
    if (wg::Time::GameTime() < creditWatchUntil) CountRewardCredits();
    if (finished) return;
    // The release takes up a whole frame, so the game can react to the press before the next
    // decision looks at the scene.
    if (pendingUp) {
        if (wg::ui::EventSystem* events = wg::ui::EventSystem::Current()) events->Queue(*pendingUp);
        pendingUp.reset();
        return;
    }
    // A round lasts at most a minute and a half plus its extra seconds; ten minutes without
    // one finishing (and a minute of real time, the longest a service call may take with its
    // retries) means the run is stuck somewhere.
    if (wg::Time::GameTime() - lastProgressAt > 600 &&
        now - lastProgressReal > std::chrono::minutes(1)) {
        // Both clocks must have run out, because game time can race far ahead of real time in a
        // headless run. FinishRound restarts both.
        wg::Log::Error("Autoplay made no progress for ten minutes in the scene \"" + sceneName +
                       "\"");
        // Without this the error would be logged again in every frame until the engine stops.
        finished = true;
        wg::Engine::Current().RequestQuit();
        return;
    }
    const std::string& name = wg::SceneManager::Current().ActiveScene().Name();
    // A change is noticed by name only: reloading the same scene leaves sceneSince as it was, and
    // with it the time that StuckInScene measures.
    if (name != sceneName) {
        sceneName = name;
        sceneSince = wg::Time::GameTime();
        Wait(0.8f, 1.4f);
    }
    // Comes before the wait test because CloseAdvert has to run in every frame while an advert is
    // up: it keeps pushing the wait forward itself.
    if (CloseAdvert()) return;
    if (wg::Time::GameTime() < nextActionAt) return;
    // A scene not named here gets no action; the bot waits for the game to leave it, with the
    // stall check above as the limit.
    if (name == kGameScene) {
        PlayRound();
    } else if (name == kCreatorScene) {
        PlayCreator();
    } else if (name == kLevelSelectScene) {
        PlayLevelSelect();
    } else if (name == kTitleScene) {
        PlayTitle();
    }
}

// True as long as an advert is up, whether or not anything was pressed, so that OnFrame leaves the
// scene underneath alone.
bool AutoPlayer::CloseAdvert() {
    Interstitial* ad = Interstitial::Current.Get();
    if (!ad) return false;
    // Like a player: look at it until the close button comes, then press it a moment later.
    if (!ad->CloseOffered()) {
        // Renewed every frame until the button is offered, so the delay counts from about that
        // moment: if the last such frame is at 10.0 s and draws 0.8, the press comes at 10.8 s or
        // just after.
        Wait(0.4f, 1.2f);
    } else if (wg::Time::GameTime() >= nextActionAt) {
        Tap(ad->closeButton.Get());
        Wait(0.8f, 1.4f);
    }
    return true;
}

void AutoPlayer::SkipTo(const char* scene) {
    wg::Log::Warning("Autoplay: nothing to press in the scene \"" + sceneName + "\"; opening \"" +
                     scene + "\" directly");
    // Going straight to the game passes by the menus, so the mode has to be set here before the
    // scene loads.
    if (std::string_view(scene) == kGameScene) StaticData::GAMETYPE_SELECTED = mode;
    wg::SceneManager::Current().LoadScene(scene);
    Wait(1.0f, 2.0f);
}

// Counts from the last change of scene name, not from the last press, so several attempts fit into
// the eight seconds.
bool AutoPlayer::StuckInScene() const {
    return wg::Time::GameTime() - sceneSince > 8;
}

void AutoPlayer::PlayTitle() {
    if (signIn) {
        // Headless runs race ahead of the server's answers: wait for them, and for the scene
        // change that a sign-in starts.
        if (signin::CirrusAuth::IsProcessing()) return;
        if (wg::Current<SceneController>::Get() && wg::Current<SceneController>::Get()->IsChangingScene()) return;
        if (wg::GameObject* yes = FindActiveButton({"Yes"})) {
            Tap(yes);  // the sign-in failed: play on, it is tried again later
            Wait(1.0f, 2.0f);
            return;
        }
        // The flag is set only when the tap was queued; a button that is absent or inactive is
        // looked for again on a later call.
        if (!signInPressed && Tap(FindInScene("GooglePlaySignIn"))) {
            signInPressed = true;
            Wait(1.0f, 2.0f);
            return;
        }
    }
    // A notice over the title (the profile held by another copy, a connection trouble): close
    // it as a player would, or nothing under it can be pressed.
    if (wg::GameObject* dismiss = FindOverlayDismissButton()) {
        Tap(dismiss);
        Wait(0.8f, 1.5f);
        return;
    }
    // After the sign-in the next scene is on its way; a second press would sign in again.
    const bool pressed = signIn ? signInPressed : Tap(FindInScene("Guest"));
    // A guest run skips ahead only if its button cannot be pressed, and otherwise goes on pressing
    // it. A signed-in run skips even after a press, since the scene change it waits for may never
    // come.
    if ((!pressed || signIn) && StuckInScene()) {
        // A negative index means that the scene manager does not have a level select, and the game
        // scene is opened instead.
        SkipTo(wg::SceneManager::Current().IndexOf(kLevelSelectScene) >= 0 ? kLevelSelectScene
                                                                           : kGameScene);
        return;
    }
    Wait(1.0f, 2.0f);
}

// From here OnFrame starts no more actions. The signed-in path does not quit at once: the sequence
// asks for it when its check is over.
void AutoPlayer::End() {
    finished = true;
    if (signIn) {
        StartSequence(CheckCloudAndQuit());
    } else {
        wg::Engine::Current().RequestQuit();
    }
}

namespace {

// What of the profile's coins, experience and owned items the cloud values lack; empty when the
// cloud holds all of it.
std::string MissingFromCloud(const wg::services::CloudValues& cloud) {
    // An absent key reads as empty text, which equals no number and no "1", so it is reported like
    // a wrong value.
    auto value = [&](const std::string& key) {
        auto it = cloud.find(key);
        return it == cloud.end() ? std::string() : it->second;
    };
    // Every entry starts with a space so that the list can follow directly on "the profile's" in
    // the error message. Coins and experience must match exactly; items and skins only need to be
    // present, and extra ones in the cloud are not reported.
    std::string missing;
    if (value(PlayerData::COINS_KEY) != std::to_string(PlayerData::GetCoinTotal()))
        missing += " coins";
    if (value(PlayerData::XP_KEY) != std::to_string(PlayerData::GetXPTotal()))
        missing += " experience";
    for (int type = 0; type < PlayerData::NUM_EQUIPMENT_TYPES; ++type) {
        for (int item = 0; item < SkeletonTools::equipmentCounts[static_cast<size_t>(type)];
             ++item) {
            // The two numbers are joined without a separator: type 2, item 5 looks up the prefix
            // followed by "25".
            const std::string key = std::string(PlayerData::EQUIPMENT_KEY) + std::to_string(type) +
                                    std::to_string(item);
            if (PlayerData::IsEquipmentUnlocked(type, item) && value(key) != "1")
                missing += " " + key;
        }
    }
    // Skins sit in slots, and which slot holds which skin does not matter, so the values are
    // compared as a set. They are stored with quotation marks around them, hence the added quotes
    // in the lookup.
    std::set<std::string> skins;
    for (const auto& [key, text] : cloud)
        if (key.rfind(PlayerData::UNLOCKED_SKIN_SLOT_KEY, 0) == 0) skins.insert(text);
    for (const std::string& skin : PlayerData::UNLOCKED_SKINS)
        if (!skins.count("\"" + skin + "\"")) missing += " " + skin;
    return missing;
}

}  // namespace

// Runs as a sequence because uploads and loads finish in later frames. Problems are logged, and
// the quit request at the end is reached either way.
wg::Sequence AutoPlayer::CheckCloudAndQuit() {
    // A prize won at the last round's end may be written after the sync it started: sync again
    // until the cloud holds what the profile holds, a few times at most.
    std::string cloudCoins, missing, failure;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The preferences are saved before the upload starts, in every attempt.
        Prefs::Save();
        CirrusCloudSave::UploadCurrentSave();
        const double start = wg::Time::GameTime();
        // Settled means that no upload is running and none is left pending. After 30 seconds of
        // game time the check goes on regardless and judges by what the cloud returns.
        auto settled = wg::WaitUntil([start] {
            return (!CirrusCloudSave::IsUploading() && CirrusCloudSave::currentSave.Empty()) ||
                   wg::Time::GameTime() - start > 30;
        });
        co_await settled;
        // Forget the previous attempt's error, or one failed load would spoil a later success.
        failure.clear();
        if (!signin::CirrusAuth::IsAuthenticated()) {
            failure = "not signed in";
            // Trying again would not help without a sign-in, so the loop ends here with the reason
            // kept.
            break;
        }
        auto load = wg::services::GameServices::Client().LoadAllValues();
        auto loaded = wg::WaitUntil([load] { return load.IsDone(); });
        co_await loaded;
        // A failed load shows up as an exception from Result; it is noted, and the next attempt
        // may still succeed.
        try {
            const auto values = load.Result();
            auto coins = values.find(PlayerData::COINS_KEY);
            cloudCoins = coins == values.end() ? "" : coins->second;
            missing = MissingFromCloud(values);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (failure.empty() && missing.empty()) break;
        co_await wg::WaitSeconds(1.0f);
    }
    const std::int32_t local = PlayerData::GetCoinTotal();
    if (onReport)
        onReport("cloud coins " + (cloudCoins.empty() ? "none" : cloudCoins) + ", profile coins " +
                 std::to_string(local));
    // The failure is tested first because the missing list may then be left over from an earlier
    // attempt.
    if (!failure.empty()) {
        wg::Log::Error("Autoplay could not read the cloud's coins: " + failure);
    } else if (!missing.empty()) {
        wg::Log::Error("Autoplay: the cloud lacks the profile's" + missing);
    }
    wg::Engine::Current().RequestQuit();
}

void AutoPlayer::PlayCreator() {
    if (!visit.Active()) visit.Begin(MetaGameVisit::Route::CreatorFirst);
    // Half a minute is more than any visit takes: leave, as a player would.
    if (!visit.StepCreator() && wg::Time::GameTime() - sceneSince > 30) {
        // Past any visit: close what covers the creator, answer yes, leave.
        wg::GameObject* next = FindActiveButton({"AdClose", "Yes", "Collect", "Close"});
        // "Done" is looked for only if none of the covering buttons is found. If it is absent too,
        // Tap gets null and the next call tries again.
        Tap(next ? next : FindActiveButton({"Done"}));
    }
    Wait(0.5f, 1.0f);
}

void AutoPlayer::PlayLevelSelect() {
    // A visit goes before everything else here. If this step ends it, the code below goes on to
    // start the next round in the same call.
    if (visit.Active()) {
        visit.StepLevelSelect();
        if (visit.Active()) {
            Wait(0.5f, 1.0f);
            return;
        }
    }
    // The daily reward (or any popup) over the level select: collect or close it first.
    if (wg::GameObject* dismiss = FindOverlayDismissButton()) {
        Tap(dismiss);
        Wait(0.8f, 1.5f);
        return;
    }
    // The modes outside the carousel have buttons of their own.
    if (mode == StaticData::GAMETYPE::DailyWord || IsPractice(mode)) {
        const char* button = IsPractice(mode) ? "Practice" : "Daily";
        // The skip needs both a failed tap and eight seconds in the scene, which leaves the button
        // time to appear.
        if (!Tap(FindInScene(button)) && StuckInScene()) SkipTo(kGameScene);
        Wait(1.0f, 2.0f);
        return;
    }
    GameSelectController* carousel = nullptr;
    for (const auto& root : wg::SceneManager::Current().ActiveScene().Roots()) {
        if ((carousel = root->GetComponentInChildren<GameSelectController>())) break;
    }
    if (!carousel) {
        if (StuckInScene()) SkipTo(kGameScene);
        return;
    }
    // One press of the arrow per call; the type is read afresh after the wait, so a press that had
    // no effect is simply repeated.
    if (carousel->Type() != mode) {
        Tap(carousel->nextArrow ? &carousel->nextArrow->GetGameObject() : nullptr);
        Wait(0.4f, 0.8f);
        return;
    }
    Tap(carousel->startGameBtn ? &carousel->startGameBtn->GetGameObject() : nullptr);
    Wait(1.0f, 2.0f);
}

// The caller must have checked that the board exists. Without a dictionary the word list is empty,
// and each attempt starts out as a non-word.
void AutoPlayer::PlanRound() {
    TileController* board = wg::Current<TileController>::Get();
    plannedFor = board->SelectedWord();
    words = StaticData::WORD_HASH ? FindWordsIn(plannedFor, *StaticData::WORD_HASH)
                                  : std::vector<std::string>{};
    for (size_t i = words.size(); i > 1; --i) {
        std::swap(words[i - 1],
                  words[static_cast<size_t>(wg::Random::Range(0, static_cast<int>(i)))]);
    }
    nextWord = 0;
    steps.clear();
    nextStep = 0;
    roundOver = false;
    // Clears the previous round's counters. The number starts at 1, since finished rounds are what
    // the list holds, and the mode is the one really being played, which may differ from the one
    // asked for.
    current = {};
    current.round = static_cast<int>(rounds.size()) + 1;
    current.mode = StaticData::GAMETYPE_SELECTED;
    current.startWord = plannedFor;
    // Without a clock the bot calls it a day after a handful of words, as a player would.
    practiceWords = static_cast<size_t>(wg::Random::Range(3, 9));
}

// Builds the steps for one word: clear the row if needed, perhaps shuffle or take a hint, place
// the letters, then submit. PlayRound calls it whenever the previous list is used up.
void AutoPlayer::PlanNextAttempt() {
    steps.clear();
    nextStep = 0;
    // A practice round ends after the planned number of words, or sooner if the start word holds
    // fewer: with 6 planned and 4 found, the End step comes after 4.
    if (IsPractice(StaticData::GAMETYPE_SELECTED) &&
        nextWord >= std::min(practiceWords, words.size())) {
        steps.push_back({Step::Kind::End, 0});
        return;
    }
    std::string attempt;
    // One roll picks the kind of attempt: below 0.12 a non-word, from 0.12 to 0.15 a word already
    // drawn, above that the next new one. Before any word is drawn the middle band gives a new
    // word too; once the list is used up, only non-words are left.
    const float roll = wg::Random::Range(0.0f, 1.0f);
    if (roll < 0.12f || nextWord >= words.size()) {
        attempt = NonWord(plannedFor);
        ++current.invalidTries;
    } else if (roll < 0.15f && nextWord > 0) {
        attempt = words[static_cast<size_t>(wg::Random::Range(0, static_cast<int>(nextWord)))];
    } else {
        attempt = words[nextWord++];
    }
    // A rejected word stays in the row; like a player, clear it before the next try.
    if (wg::Current<TileController>::Get() &&
        wg::Current<TileController>::Get()->LastPlacedSlot() >= 0) {
        steps.push_back({Step::Kind::Clear, 0});
    }
    // Now and then, like a player looking for a word, shuffle the tiles first, or (more rarely,
    // once a round at most, and with the coins for it) take a hint and spell the word it
    // starts. The roll that chose a real word decides, so the plan draws no more numbers.
    if (roll >= 0.15f && roll < 0.22f) steps.push_back({Step::Kind::Shuffle, 0});
    // The hint puts down the first letter itself, so only the rest is spelled out.
    std::size_t hinted = 0;  // letters the hint places
    if (roll >= 0.22f && roll < 0.235f) {
        if (std::string word = HintedWord(); !word.empty()) {
            attempt = std::move(word);
            hinted = 1;
            steps.push_back({Step::Kind::Hint, 0});
            steps.push_back({Step::Kind::AnswerYes, 0});
            steps.push_back({Step::Kind::AwaitHint, 0});
        }
    }
    const size_t firstLetter = steps.size();
    for (char c : attempt.substr(hinted))
        steps.push_back({Step::Kind::Letter, c});
    // Now and then a slip: a letter taken back and placed again, or the row cleared.
    if (attempt.size() > 3 && wg::Random::Range(0.0f, 1.0f) < 0.1f) {
        // Goes in after two letters: "stone", typed from its first letter, becomes s, t, take
        // back, t, o, n, e. The length test above makes sure that two letter steps exist.
        steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(firstLetter + 2),
                     {{Step::Kind::TakeBack, 0}, {Step::Kind::Letter, attempt[1]}});
    }
    // One attempt in twenty is given up instead of submitted. Its word was already drawn from the
    // list, so it comes back only as a repeat.
    if (wg::Random::Range(0.0f, 1.0f) < 0.05f) {
        steps.push_back({Step::Kind::Clear, 0});
    } else {
        steps.push_back({Step::Kind::Submit, 0});
    }
}

// Works out which word a hint would start, or gives an empty string when none should be taken.
// PlanNextAttempt types this word from its second letter on, so the answer has to agree with what
// the Hint button places.
std::string AutoPlayer::HintedWord() const {
    const TileController* board = wg::Current<TileController>::Get();
    const ScoreController* score = wg::Current<ScoreController>::Get();
    if (!board || !score || score->HintsUsed() > 0 || !FindInScene("Hint") ||
        PlayerData::GetCoinTotal() < kHintPriceCoins)
        return {};
    const MissedWords unfound = RoundMissedWords::For(plannedFor, board->SubmittedWords());
    // Common words go in front of the rarer ones. The row is passed as blanks, one per letter of
    // the start word, because the plan clears it before the hint.
    std::vector<std::string> words = unfound.common;
    words.insert(words.end(), unfound.rarer.begin(), unfound.rarer.end());
    const std::optional<HintStep> step = NextHint(std::string(plannedFor.size(), ' '), words);
    return step ? step->word : std::string();
}

// Lets a step wait for the game without blocking. PlayRound has already moved past the step, so
// stepping back makes the next call repeat it. After four seconds it gives up and returns false as
// if done, so callers must check again what they waited for. A negative start time means that no
// wait is running.
bool AutoPlayer::KeepWaiting(bool done) {
    if (stepWaitingSince < 0) stepWaitingSince = wg::Time::GameTime();
    if (done || wg::Time::GameTime() - stepWaitingSince > 4) {
        stepWaitingSince = -1;
        return false;
    }
    --nextStep;
    return true;
}

void AutoPlayer::PlayRound() {
    TileController* board = wg::Current<TileController>::Get();
    HUDController* hud = wg::Current<HUDController>::Get();
    if (!board || !hud) return;
    if (StaticData::IS_PAUSED) {
        // A level-up or reward popup over the round's end: close it first, as a player would.
        if (wg::GameObject* dismiss = FindOverlayDismissButton()) {
            Tap(dismiss);
            Wait(0.8f, 1.5f);
            return;
        }
        // Books the round once: roundOver stays set while the end panel is open, and an empty
        // plannedFor means that no round of the bot's own was under way.
        if (hud->EndPanelOpen() && !roundOver && !plannedFor.empty()) FinishRound();
        if (roundOver && hud->EndPanelOpen()) {
            if (static_cast<int>(rounds.size()) >= roundsToPlay) {
                End();
                return;
            }
            // A Daily Word round is started from the mode selection each time; a new game in
            // the scene would be a Normal one.
            const bool hasModes = wg::SceneManager::Current().IndexOf(kLevelSelectScene) >= 0;
            const bool viaModes = mode == StaticData::GAMETYPE::DailyWord && hasModes;
            const char* next = viaModes ? "LevelSelect" : "NewGame";
            if (visitDue && hasModes && wg::SceneManager::Current().IndexOf(kCreatorScene) >= 0) {
                // Alternate between the store on the level select and the creator's own.
                visitDue = false;
                visit.Begin(visits++ % 2 == 0 ? MetaGameVisit::Route::StoreFirst
                                              : MetaGameVisit::Route::CreatorFirst);
            }
            if (visit.Active())
                next = visit.CurrentRoute() == MetaGameVisit::Route::StoreFirst ? "LevelSelect"
                                                                                : "Creator";
            // If the button is not there, nothing is pressed; roundOver is still set, so a later
            // call comes back here and tries again.
            Tap(hud->endNoLoginPanel ? hud->endNoLoginPanel->Find(next) : nullptr);
            plannedFor.clear();
            Wait(1.0f, 1.5f);
        }
        return;
    }
    if (!board->HasBoard()) return;
    // A round under way: whatever visit was planned did not happen.
    if (visit.Active()) visit.End();
    // The word alone would not do, as the next round may be dealt the same start word; roundOver
    // marks that one as new.
    if (plannedFor != board->SelectedWord() || roundOver) PlanRound();
    // Planning takes a call of its own, with a longer pause than between steps, like a player
    // thinking of the next word.
    if (nextStep >= steps.size()) {
        PlanNextAttempt();
        Wait(0.5f, 1.2f);
        return;
    }
    // The index moves on before the step runs; KeepWaiting relies on that when it steps back.
    const Step step = steps[nextStep++];
    switch (step.kind) {
        case Step::Kind::Letter:
            // Presses the first tile that shows the letter and can be pressed, and just that one.
            // If there is none, the step passes without a tap.
            for (const wg::Ref<Tile>& tile : board->StartTiles()) {
                if (tile && tile->Interactable() &&
                    tile->Letter() == static_cast<char16_t>(step.letter)) {
                    Tap(&tile->GetGameObject());
                    break;
                }
            }
            break;
        case Step::Kind::TakeBack: {
            const int32_t slot = board->LastPlacedSlot();
            if (slot >= 0) Tap(&board->EndTiles()[static_cast<size_t>(slot)]->GetGameObject());
            break;
        }
        case Step::Kind::Submit:
            Tap(FindInScene("Submit"));
            break;
        case Step::Kind::Clear:
            Tap(FindInScene("Clear"));
            break;
        case Step::Kind::End:
            Tap(hud->endRoundButton.Get());
            break;
        case Step::Kind::Shuffle:
            Tap(FindInScene("Shuffle"));
            break;
        case Step::Kind::Hint:
            // Noted before the press, so that AwaitHint can tell this hint from those already
            // used.
            hintsBeforeHint = wg::Current<ScoreController>::Get()
                                  ? wg::Current<ScoreController>::Get()->HintsUsed()
                                  : 0;
            Tap(FindInScene("Hint"));
            break;
        case Step::Kind::AnswerYes: {
            wg::GameObject* yes = FindActiveButton({"Yes"});
            // The question may take a few frames to appear, so look again shortly. After the time
            // limit the button can still be null, hence the test before the tap.
            if (KeepWaiting(yes != nullptr)) {
                Wait(0.1f, 0.2f);
                return;
            }
            if (yes) Tap(yes);
            break;
        }
        case Step::Kind::AwaitHint: {
            const ScoreController* score = wg::Current<ScoreController>::Get();
            // Typing before the hint's letter is in place would put the others into the wrong
            // slots.
            if (KeepWaiting(score && score->HintsUsed() > hintsBeforeHint)) {
                Wait(0.1f, 0.2f);
                return;
            }
            break;
        }
    }
    Wait(0.18f, 0.42f);
}

// Runs while the end panel is up, because the board and the score are read from the scene that the
// next press leaves.
void AutoPlayer::FinishRound() {
    TileController* board = wg::Current<TileController>::Get();
    ScoreController* score = wg::Current<ScoreController>::Get();
    roundOver = true;
    current.wordsFound = board ? static_cast<int>(board->SubmittedWords().size()) : 0;
    current.score = score ? score->GameScore() : 0;
    current.hintsUsed = score ? score->HintsUsed() : 0;
    current.coins = score ? score->CoinsEarned() : 0;
    // A round without score books no experience, whatever the controller reports.
    current.experience = score && current.score > 0 ? score->XpEarned() : 0;
    current.level = PlayerData::PLAYER_LEVEL;
    ledger.experience += current.experience;
    ledger.roundCoins += current.coins;
    // The ledger keeps what the hints cost as a positive sum; two hints add twice the price. The
    // count is widened first so that the product is formed in 64 bits.
    ledger.hintCoins += static_cast<int64_t>(current.hintsUsed) * kHintPriceCoins;
    rounds.push_back(current);
    // Stays set until PlayRound begins a visit. With an interval of 3 it would be set after rounds
    // 3, 6 and 9.
    if (static_cast<int>(rounds.size()) % kRoundsBetweenVisits == 0) visitDue = true;
    // A finished round is the progress that the stall check in OnFrame looks for, on both clocks.
    lastProgressAt = wg::Time::GameTime();
    lastProgressReal = std::chrono::steady_clock::now();
    // Called after the ledger and the list are updated, so totals asked for in the callback
    // include this round.
    if (onRound) onRound(current);
    Wait(1.0f, 2.0f);
}
