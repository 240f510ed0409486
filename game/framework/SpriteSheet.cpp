/*
 * Reads an atlas JSON document into a map from hashed sprite names to shared sprite definitions,
 * plus the sheet's texture, shader and filter text. load checks the root and the four top-level
 * strings, then picks the plain or the texture-page reader by "style". Each sprite is checked in
 * full inside its own try block: a sprite that fails is logged through refuse and skipped, while
 * the rest of the file still loads. Frames are tested against the atlas size given by
 * setAtlasSize. getSprite and getSpriteByKey share the map, and missing names leave empty entries
 * in it.
 */
#include "game/framework/SpriteSheet.h"

#include <json/json.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"
#include "engine/resources/Resource.h"
#include "game/framework/JsonPropertyTree.h"

namespace vo {

namespace {

// Texture pages lie side by side in one horizontal strip, this far apart.
constexpr int64_t kPageStride = 2048;

// A refused sprite: the reason goes into the log line with the file and the sprite.
struct BadSprite : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Text, or "true"/"false" for a boolean; numbers, arrays and objects are refused (the library
// would quietly print a number).
std::string readString(const Json::Value& object, const char* key)
{
    // An absent key reads as null here, so it yields an empty string rather than an error.
    const Json::Value& value = object[key];
    if (value.isNull())
        return std::string();
    if (!value.isString() && !value.isBool())
        throw BadSprite(std::string("\"") + key + "\" is no text");
    return value.asString();
}

// Null gives 0. A value that asInt cannot convert raises a Json::Exception, which the sprite loops
// catch and log.
int32_t readInt(const Json::Value& value) { return value.isNull() ? 0 : value.asInt(); }

int32_t readInt(const Json::Value& object, const char* key) { return readInt(object[key]); }

// The integers of an array; absent or null gives none.
std::vector<int32_t> readInts(const Json::Value& object, const char* key)
{
    const Json::Value& value = object[key];
    std::vector<int32_t> out;
    if (value.isNull())
        return out;
    // Absent or null gives no numbers, but any other non-array value refuses the sprite.
    if (!value.isArray())
        throw BadSprite(std::string("\"") + key + "\" is not an array");
    for (Json::ArrayIndex i = 0; i < value.size(); ++i)
        out.push_back(readInt(value[i]));
    return out;
}

void refuse(const std::string& fileName, const std::string& sprite, const std::string& reason)
{
    eng::defaultLog << eng::LogLevel::Error << "Sprite atlas " << fileName << ": sprite \"" << sprite
                    << "\" refused: " << reason << eng::LogEnd;
}

// The sprite's name for the log line, whatever kind of value it is.
std::string nameForLog(const Json::Value& element, const char* key)
{
    // Called before the try block so the catch handlers have a name to log. A non-string name
    // shows as its styled JSON, cut to 40 characters and stripped of trailing newlines and spaces.
    if (!element.isObject())
        return "#?";
    const Json::Value& value = element[key];
    if (value.isString())
        return value.asString();
    if (value.isNull())
        return std::string();
    std::string text = value.toStyledString().substr(0, 40);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

struct Entry {
    int32_t x = 0, y = 0, w = 0, h = 0, xOffset = 0, yOffset = 0, cropWidth = 0, cropHeight = 0, ow = 0, oh = 0, tp = 0;
    // Stays false for a refused entry, so every sprite frame that names the entry is refused as
    // well.
    bool valid = false;
};

} // namespace

void SpriteSheet::load(const std::shared_ptr<JsonPropertyTree>& tree)
{
    // A null tree leaves everything unchanged. A tree without a resource is logged as "(no file)".
    if (!tree)
        return;
    std::string fileName = "(no file)";
    if (std::shared_ptr<eng::Resource> resource = tree->getResource())
        fileName = resource->getPath().toString();
    load(tree->getRoot(), fileName);
}

void SpriteSheet::load(const Json::Value& root, const std::string& fileName)
{
    // A null root clears texture, shader and filter without a log line; any other non-object root
    // is also logged as an Error.
    if (!root.isObject()) {
        if (!root.isNull())
            eng::defaultLog << eng::LogLevel::Error << "Sprite atlas " << fileName << " is not an object" << eng::LogEnd;
        texture.clear();
        shader.clear();
        filter.clear();
        return;
    }
    std::string style;
    std::string* const fields[] = {&texture, &shader, &filter, &style};
    const char* const keys[] = {"texture", "shader", "filter", "style"};
    // Each field is read on its own, so a bad "shader" clears only that field. "style" is kept
    // only long enough to choose the layout.
    for (size_t i = 0; i < 4; ++i) {
        try {
            *fields[i] = readString(root, keys[i]);
        } catch (const std::exception& error) {
            fields[i]->clear();
            eng::defaultLog << eng::LogLevel::Error << "Sprite atlas " << fileName << ": " << error.what() << eng::LogEnd;
        }
    }
    const Json::Value& sprites = root["sprites"];
    // Without "sprites", the top-level strings are still set and the map is untouched.
    if (sprites.isNull())
        return;
    if (!sprites.isArray()) {
        eng::defaultLog << eng::LogLevel::Error << "Sprite atlas " << fileName << ": \"sprites\" is not an array"
                        << eng::LogEnd;
        return;
    }
    if (style == "gm")
        loadPages(root, sprites, fileName);
    else
        loadPlain(sprites, fileName);
}

bool SpriteSheet::frameFits(int64_t x, int64_t y, int64_t width, int64_t height) const
{
    // Coordinates are 64-bit so that x + width cannot overflow for 32-bit inputs. With an atlas
    // width of 2048, x 2000 plus width 64 reaches 2064 and fails. A side of 0 or less is
    // unchecked.
    if (x < 0 || y < 0 || width < 0 || height < 0)
        return false;
    if (atlasWidth > 0 && x + width > atlasWidth)
        return false;
    return atlasHeight <= 0 || y + height <= atlasHeight;
}

void SpriteSheet::loadPlain(const Json::Value& sprites, const std::string& fileName)
{
    for (Json::ArrayIndex index = 0; index < sprites.size(); ++index) {
        const Json::Value& element = sprites[index];
        const std::string logName = nameForLog(element, "name");
        try {
            if (!element.isObject())
                throw BadSprite("entry " + std::to_string(index) + " is not an object");
            const std::string name = readString(element, "name");
            auto definition = std::make_shared<SpriteDefinition>();
            const std::vector<int32_t> size = readInts(element, "size");
            if (size.size() != 2)
                throw BadSprite("\"size\" needs 2 numbers");
            if (size[0] < 0 || size[1] < 0)
                throw BadSprite("negative size");
            definition->width = size[0];
            definition->height = size[1];
            const std::vector<int32_t> hull = readInts(element, "hull");
            // An absent hull keeps all four sides at 0.
            if (!hull.empty() && hull.size() != 4)
                throw BadSprite("\"hull\" needs 4 numbers");
            for (size_t i = 0; i < hull.size(); ++i)
                definition->hull[i] = hull[i];
            const std::vector<int32_t> center = readInts(element, "center");
            if (!center.empty()) {
                if (center.size() != 2)
                    throw BadSprite("\"center\" needs 2 numbers");
                // Integer division rounds the half size down: with a width of 33 and a center x of
                // 20, originX is 20 - 16 = 4. Without "center", both origins stay 0.
                definition->originX = center[0] - definition->width / 2;
                definition->originY = center[1] - definition->height / 2;
            }
            const std::vector<int32_t> subs = readInts(element, "subs");
            if (subs.size() % 2 != 0)
                throw BadSprite("\"subs\" needs pairs of numbers");
            for (size_t i = 0; i < subs.size(); i += 2) {
                // Every pair is checked against the sprite's own size, and a sprite without "subs"
                // is filed with no frames.
                if (!frameFits(subs[i], subs[i + 1], definition->width, definition->height))
                    throw BadSprite("frame " + std::to_string(i / 2) + " lies outside the atlas");
                definition->frames.emplace_back(subs[i], subs[i + 1]);
            }
            // Filed only after all checks pass, so a refused sprite keeps any earlier definition
            // of the same name.
            definitions[eng::Hash(name)] = std::move(definition);
        } catch (const BadSprite& error) {
            refuse(fileName, logName, error.what());
        } catch (const Json::Exception& error) {
            refuse(fileName, logName, error.what());
        }
    }
}

void SpriteSheet::loadPages(const Json::Value& root, const Json::Value& sprites, const std::string& fileName)
{
    std::vector<Entry> entries;
    const Json::Value& entryList = root["entries"];
    if (entryList.isArray()) {
        // Sized to the full list, refused entries included, so sprite entry numbers keep pointing
        // at the same positions.
        entries.resize(entryList.size());
        for (Json::ArrayIndex i = 0; i < entryList.size(); ++i) {
            const Json::Value& e = entryList[i];
            Entry& entry = entries[i];
            try {
                if (!e.isObject())
                    throw BadSprite("not an object");
                int32_t* const values[] = {&entry.x,       &entry.y,          &entry.w,  &entry.h,
                                           &entry.xOffset, &entry.yOffset,    &entry.cropWidth,
                                           &entry.cropHeight, &entry.ow,      &entry.oh, &entry.tp};
                const char* const keys[] = {"x",       "y",          "w",  "h",  "XOffset", "YOffset",
                                            "CropWidth", "CropHeight", "ow", "oh", "tp"};
                for (size_t k = 0; k < 11; ++k)
                    *values[k] = readInt(e, keys[k]);
                // x and y lie within one page, since the atlas size here is that of one page, and
                // the crop size is what gets tested.
                if (entry.tp < 0 || !frameFits(entry.x, entry.y, entry.cropWidth, entry.cropHeight))
                    throw BadSprite("its rectangle lies outside the atlas");
                entry.valid = true;
            } catch (const std::exception& error) {
                eng::defaultLog << eng::LogLevel::Error << "Sprite atlas " << fileName << ": entry " << static_cast<int>(i)
                                << " refused: " << error.what() << eng::LogEnd;
            }
        }
    } else if (!entryList.isNull()) {
        eng::defaultLog << eng::LogLevel::Error << "Sprite atlas " << fileName << ": \"entries\" is not an array"
                        << eng::LogEnd;
    }

    for (Json::ArrayIndex index = 0; index < sprites.size(); ++index) {
        const Json::Value& element = sprites[index];
        const std::string logName = nameForLog(element, "pName");
        try {
            if (!element.isObject())
                throw BadSprite("entry " + std::to_string(index) + " is not an object");
            const std::string baseName = readString(element, "pName");
            const int32_t xOrigin = readInt(element, "xOrigin");
            const int32_t yOrigin = readInt(element, "yOrigin");
            std::vector<int32_t> numbers = readInts(element, "entry");
            if (numbers.empty())
                numbers = readInts(element, "TPEntryIndex");
            // Every frame is checked before any is filed, so a refused sprite adds nothing.
            std::vector<std::shared_ptr<SpriteDefinition>> frames;
            for (size_t k = 0; k < numbers.size(); ++k) {
                const int32_t number = numbers[k];
                if (number < 0 || static_cast<size_t>(number) >= entries.size())
                    throw BadSprite("frame " + std::to_string(k) + " names entry " + std::to_string(number) +
                                    ", which does not exist");
                const Entry& entry = entries[static_cast<size_t>(number)];
                if (!entry.valid)
                    throw BadSprite("frame " + std::to_string(k) + " names the refused entry " + std::to_string(number));
                auto definition = std::make_shared<SpriteDefinition>();
                definition->width = entry.cropWidth;
                definition->height = entry.cropHeight;
                const int64_t frameX = static_cast<int64_t>(entry.tp) * kPageStride + entry.x;
                // A large page number can push the strip position past the 32-bit range even when
                // the entry itself fits its page.
                if (frameX > INT32_MAX)
                    throw BadSprite("frame " + std::to_string(k) + " lies outside the atlas");
                definition->frames.emplace_back(static_cast<int32_t>(frameX), entry.y);
                // For example, xOrigin 16, XOffset 2 and a crop width of 20 give an originX of 16
                // - 2 - 10 = 4.
                definition->originX = static_cast<int32_t>(static_cast<int64_t>(xOrigin) - entry.xOffset -
                                                           definition->width / 2);
                definition->originY = static_cast<int32_t>(static_cast<int64_t>(yOrigin) - entry.yOffset -
                                                           definition->height / 2);
                frames.push_back(std::move(definition));
            }
            for (size_t k = 0; k < frames.size(); ++k)
                definitions[eng::Hash(baseName + std::to_string(k))] = std::move(frames[k]);
        } catch (const BadSprite& error) {
            refuse(fileName, logName, error.what());
        } catch (const Json::Exception& error) {
            refuse(fileName, logName, error.what());
        }
    }
}

std::shared_ptr<SpriteDefinition> SpriteSheet::getSprite(const std::string& name)
{
    eng::Hash key(name);
    auto found = definitions.find(key);
    if (found == definitions.end()) {
        eng::defaultLog << eng::LogLevel::Warning << "Setting to undefined sprite: " << name << eng::LogEnd;
        // The empty entry makes later lookups of this name find it and return null without another
        // warning.
        definitions.emplace(key, nullptr);
        return nullptr;
    }
    return found->second;
}

// operator[] files a null entry for an unknown key.
std::shared_ptr<SpriteDefinition> SpriteSheet::getSpriteByKey(eng::Hash key) { return definitions[key]; }

void SpriteSheet::addSprite(const std::string& name, std::shared_ptr<SpriteDefinition> definition)
{
    definitions[eng::Hash(name)] = std::move(definition);
}

} // namespace vo
