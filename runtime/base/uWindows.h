// The Win32 declarations, without the macros that would rename operations of our own classes.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <unknwn.h>

#undef CopyFile
#undef DeleteFile
#undef GetClassName
#undef GetCommandLine
#undef GetComputerName
#undef GetObject
#undef GetUserName
#undef LoadLibraryEx
#undef MessageBox
#undef MoveFile
#undef ReplaceFile
#undef ShellExecute
#undef TextOut
