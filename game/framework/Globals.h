#pragma once
// The program-wide references, flags and counters through which game objects reach the
// services and the shared state of the program, the palette storage, the save names and the
// angle constants. Every weak reference here may be empty: lock it and check the result.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {
class Camera;
class Core;
class Group;
class Random;
class Resource;
class ResourceManager;
class Scene;
class Window;
} // namespace eng

namespace ext {
class TextBuilder;
}

namespace vo {

class AudioController;
class CameraBehaviour;
class GameData;
class JsonPropertyTreeResource;
class LoadingScreen;
class Music;
class Player;
class PlayerController;
class Room;
class SpriteBatch;
class SpriteSheet;
class Statistics;
class Volandros;

// Services made by the application's start (released by its end in its own order).
extern Volandros* application;
extern std::shared_ptr<Volandros> applicationRef;
extern std::shared_ptr<eng::Core> core;
extern std::shared_ptr<eng::ResourceManager> resourceManager;
extern std::shared_ptr<eng::Window> window;
extern std::shared_ptr<eng::Random> random;
// The program's generator; one seeded with 0 is made on first use when none exists.
eng::Random& rng();
extern std::shared_ptr<ext::TextBuilder> textBuilder;
extern std::shared_ptr<PlayerController> playerController;
// The sampler resource (type 5) of "gfx/textures/diffuse/sheet1grey.png".
extern std::shared_ptr<eng::Resource> collisionMaskSheet;
extern std::weak_ptr<JsonPropertyTreeResource> playerDataTree;

extern std::shared_ptr<SpriteSheet> spriteSheet;
extern std::shared_ptr<SpriteSheet> nukeSpriteSheet;
extern std::shared_ptr<SpriteSheet> cutsceneSpriteSheet;
extern std::shared_ptr<SpriteSheet> characterSpriteSheet;
extern std::shared_ptr<SpriteSheet> menuSpriteSheet;
extern std::shared_ptr<SpriteBatch> spriteBatch;
extern std::shared_ptr<SpriteBatch> nukeSpriteBatch;
extern std::shared_ptr<SpriteBatch> cutsceneSpriteBatch;
extern std::shared_ptr<SpriteBatch> characterSpriteBatch;
extern std::shared_ptr<SpriteBatch> menuSpriteBatch;

extern std::shared_ptr<eng::Scene> scene;
extern std::weak_ptr<eng::Group> cameraGroup;
extern std::weak_ptr<eng::Camera> camera;
extern std::shared_ptr<GameData> gameData;
extern std::shared_ptr<Statistics> statistics;
extern std::shared_ptr<Room> currentRoom;

// Game state.
extern bool paused;
extern int hitStopFrames;
extern int frameCount;
extern bool resourcesModified;
extern bool holdFire;
extern uint8_t projectorDown;
extern eng::Vector4f backgroundColour;
extern std::weak_ptr<AudioController> audio;
extern std::weak_ptr<Player> player;
extern std::shared_ptr<CameraBehaviour> gameCamera;
extern std::weak_ptr<Music> music;
extern std::weak_ptr<LoadingScreen> loadingScreenRef;
extern int bigExplosionCount;
extern float shaderTime;

// Sixteen palettes of eight RGBA colours (1 = full intensity) and their display names.
constexpr int kPaletteCount = 16;
constexpr int kPaletteSize = 8;
using Palette = std::vector<eng::Vector4f>;
extern std::array<Palette, kPaletteCount> palettes;
extern std::array<std::string, kPaletteCount> paletteNames;

// The colours of the selected palette (palette 0 while no game data exists, or when the
// saved index lies outside 0..15).
// The palette itself, not a copy: read every step by texts and batches.
const Palette& getCurrentPalette();
// The selected palette index: the save record's lastColorPaletteID, or a byte that reads 0
// while no game data exists.
int8_t& currentPaletteIndex();

extern const std::string saveFolderName; // ".VOLANDROS"
extern const std::string versionText;    // "0.0.96e"
extern const std::string saveFileName;   // "save." + versionText


} // namespace vo
