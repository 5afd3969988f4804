#pragma once
// solvar-bench export DIR classes|schools|pupils [options]: builds the table
// the classes, schools or pupils page would show for the given choice, from
// the result files that `solvar-bench check DIR` left in DIR, and writes the
// file its export button writes into DIR. Prints "<file name>\t<ms>" (table
// built and file written); messages go to standard error. Exit status 2 for a
// usage error, 1 when a file could not be read or written.

#include <QStringList>

// `args`: DIR, the table and its options.
int benchExport(const QStringList &args);

// The usage lines of the command.
QString benchExportUsage();
