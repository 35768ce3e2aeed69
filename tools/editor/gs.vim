" Vim syntax file for gs, the script language of the Vexmoor programs.
" Made by tools/gsdoc from the lexer's rules and the lists of natives and
" constants; do not edit.
if exists("b:current_syntax")
  finish
endif

syn keyword gsConditional else if
syn keyword gsRepeat do for while
syn keyword gsStatement break continue goto return
syn keyword gsDebug breakpoint stop
syn keyword gsType float int ref str tab
syn keyword gsStorage func var
syn keyword gsOperatorWord sizeof typeof
syn keyword gsLiteral false NUL true
syn match gsOperator "\V>>=\|<<=\|==\|!=\|>=\|<=\|&&\|||\|<<\|>>\|++\|--\|+=\|-=\|*=\|/=\|%=\|&=\||=\|^=\|[[\|]]\|?\|[\|]\|(\|)\|+\|-\|*\|/\|%\|<\|>\|.\|!\|:\|;\|{\|}\|,\|&\||\|^\|~\|="
syn match gsDirective "\%(#abort\|#def\|#ifdef\|#ifndef\|#include\|#scope\)"
syn match gsNumber "\<\%(0[xX]\x\+\|0[bB][01]\+\|\d\+\.\d\+\%([eE][+-]\=\d\+\)\=\|\d\+[eE][+-]\=\d\+\|\d\+\)\>"
syn match gsCharacter "'[^\n]'"
syn match gsEscape contained +\\[nrt\\"`]+
syn region gsString start=+"+ skip=+\\\\\|\\"+ end=+"+ oneline contains=gsEscape
syn region gsString start=+`+ skip=+\\\\\|\\`+ end=+`+ oneline contains=gsEscape
syn region gsComment start=+/\*+ end=+\*/+
syn match gsComment "//.*$"
syn keyword gsLibrary error print println gs_gid gs_fid gs_gidname gs_fidname tabsize tabresize
syn keyword gsLibrary tabdel tabins tabadd strnull strempty strlen strpos strchr strlwr strupr strsub
syn keyword gsLibrary strtrim strexplode strimplode gs_time gs_rand gs_frand gs_srand
syn keyword gsNative ResBitmap ResFont ResDelete DlgOpen DlgSelect DlgClose DlgClear DlgVisible
syn keyword gsNative DlgRepaint DlgSetRgn ItemNew ItemSelect ItemBuild ItemGet ItemSet ItemGetText
syn keyword gsNative MessageBox OpenFolder AppLaunch AppShell AppInstance AppExit AppFolder AppSwitch
syn keyword gsNative AppLogAll AppGetFreeSpace AppCopyFilesT AppCopyFiles AppCopyFault AppAddLink
syn keyword gsNative AppRegister AppInstalledKB AppDel AppDelReason AppHasFile AppDelExe
syn keyword gsNative AppUnregister IniGetInt IniGetStr IniSetInt IniSetStr
syn keyword gsConstantName BOLD ITALIC UNDERLINE STRIKEOUT QUALITY IITYPE IIINVISIBLE IIINTERACTIVE
syn keyword gsConstantName IIRECT IIPOS IIX IIY IIPOS2 IIX2 IIY2 IITEXT IICOLOR IITXTRES IITXTALIGN
syn keyword gsConstantName IITXTSINGLELINE IIIMGRES IIIMG9 IIIMGALIGN IIIMGBLEND IIIMGMAP IIIMGWRAP
syn keyword gsConstantName IIIMGWRAPLEFT IIIMGWRAPTOP IIIMGWRAPRIGHT IIIMGWRAPBOTTOM IIIMGBORDER
syn keyword gsConstantName IIIMGBORDERLEFT IIIMGBORDERTOP IIIMGBORDERRIGHT IIIMGBORDERBOTTOM
syn keyword gsConstantName IIIMGSTRETCHMODE IIBUTCHECK IIBUTPRESSED IIBUTCMDTEXT IIDEFAULT IICANCEL
syn keyword gsConstantName IIBARMAX IITYPE_RECT IITYPE_COLOR IITYPE_GRADIENT IITYPE_IMG IITYPE_TEXT
syn keyword gsConstantName IITYPE_BUTTON IIWRAP_NORMAL IIWRAP_STRETCH IIWRAP_REPEAT IIALIGN_NONE
syn keyword gsConstantName IIALIGN_LEFT IIALIGN_RIGHT IIALIGN_CENTERX IIALIGN_TOP IIALIGN_BOTTOM
syn keyword gsConstantName IIALIGN_CENTERY IIBLEND_NORMAL IIBLEND_COLORKEY IIBLEND_ALPHA
syn keyword gsConstantName WS_OVERLAPPEDWINDOW WS_CLIPCHILDREN WS_CHILD WS_POPUP MB_ABORTRETRYIGNORE
syn keyword gsConstantName MB_OK MB_OKCANCEL MB_RETRYCANCEL MB_YESNO MB_YESNOCANCEL
syn keyword gsConstantName MB_ICONEXCLAMATION MB_ICONQUESTION MB_ICONERROR MB_SYSTEMMODAL IDABORT
syn keyword gsConstantName IDCANCEL IDIGNORE IDNO IDOK IDRETRY IDYES

hi def link gsConditional Conditional
hi def link gsRepeat Repeat
hi def link gsStatement Statement
hi def link gsDebug Debug
hi def link gsType Type
hi def link gsStorage StorageClass
hi def link gsOperatorWord Operator
hi def link gsLiteral Constant
hi def link gsKeyword Keyword
hi def link gsComment Comment
hi def link gsString String
hi def link gsEscape SpecialChar
hi def link gsCharacter Character
hi def link gsNumber Number
hi def link gsDirective PreProc
hi def link gsOperator Operator
hi def link gsLibrary Function
hi def link gsNative Function
hi def link gsConstantName Constant

let b:current_syntax = "gs"
