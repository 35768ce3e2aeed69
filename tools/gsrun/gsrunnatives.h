// The natives a page script may count on, per program, for gsrun's check
// ("gsrun -c --natives NAME FILE").
//
// Each set is taken from the lists the programs register (the standard
// library's, the toolkit's, the programs' own), so the check knows exactly
// the natives and constants a program gives its script:
//   gs        the standard library alone: what gsrun runs scripts with
//   ui        and the toolkit's natives and constants
//   vexsetup  and the setup's natives
//   vexrun    and the launcher's natives
// A set with the toolkit has its natives and constants registered before
// the compile, as WUIScriptInit does (a script cannot define a function of
// a toolkit native's name, and the constants are globals); a program's own
// natives, registered after the compile, are only known to the check.
#pragma once

#include "Gs/gs.h"

struct gsrunNatives {
    const char  *name;
    int          toolkit;   // the toolkit's natives and constants come first
    const gsSig *natives;   // every native of the program
    int          count;
};

// The set of that name; null when there is none.
const gsrunNatives *gsrun_natives(const char *name);

// The names of the sets, "gs|ui|...", for the usage text.
const char *gsrun_nativenames();

// Registers the toolkit's natives, as stand-ins that only report that they
// cannot run here, and its constants with their values.
void gsrun_regtoolkit(gsVM *vm);
