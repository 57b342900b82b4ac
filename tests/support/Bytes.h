#pragma once

#include <QByteArray>
#include <cstddef>

namespace qv::test {

// The bytes of a literal, zeros inside it included, its length taken from the
// literal itself (less its closing zero): a length written by hand beside the
// text reads past its end when it counts wrong.
template <std::size_t N>
QByteArray bytes(const char (&literal)[N]) {
    static_assert(N > 0);
    return QByteArray(literal, static_cast<qsizetype>(N - 1));
}

}  // namespace qv::test
