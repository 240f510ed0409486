/*
 * Reads a texture resource file: a four-byte tag, then the sampler settings record. A short record
 * is merged into the current settings rather than replacing them.
 */
#include "engine/render/TextureResource.h"

#include <cstring>

#include "engine/Log.h"
#include "engine/resources/FileCache.h"
#include "engine/resources/StreamRead.h"

namespace eng {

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
    if (got <= 0)
        return;
    // Bytes beyond what was read come from the current settings. A file holding 8 record bytes
    // changes only the first two 32-bit fields.
    SamplerSettings::Bytes record = m_settings.toBytes();
    std::memcpy(record.data(), bytes, static_cast<size_t>(got));
    SamplerSettings read = SamplerSettings::fromBytes(record);
    // resetInvalidIndices answers how many fields it put back, and zero logs nothing.
    if (const int reset = read.resetInvalidIndices())
        defaultLog << LogLevel::Warning << file.pathText() << ": " << reset
                   << " sampler setting(s) outside their tables, defaults used" << LogEnd;
    // The settings are replaced only after at least one record byte was read.
    m_settings = read;
}

} // namespace eng
