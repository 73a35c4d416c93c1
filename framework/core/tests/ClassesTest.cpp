/*
 * Exercises component ownership, naming and free notification, then assignment between persistent
 * objects, owned collections and the raw pointer list. The component tests build small owner trees
 * from a recording component, free parts of them in a chosen order and read back what the others
 * were told. The collection tests use a subclass that counts its update calls. Errors are checked
 * by their message text, which a helper turns from an exception into a string. Several tests free
 * objects with no expectation after it; there the deletes themselves must run without touching
 * freed memory.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ComponentLink.h"
#include "SampleComponents.h"

namespace {

// Records the notifications it receives and, like a real component, forgets a removed partner.
class TWatcher : public TComponent {
    TAVIN_CLASS(TWatcher, TComponent)
public:
    using TComponent::TComponent;
    // FCounted is 0 unless Counted() ran, so watchers that never asked to be counted leave Alive
    // as it was.
    ~TWatcher() override { Alive -= FCounted; }
    // The recorded pointers are not cleared when a component goes, so after an opRemove they may
    // serve as addresses to compare but must not be followed.
    std::vector<std::pair<TComponent*, TOperation>> Heard;
    TComponent* Partner = nullptr;
    static inline int Alive = 0;
    // Adds this watcher to Alive and returns it, so that the call can be chained to new. Call it
    // once per object, because the destructor takes off 1 at most.
    TWatcher* Counted()
    {
        ++Alive;
        FCounted = 1;
        return this;
    }

protected:
    int FCounted = 0;
    // The base class handles the notification first, then the call is recorded. Partner is dropped
    // on removal, since the component it points to is about to be gone.
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        Heard.emplace_back(component, operation);
        if (operation == opRemove && component == Partner)
            Partner = nullptr;
    }
};

// Counts Update calls and looks through the items during each one. SawHalfMadeItem stays true once
// set, so a single early call is still visible when the test ends.
class TCountingCollection : public TOwnedCollection {
    TAVIN_CLASS(TCountingCollection, TOwnedCollection)
public:
    using TOwnedCollection::TOwnedCollection;
    int Updates = 0;
    bool SawHalfMadeItem = false;

protected:
    void Update(TCollectionItem*) override
    {
        ++Updates;
        // An item still in its base class's constructor is not yet of the item class.
        for (int i = 0; i < Count(); ++i)
            if (!dynamic_cast<TSampleItem*>(Items(i)))
                SawHalfMadeItem = true;
    }
};

// Runs f and returns the text of the Exception it raises. Without one, the placeholder text comes
// back, so a comparison with an expected message fails and shows why. Exceptions of other types
// pass through to the test framework.
template <class F>
String MessageOf(F&& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return u"(no exception)";
}

} // namespace

TEST(Components, OwnerFreesItsComponentsAndFindsThemIgnoringCase)
{
    // Alive is static and shared by the tests of this program, so it starts from a known value
    // here.
    TWatcher::Alive = 0;
    {
        TWatcher owner(nullptr);
        auto* a = (new TWatcher(&owner))->Counted();
        auto* b = (new TWatcher(&owner))->Counted();
        (new TWatcher(a))->Counted(); // grandchild, freed by a
        a->SetName(u"Alpha");
        b->SetName(u"Beta");
        EXPECT_EQ(owner.ComponentCount(), 2);
        EXPECT_EQ(owner.Components(1), b);
        EXPECT_EQ(b->ComponentIndex(), 1);
        EXPECT_EQ(owner.FindComponent(u"ALPHA"), a);
        EXPECT_EQ(owner.FindComponent(u""), nullptr);
        EXPECT_EQ(owner.FindComponent(u"Gamma"), nullptr);
        // Two components have the indexes 0 and 1, which makes 2 the first one out of range.
        EXPECT_EQ(MessageOf([&] { owner.Components(2); }), u"List index out of bounds (2)");
        // One insertion each for a and b. The grandchild was inserted into a, and the owner hears
        // nothing of it.
        EXPECT_EQ(owner.Heard.size(), 2u);
        EXPECT_EQ(owner.Heard[0], std::make_pair(static_cast<TComponent*>(a), opInsert));

        // The address is kept as an integer because the pointer's value may not be used after the
        // delete.
        const auto removed = reinterpret_cast<std::uintptr_t>(b);
        delete b; // tells the owner
        EXPECT_EQ(owner.ComponentCount(), 1);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(owner.Heard.back().first), removed);
        EXPECT_EQ(owner.Heard.back().second, opRemove);
        // Three watchers were counted: a, b and the grandchild. With b gone, two remain; the owner
        // itself was never counted.
        EXPECT_EQ(TWatcher::Alive, 2);
    }
    // The owner's destructor freed a, and a freed the grandchild in turn.
    EXPECT_EQ(TWatcher::Alive, 0);
}

TEST(Components, NamesAreIdentifiersAndUniqueAmongSiblings)
{
    TComponent owner(nullptr);
    TComponent* a = new TComponent(&owner);
    TComponent* b = new TComponent(&owner);
    a->SetName(u"Button1");
    // The clash is found without regard to case, but the message quotes the name as it was asked
    // for.
    EXPECT_EQ(MessageOf([&] { b->SetName(u"button1"); }), u"A component named button1 already exists");
    EXPECT_EQ(MessageOf([&] { b->SetName(u"2nd"); }), u"'2nd' is not a valid component name");
    a->SetName(u"BUTTON1"); // renaming itself in another case is allowed
    b->SetName(u"Button2");
    // An empty name removes the name. It is exempt from the uniqueness check: a and b were both
    // unnamed at the start.
    b->SetName(String());
    EXPECT_EQ(b->Name(), u"");
    EXPECT_EQ(a->GetNamePath(), u"BUTTON1");

    // A component joining an owner is checked against the owner's names too.
    TComponent other(nullptr);
    TComponent* c = new TComponent(&other);
    c->SetName(u"Button1");
    // The owner already holds BUTTON1, so Button1 clashes although the two components were named
    // under different owners.
    EXPECT_THROW(owner.InsertComponent(c), EComponentError);
}

TEST(Components, FreeNotificationReachesComponentsOfOtherOwnersAndSiblings)
{
    TWatcher formA(nullptr), formB(nullptr);
    auto* watcher = new TWatcher(&formA);
    auto* target = new TWatcher(&formB);
    watcher->Partner = target;
    // The watcher and the target have different owners, so without this request the removal would
    // not reach the watcher.
    target->FreeNotification(watcher);
    delete target;
    EXPECT_EQ(watcher->Partner, nullptr);

    // Removed again: no notification, and no dangling reference when the watcher goes first.
    auto* target2 = new TWatcher(&formB);
    target2->FreeNotification(watcher);
    target2->RemoveFreeNotification(watcher);
    // The watcher has already recorded the removal of the first target; clearing the list leaves
    // just what target2 causes.
    watcher->Heard.clear();
    delete target2;
    EXPECT_TRUE(watcher->Heard.empty());

    auto* target3 = new TWatcher(&formB);
    target3->FreeNotification(watcher);
    // The watcher goes first while still registered with target3. Its destructor has to withdraw
    // it there, or the next delete would notify a freed object.
    delete watcher;
    delete target3;

    // Siblings hear of each other through their owner, also when the owner is destroyed.
    auto* sibling = new TWatcher(&formA);
    auto* buddy = new TWatcher(&formA);
    sibling->Partner = buddy;
    buddy->FreeNotification(sibling);
    delete buddy;
    EXPECT_EQ(sibling->Partner, nullptr);
}

// One of many like a menu item: refers only to components it asked to hear of.
class TItemWatcher : public TWatcher {
    TAVIN_CLASS(TItemWatcher, TWatcher)
public:
    explicit TItemWatcher(TComponent* owner) : TWatcher(owner) { HearOnlyOfWatchedSiblings(); }
};

TEST(Components, ItemsHearOfSiblingsOnlyWhereTheyAsked)
{
    TWatcher form(nullptr);
    auto* item = new TItemWatcher(&form);
    auto* plain = new TWatcher(&form);
    auto* watched = new TWatcher(&form);
    item->Partner = watched;
    watched->FreeNotification(item);
    plain->Partner = new TWatcher(&form); // refers without asking, as siblings may
    // Forgets the insertions of watched and of the partner, so that the count below covers the
    // loop alone.
    plain->Heard.clear();
    for (int i = 0; i < 3; ++i)
        delete new TComponent(&form);
    // The item's record was not cleared before, so this covers the insertions of plain, watched
    // and the partner as well as the loop.
    EXPECT_TRUE(item->Heard.empty()) << "a fill tells an item of what it never asked about";
    // Three components, each inserted and removed, give 3 x 2 = 6 notifications.
    EXPECT_EQ(plain->Heard.size(), 6u);

    delete plain->Partner;
    EXPECT_EQ(plain->Partner, nullptr);
    delete watched;
    EXPECT_EQ(item->Partner, nullptr);

    // An item that owns a component passes on what that one may refer to.
    auto* owned = new TWatcher(item);
    owned->Partner = new TWatcher(&form);
    delete owned->Partner;
    EXPECT_EQ(owned->Partner, nullptr);
}

TEST(Components, ALinkEmptiesWhenItsComponentIsFreedAndOutlivesNothing)
{
    TWatcher owner(nullptr);
    auto* first = new TWatcher(&owner);
    auto* second = new TWatcher(&owner);
    TComponentLink<TWatcher> link(first);
    EXPECT_EQ(link.Get(), first);
    delete first;
    EXPECT_FALSE(link);

    link.Set(second);
    {
        TComponentLink<TWatcher> other(second);
    } // an ended link leaves no notification behind in the component
    link.Set(nullptr);
    delete second; // heard by no link: none dangles
    EXPECT_EQ(link.Get(), nullptr);

    auto* third = new TWatcher(&owner);
    auto watched = std::make_unique<TComponentLink<TWatcher>>(third);
    // The link ends before its component. Had it stayed registered, the delete below would call
    // into freed memory.
    watched.reset();
    delete third;
}

TEST(Components, DestroyingStateAndDesigningReachOwnedComponents)
{
    TComponent owner(nullptr);
    TComponent* child = new TComponent(&owner);
    owner.SetDesigning(true);
    EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
    // A component created after the flag was set takes it over on joining the owner.
    TComponent* late = new TComponent(&owner);
    EXPECT_TRUE(late->ComponentState().Contains(csDesigning));
    // Marks the owner and what it owns, but frees nothing yet: the child is still read on the next
    // line.
    owner.Destroying();
    EXPECT_TRUE(child->ComponentState().Contains(csDestroying));
}

TEST(Persistent, AssignWithoutSupportRaisesCannotAssign)
{
    TSampleFont font;
    TStringList list;
    EXPECT_EQ(MessageOf([&] { list.Assign(&font); }), u"Cannot assign a TSampleFont to a TStringList");
    EXPECT_EQ(MessageOf([&] { font.Assign(nullptr); }), u"Cannot assign a nil to a TSampleFont");
    TSampleFont copy;
    font.SetSize(20);
    copy.Assign(&font);
    EXPECT_EQ(copy.Size(), 20);
}

TEST(Collections, ItemsAreCreatedOfTheItemClassAndNumbered)
{
    TSampleComponent owner(nullptr);
    owner.SetName(u"Grid");
    TCountingCollection items(&owner, TSampleItem::StaticClass());
    auto* first = static_cast<TSampleItem*>(items.Add());
    auto* second = static_cast<TSampleItem*>(items.Add());
    // Inserting in front shifts the indexes but not the IDs. The order is now inserted, first,
    // second, with the IDs 2, 0, 1.
    auto* inserted = static_cast<TSampleItem*>(items.Insert(0));
    EXPECT_EQ(items.Count(), 3);
    EXPECT_EQ(inserted->Index(), 0);
    EXPECT_EQ(first->Index(), 1);
    EXPECT_EQ(inserted->ID(), 2);
    EXPECT_EQ(items.FindItemID(1), second);
    EXPECT_EQ(first->ClassName(), u"TSampleItem");
    EXPECT_EQ(first->DisplayName(), u"TSampleItem");
    first->SetCaption(u"Name");
    EXPECT_EQ(first->DisplayName(), u"Name");
    EXPECT_EQ(items.Owner(), &owner);

    // The order becomes second, inserted, first, so the Delete(0) that follows removes second and
    // its ID 1.
    second->SetIndex(0);
    EXPECT_EQ(items.Items(0), second);
    items.Delete(0);
    EXPECT_EQ(items.Count(), 2);
    EXPECT_EQ(items.Add()->ID(), 3); // IDs are not reused
    EXPECT_EQ(MessageOf([&] { items.Items(5); }), u"List index out of bounds (5)");
    EXPECT_THROW(items.Insert(9), EListError);
    EXPECT_THROW(first->SetIndex(7), EListError);
}

TEST(Collections, UpdatesAreReportedOnceAfterBeginEndUpdate)
{
    TComponent owner(nullptr);
    TCountingCollection items(&owner, TSampleItem::StaticClass());
    items.Add();
    EXPECT_EQ(items.Updates, 1);
    EXPECT_FALSE(items.SawHalfMadeItem);
    items.BeginUpdate();
    items.Add();
    items.Add();
    items.Delete(0);
    // Two additions and a deletion inside the bracket have not been reported yet; closing it
    // reports them as one update.
    EXPECT_EQ(items.Updates, 1);
    items.EndUpdate();
    EXPECT_EQ(items.Updates, 2);
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    // Clear removes the two remaining items, yet counts as a single update.
    EXPECT_EQ(items.Updates, 3);
}

TEST(Collections, AssignCopiesItemsAndNamePathsFollowTheOwner)
{
    TSampleComponent grid(nullptr);
    grid.SetName(u"Grid");
    auto* item = static_cast<TSampleItem*>(grid.Items()->Add());
    item->SetCaption(u"A");
    item->SetWidth(7);
    EXPECT_EQ(grid.Items()->GetNamePath(), u"Grid.Items");
    EXPECT_EQ(item->GetNamePath(), u"Grid.Items[0]");

    TOwnedCollection copy(nullptr, TSampleItem::StaticClass());
    // The two items put in beforehand show that Assign replaces the contents: one item is left
    // afterwards, not three.
    copy.Add();
    copy.Add();
    copy.Assign(grid.Items());
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(static_cast<TSampleItem*>(copy.Items(0))->Caption(), u"A");
    EXPECT_EQ(static_cast<TSampleItem*>(copy.Items(0))->Width(), 7);
    // With no owner to build a path from, the collection answers with its class name.
    EXPECT_EQ(copy.GetNamePath(), u"TOwnedCollection");

    // Moving an item between collections.
    item->SetCollection(&copy);
    EXPECT_EQ(grid.Items()->Count(), 0);
    EXPECT_EQ(copy.Count(), 2);
}

TEST(PointerList, KeepsOrderAndRaisesOnBadIndexes)
{
    int a = 1, b = 2, c = 3;
    // The list holds plain addresses and does not own them, which is why locals can be stored. The
    // contents run: a b c after Insert, b c a after Move, c b a after Exchange, and a alone after
    // Remove and Extract.
    TPointerList list;
    EXPECT_EQ(list.ClassName(), u"TList");
    list.Add(&a);
    list.Add(&c);
    list.Insert(1, &b);
    EXPECT_EQ(list.IndexOf(&b), 1);
    list.Move(0, 2);
    EXPECT_EQ(list.Last(), &a);
    list.Exchange(0, 1);
    EXPECT_EQ(list.First(), &c);
    EXPECT_EQ(list.Remove(&c), 0);
    EXPECT_EQ(list.Remove(&c), -1);
    EXPECT_EQ(list.Extract(&b), &b);
    // Growing the count fills the new places with null, giving a, null, null.
    list.SetCount(3);
    EXPECT_EQ(list.Items(2), nullptr);
    // The comparison is 1 for a set pointer against null and -1 the other way round, so nulls sort
    // to the front and a ends up last.
    list.Sort([](void* x, void* y) { return (x != nullptr) - (y != nullptr); });
    EXPECT_EQ(list.Last(), &a);

    struct Case { std::function<void()> op; const char16_t* message; };
    // The list holds three entries here, so 3 is the first bad index for Items, Delete and the
    // target of Move. Insert is tried one further, at 4. First on an empty list reports index 0.
    const Case cases[] = {
        {[&] { list.Items(3); }, u"List index out of bounds (3)"},
        {[&] { list.Items(-1); }, u"List index out of bounds (-1)"},
        {[&] { list.Delete(3); }, u"List index out of bounds (3)"},
        {[&] { list.Insert(4, &a); }, u"List index out of bounds (4)"},
        {[&] { list.Move(0, 3); }, u"List index out of bounds (3)"},
        {[&] { TPointerList().First(); }, u"List index out of bounds (0)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf(c.op), c.message);
}
