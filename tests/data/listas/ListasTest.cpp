/*
 * Runs one table-driven test in which each case fills its own set of lists, and the results are
 * compared column by column and then row by row.
 */
#include "tests/data/listas/ListasCasos.h"
#include "tests/data/listas/ListasFixture.h"

#include <iostream>

using namespace Qt::StringLiterals;
using qv::ui::Lista;

namespace qv::test {

// Every filler over the demo firm: first entries, lists in step, the
// expected rows at their indexes and the display list's choice.
TEST_F(ListasDb, TablaDeLlenadores) {
    // Set this variable to print what each filler returned; it prints before the checks, so a
    // failing case shows its data too.
    const bool volcar = qEnvironmentVariableIsSet("QV_LISTAS_VOLCAR");
    for (const CasoLista &caso : casosListas()) {
        SCOPED_TRACE(caso.nombre);
        Listas l(size_t(caso.listas));
        // Leftovers of a previous fill must go.
        for (auto &x : l) x.assign({u"viejo"_s, u"viejo2"_s});
        caso.llena(f(), l);
        if (volcar) {
            std::cout << caso.nombre << " n=" << l[0].count() << " idx=" << l[size_t(caso.listaIndice)].itemIndex()
                      << "\n";
            for (int i = 0; i < std::min(l[0].count(), 6); ++i) {
                QStringList fila;
                for (auto &x : l) fila.append(x.item(i));
                std::cout << "   " << i << ": {u\"" << fila.join(u"\"_s, u\""_s).toStdString() << "\"_s}\n";
            }
        }
        // primeras is indexed by list below, so sizes must match. A failed ASSERT ends the whole
        // test, and later cases do not run.
        ASSERT_EQ(caso.primeras.size(), l.size());
        const int n = l[0].count();
        for (size_t i = 0; i < l.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(l[i].count(), n) << "lists out of step";
            if (caso.primeras[i]) {
                // Guards the item(0) read that follows.
                ASSERT_GE(l[i].count(), 1);
                EXPECT_EQ(l[i].item(0), *caso.primeras[i]);
            }
        }
        if (caso.total >= 0) {
            EXPECT_EQ(n, caso.total);
        }
        // A row is the same index taken across all lists, so {2, {a, b}} means item 2 of list 0 is
        // a and of list 1 is b.
        for (const auto &[indice, esperada] : caso.filas) {
            QStringList fila;
            for (auto &x : l) fila.append(x.item(indice));
            EXPECT_EQ(fila, esperada) << "row " << indice;
        }
        EXPECT_EQ(l[size_t(caso.listaIndice)].itemIndex(), caso.indice);
    }
}

}  // namespace qv::test
