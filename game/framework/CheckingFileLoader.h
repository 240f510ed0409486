#pragma once
// The game's whole-file loader: every data file read through the resource manager passes
// through it. On the way it signs the bytes (djb2 up to the first zero byte) and compares the
// signature with the one the build recorded for that path; a mismatch or an unknown path marks
// the data as modified (resourcesModified), which stops leaderboard uploads. The bytes are
// delivered unchanged in every case.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/resources/FileCache.h"

namespace vo {

class CheckingFileLoader : public eng::FileLoader {
public:
    struct Signature {
        const char* path; // under the data root; "" is the entry of the empty path
        uint32_t value;
    };
    // The build's table (generated from the assembled data root).
    static const Signature kSignatures[];
    static const size_t kSignatureCount;

    // `dataRoot` is the root the resource manager reads under ("../data/" in the game).
    explicit CheckingFileLoader(std::string dataRoot = "../data/");

    void load(std::string& data, const eng::Path& path) override;

    // The table's signature of a whole path, or false when the path is not in the table.
    bool expected(const std::string& path, uint32_t& value) const;

private:
    std::string root; // normal form, ending in "/"
};

} // namespace vo
