// Poses, skeletons, skinning and animation clips: reading the files, blending, making poses
// global and sampling a clip by time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <Eigen/Geometry>

#include "engine/Geometry.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationResource.h"
#include "engine/render/Pose.h"
#include "engine/render/Skinner.h"
#include "engine/render/SkinnerResource.h"
#include "engine/resources/FileCache.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"

#include "tests/engine/render/AnimationFiles.h"
#include "tests/engine/render/LogCapture.h"

namespace {

using namespace animfiles;
using eng::Matrix4f;
using eng::Pose;
using eng::Vector3f;

// A rotation of the given degrees about z, with t as its translation column.
Matrix4f rotZ(float degrees, const Vector3f& t = Vector3f::Zero())
{
    Matrix4f m = Matrix4f::Identity();
    m.block<3, 3>(0, 0) = Eigen::AngleAxisf(degrees * float(M_PI) / 180.0f, Vector3f::UnitZ()).toRotationMatrix();
    m.block<3, 1>(0, 3) = t;
    return m;
}

Matrix4f moveBy(float x, float y, float z)
{
    return eng::translationMatrix(Vector3f(x, y, z));
}

Vector3f translationOf(const Matrix4f& m) { return m.block<3, 1>(0, 3); }

// A z rotation as a quaternion, (0, 0, sin h, cos h) with h half the angle, plus a translation x
// along x.
FrameRecord turned(float degrees, float x = 0)
{
    FrameRecord r = moved(x, 0, 0);
    // degrees * pi / 360 is half the angle in radians: 90 degrees gives h = pi / 4.
    const float h = degrees * float(M_PI) / 360.0f;
    r.q[2] = std::sin(h);
    r.q[3] = std::cos(h);
    return r;
}

void expectNear(const Matrix4f& expected, const Matrix4f& actual, float tolerance = 1e-5f)
{
    // isApprox compares relative to the matrices' size, so it fails when both are near zero. The
    // absolute largest difference covers that case.
    EXPECT_TRUE(expected.isApprox(actual, tolerance) || (expected - actual).cwiseAbs().maxCoeff() < tolerance)
        << "expected\n"
        << expected << "\nactual\n"
        << actual;
}

class AnimationTest : public rendertest::LogCaptureTest {
protected:
    void SetUp() override
    {
        LogCaptureTest::SetUp();
        scene = std::make_shared<eng::Scene>(256);
        scene->initialize(core);
        group = scene->addComponent<eng::Group>(scene->getRootGroup(), "body");
        // Cleared so that tests count only the rows written after the scene and group exist.
        clearLog();
    }

    void TearDown() override
    {
        group.reset();
        scene.reset();
        LogCaptureTest::TearDown();
    }

    // Loads R from an in-memory CachedFile holding bytes. The name is what the load errors report,
    // as "clip.anim" in BadFilesGiveAnEmptyClip.
    template <class R>
    std::shared_ptr<R> resource(const std::string& bytes, const std::string& name = "clip.anim")
    {
        auto r = std::make_shared<R>(eng::Path(name));
        eng::CachedFile file(0, eng::Path(name));
        file.setData(bytes);
        r->loadFile(file);
        return r;
    }

    // An Animation component on the body group, bound to a clip read from bytes.
    std::shared_ptr<eng::Animation> boundAnimation(const std::string& bytes)
    {
        auto animation = scene->addComponent<eng::Animation>(group, "walk");
        animation->setResource(resource<eng::AnimationResource>(bytes));
        return animation;
    }

    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<eng::Group> group;
};

// ---- poses ----

TEST_F(AnimationTest, InterpolateEndsGiveEachPoseAndTheMiddleBlends)
{
    Pose a(2), b(2);
    a.setJoint(0, rotZ(0, Vector3f(0, 0, 0)));
    b.setJoint(0, rotZ(90, Vector3f(2, 4, 6)));
    a.setJoint(1, rotZ(30, Vector3f(1, 1, 1)));
    b.setJoint(1, rotZ(30, Vector3f(1, 1, 1)));

    for (size_t j = 0; j < 2; ++j) {
        expectNear(a.getJoint(j), a.interpolate(b, 0.0f).getJoint(j));
        expectNear(b.getJoint(j), a.interpolate(b, 1.0f).getJoint(j));
    }
    const Pose half = a.interpolate(b, 0.5f);
    ASSERT_EQ(2u, half.jointCount());
    // Translation blends linearly, (0,0,0) to (2,4,6) giving (1,2,3), and the rotation halves from
    // 0 to 45 degrees.
    expectNear(rotZ(45, Vector3f(1, 2, 3)), half.getJoint(0));
    // Equal rotations take the linear branch and stay unit.
    expectNear(a.getJoint(1), half.getJoint(1));
}

TEST_F(AnimationTest, InterpolateTakesTheShorterArcAcrossOppositeSigns)
{
    // 170 and -170 degrees about z: their quaternions have a negative dot product, and the
    // shorter way between them passes 180 degrees, not 0.
    Pose a(1), b(1);
    a.setJoint(0, rotZ(170));
    b.setJoint(0, rotZ(-170));
    expectNear(rotZ(180), a.interpolate(b, 0.5f).getJoint(0));
    // A quarter of the 20-degree arc from 170 through 180 gives 175.
    expectNear(rotZ(175), a.interpolate(b, 0.25f).getJoint(0));

    // The same rotation given by q and by -q blends to itself without a turn.
    const Eigen::Quaternionf q(Eigen::AngleAxisf(0.7f, Vector3f(1, 2, 3).normalized()));
    Matrix4f m = Matrix4f::Identity();
    m.block<3, 3>(0, 0) = q.toRotationMatrix();
    Matrix4f n = Matrix4f::Identity();
    n.block<3, 3>(0, 0) = Eigen::Quaternionf(-q.w(), -q.x(), -q.y(), -q.z()).toRotationMatrix();
    a.setJoint(0, m);
    b.setJoint(0, n);
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f})
        expectNear(m, a.interpolate(b, t).getJoint(0));
}

TEST_F(AnimationTest, InterpolateDropsScale)
{
    Pose a(1), b(1);
    a.setJoint(0, eng::scaleMatrix(Vector3f(2, 2, 2)));
    b.setJoint(0, Matrix4f::Identity());
    // At t = 0 the result has no scale, though a held scale of 2: only rotation and translation
    // pass through.
    expectNear(Matrix4f::Identity(), a.interpolate(b, 0.0f).getJoint(0));
}

TEST_F(AnimationTest, MultiplyJointByJointAndRefusesShortOrEmptyPoses)
{
    Pose a(3), b(3);
    for (size_t i = 0; i < 3; ++i) {
        a.setJoint(i, rotZ(90.0f * i));
        b.setJoint(i, moveBy(1.0f + i, 0, 0));
    }
    const Pose ab = a.multiply(b);
    ASSERT_EQ(3u, ab.jointCount());
    for (size_t i = 0; i < 3; ++i)
        expectNear(a.getJoint(i) * b.getJoint(i), ab.getJoint(i));

    // An empty pose on either side gives an empty result without an error row.
    EXPECT_EQ(0u, a.multiply(Pose()).jointCount());
    EXPECT_EQ(0u, Pose().multiply(a).jointCount());
    EXPECT_FALSE(logged("Error: Pose multiply: the other pose has 0 joints, fewer than 3"));

    // A shorter other pose is refused rather than read past.
    EXPECT_EQ(0u, a.multiply(Pose(2)).jointCount());
    EXPECT_TRUE(logged("Error: Pose multiply: the other pose has 2 joints, fewer than 3"));
    // A longer one is fine: the result has this pose's joints.
    EXPECT_EQ(3u, a.multiply(Pose(5)).jointCount());
}

TEST_F(AnimationTest, DebugPrintNamesEveryJointWithItsTranslation)
{
    Pose p(2);
    p.setJoint(1, moveBy(1.5f, -2, 3));
    p.debugPrint();
    // The double space is where the name goes: a bare Pose gives an empty one.
    EXPECT_TRUE(logged("Debug: Joint 0 name  pos 0,0,0")) << captured.str();
    EXPECT_TRUE(logged("Debug: Joint 1 name  pos 1.5,-2,3")) << captured.str();
}

// ---- skeletons and skinning ----

TEST_F(AnimationTest, SkeletonFileRecordsEachLoggedOnce)
{
    auto skel = resource<eng::SkinnerResource>(skeleton({{-1, "root"}, {0, "arm"}}), "body.skel");
    ASSERT_EQ(2u, skel->getJointCount());
    EXPECT_EQ("arm", skel->getJoints()[1].name);
    EXPECT_EQ(0, skel->getParent(1));
    // Each joint record gets exactly one debug row, even with several records.
    EXPECT_EQ(1, countStarting("Debug: Skinner resource: Joint name root parent -1"));
    EXPECT_EQ(1, countStarting("Debug: Skinner resource: Joint name arm parent 0"));

    // A last name without its zero byte is dropped.
    auto cut = resource<eng::SkinnerResource>(skeleton({{-1, "root"}}) + u32(0) + "ar", "cut.skel");
    EXPECT_EQ(1u, cut->getJointCount());
}

TEST_F(AnimationTest, SkeletonParentsMustComeBeforeTheirJoints)
{
    // Each parent must be below its own index. A refused file keeps no joints and writes one error
    // row. Refused here are an own index, an index past the end, a second root and the lowest
    // int32.
    struct Case {
        std::vector<int32_t> parents;
        bool accepted;
    } cases[] = {
        {{-1, 0, 1}, true},
        {{7, 0, 0}, true}, // the root's parent is not used
        {{-1, 1}, false},  // its own index
        {{-1, 0, 5}, false},
        {{-1, 0, 2}, false},
        {{-1, -1}, false},
        {{-1, 0, -2147483647 - 1}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int32_t, std::string>> joints;
        for (size_t i = 0; i < c.parents.size(); ++i)
            joints.push_back({c.parents[i], "j" + std::to_string(i)});
        clearLog();
        auto skel = resource<eng::SkinnerResource>(skeleton(joints), "bad.skel");
        // &c - cases is the index of the case in the table.
        EXPECT_EQ(c.accepted ? c.parents.size() : 0u, skel->getJointCount()) << "parents of case " << &c - cases;
        EXPECT_EQ(c.accepted ? 0 : 1, countStarting("Error: Skeleton file refused: joint ")) << captured.str();
    }
}

TEST_F(AnimationTest, ThreeJointChainInflates)
{
    auto skel = resource<eng::SkinnerResource>(skeleton({{-1, "a"}, {0, "b"}, {1, "c"}}), "chain.skel");
    auto skinner = scene->addComponent<eng::Skinner>(group, "skin");
    skinner->setResource(skel);

    Pose p(3);
    for (size_t i = 0; i < 3; ++i)
        p.setJoint(i, moveBy(1, 0, 0));
    // Each joint is one unit past its parent along x, so the globals sit at x = 1, 2 and 3.
    p.inflate(skinner);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(translationOf(p.getJoint(i)).isApprox(Vector3f(1.0f + i, 0, 0)))
            << "joint " << i << ": " << translationOf(p.getJoint(i)).transpose();

    // Rotations carry down the chain: a quarter turn at the root swings the children.
    Pose q(3);
    q.setJoint(0, rotZ(90));
    q.setJoint(1, moveBy(1, 0, 0));
    q.setJoint(2, moveBy(1, 0, 0));
    skel->inflate(q);
    // Joint 1 ends at the quarter-turned (1,0,0), which is (0,1,0). Joint 2 adds its own (1,0,0)
    // turned the same way, giving (0,2,0).
    EXPECT_TRUE(translationOf(q.getJoint(2)).isApprox(Vector3f(0, 2, 0))) << translationOf(q.getJoint(2)).transpose();

    // A pose longer than the skeleton is left as it is.
    Pose longer(4);
    longer.setJoint(1, moveBy(1, 0, 0));
    longer.setJoint(2, moveBy(1, 0, 0));
    skel->inflate(longer);
    // Joint 2 keeps its local x = 1 instead of the chained 2.
    EXPECT_TRUE(translationOf(longer.getJoint(2)).isApprox(Vector3f(1, 0, 0)));
    EXPECT_EQ(1, countStarting("Error: Not inflating: the pose has 4 joints, the skeleton 3"));
}

TEST_F(AnimationTest, InflateWithoutSkeletonLeavesThePose)
{
    Pose p(2);
    p.setJoint(1, moveBy(1, 0, 0));
    p.inflate(std::weak_ptr<eng::Skinner>());
    auto skinner = scene->addComponent<eng::Skinner>(group, "skin");
    p.inflate(skinner);
    EXPECT_TRUE(translationOf(p.getJoint(1)).isApprox(Vector3f(1, 0, 0)));
    // The empty weak_ptr and the skinner with no resource each write the row once.
    EXPECT_EQ(2, countStarting("Debug: Not inflating: Skinner is not yet loaded!"));
}

TEST_F(AnimationTest, SkinningMakesGlobalTimesInverseBind)
{
    auto skinner = scene->addComponent<eng::Skinner>(group, "skin");
    Pose local(2);
    local.setJoint(0, moveBy(0, 1, 0));
    local.setJoint(1, moveBy(0, 1, 0));
    skinner->setCurrentPose(local);
    Pose inverseBind(2);
    inverseBind.setJoint(0, moveBy(0, -1, 0));
    inverseBind.setJoint(1, moveBy(0, -2, 0));

    // Without a skeleton the local pose passes through, with a warning each time.
    skinner->updateSkinning(inverseBind);
    skinner->updateSkinning(inverseBind);
    EXPECT_EQ(2, countStarting("Warning: skinner has no resource"));
    expectNear(local.getJoint(1), skinner->getSkinningPose().getJoint(1));

    skinner->setResource(resource<eng::SkinnerResource>(skeleton({{-1, "hip"}, {0, "knee"}}), "leg.skel"));
    skinner->updateSkinning(inverseBind);
    const Pose skinning = skinner->getSkinningPose();
    ASSERT_EQ(2u, skinning.jointCount());
    // The bind pose itself skins to the identity.
    expectNear(Matrix4f::Identity(), skinning.getJoint(0));
    expectNear(Matrix4f::Identity(), skinning.getJoint(1));
    // The local pose is kept as it was given.
    expectNear(moveBy(0, 1, 0), skinner->getCurrentPose().getJoint(1));

    // A model without inverse bind matrices gives no joints.
    skinner->updateSkinning(Pose());
    EXPECT_EQ(0u, skinner->getSkinningPose().jointCount());
}

TEST_F(AnimationTest, ShiftPoseMovesEachMatrixOnePlace)
{
    auto skel = resource<eng::SkinnerResource>(skeleton({{-1, "a"}, {0, "b"}, {1, "c"}}), "chain.skel");
    Pose p(3);
    for (size_t i = 0; i < 3; ++i)
        p.setJoint(i, moveBy(float(i), 0, 0));
    const Pose shifted = skel->shiftPose(p);
    ASSERT_EQ(3u, shifted.jointCount());
    // Each matrix moves up one index and the last wraps to the front: old x values 0, 1, 2 become
    // 2, 0, 1.
    EXPECT_FLOAT_EQ(2.0f, shifted.getJoint(0)(0, 3));
    EXPECT_FLOAT_EQ(0.0f, shifted.getJoint(1)(0, 3));
    EXPECT_FLOAT_EQ(1.0f, shifted.getJoint(2)(0, 3));
    EXPECT_EQ(0u, skel->shiftPose(Pose()).jointCount());
}

// ---- animation clips ----

// Four frames; the first bone is compressed (one record for all frames), the second moves
// one unit along x per frame.
std::string compressedClip()
{
    // The compressed bone's one record is a 90-degree z turn at x = 5.
    Bone still{"hip", true, {turned(90, 5)}};
    Bone walking{"foot", false, {moved(0, 0, 0), moved(1, 0, 0), moved(2, 0, 0), moved(3, 0, 0)}};
    return h3da(3, 4, {still, walking});
}

TEST_F(AnimationTest, Version3CompressedClipReadsOneRecordForTheCompressedBone)
{
    auto clip = resource<eng::AnimationResource>(compressedClip());
    ASSERT_EQ(4u, clip->frameCount());
    EXPECT_EQ((std::vector<std::string>{"hip", "foot"}), clip->getJointNames());
    for (uint32_t f = 0; f < 4; ++f) {
        const Pose frame = clip->getFrame(f);
        ASSERT_EQ(2u, frame.jointCount());
        expectNear(rotZ(90, Vector3f(5, 0, 0)), frame.getJoint(0));
        expectNear(moveBy(float(f), 0, 0), frame.getJoint(1));
    }
    // Frame 5 wraps to 5 mod 4 = 1, so x is 1.
    expectNear(moveBy(1, 0, 0), clip->getFrame(5).getJoint(1));
    EXPECT_TRUE(logged("Debug: # Bones: 2, # frames: 4"));
    EXPECT_TRUE(logged("Debug: Loading bone foot"));
    // The names and the flag byte come from version 3 of h3da.
    EXPECT_EQ(0, countStarting("Error:")) << captured.str();
}

TEST_F(AnimationTest, SampleBetweenFramesAndAcrossTheWrap)
{
    auto animation = boundAnimation(compressedClip());
    EXPECT_EQ(4u, animation->frameCount());
    // t counts frames and wraps by the frame count, and the fraction blends into the next frame.
    // 2.25 lies a quarter from frame 2 to 3, giving 2.25. 6.0 wraps to frame 2. 4.75 wraps to
    // 0.75. -0.25 wraps to 3.75, giving 3 + 0.75 * (0 - 3) = 0.75.
    struct Case {
        float t;
        float x;
    } cases[] = {
        {0.0f, 0.0f}, {2.25f, 2.25f}, {3.5f, 1.5f}, // frame 3 toward frame 0 by a half
        {6.0f, 2.0f}, {4.75f, 0.75f}, {-0.25f, 0.75f}, // frame 3 (x 3) toward frame 0 (x 0) by 3/4
    };
    for (const Case& c : cases) {
        const Pose pose = animation->samplePose(c.t);
        ASSERT_EQ(2u, pose.jointCount()) << "t " << c.t;
        EXPECT_NEAR(c.x, pose.getJoint(1)(0, 3), 1e-5f) << "t " << c.t;
        expectNear(rotZ(90, Vector3f(5, 0, 0)), pose.getJoint(0));
    }
    // A time that is not a number answers the first frame instead of an undefined index.
    EXPECT_NEAR(0.0f, animation->samplePose(std::numeric_limits<float>::quiet_NaN()).getJoint(1)(0, 3), 1e-6f);
}

TEST_F(AnimationTest, SampleBlendsRotationsAlongTheShorterArc)
{
    Bone b{"neck", false, {turned(170), turned(-170)}};
    auto animation = boundAnimation(h3da(2, 2, {b}));
    // Halfway between the frames at 170 and -170 degrees lies 180, the way through the shorter
    // arc.
    expectNear(rotZ(180), animation->samplePose(0.5f).getJoint(0));
}

TEST_F(AnimationTest, ClipWithoutFramesOrWithoutResourceSamplesEmpty)
{
    auto unbound = scene->addComponent<eng::Animation>(group, "none");
    EXPECT_EQ(0u, unbound->frameCount());
    EXPECT_EQ(0u, unbound->samplePose(1.0f).jointCount());

    // The clip has zero frames and no records. The bone names are still read, one bone with a flag
    // set and one without.
    auto empty = boundAnimation(h3da(3, 0, {Bone{"hip", false, {}}, Bone{"foot", true, {}}}));
    EXPECT_EQ(0u, empty->frameCount());
    EXPECT_EQ(0u, empty->samplePose(0.0f).jointCount());
    EXPECT_EQ(0u, empty->samplePose(2.5f).jointCount());
    auto clip = std::dynamic_pointer_cast<eng::AnimationResource>(empty->getResource());
    EXPECT_EQ((std::vector<std::string>{"hip", "foot"}), clip->getJointNames());
    // On a clip with zero frames, any frame index gives an empty pose.
    EXPECT_EQ(0u, clip->getFrame(3).jointCount());
}

TEST_F(AnimationTest, Version2HasNoFlagBytesAndNamesAreCut)
{
    const std::string longName(300, 'n');
    Bone a{"abc", false, {moved(1, 0, 0), moved(2, 0, 0)}};
    // nameField cuts the 300-character name to its 256-byte field.
    Bone b{longName, false, {moved(3, 0, 0), moved(4, 0, 0)}};
    auto clip = resource<eng::AnimationResource>(h3da(2, 2, {a, b}));
    ASSERT_EQ(2u, clip->frameCount());
    const std::vector<std::string> names = clip->getJointNames();
    ASSERT_EQ(2u, names.size());
    EXPECT_EQ("abc", names[0]);
    EXPECT_EQ(std::string(256, 'n'), names[1]); // no zero byte: the whole field
    // Frame 1 of the second bone is its second record, moved(4, 0, 0).
    EXPECT_FLOAT_EQ(4.0f, clip->getFrame(1).getJoint(1)(0, 3));
}

TEST_F(AnimationTest, OtherVersionsAndManyBonesAreLoggedAndRead)
{
    // h3da writes no flag byte for version 7. The mismatch is logged, yet the record is still
    // read, giving z = 3.
    auto clip = resource<eng::AnimationResource>(h3da(7, 1, {Bone{"a", false, {moved(1, 2, 3)}}}));
    EXPECT_TRUE(logged("Error: Horde AnimationResource version mismatch: 7"));
    ASSERT_EQ(1u, clip->frameCount());
    EXPECT_FLOAT_EQ(3.0f, clip->getFrame(0).getJoint(0)(2, 3));

    // 257 compressed bones of one record each: the limit is logged, but every name is kept.
    std::vector<Bone> bones(257, Bone{"b", true, {moved(0, 0, 0)}});
    auto many = resource<eng::AnimationResource>(h3da(3, 1, bones));
    EXPECT_TRUE(logged("Error: More than 256 bones is NOT SUPPORTED at this point!"));
    EXPECT_EQ(257u, many->getJointNames().size());
}

TEST_F(AnimationTest, JointScaleIsLoggedAndIgnored)
{
    // A scale 1e-6 away from 1 writes no error row.
    FrameRecord slight = moved(1, 0, 0);
    slight.s[1] = 1.000001f;
    resource<eng::AnimationResource>(h3da(2, 1, {Bone{"a", false, {slight}}}));
    EXPECT_EQ(0, countStarting("Error: Scaling in joints is not supported.")) << captured.str();

    FrameRecord scaled = moved(1, 0, 0);
    scaled.s[1] = 1.1f;
    auto clip = resource<eng::AnimationResource>(h3da(2, 1, {Bone{"a", false, {scaled}}}));
    // A scale of 1.1 is printed as a debug row and reported once. The joint keeps only its
    // translation.
    EXPECT_TRUE(logged("Debug: 1 1.1 1")) << captured.str();
    EXPECT_EQ(1, countStarting("Error: Scaling in joints is not supported."));
    expectNear(moveBy(1, 0, 0), clip->getFrame(0).getJoint(0));
}

TEST_F(AnimationTest, BadFilesGiveAnEmptyClip)
{
    const std::string good = compressedClip();
    // Every case gives an empty clip and its own error row. The short header stops at 10 of the 16
    // bytes of tag and three counts. "too many bones" announces 0x40000000 bones before the good
    // clip's bone data. "too many frames" is version 2 with one bone and 0xFFFFFFFF frames, but
    // only 80 bytes, two 40-byte records, after the name. "cut in a record" loses the last three
    // bytes of foot's fourth record.
    struct Case {
        const char* what;
        std::string bytes;
        const char* log;
    } cases[] = {
        {"wrong tag", "H3DB" + good.substr(4), "Error: Horde AnimationResource header mismatch: H3DB"},
        {"empty", "", "Error: Horde AnimationResource header mismatch: "},
        {"short header", good.substr(0, 10), "Error: Animation file refused, it ends in its header: clip.anim"},
        {"too many bones", "H3DA" + u32(3) + u32(0x40000000) + u32(4) + good.substr(16),
         "Error: Animation file refused, its bones do not fit in it: clip.anim"},
        {"too many frames", "H3DA" + u32(2) + u32(1) + u32(0xFFFFFFFF) + nameField("a") + std::string(80, '\0'),
         "Error: Animation file refused, the frames of bone a do not fit in it: clip.anim"},
        {"cut in a record", good.substr(0, good.size() - 3),
         "Error: Animation file refused, the frames of bone foot do not fit in it: clip.anim"},
    };
    for (const Case& c : cases) {
        clearLog();
        auto clip = resource<eng::AnimationResource>(c.bytes);
        EXPECT_EQ(0u, clip->frameCount()) << c.what;
        EXPECT_TRUE(clip->getJointNames().empty()) << c.what;
        EXPECT_TRUE(logged(c.log)) << c.what << "\n" << captured.str();
    }
}

TEST_F(AnimationTest, CompressedBonesMayAnnounceManyFrames)
{
    // Only one record per compressed bone is stored, whatever the frame count.
    auto animation = boundAnimation(h3da(3, 0xFFFFFFFF, {Bone{"a", true, {moved(1, 0, 0)}}}));
    EXPECT_EQ(0xFFFFFFFFu, animation->frameCount());
    EXPECT_NEAR(1.0f, animation->samplePose(123456.5f).getJoint(0)(0, 3), 1e-6f);
}

TEST_F(AnimationTest, LoadingLeavesTheStreamWhereItWas)
{
    eng::AnimationResource clip{eng::Path("clip.anim")};
    eng::CachedFile file(0, eng::Path("clip.anim"));
    file.setData(compressedClip());
    // The stream is at 0 before the load, and the load must leave it there.
    file.stream().seekg(0);
    clip.loadFile(file);
    EXPECT_EQ(4u, clip.frameCount());
    EXPECT_EQ(0, static_cast<int>(file.stream().tellg()));
}

} // namespace
