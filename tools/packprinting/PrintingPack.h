#pragma once
// The printing library's configuration store built from its sources: one INI text per logical
// file (layouts, "Lottery.ini", "PrtCfgFile.ini", "xp80.ini", "LBPrint.ini"), named as the
// logical file, read through the codec unit (GBK or UTF-8).

#include "DbIni.h"

#include <QList>
#include <QString>

// The entries of one INI text under LogicalName: "[section]" headers and "key=value" lines (key
// and value trimmed); blank lines and ";" comments skipped. False with Error filled for a key line
// outside any section, a line that is neither, or a key given twice in one section.
bool ParsePrintingSource(const QString &text, const QString &logicalName, QList<TIniRow> &rows, QString *error);

// Every file of SourceDir (sub-folders included) into the plain store StoreFile, written whole
// or not at all. Two files of the same name are refused. Count gets the files packed.
bool PackPrintingSources(const QString &sourceDir, const QString &storeFile, int *count, QString *error);
