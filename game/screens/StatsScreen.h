#pragma once
// The statistics page of the projector (object type 4). Its statistics face shows the last run
// beside the lifetime totals with the kills per enemy kind; its ranking face shows the three
// leaderboard lists downloaded through the achievements service, with a status panel that
// slides in while the download runs and reports failures in words. Fire swaps the faces, Up
// launches the next flight, Right goes to the results page and Left is refused. Every element
// is an object of its own, laid out again every step from the view origin and a few offsets.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/framework/LeaderboardScores.h"
#include "game/screens/ProjectorPage.h"

namespace vo {

class Text;

class StatsScreen : public ProjectorPage {
public:
    static constexpr int kKillRows = 8;
    static constexpr int kLastRows = 5;
    static constexpr int kTotalRows = 7;
    // Steps between two looks at the download status.
    static constexpr int kPollSteps = 15;
    // Its one alarm: the leaderboard service is asked for its status again.
    enum Alarm : int { PollAlarm = 0 };
    // The length of the unlock-everything key sequence.
    static constexpr int kSequenceLength = 10;

    StatsScreen();
    ~StatsScreen() override;

    void step() override;
    void onCreate() override;
    void onDestroy() override;
    void onAlarm(int index) override;

    // Places every element from the view origin and the offsets.
    void layout();
    // Copies the downloaded tables into the three lists.
    void fillRankings();
    // Recognises the unlock-everything sequence among this step's presses.
    void checkCheatKeys();

    // floor((c0 + L) / 4) + floor((c1 + L) / 4) + floor((c2 + L) / 4) for the completed
    // missions c of the three part categories and the player's level L.
    static int32_t countUnlocks(int completed0, int completed1, int completed2, int level);
    // A name from the leaderboard as the page draws it: at most 20 characters, UTF-8 letters
    // turned into the single-byte code page of the fonts, control bytes and anything the code
    // page lacks as '_' (the fonts' fallback glyph).
    static std::string displayName(const std::string& name);
    // The same name for the log: at most 20 characters of valid UTF-8 on one line.
    static std::string logName(const std::string& name);
    // The position in the key sequence (kept across openings of the page).
    static int& sequencePosition();
    // The sequence's key codes, under the default bindings.
    static const std::array<int32_t, kSequenceLength>& sequence();

    // What the texts hold, for the page's own use and for tests.
    const std::shared_ptr<Text>& lastRow(int r) const { return lastRows[static_cast<size_t>(r)]; }
    const std::shared_ptr<Text>& totalRow(int r) const { return totalRows[static_cast<size_t>(r)]; }
    const std::shared_ptr<Text>& lastKills(int i) const { return killCounts[static_cast<size_t>(i)]; }
    const std::shared_ptr<Text>& totalKills(int i) const { return killCounts[static_cast<size_t>(kKillRows + i)]; }
    const std::shared_ptr<Text>& friendName(int k) const { return friendNames[static_cast<size_t>(k)]; }
    const std::shared_ptr<Text>& friendScore(int k) const { return friendScores[static_cast<size_t>(k)]; }
    const std::shared_ptr<Text>& opponentName(int j) const { return opponentNames[static_cast<size_t>(j)]; }
    const std::shared_ptr<Text>& opponentScore(int j) const { return opponentScores[static_cast<size_t>(j)]; }
    const std::shared_ptr<Text>& globalName(int i) const { return globalNames[static_cast<size_t>(i)]; }
    const std::shared_ptr<Text>& globalScore(int i) const { return globalScores[static_cast<size_t>(i)]; }
    const std::shared_ptr<Text>& getStatusText() const { return statusText; }
    const std::shared_ptr<Text>& getMessageText() const { return messageText; }
    const std::shared_ptr<Text>& getRankPrompt() const { return prompts[2]; }
    // The banner behind the tab and the panel of the download status, as last placed.
    const std::shared_ptr<Object>& getBanner() const { return backgroundPanel; }
    const std::shared_ptr<Object>& getStatusPanel() const { return statusPanel; }
    // The icon frame drawn for kill row i (the copy draws this + 9).
    int killIconFrame(int i) const;

    int page = 0;
    int slide = 100;
    int pageShift = 0;
    int panelOffset = 200;
    uint8_t waiting = 1;
    uint8_t request = 0;

private:
    std::shared_ptr<Text> makeText(float x, float y, int font, int colour, uint8_t alignment, bool shadow,
                                   const std::string& text);
    void fillKillCounts();
    void readInput();
    void fillRow(const LeaderboardEntry& entry, const std::string& ownName, const std::shared_ptr<Text>& name,
                 const std::shared_ptr<Text>& score);
    void destroyParts();

    std::shared_ptr<Object> backgroundPanel;
    std::shared_ptr<Object> buttonIcons;
    std::shared_ptr<Text> tabTitle;
    std::shared_ptr<Text> tabHint;
    std::shared_ptr<Object> killIcons;
    // LAUNCH, RESULT, the rank prompt.
    std::array<std::shared_ptr<Text>, 3> prompts;
    std::shared_ptr<Text> lastTitle;
    std::shared_ptr<Text> totalTitle;
    std::array<std::shared_ptr<Text>, kLastRows> lastRows;
    std::array<std::shared_ptr<Text>, kTotalRows> totalRows;
    std::array<std::shared_ptr<Text>, 2 * kKillRows> killCounts;
    std::shared_ptr<Text> friendsTitle;
    std::array<std::shared_ptr<Text>, LeaderboardScores::kFriendRows> friendNames, friendScores;
    std::shared_ptr<Text> opponentsTitle;
    std::array<std::shared_ptr<Text>, LeaderboardScores::kAroundRows> opponentNames, opponentScores;
    std::shared_ptr<Text> globalTitle;
    std::array<std::shared_ptr<Text>, LeaderboardScores::kGlobalRows> globalNames, globalScores;
    std::shared_ptr<Object> statusPanel;
    std::shared_ptr<Text> statusText;
    std::shared_ptr<Text> messageText;
};

} // namespace vo
