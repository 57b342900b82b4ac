// The refused line's number a posting writer gives (from 1; 0 when it names
// none) turned into an index of the lines handed over, or none.
#include "data/MovimientosContables.h"

#include <gtest/gtest.h>

TEST(LineaRechazada, AnUnknownOrOutOfRangeRefusalNamesNoLine) {
    struct Caso {
        int rechazada;
        std::size_t lineas;
        std::optional<std::size_t> indice;
    };
    const Caso casos[] = {
        {0, 3, std::nullopt},     // not known: never the first line
        {1, 3, 0},                // the first line is index 0
        {3, 3, 2},                // the last one
        {4, 3, std::nullopt},     // beyond the lines handed over
        {-404, 3, std::nullopt},  // a refusal code, no line
        {1, 0, std::nullopt},     // no lines at all
    };
    for (const Caso &c : casos)
        EXPECT_EQ(qv::data::indiceRechazado(c.rechazada, c.lineas), c.indice) << c.rechazada << " de " << c.lineas;
}
