#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio_clip_spec.h"
#include "engine/audio_notes.h"

namespace engine {

class LoopPlayer;

// A music loop made as it plays, a few thousand samples at a time, instead of held whole: a loop
// of 16 s in stereo is 2.8 MB as 16-bit samples and several times that while it is made. Its
// samples are those Synthesize() makes of the same spec. Shared, immutable once prepared.
class LoopSource {
public:
    // Plans the notes only; cheap. `clip` must be a loop.
    LoopSource(ClipSpec clip, int sampleRate);
    ~LoopSource();
    LoopSource(const LoopSource&) = delete;
    LoopSource& operator=(const LoopSource&) = delete;

    const std::string& name() const { return m_clip.name; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_clip.channels; }
    std::size_t FrameCount() const { return m_frames; }
    const ClipSpec& spec() const { return m_clip; }

    // Plays the loop through (twice with an echo) to learn its loudness and the echoes that ring
    // over its join, keeping none of it: a player needs both before its first sample. Once; any
    // thread; a second caller waits for the first.
    void Prepare() const;
    // Whether Prepare() has finished; never waits.
    bool Prepared() const { return m_prepared.load(std::memory_order_acquire); }
    // Starts Prepare() on a thread of its own where there are threads; elsewhere it runs when
    // a player first needs it.
    void PrepareInBackground() const;

private:
    friend class LoopPlayer;
    struct Analysis;

    ClipSpec m_clip;
    int m_sampleRate;
    std::vector<synth::NoteGroup> m_groups;  // point into m_clip
    std::size_t m_frames = 0;

    mutable std::once_flag m_once;
    mutable std::unique_ptr<const Analysis> m_analysis;
    mutable std::atomic<bool> m_prepared{false};
    mutable std::mutex m_backgroundLock;
    mutable std::future<void> m_background;
};

// One playing position in a LoopSource: the loop's samples from its first on, round and round.
// Not thread-safe; one thread renders (the audio callback).
class LoopPlayer {
public:
    // Prepares the source first when that is not done yet.
    explicit LoopPlayer(std::shared_ptr<const LoopSource> source);
    ~LoopPlayer();
    LoopPlayer(const LoopPlayer&) = delete;
    LoopPlayer& operator=(const LoopPlayer&) = delete;

    // The next `frames` frames, interleaved in the source's channels. Played once (`loop`
    // false), it gives silence after the end. Returns the frames of the loop written (the rest
    // are zeros).
    std::size_t Render(std::int16_t* out, std::size_t frames, bool loop = true);
    bool Finished() const { return m_finished; }
    const LoopSource& source() const { return *m_source; }

    class Dry;

private:
    std::shared_ptr<const LoopSource> m_source;
    std::unique_ptr<Dry> m_dry;
    std::vector<synth::MixSample> m_chunk;
    std::vector<synth::MixSample> m_ring;  // the echo line's last `delay` samples
    std::size_t m_slot = 0;
    std::size_t m_at = 0;  // sample of the loop the next one is
    bool m_finished = false;
};

}  // namespace engine
