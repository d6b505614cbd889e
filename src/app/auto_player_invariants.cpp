/*
 * Compares snapshots of the board, the purse and the record file with the rules of the game and
 * words the first breach as text. CheckFrame is meant to run once per frame, because several rules
 * span frames: the colour totals taken at a level's start, the moment the board came to rest, and
 * the stamp of the last record file read. ReadBoard and ReadPurse take the snapshots from the
 * running game, while the checks on them use only what they are handed. Log errors arrive
 * separately through a listener and are reported last.
 */
#include "app/auto_player_invariants.h"

#include <fmt/format.h>
#include <cmath>

#include "app/auto_player_board.h"
#include "board/bottle_controller.h"
#include "board/bottles_manager.h"
#include "board/game_content.h"
#include "engine/log.h"
#include "record/io_helper.h"
#include "record/record_manager.h"
#include "record/record_ranges.h"

namespace decant {

namespace {

namespace fs = std::filesystem;

// Slack for sums of float amounts, which need not come out exact after many pours.
constexpr float kUnitTolerance = 1e-3f;

// Where the water stands does not matter, only how much there is: 1.5 units of a colour in one
// bottle and 2.5 in another give 4.
std::map<int, float> UnitsOfColour(const AutoPlayerInvariants::Board& board) {
    std::map<int, float> units;
    for (const auto& bottle : board.bottles) {
        for (const WaterLayer& layer : bottle)
            units[layer.ColorIndex] += layer.Amount;
    }
    return units;
}

// Both directions are needed, as a colour absent from one map counts as 0. With a = {1: 4} and b =
// {1: 4, 2: 1} the first loop finds nothing and the second catches colour 2.
bool SameUnits(const std::map<int, float>& a, const std::map<int, float>& b) {
    auto amount = [](const std::map<int, float>& units, int colour) {
        auto it = units.find(colour);
        return it == units.end() ? 0.0f : it->second;
    };
    for (const auto& [colour, units] : a) {
        if (std::abs(units - amount(b, colour)) > kUnitTolerance)
            return false;
    }
    for (const auto& [colour, units] : b) {
        if (std::abs(units - amount(a, colour)) > kUnitTolerance)
            return false;
    }
    return true;
}

// Gives text such as "{1: 4, 2: 3.5}". The map keeps colours in ascending order, so two
// descriptions can be compared by eye.
std::string Describe(const std::map<int, float>& units) {
    std::string text;
    for (const auto& [colour, amount] : units)
        text += fmt::format("{}{}: {:g}", text.empty() ? "" : ", ", colour, amount);
    return "{" + text + "}";
}

}  // namespace

AutoPlayerInvariants::AutoPlayerInvariants(fs::path recordFile)
    : m_recordFile(std::move(recordFile)) {
    // The listener captures this, so it must be removed before the object goes; the destructor
    // does that with the handle kept here.
    m_logListener = engine::Log::AddListener(
        [this](const std::string& message, const std::string&, engine::LogType type) {
            const bool error = type == engine::LogType::Error || type == engine::LogType::Assert ||
                               type == engine::LogType::Exception;
            // The first error stays for the object's lifetime, so later errors, often mere
            // consequences, do not hide it.
            if (error && !m_logError)
                m_logError = "an error line in the log: " + message;
        });
}

AutoPlayerInvariants::~AutoPlayerInvariants() {
    engine::Log::RemoveListener(m_logListener);
}

// The range and capacity checks come first, so a board that breaks them never becomes the baseline
// for the colour totals.
std::optional<std::string> AutoPlayerInvariants::CheckBoard(const Board& board, double gameTime) {
    if (board.activeBottleCount < 0 || board.activeBottleCount > int(board.bottles.size())) {
        return fmt::format("ActiveBottleCount is {} with {} bottles on the board",
                           board.activeBottleCount, board.bottles.size());
    }
    // Times how long the board rests with pours still counted. If that begins at 10.0 s, 12.9 s
    // still passes and 13.1 s is reported. A frame with movement or a count of 0 stops the timer,
    // and -1 marks it as stopped.
    if (board.allIdle && board.activeBottleCount > 0) {
        if (m_idleActiveSince < 0)
            m_idleActiveSince = gameTime;
        if (gameTime - m_idleActiveSince > kActiveGraceSeconds) {
            return fmt::format("ActiveBottleCount stays {} for {:g} s after the pours ended",
                               board.activeBottleCount, kActiveGraceSeconds);
        }
    } else {
        m_idleActiveSince = -1;
    }
    for (size_t i = 0; i < board.bottles.size(); ++i) {
        float total = 0;
        for (const WaterLayer& layer : board.bottles[i]) {
            // Tested per layer, because a negative layer could otherwise hide in a total that
            // looks right.
            if (layer.Amount < -kUnitTolerance)
                return fmt::format("bottle {} holds a layer of {:g} units", i, layer.Amount);
            total += layer.Amount;
        }
        if (total > kBottleCapacity + kUnitTolerance)
            return fmt::format("bottle {} holds {:g} units, more than {:g}", i, total,
                               kBottleCapacity);
    }
    // No bottle is no level (between boards); the next one is taken as it begins.
    if (board.bottles.empty()) {
        // Forgetting the level makes the next board wait for a start position before its totals
        // are compared.
        m_levelSeen = false;
        return std::nullopt;
    }
    std::map<int, float> units = UnitsOfColour(board);
    if (m_levelSeen && SameUnits(units, m_unitsOfColour))
        return std::nullopt;
    // Totals that differ are accepted only on a board showing its level's start, which covers a
    // new level that follows without an empty board between. The same difference in the middle of
    // a level falls through to the report below.
    if (board.showsLevelStart) {
        m_unitsOfColour = std::move(units);
        m_levelSeen = true;
        return std::nullopt;
    }
    if (!m_levelSeen)
        return std::nullopt;  // a board met half-way (the bot came late): nothing to compare with
    return "the colours' units changed within a level, from " + Describe(m_unitsOfColour) + " to " +
           Describe(units);
}

std::optional<std::string> AutoPlayerInvariants::CheckPurse(const Purse& purse) const {
    if (purse.coins < 0 || purse.coins > purse.maxCoins)
        return fmt::format("coins are {}, outside 0 to {}", purse.coins, purse.maxCoins);
    if (purse.undoTimes < 0 || purse.undoTimes > purse.maxUndoTimes) {
        return fmt::format("the undo stock is {}, outside 0 to {}", purse.undoTimes,
                           purse.maxUndoTimes);
    }
    if (purse.bottleAmount < 0 || purse.bottleAmount > purse.maxBottleAmount) {
        return fmt::format("the extra-bottle stock is {}, outside 0 to {}", purse.bottleAmount,
                           purse.maxBottleAmount);
    }
    // Written as a negated range so that NaN fails too: its comparisons are all false, and a plain
    // "below 0 or above the limit" would let it pass.
    if (!(purse.cashPool >= 0 && purse.cashPool <= purse.maxCashPool)) {
        return fmt::format("the cash pool is {:g}, outside 0 to {:g}", purse.cashPool,
                           purse.maxCashPool);
    }
    return std::nullopt;
}

// The error_code overloads are used so that a file system failure does not throw out of the frame
// check.
std::optional<std::string> AutoPlayerInvariants::CheckRecordFile() {
    std::error_code ec;
    if (!fs::is_regular_file(m_recordFile, ec))
        return std::nullopt;  // not saved yet
    const fs::file_time_type written = fs::last_write_time(m_recordFile, ec);
    const std::uintmax_t size = fs::file_size(m_recordFile, ec);
    // Time and size are both compared, so a second save within one tick of the file clock is still
    // noticed if the size changed. m_recordWritten starts empty, so the first file found is read.
    if (ec || (m_recordWritten == written && m_recordSize == size))
        return std::nullopt;
    // Noted before the read, so a file that does not load is reported once and not read again
    // until it changes.
    m_recordWritten = written;
    m_recordSize = size;
    IOHelper::ReadResult read = IOHelper::ReadRecord(m_recordFile.string());
    if (read.status != IOHelper::ReadResult::Status::Loaded) {
        return "the record file " + m_recordFile.string() +
               " does not load after a save: " + read.reason;
    }
    return std::nullopt;
}

// Stops at the first breach. A record file changed in such a frame is left unread, and its new
// stamp is picked up by a later call.
std::optional<std::string> AutoPlayerInvariants::CheckFrame(const Board& board, const Purse& purse,
                                                            double gameTime) {
    if (auto broken = CheckBoard(board, gameTime))
        return broken;
    if (auto broken = CheckPurse(purse))
        return broken;
    if (auto broken = CheckRecordFile())
        return broken;
    return m_logError;
}

// Copies the layers, so the snapshot stays as it was while the game goes on. Without bottles
// allIdle is true.
AutoPlayerInvariants::Board AutoPlayerInvariants::ReadBoard() {
    Board board;
    bool idle = true;
    for (const BottleController* bottle : BottlesManager::bottleControllers()) {
        const LayerList& layers = bottle->Layers();
        board.bottles.emplace_back(layers.begin(), layers.end());
        if (bottle->State() != BottleState::Idle || bottle->isVibration())
            idle = false;
    }
    board.allIdle = idle;
    board.activeBottleCount = BottleController::ActiveBottleCount();
    const LevelData* level = BottlesManager::CurrentLevel();
    // With no current level the board cannot show a start, and the null pointer is not followed.
    board.showsLevelStart = level && BoardShowsStartOf(*level);
    return board;
}

AutoPlayerInvariants::Purse AutoPlayerInvariants::ReadPurse() {
    const RecordData& record = RecordManager::RecordData();
    return {.coins = record.CoinCount(),
            .maxCoins = RecordData::kMaxCoinCount,
            .undoTimes = record.UndoTimes(),
            .maxUndoTimes = RecordLimits::kMaxUndoTimes,
            .bottleAmount = record.BottleAmount(),
            .maxBottleAmount = GameContent::GameDefine().emptyBottleLimit,
            .cashPool = record.CashPool(),
            .maxCashPool = RecordLimits::kMaxCashPool};
}

}  // namespace decant
