#pragma once
// The one undo history of the current bet file: copies of it taken before the larger changes, kept
// in a ring of Depth slot files, restored newest first.

#include <QString>
#include <QStringList>

#include <functional>

class TUnDoList
{
public:
    // Makes a unique work-file name for a slot from a plain name ("~undo1.int"); the program
    // passes NewTempFileName, whose files are deleted at exit.
    using TNameMaker = std::function<QString(const QString &name)>;

    // BetFile: the current bet file the copies are taken of and restored to.
    TUnDoList(const QString &betFile, TNameMaker makeName);
    ~TUnDoList();
    TUnDoList(const TUnDoList &) = delete;
    TUnDoList &operator=(const TUnDoList &) = delete;

    // A new set of Depth slots (at least 1); copies in the earlier slots are dropped.
    void SetDepth(int depth);
    int Depth() const { return m_depth; }
    // Saves the current bet file into the next slot, with a note of the caller's on those bets;
    // answers whether it existed.
    bool Push(const QString &note = QString());
    // Puts the newest copy not yet restored back as the current bet file, and the note saved with
    // it into Note; answers whether an earlier copy can still be restored.
    bool Undo(QString *note = nullptr);
    // How many undos have been performed.
    int UndoCount() const { return m_undoCount; }
    const QStringList &FileNames() const { return m_fileNames; }

private:
    void MakeFileNames();
    void RemoveSlotFiles();

    QString m_betFile;
    TNameMaker m_makeName;
    QStringList m_fileNames;
    QStringList m_notes; // one a slot
    int m_depth = 1;
    int m_nextSlot = 0;    // the slot the next Push writes
    int m_restoreSlot = 0; // the slot the next Undo restores
    int m_undoCount = 0;
    int m_restorable = 0;  // copies that Undo can still bring back
};
