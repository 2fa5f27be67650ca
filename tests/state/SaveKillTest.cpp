// A game killed at random moments while it saves, many times over: a child process saves the same slot
// again and again, each save a new generation of the game, and is killed with SIGKILL after a random
// delay. After every kill each file is a whole file of one generation, never older than what was
// there before, and once the listing has looked, the slot's record and state come from the same save.
#include "src/state/Memory.h"
#include "src/state/SaveDisplayInfo.h"
#include "src/state/detail/StateStorage.h"
#include "tests/support/StateFixture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace {

using game::Memory;
using game::SaveDisplayInfo;
using game::detail::StateStorage;

// The padding makes each file long enough for a kill to land inside its write.
std::string PaddingOf(long generation) {
    return std::string(20000, static_cast<char>('a' + generation % 26));
}

long GenerationOfName(const std::string& displayName) {
    return displayName.starts_with("gen ") ? std::stol(displayName.substr(4)) : -1;
}

// The child: saves forever, one generation after another, from `first` on.
[[noreturn]] void SaveForever(long first) {
    for (long generation = first;; ++generation) {
        Memory::Set("$generation", std::to_string(generation));
        Memory::Set("$padding", PaddingOf(generation));
        (void)Memory::SaveGameNow("Slot0", "gen " + std::to_string(generation));
    }
}

// The generation a state file holds, after checking that it is whole: -1 when there is no file.
long StateGeneration(std::string_view file) {
    if (!StateStorage::FileExists(file)) {
        return -1;
    }
    auto table = StateStorage::ReadTable(file);
    EXPECT_TRUE(table.Ok()) << file << ": " << table.error;
    if (!table.Ok()) {
        return -2;
    }
    const long generation = std::stol(table.value->at("$generation"));
    EXPECT_EQ(table.value->at("$padding"), PaddingOf(generation)) << file;
    return generation;
}

class SaveKillTest : public testsupport::StateFixture {};

TEST_F(SaveKillTest, EverySlotIsAWholeSaveAfterAKillAtAnyMoment) {
    ASSERT_TRUE(StateStorage::CreateFolder().Ok());
    std::mt19937 random(7731);
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
    long lastSlotGeneration = -1;
    long lastWorkingGeneration = -1;
    int interruptedBetweenFiles = 0;
    constexpr int Rounds = 60;
    for (int round = 0; round < Rounds; ++round) {
        const long first = (round + 1) * 100000L;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveForever(first);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Each file whole, and the old one or a newer one.
        const long working = StateGeneration("Core_Memory.vyn");
        EXPECT_GE(working, lastWorkingGeneration) << "round " << round;
        lastWorkingGeneration = working;
        const long slot = StateGeneration("Slot0.vyn");
        EXPECT_GE(slot, lastSlotGeneration) << "round " << round;
        lastSlotGeneration = slot;
        long recordBefore = -1;
        if (StateStorage::FileExists("Slot0.meta")) {
            auto record = StateStorage::ReadDisplayInfo("Slot0.meta");
            ASSERT_TRUE(record.Ok()) << record.error;
            recordBefore = GenerationOfName(record.value->DescriptiveName);
        }
        interruptedBetweenFiles += slot >= 0 && recordBefore != slot ? 1 : 0;

        // The listing puts a record that an interrupted save left behind in step with its state.
        const auto names = Memory::SaveFiles();
        if (slot < 0) {
            EXPECT_TRUE(names.empty());
            continue;
        }
        ASSERT_EQ(names, (std::vector<std::string>{"Slot0.vyn"})) << "round " << round;
        const SaveDisplayInfo* shown = SaveDisplayInfo::GetDisplayInfoForSlot(0);
        ASSERT_NE(shown, nullptr) << "round " << round;
        EXPECT_FALSE(shown->Damaged) << "round " << round;
        EXPECT_EQ(GenerationOfName(shown->DescriptiveName), slot) << "round " << round;
        auto record = StateStorage::ReadDisplayInfo("Slot0.meta");
        ASSERT_TRUE(record.Ok()) << record.error;
        EXPECT_EQ(GenerationOfName(record.value->DescriptiveName), slot) << "round " << round;
    }
    // The kills did land between the two files of a save now and then; the mending was exercised.
    RecordProperty("interruptedBetweenFiles", interruptedBetweenFiles);
    EXPECT_GE(lastSlotGeneration, 0) << "no save ever completed";
}

} // namespace
