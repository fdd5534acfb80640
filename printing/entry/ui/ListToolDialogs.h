#pragma once
// The dialogs behind the print window's two list tools: "特码批量替换" (TfrmSpecCodeReplace) and
// "双色球组号" (TfrmBaseCombineCode).

// Installs both with the print window; the library does so at start-up.
void InstallListToolDialogs();
