// The tunnel chase's pursuer: one step on the full 5 x 5 board (every door read, the pick, the check
// whether it reached the player with the chase music) and nine steps in a row, the moves of the
// longest turn the story asks for without the drawing between them.
#include "src/puzzles/MaintenanceChase.h"
#include "src/state/Memory.h"
#include "tests/support/GameServices.h"

#include "engine/platform/Random.h"

#include <benchmark/benchmark.h>

namespace {

using game::MaintenanceChase;
using game::Memory;

// A generated board, the player in the far corner and the pursuer back in its first room.
void FreshBoard() {
    Memory::Set("$PlayerPositionX", 4);
    Memory::Set("$PlayerPositionY", 4);
    Memory::Set("$PlayerOrientation", "north");
    Memory::Set("$chaseStarted", true);
    MaintenanceChase::Generate();
    MaintenanceChase::Clear();
}

void BM_PursuerStep(benchmark::State& state) {
    testsupport::ServiceFrames stepper;
    engine::Random::SeedShared(7);
    FreshBoard();
    for (auto _ : state) {
        Memory::Set("DekkerPositionX", 0);
        Memory::Set("DekkerPositionY", 0);
        MaintenanceChase::dekkerPositions.clear();
        MaintenanceChase::UpdateEnemyPosition();
    }
}
BENCHMARK(BM_PursuerStep)->Unit(benchmark::kMicrosecond);

void BM_PursuerTurnOfNineSteps(benchmark::State& state) {
    testsupport::ServiceFrames stepper;
    engine::Random::SeedShared(7);
    for (auto _ : state) {
        state.PauseTiming();
        FreshBoard();
        state.ResumeTiming();
        for (int step = 0; step < 9; ++step) {
            MaintenanceChase::UpdateEnemyPosition();
        }
    }
}
BENCHMARK(BM_PursuerTurnOfNineSteps)->Unit(benchmark::kMicrosecond);

} // namespace
