#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/water_layer.h"

namespace decant {

// What must hold after every frame of a bot's run, whatever the bot or the game does. The game's
// state comes in as plain snapshots, so a test can hand the checker a broken one; each check
// returns one line naming what broke, or nothing.
class AutoPlayerInvariants {
public:
    // The board as a frame left it.
    struct Board {
        std::vector<std::vector<WaterLayer>> bottles;
        // The bottles hold the level on the board as it begins (a new level, or a restart).
        bool showsLevelStart = false;
        // No bottle moves, pours or shakes.
        bool allIdle = false;
        int activeBottleCount = 0;
    };
    // The player's purse and stocks, with the limits they must keep.
    struct Purse {
        int coins = 0;
        int maxCoins = 0;
        int undoTimes = 0;
        int maxUndoTimes = 0;
        int bottleAmount = 0;
        int maxBottleAmount = 0;
        double cashPool = 0;
        double maxCashPool = 0;
    };

    // Game seconds the board may stand idle with pours still counted active (the pour's closing
    // callbacks run a moment after the bottles come to rest).
    static constexpr double kActiveGraceSeconds = 3;
    // Most units a bottle holds.
    static constexpr float kBottleCapacity = 4;

    // `recordFile`: the record's file, read back whenever it changes. Listens to the log from
    // now on for error lines.
    explicit AutoPlayerInvariants(std::filesystem::path recordFile);
    ~AutoPlayerInvariants();
    AutoPlayerInvariants(const AutoPlayerInvariants&) = delete;
    AutoPlayerInvariants& operator=(const AutoPlayerInvariants&) = delete;

    // Each colour's units stay what they were when the level began; no bottle above capacity
    // and no layer below zero; the count of active pours back to 0 once the board has rested.
    // `gameTime`: the game clock, for the grace above.
    std::optional<std::string> CheckBoard(const Board& board, double gameTime);
    std::optional<std::string> CheckPurse(const Purse& purse) const;
    // Reads the record file back through the record loader when it changed since the last look.
    std::optional<std::string> CheckRecordFile();
    // The first error line written to the log since the checker was made.
    const std::optional<std::string>& CheckLog() const { return m_logError; }

    // All of the above, in that order: the first broken one.
    std::optional<std::string> CheckFrame(const Board& board, const Purse& purse, double gameTime);

    // The running game's state.
    static Board ReadBoard();
    static Purse ReadPurse();

private:
    std::filesystem::path m_recordFile;
    std::optional<std::filesystem::file_time_type> m_recordWritten;
    std::uintmax_t m_recordSize = 0;
    std::map<int, float> m_unitsOfColour;  // as the level on the board began
    bool m_levelSeen = false;
    double m_idleActiveSince = -1;  // when the board came to rest with pours still active
    std::optional<std::string> m_logError;
    int m_logListener = -1;
};

}  // namespace decant
