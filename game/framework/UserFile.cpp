#include "game/framework/UserFile.h"

#include <algorithm>

#include "engine/File.h"
#include "engine/Log.h"
#include "engine/Path.h"
#include "game/framework/SaveFileImpl.h"

namespace vo {

UserFile::Found UserFile::open(std::ifstream& in)
{
    const eng::File file{eng::Path(m_path)};
    if (!file.exists())
        return Found::Missing;
    if (file.openRead(in))
        return Found::Opened;
    m_keepAside = true;
    return Found::Unreadable;
}

UserFile::Found UserFile::read(std::string& text, size_t limit)
{
    std::ifstream in;
    const Found found = open(in);
    text.clear();
    if (found != Found::Opened)
        return found;
    text.resize(limit);
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return found;
}

bool UserFile::write(const std::string& text)
{
    const size_t slash = m_path.rfind('/');
    for (size_t at = m_path.find('/', 1); at != std::string::npos && at <= slash; at = m_path.find('/', at + 1))
        eng::File::createDirectory(eng::Path(m_path.substr(0, at)));

    if (!m_keepAside) {
        // One byte more than the text tells a longer file from an equal one.
        std::string current;
        const Found found = read(current, text.size() + 1);
        if (found == Found::Opened && current == text)
            return true;
    }
    // The player's file stays under its name until the new text has replaced it: a regular file
    // is kept by a second name (a link, or a copy), so a rewrite that fails leaves it as it was.
    // Anything else there (a named pipe, a folder) is not the player's text and is moved out of
    // the way.
    std::string kept;
    bool keptByCopy = false;
    if (m_keepAside && eng::File(eng::Path(m_path)).exists()) {
        keptByCopy = SaveFileImpl::isRegularFile(m_path);
        kept = keptByCopy ? SaveFileImpl::keepAside(m_path) : SaveFileImpl::setAside(m_path);
        if (kept.empty()) {
            eng::logMessage(eng::LogLevel::Warning, "Left " + m_path + " as it is: it could not be kept aside");
            return false;
        }
        eng::logMessage(eng::LogLevel::Warning, "Kept " + m_path + " as it was in " + kept);
    }
    if (SaveFileImpl::replace(m_path, text.data(), text.size())) {
        m_keepAside = false;
        return true;
    }
    if (keptByCopy) {
        // The file is still there as it was, and is kept aside again before the next rewrite.
        SaveFileImpl::remove(kept);
        eng::logMessage(eng::LogLevel::Warning, "Could not write " + m_path + "; it is left as it was (" + kept +
                                                    " is removed again)");
        return false;
    }
    eng::logMessage(eng::LogLevel::Warning, "Could not write " + m_path);
    return false;
}

} // namespace vo
