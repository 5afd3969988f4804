#pragma once
// A device whose medium fails, for the read and write faults of the tests.

#include <QBuffer>
#include <QByteArray>
#include <cerrno>

// Reads hand out the bytes up to `failAt` (all of them when it is -1) and then
// fail; writes are kept (data()) for the first `allowedWrites` calls and then
// fail. A failure leaves errno EIO, as a failing disk does. Open it before use.
class FailingDevice : public QBuffer {
public:
    explicit FailingDevice(QByteArray bytes = {}, qsizetype failAt = -1, int allowedWrites = 0)
        : m_bytes(std::move(bytes)), m_failAt(failAt < 0 ? m_bytes.size() : failAt),
          m_allowedWrites(allowedWrites) {
        setBuffer(&m_bytes);
    }

protected:
    qint64 readData(char *data, qint64 max) override {
        if (pos() >= m_failAt) {
            errno = EIO;
            return -1;
        }
        return QBuffer::readData(data, qMin<qint64>(max, m_failAt - pos()));
    }
    qint64 writeData(const char *data, qint64 len) override {
        if (m_allowedWrites-- <= 0) {
            errno = EIO;
            return -1;
        }
        return QBuffer::writeData(data, len);
    }

private:
    QByteArray m_bytes;
    qint64 m_failAt;
    int m_allowedWrites;
};
