/*
 * Turns a recorded run into one line of JSON and back. Recording appends steps through AddStep,
 * which packs equal neighbours into runs; ToJson writes these runs and the inputs as short
 * positional arrays, so the parser has to read them in the same order. Parsing takes the steps
 * before the inputs, because their total is the bound each input's frame is checked against.
 * Loading reads a size-limited file and hands its text to the parser; refusals on either path
 * surface as JournalError.
 */
#include "engine/input_journal.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/file_io.h"
#include "engine/json_depth.h"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr int kVersion = 1;
// Some 460 hours at 60 frames a second: more is no run of this game.
constexpr uint64_t kMaxFrames = 100'000'000;
// Indexed by InputJournal::Kind in both directions, so the order must match the enum's.
constexpr const char* kKindNames[] = {"down", "move", "up", "cancel", "back"};

}  // namespace

void InputJournal::AddStep(double seconds) {
    // Exact comparison, so a replay gets the very same doubles: steps 0.02, 0.02, 0.03 become the
    // runs {2, 0.02} and {1, 0.03}.
    if (steps.empty() || steps.back().seconds != seconds)
        steps.push_back({0, seconds});
    ++steps.back().count;
}

uint64_t InputJournal::FrameCount() const {
    uint64_t frames = 0;
    for (const StepRun& run : steps)
        frames += run.count;
    return frames;
}

std::string InputJournal::ToJson() const {
    Json runs = Json::array();
    for (const StepRun& run : steps)
        runs.push_back({run.count, run.seconds});
    Json inputList = Json::array();
    for (const Input& input : inputs) {
        inputList.push_back(
            {input.frame, kKindNames[int(input.kind)], input.point.x, input.point.y});
    }
    Json json = {
        {"version", kVersion}, {"seed", seed},          {"startUtcSeconds", startUtcSeconds},
        {"files", files},      {"options", options},    {"steps", runs},
        {"inputs", inputList}, {"stateHash", stateHash}};
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
    // default handler would throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

InputJournal ParseInputJournal(std::string_view text, const std::string& file) {
    auto fail = [&](const std::string& what) -> JournalError {
        return JournalError(file + ": " + what);
    };
    // A journal nests four levels: the object, a list, a run or an input, a number.
    if (JsonNestsDeeperThan(text, 4))
        throw fail("nests deeper than a replay");
    // Exceptions are off here, so a syntax error comes back as a discarded value.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw fail("not a replay (not a JSON object)");
    try {
        if (json.at("version").get<int>() != kVersion)
            throw fail("a replay of another version");
        InputJournal journal;
        journal.seed = json.at("seed").get<uint32_t>();
        journal.startUtcSeconds = json.at("startUtcSeconds").get<int64_t>();
        uint64_t frames = 0;
        journal.files = json.at("files").get<std::map<std::string, std::string>>();
        journal.options = json.at("options").get<std::map<std::string, std::string>>();
        for (const Json& run : json.at("steps")) {
            const auto count = run.at(0).get<uint64_t>();
            const auto seconds = run.at(1).get<double>();
            // Written as a negation so that NaN is refused too. Subtracting from the limit keeps
            // the sum from overflowing: after 99,999,990 frames a run may add at most 10.
            if (!(seconds > 0 && seconds <= 1) || count == 0 || count > kMaxFrames - frames)
                throw fail("a frame step out of range");
            journal.steps.push_back({count, seconds});
            frames += count;
        }
        int64_t last = 0;
        for (const Json& entry : json.at("inputs")) {
            InputJournal::Input input;
            const auto frame = entry.at(0).get<int64_t>();
            const auto kind = entry.at(1).get<std::string>();
            size_t k = 0;
            while (k < std::size(kKindNames) && kind != kKindNames[k])
                ++k;
            if (k == std::size(kKindNames))
                throw fail("unknown input \"" + kind + "\"");
            input.kind = InputJournal::Kind(k);
            input.point = {entry.at(2).get<float>(), entry.at(3).get<float>()};
            // Several inputs may share a frame, but none may go back. Since `last` starts at 0,
            // this also refuses negative frames, and the frame limit makes the narrowing to
            // int32_t below lossless.
            if (frame < last || frame >= int64_t(frames) || !std::isfinite(input.point.x) ||
                !std::isfinite(input.point.y))
                throw fail("an input out of order or outside the run");
            last = frame;
            input.frame = int32_t(frame);
            journal.inputs.push_back(input);
        }
        journal.stateHash = json.at("stateHash").get<std::string>();
        return journal;
    } catch (const Json::exception& e) {
        // Missing members and wrong types end here; a JournalError thrown above is no
        // Json::exception and passes through unchanged.
        throw fail(std::string("not a replay: ") + e.what());
    }
}

InputJournal LoadInputJournal(const std::filesystem::path& path) {
    std::string error;
    auto text = ReadBoundedFile(path, kMaxJournalBytes, &error);
    if (!text)
        throw JournalError(path.string() + ": cannot be read: " + error);
    return ParseInputJournal(*text, path.string());
}

}  // namespace engine
