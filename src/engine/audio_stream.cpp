/*
 * Renders a music loop in stretches, first its voices and then echo and scaling on top. A source
 * runs the loop through once to find the peak and the state of the echo line, and keeps the result
 * as an analysis that is written once and then only read, so several players can share it. Each
 * player copies the voices and the echo line from there and moves its own copies on. The analysis
 * must therefore exist before a player is built, and the player's constructor sees to that.
 */
#include "engine/audio_stream.h"

#include <algorithm>

#include "engine/audio_synth.h"
#include "engine/threads.h"

namespace engine {

using synth::GroupVoice;
using synth::MixSample;

// The loop's voices before its echo, frame after frame and round and round. Each group keeps a
// note per loop it still rings into: notes[k] started k loops ago. Everything starts as if the
// loop had already gone round, so the first pass hears what rings over from the end, as the
// whole clip does.
class LoopPlayer::Dry {
public:
    Dry(const std::vector<synth::NoteGroup>& groups, int sampleRate, int channels,
        std::size_t frames)
        : m_frames(frames), m_channels(std::size_t(channels)) {
        for (const synth::NoteGroup& g : groups) {
            Track track;
            track.first = synth::FirstFrame(g, sampleRate) % frames;
            track.length = synth::FrameLength(g, sampleRate);
            if (track.length == 0)
                continue;
            // Counts the passes a note touches. With 100 frames, first 90 and length 30, (90 + 30
            // - 1) / 100 + 1 = 2: ten frames before the join and twenty after it.
            const std::size_t loops = (track.first + track.length - 1) / frames + 1;
            auto voice = synth::MakeVoice(g, sampleRate, channels);
            for (std::size_t k = 1; k < loops; ++k) {
                track.notes.push_back(voice->Clone());
            }
            track.notes.insert(track.notes.begin(), std::move(voice));
            // At the loop's start the note of k loops ago has already sounded for k * frames -
            // first frames, 10 in the example above. This cannot underflow, as first was reduced
            // to less than a loop.
            for (std::size_t k = 1; k < loops; ++k)
                track.notes[k]->Skip(k * frames - track.first);
            m_tracks.push_back(std::move(track));
        }
    }

    // Clones each voice where it stands, so the copy carries on from the same frame and the two
    // then advance independently.
    Dry(const Dry& other)
        : m_frames(other.m_frames), m_channels(other.m_channels), m_at(other.m_at) {
        for (const Track& t : other.m_tracks) {
            Track copy{t.first, t.length, {}};
            for (const auto& note : t.notes)
                copy.notes.push_back(note->Clone());
            m_tracks.push_back(std::move(copy));
        }
    }
    Dry& operator=(const Dry&) = delete;

    // The next `frames` frames into `out` (overwritten).
    void Render(MixSample* out, std::size_t frames) {
        std::fill(out, out + frames * m_channels, 0.0f);
        while (frames > 0) {
            // Stops at the loop's end, because the notes change places there before rendering can
            // go on.
            const std::size_t run = std::min(frames, m_frames - m_at);
            // In the order of the groups, as the whole clip adds them.
            for (Track& t : m_tracks) {
                for (std::size_t k = 0; k < t.notes.size(); ++k) {
                    // Both bounds count from the start of the loop in which note k began, so k
                    // whole loops are added here and taken off again for the offset into `out`.
                    const std::size_t from = std::max(m_at + k * m_frames, t.first);
                    const std::size_t to = std::min(m_at + run + k * m_frames, t.first + t.length);
                    if (from < to) {
                        t.notes[k]->Render(out + (from - k * m_frames - m_at) * m_channels,
                                           to - from);
                    }
                }
            }
            out += run * m_channels;
            frames -= run;
            m_at += run;
            if (m_at == m_frames) {
                m_at = 0;
                for (Track& t : m_tracks) {
                    // Every note is now one loop older. The last has rung out, so it moves to the
                    // front and restarts as this pass's new note, which avoids allocating while
                    // playing.
                    std::rotate(t.notes.rbegin(), t.notes.rbegin() + 1, t.notes.rend());
                    t.notes[0]->Restart();
                }
            }
        }
    }

private:
    struct Track {
        std::size_t first = 0, length = 0;
        std::vector<std::unique_ptr<GroupVoice>> notes;
    };
    std::vector<Track> m_tracks;
    std::size_t m_frames;
    std::size_t m_channels;
    std::size_t m_at = 0;
};

namespace {

// Bounds the dry buffer, in frames. The samples do not depend on it.
constexpr std::size_t kChunkFrames = 1024;

// The ring's samples oldest first: `slot` holds the oldest.
std::vector<MixSample> Unrolled(const std::vector<MixSample>& ring, std::size_t slot) {
    // A ring of 7 8 5 6 with slot 2 becomes 5 6 7 8, so a reader can start at index 0.
    std::vector<MixSample> line(ring.begin() + std::ptrdiff_t(slot), ring.end());
    line.insert(line.end(), ring.begin(), ring.begin() + std::ptrdiff_t(slot));
    return line;
}

}  // namespace

// What a player needs before its first sample: the voices at the loop's start, the echo line's
// last `delay` samples before the pass that is heard (the line then runs on from them) and at its
// end (the echoes the loop's start hears), and the normalising factor.
struct LoopSource::Analysis {
    // Only ever copied, never rendered, so it stays at the loop's start.
    std::unique_ptr<LoopPlayer::Dry> start;
    synth::EchoShape echo;
    std::vector<MixSample> lineBefore, lineEnd;
    double scale = 1;
};

LoopSource::LoopSource(ClipSpec clip, int sampleRate)
    : m_clip(std::move(clip)), m_sampleRate(sampleRate) {
    // Expanded from the member and not the parameter, since the groups keep pointers to its
    // voices.
    m_groups = synth::ExpandNotes(m_clip);
    m_frames = synth::ClipFrames(m_clip, m_groups, m_sampleRate);
}

LoopSource::~LoopSource() {
    std::lock_guard lock(m_backgroundLock);
    // The background task works on this object's members, so they must outlive it.
    if (m_background.valid())
        m_background.wait();
}

void LoopSource::Prepare() const {
    // If this throws, the flag stays unset and the next call tries again; m_analysis is assigned
    // only once everything is complete.
    std::call_once(m_once, [this] {
        auto a = std::make_unique<Analysis>();
        const auto channels = std::size_t(m_clip.channels);
        a->start =
            std::make_unique<LoopPlayer::Dry>(m_groups, m_sampleRate, m_clip.channels, m_frames);
        a->echo = synth::ShapeEcho(m_clip.echo, m_sampleRate, true, m_frames, m_clip.channels);
        const synth::EchoShape& echo = a->echo;
        const std::size_t size = m_frames * channels;
        std::vector<MixSample> chunk(kChunkFrames * channels);
        std::vector<MixSample> ring(echo.on ? echo.delay : 0, 0.0f);
        std::vector<MixSample> head;  // the dry start, heard with the echoes of the end
        std::size_t slot = 0;
        double peak = 0;
        // All passes but the last only fill the echo line; peak and head are taken from the last.
        const int passes = echo.on ? echo.passes : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const bool heard = pass + 1 == passes;
            if (heard)
                a->lineBefore = Unrolled(ring, slot);
            LoopPlayer::Dry dry(*a->start);
            for (std::size_t at = 0; at < size;) {
                const std::size_t frames = std::min(kChunkFrames, (size - at) / channels);
                dry.Render(chunk.data(), frames);
                for (std::size_t k = 0; k < frames * channels; ++k, ++at) {
                    MixSample x = chunk[k];
                    if (echo.on) {
                        const MixSample earlier = ring[slot];
                        ring[slot] = MixSample(x + echo.feedback * earlier);
                        slot = slot + 1 == echo.delay ? 0 : slot + 1;
                        if (!heard)
                            continue;
                        // These samples hear the line's end, which is not known until the pass is
                        // over, so their dry values wait in `head`.
                        if (at < echo.delay) {
                            head.push_back(x);
                            continue;
                        }
                        x += MixSample(echo.wet * earlier);
                    }
                    peak = std::max(peak, double(std::abs(x)));
                }
            }
        }
        if (echo.on) {
            a->lineEnd = Unrolled(ring, slot);
            for (std::size_t i = 0; i < head.size(); ++i)
                peak =
                    std::max(peak, double(std::abs(head[i] + MixSample(echo.wet * a->lineEnd[i]))));
        }
        a->scale = synth::NormaliseScale(m_clip.peakDb, peak);
        m_analysis = std::move(a);
        // Pairs with the acquire in Prepared(): a thread that reads true also sees the finished
        // analysis.
        m_prepared.store(true, std::memory_order_release);
    });
}

void LoopSource::PrepareInBackground() const {
    if constexpr (kBackgroundLaunch == std::launch::deferred)
        return;
    std::lock_guard lock(m_backgroundLock);
    // A valid future means a task was already started, so repeated calls do not start another.
    if (Prepared() || m_background.valid())
        return;
    m_background = std::async(std::launch::async, [this] { Prepare(); });
}

LoopPlayer::LoopPlayer(std::shared_ptr<const LoopSource> source) : m_source(std::move(source)) {
    m_source->Prepare();
    const LoopSource::Analysis& a = *m_source->m_analysis;
    m_dry = std::make_unique<Dry>(*a.start);
    m_chunk.resize(kChunkFrames * std::size_t(m_source->channels()));
    // Stored oldest first, which matches m_slot starting at 0.
    m_ring = a.lineBefore;
}

LoopPlayer::~LoopPlayer() = default;

std::size_t LoopPlayer::Render(std::int16_t* out, std::size_t frames, bool loop) {
    const LoopSource::Analysis& a = *m_source->m_analysis;
    const synth::EchoShape& echo = a.echo;
    const auto channels = std::size_t(m_source->channels());
    const std::size_t size = m_source->FrameCount() * channels;
    std::size_t written = 0;
    while (frames > 0 && !m_finished) {
        // Limited by the request, the chunk buffer and the loop's end. A request for 2500 frames
        // far from the end runs as 1024, 1024 and 452.
        const std::size_t run = std::min({frames, kChunkFrames, (size - m_at) / channels});
        m_dry->Render(m_chunk.data(), run);
        for (std::size_t k = 0; k < run * channels; ++k, ++m_at) {
            MixSample x = m_chunk[k];
            if (echo.on) {
                const MixSample earlier = m_ring[m_slot];
                m_ring[m_slot] = MixSample(x + echo.feedback * earlier);
                m_slot = m_slot + 1 == echo.delay ? 0 : m_slot + 1;
                // The first `delay` samples take their echo from the end of the heard pass, as in
                // Prepare(), while the ring still feeds back from the pass before it. Using
                // `earlier` for both could differ from the whole clip.
                x += MixSample(echo.wet * (m_at < echo.delay ? a.lineEnd[m_at] : earlier));
            }
            *out++ = synth::ToPcmSample(MixSample(x * a.scale));
        }
        frames -= run;
        written += run;
        if (m_at == size) {
            // Round again: the line starts from where the heard pass started, so every pass is
            // the same samples.
            m_at = 0;
            m_ring = a.lineBefore;
            m_slot = 0;
            // `loop` is looked at only here, so a change takes effect at the end of the current
            // pass. Once finished, later calls write only zeros and return 0.
            m_finished = !loop;
        }
    }
    std::fill(out, out + frames * channels, std::int16_t(0));
    return written;
}

}  // namespace engine
