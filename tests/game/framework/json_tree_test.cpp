// JSON property trees: loading through the resource manager, the key getters' absent-key
// rules, the component binding, and the zero-padded number text.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "game/framework/JsonPropertyTree.h"
#include "support/LoggedCoreTest.h"

namespace {

// The resource manager is rooted at the test's data directory and has the JSON tree allocator
// registered. load() can therefore write a file there and load it through the manager.
class JsonTreeTest : public testenv::LoggedCoreTest {
protected:
    JsonTreeTest() : LoggedCoreTest(true) {}

    void SetUp() override
    {
        LoggedCoreTest::SetUp();
        manager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        manager->addAllocator(std::make_shared<vo::JsonPropertyTreeResourceAllocator>(), vo::kJsonPropertyTreeType);
    }

    void TearDown() override
    {
        // The manager is dropped before the base class teardown runs.
        manager.reset();
        LoggedCoreTest::TearDown();
    }

    // Writes the text to the path under the data root, then loads that path through the manager.
    std::shared_ptr<vo::JsonPropertyTreeResource> load(const std::string& path, const std::string& text)
    {
        testenv::writeFile(dataRoot + path, text);
        return vo::loadJsonTree(manager, path);
    }

    std::shared_ptr<eng::ResourceManager> manager;
};

TEST_F(JsonTreeTest, CommentsAndBareValuesParse)
{
    // Line comments and block comments are accepted around and inside the object.
    auto tuning = load("res/tuning.json", "// speeds\n{\n  /* the plane */ \"speed\": 4.5, // per step\n  \"name\": \"x\"\n}\n");
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->getType(), 26);
    EXPECT_TRUE(tuning->isLoaded());
    EXPECT_FLOAT_EQ(vo::jsonFloat(tuning->getRoot(), "speed"), 4.5f);
    EXPECT_EQ(countCaptured("failed parsing json file"), 0) << captured.str();

    // A bare number is a whole document; its root is an int.
    auto number = load("res/number.json", "42");
    ASSERT_TRUE(number);
    EXPECT_TRUE(number->getRoot().isInt());
    EXPECT_EQ(number->getRoot().asInt(), 42);

    // Loading a path a second time returns the same tree object.
    EXPECT_EQ(vo::loadJsonTree(manager, "res/tuning.json"), tuning) << "one tree per path";
}

TEST_F(JsonTreeTest, AFileThatDoesNotParseIsLoggedWithItsName)
{
    // The failures covered are text cut off midway, leading control bytes, nesting 100000 levels
    // deep, and an empty file.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"res/cut.json", "{\"a\": 1, \"b\": "},
        {"res/garbage.json", "\x01\x02not json"},
        {"res/deep.json", std::string(100000, '[')},
        {"res/empty.json", ""},
    };
    for (const auto& file : broken) {
        captured.str("");
        auto tree = load(file.first, file.second);
        ASSERT_TRUE(tree) << file.first;
        EXPECT_TRUE(tree->isLoaded()) << "a file that does not parse still counts as loaded";
        // Each failure logs exactly one message that names its path.
        EXPECT_EQ(countCaptured("failed parsing json file: " + file.first), 1) << file.first << "\n" << captured.str();
    }
}

TEST_F(JsonTreeTest, AMissingFileLeavesANullTree)
{
    // A missing file still yields a tree object, and its root is null.
    auto tree = vo::loadJsonTree(manager, "res/absent.json");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->getRoot().isNull());
    // Indexing a null root gives null, and a key read from that null reads as 0.
    EXPECT_EQ(vo::jsonInt(tree->getRoot()["section"], "count"), 0);
}

TEST(JsonGetterTest, EmptyVersusZero)
{
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(R"({"zero": 0, "no": false, "blank": "", "list": [], "map": {}, "null": null,
        "real": 12.7, "negative": -3.9, "yes": true, "text": "abc", "big": 5})");
    ASSERT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;

    // Each field is the result expected from one getter for the row's key.
    struct Case {
        const char* key;
        float floatOr;     // jsonFloatOr with default 9
        int intOr;         // jsonIntOr with default 9
        bool boolOr;       // jsonBoolOr with default true
        std::string textOr; // jsonStringOr with default "dflt"
        float plainFloat;
        int plainInt;
        bool plainBool;
    };
    // Absent, null, [] and {} give the default to the "Or" getters and zero to the plain ones.
    // Present 0 and false are values, not empty ones. Reals become ints cut toward zero, so -3.9
    // gives -3.
    const Case cases[] = {
        {"absent", 9, 9, true, "dflt", 0, 0, false},
        {"null", 9, 9, true, "dflt", 0, 0, false},
        {"list", 9, 9, true, "dflt", 0, 0, false},
        {"map", 9, 9, true, "dflt", 0, 0, false},
        {"zero", 0, 0, false, "0", 0, 0, false},
        {"no", 0, 0, false, "false", 0, 0, false},
        {"blank", 9, 9, true, "", 0, 0, false},
        {"real", 12.7f, 12, true, "12.7", 12.7f, 12, true},
        {"negative", -3.9f, -3, true, "-3.9", -3.9f, -3, true},
        {"yes", 1, 1, true, "true", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // For "blank" only the text getter is checked: it returns the present empty string, not
        // "dflt".
        if (std::string(c.key) == "blank") {
            // A present text is not empty: the defaulted getters convert it (text only).
            EXPECT_EQ(vo::jsonStringOr(root, c.key, "dflt"), "");
            continue;
        }
        EXPECT_FLOAT_EQ(vo::jsonFloatOr(root, c.key, 9), c.floatOr);
        EXPECT_EQ(vo::jsonIntOr(root, c.key, 9), c.intOr);
        EXPECT_EQ(vo::jsonBoolOr(root, c.key, true), c.boolOr);
        if (std::string(c.key) != "real" && std::string(c.key) != "negative") {
            EXPECT_EQ(vo::jsonStringOr(root, c.key, "dflt"), c.textOr);
        }
        // The plain getters are not checked on the array and object keys.
        if (std::string(c.key) != "list" && std::string(c.key) != "map") {
            EXPECT_FLOAT_EQ(vo::jsonFloat(root, c.key), c.plainFloat);
            EXPECT_EQ(vo::jsonInt(root, c.key), c.plainInt);
            EXPECT_EQ(vo::jsonBool(root, c.key), c.plainBool);
        }
    }

    // A missing section reads as null, so every key in it reads as zero or the default.
    EXPECT_FLOAT_EQ(vo::jsonFloat(root["nothing"], "x"), 0.0f);
    EXPECT_EQ(vo::jsonStringOr(root["nothing"], "x", "d"), "d");
    EXPECT_EQ(vo::jsonIntOr(root["nothing"], "x", 7), 7);

    // Values that do not convert are the library's error, for the reader to catch.
    EXPECT_THROW(vo::jsonFloat(root, "text"), Json::LogicError);
    EXPECT_THROW(vo::jsonIntOr(root, "text", 1), Json::LogicError);
    // "big" holds the number 5; asking a number for a key throws.
    EXPECT_THROW(vo::jsonFloat(root["big"], "x"), Json::LogicError) << "a key looked up in a number";
}

TEST_F(JsonTreeTest, TheComponentReadsTheRootOfItsBoundFile)
{
    // The file is written before the component is bound to it.
    testenv::writeFile(dataRoot + "res/room.json", R"({"settings": {"sealevel": 0, "spacelevel": -1300}})");
    auto scene = std::make_shared<eng::Scene>(256);
    scene->initialize(core);
    scene->registerCreator(std::make_shared<vo::JsonPropertyTreeCreator>(), vo::kJsonPropertyTreeType);
    // A component added with an empty group is placed under the scene's root group, as checked
    // below.
    auto tree = scene->addComponent<vo::JsonPropertyTree>(std::weak_ptr<eng::Group>(), "UNSPECIFIED");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->getType(), 26);
    EXPECT_EQ(tree->getResourceType(), 26);
    EXPECT_TRUE(tree->getRoot().isNull()) << "unbound";
    EXPECT_EQ(tree->getParent(), scene->getRootGroup());

    // Binding loads the file through the manager, and getRoot() then returns the parsed root.
    tree->loadResource(manager, eng::Path("res/room.json"));
    EXPECT_FLOAT_EQ(vo::jsonFloat(tree->getRoot()["settings"], "spacelevel"), -1300.0f);
    scene->clear(false);
}

TEST(ZeroPaddedTest, PadsOrSaturates)
{
    struct Case {
        int value;
        unsigned digits;
        const char* expected;
    };
    // A value wider than its digits saturates to all nines: 1000 in 3 digits gives "999", and 42
    // in 1 digit gives "9". Narrower values are padded with leading zeros, so 12 in 6 digits gives
    // "000012".
    const Case cases[] = {
        {5, 3, "005"}, {999, 3, "999"}, {1000, 3, "999"}, {123456, 3, "999"}, {0, 0, "0"},
        {-5, 3, "0-5"}, {1, 0, ""}, {42, 1, "9"}, {7, 1, "7"}, {12, 6, "000012"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vo::toZeroPaddedString(c.value, c.digits), c.expected) << c.value << ", " << c.digits;
}

} // namespace
