#pragma once
// How the benchmark's commands speak: results on standard output, messages on
// standard error, one line each, UTF-8.

#include <QString>
#include <cstdio>

inline void err(const QString &text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}
