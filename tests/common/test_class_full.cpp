// Class registry when more classes are registered than the table holds.
// Own executable: the table stays full for the rest of the process.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Common/Class.h"

TEST(ClassRegistryFull, SurplusClassesGetNoIdAndCannotBeFound)
{
    int used = cRepClass::Count();
    int free = CLASS_MAXREPS - used;

    // Static: the registry keeps pointing at them after the test.
    static std::vector<std::string> names;
    for (int i = 0; i < free + 2; i++) names.push_back("cFiller" + std::to_string(i));
    static std::vector<cRepClass> reps;
    reps.reserve(names.size());
    for (const std::string &name : names) reps.emplace_back(name.c_str(), 4, &cClass::m_rep, nullptr);

    for (int i = 0; i < free; i++) ASSERT_EQ(used + i, cRepClass::AddRep(&reps[i]));

    // The list registration gives the surplus id -1.
    cRepClass *surplus[] = {&reps[free], &reps[free + 1]};
    ClassRegisterList(surplus, 2);
    EXPECT_EQ(-1, reps[free].m_id);
    EXPECT_EQ(-1, reps[free + 1].m_id);

    EXPECT_EQ(-1, cRepClass::AddRep(&reps[free]));
    EXPECT_EQ(CLASS_MAXREPS, cRepClass::Count());
    EXPECT_EQ(-1, cRepClass::GetClassId(names[free].c_str()));
    EXPECT_EQ(CLASS_MAXREPS - 1, cRepClass::GetClassId(names[free - 1].c_str()));
    EXPECT_EQ(0, cRepClass::GetClassId("cClass"));
}
