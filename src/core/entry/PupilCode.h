#pragma once
// The pupil code the entry program proposes for the next answer sheet, counted
// up from the previous pupil's code. Codes are Windows-1251 bytes.

#include <QByteArray>

namespace entry {

// A code of fewer than six characters is proposed unchanged. Otherwise the
// first three characters are kept and characters 4 to 6 count up by one as a
// decimal counter: a digit 9 turns to 0 and carries into the character before
// it, but character 4 never carries into character 3, and a character that is
// not a digit neither changes nor takes a carry. Characters 7 and 8 are
// dropped, so the proposal has six characters.
QByteArray NextPupilCode(QByteArrayView previous);

} // namespace entry
