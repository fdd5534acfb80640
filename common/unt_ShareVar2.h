#pragma once
// The program INI object on "vqm.ini" and the display settings read with it.

class TExtIniFile;

extern TExtIniFile *AppIni;

extern int SysDefaultIssues;       // "SYSTEM"/"DefaultIssues", 30
extern bool SysShowChartBackImage; // "SYSTEM"/"ShowChartBackImage", true
extern bool SysColorChart;         // "SYSTEM"/"ColorChart", true

// Creates AppIni on "vqm.ini" in the program folder and reads the globals. When the file cannot
// be loaded the program goes on with an empty INI kept in memory (the file on disk is left as it
// is) and the user is told.
void LoadProgramSettings();
// Frees AppIni (every change was saved when it was made).
void FreeProgramSettings();
