#pragma once
// The place directory of the results side: place code and institution name of
// every application, used to label places in views, exports and reports.

#include "contest/Records.h"
#include "db/ApplicationsDb.h"

#include <vector>

namespace db {

// One entry per application, in the order given: the code is the region in two
// digits and the place number in three ("01005"); the name is the institution's
// name in Windows-1251 (a character the code page lacks becomes '?', no name
// gives an empty one). An application whose region is outside 0..99 or whose
// place number is outside 0..999 is left out: its code would not have five
// digits, and cut to five it would name another place.
std::vector<contest::TNazva> placeDirectoryRows(const QList<ApplicationName> &applications);

} // namespace db
