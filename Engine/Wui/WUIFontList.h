// The font style flags of the script interface as a list. Window-free, so
// that the tools of any machine read the list the toolkit uses
// (WUIResource.h makes its enum from it) and the script bindings register
// (WUI_SCRIPT_CONSTANTS, WuiScript/WUIScriptList.h).
#pragma once

// Font style flags, as scripts pass them to "ResFont": X(script name, value).
#define WUI_FONT_STYLES(X) X(BOLD, 1) X(ITALIC, 2) X(UNDERLINE, 4) X(STRIKEOUT, 8) X(QUALITY, 16)
