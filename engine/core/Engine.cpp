#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"

namespace wg {
namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(std::unique_ptr<Platform> platform)
    : platform_(std::move(platform)),
      scheduler_(clock_),
      scenes_(new SceneManager(*this)),
      previous_(gCurrent) {
    // Set after the members are built, so Current() does not yet return this engine while they are
    // constructed. Since each engine restores the one before it, nested engines must be destroyed
    // in reverse order.
    gCurrent = this;
}

Engine::~Engine() {
    // First, so that no job is still running while anything else of the engine ends.
    background_.Stop();
    // What ended with the engine (jobs just finished, service calls closed on the way out)
    // completes while the scenes still stand: a coroutine waiting on it finishes and frees
    // itself instead of staying suspended for good.
    MainThread::Drain();
    for (auto& system : systems_)
        system->Shutdown(*this);
    scenes_->DestroyAllScenes();
    systems_.clear();
    scenes_.reset();
    gCurrent = previous_;
}

Engine& Engine::Current() {
    assert(gCurrent && "No engine: create a wg::Engine (or a testing::HeadlessApp) first");
    return *gCurrent;
}

bool Engine::HasCurrent() {
    return gCurrent != nullptr;
}

void Engine::Frame(double deltaSeconds, bool draw) {
    clock_.Advance(deltaSeconds);

    // 1. Platform events, and completions of asynchronous work.
    input_.BeginFrame();
    platform_->PollEvents(*this);
    MainThread::Drain();

    // 2. UI event dispatch.
    for (auto& system : systems_)
        system->UiDispatch(*this);

    // 3-5. Scene start of new components, each-frame moments, due sequences.
    StartNewComponents();
    RunFrameMoments();
    scheduler_.ResumeDue();

    // 6. Structure changes happen here and nowhere else.
    FlushDestroys();
    // The flush before this settles destroys asked for during the frame. The one after it takes
    // those raised by the scene change, so they do not linger into the next frame.
    scenes_->ApplyPending();
    FlushDestroys();
    CompactRegistry();

    // 7. Rendering.
    for (auto& system : systems_)
        system->LateFrame(*this);
    // A frame that is not drawn has still run everything above, LateFrame included.
    if (!draw) return;
    for (auto& system : systems_)
        system->Render(*this);
}

void Engine::Run(const RunOptions& options) {
    using Steady = std::chrono::steady_clock;
    auto last = Steady::now();
    auto lastDrawn = last;
    double elapsed = 0;
    int64_t frames = 0;
    bool drewLast = true;
    while (!quitRequested_) {
        const auto frameStart = Steady::now();
        const double real = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        // A long stall (a debugger, a suspended laptop) must not become one giant step.
        const double step = options.fixedStep ? *options.fixedStep : std::min(real, 0.25);
        const bool paced = options.fixedStep || !IsUnpaced();
        // Unpaced, the loop runs as fast as it can but draws only once per frame interval: at 600
        // frames a second and an interval of 1/60 s, about one frame in ten is drawn.
        drewLast = paced || std::chrono::duration<double>(frameStart - lastDrawn).count() >=
                                platform_->FrameInterval();
        if (drewLast) lastDrawn = frameStart;
        // The first real-time frame has no earlier frame to measure from, so it advances by zero.
        // A fixed step counts from the first frame on.
        Frame(frames == 0 && !options.fixedStep ? 0.0 : step, drewLast);
        elapsed += frames == 0 && !options.fixedStep ? 0.0 : step;
        ++frames;
        if (options.maxFrames && frames >= *options.maxFrames) break;
        if (options.maxSeconds && elapsed >= *options.maxSeconds) break;
        if (!options.fixedStep && !IsUnpaced()) {
            platform_->WaitForNextFrame(
                std::chrono::duration<double>(Steady::now() - frameStart).count());
        }
    }
    // What a run leaves on screen (and in a screenshot) is its last frame.
    if (!drewLast) {
        for (auto& system : systems_)
            system->Render(*this);
    }
    Quit();
}

void Engine::Quit() {
    if (quitDone_) return;
    // Set before the callbacks, so an OnQuit that calls Quit again does not start a second round.
    quitDone_ = true;
    // The size is read again on each pass, so components registered by an OnQuit are visited too.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (Component* c = components_[i]; c && c->created_) c->OnQuit();
    }
}

void Engine::NotifyFocusChanged(bool hasFocus) {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (Component* c = components_[i]; c && c->live_) c->OnFocusChanged(hasFocus);
    }
}

void Engine::Register(Component& component) {
    components_.push_back(&component);
    // The start queue holds a Ref, not a pointer, because the component may be destroyed before
    // its turn comes.
    pendingStart_.emplace_back(&component);
}

void Engine::Unregister(Component& component) {
    auto it = std::find(components_.begin(), components_.end(), &component);
    // The slot is nulled, not erased, because a walk may be in progress and erasing would shift
    // later components under its index.
    if (it != components_.end()) {
        *it = nullptr;
        registryHasHoles_ = true;
    }
}

void Engine::CompactRegistry() {
    if (!registryHasHoles_) return;
    registryHasHoles_ = false;
    std::erase(components_, nullptr);
}

size_t Engine::ComponentCount() const {
    return std::count_if(components_.begin(), components_.end(),
                         [](const Component* c) { return c != nullptr; });
}

// True means the activation is queued and the caller must not do it now.
bool Engine::DeferActivation(GameObject& object) {
    if (buildDepth_ == 0) return false;
    deferredActivation_.emplace_back(&object);
    return true;
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) {
    ++engine_.buildDepth_;
}

Engine::BuildScope::~BuildScope() {
    if (--engine_.buildDepth_ > 0) return;
    // Parents were queued before their children, so each object sees its whole subtree built;
    // RefreshActivation of a parent already covers its children, the rest are no-ops.
    auto queued = std::move(engine_.deferredActivation_);
    // The queue was moved out first because activation runs component callbacks, which may open a
    // build scope of their own and queue more objects.
    engine_.deferredActivation_.clear();
    for (auto& ref : queued) {
        if (GameObject* object = ref.Get()) object->RefreshActivation();
    }
}

void Engine::StartNewComponents() {
    const int64_t frame = clock_.Frame();
    // Components created by an OnStart wait for the next frame: they are appended past `count`.
    std::vector<Ref<Component>> waiting;
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (!c || c->started_) continue;
        // A component created in frame 10 gets OnStart in frame 11 at the earliest. One that is
        // disabled stays in the queue until it is live.
        if (c->live_ && c->createdFrame_ < frame) {
            c->started_ = true;
            c->OnStart();
        } else {
            waiting.push_back(ref);  // not created yet, disabled, or created this frame
        }
    }
    // Older waiting components go ahead of those registered during this pass, which keeps the
    // order of creation.
    waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_ = std::move(waiting);
}

void Engine::RunFrameMoments() {
    // Components added during the walk are left out. Each slot is read afresh, since an earlier
    // OnFrame may have emptied it or made the list reallocate.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) c->OnFrame();
    }
}

void Engine::Destroy(GameObject& object) {
    // The flag makes a repeated request harmless, so an object is queued once however many callers
    // ask.
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.push_back({Ref<GameObject>(object), {}});
}

void Engine::Destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    destroyQueue_.push_back({{}, Ref<Component>(component)});
}

void Engine::FlushDestroys() {
    // A destroy may ask for more destroys (OnDestroy destroying a sibling); loop until settled.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& request : batch) {
            // Looked up at this point because an earlier request in the batch may have destroyed
            // it already, as when a component and its object are both queued.
            if (GameObject* o = request.object.Get()) DestroyNow(*o);
            if (Component* c = request.component.Get()) DestroyNow(*c);
        }
    }
}

void Engine::TakeOutOfPlay(Component& c) {
    if (!c.live_) return;
    // Cleared before OnDisable, so a sequence started from there is refused and a second call does
    // nothing.
    c.live_ = false;
    scheduler_.StopAll(c);
    c.OnDisable();
}

void Engine::EndComponent(Component& c) {
    scheduler_.StopAll(c);
    // A component whose object was never active did not get OnCreate, so it gets no OnDestroy, but
    // it still has to leave the registry.
    if (c.created_) c.OnDestroy();
    Unregister(c);
}

void Engine::DestroyNow(Component& c) {
    TakeOutOfPlay(c);
    EndComponent(c);
    auto& list = c.owner_->components_;
    // Searched only after the callbacks, which may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Held until the block ends, so the destructor runs when the component has left the list
        // and the kinds are recounted. `c` is dangling after that.
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
        c.owner_->RecountKinds();
    }
}

void Engine::DestroyNow(GameObject& object) {
    // Children arrive here without passing through Destroy, so the flag is set here for them.
    object.destroyRequested_ = true;
    // Children first, last to first, so that each sees its parent still in place.
    while (!object.children_.empty())
        DestroyNow(*object.children_.back());
    // All of the object's components get OnDisable before any gets OnDestroy.
    for (size_t i = 0; i < object.components_.size(); ++i)
        TakeOutOfPlay(*object.components_[i]);
    for (size_t i = 0; i < object.components_.size(); ++i)
        EndComponent(*object.components_[i]);
    // OnDestroy may have created children; they go too.
    while (!object.children_.empty())
        DestroyNow(*object.children_.back());
    // DetachFromParent hands over ownership, and the object is freed on return, so callers must
    // not touch it afterwards.
    std::unique_ptr<GameObject> doomed;
    object.DetachFromParent(doomed);
}

void Engine::MarkSurvivesSceneLoad(GameObject& object) {
    GameObject* root = &object;
    // The whole tree moves, not just the object asked for: marking a grandchild keeps its root and
    // all siblings too.
    while (root->parent_)
        root = root->parent_;
    Scene& persistent = scenes_->PersistentScene();
    if (root->scene_ == &persistent) return;
    std::unique_ptr<GameObject> moved;
    // Until the persistent scene's root list takes it, `moved` alone owns the tree.
    root->DetachFromParent(moved);
    root->SetSceneRecursive(&persistent);
    persistent.roots_.push_back(std::move(moved));
}

void Destroy(GameObject& object) {
    Engine::Current().Destroy(object);
}
void Destroy(Component& component) {
    Engine::Current().Destroy(component);
}
void MarkSurvivesSceneLoad(GameObject& object) {
    Engine::Current().MarkSurvivesSceneLoad(object);
}

}  // namespace wg
