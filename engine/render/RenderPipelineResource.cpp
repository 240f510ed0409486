/*
 * Turns a pipeline file's JSON into the resource's PipelineDescription through a reader that lives
 * for one parse. The reader parses the stream and resets the description. It refuses the file when
 * "buffers", "commands" or "writeout" is absent. Otherwise it reads each buffer into a target
 * keyed by the hash of its name, and each command, in file order, into the command list. Small
 * helpers turn JSON values into text, numbers, flags and lists, logging and falling back instead
 * of throwing. loadFile feeds the cached file's stream and the resource's path into parse.
 */
#include "engine/render/RenderPipelineResource.h"

#include <json/json.h>

#include <cfloat>
#include <cmath>
#include <exception>

#include "engine/Convert.h"
#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/resources/FileCache.h"

namespace eng {

namespace {

// Largest fixed target side accepted from a file; also the largest "scale" and the bound of a
// "viewport" or "scissor" value: larger ones can only be mistakes. The sizes made from them are checked
// again against the driver's largest texture when a target is made.
constexpr int kMaxFixedSide = 16384;

// Reads one parsed pipeline file into a description. Every value is checked for its JSON type
// before it is read, so no value of a wrong kind can raise a conversion error; a value that
// can not be used is logged with the file's name and replaced by the documented default.
class PipelineReader {
public:
    // The description is held by reference and written directly, so the reader must not outlive
    // it.
    PipelineReader(const std::string& fileName, PipelineDescription& out) : file(fileName), description(out) {}

    // False when the file is refused as a whole (not JSON, or a main key missing).
    bool read(std::istream& in)
    {
        Json::Value root;
        // A failed parse leaves a null root. Every member lookup then yields null, the name reads
        // as empty and the "No buffers" check refuses the file.
        if (!parseJson(in, root))
            root = Json::Value();

        std::string pipelineName;
        text(member(root, "name"), pipelineName, "the pipeline name");
        defaultLog << "Parsing render pipeline " << pipelineName << " from file." << LogEnd;

        // The reset comes before the key checks, so a refused file leaves no targets or commands
        // from an earlier parse.
        description = PipelineDescription();
        description.flagDirty();

        const Json::Value& buffers = member(root, "buffers");
        const Json::Value& commands = member(root, "commands");
        const Json::Value& writeout = member(root, "writeout");
        // Only absence counts as missing here; an empty list passes and simply adds nothing.
        if (buffers.isNull()) {
            defaultLog << LogLevel::Error << "No buffers" << LogEnd;
            return false;
        }
        if (commands.isNull()) {
            defaultLog << LogLevel::Error << "No commands" << LogEnd;
            return false;
        }
        if (writeout.isNull()) {
            defaultLog << LogLevel::Error << "No writeout" << LogEnd;
            return false;
        }

        // The checks above run before any reading, so a refused file adds no targets.
        for (const Json::Value* buffer : items(buffers, "\"buffers\""))
            readBuffer(*buffer);
        for (const Json::Value* command : items(commands, "\"commands\""))
            readCommand(*command);
        // A writeout that is not a text, for example a number, is logged and left empty.
        text(writeout, description.writeout, "\"writeout\"");
        return true;
    }

private:
    void fault(const std::string& what) const
    {
        defaultLog << LogLevel::Error << "Render pipeline file " << file << ": " << what << LogEnd;
    }

    bool parseJson(std::istream& in, Json::Value& root) const
    {
        Json::CharReaderBuilder builder;
        // Comments are accepted for parsing but not kept on the parsed values.
        builder["allowComments"] = true;
        builder["collectComments"] = false;
        std::string errors;
        bool ok = false;
        try {
            ok = Json::parseFromStream(builder, in, &root, &errors);
        } catch (const std::exception& e) {
            // The reader gives up on nesting deeper than its stack limit by throwing.
            ok = false;
            errors = e.what();
        }
        if (!ok)
            defaultLog << LogLevel::Error << "failed parsing pipeline file: " << errors << LogEnd;
        return ok;
    }

    // The member of an object; null when absent or when the value is not an object.
    static const Json::Value& member(const Json::Value& value, const char* key)
    {
        // A function-local static, so the returned reference stays valid after the call. The const
        // operator[] of jsoncpp returns a null value for a missing key without inserting one.
        static const Json::Value null;
        if (!value.isObject())
            return null;
        return value[key];
    }

    // A text value: a string as it is, a boolean as "true" or "false", null as the empty text.
    // Anything else is logged and read as the empty text.
    bool text(const Json::Value& value, std::string& out, const std::string& what) const
    {
        if (value.isString() || value.isBool()) {
            // The return value tells callers whether the value was usable; null also counts as
            // usable.
            out = value.asString();
            return true;
        }
        out.clear();
        if (value.isNull())
            return true;
        fault(what + " is not a text; read as empty");
        return false;
    }

    // A number (a boolean counts as 1 or 0) that fits a float; anything else is logged and
    // leaves the value unchanged.
    bool number(const Json::Value& value, float& out, const std::string& what) const
    {
        if (value.isNumeric() || value.isBool()) {
            const double d = value.asDouble();
            // Doubles beyond the float range are refused rather than turned into infinity: 1e39 is
            // logged and the old value kept.
            if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) {
                out = static_cast<float>(d);
                return true;
            }
            fault(what + " is out of range; ignored");
            return false;
        }
        fault(what + " is not a number; ignored");
        return false;
    }

    // A boolean; null is false, a number is true when not zero. Anything else is logged and
    // false.
    bool flag(const Json::Value& value, const std::string& what) const
    {
        if (value.isBool())
            return value.asBool();
        if (value.isNull())
            return false;
        if (value.isNumeric())
            return value.asDouble() != 0.0;
        fault(what + " is not a boolean; read as false");
        return false;
    }

    // The values of a list: an array's elements, or an object's members in key order. Null
    // is an empty list; anything else is logged and read as an empty list.
    std::vector<const Json::Value*> items(const Json::Value& value, const std::string& what) const
    {
        std::vector<const Json::Value*> out;
        if (value.isArray() || value.isObject()) {
            // The pointers alias nodes of the parsed root, so they are valid only while that root
            // lives, which is the length of read().
            for (const Json::Value& element : value)
                out.push_back(&element);
        } else if (!value.isNull()) {
            fault(what + " is not a list; read as empty");
        }
        return out;
    }

    std::vector<std::string> texts(const Json::Value& value, const std::string& what) const
    {
        std::vector<std::string> out;
        for (const Json::Value* element : items(value, what)) {
            // Each item gets a slot even when it is unusable, so later values keep their
            // positions. The pixelstream pairs and the three-part buffer sources depend on this.
            out.emplace_back();
            // Checked here so that a bad element is logged once, as part of the list, instead of
            // also by text().
            if (!element->isString() && !element->isBool() && !element->isNull()) {
                fault(what + " holds a value that is not a text; read as empty");
                continue;
            }
            text(*element, out.back(), what);
        }
        return out;
    }

    void readBuffer(const Json::Value& buffer)
    {
        // Only objects can hold the buffer keys; anything else adds no target.
        if (!buffer.isObject()) {
            fault("a \"buffers\" entry is not an object; skipped");
            return;
        }
        RenderTargetDesc target;
        // A missing name reads as empty. Targets are keyed by the name's hash, so buffers sharing
        // a name, empty ones included, overwrite one another and the last wins.
        text(member(buffer, "name"), target.name, "a buffer name");
        defaultLog << "Added buffer " << target.name << LogEnd;
        const std::string where = "buffer \"" + target.name + "\": ";

        readScale(member(buffer, "scale"), target, where);
        target.depthBuffer = flag(member(buffer, "depthbuffer"), where + "\"depthbuffer\"");
        target.filter = flag(member(buffer, "filter"), where + "\"filter\"");

        std::string formatName;
        text(member(buffer, "format"), formatName, where + "\"format\"");
        target.format = parsePixelFormat(formatName);
        // An unknown format is logged, but the target is still stored with the invalid format.
        if (target.format == PixelFormat::InvalidFormat)
            defaultLog << LogLevel::Error << "Invalid format: " << formatName << LogEnd;

        const Json::Value& stream = member(buffer, "pixelstream");
        // empty() is true for null, [] and {}, so each of these leaves the stream settings at
        // their defaults without a log.
        if (!stream.empty()) {
            const std::vector<std::string> words = texts(stream, where + "\"pixelstream\"");
            // Words come in key-value pairs. ["name", "probe", "type", "down"] sets the stream
            // name to "probe" and the direction to down. An unknown word is skipped alone, and the
            // walk goes on with the next word.
            for (size_t i = 0; i < words.size(); ++i) {
                const std::string& word = words[i];
                if (word != "type" && word != "name") {
                    defaultLog << LogLevel::Error << "Unrecognized token: " << word << LogEnd;
                    continue;
                }
                // A key as the last word has no value, so the walk stops there.
                if (i + 1 >= words.size()) {
                    fault(where + "\"pixelstream\" ends after \"" + word + "\"");
                    break;
                }
                // The pre-increment consumes the value, so the loop's own increment moves on to
                // the next key.
                const std::string& next = words[++i];
                if (word == "name") {
                    target.pixelStreamName = next;
                } else if (next == "down") {
                    target.pixelStreamDirection = PixelStreamDown;
                } else if (next == "up") {
                    target.pixelStreamDirection = PixelStreamUp;
                } else {
                    defaultLog << LogLevel::Error << "Unrecognized pixel stream type: " << next << LogEnd;
                }
            }
        }

        description.targets[Hash(target.name).value()] = target;
    }

    void readScale(const Json::Value& scale, RenderTargetDesc& target, const std::string& where)
    {
        // Null, [] and {} all keep the default scale of 1.
        if (scale.empty()) {
            defaultLog << LogLevel::Warning << "No buffer scale given, defaulting to 1." << LogEnd;
            return;
        }
        // A boolean takes this path: true is a scale of 1, and false is 0, which is refused.
        if (scale.isNumeric() || scale.isBool()) {
            float value = 1.0f;
            if (!number(scale, value, where + "\"scale\""))
                return;
            // A scale of 0 or less gives no pixels; a larger one than the largest side gives more
            // than any texture can hold.
            if (!(value > 0.0f) || value > static_cast<float>(kMaxFixedSide)) {
                fault(where + "\"scale\" " + toString(value) + " is not above 0 and at most 16384; 1 is kept");
                return;
            }
            target.scale = value;
            return;
        }
        if (!scale.isString()) {
            fault(where + "\"scale\" is neither a number nor a size text; 1 is kept");
            return;
        }
        const std::string size = scale.asString();
        // "1920x1080" gives 1920 by 1080. A text with fewer than two pieces gives 0 and is
        // refused, and pieces after the second are ignored.
        const std::vector<std::string> pieces = splitString(size, 'x');
        const int width = pieces.size() >= 2 ? fromString<int>(pieces[0]) : 0;
        const int height = pieces.size() >= 2 ? fromString<int>(pieces[1]) : 0;
        if (width < 1 || height < 1 || width > kMaxFixedSide || height > kMaxFixedSide) {
            fault(where + "\"scale\" \"" + size + "\" is not a size from 1x1 to 16384x16384; 1 is kept");
            return;
        }
        defaultLog << "Render target fixed resolution: " << width << "," << height << LogEnd;
        target.fixedWidth = width;
        target.fixedHeight = height;
        // A fixed size leaves the scale at its default; both are stored on the target.
        target.fixedSize = true;
    }

    void readCommand(const Json::Value& entry)
    {
        if (!entry.isObject()) {
            fault("a \"commands\" entry is not an object; skipped");
            return;
        }
        RenderCommand command;
        text(member(entry, "name"), command.name, "a command name");
        defaultLog << "Added command " << command.name << LogEnd;
        const std::string where = "command \"" + command.name + "\": ";

        const Json::Value& source = member(entry, "source");
        // The source is the "name" member of an object, such as {"name": "gbuffer"}; anything else
        // leaves no source.
        command.source.clear();
        if (source.isObject())
            text(member(source, "name"), command.source, where + "\"source\" name");
        else if (!source.isNull())
            fault(where + "\"source\" is not an object; no source");
        // Absent keys read as empty texts.
        text(member(entry, "target"), command.target, where + "\"target\"");
        text(member(entry, "vertex"), command.vertex, where + "\"vertex\"");
        text(member(entry, "fragment"), command.fragment, where + "\"fragment\"");
        text(member(entry, "geometry"), command.geometry, where + "\"geometry\"");

        const Json::Value& skip = member(entry, "skip");
        // A present value overrides the command's default; an absent one keeps it. Calling flag on
        // null would force false instead.
        if (!skip.isNull())
            command.skip = flag(skip, where + "\"skip\"");
        const Json::Value& skipEmpty = member(entry, "skipempty");
        if (!skipEmpty.isNull())
            command.skipEmpty = flag(skipEmpty, where + "\"skipempty\"");

        const Json::Value& type = member(entry, "type");
        // An absent or unrecognized type keeps the command's default type, and only the
        // unrecognized case is logged.
        if (!type.isNull()) {
            std::string word;
            text(type, word, where + "\"type\"");
            if (word == "renderpass")
                command.type = RenderPass;
            else if (word == "shadowloop")
                command.type = ShadowLoop;
            else if (word == "deferredlightloop")
                command.type = DeferredLightLoop;
            else if (word == "particleupdate")
                command.type = ParticleUpdate;
            else
                defaultLog << LogLevel::Error << "Command type not supported: \"" << word << "\"" << LogEnd;
        }

        command.filters = texts(member(entry, "filter"), where + "\"filter\"");

        // Each entry is a list such as ["gbuffer", "uColor", "depth"]: buffer, sampler, and
        // "depth" to sample depth. Any other third value means not depth, and values past the
        // third are ignored.
        for (const Json::Value* element : items(member(entry, "buffersources"), where + "\"buffersources\"")) {
            const std::vector<std::string> parts = texts(*element, where + "a buffer source");
            if (parts.size() < 3) {
                fault(where + "a buffer source has fewer than three values; skipped");
                continue;
            }
            BufferSource bufferSource;
            bufferSource.buffer = parts[0];
            bufferSource.sampler = parts[1];
            bufferSource.depth = parts[2] == "depth";
            defaultLog << "Added buffer sources " << bufferSource.buffer << " " << bufferSource.sampler << LogEnd;
            command.bufferSources.push_back(bufferSource);
        }

        readPre(member(entry, "pre"), command, where);

        const Json::Value& cull = member(entry, "cull");
        if (!cull.isNull()) {
            std::string word;
            text(cull, word, where + "\"cull\"");
            if (word == "neither")
                command.cull = CullNeither;
            else if (word == "back")
                command.cull = CullBack;
            else if (word == "front")
                command.cull = CullFront;
            else if (word == "both")
                command.cull = CullBoth;
            else
                defaultLog << LogLevel::Error << "Unrecognized cull option: " << word << LogEnd;
        }

        const Json::Value& compare = member(entry, "compareFunc");
        if (!compare.isNull()) {
            std::string word;
            text(compare, word, where + "\"compareFunc\"");
            // The word is passed on unchecked; what an unknown word becomes is up to
            // CompareFunc::fromString.
            command.compareFunc = CompareFunc::fromString(word);
        }

        const Json::Value& viewport = member(entry, "viewport");
        // empty() lets [] and {} through silently, while a non-list value such as a size text is
        // logged as unsupported. The viewport is set only when rectangle accepts all four values.
        if (!viewport.empty()) {
            float v[4] = {0.0f, 0.0f, 1.0f, 1.0f};
            if (!viewport.isArray())
                defaultLog << LogLevel::Error << "Fixed size viewports not supported yet." << LogEnd;
            else if (rectangle(viewport, "viewport", "the whole area is kept", where, v))
                command.viewport.set(v[0], v[1], v[2], v[3]);
        }

        const Json::Value& scissor = member(entry, "scissor");
        // Unlike the viewport, only null is skipped here, so an empty list reaches rectangle and
        // is logged as too short.
        if (!scissor.isNull()) {
            float v[4] = {0.0f, 0.0f, 1.0f, 1.0f};
            if (!scissor.isArray())
                fault(where + "\"scissor\" is not a list of four numbers; the whole viewport is drawn");
            else if (rectangle(scissor, "scissor", "the whole viewport is drawn", where, v))
                command.scissor.set(v[0], v[1], v[2], v[3]);
        }

        // Commands are appended in the file's order.
        description.commands.push_back(command);
    }

    // Two corners (x0, y0, x1, y1) from an array of at least four numbers, each within
    // -16384..16384, enclosing some area. False (logged, `kept` saying what is used instead)
    // for anything else.
    bool rectangle(const Json::Value& values, const char* key, const char* kept, const std::string& where,
                   float (&v)[4]) const
    {
        const std::string name = std::string("\"") + key + "\"";
        if (values.size() < 4) {
            fault(where + name + " has fewer than four values; " + kept);
            return false;
        }
        // The first value that is not a usable number stops the check. The values already written
        // into v are then discarded, because the caller sets nothing.
        for (Json::ArrayIndex i = 0; i < 4; ++i)
            if (!number(values[i], v[i], where + "a " + name + " value"))
                return false;
        for (int i = 0; i < 4; ++i)
            if (!(std::fabs(v[i]) <= static_cast<float>(kMaxFixedSide))) {
                fault(where + name + " holds a value beyond -16384 to 16384; " + kept);
                return false;
            }
        // [0, 0, 0.5, 1] passes; [0.5, 0, 0.5, 1] is refused because x1 equals x0.
        if (!(v[2] > v[0]) || !(v[3] > v[1])) {
            fault(where + name + " gives no area (x1 <= x0 or y1 <= y0); " + kept);
            return false;
        }
        return true;
    }

    // The "pre" steps: each word takes the values it needs after it, then the walk goes on
    // past them.
    void readPre(const Json::Value& pre, RenderCommand& command, const std::string& where)
    {
        // ["clear", "color", "clearcolor", "0", "0", "0", "1", "cleardepth", 1] sets the
        // colour-clear flag, a clear colour of 0, 0, 0, 1 and a clear depth of 1. After each word,
        // i skips the values it used.
        const std::vector<const Json::Value*> steps = items(pre, where + "\"pre\"");
        for (size_t i = 0; i < steps.size(); ++i) {
            std::string word;
            text(*steps[i], word, where + "a \"pre\" step");
            size_t needed = 0;
            if (word == "clear" || word == "cleardepth")
                needed = 1;
            else if (word == "clearcolor")
                needed = 4;
            else {
                defaultLog << LogLevel::Error << "Unknown pre-command: " << word << LogEnd;
                // Only the unknown word itself is skipped, so any values meant for it are read
                // next as words and logged in turn.
                continue;
            }
            // This counts the items after the word; since i is below the size, the subtraction
            // cannot wrap.
            if (steps.size() - 1 - i < needed) {
                fault(where + "\"pre\" ends before the values of \"" + word + "\"");
                break;
            }
            if (word == "clear") {
                std::string what;
                text(*steps[i + 1], what, where + "a \"clear\" value");
                if (what == "color")
                    command.clearColor = true;
                else if (what == "depth")
                    command.clearDepth = true;
                else
                    defaultLog << LogLevel::Error << "Unknown clear: " << what << LogEnd;
            } else if (word == "clearcolor") {
                for (size_t c = 0; c < 4; ++c) {
                    std::string value;
                    // Each component is read as a text and then converted, and a non-finite result
                    // is stored as 0.
                    text(*steps[i + 1 + c], value, where + "a \"clearcolor\" value");
                    const float f = fromString<float>(value);
                    command.clearColorValue[c] = std::isfinite(f) ? f : 0.0f;
                }
            } else {
                // A depth value that is not a usable number is logged, and the command's current
                // clear depth stays.
                number(*steps[i + 1], command.clearDepthValue, where + "the \"cleardepth\" value");
            }
            // With the loop's own increment, this moves i to the first item after the consumed
            // values.
            i += needed;
        }
    }

    std::string file;
    PipelineDescription& description;
};

} // namespace

void RenderPipelineResource::parse(std::istream& in, const std::string& fileName)
{
    PipelineReader reader(fileName, description);
    // The description has already been reset when read() refuses the file, so it is left empty
    // here.
    if (!reader.read(in))
        defaultLog << LogLevel::Error << "Render pipeline file " << fileName << " holds no pipeline; the description is empty"
                   << LogEnd;
}

void RenderPipelineResource::loadFile(CachedFile& file)
{
    // The resource's path serves only as the name shown in log lines.
    parse(file.stream(), getPath().text());
}

} // namespace eng
