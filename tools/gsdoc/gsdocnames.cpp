// The names the editor files mark, from the tables of the interface.
#include <cstring>

#include "gsdocinterface.h"
#include "gsdocwrite.h"

// The linear search keeps the order in which names are first seen and drops repeats.
static void gsdoc_addonce(std::vector<std::string> &names, const char *name)
{
    for (const std::string &known : names)
        if (known == name) return;
    names.push_back(name);
}

// Every family whose kind matches is gathered, so "program" takes the shared, setup and launcher
// natives, and a name found in several of them appears once.
std::vector<std::string> gsdoc_nativenames(const char *kind)
{
    std::vector<std::string> names;
    int count = 0;
    // When the shared prefix check fails, this returns NULL and count stays 0, so the result is
    // empty.
    const gsdocFamily *families = gsdoc_families(&count);
    for (int f = 0; f < count; f++) {
        if (strcmp(families[f].kind, kind) != 0) continue;
        for (int i = 0; i < families[f].count; i++) gsdoc_addonce(names, families[f].natives[i].name);
    }
    return names;
}

// A name repeated in two groups is kept once.
std::vector<std::string> gsdoc_constantnames()
{
    std::vector<std::string> names;
    int count = 0;
    const gsdocGroup *groups = gsdoc_groups(&count);
    for (int g = 0; g < count; g++)
        for (int i = 0; i < groups[g].count; i++) gsdoc_addonce(names, groups[g].constants[i].name);
    return names;
}
