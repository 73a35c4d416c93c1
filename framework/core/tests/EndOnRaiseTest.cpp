/*
 * Exercises CallEndingOnRaise, which runs a call-out and, when it raises while the object behind
 * the given life mark still exists, runs an ending before the exception travels on. The call-outs
 * raise faults carrying an id, and counters or strings record which endings ran. Objects sit in
 * unique_ptr where a call-out has to free them in the middle of the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EndOnRaise.h"

namespace {

struct TStartedObject {
    TLifeMark LifeMark;
};

struct TBaseFault {
    // A virtual function makes the type polymorphic, which the dynamic_cast from a caught
    // TBaseFault to TCallOutFault needs.
    virtual ~TBaseFault() = default;
};

struct TCallOutFault : TBaseFault {
    explicit TCallOutFault(int id) : Id(id) {}
    int Id;
};

// What a call-out does to the watched object before it answers or raises.
enum class TCallOutEnd { Returns, Raises, FreesAndRaises };

} // namespace

TEST(CallEndingOnRaise, EndsOnlyWhenTheCallOutRaisesWhileTheObjectLives)
{
    struct TCase {
        TCallOutEnd CallOut;
        bool Ended;
    };
    for (const TCase& c : {TCase{TCallOutEnd::Returns, false}, TCase{TCallOutEnd::Raises, true},
                           TCase{TCallOutEnd::FreesAndRaises, false}}) {
        SCOPED_TRACE(static_cast<int>(c.CallOut));
        auto object = std::make_unique<TStartedObject>();
        int ends = 0;
        const auto call = [&] {
            if (c.CallOut == TCallOutEnd::FreesAndRaises)
                object.reset();
            if (c.CallOut != TCallOutEnd::Returns)
                throw TCallOutFault(1);
            return 42;
        };
        // Stays 0 when the call-out raises, because the assignment from CallEndingOnRaise is then
        // never reached.
        int answer = 0;
        bool raised = false;
        try {
            // The mark is a member of the object, so with FreesAndRaises it is destroyed while the
            // call is still running.
            answer = CallEndingOnRaise(object->LifeMark, call, [&] { ++ends; });
        } catch (const TCallOutFault&) {
            raised = true;
        }
        EXPECT_EQ(raised, c.CallOut != TCallOutEnd::Returns);
        EXPECT_EQ(answer, raised ? 0 : 42);
        EXPECT_EQ(ends, c.Ended ? 1 : 0);
    }
}

TEST(CallEndingOnRaise, PassesTheCallOutsOwnExceptionOnAndAnEndingsOneInstead)
{
    TStartedObject object;
    try {
        CallEndingOnRaise(object.LifeMark, [] { throw TCallOutFault(7); }, [] {});
        ADD_FAILURE() << "nothing raised";
    } catch (const TBaseFault& fault) {
        // The very object thrown, not a copy sliced to the type caught.
        const auto* own = dynamic_cast<const TCallOutFault*>(&fault);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->Id, 7);
    }
    try {
        // The ending raises while 7 is being handled, and the caller sees 8 in its place.
        CallEndingOnRaise(object.LifeMark, [] { throw TCallOutFault(7); }, [] { throw TCallOutFault(8); });
        ADD_FAILURE() << "nothing raised";
    } catch (const TCallOutFault& fault) {
        EXPECT_EQ(fault.Id, 8);
    }
}

TEST(CallEndingOnRaise, NestedCallOutsEndInnermostFirstAndNotAtAllOnceTheObjectIsFreed)
{
    for (const bool innerFrees : {false, true}) {
        SCOPED_TRACE(innerFrees);
        auto object = std::make_unique<TStartedObject>();
        std::string ended;
        // Declared outside the try so that it can still be asked after the exception. The outer
        // call is given this watch, the inner one the mark itself.
        TLifeWatch watch(object->LifeMark);
        try {
            CallEndingOnRaise(
                watch,
                [&] {
                    CallEndingOnRaise(
                        object->LifeMark,
                        [&] {
                            if (innerFrees)
                                object.reset();
                            // With the object alive, the inner ending appends "inner " and the
                            // same exception then sets off the outer one, giving "inner outer".
                            // With the object freed, both endings are skipped and the string stays
                            // empty.
                            throw TCallOutFault(1);
                        },
                        [&] { ended += "inner "; });
                },
                [&] { ended += "outer"; });
        } catch (const TCallOutFault&) {
        }
        EXPECT_EQ(ended, innerFrees ? "" : "inner outer");
        EXPECT_EQ(watch.Gone(), innerFrees);
    }
}
