// Class registry with the engine core's classes.
#include <gtest/gtest.h>
#include <memory>
#include "Common/Class.h"
#include "Common/Res.h"
#include "Common/Render.h"

namespace {

// Objects created by name are deleted through the tracked delete.
struct ClassDeleter {
    // Objects made by CreateClass are freed through the tracked DEL. This also happens when an
    // ASSERT leaves the test early.
    void operator()(cClass *object) const { DEL(object); }
};
typedef std::unique_ptr<cClass, ClassDeleter> ClassPtr;

// One expected row: the name, the id, the replicator's address, and the parent name, which is null
// only for the root.
struct CoreClass {
    const char *name;
    int id;
    const cRepClass *rep;
    const char *parent;
};

// The core classes in registration order, with ids 0 to 5. The chain cShaderG, cShader, cRes,
// cClass is what the IsKindOf test walks.
const CoreClass kCoreClasses[] = {
    {"cClass", 0, &cClass::m_rep, nullptr},
    {"cRes", 1, &cRes::m_rep, "cClass"},
    {"cTexture", 2, &cTexture::m_rep, "cRes"},
    {"cTextureS", 3, &cTextureS::m_rep, "cTexture"},
    {"cShader", 4, &cShader::m_rep, "cRes"},
    {"cShaderG", 5, &cShaderG::m_rep, "cShader"},
};

} // namespace

TEST(ClassRegistry, CoreClassesHaveTheirIdsInOrder)
{
    for (const CoreClass &c : kCoreClasses) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.id, cRepClass::GetClassId(c.name));
        EXPECT_EQ(c.id, c.rep->m_id);
        // Pointers are compared, so GetRep must return the registered replicator itself.
        EXPECT_EQ(c.rep, cRepClass::GetRep(c.id));
        EXPECT_STREQ(c.name, c.rep->m_name);
        if (c.parent) EXPECT_STREQ(c.parent, c.rep->m_parent->m_name);
        else EXPECT_EQ(nullptr, c.rep->m_parent);
    }
    // This executable registers only the six core classes. Registering any other class here
    // changes this count and the refused id 12 below.
    EXPECT_EQ(6, cRepClass::Count());
}

TEST(ClassRegistry, ReplicatorRecordsSizeAndCreationFunction)
{
    // m_size stores the class's sizeof, and m_create stores the static factory.
    EXPECT_EQ((int)sizeof(cRes), cRes::m_rep.m_size);
    EXPECT_EQ(&cRes::Create_cRes, cRes::m_rep.m_create);
}

TEST(ClassRegistry, NamesAreCaseSensitive)
{
    EXPECT_EQ(-1, cRepClass::GetClassId("cres"));
    EXPECT_EQ(-1, cRepClass::GetClassId("CSHADERG"));
    // Names are not trimmed, so a trailing space makes the name unknown.
    EXPECT_EQ(-1, cRepClass::GetClassId("cShader "));
    EXPECT_EQ(-1, cRepClass::GetClassId(""));
    EXPECT_EQ(-1, cRepClass::GetClassId(nullptr));
}

TEST(ClassRegistry, IsKindOfFollowsTheParentChain)
{
    ClassPtr shader(CreateClass("cShaderG"));
    ASSERT_NE(nullptr, shader);
    struct { const char *name; int expected; } cases[] = {
        {"cShaderG", 1}, {"cShader", 1}, {"cRes", 1}, {"cClass", 1},
        {"cTexture", 0}, {"cTextureS", 0}, {"cshader", 0}, {"", 0},
    };
    // The result is 1 for the class and each ancestor. It is 0 for a sibling branch such as
    // cTexture, and for any name that does not match exactly.
    for (const auto &c : cases) EXPECT_EQ(c.expected, shader->IsKindOf(c.name)) << c.name;
}

TEST(ClassRegistry, CreateClassMakesTheDynamicClass)
{
    for (const CoreClass &c : kCoreClasses) {
        SCOPED_TRACE(c.name);
        ClassPtr byname(CreateClass(c.name));
        ClassPtr byid(CreateClass(c.id));
        ASSERT_NE(nullptr, byname);
        ASSERT_NE(nullptr, byid);
        // Whether made by name or by id, the object reports the replicator of the class asked for.
        EXPECT_EQ(c.rep, byname->GetRep());
        EXPECT_EQ(c.rep, byid->GetRep());
    }
}

TEST(ClassRegistry, CreateClassRefusesUnknownIdsAndNames)
{
    EXPECT_EQ(nullptr, CreateClass(-1));
    EXPECT_EQ(nullptr, CreateClass(cRepClass::Count()));
    EXPECT_EQ(nullptr, CreateClass(12));
    EXPECT_EQ(nullptr, CreateClass("cNoSuchClass"));
    EXPECT_EQ(nullptr, CreateClass("cclass"));
}

TEST(ClassRegistry, ReplicatorWithoutCreationFunctionCreatesNothing)
{
    // The replicator has a null creation function, so Create yields null, while IsKindOf still
    // follows the parent given as the third argument.
    static cRepClass abstractrep("cAbstractThing", 4, &cClass::m_rep, nullptr);
    EXPECT_EQ(nullptr, abstractrep.Create());
    EXPECT_EQ(1, abstractrep.IsKindOf("cClass"));
}

TEST(ClassRegistry, CreatedResourceHasClearedFields)
{
    ClassPtr object(CreateClass("cRes"));
    ASSERT_NE(nullptr, object);
    // The cast is sound because "cRes" built a cRes.
    cRes *res = static_cast<cRes *>(object.get());
    EXPECT_EQ(nullptr, res->m_name);
    EXPECT_EQ(0, res->m_refcount);
    EXPECT_EQ(0, res->m_group);
    EXPECT_EQ(0, res->m_reserved);
}
