/*
 * Drives the touch dispatcher with made-up began, moved, ended and cancelled events and compares
 * the exact order of the listeners' callbacks with an expected log. In the fixture tests an event
 * goes from send() through the dispatcher to listeners on nodes under root_, whose handlers append
 * a line to log_, and takeLog() hands those lines to the assertion. The table-driven suites derive
 * from the same fixture and vary the tree, the claim or the phase. The last test goes through the
 * director's queue and a running scene instead. Both routes use the dispatcher owned by the
 * director singleton, so listeners would outlive a test if teardown did not remove them.
 */
#include "engine/touch_dispatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "engine/touch_listener.h"

namespace engine {
namespace {

// A running root with named children, listeners that write what they receive
// into one shared log, and the director's dispatcher, which nodes notify when
// they are cleaned up or destroyed.
class TouchDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = Node::create();
        // No scene is running in these tests, so the root is entered by hand. Nodes added below it
        // then run too, which they must do to receive touches.
        root_->onEnter();
    }

    void TearDown() override {
        // The order matters: the tree leaves the stage while it still exists, then the fixture's
        // reference goes, then any listeners still registered, and last the pool's references to
        // objects made with create(). The check covers a root that has already exited.
        if (root_->isRunning()) root_->onExit();
        root_.reset();
        // Handlers made by listen() capture the fixture, so one left registered in the shared
        // dispatcher would point at a destroyed test object.
        dispatcher().clear();
        AutoreleasePool::shared().drain();
    }

    static TouchDispatcher& dispatcher() { return Director::getInstance()->getTouchDispatcher(); }

    // The returned pointer does not own the node; the parent keeps it alive. With the default
    // z-order, each sibling added later lies in front of the earlier ones.
    Node* addNode(Node* parent, int localZOrder = 0) {
        Node* node = Node::create();
        parent->addChild(node, localZOrder);
        return node;
    }

    // A listener named `name` that claims every touch when `claims` is set;
    // without it, the listener is asked at began and declines.
    TouchListener* listen(Node* node, const std::string& name, bool claims = true, bool swallows = false) {
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        // The name and the claim flag are captured by value because the handler runs long after
        // listen() has returned.
        listener->onTouchBegan = [this, name, claims](Touch* touch) {
            record(name, "began", touch);
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch* touch) { record(name, "moved", touch); };
        listener->onTouchEnded = [this, name](Touch* touch) { record(name, "ended", touch); };
        listener->onTouchCancelled = [this, name](Touch* touch) { record(name, "cancelled", touch); };
        // Tests often replace a handler on the returned listener after this registration, and the
        // new handler is the one that gets called.
        dispatcher().addListener(listener, node);
        return listener;
    }

    void record(const std::string& name, const std::string& what, Touch* touch) {
        // Touch 0 is logged without its id to keep the single-touch logs short: "front began" for
        // id 0, but "left began #1" for id 1.
        log_.push_back(name + " " + what + (touch->getId() == 0 ? "" : " #" + std::to_string(touch->getId())));
    }

    // The id ties the events of one touch together, so a began and its later events must use the
    // same one. Only listeners on nodes under root_ can be reached this way.
    void send(TouchPhase phase, Vec2 location = Vec2(10, 10), int id = 0) {
        dispatcher().dispatch(phase, id, location, root_.get());
    }

    // Began, one move and ended of touch 0.
    void tap() {
        send(TouchPhase::Began);
        send(TouchPhase::Moved, Vec2(12, 10));
        send(TouchPhase::Ended, Vec2(12, 10));
    }

    // Empties the log as it returns it, so a test can check one step at a time without seeing the
    // lines of earlier steps.
    std::vector<std::string> takeLog() { return std::exchange(log_, {}); }

    RefPtr<Node> root_;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Priority: the node drawn last is asked first.

class TouchPriorityTest;

// One row of the drawing-order table. The builder takes the fixture by reference, which is why
// that class is declared ahead of this struct.
struct PriorityCase {
    // Becomes the suffix of the generated test name, so it must be unique within the table and
    // hold only characters that GoogleTest accepts in names.
    const char* name;
    // Builds a tree under the root with declining listeners.
    std::function<void(TouchPriorityTest&, Node* root)> build;
    // Listener names from front to back, without the " began" that the test appends before
    // comparing.
    Log askedOrder;
    // Without this, GoogleTest would describe a failing row by dumping the bytes of the struct.
    friend void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.name; }
};

class TouchPriorityTest : public TouchDispatchTest, public ::testing::WithParamInterface<PriorityCase> {
public:
    // Gives the tree builders of the table access to the fixture's helpers.
    Node* child(Node* parent, int z) { return addNode(parent, z); }
    // Declining leaves no claim behind, so one began is enough to show the whole order and no
    // later event is needed.
    void decline(Node* node, const std::string& name) { listen(node, name, false); }
};

TEST_P(TouchPriorityTest, AsksFrontMostNodeFirst) {
    GetParam().build(*this, root_.get());
    send(TouchPhase::Began);
    Log expected;
    for (const std::string& name : GetParam().askedOrder) expected.push_back(name + " began");
    EXPECT_EQ(takeLog(), expected);
}

// Children with a negative z-order are drawn before their parent and the others after it; siblings
// go by z-order, then by arrival. Asking runs through that sequence backwards. In the grandchild
// row the drawing order is root, back, backChildHighZ, frontChildNegativeZ, front, and its reverse
// is the expected list: a z-order of 100 does not lift a node out of its parent's place.
INSTANTIATE_TEST_SUITE_P(
    DrawingOrder, TouchPriorityTest,
    ::testing::Values(
        PriorityCase{"EqualZOrdersLatestArrivalInFront",
                     [](TouchPriorityTest& f, Node* root) {
                         f.decline(f.child(root, 0), "first");
                         f.decline(f.child(root, 0), "second");
                         f.decline(f.child(root, 0), "third");
                     },
                     {"third", "second", "first"}},
        PriorityCase{"HigherZOrderInFrontWhateverTheArrival",
                     [](TouchPriorityTest& f, Node* root) {
                         f.decline(f.child(root, 5), "five");
                         f.decline(f.child(root, -1), "minusOne");
                         f.decline(f.child(root, 2), "two");
                     },
                     {"five", "two", "minusOne"}},
        PriorityCase{"ParentBetweenItsNegativeAndOtherChildren",
                     [](TouchPriorityTest& f, Node* root) {
                         Node* parent = f.child(root, 0);
                         f.decline(parent, "parent");
                         f.decline(f.child(parent, -2), "behind");
                         f.decline(f.child(parent, 0), "zero");
                         f.decline(f.child(parent, 1), "one");
                     },
                     {"one", "zero", "parent", "behind"}},
        PriorityCase{"GrandchildStaysWithinItsParentsPlace",
                     [](TouchPriorityTest& f, Node* root) {
                         Node* back = f.child(root, 0);
                         Node* front = f.child(root, 1);
                         f.decline(back, "back");
                         f.decline(f.child(back, 100), "backChildHighZ");
                         f.decline(front, "front");
                         f.decline(f.child(front, -100), "frontChildNegativeZ");
                         f.decline(root, "root");
                     },
                     {"front", "frontChildNegativeZ", "backChildHighZ", "back", "root"}},
        PriorityCase{"ReorderedChildMovesInPriority",
                     [](TouchPriorityTest& f, Node* root) {
                         Node* a = f.child(root, 0);
                         f.decline(a, "a");
                         f.decline(f.child(root, 1), "b");
                         // The listeners are already registered when the z-order of a rises from 0
                         // to 2, past b at 1, so the dispatcher has to follow the tree as it is at
                         // dispatch and not as it was at registration.
                         root->reorderChild(a, 2);
                     },
                     {"a", "b"}},
        PriorityCase{"ListenersOfOneNodeInOrderAdded",
                     [](TouchPriorityTest& f, Node* root) {
                         // Two listeners on one node are asked in the order they were added, the
                         // opposite of siblings with equal z-orders, where the latest arrival
                         // comes first.
                         Node* node = f.child(root, 0);
                         f.decline(node, "added first");
                         f.decline(node, "added second");
                         f.decline(f.child(root, -1), "behind");
                     },
                     {"added first", "added second", "behind"}}),
    [](const ::testing::TestParamInfo<PriorityCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Claiming and swallowing.

TEST_F(TouchDispatchTest, OnlyClaimantsFollowTheTouchUntilItEnds) {
    // All three nodes share z-order 0, so the one added last is asked first. The middle listener
    // is asked at began but, having declined, is absent from every later phase.
    listen(addNode(root_.get()), "back", true);
    listen(addNode(root_.get()), "middle", false);
    listen(addNode(root_.get()), "front", true);

    tap();
    EXPECT_EQ(takeLog(), (Log{"front began", "middle began", "back began", "front moved", "back moved",
                              "front ended", "back ended"}));

    // The finished touch is forgotten: a late move reaches nobody.
    send(TouchPhase::Moved);
    EXPECT_EQ(takeLog(), Log{});
}

// A cancel finishes a touch just as an ended does: the ended sent afterwards finds no touch with
// that id and adds nothing to the log.
TEST_F(TouchDispatchTest, CancelledTouchReachesClaimantsAndIsForgotten) {
    listen(addNode(root_.get()), "claims", true);
    listen(addNode(root_.get()), "declines", false);
    send(TouchPhase::Began);
    send(TouchPhase::Cancelled);
    send(TouchPhase::Ended);
    EXPECT_EQ(takeLog(), (Log{"declines began", "claims began", "claims cancelled"}));
}

TEST_F(TouchDispatchTest, ListenerWithoutBeganHandlerClaimsNothing) {
    // A missing began handler counts as declining. This listener is in front and has an ended
    // handler, yet that handler is not called because the touch was not claimed.
    TouchListener* silent = TouchListener::create();
    silent->onTouchEnded = [this](Touch* touch) { record("silent", "ended", touch); };
    dispatcher().addListener(silent, addNode(root_.get(), 1));
    listen(addNode(root_.get()), "behind", true);
    tap();
    EXPECT_EQ(takeLog(), (Log{"behind began", "behind moved", "behind ended"}));
}

TEST_F(TouchDispatchTest, ClaimantWithoutSomeHandlersStillGetsTheOthers) {
    // There is no moved handler here, so the move of the tap is passed over for this listener
    // without costing it the claim, and the ended still arrives.
    TouchListener* endOnly = TouchListener::create();
    endOnly->onTouchBegan = [](Touch*) { return true; };
    endOnly->onTouchEnded = [this](Touch* touch) { record("endOnly", "ended", touch); };
    dispatcher().addListener(endOnly, addNode(root_.get()));
    tap();
    EXPECT_EQ(takeLog(), Log{"endOnly ended"});
}

// One combination of the front listener's swallow flag and its answer at began, with the complete
// log of a tap.
struct SwallowCase {
    const char* name;
    bool frontSwallows;
    bool frontClaims;
    Log expected;
    friend void PrintTo(const SwallowCase& c, std::ostream* os) { *os << c.name; }
};

class TouchSwallowTest : public TouchDispatchTest, public ::testing::WithParamInterface<SwallowCase> {};

// Swallowing takes effect only together with a claim. A front listener that swallows but declines
// logs its began and then drops out, while the one behind is asked and follows the touch to its
// end.
TEST_P(TouchSwallowTest, SwallowingClaimHidesTheTouchFromListenersBehind) {
    listen(addNode(root_.get()), "back", true);
    listen(addNode(root_.get()), "front", GetParam().frontClaims, GetParam().frontSwallows);
    tap();
    EXPECT_EQ(takeLog(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Claims, TouchSwallowTest,
    ::testing::Values(
        SwallowCase{"SwallowingClaim", true, true, {"front began", "front moved", "front ended"}},
        SwallowCase{"SwallowingListenerThatDeclines", true, false,
                    {"front began", "back began", "back moved", "back ended"}},
        SwallowCase{"ClaimWithoutSwallowing", false, true,
                    {"front began", "back began", "front moved", "back moved", "front ended", "back ended"}}),
    [](const ::testing::TestParamInfo<SwallowCase>& info) { return std::string(info.param.name); });

TEST_F(TouchDispatchTest, TouchReportsLocationPreviousStartAndDelta) {
    struct Seen {
        Vec2 location, previous, start, delta;
    };
    // The values are copied out during each callback because they differ from one event to the
    // next and are compared only after the last.
    std::vector<Seen> seen;
    auto note = [&seen](Touch* touch) {
        seen.push_back({touch->getLocation(), touch->getPreviousLocation(), touch->getStartLocation(),
                        touch->getDelta()});
    };
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&note](Touch* touch) {
        note(touch);
        return true;
    };
    listener->onTouchMoved = note;
    listener->onTouchEnded = note;
    dispatcher().addListener(listener, addNode(root_.get()));

    send(TouchPhase::Began, Vec2(100, 40));
    send(TouchPhase::Moved, Vec2(103, 44));
    send(TouchPhase::Moved, Vec2(90, 50));
    send(TouchPhase::Ended, Vec2(90, 52));

    // Must stop the test on a wrong count: the loop below runs over seen and would read past the
    // four expected entries if there were more.
    ASSERT_EQ(seen.size(), 4u);
    const Vec2 start(100, 40);
    // Previous is the location of the event before, and delta is location minus previous: the
    // second move gives (90, 50) - (103, 44) = (-13, 6). Start keeps the began location
    // throughout. At began, previous equals the location, so delta is zero.
    const Seen expected[] = {
        {Vec2(100, 40), Vec2(100, 40), start, Vec2(0, 0)},
        {Vec2(103, 44), Vec2(100, 40), start, Vec2(3, 4)},
        {Vec2(90, 50), Vec2(103, 44), start, Vec2(-13, 6)},
        {Vec2(90, 52), Vec2(90, 50), start, Vec2(0, 2)},
    };
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(seen[i].location, expected[i].location);
        EXPECT_EQ(seen[i].previous, expected[i].previous);
        EXPECT_EQ(seen[i].start, expected[i].start);
        EXPECT_EQ(seen[i].delta, expected[i].delta);
    }
}

TEST_F(TouchDispatchTest, TouchIdsAreFollowedIndependently) {
    // Two buttons that claim only touches that begin on them (left and right half).
    auto button = [this](const std::string& name, float left, float right) {
        TouchListener* listener = listen(addNode(root_.get()), name);
        // Replaces the handler set by listen(). The dispatcher asks listeners wherever the touch
        // lies, so the hit test belongs in the handler. The range is half open: x = 160 would hit
        // only the right button. A miss is not logged, so the log holds only the claimed touches.
        listener->onTouchBegan = [this, name, left, right](Touch* touch) {
            const bool hit = touch->getLocation().x >= left && touch->getLocation().x < right;
            if (hit) record(name, "began", touch);
            return hit;
        };
    };
    button("left", 0, 160);
    button("right", 160, 320);

    send(TouchPhase::Began, Vec2(50, 10), 1);
    send(TouchPhase::Began, Vec2(250, 10), 2);
    send(TouchPhase::Moved, Vec2(260, 10), 2);
    // Ending touch 1 leaves touch 2 in flight with its own claimant. The last move below, for
    // touch 1, has no touch to belong to and is dropped.
    send(TouchPhase::Ended, Vec2(60, 10), 1);
    send(TouchPhase::Moved, Vec2(270, 10), 2);
    send(TouchPhase::Cancelled, Vec2(270, 10), 2);
    send(TouchPhase::Moved, Vec2(60, 10), 1);
    EXPECT_EQ(takeLog(), (Log{"left began #1", "right began #2", "right moved #2", "left ended #1",
                              "right moved #2", "right cancelled #2"}));
}

TEST_F(TouchDispatchTest, BeganAgainForAnIdInFlightCancelsTheEarlierTouch) {
    listen(addNode(root_.get()), "button");
    send(TouchPhase::Began, Vec2(1, 1), 3);
    // The claimant gets a cancelled for the first touch before it is asked about the second, so it
    // can undo its state. The ended then belongs to the second touch only.
    send(TouchPhase::Began, Vec2(2, 2), 3);
    send(TouchPhase::Ended, Vec2(2, 2), 3);
    EXPECT_EQ(takeLog(), (Log{"button began #3", "button cancelled #3", "button began #3", "button ended #3"}));
}

TEST_F(TouchDispatchTest, SameListenerAddedTwiceIsCalledOnce) {
    Node* node = addNode(root_.get());
    TouchListener* listener = listen(node, "once");
    // Neither repeated registration, on the same node or on a different one, makes the listener
    // get an event twice.
    dispatcher().addListener(listener, node);
    dispatcher().addListener(listener, addNode(root_.get()));
    tap();
    EXPECT_EQ(takeLog(), (Log{"once began", "once moved", "once ended"}));
}

TEST_F(TouchDispatchTest, LocationThatIsNotANumberIsIgnored) {
    listen(addNode(root_.get()), "button");
    // This began starts no touch. If it did, the valid began that follows with the same id would
    // put a cancelled into the log.
    send(TouchPhase::Began, Vec2(std::nanf(""), 3));
    send(TouchPhase::Began, Vec2(1, 1));
    // Only the event with the infinite coordinate is dropped; the touch stays in flight, so its
    // ended still reaches the button.
    send(TouchPhase::Moved, Vec2(INFINITY, 1));
    send(TouchPhase::Ended, Vec2(1, 1));
    EXPECT_EQ(takeLog(), (Log{"button began", "button ended"}));
}

// ---------------------------------------------------------------------------
// Nodes that are not running or are paused.

TEST_F(TouchDispatchTest, ListenersOfATreeThatIsNotRunningReceiveNothing) {
    // This tree is never entered, so its nodes do not run. It is passed as the dispatch root
    // directly, which leaves the missing onEnter() as the reason for the silence.
    RefPtr<Node> offstage = Node::create();
    listen(addNode(offstage.get()), "offstage");
    dispatcher().dispatch(TouchPhase::Began, 0, Vec2(1, 1), offstage.get());
    dispatcher().dispatch(TouchPhase::Ended, 0, Vec2(1, 1), offstage.get());
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(TouchDispatchTest, ListenersOutsideTheRootAreNotAsked) {
    RefPtr<Node> otherRoot = Node::create();
    // Entering the second tree rules out the other reason for silence: its node is running and
    // differs from the one called "here" only in lying outside the dispatched root.
    otherRoot->onEnter();
    listen(addNode(otherRoot.get()), "elsewhere");
    listen(addNode(root_.get()), "here");
    tap();
    EXPECT_EQ(takeLog(), (Log{"here began", "here moved", "here ended"}));
    // Pairs with the onEnter() above; the fixture's teardown exits only root_.
    otherRoot->onExit();
}

TEST_F(TouchDispatchTest, PausedNodeReceivesNothingUntilResumed) {
    Node* node = addNode(root_.get());
    node->pause();
    // Added while paused: paused too.
    listen(node, "paused");
    listen(addNode(root_.get(), -1), "behind");
    tap();
    EXPECT_EQ(takeLog(), (Log{"behind began", "behind moved", "behind ended"}));

    node->resume();
    // The listener is asked again after the resume without being added a second time. This touch
    // is left unfinished, and the teardown clears what remains.
    send(TouchPhase::Began);
    EXPECT_EQ(takeLog(), (Log{"paused began", "behind began"}));
}

TEST_F(TouchDispatchTest, ClaimantPausedMidTouchMissesEventsUntilResumed) {
    Node* node = addNode(root_.get());
    listen(node, "button");
    send(TouchPhase::Began);
    // Pausing in mid-touch withholds events but keeps the claim. The move is lost and not
    // delivered later, no cancelled is sent, and the ended arrives because the node was resumed in
    // time.
    dispatcher().pauseNode(node);
    send(TouchPhase::Moved);
    dispatcher().resumeNode(node);
    send(TouchPhase::Ended);
    EXPECT_EQ(takeLog(), (Log{"button began", "button ended"}));
}

TEST_F(TouchDispatchTest, ClaimantOffStageMidTouchMissesEventsUntilBack) {
    // The test holds its own reference because removal from the parent would otherwise drop an
    // owner that the node needs until it is added back.
    RefPtr<Node> node = addNode(root_.get());
    listen(node, "button");
    send(TouchPhase::Began);
    node->removeFromParent(false);  // no cleanup: the listener stays, the node stops running
    send(TouchPhase::Moved);
    // The root is running, so adding the node puts it back on stage, and the claim made at began
    // still holds for the ended.
    root_->addChild(node);
    send(TouchPhase::Ended);
    EXPECT_EQ(takeLog(), (Log{"button began", "button ended"}));
}

// ---------------------------------------------------------------------------
// Lifetime: listeners go with their nodes.

// A token whose expiry tells that the listener holding it was freed.
std::weak_ptr<int> holdToken(TouchListener* listener) {
    auto token = std::make_shared<int>(0);
    auto began = listener->onTouchBegan;
    // Once this function returns, the handler's closure is the only owner of the token, so the
    // token expires when the listener and its handlers are destroyed. The closure calls the
    // handler it found, so one must be set already, and replacing onTouchBegan afterwards would
    // drop the token early.
    listener->onTouchBegan = [token, began](Touch* touch) { return began(touch); };
    return token;
}

TEST_F(TouchDispatchTest, CleanupRemovesTheNodesListenersAndFreesThem) {
    Node* node = addNode(root_.get());
    TouchListener* listener = listen(node, "gone");
    std::weak_ptr<int> token = holdToken(listener);
    // Releases the pool's references; otherwise they could keep the node and listener alive and
    // the token would not expire below.
    AutoreleasePool::shared().drain();

    node->removeFromParent(true);
    // The listener may be freed by now, so the test uses the pointer only as a value to look up
    // and does not dereference it.
    EXPECT_FALSE(dispatcher().hasListener(listener));
    EXPECT_TRUE(token.expired());
    tap();
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(TouchDispatchTest, DestroyedNodeTakesItsListenersWithIt) {
    RefPtr<Node> node = Node::create();
    TouchListener* listener = listen(node, "gone");
    std::weak_ptr<int> token = holdToken(listener);
    AutoreleasePool::shared().drain();
    // Shows that registration alone keeps the listener alive after the pool has let go, even for a
    // node with no parent that has never run.
    ASSERT_TRUE(dispatcher().hasListener(listener));

    node.reset();
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
    EXPECT_TRUE(token.expired());
}

TEST_F(TouchDispatchTest, RemovedListenerStopsReceivingItsClaimedTouch) {
    TouchListener* listener = listen(addNode(root_.get()), "removed");
    listen(addNode(root_.get(), -1), "stays");
    send(TouchPhase::Began);
    // Removal in mid-touch sends the removed listener no cancelled; it simply gets nothing more,
    // while the other claimant still receives the ended.
    dispatcher().removeListener(listener);
    send(TouchPhase::Ended);
    EXPECT_EQ(takeLog(), (Log{"removed began", "stays began", "stays ended"}));
}

// ---------------------------------------------------------------------------
// Changes made from inside callbacks.

TEST_F(TouchDispatchTest, ListenerRemovedByAnEarlierOneDuringBeganIsNotCalled) {
    // The z-orders fix the roles: front is asked first and removes back before its turn comes in
    // the same began. As front declines too, nobody claims the touch and the rest of the tap is
    // silent.
    TouchListener* back = listen(addNode(root_.get(), -1), "back");
    TouchListener* front = listen(addNode(root_.get(), 1), "front", false);
    front->onTouchBegan = [this, back](Touch* touch) {
        record("front", "began", touch);
        dispatcher().removeListener(back);
        return false;
    };
    tap();
    EXPECT_EQ(takeLog(), Log{"front began"});
}

TEST_F(TouchDispatchTest, ClaimantRemovedByAnEarlierOneDuringMovedIsNotCalled) {
    TouchListener* back = listen(addNode(root_.get(), -1), "back");
    TouchListener* front = listen(addNode(root_.get(), 1), "front");
    // Here both listeners have already claimed the touch, so the removal has to be noticed while
    // the move is being passed along the claimants, and again at the ended.
    front->onTouchMoved = [this, back](Touch* touch) {
        record("front", "moved", touch);
        dispatcher().removeListener(back);
    };
    tap();
    EXPECT_EQ(takeLog(), (Log{"front began", "back began", "front moved", "front ended"}));
}

TEST_F(TouchDispatchTest, ListenerAddedDuringBeganIsAskedFromTheNextTouch) {
    Node* node = addNode(root_.get());
    TouchListener* adder = listen(node, "adder", false);
    adder->onTouchBegan = [this, node](Touch* touch) {
        record("adder", "began", touch);
        // The id check limits the addition to the first touch. The new node is a child with
        // z-order 1 and so lies in front of the adder, yet it misses the began in progress; for
        // touch 1 it is asked first.
        if (touch->getId() == 0) listen(addNode(node, 1), "added");
        return false;
    };
    send(TouchPhase::Began);
    EXPECT_EQ(takeLog(), Log{"adder began"});
    send(TouchPhase::Began, Vec2(1, 1), 1);
    EXPECT_EQ(takeLog(), (Log{"added began #1", "adder began #1"}));
}

TEST_F(TouchDispatchTest, ListenerThatRemovesItselfWhileClaimingDoesNotClaim) {
    TouchListener* quitter = listen(addNode(root_.get(), 1), "quitter");
    // Answers true although it has just been removed. The removal wins: the claim does not count,
    // and neither does the swallow flag set below, so the listener behind is asked and follows the
    // touch.
    quitter->onTouchBegan = [this, quitter](Touch* touch) {
        record("quitter", "began", touch);
        dispatcher().removeListener(quitter);
        return true;
    };
    quitter->setSwallowTouches(true);
    listen(addNode(root_.get()), "behind");
    tap();
    EXPECT_EQ(takeLog(), (Log{"quitter began", "behind began", "behind moved", "behind ended"}));
}

// One phase in which the button removes its own node, with the log of a whole tap.
struct SelfRemovalCase {
    const char* name;
    TouchPhase phase;  // the callback in which the node removes itself
    Log expected;
    friend void PrintTo(const SelfRemovalCase& c, std::ostream* os) { *os << c.name; }
};

class TouchSelfRemovalTest : public TouchDispatchTest, public ::testing::WithParamInterface<SelfRemovalCase> {};

// A button that removes its own node, the last owner of it, from inside its
// callback: the node and listener must outlive the call, and the listeners
// behind still get the event.
TEST_P(TouchSelfRemovalTest, NodeFreedByItsOwnCallbackOutlivesTheCall) {
    Node* node = addNode(root_.get(), 1);
    TouchListener* listener = listen(node, "button");
    listen(addNode(root_.get()), "behind");
    AutoreleasePool::shared().drain();  // the root is now the node's only owner

    const TouchPhase phase = GetParam().phase;
    auto removeSelf = [this, node](const char* what, Touch* touch) {
        // Cleanup unregisters the listener whose handler is running at this moment, and the parent
        // gives up the last lasting reference to the node. If either were freed at once, the next
        // line would use a dead node through a destroyed closure.
        node->removeFromParent(true);
        // Still alive during the call.
        record(node->isRunning() ? "running" : "button", what, touch);
    };
    if (phase == TouchPhase::Began) {
        listener->onTouchBegan = [removeSelf](Touch* touch) {
            removeSelf("began", touch);
            return true;
        };
    } else if (phase == TouchPhase::Moved) {
        listener->onTouchMoved = [removeSelf](Touch* touch) { removeSelf("moved", touch); };
    } else {
        listener->onTouchEnded = [removeSelf](Touch* touch) { removeSelf("ended", touch); };
    }
    // Has to come after the handlers are replaced, since it wraps the began handler that is set at
    // this point.
    std::weak_ptr<int> token = holdToken(listener);
    tap();
    EXPECT_EQ(takeLog(), GetParam().expected);
    // Node and listener must survive the call but not linger. The drain lets go of anything the
    // pool still holds before the expiry check.
    AutoreleasePool::shared().drain();
    EXPECT_TRUE(token.expired());
    // Only the listener behind is left registered.
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

// The button's lines stop at the phase in which it removes itself, while the listener behind
// receives every event. During began the button still returns true, but the removal voids that
// claim, so no "button moved" follows.
INSTANTIATE_TEST_SUITE_P(
    Phases, TouchSelfRemovalTest,
    ::testing::Values(
        SelfRemovalCase{"DuringBegan", TouchPhase::Began,
                        {"button began", "behind began", "behind moved", "behind ended"}},
        SelfRemovalCase{"DuringMoved", TouchPhase::Moved,
                        {"button began", "behind began", "button moved", "behind moved", "behind ended"}},
        SelfRemovalCase{"DuringEnded", TouchPhase::Ended,
                        {"button began", "behind began", "button moved", "behind moved", "button ended",
                         "behind ended"}}),
    [](const ::testing::TestParamInfo<SelfRemovalCase>& info) { return std::string(info.param.name); });

TEST_F(TouchDispatchTest, ClearingFromACallbackStopsTheEvent) {
    TouchListener* front = listen(addNode(root_.get(), 1), "front");
    front->onTouchMoved = [this](Touch* touch) {
        record("front", "moved", touch);
        // The listener behind has claimed the touch and is next in line for this very move, but
        // clearing cuts the delivery short, and the ended that follows reaches nobody.
        dispatcher().clear();
    };
    listen(addNode(root_.get()), "behind");
    tap();
    EXPECT_EQ(takeLog(), (Log{"front began", "behind began", "front moved"}));
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

// ---------------------------------------------------------------------------
// Through the director: touches queued between frames are dispatched at the
// start of the next frame to the running scene.

class DirectorTouchTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The director is a singleton, so its running scene and other state would otherwise carry
        // over into later tests.
        Director::getInstance()->reset();
        AutoreleasePool::shared().drain();
    }
};

TEST_F(DirectorTouchTest, QueuedTouchesReachTheRunningSceneAtTheNextFrame) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    // The first frame puts the scene on stage. The assertion below stops the test if that fails,
    // because a layer that is not running would receive no touches.
    director->runFrame(0.0f);
    ASSERT_TRUE(layer->isRunning());

    Log log;
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&log](Touch* touch) {
        // The cast to int keeps the text short: std::to_string on a float would give "30.000000".
        log.push_back("began " + std::to_string(int(touch->getLocation().x)));
        return true;
    };
    listener->onTouchEnded = [&log](Touch* touch) {
        log.push_back("ended " + std::to_string(int(touch->getLocation().x)));
    };
    director->getTouchDispatcher().addListener(listener, layer);

    // Both events are queued before the same frame. They must arrive separately and in this order,
    // each with its own location, as the expected 30 and 35 show.
    director->queueTouch(TouchPhase::Began, 7, Vec2(30, 40));
    director->queueTouch(TouchPhase::Ended, 7, Vec2(35, 40));
    // Queueing alone calls no listener; delivery waits for runFrame().
    EXPECT_TRUE(log.empty());
    director->runFrame(0.0f);
    EXPECT_EQ(log, (Log{"began 30", "ended 35"}));
}

}  // namespace
}  // namespace engine
