#include "PupilCode.h"

namespace entry {

QByteArray NextPupilCode(QByteArrayView previous) {
    if (previous.size() < 6)
        return previous.toByteArray();
    QByteArray code = previous.first(6).toByteArray();
    // Positions 5, 4, 3 (from 0) are the counter; the carry stops at position 3.
    for (int i = 5; i >= 3; --i) {
        const char ch = code[i];
        if (ch < '0' || ch > '9')
            break;
        if (ch != '9') {
            code[i] = static_cast<char>(ch + 1);
            break;
        }
        code[i] = '0';
    }
    return code;
}

} // namespace entry
