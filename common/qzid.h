#pragma once
// Object ids: 24 lower-case hexadecimal digits in the layout of the well-known 12-byte object id
// (4 bytes local time, 3 bytes machine, 2 bytes thread, 3 bytes counter), unique across threads,
// processes and machines. They name temporary files and other short-lived things.

#include <QString>

#include <cstdint>

// Sets the machine value (from /etc/machine-id, else the host name) and seeds the counter with
// the milliseconds since boot. Runs by itself before the first id; calling it again re-seeds.
void InitObjectIdSeed();

class TBSONObjectIdGenerator
{
public:
    TBSONObjectIdGenerator() = delete;
    // A new id; thread-safe.
    static QString Generate();
};

QString NewObjectId();

namespace qzid {

// The machine value of a machine id: its first 6 characters as a hexadecimal number; -1 when
// they are not 6 hexadecimal digits.
int32_t MachineValueFromId(const QString &machineId);
// The machine value of a host name: 36-based fold of its digits and letters, mod 2^24.
uint32_t FoldComputerName(const QString &name);
// Sets the state directly (start-up uses InitObjectIdSeed; tests pin the values).
void SeedObjectIds(uint32_t machineValue, uint32_t counter);
uint32_t MachineValue();

} // namespace qzid
