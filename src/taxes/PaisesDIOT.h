#pragma once

#include <QString>
#include <optional>

namespace qv::taxes {

// A foreign third party's country of residence as the SAT's catalogues of
// the third-party return name it.
struct PaisDIOT {
    // The two-letter code of the returns up to 2024 ("US", "DD" Germany).
    QString clave2;
    // The ISO 3166 alpha-3 code of the returns from 2025 ("USA", "DEU"),
    // "ZZZ" for a jurisdiction that is no country of today.
    QString clave3;
    QString nombre;
    // The nationality, where the catalogue keeps one (empty otherwise).
    QString nacionalidad;
};

// The country a supplier's country text names: its Spanish name in any
// letter case, with or without accents and official prefix ("Estados
// Unidos", "ESTADOS UNIDOS DE AMERICA", "República de Costa Rica"), a usual
// short form ("EUA", "E.U.A."), or a code of either catalogue ("US", "USA").
// Nothing when the text names no country of the catalogue.
std::optional<PaisDIOT> paisDIOT(const QString &texto);

}  // namespace qv::taxes
