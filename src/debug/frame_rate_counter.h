#pragma once

namespace decant {

// Frames per second, recomputed once at least a second of real time has passed: the frames
// counted since the last update over the time that took, truncated.
class FrameRateCounter {
public:
    // Counts one frame that ends at `realtime` seconds.
    void Frame(double realtime) {
        // The first frame starts the measurement: the time before the window existed (loading
        // the scene) is not time its frames took.
        if (!m_started) {
            m_started = true;
            m_lastShowFPSTime = realtime;
            return;
        }
        ++m_frameNumber;
        const double elapsed = realtime - m_lastShowFPSTime;
        // A second summed from frame times lands a hair short of 1.0.
        if (elapsed >= 1.0 - 1e-9) {
            // Truncated, but 60 frames in 1.0000000000000013 s are 60, not 59.
            m_fps = int(m_frameNumber / elapsed + 1e-6);
            m_frameNumber = 0;
            m_lastShowFPSTime = realtime;
        }
    }
    int fps() const { return m_fps; }

private:
    int m_fps = 0;
    int m_frameNumber = 0;
    double m_lastShowFPSTime = 0;
    bool m_started = false;
};

}  // namespace decant
