#pragma once
// The story scenes (object type 49): sprite pieces moving over a coloured backdrop inside a
// border, drawn from the cutscene sheet. One object plays a queue of scenes 0-6 and removes
// itself when the queue is empty; while it exists the projector waits before opening a page.
#include <array>
#include <deque>
#include <memory>
#include <string>

#include "game/framework/Object.h"

namespace vo {

class Cutscenes : public Object {
public:
    static constexpr int kSceneCount = 7;
    static constexpr int kPieceCount = 50;

    Cutscenes();
    ~Cutscenes() override;

    void step() override;
    void onDestroy() override;

    // Starts the scene, or queues it while another one plays. A number outside 0..6 is logged
    // and dropped (and an object left with nothing to play removes itself).
    void play(int scene);
    // The current scene is over: the next queued one starts, or, with the queue empty, the
    // object marks itself destroyed.
    void next();
    // Draws one piece of this step: frame -1 animates through `count` frames by the step
    // counter; positions are relative to the view's top-left corner; each piece lies in front
    // of the pieces drawn before it in the same step.
    void drawPiece(const std::string& name, int frame, float x, float y, float scale = 1.0f, int count = 1,
                   float angle = 0.0f);
    void drawPiece(const std::string& name, int frame, float x, float y, float scaleX, float scaleY, int count,
                   float angle);
    // The achievement a scene grants while it plays (-1 for the arrival).
    static int achievementOf(int scene);

    int current() const { return currentScene; }
    const std::deque<int>& queued() const { return queue; }
    bool isPlaying() const { return playing != 0; }
    int getPhase() const { return phase; }
    int getStepCounter() const { return stepCounter; }
    int getBackdropFrame() const { return backdropFrame; }
    // The arrival's radar dial, from the view's top-left corner.
    eng::Vector2f getRadarCentre() const { return eng::Vector2f(radarX, radarY); }
    // Its sweep line's bearing, in radians.
    float getSweep() const { return sweep; }
    const std::shared_ptr<Object>& getBackdrop() const { return backdrop; }
    uint8_t started = 0;

private:
    void start();
    void sceneArrival();
    void sceneFirstPart();
    void sceneBoat();
    void sceneAce();
    void sceneSubmarine();
    void sceneBlimp();
    void sceneAllParts();
    std::string piece(int index) const { return pieceNames[static_cast<size_t>(index)]; }

    std::shared_ptr<Object> backdrop;
    int backdropFrame = 0;
    int currentScene = -1;
    int phase = 0;
    int stepCounter = 0;
    uint8_t playing = 0;
    int layer = -200;

    // Scene 0.
    float reflectionX = 0, radarX = 0, radarY = 0, sweep = 0, dotDistance = 0, dotBearing = 0;
    float lieutenantX = 0, commanderX = 0, captainX = 0;
    // Scene 1.
    float chainsX = 0, clawAngle = 0, clawTarget = 0, clawX = 0, crateY = 0, crateSpeed = 0;
    float chainY = 0, chainSpeed = 0, bodyY = 0, armsY = 0, dustTimer = 0, dustSpread = 0;
    int landed = 0;
    // Scene 2.
    float boatX = 0, explosionX = 0, cloudsX = 0;
    // Scenes 3 and 4.
    eng::Vector2f front{0, 0}, back{0, 0}, smoke{0, 0}, water{0, 0};
    float cloudsY = 0;
    // Scene 5.
    eng::Vector2f blimp{0, 0};
    float blimpZoom = 0, cloudsZoom = 0, portraitFrame = 0;
    // Scene 6.
    float professorX = 0, lightX = 0, flareAngle = 0, diabolicY = 0;

    std::array<std::string, kPieceCount> pieceNames;
    std::deque<int> queue;
};

} // namespace vo
