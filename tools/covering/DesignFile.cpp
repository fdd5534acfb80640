#include "DesignFile.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>
#include <unistd.h>

namespace designs {

namespace {

bool Fail(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
    return false;
}

// Reads a decimal number at s[i...], advancing i; false when there is none.
bool TakeNumber(const std::string& s, std::size_t& i, int& value)
{
    const char* begin = s.data() + i;
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), value);
    if (ec != std::errc() || end == begin)
        return false;
    i += std::size_t(end - begin);
    return true;
}

} // namespace

std::string SectionName(int a)
{
    std::string name(1, 'S');  // built by appending: GCC 12 warns falsely on "S" + std::string
    return name.append(std::to_string(a));
}

std::string KeyName(const DesignParams& p)
{
    std::string name(1, 'C');
    return name.append(std::to_string(p.n)).append(1, 'S').append(std::to_string(p.m)).append(1, 'E').append(std::to_string(p.g));
}

bool ParseNames(const std::string& section, const std::string& key, DesignParams& out)
{
    DesignParams p;
    std::size_t i = 1, j = 1;
    if (section.empty() || section[0] != 'S' || !TakeNumber(section, i, p.a) || i != section.size())
        return false;
    if (key.empty() || key[0] != 'C' || !TakeNumber(key, j, p.n) || j >= key.size() || key[j++] != 'S'
        || !TakeNumber(key, j, p.m) || j >= key.size() || key[j++] != 'E' || !TakeNumber(key, j, p.g) || j != key.size())
        return false;
    if (!p.Valid())
        return false;
    out = p;
    return true;
}

std::string BlockLine(Mask block)
{
    std::string line;
    for (; block; block &= block - 1) {
        const int index = std::countr_zero(block) + 1;
        line += char('0' + index / 10);
        line += char('0' + index % 10);
    }
    return line;
}

bool ParseBlockLine(const std::string& line, int a, int n, Mask& out)
{
    if (line.size() != std::size_t(2 * a))
        return false;
    Mask block = 0;
    int previous = 0;
    for (std::size_t i = 0; i < line.size(); i += 2) {
        if (line[i] < '0' || line[i] > '9' || line[i + 1] < '0' || line[i + 1] > '9')
            return false;
        const int index = (line[i] - '0') * 10 + (line[i + 1] - '0');
        if (index <= previous || index > n)
            return false;
        block |= Mask(1) << (index - 1);
        previous = index;
    }
    out = block;
    return true;
}

std::string DesignEntry::Text() const
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

std::filesystem::path DesignPath(const std::filesystem::path& root, const DesignParams& p)
{
    return root / SectionName(p.a) / (KeyName(p) + ".txt.gz");
}

bool ReadDesignFile(const std::filesystem::path& file, DesignEntry& out, std::string* error)
{
    const std::string name = file.filename().string();
    const std::string suffix = ".txt.gz";
    if (name.size() <= suffix.size() || !name.ends_with(suffix))
        return Fail(error, file.string() + ": not a design file");
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in)
        return Fail(error, file.string() + ": cannot open");
    std::string data;
    char buffer[1 << 16];
    int got = 0;
    while ((got = gzread(in, buffer, sizeof buffer)) > 0)
        data.append(buffer, std::size_t(got));
    int code = Z_OK;
    gzerror(in, &code);
    gzclose(in);
    if (got < 0 || (code != Z_OK && code != Z_STREAM_END))
        return Fail(error, file.string() + ": damaged");

    DesignEntry entry;
    entry.section = file.parent_path().filename().string();
    entry.key = name.substr(0, name.size() - suffix.size());
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string::npos)
            end = data.size();
        std::string line = data.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            entry.lines.push_back(std::move(line));
        start = end + 1;
    }
    out = std::move(entry);
    return true;
}

bool ReadDesignTree(const std::filesystem::path& root, std::vector<DesignEntry>& out, std::string* error)
{
    struct Found {
        DesignParams p;
        std::filesystem::path file;
    };
    std::vector<Found> found;
    std::error_code ec;
    for (const auto& dir : std::filesystem::directory_iterator(root, ec)) {
        if (!dir.is_directory())
            continue;
        for (const auto& file : std::filesystem::directory_iterator(dir.path(), ec)) {
            const std::string name = file.path().filename().string();
            if (!name.ends_with(".txt.gz"))
                continue;
            DesignParams p;
            if (!ParseNames(dir.path().filename().string(), name.substr(0, name.size() - 7), p))
                return Fail(error, file.path().string() + ": not named S<a>/C<n>S<m>E<g>.txt.gz");
            found.push_back({p, file.path()});
        }
    }
    if (ec)
        return Fail(error, root.string() + ": " + ec.message());
    std::sort(found.begin(), found.end(), [](const Found& l, const Found& r) {
        return std::tie(l.p.a, l.p.n, l.p.m, l.p.g) < std::tie(r.p.a, r.p.n, r.p.m, r.p.g);
    });
    std::vector<DesignEntry> entries(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (!ReadDesignFile(found[i].file, entries[i], error))
            return false;
    }
    out = std::move(entries);
    return true;
}

bool ParseDesign(const DesignEntry& entry, DesignParams& p, std::vector<Mask>& blocks, std::string* error)
{
    if (!ParseNames(entry.section, entry.key, p))
        return Fail(error, entry.section + "/" + entry.key + ": bad name");
    blocks.clear();
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
        Mask b = 0;
        if (!ParseBlockLine(entry.lines[i], p.a, p.n, b))
            return Fail(error, entry.section + "/" + entry.key + " line " + std::to_string(i + 1) + ": " + entry.lines[i]);
        blocks.push_back(b);
    }
    return true;
}

bool WriteDesignFile(const std::filesystem::path& root, const DesignParams& p, const std::vector<Mask>& blocks,
                     std::string* error)
{
    const auto path = DesignPath(root, p);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        return Fail(error, path.parent_path().string() + ": " + ec.message());
    std::string text;
    for (Mask b : blocks)
        text += BlockLine(b) + "\n";
    const auto temp = path.string() + ".tmp" + std::to_string(::getpid());
    gzFile out = gzopen(temp.c_str(), "wb9");
    bool ok = out != nullptr;
    if (ok)
        ok = gzwrite(out, text.data(), unsigned(text.size())) == int(text.size());
    if (out)
        ok = gzclose(out) == Z_OK && ok;
    if (ok)
        std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return Fail(error, path.string() + ": cannot write");
    }
    return true;
}

} // namespace designs
