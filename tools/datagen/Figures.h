#pragma once
// People of the cutscenes and the menu presenters, drawn as busts from a pose: a head with
// face, hair or hat, a torso in the person's clothes and up to two arms. Sizes are in units of
// the head's radius, so one figure serves a small presenter and a close-up.
#include <cairo.h>

#include <vector>

namespace datagen {

enum class Who { General, Lieutenant, Commander, Captain, Scientist, Lady, Admiral };

struct Arm {
    // Shoulder, elbow and hand, in head radii from the head centre (x right, y down).
    double sx, sy, ex, ey, hx, hy;
    bool flat = false;  // an open hand (a salute, a wave) instead of a fist
};

struct Pose {
    double turn = 0;     // -1 (looks to the viewer's left) .. 1 (right)
    double mouth = 0;    // 0 closed .. 1 wide open
    bool blink = false;
    double brow = 0;     // -1 frowning .. 1 raised
    double grin = 0;     // 0 .. 1 a wide wicked smile
    double headDx = 0, headDy = 0;  // the head's offset from the body, in radii (nods, leans)
    bool back = false;   // seen from behind
    bool freeArms = true;  // an arm the pose leaves out hangs at its side
    std::vector<Arm> arms;
};

// Draws the bust with the head centre at (x, y), head radius r; the torso reaches down to
// `bottom` (canvas pixels).
void drawBust(cairo_t* cr, Who who, double x, double y, double r, double bottom, const Pose& pose);

// Only the head (face, hair or hat), or only the arms, of the bust above: overlays drawn over
// a bust to change its expression or gesture.
void drawHead(cairo_t* cr, Who who, double x, double y, double r, const Pose& pose);
void drawArms(cairo_t* cr, Who who, double x, double y, double r, const std::vector<Arm>& arms);

// Standard arms, in head radii: hanging at the side, a salute to the brow, raised in triumph,
// pointing up and out, and a hand at the chin.
Arm armDown(int side);
Arm armSalute(int side);
Arm armRaised(int side, double lift);
Arm armPoint(int side, double lift);
Arm armChin(int side);

} // namespace datagen
