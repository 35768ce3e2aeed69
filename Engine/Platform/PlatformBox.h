// Message-box styles and answers, for the code that shows or answers the
// engine's boxes (plat_message_box, DebugMessageBoxText, g_debugmsgbox).
//
// On Windows they are the <windows.h> values themselves; on POSIX, where there
// are no boxes, the same numbers. Kept apart from Platform.h so that the
// engine's public headers need not pull in <windows.h>.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#define MB_OK           0x00000000u
#define MB_YESNOCANCEL  0x00000003u
#define MB_YESNO        0x00000004u
#define MB_ICONERROR    0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONWARNING  0x00000030u
#define IDOK     1
#define IDCANCEL 2
#define IDYES    6
#define IDNO     7
#endif
