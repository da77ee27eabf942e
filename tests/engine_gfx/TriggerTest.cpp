// Box triggers: enter once on first overlap, exit on parting, both sides told with tags.
#include <gtest/gtest.h>

#include "HeadlessWorld.h"
#include "engine/BoxTrigger2D.h"
#include "engine/GameObject.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

// Sits on the same object as the box it reports for and keeps calls in the order they arrive, so
// one comparison of the list checks the kind, number and order of contacts.
class ContactLog : public Component, public TriggerListener {
 public:
  void OnTriggerEnter2D(const TriggerContact& c) override { events.push_back("enter:" + c.otherTag); }
  void OnTriggerExit2D(const TriggerContact& c) override { events.push_back("exit:" + c.otherTag); }
  std::vector<std::string> events;
};

GameObject* Body(const char* name, const char* tag, Vec3 pos, Vec2 size) {
  auto* go = GameObject::Create(name);
  go->SetTag(tag);
  go->transform()->SetPosition(pos);
  go->AddComponent<BoxTrigger2D>()->SetSize(size);
  return go;
}

TEST(TriggerTest, EnterOnceThenExitWhenApart) {
  HeadlessWorld w;
  auto* hero = Body("hero", "Player", {0, 0, 0}, {1, 2});
  auto* enemy = Body("enemy", "Enemy", {3, 0, 0}, {1, 1});
  auto* heroLog = hero->AddComponent<ContactLog>();
  auto* enemyLog = enemy->AddComponent<ContactLog>();
  w.Step();
  EXPECT_TRUE(heroLog->events.empty());
  // The enemy now spans x 0.4 to 1.4 and overlaps the hero's right edge at 0.5 by 0.1. The five
  // steps show that a lasting overlap is reported once, not every frame.
  enemy->transform()->SetPosition({0.9f, 0.5f, 0});
  w.Step(5);
  EXPECT_EQ(heroLog->events, (std::vector<std::string>{"enter:Enemy"}));
  EXPECT_EQ(enemyLog->events, (std::vector<std::string>{"enter:Player"}));
  enemy->transform()->SetPosition({1.0f, 0, 0});  // edges touching: apart
  w.Step();
  EXPECT_EQ(heroLog->events.back(), "exit:Enemy");
  EXPECT_EQ(enemyLog->events.back(), "exit:Player");
  enemy->transform()->SetPosition({0.5f, 0, 0});
  w.Step();
  EXPECT_EQ(heroLog->events.back(), "enter:Enemy");
  Destroy(enemy);  // the other side goes away: the survivor hears exit
  w.Step(2);
  // The last tag is empty: after a Destroy the exit still comes, but a listener can't tell from
  // otherTag who left.
  EXPECT_EQ(heroLog->events, (std::vector<std::string>{"enter:Enemy", "exit:Enemy", "enter:Enemy", "exit:"}));
}

TEST(TriggerTest, ScaleAndOffsetShapeTheBoxAndInactiveBoxesDoNotMeet) {
  HeadlessWorld w;
  auto* a = Body("a", "A", {0, 0, 0}, {1, 1});
  auto* b = Body("b", "B", {2, 0, 0}, {1, 1});
  auto* log = a->AddComponent<ContactLog>();
  a->transform()->SetLocalScale({4, 1, 1});  // now reaches x = 2
  w.Step();
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter:B"}));
  a->transform()->SetLocalScale({1, 1, 1});
  // The box now spans x 1.3 to 2.3 and still meets b, which starts at 1.5. Scale and offset both
  // change before the next step, so the state between them, with the boxes apart, is not reported.
  a->GetComponent<BoxTrigger2D>()->SetOffset({1.8f, 0});
  w.Step();
  EXPECT_EQ(log->events.size(), 1u);  // still overlapping through the offset
  b->SetActive(false);
  w.Step();
  EXPECT_EQ(log->events.back(), "exit:B");
  b->SetActive(true);
  w.Step();
  EXPECT_EQ(log->events.back(), "enter:B");
  Rect box = a->GetComponent<BoxTrigger2D>()->worldBox();
  EXPECT_FLOAT_EQ(box.x, 1.3f);
}

}  // namespace
