/*
 * Detects when axis-aligned trigger boxes start or stop overlapping and tells the listeners on
 * both objects. Enabled triggers sit in a list, and StepAll checks the remembered contacts first
 * and reports exits, then sweeps the boxes along x to find new pairs and reports enters. A pair
 * stays in the contact map while it overlaps, so listeners are not told again on each step.
 */
#include "engine/BoxTrigger2D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/GfxSystems.h"

namespace engine {
namespace {
std::vector<BoxTrigger2D*>& Enabled() {
  static std::vector<BoxTrigger2D*> v;
  return v;
}
// The game objects are held besides the triggers so that an exit can still reach them when a
// trigger component has gone.
struct Contact {
  Ref<BoxTrigger2D> a, b;
  Ref<GameObject> ga, gb;
};
// Current contacts keyed by the two triggers' instance ids (smaller first).
std::map<std::pair<int, int>, Contact>& Contacts() {
  static std::map<std::pair<int, int>, Contact> m;
  return m;
}
void Unregister(BoxTrigger2D* t) {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), t), v.end());
}

template <class Fn>
void Tell(GameObject* go, Fn fn) {
  if (!go || go->IsDestroyed()) return;
  // The count is read again on each pass, because a listener may add or remove components.
  for (int i = 0; i < go->componentCount(); ++i) {
    Component* c = go->componentAt(i);
    if (auto* l = dynamic_cast<TriggerListener*>(c); l && c->isActiveAndEnabled()) fn(*l);
  }
}

void Notify(GameObject* self, GameObject* other, bool enter) {
  if (!self || self->IsDestroyed()) return;
  TriggerContact contact{other, other ? other->tag() : std::string()};
  Tell(self, [&](TriggerListener& l) {
    if (enter) l.OnTriggerEnter2D(contact);
    else l.OnTriggerExit2D(contact);
  });
}
}  // namespace

BoxTrigger2D::~BoxTrigger2D() { Unregister(this); }

void BoxTrigger2D::OnEnable() {
  Unregister(this);
  Enabled().push_back(this);
  GfxSystems::Ensure();
}

void BoxTrigger2D::OnDisable() { Unregister(this); }

Rect BoxTrigger2D::worldBox() const {
  Vec3 p = transform()->position();
  Vec3 s = transform()->lossyScale();
  // Sizes use the absolute scale so that a flipped object keeps a positive box, while the offset
  // keeps the sign and is mirrored. Size 2, offset 1 and scale -3 give width 6, centre p.x - 3 and
  // left edge p.x - 6.
  float w = size_.x * std::fabs(s.x), h = size_.y * std::fabs(s.y);
  float cx = p.x + offset_.x * s.x, cy = p.y + offset_.y * s.y;
  return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

bool BoxTrigger2D::Overlaps(const BoxTrigger2D& o) const {
  Rect a = worldBox(), b = o.worldBox();
  // The comparisons are strict, so boxes that merely share an edge do not overlap.
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

namespace {
// The working lists of one step, kept between frames so a steady frame allocates nothing. A
// step started from inside a notification finds them taken and uses fresh ones.
struct StepLists {
  std::vector<BoxTrigger2D*> live;
  std::vector<Contact> ended, started;
  std::vector<std::pair<Rect, BoxTrigger2D*>> boxes;
};
StepLists& Scratch() {
  static StepLists lists;
  return lists;
}
}  // namespace

void BoxTrigger2D::StepAll() {
  StepLists lists = std::move(Scratch());
  auto& live = lists.live;
  auto& ended = lists.ended;
  auto& started = lists.started;
  auto& boxes = lists.boxes;
  live.clear();
  ended.clear();
  started.clear();
  boxes.clear();
  for (BoxTrigger2D* t : Enabled())
    if (!t->IsDestroyed() && t->isActiveAndEnabled()) live.push_back(t);
  auto& contacts = Contacts();
  // Exits first: pairs that no longer overlap or whose trigger went away.
  for (auto it = contacts.begin(); it != contacts.end();) {
    BoxTrigger2D* a = it->second.a.get();
    BoxTrigger2D* b = it->second.b.get();
    bool still = a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled() && a->Overlaps(*b);
    if (!still) {
      // Exits are collected here and sent after the loop, since a listener could change the
      // contact map and invalidate the iterator.
      ended.push_back(it->second);
      it = contacts.erase(it);
    } else {
      ++it;
    }
  }
  for (const Contact& c : ended) {
    Notify(c.ga.get(), c.gb.get(), false);
    Notify(c.gb.get(), c.ga.get(), false);
  }
  // Enters: sorted by left edge, so only boxes that meet on x are compared.
  for (BoxTrigger2D* t : live) boxes.push_back({t->worldBox(), t});
  std::sort(boxes.begin(), boxes.end(), [](const auto& l, const auto& r) { return l.first.x < r.first.x; });
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Rect& a = boxes[i].first;
    // Stops at the first box starting at or beyond the right edge of `a`. With spans 0..2, 1..3
    // and 5..6, the first box is tested against the second only.
    for (size_t j = i + 1; j < boxes.size() && boxes[j].first.x < a.xMax(); ++j) {
      const Rect& b = boxes[j].first;
      if (!(a.y < b.yMax() && b.y < a.yMax() && b.x < a.xMax() && a.x < b.xMax())) continue;
      BoxTrigger2D* ta = boxes[i].second;
      BoxTrigger2D* tb = boxes[j].second;
      if (ta->gameObject() == tb->gameObject()) continue;
      // Ordering by id gives a pair the same key whichever box lies further left this step.
      if (ta->instanceId() > tb->instanceId()) std::swap(ta, tb);
      auto key = std::make_pair(ta->instanceId(), tb->instanceId());
      if (contacts.count(key)) continue;
      Contact c{Ref<BoxTrigger2D>(ta), Ref<BoxTrigger2D>(tb), Ref<GameObject>(ta->gameObject()),
                Ref<GameObject>(tb->gameObject())};
      contacts[key] = c;
      started.push_back(c);
    }
  }
  for (const Contact& c : started) {
    Notify(c.ga.get(), c.gb.get(), true);
    Notify(c.gb.get(), c.ga.get(), true);
  }
  Scratch() = std::move(lists);
}

// Forgets the contacts without sending exits. Triggers stay registered, so pairs still overlapping
// enter afresh on the next step.
void BoxTrigger2D::Reset() { Contacts().clear(); }

}  // namespace engine
