#pragma once

#include "data/Tfunc.h"
#include "platform/ui/Lista.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace qv::test {

using Listas = std::vector<qv::ui::Lista>;

// One filler call over the demo firm and what its lists must hold.
struct CasoLista {
    const char *nombre;
    int listas;  // lists the filler takes
    std::function<void(Tfunc &, Listas &)> llena;
    // First entry of every list; std::nullopt for a list without one.
    std::vector<std::optional<QString>> primeras;
    // Rows expected at given item indexes: the item of every list.
    std::vector<std::pair<int, QStringList>> filas;
    int total = -1;       // items in every list (first entries included); -1 unchecked
    int indice = 0;       // item index expected on the display list
    int listaIndice = 0;  // which list is the display list
};

// Every filler of the library with its expected contents on the demo firm.
const std::vector<CasoLista> &casosListas();

}  // namespace qv::test
