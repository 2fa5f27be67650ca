/*
 * Checks the process-wide slot that holds one implementation per interface. The slot stores a bare
 * pointer and does not own it, so each test must leave it empty before its local objects die.
 */
#include "src/state/Installed.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual int Greet() = 0;
};

struct FixedGreeter : Greeter {
    explicit FixedGreeter(int value) : value(value) {}
    int Greet() override { return value; }
    int value;
};

// The slot must be empty first, or Get would return instead of aborting. The death check runs the
// call in a child process, so the test program goes on.
TEST(Installed, AskingBeforeAnythingIsInstalledAbortsNamingTheInterface) {
    ASSERT_EQ(Installed<Greeter>::GetOrNull(), nullptr);
    EXPECT_DEATH(Installed<Greeter>::Get(), "no implementation installed for .*Greeter");
}

TEST(Installed, ScopesNestAndRestoreWhatWasInstalledBefore) {
    FixedGreeter outer(1);
    FixedGreeter inner(2);
    {
        ScopedInstall<Greeter> first(&outer);
        EXPECT_EQ(Installed<Greeter>::Get().Greet(), 1);
        {
            ScopedInstall<Greeter> second(&inner);
            EXPECT_EQ(Installed<Greeter>::Get().Greet(), 2);
        }
        EXPECT_EQ(Installed<Greeter>::Get().Greet(), 1);
    }
    EXPECT_EQ(Installed<Greeter>::GetOrNull(), nullptr);
}

// Uninstall clears the slot only if it still holds the given pointer, so owners may be replaced
// first and torn down later.
TEST(Installed, AnOldOwnerUninstallingLeavesItsSuccessorInPlace) {
    FixedGreeter old(1);
    FixedGreeter successor(2);
    Installed<Greeter>::Install(&old);
    Installed<Greeter>::Install(&successor);
    Installed<Greeter>::Uninstall(&old);
    EXPECT_EQ(Installed<Greeter>::Get().Greet(), 2);
    Installed<Greeter>::Uninstall(&successor);
    EXPECT_EQ(Installed<Greeter>::GetOrNull(), nullptr);
}

} // namespace
} // namespace game
