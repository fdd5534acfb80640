#include "unt_UnDoList.h"

#include "FileIO.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

TUnDoList::TUnDoList(const QString &betFile, TNameMaker makeName)
    : m_betFile(betFile)
    , m_makeName(std::move(makeName))
{
    MakeFileNames();
}

TUnDoList::~TUnDoList()
{
    RemoveSlotFiles();
}

void TUnDoList::MakeFileNames()
{
    m_fileNames.clear();
    for (int n = 1; n <= m_depth; ++n)
        m_fileNames << m_makeName(QStringLiteral("~undo%1.int").arg(n));
    m_notes = QStringList(m_depth, QString());
}

void TUnDoList::RemoveSlotFiles()
{
    for (const QString &name : m_fileNames)
        QFile::remove(name);
}

void TUnDoList::SetDepth(int depth)
{
    // A depth below 1 would leave no slot for the copy a command has just been promised.
    RemoveSlotFiles();
    m_depth = std::max(depth, 1);
    MakeFileNames();
    m_nextSlot = 0;
    m_restoreSlot = 0;
    m_restorable = 0;
}

bool TUnDoList::Push(const QString &note)
{
    const QString &current = m_betFile;
    const QString &slot = m_fileNames[m_nextSlot];
    const bool exists = QFileInfo::exists(current);
    if (exists)
        FileIO::CopyWorkFile(current, slot); // a slot lives only as long as the run
    else
        QFile::remove(slot); // an older copy there must not come back for this step
    m_notes[m_nextSlot] = note;
    m_restoreSlot = m_nextSlot;
    m_nextSlot = (m_nextSlot + 1) % m_depth;
    m_restorable = std::min(m_restorable + 1, m_depth);
    return exists;
}

bool TUnDoList::Undo(QString *note)
{
    ++m_undoCount;
    if (m_restorable == 0)
        return false;
    const QString &slot = m_fileNames[m_restoreSlot];
    if (QFileInfo::exists(slot)) {
        FileIO::CopyFileAtomic(slot, m_betFile);
        if (note)
            *note = m_notes[m_restoreSlot];
    }
    // The restored slot is free again: the next Push writes there, so a later Undo never brings
    // back a state newer than the one it has just left.
    m_nextSlot = m_restoreSlot;
    m_restoreSlot = (m_restoreSlot + m_depth - 1) % m_depth;
    --m_restorable;
    return m_restorable > 0;
}
