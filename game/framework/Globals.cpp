/*
 * Holds the program-wide state declared in Globals.h: owning and weak references to services and
 * scene objects, frame counters and flags, the palette table and the save-file names. Every
 * reference starts empty, and every counter and flag starts at zero or false, until other code
 * assigns them. rng() creates the generator on first use. currentPaletteIndex() routes the palette
 * selection to the save record when game data exists and to a scratch byte otherwise, and
 * getCurrentPalette() clamps that index before picking a palette.
 */
#include "game/framework/Globals.h"

#include "engine/Core.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "game/framework/GameData.h"

namespace vo {

Volandros* application = nullptr;
std::shared_ptr<Volandros> applicationRef;
std::shared_ptr<eng::Core> core;
std::shared_ptr<eng::ResourceManager> resourceManager;
std::shared_ptr<eng::Window> window;
std::shared_ptr<eng::Random> random;
std::shared_ptr<ext::TextBuilder> textBuilder;
std::shared_ptr<PlayerController> playerController;
std::shared_ptr<eng::Resource> collisionMaskSheet;
std::weak_ptr<JsonPropertyTreeResource> playerDataTree;

std::shared_ptr<SpriteSheet> spriteSheet;
std::shared_ptr<SpriteSheet> nukeSpriteSheet;
std::shared_ptr<SpriteSheet> cutsceneSpriteSheet;
std::shared_ptr<SpriteSheet> characterSpriteSheet;
std::shared_ptr<SpriteSheet> menuSpriteSheet;
std::shared_ptr<SpriteBatch> spriteBatch;
std::shared_ptr<SpriteBatch> nukeSpriteBatch;
std::shared_ptr<SpriteBatch> cutsceneSpriteBatch;
std::shared_ptr<SpriteBatch> characterSpriteBatch;
std::shared_ptr<SpriteBatch> menuSpriteBatch;

std::shared_ptr<eng::Scene> scene;
std::weak_ptr<eng::Group> cameraGroup;
std::weak_ptr<eng::Camera> camera;
std::shared_ptr<GameData> gameData;
std::shared_ptr<Statistics> statistics;
std::shared_ptr<Room> currentRoom;

bool paused = false;
int hitStopFrames = 0;
int frameCount = 0;
bool resourcesModified = false;
bool holdFire = false;
uint8_t projectorDown = 0;
eng::Vector4f backgroundColour(0.0f, 0.0f, 0.0f, 0.0f);
std::weak_ptr<AudioController> audio;
std::weak_ptr<Player> player;
std::shared_ptr<CameraBehaviour> gameCamera;
std::weak_ptr<Music> music;
std::weak_ptr<LoadingScreen> loadingScreenRef;
int bigExplosionCount = 0;
float shaderTime = 0.0f;

// Each palette starts as an empty vector, and getCurrentPalette hands one back as it stands, so
// colours read before the palettes are filled find none.
std::array<Palette, kPaletteCount> palettes;
std::array<std::string, kPaletteCount> paletteNames;

const std::string saveFolderName = ".VOLANDROS";
const std::string versionText = "0.0.96e";
// Built during static initialisation from versionText, which is defined just above in this same
// file and so is already constructed; moving this line above it would concatenate an unconstructed
// string.
const std::string saveFileName = "save." + versionText;

eng::Random& rng()
{
    // The fallback generator is seeded with a fixed 0 rather than a varying value.
    if (!random)
        random = std::make_shared<eng::Random>(0);
    return *random;
}

namespace {
// What the selection reads while no game data exists; a write through it is forgotten at
// the next read.
int8_t s_noPalette = 0;
} // namespace

int8_t& currentPaletteIndex()
{
    if (gameData)
        return gameData->lastColorPaletteID();
    s_noPalette = 0;
    return s_noPalette;
}

const Palette& getCurrentPalette()
{
    int index = currentPaletteIndex();
    // A corrupt or stale save index such as -3 or 16 falls back to palette 0 instead of indexing
    // outside the sixteen-entry array.
    if (index < 0 || index >= kPaletteCount)
        index = 0;
    return palettes[static_cast<size_t>(index)];
}

} // namespace vo
