// GetComponent and its relatives find components by class without dynamic_cast on every call;
// these cases hold them to what dynamic_cast answers: bases, interfaces reached through a second
// base (a moved pointer), classes met for the first time and again, destroyed components.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "tests/harness/engine_fixture.h"

namespace plat::test {
namespace {

class Touchable {  // an interface, not a component
public:
    virtual ~Touchable() = default;
    virtual int Touch() const = 0;
};

class Shape : public Component {
public:
    int sides = 0;
};
class Square final : public Shape {
    PLAT_COMPONENT(Square)
public:
    Square() { sides = 4; }
};
// The interface comes second: its part does not start where the component does.
class Button3 : public Shape, public Touchable {
    PLAT_COMPONENT(Button3)
public:
    Button3() { sides = 3; }
    int Touch() const override { return 3; }
};
class RoundButton final : public Button3 {
    PLAT_COMPONENT(RoundButton)
public:
    RoundButton() { sides = 0; }
    int Touch() const override { return 7; }
};
class Plain final : public Component {
    PLAT_COMPONENT(Plain)
};

class GetComponentTest : public EngineFixture {};

template <class T>
T* ByDynamicCast(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

TEST_F(GetComponentTest, AnswersAsDynamicCastDoesForBasesInterfacesAndExactClasses) {
    GameObject* a = engine().CreateObject("a");
    a->AddComponent<Plain>();
    a->AddComponent<RoundButton>();
    a->AddComponent<Square>();
    a->AddComponent<Button3>();
    GameObject* b = engine().CreateObject("b");
    b->AddComponent<Button3>();
    GameObject* empty = engine().CreateObject("empty");
    empty->AddComponent<Plain>();
    // Twice: once as the classes are first met, once from what was remembered.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (GameObject* o : {a, b, empty}) {
            SCOPED_TRACE(o->name());
            EXPECT_EQ(o->GetComponent<Shape>(), ByDynamicCast<Shape>(*o));
            EXPECT_EQ(o->GetComponent<Square>(), ByDynamicCast<Square>(*o));
            EXPECT_EQ(o->GetComponent<Button3>(), ByDynamicCast<Button3>(*o));
            EXPECT_EQ(o->GetComponent<RoundButton>(), ByDynamicCast<RoundButton>(*o));
            EXPECT_EQ(o->GetComponent<Touchable>(), ByDynamicCast<Touchable>(*o));
            EXPECT_EQ(o->GetComponent<Component>(), o->components().front().get());
        }
        // The first of a base in component order, and the interface's own part of each.
        EXPECT_EQ(a->GetComponent<Shape>()->sides, 0);
        ASSERT_NE(b->GetComponent<Touchable>(), nullptr);
        EXPECT_EQ(a->GetComponent<Touchable>()->Touch(), 7);
        EXPECT_EQ(b->GetComponent<Touchable>()->Touch(), 3);
        EXPECT_EQ(a->GetComponents<Touchable>().size(), 2u);
        EXPECT_EQ(a->GetComponents<Shape>().size(), 3u);
        EXPECT_EQ(empty->GetComponent<Touchable>(), nullptr);
    }
}

TEST_F(GetComponentTest, SearchesTheTreeAndPassesOverDestroyedComponents) {
    GameObject* root = engine().CreateObject("root");
    GameObject* child = engine().CreateObject("child", root);
    GameObject* leaf = engine().CreateObject("leaf", child);
    auto* square = root->AddComponent<Square>();
    auto* button = leaf->AddComponent<RoundButton>();
    EXPECT_EQ(leaf->GetComponentInParent<Square>(), square);
    EXPECT_EQ(root->GetComponentInChildren<Touchable>(), static_cast<Touchable*>(button));
    EXPECT_EQ(root->GetComponentsInChildren<Shape>().size(), 2u);
    engine().Destroy(button);
    // Gone for lookups at once.
    EXPECT_EQ(leaf->GetComponent<Touchable>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Shape>().size(), 1u);
    RunFrames(1);
    EXPECT_EQ(leaf->GetComponent<Shape>(), nullptr);
}

}  // namespace
}  // namespace plat::test
