#include "engine/render/TextureResource.h"

#include <cstring>

#include "engine/Log.h"
#include "engine/resources/FileCache.h"
#include "engine/resources/StreamRead.h"

namespace eng {

namespace {
void putI32(TextureResource::Record& record, int field, int32_t value)
{
    const uint32_t u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        record[field * 4 + i] = static_cast<uint8_t>(u >> (8 * i));
}
} // namespace

TextureResource::TextureResource(const Path& path) : Resource(path), m_settings(defaultRecord()) {}

TextureResource::Record TextureResource::defaultRecord()
{
    Record r{};
    putI32(r, 6, 1);      // compare function
    putI32(r, 11, -1000); // min LOD
    putI32(r, 12, 1000);  // max LOD
    putI32(r, 13, 1000);  // max level
    for (int i = 0; i < 4; ++i)
        putI32(r, 14 + i, 2 + i); // swizzles
    for (int i = 0; i < 3; ++i)
        putI32(r, 18 + i, 3); // wrap S, T, R
    return r;
}

void TextureResource::loadFile(CachedFile& file)
{
    defaultLog << LogLevel::Warning << "TextureResource::loadFile is not yet implemented" << LogEnd;
    std::istream& in = file.stream();
    char tag[4] = {'F', 'A', 'I', 'L'};
    if (!readTag(in, tag))
        return;
    // A short file leaves the bytes it does not reach as they were.
    char bytes[kRecordSize];
    in.read(bytes, kRecordSize);
    const std::streamsize got = in.gcount();
    if (got > 0)
        std::memcpy(m_settings.data(), bytes, static_cast<size_t>(got));
}

} // namespace eng
