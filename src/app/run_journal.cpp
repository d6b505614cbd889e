/*
 * Records a run's step lengths and inputs in a journal, and plays a journal back to check that it
 * ends in the same state. RecordingStart notes the starting conditions, RunRecorder adds steps and
 * inputs through hooks on the app and the canvas, and Write closes the journal with
 * FinalStateHash. For a replay, PrepareReplay restores those conditions and has to run before the
 * game reads its files, options or clock. RunReplayer then feeds in each frame's inputs ahead of
 * its recorded step, and Matches compares the end.
 */
#include "app/run_journal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/state_dump.h"
#include "engine/clock.h"
#include "engine/file_io.h"
#include "engine/ui/input.h"

namespace decant {

namespace {

using Kind = engine::InputJournal::Kind;

Kind KindOf(engine::InputRouter::Call call) {
    switch (call) {
        case engine::InputRouter::Call::Down:
            return Kind::Down;
        case engine::InputRouter::Call::Move:
            return Kind::Move;
        case engine::InputRouter::Call::Up:
            return Kind::Up;
        case engine::InputRouter::Call::Cancel:
            return Kind::Cancel;
    }
    return Kind::Cancel;
}

}  // namespace

// Two runs that differ only in the frame number or in the record's offLineTime get the same hash.
// The contains test matters because operator[] would add a missing "record" member.
std::string FinalStateHash() {
    nlohmann::ordered_json state = GameStateJson();
    state.erase("frame");
    if (state.contains("record"))
        state["record"].erase("offLineTime");
    // FNV-1a over the text: the same state gives the same text, member order included.
    uint64_t hash = 14695981039346656037ull;
    // Read as unsigned char, since a plain char may be negative for bytes above 127 and would then
    // flip the hash's upper bits as well.
    for (unsigned char c : state.dump()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen digits and the terminator. The zero padding keeps the length fixed, so hashes can be
    // compared as text.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

RunRecorder::RunRecorder(engine::App& app, engine::Canvas& canvas, engine::InputJournal start,
                         std::filesystem::path file)
    : m_canvas(canvas), m_journal(std::move(start)), m_file(std::move(file)) {
    // A call belongs to the frame being gathered: the next step taken.
    canvas.input().SetObserver([this](engine::InputRouter::Call call, engine::Vec2 screen) {
        m_journal.inputs.push_back({int32_t(m_frames), KindOf(call), screen});
    });
    // Back presses come through the app and not the input router, so the observer above does not
    // see them. They carry no position.
    app.AddBackListener([this] {
        m_journal.inputs.push_back({int32_t(m_frames), Kind::Back, {}});
    });
    // The step length is passed on unchanged, so recording does not alter the run's timing.
    app.SetStepHook([this](double seconds) {
        AddStep(seconds);
        return seconds;
    });
}

RunRecorder::~RunRecorder() {
    m_canvas.input().SetObserver({});
}

// The hash is of the state at the moment of the call, so this belongs after the run's last frame.
bool RunRecorder::Write(std::string* error) {
    m_journal.stateHash = FinalStateHash();
    std::string reason;
    if (engine::WriteFileAtomically(m_file, m_journal.ToJson(), &reason))
        return true;
    if (error)
        *error = "cannot write the replay " + m_file.string() + ": " + reason;
    return false;
}

// The frame count is read from m_journal, as the parameter has been moved from by then. m_journal
// therefore has to be declared before m_frames.
RunReplayer::RunReplayer(engine::App& app, engine::Canvas& canvas, engine::InputJournal journal)
    : m_app(app),
      m_canvas(canvas),
      m_journal(std::move(journal)),
      m_frames(m_journal.FrameCount()) {
    // The measured time is ignored while recorded steps remain. Handing out the last one also asks
    // the app to quit.
    app.SetStepHook([this](double measured) {
        if (m_frame >= m_frames)
            return measured;
        const double seconds = NextStep();
        if (m_frame == m_frames)
            m_app.Quit(0);
        return seconds;
    });
}

// Steps are stored as runs of equal length: with 0.016 three times and then 0.033 once, the first
// three calls give 0.016 and the fourth 0.033. Callers check first that a frame is left.
double RunReplayer::NextStep() {
    const double seconds = m_journal.steps[m_run].seconds;
    if (++m_inRun == m_journal.steps[m_run].count) {
        ++m_run;
        m_inRun = 0;
    }
    ++m_frame;
    return seconds;
}

std::optional<double> RunReplayer::TakeUndrawnFrame() {
    // The last frame is refused here and left to the step hook, which is where the quit is asked
    // for. Of 10 frames, at most 9 can be taken this way.
    if (m_frame + 1 >= m_frames)
        return std::nullopt;
    // Inputs go first, because NextStep moves m_frame on and they are matched against it.
    BeforeFrame();
    return NextStep();
}

void RunReplayer::BeforeFrame() {
    const auto& inputs = m_journal.inputs;
    // Inputs have to be in frame order: one whose frame has already passed would never match and
    // would hold back all those after it. A second call for the same frame finds nothing left to
    // send.
    for (; m_nextInput < inputs.size() && uint64_t(inputs[m_nextInput].frame) == m_frame;
         ++m_nextInput) {
        const engine::InputJournal::Input& input = inputs[m_nextInput];
        if (input.kind == Kind::Back) {
            m_app.PressBack();
            continue;
        }
        engine::InputRouter& router = m_canvas.input();
        switch (input.kind) {
            case Kind::Down:
                router.PointerDown(input.point);
                break;
            case Kind::Move:
                router.PointerMove(input.point);
                break;
            case Kind::Up:
                router.PointerUp(input.point);
                break;
            case Kind::Cancel:
                router.Cancel();
                break;
            case Kind::Back:
                break;
        }
    }
}

bool RunReplayer::Matches(std::string* message) const {
    const std::string reached = FinalStateHash();
    // The hash leaves the frame number out, so the count is compared as well; otherwise a run that
    // stopped early in an equal state would pass.
    const bool same = reached == m_journal.stateHash && m_frame == m_frames;
    if (message) {
        *message = same ? "replay: the recorded final state (hash " + reached + ") after " +
                              std::to_string(m_frame) + " frames"
                        : "replay: the run ended on state " + reached + " after " +
                              std::to_string(m_frame) + " frames; the recording on " +
                              m_journal.stateHash + " after " + std::to_string(m_frames);
    }
    return same;
}

namespace {

const char* AdsName(AdsReadiness readiness) {
    switch (readiness) {
        case AdsReadiness::Always:
            return "always";
        case AdsReadiness::Never:
            return "never";
        case AdsReadiness::Random:
            return "random";
    }
    return "random";
}

}  // namespace

// Has to run before the game changes its data files, as it copies them as they are now. An unset
// seed is stored as 0, so the seed in use needs to be in `options` beforehand.
engine::InputJournal RecordingStart(const CommandLine& options, const std::filesystem::path& data) {
    engine::InputJournal journal;
    journal.seed = options.seed.value_or(0);
    journal.startUtcSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::UtcNow().time_since_epoch())
            .count();
    for (const char* file : kJournalFiles) {
        std::string error;
        // A file that is missing or cannot be read is left out, and the replay then starts without
        // it.
        if (auto bytes = engine::ReadBoundedFile(data / file, engine::kMaxJournalBytes, &error))
            journal.files[file] = std::move(*bytes);
    }
    journal.options["size"] = std::to_string(options.width) + "x" + std::to_string(options.height);
    if (options.ads)
        journal.options["ads"] = AdsName(*options.ads);
    if (!options.lang.empty())
        journal.options["lang"] = options.lang;
    // The bot's services only log the addresses it opens; a replay must not open them either.
    if (options.autoplay > 0)
        journal.options["services"] = "autoplay";
    return journal;
}

// Returns an empty string on success and otherwise the reason for refusing. The folder is checked
// for all the game's files before the first write, so an existing save is not overwritten.
std::string PrepareReplay(const engine::InputJournal& journal, CommandLine& options,
                          const std::filesystem::path& data) {
    for (const char* file : kJournalFiles) {
        std::error_code ec;
        // symlink_status does not follow links, so even a link to nothing counts as a file already
        // there.
        if (std::filesystem::exists(std::filesystem::symlink_status(data / file, ec)))
            return "the data folder " + data.string() + " already holds " + file +
                   "; a replay runs on a folder of its own (leave out --data-dir)";
    }
    for (const auto& [file, bytes] : journal.files) {
        // Only names from kJournalFiles are ever joined to the data folder; another name ends the
        // preparation.
        if (std::find(std::begin(kJournalFiles), std::end(kJournalFiles), file) ==
            std::end(kJournalFiles))
            return "the replay carries a file the game does not keep: " + file;
        std::string error;
        if (!engine::WriteFileAtomically(data / file, bytes, &error))
            return "cannot write " + (data / file).string() + ": " + error;
    }
    options.seed = journal.seed;
    if (auto it = journal.options.find("size"); it != journal.options.end()) {
        int width = 0, height = 0;
        // Both numbers have to be read and lie within 10 to 99999: "720x1280" passes, "720" alone
        // does not.
        if (std::sscanf(it->second.c_str(), "%dx%d", &width, &height) != 2 || width < 10 ||
            height < 10 || width > 99999 || height > 99999)
            return "the replay's size \"" + it->second + "\" is no size";
        options.width = width;
        options.height = height;
    }
    if (auto it = journal.options.find("ads"); it != journal.options.end()) {
        options.ads = it->second == "always"  ? AdsReadiness::Always
                      : it->second == "never" ? AdsReadiness::Never
                                              : AdsReadiness::Random;
    }
    if (auto it = journal.options.find("lang"); it != journal.options.end())
        options.lang = it->second;
    const engine::Clock::TimePoint start{std::chrono::seconds(journal.startUtcSeconds)};
    // Every call gets the same recorded start time, so the overridden clock stands still during
    // the replay.
    engine::Clock::SetOverride([start] { return start; });
    return "";
}

}  // namespace decant
