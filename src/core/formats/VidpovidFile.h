#pragma once
// vidpovid.dat, the answer-distribution file: for every place, region and the
// whole contest, how many pupils of each class marked each letter of each task.
// A tagged value stream (ComponentStream): the signature, the list start, per
// record its Code as a text and the 1350 counts class by class, task by task,
// letter by letter (value 150(c-1) + 5(t-1) + (k-1)), then the list end.
//
// The writer replaces the file whole (fileio::replace, which checks the flush).
// The reader stops at the first damaged value with its error; the records
// completed before it are kept, the failing one is dropped, and bytes after
// the list end are never looked at.

#include "ResultFiles.h"
#include "contest/Records.h"
#include "text/Status.h"

#include <QByteArray>
#include <QString>

namespace resultfiles {

extern const char VidpovidFile[]; // "vidpovid.dat"

QByteArray vidpovidBytes(const contest::RecordList<contest::TVidpovid> &list);
// Appends every complete record to `into`.
text::Status readVidpovidRecords(QByteArrayView bytes,
                                 contest::RecordList<contest::TVidpovid> &into);

// "Cannot create file "%s". %s" when the file cannot be made, "Stream write
// error" when writing it fails; the old file stays whole in both cases.
text::Status SaveVidpovidFile(const QString &folder,
                              const contest::RecordList<contest::TVidpovid> &list);
// The same for the bytes vidpovidBytes made.
text::Status saveVidpovidBytes(const QString &folder, const QByteArray &bytes);

} // namespace resultfiles
