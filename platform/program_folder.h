// The program folder: where the settings file and the Excel tool live.
#pragma once

#include <string>

// The folder of the running executable (CP932, "/" separators), else the
// current directory; an override set by SetProgramFolder wins.
std::string ProgramFolder();
// Tests point the program folder at a fixture; empty restores the default.
void SetProgramFolder(const std::string& folder);
