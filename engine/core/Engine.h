#pragma once
// The engine: owns the clock, the scenes, the sequences, the subsystems, and runs the frame.
//
// One frame, in order (Engine::Frame):
//   1. platform events: pointer, keys, focus, quit; completions posted to the main thread
//   2. UI event dispatch (systems' UiDispatch): clicks, drags, slider changes
//   3. OnStart of components that have not started (created in an earlier frame)
//   4. OnFrame of every enabled component on an active object
//   5. resumption of the sequences that are due
//   6. deferred destroys, a pending scene load, then the destroys that the load caused
//   7. systems' LateFrame, then rendering (systems' Render)
//
// Work off the main thread goes through Background(); the engine's destructor finishes and joins
// it before anything else ends, so no job outlives the engine or reads what it owned, then runs
// the completions posted to the main thread one last time.
#include <chrono>
#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/BackgroundWork.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Platform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace wg {

class Component;
class GameObject;

// When Engine::Run stops by itself, and how it measures time.
struct RunOptions {
    std::optional<int64_t> maxFrames;
    std::optional<double> maxSeconds;  // of game-loop time (fixed steps count their step)
    std::optional<double> fixedStep;   // seconds per frame instead of the real elapsed time
};

class Engine {
public:
    explicit Engine(std::unique_ptr<Platform> platform = std::make_unique<NullPlatform>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process. Asserts when there is none.
    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame that took `deltaSeconds` of real time (see the order above); without
    // `draw` the systems' Render is left out (LateFrame still runs).
    void Frame(double deltaSeconds, bool draw = true);
    // Runs frames until a quit request or a limit of `options`; then quits (OnQuit) and returns.
    void Run(const RunOptions& options = {});
    // Ends Run after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Calls OnQuit on every component once; Run does it on the way out.
    void Quit();
    // While a hold is alive, Run does not wait for the display between frames: a loading
    // screen or a fade that waits on work done one step a frame gets through it as fast as the
    // work allows. It then draws only once a display interval has passed since it last drew,
    // so the screen still animates without every frame paying for a picture. Holds are
    // counted; each ends when destroyed (a coroutine's local ends with the coroutine).
    class UnpacedHold {
    public:
        explicit UnpacedHold(Engine& engine) : engine_(&engine) { ++engine.unpacedHolds_; }
        ~UnpacedHold() {
            if (engine_) --engine_->unpacedHolds_;
        }
        UnpacedHold(UnpacedHold&& other) noexcept
            : engine_(std::exchange(other.engine_, nullptr)) {}
        UnpacedHold(const UnpacedHold&) = delete;
        UnpacedHold& operator=(const UnpacedHold&) = delete;
        UnpacedHold& operator=(UnpacedHold&&) = delete;

    private:
        Engine* engine_;
    };
    bool IsUnpaced() const { return unpacedHolds_ > 0; }

    // Runs OnFocusChanged on every live component at once.
    void NotifyFocusChanged(bool hasFocus);

    FrameClock& Clock() { return clock_; }
    const FrameClock& Clock() const { return clock_; }
    SceneManager& Scenes() { return *scenes_; }
    SequenceScheduler& Sequences() { return scheduler_; }
    Input& GetInput() { return input_; }
    Platform& GetPlatform() { return *platform_; }
    BackgroundWork& Background() { return background_; }
    wg::ScreenSize GetScreenSize() const { return platform_->Size(); }

    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* found = dynamic_cast<T*>(s.get())) return found;
        }
        return nullptr;
    }

    // Deferred to the end of the frame. Destroying an object destroys its children.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Moves the root of `object`'s hierarchy into the persistent scene.
    void MarkSurvivesSceneLoad(GameObject& object);

    // While a build scope is open, components added get OnCreate / OnEnable only when the
    // outermost scope closes (templates and scene builders use this).
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

    // Number of live game objects and components, for leak checks in soak tests.
    size_t ComponentCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    void Register(Component& component);
    void Unregister(Component& component);
    // Whether activation of a new object is held back by an open build scope; if so the object
    // is queued and activated when the scope closes.
    bool DeferActivation(GameObject& object);
    void StartNewComponents();
    void RunFrameMoments();
    void FlushDestroys();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    // The two halves of a component's end, in this order for every way it goes (destroyed
    // alone, with its object, or with its scene); disabling alone is the first half.
    // TakeOutOfPlay: a live component's sequences stop, then OnDisable.
    // EndComponent: its sequences stop again (OnDisable may have started one, say a closing
    // fade, and nothing of the component may run after OnDestroy), then OnDestroy for one that
    // got OnCreate, then it leaves the registry.
    void TakeOutOfPlay(Component& component);
    void EndComponent(Component& component);
    void CompactRegistry();

    std::unique_ptr<Platform> platform_;
    FrameClock clock_;
    Input input_;
    SequenceScheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    BackgroundWork background_;

    std::vector<Component*> components_;  // every registered component; holes are nullptr
    std::vector<Ref<Component>> pendingStart_;
    // Destroy requests in the order they were made; one of the two refs is set.
    struct DestroyRequest {
        Ref<GameObject> object;
        Ref<Component> component;
    };
    std::vector<DestroyRequest> destroyQueue_;
    std::vector<Ref<GameObject>> deferredActivation_;
    int buildDepth_ = 0;
    int unpacedHolds_ = 0;
    bool registryHasHoles_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    Engine* previous_ = nullptr;
};

// Shortcuts to the current engine.
void Destroy(GameObject& object);
void Destroy(Component& component);
void MarkSurvivesSceneLoad(GameObject& object);

}  // namespace wg
