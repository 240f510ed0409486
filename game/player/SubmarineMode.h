#pragma once
// The plane flown as the launch submarine (the sixth weapon): a hull that drives on the held
// keys, fires lasers, bullets, pellets, missiles and plasma all at once, repairs itself while
// its guns rest, and smokes, burns and drips around its wide box.
namespace vo {

class Player;
struct BodyData;
struct WeaponData;

class SubmarineMode {
public:
    // The weapon id that turns the plane into the submarine.
    static constexpr int kWeaponId = 5;

    static bool isSubmarineWeapon(const WeaponData& weapon);
    // Makes the plane the submarine at its creation: its sprite and hull box, the first volley's
    // delay and the achievement.
    static void enter(Player& plane);
    // One flight step of the submarine: drive, volleys, repair, smoke and wake.
    static void fly(Player& plane, const BodyData& body);
};

} // namespace vo
