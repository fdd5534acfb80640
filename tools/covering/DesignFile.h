#pragma once
// The shipped design table as files: <root>/S<a>/C<n>S<m>E<g>.txt.gz, gzip text with one line per
// bet, each line the bet's 1-based indexes within the chosen numbers as two digits each
// ("01020304050607"). Section and key are the names of the settings-store entry that holds the design.
#include "DesignCheck.h"

#include <filesystem>
#include <string>
#include <vector>

namespace designs {

std::string SectionName(int a);                 // "S7"
std::string KeyName(const DesignParams& p);     // "C16S7E6"
bool ParseNames(const std::string& section, const std::string& key, DesignParams& out);

std::string BlockLine(Mask block);
// Exactly a two-digit indexes, strictly ascending, each 1..n.
bool ParseBlockLine(const std::string& line, int a, int n, Mask& out);

struct DesignEntry {
    std::string section;
    std::string key;
    std::vector<std::string> lines;
    // The store value's text: every line followed by CR LF.
    std::string Text() const;
};

std::filesystem::path DesignPath(const std::filesystem::path& root, const DesignParams& p);

bool ReadDesignFile(const std::filesystem::path& file, DesignEntry& out, std::string* error = nullptr);
// Every design under root, ordered by section, then n, m, g. Stops at the first unreadable file.
bool ReadDesignTree(const std::filesystem::path& root, std::vector<DesignEntry>& out, std::string* error = nullptr);

// The entry's parameters and blocks; false (with a reason) for a bad name or line.
bool ParseDesign(const DesignEntry& entry, DesignParams& p, std::vector<Mask>& blocks, std::string* error = nullptr);

// Writes the design through a temporary file renamed into place.
bool WriteDesignFile(const std::filesystem::path& root, const DesignParams& p, const std::vector<Mask>& blocks,
                     std::string* error = nullptr);

} // namespace designs
