#pragma once

#include "UavParamBlock.h"

#include <QList>
#include <QString>

// The parameter file "*.conf": the whole parameter block as an INI file with one key per field, "var0" to
// "var198" (there is no "var181"), each value the field's number as decimal text, all in the INI file's
// General section. Writing keeps whatever else an existing file holds. Reading takes a file only when
// every key is there with a whole number that fits its field; otherwise the block stays as it was.
class ParameterFile
{
public:
    struct Key
    {
        int number;                  // the N of "varN"
        const UavParamField *field;  // the field of the block it holds
    };

    enum class Status {
        Ok,
        NotWritable,  // the file could not be written (no such place, no access, not a file)
        Unreadable,   // no such file, not a plain file, or it cannot be opened
        TooLarge,     // far larger than any parameter file
        Malformed,    // the INI reader met lines it cannot make sense of
        UnclosedQuote, // a line opens a quote it does not close, so the INI reader would read on (key)
        NotParameterFile,  // none of the keys is in the file
        MissingKey,   // some keys are missing
        NotANumber,   // a value is not a whole number in decimal text
        OutOfRange,   // a whole number that does not fit its field
    };

    struct Result
    {
        Status status = Status::Ok;
        QString key;          // the first key at fault
        QString value;        // its value as the file holds it (NotANumber, OutOfRange)
        int missingKeys = 0;  // how many keys are missing (MissingKey)
        int minimum = 0;      // the field's range (OutOfRange)
        int maximum = 0;

        bool ok() const { return status == Status::Ok; }
    };

    // A genuine file is a few kilobytes; anything above this is refused unread.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    // The 198 keys in key order.
    static const QList<Key> &keys();
    static QString keyName(int number);

    // The name an export writes to: `name` with ".conf" appended unless it already ends in ".conf" in any
    // letter case.
    static QString withSuffix(const QString &name);

    // Writes every field of `block` under its key into the INI file `path`; other keys of an existing
    // file stay.
    static Result write(const QString &path, const UavParamBlock &block);

    // Reads the INI file `path` into `block`. `block` is changed only when the whole file is sound; then
    // every one of its 210 bytes comes from the file.
    static Result read(const QString &path, UavParamBlock &block);
};
