/*
 * Runs the engine's frame loop on small scenes and checks its timing, its quitting and its
 * handling of a failing hook. Hooks added to a frame step act as probes: they record the delta,
 * ask to quit or throw. Time comes either from a scripted clock through Run or straight from the
 * argument of RunFrame.
 */
#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(EngineTest, WindowRunsMeasureFrameTimeAndClampStalls) {
    engine::Scene scene;
    engine::EngineSettings settings;
    settings.headless = false;
    settings.maxFrames = 4;
    engine::Engine engine(scene, settings);
    std::vector<double> ticks = {10.0, 10.0, 10.02, 10.07, 12.0};
    std::size_t next = 0;
    // Once the list is used up the last time repeats, so extra clock reads stay in range.
    engine.SetClock([&] { return ticks[std::min(next++, ticks.size() - 1)]; });
    std::vector<float> deltas;
    engine.AddHook(engine::FrameHook::Events,
                   [&](engine::Engine& e) { deltas.push_back(e.GetScene().GetTime().Delta()); });
    engine.Run();
    ASSERT_EQ(deltas.size(), 4u);
    EXPECT_NEAR(deltas[0], 1.0 / 60.0, 1e-6) << "the first frame has no measured time yet";
    EXPECT_NEAR(deltas[1], 0.02, 1e-6);
    EXPECT_NEAR(deltas[2], 0.05, 1e-6);
    // From 10.07 to 12.0 is 1.93 s, cut to a third of a second.
    EXPECT_NEAR(deltas[3], 1.0 / 3.0, 1e-6);
}

TEST(EngineTest, TimeScaleScalesDeltaAndGameTimeButNotFrames) {
    engine::Scene scene;
    engine::Engine engine(scene);
    engine.RunFrame(0.1);
    scene.GetTime().SetTimeScale(0);
    engine.RunFrame(0.1);
    EXPECT_EQ(scene.GetTime().Delta(), 0.0f);
    // The frame at scale 0 adds nothing to game time, while real time and the frame count go on.
    EXPECT_NEAR(scene.GetTime().Now(), 0.1, 1e-9);
    EXPECT_NEAR(scene.GetTime().RealNow(), 0.2, 1e-9);
    EXPECT_EQ(scene.GetTime().FrameCount(), 2);
    scene.GetTime().SetTimeScale(2);
    engine.RunFrame(0.1);
    EXPECT_NEAR(scene.GetTime().Delta(), 0.2, 1e-6);
}

TEST(EngineTest, QuitRequestEndsTheRunAfterTheCurrentFrame) {
    engine::Scene scene;
    engine::Engine engine(scene);
    engine.AddHook(engine::FrameHook::Draw, [](engine::Engine& e) {
        // The count already includes the frame being drawn, so the request comes in the third
        // frame and the run ends at 3.
        if (e.FramesRun() == 3) {
            e.SendApplicationEvent(engine::ApplicationEvent::Quit);
        }
    });
    engine.Run();
    EXPECT_EQ(engine.FramesRun(), 3);
}

TEST(EngineTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    engine::Scene scene;
    engine::Engine engine(scene);
    int drawn = 0;
    engine.AddHook(engine::FrameHook::Draw, [](engine::Engine&) { throw std::runtime_error("no surface"); });
    // Added to the same step after the throwing hook, to show that later hooks still run.
    engine.AddHook(engine::FrameHook::Draw, [&](engine::Engine&) { ++drawn; });
    test::LogCapture log;
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(log.Contains("exception in the draw step: no surface"));
}

} // namespace
