#pragma once
// The contest's scoring rule for one answer sheet. An answer and a key entry
// are masks of five characters "0"/"1", one per option А..Д; a position that
// a text lacks reads as "0". Characters other than "0" and "1" count as
// neither marked nor unmarked.
//  - A task is right when the answer marks at least one option the key marks
//    and no option the key leaves "0" (the look stops at the first such mark).
//  - Right earns the task's weight: 3 for tasks 1..10, 4 for 11..20, 5 for
//    21..30. The empty answer "00000" earns nothing; any other answer that is
//    not right costs a quarter of the weight.
//  - A sheet starts at 30 points, so it lies between 0 and 150 and is always a
//    multiple of 0.25 (exact in a double).
// taskPoints is the one statement of the points: the pupil result card calls
// it for each task, and the checking run adds from a table built from it at
// compile time (PointsTable).

#include "contest/Vocabulary.h"

#include <QByteArrayView>

namespace checking {

constexpr double StartScore = 30.0;
constexpr double MaxScore = 150.0;
constexpr int MaskLength = 5;

// Weight of task 1..30.
constexpr int taskWeight(int task) {
    return task <= 10 ? 3 : (task <= 20 ? 4 : 5);
}

// True when the answer counts as right against the key entry.
inline bool isRightAnswer(QByteArrayView answer, QByteArrayView key) {
    bool right = false;
    for (int k = 1; k <= MaskLength; ++k) {
        if (contest::markAt(answer, k) != '1')
            continue;
        const char e = contest::markAt(key, k);
        if (e == '1')
            right = true;
        else if (e == '0')
            return false;
    }
    return right;
}

// True for exactly "00000", the answer that marks nothing.
inline bool isEmptyAnswer(QByteArrayView answer) {
    return answer.size() == MaskLength && answer[0] == '0' && answer[1] == '0' &&
           answer[2] == '0' && answer[3] == '0' && answer[4] == '0';
}

// How an answer to a task counts; the values index PointsTable.
enum class TaskOutcome { Wrong = 0, Empty = 1, Right = 2 };

// Points of task 1..30: the weight when right, 0 for the empty answer, minus a
// quarter of the weight otherwise.
constexpr double taskPoints(int task, TaskOutcome outcome) {
    const int w = taskWeight(task);
    return outcome == TaskOutcome::Right ? double(w)
                                         : (outcome == TaskOutcome::Empty ? 0.0 : -0.25 * w);
}

inline TaskOutcome taskOutcome(QByteArrayView answer, QByteArrayView key) {
    if (isRightAnswer(answer, key))
        return TaskOutcome::Right;
    return isEmptyAnswer(answer) ? TaskOutcome::Empty : TaskOutcome::Wrong;
}

inline double taskPoints(int task, QByteArrayView answer, QByteArrayView key) {
    return taskPoints(task, taskOutcome(answer, key));
}

// taskPoints of every task 1..30 and outcome in quarter points,
// [task][outcome]: a sheet's sum of them is exact in an integer, and a
// quarter of it is exactly the sum of the points.
struct PointsTable {
    int quarters[31][3] = {};
    constexpr PointsTable() {
        for (int t = 1; t <= 30; ++t)
            for (int o = 0; o < 3; ++o)
                quarters[t][o] = static_cast<int>(4 * taskPoints(t, static_cast<TaskOutcome>(o)));
    }
};
inline constexpr PointsTable Points;
inline constexpr int StartQuarters = static_cast<int>(4 * StartScore);

// Bin of ten points 1..15 of a score 0..150; exactly 150 falls in bin 15.
inline int scoreBin(double score) {
    if (score >= MaxScore)
        return 15;
    const int bin = static_cast<int>(score / 10.0) + 1;
    return bin < 1 ? 1 : bin;
}

} // namespace checking
