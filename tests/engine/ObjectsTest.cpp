/*
 * Steps a headless world frame by frame and checks when component hooks run, when destruction and
 * activation take effect, and how transforms convert coordinates. The recording components append
 * a label and hook to the vector behind g_events; the fixture points that at its own list for one
 * test, and Take empties the list so that each comparison covers only what happened since the last
 * one. Destroying marks objects dead at once, but their hooks and the release of memory wait for
 * the end of the step, so raw pointers stay readable until then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessWorld.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

// Null outside a fixture test, so the recording components check it before they write.
std::vector<std::string>* g_events = nullptr;

// Records every hook into g_events as "<label>.<Hook>".
class Probe : public Component {
 public:
  explicit Probe(std::string label = "p") : label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // The hook is noted before the callback runs, so whatever the callback causes is listed after
  // this Update.
  void Update() override { Note("Update"); if (onUpdate) onUpdate(this); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); if (onDestroy) onDestroy(this); }
  std::function<void(Probe*)> onUpdate;
  std::function<void(Probe*)> onDestroy;

 private:
  void Note(const char* hook) {
    if (g_events) g_events->push_back(label_ + "." + hook);
  }
  std::string label_;
};

// Overrides no hook, so it serves both as a second type for lookups and as a component the frame
// has nothing to call on.
class Other : public Component {};

// Components that override one per-frame hook each, recording their label.
class UpdateOnly : public Component {
 public:
  explicit UpdateOnly(std::string label) : label_(std::move(label)) {}
  void Update() override { if (g_events) g_events->push_back(label_ + ".U"); }

 private:
  std::string label_;
};

class LateOnly : public Component {
 public:
  explicit LateOnly(std::string label) : label_(std::move(label)) {}
  void LateUpdate() override { if (g_events) g_events->push_back(label_ + ".L"); }

 private:
  std::string label_;
};

class ObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  // Members are destroyed in reverse order, so events goes before world. Clearing the pointer
  // first keeps a hook that runs while the world shuts down from writing into a dead vector.
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> Take() {
    auto out = events;
    events.clear();
    return out;
  }
  HeadlessWorld world;
  std::vector<std::string> events;
};

using V = std::vector<std::string>;

TEST_F(ObjectsTest, LifecycleRunsInOrderAndStartPrecedesFirstUpdate) {
  GameObject* go = GameObject::Create("hero");
  go->AddComponent<Probe>();
  EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable"}));  // at once, like most engines
  world.Step();
  EXPECT_EQ(Take(), (V{"p.Start", "p.Update", "p.LateUpdate"}));
  world.Step();
  EXPECT_EQ(Take(), (V{"p.Update", "p.LateUpdate"}));
  Destroy(go);
  EXPECT_TRUE(go->IsDestroyed());
  EXPECT_TRUE(Take().empty());  // hooks wait for the end of the frame
  // The object was already marked, so this step brings neither Update nor LateUpdate, only the two
  // closing hooks.
  world.Step();
  EXPECT_EQ(Take(), (V{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(ObjectsTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject* go = GameObject::Create("box");
  // This has to come before AddComponent, because on an active object Awake would run inside that
  // call.
  go->SetActive(false);
  auto* p = go->AddComponent<Probe>();
  world.Step();
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable"}));
  world.Step();
  EXPECT_EQ(Take(), (V{"p.Start", "p.Update", "p.LateUpdate"}));
  p->SetEnabled(false);
  EXPECT_EQ(Take(), (V{"p.OnDisable"}));
  world.Step();
  EXPECT_TRUE(Take().empty());
  // Enabling again repeats OnEnable but not Awake, which ran on the first activation.
  p->SetEnabled(true);
  EXPECT_EQ(Take(), (V{"p.OnEnable"}));
  // Destroyed before ever being active: no hooks at all.
  GameObject* never = GameObject::Create("never");
  never->SetActive(false);
  never->AddComponent<Probe>("n");
  Destroy(never);
  world.Step();
  // Searching backwards from position 0 can match only at the start, so the result is 0 exactly
  // when the label is "n". The list itself is not empty here, because the first object's probe
  // still updates in this step.
  for (auto& e : Take()) EXPECT_NE(e.rfind("n.", 0), 0u) << e;
}

TEST_F(ObjectsTest, DeactivatingAParentDisablesTheSubtreeButKeepsChildFlags) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  GameObject* off = GameObject::Create("off", root->transform());
  off->SetActive(false);
  root->AddComponent<Probe>("r");
  child->AddComponent<Probe>("c");
  // Its object is already inactive, so this probe does not wake. That is why no "o." event appears
  // in the lists below when the root is switched off and on.
  off->AddComponent<Probe>("o");
  world.Step();
  Take();
  root->SetActive(false);
  EXPECT_EQ(Take(), (V{"r.OnDisable", "c.OnDisable"}));
  // activeSelf is the object's own flag and stays as it was set, while activeInHierarchy also
  // depends on the ancestors. Keeping the two apart lets the root bring back child and leave off
  // inactive.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  root->SetActive(true);
  EXPECT_EQ(Take(), (V{"r.OnEnable", "c.OnEnable"}));
  EXPECT_FALSE(off->activeInHierarchy());
  // Moving an active child under an inactive parent disables it, and back enables it.
  GameObject* dark = GameObject::Create("dark");
  dark->SetActive(false);
  child->transform()->SetParent(dark->transform());
  EXPECT_EQ(Take(), (V{"c.OnDisable"}));
  child->transform()->SetParent(nullptr);
  EXPECT_EQ(Take(), (V{"c.OnEnable"}));
}

TEST_F(ObjectsTest, RefReadsEmptyFromDestroyOnAndMemoryLivesToEndOfFrame) {
  GameObject* go = GameObject::Create("enemy");
  GameObject* child = GameObject::Create("bar", go->transform());
  auto* probe = child->AddComponent<Probe>();
  Ref<GameObject> goRef(go);
  Ref<Probe> probeRef(probe);
  // A handle to a derived component converts to one for its base, and both go empty together when
  // the target is destroyed.
  Ref<Component> asBase = probeRef;
  EXPECT_TRUE(goRef);
  EXPECT_EQ(asBase.get(), probe);
  Destroy(go);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(probeRef);  // children and their components go with the parent
  EXPECT_FALSE(asBase);
  EXPECT_EQ(goRef.get(), nullptr);
  EXPECT_EQ(go->name(), "enemy");  // still readable within the frame
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
  // The memory is released in this step, so go, child and probe must not be dereferenced after it;
  // only the handles may still be asked.
  world.Step();
  EXPECT_FALSE(probeRef);
  Ref<Probe> empty;
  EXPECT_FALSE(empty);
}

// Reads its scene field in Awake, as the game's services do.
class Configured : public Component {
 public:
  int field = 0;
  // Starts at -1 so that an Awake which has not run differs from one that saw the default 0 or the
  // configured 7.
  int seenInAwake = -1;
  GameObject* objectInInit = nullptr;
  void Awake() override { seenInAwake = field; }
};

TEST_F(ObjectsTest, AddComponentWithInitSetsFieldsBeforeAwake) {
  for (bool active : {true, false}) {
    GameObject* go = GameObject::Create("service");
    go->SetActive(active);
    // The callback runs after the component is attached but before Awake. On the active object
    // Awake follows within this same call and sees 7; on the inactive one seenInAwake stays -1
    // until SetActive(true) below.
    Configured* c = go->AddComponent<Configured>([](Configured& fresh) {
      fresh.field = 7;
      fresh.objectInInit = fresh.gameObject();
    });
    EXPECT_EQ(c->objectInInit, go) << "attached before init runs";
    EXPECT_EQ(c->seenInAwake, active ? 7 : -1) << (active ? "awake at once" : "awake waits for activation");
    go->SetActive(true);
    EXPECT_EQ(c->seenInAwake, 7);
  }
}

// Evaluated while compiling, so a change in how type names are formed breaks the build here. The
// death messages matched below rely on the same spelling.
static_assert(detail::TypeName<GameObject>() == "engine::GameObject");

// A dead or unset handle used as if alive stops a debug build naming the handle's type, where a
// release build would crash later on a null pointer without saying which.
TEST_F(ObjectsTest, DereferencingADeadRefStopsDebugBuildsWithTheTypeName) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is compiled into debug builds only";
#else
  GameObject* go = GameObject::Create("enemy");
  Ref<Probe> ref(go->AddComponent<Probe>());
  Destroy(go);
  // The statement runs in a child process, so the abort does not end this test. The wildcard
  // covers the unnamed namespace in front of Probe, which compilers spell differently.
  EXPECT_DEATH((void)ref->instanceId(), "engine::Ref<.*Probe> dereferenced");
  Ref<GameObject> unset;
  EXPECT_DEATH((void)(*unset).name(), "engine::Ref<engine::GameObject> dereferenced");
#endif
}

TEST_F(ObjectsTest, CreatingAndDestroyingDuringUpdateTakesEffectAtDefinedPoints) {
  GameObject* spawner = GameObject::Create("spawner");
  auto* p = spawner->AddComponent<Probe>("s");
  Ref<GameObject> spawned;
  int spawnedAtFrame = -1;
  p->onUpdate = [&](Probe*) {
    // Lets the body run once: either the handle is alive or the frame number has been recorded.
    // The second condition still holds if the spawned object dies later.
    if (spawned || spawnedAtFrame >= 0) return;
    spawnedAtFrame = static_cast<int>(Time::frameCount());
    GameObject* go = GameObject::Create("spawned");
    go->AddComponent<Probe>("n");
    spawned = go;
    // Destroying the caller itself mid-Update is safe too.
    Destroy(spawner);
  };
  // Drops the Awake and OnEnable that attaching the spawner's probe caused, so the next list
  // starts with its Start.
  Take();
  world.Step();
  // The new component woke at once, but Update waits for its Start in the next frame.
  EXPECT_EQ(Take(), (V{"s.Start", "s.Update", "n.Awake", "n.OnEnable", "s.OnDisable", "s.OnDestroy"}));
  world.Step();
  EXPECT_EQ(Take(), (V{"n.Start", "n.Update", "n.LateUpdate"}));
  ASSERT_TRUE(spawned);
}

// The frame stops visiting components whose class does not override a hook; the ones that do
// keep their attach order through that, through destroys and through re-enabling.
TEST_F(ObjectsTest, PerFrameCallsKeepAttachOrderWhileSilentComponentsDropOut) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<LateOnly>("a");
  go->AddComponent<Other>();
  auto* b = go->AddComponent<UpdateOnly>("b");
  go->AddComponent<Probe>("c");
  auto* d = go->AddComponent<LateOnly>("d");
  go->AddComponent<UpdateOnly>("e");
  // One full pass of Update in attach order comes first, then one full pass of LateUpdate. So "a",
  // attached first, is listed after "e", attached last.
  const V steady{"b.U", "c.Update", "e.U", "a.L", "c.LateUpdate", "d.L"};
  world.Step();
  // Awake and OnEnable of "c" date from AddComponent. Its Start comes before "b.U" although "b"
  // was attached earlier, because pending Starts run before the first Update of the pass.
  EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable", "c.Start", "b.U", "c.Update", "e.U", "a.L", "c.LateUpdate", "d.L"}));
  world.Step();
  EXPECT_EQ(Take(), steady);

  b->SetEnabled(false);
  world.Step();
  EXPECT_EQ(Take(), (V{"c.Update", "e.U", "a.L", "c.LateUpdate", "d.L"}));
  // Enabled again, "b" must return to its old place ahead of "c" and not move to the end of the
  // order.
  b->SetEnabled(true);
  world.Step();
  EXPECT_EQ(Take(), steady);

  // Removes one late component while "f" and "g" are added behind the others. Two steps follow, so
  // the order is checked both in the frame that takes in the changes and in the one after it.
  Destroy(d);
  go->AddComponent<UpdateOnly>("f");
  go->AddComponent<LateOnly>("g");
  world.Step();
  world.Step();
  EXPECT_EQ(Take(), (V{"b.U", "c.Update", "e.U", "f.U", "a.L", "c.LateUpdate", "g.L",
                       "b.U", "c.Update", "e.U", "f.U", "a.L", "c.LateUpdate", "g.L"}));
}

// What an Update changes counts from the next component on: one enabled again later in the
// order runs in the same pass, one earlier waits for the next frame, one disabled is skipped.
TEST_F(ObjectsTest, EnablingAndDisablingDuringAPassTakeEffectAtTheNextComponent) {
  GameObject* go = GameObject::Create("go");
  auto* before = go->AddComponent<UpdateOnly>("before");
  auto* driver = go->AddComponent<Probe>("d");
  auto* after = go->AddComponent<UpdateOnly>("after");
  GameObject* child = GameObject::Create("child");
  child->AddComponent<LateOnly>("late");
  // Lets the components start and settle before they are switched off, so that the later lists
  // hold only per-frame calls.
  world.Step();
  before->SetEnabled(false);
  after->SetEnabled(false);
  child->SetActive(false);
  world.Step();
  Take();

  driver->onUpdate = [&](Probe*) {
    before->SetEnabled(true);
    after->SetEnabled(true);
    child->SetActive(true);
  };
  world.Step();
  // "before" lies ahead of the driver, so its turn in this pass has gone by. "after" is still to
  // come and runs, and so does the child, because LateUpdate is a separate pass that starts later.
  EXPECT_EQ(Take(), (V{"d.Update", "after.U", "d.LateUpdate", "late.L"}));
  driver->onUpdate = [&](Probe*) {
    after->SetEnabled(false);
    child->SetActive(false);
  };
  world.Step();
  // "before" was enabled in the previous frame and now gets its turn. "after" and the child are
  // switched off before the passes reach them, so neither leaves an event.
  EXPECT_EQ(Take(), (V{"before.U", "d.Update", "d.LateUpdate"}));
}

TEST_F(ObjectsTest, DestroyingAComponentKeepsItsObject) {
  GameObject* go = GameObject::Create("go");
  auto* p = go->AddComponent<Probe>();
  go->AddComponent<Other>();
  world.Step();
  Take();
  Destroy(p);
  // The lookup skips the destroyed component at once, although its closing hooks wait for the step
  // below.
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  world.Step();
  EXPECT_EQ(Take(), (V{"p.OnDisable", "p.OnDestroy"}));
  EXPECT_FALSE(go->IsDestroyed());
  EXPECT_NE(go->GetComponent<Other>(), nullptr);
  EXPECT_EQ(go->components().size(), 2u);  // Transform and Other
}

TEST_F(ObjectsTest, OnDestroyMayDestroyAndCreateMore) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto* pa = a->AddComponent<Probe>("a");
  b->AddComponent<Probe>("b");
  Ref<GameObject> made;
  pa->onDestroy = [&](Probe*) {
    // Runs while the frame is already clearing out destroyed objects. The single Step must
    // therefore pick up b as well, and the object created on the next line must survive that
    // clearing.
    Destroy(b);
    made = GameObject::Create("made");
  };
  Destroy(a);
  world.Step();
  auto ev = Take();
  // Searches the list instead of comparing all of it, so the test does not fix the order in which
  // a and b are torn down.
  EXPECT_NE(std::find(ev.begin(), ev.end(), "b.OnDestroy"), ev.end());
  EXPECT_TRUE(made);
  EXPECT_EQ(FindGameObject("b"), nullptr);
}

TEST_F(ObjectsTest, ComponentLookupsAcrossTheHierarchy) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  auto* rootProbe = root->AddComponent<Probe>("r");
  auto* leafOther = leaf->AddComponent<Other>();
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), rootProbe);
  EXPECT_EQ(root->GetComponentInChildren<Other>(), leafOther);
  EXPECT_EQ(leafOther->GetComponentInParent<Probe>(), rootProbe);
  // Switches off mid and with it leaf below. Lookups skip inactive objects by default, and passing
  // true includes them.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Other>(true), leafOther);
  EXPECT_EQ(FindObjectOfType<Other>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Other>(true), leafOther);
  mid->SetActive(true);
  leaf->AddComponent<Other>();
  EXPECT_EQ(root->GetComponentsInChildren<Other>().size(), 2u);
  EXPECT_EQ(FindObjectOfType<Probe>(), rootProbe);
  EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
  // The path starts at the children of this transform and needs every level, so a bare "leaf" does
  // not find the grandchild.
  EXPECT_EQ(root->transform()->Find("leaf"), nullptr);
  EXPECT_NE(root->instanceId(), mid->instanceId());
  leaf->SetTag("Enemy");
  EXPECT_EQ(FindWithTag("Enemy"), leaf);
  EXPECT_TRUE(leaf->CompareTag("Enemy"));
}

TEST(TransformTest, WorldAndLocalCoordinates) {
  HeadlessWorld world;
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  parent->transform()->SetLocalRotation(90);
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 0});
  // Scale, rotation and translation apply in that order: (1, 0) doubles to (2, 0), turns by 90
  // degrees to (0, 2) and moves to (10, 2).
  Vec3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  child->transform()->SetPosition({10, -4, 0});
  // The inverse undoes these steps backwards: (10, -4) less the parent's position is (0, -4),
  // turned back by 90 degrees it is (-4, 0), and halved it is (-2, 0).
  EXPECT_NEAR(child->transform()->localPosition().x, -2, 1e-4);
  EXPECT_NEAR(child->transform()->localPosition().y, 0, 1e-4);
  EXPECT_NEAR(child->transform()->rotation(), 90, 1e-4);
  EXPECT_EQ(child->transform()->lossyScale(), (Vec3{2, 2, 1}));

  // Reparenting keeps world coordinates by default, local ones when asked.
  GameObject* other = GameObject::Create("other");
  other->transform()->SetLocalPosition({-5, 5, 0});
  Vec3 before = child->transform()->position();
  child->transform()->SetParent(other->transform());
  Vec3 after = child->transform()->position();
  EXPECT_NEAR(after.x, before.x, 1e-4);
  EXPECT_NEAR(after.y, before.y, 1e-4);
  EXPECT_NEAR(child->transform()->rotation(), 90, 1e-4);
  // The new parent has scale 1, so the child takes over the factor 2 it used to inherit, which
  // keeps its world size.
  EXPECT_NEAR(child->transform()->localScale().x, 2, 1e-4);
  child->transform()->SetParent(parent->transform(), false);
  // Under the other parent, world (10, -4) less (-5, 5) made the local position (15, -9). Passing
  // false carries that over unchanged, so here the child moves in the world.
  EXPECT_NEAR(child->transform()->localPosition().x, 15, 1e-4);  // local kept from before
  EXPECT_EQ(parent->transform()->childCount(), 1);
  EXPECT_EQ(other->transform()->childCount(), 0);
}

// World and local coordinates through a hierarchy deeper than the walk keeps on its stack.
TEST(TransformTest, DeepHierarchiesRoundTrip) {
  HeadlessWorld world;
  Transform* parent = nullptr;
  for (int i = 0; i < 40; ++i) {
    GameObject* go = GameObject::Create("level", parent);
    go->transform()->SetLocalPosition({1.f, 0.5f, 0.f});
    // Fourteen of the 40 levels turn by 9 degrees and ten scale unevenly, so the steps do not
    // commute. An inverse that applied the levels in the wrong order would miss the target.
    go->transform()->SetLocalRotation(i % 3 == 0 ? 9.f : 0.f);
    go->transform()->SetLocalScale(i % 4 == 0 ? Vec3{1.02f, 0.98f, 1.f} : Vec3{1.f, 1.f, 1.f});
    parent = go->transform();
  }
  GameObject* leaf = GameObject::Create("leaf", parent);
  for (Vec3 target : {Vec3{3.f, -7.f, 0.f}, Vec3{-20.f, 12.5f, 0.f}}) {
    leaf->transform()->SetPosition(target);
    const Vec3 back = leaf->transform()->position();
    // The tolerance is wider than in the test above because single-precision rounding adds up over
    // the levels.
    EXPECT_NEAR(back.x, target.x, 1e-3);
    EXPECT_NEAR(back.y, target.y, 1e-3);
  }
  // Every level maps a world point to its own space and back.
  const Vec3 w{4.f, 2.f, 0.f};
  for (const Transform* t = leaf->transform(); t; t = t->parent()) {
    const Vec3 round = t->TransformPoint(t->InverseTransformPoint(w));
    EXPECT_NEAR(round.x, w.x, 1e-3);
    EXPECT_NEAR(round.y, w.y, 1e-3);
  }
}

TEST(TransformTest, RefusesCyclesAndKeepsSiblingOrder) {
  HeadlessWorld world;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a->transform());
  GameObject* c = GameObject::Create("c", a->transform());
  // b is already a child of a, so this would close a loop, and any walk up the parents would then
  // never end. The call leaves the hierarchy as it was and logs a message.
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_TRUE(world.Logged("cannot become a child"));
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(a->transform()->GetChild(0), c->transform());
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(a->transform()->GetChild(5), nullptr);
  // A destroyed child stays listed until the end of the frame, then leaves.
  Destroy(b);
  EXPECT_EQ(a->transform()->childCount(), 2);
  world.Step();
  EXPECT_EQ(a->transform()->childCount(), 1);
}

TEST(TransformTest, ObjectUnderADestroyedParentGoesWithIt) {
  HeadlessWorld world;
  GameObject* a = GameObject::Create("a");
  Destroy(a);
  // a is dead but still in memory until the step, so its transform can be used. Create still
  // returns a usable pointer, to an object that is itself already marked destroyed.
  GameObject* late = GameObject::Create("late", a->transform());
  EXPECT_TRUE(late->IsDestroyed());
  GameObject* moved = GameObject::Create("moved");
  Ref<GameObject> movedRef(moved);
  moved->transform()->SetParent(a->transform());
  EXPECT_FALSE(movedRef);
  world.Step();
  EXPECT_EQ(FindGameObject("moved"), nullptr);
}

}  // namespace
