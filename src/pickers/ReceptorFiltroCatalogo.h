#pragma once

#include "platform/ui/Lista.h"

#include <QComboBox>
#include <QString>
#include <functional>
#include <initializer_list>

// What the catalogue filter hands back as it closes: the caller key its
// opener gave it and the SAT catalogue it worked on.  The caller refills its
// lists of that catalogue with the fillers it fills them with on creation.
struct FiltroCatalogoDevuelto {
    QString origen;    // the caller key ("FacturaElec3", "Nota CFD V33", ...)
    QString catalogo;  // the catalogue's name as the filter lists it ("Forma Pago")
};

// Implemented by the CFDI windows that open the catalogue filter for one of
// their catalogues: the filter calls it once, as it closes, whether or not
// anything was added or removed (the caller's current choice in those lists
// is dropped with them).
class ReceptorFiltroCatalogo {
public:
    virtual ~ReceptorFiltroCatalogo() = default;
    virtual void RecibeFiltroCatalogo(const FiltroCatalogoDevuelto &filtro) = 0;

    // A catalogue name as the filter compares it: trimmed and upper-cased,
    // accented letters included ("Fracción Arancelaria" is "FRACCIÓN
    // ARANCELARIA").
    static QString nombreCatalogo(const QString &nombre) { return nombre.trimmed().toUpper(); }
    static bool esCatalogo(const QString &nombre, const char *catalogoUtf8) {
        return nombreCatalogo(nombre) == nombreCatalogo(QString::fromUtf8(catalogoUtf8));
    }
    // The lists of some catalogues offer their first entry after a refill:
    // the entry after the filler's empty one, when there is one.
    static void eligePrimeraFila(QComboBox *mostrada) {
        if (mostrada && mostrada->count() > 1) mostrada->setCurrentIndex(1);
    }

    // One row of a caller's write-back: the catalogue, the caller's shown
    // list, whether the first entry is then chosen, and the filler call on
    // the shown list (with the caller's hidden lists beside it).
    struct Relleno {
        const char *catalogo;  // UTF-8, as the filter lists it
        QComboBox *mostrada;
        bool primeraFila;
        std::function<void(qv::ui::Lista &mostrada)> llena;
    };
    // Refills the lists of the row of `catalogo`; false when the caller has
    // no row for it (nothing is written back).
    static bool rellena(const QString &catalogo, std::initializer_list<Relleno> filas) {
        for (const Relleno &f : filas) {
            if (!esCatalogo(catalogo, f.catalogo)) continue;
            qv::ui::Lista l(f.mostrada);
            f.llena(l);
            if (f.primeraFila) eligePrimeraFila(f.mostrada);
            return true;
        }
        return false;
    }
};
