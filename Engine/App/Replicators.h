// The check that every class the programs contain is registered.
#pragma once

// Logs "REPLICATORS OK: registered=%i" when the class table holds exactly the
// classes of the programs (the core's and the window layer's), else
// "REPLICATORS ERROR: ..." with both counts. Called by the program entry.
void CompileReplicators();
