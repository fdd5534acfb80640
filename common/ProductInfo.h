#pragma once
// The product's name and version, in one place.

#include <QString>

namespace ProductInfo {
inline QString Title() { return QStringLiteral("七乐彩缩水过滤专家"); }
inline QString Version() { return QStringLiteral("1.6"); }
inline QString ProgramCode() { return QStringLiteral("vqm"); }
// Release date of this version, "yyyy-mm-dd"; the update check compares the newest release with it.
inline QString VersionDate() { return QStringLiteral("2026-12-01"); }
} // namespace ProductInfo
