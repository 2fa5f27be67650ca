// The game clock of one scene: scaled frame time, scaled game time since start, time scale, frames.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled seconds of the current frame; 0 while the time scale is 0.
    float Delta() const { return static_cast<float>(delta); }
    // Real seconds of the current frame, whatever the time scale.
    float UnscaledDelta() const { return static_cast<float>(realDelta); }
    // Scaled game seconds since the start; frozen while the time scale is 0.
    double Now() const { return now; }
    // Real seconds since the start.
    double RealNow() const { return realNow; }

    float TimeScale() const { return timeScale; }
    // Takes effect from the next frame on; negative values count as 0.
    void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }

    // Number of the current frame: 1 in the first frame, 0 before any frame ran.
    std::int64_t FrameCount() const { return frameCount; }

    // Starts the next frame with realSeconds of real time elapsed. Only the frame loop calls this.
    void BeginFrame(double realSeconds) {
        realDelta = realSeconds < 0 ? 0 : realSeconds;
        delta = realDelta * timeScale;
        now += delta;
        realNow += realDelta;
        ++frameCount;
    }

private:
    double delta = 0;
    double realDelta = 0;
    double now = 0;
    double realNow = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
};

} // namespace engine
