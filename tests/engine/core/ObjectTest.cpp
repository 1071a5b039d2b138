// Objects, components, transforms, templates and the pool.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Templates.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/engine/core/Recorder.h"

using namespace wg;
using ::testing::ElementsAre;

// Checks how objects own components and children: activation, deferred destruction, lookup by type
// or kind, transforms, templates and pooling. Most tests build a small tree, attach recorders that
// log their moments, and compare the log after changing the tree or stepping the app. Destroy
// takes effect at the end of a frame, so lookups are checked after a step. Templates are
// registered globally with builders that refer to a test's local variables, so those tests clear
// them before returning.
TEST(GameObject, ActivationDrivesEnableAndDisableDownTheTree) {
    std::vector<std::string> log;
    harness::HeadlessApp app;
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent);
    child.SetActive(false);
    child.AddComponent<Recorder>(log, "c");
    EXPECT_TRUE(log.empty()) << "an inactive object's components are not created yet";
    child.SetActive(true);
    // Only the parent's flag changes here. The child stays active itself but follows its parent,
    // hence one disable and one enable.
    parent.SetActive(false);
    parent.SetActive(true);
    // Create appears once, at the first activation; later ones only enable.
    EXPECT_THAT(log, ElementsAre("c:create", "c:enable", "c:disable", "c:enable"));
    EXPECT_EQ(parent.Find("C"), &child);
    EXPECT_EQ(child.Path(), "P/C");
}

TEST(GameObject, DestroyingFromInsideMomentsAndWithLiveChildrenIsSafe) {
    std::vector<std::string> log;
    harness::HeadlessApp app;
    GameObject& parent = GameObject::Create("P");
    auto& self = parent.AddComponent<Recorder>(log, "p");
    GameObject& child = GameObject::Create("C", &parent);
    child.AddComponent<Recorder>(log, "c");
    GameObject& other = GameObject::Create("O");
    auto& otherRecorder = other.AddComponent<Recorder>(log, "o");
    // Runs inside the parent's own frame moment, so the object has to outlive the call.
    self.onFrame = [&] { Destroy(parent), Destroy(parent); };  // twice is harmless
    // The component destroys itself while its own callback is still running.
    otherRecorder.onFrame = [&] { Destroy(otherRecorder); };
    app.Step();
    app.Step();
    EXPECT_EQ(app.Find("P"), nullptr);
    // Destroying a component leaves its object in place.
    ASSERT_NE(app.Find("O"), nullptr);
    EXPECT_EQ(app.Find("O")->GetComponent<Recorder>(), nullptr);
    // The count includes the child's recorder, so the parent's destruction must have taken the
    // whole subtree.
    EXPECT_EQ(app.GetEngine().ComponentCount(), 0u);
    // The child goes before its parent, and each is disabled before it is destroyed.
    std::vector<std::string> ends;
    for (auto& line : log) {
        if (line.ends_with("disable") || line.ends_with("destroy")) ends.push_back(line);
    }
    EXPECT_THAT(ends, ElementsAre("c:disable", "c:destroy", "p:disable", "p:destroy", "o:disable",
                                  "o:destroy"));
}

namespace {
// A kind with two subclasses, and a component of no kind.
class Drawn : public Component {
public:
    using KindClass = Drawn;
    // One bit for the whole family: Square and Circle inherit it and have none of their own, so
    // the bit alone cannot tell them apart.
    static inline const ComponentKindBit kKind = NewComponentKind();
    // Each subclass passes through this constructor and so gets the bit without doing anything
    // itself.
    Drawn() { AddKind(kKind); }
};
class Square final : public Drawn {};
class Circle final : public Drawn {};
class Plain final : public Component {};
}  // namespace

TEST(GameObject, KindLookupsFindSubclassesButNotSiblingsAndForgetRemovedComponents) {
    harness::HeadlessApp app;
    GameObject& object = GameObject::Create("O");
    object.AddComponent<Plain>();
    EXPECT_FALSE(object.HasKind(Drawn::kKind));
    Circle& circle = object.AddComponent<Circle>();
    Square& square = object.AddComponent<Square>();
    // Both components match the base class; the one added first is returned.
    EXPECT_EQ(object.GetComponent<Drawn>(), &circle);
    // Circle carries the same kind bit and was added earlier, so this lookup must also test the
    // exact type.
    EXPECT_EQ(object.GetComponent<Square>(), &square) << "a subclass is not taken for its sibling";
    GameObject& child = GameObject::Create("C", &object);
    child.AddComponent<Square>();
    // The object's own components count too: a circle and a square here, plus the child's square.
    EXPECT_EQ(object.GetComponentsInChildren<Drawn>().size(), 3u);

    Destroy(circle);
    app.Step();
    // The kind must survive the circle's removal, because the square still carries it.
    EXPECT_EQ(object.GetComponent<Drawn>(), &square);
    Destroy(square);
    app.Step();
    // The child still has a Square, but HasKind looks only at the object's own components.
    EXPECT_FALSE(object.HasKind(Drawn::kKind));
    EXPECT_EQ(object.GetComponent<Drawn>(), nullptr);
    EXPECT_NE(object.GetComponent<Plain>(), nullptr);
}

TEST(Transform, WorldPositionComposesScaleRotationAndTranslation) {
    harness::HeadlessApp app;
    GameObject& parent = GameObject::Create("P");
    parent.GetTransform().localPosition = {10, 0, 0};
    parent.GetTransform().localRotation = 90;
    parent.GetTransform().localScale = {2, 2, 1};
    GameObject& child = GameObject::Create("C", &parent);
    child.GetTransform().localPosition = {1, 0, 0};
    // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves to (10, 2).
    const Vec3 world = child.GetTransform().WorldPosition();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    // The same steps undone: (0, 0) less (10, 0) is (-10, 0), turned back by 90 degrees it is (0,
    // 10), and halved it is (0, 5).
    child.GetTransform().SetWorldPosition({0, 0, 0});
    EXPECT_NEAR(child.GetTransform().localPosition.x, 0, 1e-4);
    EXPECT_NEAR(child.GetTransform().localPosition.y, 5, 1e-4);
    // Without a parent, local and world position are the same, so the local one must become (0,
    // 0).
    child.SetParent(nullptr, /*keepWorldPosition=*/true);
    EXPECT_NEAR(child.GetTransform().localPosition.x, 0, 1e-4);
    EXPECT_NEAR(child.GetTransform().localPosition.y, 0, 1e-4);
}

TEST(Templates, ComponentsSeeTheBuildersFieldsInOnCreate) {
    std::vector<std::string> log;
    harness::HeadlessApp app;
    Templates::Register("Prefabs/Thing", [&](GameObject& root) {
        auto& r = root.AddComponent<Recorder>(log, "thing");
        // Set after AddComponent, yet OnCreate must see it: creation moments are held back until
        // the builder has finished.
        r.setByBuilder = 7;
        GameObject::Create("Part", &root);
    });
    GameObject* made = Instantiate("Prefabs/Thing");
    ASSERT_NE(made, nullptr);
    // The object is named after the last part of the template path.
    EXPECT_EQ(made->Name(), "Thing");
    EXPECT_EQ(made->GetComponent<Recorder>()->seenOnCreate, 7);
    EXPECT_NE(made->Find("Part"), nullptr);
    // An unknown template yields null and an error in the log that names it.
    EXPECT_EQ(Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "Prefabs/Missing"));
    Templates::Clear();
}

TEST(ObjectPool, ReturnedObjectsAreReusedUnderTheNewParentAtTheNewPosition) {
    std::vector<std::string> log;
    harness::HeadlessApp app;
    int built = 0;
    Templates::Register("Prefabs/Tile", [&](GameObject& root) {
        // Counts builder runs, which shows whether the second spawn built a new object.
        ++built;
        root.AddComponent<Recorder>(log, "tile");
    });
    GameObject& rowA = GameObject::Create("RowA");
    GameObject& rowB = GameObject::Create("RowB");
    GameObject* first = ObjectPool::Spawn("Prefabs/Tile", &rowA, {1, 2, 0});
    ASSERT_NE(first, nullptr);
    // Left turned on purpose, so that the next spawn has to reset it.
    first->GetTransform().localRotation = 30;
    ObjectPool::Return(*first);
    // The pointer stays usable because the pool parks the object, inactive, instead of destroying
    // it.
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(ObjectPool::ParkedCount("Prefabs/Tile"), 1u);
    GameObject* again = ObjectPool::Spawn("Prefabs/Tile", &rowB, {5, 6, 0});
    EXPECT_EQ(again, first);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(again->Parent(), &rowB);
    EXPECT_EQ(again->GetTransform().localPosition, (Vec3{5, 6, 0}));
    EXPECT_EQ(again->GetTransform().localRotation, 0);
    EXPECT_TRUE(again->ActiveInHierarchy());
    // A reused object is only disabled and enabled again; OnCreate does not run twice, so state
    // that must be fresh for each spawn cannot depend on it.
    EXPECT_THAT(log, ElementsAre("tile:create", "tile:enable", "tile:disable", "tile:enable"));
    Templates::Clear();
}
