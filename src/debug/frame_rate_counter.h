#pragma once

namespace decant {

// Frames per second, recomputed once at least a second of real time has passed: the frames
// counted since the last update over the time that took, truncated.
class FrameRateCounter {
public:
    // Counts one frame that ends at `realtime` seconds.
    void Frame(double realtime) {
        ++m_frameNumber;
        const double elapsed = realtime - m_lastShowFPSTime;
        if (elapsed >= 1.0) {
            m_fps = int(m_frameNumber / elapsed);
            m_frameNumber = 0;
            m_lastShowFPSTime = realtime;
        }
    }
    int fps() const { return m_fps; }

private:
    int m_fps = 0;
    int m_frameNumber = 0;
    double m_lastShowFPSTime = 0;
};

}  // namespace decant
