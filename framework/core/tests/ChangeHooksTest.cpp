#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ChangeHooks.h"
#include "System.h"

namespace {

struct TNotifyingPart : TObject {
    TChangeHooks Hooks;
};

} // namespace

// The owner's hook is heard first and stays whatever goes into the event; the answer tells
// whether the part is still there.
TEST(ChangeHooks, TheOwnersHookComesFirstAndStaysWhateverTheEventBecomes)
{
    TNotifyingPart part;
    std::string heard;
    part.Hooks.SetOwnerHook([&](TObject* sender) { heard += sender == &part ? "owner " : "? "; });
    part.Hooks.SetEvent([&](TObject*) { heard += "program "; });
    EXPECT_TRUE(part.Hooks.Notify(&part));
    part.Hooks.SetEvent({});
    EXPECT_TRUE(part.Hooks.Notify(&part));
    EXPECT_EQ(heard, "owner program owner ");
}

// A hook that frees the part (its owner going with it) leaves the event unheard; either freeing
// is answered, so the part's code touches nothing of it afterwards.
TEST(ChangeHooks, APartFreedByAHookIsToldAndNotTouched)
{
    for (const bool byOwner : {true, false}) {
        auto* part = new TNotifyingPart;
        int events = 0;
        const TNotifyEvent free([&](TObject*) { delete part; });
        part->Hooks.SetOwnerHook(byOwner ? free : TNotifyEvent());
        part->Hooks.SetEvent(byOwner ? TNotifyEvent([&](TObject*) { ++events; }) : free);
        EXPECT_FALSE(part->Hooks.Notify(part)) << byOwner;
        EXPECT_EQ(events, 0) << byOwner;
    }
}
