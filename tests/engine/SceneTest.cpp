/*
 * Exercises scene switching, templates, application pause and quit, and pointer input in a
 * headless world. Each test registers builders or adds small recording components, causes a
 * change, and reads the result before or after a step. Much of the checking is about timing:
 * asynchronous loads, template requests and pointer edges take effect only as frames run, while a
 * direct load and a pause act inside the call.
 */
#include <gtest/gtest.h>

#include "HeadlessWorld.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

class Marker : public Component {
 public:
  int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

TEST(SceneTest, LoadReplacesTheSceneButKeepsPersistentObjects) {
  HeadlessWorld world;
  int builds = 0;
  SceneManager::Register("1.Scene-Init", [&] {
    ++builds;
    GameObject::Create("init-root")->AddComponent<Marker>();
  });
  SceneManager::Register("3.Scene-Dev", [] { GameObject::Create("dev-root"); });
  EXPECT_EQ(SceneManager::ActiveSceneName(), "");
  ASSERT_TRUE(SceneManager::LoadScene("1.Scene-Init"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "1.Scene-Init");
  // No step has run yet, so the builder was called inside LoadScene, and once only.
  EXPECT_EQ(builds, 1);
  GameObject* keeper = GameObject::Create("keeper");
  GameObject* keptChild = GameObject::Create("kept-child", keeper->transform());
  DontDestroyOnLoad(keptChild);  // moves the whole root
  // A Ref turns false once its object is destroyed, so it can be tested after the load where a raw
  // pointer could not.
  Ref<GameObject> initRoot(FindGameObject("init-root"));
  ASSERT_TRUE(initRoot);
  world.Step();

  ASSERT_TRUE(SceneManager::LoadScene("3.Scene-Dev"));
  EXPECT_FALSE(initRoot);  // destroyed at once, freed at the end of the frame
  EXPECT_NE(FindGameObject("dev-root"), nullptr);
  world.Step();
  EXPECT_EQ(FindGameObject("init-root"), nullptr);
  EXPECT_NE(FindGameObject("keeper"), nullptr);
  // A kept object leaves the scene that made it and reports this fixed scene name instead.
  EXPECT_EQ(keeper->sceneName(), "DontDestroyOnLoad");
  EXPECT_EQ(FindGameObject("dev-root")->sceneName(), "3.Scene-Dev");

  // An unregistered name returns false, logs the name and leaves the active scene as it was.
  EXPECT_FALSE(SceneManager::LoadScene("nowhere"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "3.Scene-Dev");
  EXPECT_TRUE(world.Logged("nowhere"));
}

TEST(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  HeadlessWorld world;
  SceneManager::Register("2.Scene-Loading", [] { GameObject::Create("loading"); });
  SceneManager::Register("3.Scene-Dev", [] { GameObject::Create("dev"); });
  SceneManager::LoadScene("2.Scene-Loading");
  AsyncOperation* op = SceneManager::LoadSceneAsync("3.Scene-Dev");
  ASSERT_NE(op, nullptr);
  // Must be cleared before the first step that could activate, or the hold at 0.9 would not be
  // seen.
  op->allowSceneActivation = false;
  int completed = 0;
  op->OnCompleted([&] { ++completed; });
  float last = -1.f;
  // Twenty steps are more than the load needs, so the later ones show that it stays put while
  // held.
  for (int i = 0; i < 20; ++i) {
    world.Step();
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "2.Scene-Loading");
  op->allowSceneActivation = true;
  // One allowed step does everything left: the build, the completion callback and the change of
  // active scene.
  world.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "3.Scene-Dev");
  world.Step();
  EXPECT_EQ(FindGameObject("loading"), nullptr);
  // An unknown name gives null rather than an operation, so callers have to check before setting
  // flags on it.
  EXPECT_EQ(SceneManager::LoadSceneAsync("missing"), nullptr);
}

TEST(TemplatesTest, InstantiateCompletesOnALaterFrameUnderTheParent) {
  HeadlessWorld world;
  Templates::Register("enemy_01", [](Transform* parent) {
    GameObject* go = GameObject::Create("enemy_01", parent);
    go->AddComponent<Marker>();
    return go;
  });
  GameObject* holder = GameObject::Create("holder");
  GameObject* made = nullptr;
  Templates::Instantiate("enemy_01", holder->transform(), [&](GameObject* go) { made = go; });
  // The request is only queued here; the callback comes during a later step.
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(Templates::PendingCount(), 1u);
  world.Step();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->parent(), holder->transform());
  EXPECT_NE(made->GetComponent<Marker>(), nullptr);

  // An unknown key does nothing; a parent destroyed meanwhile cancels the request.
  bool called = false;
  Templates::Instantiate("nope", nullptr, [&](GameObject*) { called = true; });
  Templates::Instantiate("enemy_01", holder->transform(), [&](GameObject*) { called = true; });
  // Destroyed before any step, so the queued request finds its parent gone and neither builds nor
  // calls back.
  Destroy(holder);
  world.Step(2);
  EXPECT_FALSE(called);
  EXPECT_TRUE(world.Logged("nope"));
  // Create works at once, without the queue, and returns null for an unknown key.
  EXPECT_EQ(Templates::Create("nope"), nullptr);
  EXPECT_NE(Templates::Create("enemy_01"), nullptr);
}

// Keeps pauses in order, 1 for pause and 0 for resume, so a repeated notification would show up as
// an extra entry.
class AppListener : public Component {
 public:
  std::vector<int> pauses;
  int quits = 0;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused ? 1 : 0); }
  void OnApplicationQuit() override { ++quits; }
};

TEST(ApplicationTest, PauseResumeAndQuitReachComponentsOnce) {
  HeadlessWorld world;
  auto* l = GameObject::Create("save")->AddComponent<AppListener>();
  GameObject* hidden = GameObject::Create("hidden");
  auto* off = hidden->AddComponent<AppListener>();
  hidden->SetActive(false);
  std::vector<bool> heard;
  int id = Application::AddPauseListener([&](bool p) { heard.push_back(p); });
  Application::Pause(true);
  // Already paused, so nobody is told again: both lists end with one pause and one resume.
  Application::Pause(true);
  EXPECT_TRUE(Application::isPaused());
  Application::Pause(false);
  EXPECT_EQ(l->pauses, (std::vector<int>{1, 0}));
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  // The listener holds a reference to the local list, so it is removed before that list goes out
  // of scope.
  Application::RemoveListener(id);
  Application::Quit();
  Application::Quit();
  EXPECT_EQ(l->quits, 1);
  EXPECT_TRUE(off->pauses.empty());  // inactive objects hear nothing
  EXPECT_EQ(off->quits, 0);
  EXPECT_EQ(Engine::Run(100), 0);  // the loop stops once quitting
}

// Reads the input state from Update, so it counts frames in which an edge or a hold was visible,
// not the events sent in.
class PointerProbe : public Component {
 public:
  int downs = 0, ups = 0, heldFrames = 0;
  Vec2 lastDown{}, lastPos{};
  void Update() override {
    if (Input::GetPointerDown()) { ++downs; lastDown = Input::pointerPosition(); }
    if (Input::GetPointerUp()) ++ups;
    if (Input::GetPointer()) ++heldFrames;
    lastPos = Input::pointerPosition();
  }
};

TEST(InputTest, PointerEdgesLastOneFrameAndPressAndReleaseNeverShareAFrame) {
  HeadlessWorld world;
  auto* p = GameObject::Create("touch")->AddComponent<PointerProbe>();
  world.Step();
  // The fixture's pointer calls run a frame themselves, which is why the probe has counted without
  // a Step here.
  world.PointerDown(100, 900);
  EXPECT_EQ(p->downs, 1);
  EXPECT_EQ(p->lastDown, (Vec2{100, 900}));
  world.PointerMove(150, 950);
  EXPECT_EQ(p->lastPos, (Vec2{150, 950}));
  EXPECT_EQ(p->downs, 1);
  world.PointerUp(150, 950);
  EXPECT_EQ(p->ups, 1);
  EXPECT_FALSE(Input::GetPointer());
  // Held during the press and the move; the release frame no longer counts.
  EXPECT_EQ(p->heldFrames, 2);
  // Queued together, a tap still spreads over two frames.
  Input::InjectPointerDown({10, 10});
  // Inject only queues. The first step below delivers the press alone and the second the release,
  // so code that polls once a frame sees both.
  Input::InjectPointerUp({10, 10});
  world.Step();
  EXPECT_EQ(p->downs, 2);
  EXPECT_EQ(p->ups, 1);
  world.Step();
  EXPECT_EQ(p->ups, 2);
  world.Tap(5, 5);
  EXPECT_EQ(p->downs, 3);
  EXPECT_EQ(p->ups, 3);
  // The presentation layer's canvas mapping is applied by the fixture.
  Input::SetCanvasToScreen([](Vec2 c) { return c * 0.5f; });
  world.PointerDown(100, 200);
  // The mapping halves canvas coordinates: (100, 200) arrives as (50, 100).
  EXPECT_EQ(p->lastDown, (Vec2{50, 100}));
}

}  // namespace
