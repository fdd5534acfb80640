#pragma once
// The system's own INI file class: the whole file kept as a list of lines (order, comments and
// duplicate sections preserved), with its own matching rules, saved after every change.
// Used for "vqm.ini", bet plans and filter plans.

#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <memory>

class TExtIniFile
{
public:
    // Loads the file when it exists (raises FileIO::EFileError when it exists but cannot be read).
    // An empty FileName gives an object that lives in memory only.
    explicit TExtIniFile(const QString &fileName);
    TExtIniFile(const TExtIniFile &) = delete;
    TExtIniFile &operator=(const TExtIniFile &) = delete;

    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;
    int ReadInteger(const QString &section, const QString &ident, int defaultValue) const;
    bool ReadBool(const QString &section, const QString &ident, bool defaultValue);

    // Each change is saved at once while AutoSave is set; a failed save raises FileIO::EFileError
    // and the in-memory lines keep the change.
    void WriteString(const QString &section, const QString &ident, const QString &value);
    void WriteInteger(const QString &section, const QString &ident, int value);
    void WriteBool(const QString &section, const QString &ident, bool value);
    void DeleteKey(const QString &section, const QString &ident);
    void EraseSection(const QString &section);
    // Appends the key names of the section's body (only when the file exists on disk).
    void ReadSection(const QString &section, QStringList &strings) const;
    // Appends the names of the sections, in file order.
    void ReadSections(QStringList &strings) const;

    // Defaults: a file whose values the reads give for the keys this one lacks (a section missing
    // here, or a key missing from its section). Changes go to this file only; the defaults are
    // never written. ReadSection and ReadSections list this file's names, then the defaults' others.
    void SetDefaults(std::unique_ptr<const TExtIniFile> defaults);

    QString FileName() const { return m_fileName; }
    QString LastBoolText() const;
    bool AutoSave() const;
    void SetAutoSave(bool on);

    // A copy of the lines, and a way to replace them all (then saved like any change).
    QStringList Lines() const;
    void SetLines(const QStringList &lines);
    // Writes the lines to FileName now (raises FileIO::EFileError).
    void UpdateFile();

    // The conversion ReadInteger applies: optional sign, decimal digits, or "$"/"0x" and hex digits.
    static bool ParseInteger(const QString &text, int &value);

private:
    qsizetype FindSection(const QString &section) const;
    qsizetype FindKey(qsizetype header, const QString &ident) const;
    void SaveIfAuto();

    mutable QRecursiveMutex m_lock;
    const QString m_fileName;
    QStringList m_lines;
    std::unique_ptr<const TExtIniFile> m_defaults;
    QString m_lastBoolText;
    bool m_autoSave = true;
};
