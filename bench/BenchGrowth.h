#pragma once
// solvar-bench growth DIR [--pupils M] [--runs N]: times `solvar-bench check`
// on 500 and on 4000 places of M pupils each (250), and on the same 4000
// places named in upper case ("01001.DAT"), each the median of N runs (3), and
// prints the times and two ratios: 4000 to 500 places (about 8 when the run
// grows in step with the places) and upper to lower case names (about 1). A
// step that grows faster than the places shows here, not in a test. The
// folders are made under DIR (with `generate`) unless they are there already.

#include <QString>

int benchGrowth(const QString &dir, int pupils, int runs);
