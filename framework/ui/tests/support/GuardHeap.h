#pragma once
// A page heap for lifetime tests. Linking GuardHeap.cpp replaces the program's global operator new
// and delete (every form); while a TGuardHeap lives, each new block gets pages of its own in one
// reserved region, and its delete makes them inaccessible for good (never reused). The first access
// to a freed block, and a second delete of it, is reported at once on stderr and recorded, with
// where the block was allocated and freed (return addresses as module+offset) and where it was
// touched. When the TGuardHeap ends, the test fails with every report it recorded and did not take.
//
//     TEST(MyLifetime, TheOwnerForgetsAFreedChild)
//     {
//         TGuardHeap guard;
//         ... make the objects, free one, use the others ...
//     }   // any use after free above fails the test here
//
// Blocks allocated before the scope come from the ordinary heap and go back to it whenever they
// are freed; guard blocks freed after the scope are still guard blocks. A touched freed block is
// made readable again (filled with 0xFD bytes) so that the test goes on; it may still crash on what
// it reads there, after the report is out.
#include <string>
#include <vector>

class TGuardHeap {
public:
    TGuardHeap();
    ~TGuardHeap();
    TGuardHeap(const TGuardHeap&) = delete;
    TGuardHeap& operator=(const TGuardHeap&) = delete;

    // The reports recorded since this scope began (and not yet taken); the scope then no longer
    // fails the test for them. For the guard heap's own tests.
    std::vector<std::string> TakeReports();

    // False when no guard region could be reserved (or it is used up): blocks then come from the
    // ordinary heap, and nothing is checked.
    static bool Guarding();
    // The byte a touched freed block reads as.
    static constexpr unsigned char Poison = 0xFD;

private:
    unsigned FFirstReport;
};
