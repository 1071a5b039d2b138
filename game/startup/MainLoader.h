#pragma once
// The loader scene's start-up work: reads the four word lists into StaticData, prepares the
// player profile and the clothing atlas, then tells the loading bar to finish, which opens
// "title". Spread over many frames (at most 337 lines a frame) so the loading screen animates.
// Each list is checked as it loads (WordListCheck); damaged lists still load as read, and no
// round is dealt from them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/storage/EncryptedPrefs.h"
#include "game/startup/LoadingBar.h"

// The loader's calls into the player profile and the clothing catalogue, in the order of the
// profile stage. The scene gives the loader ProfileStartup, which reaches PlayerData, Prefs and
// the clothing catalogue; tests give it a recorder.
class StartupProfile {
public:
    virtual ~StartupProfile() = default;
    // PlayerData.IS_INITIALIZED: the profile stage has already run in this process.
    virtual bool IsInitialized() = 0;
    // PlayerData.NUM_EQUIPMENT_TYPES = the number of clothing types.
    virtual void SetNumEquipmentTypes() = 0;
    // Opens the encrypted preference store; reads and writes work afterwards.
    virtual void InitEncryptedStore(const std::string& password, const std::string& salt) = 0;
    // Starts the store's key derivation off the main thread, at the start of the load, so the
    // keys are ready by the time InitEncryptedStore opens it.
    virtual void PrepareEncryptedStore(const std::string& password, const std::string& salt) {}
    // PlayerData.SetupInitialDataValues(): first-launch defaults, then the profile loads.
    virtual void SetupInitialDataValues() = 0;
    // SkeletonTools.LoadAtlas(): the clothing atlas, over as many frames as it needs.
    virtual wg::Sequence LoadAtlas() = 0;
    // PlayerData.CreateUnlockedSkinList(), then PlayerData.IS_INITIALIZED = true.
    virtual void CreateUnlockedSkinListAndFinish() = 0;
};

class MainLoader : public wg::Component {
public:
    // The number of lines a full load is expected to handle; used only by the estimate.
    static constexpr float totIterations = 56026;
    // A batch ends as soon as `iter` exceeds this: after 337 lines.
    static constexpr float gap = 336.156f;

    wg::Ref<LoadingBar> loadingBar;
    std::unique_ptr<StartupProfile> profile;
    // The encrypted preference store's password and salt (16 ASCII letters and digits each),
    // settings a build carries; their defaults are the store's shipped values.
    std::string encryptedStorePassword = wg::EncryptedPrefs::Settings{}.password;
    std::string encryptedStoreSalt = wg::EncryptedPrefs::Settings{}.salt;

    // The error logged for a line of "Text/combinations" that is not a 32-bit integer.
    static constexpr std::string_view parseError = "FAILED TO PARSE STRING TO INT!";

    // A signed decimal 32-bit integer: an optional sign and ASCII digits, nothing else.
    static std::optional<int32_t> ParseCount(std::string_view text);

protected:
    void OnStart() override;

private:
    wg::Sequence LoadAllData();
    wg::Sequence CreateEndWordsHash();
    wg::Sequence CreateBlockedWordsHash();
    wg::Sequence CreateStartAndCombosList();
    wg::Sequence LoadPlayerData();

    // Counts a handled line; true when the batch is full and the reader must wait a frame.
    bool EndOfBatch();
    void CalculateApproxTimeToLoad(float lines);
    void CheckDealableStartWords() const;

    // Lines handled since the last frame break, shared by the three readers.
    float iter = 0;
    bool didCalcTime = false;
    // Game-clock time at which loading began.
    float startTime = 0;
};
