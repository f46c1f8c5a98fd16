/*
 * Tests the event type: the order in which handlers run, how a subscription is matched for
 * removal, and what happens when handlers change the event, raise it again, throw or lose their
 * owner. Plain listeners cover the list behaviour and need no engine. Script components cover the
 * cases that depend on an owning scene object. In both, handlers write to a journal, and its
 * entries show which ones ran and in what order.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "support/EngineTest.h"

using platform::Event;
using ::testing::ElementsAre;

namespace {

// A plain object that no scene owns. It writes its entry before calling extra, so a listener whose
// extra throws or raises again has already been recorded.
struct Listener {
  Listener(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
  Journal* journal;
  std::string name;
  std::function<void()> extra;

  void OnRaised() {
    journal->Add(name);
    if (extra) extra();
  }
  void OnOther() { journal->Add(name + " other"); }
  void WithArg(int v) { journal->Add(name + " " + std::to_string(v)); }
};

TEST(Event, RunsHandlersInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
  Journal j;
  Listener a{&j, "a"}, b{&j, "b"};
  Event<int> e;
  e.Subscribe(&a, &Listener::WithArg);
  e.Subscribe(&b, &Listener::WithArg);
  e.Subscribe(&a, &Listener::WithArg);
  e.Raise(7);
  EXPECT_THAT(j.entries, ElementsAre("a 7", "b 7", "a 7"));
}

// Removal searches from the end, so the first subscription of a keeps its place ahead of b.
// Removing what is not there, even from an event with no handlers, does nothing.
TEST(Event, UnsubscribeRemovesTheMostRecentMatchAndIgnoresAMissingOne) {
  Journal j;
  Listener a{&j, "a"}, b{&j, "b"};
  Event<> e;
  e.Subscribe(&a, &Listener::OnRaised);  // [a, b, a] -> [a, b]
  e.Subscribe(&b, &Listener::OnRaised);
  e.Subscribe(&a, &Listener::OnRaised);
  e.Unsubscribe(&a, &Listener::OnRaised);
  e.Unsubscribe(&b, &Listener::OnOther);  // same object, other operation: no match
  e.Raise();
  EXPECT_THAT(j.entries, ElementsAre("a", "b"));
  Event<> empty;
  empty.Unsubscribe(&a, &Listener::OnRaised);
  empty.Raise();
}

// During the first raise a adds late and removes b, yet b still runs and late does not. The
// changes show in the second raise. The callback is cleared before it, or late would be subscribed
// a second time.
TEST(Event, ARaiseRunsExactlyTheHandlersSubscribedWhenItBegan) {
  Journal j;
  Event<> e;
  Listener late{&j, "late"};
  Listener b{&j, "b"};
  Listener a{&j, "a"};
  a.extra = [&] {
    e.Subscribe(&late, &Listener::OnRaised);
    e.Unsubscribe(&b, &Listener::OnRaised);
  };
  e.Subscribe(&a, &Listener::OnRaised);
  e.Subscribe(&b, &Listener::OnRaised);
  e.Raise();
  EXPECT_THAT(j.entries, ElementsAre("a", "b"));
  j.Clear();
  a.extra = nullptr;
  e.Raise();
  EXPECT_THAT(j.entries, ElementsAre("a", "late"));
}

// The callback raises again at depths 1 and 2 and stops at 3, so the single handler runs three
// times.
TEST(Event, NestedRaisesOfTheSameEventEachUseTheirOwnSnapshot) {
  Journal j;
  Event<> e;
  Listener a{&j, "a"};
  int depth = 0;
  a.extra = [&] {
    if (++depth < 3) e.Raise();
  };
  e.Subscribe(&a, &Listener::OnRaised);
  e.Raise();
  EXPECT_THAT(j.entries, ElementsAre("a", "a", "a"));
}

// An interface passes handlers through virtual operations; they must match the direct form.
struct Source {
  virtual ~Source() = default;
  virtual void Add(const Event<>::Handler& h) = 0;
  virtual void Remove(const Event<>::Handler& h) = 0;
};
struct EventSource final : Source {
  Event<> event;
  void Add(const Event<>::Handler& h) override { event.Subscribe(h); }
  void Remove(const Event<>::Handler& h) override { event.Unsubscribe(h); }
};

// Matching goes by object and operation, not by how the handler was made. The direct unsubscribe
// takes away the bound subscription added last, and the list goes from a, b, a to a, b.
TEST(Event, BoundHandlersMatchTheDirectFormForSubscribingAndUnsubscribing) {
  Journal j;
  Listener a{&j, "a"}, b{&j, "b"};
  EventSource source;
  Source& s = source;
  s.Add(Event<>::Bind(&a, &Listener::OnRaised));
  source.event.Subscribe(&b, &Listener::OnRaised);
  s.Add(Event<>::Bind(&a, &Listener::OnRaised));
  source.event.Unsubscribe(&a, &Listener::OnRaised);  // the bound one added last
  s.Remove(Event<>::Bind(&b, &Listener::OnOther));    // no match
  source.event.Raise();
  EXPECT_THAT(j.entries, ElementsAre("a", "b"));
  s.Remove(Event<>::Bind(&b, &Listener::OnRaised));
  j.Clear();
  source.event.Raise();
  EXPECT_THAT(j.entries, ElementsAre("a"));
}

// As a script it has an owning scene object, which gives the event something to check and to name
// in errors. OnRaised uses the journal without a check, so it must be set before an event reaches
// it.
class Subscriber : public platform::Script {
 public:
  Journal* journal = nullptr;
  void OnRaised() { journal->Add(Owner().Name()); }
  void Fail() { throw std::runtime_error("no door here"); }
};

using EventOwnerTest = EngineTest;

TEST_F(EventOwnerTest, AHandlerWhoseOwnerWasDestroyedIsSkipped) {
  Journal j;
  Subscriber* gone = nullptr;
  Subscriber* kept = nullptr;
  Build([&](platform::Engine& e) {
    gone = &e.CreateObject("gone").AddComponent<Subscriber>();
    kept = &e.CreateObject("kept").AddComponent<Subscriber>();
  });
  gone->journal = kept->journal = &j;
  Event<> event;
  event.Subscribe(gone, &Subscriber::OnRaised);
  // Subscribed in both the direct and the bound form, so both have to notice that the owner is
  // gone.
  event.Subscribe(Event<>::Bind(gone, &Subscriber::OnRaised));
  event.Subscribe(kept, &Subscriber::OnRaised);
  engine.Destroy(gone->Owner());
  // Completes the destruction without stepping a frame. From here on gone must not be used, though
  // the event still holds both of its handlers.
  engine.FlushDestructions();
  event.Raise();
  EXPECT_THAT(j.entries, ElementsAre("kept"));
}

TEST_F(EventOwnerTest, AHandlerThatThrowsCostsOneErrorLineAndTheRaiseGoesOn) {
  Journal j;
  Subscriber* first = nullptr;
  Subscriber* broken = nullptr;
  Subscriber* last = nullptr;
  Build([&](platform::Engine& e) {
    first = &e.CreateObject("first").AddComponent<Subscriber>();
    broken = &e.CreateObject("broken").AddComponent<Subscriber>();
    last = &e.CreateObject("last").AddComponent<Subscriber>();
  });
  // The broken one gets no journal because its handler throws without using it.
  first->journal = last->journal = &j;
  Listener plain{&j, "plain"};
  plain.extra = [] { throw std::runtime_error("plain failure"); };
  Event<> event;
  event.Subscribe(first, &Subscriber::OnRaised);
  event.Subscribe(broken, &Subscriber::Fail);
  event.Subscribe(&plain, &Listener::OnRaised);
  event.Subscribe(last, &Subscriber::OnRaised);
  event.Raise();
  EXPECT_THAT(j.entries, ElementsAre("first", "plain", "last"));
  // A handler on a script is reported with its class and object name. A plain listener has
  // neither, so its line carries only the message.
  EXPECT_THAT(ErrorLines(), ElementsAre("Exception in event handler of Subscriber on 'broken': no door here",
                                        "Exception in event handler: plain failure"));
}

}  // namespace
