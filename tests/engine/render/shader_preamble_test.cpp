// The text put before every section a shader program is compiled from, for both paths and
// the version setting. The version setting can not be taken back once made, so its cases come
// last in one table and this program holds nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/render/ShaderPreamble.h"

namespace {

struct PreambleCase {
    const char* what;
    bool compatibility;
    int version; // 0: no "GLSL_VERSION" setting
    std::string defines;
    std::string expected;
};

TEST(ShaderPreamble, VersionLineCompatibilityAndDefines)
{
    const std::vector<PreambleCase> cases = {
        {"default path, no defines", false, 0, "", "#version 130\n"},
        {"default path, two defines in order", false, 0, "SKINNED|SHADOW|",
         "#version 130\n#define SKINNED\n#define SHADOW\n"},
        {"compatibility path", true, 0, "", "#version 120\n#define COMPATIBILITY\n#define OUT_FragColor gl_FragColor\n"},
        {"compatibility path with defines", true, 0, "A|B|",
         "#version 120\n#define COMPATIBILITY\n#define OUT_FragColor gl_FragColor\n#define A\n#define B\n"},
        {"an empty piece between two bars is a define of its own", false, 0, "A||B|",
         "#version 130\n#define A\n#define \n#define B\n"},
        {"a last name without its bar still counts", false, 0, "A|B", "#version 130\n#define A\n#define B\n"},
        {"version setting on the default path", false, 330, "A|", "#version 330\n#define A\n"},
        {"version setting in compatibility mode: no COMPATIBILITY define", true, 140, "A|B|",
         "#version 140\n#define OUT_FragColor gl_FragColor\n#define A\n#define B\n"},
    };
    for (const PreambleCase& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Core::setCompatibilityMode(c.compatibility);
        if (c.version != 0)
            eng::Core::setValue("GLSL_VERSION", c.version);
        EXPECT_EQ(eng::makeShaderPreamble(c.defines), c.expected);
    }
    eng::Core::setCompatibilityMode(false);
}

TEST(ShaderPreamble, DefinesSplitAtEveryBar)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(eng::splitShaderDefines(""), Names());
    EXPECT_EQ(eng::splitShaderDefines("|"), Names({""}));
    EXPECT_EQ(eng::splitShaderDefines("A|B|"), Names({"A", "B"}));
    EXPECT_EQ(eng::splitShaderDefines("|A"), Names({"", "A"}));
}

} // namespace
