#include "DesignTable.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace designs {

const std::vector<std::pair<int, int>>& StandardShrinkPairs()
{
    static const std::vector<std::pair<int, int>> pairs {
        {8, 7}, {8, 6}, {8, 5}, {7, 6}, {7, 5}, {7, 4}, {6, 6}, {6, 5}, {6, 4},
        {5, 5}, {5, 4}, {5, 3}, {4, 4}, {4, 3}, {3, 3}, {3, 2}, {2, 2},
    };
    return pairs;
}

const std::vector<std::pair<int, int>>& CompoundShrinkPairs()
{
    static const std::vector<std::pair<int, int>> pairs {
        {8, 8}, {8, 7}, {8, 6}, {8, 5}, {7, 7}, {7, 6}, {7, 5}, {7, 4}, {6, 6}, {6, 5},
        {6, 4}, {5, 5}, {5, 4}, {5, 3}, {4, 4}, {4, 3}, {3, 3}, {3, 2}, {2, 2},
    };
    return pairs;
}

std::vector<TableRow> ShrinkTable()
{
    std::map<std::tuple<int, int, int>, int> rows;  // (a, m, g) -> largest n
    auto add = [&](int a, int m, int g) {
        for (int nb = 0; nb <= 2; ++nb) {
            int& maxN = rows[{a - nb, m - nb, g - nb}];
            maxN = std::max(maxN, kZoneSize - nb);
        }
    };
    for (const auto& [m, g] : StandardShrinkPairs())
        add(7, m, g);
    for (int a = 8; a <= 10; ++a) {
        for (const auto& [m, g] : CompoundShrinkPairs())
            add(a, m, g);
    }
    std::vector<TableRow> table;
    for (const auto& [amg, maxN] : rows)
        table.push_back({std::get<0>(amg), std::get<1>(amg), std::get<2>(amg), maxN});
    return table;
}

bool ReadReferences(const std::filesystem::path& file, References& out, std::string* error)
{
    auto fail = [&](const std::string& text) {
        if (error)
            *error = file.string() + ": " + text;
        return false;
    };
    std::ifstream in(file);
    if (!in)
        return fail("cannot open");
    std::string line;
    if (!std::getline(in, line) || line.rfind("v,k,t,best_known,optimal", 0) != 0)
        return fail("expected the header v,k,t,best_known,optimal,source");
    References refs;
    for (int number = 2; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> fields;
        std::stringstream items(line);
        for (std::string item; fields.size() < 5 && std::getline(items, item, ',');)
            fields.push_back(item);
        std::string source;
        std::getline(items, source);
        int v = 0, k = 0, t = 0;
        std::uint64_t size = 0;
        auto number_of = [](const std::string& text, auto& value) {
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            return ec == std::errc() && end == text.data() + text.size();
        };
        if (fields.size() != 5 || !number_of(fields[0], v) || !number_of(fields[1], k) || !number_of(fields[2], t)
            || !number_of(fields[3], size) || size == 0 || t < 1 || t > k || k > v)
            return fail("line " + std::to_string(number) + " is not v,k,t,best_known,optimal,source: " + line);
        if (fields[4] != "yes" && fields[4] != "no" && fields[4] != "unknown")
            return fail("line " + std::to_string(number) + ": optimal is yes, no or unknown: " + line);
        if (!refs.emplace(std::make_tuple(v, k, t), Reference {size, fields[4] == "yes", source}).second)
            return fail("line " + std::to_string(number) + ": C(" + fields[0] + "," + fields[1] + "," + fields[2] + ") twice");
    }
    out = std::move(refs);
    return true;
}

} // namespace designs
